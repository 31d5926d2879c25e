#pragma once
// The database files of a data folder and the fixed schema of each: one catalogue, kept as data.

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace datenbank {
class Verbindung;
}

enum class Spaltentyp { Text, Memo, Integer, Long, Double, Datum, JaNein, AutoNummer };

struct Spalte {
    QString name;
    Spaltentyp typ;
    bool leerErlaubt = true;  // Text and Memo: the empty string is accepted
    // A column added to files made before it: the whole number the rows written without it hold (old rows,
    // and rows of a program that does not know it).
    std::optional<qint64> vorgabe = std::nullopt;
    // A yes/no column stored as a whole number (Integer): yes when it is not 0 (1, or -1 as other programs
    // store it). The Yes/No columns (JaNein) are such columns too.
    bool schalter = false;
    // A memo that may hold rich text (a mail body, an article's additional or web text): a search looks
    // through the text it shows (klartext), never through its markup.
    bool reichtext = false;
};

// Whether a column is a yes/no column (read with ja(), never compared with a number).
inline bool IstSchalterspalte(const Spalte& s) {
    return s.schalter || s.typ == Spaltentyp::JaNein;
}
// Whether a column holds a number (read with zahl(): a text in it is read as a typed number).
inline bool IstZahlenspalte(const Spalte& s) {
    return !IstSchalterspalte(s) && (s.typ == Spaltentyp::Integer || s.typ == Spaltentyp::Long ||
                                     s.typ == Spaltentyp::Double || s.typ == Spaltentyp::AutoNummer);
}

struct Tabelle {
    QString name;
    std::vector<Spalte> spalten;
    // Columns searched or sorted often: text keys indexed without regard to ASCII case (NOCASE, as our key
    // comparison of ASCII values), dates in their own order (ISO text sorts as time), so that ranges and
    // ORDER BY of the lists use them.
    std::vector<QString> indexe = {};
    // Column by name without regard to case; nullptr when missing.
    const Spalte* spalte(QStringView name) const;
};

enum class Dateischutz {
    Keiner,
    Belege,  // the key of the document, fiscal and cash-book files
    Plz,     // the key of the supplied postcode file
};

struct Datenbankdatei {
    QString name;  // the name on disk
    std::vector<Tabelle> tabellen;
    Dateischutz schutz = Dateischutz::Keiner;
    bool wirdErstellt = true;  // false: supplied, never created
    const Tabelle* tabelle(QStringView name) const;
};

// File names as they lie on disk.
namespace Dateien {
inline const QString Zavevoz = QStringLiteral("Zavevoz_Zavevoz.mdb");
inline const QString Artikel = QStringLiteral("Zavevoz_Artikel.mdb");
inline const QString Kunden = QStringLiteral("Zavevoz_Kunden.mdb");
inline const QString Bestellung = QStringLiteral("Zavevoz_Bestellung.mdb");
inline const QString Onlineshop = QStringLiteral("onlineshop.mdb");
inline const QString Global = QStringLiteral("Zavevoz_Global.mdb");
inline const QString Fiscal = QStringLiteral("Zavevoz_Fiscal.mdb");
inline const QString Kassenbuch = QStringLiteral("Zavevoz_Kassenbuch.mdb");
inline const QString Lagerbewegungen = QStringLiteral("Zavevoz_Lagerbewegungen.mdb");
inline const QString EmailLog = QStringLiteral("Zavevoz_EmailLog.mdb");
inline const QString Plz = QStringLiteral("plz.mdb");
inline const QString Krematorium = QStringLiteral("Krematorium_Zavevoz.mdb");
}  // namespace Dateien

// Crematorium file of the companion program: its jobs table and the column that links a job to a document.
namespace Krematorium {
inline const QString Auftragstabelle = QStringLiteral("zavevoz");
inline const QString Verknuepfungsspalte = QStringLiteral("auftragsnummer_tovikzavevoz");
}  // namespace Krematorium

const std::vector<Datenbankdatei>& Dateikatalog();
// The catalogue entry for a file name written in any capitals; throws std::out_of_range for an unknown name.
const Datenbankdatei& Katalogdatei(QStringView name);

// The CREATE statements of one table. They name no collation or function of ours: every file opens, counts,
// sorts and takes rows in any SQLCipher tool. The German comparison is applied by our statements (the row
// filter); the key indexes of text columns use the built-in NOCASE, which serves lookups of ASCII keys
// without regard to case; date indexes keep the column's own order.
QString ErstellungsSql(const Tabelle& t);
// The ALTER TABLE statement that adds a column to a table made without it (with its default).
QString ErgaenzungsSql(const Tabelle& t, const Spalte& s);
// Name and CREATE INDEX statement (without ";") of the index of a column of `indexe`, as the file keeps it.
QString Indexname(const Tabelle& t, const QString& spalte);
QString IndexSql(const Tabelle& t, const QString& spalte);
// SQLite column type of a schema type.
QString SqlTyp(Spaltentyp typ);
