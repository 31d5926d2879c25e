#pragma once
// Zavevoz_Lagerwert, "Lagerwerte (EK*Lagerstand)": every stock article grouped by product group with its
// stock value, a subtotal per group and the value of all articles, built once per opening; "Lagerwerte
// drucken" prints the list. Modal, no hand-over values, changes no data. In employee mode purchase prices and
// values are left out.

#include <QDialog>

#include <memory>
#include <vector>

#include "core/datensaetze.h"
#include "stock/lagerwert.h"

class QLabel;
class Listenfeld;

class Zavevoz_Lagerwert : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Lagerwert* instanz();
    static void entlade();
    // The opener: the shared instance built and shown modally, unloaded when it closes.
    static void ZeigeLagerwert();

    // Builds the list from the stock articles and the product groups in memory.
    void Form_Load();
    void Command3_Click();  // "Lagerwerte drucken"

    const std::vector<Lagerartikel>& artikel() const { return *artikel_; }
    const std::vector<Lagerwertzeile>& zeilen() const { return *zeilen_; }

  private:
    explicit Zavevoz_Lagerwert(QWidget* eltern = nullptr);
    void baue();

    std::shared_ptr<std::vector<Lagerartikel>> artikel_;
    std::shared_ptr<std::vector<Lagerwertzeile>> zeilen_;
    Listenfeld* listView1_ = nullptr;
    QLabel* hinweis_ = nullptr;
};
