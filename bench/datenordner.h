#pragma once
// The data folder of a benchmark: a temporary folder with a stand-in of the program file, so that it counts
// as reachable (files are created only in a reachable data folder).

#include <QFile>
#include <QString>

#include "core/module1.h"
#include "core/programmzustand.h"

inline void SetzeDatenordner(const QString& ordner) {
    zustand().Datenpfad = ordner + u'/';
    QFile programm(zustand().Datenpfad + Programmdateiname());
    programm.open(QIODevice::WriteOnly);
}
