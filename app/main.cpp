#include <QApplication>
#include <QMainWindow>

#include "platform/system.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Tovik Deduziz Rozodovuzudev ") + systemdienste::eigeneVersion());
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
