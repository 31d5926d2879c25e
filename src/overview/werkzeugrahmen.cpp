#include "overview/werkzeugrahmen.h"

#include <QApplication>
#include <QCloseEvent>

#include "core/fensterlage.h"
#include "core/twips.h"
#include "platform/eingabesperre.h"

QWidget* Hauptfenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Zavevoz_Hauptform") return w;
    return QApplication::activeWindow();
}

Fortschrittsrahmen::Fortschrittsrahmen(QWidget* besitzer)
    : QFrame(besitzer, Qt::Tool | Qt::FramelessWindowHint) {
    setWindowModality(Qt::ApplicationModal);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The close request reaches the frame while its run waits.
    schliessfeld_ = std::make_unique<eingabesperre::Durchlass>(this);
}

Fortschrittsrahmen::~Fortschrittsrahmen() = default;

void Fortschrittsrahmen::closeEvent(QCloseEvent* e) {
    // The program hides the frame when its run ends; the user's close asks the run to stop.
    if (!e->spontaneous()) {
        QFrame::closeEvent(e);
        return;
    }
    e->ignore();
    if (abbruch_->exchange(true)) return;
    abbruchBeginnt();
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
    if (an == sanduhr_) return;
    sanduhr_ = an;
    if (an)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
