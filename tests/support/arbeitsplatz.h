#pragma once
// A second workstation on the same data folder, for the tests of saves that must keep what others stored: the
// steps run with a shared program state of their own (a copy of this one: same data folder and settings, its
// own working records and loaded tables) and on connections of their own, as a second program instance would
// run the same data-store calls its windows make. Afterwards this instance's state is exactly as before.

#include <exception>
#include <utility>

#include "core/programmzustand.h"

template <class Schritte>
void AndererArbeitsplatz(Schritte&& schritte) {
    Programmzustand gesichert = zustand();
    try {
        std::forward<Schritte>(schritte)();
    } catch (...) {
        zustand() = std::move(gesichert);
        throw;
    }
    zustand() = std::move(gesichert);
}
