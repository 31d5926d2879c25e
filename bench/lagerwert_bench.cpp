// Stock value over 50,000 stock articles in 40 product groups: the list built from the article file, and the
// window until its first rows are painted.
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/datenordner.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "platform/einstellungen.h"
#include "stock/lagerbestand.h"
#include "stock/lagerwert.h"
#include "stock/zavevoz_lagerwert.h"

namespace {

constexpr int kLagerartikel = 50000;
constexpr int kGruppen = 40;

ArtikelSatz lagerartikel(int i) {
    static const char* const dinge[] = {"Sechskantschraube", "Holzschraube", "Beilagscheibe", "Dübel",
                                        "Kabelbinder",       "Steckdose",    "Leuchtmittel",  "Kopierpapier"};
    ArtikelSatz a;
    a.artikelnummer = QStringLiteral("L-%1").arg(i, 6, 10, QChar(u'0'));
    a.bezeichnung =
        QString::fromUtf8(dinge[i % 8]) + QStringLiteral(" Typ %1, %2 Stück").arg(i % 997).arg(i % 50 + 1);
    a.zusatztext = QStringLiteral("Lieferung im Karton, Qualität nach Norm %1").arg(i % 31);
    a.webtext = QStringLiteral("<p>Robuster Artikel für Handwerk und Haushalt. Art. %1</p>").arg(i);
    a.warengruppe = QStringLiteral("G%1").arg(i * 7 % kGruppen, 2, 10, QChar(u'0'));
    a.einheit = QStringLiteral("Stk");
    a.vk = 1.5 + i % 200;
    a.ek = a.vk.zahl().value() * 0.6;
    a.bestand = i % 40 - 3;
    a.mindestbestand = 5;
    a.lagerartikel = 1;
    a.lieferant = QStringLiteral("L-7000%1").arg(i % 9);
    return a;
}

struct Lagerumgebung {
    QTemporaryDir daten, einstellungen;
    QString vorigeWurzel = einstellungen::wurzel();
    Lagerumgebung() {
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        einstellungen::setzeWurzel(einstellungen.path());
        // Groups are keyed 1 to 40, but their codes use g-1 (G00 to G39), which matches the codes
        // lagerartikel produces.
        auto& gruppen = zustand().GeladeneWarengruppen;
        for (int g = 1; g <= kGruppen; ++g)
            gruppen[g] = {QStringLiteral("G%1").arg(g - 1, 2, 10, QChar(u'0')),
                          QStringLiteral("Warengruppe %1").arg(g), 20};
        ErstelleArtikelDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ArtikelSatz> s(v, ArtikelTabelle::tabelle());
        for (int i = 1; i <= kLagerartikel; ++i) s.schreibe(lagerartikel(i));
        t.bestaetige();
    }
    // The window is unloaded before the settings root is restored and the state is reset.
    ~Lagerumgebung() {
        Zavevoz_Lagerwert::entlade();
        einstellungen::setzeWurzel(vorigeWurzel);
        SetzeZustandZurueck();
    }
};

// Reading the stock articles and grouping them with sums.
void BM_Lagerwertliste(benchmark::State& state) {
    Lagerumgebung u;
    double summe = 0;
    for (auto _ : state) {
        // Each iteration does the whole pass: it reads the articles, groups them into rows and
        // sums them. Only the last sum is kept, for the counter.
        const auto artikel = LadeLagerwertartikel();
        const auto zeilen = BaueLagerwertliste(artikel, zustand().GeladeneWarengruppen);
        summe = Lagerwertsumme(zeilen);
        benchmark::DoNotOptimize(summe);
    }
    state.counters["lagerwert"] = summe;
}

// Opening Zavevoz_Lagerwert until its list is on the screen.
void BM_LagerwertFenster(benchmark::State& state) {
    Lagerumgebung u;
    for (auto _ : state) {
        // The window comes from instanz(). Each iteration unloads it while timing is paused, so
        // every timed pass loads it afresh with Form_Load.
        Zavevoz_Lagerwert* f = Zavevoz_Lagerwert::instanz();
        f->Form_Load();
        f->show();
        // processEvents lets the show take effect, and grab() renders the widget, so the time
        // covers painting the first rows.
        QApplication::processEvents();
        benchmark::DoNotOptimize(f->grab());
        state.PauseTiming();
        Zavevoz_Lagerwert::entlade();
        state.ResumeTiming();
    }
    // This counter reports the number of articles written, not a count read back from the window.
    state.counters["zeilen"] = double(kLagerartikel);
}

}  // namespace

// MinTime(2) repeats each benchmark until at least two seconds have been measured.
BENCHMARK(BM_Lagerwertliste)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LagerwertFenster)->Unit(benchmark::kMillisecond)->MinTime(2);
