/*
 * Helpers that each create one control on the given parent, set its object name from a Latin-1
 * string and return it, so the page builders need one call per control. The parent owns what is
 * created.
 */
#pragma once
// Controls the editors' pages build alike: named boxes, captions with their buddy, buttons.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "core/steuerelemente.h"

namespace formbaustein {

inline QLineEdit* feld(const char* name, QWidget* eltern, int breite = 0) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    // A width of zero or less leaves the width to the layout.
    if (breite > 0) f->setFixedWidth(breite);
    return f;
}

inline QLabel* beschriftung(const QString& text, QWidget* fuer, QWidget* eltern, const char* name = nullptr) {
    auto* l = new QLabel(text, eltern);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(fuer);
    return l;
}

inline Kombinationsfeld* kombination(const char* name, QWidget* eltern) {
    auto* k = new Kombinationsfeld(eltern);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

inline QPushButton* knopf(const QString& text, const char* name, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    // Off, so the button does not become the default button when it takes focus.
    k->setAutoDefault(false);
    return k;
}

}  // namespace formbaustein
