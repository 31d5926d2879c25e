// Template import: 100,000 lines of a supplier's article list (13 columns, Windows-1252, CR LF) read, split,
// priced and written as foreign articles beside 2,000 stored articles, in one transaction. Goal: under 1 s.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/datenordner.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "core/windows1252.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/satzzugriff.h"
#include "exchange/artikelaustausch.h"

namespace {

// Count of supplier lines written; BM_Vorlagenimport reports an error unless the import returns
// exactly this many.
constexpr int kZeilen = 100000;

// A supplier's list as such files come: every tenth line without a sales price (the markup key applies), a
// few numbers the shop already uses, prices with a decimal point or a decimal comma.
QByteArray lieferantenliste() {
    // Picked by i % 6, so each group name comes back every sixth line; several hold umlauts, which
    // the Windows-1252 conversion at the end writes as single bytes.
    const char* gruppen[] = {"Schrauben", "Dübel", "Werkzeug", "Elektro", "Sanitär", "Farben"};
    // Header line of 13 semicolon-separated column names, ended by CR LF like every data line.
    QString t = QStringLiteral(
        "Artikelnr;Bezeichnung;Zusatz;EK;VK;Gruppe;Bestellnr;Gewicht;EAN;MwSt;Einheit;"
        "Bestand;Langtext\r\n");
    // Reserves a rough 150 characters per line so that 100,000 appends do not keep growing the
    // string.
    t.reserve(kZeilen * 150);
    for (int i = 1; i <= kZeilen; ++i) {
        // Every 50th line takes a number E0 to E1999 (i % 2000), the numbers bestand() stores as
        // own articles, e.g. i = 2050 gives "E50"; every other line gets L and six digits, e.g. i
        // = 7 gives "L000007".
        const QString nummer = i % 50 == 0 ? QStringLiteral("E%1").arg(i % 2000)
                                           : QStringLiteral("L%1").arg(i, 6, 10, QChar(u'0'));
        // Purchase price repeats every 997 lines; e.g. i = 3 gives 0.5 + 3 × 1.37 = 4.61.
        const double ek = 0.5 + (i % 997) * 1.37;
        // Odd lines keep the decimal point, even lines use a comma: i = 3 gives "4.61", i = 4
        // gives "5,98".
        const QString ekText =
            i % 2 ? QString::number(ek, 'f', 2) : QString::number(ek, 'f', 2).replace(u'.', u',');
        // Sales price is 2.2 times the purchase price with a decimal comma, and empty whenever i
        // is a multiple of 10.
        const QString vk = i % 10 ? QString::number(ek * 2.2, 'f', 2).replace(u'.', u',') : QString();
        // The 13 fields in header order; the tax field is 10 on every seventh line and 20 on the
        // rest.
        t += nummer + u';' +
             QStringLiteral("Sechskantschraube M%1 x %2 verzinkt").arg(4 + i % 8).arg(10 + i % 90) + u';' +
             QStringLiteral("DIN 933, Festigkeit 8.8") + u';' + ekText + u';' + vk + u';' +
             QString::fromUtf8(gruppen[i % 6]) + u';' + QStringLiteral("HB-%1").arg(i) + u';' +
             QStringLiteral("0,%1").arg(i % 900 + 100) + u';' +
             QStringLiteral("90012345%1").arg(i % 100000, 5, 10, QChar(u'0')) + u';' +
             (i % 7 ? QStringLiteral("20") : QStringLiteral("10")) + u';' + QStringLiteral("Stk") + u';' +
             QString::number(i % 250) + u';' +
             QStringLiteral("Hochwertige Schraube aus Stahl, galvanisch verzinkt. Für Holz- und Metallbau.") +
             QStringLiteral("\r\n");
    }
    return NachWindows1252(t);
}

// Fixture holding a temporary data folder with the article database and the supplier file;
// bestand() puts the article table and the template back before each run.
struct Daten {
    QTemporaryDir ordner;
    QString datei;
    Daten() {
        SetzeZustandZurueck();
        Programmzustand& z = zustand();
        SetzeDatenordner(ordner.path());
        z.GeladeneWarengruppen[1] = {QStringLiteral("WERK"), QStringLiteral("Werkzeug"), 20};
        ErstelleArtikelDatenbank();
        LadeGlobaleDaten();
        datei = ordner.filePath(QStringLiteral("lieferant.csv"));
        // Written once; every run reads it through the file name stored in template 3.
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(lieferantenliste());
    }
    // 2,000 own articles and the template's previous run of 1,000 articles.
    void bestand() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        // Empties the table first so each run starts from the same 3,000 rows, not from what the
        // previous import wrote.
        v.fuehreAus(u"DELETE FROM artikel");
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<ArtikelSatz> s(v, ArtikelTabelle::tabelle());
        // i below 2000 gives own articles E0 to E1999 with infowert2 0; i from 2000 to 2999 gives
        // ALT2000 to ALT2999 with infowert2 3.
        for (int i = 0; i < 3000; ++i) {
            ArtikelSatz a;
            a.artikelnummer = i < 2000 ? QStringLiteral("E%1").arg(i) : QStringLiteral("ALT%1").arg(i);
            a.bezeichnung = QStringLiteral("Artikel %1").arg(i);
            a.vk = 10 + i % 50;
            a.infowert2 = i < 2000 ? 0 : 3;
            s.schreibe(a);
        }
        t.bestaetige();
        ImportvorlageSatz& vorlage = zustand().GeladeneImportvorlagen[3];
        vorlage.bezeichnung = QStringLiteral("Schrauben Huber");
        vorlage.dateiname = datei;
        // Entry 0 is never read: the loop copies entries 1 to 14 into the template's assignments.
        const int spalten[15] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10, 11, 13, 12};
        for (int k = 1; k <= 14; ++k) vorlage.zuweisungen[std::size_t(k)] = qint16(spalten[k]);
        // Clears the loaded groups and sets group 1 again, so each run starts with the same single
        // group.
        zustand().GeladeneWarengruppen.leeren();
        zustand().GeladeneWarengruppen[1] = {QStringLiteral("WERK"), QStringLiteral("Werkzeug"), 20};
    }
};

void BM_Vorlagenimport(benchmark::State& state) {
    Daten d;
    int anzahl = 0;
    for (auto _ : state) {
        // bestand() runs with the clock stopped, so only the import is timed.
        state.PauseTiming();
        d.bestand();
        state.ResumeTiming();
        anzahl = ImportiereFremdartikel(3).anzahl;
    }
    // Checked after the loop, so only the last run's count is compared with kZeilen.
    if (anzahl != kZeilen) state.SkipWithError("nicht alle Zeilen importiert");
    state.SetLabel("100.000 Zeilen, 2.000 eigene Artikel");
}

}  // namespace

// Time: wall clock; CPU: both threads of the run together.
BENCHMARK(BM_Vorlagenimport)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
