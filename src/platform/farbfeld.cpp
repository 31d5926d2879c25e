/*
 * Paints the swatch itself and turns Enter into a click; every colour change is mirrored into the
 * property "farbe" and repainted.
 */
#include "platform/farbfeld.h"

#include <QKeyEvent>
#include <QPainter>

namespace dialoge {

Farbfeld::Farbfeld(QWidget* eltern) : QToolButton(eltern) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setzeFarbe(Qt::black);
}

void Farbfeld::setzeFarbe(const QColor& farbe) {
    farbe_ = farbe;
    setProperty("farbe", farbe);
    update();
}

void Farbfeld::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    QColor f = farbe_;
    if (!isEnabled()) f.setAlpha(90);
    // White goes under the colour so that a translucent or disabled (alpha 90) colour blends with
    // white, not with the button's background.
    p.fillRect(r, Qt::white);
    p.fillRect(r, f);
    p.setPen(QColor(0x7a, 0x7a, 0x7a));
    p.drawRect(r);
    if (hasFocus()) {
        // The focus as a ring in the highlight colour inside the frame.
        QPen ring(palette().color(QPalette::Highlight), 2);
        p.setPen(ring);
        p.drawRect(r.adjusted(2, 2, -1, -1));
    }
}

void Farbfeld::keyPressEvent(QKeyEvent* e) {
    // The keypad flag is masked out so keypad Enter counts too; Enter with Shift or Ctrl goes on
    // to QToolButton.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(e);
}

}  // namespace dialoge
