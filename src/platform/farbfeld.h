#pragma once
// A colour swatch that is a button: it shows its colour, and a click, Space, Enter and a screen reader's
// press all emit clicked() (the caller then opens the colour dialog of dialoge). The colour is also the
// property "farbe".

#include <QColor>
#include <QToolButton>

namespace dialoge {

class Farbfeld : public QToolButton {
    Q_OBJECT
  public:
    explicit Farbfeld(QWidget* eltern = nullptr);

    QColor farbe() const { return farbe_; }
    void setzeFarbe(const QColor& farbe);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QColor farbe_ = Qt::black;
};

}  // namespace dialoge
