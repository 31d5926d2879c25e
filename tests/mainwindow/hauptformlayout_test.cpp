// The main window's layout rules in twips, without a window.
#include "mainwindow/hauptformlayout.h"

#include <gtest/gtest.h>

namespace {

QRect bei(const Geometrie& g, const char* name) {
    return g.value(QString::fromLatin1(name));
}

int unten(const QRect& r) {
    return r.top() + r.height();
}

int rechts(const QRect& r) {
    return r.left() + r.width();
}

}  // namespace

TEST(Hauptformlayout, MindestgroesseWieVorgegeben) {
    Geometrie g = EntwurfHauptform();
    const Hauptformmasse m = MasseFuer(100, 100);
    EXPECT_TRUE(m.vergroessert);
    EXPECT_EQ(m.W, 14600);
    EXPECT_EQ(m.H, 11175);
    const Hauptformbereiche b = LegeBereicheAus(g, m.W, m.H, false, 0);

    EXPECT_EQ(bei(g, "ListView1").top(), 1920);
    EXPECT_EQ(unten(bei(g, "ListView1")), 7855);
    for (const char* knopf : {"Command4", "Command9", "Command18", "Command34", "Command40"})
        EXPECT_EQ(bei(g, knopf).top(), 7930) << knopf;
    EXPECT_EQ(bei(g, "Shape2").top(), 8490);
    EXPECT_EQ(bei(g, "Shape4").top(), 1440);
    EXPECT_EQ(unten(bei(g, "Shape4")), 8395);
    EXPECT_EQ(bei(g, "Image10").top(), 9835);
    EXPECT_EQ(bei(g, "Image14").top(), 9835);
    EXPECT_FALSE(b.image8Sichtbar);

    // "drucken" ends at the list's right edge, "CSV-Export" 40 twips to its left.
    EXPECT_EQ(rechts(bei(g, "Command34")), rechts(bei(g, "ListView1")));
    EXPECT_EQ(rechts(bei(g, "Command40")) + 40, bei(g, "Command34").left());
    EXPECT_EQ(bei(g, "Combo1").left(), 14600 - 1575 - 260);
    EXPECT_EQ(bei(g, "Label9").width(), bei(g, "ListView1").width() - 5910);

    // Left panel follows the footer.
    EXPECT_EQ(bei(g, "Shape6").height(), 9835 - 3590);
    EXPECT_EQ(bei(g, "List3").height(), 9835 - 3590 - 2850);
    EXPECT_EQ(bei(g, "Command19").top(), 9835 - 1840);
    EXPECT_EQ(bei(g, "Check3").top(), 9835 - 440);
}

TEST(Hauptformlayout, BreiteUndHoeheStrecken) {
    EXPECT_FALSE(MasseFuer(20000, 15000).vergroessert);
    EXPECT_EQ(MasseFuer(20000, 15000).W, 20062);
    EXPECT_EQ(MasseFuer(20000, 15000).H, 15720);

    Geometrie g = EntwurfHauptform();
    EXPECT_FALSE(LegeBereicheAus(g, 17399, 12000, false, 0).image8Sichtbar);
    const Hauptformbereiche b = LegeBereicheAus(g, 17400, 12000, false, 0);
    EXPECT_TRUE(b.image8Sichtbar);
    EXPECT_EQ(rechts(bei(g, "Image8")), 17400 - 140);

    // Stretching changes no designed left edge and no designed height it does not rule.
    LegeBereicheAus(g, 28862, 16395, false, 0);
    EXPECT_EQ(bei(g, "ListView1").left(), 3000);
    EXPECT_EQ(bei(g, "ListView1").width(), 28862 - 260 - 3000);
    EXPECT_EQ(bei(g, "Shape2").height(), 1695);
    EXPECT_EQ(bei(g, "ListView3").width(), 28862 - 440 - 8040);
    EXPECT_EQ(bei(g, "RichTextBox1").width(), 4935) << "only the article view widens the info box";
    LegeBereicheAus(g, 28862, 16395, true, 0);
    EXPECT_EQ(bei(g, "RichTextBox1").width(), bei(g, "ListView1").width());
    EXPECT_EQ(unten(bei(g, "StatusBar1")), 16395 - 720) << "the status bar keeps to the foot";
}

TEST(Hauptformlayout, StatistikUndWebbereich) {
    Geometrie g = EntwurfHauptform();
    Hauptformbereiche b = LegeBereicheAus(g, 14600, 11175, false, 1);
    const QRect f1 = bei(g, "Frame1");
    EXPECT_EQ(f1, QRect(0, 1440, 2880 + bei(g, "Shape4").width(), 8490 + 260));
    EXPECT_EQ(bei(g, "ListView2").top(), f1.height() - 3855);
    EXPECT_EQ(bei(g, "Graph1").height(), bei(g, "ListView2").top() - 1030);
    EXPECT_EQ(bei(g, "Command31").left(), f1.width() - 2060);
    ASSERT_TRUE(b.diagrammbalken);
    EXPECT_EQ(*b.diagrammbalken, (f1.width() - 480) / 470);
    b = LegeBereicheAus(g, 14600, 11175, false, 4);
    EXPECT_FALSE(b.diagrammbalken) << "the article turnover keeps its own bar count";

    KlappeWebbereichEin(g, false);
    EXPECT_EQ(bei(g, "Frame3").top(), 1080);
    EXPECT_EQ(bei(g, "Frame3").height(), 375);
    LegeWebbereichAus(g);
    const QRect shape4 = bei(g, "Shape4");
    EXPECT_EQ(bei(g, "Frame3"), QRect(QPoint(2880, 1440), shape4.size()));
    EXPECT_EQ(bei(g, "WebBrowser1").height(), shape4.height() - 560);
    EXPECT_EQ(bei(g, "Combo6").width(), shape4.width() - 3080);
    EXPECT_EQ(bei(g, "Command38").left(), shape4.width() - 975);
    EXPECT_EQ(BehaelterIn("Combo6"), "Frame3");
    EXPECT_EQ(BehaelterIn("Graph1"), "Frame1");
    EXPECT_EQ(BehaelterIn("ListView1"), "");
}
