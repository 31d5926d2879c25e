#include "core/exaktebetraege.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "core/module1.h"

namespace {

// An unsigned whole number of 128 bits (two halves), enough for the product of two decimals of 17 digits and
// a rate.
struct U128 {
    quint64 hi = 0, lo = 0;
};

bool kleiner(U128 a, U128 b) {
    return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
}
bool gleich(U128 a, U128 b) {
    return a.hi == b.hi && a.lo == b.lo;
}
U128 minus(U128 a, U128 b) {
    U128 r{a.hi - b.hi, a.lo - b.lo};
    if (a.lo < b.lo) --r.hi;
    return r;
}
U128 plusEins(U128 a) {
    U128 r{a.hi, a.lo + 1};
    if (r.lo == 0) ++r.hi;
    return r;
}

// The whole product of two 64-bit numbers, from four 32-bit partial products.
U128 produkt(quint64 x, quint64 y) {
    const quint64 xl = x & 0xFFFFFFFFu, xh = x >> 32, yl = y & 0xFFFFFFFFu, yh = y >> 32;
    const quint64 ll = xl * yl, lh = xl * yh, hl = xh * yl, hh = xh * yh;
    const quint64 mitte = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (mitte >> 32), (mitte << 32) | (ll & 0xFFFFFFFFu)};
}

// x × y; nothing when the product needs more than 128 bits.
std::optional<U128> mal(U128 x, U128 y) {
    if (x.hi != 0 && y.hi != 0) return std::nullopt;
    if (x.hi == 0 && y.hi == 0) return produkt(x.lo, y.lo);
    if (x.hi == 0) std::swap(x, y);
    const U128 oben = produkt(x.hi, y.lo);
    if (oben.hi != 0) return std::nullopt;
    U128 r = produkt(x.lo, y.lo);
    const quint64 hi = r.hi + oben.lo;
    if (hi < r.hi) return std::nullopt;
    r.hi = hi;
    return r;
}

// 10^k for k = 0..38 (10^38 < 2^127).
U128 zehnHoch(int k) {
    static const std::array<U128, 39> potenzen = [] {
        std::array<U128, 39> p{};
        p[0] = {0, 1};
        for (std::size_t i = 1; i < p.size(); ++i) p[i] = *mal(p[i - 1], U128{0, 10});
        return p;
    }();
    return potenzen[std::size_t(std::clamp(k, 0, 38))];
}

// z / n and its remainder, one bit at a time; n is not 0 and below 2^127.
std::pair<U128, U128> teile(U128 z, U128 n) {
    U128 q, r;
    for (int i = 127; i >= 0; --i) {
        const quint64 bit = i >= 64 ? (z.hi >> (i - 64)) & 1u : (z.lo >> i) & 1u;
        r = {(r.hi << 1) | (r.lo >> 63), (r.lo << 1) | bit};
        q = {(q.hi << 1) | (q.lo >> 63), q.lo << 1};
        if (!kleiner(r, n)) {
            r = minus(r, n);
            q.lo |= 1u;
        }
    }
    return {q, r};
}

// z / n rounded half away from zero (z and n not negative).
U128 geteiltGerundet(U128 z, U128 n) {
    const auto [q, r] = teile(z, n);
    return kleiner(r, minus(n, r)) ? q : plusEins(q);
}

int ziffernzahl(U128 z) {
    int d = 1;
    while (d <= 38 && !kleiner(z, zehnHoch(d))) ++d;
    return d;
}

qint64 gekappt(U128 z, bool negativ) {
    const qint64 c = z.hi != 0 || z.lo > quint64(HoechsteCentzahl) ? HoechsteCentzahl : qint64(z.lo);
    return negativ ? -c : c;
}

// ±z × 10^-stellen euros in cents, rounded once.
qint64 inCent(U128 z, int stellen, bool negativ) {
    const int k = stellen - 2;
    if (gleich(z, U128{})) return 0;
    if (k > 38) return 0;  // below half a cent: z < 2^128 < 10^39 / 2
    if (k >= 0) return gekappt(geteiltGerundet(z, zehnHoch(k)), negativ);
    if (k < -38) return gekappt(U128{1, 0}, negativ);
    const std::optional<U128> p = mal(z, zehnHoch(-k));
    return gekappt(p.value_or(U128{1, 0}), negativ);
}

