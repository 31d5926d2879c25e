// The company overview's road as the owner takes it: the program starts on a data folder holding two years of
// documents, "Firmenübersicht" on the main window opens the overview, last year is chosen, and the three
// monthly statistics show their figures month by month and year by year, in the list and in the chart, as the
// stored rows add up; "Listeninhalt drucken" prints what the list shows.
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QPushButton>

#include <map>

#include "core/module1.h"
#include "core/steuerelemente.h"
#include "overview/diagramm.h"
#include "programmtest.h"
#include "support/pdfwerkzeuge.h"

namespace strasse_uebersicht {

using programmtest::zeilen;

// "1.234,56" as the overview writes amounts.
QString betrag(double wert) {
    const QString roh = QString::number(std::abs(wert), 'f', 2);
    QString ganz = roh.left(roh.size() - 3);
    for (int i = int(ganz.size()) - 3; i > 0; i -= 3) ganz.insert(i, u'.');
    return (wert < -0.004 ? QStringLiteral("-") : QString()) + ganz + u',' + roh.right(2);
}

// The invoices and credit notes of a year, summed per month from the stored rows; `spalte` is nettobetrag or
// erloes, `nurOffen` keeps the open ones only.
std::map<int, double> monatssummen(int jahr, const char* spalte, bool nurOffen = false) {
    const QString sql =
        QStringLiteral(
            "SELECT CAST(substr(auftragsdatum, 6, 2) AS INTEGER), sum(%1) FROM zavevoz "
            "WHERE (art = 1 OR art = 3) AND substr(auftragsdatum, 1, 4) = ?%2 GROUP BY 1")
            .arg(QString::fromLatin1(spalte), nurOffen ? QStringLiteral(" AND aktiv = 0") : QString());
    std::map<int, double> r;
    for (const QString& z : zeilen(Dateien::Zavevoz, sql, QString::number(jahr)))
        r[z.section(u'|', 0, 0).toInt()] = z.section(u'|', 1, 1).toDouble();
    return r;
}

double summe(const std::map<int, double>& monate) {
    double s = 0;
    for (const auto& [m, w] : monate) s += w;
    return s;
}

class StrasseUebersicht : public ProgrammTest {
  protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        jahr_ = QDate::currentDate().year() - 1;
        schreibeBelege();
    }

    static ZavevozSatz beleg(const QString& nummer, qint16 art, const QDateTime& zeit, double netto,
                             qint16 aktiv, const QString& firma) {
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.art = art;
        b.auftragsdatum = DatumZeit::aus(zeit);
        b.faelligkeitsdatum = DatumZeit::aus(zeit.date().addDays(14));
        b.nettobetrag = netto;
        b.bruttobetrag = RundeKaufmaennisch(netto * 1.2, 2);
        b.erloes = RundeKaufmaennisch(netto * 0.35, 2);
        b.aktiv = aktiv;
        b.firma = firma;
        b.kundennummer = QStringLiteral("1000") + QString::number(firma.size() % 7);
        b.steuerbar = 1;
        return b;
    }

    // Last year: three invoices a month (the one at the month's end still open), a credit note every third
    // month, an offer and a delivery note (neither counts); the year before: a few invoices; this year: one
    // at the first minute. The last invoice of last year falls on New Year's Eve late at night.
    void schreibeBelege() {
        const QStringList kunden = {"Gasthof Post", "Tischlerei Berger", "Bäckerei Moser", "Autohaus Gruber"};
        std::vector<ZavevozSatz> b;
        int n = 0;
        for (int m = 1; m <= 12; ++m) {
            for (int tag : {3, 15, 27}) {
                ++n;
                const double netto = 100.0 * m + tag * 12.34 + (n % 5) * 0.5;
                b.push_back(beleg(QStringLiteral("RE%1-%2").arg(jahr_).arg(n, 3, 10, QChar(u'0')), Rechnung,
                                  QDateTime(QDate(jahr_, m, tag), QTime(9 + n % 8, 15)), netto,
                                  tag == 27 ? Offen : Abgeschlossen, kunden[n % kunden.size()]));
            }
            if (m % 3 == 0)
                b.push_back(beleg(QStringLiteral("GU%1-%2").arg(jahr_).arg(m), Gutschrift,
                                  QDateTime(QDate(jahr_, m, 20), QTime(11, 0)), -(40.5 + m),
                                  m == 12 ? Offen : Abgeschlossen, kunden[m % kunden.size()]));
            b.push_back(beleg(QStringLiteral("AN%1-%2").arg(jahr_).arg(m), Angebot,
                              QDateTime(QDate(jahr_, m, 10), QTime(8, 0)), 9999, Offen, kunden[0]));
            b.push_back(beleg(QStringLiteral("LI%1-%2").arg(jahr_).arg(m), Lieferschein,
                              QDateTime(QDate(jahr_, m, 11), QTime(8, 0)), 5555, Offen, kunden[1]));
        }
        b.push_back(beleg(QStringLiteral("RE%1-037").arg(jahr_), Rechnung,
                          QDateTime(QDate(jahr_, 12, 31), QTime(23, 50)), 777.77, Offen, kunden[2]));
        for (int m : {2, 7, 11})
            b.push_back(beleg(QStringLiteral("RE%1-%2").arg(jahr_ - 1).arg(m), Rechnung,
                              QDateTime(QDate(jahr_ - 1, m, 8), QTime(10, 0)), 250.25 * m,
                              m == 11 ? Offen : Abgeschlossen, kunden[3]));
        b.push_back(beleg(QStringLiteral("RE%1-001").arg(jahr_ + 1), Rechnung,
                          QDateTime(QDate(jahr_ + 1, 1, 1), QTime(0, 10)), 333.33, Offen, kunden[1]));
        programmtest::speichereBelege(b);
    }

