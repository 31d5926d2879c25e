#pragma once
// The lines of a text file, whoever wrote it. A UTF-16 byte-order mark makes the file UTF-16, and so do the
// zero bytes of UTF-16 saved without a mark (one side of every byte pair never zero, the other mostly, the
// file written back without a mark); otherwise each
// line is read as UTF-8 when its bytes are valid UTF-8 and as Windows-1252 when they are not (a file a
// Windows editor saved in its code page, wholly or only the lines it changed), after a UTF-8 byte-order mark
// if there is one. LF, CR LF and CR each end a line. Every line keeps its own bytes, so that a file written
// back with some lines changed keeps every other line byte for byte. Windows-1252 is converted by a table of
// our own ("€" is 0x80), not by the text codecs of the Qt build.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace textzeilen {

enum class Kodierung { Utf8, Windows1252, Utf16LE, Utf16BE };

struct Zeile {
    QString text;         // without its ending
    QByteArray bytes;     // the line's bytes, its ending included
    Kodierung kodierung;  // how its bytes were read (and how a line that replaces it is written)
};

struct Textdatei {
    QByteArray bom;  // the byte-order mark the file begins with, "" when none
    // UTF-16 by its mark or its zero bytes; Windows-1252 when a line is not valid UTF-8; else UTF-8.
    Kodierung kodierung = Kodierung::Utf8;
    QString zeilenende = QStringLiteral("\n");  // the ending of a new line: the file's first one, else LF
    std::vector<Zeile> zeilen;

    // The file's bytes: its mark and every line's bytes.
    QByteArray bytes() const;
};

Textdatei zerlege(QByteArrayView daten);

// The line `text` with `ende` (in `kodierung` for UTF-16, else "\n" or "\r\n" …), in `kodierung`: a
// Windows-1252 line whose text the code page cannot hold is written in UTF-8, which the reader takes as such.
Zeile baueZeile(const QString& text, Kodierung kodierung, QStringView ende);

// The ending of a line as text ("\n", "\r\n", "\r" or "" for a last line without one).
QString endeVon(const Zeile& zeile);

// Windows-1252: each character to its byte (`ersatz` for one the code page cannot hold, one per character),
// whether every character has a byte, and each byte to its character (the five unassigned bytes 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D become the control characters of the same number, as Windows reads them).
QByteArray nachWindows1252(QStringView text, char ersatz = '?');
bool passtInWindows1252(QStringView text);
QString ausWindows1252(QByteArrayView bytes);

// Whether the bytes are valid UTF-8.
bool istUtf8(QByteArrayView bytes);

}  // namespace textzeilen
