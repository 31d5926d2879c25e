#include "overview/werkzeugrahmen.h"

#include <QApplication>

#include "core/twips.h"

QWidget* Hauptfenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Zavevoz_Hauptform") return w;
    return QApplication::activeWindow();
}

Fortschrittsrahmen::Fortschrittsrahmen(QWidget* besitzer)
    : QFrame(besitzer, Qt::Tool | Qt::FramelessWindowHint) {
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void Fortschrittsrahmen::zeigeBei(int linksTwips, int obenTwips) {
    QPoint ort(TwipsZuPixel(linksTwips), TwipsZuPixel(obenTwips));
    if (QWidget* b = parentWidget()) ort = b->mapToGlobal(ort);
    move(ort);
    show();
    raise();
}

void Fortschrittsrahmen::zeigeMittig() {
    QPoint ort;
    if (QWidget* b = parentWidget())
        ort = b->mapToGlobal(QPoint((b->width() - width()) / 2, (b->height() - height()) / 3));
    move(ort);
    show();
    raise();
}

Werkzeuglauf::Werkzeuglauf(QWidget* fenster) : fenster_(fenster) {
    warGesperrt_ = fenster_ && !fenster_->isEnabled();
}

Werkzeuglauf::~Werkzeuglauf() {
    sperre(false);
    sanduhr(false);
}

void Werkzeuglauf::sperre(bool an) {
    if (an == gesperrt_) return;
    gesperrt_ = an;
    // A window that was disabled before the run stays so.
    if (fenster_ && !warGesperrt_) fenster_->setEnabled(!an);
}

void Werkzeuglauf::sanduhr(bool an) {
    if (an == sanduhr_) return;
    sanduhr_ = an;
    if (an)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
