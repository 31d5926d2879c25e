/*
 * Draws every icon and the header lettering with QPainter on a 32-unit grid, so no picture files
 * are needed. zeichne renders one drawing function at one logical size, and symbol collects four
 * sizes of it into a QIcon. Small shape helpers (sheet, badge, envelope, printer, bolt, globe,
 * arrow) are combined in zeichneKnopf to make each button picture. ListenSymbol and KnopfSymbol
 * keep each finished icon in a static hash, so a picture is drawn at most once per process.
 * Schriftzug paints two right-aligned lines of text into a transparent pixmap.
 */
#include "core/symbole.h"

#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Each drawing function uses grid units from 0 to 32; zeichne scales them to the target size.
constexpr int Raster = 32;  // every picture is drawn on a 32 x 32 grid

const QColor Tinte(55, 65, 81);
const QColor Blau(37, 99, 178);
const QColor Gruen(46, 139, 87);
const QColor Orange(214, 120, 24);
const QColor Rot(200, 40, 40);
const QColor Papier(252, 252, 250);

// Renders `malen` into a transparent pixmap of `groesse` logical pixels. For example, size 24 on a
// screen with ratio 2.0 gives 48 x 48 device pixels. The painter is scaled by 24/32 = 0.75, so
// grid point 32 lands on logical pixel 24.
QPixmap zeichne(int groesse, const std::function<void(QPainter&)>& malen) {
    const qreal skala = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap bild(int(groesse * skala), int(groesse * skala));
    // Setting the device pixel ratio makes Qt treat the larger pixmap as `groesse` logical pixels,
    // so it shows sharp on high-density screens instead of twice as large.
    bild.setDevicePixelRatio(skala);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(qreal(groesse) / Raster, qreal(groesse) / Raster);
    malen(p);
    return bild;
}

QIcon symbol(const std::function<void(QPainter&)>& malen) {
    QIcon icon;
    // Four sizes let QIcon choose the closest one for a menu, a toolbar or a list instead of
    // scaling a single bitmap.
    for (int g : {16, 24, 32, 48}) icon.addPixmap(zeichne(g, malen));
    return icon;
}

// Round caps and joins keep short strokes and corners soft at the small sizes.
QPen stift(const QColor& farbe, qreal breite = 1.8) {
    return QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner and text lines.
void blatt(QPainter& p, const QRectF& r = QRectF(6, 3, 20, 26)) {
    // The outline cuts 6 units off the top right corner; the two lines drawn after it form the
    // fold.
    QPainterPath pfad;
    pfad.moveTo(r.left(), r.top());
    pfad.lineTo(r.right() - 6, r.top());
    pfad.lineTo(r.right(), r.top() + 6);
    pfad.lineTo(r.right(), r.bottom());
    pfad.lineTo(r.left(), r.bottom());
    pfad.closeSubpath();
    p.setPen(stift(Tinte, 1.5));
    p.setBrush(Papier);
    p.drawPath(pfad);
    p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
    p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
    p.setPen(stift(QColor(150, 158, 170), 1.3));
    // Rule lines start 10 units below the top and repeat every 4 while they stay more than 3 above
    // the bottom. With the default sheet (top 3, bottom 29), that gives lines at y 13, 17, 21 and
    // 25.
    for (qreal y = r.top() + 10; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3.5, y), QPointF(r.right() - 3.5, y));
}

// A round badge with a letter in the lower right corner.
void plakette(QPainter& p, const QColor& farbe, const QString& zeichen) {
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    // The badge fills grid units 17 to 31, so it overlaps the lower right of whatever was drawn
    // before it. Callers draw it last.
    p.drawEllipse(QRectF(17, 17, 14, 14));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(17, 17, 14, 14), Qt::AlignCenter, zeichen);
}

