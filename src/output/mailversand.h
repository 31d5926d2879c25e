#pragma once
// Mail sending through the company's mail account (Emailkonto): the document mail of the output entry (the
// slot SendeBelegmail) and the test mail of the basic settings (SendeEmail). Two account roads, chosen by
// Bee_ativiert: 0 the plain road (server "host[:port]", port 25 by default, one second attempt after a
// failed send), 1 the road with a chosen connection (Bee_SSL: plain, STARTTLS or SSL; Bee_Port;
// Bee_Authentication), one attempt. Both go over SMTP (platform/netz): STARTTLS whenever the server offers
// it, required whenever a password is sent, certificates checked. The mail program's road writes a draft
// message with the document attached and opens it. Every failure is told in a message box with the server,
// the port and the cause; nothing is sent when an address is not usable or an attachment is missing. The
// password is never shown or written.

#include <QString>

#include <functional>

#include "output/belegmail.h"

// The document mail: mode EmailMapi writes the draft and opens it in the mail program, EmailSmtp sends it
// through the account road (the one exchange, platform/austausch.h): a second try of the plain road only when
// the server did not take the message (a failure before its end, or its refusal); a message that went out
// whole and whose answer was lost is never sent again: the user is told that it may have arrived.
Mailzustellung SendeDokumentmail(const Belegmail& mail);

// The test mail: AusgehendeEmail as plain text, its attachments when set, no document. True when sent.
bool SendeEmail();

// The folder of the mail program's drafts: "Deduziz-Entwuerfe" in this user's own temporary area
// (systemdienste::eigenerTemporaererOrdner), never the data folder.
QString Entwurfsordner();

// While an object lives, the mail roads report their progress (0 to 100) to this function (the print
// dialog's bar).
class Mailfortschritt {
  public:
    explicit Mailfortschritt(std::function<void(int prozent)> anzeige);
    ~Mailfortschritt();
    Mailfortschritt(const Mailfortschritt&) = delete;
    Mailfortschritt& operator=(const Mailfortschritt&) = delete;

  private:
    std::function<void(int)> vorher_;
};
