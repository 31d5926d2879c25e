#pragma once
// Zavevoz_Lagerbestand, "Lagerbestand / Bestellvorschläge": the stock articles with stock, minimum stock and
// order proposal, narrowed by stock level and supplier; ticked rows print as an order list, the view prints
// as a list report or goes to a CSV file. Modal, no hand-over values, changes no data. Each showing loads the
// suppliers and lists all stock articles afresh.

#include <QDialog>

#include <memory>
#include <vector>

#include "core/datensaetze.h"
#include "datastore/artikel.h"
#include "stock/lagerbestand.h"

class QCheckBox;
class QPushButton;
class Kombinationsfeld;
class Listenfeld;

namespace lagerbestandfenster {
class Haekchenmodell;
}

class Zavevoz_Lagerbestand : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Lagerbestand* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void ZeigeLagerbestand();

    // Activation: the suppliers into both lists (an empty entry first), then all stock articles.
    void Form_Activate();
    // Fills the list from the articles of the filter; the rows start unticked.
    void Show_Artikel_S(const Artikelfilter& filter);

    void Command2_Click();   // stock below 3
    void Command3_Click();   // stock below the minimum
    void Command5_Click();   // all stock articles
    void Combo1_Click();     // a supplier number chosen
    void Combo2_Click();     // a supplier name chosen
    void Check1_Click();     // tick all rows
    void Check2_Click();     // untick all rows
    void Command1_Click();   // order list of the ticked rows
    void Command20_Click();  // list report of the view
    void Command6_Click();   // CSV export of the view

    Bestandsfilter bestandsfilter() const { return bestandsfilter_; }
    // The articles listed, element i at index i - 1.
    const std::vector<Lagerartikel>& artikel() const { return *artikel_; }
    // Ticks of the rows (list order).
    bool istAngehakt(int zeile) const;
    void setzeHaken(int zeile, bool an);
    // The element numbers of the ticked rows in list order.
    std::vector<int> angehakteElemente() const;

  protected:
    void showEvent(QShowEvent* ereignis) override;
    // Space in the list ticks or unticks the current row.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    explicit Zavevoz_Lagerbestand(QWidget* eltern = nullptr);
    void baue();
    void filtere(Bestandsfilter filter);
    void alleHaken(bool an);

    Bestandsfilter bestandsfilter_ = Bestandsfilter::Alle;
    std::shared_ptr<std::vector<Lagerartikel>> artikel_;
    Listenfeld* listView1_ = nullptr;
    lagerbestandfenster::Haekchenmodell* haekchen_ = nullptr;
    Kombinationsfeld* combo1_ = nullptr;
    Kombinationsfeld* combo2_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
};
