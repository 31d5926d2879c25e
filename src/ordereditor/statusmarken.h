#pragma once
// Rules of the order editor's status tab as plain functions: the history lines of the payment and archive
// marks, the cash-receipt rule (a document counts as paid only when its registered cash receipts cover its
// gross amount), the cash-book amounts of a cash payment, and the reminder dates typed by the user.

#include <QString>

#include <optional>

#include "core/datumzeit.h"

// The history lines; `datum` is today's date as "dd.mm.yyyy".
QString BezahltZeile(const QString& datum, const QString& zahlart);  // "bezahlt am D per K" ("bezahlt am D")
QString KomplettBezahltZeile(const QString& datum, const QString& zahlart);
QString ArchiviertZeile(const QString& datum);
QString BezahltRueckgaengigZeile(const QString& datum);
// The line of a cash receipt made from the editor: "<date-time> Barbeleg erstellen: <kind> <amount>
// BelegNr.: <number>" and " (<remark>)" when there is one.
QString BarbelegZeile(const DatumZeit& zeitpunkt, const QString& zahlart, double betrag,
                      const QString& barbelegnummer, const QString& bemerkung);
// The history text with one more line (CR LF before it).
QString MitHistorienzeile(const QString& historie, const QString& zeile);

// The amounts of the stored row of a document.
struct GespeicherteBetraege {
    bool vorhanden = false;  // a row with the number exists
    double brutto = 0;       // bruttobetrag (negative for a credit note)
    double abschlag = 0;     // the cash receipts made for it
};
// Reads them from "Zavevoz_Zavevoz.mdb"; a missing file or number gives vorhanden false. Throws
// datenbank::Fehler, and KeineZahlGespeichert for an amount stored as a word.
GespeicherteBetraege LeseGespeicherteBetraege(const QString& auftragsnummer);

// How the cash-receipt rule judges a document.
enum class Barbelegpruefung {
    Erlaubt,           // the receipts cover the gross amount (both rounded to the cent)
    NichtGespeichert,  // the document was never saved: no receipt can belong to it
    BetragGeaendert,   // the amount in the window differs from the stored one (receipts are made for that)
    OhneBetrag,        // a gross amount of 0 (refused for cash, card and credit-card payments)
    Offen,             // receipts and gross amount differ
};
// `bruttoImFenster` is the gross amount as the save would store it (negative for a credit note).
Barbelegpruefung PruefeBarbelege(const GespeicherteBetraege& gespeichert, double bruttoImFenster,
                                 bool nullVerweigern);
// The refusal message of the rule ("" for Erlaubt).
QString Barbelegmeldung(Barbelegpruefung p);

// The gross amount the save stores for the totals of the window: a credit note's is negative.
double GespeichertesBrutto(qint16 belegart, double brutto);

// The cash-book entry of a cash payment: a positive gross amount is taken in, a negative one (a credit note)
// is paid out and kept negative in Abgang.
struct Kassenbuchbetraege {
    double zugang = 0;
    double abgang = 0;
};
Kassenbuchbetraege BarzahlungImKassenbuch(double brutto);
QString BarzahlungBuchungstext(const QString& auftragsnummer);  // "Ausgangsrechnung " + number

// A reminder date as typed: empty (or the "00:00:00" a write leaves in an empty box) is no date (the zero
// date); a text the one date reader takes (core/datumseingabe.h) is that day, a stored date shown with its
// time of day that point in time; anything else is unreadable (nothing).
std::optional<DatumZeit> LeseMahndatum(const QString& text);
