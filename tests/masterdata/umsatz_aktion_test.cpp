// "Kundenumsätze neu berechnen" reads the customers and the documents inside its action: an invoice another
// workstation stores right before the recompute takes its lock is counted. Read back with the stock shell.
#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "masterdata/kundenumsaetze.h"
#include "masterdata/verkaufshistorie.h"
#include "support/sqlcipherschale.h"

#include "kundenformtest.h"

namespace {

class UmsatzAktion : public Kundenform {
  protected:
    void TearDown() override {
        setzeAktionsbeginn({});
        Kundenform::TearDown();
    }
};

}  // namespace

TEST_F(UmsatzAktion, RechnungVomBeginnDerAktionZaehlt) {
    schreibeKunden({kunde("10001", "Huber GmbH", "Huber")});
    testdaten::speichereBelege({beleg("RE-1", Rechnung, "10001", 50)});
    int beginne = 0;
    setzeAktionsbeginn([&](const QString& name) {
        if (name != u"BerechneKundenUmsaetze") return;
        ++beginne;
        // Another workstation saves an invoice of 100,00 for the customer.
        testdaten::speichereBelege({beleg("RE-2", Rechnung, "10001", 100)});
    });
    kundenumsatz::BerechneKundenUmsaetze();
    setzeAktionsbeginn({});
    EXPECT_EQ(beginne, 1);
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Kunden), Datenbankschluessel(Dateien::Kunden),
                           "SELECT printf('%.2f', gesamtumsatz) FROM kunden WHERE kundennummer = '10001';");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_EQ(e.ausgabe.trimmed(), "150.00");
}

TEST_F(UmsatzAktion, UmsatzInGanzenCent) {
    // 0,10 + 0,20 + 1.234,56 + 0,07 is stored as 1.234,93 (not 1234,9299999999998), by the recompute, by the
    // save of a document and in the customer's sales history.
    schreibeKunden({kunde("10001", "Huber GmbH", "Huber")});
    testdaten::speichereBelege(
        {beleg("RE-1", Rechnung, "10001", 0.10), beleg("RE-2", Rechnung, "10001", 0.20),
         beleg("RE-3", Rechnung, "10001", 1234.56), beleg("RE-4", Rechnung, "10001", 0.07)});
    kundenumsatz::BerechneKundenUmsaetze();
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Kunden), Datenbankschluessel(Dateien::Kunden),
                           "SELECT gesamtumsatz = 1234.93, printf('%.17g', gesamtumsatz) FROM kunden WHERE "
                           "kundennummer = '10001';");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_EQ(e.ausgabe.trimmed(), "1|1234.93");
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    EXPECT_EQ(Kundenumsatz(v, QStringLiteral("10001")), 1234.93);
    EXPECT_EQ(verkaufshistorie::LadeHistorie(QStringLiteral("10001")).summen.netto, 1234.93);
}
