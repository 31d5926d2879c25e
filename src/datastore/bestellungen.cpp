#include "datastore/bestellungen.h"

#include <utility>

#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"

namespace {

constexpr int Wareneingangszeilen = 200;

}  // namespace

void LadeBestellungen(const Belegfilter& abfrage) {
    if (abfrage.datei() != Dateien::Bestellung)
        throw datenbank::Fehler(datenbank::Fehlerart::Anweisung, Dateien::Bestellung,
                                QStringLiteral("Die Auswahl gilt nicht der Tabelle \"bestellung\"."));
    if (!IstDatenbankVorhanden(Dateien::Bestellung)) ErstelleBestellungDatenbank();
    auto& z = zustand();
    auto& liste = z.GeladeneBestellungen;
    liste.leeren();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Bestellung);
    datenbank::Abfrage a = v.bereite(abfrage.selectSql());
    abfrage.binde(a);
    const satzzugriff::Satzleser<BestellungSatz> leser(a);
    int i = 1;
    while (i <= decltype(z.GeladeneBestellungen)::obergrenze && a.schritt()) {
        leser.lies(a, liste[i]);
        ++i;
    }
    z.AnzahlBestellungen = i - 1;
}

void SpeichereBestellungen() {
    if (!IstDatenbankVorhanden(Dateien::Bestellung)) ErstelleBestellungDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Bestellung);
    datenbank::Transaktion t(v);
    satzzugriff::Satzschreiber<BestellungSatz> schreiber(
        v, *Katalogdatei(Dateien::Bestellung).tabelle(u"bestellung"));
    const auto& liste = std::as_const(zustand().GeladeneBestellungen);
    for (int i = 1; i <= Wareneingangszeilen; ++i)
        if (liste[i].menge != 0) schreiber.schreibe(liste[i]);
    t.bestaetige();
}
