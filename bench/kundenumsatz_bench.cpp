// Customers: the recompute of every customer's turnover over 10,000 customers and 100,000 documents (keyed
// documents file), with the progress shown on a label of a shown window as the main window does.
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/beispieldaten.h"
#include "bench/datenordner.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "masterdata/kundenumsaetze.h"
#include "platform/einstellungen.h"

namespace {

// Customer numbers run from 10000 to 19999, one for each index 0 to 9999; the document loop below
// maps onto this same range.
constexpr int Kunden = 10000;
constexpr int Belege = 100000;

// vorigeWurzel is set in its member initialiser, which runs before the constructor body redirects
// the settings root, so it holds the root from before the benchmark and the destructor can put it
// back.
struct Umgebung {
    QTemporaryDir daten, einstellungen;
    QString vorigeWurzel = einstellungen::wurzel();
    Umgebung() {
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        einstellungen::setzeWurzel(einstellungen.path());
        ErstelleKundenDatenbank();
        {
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
            datenbank::Transaktion t(v);
            satzzugriff::Satzschreiber<KundeSatz> s(v, KundenTabelle::tabelle());
            for (int i = 0; i < Kunden; ++i) {
                KundeSatz k;
                k.kundennummer = QString::number(10000 + i);
                k.firma = QStringLiteral("Firma %1 GmbH").arg(i);
                k.vorname = QStringLiteral("Maria");
                k.nachname = QStringLiteral("Müller");
                // Every 50th customer (index 0, 50, 100, …) is a supplier, which makes 200 of the
                // 10,000.
                k.istlieferant = i % 50 == 0 ? 1 : 0;
                s.schreibe(k);
            }
            t.bestaetige();
        }
        ErstelleZavevozDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ZavevozSatz> s(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz"));
        for (int i = 1; i <= Belege; ++i) {
            ZavevozSatz b = beleg(i);
            // 7919 shares no factor with 10000, so multiplying by it permutes the residues mod
            // 10000. The 100,000 documents therefore give each customer exactly 10, scattered
            // rather than in runs: for example i=1 goes to 17919 and i=2 to 15838.
            b.kundennummer = QString::number(10000 + (i * 7919) % Kunden);  // customers spread over the file
            s.schreibe(b);
        }
        t.bestaetige();
    }
    ~Umgebung() {
        einstellungen::setzeWurzel(vorigeWurzel);
        SetzeZustandZurueck();
    }
};

void BM_KundenumsaetzeBerechnen(benchmark::State& state) {
    Umgebung u;
    // The label is shown, so each progress text set by the callback updates a visible widget, as
    // it would in the main window.
    QLabel infozeile;
    infozeile.resize(600, 20);
    infozeile.show();
    for (auto _ : state)
        kundenumsatz::BerechneKundenUmsaetze([&](const QString& t) { infozeile.setText(t); });
    state.SetLabel("10.000 Kunden, 100.000 Belege");
}

}  // namespace

BENCHMARK(BM_KundenumsaetzeBerechnen)->Unit(benchmark::kMillisecond)->Iterations(5);
