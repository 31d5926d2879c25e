// The article editor's boxes of typed amounts and quantities read every text alike (tests/support/
// zahleneingaben.h): the save stores the number (a whole-number column rounds it) or names the box and
// stores nothing.
#include <cmath>
#include <tuple>

#include "artikelformtest.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "kundenformtest.h"
#include "masterdata/artikelmaske.h"
#include "masterdata/kundenmaske.h"
#include "support/sqlcipherschale.h"
#include "support/zahleneingaben.h"

namespace {

// One column of the stored row as the stock SQLCipher shell reads it, with six decimals.
QString gespeichert(const QString& datei, const char* tabelle, const char* schluessel, const QString& wert,
                    const char* spalte) {
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(datei), Datenbankschluessel(datei),
                           QStringLiteral("SELECT printf('%.6f', %1) FROM %2 WHERE %3 = '%4';")
                               .arg(QString::fromLatin1(spalte), QString::fromLatin1(tabelle),
                                    QString::fromLatin1(schluessel), wert));
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    return e.ausgabe.trimmed();
}

QString sechs(double z) {
    return QString::number(z, 'f', 6);
}

// The shared inputs and, for the editors' boxes, an emptied box (0) and a negative number.
const std::vector<Zahleneingabe>& MitLeerUndMinus() {
    static const std::vector<Zahleneingabe> e = [] {
        std::vector<Zahleneingabe> r = Zahleneingaben();
        r.push_back({"", 0});
        r.push_back({"-5", -5});
        return r;
    }();
    return e;
}

}  // namespace

TEST_F(Artikelform, ZahlenfelderLesenJedenTextGleich) {
    struct Feld {
        const char* name;
        const char* beschriftung;
        const char* spalte;
        bool ganz;
        // A customer tier left empty takes the tier before it.
        const char* leerWie = nullptr;
    };
    const Feld felder[] = {
        {"Text14(0)", "Kundenpreis", "vk", false},
        {"Text16(0)", "Kundenpreis, Staffel 2", "vk2", false, "vk1"},
        {"Text15(1)", "Händlerpreis, Staffel 1", "hek1", false},
        {"Text14(2)", "Großhandelspreis", "ghek", false},
        {"Text17(3)", "Spezialpreis, Staffel 3", "sek3", false},
        {"Text11", "Einkaufspreis", "ek", false},
        {"Text3", "Gewicht in kg", "gewicht", false},
        {"Text13", "Bestand", "bestand", false},
        {"Text1", "Mindestbestand oder Zulauf", "mindestbestand", false},
        {"Text12", "Bestellmenge", "lieferantbestellmenge", true},
        {"Text6", "Web-Reihung (1-999)", "webwert", true},
    };
    schreibeArtikel({voll()});
    for (const Feld& box : felder) {
        for (const Zahleneingabe& e : MitLeerUndMinus()) {
            SCOPED_TRACE(std::string(box.name) + " " + e.text);
            const QString vorher =
                gespeichert(Dateien::Artikel, "artikel", "artikelnummer", "WK-4711", box.spalte);
            oeffne("WK-4711");
            ersetze(text(box.name), QString::fromUtf8(e.text));
            const QString b = QString::fromUtf8(box.beschriftung), t = QString::fromUtf8(e.text);
            // A whole-number box refuses decimals and a number beyond its 16 bits (the order quantity 32),
            // naming the box and what it takes.
            const std::optional<Zahlbereich> bereich =
                artikelmaske::Feldbereich(QString::fromLatin1(box.name));
            ASSERT_TRUE(bereich);
            const bool gilt = !*e.text || ZahlImBereich(t, *bereich).has_value();
            if (!e.zahl)
                dlg().erwarteMeldung(
                    dialoge::Antwort::OK,
                    QStringLiteral("Im Feld „%1“ steht keine gültige Zahl: „%2“.").arg(b, t));
            else if (!gilt)
                dlg().erwarteMeldung(dialoge::Antwort::OK, Bereichsmeldung(b, t, *bereich));
            speichern();
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
            EXPECT_EQ(offen(), !gilt);
            schliesse();
            QString erwartet = !gilt ? vorher : sechs(*e.zahl);
            if (box.leerWie && !*e.text)
                erwartet = gespeichert(Dateien::Artikel, "artikel", "artikelnummer", "WK-4711", box.leerWie);
            EXPECT_EQ(gespeichert(Dateien::Artikel, "artikel", "artikelnummer", "WK-4711", box.spalte),
                      erwartet);
        }
    }
}

