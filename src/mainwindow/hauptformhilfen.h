#pragma once
// Small helpers the main window's source files share.

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include "core/einstellungsspeicher.h"

namespace hauptform {

// Line break in texts the program stores and shows.
inline const QString Zeilenumbruch = QStringLiteral("\r\n");

// A program setting of the company ("Deduziz"); empty when it is missing.
inline QString einstellung(const QString& schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString());
}

// The hourglass while something runs; the arrow again afterwards (or earlier with aus()).
class Sanduhr {
  public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { aus(); }
    void aus() {
        if (an_) QApplication::restoreOverrideCursor();
        an_ = false;
    }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

  private:
    bool an_ = true;
};

// The hourglass over one window only (its own mouse pointer), while it waits for a modal window it opened:
// that window shows its own pointer.
class Fenstersanduhr {
  public:
    explicit Fenstersanduhr(QWidget* fenster) : fenster_(fenster) { fenster_->setCursor(Qt::WaitCursor); }
    ~Fenstersanduhr() { fenster_->unsetCursor(); }
    Fenstersanduhr(const Fenstersanduhr&) = delete;
    Fenstersanduhr& operator=(const Fenstersanduhr&) = delete;

  private:
    QWidget* fenster_;
};

inline void fett(QWidget* w, bool an) {
    QFont f = w->font();
    f.setBold(an);
    w->setFont(f);
}

// A button's caption in the largest font size up to the usual one in which it fits the button also when bold
// (the filter buttons change their captions by view and turn bold when chosen).
inline void passeBeschriftungEin(QAbstractButton* k) {
    QFont f = k->font();
    const bool istFett = f.bold();
    f.setPointSizeF(QApplication::font(k).pointSizeF());
    f.setBold(true);
    const int platz = k->width() - 8;
    while (f.pointSizeF() > 6.5 && QFontMetrics(f).horizontalAdvance(k->text()) > platz)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    f.setBold(istFett);
    k->setFont(f);
}

}  // namespace hauptform
