#pragma once
// A date-time counted in days from 30.12.1899 00:00 (the zero value), as the record fields hold it.
// Stored in database files as ISO text "yyyy-MM-ddTHH:mm:ss"; shown in German as "dd.MM.yyyy[ HH:mm:ss]".

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <functional>

class DatumZeit {
  public:
    constexpr DatumZeit() = default;
    constexpr explicit DatumZeit(double tage) : tage_(tage) {}
    static DatumZeit aus(const QDateTime& dt);
    static DatumZeit aus(const QDate& d, const QTime& t = QTime(0, 0));
    // The program's one clock (SetzeUhr): local time to the whole second, and its day at midnight. Inside one
    // action (Handlung) it is read once: every later reading gives that time.
    static DatumZeit jetzt();
    static DatumZeit heute();

    // ISO text "yyyy-MM-ddTHH:mm:ss" (also "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"); ok=false and zero value when
    // unreadable.
    static DatumZeit ausIso(QStringView text, bool* ok = nullptr);
    static DatumZeit ausIso(const char* utf8, qsizetype laenge, bool* ok = nullptr);
    // German text "d.M.yyyy[ H:mm[:ss]]" or "d.M.yy[ H:mm[:ss]]" (a two-digit year is one of 2000 to 2099);
    // ok=false and zero value when unreadable.
    static DatumZeit ausDeutsch(QStringView text, bool* ok = nullptr);
    static DatumZeit ausDeutsch(const char* utf8, qsizetype laenge, bool* ok = nullptr);

    constexpr double tage() const { return tage_; }
    constexpr bool istNull() const { return tage_ == 0.0; }
    QDate datum() const;
    QTime zeit() const;  // to the whole second
    QDateTime alsQDateTime() const;

    QString iso() const;           // "yyyy-MM-ddTHH:mm:ss"
    QString deutsch() const;       // "dd.MM.yyyy", followed by " HH:mm:ss" when the time is not midnight
    QString deutschDatum() const;  // "dd.MM.yyyy"
    QString deutschLang() const;   // "dd.MM.yyyy HH:mm:ss" always

    friend constexpr bool operator==(DatumZeit a, DatumZeit b) { return a.tage_ == b.tage_; }
    friend constexpr auto operator<=>(DatumZeit a, DatumZeit b) { return a.tage_ <=> b.tage_; }

  private:
    double tage_ = 0.0;
};

// The clock jetzt() and heute() read: the system's local time, or a clock of a test's (one that passes
// midnight between two reads). An empty clock is the system's again. Returns the one before.
using Uhr = std::function<QDateTime()>;
Uhr SetzeUhr(Uhr uhr);

// One action of the user (an issued receipt, a save, a booking, a dunning run): while it lasts, the clock is
// read once, at the first reading, and jetzt() and heute() give that time, so every row the action writes
// carries it (a cash receipt's cash-book entry and stock rows are of the receipt's day, whatever the clock
// does meanwhile). An action inside another (every action of the data store, datastore/aktion.h) joins it.
// Per thread: a worker thread reads its own clock.
class Handlung {
  public:
    Handlung();
    // An action that goes on with the time of an earlier step of it (the receipt it issued): that time,
    // unless the action it runs in has read the clock already.
    explicit Handlung(const DatumZeit& zeit);
    ~Handlung();
    Handlung(const Handlung&) = delete;
    Handlung& operator=(const Handlung&) = delete;
};

// The zero date as ISO text.
inline constexpr const char* NullDatumIso = "1899-12-30T00:00:00";

// A date as a list, a box, a print or an export shows it: "dd.MM.yyyy"; nothing for a row without a date (the
// zero date, also NULL as it is read), never "30.12.1899".
QString Datumstext(const DatumZeit& d);
// The same with the time when there is one ("dd.MM.yyyy HH:mm:ss"); nothing for the zero date.
QString Zeitpunkttext(const DatumZeit& d);

// German month name of an Austrian system (1 "Jänner" … 12 "Dezember"); "" outside 1..12.
QString Monatsname(int monat);
// The long date form "dd. mmmm yyyy": "05. März 2024", "01. Jänner 2025"; "" for an invalid date.
QString DatumLang(const QDate& datum);
// Month and year "mmmm yyyy": "März 2024"; "" for an invalid date.
QString MonatLang(const QDate& datum);
