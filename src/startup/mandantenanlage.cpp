/*
 * Checks and creates the data folder of a new company, either holding only the base files or as a
 * full copy of an existing data folder, and measures folder sizes. PruefeMandantenziel validates a
 * target before anything is made. LegeLeerenMandantenAn and KopiereDatenbestand then create the
 * folder and copy files through dateischreiber::kopiere. On a failure they call raeumeAuf, which
 * removes the whole folder when the call created it, or only its content when an empty existing
 * folder was given. Paths are compared through aufgeloest, so links and ".." cannot hide that a
 * target lies inside the source. Results are German text, empty on success.
 */
#include "startup/mandantenanlage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "core/dateiwege.h"
#include "core/module1.h"
#include "core/ordnergroesse.h"
#include "platform/dateischreiber.h"
#include "startup/start.h"

namespace fs = std::filesystem;

namespace {

QString anzeige(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

// Trailing separators are stripped but never from a root, e.g. "/data/neu/" becomes "/data/neu"
// while "/" stays.
QString ohneTrenner(QString ordner) {
    while (ordner.size() > 1 && (ordner.endsWith(u'/') || ordner.endsWith(QDir::separator())) &&
           !QDir(ordner).isRoot())
        ordner.chop(1);
    return ordner;
}

// The absolute, cleaned path with links resolved as far as the path exists.
QString aufgeloest(const QString& pfad) {
    // Walks up to the nearest existing ancestor, resolves that one and appends the missing rest.
    // Example: "/home/x/neu/sub", where only "/home/x" exists and "/home" links to "/u/home",
    // gives "/u/home/x/neu/sub".
    QString rest;
    QString vorhanden = QDir::cleanPath(QDir::fromNativeSeparators(pfad));
    while (!vorhanden.isEmpty() && !QFileInfo::exists(vorhanden)) {
        const qsizetype trenner = vorhanden.lastIndexOf(u'/');
        // A path with no '/' that does not exist is only cleaned.
        if (trenner < 0) return QDir::cleanPath(pfad);
        rest = vorhanden.mid(trenner) + rest;
        vorhanden = trenner == 0 ? QStringLiteral("/") : vorhanden.left(trenner);
    }
    // canonicalFilePath yields "" when it cannot resolve the path; the existing part is then used
    // as written.
    const QString kanonisch = QFileInfo(vorhanden).canonicalFilePath();
    return QDir::cleanPath((kanonisch.isEmpty() ? vorhanden : kanonisch) + rest);
}

// A path equal to the folder also counts as inside it. Case is ignored on Windows only.
bool liegtIn(const QString& pfad, const QString& ordner) {
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity fall = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity fall = Qt::CaseSensitive;
#endif
    const QString p = aufgeloest(pfad);
    const QString o = aufgeloest(ordner);
    if (p.compare(o, fall) == 0) return true;
    // The separator keeps a sibling with a longer name outside, e.g. "/data/ab" does not lie in
    // "/data/a".
    const QString mitTrenner = o.endsWith(u'/') ? o : o + u'/';
    return p.startsWith(mitTrenner, fall);
}

bool istLeer(const QString& ordner) {
    // Hidden and system entries count, so a folder holding only hidden files is not empty.
    return QDir(ordner).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString fsText(const fs::path& p) {
    return QDir::toNativeSeparators(QFileInfo(p).filePath());
}

// Removes what a failed creation made: the whole folder when it was created, else its content.
void raeumeAuf(const QString& ziel, bool angelegt) {
    if (angelegt) {
        QDir(ziel).removeRecursively();
        return;
    }
    QDir d(ziel);
    for (const QFileInfo& fi :
         d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // Links to folders are removed as single entries and not recursed into, so nothing outside
        // the target is deleted.
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.filePath()).removeRecursively();
        else
            QFile::remove(fi.filePath());
    }
}

// Appended to those creation failures whose text does not already say that the company was not
// made.
const QString nichtAngelegt = QStringLiteral("\n\nDer Mandant wurde nicht angelegt.");

}  // namespace

// The order of this list is the order of copying, and it sets how often LegeLeerenMandantenAn
// calls vorJederDatei.
QStringList Basisdateien() {
    return {QStringLiteral("plz.mdb"),
            Programmdateiname(),
            QStringLiteral("vorlage.txt"),
            QStringLiteral("rechnung.txt"),
            QStringLiteral("lieferschein.txt"),
            QStringLiteral("gutschrift.txt"),
            QStringLiteral("zavevozsbestätigung.txt"),
            QStringLiteral("angebot.txt")};
}

// Accepts both the backslash and the forward-slash form of a leading double separator.
bool IstNetzwerkpfad(const QString& ordner) {
    return ordner.startsWith(QLatin1String("\\\\")) || ordner.startsWith(QLatin1String("//"));
}

// The checks run in a fixed order and the first failure is returned. The inside-the-data-folder
// test for a copy comes before any test of existence.
QString PruefeMandantenziel(const QString& ziel, const QString& datenpfad, bool kopie) {
    if (ziel.trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie einen Datenpfad für den Mandanten an.");
    if (!QDir::isAbsolutePath(ziel))
        return QStringLiteral(
                   "Der Datenpfad %1 ist unvollständig.\nBitte geben Sie den Ordner mit seinem "
                   "vollständigen Pfad an.")
            .arg(ziel);
    if (kopie && liegtIn(ziel, datenpfad))
        return QStringLiteral(
                   "Der Datenbestand kann nicht in den aktuellen Datenordner oder in einen Ordner "
                   "darin kopiert werden:\n%1\n\nBitte wählen Sie einen Ordner außerhalb von %2.")
            .arg(anzeige(ziel), anzeige(datenpfad));
    // Stripping trailing separators makes "D:/neu/" be tested as the folder "D:/neu".
    const QFileInfo fi(ohneTrenner(ziel));
    if (fi.exists()) {
        if (!fi.isDir()) return QStringLiteral("%1 ist eine Datei und kein Ordner.").arg(anzeige(ziel));
        if (!istLeer(fi.filePath()))
            return QStringLiteral(
                       "Der Ordner %1 existiert bereits und ist nicht leer.\nBitte wählen Sie einen "
                       "neuen oder leeren Ordner für den Mandanten.")
                .arg(anzeige(ziel));
        if (!fi.isWritable())
            return QStringLiteral("In den Ordner %1 kann nicht geschrieben werden.").arg(anzeige(ziel));
        return {};
    }
    // The parent is checked only for a missing target, since the creation functions make one
    // folder level and no more.
    const QFileInfo eltern(fi.absolutePath());
    if (!eltern.isDir())
        return QStringLiteral(
                   "Der Ordner %1 kann nicht angelegt werden, weil der übergeordnete Ordner %2 nicht "
                   "existiert.")
            .arg(anzeige(ziel), anzeige(eltern.filePath()));
    if (!eltern.isWritable())
        return QStringLiteral(
                   "Der Ordner %1 kann nicht angelegt werden: In den Ordner %2 kann nicht "
                   "geschrieben werden.")
            .arg(anzeige(ziel), anzeige(eltern.filePath()));
    return {};
}

QString LegeLeerenMandantenAn(const QString& ziel, const QString& datenpfad,
                              const std::function<void()>& vorJederDatei) {
    const QString ordner = ohneTrenner(ziel);
    // Records whether this call makes the folder, which decides whether raeumeAuf deletes the
    // folder or only its content.
    const bool angelegt = !QFileInfo::exists(ordner);
    if (angelegt && !QDir().mkdir(ordner))
        return QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(anzeige(ziel)) +
               nichtAngelegt;
    const QDir quelle(datenpfad);
    const QDir zielordner(ordner);
    for (const QString& name : Basisdateien()) {
        // Called for every list entry before the existence test, so eight times even when files
        // are skipped, unless a copy fails earlier.
        if (vorJederDatei) vorJederDatei();
        QString von = quelle.filePath(name);
        if (!IstDateiVorhanden(von)) {
            // Only the program file is replaced, by the running executable; other missing base
            // files are left out.
            if (name != Programmdateiname()) continue;
            von = QCoreApplication::applicationFilePath();
        }
        // A non-empty reason ends the loop, and the files copied so far are removed.
        const QString grund =
            dateischreiber::kopiere(dateiweg::Mandantenanlage, von, zielordner.filePath(name));
        if (!grund.isEmpty()) {
            raeumeAuf(ordner, angelegt);
            return QStringLiteral("Die Datei %1 konnte nicht in den Ordner %2 kopiert werden:\n%3")
                       .arg(name, anzeige(ziel), grund) +
                   nichtAngelegt;
        }
    }
    return {};
}

QString KopiereDatenbestand(const QString& quelle, const QString& ziel) {
    const QString zielordner = ohneTrenner(ziel);
    // std::filesystem paths drive the walk; the error_code overloads below put failures into f
    // instead of throwing.
    const fs::path von = QFileInfo(ohneTrenner(quelle)).filesystemAbsoluteFilePath();
    const fs::path nach = QFileInfo(zielordner).filesystemAbsoluteFilePath();
    // Refuses a target equal to or inside the source, which the walk would otherwise copy into
    // itself.
    if (liegtIn(zielordner, quelle))
        return QStringLiteral("Der Datenbestand kann nicht in den eigenen Ordner kopiert werden:\n%1")
                   .arg(anzeige(ziel)) +
               nichtAngelegt;
    const bool angelegt = !QFileInfo::exists(zielordner);
    std::error_code f;
    if (angelegt && !fs::create_directory(nach, f))
        return QStringLiteral("Der Ordner %1 konnte nicht angelegt werden:\n%2")
                   .arg(anzeige(ziel), QString::fromLocal8Bit(f.message())) +
               nichtAngelegt;

    // The path named in the failure message.
    fs::path fehlerhaft;
    fs::recursive_directory_iterator it(von, f);
    // The source could not be opened for walking.
    if (f) fehlerhaft = von;
    // The loop ends as soon as f is set, whether by a step in the body or by increment.
    for (const fs::recursive_directory_iterator ende; !f && it != ende; it.increment(f)) {
        // Mirrors each entry under the target, e.g. source "/a/d", entry "/a/d/x/y.txt" and target
        // "/b/n" give "/b/n/x/y.txt". A folder is visited before its content, so it exists before
        // its files are copied.
        const fs::path teil = nach / it->path().lexically_relative(von);
        // symlink_status does not follow links, so a link is recognised as a link. Entries that
        // are neither links, folders nor regular files are passed over.
        const fs::file_status art = it->symlink_status(f);
        if (f) {
            fehlerhaft = it->path();
            break;
        }
        if (fs::is_symlink(art)) {
            fs::copy_symlink(it->path(), teil, f);
        } else if (fs::is_directory(art)) {
            fs::create_directory(teil, f);
        } else if (fs::is_regular_file(art)) {
            // Whole or not at all, every byte counted.
            const QString grund = dateischreiber::kopiere(
                dateiweg::Mandantenanlage, QFileInfo(it->path()).filePath(), QFileInfo(teil).filePath());
            if (!grund.isEmpty()) {
                raeumeAuf(zielordner, angelegt);
                return QStringLiteral(
                           "Der Datenbestand konnte nicht vollständig nach %1 kopiert werden.\n%2\n\n"
                           "Die bereits kopierten Dateien wurden wieder entfernt, der Mandant wurde nicht "
                           "angelegt. Der aktuelle Datenbestand ist unverändert.")
                    .arg(anzeige(ziel), grund);
            }
        }
        // Catches an error from copy_symlink or create_directory.
        if (f) {
            fehlerhaft = it->path();
            break;
        }
    }
    if (!f) return {};
    // A failed increment names no entry, so the source folder is named instead.
    if (fehlerhaft.empty()) fehlerhaft = von;
    const QString grund = QString::fromLocal8Bit(f.message());
    raeumeAuf(zielordner, angelegt);
    return QStringLiteral(
               "Der Datenbestand konnte nicht vollständig nach %1 kopiert werden.\n%2:\n%3\n\n"
               "Die bereits kopierten Dateien wurden wieder entfernt, der Mandant wurde nicht "
               "angelegt. Der aktuelle Datenbestand ist unverändert.")
        .arg(anzeige(ziel), fsText(fehlerhaft), grund);
}

// Each of the four values comes from Ordnergroesse: the whole folder and its subfolders found
// through Unterordner.
Mandantengroessen ErmittleMandantengroessen(const QString& datenpfad) {
    Mandantengroessen g;
    g.gesamt = Ordnergroesse(datenpfad);
    g.web = Ordnergroesse(Unterordner(datenpfad, QStringLiteral("web")));
    g.pdf = Ordnergroesse(Unterordner(datenpfad, QStringLiteral("pdf")));
    g.scans = Ordnergroesse(Unterordner(datenpfad, QStringLiteral("scans")));
    return g;
}
