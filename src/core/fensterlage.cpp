/*
 * Finds the usable screen area and places a window by the size of its frame. VerfuegbareFlaeche
 * chooses a screen by point, then by window, then the primary one. PlatziereFenster clamps the
 * frame's top-left corner so that the whole frame stays inside that screen's area.
 */
#include "core/fensterlage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect VerfuegbareFlaeche(const QWidget* fenster, std::optional<QPoint> punkt) {
    // A point that lies on no screen gives no screen here, so the window's own screen is tried
    // next and then the primary screen.
    const QScreen* bildschirm = punkt ? QGuiApplication::screenAt(*punkt) : nullptr;
    if (!bildschirm && fenster) bildschirm = fenster->screen();
    if (!bildschirm) bildschirm = QGuiApplication::primaryScreen();
    return bildschirm ? bildschirm->availableGeometry() : QRect();
}

QList<QRect> VerfuegbareFlaechen() {
    QList<QRect> flaechen;
    const QScreen* erster = QGuiApplication::primaryScreen();
    if (erster) flaechen << erster->availableGeometry();
    for (const QScreen* s : QGuiApplication::screens())
        if (s != erster) flaechen << s->availableGeometry();
    return flaechen;
}

QSize Rahmengroesse(QWidget* fenster) {
    if (fenster->isVisible()) return fenster->frameGeometry().size();
    // Before it is shown, the frame's margins are the window system's for the window made for it.
    fenster->winId();
    // Without a native window the margins stay zero, and the result is the bare widget size.
    const QWindow* w = fenster->windowHandle();
    const QMargins rand = w ? w->frameMargins() : QMargins();
    return fenster->size().grownBy(rand);
}

void PlatziereFenster(QWidget* fenster, QPoint ecke) {
    const QSize rahmen = Rahmengroesse(fenster);
    const QRect flaeche = VerfuegbareFlaeche(fenster, ecke);
    if (flaeche.isValid()) {
        // Example: the area spans x 0 to 1919 and the frame is 800 wide. A corner at x 1500 is
        // pulled back to 1920 - 800 = 1120. If the frame is wider than the area, std::max sets it
        // at the left edge.
        ecke.setX(std::max(flaeche.left(), std::min(ecke.x(), flaeche.right() + 1 - rahmen.width())));
        ecke.setY(std::max(flaeche.top(), std::min(ecke.y(), flaeche.bottom() + 1 - rahmen.height())));
    }
    // A window's position is that of its frame.
    fenster->move(ecke);
}
