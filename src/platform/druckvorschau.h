#pragma once
// The preview of a page list: one page at a time with zoom and page navigation, and the buttons "Drucken",
// "Speichern", "Öffnen" and "Schließen" as the toolbar switches allow. Vorschau is the widget (it can sit
// inside another window, as in the template designer); Vorschaufenster is the window Dokument::Preview()
// opens.

#include <QImage>
#include <QWidget>

#include <memory>

#include "platform/druck.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace druck {

// What the preview needs besides the pages: title, printer preset, proposed file, toolbar.
struct Vorschauangaben {
    QString titel;
    QString drucker;
    qint16 kopien = 1;
    QString dateiname;
    int exporttyp = 2;  // 1 ".vpe", 2 ".pdf"
    int zoom = 0;       // percent; 0: the whole page
    Werkzeugleiste werkzeuge;
};
Vorschauangaben vorschauangaben(const Dokument& dokument);

class Seitenflaeche;

class Vorschau : public QWidget {
    Q_OBJECT
  public:
    enum class Zoomart { GanzeSeite, Seitenbreite, Prozent };

    explicit Vorschau(QWidget* eltern = nullptr);
    ~Vorschau() override;

    void setzeAngaben(const Vorschauangaben& angaben);
    // The pages shown (nullptr: none); the page shown stays when it still exists.
    void setzeSeiten(std::shared_ptr<const Seitenliste> seiten);
    bool hatSeiten() const { return seiten_ && !seiten_->seiten.empty(); }
    const Seitenliste* seiten() const { return seiten_.get(); }

    int seite() const { return seite_ + 1; }  // 1-based
    int seitenzahl() const { return seiten_ ? static_cast<int>(seiten_->seiten.size()) : 0; }
    void zeigeSeite(int seite);  // 1-based, clamped
    Zoomart zoomart() const { return zoomart_; }
    double zoomProzent() const;  // effective zoom in percent
    void setzeZoom(Zoomart art, double prozent = 100);
    void vergroessern();
    void verkleinern();

    // The buttons' actions; false when nothing was printed, saved or opened.
    bool drucken();
    bool speichern();
    bool oeffnen();

  signals:
    void schliessenAngefordert();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void aktualisiere();
    // A zoom typed into the box: taken (10 to 800 %), or refused with a message and the zoom in use shown.
    void nimmGetipptenZoom();
    void passeZoomAn();
    void ordneLeisteAn();

    std::shared_ptr<const Seitenliste> seiten_;
    Vorschauangaben angaben_;
    int seite_ = 0;
    Zoomart zoomart_ = Zoomart::GanzeSeite;
    double prozent_ = 100;

    QToolButton* drucken_ = nullptr;
    QToolButton* speichern_ = nullptr;
    QToolButton* oeffnen_ = nullptr;
    QToolButton* erste_ = nullptr;
    QToolButton* vorige_ = nullptr;
    QSpinBox* seitenfeld_ = nullptr;
    QLabel* seitenzahlText_ = nullptr;
    QToolButton* naechste_ = nullptr;
    QToolButton* letzte_ = nullptr;
    QToolButton* kleiner_ = nullptr;
    QComboBox* zoomfeld_ = nullptr;
    QToolButton* groesser_ = nullptr;
    QToolButton* schliessen_ = nullptr;
    QWidget* navigation_ = nullptr;
    QWidget* zoomteil_ = nullptr;
    QHBoxLayout* reihe1_ = nullptr;
    QHBoxLayout* reihe2_ = nullptr;
    QHBoxLayout* reihe3_ = nullptr;
    QScrollArea* bereich_ = nullptr;
    Seitenflaeche* flaeche_ = nullptr;
};

// The window of Dokument::Preview(); closes itself on "Schließen" and is deleted when closed.
class Vorschaufenster : public QWidget {
    Q_OBJECT
  public:
    explicit Vorschaufenster(QWidget* eltern = nullptr);
    Vorschau& vorschau() { return *vorschau_; }

  private:
    Vorschau* vorschau_ = nullptr;
};

// Renders one page at a zoom (pixels per cm) onto white, as the preview shows it.
QImage SeitenBild(const Seite& seite, double pixelProCm);

}  // namespace druck
