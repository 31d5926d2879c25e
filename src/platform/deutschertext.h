#pragma once
// Text comparison as the database files need it: German order without regard to case (umlauts sort with their
// base letter, then after it; "ß" counts as "ss"), equality without regard to case, and LIKE with "%" and "_"
// that ignores case for every letter, umlauts included. Works directly on UTF-8 bytes. Both Unicode forms of
// a letter are the same letter: "ü" and "u" with a combining diaeresis (as macOS, PDFs and web forms send it)
// compare, sort and match alike, because a text that may be decomposed is composed (NFC) first.

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace deutschertext {

// <0, 0, >0. Equal means equal without regard to case ("MÜLLER" == "müller", "Muller" != "Müller").
int vergleiche(std::string_view a, std::string_view b);
int vergleiche(QStringView a, QStringView b);

// Equal as the key columns compare (vergleiche == 0): without regard to case, both Unicode forms alike.
bool gleich(QStringView a, QStringView b);
// The key of a text in memory (a hash, a set): two texts have one key exactly when they are equal as above
// ("MÜ-1", "mü-1" and "MU" + combining diaeresis + "-1" have one key).
QString schluessel(QStringView text);

// A LIKE pattern prepared once: "%" any run, "_" one character, the escape character (0 = none) makes the
// next character literal. Case is ignored for all letters.
class Muster {
  public:
    explicit Muster(std::string_view utf8, char32_t escape = 0);
    bool passt(std::string_view utf8) const;
    // The same answer, always by folding the whole text code point by code point (passt takes a byte-wise
    // road for ASCII search texts).
    bool passtGefaltet(std::string_view utf8) const;

  private:
    bool findeAscii(std::string_view utf8) const;
    // passtGefaltet on the text; `pruefen`: first looks whether it may be decomposed (then composes it).
    bool passtZusammengesetzt(std::string_view utf8, bool pruefen) const;

    std::u32string zeichen_;  // folded; wildcards marked below
    std::u32string art_;      // per element: 0 literal, 1 any run, 2 one character
    bool enthaelt_ = false;   // "%" literals "%": a plain search
    std::string ascii_;       // a plain search whose folded literals are all ASCII: those bytes, else empty
    std::array<std::uint16_t, 128> sprung_{};  // ascii_'s shifts by the folded last byte of the window
};

bool like(QStringView muster, QStringView text, QChar escape = QChar());

// Whether the text may change when composed (NFC): it holds a combining mark or another code point NFC
// replaces or joins with the one before it. False means it is composed; true may be said of a composed text.
bool vielleichtNichtZusammengesetzt(std::string_view utf8);
bool vielleichtNichtZusammengesetzt(char32_t c);

// Escapes "\", "%" and "_" with "\" so that user text matches literally inside a LIKE pattern with ESCAPE
// '\'.
QString maskiereLike(QStringView text);

}  // namespace deutschertext
