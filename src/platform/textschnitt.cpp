#include "platform/textschnitt.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

bool istHangul(char16_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF);
}

// Whether the units around `stelle` can only meet at a boundary, so that the grapheme rules are not needed
// (Latin, Greek, Cyrillic, CJK text): no surrogate on either side, no CR before an LF, no joiner, no Hangul
// (its jamo join), no prepended sign before and nothing that extends the character before (a combining mark,
// a variation selector, a half-width sound mark) after.
bool einfacheGrenze(QStringView text, qsizetype stelle) {
    const char16_t davor = text[stelle - 1].unicode(), danach = text[stelle].unicode();
    if (QChar::isSurrogate(davor) || QChar::isSurrogate(danach)) return false;
    if (davor < 0x80 && danach < 0x80) return !(davor == u'\r' && danach == u'\n');
    if (davor == 0x200D || danach == 0x200D || danach == 0x200C || danach == 0xFF9E || danach == 0xFF9F)
        return false;
    if (istHangul(davor) || istHangul(danach)) return false;
    if ((davor >= 0x600 && davor <= 0x605) || davor == 0x6DD || davor == 0x70F || davor == 0x890 ||
        davor == 0x891 || davor == 0x8E2 || davor == 0xD4E)
        return false;
    switch (QChar::category(char32_t(danach))) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return false;
        default:
            return !(davor == u'\r' && danach == u'\n');
    }
}

// A boundary finder over the part of the text around `stelle` (its rules look a short way to either side);
// `anfang` receives where that part begins. Never a finder over a whole long text for one position.
constexpr qsizetype Umfeld = 64;

QTextBoundaryFinder finder(QStringView text, qsizetype stelle, qsizetype& anfang) {
    anfang = std::max<qsizetype>(0, stelle - Umfeld);
    if (anfang > 0 && QChar::isLowSurrogate(text[anfang].unicode())) --anfang;
    qsizetype ende = std::min(text.size(), stelle + Umfeld);
    if (ende < text.size() && QChar::isLowSurrogate(text[ende].unicode())) ++ende;
    return QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text.data() + anfang, ende - anfang);
}

}  // namespace

qsizetype Zeichengrenze(QStringView text, qsizetype laenge) {
    if (laenge <= 0) return 0;
    if (laenge >= text.size()) return text.size();
    if (einfacheGrenze(text, laenge)) return laenge;
    qsizetype anfang = 0;
    QTextBoundaryFinder f = finder(text, laenge, anfang);
    f.setPosition(laenge - anfang);
    if (f.isAtBoundary()) return laenge;
    const qsizetype vorher = f.toPreviousBoundary();
    return anfang + std::max<qsizetype>(vorher, 0);
}

qsizetype NaechsteZeichengrenze(QStringView text, qsizetype stelle) {
    if (stelle <= 0) return 0;
    if (stelle >= text.size()) return text.size();
    if (einfacheGrenze(text, stelle)) return stelle;
    qsizetype anfang = 0;
    QTextBoundaryFinder f = finder(text, stelle, anfang);
    f.setPosition(stelle - anfang);
    if (f.isAtBoundary()) return stelle;
    const qsizetype danach = f.toNextBoundary();
    return danach < 0 ? text.size() : anfang + danach;
}

QString SchneideText(QStringView text, qsizetype laenge) {
    return text.first(Zeichengrenze(text, laenge)).toString();
}

QString TextEnde(QStringView text, qsizetype laenge) {
    if (laenge <= 0) return {};
    if (laenge >= text.size()) return text.toString();
    return text.sliced(NaechsteZeichengrenze(text, text.size() - laenge)).toString();
}

QString TextAb(QStringView text, qsizetype stelle) {
    return text.sliced(NaechsteZeichengrenze(text, std::clamp<qsizetype>(stelle, 0, text.size()))).toString();
}

QByteArray SchneideUtf8(QByteArrayView utf8, qsizetype laenge) {
    if (laenge <= 0) return {};
    if (laenge >= utf8.size()) return utf8.toByteArray();
    // A continuation byte (10xxxxxx) belongs to the character before: the cut goes back to its lead byte.
    qsizetype n = laenge;
    while (n > 0 && (uchar(utf8[n]) & 0xC0) == 0x80) --n;
    // Then back to the boundary of the character as a reader sees it (an accent after its letter).
    const QString vorne = QString::fromUtf8(utf8.first(n));
    const QString ganz = QString::fromUtf8(utf8);
    if (!ganz.startsWith(vorne)) return utf8.first(n).toByteArray();
    const qsizetype grenze = Zeichengrenze(ganz, vorne.size());
    return grenze == vorne.size() ? utf8.first(n).toByteArray() : QStringView(vorne).first(grenze).toUtf8();
}

QByteArray Utf8Ende(QByteArrayView utf8, qsizetype laenge) {
    if (laenge <= 0) return {};
    if (laenge >= utf8.size()) return utf8.toByteArray();
    // The kept bytes start at a lead byte: the continuation bytes of a character cut at its front go too.
    qsizetype anfang = utf8.size() - laenge;
    while (anfang < utf8.size() && (uchar(utf8[anfang]) & 0xC0) == 0x80) ++anfang;
    return utf8.sliced(anfang).toByteArray();
}
