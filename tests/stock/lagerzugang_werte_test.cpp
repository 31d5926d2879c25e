// The goods receipt with rows another program wrote: an open order without a date, a supplier flagged -1,
// received quantities stored as text or as a word.
#include <QDate>

#include "lagerzugangtest.h"

using dialoge::Antwort;

namespace {

void fuehreAus(const QString& datei, const QString& sql) {
    datenbank::Verbindung v = OeffneDatenbank(datei);
    v.fuehreAus(sql);
}

}  // namespace

TEST_F(LagerzugangTest, BestellungOhneDatumUndLieferantAlsMinusEins) {
    fuehreAus(Dateien::Zavevoz,
              QStringLiteral("UPDATE zavevoz SET auftragsdatum = NULL WHERE auftragsnummer = 'BE-1001'"));
    fuehreAus(Dateien::Kunden,
              QStringLiteral("UPDATE kunden SET istlieferant = -1 WHERE kundennummer = '70002'"));
    oeffne();
    ASSERT_EQ(bestellungen()->zeilen(), 1);
    EXPECT_EQ(bestellungen()->text(0, QStringLiteral("Datum")), QString()) << "an empty cell, not 30.12.1899";
    auto* lieferant = kind<Kombinationsfeld>("Combo1");
    ASSERT_EQ(lieferant->count(), 3);
    EXPECT_EQ(lieferant->itemText(1), QStringLiteral("Abc Bauteile KG"));
    // Chosen, the delivery note's date stays at today: never the zero date that would be booked.
    waehleBestellung();
    EXPECT_EQ(text("Text1")->text(), QStringLiteral("BE-1001"));
    EXPECT_EQ(kind<Datumsfeld>("DTPicker1")->date(), QDate::currentDate());
    EXPECT_EQ(f->lieferscheindatum().datum(), QDate::currentDate());
}

TEST_F(LagerzugangTest, FruehereZugaengeAlsTextOderWort) {
    // The receipts 3 and 1 of the cable: "2,5" is 2,5, so 3,5 received and 6,5 open.
    fuehreAus(
        Dateien::Bestellung,
        QStringLiteral("UPDATE bestellung SET menge = '2,5' WHERE bestellnummer = 'BE-1001' AND menge = 3"));
    oeffne();
    waehleBestellung();
    EXPECT_EQ(zelle(Kabel, "verbucht"), QStringLiteral("3,5"));
    knopf("Command5")->click();
    EXPECT_EQ(zelle(Kabel, "Zugang"), QStringLiteral("6,5"));
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("wirklich abbrechen"));
    knopf("Command4")->click();
    Zavevoz_Lagerzugang::entlade();

    // A word is no quantity: what is open cannot be told, and nothing is offered.
    fuehreAus(Dateien::Bestellung,
              QStringLiteral(
                  "UPDATE bestellung SET menge = 'drei' WHERE bestellnummer = 'BE-1001' AND menge = '2,5'"));
    oeffne();
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("keine Zahl"));
    waehleBestellung();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(zeilenliste()->zeilen(), 0);
    EXPECT_FALSE(knopf("Command2")->isEnabled());
}
