#pragma once
// A document's amounts reckoned on their own, in whole numbers from what was typed: the reference the tests
// hold the program's amounts against (it calls nothing of the program). Every amount to the cent, half away
// from zero, rounded once from exact values:
// - a line total is price × quantity, a secondary service its price once; in gross display the gross line
//   total (× (100 + rate) / 100; a price typed as gross where the rows show gross, its gross price ×
//   quantity) and each rate's net its gross sum less the VAT that sum holds;
// - the order discount (cents) is taken off the main services only, spread over the rates in proportion to
//   their nets, the rest to the largest net (of equal nets the lowest rate);
// - VAT per rate on the discounted main-service net and on the secondary-service net; in gross display the
//   VAT the gross lines hold, less its part in the proportion of the discount's share to the rate's net;
// - the purchase value is the sum of the purchase lines (purchase price × quantity), each to the cent.

#include <QtGlobal>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace belegreferenz {

// A quotient to the whole number, half away from zero, whatever the signs; the product before it is exact.
qint64 geteilt(qint64 a, qint64 b, qint64 nenner);
inline qint64 geteilt(qint64 zaehler, qint64 nenner) {
    return geteilt(zaehler, 1, nenner);
}

// A position as typed: price in 1/10000 €, quantity in 1/1000, its rate in whole percent, a secondary
// service (its price counts once), the purchase price in 1/10000 €, and whether the price was typed as the
// gross unit price (where the rows show gross: the order editor's and the register's price boxes in gross
// display).
struct Eingabe {
    qint64 preis = 0;
    qint64 menge = 1000;
    int satz = 20;
    bool neben = false;
    qint64 einkauf = 0;
    bool brutto = false;
};

// The lines of a document's totals block in cents: the main-service net, the order discount taken off, the
// secondary-service net, the net, the total, each VAT line (secondary service?, rate: base and VAT), and
// beside them the sum of the rows' line totals and the purchase value.
struct Zeilen {
    qint64 haupt = 0, rabatt = 0, neben = 0, netto = 0, brutto = 0;
    std::map<std::tuple<bool, int>, std::pair<qint64, qint64>> steuer;
    qint64 zeilen = 0, einkauf = 0;
    bool operator==(const Zeilen&) const = default;
};
Zeilen referenz(const std::vector<Eingabe>& eingaben, qint64 rabatt, bool steuerbar, bool bruttoanzeige);

// The amount `zaehler` / `nenner` percent are of `cent` (15,5 % is 155 / 10), to the cent.
qint64 prozentVon(qint64 cent, qint64 zaehler, qint64 nenner);

// The lines of the totals block (not the rows' sum and purchase value) as one text, for a message that shows
// where two differ.
std::string text(const Zeilen& z);

// The net parts of one document's payments (cents, in the order they were made) of its gross and net amount:
// each the share of the net that all paid up to it holds, less the share before it, to the cent; so they add
// up to the net once the gross is paid. Without a gross amount a payment's net is the payment.
std::vector<qint64> nettoanteile(const std::vector<qint64>& zahlungen, qint64 brutto, qint64 netto);

}  // namespace belegreferenz
