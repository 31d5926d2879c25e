#pragma once
// Zavevoz_Newsletter, the modal window "Newsletter Versand": collects the e-mail addresses of all customers
// or of an article's buyers (newsletter.h), shows them, reports addresses without "@" or "." once per run,
// optionally splits them into groups of a chosen size and opens one mail draft per list with the addresses in
// blind copy. "Newsletter (Emails BCC öffnen)" is enabled only after a list run and until a choice changes.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class Kombinationsfeld;

class Zavevoz_Newsletter : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Newsletter* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void ZeigeNewsletter();

    void Form_Load();
    int exec() override;

    void ErmittleNewsletter();
    void ErmittleNewsletterAusArtikelUmsatz();
    void Command3_Click();  // "Email-Liste generieren"
    void Command2_Click();  // "Newsletter (Emails BCC öffnen)"
    void cmd_durchsuchen_Click();
    void cmd_loeschen_Click();

  private:
    explicit Zavevoz_Newsletter(QWidget* eltern = nullptr);
    // Ticks the buyer list (Check2) or the customer list (Check5): the two always show opposite states.
    void waehleKaeuferliste(bool kaeufer);
    // The result of a run: the address box, the error message, the mail button.
    void zeigeErgebnis(bool vollstaendig, const QString& anzeige, const QString& fehler);

    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QCheckBox* check5_ = nullptr;
    QLineEdit* txtArtikel_ = nullptr;
    QLineEdit* text1_ = nullptr;
    Kombinationsfeld* comboJahr_ = nullptr;
    QPushButton* cmdDurchsuchen_ = nullptr;
    QToolButton* cmdLoeschen_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPlainTextEdit* richTextBox1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label4_ = nullptr;
};
