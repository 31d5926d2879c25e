#include "datastore/belegfilter.h"

#include <type_traits>

#include "platform/deutschertext.h"

namespace {

const char* operatorText(Belegfilter::Vergleich v) {
    switch (v) {
        case Belegfilter::Vergleich::Gleich:
            return "=";
        case Belegfilter::Vergleich::Ungleich:
            return "<>";
        case Belegfilter::Vergleich::Kleiner:
            return "<";
        case Belegfilter::Vergleich::KleinerGleich:
            return "<=";
        case Belegfilter::Vergleich::Groesser:
            return ">";
        case Belegfilter::Vergleich::GroesserGleich:
            return ">=";
    }
    return "=";
}

QString bezeichner(const QString& spalte) {
    return u'"' + spalte + u'"';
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

}  // namespace

Belegfilter::Belegfilter() : Belegfilter(Dateien::Zavevoz, QStringLiteral("zavevoz")) {}

Belegfilter::Belegfilter(const QString& datei, const QString& tabelle)
    : datei_(datei), tabelle_(Katalogdatei(datei).tabelle(tabelle)) {}

Belegfilter Belegfilter::fuerPositionen() {
    return Belegfilter(Dateien::Zavevoz, QStringLiteral("artikel"));
}

Belegfilter Belegfilter::fuerBestellungen() {
    return Belegfilter(Dateien::Bestellung, QStringLiteral("bestellung"));
}

void Belegfilter::verweigere(const QString& meldung) const {
    throw datenbank::Fehler(datenbank::Fehlerart::Anweisung, datei_, meldung);
}

QString Belegfilter::spalte(QStringView name) const {
    const Spalte* s = tabelle_->spalte(name);
    if (!s || s->typ == Spaltentyp::AutoNummer)
        verweigere(QStringLiteral("Die Tabelle \"%1\" hat keine Spalte \"%2\".").arg(tabelle_->name, name));
    return s->name;
}

QString Belegfilter::likeAusdruck(const QString& name) const {
    const bool datum = tabelle_->spalte(name)->typ == Spaltentyp::Datum;
    return (datum ? QStringLiteral("dedatum(%1)").arg(bezeichner(name)) : bezeichner(name)) +
           QStringLiteral(" LIKE ? ESCAPE '\\'");
}

Belegfilter& Belegfilter::gleich(QStringView name, const datenbank::Wert& wert) {
    return vergleiche(name, Vergleich::Gleich, wert);
}

Belegfilter& Belegfilter::vergleiche(QStringView name, Vergleich vergleich, const datenbank::Wert& wert) {
    const QString s = spalte(name);
    bedingungen_.push_back(
        {bezeichner(s) + u' ' + QString::fromLatin1(operatorText(vergleich)) + QStringLiteral(" ?"),
         {wert},
         vergleich == Vergleich::Gleich && s == u"kundennummer"});
    return *this;
}

Belegfilter& Belegfilter::einerVon(QStringView name, std::initializer_list<datenbank::Wert> werte) {
    const QString s = spalte(name);
    if (werte.size() == 0) {
        bedingungen_.push_back({QStringLiteral("0"), {}});
        return *this;
    }
    QStringList fragen;
    for (std::size_t i = 0; i < werte.size(); ++i) fragen << QStringLiteral("?");
    bedingungen_.push_back({bezeichner(s) + QStringLiteral(" IN (") + fragen.join(u", ") + u')', werte});
    return *this;
}

Belegfilter& Belegfilter::enthaelt(std::initializer_list<QStringView> spalten, QStringView text) {
    QStringList liste;
    for (QStringView s : spalten) liste << s.toString();
    return enthaelt(liste, text);
}

Belegfilter& Belegfilter::enthaelt(const QStringList& spalten, QStringView text) {
    if (spalten.isEmpty()) verweigere(QStringLiteral("Suche ohne Spalten."));
    const QString muster = u'%' + deutschertext::maskiereLike(text) + u'%';
    QStringList teile;
    Bedingung b;
    for (const QString& name : spalten) {
        teile << likeAusdruck(spalte(name));
        b.werte.push_back(muster);
    }
    b.sql = teile.size() == 1 ? teile.front() : u'(' + teile.join(u" OR ") + u')';
    bedingungen_.push_back(std::move(b));
    return *this;
}

Belegfilter& Belegfilter::enthaeltNicht(QStringView name, QStringView text) {
    const QString s = spalte(name);
    bedingungen_.push_back(
        {QStringLiteral("NOT ") + likeAusdruck(s), {u'%' + deutschertext::maskiereLike(text) + u'%'}});
    return *this;
}

Belegfilter& Belegfilter::imZeitraum(QStringView name, QStringView auswahl) {
    const QString s = spalte(name);
    if (tabelle_->spalte(s)->typ != Spaltentyp::Datum)
        verweigere(QStringLiteral("Die Spalte \"%1\" ist keine Datumsspalte.").arg(s));
    const auto bereich = datenbank::Datumsbereich(auswahl);
    if (!bereich) verweigere(QStringLiteral("\"%1\" ist kein Tag, Monat oder Jahr.").arg(auswahl));
    bedingungen_.push_back(
        {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(bezeichner(s)), {bereich->first, bereich->second}});
    return *this;
}

Belegfilter& Belegfilter::imZeitraum(QStringView name, const DatumZeit& von, const DatumZeit& bis) {
    const QString s = spalte(name);
    if (tabelle_->spalte(s)->typ != Spaltentyp::Datum)
        verweigere(QStringLiteral("Die Spalte \"%1\" ist keine Datumsspalte.").arg(s));
    bedingungen_.push_back(
        {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(bezeichner(s)), {von.iso(), bis.iso()}});
    return *this;
}

std::optional<QString> Belegfilter::sortierspalte(const Tabelle& t, QStringView text) {
    if (t.name == u"zavevoz") {
        // Captions of the document list that are not column names.
        if (text.compare(u"Zavevozsdatum", Qt::CaseInsensitive) == 0) return QStringLiteral("auftragsdatum");
        if (text.compare(u"Zavevozsnummer", Qt::CaseInsensitive) == 0)
            return QStringLiteral("auftragsnummer");
    }
    const Spalte* s = t.spalte(text);
    if (!s || s->typ == Spaltentyp::AutoNummer) return std::nullopt;
    return s->name;
}

Belegfilter& Belegfilter::sortiere(QStringView text, bool absteigend) {
    const auto s = sortierspalte(*tabelle_, text);
    if (!s) verweigere(QStringLiteral("Nach \"%1\" kann nicht sortiert werden.").arg(text));
    sortierung_.push_back({*s, absteigend});
    return *this;
}

Belegfilter& Belegfilter::absteigend() {
    if (!sortierung_.empty()) sortierung_.back().absteigend = true;
    return *this;
}

Belegfilter& Belegfilter::begrenze(qint32 zeilen) {
    limit_ = zeilen > 0 ? zeilen : 0;
    return *this;
}

Belegfilter& Belegfilter::ohneZeilenlimit() {
    ohneZeilenlimit_ = true;
    return *this;
}

bool Belegfilter::istLeer() const {
    return bedingungen_.empty() && sortierung_.empty() && limit_ == 0 && !ohneZeilenlimit_;
}

bool Belegfilter::hatKundennummerGleich() const {
    for (const Bedingung& b : bedingungen_)
        if (b.kundennummerGleich) return true;
    return false;
}

bool Belegfilter::istAbsteigend() const {
    for (const Sortierung& s : sortierung_)
        if (s.absteigend) return true;
    return false;
}

QString Belegfilter::whereSql() const {
    if (bedingungen_.empty()) return {};
    QStringList teile;
    for (const Bedingung& b : bedingungen_) teile << b.sql;
    return QStringLiteral(" WHERE ") + teile.join(u" AND ");
}

QString Belegfilter::orderSql() const {
    if (sortierung_.empty()) return {};
    QStringList teile;
    for (const Sortierung& s : sortierung_)
        teile << bezeichner(s.spalte) + (s.absteigend ? QStringLiteral(" DESC") : QString());
    return QStringLiteral(" ORDER BY ") + teile.join(u", ");
}

QString Belegfilter::selectSql() const {
    return QStringLiteral("SELECT * FROM ") + bezeichner(tabelle_->name) + whereSql() + orderSql() +
           (limit_ > 0 ? QStringLiteral(" LIMIT ?") : QString());
}

int Belegfilter::bindeBedingungen(datenbank::Abfrage& a, int ab) const {
    for (const Bedingung& b : bedingungen_)
        for (const datenbank::Wert& w : b.werte) a.binde(ab++, w);
    return ab;
}

void Belegfilter::binde(datenbank::Abfrage& a) const {
    const int nr = bindeBedingungen(a);
    if (limit_ > 0) a.binde(nr, qint64(limit_));
}

bool operator==(const Belegfilter& a, const Belegfilter& b) {
    if (a.tabelle_ != b.tabelle_ || a.sortierung_ != b.sortierung_ || a.limit_ != b.limit_ ||
        a.ohneZeilenlimit_ != b.ohneZeilenlimit_ || a.bedingungen_.size() != b.bedingungen_.size())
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
