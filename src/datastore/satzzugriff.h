#pragma once
// Moves records between table rows and record fields, driven by the field tables of the record types and the
// column types of the schema: no per-table code for reading or writing rows.
//
// The one reading of a stored row, whoever wrote it (another program, an older version, the stock shell):
// every value goes through the database layer's reading (datenbank::Abfrage: a number stored as text read as
// a typed number, a yes/no column yes when it is not 0); NULL in a column reads as the field of an empty
// record holds it, which is how a row written before the column was kept is read ("not known" -1 for a
// document's bruttoanzeige and skonto, 0, "" and the zero date elsewhere); a text that is no number is kept
// as that word in a price, quantity, rate or amount (GespeicherteZahl), and in a whole-number field reads 0
// and marks its field in the record's keineZahl.
//
// The one writer of a stored record (AendereZeile): it compares the record with the row as that reading gives
// it now and changes only the columns whose fields differ, so a record saved unchanged writes nothing, and a
// value this program reads otherwise than it is stored (-1 for yes, NULL, "12,50", a word) is never written
// back in another form unless the user changed that very field; a word of a GespeicherteZahl is written as
// the text it is.

#include <QStringList>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/satzfelder.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "datastore/schema.h"
#include "platform/datenbank.h"

namespace satzzugriff {

// The bound of the field a stored number of the column `spalte` is read into: a quantity or a stock (menge,
// bestand, mindestbestand …) HoechsteMenge, every other number (an amount, a price, a rate) HoechsterBetrag.
// A stored number beyond it, or infinity, is no number: its reader keeps it as the text it is.
double Zahlgrenze(const char* spalte);
double Zahlgrenze(QStringView spalte);
// The whole number a column holds as a field of type T takes it: nothing when it is no number or does not
// fit T (70000 in a 16-bit field is no number, never 4464); NULL gives 0.
template <class T>
std::optional<qint64> ganzzahlAls(const datenbank::Abfrage& a, int spalte) {
    return a.ganzzahl(spalte, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
}
// A whole number from a column, rounded half to even when the stored value has decimals (a text read as a
// typed number).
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

using ::KeineZahlGespeichert;
using ::KeineZahlHinweis;
using ::KeineZahlText;

// Whether field i of a record holds no number: a word in a GespeicherteZahl, or the mark of a whole number.
template <class S>
std::optional<QString> KeineZahlImFeld(const S& s, std::size_t i) {
    const Satzfeld<S>& f = Satzfelder<S>()[i];
    if (const auto* z = std::get_if<GespeicherteZahl S::*>(&f.zeiger))
        return (s.**z).istWort() ? std::optional<QString>((s.**z).wort()) : std::nullopt;
    if constexpr (requires { s.keineZahl; })
        if (i < 64 && (s.keineZahl.felder & (quint64(1) << i))) return s.keineZahl.text(int(i));
    return std::nullopt;
}
// The columns of a record whose number its reader found as a text that is no number, by name.
template <class S>
QStringList KeineZahlIn(const S& s) {
    QStringList spalten;
    const auto& felder = Satzfelder<S>();
    for (std::size_t i = 0; i < felder.size(); ++i)
        if (KeineZahlImFeld(s, i)) spalten << QString::fromLatin1(felder[i].name);
    return spalten;
}
// Whether one field of a record was found so.
template <class S, class F>
bool KeineZahlIn(const S& s, F S::*feld) {
    return OhneZahlGelesen(s, feld);
}
template <class S>
bool KeineZahlIn(const S& s, GespeicherteZahl S::*feld) {
    return (s.*feld).istWort();
}
// The first field of a record its reader found no number: its column name and the stored text.
template <class S>
std::optional<std::pair<QString, QString>> ErsteKeineZahl(const S& s) {
    const auto& felder = Satzfelder<S>();
    for (std::size_t i = 0; i < felder.size(); ++i)
        if (const std::optional<QString> w = KeineZahlImFeld(s, i))
            return std::pair(QString::fromLatin1(felder[i].name), *w);
    return std::nullopt;
}
// The stored text of a field its reader found no number; nothing when the field holds a number.
template <class S, class F>
std::optional<QString> KeineZahlWert(const S& s, F S::*feld) {
    const auto& felder = Satzfelder<S>();
    for (std::size_t i = 0; i < felder.size() && i < 64; ++i) {
        const auto* z = std::get_if<F S::*>(&felder[i].zeiger);
        if (z && *z == feld && (s.keineZahl.felder & (quint64(1) << i))) return s.keineZahl.text(int(i));
    }
    return std::nullopt;
}
template <class S>
std::optional<QString> KeineZahlWert(const S& s, GespeicherteZahl S::*feld) {
    if ((s.*feld).istWort()) return (s.*feld).wort();
    return std::nullopt;
}
// A number field as a list or a print shows it: formatted by `muster`, or the stored text when its reader
// found no number there (never a 0 that is not stored).
template <class S, class F>
QString ZahlOderText(const S& s, F S::*feld, QStringView muster) {
    if (const std::optional<QString> wert = KeineZahlWert(s, feld)) return *wert;
    return FormatZahl(double(s.*feld), muster);
}
template <class S>
QString ZahlOderText(const S& s, GespeicherteZahl S::*feld, QStringView muster) {
    return (s.*feld).alsText(muster);
}
using ::Feldname;

// The same for a column without a value (NULL) where a road builds on it (a balance): In „Saldo“ … steht kein
// Wert; ….
QString KeinWertText(const QString& spalte, const QString& wessen, const QString& was);
// A stored number as its reader meets it: the number (0 for NULL, nothing for a text that is no number or a
// number beyond the bound of its column, Zahlgrenze), whether the column holds NULL, and the stored text.
struct Zahlwert {
    std::optional<double> zahl;
    bool null = false;
    QString text;
};
Zahlwert LiesZahl(const datenbank::Abfrage& a, int spalte);
// The number alone: nothing for a text that is no number or a number beyond the bound of its column.
std::optional<double> Zahl(const datenbank::Abfrage& a, int spalte);

// The number a road that books, numbers or takes over takes from a field of a record: a field its reader
// found no number throws KeineZahlGespeichert naming the field, its value, whose it is and what was not done.
template <class S, class F>
F ZahlFuerAktion(const S& s, F S::*feld, const QString& wessen, const QString& was) {
    if (const std::optional<QString> wert = KeineZahlWert(s, feld))
        throw KeineZahlGespeichert(KeineZahlText(Feldname(feld), *wert, wessen, was));
    return s.*feld;
}
template <class S>
double ZahlFuerAktion(const S& s, GespeicherteZahl S::*feld, const QString& wessen, const QString& was) {
    return ZahlFuer(s.*feld, Feldname(feld), wessen, was);
}

// The number a road that books, numbers or counts takes from a column: a text that is no number, and NULL
// where the road builds on the value (nullVerweigern: a balance), throw KeineZahlGespeichert naming the
// column (`name`), its value, whose it is and what was not done.
double ZahlFuerAktion(const datenbank::Abfrage& a, int spalte, const QString& name, const QString& wessen,
                      const QString& was, bool nullVerweigern = false);

// The whole number a road that books or marks takes from a column as a field of type T: a value that is no
// number or does not fit T throws KeineZahlGespeichert as above.
template <class T>
T GanzzahlFuerAktion(const datenbank::Abfrage& a, int spalte, const QString& name, const QString& wessen,
                     const QString& was) {
    if (const std::optional<qint64> w = ganzzahlAls<T>(a, spalte)) return T(*w);
    throw KeineZahlGespeichert(KeineZahlText(name, a.text(spalte), wessen, was));
}

// Reads the fields of S from the columns of a result that carry their names (without regard to case); fields
// without a column keep their value.
template <class S>
class Satzleser {
  public:
    explicit Satzleser(const datenbank::Abfrage& a) {
        const auto& felder = Satzfelder<S>();
        for (std::size_t n = 0; n < felder.size(); ++n) {
            const Satzfeld<S>& f = felder[n];
            const int i = a.spalte(QString::fromLatin1(f.name));
            if (i >= 0)
                zuordnung_.push_back({i, f.zeiger, n < 64 ? quint64(1) << n : 0, Zahlgrenze(f.name), {}, {}});
        }
    }

    void lies(const datenbank::Abfrage& a, S& s) const {
        static const S leer{};
        quint64 keineZahl = 0;
        std::shared_ptr<std::vector<std::pair<int, QString>>> texte;
        const auto merke = [&](const Zuordnung& z) {
            keineZahl |= z.bit;
            if (!z.bit) return;
            if (!texte) texte = std::make_shared<std::vector<std::pair<int, QString>>>();
            texte->emplace_back(std::countr_zero(z.bit), a.text(z.spalte));
        };
        for (const Zuordnung& z : zuordnung_) {
            std::visit(
                [&](auto zeiger) {
                    using Feld = std::remove_reference_t<decltype(s.*zeiger)>;
                    if constexpr (std::is_same_v<Feld, QString>) {
                        s.*zeiger = z.text(a);
                    } else if (a.istNull(z.spalte)) {
                        // Not set by its writer: as a row written before the column was kept.
                        s.*zeiger = leer.*zeiger;
                    } else if constexpr (IstGespeicherterWert<Feld>) {
                        // A word, and a number beyond the field's bound, stays the text it is.
                        if (const std::optional<double> w = a.zahlwert(z.spalte, z.grenze))
                            s.*zeiger = *w;
                        else
                            s.*zeiger = Feld::Wort(a.text(z.spalte));
                    } else if constexpr (std::is_same_v<Feld, double> || std::is_same_v<Feld, float>) {
                        const std::optional<double> w = a.zahlwert(z.spalte, z.grenze);
                        if (!w) merke(z);
                        s.*zeiger = Feld(w.value_or(0.0));
                    } else if constexpr (std::is_same_v<Feld, bool>) {
                        s.*zeiger = a.ja(z.spalte);
                    } else if constexpr (std::is_same_v<Feld, Schalter>) {
                        // The stored number stays (-1 and 1 are both yes); a text keeps its yes or no.
                        const datenbank::Wert w = a.wert(z.spalte);
                        s.*zeiger = std::holds_alternative<qint64>(w) ? Schalter(std::get<qint64>(w))
                                                                      : Schalter(a.ja(z.spalte));
                    } else if constexpr (std::is_same_v<Feld, DatumZeit>) {
                        s.*zeiger = datumzeit(a, z.spalte);
                    } else {
                        // A whole number its field's type does not hold is no number, never wrapped.
                        const std::optional<qint64> w = ganzzahlAls<Feld>(a, z.spalte);
                        if (!w) merke(z);
                        s.*zeiger = Feld(w.value_or(0));
                    }
                },
                z.zeiger);
        }
        if constexpr (requires { s.keineZahl; }) {
            s.keineZahl.felder = keineZahl;
            s.keineZahl.texte = std::move(texte);
        }
    }

    int felder() const { return int(zuordnung_.size()); }

  private:
    struct Zuordnung {
        int spalte;
        Feldzeiger<S> zeiger;
        quint64 bit;
        double grenze;  // of a fractional number (Zahlgrenze)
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

// A field's value as its column takes it: a date into a Text column as German text, a double into a
// whole-number column half to even, a yes/no field as the number it holds (bool as -1/0), a stored word as
// its text.
template <class S, class Feld>
void bindeFeld(datenbank::Abfrage& a, int nr, const Feld& w, Spaltentyp typ) {
    if constexpr (std::is_same_v<Feld, QString>) {
        a.binde(nr, w);
    } else if constexpr (std::is_same_v<Feld, DatumZeit>) {
        a.binde(nr, typ == Spaltentyp::Datum ? w.iso() : w.deutsch());
    } else if constexpr (std::is_same_v<Feld, bool>) {
        a.binde(nr, qint64(w ? -1 : 0));
    } else if constexpr (std::is_same_v<Feld, Schalter>) {
        a.binde(nr, qint64(w.roh()));
    } else if constexpr (IstGespeicherterWert<Feld>) {
        if (const auto zahl = w.zahl())
            bindeFeld<S>(a, nr, *zahl, typ);
        else
            a.binde(nr, w.wort());
    } else if constexpr (std::is_same_v<Feld, double> || std::is_same_v<Feld, float>) {
        if (typ == Spaltentyp::Integer || typ == Spaltentyp::Long)
            a.binde(nr, rundeGanz(double(w)));
        else
            a.binde(nr, double(w));
    } else {
        a.binde(nr, qint64(w));
    }
}

// Writes records into a table: appends rows, or changes the rows of a key. Only fields that are columns of
// the table are written (optionally only the columns named in `nur`); each value is converted to its column's
// type (bindeFeld). For a stored record that a window or road changed, use AendereZeile.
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
            const ::Spalte* sp = t.spalte(QString::fromLatin1(f.name));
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
            std::visit([&](auto zeiger) { bindeFeld<S>(abfrage_, nr, s.*zeiger, z.typ); }, z.zeiger);
            ++nr;
        }
    }

    std::vector<Zuordnung> felder_;
    datenbank::Abfrage abfrage_;
};

// The columns of the table whose fields differ between two records (in the order of Satzfelder<S>).
template <class S>
QStringList GeaenderteSpalten(const Tabelle& t, const S& gelesen, const S& neu) {
    QStringList spalten;
    for (const Satzfeld<S>& f : Satzfelder<S>()) {
        const ::Spalte* sp = t.spalte(QString::fromLatin1(f.name));
        if (!sp || sp->typ == Spaltentyp::AutoNummer) continue;
        const bool gleich = std::visit([&](auto zeiger) { return gelesen.*zeiger == neu.*zeiger; }, f.zeiger);
        if (!gleich) spalten << sp->name;
    }
    return spalten;
}

// The one writer of a stored record: changes the row `rowid` of the table (on the connection, "schema.table"
// when `schema` is given) in the columns whose fields differ between `gelesen`, the row as Satzleser reads it
// now (inside the caller's write transaction), and `neu`. Nothing is written when they differ in nothing but
// the columns of `begleitend` (what a save sets of its own: a change time, a mark): a record saved unchanged
// leaves the file byte for byte. Returns the columns written.
template <class S>
QStringList AendereZeile(datenbank::Verbindung& v, const Tabelle& t, qint64 rowid, const S& gelesen,
                         const S& neu, const QStringList& begleitend = {}, const QString& schema = {}) {
    const QStringList spalten = GeaenderteSpalten(t, gelesen, neu);
    bool geaendert = false;
    for (const QString& s : spalten)
        if (!begleitend.contains(s, Qt::CaseInsensitive)) geaendert = true;
    if (!geaendert) return {};
    QStringList zuweisungen;
    for (const QString& s : spalten) zuweisungen << u'"' + s + QStringLiteral("\" = ?");
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("UPDATE %1\"%2\" SET %3 WHERE rowid = ?")
                      .arg(schema.isEmpty() ? QString() : schema + u'.', t.name, zuweisungen.join(u", ")));
    int nr = 1;
    for (const Satzfeld<S>& f : Satzfelder<S>()) {
        const ::Spalte* sp = t.spalte(QString::fromLatin1(f.name));
        if (!sp || !spalten.contains(sp->name)) continue;
        std::visit([&](auto zeiger) { bindeFeld<S>(a, nr, neu.*zeiger, sp->typ); }, f.zeiger);
        ++nr;
    }
    a.binde(nr, rowid);
    a.ausfuehren();
    return spalten;
}

