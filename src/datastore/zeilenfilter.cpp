#include "datastore/zeilenfilter.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/deutschertext.h"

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

QString Zeilenfilter::datumsausdruck(const QString& name) const {
    // An indexed date column (the documents' date: the main list's year and newest rows) is compared as the
    // ISO text this program writes, so that its index serves; any other also finds dates other programs
    // stored as German text.
    for (const QString& i : tabelle_->indexe)
        if (i.compare(name, Qt::CaseInsensitive) == 0) return bezeichner(name);
    return QStringLiteral("isodatum(%1)").arg(bezeichner(name));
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
    bedingungen_.push_back({QStringLiteral("(%1 >= ? AND %1 < ?)").arg(datumsausdruck(s)),
                            {bereich->first, bereich->second},
                            {}});
    return *this;
}

Zeilenfilter& Zeilenfilter::imZeitraum(QStringView name, const DatumZeit& von, const DatumZeit& bis) {
    const QString s = datumsspalte(name);
    bedingungen_.push_back(
        {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(datumsausdruck(s)), {von.iso(), bis.iso()}, {}});
    return *this;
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
    QStringList teile;
    for (const Bedingung& b : bedingungen_) teile << b.sql;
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
    if (s && IstZahlenspalte(*s) && s->typ != Spaltentyp::AutoNummer)
        return QStringLiteral("zahl(%1)").arg(bezeichner(s->name));
    return bezeichner(s ? s->name : name);
}

QString Zeilenfilter::orderSql() const {
    if (sortierung_.empty()) return {};
    QStringList teile;
    for (const Sortierung& s : sortierung_)
        teile << sortierausdruck(s.spalte) + (s.absteigend ? QStringLiteral(" DESC") : QString());
    return QStringLiteral(" ORDER BY ") + teile.join(u", ");
}

QString Zeilenfilter::selectSql() const {
    // The catalogue's table names are plain words.
    return QStringLiteral("SELECT * FROM ") + tabelle_->name + whereSql() + orderSql() +
           (limit_ > 0 ? QStringLiteral(" LIMIT ?") : QString());
}

int Zeilenfilter::bindeBedingungen(datenbank::Abfrage& a, int ab) const {
    for (const Bedingung& b : bedingungen_)
        for (const datenbank::Wert& w : b.werte) a.binde(ab++, w);
    return ab;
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
        if (x.sql != y.sql || x.werte.size() != y.werte.size()) return false;
        for (std::size_t k = 0; k < x.werte.size(); ++k)
            if (!gleicheWerte(x.werte[k], y.werte[k])) return false;
    }
    return true;
}
