#pragma once
// The company overview panel Frame1 of the main window ("Firmenübersicht"): the year and years-back choosers,
// the three monthly statistics (incoming orders, net revenue, open receivables) with their list ListView2,
// the chart Graph1 and the year forecast Frame4, and the dunning of the open receivables. The main window
// builds it through the opener ErstelleFirmenuebersicht and reaches it through Uebersichtsbereich; the panel
// asks the main window for what lies outside it through Hauptformdienste.
//
// Each control's objectName is its name in the program (Combo2, Command26, ListView2 …); handlers are named
// control_Event. The rules live in monatsstatistik, statistikliste, monatsgrafik and hochrechnung.

#include <QFrame>
#include <QPoint>
#include <QString>

#include <initializer_list>

#include "core/listenumfang.h"
#include "core/uebersichtsbereich.h"
#include "overview/umsatzrangliste.h"

class Diagramm;
class Kombinationsfeld;
class Listenfeld;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
namespace datenbank {
class Fehler;
}

class Firmenuebersicht : public Uebersichtsbereich {
    Q_OBJECT
  public:
    Firmenuebersicht(QWidget* eltern, Hauptformdienste dienste);

    // Opening the panel (Command11 of the main window) and the dunning preset (Command8).
    void Command11_Click() override;
    void Command8_Click() override;
    // A chart that shows nothing (the dunning view, "Grafik nicht anzeigen") is hidden and gives its room to
    // the list: the row above the list moves up to the chart's top, the list grows by as much.
    void ordneAn() override;

    // The choosers: a year chosen (or typed and confirmed with Enter), a number of years back chosen, the
    // chart switched off or on, the chart's mode.
    void Combo2_Click();
    void Combo2_KeyUp(int taste);
    void Combo4_Click();
    void Check2_MouseUp();
    void Command25_Click();
    // The monthly statistics 1 to 3 and the rankings 4 and 5.
    void Command26_Click();
    void Command27_Click();
    void Command28_Click();
    void Command29_Click();
    void Command30_Click();
    // Runs the statistic AktuelleStatistik again.
    void FuehreAktuelleStatistikAus();

    // The list: a row chosen (a click, the keys, type-ahead, Tab into the list; none after a rebuild),
    // double-clicked or Enter, a mouse button released over it.
    void ListView2_ItemClick();
    void ListView2_DblClick();
    void ListView2_MouseUp(Qt::MouseButton knopf, const QPoint& global);
    // "Mahnen" and "Listeninhalt drucken".
    void Command31_Click();
    void Command32_Click();
    // A click on the chart shows or hides the forecast (current year only).
    void Graph1_Click();

    // Fills ListView2 from GeladeneAuftraege.
    void ZeigeListView2(const Listenumfang& umfang = {});
    // The rankings' lists: entries 1..anzahl of the article ranking, the folded and ranked customers.
    void ZeigeArtikelListView2(int anzahl);
    void ZeigeKundenListView();
    // The ranked articles of the last run.
    const std::vector<Artikelumsatz>& artikelumsaetze() const { return artikelumsatzliste_; }
    // The forecast box of the current year.
    void Hochrechnungsfunktion();

    // The document of the row the list has chosen while it lists documents (statistics 1 to 3).
    Belegwahl gewaehlterBeleg() const override;

    Diagramm* Graph1() const { return graph1_; }
    Listenfeld* ListView2() const { return listView2_; }
    QFrame* Frame4() const { return frame4_; }

  protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void baueSteuerelemente();
    void legeAus();
    // Shows the panel on the current year (two years back), the year box with that many years, newest first.
    void zeigeAktuellesJahr(int jahreImAuswahlfeld);
    void passeSchriftEin(std::initializer_list<const char*> namen);
    // Algorithms of a monthly statistic run (1, 2 or 3).
    void monatsstatistik(qint16 statistik);
    // Refills the open receivables without the chart, then shows the stored chart choice again.
    void zeigeOffeneForderungenOhneGrafik();
    void meldeFehler(const datenbank::Fehler& f);
    // Names the positions a ranking counted nowhere because a value is no number (the first 20, then their
    // number).
    void meldeNichtGezaehlt(const QStringList& hinweise);
    // The start of a ranking run (4 or 5); returns the year.
    int beginneRangliste(qint16 statistik, const QString& beschriftung);
    void endeRangliste();
    // One sign of life of ProgressBar1 (it cycles from 100 back to 1).
    void lebenszeichen();
    template <class T>
    T* neu(const char* name, QWidget* eltern = nullptr);

    Hauptformdienste dienste_;
    Kombinationsfeld* combo2_ = nullptr;
    Kombinationsfeld* combo4_ = nullptr;
    QCheckBox* check2_ = nullptr;
    Diagramm* graph1_ = nullptr;
    Listenfeld* listView2_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label16_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QPushButton* command31_ = nullptr;
    QFrame* frame4_ = nullptr;
    std::vector<Artikelumsatz> artikelumsatzliste_;
    int lebenszeichen_ = 0;
};
