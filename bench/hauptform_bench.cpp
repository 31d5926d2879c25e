// Main window: rebuilding the documents view over 100,000 stored documents until the rows are in the list's
// model, without and with the row limit "maxlist" 500. Without it the window shows the list's room (99,999
// documents, the working element being the 100,000th) and says that the list is cut: the benchmark measures
// that list, as the window shows it, and fails when a row or the notice is missing.
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/beispieldaten.h"
#include "bench/datenordner.h"
#include "core/einstellungsspeicher.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/einstellungen.h"

namespace {

// The window runs in the benchmark program's one QApplication (bench/main.cpp).
void BM_HauptformBelegliste(benchmark::State& state) {
    QTemporaryDir daten, einstellungen;
    const QString vorigeWurzel = einstellungen::wurzel();
    SetzeZustandZurueck();
    SetzeDatenordner(daten.path());
    einstellungen::setzeWurzel(einstellungen.path());
    const int maxlist = int(state.range(0));
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("maxlist"),
                        QString::number(maxlist));
    ErstelleZavevozDatenbank();
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ZavevozSatz> s(v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz"));
        for (int i = 1; i <= 100000; ++i) s.schreibe(beleg(i));
        t.bestaetige();
    }
    {
        // The default documents view: open documents of all kinds and years, by date, without "ALT" numbers.
        Zavevoz_Hauptform fenster;
        fenster
            .AktualisiereListe();  // the window rebuilds its list again and again: the array keeps its room
        const int belege = maxlist > 0 ? maxlist : Programmzustand::Arbeitsbeleg - 1;
        const QString hinweis = QStringLiteral("Es wurden 100000 Aufträge gefunden, gezeigt werden nur %1.")
                                    .arg(Programmzustand::Arbeitsbeleg - 1);
        for (auto _ : state) {
            fenster.AktualisiereListe();
            // The document rows, then the totals rows (invoices and credit notes; purchase orders).
            if (zustand().AnzahlAuftraege != belege || fenster.ListView1()->zeilen() != belege + 2) {
                state.SkipWithError("nicht alle Zeilen in der Liste");
                break;
            }
            if (maxlist == 0 && !fenster.Label6()->text().startsWith(hinweis)) {
                state.SkipWithError("die gekürzte Liste sagt es nicht");
                break;
            }
        }
    }
    state.SetLabel(maxlist > 0 ? "maxlist 500" : "maxlist 0: 99999 von 100000 und der Hinweis");
    einstellungen::setzeWurzel(vorigeWurzel);
    SetzeZustandZurueck();
}

}  // namespace

BENCHMARK(BM_HauptformBelegliste)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);
