// The monthly charts on the chart control and what Qt Charts draws from them.
#include <QBarSeries>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPixmap>

#include "overview/monatsgrafik.h"
#include "uebersichttest.h"

namespace {

class Grafik : public UebersichtTest {
  protected:
    // Month M of series s holds s * 100 + M; year totals are the sums of their twelve months.
    static void summen(int jahre) {
        auto& z = zustand();
        z.StatistikJahr = 2024;
        z.StatistikJahreZurueck = qint16(jahre);
        z.Monatssummen.fill(0);
        z.Jahressummen.fill(0);
        for (int s = 1; s <= 5; ++s)
            for (int m = 1; m <= 12; ++m) {
                z.Monatssummen[std::size_t((s - 1) * 12 + m)] = s * 100 + m;
                z.Jahressummen[std::size_t(s)] += s * 100 + m;
            }
        z.Monatssummen[2] = -250;  // credit notes above the invoices of a month
        z.Jahressummen[1] += -250 - 102;
    }
    static QList<QBarSet*> balken(Diagramm& d) {
        const QList<QAbstractSeries*> reihen = d.chart()->series();
        if (reihen.size() != 1) return {};
        auto* b = qobject_cast<QAbstractBarSeries*>(reihen.front());
        return b ? b->barSets() : QList<QBarSet*>{};
    }
};

}  // namespace

TEST_F(Grafik, LegendentextUndMonatsnamen) {
    EXPECT_EQ(Legendentext(2024, 12345.5), "2024:  € 12.345,50");
    zustand().WaehrungsSymbol = QStringLiteral("EUR");
    EXPECT_EQ(Legendentext(2023, -0.5), "2023:  EUR -0,50");
    QStringList namen;
    for (int m = 1; m <= 12; ++m) namen << Monatskurzname(m);
    EXPECT_EQ(namen, (QStringList{"Jän", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov",
                                  "Dez"}));
}

TEST_F(Grafik, FuenfJahreUndZweiJahre) {
    Diagramm d;
    d.resize(900, 400);
    for (int jahre : {5, 3}) {
        summen(jahre);
        d.leeren();
        d.setzeAnzeige(0);
        MonatsGrafikAnzeigen5(d, QStringLiteral("Netto-Erlöse 2020 - 2024"), QString());
        ASSERT_EQ(d.reihenanzahl(), jahre);
        const int stile[] = {5, 10, 2, 12, 8};
        for (int s = 1; s <= jahre; ++s) {
            EXPECT_EQ(d.reihenstil(s), stile[s - 1]) << s;
            EXPECT_EQ(d.reihenname(s), Legendentext(2024 - s + 1, zustand().Jahressummen[std::size_t(s)]));
            for (int m = 1; m <= 12; ++m)
                EXPECT_EQ(d.punktwert(s, m), zustand().Monatssummen[std::size_t((s - 1) * 12 + m)]);
        }
        // What is drawn: one bar set per year, named by its legend entry, with a negative bar for February.
        const QList<QBarSet*> saetze = balken(d);
        ASSERT_EQ(saetze.size(), jahre);
        EXPECT_EQ(saetze[0]->label(), d.reihenname(1));
        EXPECT_EQ(saetze[0]->at(1), -250);
        EXPECT_EQ(saetze[jahre - 1]->at(11), jahre * 100 + 12);
        EXPECT_EQ(d.chart()->title(), "Netto-Erlöse 2020 - 2024");
        EXPECT_TRUE(d.chart()->legend()->isVisible());
    }

    // The open receivables: always the shown year and the year before.
    summen(5);
    d.leeren();
    MonatsGrafikAnzeigen(d, QStringLiteral("Offene Forderungen 2023 - 2024"), QString());
    ASSERT_EQ(d.reihenanzahl(), 2);
    EXPECT_EQ(d.reihenstil(1), 9);
    EXPECT_EQ(d.reihenstil(2), 5);
    EXPECT_EQ(d.reihenname(2), Legendentext(2023, zustand().Jahressummen[2]));
    EXPECT_EQ(d.punktwert(2, 1), 201);
    EXPECT_EQ(balken(d).size(), 2);
}

TEST_F(Grafik, ModusUndAnzeige) {
    summen(2);
    Diagramm& d = *graph();
    MonatsGrafikAnzeigen5(d, QStringLiteral("T"), QString());
    ASSERT_TRUE(d.zeigtDaten());
    // "Grafik Modus ändern" cycles 0, 1, 2 and the chart follows.
    knopf("Command25")->click();
    EXPECT_EQ(d.modus(), 1);
    ASSERT_EQ(d.chart()->series().size(), 2);
    EXPECT_NE(qobject_cast<QLineSeries*>(d.chart()->series().front()), nullptr);
    knopf("Command25")->click();
    EXPECT_EQ(d.modus(), 2);
    EXPECT_NE(qobject_cast<QHorizontalBarSeries*>(d.chart()->series().front()), nullptr);
    knopf("Command25")->click();
    EXPECT_EQ(d.modus(), 0);
    EXPECT_NE(qobject_cast<QBarSeries*>(d.chart()->series().front()), nullptr);

    // Display setting 0 shows nothing; clearing removes the data too.
    d.setzeAnzeige(0);
    EXPECT_FALSE(d.zeigtDaten());
    EXPECT_TRUE(d.chart()->series().isEmpty());
    d.leeren();
    EXPECT_EQ(d.reihenanzahl(), 0);
    EXPECT_EQ(d.titel(), "");
}
