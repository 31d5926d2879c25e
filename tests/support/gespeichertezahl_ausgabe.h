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
