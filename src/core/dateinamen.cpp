/*
 * Turns a stored value into the part of a file name that stands for it: its NFC form as it is when
 * it can be, otherwise the same text with each character that may not stay spelled as "~" and hex
 * digits.
 */
#include "core/dateinamen.h"

namespace {

constexpr QChar Flucht = u'~';

// One "~XY" per UTF-8 byte of the character: "/" gives "~2F", "é" gives "~C3~A9".
void haengeFluchtAn(QString& r, QStringView zeichen) {
    static const char hex[] = "0123456789ABCDEF";
    for (const char b : zeichen.toUtf8()) {
        const auto u = static_cast<unsigned char>(b);
        r += Flucht;
        r += QLatin1Char(hex[u >> 4]);
        r += QLatin1Char(hex[u & 0x0F]);
    }
}

}  // namespace

bool IstDateinamenzeichen(QChar c) {
    const char16_t u = c.unicode();
    // Control characters (C0, DEL and C1) are never kept.
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) return false;
    switch (u) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return false;
        default:
            return true;
    }
}

QString Artikelbildname(QStringView artikelnummer, int slot) {
    return Dateinamensteil(artikelnummer) + u'_' + QString::number(slot) + QStringLiteral(".jpg");
}

QString Dateinamensteil(QStringView wert) {
    const QString text = wert.toString().normalized(QString::NormalizationForm_C);
    bool bleibt = true;
    // An empty value counts as not only dots, so it comes back empty.
    bool nurPunkte = !text.isEmpty();
    for (const QChar c : text) {
        if (c == Flucht || !IstDateinamenzeichen(c)) bleibt = false;
        if (c != u'.') nurPunkte = false;
    }
    if (bleibt && !nurPunkte) return text;
    QString r;
    r.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character of four UTF-8 bytes.
        const qsizetype laenge = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView zeichen = QStringView(text).mid(i, laenge);
        // A surrogate pair is never escaped here, as its length is 2; in an all-dots value every
        // dot is, so ".." gives "~2E~2E".
        if (c == Flucht || nurPunkte || (laenge == 1 && !IstDateinamenzeichen(c)))
            haengeFluchtAn(r, zeichen);
        else
            r += zeichen;
        // Skips the low half of a pair taken whole.
        i += laenge - 1;
    }
    return r;
}
