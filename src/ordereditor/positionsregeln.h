#pragma once
// Rules of the position being entered in the order editor, as plain functions: how its unit price and its
// discount follow each other, the proposal of its number, the serial-number list, and what the number boxes
// accept. The window's handlers call them; the article lookup and the take-over use them too.

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

#include "core/zahlenfeld.h"
#include "ordereditor/belegsummen.h"

// Numbers typed into the editor's boxes: German decimal comma, "." between thousands, the whole text, read
// by the range of the box (core/zahlenfeld.h). The ranges below are named once: the window gives them to its
// boxes, and the take-over and the handlers read the boxes' texts by them. Amounts and quantities end at the
// one bound (core/wertgrenzen.h: HoechsterBetrag, HoechsteMenge).

// Unit and purchase price (Text41, Text48): to four decimals, as the list shows them; negative for a credit;
// at most HoechsterBetrag either way.
Zahlbereich Preisbereich();
// Quantity (Text38).
Zahlbereich Mengenbereich();
// Position discount in percent (Text42): at most 100 (no negative price); a price above the list price is a
// negative discount of any size.
Zahlbereich Rabattbereich();
// VAT rate of a position (Text36): 0 to 100 with at most two decimals (rates are kept and compared at two).
Zahlbereich Steuerbereich();
// Position number (Text37): a whole number 1 to 32767.
Zahlbereich Positionsnummernbereich();
// Customer discount (Text46) and the order discount in percent (Text27): 0 to 100.
Zahlbereich Kundenrabattbereich();
// Order discount as an amount (Text29) on the net of the main services `basis`: to the cent, 0 to the net; on
// a negative net (a credit of main services) the net to 0.
Zahlbereich Rabattbetragsbereich(double basis);

// Any finite number the box holds as a whole.
std::optional<double> Eingabezahl(QStringView text);
std::optional<double> Betragseingabe(QStringView text);
std::optional<double> Mengeneingabe(QStringView text);
std::optional<double> Prozenteingabe(QStringView text);
// A VAT rate: a percentage with at most two decimals (rates are kept and compared at two decimals).
std::optional<double> Steuersatzeingabe(QStringView text);

// BerechneRabatt: the discount in percent that the price represents against the list price vk; 0 when they
// are equal, (100 / vk × preis − 100) × −1 when both are not 0 (a price above vk gives a negative discount),
// nothing when only one of them is 0.
std::optional<double> RabattFuerPreis(double preis, double vk);
// The price a discount in percent leaves of the list price.
double PreisFuerRabatt(double listenpreis, double rabatt);
// The discount box's format "#0.00" and the price box's "#,##0.0000".
QString RabattText(double rabatt);
QString PreisText(double preis);
// The unit price a take-over stores, as the price box shows it however its text got there (typed, pasted,
// dropped): the kept price while the box shows that price (its more exact value stays), else the box's
// number; the kept price when the box holds no number. In gross display (`bruttosatz`, the position's rate)
// the box shows and takes the price the rows show, the gross unit price: a typed one is converted once into
// the net price stored (NettopreisZumBruttopreis).
double AngezeigterPreis(QStringView preisfeld, double gemerkt,
                        std::optional<double> bruttosatz = std::nullopt);
// The price box's text for a (net) unit price: in gross display its gross unit price.
QString Preisfeldtext(double preis, std::optional<double> bruttosatz);
// The (net) unit price a typed price box stands for; nothing while it holds no number.
std::optional<double> PreisAusPreisfeld(QStringView preisfeld, std::optional<double> bruttosatz);

// The background of the discount box: white, light red while a customer or typed discount other than 0 is
// applied, light blue for an article that takes no discount.
enum class Rabattfarbe { Normal, Rabatt, KeinRabatt };
QColor Farbe(Rabattfarbe art);

// The selected position: the slot of the row chosen (`platz`, the row a user sees is its position) while it
// still holds the marked number and article; without a row's slot (0) the first slot 1..2000 whose
// dbPosition and artikelnummer equal the marks; 0 when there is none.
int MarkierterPlatz(const Positionsliste& positionen, int platz, qint16 positionsnummer,
                    const QString& artikelnummer);
int MarkierterPlatz(const Positionsliste& positionen, qint16 positionsnummer, const QString& artikelnummer);

// SetPosCount: one more than the highest position number of the slots (gaps are not filled), at least 1;
// after the last number "Pos." takes (32767) the lowest number not in use, never one the box refuses.
int VorgeschlagenePositionsnummer(const Positionsliste& positionen);
// Whether the number at the start of the position box is 0 (an empty box included): only then is a number
// proposed.
bool PositionsnummerFehlt(QStringView text);
// Leaving the position box: exactly "0" becomes "1".
QString PositionsnummerBeimVerlassen(const QString& text);

// Serial numbers separated by ", ": Enter appends the separator, leaving the box removes a trailing one.
QString SeriennummernNachEnter(const QString& text);
QString SeriennummernBeimVerlassen(const QString& text);

// The down-payment box keeps only a number (or stays empty).
QString AbschlagBereinigt(const QString& text);
