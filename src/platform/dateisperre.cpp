#include "platform/dateisperre.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/eingabesperre.h"

namespace dateisperre {

namespace {

constexpr int StandardwarteMs = 10000;
// A lock of another computer whose holder is gone: its native lock (flock, fcntl) keeps it while the holder
// lives, so only a lock without one is taken over after this age.
constexpr int AlterFremderSperreMs = 20000;
// A lock file still empty after this long was left by a process killed between making it and writing into it.
constexpr qint64 AlterLeererSperreMs = 1000;

std::atomic<int> wartezeit{0};

// A lock this thread holds: how often, and how many waits ran on the thread when it was taken.
struct Halt {
    int anzahl = 0;
    int warten = 0;
};

// The locks this thread holds.
QHash<QString, Halt>& gehalten() {
    thread_local QHash<QString, Halt> h;
    return h;
}

QString schluessel(const QString& datei) {
    return QFileInfo(datei).absoluteFilePath();
}

}  // namespace

QString sperrdatei(const QString& datei) {
    const QFileInfo info(datei);
    return info.dir().filePath(u'.' + info.fileName() + QStringLiteral(".sperre"));
}

int wartezeitMs() {
    const int w = wartezeit.load();
    return w > 0 ? w : StandardwarteMs;
}

void setzeWartezeitMs(int ms) {
    wartezeit.store(ms);
}

Sperre::Sperre(const QString& datei) : datei_(schluessel(datei)) {
    if (const auto h = gehalten().find(datei_); h != gehalten().end()) {
        // Taken again by a handler that a wait ran in the middle of this thread's step on the file: that
        // step is not done, and waiting here for it would never end.
        if (eingabesperre::tiefe() > h->warten) {
            fehler_ = QStringLiteral(
                          "Die Datei \"%1\" wird in diesem Programm gerade gespeichert. Sie wurde nicht "
                          "geändert; bitte versuchen Sie es in einem Moment noch einmal.")
                          .arg(QDir::toNativeSeparators(datei));
            return;
        }
        ++h->anzahl;
        gezaehlt_ = true;
        return;
    }
    const QString pfad = sperrdatei(datei_);
    sperre_ = std::make_unique<QLockFile>(pfad);
    sperre_->setStaleLockTime(AlterFremderSperreMs);
    const int warten = eingabesperre::tiefe();
    QElapsedTimer uhr;
    uhr.start();
    int pause = 1;
    // On the user-interface thread the wait for the holder is the program's one wait: the windows repaint,
    // the user's input is dropped (elsewhere the pauses just sleep).
    std::unique_ptr<eingabesperre::Sperre> wartend;
    for (;;) {
        if (sperre_->tryLock(0)) break;
        if (sperre_->error() != QLockFile::LockFailedError) {
            // No lock can be made here (a folder missing or write-protected): the write tells its own
            // failure.
            sperre_.reset();
            return;
        }
        qint64 pid = 0;
        QString rechner, programm;
        if (!sperre_->getLockInfo(&pid, &rechner, &programm)) {
            const QFileInfo info(pfad);
            if (info.exists() && info.size() == 0 &&
                info.lastModified().msecsTo(QDateTime::currentDateTime()) > AlterLeererSperreMs)
                sperre_->removeStaleLockFile();
        }
        if (uhr.elapsed() >= wartezeitMs()) {
            const QString wer =
                rechner.isEmpty() ? QString() : QStringLiteral(" (Rechner \"%1\")").arg(rechner);
            fehler_ =
                QStringLiteral(
                    "Die Datei \"%1\" wird gerade an einem anderen Arbeitsplatz%2 gespeichert und war nach "
                    "%3 Sekunden Warten noch gesperrt. Sie wurde nicht geändert; bitte versuchen Sie es in "
                    "einem Moment noch einmal.")
                    .arg(QDir::toNativeSeparators(datei), wer)
                    .arg(uhr.elapsed() / 1000);
            sperre_.reset();
            return;
        }
        // Short pauses, a little apart for each waiter, so that two that wait do not meet again in step.
        if (!wartend) wartend.reset(new eingabesperre::Sperre());
        eingabesperre::pausiere((1 + QRandomGenerator::global()->bounded(pause)) / 1000.0);
        pause = std::min(pause * 2, 25);
    }
    gehalten()[datei_] = Halt{1, warten};
}

Sperre::~Sperre() {
    gibFrei();
}

void Sperre::gibFrei() {
    if (gezaehlt_) {
        gezaehlt_ = false;
        --gehalten()[datei_].anzahl;
        return;
    }
    if (!sperre_) return;
    gehalten().remove(datei_);
    sperre_->unlock();
    sperre_.reset();
}

}  // namespace dateisperre
