#include "core/einstellungsexport.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

#include "core/einstellungsspeicher.h"
#include "platform/einstellungen.h"

namespace {

const QString zeilenende = QStringLiteral("\r\n");

// Name or text in quotes, with backslash and quotation mark escaped as the registry editor does.
QString inAnfuehrung(const QString& text) {
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'"', QStringLiteral("\\\""));
    return u'"' + t + u'"';
}

bool hatSteuerzeichen(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

void haengeUtf16An(QByteArray& ziel, const QString& text) {
    for (const QChar c : text) {
        ziel.append(char(c.unicode() & 0xff));
        ziel.append(char(c.unicode() >> 8));
    }
}

// A text with line breaks or other control characters as "hex(1):" (a string value in its UTF-16 bytes with
// the closing NUL), wrapped like the registry editor wraps long values.
QString alsHexText(const QString& name, const QString& wert) {
    QByteArray bytes;
    haengeUtf16An(bytes, wert);
    bytes.append(2, '\0');
    QString zeile = inAnfuehrung(name) + QStringLiteral("=hex(1):");
    QString text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        zeile += QStringLiteral("%1").arg(uchar(bytes[i]), 2, 16, QLatin1Char('0'));
        if (i + 1 < bytes.size()) {
            zeile += u',';
            if (zeile.size() > 76) {
                text += zeile + u'\\' + zeilenende;
                zeile = QStringLiteral("  ");
            }
        }
    }
    return text + zeile;
}

QString umbenannt(QString schluessel) {
    static const QRegularExpression anlage(QStringLiteral("Anlage"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression verzeichnis(QStringLiteral("programmverzeichnis"),
                                                QRegularExpression::CaseInsensitiveOption);
    schluessel.replace(anlage, QStringLiteral("REPLACED.anl."));
    schluessel.replace(verzeichnis, QStringLiteral("REPLACED.prog.verz."));
    return schluessel;
}

void schreibeWerte(QStringList& zeilen, const QString& abschnitt, Exportart art) {
    for (const QString& schluessel : einstellungen::schluessel(AnwendungZavevoz, abschnitt)) {
        if (IstGeheimerSchluessel(schluessel)) continue;
        const QString wert = einstellungen::lies(AnwendungZavevoz, abschnitt, schluessel).value_or(QString());
        const QString name = art == Exportart::FuerAndereRechner ? umbenannt(schluessel) : schluessel;
        zeilen << (hatSteuerzeichen(wert) ? alsHexText(name, wert)
                                          : inAnfuehrung(name) + u'=' + inAnfuehrung(wert));
    }
}

}  // namespace

bool IstGeheimerSchluessel(const QString& schluessel) {
    const QString s = schluessel.toLower();
    static const QStringList namen = {QStringLiteral("pwd"), QStringLiteral("datenbankschluessel"),
                                      QStringLiteral("plzschluessel")};
    if (namen.contains(s)) return true;
    if (s.endsWith(QLatin1String("speichern"))) return false;  // "smtpKennwortspeichern": a switch
    return s.contains(QLatin1String("kennwort")) || s.contains(QLatin1String("passwort")) ||
           s.contains(QLatin1String("password"));
}

QString Einstellungsexporttext(Exportart art) {
    QStringList zeilen{QStringLiteral("Windows Registry Editor Version 5.00"), QString()};
    zeilen << u'[' + RegistrySchluesselZavevoz + u']';
    schreibeWerte(zeilen, QString(), art);
    zeilen << QString();
    QStringList abschnitte = einstellungen::abschnitte(AnwendungZavevoz);
    std::sort(abschnitte.begin(), abschnitte.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& abschnitt : abschnitte) {
        zeilen << u'[' + RegistrySchluesselZavevoz + u'\\' + abschnitt + u']';
        schreibeWerte(zeilen, abschnitt, art);
        zeilen << QString();
    }
    return zeilen.join(zeilenende) + zeilenende;
}

QByteArray Einstellungsexportdaten(Exportart art) {
    QByteArray daten("\xff\xfe", 2);
    haengeUtf16An(daten, Einstellungsexporttext(art));
    return daten;
}

QString ExportiereEinstellungen(const QString& datei, Exportart art) {
    const QString anzeige = QDir::toNativeSeparators(datei);
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("Die Datei %1 konnte nicht angelegt werden:\n%2").arg(anzeige, f.errorString());
    const QByteArray daten = Einstellungsexportdaten(art);
    if (f.write(daten) != daten.size() || !f.commit())
        return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden:\n%2")
            .arg(anzeige, f.errorString());
    return {};
}
