// The article editor's boxes of typed amounts and quantities read every text alike (tests/support/
// zahleneingaben.h): the save stores the number (a whole-number column rounds it) or names the box and
// stores nothing.
#include <cmath>

#include "artikelformtest.h"
#include "kundenformtest.h"
#include "support/zahleneingaben.h"

TEST_F(Artikelform, ZahlenfelderLesenJedenTextGleich) {
    struct Feld {
        const char* name;
        const char* beschriftung;
        double ArtikelSatz::*spalte;
        bool ganz;
    };
    const Feld felder[] = {
        {"Text14(0)", "Kundenpreis", &ArtikelSatz::vk, false},
        {"Text11", "Einkaufspreis", &ArtikelSatz::ek, false},
        {"Text3", "Gewicht in kg", &ArtikelSatz::gewicht, false},
        {"Text13", "Bestand", &ArtikelSatz::bestand, false},
        {"Text1", "Mindestbestand oder Zulauf", &ArtikelSatz::mindestbestand, false},
        {"Text12", "Bestellmenge", &ArtikelSatz::lieferantbestellmenge, true},
    };
    schreibeArtikel({voll()});
    for (const Feld& box : felder) {
        for (const Zahleneingabe& e : Zahleneingaben()) {
            SCOPED_TRACE(std::string(box.name) + " " + e.text);
            const double vorher = zeile("WK-4711").*box.spalte;
            oeffne("WK-4711");
            ersetze(text(box.name), QString::fromUtf8(e.text));
            if (!e.zahl)
                dlg().erwarteMeldung(
                    dialoge::Antwort::OK,
                    QStringLiteral("Im Feld „%1“ steht keine gültige Zahl: „%2“.")
                        .arg(QString::fromUtf8(box.beschriftung), QString::fromUtf8(e.text)));
            speichern();
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
            EXPECT_EQ(offen(), !e.zahl);
            schliesse();
            const double erwartet = !e.zahl ? vorher : box.ganz ? std::nearbyint(*e.zahl) : *e.zahl;
            EXPECT_EQ(zeile("WK-4711").*box.spalte, erwartet);
        }
    }
}

TEST_F(Kundenform, ZahlenfelderLesenJedenTextGleich) {
    struct Feld {
        const char* name;
        const char* beschriftung;
        double KundeSatz::*spalte;
    };
    const Feld felder[] = {
        {"Text26", "Rabatt", &KundeSatz::rabatt},
        {"Text31", "Skonto", &KundeSatz::skonto},
    };
    schreibeKunden({voll()});
    for (const Feld& box : felder) {
        for (const Zahleneingabe& e : Zahleneingaben()) {
            SCOPED_TRACE(std::string(box.name) + " " + e.text);
            const double vorher = zeile("10042").*box.spalte;
            oeffne("10042");
            // The discount takes typing only without a price group.
            if (qstrcmp(box.name, "Text26") == 0) waehle(kind<QComboBox>("Combo2"), 0);
            ersetze(text(box.name), QString::fromUtf8(e.text));
            if (!e.zahl)
                dlg().erwarteMeldung(
                    dialoge::Antwort::OK,
                    QStringLiteral("Im Feld „%1“ steht keine gültige Zahl: „%2“.")
                        .arg(QString::fromUtf8(box.beschriftung), QString::fromUtf8(e.text)));
            speichern();
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
            EXPECT_EQ(offen(), !e.zahl);
            schliesse();
            EXPECT_EQ(zeile("10042").*box.spalte, e.zahl.value_or(vorher));
        }
    }
}
