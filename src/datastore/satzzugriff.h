#pragma once
// Moves records between table rows and record fields, driven by the field tables of the record types and the
// column types of the schema: no per-table code for reading or writing rows.

#include <QStringList>

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "core/satzfelder.h"
#include "datastore/schema.h"
#include "platform/datenbank.h"

namespace satzzugriff {

// A whole number from a column, rounded half to even when the stored value has decimals.
qint64 ganzzahl(const datenbank::Abfrage& a, int spalte);
// A date-time from a column: ISO text, or German text in a text column; NULL or unreadable gives the zero
// date.
DatumZeit datumzeit(const datenbank::Abfrage& a, int spalte);
// The UTF-8 bytes of a text column (no copy).
std::pair<const char*, int> textbytes(const datenbank::Abfrage& a, int spalte);
// Half to even, as a stored whole-number column takes a double.
inline qint64 rundeGanz(double x) {
    return qint64(std::nearbyint(x));
}

// Reads the fields of S from the columns of a result that carry their names (without regard to case); fields
// without a column keep their value.
template <class S>
class Satzleser {
  public:
    explicit Satzleser(const datenbank::Abfrage& a) {
        for (const Satzfeld<S>& f : Satzfelder<S>()) {
            const int i = a.spalte(QString::fromLatin1(f.name));
            if (i >= 0) zuordnung_.push_back({i, f.zeiger, {}, {}});
        }
    }

    void lies(const datenbank::Abfrage& a, S& s) const {
        for (const Zuordnung& z : zuordnung_) {
            std::visit(
                [&](auto zeiger) {
                    using Feld = std::remove_reference_t<decltype(s.*zeiger)>;
                    if constexpr (std::is_same_v<Feld, QString>)
                        s.*zeiger = z.text(a);
                    else if constexpr (std::is_same_v<Feld, double> || std::is_same_v<Feld, float>)
                        s.*zeiger = Feld(a.zahl(z.spalte));
                    else if constexpr (std::is_same_v<Feld, bool>)
                        s.*zeiger = a.ganz(z.spalte) != 0;
                    else if constexpr (std::is_same_v<Feld, DatumZeit>)
                        s.*zeiger = datumzeit(a, z.spalte);
                    else
                        s.*zeiger = Feld(ganzzahl(a, z.spalte));
                },
                z.zeiger);
        }
    }

    int felder() const { return int(zuordnung_.size()); }

  private:
    struct Zuordnung {
        int spalte;
        Feldzeiger<S> zeiger;
        // The last text of this column: repeated values (clerks, towns, default texts) share one string.
        mutable std::string letzteBytes;
        mutable QString letzterText;
        QString text(const datenbank::Abfrage& a) const {
            const auto [daten, laenge] = textbytes(a, spalte);
            if (laenge == 0) return QString();
            if (std::size_t(laenge) != letzteBytes.size() ||
                std::memcmp(daten, letzteBytes.data(), std::size_t(laenge)) != 0) {
                letzteBytes.assign(daten, std::size_t(laenge));
                letzterText = QString::fromUtf8(daten, laenge);
            }
            return letzterText;
        }
    };
    std::vector<Zuordnung> zuordnung_;
};

// Writes records into a table: appends rows, or changes the rows of a key. Only fields that are columns of
// the table are written (optionally only the columns named in `nur`); each value is converted to its column's
// type (a date into a Text column as German text, a double into a whole-number column half to even, booleans
// as -1/0).
template <class S>
class Satzschreiber {
  public:
    Satzschreiber(datenbank::Verbindung& v, const Tabelle& t, const QStringList& nur = {})
        : Satzschreiber(v, t, QString(), nur) {}
    // Changes rows whose `schluesselspalte` equals the value given to aendere().
    Satzschreiber(datenbank::Verbindung& v, const Tabelle& t, const QString& schluesselspalte,
                  const QStringList& nur)
        : abfrage_(v.bereite(baueSql(t, schluesselspalte, nur))) {}

    void schreibe(const S& s) {
        binde(s);
        abfrage_.ausfuehren();
    }
    void aendere(const S& s, const datenbank::Wert& schluessel) {
        binde(s);
        abfrage_.binde(int(felder_.size()) + 1, schluessel);
        abfrage_.ausfuehren();
    }

  private:
    struct Zuordnung {
        Feldzeiger<S> zeiger;
        Spaltentyp typ;
    };

    QString baueSql(const Tabelle& t, const QString& schluessel, const QStringList& nur) {
        QStringList spalten;
        for (const Satzfeld<S>& f : Satzfelder<S>()) {
            const Spalte* sp = t.spalte(QString::fromLatin1(f.name));
            if (!sp || sp->typ == Spaltentyp::AutoNummer) continue;
            if (!nur.isEmpty() && !nur.contains(sp->name, Qt::CaseInsensitive)) continue;
            felder_.push_back({f.zeiger, sp->typ});
            spalten << u'"' + sp->name + u'"';
        }
        if (schluessel.isEmpty()) {
            QStringList fragen;
            for (qsizetype i = 0; i < spalten.size(); ++i) fragen << QStringLiteral("?");
            return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                .arg(t.name, spalten.join(u", "), fragen.join(u", "));
        }
        for (QString& s : spalten) s += QStringLiteral(" = ?");
        return QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"%3\" = ?")
            .arg(t.name, spalten.join(u", "), schluessel);
    }

    void binde(const S& s) {
        int nr = 1;
        for (const Zuordnung& z : felder_) {
            std::visit(
                [&](auto zeiger) {
                    using Feld = std::remove_cvref_t<decltype(s.*zeiger)>;
                    const Feld& w = s.*zeiger;
                    if constexpr (std::is_same_v<Feld, QString>) {
                        abfrage_.binde(nr, w);
                    } else if constexpr (std::is_same_v<Feld, DatumZeit>) {
                        abfrage_.binde(nr, z.typ == Spaltentyp::Datum ? w.iso() : w.deutsch());
                    } else if constexpr (std::is_same_v<Feld, bool>) {
                        abfrage_.binde(nr, qint64(w ? -1 : 0));
                    } else if constexpr (std::is_same_v<Feld, double> || std::is_same_v<Feld, float>) {
                        if (z.typ == Spaltentyp::Integer || z.typ == Spaltentyp::Long)
                            abfrage_.binde(nr, rundeGanz(double(w)));
                        else
                            abfrage_.binde(nr, double(w));
                    } else {
                        abfrage_.binde(nr, qint64(w));
                    }
                },
                z.zeiger);
            ++nr;
        }
    }

    std::vector<Zuordnung> felder_;
    datenbank::Abfrage abfrage_;
};

}  // namespace satzzugriff
