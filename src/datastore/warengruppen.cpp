#include "datastore/warengruppen.h"

#include <vector>

#include "core/datensaetze.h"
#include "core/satzabgleich.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "platform/dialoge.h"

namespace {

constexpr int Gespeicherte = 500;  // elements a save stores

const Tabelle& tabelle() {
    return *Katalogdatei(Dateien::Artikel).tabelle(u"warengruppen");
}

// The groups of the table sorted by name from element 1 up to 500; a row without a name takes no element.
// `weitere` counts the named rows beyond (a save keeps them as they are).
Warengruppenliste liesGruppen(datenbank::Verbindung& v, QStringView schema, int* weitere = nullptr) {
    Warengruppenliste gruppen;
    if (weitere) *weitere = 0;
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT * FROM %1.warengruppen ORDER BY bezeichnung COLLATE DE")
                      .arg(schema.toString()));
    const satzzugriff::Satzleser<WarengruppeSatz> leser(a);
    int i = 1;
    while (a.schritt()) {
        if (i > Gespeicherte) {
            if (weitere && !a.text(u"bezeichnung").isEmpty()) ++*weitere;
            continue;
        }
        // A row without a name takes no element: the next row overwrites it.
        leser.lies(a, gruppen[i]);
        if (!gruppen[i].bezeichnung.isEmpty()) ++i;
    }
    if (i <= Gespeicherte && gruppen[i].bezeichnung.isEmpty()) gruppen[i] = WarengruppeSatz{};
    return gruppen;
}

// A group's key: its code; a slot without a name is free (the save never stores it).
QString schluessel(const WarengruppeSatz& g) {
    if (g.bezeichnung.isEmpty()) return {};
    return g.kuerzel.isEmpty() ? QStringLiteral(" ") : g.kuerzel;
}

std::vector<WarengruppeSatz> elemente(const Warengruppenliste& l) {
    std::vector<WarengruppeSatz> v;
    v.reserve(Gespeicherte);
    for (int i = 1; i <= Gespeicherte; ++i) v.push_back(l[i]);
    return v;
}

void schreibe(datenbank::Verbindung& v, QStringView schema, const std::vector<WarengruppeSatz>& zeilen) {
    v.fuehreAus(QStringLiteral("DELETE FROM %1.warengruppen").arg(schema.toString()));
    Tabelle t = tabelle();
    t.name = schema.toString() + QStringLiteral("\".\"") + t.name;
    satzzugriff::Satzschreiber<WarengruppeSatz> schreiber(v, t);
    // Every row: beyond the 500 of memory those of the table that memory never held.
    for (const WarengruppeSatz& g : zeilen)
        if (!g.bezeichnung.isEmpty()) schreiber.schreibe(g);
}

}  // namespace

void LadeWarengruppen() {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) ErstelleArtikelDatenbank();
    int weitere = 0;
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        UebernimmWarengruppen(liesGruppen(v, u"main", &weitere));
    }
    if (weitere > 0)
        dialoge::meldung(
            QStringLiteral("Die Datei \"%1\" hält %2 Warengruppen; gezeigt und bearbeitet werden die "
                           "ersten %3 (nach dem Namen), die übrigen bleiben in der Datei, wie sie "
                           "sind.")
                .arg(Dateien::Artikel)
                .arg(Gespeicherte + weitere)
                .arg(Gespeicherte),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Warengruppen"));
}

void SchreibeWarengruppen(datenbank::Verbindung& v, QStringView artikeldatei,
                          const Warengruppenliste& gruppen, bool konflikteMelden) {
    const Programmzustand& z = zustand();
    std::vector<WarengruppeSatz> zeilen;
    if (!z.WarengruppenGelesen) {
        zeilen = elemente(gruppen);
    } else {
        // Memory's changes by code onto the rows as stored now: a row changes only the columns that differ,
        // and a save with nothing changed writes nothing.
        const auto gelesen = satzzugriff::LiesZeilen<WarengruppeSatz>(v, tabelle(), QStringLiteral("rowid"), true,
                                                                     0, artikeldatei.toString());
        std::vector<WarengruppeSatz> jetzt;
        for (const auto& [zeile, g] : gelesen) jetzt.push_back(g);
        abgleich::Listenergebnis<WarengruppeSatz> e = abgleich::Liste<WarengruppeSatz>(
            elemente(z.WarengruppenWieGeladen), elemente(gruppen), jetzt, schluessel);
        if (konflikteMelden && !e.konflikte.isEmpty()) {
            QStringList angaben;
            for (const QString& k : std::as_const(e.konflikte))
                angaben << QStringLiteral("Warengruppe \"%1\"").arg(k.trimmed());
            throw Abgleichkonflikt(QStringLiteral("Die Warengruppen wurden"), angaben);
        }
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
    if (!IstDatenbankVorhanden(Dateien::Artikel)) {
        ErstelleArtikelDatenbank();
        return;  // the creator stored the groups held in memory
    }
    Aktion aktion(QStringLiteral("SpeichereWarengruppen"), {{Dateien::Artikel}});
    const Warengruppenliste gruppen = zustand().GeladeneWarengruppen;
    SchreibeWarengruppen(aktion.verbindung(), u"main", gruppen, true);
    aktion.bestaetige();
    UebernimmWarengruppen(gruppen);
}

void SchreibeAlleWarengruppen() {
    Aktion aktion(QStringLiteral("SchreibeAlleWarengruppen"), {{Dateien::Artikel}});
    const Warengruppenliste gruppen = zustand().GeladeneWarengruppen;
    schreibe(aktion.verbindung(), u"main", elemente(gruppen));
    aktion.bestaetige();
    UebernimmWarengruppen(gruppen);
}
