#pragma once
// The customer and article CSV exports: field formats, the line format (" ; " between fields, CR LF at the
// end of every line) and the file (Windows-1252, replaced in one step).

#include <QString>
#include <QStringList>

// An empty text gives an empty field; any other loses its double quotes and ";", has each line break (CR LF,
// CR or LF) replaced by a blank and is enclosed in double quotes.
QString GeneriereDatensatzTXT(const QString& text);
// 0 gives an empty field; any other value "######0.00" with the decimal comma: 1 "1,00", -0.5 "-0,50".
QString GeneriereDatensatzZahl(double wert);

// The fields joined by " ; ", followed by CR LF.
QString Exportzeile(const QStringList& felder);

// The chosen export name: ".csv" is appended unless it ends in ".txt" or ".csv" (exactly these letters).
QString MitExportendung(const QString& name);

// The fields of an export that Windows-1252 cannot hold whole (written with "?" in their place): one line per
// field, naming the record, the column, the characters lost and the field as the file holds it.
class Zeichenverluste {
  public:
    // Notes the fields of one record: its name ("Kunde 10001"), the column names and the formatted fields.
    void pruefe(const QString& satz, const QStringList& spalten, const QStringList& felder);
    const QStringList& zeilen() const { return zeilen_; }

  private:
    QStringList zeilen_;
};
// Tells the user which records lost which characters, as the accounting export does (the first ten fields,
// then how many more); nothing when none did.
void MeldeZeichenverluste(const Zeichenverluste& verluste);

// Writes the text in Windows-1252 (a character it cannot hold becomes "?"), replacing a file of that name
// only when the whole file was written. False with the reason in `fehler` when it could not be written.
bool SchreibeExportdatei(const QString& pfad, const QString& inhalt, QString* fehler = nullptr);
// The message of an export file that could not be written.
void MeldeExportfehler(const QString& pfad, const QString& grund);
