#pragma once
// A user's hand on a list: a click on a row (also with Ctrl), a double-click, a key pressed and released in
// the list (arrows, Enter, a letter for type-ahead), Tab into the list. The events go to the list as the
// window system delivers them; the list's window is shown.

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <thread>

namespace listenbedienung {

// The middle of the row's first cell that shows (a hidden key column has no place on the screen) and is no
// check box (a click on a box ticks it and chooses no row).
inline QPoint mitte(QAbstractItemView* liste, int zeile) {
    const QAbstractItemModel* m = liste->model();
    liste->scrollTo(m->index(zeile, 0, liste->rootIndex()));
    for (int s = 0; s < m->columnCount(liste->rootIndex()); ++s) {
        const QModelIndex i = m->index(zeile, s, liste->rootIndex());
        const QRect r = liste->visualRect(i);
        const bool kaestchen =
            (m->flags(i) & Qt::ItemIsUserCheckable) && i.data(Qt::CheckStateRole).isValid();
        if (r.width() > 2 && r.height() > 0 && !kaestchen) return r.center();
    }
    return liste->visualRect(m->index(zeile, 0, liste->rootIndex())).center();
}

inline void maus(QAbstractItemView* liste, QEvent::Type art, const QPoint& punkt, Qt::MouseButton knopf,
                 Qt::KeyboardModifiers tasten) {
    const QPoint global = liste->viewport()->mapToGlobal(punkt);
    const Qt::MouseButtons gedrueckt =
        art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(knopf);
    QMouseEvent e(art, QPointF(punkt), QPointF(global), knopf, gedrueckt, tasten);
    QApplication::sendEvent(liste->viewport(), &e);
}

// A click on the row (with the left button unless told), as press and release.
inline void klicke(QAbstractItemView* liste, int zeile, Qt::KeyboardModifiers tasten = Qt::NoModifier,
                   Qt::MouseButton knopf = Qt::LeftButton) {
    const QPoint p = mitte(liste, zeile);
    maus(liste, QEvent::MouseButtonPress, p, knopf, tasten);
    maus(liste, QEvent::MouseButtonRelease, p, knopf, tasten);
}

// A double-click on the row: press, release, the second press as a double-click, release.
inline void doppelklicke(QAbstractItemView* liste, int zeile) {
    const QPoint p = mitte(liste, zeile);
    maus(liste, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::NoModifier);
    maus(liste, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoModifier);
    maus(liste, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::NoModifier);
    maus(liste, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoModifier);
}

// A key pressed and released in the list.
inline void taste(QAbstractItemView* liste, int code, const QString& text = {},
                  Qt::KeyboardModifiers tasten = Qt::NoModifier) {
    QKeyEvent druck(QEvent::KeyPress, code, tasten, text);
    QApplication::sendEvent(liste, &druck);
    QKeyEvent los(QEvent::KeyRelease, code, tasten, text);
    QApplication::sendEvent(liste, &los);
}

// Type-ahead: the first letters of a row typed in the list.
inline void tippe(QAbstractItemView* liste, const QString& text) {
    for (QChar c : text) taste(liste, c.toUpper().unicode(), QString(c));
}

// The row Qt's type-ahead stands on after `text` is typed in the column `spalte` from the row `von` (the
// first key starts a new search below the current row; a run of the same key steps on).
inline int nachTippen(QAbstractItemView* liste, int spalte, int von, const QString& text) {
    const QAbstractItemModel* m = liste->model();
    const int n = m->rowCount(liste->rootIndex());
    QString eingabe;
    int aktuell = von;
    for (qsizetype i = 0; i < text.size(); ++i) {
        eingabe += text[i];
        const bool weiter = i == 0 || eingabe.count(eingabe.back()) == eingabe.size();
        const int start = weiter ? (aktuell + 1 < n ? aktuell + 1 : 0) : aktuell;
        const auto treffer = m->match(m->index(start, spalte, liste->rootIndex()), Qt::DisplayRole, eingabe,
                                      1, Qt::MatchStartsWith | Qt::MatchWrap);
        if (!treffer.isEmpty()) aktuell = treffer.first().row();
    }
    return aktuell;
}

// Type-ahead to the row: the shortest start of its text in the current column that takes Qt's search there
// from the current row, typed as one search (a search of its own, however soon after the last). The text
// typed; empty when no start of the row's text leads there (nothing typed).
inline QString tippeZu(QAbstractItemView* liste, int zeile) {
    const int spalte = std::max(liste->currentIndex().column(), 0);
    const int von = liste->currentIndex().row();
    const QString ziel = liste->model()->index(zeile, spalte, liste->rootIndex()).data().toString();
    QString text;
    for (qsizetype n = 1; n <= ziel.size() && text.isEmpty(); ++n)
        if (nachTippen(liste, spalte, von, ziel.left(n)) == zeile) text = ziel.left(n);
    if (text.isEmpty()) return text;
    const int vorher = QApplication::keyboardInputInterval();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The first key starts a search of its own (the interval since the last key is over), the next add to
        // it.
        if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
        QApplication::setKeyboardInputInterval(i == 0 ? 0 : 1000000);
        tippe(liste, text.mid(i, 1));
    }
    QApplication::setKeyboardInputInterval(vorher);
    return text;
}

// The window active, as it is some time before a user's Tab: a window just shown or a menu just closed gets
// its activation through the window system, late on a busy machine. Whether it became active.
inline bool aktiviere(QWidget* fenster) {
    if (!fenster->isActiveWindow()) {
        fenster->activateWindow();
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fenster->isActiveWindow() && std::chrono::steady_clock::now() < bis)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return fenster->isActiveWindow();
}

// Tab into the list of the active window: it gets the focus as from the key (a list without a current row
// makes its first row current).
inline void tabHinein(QAbstractItemView* liste) {
    aktiviere(liste->window());
    liste->setFocus(Qt::TabFocusReason);
    if (!liste->hasFocus()) {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(liste, &e);
    }
}

}  // namespace listenbedienung
