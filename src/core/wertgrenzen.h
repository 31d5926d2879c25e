#pragma once
// One bound for amounts and one for dates, checked where a value is taken (typed, stepped, picked) or
// computed (a line total, a document's total, a due date): a value beyond it is refused with a message that
// names the box, never stored as another value. No position or total goes past what the amount boxes take
// (999.999.999,99 either way), so no sum of cents can wrap; no date goes past 31.12.9999 (the four digits of
// the stored form) or before 01.01.1900, so a typed 30.12.1899 is never taken as "no date" (the zero date).

#include <QDate>
#include <QString>

// The largest amount a box takes, a line total and a document total may reach, either way.
inline constexpr double HoechsterBetrag = 999'999'999.99;
// The largest quantity a box takes (a position's, a stock, a delivery), either way.
inline constexpr double HoechsteMenge = 9'999'999.999;

// Whether an amount, to the cent, lies within ±HoechsterBetrag (and is a finite number).
bool BetragInGrenzen(double betrag);
// What the amount boxes take, as the messages say it: "Beträge von -999.999.999,99 bis 999.999.999,99".
QString Betragsgrenzentext();
// The message of a box that would show an amount beyond the bound:
// Im Feld „Rechnungsbetrag“ ergäbe sich „1.000.000.000,00“. Das Feld nimmt Beträge von … bis ….
QString Betragsgrenzmeldung(const QString& feld, double betrag);

// The first and the last date a box takes.
QDate FruehestesDatum();
QDate SpaetestesDatum();
bool DatumInGrenzen(const QDate& datum);
// What the date boxes take: "Daten vom 01.01.1900 bis 31.12.9999".
QString Datumsgrenzentext();
// The message of a box whose text is a date beyond the bound (typed):
// Im Feld „Lieferdatum“ steht „30.12.1899“. Das Feld nimmt Daten vom 01.01.1900 bis 31.12.9999.
QString Datumsgrenzmeldung(const QString& feld, const QString& text);
// The message of a box whose date would step or be computed beyond the bound (the Up key on its last day, a
// due date of the payment term): Im Feld „Fälligkeitsdatum“ ergäbe sich der 30.01.10000. Das Feld nimmt ….
QString Datumsgrenzmeldung(const QString& feld, const QDate& datum);
// A date as the messages show it, also beyond the four digits of a year ("01.01.10000").
QString Grenzdatumstext(const QDate& datum);
