#pragma once
// The finance export ("Finanzexport alle Datenbanken nach CSV (Excel)"): eight tables of the data folder as
// ";"-separated files in a dated folder "Zavevoz_Finanzexport_dd.mm.yyyy" below a folder the user chooses,
// and with fiscal registration active the data collection protocol "DEP.txt"; for the tax adviser or a
// spreadsheet. Reads the database files only.
//
// A file of the one CSV writer (core/csvdatei.h): Windows-1252, lines ended by CR LF; first the column names
// in upper case joined by ";", then one line per row, every value as text (numbers exactly as stored with a
// decimal comma, dates "dd.mm.yyyy", a database Null empty), every ";" taken out of a value, every line break
// (CR LF, LF or CR) taken out of the line, so that the text parts join directly and a row stays one line for
// the adviser's program; no quoting, but for a value that starts with a double quote (csv::Fremdfeld), so
// that no field ever shifts. Characters Windows-1252 cannot hold are written as "?" and named in the closing
// message (file, record, column, characters). Each file is written whole or not at all
// (platform/dateischreiber.h).

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "overview/werkzeugrahmen.h"

class QLabel;
class QPlainTextEdit;

struct Finanzexporttabelle {
    QString datei;       // database file of the data folder
    QString tabelle;     // table in it
    QString ziel;        // file name in the export folder, without ".csv"
    QString sortierung;  // column the rows are sorted by ("" = stored order)
};
// The eight tables in the order they are written.
const std::vector<Finanzexporttabelle>& Finanzexporttabellen();

// "Zavevoz_Finanzexport_" + the day as "dd.MM.yyyy".
QString Finanzexportordnername(const QDate& tag);

// One line of values (without its CR LF): ";" out of each value, joined by ";", every CR and LF out of the
// line.
QString Finanzexportzeile(const QStringList& werte);

// What a table's export reports while it runs: the row count before the first row, then the rows written
// after every 100th row (pending events may run there), and there whether the user stopped the run.
struct Exportmelder {
    std::function<void(qint64 zeilen)> anzahl;
    std::function<void(qint64 geschrieben)> zaehler;
    std::function<bool()> abgebrochen;
};
// What ExportXLS returns when `abgebrochen` stopped it: the file was not written (an earlier one stays).
inline const QString ExportAbgebrochen = QStringLiteral("Der Export wurde abgebrochen.");
// ExportXLS: writes the table as zielOhneEndung + ".csv" (replacing a file of that name only when it is
// written whole), rows collected and written in blocks of 500 lines. A database file that does not exist
// gives the header line only. Returns "" when the file was written, else a German message that names what
// failed (an earlier file stays byte for byte). `verluste` (when given) gets a line for every field that lost
// characters. Numbers are written as stored (a whole number without decimals), yes/no columns as read (yes
// when not 0); a number column that holds a text that is no number writes that text, and `keineZahl` (when
// given) gets a line naming it.
QString ExportXLS(const Finanzexporttabelle& tabelle, const QString& zielOhneEndung,
                  const Exportmelder& melder = {}, QStringList* verluste = nullptr,
                  QStringList* keineZahl = nullptr);

// Frame_Export: the fixed text Label20, the step lines text_Export, lbl_vonexport ("von " and the rows of the
// table written) and lbl_exportzaehler (rows written so far).
class Finanzexportrahmen : public Fortschrittsrahmen {
    Q_OBJECT
  public:
    explicit Finanzexportrahmen(QWidget* besitzer);
    void beginne(const QString& zeile);
    void fuegeHinzu(const QString& zeile);
    void setzeAnzahl(qint64 zeilen);
    void setzeZaehler(qint64 zeilen);
    QString protokoll() const;

  private:
    QPlainTextEdit* text_ = nullptr;
    QLabel* von_ = nullptr;
    QLabel* zaehler_ = nullptr;
};

// FinanzCSVEport: the whole run with its progress frame; the main window is disabled while it runs.
// Failures of single tables do not stop the others; the closing message names them. The frame's close request
// stops the run: the closing message names the files written whole and those not written.
void FinanzCSVEport();

// The frame of the export that runs (nullptr when none runs): for tests and pictures.
Finanzexportrahmen* LaufenderFinanzexport();
