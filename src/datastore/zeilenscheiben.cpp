#include "datastore/zeilenscheiben.h"

#include <algorithm>
#include <limits>

std::vector<Zeilenscheibe> TeileZeilenbereich(qint64 erste, qint64 letzte, qint64 jeScheibe, int hoechstens) {
    if (erste > letzte || jeScheibe < 1 || hoechstens < 2) return {};
    // Offsets from `erste` in unsigned arithmetic: the number of ids less one fits, the number itself may be
    // 2^64.
    const quint64 spanne = quint64(letzte) - quint64(erste);
    const quint64 je = quint64(jeScheibe);
    // (spanne + 1) / je, held at the largest number where the count is 2^64.
    quint64 volle = spanne / je;
    if (spanne % je == je - 1 && volle < std::numeric_limits<quint64>::max()) ++volle;
    const quint64 anzahl = std::min<quint64>(quint64(hoechstens), volle);
    if (anzahl < 2) return {};
    const quint64 breite = spanne / anzahl + 1;  // (spanne + 1) / anzahl, rounded up
    std::vector<Zeilenscheibe> scheiben;
    for (quint64 ab = 0;; ab += breite) {
        const quint64 bis = spanne - ab < breite - 1 ? spanne : ab + breite - 1;
        scheiben.push_back({qint64(quint64(erste) + ab), qint64(quint64(erste) + bis)});
        if (bis == spanne) break;
    }
    return scheiben;
}
