#pragma once
// The serial-number and delivery-note search without the window: one text searched in the positions of all
// documents and in the goods-receipt journal, the rows of the result list, the delivery-note number of a
// journal row and the patterns of the scan list.

#include <QString>
#include <QStringList>

#include <vector>

namespace seriennummernsuche {

// Rows of each kind shown at most (the newest first): listengrenze::Seriennummernsuche.
int HoechsteTreffer();

// One row of the result list, cells in column order: "id" (element of the source array), "Vorgang", "Datum",
// "Artikel", "ZavevozsNr.", "Menge", "Seriennummer(n)", "Lieferant".
using Trefferzeile = QStringList;

// Loads the positions whose seriennummer, auftragsnummer or artikeltext contain the text (case ignored) into
// Positionen, when `auftraege`, and the journal rows whose seriennummer, bestellnummer or lieferscheinnummer
// contain it into GeladeneBestellungen, when `lagerzugaenge`; each the newest order date first, at most
// HoechsteTreffer(). Returns the rows: document positions with an article number first, then journal rows
// with one. `gekuerzt` (when given) tells whether more matched than are shown. Throws datenbank::Fehler.
std::vector<Trefferzeile> Suche(const QString& text, bool auftraege, bool lagerzugaenge,
                                bool* gekuerzt = nullptr);

// The delivery-note number in a journal row's "ZavevozsNr." ("BE1005 [LS-Nr.: 4711]" → "4711"): the last
// character dropped, then everything up to the first ".:" and the blank after it.
QString Lieferscheinnummer(const QString& zavevozsNr);

// The scan list of a search text: the pages whose names begin with the text, else those that contain it.
QString ScanmusterBeginnt(const QString& text);
QString ScanmusterEnthaelt(const QString& text);

}  // namespace seriennummernsuche
