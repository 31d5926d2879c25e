#pragma once
// Line amounts and shares reckoned exactly. A price, a quantity or an amount is the decimal it reads as: the
// shortest decimal that is the stored double (what was typed: 1.940,8548 is 19408548 / 10^4), one of more
// than 15 significant digits (which no typed number has) taken to 15, as every amount is read. A product of
// such decimals is kept whole (in 128 bits) and rounded once, to the cent, half away from zero, however large
// the amounts within the bounds (core/wertgrenzen.h): 1.940,8548 × 437.175,427 is 848.484.025,9349996 and so
// 848.484.025,93. A result beyond a thousand times the amount bound is capped there, so sums of 2000 lines
// never wrap.
//
// A gross line is the gross unit price × the quantity: the gross unit price is the price × (100 + rate) / 100
// (the rate at two decimals), exactly for a price of at most four decimals (what a price box takes); a price
// of more decimals (one converted from a gross price, or computed from a discount) has a gross unit price of
// 15 significant digits, the digits a double holds. So a gross price converted once into the net price a
// position stores (NettopreisZumBruttopreis) is the gross unit price again, and its line is the typed gross
// price × the quantity, exactly.

#include <QtGlobal>

#include <optional>

// The largest number of cents a line, a share or a sum is counted with (a thousand times the amount bound).
inline constexpr qint64 HoechsteCentzahl = 100'000'000'000'000;

// preis × menge in cents, rounded once from the exact product; 0 for a number that is not finite.
qint64 ZeilenbetragInCent(double preis, double menge);
// The gross line: the gross unit price (Bruttoeinzelpreis) × menge in cents, rounded once.
qint64 BruttozeilenbetragInCent(double preis, double menge, double satz);
// The gross unit price of a net price at the rate, as the gross lines reckon it (see above).
double Bruttoeinzelpreis(double preis, double satz);
// The net price to store for a typed gross price at the rate, converted once: a price whose gross unit price
// is the typed gross price exactly. Nothing for a rate of -100 %, which leaves no gross price.
std::optional<double> NettopreisZumBruttopreis(double brutto, double satz);

// a × b / c to the whole number, half away from zero, from the exact product (a share of an amount in cents:
// the net part of a payment); 0 when c is 0; capped at HoechsteCentzahl either way.
qint64 GeteiltGerundet(qint64 a, qint64 b, qint64 c);
