#pragma once
// The selection a loader takes instead of an SQL tail, over one table of one database file: conditions with
// "?" placeholders and bound values (joined with AND), sort keys from a fixed list (the columns of the table
// and, for some tables, the captions of a list), and a row limit bound as LIMIT. Column names are checked
// against the schema; a text of the user only ever reaches SQL as a bound value.
//
//   Zeilenfilter f(Dateien::Kunden, u"kunden");
//   f.enthaelt({u"firma", u"ort"}, suchtext).gleich(u"istlieferant", 1).sortiere(u"firma");
//
// Whatever is refused (an unknown table, column or caption, a date selection that is not one, a condition
// whose "?" do not match its values) throws datenbank::Fehler with Fehlerart::Anweisung, as a statement the
// engine rejects would. The filters of the stores (Belegfilter, Artikelfilter, Kundenfilter) derive from
// Tabellenfilter below, so that their builders return their own type.
//
// Text columns compare and sort as German text without regard to case: the files declare no collation, so the
// filter applies it (see TextGleichSql). A stored value is read the one way (platform/datenbank.h): a number
// column compares and sorts as zahl(column) (a text read as a typed number, NULL as 0), a yes/no column is
// asked ja(column) (gleich(column, 1) selects every yes, -1 included; gleich(column, 0) every no, NULL
// included), a date column is selected, compared and sorted by its day whoever wrote it (isodatum(column),
// imzeitraum(): ISO text, also with a fraction or a zone, and German text as other programs store dates; NULL
// and what is no date sort first). An indexed date column (the documents' date) keeps its index for the rows
// written in ISO text: a day range reads them through it, and the few rows written otherwise through the
// index ranges no ISO text of the years 1800 to 2199 lies in; a sort by it first reads the two kinds in two
// statements merged by the day (Zeilenfolge). A condition written with bedingung() must apply these itself.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "core/datumzeit.h"
#include "datastore/schema.h"
#include "platform/datenbank.h"

class Zeilenfilter {
  public:
    enum class Vergleich { Gleich, Ungleich, Kleiner, KleinerGleich, Groesser, GroesserGleich };
    struct Sortierung {
        QString spalte;  // spelled as created
        bool absteigend = false;
        friend bool operator==(const Sortierung&, const Sortierung&) = default;
    };
    // A caption of a list that stands for a column as a sort key.
    struct Sortierbeschriftung {
        QStringView beschriftung;
        QStringView spalte;
    };

    // Over a table of a catalogued file; empty, it selects every row.
    Zeilenfilter(const QString& datei, QStringView tabelle);

    // spalte = wert (text compares as the column does: German, case ignored).
    Zeilenfilter& gleich(QStringView spalte, const datenbank::Wert& wert);
    Zeilenfilter& vergleiche(QStringView spalte, Vergleich vergleich, const datenbank::Wert& wert);
    // The column holds one of the values; an empty list selects nothing.
    Zeilenfilter& einerVon(QStringView spalte, std::initializer_list<datenbank::Wert> werte);
    // The text occurs in at least one of the columns (case ignored; "%" and "_" match themselves). A date
    // column is searched in its German text "dd.MM.yyyy[ HH:mm:ss]".
    Zeilenfilter& enthaelt(std::initializer_list<QStringView> spalten, QStringView text);
    Zeilenfilter& enthaelt(const QStringList& spalten, QStringView text);
    // The text occurs nowhere in the column.
    Zeilenfilter& enthaeltNicht(QStringView spalte, QStringView text);
    // A date column on a day "dd.mm.yyyy", in a month "mm.yyyy" or in a year "yyyy".
    Zeilenfilter& imZeitraum(QStringView spalte, QStringView auswahl);
    // A date column from `von` (included) up to `bis` (excluded).
    Zeilenfilter& imZeitraum(QStringView spalte, const DatumZeit& von, const DatumZeit& bis);
    // A date column on a day, in a month or in a year as imZeitraum() takes them; any other text is searched
    // in the column's German text (enthaelt()).
    Zeilenfilter& datumsauswahl(QStringView spalte, QStringView auswahl);
    // A condition written in the program (never text from the user interface) with one "?" per value.
    Zeilenfilter& bedingung(const QString& sql, std::initializer_list<datenbank::Wert> werte = {});

    // Adds a sort key: a column of the table or a caption the filter knows.
    Zeilenfilter& sortiere(QStringView spalteOderBeschriftung, bool absteigend = false);
    // Turns the last sort key descending (what " DESC" at the end of a sort clause does).
    Zeilenfilter& absteigend();
    // Drops every sort key: the rows come in the table's order.
    Zeilenfilter& ohneSortierung();
    // Then by the order the rows were stored in (the newest last; `absteigend`: the newest first).
    Zeilenfilter& sortiereNachEingang(bool absteigend = false);
    // At most this many rows; 0 = no limit.
    Zeilenfilter& begrenze(qint32 zeilen);
    // A row limit the loader applies of its own (the document list's "maxlist") never cuts this selection.
    Zeilenfilter& ohneZeilenlimit();

