#include "platform/auswahlfeld.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

namespace dialoge {

namespace {

// Opening the list from the line edit's own press would let the release close it again at once (and choose
// the row under the pointer): the press is handed to the box at its arrow instead, whose handling keeps the
// list open.
class Listenklick : public QObject {
  public:
    explicit Listenklick(QComboBox* box) : QObject(box), box_(box) {}

  protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        const QEvent::Type art = ereignis->type();
        if (art != QEvent::MouseButtonPress && art != QEvent::MouseButtonRelease &&
            art != QEvent::MouseButtonDblClick)
            return false;
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (maus->button() != Qt::LeftButton) return false;
        if (art != QEvent::MouseButtonRelease && box_->isEnabled() && !box_->view()->isVisible()) {
            const QPointF pfeil(box_->width() - 3, box_->height() / 2.0);
            QMouseEvent druck(QEvent::MouseButtonPress, pfeil, box_->mapToGlobal(pfeil), Qt::LeftButton,
                              Qt::LeftButton, maus->modifiers());
            QApplication::sendEvent(box_, &druck);
        }
        return true;
    }

  private:
    QComboBox* box_;
};

}  // namespace

void OeffneListeBeiKlick(QComboBox* box) {
    if (!box || !box->lineEdit()) return;
    box->lineEdit()->installEventFilter(new Listenklick(box));
}

}  // namespace dialoge
