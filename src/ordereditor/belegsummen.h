#pragma once
// The totals of the working document and its position list, as plain functions over the position slots
// (ZeigeArtikelPos shows them). A slot counts when both its menge and its dbPosition are not 0.
//
// Main services are positions of any kind but Nebenleistung; secondary services are counted once with their
// unit price whatever their quantity. The order discount (an amount) is spread over the main services of
// each VAT rate in proportion to their nets. Sums keep full double precision; the boxes show four decimals.
//
// Each position is counted under exactly one rate: the first configured rate (MwStSaetze 1..3) equal to its
// own at two decimals, or, when none is, a rate of its own. So a position is never left out of the gross and
// never counted twice.

#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "core/datensaetze.h"
#include "core/listenfeld.h"
#include "core/satzliste.h"

using Positionsliste = Satzliste<PositionSatz, 2000>;

// Whether slot i of the positions is listed and counted.
inline bool IstGelistet(const PositionSatz& p) {
    return p.menge != 0 && p.dbPosition != 0;
}

struct Editorsummen {
    // Net of the main services per configured rate 1..3 after the order discount, and the unit prices of the
    // secondary services per rate (the shared HauptleistungenJeSatz / NebenleistungenJeSatz).
    std::array<double, 4> hauptJeSatz{};
    std::array<double, 4> nebenJeSatz{};
    double artikel = 0;        // Σ preis × menge of the article positions
    double sonstige = 0;       // the same of all other positions
    double hauptNetto = 0;     // main services before the order discount
    double nebenNetto = 0;     // secondary services
    double rabatt = 0;         // order discount applied (0 while there are no main services)
    double rabattProzent = 0;  // its share of hauptNetto in percent
    double zwischensumme = 0;  // hauptNetto - rabatt
    double umsatzsteuer = 0;   // 0 when the document is not taxable
    double brutto = 0;         // gross
    double einkaufswert = 0;   // Σ einkaufspreis × menge
    int gelistet = 0;          // number of listed positions
};

// The totals of the slots 1..2000 with the three VAT rates (elements 1..3), the order discount as an amount
// and the taxable flag.
Editorsummen BerechneBelegsummen(const Positionsliste& positionen, const std::array<double, 4>& mwstSaetze,
                                 double rabatt, bool steuerbar);

// The texts of the total boxes.
struct Summentexte {
    QString gesamtbetrag;     // Text45 "Gesamtbetrag": artikel + sonstige
    QString nettoHaupt;       // Text28
    QString rabattProzent;    // Text27, "#0.0000"
    QString zwischensumme;    // Text33
    QString nettoNeben;       // Text30
    QString umsatzsteuer;     // Text31
    QString rechnungsbetrag;  // Text32
};
Summentexte FormatiereSummen(const Editorsummen& s);

// The position list: the listed slots in slot order with the eight columns of the editor's list (Pos.,
// ArtikelNr., Bezeichnung, Lieferdatum, Menge, Preis, Rabatt, Gesamt); cells are formatted when shown.
class Positionsinhalt : public Listeninhalt {
  public:
    explicit Positionsinhalt(const Positionsliste& positionen);
    const std::vector<Listenspalte>& spalten() const override;
    int zeilen() const override { return int(zeilen_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override;
    // The slot a row shows.
    int platz(int zeile) const { return plaetze_[std::size_t(zeile)]; }
    const PositionSatz& position(int zeile) const { return zeilen_[std::size_t(zeile)]; }

  private:
    std::vector<PositionSatz> zeilen_;
    std::vector<int> plaetze_;
};

// The "Rabatt" cell of a position: "0,00 %" when price or list price is 0, else the discount of the price
// against the list price, "#,##0.000" and " %".
QString PositionsrabattText(const PositionSatz& p);
