#include "core/datumsfeld.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "core/datumseingabe.h"
#include "core/datumzeit.h"
#include "core/fensterlage.h"
#include "core/wertgrenzen.h"
#include "core/zugaenglichkeit.h"
#include "platform/dialoge.h"

namespace {

const QString Format = QStringLiteral("dd.MM.yyyy");

// A small sheet of a calendar, drawn in the text colour.
QIcon Kalendersymbol(const QColor& farbe) {
    QPixmap bild(32, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(farbe, 2.5));
    p.drawRoundedRect(QRectF(4, 6, 24, 22), 3, 3);
    p.fillRect(QRectF(4, 6, 24, 7), farbe);
    p.drawLine(QPointF(10, 3), QPointF(10, 9));
    p.drawLine(QPointF(22, 3), QPointF(22, 9));
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s < 3; ++s) p.fillRect(QRectF(8 + s * 6, 16 + r * 6, 4, 3.5), farbe);
    return QIcon(bild);
}

}  // namespace

Datumsfeld::Datumsfeld(QWidget* eltern) : QLineEdit(eltern), wert_(DatumZeit::heute().alsQDateTime()) {
    QAction* kalender = addAction(Kalendersymbol(palette().color(QPalette::Text)), TrailingPosition);
    kalender->setToolTip(QStringLiteral("Kalender (F4)"));
    connect(kalender, &QAction::triggered, this, [this] { zeigeKalender(); });
    // The button of the action says what it does to a screen reader.
    for (QToolButton* knopf : findChildren<QToolButton*>())
        knopf->setAccessibleName(QStringLiteral("Kalender"));
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 40);
    zeige();
}

int Datumsfeld::bezugsjahr() const {
    // A day typed without its year takes the year of the date shown, in a box that shows none this year.
    return leer_.isValid() && wert_.date() == leer_ ? DatumZeit::heute().datum().year() : wert_.date().year();
}

QDate Datumsfeld::date() const {
    if (text() != (wert_.date() == leer_ && leer_.isValid() ? QString() : wert_.date().toString(Format)))
        if (const auto getippt = DeutschesDatum(text(), bezugsjahr())) return *getippt;
    return wert_.date();
}

QDateTime Datumsfeld::dateTime() const {
    return QDateTime(date(), wert_.time());
}

void Datumsfeld::setDate(const QDate& datum) {
    wert_ = QDateTime(datum, wert_.time());
    zeige();
}

void Datumsfeld::setDateTime(const QDateTime& wert) {
    wert_ = wert;
    zeige();
}

void Datumsfeld::zeige() {
    const QString t = leer_.isValid() && wert_.date() == leer_ ? QString() : wert_.date().toString(Format);
    if (text() != t) setText(t);
}

void Datumsfeld::nimm(const QDate& datum) {
    const bool anders = datum != wert_.date();
    wert_ = QDateTime(datum, wert_.time());
    zeige();
    if (anders) emit datumBearbeitet(datum);
}

std::optional<QDate> Datumsfeld::pruefe() {
    if (!uebernimm()) return std::nullopt;
    return wert_.date();
}

bool Datumsfeld::uebernimm() {
    if (prueft_) return true;
    const QString gezeigt =
        leer_.isValid() && wert_.date() == leer_ ? QString() : wert_.date().toString(Format);
    if (text() == gezeigt) return true;
    if (const auto getippt = DeutschesDatum(text(), bezugsjahr())) {
        nimm(*getippt);
        return true;
    }
    // Refused: the box is named, then shows its date again.
    prueft_ = true;
    const QString getippt = text();
    zeige();
    dialoge::meldung(KeinGueltigesDatum(Bedienelementname(this), getippt), dialoge::Knoepfe::OK,
                     dialoge::Symbol::Ausruf, window() ? window()->windowTitle() : QString());
    prueft_ = false;
    return false;
}

bool Datumsfeld::nimmtDatum(const QDate& datum) {
    if (DatumInGrenzen(datum)) return true;
    dialoge::meldung(Datumsgrenzmeldung(Bedienelementname(this), datum), dialoge::Knoepfe::OK,
                     dialoge::Symbol::Ausruf, window() ? window()->windowTitle() : QString());
    return false;
}