TEST_F(Artikelform, BruttoStaffelmengenUndNachsichtigeFelderLesenJedenTextGleich) {
    // The gross price gives the net price when the box is left, stored with the digits that reproduce the
    // gross (the box shows three decimals at 20 %); a text that is no number is named there and leaves the
    // net price.
    schreibeArtikel({voll()});
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(std::string("Text23 ") + e.text);
        const QString vorher = gespeichert(Dateien::Artikel, "artikel", "artikelnummer", "WK-4711", "vk");
        oeffne("WK-4711");
        f->SSTab1()->setCurrentIndex(1);
        ersetze(text("Text23"), QString::fromUtf8(e.text));
        if (!e.zahl)
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 QStringLiteral("Im Feld „Brutto Preis“ steht keine gültige Zahl: „%1“.")
                                     .arg(QString::fromUtf8(e.text)));
        text("Text11")->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        speichern();
        EXPECT_FALSE(offen());
        schliesse();
        EXPECT_EQ(gespeichert(Dateien::Artikel, "artikel", "artikelnummer", "WK-4711", "vk"),
                  e.zahl ? sechs(*e.zahl * 100 / 120) : vorher);
    }

    // A tier quantity is a whole number of pieces (1 to 32767; "2,6" is none, never rounded); any other text
    // is named and the save stores nothing.
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(std::string("Text16(4) ") + e.text);
        const double ganz = e.zahl ? *e.zahl : 0;
        const bool gilt = e.zahl && ganz == std::floor(ganz) && ganz >= 1 && ganz <= 32767;
        oeffne("WK-4711");
        f->SSTab1()->setCurrentIndex(1);
        ersetze(text("Text16(4)"), QString::fromUtf8(e.text));
        if (!gilt)
            dlg().erwarteMeldung(
                dialoge::Antwort::OK,
                QStringLiteral(
                    "Im Feld „ab Stück, Staffel 2“ steht keine gültige Staffelmenge: „%1“. Erlaubt "
                    "sind 1 bis 32767 Stück; die Staffelmengen werden so nicht gespeichert.")
                    .arg(QString::fromUtf8(e.text)));
        speichern();
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(offen(), !gilt);
        schliesse();
        if (gilt) {
            EXPECT_EQ(zeile("WK-4711").infotext1.mid(6, 6), FormatZahl(ganz, u"00000#"));
        }
    }

    // Delivery time and warranty are read leniently: the number a text starts with, by the same reader
    // ("24 Monate" 24; no number is 0), as a whole number 0 to 32767: a fraction or a negative number is
    // refused naming the box, never rounded.
    const std::pair<const char*, std::optional<double>> nachsichtig[] = {
        {"0.125", std::nullopt},
        {"1.000", 1000},
        {"1.234,56", std::nullopt},
        {"2,5", std::nullopt},
        {"2.6", std::nullopt},
        {"12.50", std::nullopt},
        {"abc", 0},
        {"24 Monate", 24},
        {"1e3", 1},
        {"-5", std::nullopt},
        {"40000", std::nullopt},
    };
    for (const auto& [box, beschriftung, spalte] : {std::tuple{"Text10", "Lieferzeit", "lieferzeit"},
                                                    {"Text19", "Garantie in Monaten", "garantiemonate"}}) {
        for (const auto& [eingabe, wert] : nachsichtig) {
            SCOPED_TRACE(std::string(box) + " " + eingabe);
            const QString vorher =
                gespeichert(Dateien::Artikel, "artikel", "artikelnummer", "WK-4711", spalte);
            oeffne("WK-4711");
            ersetze(text(box), QString::fromUtf8(eingabe));
            if (!wert)
                dlg().erwarteMeldung(
                    dialoge::Antwort::OK,
                    Bereichsmeldung(QString::fromUtf8(beschriftung), QString::fromUtf8(eingabe),
                                    *artikelmaske::Feldbereich(QString::fromLatin1(box))));
            speichern();
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
            EXPECT_EQ(offen(), !wert);
            schliesse();
            EXPECT_EQ(gespeichert(Dateien::Artikel, "artikel", "artikelnummer", "WK-4711", spalte),
                      wert ? sechs(*wert) : vorher);
        }
    }
}

