#pragma once
// A clock that passes midnight between any two of its readings, in place of the program's one clock
// (core/datumzeit.h, SetzeUhr): reading n (from 0) is the start's day + n at 23:59:59. What an action writes
// is read back from the data files by the stock SQLCipher shell, and the days of the readings it made are
// told apart from those of readings made before it (a box's default the user saw): one action, one reading,
// one day in its rows.

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <set>

#include "core/datensaetze.h"
#include "core/datumzeit.h"

class Mitternachtsuhr {
  public:
    explicit Mitternachtsuhr(const QDate& start = QDate(2031, 1, 26));
    ~Mitternachtsuhr();
    Mitternachtsuhr(const Mitternachtsuhr&) = delete;
    Mitternachtsuhr& operator=(const Mitternachtsuhr&) = delete;

    // Readings so far.
    int lesungen() const { return lesungen_; }
    // The day reading n gives.
    QDate tag(int lesung) const { return start_.addDays(lesung); }
    // The days of readings from `ab` on that the texts hold (ISO "yyyy-MM-dd", German "dd.MM.yyyy", the
    // printed "dd. Monat yyyy" and the "MM-dd-yyyy" of archive and draft names).
    std::set<QDate> tageAb(int ab, const QStringList& texte) const;

  private:
    QDate start_;
    int lesungen_ = 0;
    Uhr vorher_;
};

// Every row of every database file of the folder, as the stock shell's ".dump" writes it (one line a row).
QSet<QString> Datenbestand(const QString& ordner);
// The rows `nachher` holds that `vorher` did not (written or changed), sorted.
QStringList Geschrieben(const QSet<QString>& vorher, const QSet<QString>& nachher);
// The days as the messages of the tests name them ("26.01.2031, 27.01.2031").
QString Tagestext(const std::set<QDate>& tage);

// Template elements that print on every page what a print reads from the clock, from element `ab` on, at
// 27.5 cm: "Dokument Druckdatum" (at 2 cm), "Aktuelles Datum" (8 cm) and "Verzugszinsen" (15 cm).
void SetzeUhrvariablen(std::array<FormularelementSatz, 101>& elemente, int ab);
