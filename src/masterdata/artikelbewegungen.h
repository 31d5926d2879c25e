#pragma once
// The article editor's two lists of an article's history: the purchase history of the page "Preise &&
// Lieferanten" (EKListReload: at most the ten first purchase lines) and the movement list of the page
// "Artikelbewegung" (goods receipts, then document positions, each newest first), and the purchase price
// averaged over the lines of the purchase history.
//
// The movement data are loaded into lists of the editor's own: the shared arrays GeladeneBestellungen and
// Positionen (which a goods receipt or an order editor may be working on) are the same afterwards.

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "core/listenfeld.h"

namespace artikelbewegung {

// The purchase lines and document positions of one article.
struct Bewegungen {
    std::vector<BestellungSatz> zugaenge;  // newest delivery note first
    std::vector<PositionSatz> positionen;  // newest document first; empty when left out
    bool mitBelegen = true;                // false: the document part was left out
};

// Loads the article's goods receipts from the purchase journal and, when mitBelegen, the document positions
// that carry the article: all of them, however many (read straight from the files). The shared arrays keep
// what they held. Throws datenbank::Fehler.
Bewegungen LadeBewegungen(const QString& artikelnummer, bool mitBelegen);

// Purchase history: "Datum" (1300 twips), "Menge" (1200, centred), "EK/Stück" (1300, right); one row per line
// with an article number: the date of the delivery note, the quantity, the price "#,##0.00".
std::shared_ptr<Tabelleninhalt> Einkaufsliste(const std::vector<BestellungSatz>& zeilen);
// The purchase lines the history shows of the shared array: its first ten lines (fewer when
// AnzahlBestellungen is smaller); the array and its count stay as they are.
std::vector<BestellungSatz> GeladeneEinkaeufe();
// The ten first purchase lines of a movement load.
std::vector<BestellungSatz> ErsteEinkaeufe(const std::vector<BestellungSatz>& zugaenge);

// The movement list: columns "id" (0), "Datum", "Beleg", "Einkaufspreis", "bestellt (EVK)", "Menge",
// "Seriennummer", "Art"; heading "1)" "Lagerzugänge", the goods receipts, a separator row, heading "2)"
// "Aufträge" and the document positions (with mitBelegen).
std::shared_ptr<Tabelleninhalt> Bewegungsliste(const Bewegungen& b);

// The plain average of the purchase prices (ek as stored) of the lines the purchase history shows (those with
// an article number); nothing when it shows none. A price stored as a word is left out and named in
// `ausgelassen`.
std::optional<double> DurchschnittEinkauf(const std::vector<BestellungSatz>& zeilen,
                                          QStringList* ausgelassen = nullptr);

}  // namespace artikelbewegung
