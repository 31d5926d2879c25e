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

void Zeichenverluste::pruefe(const QString& satz, const QStringList& spalten, const QStringList& felder) {
    for (qsizetype i = 0; i < felder.size(); ++i) {
        const QString& feld = felder[i];
        if (PasstInWindows1252(feld)) continue;
        auto ohneAnfuehrung = [](QString t) {
            if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"')) t = t.mid(1, t.size() - 2);
            return t;
        };
        QStringList verloren;
        for (qsizetype k = 0; k < feld.size(); ++k) {
            // A character outside the basic plane is one character of two halves.
            const qsizetype laenge = feld[k].isHighSurrogate() && k + 1 < feld.size() ? 2 : 1;
            const QString zeichen = feld.mid(k, laenge);
            k += laenge - 1;
            if (!PasstInWindows1252(zeichen) && !verloren.contains(zeichen)) verloren << zeichen;
        }
        const QString text = ohneAnfuehrung(feld);
        zeilen_ << QStringLiteral("%1, %2: %3 (%4 → %5)")
                       .arg(satz, ohneAnfuehrung(spalten.value(i)), verloren.join(u' '), text,
                            AusWindows1252(NachWindows1252(text)));
    }
}

void MeldeZeichenverluste(const Zeichenverluste& verluste) {
    const QStringList& z = verluste.zeilen();
    if (z.isEmpty()) return;
    constexpr qsizetype gezeigt = 10;
    QString liste = z.mid(0, gezeigt).join(u'\n');
    if (z.size() > gezeigt) liste += QStringLiteral("\n… und %1 weitere").arg(z.size() - gezeigt);
    dialoge::meldung(
        QStringLiteral("Zeichen, die der Zeichensatz der Datei (Windows-1252) nicht kennt, stehen in "
                       "der Datei als \"?\":\n\n") +
            liste,
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Export abgeschlossen"));
}
