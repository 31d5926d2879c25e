#include "mainwindow/hauptformlayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int W0 = EntwurfsbreiteHauptform;
constexpr int H0 = EntwurfshoeheHauptform;
constexpr int Statusleistenhoehe = 330;
// The width the positions of the chosen document keep in a narrow window (names about 24 characters, the
// amounts whole beside a scroll bar).
constexpr int Positionsbereich = 8600;

Geometrie baueEntwurf() {
    Geometrie g;
    auto setze = [&g](const char* name, int x, int y, int b, int h) {
        g.insert(QString::fromLatin1(name), QRect(x, y, b, h));
    };
    const int client = W0 - RahmenbreiteHauptform, clientHoehe = H0 - RahmenhoeheHauptform;

    // Header band: the toolbar, the hint line and the picture at its right end.
    setze("Shape1", 0, 0, W0 - 120, 1080);
    setze("Image2", 0, 0, W0 - 120, 45);
    setze("Image11", 0, 795, W0 - 150, 270);
    setze("Image3", 0, 1035, W0 - 150, 45);
    setze("Label6", 60, 810, W0 - 160, 240);
    setze("Label2", 60, 30, 960, 750);
    // Eleven buttons fit the narrowest window (the last ends at 14400 of its 14538 twips) and keep clear of
    // Image8, which shows from an outer width of 17400 on at 14485.
    const char* werkzeuge[] = {"Command5",  "Command6",  "Command7",  "Command13", "Command14", "Command10",
                               "Command22", "Command36", "Command21", "Command8",  "Command2"};
    constexpr int abstand = 1215, knopfbreite = 1170;
    for (int i = 0; i < 11; ++i) setze(werkzeuge[i], 1080 + i * abstand, 30, knopfbreite, 765);
    setze("Text3", 1080 + 3 * abstand + 30, 45, 255, 255);  // "F1" on Command13
    setze("Text2", 1080 + 4 * abstand + 30, 45, 255, 255);  // "F2" on Command14
    setze("Text4", 1080 + 5 * abstand + 30, 45, 255, 255);  // "F4" on Command10
    setze("Image8", W0 - 140 - 2775, 45, 2775, 690);

    // Left panel: view buttons, cost switch, calendar or product groups, web buttons, article switches.
    const int fuss = H0 - 1340;  // Image14
    setze("Shape6", 60, 1440, 2760, fuss - 3590);
    setze("Command1", 120, 1500, 2640, 405);
    setze("Command12", 120, 1935, 2640, 405);
    setze("Command3", 120, 2370, 2640, 405);
    setze("Command11", 120, 2805, 2640, 405);
    setze("Check4", 120, 3270, 2640, 660);
    setze("Label3", 120, 3960, 2640, 270);
    setze("MonthView1", 120, 4260, 2640, 2580);
    setze("List3", 120, 4260, 2640, fuss - 3590 - 2850);
    setze("Command19", 120, fuss - 1840, 1290, 420);
    setze("Command20", 1470, fuss - 1840, 1290, 420);
    setze("Command23", 120, fuss - 1360, 1290, 420);
    setze("Command24", 1470, fuss - 1360, 1290, 420);
    setze("Check1", 120, fuss - 880, 2640, 420);
    setze("Check3", 120, fuss - 440, 2640, 420);
    setze("Image14", 0, fuss, 2880, 300);

    // List area: filter band, the main list, the buttons under it.
    setze("Shape4", 2880, 1440, W0 - 140 - 2880, 1440 + H0 - 5660);
    setze("Image1", 2900, 1455, W0 - 140 - 2900, 450);
    // The filter buttons wide enough for their captions in bold ("Nur Lieferanten") at the window's font.
    setze("Text1", 3000, 1500, 2280, 360);
    setze("Command16", 5340, 1500, 1560, 360);
    setze("Command15", 6960, 1500, 1680, 360);
    setze("Command17", 8700, 1500, 360, 360);
    // The sort box wide enough for its longest entry ("Zavevozsdatum"); the arrows and the year box beside
    // it.
    setze("Combo3", 9120, 1500, 1950, 360);
    setze("Image15", 11100, 1545, 240, 270);
    setze("Image16", 11100, 1545, 240, 270);
    setze("Combo5", 11400, 1500, 1080, 360);
    setze("Combo1", W0 - 1575 - 260, 1500, 1575, 360);
    setze("ListView1", 3000, 1920, W0 - 260 - 3000, 1920 + H0 - 7160);
    setze("Image9", 2900, H0 - 1695 - 1440, W0 - 140 - 2900, 450);
    setze("Command4", 3000, H0 - 1695 - 1550, 1095, 315);
    setze("Command9", 4155, H0 - 1695 - 1550, 1095, 315);
    setze("Command18", 5310, H0 - 1695 - 1550, 1095, 315);
    setze("Label9", 6480, H0 - 1695 - 1510, W0 - 260 - 3000 - 5910, 240);
    setze("Command40", W0 - 260 - 40 - 2 * 1095, H0 - 1695 - 1550, 1095, 315);
    setze("Command34", W0 - 260 - 1095, H0 - 1695 - 1550, 1095, 315);

    // Detail area and footer.
    const int detail = H0 - 1695 - 990;
    setze("Shape2", 2880, detail, W0 - 140 - 2880, 1695);
    setze("Image4", 2900, detail + 20, W0 - 140 - 2900, 300);
    setze("Label8", 3000, detail + 100, 4935, 240);
    setze("Label1", 8040, detail + 100, 6000, 240);
    setze("RichTextBox1", 3000, detail + 360, 4935, 960);
    setze("ListView3", 8040, detail + 360, W0 - 260 - 8040, 960);  // ends with the list above
    setze("Image10", 2900, fuss, W0 - 140 - 2900, 300);
    setze("Label7", 3000, H0 - 1260, 7000, 240);
    setze("StatusBar1", 0, clientHoehe - Statusleistenhoehe, client, Statusleistenhoehe);

    // Statistics panel "Firmenübersicht" and its controls (relative to Frame1).
    const int fb = 2880 + (W0 - 140 - 2880), fh = detail + 260;
    setze("Frame1", 0, 1440, fb, fh);
    setze("Shape7", 0, 0, fb, fh);
    setze("Image18", 10, 0, fb - 20, 360);
    setze("Image17", 10, fh - 355, fb - 20, 300);
    const int lv2 = fh - 3855;
    setze("ListView2", 240, lv2, fb - 480, 3400);
    setze("Graph1", LinkeLeisteHauptform + 120, 480, fb - LinkeLeisteHauptform - 360, lv2 - 1030);
    setze("Command25", 240, lv2 - 360, 1800, 315);
    setze("Command29", 2100, lv2 - 360, 1500, 315);
    setze("Command30", 3660, lv2 - 360, 1500, 315);
    setze("Check2", 240, lv2 - 720, 2600, 300);
    // The statistic's caption reaches to the list's print button, in the panel's font.
    setze("Label4", 5400, lv2 - 400, fb - 9680, 300);
    setze("Command31", fb - 2060, lv2 - 360, 1800, 315);

    // Web panel (relative to Frame3).
    const int sb = W0 - 140 - 2880, sh = 1440 + H0 - 5660;
    setze("Frame3", 2880, 1440, sb, sh);
    setze("Image6", 0, 0, sb, 375);
    setze("Command39", 0, 0, 615, 375);
    setze("Command35", 720, 0, 615, 375);
    setze("Command37", 1320, 0, 615, 375);
    setze("Combo6", 2040, 0, sb - 3080, 315);
    setze("Command38", sb - 975, 0, 975, 375);
    setze("WebBrowser1", 0, 360, sb, sh - 560);
    setze("ProgressBar2", 0, sh - 200, sb, 255);
    return g;
}

}  // namespace

