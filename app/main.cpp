#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "startup/fensterinstallation.h"
#include "startup/start.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);
    InstalliereFenster();
    Main();
}
