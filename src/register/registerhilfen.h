#pragma once
// Small helpers shared by the register's files.

#include <QRect>
#include <QString>

#include "core/twips.h"

namespace kasse {

// Line break of the receipt texts and of the fiscal service's log.
inline const QString crlf = QStringLiteral("\r\n");

// A window rectangle given in twips.
inline QRect rechteck(int links, int oben, int breite, int hoehe) {
    return TwipsRechteck(links, oben, breite, hoehe);
}

}  // namespace kasse
