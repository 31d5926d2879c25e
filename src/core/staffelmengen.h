#pragma once
// Quantity tiers of an article: the three thresholds stored in `infotext1` as three whole numbers of six
// digits, zero-filled, without separators ("000005000010000020" = from 5, 10 and 20 pieces). A text that is
// not exactly that (other length, other characters, a threshold beyond 32767) counts as missing and is
// replaced by the default when it is read. The article editor writes the text; the order editor and every
// other seller read it.

#include <QString>
#include <QtGlobal>

#include <array>

namespace staffel {

inline const QString StandardStaffelmengen = QStringLiteral("000005000010000020");
inline constexpr qint16 MindestStaffelmenge = 1;
inline constexpr qint16 HoechsteStaffelmenge = 32767;

// The thresholds of a tier text; a malformed text is first replaced by the default (in the variable).
std::array<qint16, 3> LiesStaffelmengen(QString& infotext1);

}  // namespace staffel

// LeseStaffelmengen: Staffelmengen (elements 1..3, emptied first) from the tier text of the article in that
// element of GeladeneArtikel (0..50000); a malformed text reads as the default, the article stays as loaded.
void LeseStaffelmengen(int artikelindex);
