#pragma once
// The customer and article CSV exports on the one CSV writer (core/csvdatei.h): field formats, the line
// format (";" between fields, CR LF at the end of every line) and the file (Windows-1252, replaced in one
// step), the characters the file cannot hold named.

#include <QString>
#include <QStringList>

#include "core/gespeichertezahl.h"

// An empty text gives an empty field; any other is enclosed in double quotes with its quotes doubled, its
// ";" and line breaks kept, and a text a spreadsheet would run as a formula guarded by an apostrophe
// (csv::MitFormelschutz; the files are opened in a spreadsheet): the customer and template imports take the
// apostrophe away again, so the file reads back as it left.
QString GeneriereDatensatzTXT(const QString& text);
// 0 gives an empty field; any other value exactly as stored with the decimal comma and at least two
// decimals: 1 "1,00", -0.5 "-0,50", 0.0345 "0,0345", 12345678901234.56 "12345678901234,56".
QString GeneriereDatensatzZahl(double wert);
// A stored number: the number, or the word another program stored there as a text field.
QString GeneriereDatensatzZahl(const GespeicherteZahl& wert);

// The fields joined by ";", followed by CR LF.
QString Exportzeile(const QStringList& felder);

// The chosen export name: ".csv" is appended unless it ends in ".txt" or ".csv" (exactly these letters).
QString MitExportendung(const QString& name);

// The fields of an export that Windows-1252 cannot hold whole (written with "?" in their place): one line per
// field, naming the record, the column and the characters lost.
struct Zeichenverluste {
    QStringList zeilen;
    QStringList keineZahl;  // numbers stored as a word, written as that text (KeineZahlHinweis)
};
// Tells the user which records lost which characters (the first ten fields, then how many more), and which
// numbers were written as the word stored there; nothing when none did.
void MeldeZeichenverluste(const Zeichenverluste& verluste,
                          const QString& titel = QStringLiteral("Export abgeschlossen"));

// The message of an export file that could not be written (the writer's, naming the file; the old file
// stays).
void MeldeExportfehler(const QString& meldung);
