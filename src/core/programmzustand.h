#pragma once
// The shared program state: every shared value under its name, for the life of the process.

#include <QString>

struct Programmzustand {
    QString Datenpfad;
};

Programmzustand& zustand();
// Every value back to its start value (texts empty, numbers 0, arrays empty); used by the tests.
void SetzeZustandZurueck();
