#include "mainwindow/listenexport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/csvdatei.h"
#include "core/module1.h"
#include "core/windows1252.h"
#include "platform/dialoge.h"

namespace {

// A number as lists show it: sign, digits with "." between thousands, decimal comma, optionally " %" or a
// currency after it.
bool istZahl(const QString& text) {
    static const QRegularExpression zahl(
        QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?( ?(%|€|EUR))?$"));
    return zahl.match(text).hasMatch();
}

// The proposed name in a form this system can use: a Windows path ("c:\\x.csv") or a bare name goes to the
// documents folder under its own name.
QString vorschlag(const QString& name) {
    const bool windowsPfad = name.size() >= 2 && name[1] == QLatin1Char(':');
    if (!windowsPfad && !name.contains(QLatin1Char('\\')) && QFileInfo(name).isAbsolute()) return name;
    const QString datei =
        name.mid(std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/'))) + 1);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(datei);
}

}  // namespace

bool IstFormel(const QString& text) {
    // Blanks, tabs and line breaks in front are skipped by spreadsheets before they look for a formula.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    if (i == text.size()) return false;
    const QChar erstes = text[i];
    if (erstes == u'=' || erstes == u'@') return true;
    if (erstes != u'+' && erstes != u'-') return false;
    if (istZahl(text.mid(i))) return false;
    // A sign starts a formula that can do harm only with a name, a function, a reference or a command:
    // "-", "- 5" or a phone number "+43 1 234" stay as they are.
    for (qsizetype k = i + 1; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c.isLetter() || c == u'|' || c == u'!' || c == u'=' || c == u'@' || c == u'"') return true;
    }
    return false;
}

QString CsvFeld(const QString& text, Csvform form) {
    QString feld = text;
    if (form == Csvform::Fremdprogramm) {
        // One blank for each line break, whichever form it has.
        feld.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        feld.replace(u'\r', u' ').replace(u'\n', u' ').replace(u';', u',');
        return feld;
    }
    if (IstFormel(feld)) feld.prepend(QLatin1Char('\''));
    return csv::Feld(feld);
}

QByteArray ListenCsvDaten(const Listentabelle& liste, Csvaenderungen* geaendert) {
    csv::Schreiber datei(liste.form == Csvform::Fremdprogramm ? dateiweg::BmdExport : dateiweg::Listenexport);
    QStringList felder;
    // Row 0 is the captions' line. A field the file holds otherwise than the list is noted as the file holds
    // it, with the characters Windows-1252 cannot hold.
    auto feld = [&](const QString& wert, std::size_t zeile, std::size_t spalte) {
        const QString f = CsvFeld(wert, liste.form);
        if (!geaendert) return f;
        const bool trenner = liste.form == Csvform::Fremdprogramm && f != wert;
        const QStringList fremd = csv::FremdeZeichen(wert);
        if (trenner || !fremd.isEmpty()) {
            geaendert->trenner = geaendert->trenner || trenner;
            geaendert->zeichen = geaendert->zeichen || !fremd.isEmpty();
            const QString inhalt = liste.form == Csvform::Fremdprogramm ? f : wert;
            QString geschrieben = AusWindows1252(NachWindows1252(inhalt));
            if (geschrieben.size() > 60) geschrieben = geschrieben.left(59) + u'…';
            const QString ort =
                zeile == 0
                    ? QStringLiteral("Spaltenüberschrift")
                    : QStringLiteral("Eintrag %1, Spalte \"%2\"").arg(zeile).arg(liste.spalten[spalte].titel);
            geaendert->felder << ort + QStringLiteral(": ") + geschrieben +
                                     (fremd.isEmpty() ? QString()
                                                      : QStringLiteral(" (%1)").arg(fremd.join(u' ')));
        }
        return f;
    };
    for (std::size_t i = 0; i < liste.spalten.size(); ++i) felder << feld(liste.spalten[i].titel, 0, i);
    datei.zeile(felder);
    for (std::size_t r = 0; r < liste.zeilen.size(); ++r) {
        const QStringList& zeile = liste.zeilen[r];
        felder.clear();
        for (std::size_t i = 0; i < liste.spalten.size(); ++i)
            felder << feld(zeile.value(qsizetype(i)), r + 1, i);
        datei.zeile(felder);
    }
    return datei.nimm();
}

bool ExportiereListViewCSV(const Listentabelle& liste, QString& dateiname) {
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("CSV-Export");
    const QString vorgabe = vorschlag(dateiname);
    w.dateiname = QFileInfo(vorgabe).fileName();
    w.ordner = QFileInfo(vorgabe).absolutePath();
    w.filter = QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)");
    QString pfad = dialoge::aktiv().dateiSpeichern(w);
    if (pfad.isEmpty()) return false;
    if (QFileInfo(pfad).suffix().isEmpty()) pfad += QStringLiteral(".csv");
    dateiname = pfad;
    QSaveFile datei(pfad);
    Csvaenderungen geaendert;
    if (!datei.open(QIODevice::WriteOnly) || datei.write(ListenCsvDaten(liste, &geaendert)) < 0 ||
        !datei.commit()) {
        dialoge::meldung(QStringLiteral("Die Datei kann nicht geschrieben werden:\n%1\n%2")
                             .arg(QDir::toNativeSeparators(pfad), datei.errorString()),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("CSV-Export"));
        return false;
    }
    if (!geaendert.felder.isEmpty()) {
        constexpr qsizetype gezeigt = 10;
        QString liste = geaendert.felder.mid(0, gezeigt).join(u'\n');
        if (geaendert.felder.size() > gezeigt)
            liste += QStringLiteral("\n… und %1 weitere").arg(geaendert.felder.size() - gezeigt);
        const QString trenner = QStringLiteral(
            "Damit keine Spalte verrutscht, wurden in der Datei \";\" durch \",\" und Zeilenumbrüche durch "
            "Leerzeichen ersetzt");
        const QString zeichen =
            QStringLiteral("Zeichen, die der Zeichensatz der Datei (Windows-1252) nicht kennt, stehen ");
        QString grund;
        if (geaendert.trenner && geaendert.zeichen)
            grund = trenner + QStringLiteral("; ") + zeichen + QStringLiteral("dort als \"?\"");
        else if (geaendert.trenner)
            grund = trenner;
        else
            grund = zeichen + QStringLiteral("in der Datei als \"?\"");
        dialoge::meldung(grund + QStringLiteral(":\n\n") + liste, dialoge::Knoepfe::OK,
                         dialoge::Symbol::Information, QStringLiteral("CSV-Export"));
    }
    OeffneDatei(pfad);
    return true;
}
