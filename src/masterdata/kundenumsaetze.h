#pragma once
// The recompute of every customer's stored turnover (gesamtumsatz): the sum of the net amounts of the
// customer's invoices and credit notes (whatever their state), the rule of the customer editor's sales
// history. Suppliers keep theirs.

#include <QString>

#include <functional>

namespace kundenumsatz {

// BerechneKundenUmsaetze: reads the customers that are not suppliers and the documents once each and writes
// every customer's sum, all in one action under the write lock of both files (all or none; an invoice stored
// meanwhile is counted, SetzeAlleKundenumsaetzeIn). fortschritt gets "Kunde i von n: " and the
// customer's name for each customer in order; the user interface then processes its pending events (at most
// every few hundredths of a second, so that the recompute is not slowed by painting). With no customer
// nothing is written and fortschritt is not called. Works on lists of its own: the shared customer and
// document arrays keep what they hold. Throws datenbank::Fehler.
void BerechneKundenUmsaetze(const std::function<void(const QString&)>& fortschritt = {});

}  // namespace kundenumsatz
