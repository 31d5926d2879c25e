// Documents: saving one document with 2,000 positions, loading a list of 100,000 documents (keyed file): the
// list holds its room of 99,999 and counts all 100,000.
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/beispieldaten.h"
#include "bench/datenordner.h"
#include "core/datensaetze.h"
#include "core/einstellungsspeicher.h"
#include "core/listenumfang.h"
#include "core/programmzustand.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "platform/einstellungen.h"

namespace {

struct Umgebung {
    QTemporaryDir daten, einstellungen;
    QString vorigeWurzel = einstellungen::wurzel();
    Umgebung() {
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        einstellungen::setzeWurzel(einstellungen.path());
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("maxlist"),
                            QStringLiteral("0"));
        ErstelleZavevozDatenbank();
    }
    ~Umgebung() {
        einstellungen::setzeWurzel(vorigeWurzel);
        SetzeZustandZurueck();
    }
};

void BM_BelegMit2000PositionenSpeichern(benchmark::State& state) {
    Umgebung u;
    zustand().GeladeneAuftraege[100000] = beleg(1);
    for (int i = 1; i <= 2000; ++i) {
        PositionSatz& p = zustand().Positionen[i];
        p.dbPosition = qint16(i);
        p.menge = 1 + i % 5;
        p.einheit = QStringLiteral("Stk");
        p.preis = 9.5;
        p.normalpreis = 10;
        p.einkaufspreis = 6;
        p.steuer = 20;
        p.artikelnummer = QStringLiteral("ART%1").arg(i);
        p.artikelbezeichnung = QStringLiteral("Schraube M%1").arg(i % 12);
        p.artikeltext = QStringLiteral("Verzinkt, DIN 933");
        p.auftragsdatum = zustand().GeladeneAuftraege[100000].auftragsdatum;
    }
    const QString nummer = zustand().GeladeneAuftraege[100000].auftragsnummer;
    SpeichereZavevoz(nummer);  // every timed save replaces 2,000 stored positions
    for (auto _ : state) SpeichereZavevoz(nummer);
}

void BM_BelegListeLaden(benchmark::State& state) {
    Umgebung u;
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ZavevozSatz> s(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz"));
        for (int i = 1; i <= 100000; ++i) s.schreibe(beleg(i));
        t.bestaetige();
    }
    zustand().AktuelleListenansicht = Zavevozsliste;
    zustand().ZavevozslisteSortierfeld = QStringLiteral("Zavevozsdatum");
    const Listenfenster fenster{QStringLiteral("alle"), QStringLiteral("Zavevozsdatum"), false};
    const bool hauptliste = state.range(0) != 0;
    const bool kalt = state.range(1) != 0;
    auto lade = [&] {
        Belegfilter filter;
        // The main window's default list: all kinds, open and closed, sorted by date.
        if (hauptliste) filter.enthaeltNicht(u"auftragsnummer", u"ALT").sortiere(u"Zavevozsdatum");
        return LadeAuftraege(filter, QString(), fenster);
    };
    lade();  // the window loads its list again and again: the array keeps its room
    // The list holds its room (the working element is the 100,000th) and counts every matching document.
    const Listenumfang erwartet{Programmzustand::Arbeitsbeleg - 1, 100000};
    for (auto _ : state) {
        if (kalt) {
            // The first load after the start: the array's memory is new.
            state.PauseTiming();
            zustand().GeladeneAuftraege = {};
            state.ResumeTiming();
        }
        const Listenumfang umfang = lade();
        if (umfang != erwartet || zustand().AnzahlAuftraege != erwartet.geladen) {
            state.SkipWithError("nicht so viele Belege geladen, wie die Liste hält, oder nicht alle gezählt");
            break;
        }
    }
    state.SetLabel(std::string(hauptliste ? "Hauptliste nach Datum" : "ohne Filter") +
                   (kalt ? ", erste Ladung" : ""));
}

}  // namespace

BENCHMARK(BM_BelegMit2000PositionenSpeichern)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BelegListeLaden)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);
