#pragma once
// Zavevoz_Emaillogfile, the e-mail log window ("Email Logfile (Suche im Postausgang)"): the mails recorded in
// "Zavevoz_EmailLog.mdb", searched by document number, customer number or free text (subject, body,
// recipients, copies, blind copies), the newest first, at most 50 as plain text that can be copied (more are
// told with how to narrow the search). Callers set one of
// EmaillogZavevozsnummer, EmaillogKundennummer, EmaillogSuchtext (and empty the others) before opening it.

#include <QDialog>
#include <QString>

#include <vector>

#include "datastore/emaillog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

enum class Emaillogsuche { Zavevozsnummer, Kundennummer, Volltext };

struct Emaillogtreffer {
    std::vector<EmailLogSatz> zeilen;  // the newest first, at most the asked number
    bool mehr = false;                 // a further row matches
};
// The matching rows (document and customer number compare without regard to case; the free text is found
// literally anywhere in the columns). A missing log file is created empty. Throws datenbank::Fehler.
// `hoechstens` 0: the list's limit (listengrenze::Emaillog, 50).
Emaillogtreffer SucheEmailLog(Emaillogsuche art, const QString& text, int hoechstens = 0);

// The result text of the rows: date, numbers, recipients, copies, subject, attachments and the body as
// plain text, each mail closed by a line of 102 "*".
QString EmaillogText(const std::vector<EmailLogSatz>& zeilen);

class Zavevoz_Emaillogfile : public QDialog {
    Q_OBJECT
  public:
    static Zavevoz_Emaillogfile* instanz();
    static void entlade();
    // The opener: the shared instance modally, unloaded when it closes; while it is open, a nested opening
    // is refused with a message and changes nothing.
    static void Zeige();
    // Whether the shared instance is open (shown); a nested opening is then refused.
    static bool istOffen();

    int exec() override;
    // Runs the search and shows its result (or the message that nothing was found).
    void Suche_EmailLogfile(Emaillogsuche art, const QString& text);
    QString ergebnis() const;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    explicit Zavevoz_Emaillogfile(QWidget* eltern = nullptr);
    void Form_Load();
    void waehleKunde();

    QLineEdit* text49_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QToolButton* command7_ = nullptr;
    QPlainTextEdit* richTextBox1_ = nullptr;
    QPushButton* command1_ = nullptr;
};
