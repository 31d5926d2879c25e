#pragma once
// The status window of the fiscal client: one text box, the log of every exchange with the fiscal register
// service, newest entry on top. Modeless; it stays open (shown or hidden) until the process ends.

#include <QString>
#include <QWidget>

namespace htmltext {
class Reichtextfeld;
}

class frm_EFSTAClient : public QWidget {
    Q_OBJECT
  public:
    // The one shared instance, created on first use (not shown).
    static frm_EFSTAClient* instanz();

    // Inserts the text at the very top of the log (line breaks CR LF or LF).
    void FuegeObenEin(const QString& text);
    // Replaces the whole log.
    void SetzeLog(const QString& text);
    QString LogText() const;
    // Length of the log text in characters.
    qsizetype LogLaenge() const;

    htmltext::Reichtextfeld* RichTextBox1() const { return richTextBox1_; }

  private:
    explicit frm_EFSTAClient(QWidget* eltern = nullptr);
    htmltext::Reichtextfeld* richTextBox1_ = nullptr;
};
