/*
 * Keeps the one process-wide state, built on first use, and resets it.
 */
#include "core/programmzustand.h"

Programmzustand& zustand() {
    static Programmzustand z;
    return z;
}

void SetzeZustandZurueck() {
    zustand() = Programmzustand{};
}
