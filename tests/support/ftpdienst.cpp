/*
 * Starts a Python FTP server as a child process for one test and lets the test steer and inspect
 * it. The constructor passes every option on the command line and takes the port from the server's
 * first line of output. After that, the test talks to the server only through files: a control
 * file that stoere and fehlform replace in one step, a lock file whose presence sperreLoeschen
 * switches, and a command log that befehle reads. Arrived files are read straight from the home
 * folder. The destructor kills the process.
 */
#include "support/ftpdienst.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

namespace {

// Turns a disturbance into the word the script takes after --stoerung, which is also the first
// word of a control line. Keine gives an empty string, but both callers check for Keine first and
// never pass it on.
QString moment(Ftpdienst::Stoerung s) {
    switch (s) {
        case Ftpdienst::Stoerung::Keine:
            return {};
        case Ftpdienst::Stoerung::Abbrechen:
            return QStringLiteral("abbrechen");
        case Ftpdienst::Stoerung::Schweigen:
            return QStringLiteral("schweigen");
        case Ftpdienst::Stoerung::Mitten:
            return QStringLiteral("mitten");
        case Ftpdienst::Stoerung::NachDaten:
            return QStringLiteral("nach-daten");
        case Ftpdienst::Stoerung::NachUmbenennen:
            return QStringLiteral("nach-umbenennen");
        case Ftpdienst::Stoerung::KeinUeberschreiben:
            return QStringLiteral("kein-ueberschreiben");
        case Ftpdienst::Stoerung::Ordner:
            return QStringLiteral("ordner");
    }
    return {};
}

}  // namespace

Ftpdienst::Ftpdienst() : Ftpdienst(Optionen{}) {}

