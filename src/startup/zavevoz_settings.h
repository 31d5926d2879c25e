#pragma once
// The program settings window "Programmeinstellungen" (Netzwerk und Performance): the alternative data folder
// for the next start ("programmverzeichnis"), two performance switches stored at once ("100Fonts",
// "ZavevozsVorschau"), and the settings export "Settings.reg" for other workstations with its import there
// ("Einstellungen laden ..."). One shared instance, shown modally.

#include <QDialog>
#include <QList>
#include <QString>

#include <utility>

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
    // The data folder as "Speichern" would write it right after the opening: it writes only a change of it.
    QList<std::pair<QString, QString>> verzeichnisGeladen_;
    QString gespeichertesVerzeichnis() const;
};