    // The column a sort key stands for; nothing when refused.
    std::optional<QString> sortierspalte(QStringView spalteOderBeschriftung) const;

    const Tabelle& tabelle() const { return *tabelle_; }
    const QString& datei() const { return datei_; }
    bool istLeer() const;
    bool hatBedingungen() const { return !bedingungen_.empty(); }
    // A condition spalte = value (e.g. the selection of one customer's rows).
    bool hatGleichheit(QStringView spalte) const;
    // Some sort key is descending.
    bool istAbsteigend() const;
    bool zeilenlimitAusgeschlossen() const { return ohneZeilenlimit_; }
    const std::vector<Sortierung>& sortierung() const { return sortierung_; }
    qint32 limit() const { return limit_; }

    // The ORDER BY term of a column: text columns in German order ("spalte" COLLATE DE).
    QString sortierausdruck(const QString& spalte) const;

    // " WHERE …" or "".
    QString whereSql() const;
    // The conditions joined with AND, without " WHERE " ("" when there are none).
    QString bedingungenSql() const;
    // " ORDER BY …" or "".
    QString orderSql() const;
    // SELECT * FROM the table with WHERE, ORDER BY and, with a limit, " LIMIT ?".
    QString selectSql() const;
    // Binds the condition values from number `ab` on; returns the next free number.
    int bindeBedingungen(datenbank::Abfrage& a, int ab = 1) const;
    // Binds what selectSql() needs: the condition values and the limit.
    void binde(datenbank::Abfrage& a) const;

    // The statements Zeilenfolge reads the rows with, in the filter's order: selectSql(), or for a sort by an
    // indexed date column first the rows written in ISO text (in the index's order) and the others (by their
    // day).
    QStringList folgeSql() const;

    friend bool operator==(const Zeilenfilter& a, const Zeilenfilter& b);

  protected:
    // With captions accepted as sort keys (static data, kept by reference).
    Zeilenfilter(const QString& datei, QStringView tabelle,
                 std::span<const Sortierbeschriftung> beschriftungen);

  private:
    friend class Zeilenfolge;
    // The rows a statement reads: all, or those of one of the two statements of a merged order.
    enum class Teil { Alle, Isotext, Andere };
    struct Bedingung {
        QString sql;
        std::vector<datenbank::Wert> werte;
        QString gleichSpalte;  // the column of a condition spalte = value
        // A day range on an indexed date column (sql is its imzeitraum()): the column and the range of ISO
        // text the index reads it through.
        QString bereichsspalte{};
        std::vector<datenbank::Wert> weit{};
    };
    QString spalte(QStringView name) const;  // throws when refused
    QString datumsspalte(QStringView name) const;
    [[noreturn]] void verweigere(const QString& meldung) const;
    // The column, a date column as German text, a rich text as shown.
    QString textAusdruck(const QString& spalte) const;
    bool istIndexiert(const QString& spalte) const;
    void datumsbereich(const QString& spalte, const QString& von, const QString& bis);
    QString bedingungSql(const Bedingung& b, Teil teil) const;
    QString bedingungenSql(Teil teil) const;
    int bindeBedingungen(datenbank::Abfrage& a, int ab, Teil teil) const;
    // The indexed date column a merged order reads by (the first sort key), or "".
    QString folgespalte() const;
    QString teilSql(Teil teil) const;
    // The column as the one reading of a stored value reads it: ja() of a yes/no column, zahl() of a number
    // column (a text read as a typed number, NULL as 0), isodatum() of a date column, the column itself
    // otherwise.
    QString ausdruck(const QString& spalte) const;
    // The ORDER BY terms of one sort key: a date that cannot be read and a number that is no number after
    // the others in either direction.
    QString sortierschluessel(const Sortierung& s) const;
    QString likeAusdruck(const QString& spalte) const;

    QString datei_;
    const Tabelle* tabelle_ = nullptr;
    std::span<const Sortierbeschriftung> beschriftungen_;
    std::vector<Bedingung> bedingungen_;
    std::vector<Sortierung> sortierung_;
    qint32 limit_ = 0;
    bool ohneZeilenlimit_ = false;
};

