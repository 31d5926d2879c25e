/*
 * Finds the main window the data tools work on, places progress frames over their owner, and
 * switches the application's hourglass cursor for a run.
 */
#include "overview/werkzeugrahmen.h"

#include <QApplication>

#include "core/fensterlage.h"
#include "core/twips.h"

QWidget* Hauptfenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Zavevoz_Hauptform") return w;
    return QApplication::activeWindow();
}

Fortschrittsrahmen::Fortschrittsrahmen(QWidget* besitzer)
    : QFrame(besitzer, Qt::Tool | Qt::FramelessWindowHint) {
    // Application-modal: while the frame shows, the other windows take no input;
    // WA_ShowWithoutActivating keeps the focus where it was.
    setWindowModality(Qt::ApplicationModal);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void Fortschrittsrahmen::zeigeBei(int linksTwips, int obenTwips) {
    QPoint ort(TwipsZuPixel(linksTwips), TwipsZuPixel(obenTwips));
    if (QWidget* b = parentWidget()) ort = b->mapToGlobal(ort);
    PlatziereFenster(this, ort);
    show();
    raise();
}

void Fortschrittsrahmen::zeigeMittig() {
    QPoint ort;
    if (QWidget* b = parentWidget())
        ort = b->mapToGlobal(QPoint((b->width() - width()) / 2, (b->height() - height()) / 3));
    PlatziereFenster(this, ort);
    show();
    raise();
}

void Sanduhrlauf::sanduhr(bool an) {
    // setOverrideCursor stacks, so the flag pairs each set with one restore; the destructor's
    // sanduhr(false) restores only what was set.
    if (an == sanduhr_) return;
    sanduhr_ = an;
    if (an)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
