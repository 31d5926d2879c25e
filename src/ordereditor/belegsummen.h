#pragma once
// The totals of the working document and its position list (ZeigeArtikelPos shows them). The amounts are the
// document's own (BerechneBelegbetraege: line totals and VAT to the cent, totals as their sums), the same the
// layouts print and the save stores; the boxes show them with four decimals.

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/belegbetraege.h"
#include "core/datensaetze.h"
#include "core/listenfeld.h"
#include "core/satzliste.h"

using Positionsliste = Satzliste<PositionSatz, 2000>;

// Whether slot i of the positions is listed and counted.
inline bool IstGelistet(const PositionSatz& p) {
    return IstGezaehltePosition(p);
}

using Editorsummen = Belegbetraege;
inline Editorsummen BerechneBelegsummen(const Positionsliste& positionen,
                                        const std::array<double, 4>& mwstSaetze, double rabatt,
                                        bool steuerbar, bool bruttoanzeige = false) {
    return BerechneBelegbetraege(positionen, mwstSaetze, rabatt, steuerbar, bruttoanzeige);
}

// The texts of the total boxes.
struct Summentexte {
    QString gesamtbetrag;   // Text45 "Gesamtbetrag": the line totals of all positions, as the rows show them
    QString nettoHaupt;     // Text28
    QString rabattProzent;  // Text27, "#0.0000"
    QString zwischensumme;  // Text33
    QString nettoNeben;     // Text30
    QString umsatzsteuer;   // Text31
    QString rechnungsbetrag;  // Text32
};
Summentexte FormatiereSummen(const Editorsummen& s);

// A total box whose amount would lie beyond the amount bound (core/wertgrenzen.h).
struct Summengrenze {
    QString feld;  // "Text32"
    double betrag = 0;
};
// The first total box beyond the bound ("Rechnungsbetrag", "Gesamtbetrag", the net boxes, the VAT); nothing
// while every amount of the document lies within it.
std::optional<Summengrenze> UeberschritteneSumme(const Editorsummen& s);

// The position list: the listed slots in slot order with the eight columns of the editor's list (Pos.,
// ArtikelNr., Bezeichnung, Lieferdatum, Menge, Preis, Rabatt, Gesamt: the line total that counts); cells are
// formatted when shown. In gross display (`brutto`) price and line total are gross, as the layouts print them
// and as the total boxes add them up.
class Positionsinhalt : public Listeninhalt {
  public:
    explicit Positionsinhalt(const Positionsliste& positionen, bool brutto = false);
    const std::vector<Listenspalte>& spalten() const override;
    int zeilen() const override { return int(zeilen_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override;
    // The slot a row shows.
    int platz(int zeile) const { return plaetze_[std::size_t(zeile)]; }
    const PositionSatz& position(int zeile) const { return zeilen_[std::size_t(zeile)]; }

  private:
    // The columns as designed, before their widest values are known.
    static std::vector<Listenspalte> Positionsspalten();
    std::vector<Listenspalte> spalten_;
    std::vector<PositionSatz> zeilen_;
    std::vector<int> plaetze_;
    bool brutto_ = false;
};

// The "Rabatt" cell of a position: "0,00 %" when price or list price is 0, else the discount of the price
// against the list price, "#,##0.000" and " %".
QString PositionsrabattText(const PositionSatz& p);