const Geometrie& EntwurfHauptform() {
    static const Geometrie g = baueEntwurf();
    return g;
}

QString BehaelterIn(const QString& name) {
    static const QStringList frame1 = {
        QStringLiteral("Shape7"),    QStringLiteral("Image18"),   QStringLiteral("Image17"),
        QStringLiteral("ListView2"), QStringLiteral("Graph1"),    QStringLiteral("Command25"),
        QStringLiteral("Command29"), QStringLiteral("Command30"), QStringLiteral("Check2"),
        QStringLiteral("Label4"),    QStringLiteral("Command31")};
    static const QStringList frame3 = {QStringLiteral("Image6"),      QStringLiteral("Command39"),
                                       QStringLiteral("Command35"),   QStringLiteral("Command37"),
                                       QStringLiteral("Combo6"),      QStringLiteral("Command38"),
                                       QStringLiteral("WebBrowser1"), QStringLiteral("ProgressBar2")};
    if (frame1.contains(name)) return QStringLiteral("Frame1");
    if (frame3.contains(name)) return QStringLiteral("Frame3");
    return {};
}

Hauptformmasse MasseFuer(int clientbreite, int clienthoehe) {
    Hauptformmasse m;
    m.W = clientbreite + RahmenbreiteHauptform;
    m.H = clienthoehe + RahmenhoeheHauptform;
    if (m.H < MindesthoeheHauptform) {
        m.H = MindesthoeheHauptform;
        m.vergroessert = true;
    }
    if (m.W < MindestbreiteHauptform) {
        m.W = MindestbreiteHauptform;
        m.vergroessert = true;
    }
    return m;
}

