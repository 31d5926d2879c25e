#pragma once
// The program's sources as the sweeps read them: every *.cpp and *.h below src/, named by their path below
// src/, whole-line comments left out.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace programmtest {

inline QString Quellordner() {
    return QDir::cleanPath(QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/../../src"));
}

// Each source's lines, a whole-line comment as an empty line (the line numbers stay).
inline const std::map<QString, QStringList>& Quellzeilen() {
    static const std::map<QString, QStringList> alle = [] {
        std::map<QString, QStringList> r;
        const QDir wurzel(Quellordner());
        QDirIterator it(wurzel.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n');
            for (QString& z : zeilen)
                if (z.trimmed().startsWith(QLatin1String("//"))) z.clear();
            r[wurzel.relativeFilePath(f.fileName())] = std::move(zeilen);
        }
        return r;
    }();
    return alle;
}

// Each source's text without its whole-line comments.
inline std::map<QString, QString> Quelltexte() {
    std::map<QString, QString> r;
    for (const auto& [ort, zeilen] : Quellzeilen()) r[ort] = zeilen.join(u'\n');
    return r;
}

// Matches of the pattern per source (only those with one).
inline std::map<QString, int> ZaehleInQuellen(const QRegularExpression& muster) {
    std::map<QString, int> r;
    for (const auto& [ort, zeilen] : Quellzeilen()) {
        int n = 0;
        for (const QString& z : zeilen) n += int(z.count(muster));
        if (n > 0) r[ort] = n;
    }
    return r;
}

struct Quellstelle {
    QString ort;    // below src/
    QString zeile;  // trimmed
};

// Every line that matches the pattern.
inline std::vector<Quellstelle> Quellstellen(const QRegularExpression& muster) {
    std::vector<Quellstelle> r;
    for (const auto& [ort, zeilen] : Quellzeilen())
        for (const QString& z : zeilen)
            if (muster.match(z).hasMatch()) r.push_back({ort, z.trimmed()});
    return r;
}

// A sweep's table of places (entries with `ort`, `muster` and `beweis`) against the lines found: every line
// is named by an entry of its file whose pattern it holds, every entry names a line and says its proof.
template <class Tabelle>
QStringList PruefeStellentabelle(const std::vector<Quellstelle>& alle, const Tabelle& tabelle) {
    QStringList fehler;
    std::set<const void*> benutzt;
    for (const Quellstelle& f : alle) {
        const void* gefunden = nullptr;
        for (const auto& s : tabelle)
            if (f.ort == QString::fromLatin1(s.ort) && f.zeile.contains(QString::fromUtf8(s.muster))) {
                gefunden = &s;
                break;
            }
        if (!gefunden)
            fehler << QStringLiteral("%1: %2 fehlt in der Tabelle").arg(f.ort, f.zeile);
        else
            benutzt.insert(gefunden);
    }
    for (const auto& s : tabelle) {
        if (!benutzt.count(&s))
            fehler << QStringLiteral("Zeile %1 \"%2\" nennt keine Stelle des Programms")
                          .arg(QString::fromLatin1(s.ort), QString::fromUtf8(s.muster));
        if (QString::fromUtf8(s.beweis).trimmed().isEmpty())
            fehler << QStringLiteral("Zeile %1 \"%2\" ohne Beweis")
                          .arg(QString::fromLatin1(s.ort), QString::fromUtf8(s.muster));
    }
    return fehler;
}

}  // namespace programmtest
