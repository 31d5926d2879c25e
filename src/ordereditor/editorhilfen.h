#pragma once
// Small helpers the order editor's source files share: the working records of the shared state, the line
// break of messages, the Enter key and today's date as the editor writes it.

#include <QtCore/qnamespace.h>
#include <QString>

#include "core/datumzeit.h"
#include "core/programmzustand.h"

inline const QString CrLf = QStringLiteral("\r\n");

inline ZavevozSatz& arbeitsbeleg() {
    return zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
}

inline ArtikelSatz& arbeitsartikel() {
    return zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel];
}

inline KundeSatz& arbeitskunde() {
    return zustand().GeladeneKunden[Programmzustand::Arbeitskunde];
}

inline bool istEnter(int taste) {
    return taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

// "dd.MM.yyyy"
inline QString heute() {
    return DatumZeit::heute().deutschDatum();
}