// The rows of a filter in its order, read over one connection: one statement, or for a filter sorted first by
// an indexed date column two (Zeilenfilter::folgeSql) merged by the day, the rows written in ISO text coming
// in the index's order, so that the index still serves them. Both statements select every column of the table
// in its order: a Satzleser made for zeile() reads the rows of either.
//   Zeilenfolge folge(v, filter);
//   while (folge.schritt()) leser.lies(folge.zeile(), satz);
class Zeilenfolge {
  public:
    // Prepares and binds the filter's statements; throws datenbank::Fehler.
    Zeilenfolge(datenbank::Verbindung& v, const Zeilenfilter& filter);
    // One statement prepared and bound by the caller.
    explicit Zeilenfolge(datenbank::Abfrage a);
    // Next row; false at the end.
    bool schritt();
    // The statement standing on the row of the last step.
    const datenbank::Abfrage& zeile() const { return abfragen_[std::size_t(aktuell_)]; }

  private:
    std::vector<datenbank::Abfrage> abfragen_;
    std::vector<bool> hatZeile_;
    int aktuell_ = 0;
    int spalte_ = -1;  // the date column the two are merged by
    bool absteigend_ = false;
    bool begonnen_ = false;
    qint32 limit_ = 0;
    qint32 gelesen_ = 0;
};

// Whether the date column of the statement's row holds a text that is no date (not NULL, not blank): such a
// row sorts after every date, in either direction.
bool IstUnlesbaresDatum(const datenbank::Abfrage& a, int spalte);

// SQL for "the text column equals the value" in German comparison without regard to case, with one "?" for
// the value: an ASCII value compares with the built-in NOCASE, which the key indexes serve; any other value
// with the collation DE of our connections (without an index). Only the Kelvin sign and the long s fold into
// ASCII letters: a stored text holding them is not found by an ASCII value.
QString TextGleichSql(QStringView spalte, const QString& wert);
// "(SELECT rowid FROM tabelle WHERE spalte = ? ORDER BY rowid LIMIT 1)" with the comparison above: the first
// row written with that key, for "… WHERE rowid = " + ErsteZeileSql(…); one "?" for the value.
QString ErsteZeileSql(QStringView tabelle, QStringView spalte, const QString& wert);
// " ORDER BY …" of a number column by its number as the record reads it ("2,0" is 2, " 4 " is 4), what is
// no number after the numbers, rows of one number in the order they were written.
QString ZahlenfolgeSql(QStringView spalte);

// A Zeilenfilter whose builders return the derived filter `Selbst`, so that a chain keeps its type:
//   class Artikelfilter : public Tabellenfilter<Artikelfilter> { … };
//   LadeArtikel(Artikelfilter().gleich(u"web", 1).sortiere(u"bezeichnung"), 0);
template <class Selbst>
class Tabellenfilter : public Zeilenfilter {
  public:
    using Zeilenfilter::Zeilenfilter;

    Selbst& gleich(QStringView s, const datenbank::Wert& w) { return selbst(Zeilenfilter::gleich(s, w)); }
    Selbst& vergleiche(QStringView s, Vergleich v, const datenbank::Wert& w) {
        return selbst(Zeilenfilter::vergleiche(s, v, w));
    }
    Selbst& einerVon(QStringView s, std::initializer_list<datenbank::Wert> werte) {
        return selbst(Zeilenfilter::einerVon(s, werte));
    }
    Selbst& enthaelt(std::initializer_list<QStringView> spalten, QStringView text) {
        return selbst(Zeilenfilter::enthaelt(spalten, text));
    }
    Selbst& enthaelt(const QStringList& spalten, QStringView text) {
        return selbst(Zeilenfilter::enthaelt(spalten, text));
    }
    Selbst& enthaeltNicht(QStringView s, QStringView text) {
        return selbst(Zeilenfilter::enthaeltNicht(s, text));
    }
    Selbst& imZeitraum(QStringView s, QStringView auswahl) {
        return selbst(Zeilenfilter::imZeitraum(s, auswahl));
    }
    Selbst& imZeitraum(QStringView s, const DatumZeit& von, const DatumZeit& bis) {
        return selbst(Zeilenfilter::imZeitraum(s, von, bis));
    }
    Selbst& bedingung(const QString& sql, std::initializer_list<datenbank::Wert> werte = {}) {
        return selbst(Zeilenfilter::bedingung(sql, werte));
    }
    Selbst& sortiere(QStringView s, bool absteigend = false) {
        return selbst(Zeilenfilter::sortiere(s, absteigend));
    }
    Selbst& absteigend() { return selbst(Zeilenfilter::absteigend()); }
    Selbst& ohneSortierung() { return selbst(Zeilenfilter::ohneSortierung()); }
    Selbst& sortiereNachEingang(bool absteigend = false) {
        return selbst(Zeilenfilter::sortiereNachEingang(absteigend));
    }
    Selbst& begrenze(qint32 zeilen) { return selbst(Zeilenfilter::begrenze(zeilen)); }
    Selbst& ohneZeilenlimit() { return selbst(Zeilenfilter::ohneZeilenlimit()); }

  private:
    static Selbst& selbst(Zeilenfilter& f) { return static_cast<Selbst&>(f); }
};
