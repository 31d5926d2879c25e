/*
 * Scans the application's settings file as raw UTF-8 text, line by line, keeping a flag for
 * whether the current line lies under the wanted section. It returns the value of the first key
 * that matches.
 */
#include "support/einstellungsdatei.h"

#include <QFile>
#include <QStringList>

#include "platform/einstellungen.h"

QString WertInEinstellungsdatei(const QString& anwendung, const QString& abschnitt,
                                const QString& schluessel) {
    const QString fehlt = QStringLiteral("<fehlt>");
    QFile f(einstellungen::dateipfad(anwendung));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return fehlt;
    bool imAbschnitt = false;
    for (const QString& roh : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString zeile = roh.trimmed();
        if (zeile.startsWith(u'[') && zeile.endsWith(u']')) {
            // Every section header sets the flag again, so a later section with another name turns
            // it off.
            imAbschnitt = zeile.mid(1, zeile.size() - 2).compare(abschnitt, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype gleich = zeile.indexOf(u'=');
        if (!imAbschnitt || gleich < 0) continue;
        if (zeile.left(gleich).trimmed().compare(schluessel, Qt::CaseInsensitive) != 0) continue;
        QString wert = zeile.mid(gleich + 1).trimmed();
        // Quotes are stripped only when both ends hold one: a value "a" loses its quotes, while a
        // lone " stays as it is.
        if (wert.size() >= 2 && wert.startsWith(u'"') && wert.endsWith(u'"'))
            wert = wert.mid(1, wert.size() - 2);
        return wert;
    }
    return fehlt;
}
