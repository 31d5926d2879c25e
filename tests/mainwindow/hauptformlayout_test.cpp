// The main window's layout rules in twips, without a window.
#include "mainwindow/hauptformlayout.h"

#include <QPoint>

#include <gtest/gtest.h>

namespace {

// Looks a control's rectangle up by its name in the laid-out geometry.
QRect bei(const Geometrie& g, const char* name) {
    return g.value(QString::fromLatin1(name));
}

// Bottom edge as top plus height, not QRect::bottom(), which is one less; a control that ends
// where the next begins then compares equal.
int unten(const QRect& r) {
    return r.top() + r.height();
}

int rechts(const QRect& r) {
    return r.left() + r.width();
}

}  // namespace

// A requested size below the minimum is raised to 14600 by 11175 twips, and every edge checked
// here follows from that size.
TEST(Hauptformlayout, MindestgroesseWieVorgegeben) {
    Geometrie g = EntwurfHauptform();
    const Hauptformmasse m = MasseFuer(100, 100);
    EXPECT_TRUE(m.vergroessert);
    EXPECT_EQ(m.W, 14600);
    EXPECT_EQ(m.H, 11175);
    const Hauptformbereiche b = LegeBereicheAus(g, m.W, m.H, false, 0);

    EXPECT_EQ(bei(g, "ListView1").top(), 1920);
    // The buttons below start 75 twips under the list's bottom edge, at 7855 + 75 = 7930.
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
    // Combo1 is placed from the right edge: 14600 - 1575 - 260 = 12765.
    EXPECT_EQ(bei(g, "Combo1").left(), 14600 - 1575 - 260);
    EXPECT_EQ(bei(g, "Label9").width(), bei(g, "ListView1").width() - 5910);

    // Left panel follows the footer.
    EXPECT_EQ(bei(g, "Shape6").height(), 9835 - 3590);
    // The left panel's list gives the footer-driven height less 2850: 9835 - 3590 - 2850 = 3395.
    EXPECT_EQ(bei(g, "List3").height(), 9835 - 3590 - 2850);
    EXPECT_EQ(bei(g, "Command19").top(), 9835 - 1840);
    EXPECT_EQ(bei(g, "Check3").top(), 9835 - 440);
}

// Even a size above the minimum comes back as a different width and height, so MasseFuer is not a
// pass-through.
TEST(Hauptformlayout, BreiteUndHoeheStrecken) {
    EXPECT_FALSE(MasseFuer(20000, 15000).vergroessert);
    EXPECT_EQ(MasseFuer(20000, 15000).W, 20062);
    EXPECT_EQ(MasseFuer(20000, 15000).H, 15720);

    Geometrie g = EntwurfHauptform();
    // Image8 appears from a width of 17400 on; one twip less hides it.
    EXPECT_FALSE(LegeBereicheAus(g, 17399, 12000, false, 0).image8Sichtbar);
    const Hauptformbereiche b = LegeBereicheAus(g, 17400, 12000, false, 0);
    EXPECT_TRUE(b.image8Sichtbar);
    EXPECT_EQ(rechts(bei(g, "Image8")), 17400 - 140);

    // Stretching changes no designed left edge and no designed height it does not rule.
    LegeBereicheAus(g, 28862, 16395, false, 0);
    EXPECT_EQ(bei(g, "ListView1").left(), 3000);
    // The list reaches 260 twips short of the right edge: 28862 - 260 - 3000 = 25602.
    EXPECT_EQ(bei(g, "ListView1").width(), 28862 - 260 - 3000);
    EXPECT_EQ(bei(g, "Shape2").height(), 1695);
    EXPECT_EQ(bei(g, "ListView3").width(), 28862 - 260 - 8040);
    EXPECT_EQ(bei(g, "RichTextBox1").width(), 4935) << "only the article view widens the info box";
    // With the fourth argument true, the info box takes the list's width.
    LegeBereicheAus(g, 28862, 16395, true, 0);
    EXPECT_EQ(bei(g, "RichTextBox1").width(), bei(g, "ListView1").width());
    EXPECT_EQ(unten(bei(g, "StatusBar1")), 16395 - 720) << "the status bar keeps to the foot";
}

