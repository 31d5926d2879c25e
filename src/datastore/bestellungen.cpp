/*
 * Moves goods-receipt rows between the journal file and the 1-based arrays GeladeneBestellungen
 * and GeladeneZugaenge. Both loaders go through ladeJournal, which runs a Belegfilter's SQL and
 * reads each row into the next element. Saving appends the non-empty elements among the first 200
 * of GeladeneBestellungen.
 */
#include "datastore/bestellungen.h"

#include <utility>

#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"

namespace {

// Only elements 1 through 200 are ever written.
constexpr int Wareneingangszeilen = 200;

// Empties the array and fills it from element 1 with every row of the selection (the array grows with them);
// returns their number. Creates a missing file first.
template <class Liste>
int ladeJournal(Liste& liste, const Belegfilter& abfrage) {
    if (!IstDatenbankVorhanden(Dateien::Bestellung)) ErstelleBestellungDatenbank();
    liste.leeren();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Bestellung);
    datenbank::Abfrage a = v.bereite(abfrage.selectSql());
    abfrage.binde(a);
    const satzzugriff::Satzleser<BestellungSatz> leser(a);
    // i grows before each read, so the first row lands in element 1 and i ends at the row count.
    int i = 0;
    while (a.schritt()) leser.lies(a, liste[++i]);
    return i;
}

}  // namespace

void LadeBestellungen(const Belegfilter& abfrage) {
    // A filter over another file is refused before anything is emptied, so GeladeneBestellungen
    // keeps its contents.
    if (abfrage.datei() != Dateien::Bestellung)
        throw datenbank::Fehler(datenbank::Fehlerart::Anweisung, Dateien::Bestellung,
                                QStringLiteral("Die Auswahl gilt nicht der Tabelle \"bestellung\"."));
    auto& z = zustand();
    z.AnzahlBestellungen = ladeJournal(z.GeladeneBestellungen, abfrage);
}

void SpeichereBestellungen() {
    Aktion aktion(QStringLiteral("SpeichereBestellungen"), {{Dateien::Bestellung, true}});
    SchreibeBestellungenIn(aktion.verbindung());
    aktion.bestaetige();
}

void SchreibeBestellungenIn(datenbank::Verbindung& v) {
    satzzugriff::Satzschreiber<BestellungSatz> schreiber(
        v, *Katalogdatei(Dateien::Bestellung).tabelle(u"bestellung"));
    const auto& liste = std::as_const(zustand().GeladeneBestellungen);
    // A numeric menge of 0 counts as an empty line; a word is always written.
    for (int i = 1; i <= Wareneingangszeilen; ++i)
        if (liste[i].menge.istWort() || liste[i].menge.zahl() != 0.0) schreiber.schreibe(liste[i]);
}

void LadeZugaenge(const QString& bestellnummer) {
    auto& z = zustand();
    z.AnzahlBestellungen = ladeJournal(
        z.GeladeneZugaenge, Belegfilter::fuerBestellungen().gleich(u"bestellnummer", bestellnummer));
}

QStringList BelegUndLieferscheinnummern(const QString& likeMuster) {
    QStringList nummern;
    // A missing file adds nothing. DISTINCT drops repeats within a table, and the contains check
    // drops a number both files hold, keeping its document position.
    const auto lies = [&](const QString& datei, QStringView sql) {
        if (!IstDatenbankVorhanden(datei)) return;
        datenbank::Verbindung v = OeffneDatenbank(datei);
        datenbank::Abfrage a = v.bereite(sql);
        a.binde(1, likeMuster);
        while (a.schritt())
            if (const QString n = a.text(0); !nummern.contains(n)) nummern << n;
    };
    lies(Dateien::Zavevoz,
         u"SELECT DISTINCT auftragsnummer FROM zavevoz WHERE auftragsnummer LIKE ? ESCAPE '\\'");
    lies(Dateien::Bestellung,
         u"SELECT DISTINCT lieferscheinnummer FROM bestellung WHERE lieferscheinnummer LIKE ? ESCAPE '\\'");
    return nummern;
}
