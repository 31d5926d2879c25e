#pragma once
// A pop-up menu as a screen reader meets it: `handlung` runs once on the menu in front, from inside the
// menu's own event loop, as soon as it is shown with a current entry (or, should none become current, after a
// generous limit, so that the test fails on what it reads instead of waiting for ever). The handling closes
// or chooses.

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

#include <functional>

class Menuebeobachter {
  public:
    explicit Menuebeobachter(std::function<void(QMenu*)> handlung) : handlung_(std::move(handlung)) {
        uhr_.start();
        takt_.setInterval(5);
        QObject::connect(&takt_, &QTimer::timeout, [this] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m || (!m->activeAction() && uhr_.elapsed() < 5000)) return;
            takt_.stop();
            gesehen_ = true;
            handlung_(m);
        });
        takt_.start();
    }
    bool gesehen() const { return gesehen_; }

  private:
    std::function<void(QMenu*)> handlung_;
    QElapsedTimer uhr_;
    QTimer takt_;
    bool gesehen_ = false;
};
