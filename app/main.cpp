#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/zugaenglichkeit.h"
#include "fensterinstallation.h"
#include "startup/anwendung.h"
#include "startup/start.h"

int main(int argc, char** argv) {
    // The embedded browser of the web panel shares its OpenGL context with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Catches what an event handler lets through, shows it and goes on.
    Anwendung app(argc, argv);
    InstalliereZugaenglichkeit();
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);
    InstalliereFenster();
    Main();
}