TEST(Hauptformlayout, StatistikUndWebbereich) {
    Geometrie g = EntwurfHauptform();
    // With the last argument 1 the statistics frame is laid out and a bar count is returned; with
    // 4 it is not.
    Hauptformbereiche b = LegeBereicheAus(g, 14600, 11175, false, 1);
    const QRect f1 = bei(g, "Frame1");
    // Frame1 covers the left column and Shape4, and is 8490 + 260 = 8750 twips high.
    EXPECT_EQ(f1, QRect(0, 1440, 2880 + bei(g, "Shape4").width(), 8490 + 260));
    EXPECT_EQ(bei(g, "ListView2").top(), f1.height() - 3855);
    EXPECT_EQ(bei(g, "Graph1").height(), bei(g, "ListView2").top() - 1030);
    EXPECT_EQ(bei(g, "Command31").left(), f1.width() - 2060);
    ASSERT_TRUE(b.diagrammbalken);
    // One bar per full 470 twips of chart width, by integer division.
    EXPECT_EQ(*b.diagrammbalken, bei(g, "Graph1").width() / 470);
    b = LegeBereicheAus(g, 14600, 11175, false, 4);
    EXPECT_FALSE(b.diagrammbalken) << "the article turnover keeps its own bar count";

    // Collapsing gives Frame3 a strip 375 twips high; laying it out again returns it to Shape4's
    // area.
    KlappeWebbereichEin(g, false);
    EXPECT_EQ(bei(g, "Frame3").top(), 1080);
    EXPECT_EQ(bei(g, "Frame3").height(), 375);
    LegeWebbereichAus(g);
    const QRect shape4 = bei(g, "Shape4");
    EXPECT_EQ(bei(g, "Frame3"), QRect(QPoint(2880, 1440), shape4.size()));
    EXPECT_EQ(bei(g, "WebBrowser1").height(), shape4.height() - 560);
    EXPECT_EQ(bei(g, "Combo6").width(), shape4.width() - 3080);
    EXPECT_EQ(bei(g, "Command38").left(), shape4.width() - 975);
    // BehaelterIn names the frame a control lives in, or an empty string for one placed on the
    // window itself.
    EXPECT_EQ(BehaelterIn("Combo6"), "Frame3");
    EXPECT_EQ(BehaelterIn("Graph1"), "Frame1");
    EXPECT_EQ(BehaelterIn("ListView1"), "");
}

TEST(Hauptformlayout, WerkzeugleistePasstInsKleinsteFenster) {
    // Eleven buttons in a row, clear of each other, inside the narrowest client area and left of Image8.
    Geometrie g = EntwurfHauptform();
    // Width 17400 is the narrowest at which Image8 shows, so the row is checked where it has least
    // room.
    const Hauptformbereiche b = LegeBereicheAus(g, 17400, 11175, false, 0);
    ASSERT_TRUE(b.image8Sichtbar);
    const char* reihe[] = {"Command5",  "Command6",  "Command7",  "Command13", "Command14", "Command10",
                           "Command22", "Command36", "Command21", "Command8",  "Command2"};
    // The row starts right of Label2, and each button must begin strictly right of the previous
    // one's edge.
    int rechterRand = rechts(bei(g, "Label2"));
    for (const char* knopf : reihe) {
        const QRect r = bei(g, knopf);
        EXPECT_GT(r.left(), rechterRand) << knopf;
        EXPECT_EQ(r.top(), 30) << knopf;
        rechterRand = rechts(r);
    }
    EXPECT_LE(rechterRand, MindestbreiteHauptform - RahmenbreiteHauptform);
    EXPECT_LT(rechterRand, bei(g, "Image8").left());
    // The key badges sit on their buttons.
    for (auto [badge, knopf] :
         {std::pair{"Text3", "Command13"}, std::pair{"Text2", "Command14"}, std::pair{"Text4", "Command10"}})
        EXPECT_TRUE(bei(g, knopf).contains(bei(g, badge))) << badge;
}

TEST(Hauptformlayout, StatistikLaesstDieAnsichtsknoepfeFrei) {
    // Frame1 spans the left panel; its chart keeps right of it, so the view buttons over the panel's left
    // column hide nothing of it. The list below them spans the panel.
    Geometrie g = EntwurfHauptform();
    // The same geometry is laid out at three sizes in turn, the first of them the minimum.
    for (auto [W, H] : {std::pair{14600, 11175}, std::pair{15422, 12240}, std::pair{28862, 16395}}) {
        LegeBereicheAus(g, W, H, false, 1);
        const QRect f1 = bei(g, "Frame1");
        EXPECT_EQ(f1.left(), 0);
        // Frame1's children are stored relative to the frame; shifting by its top-left makes them
        // comparable with the view buttons in window coordinates.
        auto imFenster = [&](const char* name) { return bei(g, name).translated(f1.topLeft()); };
        for (const char* ansicht : {"Command1", "Command12", "Command3", "Command11"}) {
            const QRect knopf = bei(g, ansicht);
            EXPECT_TRUE(f1.contains(knopf)) << ansicht << " lies over the panel";
            for (const char* element : {"Graph1", "ListView2", "Command25", "Command29", "Command30",
                                        "Check2", "Label4", "Command31"})
                EXPECT_FALSE(knopf.intersects(imFenster(element))) << ansicht << " " << element << " " << W;
        }
        // The chart starts 120 twips right of the left strip, clear of the button column.
        EXPECT_EQ(imFenster("Graph1").left(), LinkeLeisteHauptform + 120);
        EXPECT_EQ(rechts(bei(g, "Graph1")), f1.width() - 240);
        EXPECT_EQ(bei(g, "ListView2").width(), f1.width() - 480);
    }
}