// The row `rowid` of the table as Satzleser reads it; false when there is none.
template <class S>
bool LiesZeile(datenbank::Verbindung& v, const Tabelle& t, qint64 rowid, S& s, const QString& schema = {}) {
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT * FROM %1\"%2\" WHERE rowid = ?")
                                         .arg(schema.isEmpty() ? QString() : schema + u'.', t.name));
    a.binde(1, rowid);
    if (!a.schritt()) return false;
    Satzleser<S>(a).lies(a, s);
    return true;
}

}  // namespace satzzugriff

namespace satzzugriff {

// The rows of a table with their rowids, as Satzleser reads them, in the order of `ordnung` ("rowid",
// "bezeichnung COLLATE DE, rowid" …); with `nurBenannte` only rows whose bezeichnung is not empty; at most
// `hoechstens` (0: every row).
template <class S>
std::vector<std::pair<qint64, S>> LiesZeilen(datenbank::Verbindung& v, const Tabelle& t,
                                             const QString& ordnung, bool nurBenannte, int hoechstens,
                                             const QString& schema = {}) {
    std::vector<std::pair<qint64, S>> zeilen;
    datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT rowid AS zeile_, * FROM %1\"%2\" ORDER BY %3")
                                         .arg(schema.isEmpty() ? QString() : schema + u'.', t.name, ordnung));
    const Satzleser<S> leser(a);
    while ((hoechstens == 0 || int(zeilen.size()) < hoechstens) && a.schritt()) {
        S s;
        leser.lies(a, s);
        if constexpr (requires { s.bezeichnung; })
            if (nurBenannte && s.bezeichnung.isEmpty()) continue;
        zeilen.emplace_back(a.ganz(0), std::move(s));
    }
    return zeilen;
}

