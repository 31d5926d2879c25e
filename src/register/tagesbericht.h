#pragma once
// The sums of the daily and monthly payments report: the invoices and credit notes paid in a period, one row
// per payment kind (compared exactly, letter case counting) in the order the kinds first appear, with the
// number of documents and the sums of their gross and net amounts (credit notes are stored negative and lower
// them). Each document counts with its amounts to the cent as it was billed and paid, so that the sums equal
// the cash receipts and the cash book. Documents without a payment kind have a row of their own; no document
// is left out.

#include <QString>

#include <vector>

#include "core/datensaetze.h"

struct Tagesberichtzeile {
    QString zahlart;  // "" for the documents without a payment kind
    int anzahl = 0;
    double bruttobetrag = 0;
    double nettobetrag = 0;
};

// The rows of the documents in the order given (the report loads them sorted by payment kind).
std::vector<Tagesberichtzeile> SummiereZahlungen(const std::vector<ZavevozSatz>& belege);
// The totals over the rows, to the cent.
Tagesberichtzeile Tagesberichtsumme(const std::vector<Tagesberichtzeile>& zeilen);

// The caption of a payment kind in the report; "(ohne Zahlart)" for the empty one.
QString Zahlartbezeichnung(const QString& zahlart);

// The period text "05. März 2024" of a day, or "März 2024" of the month.
QString Berichtszeitraum(const QDate& tag, bool monat);
