#pragma once
// The list CSV export: any list as a ";"-separated file in Windows-1252 with CR LF line ends and no
// byte-order mark — the captions of all columns, then one line per row with the texts as the list shows them,
// written by the one CSV writer (core/csvdatei.h). Characters Windows-1252 cannot hold become "?", and the
// user is told which entries and columns lost which characters. The fields take the list's form (Csvform):
// - for a spreadsheet (all lists but the accounting export): a text holding ";", a double quote, a line break
//   or blanks at either end is quoted (doubled quotes inside), so it stays one field as it is; a text cell a
//   spreadsheet would run as a formula gets a leading apostrophe (csv::MitFormelschutz);
// - for another program's import (the accounting export): every text as it is, no apostrophe; ";" becomes
//   "," and a line break a blank, a text that starts with a double quote is quoted (csv::Fremdfeld) so that
//   no reader takes its quote for the start of a quoted field, and the user is told which fields the file
//   holds otherwise than the list, those with a "?" for a character Windows-1252 cannot hold included.
// The file is written whole or not at all (platform/dateischreiber.h): a file that could not be written is
// told, neither opened nor put in an older one's place.
//
// Callers propose "ZavevozExport.csv", "KundenExport.csv", "ArtikelExport.csv" (main window),
// "LagerListeBestellVorschlag.csv" (stock list), "BarbelegeExport.csv" (cash-receipt reprint) or a name of
// the accounting export window. Other subsystems reach ExportiereListViewCSV through ListeExportieren()
// (core/fenster.h).

#include <QByteArray>
#include <QString>

#include "core/csvdatei.h"
#include "core/listentabelle.h"

// Asks for the file (the name proposed; a drive path such as "c:\ZavevozExport.csv" or a bare name is
// proposed by its name in the documents folder), writes it and opens it with its program. A cancel writes
// nothing and leaves `dateiname`; otherwise `dateiname` becomes the chosen path. A file that cannot be
// written is reported; so are the fields the form for another program changed. True when written.
bool ExportiereListViewCSV(const Listentabelle& liste, QString& dateiname);

// The fields the file holds otherwise than the list: those the form for another program changed, and in
// either form those with characters Windows-1252 cannot hold.
struct Csvaenderungen {
    // One line per field: its entry (1 = the first row), its column, the text written (as the file holds it,
    // "?" included) and the characters it lost in parentheses.
    QStringList felder;
    bool trenner = false;  // a ";" or a line break was replaced
    bool zeichen = false;  // a character Windows-1252 cannot hold was written as "?"
};

// The file's bytes. `geaendert` (when given) gets the fields the form for another program changed.
QByteArray ListenCsvDaten(const Listentabelle& liste, Csvaenderungen* geaendert = nullptr);
// One field as written in the form.
QString CsvFeld(const QString& text, Csvform form = Csvform::Tabellenkalkulation);
// Whether a spreadsheet would run the cell as a formula (core/csvdatei.h).
using csv::IstFormel;