// A finite number as the decimal ±ziffern × 10^-stellen it reads as: the shortest decimal that is the double,
// or to 15 significant digits when that has more.
struct Dezimal {
    quint64 ziffern = 0;
    int stellen = 0;
    bool negativ = false;
};

Dezimal ausText(const char* anfang, const char* ende, bool negativ) {
    // "d.ddde+XX" or "de+XX"
    std::string ziffern;
    const char* e = anfang;
    for (; e != ende && *e != 'e'; ++e)
        if (*e != '.') ziffern.push_back(*e);
    int exponent = 0;
    if (e != ende) std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), ende, exponent);
    while (ziffern.size() > 1 && ziffern.back() == '0') ziffern.pop_back();
    Dezimal d;
    d.ziffern = std::stoull(ziffern);
    d.stellen = int(ziffern.size()) - 1 - exponent;
    d.negativ = negativ && d.ziffern != 0;
    return d;
}

std::optional<Dezimal> lies(double x, bool lang = false) {
    if (!std::isfinite(x)) return std::nullopt;
    if (x == 0) return Dezimal{};
    char puffer[64];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, std::fabs(x), std::chars_format::scientific);
    if (fehler != std::errc()) return std::nullopt;
    std::size_t ziffern = 0;
    for (const char* c = puffer; c != ende && *c != 'e'; ++c)
        if (*c != '.') ++ziffern;
    if (ziffern > 15 && !lang) {
        auto [ende15, fehler15] =
            std::to_chars(puffer, puffer + sizeof puffer, std::fabs(x), std::chars_format::scientific, 14);
        if (fehler15 != std::errc()) return std::nullopt;
        ende = ende15;
    }
    return ausText(puffer, ende, x < 0);
}

// The key of a rate: hundredths of a percent, the rate at two decimals.
qint64 satzschluessel(double satz) {
    const double s = RundeKaufmaennisch(satz, 2) * 100.0;
    return std::isfinite(s) ? std::llround(std::clamp(s, -1e14, 1e14)) : 0;
}

// A decimal of up to 128 bits: ±z × 10^-stellen.
struct Breit {
    U128 z;
    int stellen = 0;
    bool negativ = false;
};

// Without trailing zeros, so that equal numbers compare equal.
Breit gekuerzt(Breit b) {
    if (gleich(b.z, U128{})) return {};
    for (;;) {
        const auto [q, r] = teile(b.z, U128{0, 10});
        if (!gleich(r, U128{})) return b;
        b.z = q;
        --b.stellen;
    }
}

std::optional<Breit> bruttoeinheit(double preis, double satz) {
    // All the digits of the price: a typed one has its decimals, a converted one those a double holds.
    const std::optional<Dezimal> p = lies(preis, true);
    if (!p) return std::nullopt;
    const qint64 faktor = 10000 + satzschluessel(satz);
    if (faktor == 0 || p->ziffern == 0) return Breit{};
    const bool negativ = p->negativ != (faktor < 0);
    const quint64 f = quint64(faktor < 0 ? -faktor : faktor);
    Breit b{produkt(p->ziffern, f), p->stellen + 4, negativ};
    // A price of at most four decimals: exactly.
    if (p->stellen <= 4) return b;
    // One of more (converted from a gross price): to the 15 significant digits a double holds.
    const int d = ziffernzahl(b.z);
    if (d > 15) {
        b.z = geteiltGerundet(b.z, zehnHoch(d - 15));
        b.stellen -= d - 15;
    }
    return b;
}

std::string alsText(U128 z) {
    std::string t;
    do {
        const auto [q, r] = teile(z, U128{0, 10});
        t.push_back(char('0' + r.lo));
        z = q;
    } while (!gleich(z, U128{}));
    std::reverse(t.begin(), t.end());
    return t;
}

