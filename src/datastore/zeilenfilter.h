#pragma once
// The filter a list loader takes instead of an SQL tail: conditions with "?" placeholders and their values
// (joined with AND), sort columns that must be columns of the table, and a row limit. Search texts and
// numbers only ever reach SQL as bound values; column names are checked against the schema.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <vector>

#include "datastore/schema.h"
#include "platform/datenbank.h"

namespace zeilenfilter {

struct Sortierung {
    QString spalte;  // spelled as created
    bool absteigend = false;
};

struct Daten {
    QStringList bedingungen;
    std::vector<datenbank::Wert> werte;  // in the order of the placeholders
    std::vector<Sortierung> sortierung;
    qint32 limit = 0;  // 0 = no limit
};

// The column's name as created; throws std::invalid_argument when the table has no such column.
QString spalte(const Tabelle& t, QStringView name);
void gleich(Daten& d, const Tabelle& t, QStringView spalte, const datenbank::Wert& w);
void enthaelt(Daten& d, const Tabelle& t, std::initializer_list<QStringView> spalten, QStringView text);
// Throws std::invalid_argument when the number of "?" differs from the number of values.
void bedingung(Daten& d, const QString& sql, std::initializer_list<datenbank::Wert> werte);
void sortiere(Daten& d, const Tabelle& t, QStringView spalte, bool absteigend);
// " WHERE … ORDER BY …", or "" for an empty filter.
QString sqlEnde(const Daten& d);
// Binds the condition values from number `ab` on; returns the next free number.
int binde(const Daten& d, datenbank::Abfrage& a, int ab = 1);

}  // namespace zeilenfilter

// A filter over one table; Tabellenwahl::tabelle() names it. Every builder returns the filter for chaining:
//   Artikelfilter().gleich(u"infowert2", 0).sortiere(u"warengruppe").sortiere(u"bezeichnung")
template <class Tabellenwahl>
class Zeilenfilter {
  public:
    // spalte = value (text compares as the column does: German, case ignored).
    Zeilenfilter& gleich(QStringView spalte, const datenbank::Wert& w) {
        zeilenfilter::gleich(d_, Tabellenwahl::tabelle(), spalte, w);
        return *this;
    }
    // The text occurs in any of the columns (a literal text: "%" and "_" match themselves).
    Zeilenfilter& enthaelt(std::initializer_list<QStringView> spalten, QStringView text) {
        zeilenfilter::enthaelt(d_, Tabellenwahl::tabelle(), spalten, text);
        return *this;
    }
    // A condition written in the program (never text from the user interface) with one "?" per value.
    Zeilenfilter& bedingung(const QString& sql, std::initializer_list<datenbank::Wert> werte = {}) {
        zeilenfilter::bedingung(d_, sql, werte);
        return *this;
    }
    Zeilenfilter& sortiere(QStringView spalte, bool absteigend = false) {
        zeilenfilter::sortiere(d_, Tabellenwahl::tabelle(), spalte, absteigend);
        return *this;
    }
    // At most this many rows (0 = no limit).
    Zeilenfilter& begrenze(qint32 zeilen) {
        d_.limit = zeilen;
        return *this;
    }

    bool hatBedingungen() const { return !d_.bedingungen.isEmpty(); }
    qint32 limit() const { return d_.limit; }
    const zeilenfilter::Daten& daten() const { return d_; }

  private:
    zeilenfilter::Daten d_;
};
