#pragma once
// Saving a touch-register sale as an invoice: the next number of the invoice range, the stock of the lines,
// the document row and its positions and, for a sale to a customer, his turnover from his invoices as stored,
// all in one write transaction over the global settings file, the article file, the stock journal, the
// document file and the customer file. A failure anywhere leaves counter, stock, journal and
// documents as they were, and the sale in memory as it was.

#include <QString>
#include <QtGlobal>

#include <stdexcept>

#include "register/kassenverkauf.h"

namespace kasse {

// Payment kind of the sale (the register's option buttons 0..3).
enum class Zahlung : qint16 { Bar = 0, ECKarte = 1, Kreditkarte = 2, Unbezahlt = 3 };
// What the document stores as zahlart: "Bar", "EC-Karte", "Kreditkarte", "" for an unpaid sale.
QString Zahlarttext(Zahlung z);

// Whether a document of that kind books stock under the settings WannLagerBuchung and
// LagerBuchungBeiGutschrift.
bool BuchtLager(qint16 belegart);
// Some line of the sale has a quantity and unbooked stock (menge <> 0, aktiv 0).
bool HatUnbuchteZeilen();

// Why the register may not save a sale now, or "" when it may: with the cash-receipt obligation a sale would
// get no cash receipt, with the cash book on it would get no cash-book entry (the register's save does
// neither). The main window hides "Schnellbeleg" then; the register still edits its keys.
QString Sperrgrund();

// A save refused for a reason of its own (no invoice range, every number taken); the text says why.
class Speicherfehler : public std::runtime_error {
  public:
    explicit Speicherfehler(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

  private:
    QString text_;
};

struct Verkauf {
    QString kundennummer;  // "" = anonymous cash sale; else the customer is the working customer
    Zahlung zahlung = Zahlung::Bar;
    bool lagerBuchen = false;
    QString benutzer;  // bearbeiter
};

struct Gespeichert {
    QString nummer;
    QString mindestbestand;  // names below their minimum stock, each followed by CR LF ("" none)
};

// Writes the sale: draws the invoice number (a number another document carries is skipped), books the stock
// of the unbooked lines when asked ("Verkauf" with the negated quantity; a booked line gets aktiv 1), fills
// the working document (JetztZavevozSpeichernSchnellKasse's record) and writes it with its lines whose
// quantity is not 0. Afterwards the working document holds the saved invoice. Throws Speicherfehler (also
// with the Sperrgrund) or datenbank::Fehler; then nothing is stored and the working document and lines are as
// before.
Gespeichert SpeichereVerkauf(const Verkauf& v);

// The invoice record of a sale in the working document: art 1, the number, the customer (a copy of the
// working customer's address, or "Barverkauf"), today, the payment kind and the sums as the boxes show them
// (two decimals); erloes = net − the unrounded purchase value.
void FuelleBeleg(const Verkauf& v, const QString& nummer, const Summen& summen);

}  // namespace kasse
