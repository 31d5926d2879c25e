#pragma once
// The goods receipt without its window: the lines 1..200 of GeladeneBestellungen (a line is in use while its
// artikelnummer is not empty), what earlier receipts of the order brought, the booking and the printed
// goods-receipt note. Zavevoz_Lagerzugang calls these.

#include <QString>

#include <optional>
#include <vector>

#include "core/datumzeit.h"
#include "datastore/lager.h"

struct ArtikelSatz;
struct BestellungSatz;
struct ZavevozSatz;

namespace druck {
class Dokument;
}

namespace lagerzugang {

// Lines of one goods receipt (elements 1..Zeilen of GeladeneBestellungen).
constexpr int Zeilen = 200;

// A quantity computed from others, freed of the noise of binary fractions (10 - 9,9 is 0,1).
double Menge(double wert);

// The positions of the loaded order (Positionen 1..200) as lines: ordered quantity, purchase price, article,
// serial numbers, the order's supplier; an empty position leaves its line free. Returns the number of the
// order's positions that found no line (those beyond the 200th).
int UebernimmBestellpositionen(const ZavevozSatz& bestellung);
// Shares the earlier receipts of each article (journal rows GeladeneZugaenge 1..AnzahlBestellungen, article
// numbers compared exactly) out over the article's lines into `verbucht`: in line order each line up to its
// ordered quantity, the last line of the article the rest; the lines of an article add up to its receipts.
void RechneVerbuchteZugaenge();
// The first free line, 0 when all are in use.
int ErsteFreieZeile();
// A line for an article that was not ordered: received now `menge`, its purchase price and supplier.
void FuelleZusatzzeile(int zeile, const ArtikelSatz& artikel, double menge);
// "Alle Artikel wurden geliefert": every line in use receives ordered minus already received, never below 0.
void AlleArtikelGeliefert();

// The cell a mouse release over the line list falls on, by the pointer's x in twips from the list's outer
// left edge, in the fixed ranges of the designed columns: 1 "Einkaufspreis", 2 "Zugang", 3 "Seriennummer",
// 0 anywhere else (a boundary belongs to no cell).
int SpalteBeiTwips(int x);
// The serial entry's text as stored: one number per line becomes "a, b, c".
QString SeriennummernAusEingabe(const QString& text);

// What a booking writes besides the lines' own values.
struct Buchungskopf {
    QString bestellnummer;  // "" in a free receipt
    QString lieferant;      // the supplier box
    QString lieferscheinnummer;
    DatumZeit lieferscheindatum;
    QString bearbeiter;
};
// Sets the booking fields of every line in use.
void SetzeBuchungsfelder(const Buchungskopf& kopf);
// True when some article of the lines in use has received now plus earlier differing from ordered.
bool IstUnvollstaendig();
// The order's history entry: CR LF "Lagerzugang am dd.mm.yyyy" CR LF, then per line in use
// "<menge>x <artikelbezeichnung>" CR LF (lines with 0 too).
QString Historie(const QDate& heute);
// The stock bookings "Lagerzugang" of the lines whose menge is not 0, in line order.
std::vector<Lagerbuchung> Lagerbuchungen();
// The journal rows of the order as LadeZugaenge loaded them (GeladeneZugaenge 1..AnzahlBestellungen).
std::vector<BestellungSatz> GeladeneZugaenge();
// The booking after SetzeBuchungsfelder: stock, journal rows and the history entry of the order (with the
// archive mark when `archivieren`), all or nothing (datastore BucheWareneingang). `bekannteZugaenge`: the
// order's earlier receipts the lines were reckoned from; one booked meanwhile stops the booking
// (Inzwischengeaendert, nothing written). Throws datenbank::Fehler.
void BucheLagerzugang(const QString& bestellnummer, const QDate& heute,
                      const std::optional<std::vector<BestellungSatz>>& bekannteZugaenge = std::nullopt,
                      bool archivieren = false);

// The printed goods-receipt note of the lines in use.
struct Schein {
    QString lieferant;
    QString lieferscheinnummer;
    DatumZeit lieferscheindatum;
    QString bestellnummer;
    QString bearbeiter;
    DatumZeit zugebuchtAm;
};
// Draws the note on a newly opened document: a head with supplier, date of the booking, delivery note, order
// and clerk, then per line article number, name, ordered, received now and (when above 0) still open after
// this delivery, with the serial numbers below.
void ZeichneSchein(druck::Dokument& doc, const Schein& schein);

}  // namespace lagerzugang
