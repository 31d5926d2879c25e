#pragma once
// The chart control Graph1 of the company overview, drawn with Qt Charts. The statistics set it up through
// the operations of the original chart component: clear, display setting, suspend and resume redrawing,
// title, font size, number of series, points per series, current series, point value and caption, series name
// and style number, second caption, draw, refresh and mode. Series and points count from 1.
//
// Display setting 0 shows nothing, 2 the data drawn last. The style number picks a series' colour; the mode
// picks the kind of chart (0 bars, 1 lines, 2 horizontal bars) and redraws what is shown. A click on the
// chart is reported by geklickt().

#include <QChartView>
#include <QString>
#include <QStringList>

#include <vector>

class Diagramm : public QChartView {
    Q_OBJECT
  public:
    explicit Diagramm(QWidget* eltern = nullptr);

    // Clear: no series, no title; the chart shows nothing until the next draw.
    void leeren();
    void setzeAnzeige(int wert);
    int anzeige() const { return anzeige_; }
    // Suspended (true) while the data are set, so nothing flickers.
    void setzeNeuzeichnenAus(bool aus);

    void setzeTitel(const QString& titel) { titel_ = titel; }
    const QString& titel() const { return titel_; }
    void setzeSchriftgroesse(int punkte) { schriftgroesse_ = punkte; }
    void setzeReihenanzahl(int n);
    int reihenanzahl() const { return int(reihen_.size()); }
    void setzePunktanzahl(int n);
    int punktanzahl() const { return punkte_; }
    // The series the point operations act on.
    void setzeAktuelleReihe(int reihe) { aktuelleReihe_ = reihe; }
    void setzePunktwert(int punkt, double wert);
    void setzePunktbeschriftung(int punkt, const QString& text);
    // The value text of a point of the current series, shown when the pointer rests on its bar.
    void setzeWerttext(int punkt, const QString& text);
    void setzeReihenname(int reihe, const QString& name);
    void setzeReihenstil(int reihe, int stil);
    void setzeUnterschrift(const QString& text) { unterschrift_ = text; }
    // Lays the chart out from the data set.
    void zeichne();
    // Repaints the control.
    void aktualisiere();
    int modus() const { return modus_; }
    void setzeModus(int modus);

    // What was set (nothing for a series or point that does not exist).
    double punktwert(int reihe, int punkt) const;
    QString punktbeschriftung(int reihe, int punkt) const;
    QString werttext(int reihe, int punkt) const;
    QString reihenname(int reihe) const;
    int reihenstil(int reihe) const;
    const QString& unterschrift() const { return unterschrift_; }
    // Whether the chart shows data now (drawn with display setting 2).
    bool zeigtDaten() const { return gezeigt_; }
    // The captions of the categories as the chart shows them (shortened, their lines joined by "\n").
    const QStringList& gezeigteKategorien() const { return gezeigteKategorien_; }

    // The colour of a style number.
    static QColor farbeFuer(int stil);

  signals:
    void geklickt();

  protected:
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

  private:
    struct Reihe {
        QString name;
        int stil = 0;
        std::vector<double> werte;
        QStringList beschriftungen;
        QStringList werttexte;
    };
    Reihe* reihe(int nr);
    const Reihe* reihe(int nr) const;
    void baueDiagramm();
    void ersetzeDiagramm();

    std::vector<Reihe> reihen_;
    int punkte_ = 0;
    int aktuelleReihe_ = 1;
    int anzeige_ = 0;
    int modus_ = 0;
    int schriftgroesse_ = 8;
    QString titel_, unterschrift_;
    bool gezeigt_ = false;
    QStringList gezeigteKategorien_;
};