void umschlag(QPainter& p, const QColor& farbe) {
    const QRectF r(3, 8, 26, 17);
    p.setPen(stift(farbe, 1.7));
    p.setBrush(Papier);
    p.drawRoundedRect(r, 2, 2);
    // The flap is an open V from the top corners down to the centre. The brush is cleared so the V
    // is not filled as a triangle.
    QPainterPath klappe;
    klappe.moveTo(r.left() + 1, r.top() + 1);
    klappe.lineTo(r.center().x(), r.top() + 10);
    klappe.lineTo(r.right() - 1, r.top() + 1);
    p.setBrush(Qt::NoBrush);
    p.drawPath(klappe);
}

void drucker(QPainter& p) {
    p.setPen(stift(Tinte, 1.5));
    p.setBrush(Papier);
    p.drawRect(QRectF(9, 3, 14, 9));  // paper in
    p.setBrush(QColor(96, 110, 130));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    p.setBrush(Papier);
    p.drawRect(QRectF(9, 19, 14, 10));  // paper out
    p.setPen(stift(QColor(150, 158, 170), 1.2));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 220, 120));
    p.drawEllipse(QRectF(24, 14, 2.5, 2.5));
}

// A filled bolt outline in the lower right, edged with a darker shade of its own fill colour.
void blitz(QPainter& p, const QColor& farbe) {
    QPainterPath b;
    b.moveTo(24, 12);
    b.lineTo(17, 23);
    b.lineTo(22, 23);
    b.lineTo(19, 31);
    b.lineTo(29, 19);
    b.lineTo(24, 19);
    b.lineTo(27, 12);
    b.closeSubpath();
    p.setPen(stift(farbe.darker(140), 1));
    p.setBrush(farbe);
    p.drawPath(b);
}

void globus(QPainter& p, const QColor& farbe) {
    const QRectF r(4, 4, 24, 24);
    p.setPen(stift(farbe, 1.6));
    p.setBrush(QColor(225, 236, 250));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    // The narrow ellipse and the straight lines form the meridian and the latitude lines over the
    // filled disc.
    p.drawEllipse(QRectF(10, 4, 12, 24));
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
    p.drawLine(QPointF(16, 4), QPointF(16, 28));
    p.drawLine(QPointF(6, 10), QPointF(26, 10));
    p.drawLine(QPointF(6, 22), QPointF(26, 22));
}

void pfeil(QPainter& p, bool rechts) {
    p.setPen(stift(Tinte, 2.4));
    p.setBrush(Qt::NoBrush);
    // x0 is the tail and x1 the tip. Both barbs run from the tip back to x 16, so the same lines
    // serve both directions.
    const qreal x0 = rechts ? 8 : 24, x1 = rechts ? 24 : 8, spitze = rechts ? 16 : 16;
    p.drawLine(QPointF(x0, 16), QPointF(x1, 16));
    p.drawLine(QPointF(x1, 16), QPointF(spitze, 8));
    p.drawLine(QPointF(x1, 16), QPointF(spitze, 24));
}