void Datumsfeld::keyPressEvent(QKeyEvent* e) {
    mausfokus_ = false;
    const int taste = e->key();
    const bool alt = e->modifiers().testFlag(Qt::AltModifier);
    // F4 alone opens the calendar; Alt+F4 closes the window.
    if ((taste == Qt::Key_F4 && !alt) || (alt && (taste == Qt::Key_Down || taste == Qt::Key_Up))) {
        zeigeKalender();
        return;
    }
    if ((taste == Qt::Key_Up || taste == Qt::Key_Down) && !isReadOnly()) {
        // A box that shows no date starts at today, as its calendar does, never a day beside the zero date.
        if (uebernimm()) {
            const QDate neu = leer_.isValid() && wert_.date() == leer_
                                  ? DatumZeit::heute().datum()
                                  : wert_.date().addDays(taste == Qt::Key_Up ? 1 : -1);
            if (nimmtDatum(neu)) nimm(neu);
        }
        selectAll();
        return;
    }
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) uebernimm();
    QLineEdit::keyPressEvent(e);
}

void Datumsfeld::focusOutEvent(QFocusEvent* e) {
    mausfokus_ = false;
    // The popup of the calendar takes the focus for a while: the box is not left.
    if (!(kalenderrahmen_ && kalenderrahmen_->isVisible())) uebernimm();
    QLineEdit::focusOutEvent(e);
}

bool Datumsfeld::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == kalenderrahmen_ && ereignis->type() == QEvent::Hide) {
        if (QWidget* fenster = window(); fenster && fenster->isVisible()) fenster->activateWindow();
        setFocus(Qt::PopupFocusReason);
    }
    return QLineEdit::eventFilter(objekt, ereignis);
}

void Datumsfeld::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // The window system gives the focus of a click before the press arrives.
    mausfokus_ = e->reason() == Qt::MouseFocusReason;
}

void Datumsfeld::mousePressEvent(QMouseEvent* e) {
    const bool ganz = std::exchange(mausfokus_, false) || !hasFocus();
    QLineEdit::mousePressEvent(e);
    if (ganz && e->button() == Qt::LeftButton) {
        selectAll();
        ganzGewaehlt_ = true;
    }
}

void Datumsfeld::mouseReleaseEvent(QMouseEvent* e) {
    if (std::exchange(ganzGewaehlt_, false)) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

QCalendarWidget* Datumsfeld::calendarWidget() {
    if (kalender_) return kalender_;
    kalenderrahmen_ = new QFrame(this, Qt::Popup);
    kalenderrahmen_->setFrameShape(QFrame::Box);
    auto* l = new QVBoxLayout(kalenderrahmen_);
    l->setContentsMargins(1, 1, 1, 1);
    kalender_ = new QCalendarWidget(kalenderrahmen_);
    kalender_->setGridVisible(true);
    kalender_->setDateRange(FruehestesDatum(), SpaetestesDatum());
    DeutscherKalender(kalender_);
    kalender_->setAccessibleName(Bedienelementname(this));
    l->addWidget(kalender_);
    // However the calendar goes (a day picked, Escape, a click elsewhere), the box's window is active again
    // and the box has the focus.
    kalenderrahmen_->installEventFilter(this);
    auto gewaehlt = [this](const QDate& d) {
        kalenderrahmen_->hide();
        nimm(d);
    };
    connect(kalender_, &QCalendarWidget::clicked, this, gewaehlt);
    connect(kalender_, &QCalendarWidget::activated, this, gewaehlt);
    return kalender_;
}

void Datumsfeld::zeigeKalender() {
    if (!isEnabled() || isReadOnly()) return;
    if (!uebernimm()) return;
    QCalendarWidget* k = calendarWidget();
    k->setSelectedDate(wert_.date() == leer_ && leer_.isValid() ? DatumZeit::heute().datum() : wert_.date());
    kalenderrahmen_->adjustSize();
    // Below the box, or above it where the screen ends below; within the available screen.
    QPoint ort = mapToGlobal(QPoint(0, height()));
    if (const QRect r = VerfuegbareFlaeche(this, ort);
        r.isValid() && ort.y() + kalenderrahmen_->height() > r.bottom())
        ort.setY(mapToGlobal(QPoint(0, 0)).y() - kalenderrahmen_->height());
    PlatziereFenster(kalenderrahmen_, ort);
    kalenderrahmen_->show();
    k->setFocus(Qt::PopupFocusReason);
}
