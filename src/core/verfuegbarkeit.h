#pragma once
// Entries whose window is not built yet (an opener of core/fenster.h that no subsystem installed) say so and
// change nothing. A caller asks before any side effect (a counter, a switched view, a question, a hand-over
// value):
//
//   if (!Verfuegbar(QStringLiteral("Lagerzugang buchen"), OeffneLagerzugang())) return;
//
// Callers that open a window straight away reach the stand-in the program installs for every window opener
// nobody installed (InstalliereNichtVerfuegbareFenster): it says the same. Once the window's subsystem
// installs its opener, the same entries simply work.

#include <QString>

#include <typeinfo>
#include <utility>

// Tells the user through the dialog layer that the entry `bezeichnung` is not available ("nicht verfügbar").
void MeldeNichtVerfuegbar(const QString& bezeichnung);

// The stand-in entry of a window that is not built: it says so and answers the default value.
template <class R>
struct NichtVerfuegbaresFenster {
    QString bezeichnung;
    template <class... A>
    R operator()(A&&...) const {
        MeldeNichtVerfuegbar(bezeichnung);
        return R();
    }
};

// True when the opener's window is there: installed, and not by the stand-in.
template <class O>
bool IstVerfuegbar(O& oeffner) {
    using R = typename O::Funktion::result_type;
    if (!oeffner.installiert()) return false;
    // The opener keeps its entry to itself: take it out for a look and put it back.
    auto eintrag = oeffner.installiere(nullptr);
    const bool ersatz = eintrag.target_type() == typeid(NichtVerfuegbaresFenster<R>);
    oeffner.installiere(std::move(eintrag));
    return !ersatz;
}

// True when every opener given has its window; otherwise tells the user once and returns false.
template <class... O>
bool Verfuegbar(const QString& bezeichnung, O&... oeffner) {
    if ((IstVerfuegbar(oeffner) && ...)) return true;
    MeldeNichtVerfuegbar(bezeichnung);
    return false;
}

// Installs the stand-in into every window opener of core/fenster.h that is still empty (the program calls it
// after all subsystems installed theirs).
void InstalliereNichtVerfuegbareFenster();
