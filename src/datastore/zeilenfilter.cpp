#include "datastore/zeilenfilter.h"

#include <QDate>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/deutschertext.h"
#include "platform/isozeit.h"

namespace {

const char* operatorText(Zeilenfilter::Vergleich v) {
    switch (v) {
        case Zeilenfilter::Vergleich::Gleich:
            return "=";
        case Zeilenfilter::Vergleich::Ungleich:
            return "<>";
        case Zeilenfilter::Vergleich::Kleiner:
            return "<";
        case Zeilenfilter::Vergleich::KleinerGleich:
            return "<=";
        case Zeilenfilter::Vergleich::Groesser:
            return ">";
        case Zeilenfilter::Vergleich::GroesserGleich:
            return ">=";
    }
    return "=";
}

QString bezeichner(const QString& spalte) {
    return u'"' + spalte + u'"';
}

QString enthaltenMuster(QStringView text) {
    return u'%' + deutschertext::maskiereLike(text) + u'%';
}

bool gleicheWerte(const datenbank::Wert& a, const datenbank::Wert& b) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, datenbank::Null>)
                return true;
            else
                return x == std::get<T>(b);
        },
        a);
}

bool istText(const Spalte& s) {
    return s.typ == Spaltentyp::Text || s.typ == Spaltentyp::Memo;
}

bool nurAscii(QStringView t) {
    for (QChar c : t)
        if (c.unicode() >= 0x80) return false;
    return true;
}

bool nurAsciiTexte(std::initializer_list<datenbank::Wert> werte) {
    for (const datenbank::Wert& w : werte)
        if (const QString* t = std::get_if<QString>(&w); t && !nurAscii(*t)) return false;
    return true;
}

QString kollation(bool ascii) {
    return ascii ? QStringLiteral(" COLLATE NOCASE") : QStringLiteral(" COLLATE DE");
}

