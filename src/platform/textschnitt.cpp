#include "platform/textschnitt.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Whether the units around `stelle` can only meet at a boundary: the unit before is no high surrogate and
// no CR before an LF, the unit after is below the combining marks (U+0300) and no surrogate. Only then is
// the grapheme rule not needed (the common case of Latin text).
bool einfacheGrenze(QStringView text, qsizetype stelle) {
    const char16_t davor = text[stelle - 1].unicode(), danach = text[stelle].unicode();
    if (danach >= 0x300 || QChar::isSurrogate(davor)) return false;
    return !(davor == u'\r' && danach == u'\n');
}

}  // namespace

qsizetype Zeichengrenze(QStringView text, qsizetype laenge) {
    if (laenge <= 0) return 0;
    if (laenge >= text.size()) return text.size();
    if (einfacheGrenze(text, laenge)) return laenge;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    f.setPosition(laenge);
    if (f.isAtBoundary()) return laenge;
    const qsizetype vorher = f.toPreviousBoundary();
    return std::max<qsizetype>(vorher, 0);
}

qsizetype NaechsteZeichengrenze(QStringView text, qsizetype stelle) {
    if (stelle <= 0) return 0;
    if (stelle >= text.size()) return text.size();
    if (einfacheGrenze(text, stelle)) return stelle;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    f.setPosition(stelle);
    if (f.isAtBoundary()) return stelle;
    const qsizetype danach = f.toNextBoundary();
    return danach < 0 ? text.size() : danach;
}

QString SchneideText(QStringView text, qsizetype laenge) {
    return text.first(Zeichengrenze(text, laenge)).toString();
}

QString TextEnde(QStringView text, qsizetype laenge) {
    if (laenge <= 0) return {};
    if (laenge >= text.size()) return text.toString();
    return text.sliced(NaechsteZeichengrenze(text, text.size() - laenge)).toString();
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
