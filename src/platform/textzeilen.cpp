/*
 * Splits a text file's bytes into lines that each keep their exact bytes and encoding, so a file
 * rewritten with some lines replaced reproduces every other line. zerlege picks UTF-16 from a
 * byte-order mark or from the pattern of zero bytes. Otherwise it splits the 8-bit bytes and
 * decides for each line between UTF-8 and Windows-1252 through istUtf8. The first line ending it
 * finds becomes zeilenende. baueZeile writes a replacement line in a line's encoding, falling back
 * to UTF-8 when Windows-1252 cannot hold the text, and endeVon recovers an ending from the stored
 * bytes. The Oben table serves both directions of the Windows-1252 conversion.
 */
#include "platform/textzeilen.h"

#include <QStringDecoder>

#include <array>
#include <optional>

namespace textzeilen {
namespace {

// Characters of the bytes 0x80..0x9F; 0 = unassigned.
constexpr std::array<char16_t, 32> Oben = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character, or -1.
int byteVon(char32_t c) {
    // ASCII and 0xA0 to 0xFF map to themselves. A table character gives 0x80 plus its index. A
    // character in 0x80 to 0x9F gives its own number only where its table slot is unassigned, so
    // U+0081 gives 0x81 while U+0080 gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        if (Oben[static_cast<std::size_t>(i)] == c) return 0x80 + i;
        if (Oben[static_cast<std::size_t>(i)] == 0 && c == static_cast<char32_t>(0x80 + i)) return 0x80 + i;
    }
    return -1;
}

bool istUtf16(Kodierung k) {
    return k == Kodierung::Utf16LE || k == Kodierung::Utf16BE;
}

void haengeUtf16An(QByteArray& ziel, QStringView text, Kodierung k) {
    for (const QChar c : text) {
        // Each UTF-16 unit becomes two bytes in the encoding's order; surrogate halves go out as
        // they stand.
        const char niedrig = char(c.unicode() & 0xff), hoch = char(c.unicode() >> 8);
        if (k == Kodierung::Utf16LE) {
            ziel.append(niedrig);
            ziel.append(hoch);
        } else {
            ziel.append(hoch);
            ziel.append(niedrig);
        }
    }
}

// The lines of 8-bit text: each read as UTF-8 when it is, else as Windows-1252.
void zerlege8(Textdatei& d, QByteArrayView rest) {
    qsizetype anfang = 0;
    bool ersteEndung = true;
    const auto nimm = [&](qsizetype textEnde, qsizetype ende) {
        // textEnde is where the text stops and ende where its line ending stops; bytes keep both,
        // text only the first part.
        const QByteArrayView text = rest.sliced(anfang, textEnde - anfang);
        Zeile z;
        z.bytes = rest.sliced(anfang, ende - anfang).toByteArray();
        // Each line decides for itself: one invalid UTF-8 line becomes Windows-1252 and marks the
        // whole file so, while valid lines stay UTF-8.
        if (istUtf8(text)) {
            z.kodierung = Kodierung::Utf8;
            z.text = QString::fromUtf8(text);
        } else {
            z.kodierung = Kodierung::Windows1252;
            z.text = ausWindows1252(text);
            d.kodierung = Kodierung::Windows1252;
        }
        // Only the first line that has an ending sets zeilenende; a last line without one leaves
        // it alone.
        if (ersteEndung && ende > textEnde) {
            d.zeilenende = QString::fromLatin1(rest.sliced(textEnde, ende - textEnde));
            ersteEndung = false;
        }
        d.zeilen.push_back(std::move(z));
        anfang = ende;
    };
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] == '\n') {
            nimm(i, i + 1);
        } else if (rest[i] == '\r') {
            // CR followed by LF is one two-byte ending, and a lone CR also ends a line. Example:
            // "a\r\nb" gives "a" with "\r\n" and then "b" with no ending.
            const qsizetype ende = i + 1 < rest.size() && rest[i + 1] == '\n' ? i + 2 : i + 1;
            nimm(i, ende);
            // Skips the LF already taken with the CR.
            i = ende - 1;
        }
    }
    // Bytes after the last ending form a last line without an ending; a file ending in a newline
    // adds no empty line.
    if (anfang < rest.size()) nimm(rest.size(), rest.size());
}

