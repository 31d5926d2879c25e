#pragma once
// Small helpers the main window's source files share.

#include <QApplication>
#include <QFont>
#include <QWidget>

namespace hauptform {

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

inline void fett(QWidget* w, bool an) {
    QFont f = w->font();
    f.setBold(an);
    w->setFont(f);
}

}  // namespace hauptform
