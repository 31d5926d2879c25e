#pragma once
// A yes/no column stored as a whole number (a 16-bit "flag"): yes when it is not 0. Writers store 1 for yes,
// the original and other programs -1, and a reader of this program never asks for one of them: a test of the
// value (== 1, != 0) does not compile, only the question ja(). The stored number is kept as read, so that a
// record written back unchanged stores what it read.

#include <QtGlobal>

class Schalter {
  public:
    constexpr Schalter() = default;
    // 1 or 0 as the program writes them (true is 1); a number beyond 16 bits keeps its yes or no.
    constexpr Schalter(qint64 roh) : roh_(roh == qint16(roh) ? qint16(roh) : qint16(roh != 0)) {}
    constexpr Schalter(int roh) : Schalter(qint64(roh)) {}
    constexpr Schalter(bool ja) : roh_(ja ? 1 : 0) {}

    constexpr bool ja() const { return roh_ != 0; }
    constexpr explicit operator bool() const { return ja(); }
    // The number as stored (for the writer of the row).
    constexpr qint16 roh() const { return roh_; }

    // Records compare what they store: -1 and 1 are both yes, but another row.
    friend constexpr bool operator==(const Schalter&, const Schalter&) = default;
    friend constexpr auto operator<=>(const Schalter&, const Schalter&) = default;
    // No test against a number: ask ja().
    bool operator==(int) const = delete;
    bool operator==(qint64) const = delete;
    bool operator==(bool) const = delete;

  private:
    qint16 roh_ = 0;
};

// What a check box stores: the stored number while the box shows what was loaded (a -1 stays -1), else 1 or
// 0.
constexpr Schalter SchalterAusKaestchen(bool jetzt, bool geladen, Schalter gespeichert) {
    return jetzt == geladen ? gespeichert : Schalter(jetzt);
}
