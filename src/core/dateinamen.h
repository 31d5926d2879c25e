#pragma once
// One mapping from a stored value (an article or document number, a template's, company's or label's name)
// to the file name that stands for it, used wherever such a file is written, read, found, uploaded or
// cleaned up. A value made only of characters a file name holds keeps its text (the pictures of the shop and
// the files stored so far rely on it); any other is escaped so that no other value gives the same name:
//
//   "12_34" -> "12_34"      "12/34" -> "12~2F34"      "A:1" -> "A~3A1"      "A~1" -> "A~7E1"
//
// The escape is "~" and the two hex digits (capitals) of each UTF-8 byte of a character no file name holds
// ("\ / : * ? " < > |", control characters) and of "~" itself, and of the dots of a value that is only dots
// (".", ".."); a name that keeps its text holds no "~", an escaped one always does, so no two values meet.
// The value is taken in its composed Unicode form first (NFC): "Müller" typed with "u" and a combining
// diaeresis is the same name as "Müller".

#include <QString>
#include <QStringView>

QString Dateinamensteil(QStringView wert);

// The picture n (1 to 4) of an article in the web folder as the article editor takes it over and the touch
// register's keys and the pick dialog show it: Dateinamensteil(number) + "_" + n + ".jpg".
QString Artikelbildname(QStringView artikelnummer, int slot);

// Whether a character is one a file name holds on the platforms the data folder may lie on (Windows, Linux).
bool IstDateinamenzeichen(QChar c);
