#include "support/uiddienst.h"

#include <QFile>

#include <gtest/gtest.h>

Uiddienst::Uiddienst() {
    prozess_.setProcessChannelMode(QProcess::SeparateChannels);
    prozess_.setStandardErrorFile(QProcess::nullDevice());
    prozess_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(ZAVEVOZ_TEST_SUPPORT_DIR "/uiddienst.py"), QStringLiteral("--protokoll"),
                    arbeit_.filePath(QStringLiteral("anfragen.log"))});
    if (!prozess_.waitForStarted(10000)) {
        ADD_FAILURE() << "UID-Testserver startet nicht";
        return;
    }
    QByteArray zeile;
    while (!zeile.contains('\n')) {
        if (!prozess_.waitForReadyRead(15000)) {
            ADD_FAILURE() << "UID-Testserver meldet keinen Port";
            return;
        }
        zeile += prozess_.readAllStandardOutput();
    }
    port_ = quint16(zeile.trimmed().toUInt());
    EXPECT_NE(port_, 0) << zeile.toStdString();
}

Uiddienst::~Uiddienst() {
    if (prozess_.state() != QProcess::NotRunning) {
        prozess_.kill();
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
