#pragma once
// The one cut of a text at a length: it keeps whole characters as a reader sees them. A cut never falls
// inside a surrogate pair (an emoji, a rare CJK character), between a letter and its combining accent, inside
// CR LF or inside a joined emoji sequence; it moves back to the boundary before, so the text kept is at most
// the length asked for (in UTF-16 units, as QString counts) and never ends in half a character. A text kept
// from its end starts on a boundary the same way. Settings, files, prints and messages get no lone surrogate.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The last character boundary at or before `laenge` (0 … text.size()).
qsizetype Zeichengrenze(QStringView text, qsizetype laenge);
// The first character boundary at or after `stelle`.
qsizetype NaechsteZeichengrenze(QStringView text, qsizetype stelle);

// The start of the text, at most `laenge` units, ending on a character boundary.
QString SchneideText(QStringView text, qsizetype laenge);
// The end of the text, at most `laenge` units, starting on a character boundary.
QString TextEnde(QStringView text, qsizetype laenge);
// The text from unit `stelle` on, starting on a character boundary (the first at or after it).
QString TextAb(QStringView text, qsizetype stelle);

// The same for UTF-8 bytes: at most `laenge` bytes, never a part of a character's byte sequence.
QByteArray SchneideUtf8(QByteArrayView utf8, qsizetype laenge);
// The end of UTF-8 bytes, at most `laenge` bytes, starting on a character's first byte.
QByteArray Utf8Ende(QByteArrayView utf8, qsizetype laenge);
