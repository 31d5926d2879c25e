#pragma once
// The e-mail log: one row of `Email` in "Zavevoz_EmailLog.mdb" for every e-mail sent for a document. Rows are
// only appended.

#include <QString>
#include <QtGlobal>

#include <vector>

#include "core/datumzeit.h"
#include "core/satzfelder.h"

// One row of `Email`.
struct EmailLogSatz {
    QString kundennummer;
    QString auftragsnummer;
    DatumZeit datum;
    QString email;
    QString cc;
    QString bcc;
    QString betreff;
    QString anlagen;  // the three attachment entries joined by CR LF (two line breaks also when empty)
    QString inhalt;
    qint16 ReserveInt = 0;
    QString ReserveTxt;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const EmailLogSatz&, const EmailLogSatz&) = default;
};

template <>
const std::vector<Satzfeld<EmailLogSatz>>& Satzfelder<EmailLogSatz>();

// The row for the working document (GeladeneAuftraege[100000]) and AusgehendeEmail, dated now.
EmailLogSatz BaueEmailLogSatz();
// Appends that row; creates the log file when missing. Failures throw datenbank::Fehler.
void SchreibeEmailLog();
// Appends the given row (ReserveInt 1 marks a mail that was not sent).
void SchreibeEmailLog(const EmailLogSatz& satz);
