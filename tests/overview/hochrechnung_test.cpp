// The year forecast: the extrapolation, its bars, and the box Frame4 shown by a click on the chart.
#include "overview/hochrechnung.h"

#include "uebersichttest.h"

TEST(Hochrechnung, Rechnung) {
    using S = Hochrechnung::Schritt;
    struct Fall {
        const char* name;
        double jahr, vorjahr;
        QDate heute;
        S schritt;
        int tage;
        const char* prognose;
        int balkenVorjahr, balkenPrognose;
    };
    const Fall faelle[] = {
        {"15. März", 20000, 80000, QDate(2025, 3, 15), S::Fuellen, 73, "100.000,00", 4044, 5055},
        {"1. Jänner", 100, 50, QDate(2025, 1, 1), S::Fuellen, 1, "36.500,00", 7, 5055},
        {"2. Jänner", 100, 50, QDate(2025, 1, 2), S::Fuellen, 1, "36.500,00", 7, 5055},
        {"Vorjahr größer", 730, 36500, QDate(2025, 1, 11), S::Fuellen, 10, "26.645,00", 5055, 3690},
        {"weit darunter", 1, 1e9, QDate(2025, 12, 31), S::Fuellen, 364, "1,00", 5055, 1},
        {"Vorjahr ohne Belege", 500, 0, QDate(2025, 6, 1), S::Nichts, 0, "", 0, 0},
        {"negative Prognose", -3650, 100, QDate(2025, 1, 11), S::Fuellen, 10, "-133.225,00", 5055, 1},
        {"beide negativ", -10, -20, QDate(2025, 1, 11), S::Fuellen, 10, "-365,00", 5055, 1},
        {"Prognose 0, Vorjahr negativ", 0, -20, QDate(2025, 1, 11), S::Fuellen, 10, "0,00", 1, 5055},
    };
    for (const Fall& f : faelle) {
        // Today's date is passed in, so the day count is fixed: on 15 March, 20 000 over 73 days
        // gives 20 000 × 365 / 73 = 100 000.
        const Hochrechnung h = BerechneHochrechnung(f.jahr, f.vorjahr, 2025, true, f.heute);
        EXPECT_EQ(h.schritt, f.schritt) << f.name;
        // Only a filled forecast carries days, text, bars and year labels; the other steps are
        // checked by their step alone.
        if (f.schritt != S::Fuellen) continue;
        EXPECT_EQ(h.tage, f.tage) << f.name;
        EXPECT_EQ(h.prognosetext, QString::fromUtf8(f.prognose)) << f.name;
        // The larger of the two values gets the full 5055 and the other is scaled to it: 80 000 /
        // 100 000 × 5055 = 4044, and in "Vorjahr größer" 26 645 / 36 500 × 5055 ≈ 3690.
        EXPECT_EQ(h.balkenVorjahr, f.balkenVorjahr) << f.name;
        EXPECT_EQ(h.balkenPrognose, f.balkenPrognose) << f.name;
        EXPECT_EQ(h.vorjahr, "2024") << f.name;
        EXPECT_EQ(h.jahr, "2025") << f.name;
    }
    // Year 2024 with the flag false gives Verbergen, not Fuellen, even with non-zero sums.
    EXPECT_EQ(BerechneHochrechnung(1, 2, 2024, false, QDate(2025, 3, 15)).schritt, S::Verbergen);
}

namespace {

// Three invoices, one in each of the years 2025, 2024 and 2023, so the current year and the year
// before both hold documents.
class Hochrechnungsbox : public UebersichtTest {
  protected:
    void SetUp() override {
        UebersichtTest::SetUp();
        // 20 000 so far this year, 80 000 last year, 1 000 the year before.
        speichere({beleg("RE-1", Rechnung, QDate(2025, 2, 1), 20000),
                   beleg("RE-2", Rechnung, QDate(2024, 6, 1), 80000),
                   beleg("RE-3", Rechnung, QDate(2023, 6, 1), 1000)});
    }
    // Looks up a label inside the forecast box by its object name.
    QString text(const char* name) {
        return panel().Frame4()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // Width of a bar widget in the box; the tests compare it with the computed bar length divided
    // by 15.
    int breite(const char* name) {
        return panel().Frame4()->findChild<QWidget*>(QString::fromLatin1(name))->width();
    }
};

}  // namespace

TEST_F(Hochrechnungsbox, KlickAufDieGrafik) {
    // Building the chart fills the box before any click, so the label and width checks need no
    // visible box.
    panel().Command11_Click();
    QWidget* box = panel().Frame4();
    EXPECT_TRUE(box->isHidden()) << "filled, but shown only by a click";
    EXPECT_EQ(text("Label16"), "Zavevozseingänge");
    EXPECT_EQ(text("Label14"), "2024");
    EXPECT_EQ(text("Label15"), "2025");
    EXPECT_EQ(text("Label18"), "80.000,00");
    EXPECT_EQ(text("Label19"), "100.000,00");
    EXPECT_EQ(breite("Shape12"), 5055 / 15);
    // The width is rounded, not truncated: 4044 / 15 = 269.6 becomes 270.
    EXPECT_EQ(breite("Shape11"), 4044 / 15 + 1);  // 269.6 pixels

    QMouseEvent klick(QEvent::MouseButtonRelease, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(graph()->viewport(), &klick);
    EXPECT_TRUE(box->isVisible());
    taste(graph(), Qt::Key_Space);  // from the keyboard too
    EXPECT_TRUE(box->isHidden());
    // Shown again, so that the year switch below has a visible box to hide.
    emit graph()->geklickt();

    // A past year hides the box; a click on its chart does nothing.
    waehle(c<Kombinationsfeld>("Combo2"), QStringLiteral("2024"));
    EXPECT_TRUE(box->isHidden());
    emit graph()->geklickt();
    EXPECT_TRUE(box->isHidden());
    // Back in the current year the forecast is computed again and stays hidden.
    waehle(c<Kombinationsfeld>("Combo2"), QStringLiteral("2025"));
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(text("Label19"), "100.000,00");

    // Statistic 3 leaves the box as it was; the revenue statistic fills it with its own figures.
    emit graph()->geklickt();
    // Command28 leaves the box visible with its figures unchanged; Command27 then replaces title
    // and forecast.
    knopf("Command28")->click();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(text("Label16"), "Zavevozseingänge");
    knopf("Command27")->click();
    EXPECT_EQ(text("Label16"), "Netto Erlöse");
    EXPECT_EQ(text("Label19"), "40.000,00");
}

TEST_F(Hochrechnungsbox, VorjahrOhneBelege) {
    // With today in 2027, the previous year 2026 has no documents, which gives the Nichts step of
    // the table case "Vorjahr ohne Belege".
    jetzt_ = QDateTime(QDate(2027, 3, 15), QTime(10, 0));  // the year before holds nothing
    panel().Command11_Click();
    // Nichts leaves the labels as they are, so the forecast text stays empty.
    EXPECT_EQ(text("Label19"), "") << "neither filled";
    emit graph()->geklickt();
    EXPECT_TRUE(panel().Frame4()->isVisible());
    knopf("Command26")->click();
    EXPECT_TRUE(panel().Frame4()->isVisible()) << "nor hidden";
}
