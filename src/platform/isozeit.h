#pragma once
// The reading of a stored date-time, whoever wrote it: the one rule for the record reader (core/datumzeit)
// and the database layer's isodatum(), dedatum() and imzeitraum(). ISO text: "yyyy-MM-dd", then optionally
// "T" or a blank and "HH:mm" or "HH:mm:ss", a fraction of a second ("." or "," and digits; dropped: times are
// kept to the second) and a zone ("Z", "+01:00", "+0100", "+01"; the time is then turned into local time, as
// every time of this program is). German text as other programs store dates: "d.M.yyyy" or "d.M.yy" (a
// two-digit year is one of 2000 to 2099, as a typed one), then optionally a blank and "H:mm" or "H:mm:ss".
// Blanks around the text are allowed.

#include <QtGlobal>

#include <optional>

namespace isozeit {

struct Zeitpunkt {
    int jahr = 0, monat = 0, tag = 0, stunde = 0, minute = 0, sekunde = 0;
};

// ISO text. Nothing for anything else: an impossible day or time, a year outside 1..9999, letters after it.
std::optional<Zeitpunkt> Lies(const char* utf8, qsizetype laenge);
std::optional<Zeitpunkt> Lies(const char16_t* text, qsizetype laenge);
// German text; nothing for anything else.
std::optional<Zeitpunkt> LiesDeutsch(const char* utf8, qsizetype laenge);
std::optional<Zeitpunkt> LiesDeutsch(const char16_t* text, qsizetype laenge);
// ISO or German text: a stored date as every reader reads it.
std::optional<Zeitpunkt> LiesGespeichert(const char* utf8, qsizetype laenge);

// "yyyy-MM-ddTHH:mm:ss", the form the program stores (19 characters and a terminating 0).
void Iso(const Zeitpunkt& z, char (&aus)[20]);

}  // namespace isozeit