Hauptformbereiche LegeBereicheAus(Geometrie& g, int W, int H, bool artikellisteSichtbar,
                                  qint16 aktuelleStatistik) {
    Hauptformbereiche r;
    auto q = [&g](const char* name) -> QRect& { return g[QString::fromLatin1(name)]; };
    auto breite = [&](const char* name, int b) { q(name).setWidth(b); };
    auto hoehe = [&](const char* name, int h) { q(name).setHeight(h); };
    auto links = [&](const char* name, int x) { q(name).moveLeft(x); };
    auto oben = [&](const char* name, int y) { q(name).moveTop(y); };

    // Header band and main list.
    r.image8Sichtbar = W >= 17400;
    links("Image8", W - 140 - q("Image8").width());
    breite("Shape1", W - 120);
    breite("Image3", W - 150);
    breite("Image2", W - 120);
    breite("Label6", W - 160);
    breite("Image11", W - 150);
    breite("Shape4", W - 140 - q("Shape4").left());
    breite("Image1", W - 140 - q("Image1").left());
    breite("ListView1", W - 260 - q("ListView1").left());
    if (artikellisteSichtbar) breite("RichTextBox1", q("ListView1").width());
    hoehe("Shape4", q("Shape4").top() + H - 5660);
    hoehe("ListView1", q("ListView1").top() + H - 7160);
    links("Combo1", W - q("Combo1").width() - 260);

    // Buttons under the list, detail area.
    const int detailhoehe = q("Shape2").height();
    oben("Image9", H - detailhoehe - 1440);
    breite("Image9", W - 140 - q("Image9").left());
    for (const char* k : {"Command9", "Command4", "Command18"}) oben(k, H - detailhoehe - 1550);
    oben("Label9", H - detailhoehe - 1510);
    breite("Label9", q("ListView1").width() - 5910);
    oben("Command40", q("Command18").top());
    links("Command40", q("ListView1").left() + q("ListView1").width() - 40 - 2 * q("Command40").width());
    oben("Command34", q("Command18").top());
    links("Command34", q("ListView1").left() + q("ListView1").width() - q("Command40").width());
    breite("Shape2", W - 140 - q("Shape2").left());
    breite("Image4", W - 140 - q("Image4").left());
    breite("ListView3", W - 260 - q("ListView3").left());
    // In a narrow window the positions of the document keep room for their names and amounts: the info box
    // beside them gives way (down to 3000 twips).
    if (!artikellisteSichtbar && q("ListView3").width() < Positionsbereich) {
        const int rechts = W - 260;
        const int links3 = std::max(q("RichTextBox1").left() + 3000 + 105, rechts - Positionsbereich);
        if (links3 < q("ListView3").left()) {
            links("ListView3", links3);
            breite("ListView3", rechts - links3);
            links("Label1", links3);
            breite("RichTextBox1", links3 - 105 - q("RichTextBox1").left());
            breite("Label8", q("RichTextBox1").width());
        }
    }
    oben("Shape2", H - detailhoehe - 990);
    const int detail = q("Shape2").top();
    oben("Image4", detail + 20);
    oben("ListView3", detail + 360);
    oben("RichTextBox1", detail + 360);
    oben("Label1", detail + 100);
    oben("Label8", detail + 100);

    // Footer and left panel.
    oben("Image10", H - 1340);
    breite("Image10", W - 140 - q("Image10").left());
    oben("Label7", H - 1260);
    oben("Image14", H - 1340);
    const int fuss = q("Image14").top();
    hoehe("Shape6", fuss - 3590);
    oben("Command19", fuss - 1840);
    oben("Command20", fuss - 1840);
    oben("Command23", fuss - 1360);
    oben("Command24", fuss - 1360);
    oben("Check1", fuss - 880);
    oben("Check3", fuss - 440);
    hoehe("List3", q("Shape6").height() - 2850);

    // Statistics panel.
    QRect& f1 = q("Frame1");
    f1 = QRect(0, 1440, 2880 + q("Shape4").width(), detail + 260);
    q("Shape7").setSize(f1.size());
    breite("Image18", f1.width() - 20);
    links("Image18", 10);
    links("Image17", 10);
    breite("Image17", q("Image18").width());
    oben("Image17", f1.height() - 355);
    // The chart keeps right of the view buttons, which stay over the panel's left column.
    links("Graph1", LinkeLeisteHauptform + 120);
    breite("Graph1", f1.width() - LinkeLeisteHauptform - 360);
    breite("ListView2", f1.width() - 480);
    oben("ListView2", f1.height() - 3855);
    const int lv2 = q("ListView2").top();
    for (const char* k : {"Command25", "Command29", "Command30"}) oben(k, lv2 - 360);
    oben("Check2", q("Command25").top() - 360);
    oben("Label4", lv2 - 400);
    oben("Command31", lv2 - 360);
    links("Command31", f1.width() - 2060);
    hoehe("Graph1", lv2 - 1030);
    if (aktuelleStatistik != 4) r.diagrammbalken = int(std::floor(q("Graph1").width() / 470.0));

    // The status bar keeps to the foot of the client area.
    q("StatusBar1") = QRect(0, H - RahmenhoeheHauptform - Statusleistenhoehe, W - RahmenbreiteHauptform,
                            Statusleistenhoehe);
    return r;
}

void LegeWebbereichAus(Geometrie& g) {
    auto q = [&g](const char* name) -> QRect& { return g[QString::fromLatin1(name)]; };
    const QSize bereich = q("Shape4").size();
    q("WebBrowser1").setSize(QSize(bereich.width(), bereich.height() - 560));
    q("ProgressBar2").moveTop(bereich.height() - 200);
    q("ProgressBar2").setWidth(bereich.width());
    q("Combo6").setWidth(bereich.width() - 3080);
    q("Command38").moveLeft(bereich.width() - 975);
    q("Frame3") = QRect(QPoint(2880, 1440), bereich);
    q("Image6").setWidth(bereich.width());
}

void KlappeWebbereichEin(Geometrie& g, bool breiteSetzen) {
    QRect& f = g[QStringLiteral("Frame3")];
    if (breiteSetzen) f.setWidth(g[QStringLiteral("Shape4")].width());
    f.setHeight(g[QStringLiteral("Command39")].height());
    f.moveTopLeft(QPoint(2880, 1080));
}
