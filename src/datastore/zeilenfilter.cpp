#include "datastore/zeilenfilter.h"

#include <stdexcept>

#include "platform/deutschertext.h"

namespace zeilenfilter {

QString spalte(const Tabelle& t, QStringView name) {
    const Spalte* s = t.spalte(name);
    if (!s)
        throw std::invalid_argument("Spalte " + name.toString().toStdString() + " fehlt in Tabelle " +
                                    t.name.toStdString());
    return s->name;
}

void gleich(Daten& d, const Tabelle& t, QStringView name, const datenbank::Wert& w) {
    d.bedingungen << QStringLiteral("\"%1\" = ?").arg(spalte(t, name));
    d.werte.push_back(w);
}

void enthaelt(Daten& d, const Tabelle& t, std::initializer_list<QStringView> spalten, QStringView text) {
    if (spalten.size() == 0) throw std::invalid_argument("enthaelt ohne Spalten");
    const QString muster = u'%' + deutschertext::maskiereLike(text) + u'%';
    QStringList teile;
    for (QStringView name : spalten) {
        teile << QStringLiteral("\"%1\" LIKE ? ESCAPE '\\'").arg(spalte(t, name));
        d.werte.push_back(muster);
    }
    d.bedingungen << u'(' + teile.join(u" OR ") + u')';
}

void bedingung(Daten& d, const QString& sql, std::initializer_list<datenbank::Wert> werte) {
    if (sql.count(u'?') != qsizetype(werte.size()))
        throw std::invalid_argument("Bedingung und Werte passen nicht zusammen: " + sql.toStdString());
    d.bedingungen << u'(' + sql + u')';
    d.werte.insert(d.werte.end(), werte.begin(), werte.end());
}

void sortiere(Daten& d, const Tabelle& t, QStringView name, bool absteigend) {
    d.sortierung.push_back({spalte(t, name), absteigend});
}

QString sqlEnde(const Daten& d) {
    QString sql;
    if (!d.bedingungen.isEmpty()) sql += QStringLiteral(" WHERE ") + d.bedingungen.join(u" AND ");
    if (!d.sortierung.empty()) {
        QStringList teile;
        for (const Sortierung& s : d.sortierung)
            teile << u'"' + s.spalte + u'"' + (s.absteigend ? QStringLiteral(" DESC") : QString());
        sql += QStringLiteral(" ORDER BY ") + teile.join(u", ");
    }
    return sql;
}

int binde(const Daten& d, datenbank::Abfrage& a, int ab) {
    for (const datenbank::Wert& w : d.werte) a.binde(ab++, w);
    return ab;
}

}  // namespace zeilenfilter
