#pragma once
// The goods-receipt journal: table `bestellung` of "Zavevoz_Bestellung.mdb" <-> GeladeneBestellungen. Rows
// are only appended.

#include <QStringList>

#include "datastore/belegfilter.h"
#include "platform/datenbank.h"

// The rows of a selection over the journal (Belegfilter::fuerBestellungen()) into GeladeneBestellungen 1..,
// in its order, every one; AnzahlBestellungen = their number. The whole array is emptied first
// (`verbucht` and `bestellt` included). Creates a missing file first. Throws datenbank::Fehler.
void LadeBestellungen(const Belegfilter& abfrage);
// Appends one row for each element 1..200 whose menge is not 0, in one transaction. Creates a missing file
// first.
void SpeichereBestellungen();

// The journal rows of one purchase order (bestellnummer compared as the column is: German, case ignored) into
// GeladeneZugaenge 1.., in row order, every one; AnzahlBestellungen = their number. The whole of
// GeladeneZugaenge is emptied first. Creates a missing file first. Throws datenbank::Fehler.
void LadeZugaenge(const QString& bestellnummer);
// What SpeichereBestellungen appends, inside the caller's write transaction on a connection where the journal
// file is open (its table reached by its plain name).
void SchreibeBestellungenIn(datenbank::Verbindung& v);

// The numbers that may name scanned pages: document numbers (zavevoz.auftragsnummer) and the journal's
// delivery-note numbers (bestellung.lieferscheinnummer) that match a LIKE pattern (case ignored, "\" the
// escape), each text once, documents first; a file that does not exist gives none. Throws datenbank::Fehler.
QStringList BelegUndLieferscheinnummern(const QString& likeMuster);
