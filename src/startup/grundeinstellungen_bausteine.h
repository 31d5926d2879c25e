#pragma once
// Small builders of the basic settings window's controls (zavevoz_grundeinstellungen*.cpp): every control
// gets its name, every input its label as buddy.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

#include "core/textfeld.h"

namespace grundeinstellungen {

inline QLineEdit* textfeld(const QString& name, QWidget* eltern) {
    auto* t = new QLineEdit(eltern);
    t->setObjectName(name);
    // A stored text is shown and stored whole, however long.
    OhneLaengengrenze(t);
    return t;
}

// A label for an input; the input takes its text as accessible name.
inline QLabel* beschriftung(const QString& text, QWidget* fuer, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setTextFormat(Qt::PlainText);
    if (fuer) l->setBuddy(fuer);
    return l;
}

inline QCheckBox* schalter(const QString& name, const QString& text, QWidget* eltern) {
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(name);
    return c;
}

inline QGroupBox* rahmen(const QString& name, const QString& titel, QWidget* eltern) {
    auto* g = new QGroupBox(titel, eltern);
    g->setObjectName(name);
    return g;
}

inline QPushButton* knopf(const QString& name, const QString& text, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(name);
    k->setAutoDefault(false);
    return k;
}

// A hint in a smaller, muted font that wraps.
inline QLabel* hinweis(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText).darker(130));
    l->setPalette(p);
    return l;
}

// Sets the text of a box the user types in, with the caret after it.
inline void setzeText(QLineEdit* feld, const QString& text) {
    feld->setText(text);
    feld->setCursorPosition(int(text.size()));
}

}  // namespace grundeinstellungen

namespace grundeinstellungen {

// A check box whose caption wraps inside a layout: it asks for the height its caption needs at the width the
// layout gives it.
class Mehrzeilenschalter : public QCheckBox {
  public:
    Mehrzeilenschalter(const QString& name, const QString& text, QWidget* eltern) : QCheckBox(text, eltern) {
        setObjectName(name);
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override {
        const QRect r = fontMetrics().boundingRect(QRect(0, 0, std::max(breite - rand(), 20), 10000),
                                                   Qt::TextWordWrap, text());
        return std::max(r.height(), QCheckBox::sizeHint().height()) + 2;
    }
    QSize sizeHint() const override {
        // One line where the window has room for it (a 1024×768 screen has for each caption of the options).
        const int breite = std::min(fontMetrics().horizontalAdvance(text()) + rand() + 4, 480);
        return {breite, heightForWidth(breite)};
    }
    QSize minimumSizeHint() const override { return {rand() + 120, QCheckBox::sizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString beschriftung = opt.text;
        opt.text.clear();
        const int kasten = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this);
        QStyleOptionButton anzeiger = opt;
        anzeiger.rect = QRect(0, 1 + (fontMetrics().height() - kasten) / 2, kasten,
                              style()->pixelMetric(QStyle::PM_IndicatorHeight, &opt, this));
        p.drawPrimitive(QStyle::PE_IndicatorCheckBox, anzeiger);
        const QRect feld = rect().adjusted(rand(), 1, 0, 0);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(feld, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, beschriftung);
        if (hasFocus()) {
            QStyleOptionFocusRect fokus;
            fokus.initFrom(this);
            fokus.rect = p.boundingRect(feld, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, beschriftung);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, fokus);
        }
    }
    bool hitButton(const QPoint& punkt) const override { return rect().contains(punkt); }

  private:
    // Room of the box and the gap before the caption.
    int rand() const {
        QStyleOptionButton opt;
        opt.initFrom(this);
        return style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this) +
               style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
    }
};

}  // namespace grundeinstellungen
