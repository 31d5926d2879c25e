#pragma once
// The company window "Mandant konfigurieren / wechseln": lists the eight companies, renames a company, sets
// the folder of one that does not exist yet, saves the list, creates a new company's folder (empty with the
// base files, or as a copy of the current data folder) and switches to a company (AktiviereMandant,
// core/mandanten.h). One shared instance, shown modally.

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class Zavevoz_Mandant : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Mandant* instanz();

    // Loads companies 0 to 7 into GeladeneMandanten and fills ListView1.
    void ZeigeMandanten();

    // While a new company's folder is made, the window cannot be closed.
    void reject() override;

  protected:
    // Each showing starts like a freshly loaded window: companies listed, no row selected.
    void showEvent(QShowEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

  private:
    explicit Zavevoz_Mandant(QWidget* eltern = nullptr);
    void Form_Load();
    void FuelleListe();
    void WaehleZeile(QTreeWidgetItem* zeile);
    void Text2_KeyUp();
    void Text3_KeyUp();
    void Command2_Click();
    void Command3_Click();
    int gewaehlterIndex() const;
    bool KopiereAlleDaten(const QString& ziel);
    bool LegeLeerAn(const QString& ziel);
    void Beschaeftigt(bool an);

    QWidget* inhalt_ = nullptr;
    QTreeWidget* listView1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QFrame* frame2_ = nullptr;
    QLabel* groesse_[4] = {};  // Label25 .. Label28
    bool beschaeftigt_ = false;
    bool wechselt_ = false;  // a change of the chosen row asks about what was typed
};
