#pragma once
// A user's hands on the keyboard: every key goes where the window system sends it, to the control that has
// the keyboard focus (QApplication::focusWidget(): for an editable combo box the box itself, which hands the
// key to its text field), press and release each as an event of its own, the next key pressed before the
// last is released as fast typing does, Tab pressed while the last key is still down. And a date picked in
// a date box's calendar.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "core/datumsfeld.h"
#include "platform/dialoge.h"

namespace tastatur {

// The control the keyboard types into now.
inline QWidget* fokus() {
    return QApplication::focusWidget();
}

// The key code of a typed character: digits and letters by their key, any other by its character.
inline int tastencode(QChar c) {
    if (c == u'\t') return Qt::Key_Tab;
    return int(c.toUpper().unicode());
}

inline void druecke(int taste, const QString& text = {}, Qt::KeyboardModifiers umschalt = Qt::NoModifier) {
    QWidget* w = fokus();
    if (!w) return;
    QKeyEvent e(QEvent::KeyPress, taste, umschalt, text);
    QApplication::sendEvent(w, &e);
}

inline void lasseLos(int taste, const QString& text = {}, Qt::KeyboardModifiers umschalt = Qt::NoModifier) {
    QWidget* w = fokus();
    if (!w) return;
    QKeyEvent e(QEvent::KeyRelease, taste, umschalt, text);
    QApplication::sendEvent(w, &e);
}

// A key pressed and released.
inline void taste(int code, const QString& text = {}, Qt::KeyboardModifiers umschalt = Qt::NoModifier) {
    druecke(code, text, umschalt);
    lasseLos(code, text, umschalt);
}

// Types the text fast: each key is pressed before the one before it is released. With `dannTab` the last key
// is still down when Tab is pressed (last key pressed, Tab pressed, both released), so that Tab's press
// moves the focus on before the last release.
inline void tippe(const QString& text, bool dannTab = false) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        druecke(tastencode(text[i]), QString(text[i]));
        if (i > 0) lasseLos(tastencode(text[i - 1]), QString(text[i - 1]));
    }
    if (dannTab) druecke(Qt::Key_Tab);
    if (!text.isEmpty()) lasseLos(tastencode(text.back()), QString(text.back()));
    if (dannTab) lasseLos(Qt::Key_Tab);
    QApplication::processEvents();
}

// Selects what the focused box holds (Ctrl+A, as a user does before typing over it).
inline void allesWaehlen() {
    taste(Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
}

// Makes the control's window the active one, as the window system does for the window a user works in.
inline void aktiviere(QWidget* w) {
    QWidget* fenster = w->window();
    QElapsedTimer t;
    t.start();
    // The window system hands the activation over late on a busy machine (a popup just closed): a generous
    // limit only a dead window misses.
    while (QApplication::activeWindow() != fenster && t.elapsed() < 10000) {
        fenster->raise();
        fenster->activateWindow();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Puts the keyboard focus on the control as a click does, in its active window.
inline void fokussiere(QWidget* w) {
    aktiviere(w);
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

// A left click at a point of the control as the window system delivers it: the window active, the focus
// given by the click (for a control that takes it), then the press and the release.
inline void klicke(QWidget* w, const QPoint& p) {
    aktiviere(w);
    // A button gets the focus with its press from the program's application object, which leaves the box
    // being edited first (core/eingabeabschluss), as it does with the window system's press.
    if ((w->focusPolicy() & Qt::ClickFocus) && !qobject_cast<QAbstractButton*>(w))
        w->setFocus(Qt::MouseFocusReason);
    QMouseEvent druck(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(w, &los);
    QApplication::processEvents();
}

// Text dragged from elsewhere (another program) and dropped onto the control at a point, as the window system
// delivers it: enter, move, drop, wherever the focus is. The control a drop reaches is the text field of an
// editable combo box and the viewport of a text box. False when the control does not take it.
inline bool lasseFallen(QWidget* w, const QString& text, QPoint p = {}) {
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) w = c->lineEdit();
    if (auto* t = qobject_cast<QAbstractScrollArea*>(w)) w = t->viewport();
    if (p.isNull()) p = QPoint(std::max(2, w->width() - 4), w->height() / 2);
    QMimeData daten;
    daten.setText(text);
    QDragEnterEvent hinein(p, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &hinein);
    if (!hinein.isAccepted()) return false;
    QDragMoveEvent ueber(p, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ueber);
    QDropEvent ab(QPointF(p), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ab);
    QApplication::processEvents();
    return ab.isAccepted();
}

// The window's close box clicked, as the window system reports it: a close of the window itself.
inline void schliessfeld(QWidget* fenster) {
    // A click of the user's of its own, as the window system reports it from the top of the event loop.
    dialoge::beginneVorgang();
    QCloseEvent e;
    if (QWindow* w = fenster->windowHandle())
        QApplication::sendEvent(w, &e);
    else
        fenster->close();
    QApplication::processEvents();
}

// Alt+F4: the keys reach the focused control first (they must not act there), then the window system closes
// the window as its close box does.
inline void altF4(QWidget* fenster) {
    taste(Qt::Key_F4, {}, Qt::AltModifier);
    if (fenster->isVisible()) schliessfeld(fenster);
}

// A day of the date box's calendar clicked (the calendar opened by its button).
inline void waehleImKalender(Datumsfeld* feld, const QDate& tag) {
    feld->zeigeKalender();
    feld->calendarWidget()->setSelectedDate(tag);
    emit feld->calendarWidget()->clicked(tag);
    QApplication::processEvents();
}

}  // namespace tastatur
