#include "support/sqlcipherschale.h"

#include <QProcess>

Schalenergebnis FuehreSqlcipherAus(const QString& datei, const QString& schluessel, const QString& sql) {
    QString skript;
    if (!schluessel.isEmpty()) {
        QString k = schluessel;
        // Doubling single quotes keeps the key one SQL string literal: it's becomes 'it''s'.
        k.replace(u'\'', QStringLiteral("''"));
        skript += QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\n").arg(k);
    }
    skript += sql + u'\n';
    QProcess p;
    p.start(QStringLiteral("sqlcipher"), {QStringLiteral("-bail"), QStringLiteral("-batch"), datei});
    Schalenergebnis e;
    if (!p.waitForStarted(10000)) {
        e.fehler = QStringLiteral("sqlcipher startet nicht: ") + p.errorString();
        return e;
    }
    p.write(skript.toUtf8());
    // Closing the input ends the shell's batch read, so it exits after the last statement instead
    // of waiting for more.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        e.fehler = QStringLiteral("sqlcipher endet nicht");
        return e;
    }
    // A crashed or killed shell counts as -1, the same as one that never ran.
    e.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
    e.fehler = QString::fromUtf8(p.readAllStandardError());
    return e;
}
