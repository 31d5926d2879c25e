#pragma once
// Zavevoz_Email_Anhang, the mail-link dialog: an e-mail to the working customer (GeladeneKunden[50000]) in
// the default mail program, with optional copy and blind-copy addresses. "Email senden" leaves the
// "mailto:" link in MailtoLink (the main window opens it); any other close empties it. The blind copy is
// remembered in the setting "Bcc" when "merken" is ticked.

#include <QDialog>
#include <QList>
#include <QString>

#include <utility>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "mailto:" + address, "?cc=" + copy, "&bcc=" / "?bcc=" + blind copy. Each address is percent-encoded (only
// "@", "," and ";" stay as typed), so no text can add fields such as "&body=" or "&attach=".
QString BaueMailtoLink(const QString& adresse, const QString& cc, const QString& bcc);

class Zavevoz_Email_Anhang : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Email_Anhang* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes.
    static void Zeige();

    int exec() override;
    void done(int ergebnis) override;

  private:
    explicit Zavevoz_Email_Anhang(QWidget* eltern = nullptr);
    void Form_Load();
    void Command10_Click();

    QLineEdit* text4_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QPushButton* command10_ = nullptr;
    QPushButton* command1_ = nullptr;
    bool gesendet_ = false;
    // The blind copy as the opening showed it: a close writes it only when the user changed it.
    QList<std::pair<QString, QString>> bccGeladen_;
};