double alsDouble(const Breit& b) {
    if (gleich(b.z, U128{})) return 0;
    const std::string t = alsText(b.z) + "e" + std::to_string(-b.stellen);
    double wert = 0;
    std::from_chars(t.data(), t.data() + t.size(), wert, std::chars_format::scientific);
    return b.negativ ? -wert : wert;
}

}  // namespace

qint64 ZeilenbetragInCent(double preis, double menge) {
    const std::optional<Dezimal> p = lies(preis), m = lies(menge);
    if (!p || !m) return 0;
    return inCent(produkt(p->ziffern, m->ziffern), p->stellen + m->stellen, p->negativ != m->negativ);
}

qint64 BruttozeilenbetragInCent(double preis, double menge, double satz) {
    const std::optional<Breit> g = bruttoeinheit(preis, satz);
    const std::optional<Dezimal> m = lies(menge);
    if (!g || !m) return 0;
    const bool negativ = g->negativ != m->negativ;
    const std::optional<U128> z = mal(g->z, U128{0, m->ziffern});
    if (!z) return gekappt(U128{1, 0}, negativ);
    return inCent(*z, g->stellen + m->stellen, negativ);
}

double Bruttoeinzelpreis(double preis, double satz) {
    const std::optional<Breit> g = bruttoeinheit(preis, satz);
    return g ? alsDouble(*g) : 0;
}

std::optional<double> NettopreisZumBruttopreis(double brutto, double satz) {
    const std::optional<Dezimal> g = lies(brutto);
    const qint64 faktor = 10000 + satzschluessel(satz);
    if (!g || faktor == 0) return std::nullopt;
    if (g->ziffern == 0) return 0.0;
    const bool negativ = g->negativ != (faktor < 0);
    const quint64 n = quint64(faktor < 0 ? -faktor : faktor);
    // brutto × 10000 / faktor as a decimal of 25 significant digits (or all it has), then the double nearest
    // to it.
    const auto [q, r] = teile(produkt(g->ziffern, 10000), U128{0, n});
    std::string ziffern = gleich(q, U128{}) ? std::string() : alsText(q);
    int bruch = 0;
    quint64 rest = r.lo;
    while (rest != 0 && int(ziffern.size()) < 25) {
        rest *= 10;
        const quint64 ziffer = rest / n;
        rest %= n;
        ++bruch;
        // Leading zeros of a quotient below 1 are no significant digits.
        if (!ziffern.empty() || ziffer != 0) ziffern.push_back(char('0' + ziffer));
    }
    if (ziffern.empty()) return 0.0;
    // The quotient is ziffern × 10^-bruch, the price that much × 10^-stellen of the typed one.
    const std::string text = ziffern + "e" + std::to_string(-bruch - g->stellen);
    double netto = 0;
    std::from_chars(text.data(), text.data() + text.size(), netto, std::chars_format::scientific);
    if (negativ) netto = -netto;
    // The stored price must give back the typed one as the lines reckon it; of the doubles next to the
    // nearest one, the first that does.
    const Breit ziel = gekuerzt(Breit{U128{0, g->ziffern}, g->stellen, g->negativ});
    const auto passt = [&](double kandidat) {
        const std::optional<Breit> b = bruttoeinheit(kandidat, satz);
        if (!b) return false;
        const Breit k = gekuerzt(*b);
        return gleich(k.z, ziel.z) && k.stellen == ziel.stellen && k.negativ == ziel.negativ;
    };
    if (passt(netto)) return netto;
    double oben = netto, unten = netto;
    for (int i = 0; i < 16; ++i) {
        oben = std::nextafter(oben, HUGE_VAL);
        if (passt(oben)) return oben;
        unten = std::nextafter(unten, -HUGE_VAL);
        if (passt(unten)) return unten;
    }
    return netto;
}

qint64 GeteiltGerundet(qint64 a, qint64 b, qint64 c) {
    if (a == 0 || b == 0 || c == 0) return 0;
    const bool negativ = ((a < 0) != (b < 0)) != (c < 0);
    const auto betrag = [](qint64 x) { return x < 0 ? quint64(0) - quint64(x) : quint64(x); };
    return gekappt(geteiltGerundet(produkt(betrag(a), betrag(b)), U128{0, betrag(c)}), negativ);
}
