/*
 * Reads a stored date-time from ISO or German text into a Zeitpunkt and writes one back as ISO
 * text. The templates lies and liesDeutsch take char or char16_t, and the public Lies and
 * LiesDeutsch functions hand them the matching pointer. LiesGespeichert tries ISO first and falls
 * back to German. An ISO time with a zone is moved through UTC into local time by QDateTime;
 * German text and ISO text without a zone are kept exactly as written.
 */
#include "platform/isozeit.h"

#include <QDateTime>
#include <QTimeZone>

namespace isozeit {

namespace {

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool schaltjahr(int j) {
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

// m must be 1..12, since it indexes the table directly. Both callers check the month before they
// call.
int tageImMonat(int j, int m) {
    constexpr int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && schaltjahr(j) ? 29 : tage[m - 1];
}

// ISO fields sit at fixed positions once the surrounding blanks are trimmed.
template <typename Zeichen>
std::optional<Zeitpunkt> lies(const Zeichen* s, qsizetype n) {
    while (n > 0 && s[0] == ' ') ++s, --n;
    while (n > 0 && s[n - 1] == ' ') --n;
    // Returns -1 when the field runs past the end or holds a non-digit, so every later range check
    // also rejects a text that is too short.
    const auto ziffern = [&](qsizetype pos, int stellen) {
        if (pos + stellen > n) return -1;
        int v = 0;
        for (int i = 0; i < stellen; ++i) {
            const auto c = s[pos + i];
            if (c < '0' || c > '9') return -1;
            v = v * 10 + int(c - '0');
        }
        return v;
    };
    Zeitpunkt z;
    z.jahr = ziffern(0, 4);
    z.monat = ziffern(5, 2);
    z.tag = ziffern(8, 2);
    // The digit checks come first. A text shorter than ten characters already fails on the day, so
    // s[4] and s[7] are only read when they exist. "2024-02-30" fails because February 2024 has 29
    // days.
    if (z.jahr < 1 || z.monat < 1 || z.monat > 12 || z.tag < 1 || s[4] != '-' || s[7] != '-' ||
        z.tag > tageImMonat(z.jahr, z.monat))
        return std::nullopt;
    qsizetype i = 10;
    if (i == n) return z;
    if (s[i] != 'T' && s[i] != ' ') return std::nullopt;
    // The minute check comes before s[13], which proves that 16 characters exist before that
    // character is read.
    z.stunde = ziffern(11, 2);
    z.minute = ziffern(14, 2);
    if (z.stunde < 0 || z.minute < 0 || s[13] != ':' || z.stunde > 23 || z.minute > 59) return std::nullopt;
    i = 16;
    if (i < n && s[i] == ':') {
        z.sekunde = ziffern(17, 2);
        if (z.sekunde < 0 || z.sekunde > 59) return std::nullopt;
        i = 19;
        // Any number of fraction digits is skipped and not kept, but at least one digit must
        // follow the "." or ",".
        if (i < n && (s[i] == '.' || s[i] == ',')) {
            qsizetype j = i + 1;
            while (j < n && s[j] >= '0' && s[j] <= '9') ++j;
            if (j == i + 1) return std::nullopt;
            i = j;
        }
    }
    if (i == n) return z;
    // A zone: the instant it names, in local time.
    int versatz = 0;  // minutes east of UTC
    // "Z" counts only as the very last character.
    if (s[i] == 'Z' && i + 1 == n) {
        versatz = 0;
    } else if (s[i] == '+' || s[i] == '-') {
        const int vorzeichen = s[i] == '-' ? -1 : 1;
        const int h = ziffern(i + 1, 2);
        int m = 0;
        // The offset "+01" ends at i+3. For "+0100" or "+01:00" the minutes follow, with an
        // optional colon. Anything left after them makes ende differ from n.
        qsizetype ende = i + 3;
        if (ende < n) {
            if (s[ende] == ':') ++ende;
            m = ziffern(ende, 2);
            ende += 2;
        }
        if (h < 0 || h > 23 || m < 0 || m > 59 || ende != n) return std::nullopt;
        versatz = vorzeichen * (h * 60 + m);
    } else {
        return std::nullopt;
    }
    // Example: "2024-01-15T10:00+01:00" gives versatz 60, so 09:00 UTC, which is then turned into
    // local time.
    const QDateTime utc =
        QDateTime(QDate(z.jahr, z.monat, z.tag), QTime(z.stunde, z.minute, z.sekunde), QTimeZone::utc())
            .addSecs(-qint64(versatz) * 60);
    const QDateTime lokal = utc.toLocalTime();
    const QDate d = lokal.date();
    const QTime t = lokal.time();
    // The shift into local time can cross a year boundary, so the 1..9999 range is checked again
    // after it.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return std::nullopt;
    return Zeitpunkt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// German fields have variable width and are read left to right with a running index i.
template <typename Zeichen>
std::optional<Zeitpunkt> liesDeutsch(const Zeichen* s, qsizetype n) {
    while (n > 0 && s[0] == ' ') ++s, --n;
    while (n > 0 && s[n - 1] == ' ') --n;
    qsizetype i = 0;
    // Reads up to hoechstens digits and succeeds when at least mindestens were read.
    const auto zahl = [&](int mindestens, int hoechstens, int& wert) {
        int stellen = 0;
        wert = 0;
        for (; i < n && stellen < hoechstens && s[i] >= '0' && s[i] <= '9'; ++i, ++stellen)
            wert = wert * 10 + int(s[i] - '0');
        return stellen >= mindestens;
    };
    const auto zeichen = [&](char c) {
        if (i >= n || s[i] != Zeichen(c)) return false;
        ++i;
        return true;
    };
    Zeitpunkt z;
    if (!zahl(1, 2, z.tag) || !zeichen('.') || !zahl(1, 2, z.monat) || !zeichen('.')) return std::nullopt;
    const qsizetype jahresbeginn = i;
    // The year needs 2 or 4 digits: "1.2.24" becomes 2024, and a 3-digit year is refused. A fifth
    // digit is left unread, and the next check rejects it.
    if (!zahl(2, 4, z.jahr) || i - jahresbeginn == 3) return std::nullopt;
    if (i - jahresbeginn == 2) z.jahr += 2000;
    if (i < n) {
        if (!zeichen(' ') || !zahl(1, 2, z.stunde) || !zeichen(':') || !zahl(2, 2, z.minute))
            return std::nullopt;
        // Seconds are optional. Any character left after them rejects the text.
        if (i < n && (!zeichen(':') || !zahl(2, 2, z.sekunde) || i < n)) return std::nullopt;
    }
    if (z.jahr < 1 || z.monat < 1 || z.monat > 12 || z.tag < 1 || z.tag > tageImMonat(z.jahr, z.monat) ||
        z.stunde > 23 || z.minute > 59 || z.sekunde > 59)
        return std::nullopt;
    return z;
}

}  // namespace

std::optional<Zeitpunkt> LiesDeutsch(const char* utf8, qsizetype laenge) {
    return liesDeutsch(utf8, laenge);
}

std::optional<Zeitpunkt> LiesDeutsch(const char16_t* text, qsizetype laenge) {
    return liesDeutsch(text, laenge);
}

// German text never matches ISO, because ISO needs a "-" at position 4. Trying ISO first therefore
// cannot misread a German date.
std::optional<Zeitpunkt> LiesGespeichert(const char* utf8, qsizetype laenge) {
    if (std::optional<Zeitpunkt> z = lies(utf8, laenge)) return z;
    return liesDeutsch(utf8, laenge);
}

std::optional<Zeitpunkt> Lies(const char* utf8, qsizetype laenge) {
    return lies(utf8, laenge);
}

std::optional<Zeitpunkt> Lies(const char16_t* text, qsizetype laenge) {
    return lies(text, laenge);
}

void Iso(const Zeitpunkt& z, char (&aus)[20]) {
    // Writes the digits right to left, padded with zeros: a month of 3 becomes "03".
    const auto stellen = [&](int pos, int wert, int anzahl) {
        for (int i = anzahl - 1; i >= 0; --i, wert /= 10) aus[pos + i] = char('0' + wert % 10);
    };
    stellen(0, z.jahr, 4);
    aus[4] = '-';
    stellen(5, z.monat, 2);
    aus[7] = '-';
    stellen(8, z.tag, 2);
    aus[10] = 'T';
    stellen(11, z.stunde, 2);
    aus[13] = ':';
    stellen(14, z.minute, 2);
    aus[16] = ':';
    stellen(17, z.sekunde, 2);
    aus[19] = 0;
}

}  // namespace isozeit
