#include "datastore/komprimierung.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>

#include <exception>
#include <utility>

#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

Dateiumbenenner& umbenenner() {
    static Dateiumbenenner u;
    return u;
}

bool benenneUm(const QString& von, const QString& nach) {
    return umbenenner() ? umbenenner()(von, nach) : QFile::rename(von, nach);
}

// Whether another connection holds the file (it cannot be locked for itself alone).
bool inBenutzung(const QString& pfad, const QString& kennwort) {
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
    QStringList tabellen;
    {
        datenbank::Abfrage a = v.bereite(u"SELECT name FROM sqlite_master WHERE type = 'table'");
        while (a.schritt()) tabellen << a.text(0);
    }
    QMap<QString, qint64> r;
    for (const QString& t : tabellen) {
        QString name = t;
        name.replace(u'"', QStringLiteral("\"\""));
        const auto anzahl = v.einzelwert(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(name));
        r.insert(t, anzahl ? std::get<qint64>(*anzahl) : 0);
    }
    return r;
}

QString ganzzahlText(const std::optional<datenbank::Wert>& w) {
    if (w && std::holds_alternative<qint64>(*w)) return QString::number(std::get<qint64>(*w));
    if (w && std::holds_alternative<QString>(*w)) return std::get<QString>(*w);
    return {};
}

// Whether two files hold the same tables, rows and version (a compacted copy and its original).
bool gleicherInhalt(datenbank::Verbindung& a, datenbank::Verbindung& b) {
    return zeilen(a) == zeilen(b) && ganzzahlText(a.einzelwert(u"PRAGMA user_version")) ==
                                         ganzzahlText(b.einzelwert(u"PRAGMA user_version"));
}

// The compacted copy must be a sound database with the same key, tables, rows and version as the original.
void pruefeKopie(const QString& original, const QString& kopie, const QString& schluessel) {
    datenbank::Verbindung q(original, schluessel);
    datenbank::Verbindung k(kopie, schluessel);
    const bool gleich = k.verschluesselt() == q.verschluesselt() &&
                        ganzzahlText(k.einzelwert(u"PRAGMA integrity_check")) == QStringLiteral("ok") &&
                        gleicherInhalt(k, q);
    if (!gleich)
        throw datenbank::Fehler(datenbank::Fehlerart::Allgemein, kopie,
                                QStringLiteral("Die komprimierte Kopie \"%1\" stimmt nicht mit der Datenbank "
                                               "überein.")
                                    .arg(QFileInfo(kopie).fileName()));
}

// Whether a backup left by an earlier run is a copy of the file now in place (that run ended after the swap),
// so that nothing is lost with it.
bool istKopieDerDatei(const QString& sicherung, const QString& pfad, const QString& kennwort) {
    try {
        datenbank::Verbindung b(sicherung, kennwort);
        datenbank::Verbindung p(pfad, kennwort);
        return gleicherInhalt(b, p);
    } catch (const datenbank::Fehler&) {
        return false;
    }
}

void meldeFehlschlag(const QString& pfad, const QString& fehler) {
    dialoge::meldung(
        QStringLiteral("Komprimierung von ") + pfad + QStringLiteral(" fehlgeschlagen!\n\n") + fehler,
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Komprimierung fehlgeschlagen"));
}

}  // namespace

void SetzeKomprimierungsUmbenenner(Dateiumbenenner u) {
    umbenenner() = std::move(u);
}

bool KomprimiereDatenbank(const QString& pfad, const QString& kennwort) {
    const QString sicherung = pfad + QStringLiteral(".bak");
    const QString kopie = pfad + QStringLiteral(".tmp");

    if (!QFileInfo(pfad).isFile() || inBenutzung(pfad, kennwort)) return false;
    // A backup of an earlier run may hold the only copy of the data (that run could not put it back, and the
    // file has been made anew since): it is removed only when it is empty or a copy of the file now in place.
    if (QFileInfo::exists(sicherung)) {
        if (QFileInfo(sicherung).size() > 0 && !istKopieDerDatei(sicherung, pfad, kennwort)) {
            meldeFehlschlag(pfad, QStringLiteral("Die Sicherung ") + sicherung +
                                      QStringLiteral(" einer früheren Komprimierung enthält andere Daten als "
                                                     "die Datenbank und bleibt erhalten. Bitte prüfen Sie, "
                                                     "welche der beiden Dateien Ihre Daten enthält."));
            return false;
        }
        QFile::remove(sicherung);
    }
    if (!benenneUm(pfad, sicherung)) return false;

    QString fehler;
    bool kopieErstellt = false;
    try {
        bool verschluesselt = false;
        {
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

    if (fehler.isEmpty()) {
        if (benenneUm(kopie, pfad) && QFileInfo(pfad).isFile()) {
            QFile::remove(sicherung);
            return true;
        }
        fehler = QStringLiteral(
            "Die komprimierte Kopie konnte nicht unter dem Namen der Datenbank abgelegt "
            "werden.");
    }
    // Our copy is not used: the original lies in the backup. (A ".tmp" that was there before is not ours and
    // stays.)
    if (kopieErstellt) QFile::remove(kopie);

    // Put the original back; when that fails too, it stays as the backup.
    const bool zurueck = !QFileInfo::exists(pfad) && benenneUm(sicherung, pfad);
    QString text = fehler;
    if (!zurueck)
        text += QStringLiteral("\n\nDie ursprüngliche Datei liegt unter ") + sicherung + QStringLiteral(".");
    meldeFehlschlag(pfad, text);
    return false;
}
