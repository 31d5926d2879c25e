/*
 * Tools for the data folder: a password-free copy of the documents database in a folder the user
 * picks, and a cleanup of customer phone numbers. The copy refuses the data folder itself and any
 * folder holding a company's files, asks before replacing, then writes under a temporary name and
 * renames into place. The cleanup reads every customer row first, then writes back only the rows
 * whose numbers changed, inside one Aktion that is confirmed at the end.
 */
#include "overview/datenwerkzeuge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include "core/dateiwege.h"
#include "core/ordnerauswahl.h"
#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "overview/werkzeugrahmen.h"
#include "platform/dateischreiber.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

// Canonical paths are empty when a folder does not exist, so the comparison then falls back to
// cleaned absolute paths.
bool istDerselbeOrdner(const QString& a, const QString& b) {
    const QString ka = QFileInfo(a).canonicalFilePath(), kb = QFileInfo(b).canonicalFilePath();
    if (!ka.isEmpty() && !kb.isEmpty()) return ka == kb;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

void meldeExportfehler(const QString& text) {
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                     QStringLiteral("Export fehlgeschlagen"));
}

}  // namespace

void KopiereZavevozsdatenOhnePasswort() {
    const QString ordner =
        BrowseForFolder(Hauptfenster(), QStringLiteral("Bitte wählen Sie ein Verzeichnis für den Export"));
    // An empty result is a cancelled choice: nothing is written and nothing is reported.
    if (ordner.isEmpty()) return;
    // The copy would take the place of the live file.
    if (istDerselbeOrdner(ordner, zustand().Datenpfad)) {
        meldeExportfehler(
            QStringLiteral("Die Kopie ohne Passwort kann nicht im Datenverzeichnis selbst abgelegt "
                           "werden. Bitte wählen Sie einen anderen Ordner."));
        return;
    }
    // Nor of another company's: its documents file is its live data.
    const QStringList mandant = MandantendateienIn(ordner, {Dateien::Zavevoz});
    if (!mandant.isEmpty()) {
        meldeExportfehler(
            QStringLiteral("Der Ordner \"%1\" enthält die Daten eines Mandanten (%2).\nDie Kopie "
                           "ohne Passwort wird dort nicht abgelegt. Bitte wählen Sie einen "
                           "anderen Ordner.")
                .arg(QDir::toNativeSeparators(ordner), mandant.join(QStringLiteral(", "))));
        return;
    }
    const QString ziel = QDir(ordner).filePath(Dateien::Zavevoz);
    // A false answer, whether declined or not asked, ends the export with the target untouched.
    if (!FrageVorDemErsetzen(ziel, QStringLiteral("Zavevozsdaten exportieren"))) return;
    // Written under a name of its own first, so that a failure leaves an earlier copy as it was.
    const QString neu = dateischreiber::zwischenname(ziel);
    try {
        datenbank::KopiereDatenbank(Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
                                    neu, QString());
    } catch (const datenbank::Fehler& f) {
        QFile::remove(neu);
        // An error naming the temporary file is reported for the target instead, so the message
        // names the file the user chose.
        MeldeDatenbankfehler(f.datei() == neu ? f.fuer(ziel) : f);
        return;
    }
    // An empty string means the rename succeeded; any other text is the message shown.
    if (const QString fehler = dateischreiber::ersetze(dateiweg::Belegdateikopie, neu, ziel);
        !fehler.isEmpty()) {
        meldeExportfehler(fehler);
        return;
    }
    dialoge::meldung(QStringLiteral("Die Datenbank wurde nun ohne Passwort gespeichert. Diese kann mit jedem "
                                    "SQLite-Datenbankprogramm geöffnet und bearbeitet werden."),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                     QStringLiteral("Export erfolgreich"));
}

// Example: "+49 (0)30/123-45" loses blanks, "/" and "-" to become "+49(0)3012345". "+" becomes
// "00", giving "0049(0)3012345", and removing "(0)" leaves "00493012345". "++" is replaced before
// "+", so "++49" gives "0049" and not "000049".
QString BereinigeTelefonnummer(const QString& nummer) {
    QString t = nummer;
    t.remove(u' ');
    t.remove(u'/');
    t.remove(u'-');
    t.replace(QStringLiteral("++"), QStringLiteral("00"));
    t.replace(u'+', QStringLiteral("00"));
    t.remove(QStringLiteral("(0)"));
    return t;
}

void BereinigeAlleTelefonnummern(const std::function<void(const QString&)>& fortschritt) {
    if (!IstDatenbankVorhanden(Dateien::Kunden)) return;
    Aktion aktion(QStringLiteral("BereinigeAlleTelefonnummern"), {{Dateien::Kunden}});
    datenbank::Verbindung& v = aktion.verbindung();
    struct Zeile {
        qint64 rowid;
        QString telefon, telefon2, telefax;
    };
    std::vector<Zeile> zeilen;
    {
        datenbank::Abfrage a =
            v.bereite(u"SELECT rowid, telefon, telefon2, telefax FROM kunden ORDER BY rowid");
        while (a.schritt()) zeilen.push_back({a.ganz(0), a.text(1), a.text(2), a.text(3)});
    }
    datenbank::Abfrage schreiben =
        v.bereite(u"UPDATE kunden SET telefon = ?, telefon2 = ?, telefax = ? WHERE rowid = ?");
    const int n = int(zeilen.size());
    for (int i = 0; i < n; ++i) {
        const Zeile& z = zeilen[std::size_t(i)];
        const QString a = BereinigeTelefonnummer(z.telefon), b = BereinigeTelefonnummer(z.telefon2),
                      c = BereinigeTelefonnummer(z.telefax);
        // Only rows where at least one number changed are written.
        if (a != z.telefon || b != z.telefon2 || c != z.telefax) {
            schreiben.bindeAlle({a, b, c, z.rowid});
            schreiben.ausfuehren();
        }
        // Progress is reported every hundred rows and after the last one: for 250 rows it comes at
        // 100, 200 and 250, and for none it never comes.
        if (fortschritt && ((i + 1) % 100 == 0 || i + 1 == n))
            fortschritt(QStringLiteral("Kunde %1 von %2").arg(i + 1).arg(n));
    }
    // Reached only when every update has run; an exception from any update leaves before the
    // confirmation.
    aktion.bestaetige();
}
