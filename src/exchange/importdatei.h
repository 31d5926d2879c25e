#pragma once
// Reading import files: Windows-1252 text whose lines end at CR LF, CR or LF (a line break inside a quoted
// field stays in the field), the line-break repair, and the analysis that the import windows show (header
// names, a sample line).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

#include "core/csvdatei.h"
#include "core/dateiwege.h"
#include "exchange/importzellen.h"

// Called once per line read or converted (the windows move their progress bars and keep painting).
using Zeilenmeldung = std::function<void()>;

// The lines (records) of a file as the import windows read them: the one CSV reader (core/csvdatei.h), UTF-8
// or Windows-1252 as the file is, a line break inside a quoted field kept in the field, a quote that closes
// nothing ending at its line's end.
using Zeilenleser = csv::Leser;

// Clears Feld() and reads the whole file into it: the header line (also returned in `kopfzeile`) into row 0,
// data line r into row r (r = 1, 2, …). A line for which `auslassen` is true keeps its row empty, and so does
// a line that yields no field (an empty line, ";;;"): Importzellen::leer(r) tells such a row, which no import
// stores. Returns the number of data lines, or nothing when the file cannot be read.
// `weg` names the import.
std::optional<int> LiesInZellen(const QString& pfad, Zerlegeart art, const Dateiweg& weg,
                                QString* kopfzeile = nullptr, const Zeilenmeldung& meldung = {},
                                const std::function<bool(QByteArrayView)>& auslassen = {});

// Rewrites the file so that each lone LF becomes CR LF (for programs that end lines at CR only), in the
// file's own encoding: the CR is a character of its text, two bytes in UTF-16 (little or big endian, behind
// its byte-order mark), one byte in UTF-8 and Windows-1252. Every other byte of the file is kept; line ends
// that already hold a CR stay as they are, and a file that needs nothing is not written at all. The file is
// replaced whole in one step (platform/dateischreiber.h) or not at all. False when it cannot be read or
// written; the reason goes to `fehler`.
bool RepariereZeilenumbrueche(const QString& pfad, QString* fehler = nullptr);

// The analysis of an import file ("Datei analysieren").
struct Dateianalyse {
    enum class Ergebnis { KeineDatei, DateiFehlt, Unlesbar, Gelesen };
    Ergebnis ergebnis = Ergebnis::KeineDatei;
    QString kopfzeile;    // as it stands in the file
    QString musterzeile;  // the sample data line as it stands in the file
    bool hatMuster = false;
    int kopfspalten = 0;  // fields of the header line
    QStringList namen;    // header names up to the first empty one, every column the cell table holds
    QStringList werte;    // the sample's cells of the same columns
};

// Clears Feld(), reads the header line and the data line number `musterzeile` (the last one when the file is
// shorter; lines that yield no field do not count) and splits both into row 0 with the window's splitter (the
// sample's cells replace the header's).
// A header longer than 2000 characters asks whether the line breaks should be repaired (title "Import") and
// repairs the file on "Ja". A header of more columns than the cell table holds (Importzellen::LetzteSpalte)
// says how many can be assigned. An empty path gives KeineDatei, a missing file DateiFehlt, both without a
// message; an unreadable file Unlesbar after a message.
// The customer window's analysis reads for the customer import, the article window's for the template import.
Dateianalyse AnalysiereImportdatei(const QString& pfad, int musterzeile, Zerlegeart art);

// The message of a missing import file (analysis and template import).
void MeldeFehlendeImportdatei();
// The message of an import file that cannot be read: the import gate's (csv::Dateiartmeldung) for a file
// that is no text (a spreadsheet's workbook, a PDF, NUL bytes), naming the file, and that nothing was
// deleted or imported.
QString Importdateimeldung(const QString& pfad);
void MeldeUnlesbareImportdatei(const QString& pfad);
// The message of an import file without a record to import (only a header, empty lines): nothing was
// deleted and nothing imported.
void MeldeLeereImportdatei(const QString& pfad);
