/*
 * Wraps the dialog layer's folder picker and overwrite question, tidying the picker's answer into
 * a native path.
 */
#include "core/ordnerauswahl.h"

#include <QDir>
#include <QFileInfo>

#include "platform/dialoge.h"

namespace {

bool istWurzel(const QString& pfad) {
    return QDir(pfad).isRoot();
}

}  // namespace

QString BrowseForFolder(QWidget* /*eltern*/, const QString& titel) {
    // The dialog layer places its dialogs over the active window, which is the calling window.
    QString ordner = dialoge::aktiv().ordnerWaehlen(titel, {});
    const qsizetype nul = ordner.indexOf(QChar(u'\0'));
    // Anything after a NUL character is dropped.
    if (nul >= 0) ordner.truncate(nul);
    if (ordner.isEmpty()) return {};
    ordner = QDir::toNativeSeparators(ordner);
    // Final separators go, but a root such as "C:\" or "/" keeps its own.
    while (ordner.size() > 1 && (ordner.endsWith(u'/') || ordner.endsWith(QDir::separator())) &&
           !istWurzel(ordner))
        ordner.chop(1);
    return ordner;
}

bool FrageVorDemErsetzen(const QString& pfad, const QString& titel) {
    const QFileInfo info(pfad);
    // A link whose target is gone still counts as a file there.
    if (!info.exists() && !info.isSymLink()) return true;
    return dialoge::meldung(QStringLiteral("Die Datei \"%1\" gibt es dort schon.\nSoll sie ersetzt werden?")
                                .arg(QDir::toNativeSeparators(pfad)),
                            dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage, titel) == dialoge::Antwort::Ja;
}
