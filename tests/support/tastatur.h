#pragma once
// A user's hands on the keyboard: every key goes where the window system sends it, to the control that has
// the keyboard focus (QApplication::focusWidget(): for an editable combo box the box itself, which hands the
// key to its text field), press and release each as an event of its own, the next key pressed before the
// last is released as fast typing does, Tab pressed while the last key is still down. And a date picked in
// a date box's calendar.

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QWidget>

#include "core/datumsfeld.h"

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

// Puts the keyboard focus on the control as a click does, in its active window.
inline void fokussiere(QWidget* w) {
    QWidget* fenster = w->window();
    if (QApplication::activeWindow() != fenster) {
        fenster->activateWindow();
        QApplication::processEvents();
    }
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

// A day of the date box's calendar clicked (the calendar opened by its button).
inline void waehleImKalender(Datumsfeld* feld, const QDate& tag) {
    feld->zeigeKalender();
    feld->calendarWidget()->setSelectedDate(tag);
    emit feld->calendarWidget()->clicked(tag);
    QApplication::processEvents();
}

}  // namespace tastatur
