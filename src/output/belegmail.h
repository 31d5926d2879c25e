#pragma once
// Hand-over of a rendered document to the mail roads: the output entry (GibZavevozAus) calls
// `SendeBelegmail` for its two mail modes; the mail module installs it. While nothing is installed, nothing
// is sent and the call answers NichtGesendet.

#include <QString>
#include <QtGlobal>

#include "core/fenster.h"

struct Belegmail {
    qint16 modus = 0;  // EmailSmtp (3, account roads of the mail settings) or EmailMapi (4, the mail program)
    QString arbeitsdatei;  // the rendered document (the workstation's working file, PDF)
    QString dateiname;     // its name as an attachment: kind + "_" + number + ".pdf"
    QString kopie;  // the SMTP roads first copy the working file here: data folder + "pdf/" + dateiname
    QString html;   // the body of AusgehendeEmail as HTML; on the SMTP road with the PayPal link in place
};

// What became of a document mail.
enum class Mailzustellung {
    NichtGesendet,  // not sent (the roads told why)
    Gesendet,       // sent (or handed to the mail program)
    Ungewiss,  // the whole message went out and the server's answer was lost: it may have arrived; it was not
               // sent again, and the user was told
};

// Sends the document as described by AusgehendeEmail, Emailkonto and `mail`. Failures are shown by the mail
// roads themselves.
Oeffner<Mailzustellung(const Belegmail&)>& SendeBelegmail();