TEST_F(Kundenform, ZahlenfelderLesenJedenTextGleich) {
    // Discount, cash discount and credit limit store the number; the two payment terms in days take whole
    // days 0 to 32767 only (a fraction or a negative number is named with the range).
    struct Feld {
        const char* name;
        const char* beschriftung;
        const char* spalte;
        bool tage;
    };
    const Feld felder[] = {
        {"Text26", "Rabatt", "rabatt", false},
        {"Text31", "Skonto", "skonto", false},
        {"Text28", "Kreditrahmen", "kreditrahmen", false},
        {"Text29", "ohne Abzug", "zahlungsziel", true},
        {"Text30", "mit Abzug", "skontotage", true},
    };
    schreibeKunden({voll()});
    for (const Feld& box : felder) {
        for (const Zahleneingabe& e : MitLeerUndMinus()) {
            SCOPED_TRACE(std::string(box.name) + " " + e.text);
            const QString vorher =
                gespeichert(Dateien::Kunden, "kunden", "kundennummer", "10042", box.spalte);
            oeffne("10042");
            // The discount takes typing only without a price group, the credit limit only when ticked.
            if (qstrcmp(box.name, "Text26") == 0) waehle(kind<QComboBox>("Combo2"), 0);
            if (qstrcmp(box.name, "Text28") == 0 && !kind<QCheckBox>("Check5")->isChecked())
                kind<QCheckBox>("Check5")->click();
            ersetze(text(box.name), QString::fromUtf8(e.text));
            const bool ganz = e.zahl && *e.zahl == std::floor(*e.zahl);
            const QString t = QString::fromUtf8(e.text), b = QString::fromUtf8(box.beschriftung);
            // Discount and cash discount are percent, 0 to 100; the terms are whole days of 16 bits.
            const bool prozent = qstrcmp(box.name, "Text26") == 0 || qstrcmp(box.name, "Text31") == 0;
            const bool gilt = box.tage  ? ganz && *e.zahl >= 0 && *e.zahl <= 32767
                              : prozent ? e.zahl && *e.zahl >= 0 && *e.zahl <= 100
                                        : e.zahl.has_value();
            if (!e.zahl)
                dlg().erwarteMeldung(
                    dialoge::Antwort::OK,
                    QStringLiteral("Im Feld „%1“ steht keine gültige Zahl: „%2“.").arg(b, t));
            else if (!gilt && prozent)
                dlg().erwarteMeldung(
                    dialoge::Antwort::OK,
                    QStringLiteral("Im Feld „%1“ steht „%2“. Das Feld nimmt Prozent von 0 bis 100.")
                        .arg(b, t));
            else if (!gilt)
                // Whole days 0 to 32767: a fraction, a negative number or one beyond is named with the range.
                dlg().erwarteMeldung(dialoge::Antwort::OK,
                                     Bereichsmeldung(b, t, kundenmaske::Zahlungstagebereich()));
            speichern();
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
            EXPECT_EQ(offen(), !gilt);
            schliesse();
            EXPECT_EQ(gespeichert(Dateien::Kunden, "kunden", "kundennummer", "10042", box.spalte),
                      gilt ? sechs(*e.zahl) : vorher);
        }
    }
}