void zeichneKnopf(QPainter& p, Knopfbild b) {
    switch (b) {
        case Knopfbild::Rechnung:
            blatt(p);
            plakette(p, Blau, QStringLiteral("R"));
            break;
        case Knopfbild::Angebot:
            blatt(p);
            plakette(p, Gruen, QStringLiteral("A"));
            break;
        case Knopfbild::Lieferschein:
            blatt(p);
            plakette(p, Orange, QStringLiteral("L"));
            break;
        case Knopfbild::Drucken:
            drucker(p);
            break;
        case Knopfbild::Email:
            umschlag(p, Blau);
            break;
        case Knopfbild::Instant:
            // A smaller sheet in the upper left leaves the lower right free for the bolt.
            blatt(p, QRectF(3, 3, 18, 24));
            blitz(p, QColor(250, 190, 30));
            break;
        case Knopfbild::Barbeleg: {
            blatt(p, QRectF(7, 2, 18, 28));
            plakette(p, Gruen, QStringLiteral("€"));
            break;
        }
        case Knopfbild::Mailprogramm:
            umschlag(p, Tinte);
            p.setPen(stift(Blau, 2.2));
            p.drawLine(QPointF(18, 28), QPointF(29, 28));
            p.drawLine(QPointF(29, 28), QPointF(25, 24.5));
            p.drawLine(QPointF(29, 28), QPointF(25, 31.5));
            break;
        case Knopfbild::Schnellbeleg: {
            p.setPen(stift(Tinte, 1.5));
            p.setBrush(QColor(96, 110, 130));
            p.drawRoundedRect(QRectF(3, 14, 26, 14), 2, 2);
            p.setBrush(QColor(200, 235, 205));
            p.drawRect(QRectF(6, 5, 14, 8));
            p.setPen(Qt::NoPen);
            p.setBrush(Papier);
            // Keypad of 2 rows by 4 keys: x at 6, 11, 16 and 21, y at 17 and 22.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 4; ++c) p.drawRect(QRectF(6 + c * 5, 17 + r * 5, 3.5, 3));
            blitz(p, QColor(250, 190, 30));
            break;
        }
        case Knopfbild::Mahnwesen: {
            QPainterPath glocke;
            glocke.moveTo(16, 4);
            glocke.cubicTo(8, 4, 8, 12, 8, 18);
            glocke.lineTo(5, 23);
            glocke.lineTo(27, 23);
            glocke.lineTo(24, 18);
            glocke.cubicTo(24, 12, 24, 4, 16, 4);
            p.setPen(stift(Tinte, 1.5));
            p.setBrush(QColor(250, 205, 70));
            p.drawPath(glocke);
            p.drawEllipse(QRectF(13, 23, 6, 5));
            p.setPen(Qt::NoPen);
            p.setBrush(Rot);
            // Red dot at the upper right of the bell.
            p.drawEllipse(QRectF(21, 2, 9, 9));
            break;
        }
        case Knopfbild::Webshop: {
            p.setPen(stift(Tinte, 1.5));
            p.setBrush(QColor(225, 236, 250));
            QPainterPath tasche;
            tasche.moveTo(5, 11);
            tasche.lineTo(27, 11);
            tasche.lineTo(25, 29);
            tasche.lineTo(7, 29);
            tasche.closeSubpath();
            p.drawPath(tasche);
            p.setBrush(Qt::NoBrush);
            // Arc angles are in sixteenths of a degree: 0 to 180*16 is the upper half, drawn as
            // the bag's handle.
            p.drawArc(QRectF(10, 3, 12, 14), 0, 180 * 16);
            p.setPen(stift(Blau, 1.6));
            p.drawEllipse(QRectF(11, 15, 10, 10));
            p.drawLine(QPointF(11, 20), QPointF(21, 20));
            break;
        }
        case Knopfbild::Belege:
            // The back sheet is drawn first so the front sheet, offset down and left, covers it.
            blatt(p, QRectF(10, 2, 18, 22));
            blatt(p, QRectF(4, 8, 18, 22));
            break;
        case Knopfbild::Kunden:
            p.setPen(stift(Tinte, 1.5));
            p.setBrush(QColor(170, 200, 235));
            p.drawEllipse(QRectF(10, 3, 12, 12));
            // Only the upper half of the 24-unit circle is filled, with its flat edge at y 28,
            // making the shoulders under the head.
            p.drawChord(QRectF(4, 16, 24, 24), 0, 180 * 16);
            break;
        case Knopfbild::Artikel: {
            p.setPen(stift(Tinte, 1.5));
            p.setBrush(QColor(222, 184, 135));
            QPainterPath kiste;
            kiste.moveTo(4, 10);
            kiste.lineTo(16, 5);
            kiste.lineTo(28, 10);
            kiste.lineTo(28, 24);
            kiste.lineTo(16, 29);
            kiste.lineTo(4, 24);
            kiste.closeSubpath();
            p.drawPath(kiste);
            p.drawLine(QPointF(4, 10), QPointF(16, 15));
            p.drawLine(QPointF(28, 10), QPointF(16, 15));
            p.drawLine(QPointF(16, 15), QPointF(16, 29));
            break;
        }
        case Knopfbild::Firmenuebersicht:
            p.setPen(stift(Tinte, 1.5));
            p.drawLine(QPointF(4, 28), QPointF(28, 28));
            p.setPen(Qt::NoPen);
            p.setBrush(Blau);
            p.drawRect(QRectF(6, 16, 5, 11));
            p.setBrush(Gruen);
            p.drawRect(QRectF(13.5, 8, 5, 19));
            p.setBrush(Orange);
            p.drawRect(QRectF(21, 12, 5, 15));
            break;
        case Knopfbild::Weblink:
            globus(p, Blau);
            break;
        case Knopfbild::Zuruecksetzen:
            p.setPen(stift(Rot, 2.6));
            p.drawLine(QPointF(9, 9), QPointF(23, 23));
            p.drawLine(QPointF(23, 9), QPointF(9, 23));
            break;
        case Knopfbild::Zurueck:
            pfeil(p, false);
            break;
        case Knopfbild::Vor:
            pfeil(p, true);
            break;
        case Knopfbild::Minimieren:
            p.setPen(stift(Tinte, 2.6));
            p.drawLine(QPointF(8, 24), QPointF(24, 24));
            break;
        case Knopfbild::Laden:
            globus(p, Gruen);
            break;
    }
}

}  // namespace

