#pragma once
// Booking a goods receipt: the stock of every delivered article with its stock-journal row, the goods-receipt
// journal rows of the lines and the entry in the purchase order's history (with the archive mark when the
// order is complete), in one write transaction over the four files. The commit stores all of it; any failure
// stores none of it.

#include <QString>

#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "datastore/lager.h"

// Books `buchungen` (as BucheLagerbewegungen), appends the journal rows of GeladeneBestellungen 1..200 whose
// menge is not 0 (as SpeichereBestellungen) and appends CR LF + `historie` to beleghistory of the first
// document numbered `bestellnummer` (nothing when no document has the number, or it is empty); `archivieren`
// marks that order archived (aktiv 1, "archiviert am <date-time>" after the entry) unless it is archived
// already. Missing files are created first. The low-stock names go to Mindestbestandswarnung once the
// transaction is committed. Failures throw datenbank::Fehler and change nothing.
//
// `bekannteZugaenge`: the journal rows of the order as the window loaded them (what it shows as received).
// They are read again inside the transaction; a receipt of the order booked meanwhile (on another
// workstation, in another window) is not booked a second time: nothing is written and Inzwischengeaendert
// names what was booked meanwhile (delivery note, quantities and articles).
void BucheWareneingang(const std::vector<Lagerbuchung>& buchungen, const QString& bestellnummer,
                       const QString& historie,
                       const std::optional<std::vector<BestellungSatz>>& bekannteZugaenge = std::nullopt,
                       bool archivieren = false);

// The text of the receipts booked meanwhile: "Zur Bestellung <nr> wurde inzwischen an einem anderen
// Arbeitsplatz zugebucht:" and one line per delivery note ("Lieferschein LS-4711: 6x Kabel, 3x Pumpe").
QString InzwischenZugebucht(const QString& bestellnummer, const std::vector<BestellungSatz>& zeilen);
