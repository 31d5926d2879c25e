#pragma once
// The reading of a number written as German text: the one rule for a number a user types and for a number a
// database column holds as text (core/zahlen's DeutscheZahl and the database layer use it).

#include <QStringView>

#include <optional>

namespace zahltext {

// "," is the decimal separator; "." separates thousands only in groups of three digits after a first group of
// one to three that does not start with "0" ("1.234,50", "12.000", "1.000.000"); any other single "." is the
// decimal point of a number without "," ("12.50", "7.5", "0.125"). Blanks around the number and a leading
// sign are allowed. Empty or anything else ("1.2.3", "1.23,5", "abc", an exponent "1e3"): nothing.
std::optional<double> Deutsch(QStringView text);

}  // namespace zahltext
