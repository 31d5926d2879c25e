// Database layer: writing and loading 100,000 document rows, plain and keyed; the raw read (every column's
// stored value taken from the engine, no record) is the floor the record load is measured against.
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <vector>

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

// The raw read: every column's stored value as the engine gives it, taken as a plain value (a text as a
// QString, a number as a number), no record built, nothing read as a number, date or mark.
qint64 ladeRoh(bool sortiert) {
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Abfrage a =
        v.bereite(sortiert ? u"SELECT * FROM zavevoz ORDER BY auftragsdatum" : u"SELECT * FROM zavevoz");
    sqlite3_stmt* st = a.handle();
    const int spalten = a.spaltenanzahl();
    std::vector<QString> texte(static_cast<std::size_t>(spalten));
    qint64 summe = 0;
    while (a.schritt())
        for (int i = 0; i < spalten; ++i) switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    summe += sqlite3_column_int64(st, i);
                    break;
                case SQLITE_FLOAT:
                    summe += qint64(sqlite3_column_double(st, i));
                    break;
                case SQLITE_NULL:
                    texte[std::size_t(i)].clear();
                    break;
                default:
                    texte[std::size_t(i)] =
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i));
                    summe += texte[std::size_t(i)].size();
            }
    return summe;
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

// Loads the rows `kZeilen` written, keyed (range 0) and sorted by date (range 1), by `laden` per iteration.
template <class Laden>
void ladenGemessen(benchmark::State& state, Laden laden) {
    Ordner o(state.range(0) != 0);
    schreibe(kZeilen);
    for (auto _ : state) benchmark::DoNotOptimize(laden(state.range(1) != 0));
    state.SetLabel(QStringLiteral("%1, %2")
                       .arg(state.range(0) ? "verschluesselt" : "ohne Schluessel",
                            state.range(1) ? "nach Datum sortiert" : "unsortiert")
                       .toStdString());
}

void BM_LadenInSaetze(benchmark::State& state) {
    ladenGemessen(state, [](bool sortiert) { return lade(sortiert); });
}

void BM_LadenRoh(benchmark::State& state) {
    ladenGemessen(state, ladeRoh);
}

}  // namespace

BENCHMARK(BM_Einfuegen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LadenRoh)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LadenInSaetze)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(10);
