#include "platform/programmstart.h"

#include <QFileInfo>
#include <QProcess>

#include <utility>

namespace programmstart {

namespace {

Starter& ersatz() {
    static Starter s;
    return s;
}

}  // namespace

Aufruf ZerlegeBefehlszeile(const QString& befehlszeile) {
    const QString text = befehlszeile.trimmed();
    if (text.isEmpty()) return {};
    if (QFileInfo(text).isFile()) return {text, {}};
    QStringList teile = QProcess::splitCommand(text);
    if (teile.isEmpty()) return {};
    const QString programm = teile.takeFirst();
    return {programm, teile};
}

bool starte(const QString& befehlszeile) {
    const Aufruf a = ZerlegeBefehlszeile(befehlszeile);
    if (a.programm.isEmpty()) return false;
    if (ersatz()) return ersatz()(a);
    return QProcess::startDetached(a.programm, a.argumente);
}

Starter setzeStarter(Starter neu) {
    return std::exchange(ersatz(), std::move(neu));
}

}  // namespace programmstart
