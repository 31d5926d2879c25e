#pragma once
// A picture box of the article editor (Image1(i)): shows a picture scaled into its frame (a placeholder when
// it holds none), takes dropped files and reports a double-click.

#include <QImage>
#include <QLabel>

class Bildfeld : public QLabel {
    Q_OBJECT
  public:
    explicit Bildfeld(QWidget* eltern = nullptr);

    // Shows the picture (a null picture: the placeholder).
    void zeigeBild(const QImage& bild);
    const QImage& bild() const { return bild_; }

  signals:
    // The first local file of a drop.
    void dateiAbgelegt(const QString& pfad);
    void doppelklick();

  protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void zeichne();
    QImage bild_;
};