Ftpdienst::Ftpdienst(const Optionen& optionen) {
    // mkpath also makes the parent folders, so "a/b" gives both a and a/b before the server lists
    // anything.
    for (const QString& o : optionen.ordner) QDir(wurzel()).mkpath(o);
    QStringList argumente{QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/ftpdienst.py")};
    switch (optionen.art) {
        case Art::Normal:
            argumente << QStringLiteral("--art") << QStringLiteral("normal");
            break;
        case Art::Schliessen:
            argumente << QStringLiteral("--art") << QStringLiteral("schliessen");
            break;
        case Art::Stumm:
            argumente << QStringLiteral("--art") << QStringLiteral("stumm");
            break;
    }
    argumente << QStringLiteral("--benutzer") << benutzer() << QStringLiteral("--kennwort") << kennwort()
              << QStringLiteral("--wurzel") << wurzel() << QStringLiteral("--protokoll")
              << arbeit_.filePath(QStringLiteral("befehle.log"));
    // The control file and the lock file need not exist yet; the server gets their paths up front
    // so that later calls only have to write or remove them.
    argumente << QStringLiteral("--steuerdatei") << arbeit_.filePath(QStringLiteral("stoerung.txt"));
    argumente << QStringLiteral("--loeschsperre") << arbeit_.filePath(QStringLiteral("loeschsperre"));
    // The three disturbance options are passed only together; a stoermal of 0 is passed as "0".
    if (optionen.stoerung != Stoerung::Keine)
        argumente << QStringLiteral("--stoerung") << moment(optionen.stoerung)
                  << QStringLiteral("--stoerdatei") << optionen.stoerdatei << QStringLiteral("--stoermal")
                  << QString::number(optionen.stoermal);
    prozess_.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard output carries the port line; standard error is thrown away, so nothing else piles
    // up unread.
    prozess_.setStandardErrorFile(QProcess::nullDevice());
    // Debian's own interpreter: another python3 may come first on PATH (without pyftpdlib).
    prozess_.start(QStringLiteral("/usr/bin/python3"), argumente);
    // The server's start is awaited without a limit of time: it ends with the port, or with the server's end
    // (a busy machine may take its time to start the interpreter).
    if (!prozess_.waitForStarted(-1)) {
        // Returning here leaves port_ at 0, so laeuft() reports false.
        ADD_FAILURE() << "FTP-Testserver startet nicht";
        return;
    }
    QByteArray zeile;
    // The port may arrive in pieces, for example "4" and then "1873\n", which make "41873", so
    // reading goes on until a newline. waitForReadyRead fails once the process has ended.
    while (!zeile.contains('\n')) {
        if (!prozess_.waitForReadyRead(-1)) {
            ADD_FAILURE() << "FTP-Testserver meldet keinen Port";
            return;
        }
        zeile += prozess_.readAllStandardOutput();
    }
    // Text that is not a number turns into 0, which the check below reports.
    port_ = quint16(zeile.trimmed().toUInt());
    EXPECT_NE(port_, 0) << zeile.toStdString();
}

Ftpdienst::~Ftpdienst() {
    if (prozess_.state() != QProcess::NotRunning) {
        prozess_.kill();
        // Waits up to 5 s so the killed process is gone before QProcess is destroyed.
        prozess_.waitForFinished(5000);
    }
}

QString Ftpdienst::server() const {
    return QStringLiteral("127.0.0.1:") + QString::number(port_);
}

QByteArray Ftpdienst::datei(const QString& pfad) const {
    QFile f(QDir(wurzel()).filePath(pfad));
    // A missing file and an empty file both give an empty result; existiert tells them apart.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool Ftpdienst::existiert(const QString& pfad) const {
    return QFile::exists(QDir(wurzel()).filePath(pfad));
}

QStringList Ftpdienst::dateien(const QString& ordner) const {
    return QDir(QDir(wurzel()).filePath(ordner)).entryList(QDir::Files, QDir::Name);
}

QStringList Ftpdienst::befehle() const {
    QFile f(arbeit_.filePath(QStringLiteral("befehle.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // SkipEmptyParts drops the empty piece after the last newline.
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

namespace {

// Written beside and renamed: the server never reads half a line. A count of its own makes every call a new
// line, so that the server counts afresh.
void schreibeSteuerzeile(const QString& ziel, const QString& zeile) {
    // Static, so it keeps counting across every call in the test program: two identical requests
    // still produce different lines.
    static int folge = 0;
    QFile f(ziel + QStringLiteral(".neu"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An empty zeile leaves an empty file.
    if (!zeile.isEmpty()) f.write((zeile + u' ' + QString::number(++folge)).toUtf8());
    f.close();
    std::error_code fehler;
    // The rename replaces any earlier control file in one step. The error_code overload reports
    // failure instead of throwing.
    std::filesystem::rename((ziel + QStringLiteral(".neu")).toStdString(), ziel.toStdString(), fehler);
    ASSERT_FALSE(fehler) << fehler.message();
}

}  // namespace

// The line reads "fehlform <text> <schritt> <mal> <count>". It goes to the same file as stoere, so
// it replaces any disturbance set there.
void Ftpdienst::fehlform(Fehlform art, const QString& schritt, int mal, int spaetMs) {
    schreibeSteuerzeile(arbeit_.filePath(QStringLiteral("stoerung.txt")),
                        QStringLiteral("fehlform ") + fehlformText(art, spaetMs) + u' ' + schritt + u' ' +
                            QString::number(mal));
}

void Ftpdienst::stoere(Stoerung stoerung, const QString& datei, int mal) {
    // Written beside and renamed: the server never reads half a line.
    const QString ziel = arbeit_.filePath(QStringLiteral("stoerung.txt"));
    QFile f(ziel + QStringLiteral(".neu"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A count of its own makes every call a new line, so that the server counts afresh.
    static int folge = 0;
    // For example, the first stoere(Mitten, "a.txt", 1) writes "mitten a.txt 1 1". Keine leaves
    // the file empty, which ends the disturbance.
    if (stoerung != Stoerung::Keine)
        f.write(
            (moment(stoerung) + u' ' + datei + u' ' + QString::number(mal) + u' ' + QString::number(++folge))
                .toUtf8());
    f.close();
    std::error_code fehler;
    std::filesystem::rename((ziel + QStringLiteral(".neu")).toStdString(), ziel.toStdString(), fehler);
    ASSERT_FALSE(fehler) << fehler.message();
}

// Only the file's existence matters: opening it for writing creates it, and removing a file that
// is already missing does nothing.
void Ftpdienst::sperreLoeschen(bool gesperrt) {
    const QString datei = arbeit_.filePath(QStringLiteral("loeschsperre"));
    if (!gesperrt) {
        QFile::remove(datei);
        return;
    }
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
