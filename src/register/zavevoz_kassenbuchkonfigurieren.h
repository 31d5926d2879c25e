#pragma once
// Zavevoz_KassenbuchKonfigurieren, the modal configuration of the cash book: the switch "KassenbuchAktiv"
// (written at each click; it cannot be turned off while the book holds a balance), the company text
// "EFSTA_Firmierung" (stored by "Schließen", in force at once; Escape and the close box ask when it was
// changed) and the rule, set by the receipt obligation, of which cash
// payments reach the book by themselves (shown, not changed here).

#include <QDialog>
#include <QList>
#include <QString>

#include <utility>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;

class Zavevoz_KassenbuchKonfigurieren : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_KassenbuchKonfigurieren* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void ZeigeKonfiguration();

    // Reads the three settings and the balance; a switched-on book shows the notice here, before the window.
    void Form_Load();
    int exec() override;

  private:
    explicit Zavevoz_KassenbuchKonfigurieren(QWidget* eltern = nullptr);
    void Schalter_Click();
    // The untick: "KassenbuchAktiv" is written "0" only while the balance as stored now is 0; otherwise the
    // box is ticked again, locked, and the user told.
    void schalteAus();
    void ZeigeBelegregel();
    void Schliessen_Click();
    // The company text as shown, its lines ended by CR LF as stored.
    QString firmierung() const;

    QCheckBox* check_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QPlainTextEdit* txtFirmierung_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    // The company text as the opening showed it: "Schließen" writes it only when the user changed it.
    QList<std::pair<QString, QString>> firmierungGeladen_;
};
