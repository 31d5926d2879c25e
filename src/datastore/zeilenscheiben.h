#pragma once
// The one way of slicing a range of row ids. A rowid is any 64-bit number (an outside tool may write 1 and
// 9223372036854775807, or negative ones), so the range is reckoned without overflow over all of it.

#include <QtGlobal>

#include <vector>

struct Zeilenscheibe {
    qint64 von;  // first id
    qint64 bis;  // last id (inclusive)
    // How many ids it holds, counted up to `hoechstens` (all of them may be 2^64).
    quint64 ids(quint64 hoechstens) const {
        const quint64 spanne = quint64(bis) - quint64(von);
        return spanne >= hoechstens ? hoechstens : spanne + 1;
    }
};

// [erste, letzte] in as many consecutive slices as hold `jeScheibe` ids each, at most `hoechstens`, of equal
// width (the last one narrower); none where that is fewer than two (one statement reads it better) or the
// range is empty.
std::vector<Zeilenscheibe> TeileZeilenbereich(qint64 erste, qint64 letzte, qint64 jeScheibe, int hoechstens);
