/*
 * Builds the socat-backed pair. The constructor starts socat, waits until both links exist, then
 * opens end B non-blocking for reading. Each failed step stores a message in fehler_ and returns
 * with laeuft_ still false. B stays open for the object's life, so bytes written to A are held at
 * B between calls to liesB. The line settings of A are read and set through stty. The destructor
 * closes B and stops socat: it terminates it and kills it if it has not ended within 3 seconds.
 */
#include "support/seriellespaar.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

SeriellesPaar::SeriellesPaar(const QString& nameA, const QString& nameB)
    : ordner_(std::make_unique<QTemporaryDir>()), prozess_(std::make_unique<QProcess>()) {
    // The link paths are set before anything can fail, so a() and b() name the intended ends even
    // when laeuft() is false.
    a_ = ordner_->filePath(nameA);
    b_ = ordner_->filePath(nameB);
#ifndef Q_OS_UNIX
    fehler_ = QStringLiteral("Virtuelle serielle Anschlüsse (socat) gibt es nur auf Unix-Systemen");
    // On other systems socat is never started, so the destructor finds the process NotRunning.
    return;
#endif
    // -T 1800 is socat's inactivity timeout in seconds. raw,echo=0 keeps each pseudo terminal from
    // altering or echoing the bytes, and link= creates the named symlink to it.
    prozess_->start(QStringLiteral("socat"),
                    {QStringLiteral("-T"), QStringLiteral("1800"), QStringLiteral("pty,raw,echo=0,link=") + a_,
                     QStringLiteral("pty,raw,echo=0,link=") + b_});
    if (!prozess_->waitForStarted(5000)) {
        fehler_ = QStringLiteral("socat startet nicht: ") + prozess_->errorString();
        return;
    }
    QElapsedTimer uhr;
    uhr.start();
    // The links appear a moment after socat starts. The loop polls every 10 ms for up to 5 s and
    // gives up early if socat has exited, whose standard error then goes into the message.
    while (!(QFileInfo::exists(a_) && QFileInfo::exists(b_))) {
        if (uhr.elapsed() > 5000 || prozess_->state() != QProcess::Running) {
            fehler_ = QStringLiteral("socat legt keine Anschlüsse an: ") +
                      QString::fromLocal8Bit(prozess_->readAllStandardError());
            return;
        }
        QThread::msleep(10);
    }
#ifdef Q_OS_UNIX
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal. O_NONBLOCK makes open
    // return at once and lets liesB leave all waiting to poll.
    leserB_ = ::open(QFile::encodeName(b_).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
#endif
    if (leserB_ < 0) {
        fehler_ = QStringLiteral("Ende B nicht lesbar: ") + b_;
        return;
    }
    laeuft_ = true;
}

SeriellesPaar::~SeriellesPaar() {
#ifdef Q_OS_UNIX
    if (leserB_ >= 0) ::close(leserB_);
#endif
    if (prozess_->state() != QProcess::NotRunning) {
        prozess_->terminate();
        if (!prozess_->waitForFinished(3000)) {
            prozess_->kill();
            prozess_->waitForFinished(3000);
        }
    }
}

QString SeriellesPaar::ordner() const {
    return ordner_->path();
}

// Waits up to wartezeitMs for the first bytes, then keeps reading while more arrive within 50 ms
// of the last chunk. With a burst of 600 bytes it reads 256, 256 and 88, and returns after the
// next 50 ms poll times out. A timeout, an error, a hangup without data or a read of 0 ends the
// loop.
QByteArray SeriellesPaar::liesB(int wartezeitMs) {
    QByteArray gelesen;
    if (leserB_ < 0) return gelesen;
#ifdef Q_OS_UNIX
    int warten = wartezeitMs;
    for (;;) {
        pollfd p{leserB_, POLLIN, 0};
        if (::poll(&p, 1, warten) <= 0 || !(p.revents & POLLIN)) break;
        char puffer[256];
        const ssize_t n = ::read(leserB_, puffer, sizeof puffer);
        if (n <= 0) break;
        gelesen.append(puffer, qsizetype(n));
        warten = 50;  // more of the same burst
    }
#else
    Q_UNUSED(wartezeitMs);
#endif
    return gelesen;
}

std::optional<seriell::Leitung> SeriellesPaar::leitungA() const {
    // Read by stty: opening the port through Qt would apply Qt's own defaults first.
    QProcess stty;
    stty.start(QStringLiteral("stty"), {QStringLiteral("-F"), a_, QStringLiteral("-a")});
    // A timeout or a nonzero exit gives no settings.
    if (!stty.waitForFinished(5000) || stty.exitCode() != 0) return std::nullopt;
    const QString ausgabe = QString::fromLocal8Bit(stty.readAllStandardOutput());
    const QStringList woerter =
        ausgabe.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
    seriell::Leitung l;
    const qsizetype speed = woerter.indexOf(QStringLiteral("speed"));
    if (speed < 0 || speed + 1 >= woerter.size()) return std::nullopt;
    // A word that is not a number gives baud 0.
    l.baud = woerter[speed + 1].toInt();
    l.paritaet = !woerter.contains(QStringLiteral("parenb"))  ? seriell::Paritaet::Keine
                 : woerter.contains(QStringLiteral("parodd")) ? seriell::Paritaet::Ungerade
                                                              : seriell::Paritaet::Gerade;
    // The last csN present wins; if none is present, datenbits keeps the Leitung default.
    for (int bits = 5; bits <= 8; ++bits)
        if (woerter.contains(QStringLiteral("cs%1").arg(bits))) l.datenbits = bits;
    l.stoppbits =
        woerter.contains(QStringLiteral("cstopb")) ? seriell::Stoppbits::Zwei : seriell::Stoppbits::Eins;
    return l;
}

// Any stop bit count other than 2 clears cstopb, which means one stop bit.
bool SeriellesPaar::setzeLeitungA(int baud, int stoppbits) {
    QProcess stty;
    stty.start(QStringLiteral("stty"),
               {QStringLiteral("-F"), a_, QString::number(baud),
                stoppbits == 2 ? QStringLiteral("cstopb") : QStringLiteral("-cstopb")});
    return stty.waitForFinished(5000) && stty.exitStatus() == QProcess::NormalExit && stty.exitCode() == 0;
}
