/*
 * Writes test rows into the program's database files through the program's own connection,
 * transaction and row writer, creating a file with its schema when it is missing. It also fills
 * the product groups in the program state. Each file writer goes through schreibeIn, so all rows
 * of one call are written inside a single transaction.
 */
#include "support/testdaten.h"

#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"

namespace testdaten {

namespace {

// Opens the file (made by `erstelle` when missing) and runs `schreibe` on it in one transaction.
template <class F>
void schreibeIn(const QString& datei, bool (*erstelle)(), F schreibe) {
    // The create function runs only when the file is absent, so an existing file and its rows are
    // kept.
    if (!IstDatenbankVorhanden(datei)) erstelle();
    datenbank::Verbindung v = OeffneDatenbank(datei);
    v.setzeVorgang(QStringLiteral("Testdaten"));
    datenbank::Transaktion t(v);
    schreibe(v);
    // The commit comes only after schreibe has returned with all its rows written.
    t.bestaetige();
}

template <class Satz>
void schreibeZeilen(datenbank::Verbindung& v, const Tabelle& tabelle, const std::vector<Satz>& saetze) {
    satzzugriff::Satzschreiber<Satz> s(v, tabelle);
    for (const Satz& x : saetze) s.schreibe(x);
}

}  // namespace

void speichereBelege(const std::vector<ZavevozSatz>& belege, const std::vector<PositionSatz>& positionen) {
    schreibeIn(Dateien::Zavevoz, ErstelleZavevozDatenbank, [&](datenbank::Verbindung& v) {
        const Datenbankdatei& d = Katalogdatei(Dateien::Zavevoz);
        // Both tables belong to the documents file, so documents and positions share one
        // transaction. The tables are looked up by name in that file's catalogue entry.
        schreibeZeilen(v, *d.tabelle(u"zavevoz"), belege);
        schreibeZeilen(v, *d.tabelle(u"artikel"), positionen);
    });
}

void schreibeDatumstexte(std::initializer_list<const char16_t*> tabellen, const char16_t* spalte,
                         std::initializer_list<std::pair<const char*, const char*>> texte) {
    schreibeIn(Dateien::Zavevoz, ErstelleZavevozDatenbank, [&](datenbank::Verbindung& v) {
        // Every pair is applied to every listed table: two tables and three pairs give six
        // UPDATEs. A nullptr text binds SQL NULL, and a number with no row changes nothing.
        for (const char16_t* tabelle : tabellen)
            for (const auto& [nummer, text] : texte)
                v.fuehreAus(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE auftragsnummer = ?")
                                .arg(QString::fromUtf16(tabelle), QString::fromUtf16(spalte)),
                            {text ? datenbank::Wert(QString::fromUtf8(text)) : datenbank::Null{},
                             QString::fromUtf8(nummer)});
    });
}

void speichereKunden(const std::vector<KundeSatz>& kunden) {
    schreibeIn(Dateien::Kunden, ErstelleKundenDatenbank,
               [&](datenbank::Verbindung& v) { schreibeZeilen(v, KundenTabelle::tabelle(), kunden); });
}

void speichereArtikel(const std::vector<ArtikelSatz>& artikel) {
    schreibeIn(Dateien::Artikel, ErstelleArtikelDatenbank,
               [&](datenbank::Verbindung& v) { schreibeZeilen(v, ArtikelTabelle::tabelle(), artikel); });
}

void setzeWarengruppen(const std::vector<WarengruppeSatz>& gruppen) {
    auto& g = zustand().GeladeneWarengruppen;
    // Clearing first removes groups an earlier test left. The keys then run from 1: three groups
    // get 1, 2 and 3.
    g.leeren();
    for (std::size_t i = 0; i < gruppen.size(); ++i) g[int(i) + 1] = gruppen[i];
}

void fuelleWarengruppen(const std::vector<std::pair<QString, QString>>& gruppen) {
    std::vector<WarengruppeSatz> saetze;
    // Each group's third field is set to 20.
    for (const auto& [kuerzel, bezeichnung] : gruppen) saetze.push_back({kuerzel, bezeichnung, 20});
    setzeWarengruppen(saetze);
}

}  // namespace testdaten
