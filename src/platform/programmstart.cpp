/*
 * Turns a stored command line into a program and its arguments, checks it, and starts it detached
 * from this process. starte runs ZerlegeBefehlszeile, then startVerweigert. Only when the check
 * gives an empty reason does it hand the Aufruf on, either to the test replacement or to
 * QProcess::startDetached. starte and setzeStarter share that replacement through one
 * function-local static.
 */
#include "platform/programmstart.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace programmstart {

namespace {

// Empty until setzeStarter stores one; while it is empty, starte falls through to
// QProcess::startDetached.
Starter& ersatz() {
    static Starter s;
    return s;
}

}  // namespace

Aufruf ZerlegeBefehlszeile(const QString& befehlszeile) {
    const QString text = befehlszeile.trimmed();
    if (text.isEmpty()) return {};
    // Taken whole, so a path with blanks such as "C:/Program Files/Post/post.exe" is not split at
    // its blanks; it then gets no arguments.
    if (QFileInfo(text).isFile()) return {text, {}};
    // Quotes group blanks: `post -c "a b"` gives "post" and the arguments "-c" and "a b".
    QStringList teile = QProcess::splitCommand(text);
    if (teile.isEmpty()) return {};
    const QString programm = teile.takeFirst();
    return {programm, teile};
}

QString startVerweigert(const Aufruf& aufruf, const QString& datenordner) {
    const QString& programm = aufruf.programm;
    if (programm.isEmpty()) return QStringLiteral("Es ist kein Programm angegeben.");
    const QString anzeige = QDir::toNativeSeparators(programm);
    // A name alone is looked up in the search path; a path is taken only whole.
    const bool nurName = !programm.contains(u'/') && !programm.contains(u'\\');
    // A relative path that contains a separator gives an empty pfad, so it is refused as not
    // found.
    const QString pfad = nurName ? QStandardPaths::findExecutable(programm)
                                 : (QFileInfo(programm).isAbsolute() ? programm : QString());
    // canonicalFilePath resolves links and gives "" for a missing file, so the data-folder test
    // below sees the real location.
    const QFileInfo ziel(pfad.isEmpty() ? QString() : QFileInfo(pfad).canonicalFilePath());
    if (pfad.isEmpty() || !ziel.isFile())
        return QStringLiteral("Das Programm \"%1\" wurde nicht gefunden.").arg(anzeige);
    if (!ziel.isExecutable())
        return QStringLiteral("\"%1\" wird nicht gestartet: Die Datei ist kein ausführbares Programm.")
            .arg(anzeige);
    const QString ordner = datenordner.isEmpty() ? QString() : QDir(datenordner).canonicalPath();
    // The appended '/' keeps a sibling such as "/daten2" from counting as inside "/daten".
    if (!ordner.isEmpty() && ziel.absoluteFilePath().startsWith(ordner + u'/', Qt::CaseInsensitive))
        return QStringLiteral(
                   "\"%1\" wird nicht gestartet: Das Programm liegt im Datenordner, den jeder Arbeitsplatz "
                   "beschreiben kann; von dort wird nichts gestartet.")
            .arg(anzeige);
    return {};
}

bool starte(const QString& befehlszeile, const QString& datenordner, QString* grund) {
    const Aufruf a = ZerlegeBefehlszeile(befehlszeile);
    const QString nein = startVerweigert(a, datenordner);
    // Written even on success, then as the empty string.
    if (grund) *grund = nein;
    if (!nein.isEmpty()) return false;
    if (ersatz()) return ersatz()(a);
    return QProcess::startDetached(a.programm, a.argumente);
}

Starter setzeStarter(Starter neu) {
    return std::exchange(ersatz(), std::move(neu));
}

}  // namespace programmstart
