#pragma once
// The main window's side of merging documents: the marked documents (MarkierteZavevozsnummern and
// MarkierteBelegarten) are checked for one kind and their positions collected into the hand-over values of
// the order editor (ZusammenfuehrungBelegart, ZusammengefuehrteBelegnummern, Zusammenfuehrungspositionen,
// ZusammenfuehrungPositionszaehler). The window shows the messages and opens the editor.

#include <QString>

// Most positions the editor can take over from a merge (its 2000 slots less the one it copies beyond).
inline constexpr int MaxZusammenfuehrungspositionen = 1999;

struct Zusammenfuehrung {
    enum class Ergebnis {
        Bereit,             // the hand-over values are set
        NichtsMarkiert,     // no document is marked
        VerschiedeneArten,  // the marked documents are not all of one kind
        ZuVielePositionen,  // together they hold more positions than the editor takes
    };
    Ergebnis ergebnis = Ergebnis::NichtsMarkiert;
    int positionen = 0;  // positions collected (or found, for ZuVielePositionen)
};

// Checks the marked documents (all 200 elements) and collects their positions in selection order, each
// document's in the order of dbPosition, numbered 1, 2, 3 … across all documents; every other field of a
// position is kept (its source number and its booked mark too). Only Bereit changes the hand-over values.
// Loads the positions through Positionen. Throws datenbank::Fehler when a document's positions cannot be read
// (the hand-over values are then unchanged).
Zusammenfuehrung SammleZusammenfuehrung();
