#pragma once
// The monthly charts of the company overview: the sums of the last monthly statistic (Monatssummen,
// Jahressummen of the shared state) as twelve groups of bars, one series per year, series 1 the shown year,
// series 2 the year before and so on; the legend names each year with its total.

#include <QString>

class Diagramm;

// "Jän", "Feb", "Mär" … "Dez": the month's abbreviated name.
QString Monatskurzname(int monat);
// The legend entry of a year: "2024:  € 12.345,50" (the currency text WaehrungsSymbol).
QString Legendentext(int jahr, double summe);

// The shown year and the year before (the open receivables); series styles 9 and 5.
void MonatsGrafikAnzeigen(Diagramm& graph, const QString& titel, const QString& unterschrift);
// StatistikJahreZurueck years (statistics 1 and 2); series styles 5, 10, 2, 12, 8.
void MonatsGrafikAnzeigen5(Diagramm& graph, const QString& titel, const QString& unterschrift);
