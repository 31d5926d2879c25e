// Prices typed into the article editor: a "." is a decimal point unless it stands before groups of three
// digits; a text that is neither is refused, naming the box.
#include <QLabel>
#include <QSignalBlocker>

#include "artikelformtest.h"

using dialoge::Antwort;

TEST_F(Artikelform, PunktInPreisen) {
    schreibeArtikel({voll()});  // purchase price 72,3456
    oeffne("WK-4711");
    ersetze(text("Text14(0)"), "12.50");
    EXPECT_TRUE(kind<QLabel>("Label14")->text().startsWith(QStringLiteral("Aufschlag: -83 %")))
        << kind<QLabel>("Label14")->text().toStdString();
    ersetze(text("Text15(0)"), "1.234,50");
    ersetze(text("Text14(1)"), "12.000");

    // Pasted (no key, no change handler): the save names the box and stores nothing.
    QLineEdit* ek = text("Text11");
    {
        const QSignalBlocker sperre(ek);
        ek->setText("1.2.5");
    }
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Im Feld „Einkaufspreis“ steht keine gültige Zahl: „1.2.5“."));
    speichern();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_TRUE(offen());
    EXPECT_EQ(ZahlVon(zeile("WK-4711").vk), 149.9);

    ersetze(ek, "70.5");
    speichern();
    EXPECT_FALSE(offen());
    const ArtikelSatz a = zeile("WK-4711");
    EXPECT_EQ(ZahlVon(a.vk), 12.5);
    EXPECT_EQ(ZahlVon(a.vk1), 1234.5);
    EXPECT_EQ(ZahlVon(a.hek), 12000);
    EXPECT_EQ(ZahlVon(a.ek), 70.5);
}
