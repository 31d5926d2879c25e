#pragma once
// The amounts of one document: what the order editor shows and stores, the A4 and receipt layouts print, and
// the cash receipt, the fiscal service and the cash book take (through the stored total). One function
// computes them all, so they agree to the cent:
//
// - A position counts when its menge and its dbPosition are both not 0; every such position is shown,
//   stored, printed and summed (whatever its artikelnummer).
// - Its line total is preis × menge, for a secondary service (Nebenleistung) its preis once whatever the
//   quantity; exact before it is rounded to the cent once (core/exaktebetraege.h). That is the amount shown
//   in its row.
// - VAT rates are kept and compared at two decimals: a position counts under the first of MwStSaetze 1..3
//   equal to its rate, else under a rate of its own (never under two, never under none).
// - Per rate: the net of the main services and of the secondary services, each the sum of their line totals.
// - The order discount (an amount, rounded to the cent) is taken off the main services only, none without
//   them; it is spread over the rates in proportion to their nets, each share to the cent and together
//   exactly the discount (the rate with the largest net takes what rounding leaves, of equal nets the lowest
//   rate: the split depends on the document's positions alone, never on the order of MwStSaetze).
// - VAT per rate on the discounted main-service net and on the secondary-service net, each rounded to the
//   cent (the layouts print them as lines of their own).
// - Every share, VAT and percentage is reckoned exactly from whole cents and rounded once, half away from
//   zero (a product a double cannot hold is kept whole): what the editor shows, the row stores and the
//   layouts print are one amount.
// - Net = main − discount + secondary; gross = net + the VAT lines (not taxable: gross = net).
// - Gross display (the setting BruttoNetto, a taxable document): the rows show gross line totals (the gross
//   unit price, Bruttoeinzelpreis, × the quantity, rounded to the cent once) and they are the amounts: per
//   rate the gross sum of the main and of the secondary services, the VAT each holds taken out to the cent,
//   the net the rest; the order discount (a net amount) is spread over the main-service nets as above and
//   taken off the gross sum with the part of the rate's VAT that its share is of the net (a discount of 100 %
//   leaves neither net nor VAT). So without a discount the total is the sum of the printed gross lines. A
//   stored document keeps the mode it was stored in (bruttoanzeige), whatever the setting says later.
// - The purchase value is the sum of the purchase lines (einkaufspreis × menge), each to the cent.

#include <array>
#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "core/satzliste.h"

// Whether a position slot is used: shown, stored, printed and summed (a quantity that is a word holds its
// slot; its amounts are not known, Belegbetraege::keineZahl).
inline bool IstGezaehltePosition(const PositionSatz& p) {
    return IstBelegt(p) && p.dbPosition != 0;
}

// A VAT rate as it is kept and compared: two decimals (20,004 is 20).
double Steuersatz(double satz);

// The line total of a position: preis × menge, a secondary service its preis once; to the cent. Nothing when
// its quantity, price or rate is a word (KeineZahlDerPosition names it).
std::optional<double> Positionsbetrag(const PositionSatz& p);
// The same with its VAT at its rate (a layout that shows gross line totals), rounded to the cent once.
std::optional<double> Bruttopositionsbetrag(const PositionSatz& p);
// The first of a position's quantity, price and rate that is a word another program stored.
std::optional<KeineZahlStelle> KeineZahlDerPosition(const PositionSatz& p);
// The purchase line of a position: einkaufspreis × menge, to the cent (what a purchase order prints).
// Nothing when its purchase price or quantity is a word.
std::optional<double> Einkaufsbetrag(const PositionSatz& p);

// An amount to the cent, half away from zero: the one rounding of every amount shown, stored or printed.
double AufDenCent(double betrag);
// The amount a percentage is of an amount (to the cent): exactly from its whole cents and the percentage as
// the decimal it reads as (15,5 % of 100,29 is 15,54495: 15,54), rounded once. The order discount typed in
// percent, the cash discount.
double Prozentbetrag(double betrag, double prozent);

// A sum of amounts, each to the cent, added in whole cents: 0,10 + 0,20 is 0,30 however many are added
// (a turnover, a column of a list).
class Centsumme {
  public:
    void zaehle(double betrag);
    double wert() const;

  private:
    qint64 cent_ = 0;
};

// Whether a position's line total, net and gross at its rate, lies within the amount bound
// (core/wertgrenzen.h: what the amount boxes take, 999.999.999,99 either way); a position whose amounts are
// not known (a word) is within it.
bool PositionInGrenzen(const PositionSatz& p);
// The amount of a position that lies beyond the bound: its net line total, else its gross one.
double Grenzpositionsbetrag(const PositionSatz& p);

// The amounts of one VAT rate.
struct Satzbetraege {
    double satz = 0;             // two decimals
    int konfiguriert = 0;        // 1..3: the element of MwStSaetze; 0: a rate of its own
    double haupt = 0;            // net of the main services before the order discount
    double hauptRabattiert = 0;  // the same after it
    double neben = 0;            // net of the secondary services
    double steuerHaupt = 0;      // VAT on hauptRabattiert (0 when not taxable)
    double steuerNeben = 0;      // VAT on neben
};

