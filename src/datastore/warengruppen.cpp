#include "datastore/warengruppen.h"

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"

void LadeWarengruppen() {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) ErstelleArtikelDatenbank();
    auto& gruppen = zustand().GeladeneWarengruppen;
    gruppen.leeren();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    datenbank::Abfrage a = v.bereite(u"SELECT * FROM warengruppen ORDER BY bezeichnung COLLATE DE");
    const satzzugriff::Satzleser<WarengruppeSatz> leser(a);
    int i = 1;
    while (a.schritt()) {
        // A row without a name takes no element: the next row overwrites it.
        leser.lies(a, gruppen[i]);
        if (!gruppen[i].bezeichnung.isEmpty()) {
            if (i == decltype(zustand().GeladeneWarengruppen)::obergrenze) break;
            ++i;
        }
    }
    if (gruppen[i].bezeichnung.isEmpty()) gruppen[i] = WarengruppeSatz{};
}

void SpeichereWarengruppen() {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) {
        ErstelleArtikelDatenbank();
        return;  // the creator stored the groups held in memory
    }
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    const Tabelle& tabelle = *Katalogdatei(Dateien::Artikel).tabelle(u"warengruppen");
    datenbank::Transaktion t(v);
    v.fuehreAus(u"DELETE FROM warengruppen");
    satzzugriff::Satzschreiber<WarengruppeSatz> schreiber(v, tabelle);
    const auto& gruppen = std::as_const(zustand().GeladeneWarengruppen);
    for (int i = 1; i <= 500; ++i)
        if (!gruppen[i].bezeichnung.isEmpty()) schreiber.schreibe(gruppen[i]);
    t.bestaetige();
}
