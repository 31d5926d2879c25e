// Database layer: writing and loading 100,000 document rows, plain and keyed.
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/beispieldaten.h"
#include "bench/datenordner.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"

namespace {

constexpr int kZeilen = 100000;

struct Ordner {
    QTemporaryDir dir;
    Ordner(bool geschuetzt) {
        SetzeZustandZurueck();
        SetzeDatenordner(dir.path());
        if (!geschuetzt) zustand().Datenbankschluessel.clear();
        ErstelleZavevozDatenbank();
    }
};

void schreibe(int anzahl) {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Transaktion t(v);
    satzzugriff::Satzschreiber<ZavevozSatz> s(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz"));
    for (int i = 1; i <= anzahl; ++i) s.schreibe(beleg(i));
    t.bestaetige();
}

int lade(bool sortiert = true) {
    auto& liste = zustand().GeladeneAuftraege;
    liste.leeren();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Abfrage a =
        v.bereite(sortiert ? u"SELECT * FROM zavevoz ORDER BY auftragsdatum" : u"SELECT * FROM zavevoz");
    const satzzugriff::Satzleser<ZavevozSatz> leser(a);
    liste.reserviere(kZeilen);
    int i = 0;
    while (a.schritt()) leser.lies(a, liste[++i]);
    return i;
}

void BM_Einfuegen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Ordner o(state.range(0) != 0);
        state.ResumeTiming();
        schreibe(kZeilen);
    }
    state.SetLabel(state.range(0) ? "verschluesselt" : "ohne Schluessel");
}

void BM_LadenInSaetze(benchmark::State& state) {
    Ordner o(state.range(0) != 0);
    schreibe(kZeilen);
    for (auto _ : state) benchmark::DoNotOptimize(lade(state.range(1) != 0));
    state.SetLabel(QStringLiteral("%1, %2")
                       .arg(state.range(0) ? "verschluesselt" : "ohne Schluessel",
                            state.range(1) ? "nach Datum sortiert" : "unsortiert")
                       .toStdString());
}

}  // namespace

BENCHMARK(BM_Einfuegen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LadenInSaetze)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(10);
