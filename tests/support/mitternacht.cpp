/*
 * Replaces the program's clock for a test's lifetime with one that moves one day on at every
 * reading, then finds which of those days show up in texts. Datenbestand turns the database files
 * into a set of insert statements through the SQLCipher shell, and Geschrieben compares two such
 * sets to show what an action wrote. Tagestext formats days for failure messages, and
 * SetzeUhrvariablen adds template elements that print clock values.
 */
#include "support/mitternacht.h"

#include <QDir>
#include <QRegularExpression>

#include "core/aufzaehlungen.h"
#include "datastore/datenbankdateien.h"
#include "support/sqlcipherschale.h"

Mitternachtsuhr::Mitternachtsuhr(const QDate& start) : start_(start) {
    // Each reading counts up lesungen_: with the default start, reading 0 gives 26.01.2031
    // 23:59:59 and reading 1 gives 27.01.2031. The object must outlive every reading because the
    // lambda captures this.
    vorher_ = SetzeUhr([this] { return QDateTime(tag(lesungen_++), QTime(23, 59, 59)); });
}

Mitternachtsuhr::~Mitternachtsuhr() {
    SetzeUhr(std::move(vorher_));
}

std::set<QDate> Mitternachtsuhr::tageAb(int ab, const QStringList& texte) const {
    static const QRegularExpression iso(QStringLiteral(R"((\d{4})-(\d{2})-(\d{2}))"));
    static const QRegularExpression deutsch(QStringLiteral(R"((\d{2})\.(\d{2})\.(\d{4}))"));
    // "05. März 2031" (a printed date) and "01-26-2031" (the names of a backup or a newsletter draft).
    static const QRegularExpression lang = [] {
        QStringList monate;
        for (int m = 1; m <= 12; ++m) monate << Monatsname(m);
        return QRegularExpression(QStringLiteral(R"((\d{2})\. (%1) (\d{4}))").arg(monate.join(u'|')));
    }();
    // The lookarounds keep this pattern from matching inside a longer run of digits.
    static const QRegularExpression amerikanisch(QStringLiteral(R"((?<!\d)(\d{2})-(\d{2})-(\d{4})(?!\d))"));
    std::set<QDate> tage;
    // A day counts only when it is valid and its reading index n lies in [ab, lesungen_). With
    // start 26.01.2031, three readings and ab 1, the days 27.01 and 28.01 are kept, while 26.01 (n
    // 0) and 29.01 (n 3) are dropped.
    auto nimm = [&](const QDate& d) {
        const qint64 n = start_.daysTo(d);
        if (d.isValid() && n >= ab && n < lesungen_) tage.insert(d);
    };
    for (const QString& t : texte) {
        for (auto i = iso.globalMatch(t); i.hasNext();) {
            const auto m = i.next();
            nimm(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));
        }
        for (auto i = deutsch.globalMatch(t); i.hasNext();) {
            const auto m = i.next();
            nimm(QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()));
        }
        for (auto i = lang.globalMatch(t); i.hasNext();) {
            const auto m = i.next();
            int monat = 1;
            while (monat < 12 && Monatsname(monat) != m.captured(2)) ++monat;
            nimm(QDate(m.captured(3).toInt(), monat, m.captured(1).toInt()));
        }
        for (auto i = amerikanisch.globalMatch(t); i.hasNext();) {
            const auto m = i.next();
            nimm(QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt()));
        }
    }
    return tage;
}

namespace {

// The statements of a dump: a text in quotes may hold line breaks (a document's history).
QStringList anweisungen(const QString& dump) {
    QStringList r;
    QString jetzt;
    bool inText = false;
    for (const QChar c : dump) {
        // A doubled quote toggles twice, so the text stays open.
        if (c == u'\'') inText = !inText;  // a doubled quote leaves and enters at once
        // A newline outside quotes ends a statement; empty lines are skipped.
        if (!inText && c == u'\n') {
            if (!jetzt.isEmpty()) r << jetzt;
            jetzt.clear();
            continue;
        }
        jetzt += c;
    }
    if (!jetzt.isEmpty()) r << jetzt;
    return r;
}

}  // namespace

QSet<QString> Datenbestand(const QString& ordner) {
    QSet<QString> zeilen;
    const QDir d(ordner);
    for (const QString& name : d.entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
        const Schalenergebnis r = FuehreSqlcipherAus(d.filePath(name), Datenbankschluessel(name), ".dump");
        for (const QString& z : anweisungen(r.ausgabe))
            if (z.startsWith(QLatin1String("INSERT INTO"))) zeilen.insert(name + u' ' + z);
    }
    return zeilen;
}

QStringList Geschrieben(const QSet<QString>& vorher, const QSet<QString>& nachher) {
    QStringList neu;
    // A changed row shows up as new because its line differs; deleted rows are not reported.
    for (const QString& z : nachher)
        if (!vorher.contains(z)) neu << z;
    neu.sort();
    return neu;
}

QString Tagestext(const std::set<QDate>& tage) {
    QStringList t;
    // std::set already keeps the days in order.
    for (const QDate& d : tage) t << d.toString(QStringLiteral("dd.MM.yyyy"));
    return t.join(QStringLiteral(", "));
}

void SetzeUhrvariablen(std::array<FormularelementSatz, 101>& elemente, int ab) {
    const std::pair<const char*, float> variablen[] = {
        {"Dokument Druckdatum", 2.0f}, {"Aktuelles Datum", 8.0f}, {"Verzugszinsen", 15.0f}};
    for (const auto& [name, x] : variablen) {
        // Overwrites elements ab to ab+2, so ab may be at most 98. Each element is reset first so
        // that no earlier fields stay.
        FormularelementSatz& e = elemente[std::size_t(ab++)];
        e = FormularelementSatz{};
        e.art = Formularelementart::Variable;
        e.inhalt = QString::fromLatin1(name);
        e.x = x;
        e.y = 27.5f;
        e.schriftart = QStringLiteral("Arial");
        e.schriftgroesse = QStringLiteral("8");
        e.seiten = Seitenregel::JedeSeite;
        e.aktiv = 1;
    }
}
