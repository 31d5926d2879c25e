// List report: recording a long list and writing it as PDF.
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "mainwindow/listenbericht.h"
#include "platform/druck.h"

namespace {

// The document list as the main window shows it: 14 columns, the key column first.
Listentabelle belegliste(int zeilen) {
    // The key column "id" is given width 1, while the other 13 columns get widths from 300 to
    // 3000.
    Listentabelle l;
    l.spalten = {{QStringLiteral("id"), 1},          {QStringLiteral("Datum"), 1100},
                 {QStringLiteral("Art"), 1300},      {QStringLiteral("Belegnr."), 1200},
                 {QStringLiteral("D"), 300},         {QStringLiteral("E"), 300},
                 {QStringLiteral("Kunde"), 2600},    {QStringLiteral("Adresse"), 3000},
                 {QStringLiteral("Zahlung"), 1300},  {QStringLiteral("Betrag"), 1100},
                 {QStringLiteral("Netto"), 1100},    {QStringLiteral("Rabatt"), 900},
                 {QStringLiteral("Abschlag"), 1000}, {QStringLiteral("Erlös"), 1000}};
    // Every third row (i divisible by 3) gets the longer document type, the E column is marked on
    // odd rows only, and the customer names cycle through 97 variants.
    for (int i = 1; i <= zeilen; ++i)
        l.zeilen.push_back({QString::number(i), QStringLiteral("05.03.2024"),
                            i % 3 ? QStringLiteral("Rechnung") : QStringLiteral("Zavevozsbestätigung"),
                            QStringLiteral("RE2024-%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("x"),
                            i % 2 ? QStringLiteral("x") : QString(),
                            QStringLiteral("Müller & Söhne Handelsgesellschaft m.b.H. %1").arg(i % 97),
                            QStringLiteral("Hauptstraße %1, 1010 Wien, Österreich").arg(i % 300),
                            QStringLiteral("Banküberweisung"), QStringLiteral("%1.234,50 €").arg(i % 9),
                            QStringLiteral("1.028,75 €"), QStringLiteral("0,00 €"), QStringLiteral("0,00 €"),
                            QStringLiteral("412,30 €")});
    return l;
}

void BM_Listenbericht_AufzeichnenUndPdf(benchmark::State& state) {
    // The list and the PDF path are built once, outside the timed loop. The PDF lives in a
    // temporary folder that is removed with it.
    const Listentabelle liste = belegliste(static_cast<int>(state.range(0)));
    QTemporaryDir ordner;
    const QString pdf = QDir(ordner.path()).filePath(QStringLiteral("liste.pdf"));
    // A single Dokument serves every iteration, and the page counter reads it after the last one.
    druck::Dokument d;
    for (auto _ : state) {
        ErstelleListenbericht(d, liste, QStringLiteral("Zavevozsansicht"), false, QString());
        // If the PDF cannot be written, the run is marked skipped with an error instead of
        // reporting a time.
        if (!d.WriteDoc(pdf)) state.SkipWithError("PDF nicht geschrieben");
    }
    state.counters["Seiten"] = d.PageCount();
}
// The benchmark runs with 2,000 and then 3,300 rows.
BENCHMARK(BM_Listenbericht_AufzeichnenUndPdf)->Arg(2000)->Arg(3300)->Unit(benchmark::kMillisecond);

// This records the same 2,000 rows without writing a PDF, so comparing it with the benchmark above
// separates the cost of writing.
void BM_Listenbericht_Aufzeichnen(benchmark::State& state) {
    const Listentabelle liste = belegliste(2000);
    druck::Dokument d;
    for (auto _ : state) ErstelleListenbericht(d, liste, QStringLiteral("Zavevozsansicht"), false, QString());
    state.counters["Seiten"] = d.PageCount();
}
BENCHMARK(BM_Listenbericht_Aufzeichnen)->Unit(benchmark::kMillisecond);

}  // namespace
