#pragma once
// The sums of the daily and monthly payments report: what was taken in a period, one row per payment kind
// (compared exactly, letter case counting) in the order of the kinds, with the number of payments and the
// sums of their gross and net amounts (refunds of credit notes are negative and lower them). A payment is one
// stored: a cash receipt of the period (also a part payment, on the day it was taken) or, for an invoice or
// credit note paid in the period (zahldatum), the part of it no receipt took, whatever its down payment
// (abschlag) holds. Each counts to the cent, so that the sums equal the cash receipts and the cash book, and
// the net parts of one document's payments add up to its net: a payment's net is the share of the net that
// all paid up to it holds, less the share of what was paid before it. Payments without a kind have a row of
// their own; none is left out.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "register/belegprotokoll.h"

// One payment taken: its kind, its amount and the net the amount holds. A payment whose amount is stored as
// a text that is no number (a receipt's betrag, a document's abschlag) is counted nowhere and named: `beleg`
// says which ("Barbeleg 7", "Beleg RE-5"), `keineZahl` what is stored.
struct Zahlungseingang {
    QString zahlart;
    double bruttobetrag = 0;
    double nettobetrag = 0;
    QString auftragsnummer;  // the document paid
    QString beleg{};
    QString keineZahl{};
};

// The payments of a period: every receipt among `barbelege` with an amount (zero receipts aside) by its kind;
// then of each document of `bezahlt` (invoices and credit notes whose payment date lies in the period) the
// part its receipts of every day did not take, bruttobetrag less their amounts, by the document's kind. Each
// takes its share of its document's net after the document's receipts before it, in the order they were
// taken (`beleg` finds the stored document, `barbelegeDes` every receipt of a document number; without a
// document, or without a gross amount, the net is the amount). Sorted by kind in German order (stable). An
// amount that is no number (a receipt's, a document's gross or net, a receipt the rest is reckoned from)
// gives a payment with keineZahl, which no sum counts.
std::vector<Zahlungseingang> Zahlungseingaenge(
    const std::vector<KommunikationSatz>& barbelege, const std::vector<ZavevozSatz>& bezahlt,
    const std::function<std::optional<ZavevozSatz>(const QString&)>& beleg,
    const std::function<std::vector<KommunikationSatz>(const QString&)>& barbelegeDes);

struct Tagesberichtzeile {
    QString zahlart;  // "" for the documents without a payment kind
    int anzahl = 0;
    double bruttobetrag = 0;
    double nettobetrag = 0;
};

// The rows of the payments in the order given (Zahlungseingaenge sorts them by payment kind); payments whose
// amount is no number are left out of them (the report names them on rows of their own).
std::vector<Tagesberichtzeile> SummiereZahlungen(const std::vector<Zahlungseingang>& zahlungen);
// How many documents the payments belong to.
int AnzahlBelege(const std::vector<Zahlungseingang>& zahlungen);
// The totals over the rows, to the cent.
Tagesberichtzeile Tagesberichtsumme(const std::vector<Tagesberichtzeile>& zeilen);

// The caption of a payment kind in the report; "(ohne Zahlart)" for the empty one.
QString Zahlartbezeichnung(const QString& zahlart);

// The period text "05. März 2024" of a day, or "März 2024" of the month.
QString Berichtszeitraum(const QDate& tag, bool monat);
