// Print layer: recording a page list and writing it as PDF.
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "platform/druck.h"

namespace {

// 2,000 text boxes as a document's positions draw them: number, quantity, description, amounts; a growing
// description box every row, 40 rows a page.
void zeichneTextboxen(druck::Dokument& d) {
    d.OpenDoc();
    d.AutoBreakMode(2);
    d.FontName(QStringLiteral("Arial"));
    d.FontSize(9);
    double y = 2;
    // A row ends at i % 5 == 4, so the case 0 box (i = 5, 10, …) opens the next row; y rises 0.6 a
    // row from 2 and breaks once above 27, after the 42nd row (2 + 42 × 0.6 = 27.2).
    for (int i = 1; i <= 2000; ++i) {
        switch (i % 5) {
            case 0:
                d.TextAlignment(0);
                d.PrintBox(2.3, y, QString::number(i));
                break;
            case 1:
                d.TextAlignment(1);
                d.WriteBox(2.0, y, 4.0, y + 0.45, QStringLiteral("%1,00").arg(i % 17));
                break;
            case 2:
                d.TextAlignment(0);
                d.WriteBox(
                    5.5, y, 12.0, druck::VFREE,
                    QStringLiteral("Artikel %1 – Montage und Lieferung inklusive Kleinmaterial").arg(i));
                break;
            case 3:
                d.TextAlignment(1);
                d.WriteBox(12.0, y, 14.9, y + 0.45, QStringLiteral("1.234,50 €"));
                break;
            case 4:
                d.TextAlignment(1);
                d.WriteBox(16.0, y, 19.4, y + 0.45, QStringLiteral("%1.234,50 €").arg(i % 9));
                y += 0.6;
                if (y > 27) {
                    d.PageBreak();
                    y = 2;
                }
                break;
        }
    }
}

// One document is recorded again in every iteration; DoNotOptimize keeps PageCount from being
// optimised away.
void BM_Textboxen_Aufzeichnen(benchmark::State& state) {
    druck::Dokument d;
    for (auto _ : state) {
        zeichneTextboxen(d);
        benchmark::DoNotOptimize(d.PageCount());
    }
}
BENCHMARK(BM_Textboxen_Aufzeichnen)->Unit(benchmark::kMillisecond);

void BM_Textboxen_AufzeichnenUndPdf(benchmark::State& state) {
    QTemporaryDir ordner;
    const QString pdf = QDir(ordner.path()).filePath(QStringLiteral("textboxen.pdf"));
    druck::Dokument d;
    for (auto _ : state) {
        zeichneTextboxen(d);
        // A failed write marks the run as skipped, but the loop goes on.
        if (!d.WriteDoc(pdf)) state.SkipWithError("PDF nicht geschrieben");
    }
    // The page count of the last recording.
    state.counters["Seiten"] = d.PageCount();
}
BENCHMARK(BM_Textboxen_AufzeichnenUndPdf)->Unit(benchmark::kMillisecond);

}  // namespace
