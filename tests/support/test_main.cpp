// Entry of every test program: an offscreen QApplication with a private runtime folder, then GoogleTest.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/einstellungen.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir laufzeit;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") ||
        !QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).exists()) {
        QFile::setPermissions(laufzeit.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", laufzeit.path().toLocal8Bit());
    }
    // No test writes into the user's real settings, fixture or not.
    QTemporaryDir einstellungen;
    einstellungen::setzeWurzel(einstellungen.path());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    return RUN_ALL_TESTS();
}