    int jahr_ = 0;
};

// The bar sets Qt Charts draws, one per year.
QList<QBarSet*> balken(Diagramm* d) {
    const QList<QAbstractSeries*> reihen = d->chart()->series();
    if (reihen.size() != 1) return {};
    auto* b = qobject_cast<QAbstractBarSeries*>(reihen.front());
    return b ? b->barSets() : QList<QBarSet*>{};
}

}  // namespace strasse_uebersicht

using strasse_uebersicht::StrasseUebersicht;

TEST_F(StrasseUebersicht, EinJahrBelegeMitGrafikUndAusdruck) {
    using namespace strasse_uebersicht;
    const QString pdf = datei(QStringLiteral("uebersicht.pdf"));
    const int code = starte([&](Zavevoz_Hauptform& h) {
        const QString waehrung = zustand().WaehrungsSymbol;
        h.knopf(QStringLiteral("Command11"))->click();
        QWidget* panel = h.findChild<QWidget*>(QStringLiteral("Frame1"));
        ASSERT_TRUE(panel && panel->isVisible());
        auto* jahre = panel->findChild<Kombinationsfeld*>(QStringLiteral("Combo2"));
        auto* liste = panel->findChild<Listenfeld*>(QStringLiteral("ListView2"));
        auto* grafik = panel->findChild<Diagramm*>(QStringLiteral("Graph1"));
        auto* titel = panel->findChild<QLabel*>(QStringLiteral("Label4"));
        ASSERT_TRUE(jahre && liste && grafik && titel);
        auto knopf = [panel](const char* name) {
            return panel->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        auto spalte = [liste](const char* beschriftung) {
            QStringList r;
            for (int i = 0; i < liste->zeilen(); ++i) r << liste->text(i, QString::fromUtf8(beschriftung));
            return r;
        };
        // The chart against the month sums of the stored rows: series 1 the chosen year, series 2 the year
        // before; the legend carries each year's total.
        auto pruefeGrafik = [&](const char* spalteDerSumme, bool nurOffen, const QString& diagrammtitel) {
            EXPECT_EQ(grafik->titel(), diagrammtitel);
            ASSERT_EQ(grafik->reihenanzahl(), 2);
            ASSERT_EQ(grafik->punktanzahl(), 12);
            const QList<QBarSet*> saetze = balken(grafik);
            ASSERT_EQ(saetze.size(), 2);
            for (int reihe = 1; reihe <= 2; ++reihe) {
                const int j = jahr_ - reihe + 1;
                const auto monate = monatssummen(j, spalteDerSumme, nurOffen);
                EXPECT_EQ(grafik->reihenname(reihe),
                          QStringLiteral("%1:  %2 %3").arg(j).arg(waehrung, betrag(summe(monate))));
                EXPECT_EQ(saetze[reihe - 1]->label(), grafik->reihenname(reihe));
                for (int m = 1; m <= 12; ++m) {
                    const double soll = monate.count(m) ? monate.at(m) : 0;
                    EXPECT_NEAR(grafik->punktwert(reihe, m), soll, 1e-6) << j << "-" << m;
                    EXPECT_NEAR(saetze[reihe - 1]->at(m - 1), soll, 1e-6) << j << "-" << m;
                }
            }
            EXPECT_TRUE(grafik->zeigtDaten());
        };

        // The overview opens on the current year; last year is chosen in the year box.
        EXPECT_EQ(jahre->text(), QString::number(jahr_ + 1));
        const int index = jahre->findText(QString::number(jahr_));
        ASSERT_GE(index, 0);
        jahre->setCurrentIndex(index);
        emit jahre->activated(index);

        // Incoming orders: the chart of both years, the list of last year's open invoices and credit notes,
        // greatest net amount first, with their total.
        EXPECT_EQ(titel->text(),
                  QStringLiteral("Zavevozseingänge %1 - %2 / offene Aufträge %2").arg(jahr_ - 1).arg(jahr_));
        pruefeGrafik("nettobetrag", false,
                     QStringLiteral("Netto-Zavevozseingänge %1 - %2").arg(jahr_ - 1).arg(jahr_));
        const QStringList offen = zeilen(
            Dateien::Zavevoz,
            QStringLiteral("SELECT auftragsnummer FROM zavevoz WHERE (art = 1 OR art = 3) AND aktiv = 0 "
                           "AND substr(auftragsdatum, 1, 4) = ? ORDER BY nettobetrag DESC"),
            QString::number(jahr_));
        ASSERT_EQ(offen.size(), 14) << "twelve month ends, New Year's Eve and December's credit note";
        EXPECT_EQ(spalte("Belegnr."), offen + QStringList{QString()});
        const QString nettoOffen =
            programmtest::zeile(Dateien::Zavevoz,
                                QStringLiteral("SELECT printf('%.2f', sum(nettobetrag)) FROM zavevoz WHERE "
                                               "(art = 1 OR art = 3) AND aktiv = 0 AND "
                                               "substr(auftragsdatum, 1, 4) = ?"),
                                QString::number(jahr_));
        EXPECT_EQ(liste->text(liste->zeilen() - 1, QStringLiteral("Netto")), betrag(nettoOffen.toDouble()));
        EXPECT_EQ(liste->text(0, QStringLiteral("Belegnr.")), QStringLiteral("RE%1-036").arg(jahr_))
            << "December's month end is the largest";
        EXPECT_EQ(liste->text(0, QStringLiteral("Kunde")), QStringLiteral("Gasthof Post"));

        // Net revenue: the revenue column, every invoice and credit note of the year, greatest first.
        knopf("Command27")->click();
        EXPECT_EQ(titel->text(), QStringLiteral("Zavevozserlöse %1 - %2").arg(jahr_ - 1).arg(jahr_));
        pruefeGrafik("erloes", false, QStringLiteral("Netto-Erlöse %1 - %2").arg(jahr_ - 1).arg(jahr_));
        EXPECT_EQ(liste->zeilen(), 36 + 4 + 1 + 1);
        EXPECT_EQ(liste->text(0, QStringLiteral("Belegnr.")), QStringLiteral("RE%1-036").arg(jahr_));
        EXPECT_EQ(liste->text(liste->zeilen() - 1, QStringLiteral("Erlös")),
                  betrag(summe(monatssummen(jahr_, "erloes"))));

        // Open receivables: the open ones of both years only, every open one of every year in the list,
        // oldest first (this year's New Year invoice last).
        knopf("Command28")->click();
        EXPECT_EQ(titel->text(), QStringLiteral("Offene Forderungen %1 - %2").arg(jahr_ - 1).arg(jahr_));
        pruefeGrafik("nettobetrag", true, titel->text());
        const QStringList alleOffenen = zeilen(
            Dateien::Zavevoz,
            QStringLiteral("SELECT auftragsnummer FROM zavevoz WHERE (art = 1 OR art = 3) AND aktiv = 0 "
                           "ORDER BY auftragsdatum"));
        EXPECT_EQ(spalte("Belegnr."), alleOffenen + QStringList{QString()});
        EXPECT_EQ(alleOffenen.last(), QStringLiteral("RE%1-001").arg(jahr_ + 1));
        EXPECT_EQ(alleOffenen.first(), QStringLiteral("RE%1-11").arg(jahr_ - 1));

        // "Listeninhalt drucken": the list on paper (to a PDF file), title, numbers and total.
        dlg().erwarteDruckerwahl(dialoge::Druckerwahl{QStringLiteral("Drucken"), QString(), 1, pdf});
        knopf("Command32")->click();
        // (pdftotext hands the font's ligatures on: "ﬀ" in "Offene".)
        const QString text = PdfText(pdf).normalized(QString::NormalizationForm_KC);
        EXPECT_TRUE(text.contains(titel->text())) << text.toStdString();
        for (const QString& nummer : alleOffenen) EXPECT_TRUE(text.contains(nummer)) << nummer.toStdString();
        EXPECT_TRUE(text.contains(liste->text(liste->zeilen() - 1, QStringLiteral("Netto"))));
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    });
    EXPECT_EQ(code, 0);
}
