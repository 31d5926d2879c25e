#pragma once
// Postcode lookup in the supplied file "plz.mdb" (never created or changed here).

#include <QString>

// Empties PlzTreffer and fills it from element 1 with the rows of `plz` whose town contains `ort`, or, when
// `ort` is empty, whose postcode contains `plz`, or every row when both are empty (the terms match literally,
// case ignored); every hit, in the order the file returns them. AnzahlPlzTreffer = the number of
// hits. A missing "plz.mdb", a damaged file or a wrong key ends the search at that step: PlzTreffer stays
// empty, AnzahlPlzTreffer 0, and datenbank::Fehler goes to the caller (a missing file:
// Fehlerart::NichtVorhanden).
void SuchePLZ(const QString& plz, const QString& ort);
