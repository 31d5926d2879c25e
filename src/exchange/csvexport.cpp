#include "exchange/csvexport.h"

#include <QDir>
#include <QSaveFile>

#include "core/windows1252.h"
#include "core/zahlen.h"
#include "platform/dialoge.h"

QString GeneriereDatensatzTXT(const QString& text) {
    if (text.isEmpty()) return {};
    QString t = text;
    t.remove(u'"');
    t.remove(u';');
    // A line break would end the record inside the field.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return u'"' + t + u'"';
}

QString GeneriereDatensatzZahl(double wert) {
    if (wert == 0) return {};
    return FormatZahl(wert, u"######0.00");
}

QString Exportzeile(const QStringList& felder) {
    return felder.join(QStringLiteral(" ; ")) + QStringLiteral("\r\n");
}

QString MitExportendung(const QString& name) {
    if (name.endsWith(QStringLiteral(".txt")) || name.endsWith(QStringLiteral(".csv"))) return name;
    return name + QStringLiteral(".csv");
}

bool SchreibeExportdatei(const QString& pfad, const QString& inhalt, QString* fehler) {
    QSaveFile datei(pfad);
    const QByteArray bytes = NachWindows1252(inhalt);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit()) {
        if (fehler) *fehler = datei.errorString();
        return false;
    }
    return true;
}

void MeldeExportfehler(const QString& pfad, const QString& grund) {
    dialoge::meldung(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\r\n%2")
                         .arg(QDir::toNativeSeparators(pfad), grund),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Export nicht möglich"));
}
