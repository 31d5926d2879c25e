#include "core/windows1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80..0x9F; 0 = unassigned.
constexpr std::array<char16_t, 32> Oben = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character, or -1.
int byteVon(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        if (Oben[static_cast<std::size_t>(i)] == c) return 0x80 + i;
        if (Oben[static_cast<std::size_t>(i)] == 0 && c == static_cast<char32_t>(0x80 + i)) return 0x80 + i;
    }
    return -1;
}

}  // namespace

QByteArray NachWindows1252(QStringView text, char ersatz) {
    QByteArray aus;
    aus.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const int b = byteVon(c);
        aus.append(b < 0 ? ersatz : static_cast<char>(b));
    }
    return aus;
}

bool PasstInWindows1252(QStringView text) {
    for (QChar c : text)
        if (byteVon(c.unicode()) < 0) return false;
    return true;
}

QString AusWindows1252(const QByteArray& bytes) {
    QString aus;
    aus.resize(bytes.size());
    QChar* z = aus.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && Oben[b - 0x80] != 0) c = Oben[b - 0x80];
        z[i] = QChar(c);
    }
    return aus;
}
