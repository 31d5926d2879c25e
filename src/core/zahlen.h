#pragma once
// Number texts with German rules, independent of the process locale: decimal comma, "." between thousands.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The number at the start of a text ("leading number"): blanks, tabs and line breaks are skipped wherever
// they stand, "." is the decimal point, an exponent "E"/"D" is allowed, reading stops at the first other
// character.
// "&H1F" (hex) and "&O17" (octal) are read as 16-bit numbers when they fit, else as 32-bit. A text that does
// not start with a number, or a number beyond the range of doubles, gives 0.
double ZahlAusText(QStringView text);

// A number as a 16-bit switch or count: rounded half to even; 0 when it lies beyond the 16-bit range (or is
// not a number).
qint16 Gerundet16(double zahl);
// The leading number of a text (ZahlAusText) as Gerundet16: "1" 1, "2,6" 2, "ja" 0.
qint16 FuehrendeZahl16(QStringView text);

// A number typed by the user, the one reader of every typed amount and quantity: "," is the decimal
// separator; "." separates thousands only in groups of three digits after a first group of one to three that
// does not start with "0" ("1.234,50", "12.000", "1.000.000"); any other single "." is the decimal point of a
// number without "," ("12.50", "7.5", "1234.5", "0.125", "00.500"). Blanks around the number and a leading
// sign are allowed. Empty or anything else ("1.2.3", "1.23,5", "abc", an exponent "1e3"): nothing.
std::optional<double> DeutscheZahl(QStringView text);
// The number a typed text starts with, read by DeutscheZahl ("24 Monate" 24, "2,6 Tage" 2,6, "1.000 Stück"
// 1000); 0 when the text does not start with one ("ca. 5").
double FuehrendeDeutscheZahl(QStringView text);

// The number as a box shows it for typing over: like ZahlAlsText, never in exponent form (0,00001), so that
// DeutscheZahl reads it back.
QString ZahlAlsEingabe(double wert);

// A typed number text with its decimal point shown as a comma ("12.50" → "12,50", "0.125" → "0,125"); a text
// whose "." separates thousands ("1.000", "1.234,56") or that is no number stays as it is.
QString MitDezimalkomma(const QString& text);

// Whether a text being typed may still become a number by typing on ("-", ",", "1.", "1.23" may; "1e", "abc",
// "1.2.3" may not). A box that checks on every key keeps such a text without taking it.
bool KannZahlWerden(QStringView text);

// The message for a box whose text is no number: Im Feld „Menge“ steht keine gültige Zahl: „1e3“.
QString KeineGueltigeZahl(const QString& feld, const QString& text);

// Formats with a number pattern: "0" digit or zero, "#" digit or nothing, "." the decimal separator (shown as
// ","),
// "," among the integer digits groups thousands (shown as "."), other characters and "..."-quoted or
// "\"-escaped characters are literal, "pos;neg;zero" sections. A "%" is a literal character too (rates are
// held in percent:
// "#0.00 %" shows 19 as "19,00 %"). The integer part has at least as many digits as placeholders from the
// leftmost "0" on ("00000#" gives six, "#.00" none, so 0,5 shows ",50"). The shown digits are rounded half
// away from zero on the value's first 15 significant digits. A value that rounds to zero shows no minus sign.
QString FormatZahl(double wert, QStringView muster);

// Whole number as decimal text with a blank in front when not negative: " 2", " 0", "-1".
QString VbStr(qint32 wert);

// The shortest text of a number with up to 15 significant digits and a decimal comma: 1234.5 → "1234,5", 2 →
// "2"; exponent form below 0,0001 and from 1E+15 on ("1E+15", "1,5E-05").
QString ZahlAlsText(double wert);
