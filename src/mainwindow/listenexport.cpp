#include "mainwindow/listenexport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/csvdatei.h"
#include "core/module1.h"
#include "core/windows1252.h"
#include "platform/dateischreiber.h"
#include "platform/dialoge.h"
#include "platform/textschnitt.h"

namespace {

// The proposed name in a form this system can use: a Windows path ("c:\\x.csv") or a bare name goes to the
// documents folder under its own name.
QString vorschlag(const QString& name) {
    const bool windowsPfad = name.size() >= 2 && name[1] == QLatin1Char(':');
    if (!windowsPfad && !name.contains(QLatin1Char('\\')) && QFileInfo(name).isAbsolute()) return name;
    const QString datei =
        name.mid(std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/'))) + 1);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(datei);
}

// The text of a field for another program: one blank for each line break, whichever form it has, and ","
// for ";".
QString ohneTrenner(const QString& text) {
    QString feld = text;
    feld.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    feld.replace(u'\r', u' ').replace(u'\n', u' ').replace(u';', u',');
    return feld;
}

}  // namespace

QString CsvFeld(const QString& text, Csvform form) {
    if (form == Csvform::Fremdprogramm) return csv::Fremdfeld(ohneTrenner(text));
    return csv::Feld(csv::MitFormelschutz(text));
}

QByteArray ListenCsvDaten(const Listentabelle& liste, Csvaenderungen* geaendert) {
    csv::Schreiber datei(liste.form == Csvform::Fremdprogramm ? dateiweg::BmdExport : dateiweg::Listenexport);
    QStringList felder;
    // Row 0 is the captions' line. A field the file holds otherwise than the list is noted as the file holds
    // it, with the characters Windows-1252 cannot hold.
    auto feld = [&](const QString& wert, std::size_t zeile, std::size_t spalte) {
        const QString f = CsvFeld(wert, liste.form);
        if (!geaendert) return f;
        // A field quoted for its leading quote keeps its text: only a replaced separator changes it.
        const bool trenner = liste.form == Csvform::Fremdprogramm && ohneTrenner(wert) != wert;
        const QStringList fremd = csv::FremdeZeichen(wert);
        if (trenner || !fremd.isEmpty()) {
            geaendert->trenner = geaendert->trenner || trenner;
            geaendert->zeichen = geaendert->zeichen || !fremd.isEmpty();
            const QString inhalt = liste.form == Csvform::Fremdprogramm ? ohneTrenner(wert) : wert;
            QString geschrieben = AusWindows1252(NachWindows1252(inhalt));
            if (geschrieben.size() > 60) geschrieben = SchneideText(geschrieben, 59) + u'…';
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
    w.weg = liste.form == Csvform::Fremdprogramm ? &dateiweg::BmdExport : &dateiweg::Listenexport;
    const QString vorgabe = vorschlag(dateiname);
    w.dateiname = QFileInfo(vorgabe).fileName();
    w.ordner = QFileInfo(vorgabe).absolutePath();
    w.filter = QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)");
    QString pfad = dialoge::aktiv().dateiSpeichern(w);
    if (pfad.isEmpty()) return false;
    if (QFileInfo(pfad).suffix().isEmpty()) pfad += QStringLiteral(".csv");
    dateiname = pfad;
    Csvaenderungen geaendert;
    const QByteArray daten = ListenCsvDaten(liste, &geaendert);
    // A file that is not written whole is neither opened nor put in the old one's place.
    const QString fehler = dateischreiber::schreibe(
        liste.form == Csvform::Fremdprogramm ? dateiweg::BmdExport : dateiweg::Listenexport, pfad, daten);
    if (!fehler.isEmpty()) {
        dateischreiber::melde(fehler, QStringLiteral("CSV-Export"));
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
    OeffneDatei(pfad, systemdienste::Oeffnungsziel::Dokument);
    return true;
}