// The lines of UTF-16 text, split on its 16-bit units (an odd last byte stays with the last line).
void zerlege16(Textdatei& d, QByteArrayView rest) {
    const bool le = d.kodierung == Kodierung::Utf16LE;
    const auto einheit = [&](qsizetype i) -> char16_t {
        const auto a = static_cast<unsigned char>(rest[2 * i]),
                   b = static_cast<unsigned char>(rest[2 * i + 1]);
        // Unit i is made of bytes 2i and 2i+1, combined in the file's byte order.
        return le ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
    };
    const qsizetype einheiten = rest.size() / 2;
    qsizetype anfang = 0;
    bool ersteEndung = true;
    const auto nimm = [&](qsizetype textEnde, qsizetype ende, bool letzte) {
        Zeile z;
        z.kodierung = d.kodierung;
        // The last line takes every remaining byte, including an odd trailing one that forms no
        // unit, so bytes() gives back the input.
        const qsizetype bis = letzte ? rest.size() : 2 * ende;
        z.bytes = rest.sliced(2 * anfang, bis - 2 * anfang).toByteArray();
        QString text;
        for (qsizetype i = anfang; i < textEnde; ++i) text.append(QChar(einheit(i)));
        z.text = text;
        if (ersteEndung && ende > textEnde) {
            // The default LF is cleared before the file's own ending units are appended.
            d.zeilenende.clear();
            for (qsizetype i = textEnde; i < ende; ++i) d.zeilenende.append(QChar(einheit(i)));
            ersteEndung = false;
        }
        d.zeilen.push_back(std::move(z));
        anfang = ende;
    };
    for (qsizetype i = 0; i < einheiten; ++i) {
        const char16_t c = einheit(i);
        if (c == u'\n') {
            nimm(i, i + 1, false);
        } else if (c == u'\r') {
            const qsizetype ende = i + 1 < einheiten && einheit(i + 1) == u'\n' ? i + 2 : i + 1;
            nimm(i, ende, false);
            i = ende - 1;
        }
    }
    // A last piece is taken when units remain after the last ending or an odd byte is left.
    if (anfang < einheiten || rest.size() % 2 != 0) nimm(einheiten, einheiten, true);
}

// UTF-16 without a byte-order mark, as some editors save it, by its zero bytes: an even number of bytes,
// none zero on the one side of each pair and at least every second pair zero on the other (the high bytes
// of Latin text). Nothing when the bytes do not look so.
std::optional<Kodierung> utf16OhneMarke(QByteArrayView daten) {
    // Empty or odd-length input is not taken for UTF-16.
    if (daten.isEmpty() || daten.size() % 2 != 0) return std::nullopt;
    qsizetype geradeNull = 0, ungeradeNull = 0;
    for (qsizetype i = 0; i < daten.size(); ++i)
        if (daten[i] == '\0') ++(i % 2 == 0 ? geradeNull : ungeradeNull);
    const qsizetype paare = daten.size() / 2;
    // Example: 41 00 42 00 has no zero at even offsets and 2 at odd offsets for 2 pairs, which
    // makes it little-endian.
    if (geradeNull == 0 && 2 * ungeradeNull >= paare) return Kodierung::Utf16LE;
    if (ungeradeNull == 0 && 2 * geradeNull >= paare) return Kodierung::Utf16BE;
    return std::nullopt;
}

}  // namespace

QByteArray Textdatei::bytes() const {
    // The mark comes first, then each line's bytes in order; with no line changed this is exactly
    // what zerlege was given.
    QByteArray aus = bom;
    for (const Zeile& z : zeilen) aus += z.bytes;
    return aus;
}

