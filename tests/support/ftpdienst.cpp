#include "support/ftpdienst.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

Ftpdienst::Ftpdienst() : Ftpdienst(Optionen{}) {}

Ftpdienst::Ftpdienst(const Optionen& optionen) {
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
    if (optionen.stoerung != Stoerung::Keine) {
        argumente << QStringLiteral("--stoerung")
                  << (optionen.stoerung == Stoerung::Abbrechen ? QStringLiteral("abbrechen")
                                                               : QStringLiteral("schweigen"))
                  << QStringLiteral("--stoerdatei") << optionen.stoerdatei;
    }
    prozess_.setProcessChannelMode(QProcess::SeparateChannels);
    prozess_.setStandardErrorFile(QProcess::nullDevice());
    // Debian's own interpreter: another python3 may come first on PATH (without pyftpdlib).
    prozess_.start(QStringLiteral("/usr/bin/python3"), argumente);
    if (!prozess_.waitForStarted(10000)) {
        ADD_FAILURE() << "FTP-Testserver startet nicht";
        return;
    }
    QByteArray zeile;
    while (!zeile.contains('\n')) {
        if (!prozess_.waitForReadyRead(15000)) {
            ADD_FAILURE() << "FTP-Testserver meldet keinen Port";
            return;
        }
        zeile += prozess_.readAllStandardOutput();
    }
    port_ = quint16(zeile.trimmed().toUInt());
    EXPECT_NE(port_, 0) << zeile.toStdString();
}

Ftpdienst::~Ftpdienst() {
    if (prozess_.state() != QProcess::NotRunning) {
        prozess_.kill();
        prozess_.waitForFinished(5000);
    }
}

QString Ftpdienst::server() const {
    return QStringLiteral("127.0.0.1:") + QString::number(port_);
}

QByteArray Ftpdienst::datei(const QString& pfad) const {
    QFile f(QDir(wurzel()).filePath(pfad));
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
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
