#pragma once
// The rules of issuing a cash receipt, apart from the dialog frm_Barbeleg: the amount check, the partial
// payment, and storing a receipt with its cash-book entry.

#include <QString>

#include <optional>

#include "core/datensaetze.h"

namespace barbeleg {

// The reference that selects the zero-receipt layout.
inline const QString Nullbelegreferenz = QStringLiteral("Nullbeleg/Monatsbeleg/Jahresbeleg");

enum class Betragsfehler {
    Keiner,
    NichtNumerisch,      // letters, several commas, empty
    Uebersteigt,         // more than the open amount (to the cent)
    FalschesVorzeichen,  // a payment against a credit note or a refund against an invoice
};

struct Betragspruefung {
    Betragsfehler fehler = Betragsfehler::Keiner;
    double betrag = 0;
    QString text;  // the text with "." taken as ","
};

// Reads an amount typed into the amount box: every "." counts as the decimal comma; an optional sign, digits
// and at most one comma, nothing else. A valid amount has the sign of the open amount (0 is always valid)
// and, rounded to the cent, no greater magnitude.
Betragspruefung PruefeBetrag(const QString& text, double offen);

// The message for a refused amount (empty for Betragsfehler::Keiner).
QString Betragsmeldung(const Betragspruefung& p, double offen);

// Less than the open amount, compared by magnitude to the cent: a partial payment (or a partial refund).
bool IstTeilbetrag(double betrag, double offen);

// The remark of a partial payment: the remark, " | " when it is not empty, and "Teilbetrag (Zavevozssumme = "
// + the open amount + ")".
QString MitTeilbetragsvermerk(const QString& bemerkung, double offen);

// The open amount as the amount box shows it: two decimals, decimal comma, no thousands separator
// ("1234,50").
QString BetragImFeld(double betrag);

// Gross amount and amount paid are equal to the cent.
bool IstVollstaendigBezahlt(double bruttobetrag, double abschlag);

// Whether a receipt enters the cash book: the cash book is on ("KassenbuchAktiv" "1"), the amount is not 0
// and the payment kind is "Barzahlung".
bool GehtInsKassenbuch(const QString& zahlart, double betrag);

struct GespeicherterBarbeleg {
    qint32 barbelegnummer = 0;
    std::optional<KassenbuchSatz> kassenbuch;  // the entry written, when the receipt entered the cash book
    QString kassenbuchfehler;                  // why the entry could not be written after the receipt was
};

// Appends the receipt to the receipt log and, when it goes into the cash book, its entry ("BarbelegNr.: " +
// number, a payment in Zugang, a refund unchanged in Abgang, the balance built on the newest entry). The cash
// book's write lock is taken before the receipt row is written, so a cash book or receipt log that another
// workstation holds stops the receipt before anything is stored (datenbank::Fehler).
GespeicherterBarbeleg SpeichereBarbeleg(const QString& auftragsnummer, const QString& zahlart, double betrag,
                                        const QString& referenz, const QString& benutzer);

}  // namespace barbeleg
