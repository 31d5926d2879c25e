/*
 * Compacts a database file by renaming it to a ".bak" backup, copying that backup into a ".tmp"
 * file with the same key, checking the copy against the backup and finally moving the copy to the
 * original name. Every rename goes through a replaceable function set by
 * SetzeKomprimierungsUmbenenner, and QFile::rename is used when none is set. On a failure after
 * the first rename, the copy is deleted and the original is put back when its name is free. A
 * dialog then explains the failure and names the backup when the original could not be restored.
 * True only when the compacted file stands under the original name.
 */
#include "startup/komprimierung.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>

#include <exception>
#include <utility>

#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

// Function-local static shared by every call; it stays empty until SetzeKomprimierungsUmbenenner
// fills it.
Dateiumbenenner& umbenenner() {
    static Dateiumbenenner u;
    return u;
}

// Returns the success of the installed renamer when it tests true, else that of QFile::rename.
bool benenneUm(const QString& von, const QString& nach) {
    return umbenenner() ? umbenenner()(von, nach) : QFile::rename(von, nach);
}

// Whether another connection holds the file (it cannot be locked for itself alone).
bool inBenutzung(const QString& pfad, const QString& kennwort) {
    // An exclusive transaction is opened and committed at once. Only a datenbank::Fehler of kind
    // Gesperrt means in use; any other error of that type counts as free, and other exception
    // types propagate.
    try {
        datenbank::Verbindung v(pfad, kennwort);
        v.fuehreAus(u"BEGIN EXCLUSIVE");
        v.fuehreAus(u"COMMIT");
    } catch (const datenbank::Fehler& f) {
        return f.art() == datenbank::Fehlerart::Gesperrt;
    }
    return false;
}

// Rows of every table of the file, by table name.
QMap<QString, qint64> zeilen(datenbank::Verbindung& v) {
    // The names are collected first, and the scope closes the listing query before the count
    // queries run on the same connection.
    QStringList tabellen;
    {
        datenbank::Abfrage a = v.bereite(u"SELECT name FROM sqlite_master WHERE type = 'table'");
        while (a.schritt()) tabellen << a.text(0);
    }
    QMap<QString, qint64> r;
    for (const QString& t : tabellen) {
        QString name = t;
        // Doubling quotes keeps the name one quoted identifier, e.g. a"b becomes "a""b".
        name.replace(u'"', QStringLiteral("\"\""));
        const auto anzahl = v.einzelwert(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(name));
        // A count that yields no value counts as 0.
        r.insert(t, anzahl ? std::get<qint64>(*anzahl) : 0);
    }
    return r;
}

QString ganzzahlText(const std::optional<datenbank::Wert>& w) {
    if (w && std::holds_alternative<qint64>(*w)) return QString::number(std::get<qint64>(*w));
    if (w && std::holds_alternative<QString>(*w)) return std::get<QString>(*w);
    return {};
}

// The compacted copy must be a sound database with the same key, tables, rows and version as the original.
void pruefeKopie(const QString& original, const QString& kopie, const QString& schluessel) {
    datenbank::Verbindung q(original, schluessel);
    datenbank::Verbindung k(kopie, schluessel);
    // Integrity is checked only on the copy. The row counts are compared table by table through
    // the two maps, so a missing or extra table also makes them differ.
    const bool gleich = k.verschluesselt() == q.verschluesselt() &&
                        ganzzahlText(k.einzelwert(u"PRAGMA integrity_check")) == QStringLiteral("ok") &&
                        zeilen(k) == zeilen(q) &&
                        ganzzahlText(k.einzelwert(u"PRAGMA user_version")) ==
                            ganzzahlText(q.einzelwert(u"PRAGMA user_version"));
    if (!gleich)
        throw datenbank::Fehler(datenbank::Fehlerart::Allgemein, kopie,
                                QStringLiteral("Die komprimierte Kopie \"%1\" stimmt nicht mit der Datenbank "
                                               "überein.")
                                    .arg(QFileInfo(kopie).fileName()));
}

}  // namespace

void SetzeKomprimierungsUmbenenner(Dateiumbenenner u) {
    umbenenner() = std::move(u);
}

bool KomprimiereDatenbank(const QString& pfad, const QString& kennwort) {
    // Fixed names beside the file, e.g. "daten.db" gives "daten.db.bak" and "daten.db.tmp"; any
    // leftover backup is deleted before the rename.
    const QString sicherung = pfad + QStringLiteral(".bak");
    const QString kopie = pfad + QStringLiteral(".tmp");

    // These early returns show no dialog and leave the file untouched.
    if (!QFileInfo(pfad).isFile() || inBenutzung(pfad, kennwort)) return false;
    QFile::remove(sicherung);
    if (!benenneUm(pfad, sicherung)) return false;

    QString fehler;
    bool kopieErstellt = false;
    try {
        bool verschluesselt = false;
        {
            // The scope closes the source connection before the copy reads the backup.
            datenbank::Verbindung quelle(sicherung, kennwort);
            verschluesselt = quelle.verschluesselt();
        }
        // A plain file stays plain even when a password was given.
        const QString schluessel = verschluesselt ? kennwort : QString();
        datenbank::KopiereDatenbank(sicherung, schluessel, kopie, schluessel);
        kopieErstellt = true;
        pruefeKopie(sicherung, kopie, schluessel);
    } catch (const datenbank::Fehler& f) {
        fehler = f.meldung();
    } catch (const std::exception& e) {
        fehler = QString::fromLocal8Bit(e.what());
    }
    // A copy that failed or did not pass the check is deleted here; clearing the flag keeps the
    // restore step from deleting it again.
    if (!fehler.isEmpty() && kopieErstellt) {
        QFile::remove(kopie);
        kopieErstellt = false;
    }

    if (fehler.isEmpty()) {
        // The backup is deleted only after the copy is in place under the original name.
        if (benenneUm(kopie, pfad) && QFileInfo(pfad).isFile()) {
            QFile::remove(sicherung);
            return true;
        }
        fehler = QStringLiteral(
            "Die komprimierte Kopie konnte nicht unter dem Namen der Datenbank abgelegt "
            "werden.");
    }

    // Put the original back; when that fails too, it stays as the backup.
    const bool zurueck = !QFileInfo::exists(pfad) && benenneUm(sicherung, pfad);
    // A copy still exists here only when the final rename failed; it is deleted only once the
    // original is back.
    if (zurueck && kopieErstellt) QFile::remove(kopie);
    QString text =
        QStringLiteral("Komprimierung von ") + pfad + QStringLiteral(" fehlgeschlagen!\n\n") + fehler;
    // When the original could not be restored, the message tells where it now lies.
    if (!zurueck)
        text += QStringLiteral("\n\nDie ursprüngliche Datei liegt unter ") + sicherung + QStringLiteral(".");
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                     QStringLiteral("Komprimierung fehlgeschlagen"));
    return false;
}
