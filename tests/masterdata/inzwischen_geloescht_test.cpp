// A customer or article deleted by another workstation while the editor has it open is never stored again
// in silence: the save tells it, "Nein" stores nothing, "Ja" stores it as a new record (the customer with the
// turnover of his invoices as stored, the article with its stock booked as a movement of the journal). Read
// back with the sqlcipher shell.
#include "datastore/artikel.h"
#include "datastore/kunden.h"
#include "support/arbeitsplatz.h"
#include "support/sqlcipherschale.h"

#include "artikelformtest.h"
#include "kundenformtest.h"

namespace {

using dialoge::Antwort;

QString zeileImShell(const QString& datei, const QString& sql) {
    const Schalenergebnis e = FuehreSqlcipherAus(Datenbankpfad(datei), Datenbankschluessel(datei), sql);
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    return e.ausgabe.trimmed();
}

class KundeInzwischenGeloescht : public Kundenform {};
class ArtikelInzwischenGeloescht : public Artikelform {};

}  // namespace

// A has 10042 open; B deletes it in the customer list; A types "Graz" and saves.
TEST_F(KundeInzwischenGeloescht, WirdNurAufWunschNeuAngelegt) {
    schreibeKunden({voll()});
    testdaten::speichereBelege({beleg("RE1", Rechnung, "10042", 70), beleg("GS1", Gutschrift, "10042", -20)});
    oeffne("10042");
    AndererArbeitsplatz([] { ASSERT_TRUE(LoescheKunde("10042")); });
    ersetze(text("Text11"), "Graz");

    dlg().erwarteMeldung(
        Antwort::Nein,
        "Der Kunde 10042 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.\n\nSoll er mit "
        "Ihren Angaben als neuer Kunde gespeichert werden?");
    knopf("Command1")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(zeileImShell(Dateien::Kunden, "SELECT count(*) FROM kunden;"), "0");
    EXPECT_TRUE(f->isVisible()) << "the window keeps what was typed";
    EXPECT_EQ(text("Text11")->text(), "Graz");

    dlg().erwarteMeldung(Antwort::Ja, "wurde inzwischen an einem anderen Arbeitsplatz gelöscht");
    knopf("Command1")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_FALSE(f->isVisible());
    // One row, A's data, the turnover of the invoices and credit notes as stored.
    EXPECT_EQ(zeileImShell(Dateien::Kunden,
                           "SELECT kundennummer, ort, firma, printf('%g', gesamtumsatz) FROM kunden;"),
              "10042|Graz|Huber & Söhne Elektrotechnik GmbH|50");
}

// A has WK-4711 open (stock 17); B deletes it; A types "ProTool neu" and saves.
TEST_F(ArtikelInzwischenGeloescht, WirdNurAufWunschMitGebuchtemBestandNeuAngelegt) {
    schreibeArtikel({voll()});
    ErstelleLagerbewegungenDatenbank();
    oeffne("WK-4711");
    AndererArbeitsplatz([] { ASSERT_TRUE(LoescheArtikel("WK-4711")); });
    ersetze(text("Text8"), "ProTool neu");

    dlg().erwarteMeldung(Antwort::Nein,
                         "Der Artikel WK-4711 wurde inzwischen an einem anderen Arbeitsplatz "
                         "gelöscht.\n\nSoll er mit Ihren Angaben neu angelegt werden? Sein Bestand "
                         "von 17 wird dabei als Bestandskorrektur gebucht.");
    speichern();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(zeileImShell(Dateien::Artikel, "SELECT count(*) FROM artikel;"), "0");
    EXPECT_EQ(zeileImShell(Dateien::Lagerbewegungen, "SELECT count(*) FROM Buchungen;"), "0");
    EXPECT_TRUE(offen());

    dlg().erwarteMeldung(Antwort::Ja, "wurde inzwischen an einem anderen Arbeitsplatz gelöscht");
    speichern();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_FALSE(offen());
    EXPECT_EQ(
        zeileImShell(Dateien::Artikel, "SELECT herstellerbezeichnung, printf('%g', bestand) FROM artikel;"),
        "ProTool neu|17");
    EXPECT_EQ(zeileImShell(Dateien::Lagerbewegungen,
                           "SELECT Art, Artikelnummer, printf('%g', Menge) FROM Buchungen;"),
              "Bestandskorrektur|WK-4711|17");
}
