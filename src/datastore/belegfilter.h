#pragma once
// The selection the document loader takes instead of an SQL tail; the position loader and the goods-receipt
// journal use it as well. Conditions over the columns of one table with "?" placeholders and bound values
// (joined with AND), sort columns from a fixed list (the columns of the table and, for documents, the sort
// captions of the document list), and a row limit bound as LIMIT. Column names are checked against the
// schema; a text of the user only ever reaches SQL as a bound value.
//
//   Belegfilter f;
//   f.enthaelt({u"firma", u"nachname"}, suchtext).gleich(u"aktiv", 0).sortiere(u"Zavevozsdatum");
//
// Whatever is refused (an unknown column or caption, a date selection that is not one) throws
// datenbank::Fehler with Fehlerart::Anweisung, as a statement the engine rejects would.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <vector>

#include "core/datumzeit.h"
#include "datastore/schema.h"
#include "platform/datenbank.h"

class Belegfilter {
  public:
    enum class Vergleich { Gleich, Ungleich, Kleiner, KleinerGleich, Groesser, GroesserGleich };
    struct Sortierung {
        QString spalte;  // spelled as created
        bool absteigend = false;
        friend bool operator==(const Sortierung&, const Sortierung&) = default;
    };

    // Over the documents table `zavevoz`; empty, it selects every document.
    Belegfilter();
    // Over the positions table `artikel` of the documents file.
    static Belegfilter fuerPositionen();
    // Over the goods-receipt journal `bestellung`.
    static Belegfilter fuerBestellungen();

    // spalte = wert (text compares as the column does: German, case ignored).
    Belegfilter& gleich(QStringView spalte, const datenbank::Wert& wert);
    Belegfilter& vergleiche(QStringView spalte, Vergleich vergleich, const datenbank::Wert& wert);
    // The column holds one of the values; an empty list selects nothing.
    Belegfilter& einerVon(QStringView spalte, std::initializer_list<datenbank::Wert> werte);
    // The text occurs in at least one of the columns (case ignored; "%" and "_" match themselves). A date
    // column is searched in its German text "dd.MM.yyyy[ HH:mm:ss]".
    Belegfilter& enthaelt(std::initializer_list<QStringView> spalten, QStringView text);
    Belegfilter& enthaelt(const QStringList& spalten, QStringView text);
    // The text occurs nowhere in the column.
    Belegfilter& enthaeltNicht(QStringView spalte, QStringView text);
    // A date column on a day "dd.mm.yyyy", in a month "mm.yyyy" or in a year "yyyy".
    Belegfilter& imZeitraum(QStringView spalte, QStringView auswahl);
    // A date column from `von` (included) up to `bis` (excluded).
    Belegfilter& imZeitraum(QStringView spalte, const DatumZeit& von, const DatumZeit& bis);

    // Adds a sort key: a column of the table or, for documents, a caption of the document list.
    Belegfilter& sortiere(QStringView spalteOderBeschriftung, bool absteigend = false);
    // Turns the last sort key descending (what " DESC" at the end of a sort clause does).
    Belegfilter& absteigend();
    // At most this many rows; 0 = no limit.
    Belegfilter& begrenze(qint32 zeilen);
    // The document list's row limit ("maxlist") never cuts this selection.
    Belegfilter& ohneZeilenlimit();

    // The column a sort caption of the document list or a column name of `t` stands for; nothing when
    // refused. Captions: "Zavevozsdatum" = auftragsdatum, "Zavevozsnummer" = auftragsnummer.
    static std::optional<QString> sortierspalte(const Tabelle& t, QStringView spalteOderBeschriftung);

    const Tabelle& tabelle() const { return *tabelle_; }
    const QString& datei() const { return datei_; }
    bool istLeer() const;
    bool hatBedingungen() const { return !bedingungen_.empty(); }
    // A condition kundennummer = value (a selection of one customer's documents).
    bool hatKundennummerGleich() const;
    // Some sort key is descending.
    bool istAbsteigend() const;
    bool zeilenlimitAusgeschlossen() const { return ohneZeilenlimit_; }
    const std::vector<Sortierung>& sortierung() const { return sortierung_; }
    qint32 limit() const { return limit_; }

    // " WHERE …" or "".
    QString whereSql() const;
    // " ORDER BY …" or "".
    QString orderSql() const;
    // SELECT * FROM the table with WHERE, ORDER BY and, with a limit, " LIMIT ?".
    QString selectSql() const;
    // Binds the condition values from number `ab` on; returns the next free number.
    int bindeBedingungen(datenbank::Abfrage& a, int ab = 1) const;
    // Binds what selectSql() needs: the condition values and the limit.
    void binde(datenbank::Abfrage& a) const;

    friend bool operator==(const Belegfilter& a, const Belegfilter& b);

  private:
    struct Bedingung {
        QString sql;
        std::vector<datenbank::Wert> werte;
        bool kundennummerGleich = false;
    };
    Belegfilter(const QString& datei, const QString& tabelle);
    QString spalte(QStringView name) const;  // throws when refused
    [[noreturn]] void verweigere(const QString& meldung) const;
    QString likeAusdruck(const QString& spalte) const;

    QString datei_;
    const Tabelle* tabelle_;
    std::vector<Bedingung> bedingungen_;
    std::vector<Sortierung> sortierung_;
    qint32 limit_ = 0;
    bool ohneZeilenlimit_ = false;
};
