#pragma once
// The stock list with order proposals (Zavevoz_Lagerbestand) without its window: the stock articles a filter
// selects, the suppliers to choose from, the list's columns and texts, and the printed order list of the
// ticked rows. The windows of this folder load into lists of their own, so the main window's arrays stay as
// they are while a stock window is open.

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/listenfeld.h"
#include "datastore/artikel.h"

namespace druck {
class Dokument;
}

// Which stock articles the list shows (Bestandsfilter).
enum class Bestandsfilter : qint16 { Alle = 0, UnterDrei = 1, UnterMindestbestand = 2 };

// Stock articles: lagerartikel = 1 and infowert2 = 0 (own articles, not those of an import template).
// UnterDrei: stock below 3; UnterMindestbestand: minimum stock above the stock. A supplier number narrows the
// list to that supplier's articles (compared as text, any character allowed). Sorted by ascending stock.
Artikelfilter Lagerbestandsfilter(Bestandsfilter filter, const QString& lieferant);

// What the stock windows show of an article.
struct Lagerartikel {
    QString artikelnummer;
    QString bezeichnung;
    QString warengruppe;
    QString lieferant;  // the supplier's customer number
    double bestand = 0;
    double mindestbestand = 0;
    double ek = 0;
    // The number columns stored as a text that is no number, with that text (such a field holds 0): shown
    // as stored, counted in no sum and no proposal.
    std::vector<std::pair<QString, QString>> keineZahl{};
    std::optional<QString> keineZahlIn(QStringView spalte) const {
        for (const auto& [name, text] : keineZahl)
            if (name == spalte) return text;
        return std::nullopt;
    }
    friend bool operator==(const Lagerartikel&, const Lagerartikel&) = default;
};

// The articles of the filter, element i of the list at index i - 1. No article file: an empty list. Throws
// datenbank::Fehler.
std::vector<Lagerartikel> LadeLagerartikel(const Artikelfilter& filter);

struct Lieferant {
    QString kundennummer;
    QString firma;
};
// The suppliers (istlieferant = 1) ordered by firm name. No customer file: an empty list.
std::vector<Lieferant> LadeLieferanten();

// Order proposal: minimum stock less stock, shown as computed (also 0 or negative); none (0) when either is
// no number.
inline double Bestellvorschlag(const Lagerartikel& a) {
    if (a.keineZahlIn(u"bestand") || a.keineZahlIn(u"mindestbestand")) return 0;
    return a.mindestbestand - a.bestand;
}
// A quantity as the list shows it: the shortest decimal form with a comma, no grouping ("5", "2,5", "-3").
QString Mengentext(double menge);

// The list's content: "?" (the element number), "Artikelnummer", "Bezeichnung", "Bestand", "Mind.",
// "Vorschlag", "EK", "Lieferant". In employee mode (mitEinkaufspreis false) the column "EK" is left out, so
// neither the print nor the CSV file carries it.
std::shared_ptr<Listeninhalt> Lagerbestandsinhalt(std::shared_ptr<const std::vector<Lagerartikel>> artikel,
                                                  bool mitEinkaufspreis);

// The order list on the page list of `doc` (opened anew), laid out in twips from the top-left corner: the
// title, "Lieferant: " and the firm when one is given, the heads, a rule, then one line per ticked element
// (1-based into `artikel`, in the order given) with the first 45 characters of the name and the proposal in
// bold when it is above 0. A row that would pass the foot of the page continues at the top of a new page.
void ErstelleBestellvorschlagsliste(druck::Dokument& doc, const std::vector<Lagerartikel>& artikel,
                                    const std::vector<int>& angehakt, const QString& lieferantFirma);