struct Belegbetraege {
    // The configured rates 1..3 first (a rate configured twice once), then the other rates that occur,
    // rising.
    std::vector<Satzbetraege> saetze;
    // Per configured rate 1..3 (HauptleistungenJeSatz, after the order discount; NebenleistungenJeSatz).
    std::array<double, 4> hauptJeSatz{};
    std::array<double, 4> nebenJeSatz{};
    double hauptNetto = 0;     // main services before the order discount
    double nebenNetto = 0;     // secondary services
    double rabatt = 0;         // order discount taken off (0 while there are no main services)
    double rabattProzent = 0;  // its share of hauptNetto in percent
    double zwischensumme = 0;  // hauptNetto − rabatt
    double netto = 0;          // zwischensumme + nebenNetto
    double umsatzsteuer = 0;   // Σ of the VAT lines; 0 when not taxable
    double brutto = 0;         // netto + umsatzsteuer
    double zeilensumme = 0;    // Σ of the line totals the rows show: net, in gross display gross
    double einkaufswert = 0;   // Σ of the purchase lines (Einkaufsbetrag)
    int gelistet = 0;          // positions counted
    // A word another program stored where the amounts need a number (a position's quantity, price or rate,
    // the order discount, a stored total they fall back on): its position's amounts are left out, and an
    // output or payment that needs the amounts refuses naming it.
    std::optional<KeineZahlStelle> keineZahl;
    // A purchase price that is a word: einkaufswert leaves it out, and the revenue (erloes) stays as stored.
    std::optional<KeineZahlStelle> keinEinkauf;
};

// Whether every amount of a document (its totals and the amounts of each rate) lies within the amount bound.
// Sums are counted in cents that never wrap: a line beyond a thousand times the bound (a file of another
// program) counts as that much.
bool BetraegeInGrenzen(const Belegbetraege& b);

// The amounts of slots 1..2000 with the three VAT rates (elements 1..3), the order discount as an amount, the
// taxable flag and gross display (BruttoNetto = 1; it counts only for a taxable document).
Belegbetraege BerechneBelegbetraege(const Satzliste<PositionSatz, 2000>& positionen,
                                    const std::array<double, 4>& mwstSaetze, double rabatt, bool steuerbar,
                                    bool bruttoanzeige);

// The amounts of the working document (element 100000 of GeladeneAuftraege with Positionen, MwStSaetze and
// its own display mode, Anzeigemodus).
Belegbetraege BetraegeDesArbeitsbelegs();

// Whether a new document shows gross line totals: the setting BruttoNetto is 1 and the document is taxable
// (steuerbar not 0). A stored document keeps the mode it was stored in (Anzeigemodus).
bool IstBruttoanzeige(bool steuerbar);

// The display mode of a document (its bruttoanzeige: 0 net, 1 gross line totals). A row stored before the
// mode was kept with the document (-1), or that holds a word there (another program's), takes the mode whose
// net and gross are its stored nettobetrag and bruttobetrag to the cent (of two, the one whose revenue is its
// stored erloes), else the mode whose gross alone is; the setting BruttoNetto where the row tells no one
// mode. Whatever the mode, only a taxable document (steuerbar not 0: 1, or -1 as other programs store yes)
// shows gross.
qint16 Anzeigemodus(const ZavevozSatz& d, const Satzliste<PositionSatz, 2000>& positionen,
                    const std::array<double, 4>& mwstSaetze);
// The same for the working document with Positionen.
qint16 AnzeigemodusDesArbeitsbelegs();
// Whether the working document shows gross line totals (its display mode, taxable).
bool ZeigtArbeitsbelegBrutto();

// The amounts of a stored document in its own display mode: the amounts it was issued with. Positions or an
// order discount holding a word (another program's) cannot be reckoned: the stored totals are its amounts as
// for a header alone, with keineZahl naming the word; stored totals that are words too leave them unknown
// (0). Its positions' amounts, unless its stored totals are whole cents that differ from them by what
// rounding makes (a cent per position and VAT line: another program rounded otherwise): then those totals,
// with a net difference in the order discount line and a VAT difference in the VAT lines rounding moved most,
// so that the lines still add up. A document without counted positions (a header alone) has its stored
// amounts: net, gross and the difference as its VAT, no rate lines.
Belegbetraege BetraegeDesBelegs(const ZavevozSatz& d, const Satzliste<PositionSatz, 2000>& positionen,
                                const std::array<double, 4>& mwstSaetze);
// What the positions reckon to in the document's display mode with its discount and tax status, whatever it
// stores (a document whose positions, discount or tax status were changed; totals in fractions of a cent).
Belegbetraege BetraegeDerPositionen(const ZavevozSatz& d, const Satzliste<PositionSatz, 2000>& positionen,
                                    const std::array<double, 4>& mwstSaetze);

// Whether a stored total holds a fraction of a cent (stored by another program, an import or before the
// amounts came from one function).
bool HatBruchteilDesCents(double betrag);

// What a payment of a stored document asks for: its gross amount less what was paid (abschlag), to the cent;
// negative for a credit note, which is paid out, and 0 or less when nothing is to be paid. A gross amount or
// payment that is a word throws KeineZahlGespeichert naming it (no payment code, no interest).
double OffenerBetrag(const ZavevozSatz& d);
// The net part of the open amount: the net amount in the proportion of the open to the gross amount, to the
// cent (the open amount itself when the gross amount is 0).
double OffenerNettobetrag(const ZavevozSatz& d);

// The one amount of the working document wherever it is printed or paid: a document with counted positions
// takes its amounts from them in its display mode (UebernimmBelegbetraege; the mode of an old row is settled
// in bruttoanzeige first), one without (a header only) keeps its stored amounts to the cent.
void SetzeBetraegeDesArbeitsbelegs();

// The document's stored amounts from its amounts: nettobetrag, bruttobetrag and erloes (discounted main
// services less the purchase value), negative for a credit note, as the order editor stores them.
void UebernimmBelegbetraege(ZavevozSatz& d, const Belegbetraege& b);
