#pragma once
// The customer editor's sales history: every document of a customer with its amounts and the sum line
// "Realumsatz", and the detailed list of every position of those documents. The documents and positions are
// loaded into lists of the history's own: the shared arrays (GeladeneAuftraege, Positionen and the sums the
// loaders set), which an open order editor works on, are the same afterwards.

#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/datensaetze.h"
#include "core/listenfeld.h"

namespace verkaufshistorie {

// Kinds whose net amount makes the turnover: invoices and credit notes (stored with negative amounts).
constexpr bool ZaehltZumUmsatz(qint16 art) {
    return art == 1 || art == 3;
}

struct Summen {
    double brutto = 0, netto = 0, rabatt = 0, abschlag = 0, erloes = 0;
    QStringList ausgelassen;  // the amounts stored as a word, left out (KeineZahlHinweis)
};

struct Historie {
    std::vector<ZavevozSatz> belege;  // in the order the file returns them
    Summen summen;                    // over the invoices and credit notes
};

// Every document of the customer, of all kinds and states, and their sums. Throws datenbank::Fehler.
Historie LadeHistorie(const QString& kundennummer);

// The document list: "id" (the element number, from 1), "Datum", "Art", "Belegnr.", "D", "E", "Zahldatum",
// "Betrag", "Netto", "Rabatt", "Abschlag", "Erlös", then the sum line "Realumsatz" (bold, the revenue in
// red). grauGeschlossene: closed documents (aktiv 1) in grey. ohneErloes: the revenue column and its sum
// hidden.
std::shared_ptr<Tabelleninhalt> Belegliste(const Historie& h, bool grauGeschlossene, bool ohneErloes);

// The positions of every document of the customer in dbPosition order, by document number (case ignored).
using Positionen = std::unordered_map<QString, std::vector<PositionSatz>>;
Positionen LadePositionen(const QString& kundennummer);
// The key of a document number in Positionen.
QString Belegschluessel(const QString& auftragsnummer);

// The detailed list: "id", "Datum", "Beleg.", "Pos.", "Artikelnr.", "Artikelbezeichnung", "Menge", "Preis",
// "Seriennummer(n)"; one row per position (date and number on a document's first row only), one row with date
// and number for a document without positions. Prices only for offers, invoices and credit notes.
std::shared_ptr<Tabelleninhalt> Positionsliste(const Historie& h, const Positionen& p);

}  // namespace verkaufshistorie
