#pragma once
// The two turnover rankings of the company overview as plain functions: the articles sold in a year
// (Artikelumsatzliste, summed from the positions of the year's invoices and credit notes) and the customers
// (folded into their first document of GeladeneAuftraege), each ranked by turnover, best first, listed in
// ListView2 and charted as the TOP 10 with the two series "Erlöse" and "Umsätze".
//
// Both rankings use the same exchange procedure: for i = 1..n, for j = 1..n, exchange i and j when the value
// of i is greater than that of j. Equal values are never exchanged with each other; their final order is the
// one the procedure leaves, and the rankings keep exactly that order.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/gespeichertezahl.h"
#include "core/listenfeld.h"

class Diagramm;

// The order the exchange procedure leaves: element k of the result is the index (0-based) of the input
// value that ends in place k. Reckoned from the runs of equal values in O(n log n), not by walking the n²
// pairs (a list holding NaN, which no comparison orders, is walked).
std::vector<int> Tauschreihenfolge(const std::vector<double>& werte);

// One entry of the article ranking: sums over the positions of one article number.
struct Artikelumsatz {
    QString artikelnummer;
    QString artikelbezeichnung;  // of the first position read
    double menge = 0;
    double preis = 0;          // turnover: Σ preis × menge
    double normalpreis = 0;    // list-price value: Σ normalpreis × menge
    double einkaufspreis = 0;  // purchase value: Σ einkaufspreis × menge
    double rabatte() const { return normalpreis - preis; }
    double erloes() const { return preis - einkaufspreis; }
};

// The positions of the year's invoices and credit notes (auftragsart 1 or 3), in the order of their article
// numbers, descending; text positions ("TEXT") and secondary services ("SPED") left out. Credit notes count
// negatively. One entry per article number in the order met, then the free entry, which holds the
// positions without article number (so entries 1..C of the ranking are the whole result). `schritt` runs
// once per position counted. A missing documents file gives the free entry only. A position whose quantity
// or a price is stored as a text that is no number counts nowhere; `keineZahl` receives a note naming it.
// Throws datenbank::Fehler.
std::vector<Artikelumsatz> SummiereArtikelumsaetze(int jahr, const std::function<void()>& schritt = {},
                                                   QStringList* keineZahl = nullptr);
// Ranks the entries by turnover (preis), greatest first, with the exchange procedure; the free entry takes
// part, so negative turnovers rank behind it.
void SortiereArtikelumsaetze(std::vector<Artikelumsatz>& liste);

// ZeigeArtikelListView2: of entries 1..anzahl, those with a quantity other than 0, ranked 1, 2, 3 … in list
// order.
class Artikelumsatzliste : public Listeninhalt {
  public:
    Artikelumsatzliste(const std::vector<Artikelumsatz>& liste, int anzahl);
    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return int(zeilen_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override;

  private:
    std::vector<Listenspalte> spalten_;
    std::vector<std::array<QString, 8>> zeilen_;
};

// The customer ranking on elements 1..AnzahlAuftraege of GeladeneAuftraege (the year's invoices and credit
// notes ordered by customer number):
// Loading: the invoices and credit notes of the year (auftragsdatum in it by its day, whoever wrote it),
// ordered by customer number (German, case ignored), then date and number, so that a customer's first
// document is his earliest; of each only the columns the ranking shows and sums, the amounts as
// LadeAuftraege reads them (a row whose totals hold fractions of a cent takes those of its positions). They
// become elements 1..n of GeladeneAuftraege (false returned: to be folded). A year of more documents than the
// array holds is folded while it is read, every document counting: the customers' first documents become
// elements 1..n in the order of their first document, and beyond the array's 99999 customers only those of
// the greatest turnover stay (true returned). `schritt` runs once per document folded. As a load of the
// array (LadeAuftraege) it empties it first, remembers the selection in LetzteZavevozsabfrage and sets the
// three position sums to 0. A missing documents file is created first. A net or revenue stored as a word is
// folded as FalteKundenumsaetze does. Throws datenbank::Fehler.
bool LadeKundenumsatzbelege(int jahr, const std::function<void()>& schritt = {},
                            QStringList* keineZahl = nullptr);
// The same for an array of `platz` documents (the array's own: Programmzustand::Arbeitsbeleg - 1).
bool LadeKundenumsatzbelege(int jahr, int platz, const std::function<void()>& schritt = {},
                            QStringList* keineZahl = nullptr);
// Folding: each document whose customer number (not empty) equals that of an earlier document adds its
// nettobetrag and erloes to the first document of that number and loses its customer number. `schritt`
// runs once per document folded. A net or revenue stored as a word counts nowhere; `keineZahl` receives a
// note naming it. Afterwards every customer's nettobetrag and erloes is a number (gefaltet).
void FalteKundenumsaetze(const std::function<void()>& schritt = {}, QStringList* keineZahl = nullptr);
// A folded sum: a number (the folding left every word out).
double gefaltet(const GespeicherteZahl& summe);
// Ranking by nettobetrag, greatest first, with the exchange procedure over all elements (folded ones
// included): only kundennummer, nettobetrag, erloes, firma, zusatz, postleitzahl, ort, strasse, vorname and
// nachname move between elements.
void SortiereKundenumsaetze();

// ZeigeKundenListView: one row per element with a customer number, in array order, its index in the
// hidden first column.
class Kundenumsatzliste : public Listeninhalt {
  public:
    Kundenumsatzliste();  // reads GeladeneAuftraege
    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return int(zeilen_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override;

  private:
    std::vector<Listenspalte> spalten_;
    std::vector<std::array<QString, 8>> zeilen_;
};

// One point of the TOP-10 chart: series 1 "Erlöse" (revenue, with the caption under the bars), series 2
// "Umsätze" (turnover, with its value text).
struct Top10Punkt {
    double erloes = 0;
    double umsatz = 0;
    QString beschriftung;
    QString werttext;
};
using Top10 = std::array<Top10Punkt, 10>;
// Entries 1..10 of the ranked articles whatever their quantity: the first 40 characters of the
// description, the quantity as plain text.
Top10 Top10Artikel(const std::vector<Artikelumsatz>& liste);
// The first ten ranked elements with a customer number: caption firma, else nachname, else zusatz, else
// vorname.
Top10 Top10Kunden();
// Sets the chart up and draws it (display setting 2); the chart's mode stays as the user chose it.
void ZeigeTop10Grafik(Diagramm& graph, const QString& titel, const Top10& punkte);
