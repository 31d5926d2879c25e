#pragma once
// How a test failure shows a stored number: the number, or the word in quotes.

#include <limits>
#include <optional>
#include <ostream>

#include "core/gespeichertezahl.h"

template <class T>
void PrintTo(const GespeicherterWert<T>& z, std::ostream* os) {
    if (const auto n = z.zahl())
        *os << *n;
    else
        *os << "„" << z.wort().toStdString() << "“";
}

// The number of a stored number for a test's arithmetic and comparisons: NaN for a word, which no expected
// number equals.
inline double ZahlVon(const GespeicherteZahl& z) {
    return z.zahl().value_or(std::numeric_limits<double>::quiet_NaN());
}
// A line total or amount that may be unknown (a word): NaN then.
inline double ZahlVon(const std::optional<double>& z) {
    return z.value_or(std::numeric_limits<double>::quiet_NaN());
}
// A plain number as it is (lists of the reports hold doubles).
inline double ZahlVon(double z) {
    return z;
}
