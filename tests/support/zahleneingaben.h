#pragma once
// The texts every box that takes a typed amount or quantity is given in the table tests, with the number the
// one reader (DeutscheZahl) makes of each: "." before groups of three digits only after a first group that
// does not start with "0", any other single "." a decimal point, "," the decimal comma; an exponent or
// anything else is no number (the box is named and keeps nothing of it). A box stores that number in its
// own way (whole, to the cent, within its range) or refuses it naming itself and what it takes; what it never
// does is read the text differently or store another value in silence.

#include <optional>
#include <vector>

struct Zahleneingabe {
    const char* text;
    std::optional<double> zahl;
};

inline const std::vector<Zahleneingabe>& Zahleneingaben() {
    static const std::vector<Zahleneingabe> e = {
        {"0.125", 0.125},
        {"0.020", 0.02},
        {"00.500", 0.5},
        {"1.000", 1000},
        {"1.234,56", 1234.56},
        {"2,6", 2.6},
        {"2.6", 2.6},
        {"12.50", 12.5},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        // A sign, a doubled sign, blanks around, a comma first or last, a fraction of a cent, a negative
        // fraction and a number beyond most ranges: each box takes its own or names itself.
        {"+5", 5},
        {"--1", std::nullopt},
        {" 12 ", 12},
        {",5", 0.5},
        {"5,", 5},
        {"0,004", 0.004},
        {"-0,5", -0.5},
        {"99999999", 99999999},
    };
    return e;
}
