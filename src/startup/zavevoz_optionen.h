#pragma once
// The list font window "Ansicht und Optionen": chooses or resets the font of every list view
// (ListenSchriftart, ListenSchriftgroesse; settings "Font" and "FontSize"), shows it on a sample list and
// saves each change at once. One shared instance, shown modally.

#include <QDialog>
#include <QtGlobal>

class QLabel;
class QPushButton;
class QTreeWidget;

// A font size in points as the whole number stored in ListenSchriftgroesse: halves go to the even number
// (10,5 → 10; 11,5 → 12), the result is kept within 1 to 999.
qint16 Listenschriftgroesse(double punkte);

class Zavevoz_Optionen : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Optionen* instanz();

    // Empties the sample list and fills it: columns "ID", "Spalte 1" to "Spalte 3", rows 1 to 5.
    void ZeichneTabelle();

  protected:
    // Each showing fills the sample list in the window's own font and shows the stored list font.
    void showEvent(QShowEvent* ereignis) override;

  private:
    explicit Zavevoz_Optionen(QWidget* eltern = nullptr);
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void ZeigeMusterschrift();
    void Speichere();

    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QTreeWidget* listView1_ = nullptr;
};
