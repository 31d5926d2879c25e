#pragma once
// The goods-receipt journal: table `bestellung` of "Zavevoz_Bestellung.mdb" <-> GeladeneBestellungen. Rows
// are only appended.

#include "datastore/belegfilter.h"

// The rows of a selection over the journal (Belegfilter::fuerBestellungen()) into GeladeneBestellungen 1..,
// in its order, at most 20000; AnzahlBestellungen = their number. The whole array is emptied first
// (`verbucht` and `bestellt` included). Creates a missing file first. Throws datenbank::Fehler.
void LadeBestellungen(const Belegfilter& abfrage);
// Appends one row for each element 1..200 whose menge is not 0, in one transaction. Creates a missing file
// first.
void SpeichereBestellungen();
