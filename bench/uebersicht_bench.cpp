// Company overview: statistic 1 ("Zavevozseingänge") over five years back with 100,000 documents in the
// keyed documents file, as the button runs it (the list loads, the list, the sums, the chart, the forecast);
// and the sums alone, one read of the documents for 60 months.
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/beispieldaten.h"
#include "bench/datenordner.h"
#include "core/aufzaehlungen.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/uebersichtsbereich.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "overview/firmenuebersicht.h"
#include "overview/monatsstatistik.h"
#include "platform/einstellungen.h"

namespace {

constexpr int Belege = 100000;

// 100,000 documents spread over the current year and the four before it; one in ten open.
struct Uebersichtsdaten {
    QTemporaryDir daten, einstellungen;
    QString vorigeWurzel = einstellungen::wurzel();
    int jahr = QDate::currentDate().year();
    Uebersichtsdaten() {
        aktiviere();
        ErstelleZavevozDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ZavevozSatz> s(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz"));
        const QDate erster(jahr - 4, 1, 1);
        const qint64 tage = erster.daysTo(QDate::currentDate()) + 1;
        for (int i = 1; i <= Belege; ++i) {
            ZavevozSatz b = beleg(i);
            const QDate tag = erster.addDays(qint64(i - 1) * tage / Belege);  // numbered in date order
            b.auftragsdatum = DatumZeit::aus(tag, QTime(10, 15));
            b.faelligkeitsdatum = DatumZeit::aus(tag.addDays(14));
            // Half invoices, one in twenty a credit note, the rest offers and delivery notes.
            b.art = i % 20 == 7 ? Gutschrift : i % 4 == 0 ? Angebot : i % 4 == 2 ? Lieferschein : Rechnung;
            if (b.art == Gutschrift) {
                b.nettobetrag = -b.nettobetrag.zahl().value();
                b.bruttobetrag = -b.bruttobetrag.zahl().value();
            }
            b.aktiv = i % 10 == 1 ? Offen : Abgeschlossen;
            s.schreibe(b);
        }
        t.bestaetige();
    }
    ~Uebersichtsdaten() { einstellungen::setzeWurzel(vorigeWurzel); }
    // The other benchmarks reset the shared state: this data folder again.
    void aktiviere() {
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        zustand().WaehrungsSymbol = QStringLiteral("€");
        einstellungen::setzeWurzel(einstellungen.path());
    }
};

// Written once, for both benchmarks.
Uebersichtsdaten& daten() {
    static Uebersichtsdaten d;
    d.aktiviere();
    return d;
}

void BM_Uebersicht_Statistik1FuenfJahre(benchmark::State& state) {
    daten();
    Firmenuebersicht panel(nullptr, Hauptformdienste{});
    panel.resize(1400, 700);
    panel.Command11_Click();  // statistic 1 of the current year, two years back
    auto& z = zustand();
    z.StatistikJahreZurueck = 5;
    for (auto _ : state) panel.Command26_Click();
    state.SetLabel(QStringLiteral("100.000 Belege, %1 offene in der Liste, Jahressumme %2")
                       .arg(panel.ListView2()->zeilen() - 1)
                       .arg(z.Jahressummen[1], 0, 'f', 2)
                       .toStdString());
}

void BM_Uebersicht_Monatssummen60Monate(benchmark::State& state) {
    const int jahr = daten().jahr;
    Statistiksummen s;
    for (auto _ : state) s = LeseMonatssummen(Zavevozseingaenge, jahr - 4, jahr);
    benchmark::DoNotOptimize(s);
}

}  // namespace

BENCHMARK(BM_Uebersicht_Statistik1FuenfJahre)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Uebersicht_Monatssummen60Monate)->Unit(benchmark::kMillisecond)->Iterations(10);
