#pragma once
// Helpers of the window tests: typing into a text box key by key, as a user does.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

// Sends a key press and release for each character, as typing does (the box emits textEdited).
inline void tippe(QWidget* feld, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(feld, &druck);
        QCoreApplication::sendEvent(feld, &los);
    }
}

// Selects the whole text with Ctrl+A, then types the new text over it.
inline void ueberschreibe(QWidget* feld, const QString& text) {
    QKeyEvent alles(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(feld, &alles);
    if (text.isEmpty()) {
        QKeyEvent weg(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(feld, &weg);
        return;
    }
    tippe(feld, text);
}
