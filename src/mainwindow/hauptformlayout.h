#pragma once
// Geometry of the main window in twips: the designed place of every control and the rules that stretch and
// move them when the window's size changes. Plain functions over a table of rectangles keyed by the controls'
// names; each rectangle is relative to the control's container (the window's client area, or the panels
// Frame1 and Frame3 for their controls).

#include <QHash>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <optional>

using Geometrie = QHash<QString, QRect>;

// Minimum outer size of the window.
constexpr int MindestbreiteHauptform = 14600;
constexpr int MindesthoeheHauptform = 11175;
// Outer size = client size + these (borders, title and menu bar of the original window).
constexpr int RahmenbreiteHauptform = 62;
constexpr int RahmenhoeheHauptform = 720;
// Width of the left panel (the view buttons, the calendar, the web buttons): the list area begins there. The
// statistics panel Frame1 spans it too and leaves its upper part to the view buttons, which stay over it.
constexpr int LinkeLeisteHauptform = 2880;
// Designed outer size.
constexpr int EntwurfsbreiteHauptform = 16800;
constexpr int EntwurfshoeheHauptform = 12300;

// The designed place of every control of the main window.
const Geometrie& EntwurfHauptform();
// The container of a control of the table: "Frame1", "Frame3" or "" (the client area).
QString BehaelterIn(const QString& name);

struct Hauptformmasse {
    int W = 0;                  // outer width (client width + 62), at least the minimum
    int H = 0;                  // outer height (client height + 720), at least the minimum
    bool vergroessert = false;  // the minimum had to enlarge the window
};
// W and H of a client area, with the minimum applied.
Hauptformmasse MasseFuer(int clientbreiteTwips, int clienthoeheTwips);

struct Hauptformbereiche {
    bool image8Sichtbar = false;
    std::optional<int>
        diagrammbalken;  // the chart's bars per width; nothing while it shows the article turnover
};
// Lays out the header, the list, the buttons under it, the detail area, the footer, the left panel and the
// statistics panel for W and H, in the order of the rules (later rules use earlier results). The status bar
// keeps to the bottom of the client area.
Hauptformbereiche LegeBereicheAus(Geometrie& g, int W, int H, bool artikellisteSichtbar,
                                  qint16 aktuelleStatistik);
// Gives the web panel and its controls the expanded geometry over the list area (Shape4).
void LegeWebbereichAus(Geometrie& g);
// The collapsed web panel: the strip of its buttons above the list area.
void KlappeWebbereichEin(Geometrie& g, bool breiteSetzen);
