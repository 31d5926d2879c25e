/*
 * Moves the product groups between the article file's warengruppen table and the program state.
 * Reading puts the named rows, sorted, into elements from 1. Saving either replaces the table
 * outright (before any load in this run, or for a new file) or merges memory's changes onto the
 * stored rows by key. UebernimmWarengruppen follows each load and commit, because it sets the base
 * the next merge compares against.
 */
#include "datastore/warengruppen.h"

#include <algorithm>
#include <vector>

#include "core/datensaetze.h"
#include "core/satzabgleich.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"

namespace {

const Tabelle& tabelle() {
    return *Katalogdatei(Dateien::Artikel).tabelle(u"warengruppen");
}

// Every group of the table sorted by name from element 1; a row without a name takes no element.
Warengruppenliste liesGruppen(datenbank::Verbindung& v, QStringView schema) {
    Warengruppenliste gruppen;
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT * FROM %1.warengruppen ORDER BY bezeichnung COLLATE DE")
                      .arg(schema.toString()));
    const satzzugriff::Satzleser<WarengruppeSatz> leser(a);
    // Named rows take consecutive elements from 1: stored rows "", "Kabel", "Pumpe" become element
    // 1 Kabel and element 2 Pumpe.
    int i = 1;
    WarengruppeSatz g;
    while (a.schritt()) {
        // Each row starts from a default record, so no field of the previous row remains.
        g = WarengruppeSatz{};
        leser.lies(a, g);
        if (!g.bezeichnung.isEmpty()) gruppen[i++] = std::move(g);
    }
    return gruppen;
}

// A group's key: its code; a slot without a name is free (the save never stores it).
QString schluessel(const WarengruppeSatz& g) {
    if (g.bezeichnung.isEmpty()) return {};
    // The blank key keeps a group without code apart from a free slot's empty key; all groups
    // without code share it.
    return g.kuerzel.isEmpty() ? QStringLiteral(" ") : g.kuerzel;
}

std::vector<WarengruppeSatz> elemente(const Warengruppenliste& l) {
    std::vector<WarengruppeSatz> v;
    v.reserve(std::size_t(std::max(l.belegt(), 1)));
    // Takes indexes from 1 while below belegt(); element 0 never enters.
    for (int i = 1; i < l.belegt(); ++i) v.push_back(l[i]);
    return v;
}

void schreibe(datenbank::Verbindung& v, QStringView schema, const std::vector<WarengruppeSatz>& zeilen) {
    // Every stored row is deleted first, so the table ends with exactly the named rows written
    // below.
    v.fuehreAus(QStringLiteral("DELETE FROM %1.warengruppen").arg(schema.toString()));
    Tabelle t = tabelle();
    // Joined by quote, point, quote: between double quotes this reads "main"."warengruppen".
    t.name = schema.toString() + QStringLiteral("\".\"") + t.name;
    satzzugriff::Satzschreiber<WarengruppeSatz> schreiber(v, t);
    for (const WarengruppeSatz& g : zeilen)
        if (!g.bezeichnung.isEmpty()) schreiber.schreibe(g);
}

}  // namespace

void LadeWarengruppen() {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) ErstelleArtikelDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    UebernimmWarengruppen(liesGruppen(v, u"main"));
}

Warengruppenliste LiesWarengruppen() {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) return {};
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    return liesGruppen(v, u"main");
}

void SchreibeWarengruppen(datenbank::Verbindung& v, QStringView artikeldatei,
                          const Warengruppenliste& gruppen, bool konflikteMelden) {
    const Programmzustand& z = zustand();
    std::vector<WarengruppeSatz> zeilen;
    // Without a load in this run there is no base to merge against, so the named elements replace
    // the table.
    if (!z.WarengruppenGelesen) {
        zeilen = elemente(gruppen);
    } else {
        // Memory's changes by code onto the rows as stored now: a row changes only the columns that differ,
        // and a save with nothing changed writes nothing.
        const auto gelesen = satzzugriff::LiesZeilen<WarengruppeSatz>(v, tabelle(), QStringLiteral("rowid"),
                                                                      true, 0, artikeldatei.toString());
        std::vector<WarengruppeSatz> jetzt;
        for (const auto& [zeile, g] : gelesen) jetzt.push_back(g);
        // A three-way merge keyed by schluessel: the base as last loaded or saved, memory, and the
        // rows stored now.
        abgleich::Listenergebnis<WarengruppeSatz> e = abgleich::Liste<WarengruppeSatz>(
            elemente(z.WarengruppenWieGeladen), elemente(gruppen), jetzt, schluessel);
        if (konflikteMelden && !e.konflikte.isEmpty()) {
            QStringList angaben;
            for (const QString& k : std::as_const(e.konflikte))
                angaben << QStringLiteral("Warengruppe \"%1\"").arg(k.trimmed());
            throw Abgleichkonflikt(QStringLiteral("Die Warengruppen wurden"), angaben);
        }
        // Writes the merged rows against the stored ones read with their rowid; the table is not
        // cleared first.
        satzzugriff::SchreibeListe(v, tabelle(), gelesen, e.zeilen, e.herkunft, artikeldatei.toString());
        return;
    }
    schreibe(v, artikeldatei, zeilen);
}

void UebernimmWarengruppen(const Warengruppenliste& gruppen) {
    Programmzustand& z = zustand();
    z.GeladeneWarengruppen = gruppen;
    z.WarengruppenWieGeladen = gruppen;
    z.WarengruppenGelesen = true;
}

void SpeichereWarengruppen() {
    // A new file receives the groups held in memory; one another workstation made meanwhile gets them merged.
    if (!IstDatenbankVorhanden(Dateien::Artikel) && ErstelleArtikelDatenbank()) return;
    Aktion aktion(QStringLiteral("SpeichereWarengruppen"), {{Dateien::Artikel}});
    const Warengruppenliste gruppen = zustand().GeladeneWarengruppen;
    SchreibeWarengruppen(aktion.verbindung(), u"main", gruppen, true);
    aktion.bestaetige();
    // The saved list becomes the base only after the commit; a conflict leaves the old base.
    UebernimmWarengruppen(gruppen);
}

void SchreibeAlleWarengruppen(datenbank::Verbindung& v, const Warengruppenliste& gruppen) {
    schreibe(v, u"main", elemente(gruppen));
}
