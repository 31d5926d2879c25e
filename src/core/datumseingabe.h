#pragma once
// The one reader of every typed date, beside the number reader (core/zahlen.h): "1.1.27", "01.01.27",
// "1.1.2027", "01.01.2027" and "2027-01-01" are all 1 January 2027; a two-digit year is one of 2000 to 2099;
// "1.1." (day and month with the closing point) takes the year given. Blanks around the text are allowed.
// Anything else, a date that does not exist ("31.2.2027", "29.2.27") and one beyond the date bound
// (core/wertgrenzen.h: 01.01.1900 to 31.12.9999; "30.12.1899" would be the zero date, no date) is no date.

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// The date a typed text is, or nothing. `jahr` is the year of a text without one ("24.12.").
std::optional<QDate> DeutschesDatum(QStringView text, int jahr);

// The message for a box whose text is no date: Im Feld „Datum“ steht kein gültiges Datum: „31.2.“. Ein Datum
// wird als Tag.Monat.Jahr eingegeben, zum Beispiel 01.01.2027. A date beyond the bound is named with what the
// box takes (Datumsgrenzmeldung).
QString KeinGueltigesDatum(const QString& feld, const QString& text);
