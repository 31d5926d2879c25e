/*
 * Starts a local test server script under python3 and reads the port it prints as its first output
 * line. The server is steered through a control file in the object's temporary folder: each stoere
 * or fehlform call replaces that file with one line. The server appends every request to a log in
 * the same folder, which anfragen reads back. The destructor kills the process if it is still
 * running.
 */
#include "support/uiddienst.h"

#include <QFile>

#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

Uiddienst::Uiddienst() {
    prozess_.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard error goes to the null device, so standard output carries only the port line and
    // error output is never read.
    prozess_.setStandardErrorFile(QProcess::nullDevice());
    prozess_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/uiddienst.py"), QStringLiteral("--protokoll"),
                    arbeit_.filePath(QStringLiteral("anfragen.log")), QStringLiteral("--steuerdatei"),
                    arbeit_.filePath(QStringLiteral("stoerung.txt"))});
    // The server's start is awaited without a limit of time: it ends with the port, or with the server's end
    // (a busy machine may take its time to start the interpreter).
    if (!prozess_.waitForStarted(-1)) {
        ADD_FAILURE() << "UID-Testserver startet nicht";
        return;
    }
    QByteArray zeile;
    // The port line may arrive split over several reads, so output is gathered until a newline is
    // seen: "4" followed by "3127\n" gives 43127.
    while (!zeile.contains('\n')) {
        if (!prozess_.waitForReadyRead(-1)) {
            // port_ stays 0 here, so laeuft() reports false.
            ADD_FAILURE() << "UID-Testserver meldet keinen Port";
            return;
        }
        zeile += prozess_.readAllStandardOutput();
    }
    // toUInt gives 0 for text that is no number, and the check below then reports it together with
    // the raw line.
    port_ = quint16(zeile.trimmed().toUInt());
    EXPECT_NE(port_, 0) << zeile.toStdString();
}

Uiddienst::~Uiddienst() {
    if (prozess_.state() != QProcess::NotRunning) {
        prozess_.kill();
        // Waiting after the kill lets the process end before the members are destroyed; the
        // temporary folder goes last.
        prozess_.waitForFinished(5000);
    }
}

QString Uiddienst::startseite() const {
    return QStringLiteral("http://127.0.0.1:%1/taxation_customs/vies").arg(port_);
}

QStringList Uiddienst::anfragen() const {
    QFile f(arbeit_.filePath(QStringLiteral("anfragen.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

namespace {
// One counter serves all instances and both control calls. Every line gets a fresh number, so two
// identical requests in a row still produce different lines.
int uidSteuerfolge = 0;
}  // namespace

void Uiddienst::fehlform(Fehlform art, const QString& schritt, int mal, int spaetMs) {
    // For example, a fehlform call at step KOPF with mal 2, made as the seventh control call, ends
    // its line with "KOPF 2 7".
    schreibeSteuerzeile(QStringLiteral("fehlform ") + fehlformText(art, spaetMs) + u' ' + schritt +
                        QStringLiteral(" %1 %2").arg(mal).arg(++uidSteuerfolge));
}

void Uiddienst::stoere(Stoerung stoerung, int mal) {
    QString zeile;
    switch (stoerung) {
        // Keine leaves the line empty, and writing the empty file ends any earlier disturbance.
        case Stoerung::Keine:
            break;
        case Stoerung::VorAnfrage:
            zeile = QStringLiteral("vor");
            break;
        case Stoerung::NachAnfrage:
            zeile = QStringLiteral("nach");
            break;
        case Stoerung::Mitten:
            zeile = QStringLiteral("mitten");
            break;
    }
    // For example, stoere(Mitten, 2) made as the third control call writes "mitten 2 3".
    if (!zeile.isEmpty()) zeile += QStringLiteral(" %1 %2").arg(mal).arg(++uidSteuerfolge);
    schreibeSteuerzeile(zeile);
}

void Uiddienst::schreibeSteuerzeile(const QString& zeile) {
    // Written beside and renamed: the server never reads half a line.
    const QString ziel = arbeit_.filePath(QStringLiteral("stoerung.txt"));
    // The line goes into a side file first, and the rename then replaces the control file in one
    // step.
    QFile f(ziel + QStringLiteral(".neu"));
    // On failure the ASSERT returns from this function, and the control file keeps its old line.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(zeile.toUtf8());
    f.close();
    std::error_code fehler;
    std::filesystem::rename((ziel + QStringLiteral(".neu")).toStdString(), ziel.toStdString(), fehler);
    ASSERT_FALSE(fehler) << fehler.message();
}
