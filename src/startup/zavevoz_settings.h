#pragma once
// The program settings window "Programmeinstellungen" (Netzwerk und Performance): the alternative data folder
// for the next start ("programmverzeichnis"), two performance switches stored at once ("100Fonts",
// "ZavevozsVorschau"), and the settings export "Settings.reg" for other workstations with its import there
// ("Einstellungen laden ..."). One shared instance, shown modally.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class Zavevoz_Settings : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Settings* instanz();

  protected:
    // Each showing reads the three settings afresh.
    void showEvent(QShowEvent* ereignis) override;

  private:
    explicit Zavevoz_Settings(QWidget* eltern = nullptr);
    void Form_Load();
    void Check2_Click();
    void Check3_Click();
    void Command1_Click();
    void Command2_Click();  // "Einstellungen laden ...": the import of a Settings.reg
    void Command3_Click();

    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
};
