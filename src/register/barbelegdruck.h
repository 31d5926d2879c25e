#pragma once
// The printed payment receipt: a 7 cm wide column "ZAHLUNGSBELEG " + number with the company text, date and
// time, amount, document, payment kind, register number and reference, and with the fiscal function on the
// signature as a QR code (or the link as a Code 128 barcode) with the signature state below. Drawn on the
// print document of the document output (FormularDokument) in centimetres and printed directly, without
// preview: on a receipt roll (an endless page 8 cm wide, cut after the receipt) or on an A4 sheet (2 cm to
// the right and down).

#include <QDateTime>
#include <QString>

namespace druck {
class Dokument;
}

// What a receipt prints; the fiscal values come from BarbelegLink, BarbelegCode and BarbelegLabel.
struct Barbelegdaten {
    QDateTime datum;
    qint32 barbelegnummer = 0;
    QString auftragsnummer;
    QString info;      // the caller's reference; "BELEGKOPIE" for a reprint
    QString referenz;  // the remark
    double betrag = 0;
    QString zahlart;
    bool a4 = false;
};

// The text below the signature, decided on the last ten characters of the label: an empty label gives the
// link in the QR variant and nothing in the barcode variant; a label ending in "BELEGKOPIE" (a reprint) or
// "usgefallen" (the signature device failed) gives the link followed by the label (on a line of its own); any
// other label itself.
QString Barbelegfusszeile(const QString& label, const QString& link, bool qrVariante);

// The setting "AnzahlBarBelegkopien" read as its box takes it, a whole number from 1 to 10; 1 when it is
// missing or empty, and when it is no such number, told.
double Barbelegkopienzahl();
// Number of copies of a receipt: Barbelegkopienzahl, but 1 for a reprint.
int Barbelegkopien(const QString& info);

// Draws the receipt on a new document of doc (the previous one is closed); SchreibpositionY is left at its
// bottom. An empty EFSTAFirmierung is replaced by the hint to enter the company text.
void ZeichneBarbeleg(druck::Dokument& doc, const Barbelegdaten& d);

// DruckeBarbeleg: draws the receipt on FormularDokument() and prints it with Barbelegkopien copies on the
// printer `drucker` (empty: the printer dialog asks). True when it was printed; false when the dialog was
// cancelled or printing failed (`fehler` says why; empty after a cancel).
bool DruckeBarbeleg(const Barbelegdaten& d, const QString& drucker, QString* fehler = nullptr);
bool DruckeBarbeleg(const QDateTime& datum, qint32 barbelegnummer, const QString& auftragsnummer,
                    const QString& info, const QString& referenz, double betrag, const QString& zahlart,
                    int a4, const QString& drucker);

// Writes the QR code of `text` as a picture file (its format by the extension, for example ".jpg"); an empty
// text becomes "keine Daten" (in the caller's variable too). A code that cannot be encoded shows the message
// of the missing QR library, a picture that cannot be saved says so (a data folder that cannot be reached as
// such); both give false.
bool ErzeugeQRCode(QString& text, const QString& datei);