const Datenbankdatei* katalogdatei(const QString& datei) {
    try {
        return &Katalogdatei(datei);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

// The index ranges of an indexed date column that hold every text but ISO text of the years 1800 to 2199:
// German text as other programs store dates ("5.3.2024", "18.03.24 9:00" begin with one or two digits and a
// point), a blank before the date, ISO text of another year, what is no date. Rows written so are few: each
// range is marked unlikely, so the engine keeps the index for them.
const char* const Isojahre[] = {"18", "22"};
const char* const DeutscheAnfaenge[] = {"18.", "19.", "2.", "20.", "21."};

QString unwahrscheinlich(const QString& bedingung) {
    return QStringLiteral("likelihood(%1, 0.001)").arg(bedingung);
}

// Every text beginning with `anfang` ("18."): from it (included) to the same with '/' for the point; the
// lower bound marked unlikely when asked.
QString anfangSql(const QString& spalte, const char* anfang, bool selten = false) {
    QByteArray ende(anfang);
    ende.back() = '/';
    const QString ab = QStringLiteral("%1 >= '%2'").arg(spalte, QString::fromLatin1(anfang));
    return QStringLiteral("%1 AND %2 < '%3'")
        .arg(selten ? unwahrscheinlich(ab) : ab, spalte, QString::fromLatin1(ende));
}

QString andereFormenSql(const QString& spalte) {
    QStringList teile{unwahrscheinlich(QStringLiteral("%1 < '%2'").arg(spalte, QLatin1String(Isojahre[0]))),
                      unwahrscheinlich(QStringLiteral("%1 >= '%2'").arg(spalte, QLatin1String(Isojahre[1])))};
    for (const char* anfang : DeutscheAnfaenge) teile << u'(' + anfangSql(spalte, anfang, true) + u')';
    return teile.join(QStringLiteral(" OR "));
}

// The rest: ISO text of the years 1800 to 2199 (in the index's order, its day's order). Where a day range of
// the column bounds the statement already (to these years), the index reads that range alone.
// ISO text in the order of its instants: a day alone or a local time after "T" (a fraction of a second
// aside), without a zone; its instant as isodatum() reads it is its own text.
QString textfolgeGleichZeitfolge(const QString& spalte) {
    return QStringLiteral("coalesce(isodatum(%1) IN (substr(%1, 1, 19), %1 || 'T00:00:00'), 0)").arg(spalte);
}

QString deutscheFormenSql(const QString& spalte) {
    QStringList deutsch;
    for (const char* anfang : DeutscheAnfaenge) deutsch << u'(' + anfangSql(spalte, anfang) + u')';
    return deutsch.join(QStringLiteral(" OR "));
}

QString isotextSql(const QString& spalte, bool begrenzt) {
    QStringList deutsch;
    for (const char* anfang : DeutscheAnfaenge) deutsch << u'(' + anfangSql(spalte, anfang) + u')';
    const QString ohneDeutsche = QStringLiteral("NOT (%1)").arg(deutsch.join(QStringLiteral(" OR ")));
    if (begrenzt) return ohneDeutsche + QStringLiteral(" AND ") + textfolgeGleichZeitfolge(spalte);
    return QStringLiteral("%1 >= '%2' AND %1 < '%3' AND %4 AND %5")
        .arg(spalte, QLatin1String(Isojahre[0]), QLatin1String(Isojahre[1]), ohneDeutsche,
             textfolgeGleichZeitfolge(spalte));
}

// ISO text of those years whose text order is not the order of its instants: a zone ("…T00:30:00+02:00" is
// the evening before in UTC) or a blank for "T" ("2026-03-01 10:00" sorts before "2026-03-01T09:00:00" as
// text), and a text of that shape that is no date ("2026-02-31"). Such rows are few and sorted with the other
// forms by isodatum(); the index range is read whole for them.
QString anderesIsoSql(const QString& spalte) {
    return unwahrscheinlich(QStringLiteral("%1 >= '%2' AND %1 < '%3' AND NOT (%4) AND NOT (%5)")
                                .arg(spalte, QLatin1String(Isojahre[0]), QLatin1String(Isojahre[1]),
                                     textfolgeGleichZeitfolge(spalte), deutscheFormenSql(spalte)));
}

// A stored date that is no date (a text nobody reads as one; not NULL and not blank): 1, else 0.
QString unlesbaresDatumSql(const QString& spalte) {
    return QStringLiteral("coalesce(trim(%1) <> '' AND isodatum(%1) IS NULL, 0)").arg(spalte);
}

// The ISO text range of a day range within the years 1800 to 2199 (an empty range where it lies outside).
std::vector<datenbank::Wert> inIsojahren(const std::vector<datenbank::Wert>& weit) {
    const QString von = std::max(std::get<QString>(weit[0]), QString::fromLatin1(Isojahre[0]));
    const QString bis = std::min(std::get<QString>(weit[1]), QString::fromLatin1(Isojahre[1]));
    return {von, std::max(von, bis)};
}

// An ISO bound moved by whole days: the range of ISO text that holds every row of the day range, also one
// whose zone moves it into another day.
QString umTage(const QString& iso, int tage) {
    const QDate d = QDate::fromString(iso.left(10), QStringLiteral("yyyy-MM-dd")).addDays(tage);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : iso;
}

}  // namespace

QString TextGleichSql(QStringView spalte, const QString& wert) {
    return bezeichner(spalte.toString()) + QStringLiteral(" = ?") + kollation(nurAscii(wert));
}

QString ErsteZeileSql(QStringView tabelle, QStringView spalte, const QString& wert) {
    // A table of an attached file ("belegdatei.zavevoz") keeps its schema apart.
    QStringList teile;
    for (const QString& t : tabelle.toString().split(u'.')) teile << bezeichner(t);
    return QStringLiteral("(SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1)")
        .arg(teile.join(u'.'), TextGleichSql(spalte, wert));
}

QString ZahlenfolgeSql(QStringView spalte) {
    const QString z = QStringLiteral("zahl(%1)").arg(bezeichner(spalte.toString()));
    return QStringLiteral(" ORDER BY %1 IS NULL, %1, rowid").arg(z);
}

Zeilenfilter::Zeilenfilter(const QString& datei, QStringView tabelle) : Zeilenfilter(datei, tabelle, {}) {}

Zeilenfilter::Zeilenfilter(const QString& datei, QStringView tabelle,
                           std::span<const Sortierbeschriftung> beschriftungen)
    : datei_(datei), beschriftungen_(beschriftungen) {
    const Datenbankdatei* d = katalogdatei(datei);
    if (d) {
        datei_ = d->name;  // the catalogue's spelling
        tabelle_ = d->tabelle(tabelle);
    }
    if (!tabelle_) verweigere(QStringLiteral("Die Datei hat keine Tabelle \"%1\".").arg(tabelle));
}

void Zeilenfilter::verweigere(const QString& meldung) const {
    throw datenbank::Fehler(datenbank::Fehlerart::Anweisung, datei_, meldung);
}

QString Zeilenfilter::spalte(QStringView name) const {
    const Spalte* s = tabelle_->spalte(name);
    if (!s)
        verweigere(QStringLiteral("Die Tabelle \"%1\" hat keine Spalte \"%2\".").arg(tabelle_->name, name));
    return s->name;
}

QString Zeilenfilter::datumsspalte(QStringView name) const {
    const QString s = spalte(name);
    if (tabelle_->spalte(s)->typ != Spaltentyp::Datum)
        verweigere(QStringLiteral("Die Spalte \"%1\" ist keine Datumsspalte.").arg(s));
    return s;
}

QString Zeilenfilter::textAusdruck(const QString& name) const {
    const Spalte* s = tabelle_->spalte(name);
    if (s->typ == Spaltentyp::Datum) return QStringLiteral("dedatum(%1)").arg(bezeichner(name));
    // A rich text is searched as it is shown: "Müller & Söhne" is found, "font-family" is not.
    if (s->reichtext) return QStringLiteral("klartext(%1)").arg(bezeichner(name));
    return bezeichner(name);
}

bool Zeilenfilter::istIndexiert(const QString& name) const {
    for (const QString& i : tabelle_->indexe)
        if (i.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Zeilenfilter::datumsbereich(const QString& name, const QString& von, const QString& bis) {
    Bedingung b;
    b.sql = QStringLiteral("imzeitraum(%1, ?, ?)").arg(bezeichner(name));
    b.werte = {von, bis};
    if (istIndexiert(name)) {
        // The index serves the ISO text of the range, two days wider (a zone may move a row into the next
        // or the previous day), and the few rows written otherwise; imzeitraum() then decides by the day.
        b.bereichsspalte = name;
        b.weit = {umTage(von, -2), umTage(bis, 2)};
    }
    bedingungen_.push_back(std::move(b));
}

QString Zeilenfilter::bedingungSql(const Bedingung& b, Teil teil) const {
    if (b.bereichsspalte.isEmpty()) return b.sql;
    const QString s = bezeichner(b.bereichsspalte);
    // A range of another column than the merged order's reads all its rows in each statement.
    if (b.bereichsspalte != folgespalte()) teil = Teil::Alle;
    switch (teil) {
        case Teil::Alle:
            return QStringLiteral("(((%1 >= ? AND %1 < ?) OR %2) AND %3)").arg(s, andereFormenSql(s), b.sql);
        case Teil::Isotext:
            return QStringLiteral("(%1 >= ? AND %1 < ? AND %2)").arg(s, b.sql);
        case Teil::Andere:
            return b.sql;
    }
    return b.sql;
}

QString Zeilenfilter::likeAusdruck(const QString& name) const {
    return textAusdruck(name) + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

Zeilenfilter& Zeilenfilter::gleich(QStringView name, const datenbank::Wert& wert) {
    return vergleiche(name, Vergleich::Gleich, wert);
}

Zeilenfilter& Zeilenfilter::vergleiche(QStringView name, Vergleich vergleich, const datenbank::Wert& wert) {
    const QString s = spalte(name);
    const Spalte& sp = *tabelle_->spalte(s);
    if (IstSchalterspalte(sp)) {
        // A yes/no column is yes when it is not 0, whatever number its writer stored for yes.
        if (vergleich != Vergleich::Gleich && vergleich != Vergleich::Ungleich)
            verweigere(
                QStringLiteral("Die Ja/Nein-Spalte \"%1\" wird nicht der Größe nach verglichen.").arg(s));
        const bool ja = !std::holds_alternative<datenbank::Null>(wert) &&
                        !(std::holds_alternative<qint64>(wert) && std::get<qint64>(wert) == 0) &&
                        !(std::holds_alternative<double>(wert) && std::get<double>(wert) == 0);
        const bool gesucht = (vergleich == Vergleich::Gleich) == ja;
        bedingungen_.push_back({(gesucht ? QString() : QStringLiteral("NOT ")) + ausdruck(s),
                                {},
                                vergleich == Vergleich::Gleich ? s : QString()});
        return *this;
    }
    QString sql = ausdruck(s) + u' ' + QString::fromLatin1(operatorText(vergleich)) + QStringLiteral(" ?");
    if (istText(sp)) {
        // Equality of ASCII texts as the key indexes compare; everything else in German order.
        const bool gleichheit = vergleich == Vergleich::Gleich || vergleich == Vergleich::Ungleich;
        sql += kollation(gleichheit && nurAsciiTexte({wert}));
    }
    bedingungen_.push_back({sql, {wert}, vergleich == Vergleich::Gleich ? s : QString()});
    return *this;
}

Zeilenfilter& Zeilenfilter::einerVon(QStringView name, std::initializer_list<datenbank::Wert> werte) {
    const QString s = spalte(name);
    if (werte.size() == 0) {
        bedingungen_.push_back({QStringLiteral("0"), {}, {}});
        return *this;
    }
    if (IstSchalterspalte(*tabelle_->spalte(s)))
        verweigere(QStringLiteral("Die Ja/Nein-Spalte \"%1\" wird mit gleich() gefragt.").arg(s));
    QStringList fragen;
    for (std::size_t i = 0; i < werte.size(); ++i) fragen << QStringLiteral("?");
    const QString links =
        istText(*tabelle_->spalte(s)) ? bezeichner(s) + kollation(nurAsciiTexte(werte)) : ausdruck(s);
    bedingungen_.push_back({links + QStringLiteral(" IN (") + fragen.join(u", ") + u')', werte, {}});
    return *this;
}

Zeilenfilter& Zeilenfilter::enthaelt(std::initializer_list<QStringView> spalten, QStringView text) {
    QStringList liste;
    for (QStringView s : spalten) liste << s.toString();
    return enthaelt(liste, text);
}

Zeilenfilter& Zeilenfilter::enthaelt(const QStringList& spalten, QStringView text) {
    if (spalten.isEmpty()) verweigere(QStringLiteral("Suche ohne Spalten."));
    if (spalten.size() == 1) {
        bedingungen_.push_back({likeAusdruck(spalte(spalten.front())), {enthaltenMuster(text)}, {}});
        return *this;
    }
    // One call for all columns (the OR of their LIKEs): a search over many columns steps the rows faster.
    QStringList ausdruecke;
    for (const QString& name : spalten) ausdruecke << textAusdruck(spalte(name));
    bedingungen_.push_back(
        {QStringLiteral("likeeiner(?, '\\', ") + ausdruecke.join(u", ") + u')', {enthaltenMuster(text)}, {}});
    return *this;
}

Zeilenfilter& Zeilenfilter::enthaeltNicht(QStringView name, QStringView text) {
    const QString s = spalte(name);
    bedingungen_.push_back({QStringLiteral("NOT ") + likeAusdruck(s), {enthaltenMuster(text)}, {}});
    return *this;
}

Zeilenfilter& Zeilenfilter::imZeitraum(QStringView name, QStringView auswahl) {
    const QString s = datumsspalte(name);
    const auto bereich = datenbank::Datumsbereich(auswahl);
    if (!bereich) verweigere(QStringLiteral("\"%1\" ist kein Tag, Monat oder Jahr.").arg(auswahl));
    datumsbereich(s, bereich->first, bereich->second);
    return *this;
}

Zeilenfilter& Zeilenfilter::imZeitraum(QStringView name, const DatumZeit& von, const DatumZeit& bis) {
    datumsbereich(datumsspalte(name), von.iso(), bis.iso());
    return *this;
}

Zeilenfilter& Zeilenfilter::datumsauswahl(QStringView name, QStringView auswahl) {
    if (datenbank::Datumsbereich(auswahl)) return imZeitraum(name, auswahl);
    datumsspalte(name);
    return enthaelt({name}, auswahl);
}

Zeilenfilter& Zeilenfilter::bedingung(const QString& sql, std::initializer_list<datenbank::Wert> werte) {
    if (sql.count(u'?') != qsizetype(werte.size()))
        verweigere(QStringLiteral("Die Bedingung \"%1\" hat %2 Werte.").arg(sql).arg(werte.size()));
    bedingungen_.push_back({u'(' + sql + u')', werte, {}});
    return *this;
}

std::optional<QString> Zeilenfilter::sortierspalte(QStringView text) const {
    for (const Sortierbeschriftung& b : beschriftungen_)
        if (text.compare(b.beschriftung, Qt::CaseInsensitive) == 0) return b.spalte.toString();
    const Spalte* s = tabelle_->spalte(text);
    if (!s) return std::nullopt;
    return s->name;
}

Zeilenfilter& Zeilenfilter::sortiere(QStringView text, bool absteigend) {
    const auto s = sortierspalte(text);
    if (!s) verweigere(QStringLiteral("Nach \"%1\" kann nicht sortiert werden.").arg(text));
    sortierung_.push_back({*s, absteigend});
    return *this;
}

Zeilenfilter& Zeilenfilter::absteigend() {
    if (!sortierung_.empty()) sortierung_.back().absteigend = true;
    return *this;
}

Zeilenfilter& Zeilenfilter::ohneSortierung() {
    sortierung_.clear();
    return *this;
}

Zeilenfilter& Zeilenfilter::sortiereNachEingang(bool absteigend) {
    sortierung_.push_back({QStringLiteral("rowid"), absteigend});
    return *this;
}

Zeilenfilter& Zeilenfilter::begrenze(qint32 zeilen) {
    limit_ = zeilen > 0 ? zeilen : 0;
    return *this;
}

Zeilenfilter& Zeilenfilter::ohneZeilenlimit() {
    ohneZeilenlimit_ = true;
    return *this;
}

bool Zeilenfilter::istLeer() const {
    return bedingungen_.empty() && sortierung_.empty() && limit_ == 0 && !ohneZeilenlimit_;
}

bool Zeilenfilter::hatGleichheit(QStringView name) const {
    for (const Bedingung& b : bedingungen_)
        if (!b.gleichSpalte.isEmpty() && b.gleichSpalte.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool Zeilenfilter::istAbsteigend() const {
    for (const Sortierung& s : sortierung_)
        if (s.absteigend) return true;
    return false;
}

QString Zeilenfilter::bedingungenSql() const {
    return bedingungenSql(Teil::Alle);
}

QString Zeilenfilter::bedingungenSql(Teil teil) const {
    QStringList teile;
    for (const Bedingung& b : bedingungen_) teile << bedingungSql(b, teil);
    return teile.join(u" AND ");
}

QString Zeilenfilter::whereSql() const {
    if (bedingungen_.empty()) return {};
    return QStringLiteral(" WHERE ") + bedingungenSql();
}

QString Zeilenfilter::sortierausdruck(const QString& name) const {
    const Spalte* s = tabelle_->spalte(name);
    if (s && istText(*s)) return bezeichner(s->name) + kollation(false);
    return s ? ausdruck(s->name) : bezeichner(name);
}

QString Zeilenfilter::ausdruck(const QString& name) const {
    const Spalte* s = tabelle_->spalte(name);
    if (s && IstSchalterspalte(*s)) return QStringLiteral("ja(%1)").arg(bezeichner(s->name));
    if (s && s->typ == Spaltentyp::Datum) return QStringLiteral("isodatum(%1)").arg(bezeichner(s->name));
    if (s && IstZahlenspalte(*s) && s->typ != Spaltentyp::AutoNummer)
        return QStringLiteral("zahl(%1)").arg(bezeichner(s->name));
    return bezeichner(s ? s->name : name);
}

QString Zeilenfilter::sortierschluessel(const Sortierung& k) const {
    const QString richtung = k.absteigend ? QStringLiteral(" DESC") : QString();
    const Spalte* s = tabelle_->spalte(k.spalte);
    if (s && s->typ == Spaltentyp::Datum)
        return unlesbaresDatumSql(bezeichner(s->name)) + QStringLiteral(", ") + ausdruck(s->name) + richtung;
    if (s && IstZahlenspalte(*s) && s->typ != Spaltentyp::AutoNummer && !IstSchalterspalte(*s)) {
        const QString z = ausdruck(s->name);
        return z + QStringLiteral(" IS NULL, ") + z + richtung;
    }
    return sortierausdruck(k.spalte) + richtung;
}

QString Zeilenfilter::orderSql() const {
    if (sortierung_.empty()) return {};
    QStringList teile;
    for (const Sortierung& s : sortierung_) teile << sortierschluessel(s);
    return QStringLiteral(" ORDER BY ") + teile.join(u", ");
}

QString Zeilenfilter::selectSql() const {
    // The catalogue's table names are plain words.
    return QStringLiteral("SELECT * FROM ") + tabelle_->name + whereSql() + orderSql() +
           (limit_ > 0 ? QStringLiteral(" LIMIT ?") : QString());
}

int Zeilenfilter::bindeBedingungen(datenbank::Abfrage& a, int ab) const {
    return bindeBedingungen(a, ab, Teil::Alle);
}

int Zeilenfilter::bindeBedingungen(datenbank::Abfrage& a, int ab, Teil teil) const {
    for (const Bedingung& b : bedingungen_) {
        const Teil t = b.bereichsspalte == folgespalte() ? teil : Teil::Alle;
        if (t != Teil::Andere && !b.weit.empty())
            for (const datenbank::Wert& w : t == Teil::Isotext ? inIsojahren(b.weit) : b.weit)
                a.binde(ab++, w);
        for (const datenbank::Wert& w : b.werte) a.binde(ab++, w);
    }
    return ab;
}

QString Zeilenfilter::folgespalte() const {
    if (sortierung_.empty()) return {};
    const Spalte* s = tabelle_->spalte(sortierung_.front().spalte);
    return s && s->typ == Spaltentyp::Datum && istIndexiert(s->name) ? s->name : QString();
}

QString Zeilenfilter::teilSql(Teil teil) const {
    // The two statements of a merged order: the same conditions, each for its kind of rows, the date key
    // as each kind sorts by its day, then the other keys.
    const QString datum = folgespalte();
    const QString s = bezeichner(datum);
    QStringList bedingungen;
    if (!bedingungen_.empty()) bedingungen << bedingungenSql(teil);
    bool begrenzt = false;
    for (const Bedingung& b : bedingungen_) begrenzt = begrenzt || b.bereichsspalte == datum;
    bedingungen
        << (teil == Teil::Isotext
                ? isotextSql(s, begrenzt)
                : QStringLiteral("%1 IS NULL OR %2 OR %3").arg(s, andereFormenSql(s), anderesIsoSql(s)));
    QStringList sortierung;
    for (const Sortierung& k : sortierung_) {
        if (k.spalte == datum && teil == Teil::Isotext)
            sortierung << s + (k.absteigend ? QStringLiteral(" DESC") : QString());
        else
            sortierung << sortierschluessel(k);
    }
    QStringList klammern;
    for (const QString& b : bedingungen) klammern << u'(' + b + u')';
    return QStringLiteral("SELECT * FROM ") + tabelle_->name + QStringLiteral(" WHERE ") +
           klammern.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") +
           sortierung.join(QStringLiteral(", ")) + (limit_ > 0 ? QStringLiteral(" LIMIT ?") : QString());
}

QStringList Zeilenfilter::folgeSql() const {
    if (folgespalte().isEmpty()) return {selectSql()};
    return {teilSql(Teil::Isotext), teilSql(Teil::Andere)};
}

void Zeilenfilter::binde(datenbank::Abfrage& a) const {
    const int nr = bindeBedingungen(a);
    if (limit_ > 0) a.binde(nr, qint64(limit_));
}

bool operator==(const Zeilenfilter& a, const Zeilenfilter& b) {
    if (a.tabelle_ != b.tabelle_ || a.beschriftungen_.data() != b.beschriftungen_.data() ||
        a.sortierung_ != b.sortierung_ || a.limit_ != b.limit_ || a.ohneZeilenlimit_ != b.ohneZeilenlimit_ ||
        a.bedingungen_.size() != b.bedingungen_.size())
        return false;
    for (std::size_t i = 0; i < a.bedingungen_.size(); ++i) {
        const auto& x = a.bedingungen_[i];
        const auto& y = b.bedingungen_[i];
        if (x.sql != y.sql || x.bereichsspalte != y.bereichsspalte || x.werte.size() != y.werte.size() ||
            x.weit.size() != y.weit.size())
            return false;
        for (std::size_t k = 0; k < x.werte.size(); ++k)
            if (!gleicheWerte(x.werte[k], y.werte[k])) return false;
        for (std::size_t k = 0; k < x.weit.size(); ++k)
            if (!gleicheWerte(x.weit[k], y.weit[k])) return false;
    }
    return true;
}

// ---------------------------------------------------------------- Zeilenfolge

namespace {

// The key a row of a merged order is placed by: the date column's text for a row of ISO text (as the index
// orders it), the ISO text of its instant for the others (as isodatum() orders them); "" for NULL and a blank
// text (first, as the engine sorts NULL); nothing for a text that is no date (after every date).
std::optional<QByteArray> folgeschluessel(const datenbank::Abfrage& a, int spalte, bool isotext) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(a.handle(), spalte));
    if (!t) return QByteArray();
    const int n = sqlite3_column_bytes(a.handle(), spalte);
    if (isotext) return QByteArray(t, n);
    const std::optional<isozeit::Zeitpunkt> z = isozeit::LiesGespeichert(t, n);
    if (!z) {
        if (QByteArray(t, n).trimmed().isEmpty()) return QByteArray();
        return std::nullopt;
    }
    char iso[20];
    isozeit::Iso(*z, iso);
    return QByteArray(iso, 19);
}

}  // namespace

bool IstUnlesbaresDatum(const datenbank::Abfrage& a, int spalte) {
    return !folgeschluessel(a, spalte, false);
}

Zeilenfolge::Zeilenfolge(datenbank::Verbindung& v, const Zeilenfilter& filter) {
    const QString datum = filter.folgespalte();
    if (datum.isEmpty()) {
        abfragen_.push_back(v.bereite(filter.selectSql()));
        filter.binde(abfragen_.back());
        return;
    }
    for (const Zeilenfilter::Teil teil : {Zeilenfilter::Teil::Isotext, Zeilenfilter::Teil::Andere}) {
        abfragen_.push_back(v.bereite(filter.teilSql(teil)));
        const int nr = filter.bindeBedingungen(abfragen_.back(), 1, teil);
        if (filter.limit() > 0) abfragen_.back().binde(nr, qint64(filter.limit()));
    }
    spalte_ = abfragen_.front().spalteMuss(datum);
    absteigend_ = filter.sortierung().front().absteigend;
    limit_ = filter.limit();
}

Zeilenfolge::Zeilenfolge(datenbank::Abfrage a) {
    abfragen_.push_back(std::move(a));
}

bool Zeilenfolge::schritt() {
    if (limit_ > 0 && gelesen_ >= limit_) return false;
    if (abfragen_.size() == 1) {
        const bool zeile = abfragen_.front().schritt();
        gelesen_ += zeile;
        return zeile;
    }
    if (!begonnen_) {
        begonnen_ = true;
        hatZeile_ = {abfragen_[0].schritt(), abfragen_[1].schritt()};
    } else {
        hatZeile_[std::size_t(aktuell_)] = abfragen_[std::size_t(aktuell_)].schritt();
    }
    if (!hatZeile_[0] && !hatZeile_[1]) return false;
    if (!hatZeile_[1]) {
        aktuell_ = 0;
    } else if (!hatZeile_[0]) {
        aktuell_ = 1;
    } else {
        // Of equal days the row of ISO text comes first; a date that is no date after all of them.
        const QByteArray iso = *folgeschluessel(abfragen_[0], spalte_, true);
        const std::optional<QByteArray> andere = folgeschluessel(abfragen_[1], spalte_, false);
        aktuell_ = andere && (absteigend_ ? *andere > iso : *andere < iso) ? 1 : 0;
    }
    ++gelesen_;
    return true;
}
