#pragma once
// The product groups: table `warengruppen` of the article file <-> GeladeneWarengruppen.
//
// A save writes what memory changed since the groups were last read or written (WarengruppenWieGeladen), by
// code, onto the rows stored at that moment: a group added or changed elsewhere meanwhile stays (DECISIONS
// 38).

#include <QStringView>

#include "core/programmzustand.h"

namespace datenbank {
class Verbindung;
}

using Warengruppenliste = decltype(Programmzustand::GeladeneWarengruppen);

// Replaces GeladeneWarengruppen by every group of the table, sorted by name in German order; creates a
// missing file first.
void LadeWarengruppen();
// Every group as the table holds it now, in the order of LadeWarengruppen; memory is not touched (an empty
// list when there is no article file).
Warengruppenliste LiesWarengruppen();
// Stores the groups of memory merged with the table as stored now, in one transaction;
// memory stays as it is and becomes the base of the next save. A group the user changed that was changed or
// deleted elsewhere too refuses the save (Abgleichkonflikt, core/satzabgleich.h; nothing written). Before any
// load in this run the named elements replace the table. Creates a missing file first (which then receives
// memory).
void SpeichereWarengruppen();
// Replaces the table of the article file open on `v` (main) by the named elements of `gruppen`, inside the
// caller's transaction (the content of a new article file).
void SchreibeAlleWarengruppen(datenbank::Verbindung& v, const Warengruppenliste& gruppen);

// The merge of SpeichereWarengruppen inside the caller's write transaction on a connection where the article
// file is open under the schema name given: writes `gruppen` merged with the stored rows; after the commit
// UebernimmWarengruppen(gruppen). With `konflikteMelden` false a group changed here and elsewhere keeps the
// stored row (an import adds groups only) instead of refusing.
void SchreibeWarengruppen(datenbank::Verbindung& v, QStringView artikeldatei,
                          const Warengruppenliste& gruppen, bool konflikteMelden);
// The groups become memory and the base of the next save.
void UebernimmWarengruppen(const Warengruppenliste& gruppen);
