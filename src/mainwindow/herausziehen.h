#pragma once
// Dragging a document or article out of the main list: its PDF is copied into the user's desktop folder
// under its number. Plain functions for the target folder, the file name and the copy.

#include <QString>

// The user's desktop folder (without final separator), or the folder set with setzeDesktopordner.
QString Desktopordner();
// Replaces the desktop folder (tests); "" returns to the user's real one.
void setzeDesktopordner(const QString& ordner);

// A number as a file name inside a folder (core/dateinamen.h: characters no file name holds and a name of
// only dots are escaped, so that no other number gives the same file); nothing becomes "_". Ordinary numbers
// stay as they are.
QString SichererDateiname(const QString& name);

// Copies `quelle` into `ordner` as SichererDateiname(name) + ".pdf", replacing a file of that name, and
// returns the path written. "" when it failed; `fehler` then says why.
QString KopiereAlsPdf(const QString& quelle, const QString& ordner, const QString& name, QString& fehler);
