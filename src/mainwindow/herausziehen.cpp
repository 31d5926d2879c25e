#include "mainwindow/herausziehen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/dateinamen.h"
#include "core/dateiwege.h"
#include "core/systemmodule.h"
#include "platform/dateischreiber.h"

namespace {

QString& ersatzordner() {
    static QString o;
    return o;
}

}  // namespace

QString Desktopordner() {
    return ersatzordner().isEmpty() ? HoleSpezialOrdner(0) : ersatzordner();
}

void setzeDesktopordner(const QString& ordner) {
    ersatzordner() = ordner;
}

QString SichererDateiname(const QString& name) {
    const QString r = Dateinamensteil(name);
    return r.isEmpty() ? QStringLiteral("_") : r;
}

QString KopiereAlsPdf(const QString& quelle, const QString& ordner, const QString& name, QString& fehler) {
    if (ordner.isEmpty() || !QDir().mkpath(ordner)) {
        fehler = QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(QDir::toNativeSeparators(ordner));
        return {};
    }
    const QDir ziel(ordner);
    const QString pfad = ziel.filePath(SichererDateiname(name) + QStringLiteral(".pdf"));
    // The name holds no separator, so the file lies in the folder itself.
    if (QFileInfo(pfad).absoluteDir() != QDir(ziel.absolutePath())) {
        fehler = QStringLiteral("Ungültiger Dateiname.");
        return {};
    }
    if (!QFileInfo::exists(quelle)) {
        fehler = QStringLiteral("Die Datei %1 ist nicht vorhanden.").arg(QDir::toNativeSeparators(quelle));
        return {};
    }
    // Whole or not at all: a failed copy leaves an older file of that name as it was.
    fehler = dateischreiber::kopiere(dateiweg::Herausziehen, quelle, pfad);
    return fehler.isEmpty() ? pfad : QString();
}
