#pragma once
// Zavevoz_Webshop, the modal window "Webshop Administration": the web shop's FTP account and address (each
// change stored in the settings at the key's release), the choice between HTML and plain web texts, the FTP
// test, the upload of the shop's database and of the product pictures (stoppable between two pictures), the
// clean-up of pictures no article names, and the shop's address in the browser. The runs are in webshop.h;
// while one runs, the window keeps painting and cannot be closed.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace webshop {
struct Ablauf;
}

class Zavevoz_Webshop : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Webshop* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void ZeigeWebshop();

    void Form_Load();
    int exec() override;

    void Command1_Click();   // "Datenbank hochladen"
    void Command4_Click();   // "Bilder hochladen" / "Upload abbrechen"
    void Command2_Click();   // "verwaiste Bilder löschen"
    void Command5_Click();   // "FTP Test"
    void Command19_Click();  // "Shop aufrufen"
    void Check1_Click();

    // The address Text3 shows while the setting "ShopURL" is empty.
    static QString Standardadresse();

  protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void reject() override;

  private:
    explicit Zavevoz_Webshop(QWidget* eltern = nullptr);
    void baueOberflaeche();
    webshop::Ablauf ablauf();
    void laufBeginnt();
    void laufEndet();
    void haengeAn(const QString& text);
    void stelleVoran(const QString& text);

    QGroupBox* frame1_ = nullptr;
    QLineEdit* text1_ = nullptr;   // host folder
    QLineEdit* text2_ = nullptr;   // FTP host
    QLineEdit* text28_ = nullptr;  // login
    QLineEdit* text29_ = nullptr;  // password
    QLineEdit* text3_ = nullptr;   // shop address
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command19_ = nullptr;
    QPlainTextEdit* richTextBox1_ = nullptr;
    QProgressBar* progressBar2_ = nullptr;
    QLabel* label8_ = nullptr;
    bool laeuft_ = false;
};
