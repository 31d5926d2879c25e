// "Kundenumsätze neu berechnen" reads the customers and the documents inside its action: an invoice another
// workstation stores right before the recompute takes its lock is counted. Read back with the stock shell.
#include "datastore/aktion.h"
#include "masterdata/kundenumsaetze.h"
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
