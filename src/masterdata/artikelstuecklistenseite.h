#pragma once
// The bill-of-materials page of the article editor Zavevoz_Artikelform: Check4 ("the article is a set"),
// the frame Frame6 (shown while Check4 is ticked) with the position list ListView2 and the weight of the
// components Text18. The editor puts its position buttons into knopfzeile() and enables them from the
// signals: positionenGezeigt after each ZeigeStueckliste (the assembly button for any position),
// positionGewaehlt whenever the row the list shows chosen changes (delete and plus/minus; slot 0: none).

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QTreeWidget;

class Artikelstuecklistenseite : public QWidget {
    Q_OBJECT
  public:
    explicit Artikelstuecklistenseite(QWidget* eltern = nullptr);

    // Rebuilds ListView2 from the used slots of Stuecklistenpositionen and Text18 from their weight.
    void ZeigeStueckliste();
    // StueckListeCodieren with this page's Check4.
    void StueckListeCodieren();
    // The slot of the row the list shows chosen, taken into GewaehlteStuecklistenposition when a position
    // button acts (0: none chosen).
    int gewaehlterPlatz();

    QCheckBox* Check4() const { return check4_; }
    QGroupBox* Frame6() const { return frame6_; }
    QTreeWidget* ListView2() const { return listView2_; }
    QLineEdit* Text18() const { return text18_; }
    QHBoxLayout* knopfzeile() const { return knopfzeile_; }

  signals:
    void positionenGezeigt(int anzahl);
    void positionGewaehlt(int slot);

  private:
    void ListView2_Click(int zeile);

    QCheckBox* check4_ = nullptr;
    QGroupBox* frame6_ = nullptr;
    QTreeWidget* listView2_ = nullptr;
    QLineEdit* text18_ = nullptr;
    QHBoxLayout* knopfzeile_ = nullptr;
};
