#pragma once
// How the order editor opens: the mode the hand-over values of the shared state ask for, and the working
// document, its positions and its customer prepared for that mode (the data side of the editor's load; the
// window then shows the working document in its controls).
//
// Modes, decided in this order: Duplizieren (BelegKopieren = 1, WeiterfuehrenVon empty), Weiterfuehren
// (BelegKopieren = 1 and WeiterfuehrenVon set: a copy converted into WeiterfuehrenZuBelegart), Bearbeiten
// (DatensatzBearbeiten = 1), Neu (NeueBelegart). Merged positions (ZusammenfuehrungPositionszaehler >= 1) are
// taken over after the mode's own steps.

#include <QString>

#include <optional>
#include <vector>

#include "core/aufzaehlungen.h"
#include "core/datensaetze.h"
#include "core/datumzeit.h"

// The mode the hand-over values ask for (Duplizieren, Weiterfuehren, Bearbeiten or Neu; the merge is told
// by IstZusammenfuehrung).
Oeffnungsmodus BestimmeOeffnungsmodus();
bool IstZusammenfuehrung();

// The history lines the opening writes.
QString KopieVermerk(const DatumZeit& jetzt);             // CR LF "per 'Beleg duplizieren' erstellt am " …
QString WeiterfuehrungVermerk(const QString& quelle);     // CR LF "Beleg weitergeführt von " …
QString ZusammenfuehrungVermerk(const QString& nummern);  // "Zusammengeführt aus :" CR LF numbers

// The kind of a merged document: merged invoices give a delivery note; delivery notes, offers and order
// confirmations an invoice; any other kind keeps `sonst`.
qint16 ZielDerZusammenfuehrung(const QString& belegart, qint16 sonst);

// Whether a kind has its entry in the kind list and its number range (element kind + 1 named).
bool HatNummernkreis(qint16 art);
// The number a new document of the kind will most likely get: prefix & next number & suffix.
QString Nummernvorschau(qint16 art);

// Whether the document is taxable by its customer: a document without customer number is; otherwise the
// working customer must have taxable turnover (a customer that no longer exists has none).
bool IstSteuerbarerBeleg();

// What the window does after the data is prepared.
struct Eroeffnung {
    Oeffnungsmodus modus = Neu;
    bool zusammengefuehrt = false;  // merged positions were taken over
    qint16 art = 0;                 // kind the kind list shows
    bool artWaehlbar = true;        // the kind list stays enabled (not for a stored document)
    // Bearbeiten: the document and its positions as stored, before the opening changed anything.
    std::optional<ZavevozSatz> gespeichert;
    std::vector<PositionSatz> gespeichertePositionen;
    // Not empty: the editor does not open; the message and its title say why.
    QString fehler;
    QString fehlertitel;
    bool ok() const { return fehler.isEmpty(); }
};

// Prepares the working document (element 100000 of GeladeneAuftraege), Positionen and the working customer
// for the mode: loads the stored document, its positions and its customer; for copies, conversions and new
// documents reloads the number ranges, puts the number preview into auftragsnummer and today's date and time
// into the dates; writes the history lines; clears the booked marks of a copy and its payment, print, mail
// and dunning marks; takes merged positions over. Zero dates of a document not yet stored become `jetzt` (a
// stored document keeps them). Sets DatensatzBearbeiten to 0 for copies and NeueBelegart to the kind. A
// document number that no document has, a kind without number range or an unreadable file refuse the opening
// (nothing shown half-filled).
Eroeffnung BereiteBelegVor(const DatumZeit& jetzt);
