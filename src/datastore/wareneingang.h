#pragma once
// Booking a goods receipt: the stock of every delivered article with its stock-journal row, the goods-receipt
// journal rows of the lines and the entry in the purchase order's history, in one write transaction over the
// four files. The commit stores all of it; any failure stores none of it.

#include <QString>

#include <vector>

#include "datastore/lager.h"

// Books `buchungen` (as BucheLagerbewegungen), appends the journal rows of GeladeneBestellungen 1..200 whose
// menge is not 0 (as SpeichereBestellungen) and appends CR LF + `historie` to beleghistory of the first
// document numbered `bestellnummer` (nothing when no document has the number, or it is empty). Missing files
// are created first. The low-stock names go to Mindestbestandswarnung once the transaction is committed.
// Failures throw datenbank::Fehler and change nothing.
void BucheWareneingang(const std::vector<Lagerbuchung>& buchungen, const QString& bestellnummer,
                       const QString& historie);
