#pragma once
// The detail pane ListView3 below the main list as plain functions: the positions of the selected document
// (documents view) and the documents of the selected customer with their totals row (customers view). The
// rows are taken when the pane is filled, so that later loads into the record arrays leave it as it was.

#include <memory>
#include <vector>

#include "core/listenfeld.h"

// Columns "Pos." … "Gesamtpreis" of the documents view.
std::vector<Listenspalte> Positionsdetailspalten();

// One row per position 1 … AnzahlPositionen of Positionen: number, article, description; quantity (plain
// number text), unit price and discount only for article positions (the discount never below 0,00); the
// line total that counts for every position (a secondary service its price once, as the document prints it).
std::shared_ptr<Tabelleninhalt> Positionsdetails();

// One row per document 1 … AnzahlAuftraege of GeladeneAuftraege (element number, date, kind, number, printed
// and e-mailed marks, payment date, five amounts), then the totals row (sums bold, revenue red).
// grauAbgeschlossene: closed documents are drawn grey (the customer list shows suppliers only).
// kostenAusblenden: the revenue cells stay empty (the column is hidden).
std::shared_ptr<Tabelleninhalt> Kundenbelegdetails(bool grauAbgeschlossene, bool kostenAusblenden);