QIcon ListenSymbol(int nummer) {
    static QHash<int, QIcon> zwischenspeicher;
    // Numbers outside 1 to 4 return an empty icon and are not cached.
    if (nummer < 1 || nummer > 4) return {};
    auto it = zwischenspeicher.find(nummer);
    if (it != zwischenspeicher.end()) return *it;
    QIcon icon = symbol([nummer](QPainter& p) {
        switch (nummer) {
            case 1:
                drucker(p);
                break;
            case 2:
                umschlag(p, Blau);
                break;
            case 3:
                globus(p, Blau);
                break;
            case 4:
                p.setPen(stift(Rot, 3));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QRectF(5, 5, 22, 22));
                // The diagonal across the circle makes the blocked sign.
                p.drawLine(QPointF(9, 23), QPointF(23, 9));
                break;
        }
    });
    zwischenspeicher.insert(nummer, icon);
    return icon;
}

QIcon KnopfSymbol(Knopfbild bild) {
    // Keyed by the enum's integer value. Each picture is drawn on its first request and shared
    // after that.
    static QHash<int, QIcon> zwischenspeicher;
    auto it = zwischenspeicher.find(int(bild));
    if (it != zwischenspeicher.end()) return *it;
    QIcon icon = symbol([bild](QPainter& p) { zeichneKnopf(p, bild); });
    zwischenspeicher.insert(int(bild), icon);
    return icon;
}

QPixmap Schriftzug(int breite, int hoehe) {
    const qreal skala = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap bild(int(breite * skala), int(hoehe * skala));
    bild.setDevicePixelRatio(skala);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QFont gross(QStringLiteral("DejaVu Sans"));
    // The sizes follow the height, with lower limits. For a height of 40, the large font is
    // max(10, 40*11/20) = 22 px and the small one max(8, 40/4) = 10 px.
    gross.setPixelSize(qMax(10, hoehe * 11 / 20));
    gross.setBold(true);
    QFont klein(QStringLiteral("DejaVu Sans"));
    klein.setPixelSize(qMax(8, hoehe / 4));
    // The upper area ends at 66 % of the height and the lower one starts at 62 %, so the overlap
    // keeps the two lines close. Both stop 6 px short of the right edge.
    const QRectF oben(0, 0, breite - 6, hoehe * 0.66);
    const QRectF unten(0, hoehe * 0.62, breite - 6, hoehe * 0.36);
    p.setFont(gross);
    p.setPen(QColor(37, 99, 178));
    p.drawText(oben, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Deduziz"));
    p.setFont(klein);
    p.setPen(QColor(95, 105, 120));
    p.drawText(unten, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Tovik Rozodovuzudev"));
    return bild;
}
