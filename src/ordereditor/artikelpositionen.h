#pragma once
// Article positions of the order editor as plain functions: the lookup of the working article, its price by
// price group and quantity tier, the position text of a set and the supplier lines of a purchase order.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "core/datensaetze.h"
#include "core/satzliste.h"

// Loads the article of a lookup into the working article (element 50000 of GeladeneArtikel): the article of
// that number (German comparison, case ignored); unless the number comes from the pick dialog and when no
// article has it, the last article whose number, description or EAN contains the text. Empty when nothing
// matches. The text reaches the database as a bound value.
void SucheArtikel(const QString& text, bool ausAuswahl);

// The four prices of a price group (base, tier 1, tier 2, tier 3); nothing for a group outside 0..3.
std::optional<std::array<GespeicherteZahl, 4>> Familienpreise(const ArtikelSatz& a, int preisgruppe);
// The tier of a quantity: 0 below T1, 1 below T2, 2 below T3, else 3 (thresholds compared in that order).
int Staffel(double menge, const std::array<qint32, 4>& staffelmengen);

// The unit price of a position and its text in the price box.
struct Staffelpreis {
    double preis = 0;
    QString text;
    // The article's column that gives the price and what it stores, when that is no number: the price is
    // then none (0, the text empty), never 0 taken for a price.
    std::optional<std::pair<QString, QString>> keineZahl;
};
// The price of the group and tier for the quantity, "#,##0.0000" (the wholesale tier 3 "#,##0.000"); a price
// that shows as 0 falls back to the list price vk. Nothing for a group outside 0..3.
std::optional<Staffelpreis> PreisFuerMenge(const ArtikelSatz& a, int preisgruppe, double menge,
                                           const std::array<qint32, 4>& staffelmengen);

// The tier price list: the quantities from which a price applies, "ab 1 " and the article's own thresholds
// T1..T3 (elements 1..3 of staffelmengen) with the unit, and for each the unit price a position of that
// quantity is charged, as the price box shows it (PreisFuerMenge; a customer discount other than 0 taken off
// it unless the article takes none); in gross display (`bruttosatz`, the position's rate) the gross unit
// price, as the box then shows it (Preisfeldtext). No prices for a group outside 0..3.
QStringList Staffelbeschriftungen(const QString& einheit, const std::array<qint32, 4>& staffelmengen);
QStringList Staffelpreise(const ArtikelSatz& a, int preisgruppe, const std::array<qint32, 4>& staffelmengen,
                          double kundenrabatt, std::optional<double> bruttosatz = std::nullopt);

// The position text of a set: "Set bestehend aus:", one line per component with a quantity ("2x 4711
// Schraube"), an empty line and the article's own text. Lines end with CR LF.
QString Settext(const Satzliste<StuecklistenpositionSatz, 100>& komponenten, const QString& zusatztext);

// The position text of a purchase order: the supplier's article number and, unless prices are printed on
// purchase orders and the text is empty, the supplier's purchase price.
QString MitLieferantenzeilen(const QString& text, const ArtikelSatz& a, bool preiseBeiBestellung,
                             const QString& waehrung);

// The product group of an article: the first named group of GeladeneWarengruppen whose kuerzel
// equals the first four characters of the article's warengruppe, trimmed; 0 when none does.
int Warengruppenindex(const QString& warengruppe);
