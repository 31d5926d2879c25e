#pragma once
// Entries whose window is not built yet (an opener of core/fenster.h that nobody installed) say so and change
// nothing. The caller asks before any side effect (a counter, a switched view, a question, a hand-over
// value):
//
//   if (!Verfuegbar(QStringLiteral("Lagerzugang buchen"), OeffneLagerzugang())) return;
//
// Once the window's subsystem installs its opener, the same entry simply works.

#include <QString>

// Tells the user through the dialog layer that the entry `bezeichnung` is not available ("nicht verfügbar").
void MeldeNichtVerfuegbar(const QString& bezeichnung);

// True when every opener given is installed; otherwise tells the user once and returns false.
template <class... O>
bool Verfuegbar(const QString& bezeichnung, const O&... oeffner) {
    if ((oeffner.installiert() && ...)) return true;
    MeldeNichtVerfuegbar(bezeichnung);
    return false;
}
