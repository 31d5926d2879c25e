#include "mainwindow/listenexport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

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

QString CsvFeld(const QString& text) {
    QString feld = text;
    if (IstFormel(feld)) feld.prepend(QLatin1Char('\''));
    if (feld.contains(QLatin1Char(';')) || feld.contains(QLatin1Char('"')) ||
        feld.contains(QLatin1Char('\r')) || feld.contains(QLatin1Char('\n'))) {
        feld.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        feld = QLatin1Char('"') + feld + QLatin1Char('"');
    }
    return feld;
}

QByteArray ListenCsvDaten(const Listentabelle& liste) {
    const QString zeilenende = QStringLiteral("\r\n");
    QString text;
    QStringList felder;
    for (const Tabellenspalte& s : liste.spalten) felder << CsvFeld(s.titel);
    text += felder.join(QLatin1Char(';')) + zeilenende;
    const qsizetype spalten = static_cast<qsizetype>(liste.spalten.size());
    for (const QStringList& zeile : liste.zeilen) {
        felder.clear();
        for (qsizetype i = 0; i < spalten; ++i) felder << CsvFeld(i < zeile.size() ? zeile[i] : QString());
        text += felder.join(QLatin1Char(';')) + zeilenende;
    }
    return NachWindows1252(text);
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
    if (!datei.open(QIODevice::WriteOnly) || datei.write(ListenCsvDaten(liste)) < 0 || !datei.commit()) {
        dialoge::meldung(QStringLiteral("Die Datei kann nicht geschrieben werden:\n%1\n%2")
                             .arg(QDir::toNativeSeparators(pfad), datei.errorString()),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("CSV-Export"));
        return false;
    }
    OeffneDatei(pfad);
    return true;
}
