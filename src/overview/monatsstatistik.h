#pragma once
// The three monthly statistics of the company overview as plain functions: what each one lists, how it is
// captioned and charted, and its sums month by month, read from the documents file once per statistic.
//
//   1 Zavevozseingaenge: net amounts of the invoices and credit notes, B years up to the shown year Y;
//     lists the open ones of Y, greatest first.
//   2 NettoErloese: revenue of the same documents, B years; lists the 100 of Y with the greatest revenue.
//   3 OffeneForderungen: net amounts of the open ones, always Y - 1 and Y; lists every open one, oldest
//   first.
//
// Credit notes are stored with negative amounts, so they lower every sum.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "core/listenumfang.h"

// The company overview's reading of the program's one clock (core/datumzeit.h: today's date, the current
// year, the forecast's days).
namespace uebersicht {
QDateTime jetzt();
}  // namespace uebersicht

// How a statistic is captioned, summed and charted for the shown year Y and B years back.
struct Statistikangaben {
    QString beschriftung;  // Label4
    QString diagrammtitel;
    QString bezeichnung;  // Label16 of the forecast; "" for the open receivables (no forecast)
    int erstesJahr = 0;   // first year summed
    int fortschrittMaximum = 0;
    bool fuenfJahresgrafik = false;  // charted with MonatsGrafikAnzeigen5 (B series), else two years
};
Statistikangaben AngabenFuer(qint16 statistik, int jahr, int jahreZurueck);

// The list load of a statistic into GeladeneAuftraege (LadeAuftraege, never cut to the newest rows), then
// zeige() (ZeigeListView2) with how much of its selection the list holds: statistic 2 shows the 100 of
// greatest revenue and counts the others, a list beyond the capacity of the documents is cut there. Statistic
// 1 then loads every invoice and credit note of the year (at most 100, greatest net amount first), which the
// shared array and the remembered last query keep; for the others they keep what the list shows. Throws
// datenbank::Fehler (after zeige() when the second load fails).
void LadeStatistikliste(qint16 statistik, int jahr, const std::function<void(const Listenumfang&)>& zeige);

// The sums of a statistic, months of the years erstesJahr..jahr: element (jahr - J) * 12 + M of monate,
// jahr - J + 1 of jahre. A month without documents (or only documents without an amount) adds nothing.
struct Statistiksummen {
    std::array<double, 61> monate{};
    std::array<double, 6> jahre{};
    QStringList keineZahl;  // the amounts stored as a word, left out (KeineZahlHinweis)
};
// One read of the documents file for all months. Throws datenbank::Fehler (a file another workstation holds:
// Fehlerart::Gesperrt).
Statistiksummen LeseMonatssummen(qint16 statistik, int erstesJahr, int jahr);

// The message of a statistic that finds the documents file held by another workstation.
inline const QString StatistikGesperrtText = QStringLiteral(
    "Ein weiterer Rechner greift gerade auf die Statistiken zu. Bitte warten Sie etwas und wiederholen Sie "
    "die Abfrage.");
inline const QString StatistikGesperrtTitel = QStringLiteral("Zugriff nicht möglich");
