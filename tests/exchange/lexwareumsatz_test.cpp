// The hidden order import replaces every document: the customers' turnover follows the documents in the
// import's own commit (the imported documents name no customer, so every customer's turnover is 0 then);
// suppliers keep theirs. Read back with the stock SQLCipher shell.
#include "austauschtest.h"
#include "datastore/kunden.h"
#include "exchange/kundenaustausch.h"
#include "support/sqlcipherschale.h"

namespace {

class LexwareUmsatz : public AustauschTest {};

}  // namespace

TEST_F(LexwareUmsatz, ImportDerBelegeSetztDieUmsaetze) {
    KundeSatz lieferant = einKunde("L-1", "Berger");
    lieferant.istlieferant = 1;
    lieferant.gesamtumsatz = 99;
    KundeSatz kunde = einKunde("K-1", "Huber GmbH");
    kunde.gesamtumsatz = 500;
    testdaten::speichereKunden({kunde, lieferant});
    ZavevozSatz alt;
    alt.auftragsnummer = QStringLiteral("RE-1");
    alt.art = Rechnung;
    alt.kundennummer = QStringLiteral("K-1");
    alt.nettobetrag = 500;
    testdaten::speichereBelege({alt});
    const QString pfad = schreibeDatei(
        "belege.csv",
        QStringLiteral("\"Belegdatum\";\"Belegnummer\";\"Art und Name\";\"Betrag\";\"Währung\"\r\n"
                       "\"05.03.2024\";\"1001\";\"RG 12345678Huber GmbH\";\"100\";\"EUR\"\r\n"));
    QStringList commits;
    datenbank::setzeSchreibbeobachter([&](const datenbank::Schreibvorgang& s) { commits << s.vorgang; });
    const Fremdimport r = ImportiereLexwareAuftraege(pfad);
    datenbank::setzeSchreibbeobachter({});
    ASSERT_EQ(r.ergebnis, Fremdimport::Ergebnis::Importiert);
    EXPECT_EQ(commits.join(u','), QStringLiteral("ImportiereLexwareAuftraege"));
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Kunden), Datenbankschluessel(Dateien::Kunden),
                           "SELECT kundennummer, printf('%g', gesamtumsatz) FROM kunden ORDER BY rowid;");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_EQ(e.ausgabe, "K-1|0\nL-1|99\n");
}

TEST_F(LexwareUmsatz, FirmaBeginntAufEinemGanzenZeichen) {
    // "Art und Name": the kind and a number in eleven characters, then the firm. A firm that begins inside
    // the eleven with the second half of an emoji begins after the emoji, never with half of it.
    testdaten::speichereKunden({einKunde("K-1", "Huber GmbH")});
    const QString pfad = schreibeBytes(
        "belege.csv",
        QStringLiteral("\"Belegdatum\";\"Belegnummer\";\"Art und Name\";\"Betrag\";\"Währung\"\r\n"
                       "\"05.03.2024\";\"1002\";\"RG 1234567🍎Huber GmbH\";\"100\";\"EUR\"\r\n")
            .toUtf8());
    ASSERT_EQ(ImportiereLexwareAuftraege(pfad).ergebnis, Fremdimport::Ergebnis::Importiert);
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
                           "SELECT firma FROM zavevoz WHERE auftragsnummer = 'ALT-1002';");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_EQ(e.ausgabe, "Huber GmbH\n");
}
