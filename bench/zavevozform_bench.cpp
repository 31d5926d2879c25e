// Order editor: opening a stored document with 2,000 positions until the window is shown, and one refresh
// of the position list and the totals over 2,000 positions.
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/beispieldaten.h"
#include "bench/datenordner.h"
#include "core/einstellungsspeicher.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/einstellungen.h"

namespace {

// One number shared by the stored invoice, its positions and the editor's selection in both
// benchmarks.
const QString Nummer = QStringLiteral("RE2026000001");

// A data folder with the global settings file and one invoice of 2,000 positions.
struct Editordaten {
    QTemporaryDir daten, einstellungen;
    // Settings root in use before the fixture; the destructor sets it back.
    QString vorigeWurzel = einstellungen::wurzel();

    // The QApplication is the benchmark program's own (bench/main.cpp).
    Editordaten() {
        SetzeZustandZurueck();
        // The data folder and settings root point into the temporary folders before global data is
        // loaded and the database is made.
        SetzeDatenordner(daten.path());
        einstellungen::setzeWurzel(einstellungen.path());
        LadeGlobaleDaten();
        auto& z = zustand();
        // Price group names; the first entry is left empty.
        z.PreisgruppenNamen = {QString(), QStringLiteral("Kundenpreis"), QStringLiteral("Händlerpreis"),
                               QStringLiteral("Großhandelspreis"), QStringLiteral("Spezialpreis")};
        ErstelleZavevozDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Transaktion t(v);
        ZavevozSatz b = beleg(1);
        b.auftragsnummer = Nummer;
        // Kind 1 is Rechnung, with a 25 percent discount.
        b.art = 1;
        b.rabatt = 25;
        satzzugriff::Satzschreiber<ZavevozSatz>(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz"))
            .schreibe(b);
        satzzugriff::Satzschreiber<PositionSatz> s(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"artikel"));
        // Invoice and all 2,000 positions go into one transaction, stored together by
        // bestaetige().
        for (int i = 1; i <= 2000; ++i) {
            PositionSatz p;
            p.auftragsnummer = Nummer;
            p.dbPosition = qint16(i);
            // The % 10 test comes first, so i = 50 gives kind 1 (SPED) while i = 25 gives kind 2
            // (TEXT); all others are kind 0.
            p.art = qint16(i % 10 == 0 ? 1 : i % 25 == 0 ? 2 : 0);
            p.artikelnummer = p.art == 1   ? QStringLiteral("SPED")
                              : p.art == 2 ? QStringLiteral("TEXT")
                                           : QStringLiteral("ART-%1").arg(i);
            p.artikelbezeichnung = QStringLiteral("Edelstahlschraube M%1 x 40 mm, verzinkt").arg(i % 12 + 3);
            p.artikeltext = QStringLiteral("DIN 933, Festigkeitsklasse 8.8");
            p.menge = 1 + i % 7;
            p.einheit = QStringLiteral("Stk");
            // Price repeats every 97 positions; e.g. i = 3 gives 0.35 + 3 × 1.25 = 4.10.
            p.preis = 0.35 + (i % 97) * 1.25;
            p.normalpreis = p.preis.zahl().value() * 1.1;
            p.einkaufspreis = p.preis.zahl().value() * 0.6;
            p.steuer = i % 4 == 0 ? 10 : 20;
            p.lieferdatum = b.lieferdatum;
            s.schreibe(p);
        }
        t.bestaetige();
    }
    // The editor is unloaded before the settings root and shared state are reset.
    ~Editordaten() {
        Zavevoz_Zavevozform::entlade();
        einstellungen::setzeWurzel(vorigeWurzel);
        SetzeZustandZurueck();
    }
};

// Each iteration times loading, showing and one pass of events; unloading runs with the clock
// stopped so the next iteration opens a fresh window.
void BM_EditorOeffnen(benchmark::State& state) {
    Editordaten daten;
    for (auto _ : state) {
        auto& z = zustand();
        // These two values choose which document Form_Load opens and how; they are set before
        // every load.
        z.GewaehlteZavevozsnummer = Nummer;
        z.DatensatzBearbeiten = 1;
        Zavevoz_Zavevozform* f = Zavevoz_Zavevozform::instanz();
        if (!f->Form_Load()) state.SkipWithError("nicht geladen");
        f->show();
        QApplication::processEvents();
        // Fails the run unless every stored position reached the list.
        if (f->ListView1()->zeilen() != 2000) state.SkipWithError("nicht alle Positionen in der Liste");
        state.PauseTiming();
        Zavevoz_Zavevozform::entlade();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel("2000 Positionen");
}
BENCHMARK(BM_EditorOeffnen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The editor is loaded and shown once outside the loop; only the refresh of the position list and
// the totals is timed.
void BM_EditorSummen(benchmark::State& state) {
    Editordaten daten;
    auto& z = zustand();
    z.GewaehlteZavevozsnummer = Nummer;
    z.DatensatzBearbeiten = 1;
    Zavevoz_Zavevozform* f = Zavevoz_Zavevozform::instanz();
    if (!f->Form_Load()) state.SkipWithError("nicht geladen");
    f->show();
    QApplication::processEvents();
    for (auto _ : state) {
        f->ZeigeArtikelPos();
        // Reading the gross total keeps the compiler from dropping the totals work.
        benchmark::DoNotOptimize(f->summen().brutto);
    }
    // Checked once after the loop, on the list the last refresh left.
    if (f->ListView1()->zeilen() != 2000) state.SkipWithError("nicht alle Positionen in der Liste");
    state.SetLabel("ZeigeArtikelPos, 2000 Positionen");
}
BENCHMARK(BM_EditorSummen)->Unit(benchmark::kMillisecond);

}  // namespace