// The one writer of a table kept as a list (the global tables, the product groups): `gelesen` are the rows as
// LiesZeilen read them now, `neu` the rows to store, each with the index in `gelesen` of the row it stands
// for
// (`herkunft`, -1 for a row added). A row that differs changes its differing columns (AendereZeile), a read
// row that no row stands for is deleted, an added row is appended; rows the list never held stay as they
// are. A list stored unchanged writes nothing. Returns the rowid of each row of `neu`.
template <class S>
std::vector<qint64> SchreibeListe(datenbank::Verbindung& v, const Tabelle& t,
                                  const std::vector<std::pair<qint64, S>>& gelesen, const std::vector<S>& neu,
                                  const std::vector<int>& herkunft, const QString& schema = {}) {
    std::vector<char> bleibt(gelesen.size(), 0);
    for (int h : herkunft)
        if (h >= 0 && std::size_t(h) < gelesen.size()) bleibt[std::size_t(h)] = 1;
    const QString name = (schema.isEmpty() ? QString() : schema + u'.') + u'"' + t.name + u'"';
    for (std::size_t j = 0; j < gelesen.size(); ++j)
        if (!bleibt[j])
            v.fuehreAus(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(name), {gelesen[j].first});
    std::vector<qint64> zeilen;
    std::optional<Satzschreiber<S>> anfuegen;
    for (std::size_t i = 0; i < neu.size(); ++i) {
        const int h = i < herkunft.size() ? herkunft[i] : -1;
        if (h >= 0 && std::size_t(h) < gelesen.size()) {
            const auto& [zeile, satz] = gelesen[std::size_t(h)];
            AendereZeile(v, t, zeile, satz, neu[i], {}, schema);
            zeilen.push_back(zeile);
            continue;
        }
        if (!anfuegen) {
            Tabelle ziel = t;
            if (!schema.isEmpty()) ziel.name = schema + QStringLiteral("\".\"") + t.name;
            anfuegen.emplace(v, ziel);
        }
        anfuegen->schreibe(neu[i]);
        zeilen.push_back(v.letzteZeilennummer());
    }
    return zeilen;
}

}  // namespace satzzugriff
