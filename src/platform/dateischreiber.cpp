/*
 * Writes files whole or not at all: Ganzdatei collects the bytes in a hidden temporary file next
 * to the target, then on fertig() flushes, syncs and renames it over the target, so a failed write
 * leaves the old file as it was. The call order is constructor, oeffne(), write() through the
 * QIODevice interface, then fertig(); a Ganzdatei destroyed or failed before that removes its
 * temporary file. schreibe, schreibeBild and kopiere wrap this order, and ersetze moves a
 * temporary file written elsewhere into place. Each way (Dateiweg) that writes is recorded in a
 * mutex-guarded list, and a hook set by setzeVorDemUmbenennen runs just before every rename.
 */
#include "platform/dateischreiber.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageWriter>
#include <QMutex>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

#include "platform/dateileser.h"
#include "platform/dialoge.h"

namespace {

// The ways used, from any thread (a company's files are copied on a worker thread).
struct Benutzt {
    // Guards namen, since MerkeDateiweg and BenutzteDateiwege may run on different threads.
    QMutex sperre;
    QStringList namen;
};
Benutzt& benutzt() {
    static Benutzt b;
    return b;
}

// Empty until setzeVorDemUmbenennen sets it; fertig() and ersetze() test it before calling.
std::function<void(const QString&)>& vorDemUmbenennen() {
    static std::function<void(const QString&)> h;
    return h;
}

// The bytes collected before they go to the disk in one write.
constexpr qsizetype Portion = 256 * 1024;

QString anzeige(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

// The cause of a failed write or create in German; the system's own text where there is no German one.
QString ursache(int nummer, const QString& systemtext) {
    // A code that none of the cases names (0 among them, as fertig() passes when only Qt's text is
    // known) gives the system text, or a general sentence when that is empty too.
    switch (nummer) {
#ifdef ENOSPC
        case ENOSPC:
            return QStringLiteral("Auf dem Datenträger ist nicht genug Platz frei.");
#endif
#ifdef EFBIG
        case EFBIG:
            return QStringLiteral("Die Datei wäre größer, als das System einer Datei erlaubt.");
#endif
#ifdef EDQUOT
        case EDQUOT:
            return QStringLiteral("Der Speicherplatz, der Ihnen zusteht, ist aufgebraucht.");
#endif
#ifdef EROFS
        case EROFS:
            return QStringLiteral("Der Datenträger ist schreibgeschützt.");
#endif
        case EACCES:
        case EPERM:
            return QStringLiteral("Es fehlt die Berechtigung, dort zu schreiben.");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("Der Ordner ist nicht vorhanden.");
        case EIO:
            return QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.");
        default:
            return systemtext.isEmpty() ? QStringLiteral("Der Datenträger hat nicht alles angenommen.")
                                        : systemtext;
    }
}

}  // namespace

// A copy taken under the lock, in the order the ways were first used.
QStringList BenutzteDateiwege() {
    const QMutexLocker l(&benutzt().sperre);
    return benutzt().namen;
}

void MerkeDateiweg(const Dateiweg& weg) {
    const QString name = QString::fromUtf8(weg.name);
    const QMutexLocker l(&benutzt().sperre);
    // Each name appears once, however often the way is used.
    if (!benutzt().namen.contains(name)) benutzt().namen << name;
}

namespace dateiweg {
const Dateiweg DokumentSpeichern{"Dokument speichern", Dateirichtung::Export, "Druckdokument öffnen",
                                 Dateizweck::Dokument};
const Dateiweg DruckdokumentOeffnen{"Druckdokument öffnen", Dateirichtung::Import, "", Dateizweck::Eigen};
const Dateiweg DruckInDatei{"Druck in Datei", Dateirichtung::Export, "", Dateizweck::Dokument};
const Dateiweg Druckereinrichtung{"Druckereinrichtung", Dateirichtung::Export, "", Dateizweck::Eigen};
const Dateiweg Scanseite{"Scanseite", Dateirichtung::Export, "", Dateizweck::Dokument};
const Dateiweg Ziparchiv{"Ziparchiv", Dateirichtung::Export, "", Dateizweck::Eigen};
}  // namespace dateiweg

namespace dateischreiber {

namespace {

// This computer in this run (machine and boot): the first part of a temporary file's mark.
const QString& laufkennung() {
    // Built once per process: the first 4 bytes of the hash give an 8-character hex mark, so marks
    // from other machines or earlier boots differ from this one.
    static const QString k = [] {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(QSysInfo::machineUniqueId());
        h.addData(QByteArrayView("\n"));
        h.addData(QSysInfo::bootUniqueId());
        h.addData(QByteArrayView("\n"));
        h.addData(QSysInfo::machineHostName().toUtf8());
        return QString::fromLatin1(h.result().left(4).toHex());
    }();
    return k;
}

// A temporary file of another computer or of an earlier run of this one counts as left after this time.
constexpr qint64 AlterFremderResteMs = qint64(24) * 3600 * 1000;

// Whether the temporary file `pfad` with the mark `marke` ("<computer>-<process>-<random>") was left by a
// writer that no longer runs: one of this computer whose process has ended, or any other one after a day.
bool verwaist(QStringView marke, const QString& pfad) {
    const QList<QStringView> teile = marke.split(u'-');
    // Only a mark of this machine and boot can be checked by process number; any other mark is
    // judged by the file's age below.
    if (teile.size() == 3 && teile[0] == laufkennung()) {
#ifdef Q_OS_UNIX
        bool ok = false;
        const qint64 pid = teile[1].toLongLong(&ok);
        // kill with signal 0 only asks whether the process exists: EPERM means it runs under
        // another user, so only other failures, such as ESRCH, count as ended. A pid that does not
        // parse keeps the file.
        return ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno != EPERM;
#endif
        // Elsewhere the age alone tells.
    }
    const QFileInfo info(pfad);
    // For marks from elsewhere (and on systems without kill): older than AlterFremderResteMs, i.e.
    // 24 hours, counts as left.
    return info.lastModified().msecsTo(QDateTime::currentDateTime()) > AlterFremderResteMs;
}

}  // namespace

// For target "/x/a.pdf", process 4711 and random value 42 this gives
// "/x/.a.pdf.<kennung>-4711-0000002a.neu": hidden, in the same folder so the rename stays on one
// file system, and unique per process and call.
QString zwischenname(const QString& ziel) {
    const QFileInfo info(ziel);
    return info.dir().filePath(QStringLiteral(".%1.%2-%3-%4.neu")
                                   .arg(info.fileName(), laufkennung())
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

void raeumeReste(const QString& ziel) {
    const QFileInfo info(ziel);
    const QString vorn = u'.' + info.fileName() + u'.';
    const QDir ordner = info.dir();
    // Unsorted and unfiltered (a name may hold the wildcards' characters): a folder of many pages stays
    // quick.
    QDirIterator it(ordner.path(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        // For target "a", vorn is ".a.", so ".a.b.<mark>.neu" also passes here; the dot check
        // below sets it aside.
        if (!name.startsWith(vorn)) continue;
        QStringView marke = QStringView(name).sliced(vorn.size());
        // A name ending "-journal" after ".neu" is judged by the same mark.
        if (marke.endsWith(u"-journal")) marke.chop(8);
        if (!marke.endsWith(u".neu")) continue;
        marke.chop(4);
        // The temporary file of another target whose name begins with this one's ("a" and "a.b").
        if (marke.contains(u'.')) continue;
        const QString pfad = ordner.filePath(name);
        // Only temporary files whose writer is gone or a day old are removed, so another process's
        // write still in progress is left alone.
        if (verwaist(marke, pfad)) QFile::remove(pfad);
    }
}

Ganzdatei::Ganzdatei(const Dateiweg& weg, const QString& ziel, Rechte rechte)
    : weg_(weg), ziel_(ziel), rechte_(rechte) {
    MerkeDateiweg(weg_);
}

Ganzdatei::~Ganzdatei() {
    verwirf();
}

void Ganzdatei::setzeFehler(const QString& grund) {
    if (!fehler_.isEmpty()) return;
    fehler_ = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n%2\n%3")
                  .arg(anzeige(ziel_), grund,
                       zielDa_ ? QStringLiteral("Die vorhandene Datei ist unverändert.")
                               : QStringLiteral("Es wurde keine Datei angelegt."));
}

void Ganzdatei::scheitere(const QString& grund) {
    setzeFehler(grund);
}

bool Ganzdatei::oeffne() {
    const QFileInfo info(ziel_);
    // isSymLink catches a link whose target is missing, which exists() reports as absent; the
    // error text then says the existing entry is unchanged.
    zielDa_ = info.exists() || info.isSymLink();
    if (ziel_.isEmpty() || info.isDir()) {
        setzeFehler(QStringLiteral("An dieser Stelle steht ein Ordner oder kein Dateiname."));
        return false;
    }
    raeumeReste(ziel_);
    zwischen_ = zwischenname(ziel_);
    datei_ = std::make_unique<QFile>(zwischen_);
    const QFileDevice::Permissions nurIch = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    errno = 0;
    // NewOnly fails rather than reuse a file of that name; NurBesitzer creates it with owner read
    // and write only.
    const bool offen =
        rechte_ == Rechte::NurBesitzer
            ? datei_->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, nurIch)
            : datei_->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    if (!offen) {
        const int nummer = errno;
        const QString text = datei_->errorString();
        datei_.reset();
        zwischen_.clear();
        setzeFehler(QStringLiteral("Sie kann im Ordner \"%1\" nicht angelegt werden: %2")
                        .arg(anzeige(info.absolutePath()), ursache(nummer, text)));
        return false;
    }
    puffer_.reserve(Portion);
    // Opens the Ganzdatei itself so that write() reaches writeData; the real device is datei_.
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// Write-only: nothing can be read back.
qint64 Ganzdatei::readData(char*, qint64) {
    return -1;
}

qint64 Ganzdatei::writeData(const char* daten, qint64 anzahl) {
    if (gescheitert() || !datei_) return -1;
    puffer_.append(daten, anzahl);
    // Bytes go to disk in portions of at least Portion (256 KiB); a failed flush makes this write
    // report -1 although the bytes were taken into the buffer.
    if (puffer_.size() >= Portion && !leere()) return -1;
    return anzahl;
}

bool Ganzdatei::leere() {
    // Partial writes are continued from von; geschrieben_ counts bytes already on disk for the
    // error text.
    qsizetype von = 0;
    while (von < puffer_.size()) {
        errno = 0;
        const qint64 n = datei_->write(puffer_.constData() + von, puffer_.size() - von);
        if (n <= 0) {
            // A write that took only a part is followed by the one that says why.
            const int nummer = errno;
            setzeFehler(QStringLiteral("Nach %1 Bytes nahm der Datenträger nichts mehr an: %2")
                            .arg(geschrieben_)
                            .arg(ursache(nummer, datei_->errorString())));
            return false;
        }
        von += n;
        geschrieben_ += n;
    }
    // resize(0) keeps the reserved capacity for the next portion.
    puffer_.resize(0);
    return true;
}

bool Ganzdatei::fertig() {
    if (!datei_) {
        if (fehler_.isEmpty()) setzeFehler(QStringLiteral("Sie wurde nicht geöffnet."));
        return false;
    }
    // The last, shorter portion is written here; any failure discards the temporary file.
    if (gescheitert() || !leere()) {
        verwirf();
        return false;
    }
    bool ok = datei_->flush();
#ifdef Q_OS_UNIX
    errno = 0;
    // fsync before the rename, so the new name never points at data still only in memory.
    if (ok && ::fsync(datei_->handle()) != 0) {
        setzeFehler(QStringLiteral("Die Daten ließen sich nicht auf den Datenträger bringen: %1")
                        .arg(ursache(errno, {})));
        ok = false;
    }
#endif
    datei_->close();
    if (ok && datei_->error() != QFileDevice::NoError) ok = false;
    if (!ok) {
        // setzeFehler keeps the first reason, so after an fsync failure this one is ignored.
        setzeFehler(ursache(0, datei_->errorString()));
        verwirf();
        return false;
    }
    // The rights of the file it replaces, or the user's own only.
    if (zielDa_ && QFileInfo(ziel_).isFile()) {
        QFileDevice::Permissions p = QFile::permissions(ziel_);
        // With NurBesitzer only the owner's read and write bits of the old file survive, e.g.
        // rw-r--r-- becomes rw-------.
        if (rechte_ == Rechte::NurBesitzer)
            p &= QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser;
        QFile::setPermissions(zwischen_, p);
    }
    if (vorDemUmbenennen()) vorDemUmbenennen()(ziel_);
    std::error_code e;
    // Paths go as UTF-16 so names outside the local 8-bit encoding survive; an error comes back in
    // e rather than as an exception.
    std::filesystem::rename(std::filesystem::path(zwischen_.toStdU16String()),
                            std::filesystem::path(ziel_.toStdU16String()), e);
    if (e) {
        setzeFehler(QStringLiteral("Sie kann nicht an ihre Stelle gesetzt werden: %1")
                        .arg(ursache(e.value(), QString::fromLocal8Bit(e.message()))));
        verwirf();
        return false;
    }
#ifdef Q_OS_UNIX
    // The new name itself on the disk too.
    const QByteArray ordner = QFile::encodeName(QFileInfo(ziel_).absolutePath());
    // Syncing the folder makes the rename itself durable.
    const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
    datei_.reset();
    // Clearing zwischen_ keeps the destructor's verwirf() from removing anything now that the file
    // carries the target's name.
    zwischen_.clear();
    QIODevice::close();
    return true;
}

// Calling it again does nothing more; after fertig() succeeded it only clears the empty buffer.
void Ganzdatei::verwirf() {
    if (datei_) {
        datei_->close();
        datei_.reset();
    }
    if (!zwischen_.isEmpty()) {
        QFile::remove(zwischen_);
        zwischen_.clear();
    }
    puffer_.clear();
    if (isOpen()) QIODevice::close();
}

QString schreibe(const Dateiweg& weg, const QString& ziel, QByteArrayView daten, Rechte rechte) {
    Ganzdatei d(weg, ziel, rechte);
    if (!d.oeffne()) return d.fehler();
    // A short write with no recorded failure still gets a reason, so d.fertig() below discards the
    // file.
    if (d.write(daten.data(), daten.size()) != daten.size() && !d.gescheitert())
        d.scheitere(QStringLiteral("Der Datenträger hat nicht alles angenommen."));
    d.fertig();
    return d.fehler();
}

QString schreibeBild(const Dateiweg& weg, const QString& ziel, const QImage& bild, const QByteArray& format,
                     int qualitaet) {
    Ganzdatei d(weg, ziel);
    if (bild.isNull()) {
        // Fails before oeffne(), so no temporary file is made.
        d.scheitere(QStringLiteral("Es ist kein Bild da."));
        return d.fehler();
    }
    if (!d.oeffne()) return d.fehler();
    // Without a format the target's suffix decides: "Bild.JPG" gives "jpg".
    const QByteArray art = format.isEmpty() ? QFileInfo(ziel).suffix().toLower().toLatin1() : format;
    QImageWriter schreiber(&d, art);
    schreiber.setQuality(qualitaet);
    if (!schreiber.write(bild) && !d.gescheitert())
        d.scheitere(QStringLiteral("Das Bild lässt sich nicht als %1 schreiben: %2")
                        .arg(QString::fromLatin1(art).toUpper(), schreiber.errorString()));
    d.fertig();
    return d.fehler();
}

QString kopiere(const Dateiweg& weg, const QString& quelle, const QString& ziel, Rechte rechte) {
    QFile von;
    // The source must be a regular file (see dateileser::oeffne); the way is still recorded
    // although no Ganzdatei is made.
    if (const QString grund = dateileser::oeffne(von, quelle); !grund.isEmpty()) {
        MerkeDateiweg(weg);
        return grund + QStringLiteral("\nEs wurde nichts kopiert.");
    }
    Ganzdatei d(weg, ziel, rechte);
    if (!d.oeffne()) return d.fehler();
    QByteArray stueck;
    while (!von.atEnd()) {
        stueck = von.read(Portion);
        // An empty read before atEnd() means the source could not be read further; the copy is
        // then discarded.
        if (stueck.isEmpty()) {
            d.scheitere(QStringLiteral("Die Quelle \"%1\" kann nicht zu Ende gelesen werden: %2")
                            .arg(anzeige(quelle), von.errorString()));
            break;
        }
        // A short write has already set the reason in leere(), so the loop just stops.
        if (d.write(stueck) != stueck.size()) break;
    }
    d.fertig();
    return d.fehler();
}

QString ersetze(const Dateiweg& weg, const QString& zwischen, const QString& ziel) {
    MerkeDateiweg(weg);
    // The caller's own temporary file, marked with this running process, is not orphaned and so
    // survives this cleanup.
    raeumeReste(ziel);
    if (vorDemUmbenennen()) vorDemUmbenennen()(ziel);
    std::error_code e;
    std::filesystem::rename(std::filesystem::path(zwischen.toStdU16String()),
                            std::filesystem::path(ziel.toStdU16String()), e);
    if (!e) return {};
    // On a failed rename the temporary file is removed, so nothing is left behind.
    QFile::remove(zwischen);
    return QStringLiteral(
               "Die Datei \"%1\" konnte nicht geschrieben werden.\nSie kann nicht an ihre Stelle "
               "gesetzt werden: %2")
        .arg(anzeige(ziel), ursache(e.value(), QString::fromLocal8Bit(e.message())));
}

void setzeVorDemUmbenennen(std::function<void(const QString& ziel)> haken) {
    vorDemUmbenennen() = std::move(haken);
}

void melde(const QString& fehler, const QString& titel) {
    // An empty text means success: no dialog is shown.
    if (fehler.isEmpty()) return;
    dialoge::meldung(fehler, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titel);
}

}  // namespace dateischreiber
