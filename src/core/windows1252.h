#pragma once
// Windows-1252 ("ANSI" on German Windows) without relying on the text codecs of the Qt build (the table of
// platform/textzeilen.h): template files and CSV exports are written and read in it. "€" is 0x80.

#include <QByteArray>
#include <QString>
#include <QStringView>

// Each character to its byte; a character the code page cannot hold becomes `ersatz` (one per character, also
// for characters outside the basic plane).
QByteArray NachWindows1252(QStringView text, char ersatz = '?');
// True when every character of the text has a byte of its own.
bool PasstInWindows1252(QStringView text);
// Each byte to its character; the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// characters of the same number, as Windows reads them.
QString AusWindows1252(const QByteArray& bytes);
