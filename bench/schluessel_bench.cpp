// Keyed files: an open with the key and one row read (the cost every list refresh, document load and save
// pays), and a run of single document saves.
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/beispieldaten.h"
#include "bench/datenordner.h"
#include "core/programmzustand.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "platform/einstellungen.h"

namespace {

struct Ordner {
    QTemporaryDir daten, einstellungen;
    QString vorigeWurzel = einstellungen::wurzel();
    Ordner() {
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        einstellungen::setzeWurzel(einstellungen.path());
        ErstelleZavevozDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"INSERT INTO zavevoz (auftragsnummer, firma) VALUES ('RE1', 'Müller & Söhne GmbH')");
    }
    ~Ordner() {
        einstellungen::setzeWurzel(vorigeWurzel);
        SetzeZustandZurueck();
    }
};

// Open "Zavevoz_Zavevoz.mdb" with its key, read one row, close.
void BM_GeschuetzteDateiOeffnenUndZeileLesen(benchmark::State& state) {
    Ordner o;
    for (auto _ : state) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        benchmark::DoNotOptimize(v.einzelwert(u"SELECT firma FROM zavevoz LIMIT 1"));
    }
    state.SetLabel("Ziel: unter 2 ms");
}

// One document with three positions saved again and again (each save opens the keyed file).
void BM_EinzelneBelegeSpeichern(benchmark::State& state) {
    Ordner o;
    zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = beleg(1);
    for (int i = 1; i <= 3; ++i) {
        PositionSatz& p = zustand().Positionen[i];
        p.dbPosition = qint16(i);
        p.menge = i;
        p.preis = 9.5;
        p.artikelnummer = QStringLiteral("ART%1").arg(i);
        p.artikelbezeichnung = QStringLiteral("Schraube");
    }
    int n = 0;
    for (auto _ : state) SpeichereZavevoz(QStringLiteral("RE%1").arg(++n));
}

}  // namespace

BENCHMARK(BM_GeschuetzteDateiOeffnenUndZeileLesen)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_EinzelneBelegeSpeichern)->Unit(benchmark::kMillisecond)->Iterations(2000);