Textdatei zerlege(QByteArrayView daten) {
    Textdatei d;
    // A UTF-16 mark decides the encoding; its two bytes stay as bom and splitting starts after
    // them.
    if (daten.startsWith("\xff\xfe") || daten.startsWith("\xfe\xff")) {
        d.kodierung = daten.startsWith("\xff\xfe") ? Kodierung::Utf16LE : Kodierung::Utf16BE;
        d.bom = daten.first(2).toByteArray();
        zerlege16(d, daten.sliced(2));
        return d;
    }
    // Without a mark the zero-byte test runs before the 8-bit path; bom stays empty, so the file
    // is written back without one.
    if (const std::optional<Kodierung> k = utf16OhneMarke(daten)) {
        d.kodierung = *k;
        zerlege16(d, daten);
        return d;
    }
    // A UTF-8 mark is kept as bom and skipped before splitting; without one, d.bom.size() is 0 and
    // nothing is skipped.
    if (daten.startsWith("\xef\xbb\xbf")) d.bom = daten.first(3).toByteArray();
    zerlege8(d, daten.sliced(d.bom.size()));
    return d;
}

Zeile baueZeile(const QString& text, Kodierung kodierung, QStringView ende) {
    Zeile z;
    z.text = text;
    z.kodierung = kodierung;
    // A UTF-16 line writes both its text and its ending as units, so ende is encoded like the
    // text.
    if (istUtf16(kodierung)) {
        haengeUtf16An(z.bytes, text, kodierung);
        haengeUtf16An(z.bytes, ende, kodierung);
        return z;
    }
    // Windows-1252 is kept only when every character has a byte; otherwise the line becomes UTF-8
    // and its kodierung records that.
    if (kodierung == Kodierung::Windows1252 && passtInWindows1252(text)) {
        z.bytes = nachWindows1252(text) + ende.toLatin1();
        return z;
    }
    z.kodierung = Kodierung::Utf8;
    z.bytes = text.toUtf8() + ende.toLatin1();
    return z;
}

QString endeVon(const Zeile& zeile) {
    if (istUtf16(zeile.kodierung)) {
        // The text's units fill the first 2×size bytes and the units after them are the ending.
        // Example: a little-endian "a\r\n" has 6 bytes and text size 1, so bytes 2 to 5 give CR
        // LF.
        const qsizetype textbytes = 2 * zeile.text.size();
        QString ende;
        for (qsizetype i = textbytes; i + 1 < zeile.bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(zeile.bytes[i]);
            const auto b = static_cast<unsigned char>(zeile.bytes[i + 1]);
            ende.append(QChar(zeile.kodierung == Kodierung::Utf16LE ? char16_t(a | (b << 8))
                                                                    : char16_t((a << 8) | b)));
        }
        return ende;
    }
    QString ende;
    // For 8-bit lines the trailing CR and LF bytes are collected backwards from the end.
    for (qsizetype i = zeile.bytes.size() - 1; i >= 0 && (zeile.bytes[i] == '\n' || zeile.bytes[i] == '\r');
         --i)
        ende.prepend(QChar::fromLatin1(zeile.bytes[i]));
    return ende;
}

QByteArray nachWindows1252(QStringView text, char ersatz) {
    QByteArray aus;
    aus.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair counts as one character, so it yields a single ersatz byte.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const int b = byteVon(c);
        aus.append(b < 0 ? ersatz : static_cast<char>(b));
    }
    return aus;
}

bool passtInWindows1252(QStringView text) {
    // Checks unit by unit: a surrogate half has no byte, so any character outside the BMP fails.
    for (QChar c : text)
        if (byteVon(c.unicode()) < 0) return false;
    return true;
}

QString ausWindows1252(QByteArrayView bytes) {
    QString aus;
    // One character per byte, written in place into the presized string.
    aus.resize(bytes.size());
    QChar* z = aus.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        // Bytes 0x80 to 0x9F with a table entry take that entry; unassigned ones and all other
        // bytes keep their own number.
        if (b >= 0x80 && b <= 0x9F && Oben[b - 0x80] != 0) c = Oben[b - 0x80];
        z[i] = QChar(c);
    }
    return aus;
}

bool istUtf8(QByteArrayView bytes) {
    // Stateless decoding judges these bytes alone, and an incomplete sequence at the end also
    // counts as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return !utf8.hasError();
}

}  // namespace textzeilen
