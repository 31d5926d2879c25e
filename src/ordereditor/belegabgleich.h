#pragma once
// The order editor's save of a stored document merged with the document as stored at that moment
// (core/satzabgleich.h): the register, the goods receipt, the dunning, the output and other editors change a
// document while an editor has it open, and the editor's save keeps what they did.
//
// Header: field by field, what the window changed over what is stored now; the history only grows (lines the
// editor added are appended to the stored history). Positions: as one whole, since a change of one position
// books stock: the editor's when it changed them and they are as loaded in the file, the stored ones when it
// did not change them; both changed them otherwise is a conflict.

#include <QString>
#include <QStringList>

#include <vector>

#include "core/datensaetze.h"
#include "ordereditor/belegsummen.h"

// What the editor loaded of a stored document (and, after each save, what it stored).
struct Belegladestand {
    ZavevozSatz gespeichert;  // the row as stored
    // What the window would write had nothing been changed (read back right after the load): the base of the
    // user's changes. What the load only shows (today for a date never set, the user as clerk, the default
    // tax-exempt text, the display mode of a row stored before the mode was kept) is no change: a save with
    // nothing typed writes nothing new.
    ZavevozSatz fenster;
    std::vector<PositionSatz> positionen;         // the positions as stored
    std::vector<PositionSatz> fensterPositionen;  // the positions as the window held them
};

// The filled slots (menge not 0) of a position list, in slot order.
std::vector<PositionSatz> GefuelltePositionen(const Positionsliste& positionen);
// Whether two position lists hold the same positions, whatever their order, document number, kind and date.
bool GleichePositionen(const std::vector<PositionSatz>& a, const std::vector<PositionSatz>& b);

struct Belegabgleich {
    ZavevozSatz kopf;                     // the row to write
    bool gespeichertePositionen = false;  // the positions stay as stored now (the editor did not change them)
    bool rueckbuchungen = true;           // the book-backs waiting in the editor still apply
    QStringList konflikte;                // what both changed (German), empty when the save may go on
};

// The amounts follow the positions the window holds (computed again when the discount or the tax status is
// taken as stored elsewhere), unless the positions stay as stored elsewhere or the document is a header
// without positions (its stored amounts, merged as every field); amounts stored anew carry the display mode
// they were reckoned in, else the mode merges as every field. uid and steuerbar merge as every field.
Belegabgleich GleicheBelegAb(const Belegladestand& stand, const ZavevozSatz& eigen,
                             const std::vector<PositionSatz>& eigenePositionen, const ZavevozSatz& jetzt,
                             const std::vector<PositionSatz>& jetztPositionen);

// The slots among `positionen` that take the bookings planned on the editor's own positions `geplant` once
// the stored positions have replaced them: for each planned position the first unbooked slot holding the
// same position (its booked mark aside) not taken yet.
std::vector<int> EntsprechendePlaetze(const std::vector<PositionSatz>& geplant,
                                      const Positionsliste& positionen);
