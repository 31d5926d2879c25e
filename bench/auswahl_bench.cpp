// Article pick dialog over 50,000 articles: opening until the rows are shown, and one search on Enter.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <ctime>

#include "bench/datenordner.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "masterdata/auswahlliste.h"
#include "masterdata/zavevoz_artikels.h"
#include "platform/einstellungen.h"

namespace {

// Articles written for the pick dialog; besides the basic fields they fill maker and supplier
// numbers, EAN and web text.
constexpr int kArtikel = 50000;

ArtikelSatz artikel(int i) {
    static const char* const dinge[] = {"Sechskantschraube", "Holzschraube", "Beilagscheibe", "Dübel",
                                        "Kabelbinder",       "Steckdose",    "Leuchtmittel",  "Kopierpapier",
                                        "Kugelschreiber",    "Wasserwaage",  "Akkuschrauber", "Bitsatz"};
    static const char* const gruppen[] = {"SCH", "SCH", "SCH", "BEF", "ELE", "ELE",
                                          "ELE", "BUE", "BUE", "WKZ", "WKZ", "WKZ"};
    const int d = i % 12;
    ArtikelSatz a;
    a.artikelnummer = QStringLiteral("%1-%2").arg(QString::fromLatin1(gruppen[d])).arg(i, 6, 10, QChar(u'0'));
    a.bezeichnung = QString::fromUtf8(dinge[d]) +
                    QStringLiteral(" Typ %1 verzinkt, %2 Stück").arg(i % 997).arg(i % 50 + 1);
    a.zusatztext = QStringLiteral("Lieferung im Karton, Qualität nach Norm %1").arg(i % 31);
    // Maker and supplier numbers are spread by multiplying: i = 20000 gives "HB-40000" and
    // "L260000"; with i at most 50,000, i * 13 stays well inside int.
    a.herstellerbezeichnung = QStringLiteral("HB-%1").arg(i * 7 % 100000);
    a.lieferantartikelnummer = QStringLiteral("L%1").arg(i * 13 % 1000000);
    // "90" plus i padded to eleven digits gives 13 characters, e.g. i = 5 gives 9000000000005.
    a.ean = QStringLiteral("90%1").arg(i, 11, 10, QChar(u'0'));
    a.webtext = QStringLiteral("<p>Robuster Artikel für Handwerk und Haushalt. Art. %1</p>").arg(i);
    a.warengruppe = QString::fromLatin1(gruppen[d]);
    a.einheit = QStringLiteral("Stk");
    a.vk = 1.5 + i % 200;
    a.ek = a.vk.zahl().value() * 0.6;
    a.hek = a.vk.zahl().value() * 0.8;
    a.bestand = i % 40;
    a.lagerartikel = qint16(i % 3 != 0);
    // Every 25th article gets info value 3, the rest 0.
    a.infowert2 = i % 25 == 0 ? 3 : 0;
    a.lieferant = QStringLiteral("L-70001");
    return a;
}

// Fresh data and settings folders with kArtikel articles written in one transaction; the
// destructor unloads the dialog before restoring the settings root and resetting the state.
struct Umgebung {
    QTemporaryDir daten, einstellungen;
    QString vorigeWurzel = einstellungen::wurzel();
    // The dialog runs in the benchmark program's one QApplication (bench/main.cpp).
    Umgebung() {
        SetzeZustandZurueck();
        SetzeDatenordner(daten.path());
        einstellungen::setzeWurzel(einstellungen.path());
        ErstelleArtikelDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ArtikelSatz> s(v, ArtikelTabelle::tabelle());
        for (int i = 1; i <= kArtikel; ++i) s.schreibe(artikel(i));
        t.bestaetige();
    }
    ~Umgebung() {
        Zavevoz_ArtikelS::entlade();
        einstellungen::setzeWurzel(vorigeWurzel);
        SetzeZustandZurueck();
    }
};

// Until the dialog is on the screen with its first rows painted.
void zeige(Zavevoz_ArtikelS* d) {
    // processEvents lets the show and layout happen, and grab renders the dialog into a pixmap, so
    // painting is part of the measured time.
    d->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(d->grab());
}

void BM_ArtikelauswahlOeffnen(benchmark::State& state) {
    Umgebung u;
    for (auto _ : state) {
        // Each iteration takes the instance anew after the previous unload; the unload is paused,
        // so only loading and showing are timed.
        Zavevoz_ArtikelS* d = Zavevoz_ArtikelS::instanz();
        d->Form_Load();
        zeige(d);
        state.PauseTiming();
        Zavevoz_ArtikelS::entlade();
        state.ResumeTiming();
    }
    state.counters["zeilen"] = zustand().AnzahlArtikel;
}

// One Enter in the search box: the search over seven columns, the list rebuilt and painted.
void BM_ArtikelauswahlSuche(benchmark::State& state) {
    Umgebung u;
    Zavevoz_ArtikelS* d = Zavevoz_ArtikelS::instanz();
    d->Form_Load();
    zeige(d);
    auto* text1 = d->findChild<QLineEdit*>(QStringLiteral("Text1"));
    // Range 0 searches for the first text and range 1 for the second; the text is also reported as
    // the label.
    const QString suchtext = state.range(0) == 0 ? QStringLiteral("typ 42 ") : QStringLiteral("schraube");
    int treffer = 0;
    // Taken once before the loop and divided by the iteration count below, so the counter is an
    // average per search.
    const std::clock_t cpuVorher = std::clock();
    for (auto _ : state) {
        text1->setText(suchtext);
        // A key release of Return, delivered directly by sendEvent and handled before the call
        // returns.
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(text1, &los);
        zeige(d);
        // The hits are the article count left by the last search.
        treffer = zustand().AnzahlArtikel;
    }
    state.counters["treffer"] = treffer;
    // CPU of every thread per search (the slices' readers too); on Linux std::clock is the process's CPU
    // time.
    state.counters["cpu_alle_ms"] = benchmark::Counter(double(std::clock() - cpuVorher) * 1000 /
                                                       CLOCKS_PER_SEC / double(state.iterations()));
    state.SetLabel(suchtext.toStdString());
}

}  // namespace

// Each benchmark runs for at least two seconds; the search is registered once per search text.
BENCHMARK(BM_ArtikelauswahlOeffnen)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ArtikelauswahlSuche)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
