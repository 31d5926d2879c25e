/*
 * Restarts the program by launching its own executable detached, without arguments, from the
 * executable's directory, with the current process id in an environment variable; a starter set
 * through setzeStarter replaces that launch while it is non-empty.
 */
#include "platform/neustart.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <utility>

namespace neustart {
namespace {

Starter& ersatz() {
    static Starter s;
    return s;
}

bool starteProgrammdatei(QString& fehler) {
    const QString programm = QCoreApplication::applicationFilePath();
    QProcess p;
    p.setProgram(programm);
    p.setArguments({});
    p.setWorkingDirectory(QFileInfo(programm).absolutePath());
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(Umgebungsvariable),
                    QString::number(QCoreApplication::applicationPid()));
    p.setProcessEnvironment(umgebung);
    if (p.startDetached()) return true;
    fehler = p.errorString();
    return false;
}

}  // namespace

bool starteNeu(QString& fehler) {
    if (const Starter& s = ersatz()) return s(fehler);
    return starteProgrammdatei(fehler);
}

Starter setzeStarter(Starter neu) {
    // Hands back the previous starter so it can be put back later.
    return std::exchange(ersatz(), std::move(neu));
}

}  // namespace neustart
