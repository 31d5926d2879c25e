#pragma once
// The scans folder and its page files, without the windows: the cleaned document number, page file names,
// the page steps, the file lists by pattern, the conversion of bitmaps to JPEG and the printing of a page.
// Used by the scanning window (Zavevoz_Twain) and the serial-number search (Zavevoz_SN).
//
// Page files: scans folder + cleaned number + "_S" + page + ".bmp" while scanned, ".jpg" once converted.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace dokumentenscan {

// The marker file the scanning window keeps in the scans folder (a test that the folder can be written).
inline const QString Markerdatei = QStringLiteral("x.dat");

// The scans folder of the data folder ("scans", found without regard to case), ending in the separator.
QString Scanordner();
// Creates the folder and the empty marker file when the marker is missing; empties the marker. A data folder
// that cannot be reached throws datenbank::Fehler (nothing is created in its place); other errors are ignored
// (scanning then writes no page).
void BereiteScanordnerVor();

// The document number as the number field shows it after a scan: "/" and the double quote become a blank,
// "," and ";" a point; no other character is changed.
QString BereinigeNummer(const QString& nummer);
// The part of the page files' names that stands for the number: the cleaned number as a file name
// (Dateinamensteil: another character no file name holds is escaped, so that no other number's pages are
// named alike, "12:1" is "12~3A1" and "12_1" stays "12_1").
QString Scanname(const QString& nummer);
// Path of the bitmap of a page: scans folder + Scanname(nummer) + "_S" + Scanname(seite) + ".bmp".
QString Seitendatei(const QString& nummer, const QString& seite);
// The JPEG name of a bitmap: its last three characters replaced by "jpg".
QString JpegName(const QString& bitmap);

// The page buttons: a text that is no number counts as 1; "-" subtracts 1 (never below 1), "+" adds 1.
QString SeiteZurueck(const QString& seite);
QString SeiteVor(const QString& seite);

// Whether a file name matches a pattern list: patterns separated by ";", "*" any run of characters, "?" one
// character, letter case ignored, every other character itself.
bool PasstZuMuster(const QString& name, const QString& muster);
// The files of the scans folder that match, sorted by name without regard to case; the marker file is left
// out.
QStringList Dateien(const QString& muster);
// The pages of one document or delivery note, whatever their extension: the files named after its cleaned
// number, "_S", a page number and an extension ("4711_S1.bmp", "4711_S2.jpg"), sorted as above; never the
// pages of another number that starts alike ("47110_S1.jpg"). An empty number lists every file ("*").
QStringList SeitenVon(const QString& nummer);
// The pattern of those pages as the list shows it ("4711_S*"; "*" for an empty number).
QString Seitenmuster(const QString& nummer);

struct Umwandlung {
    QStringList umgewandelt;     // JPEG names written
    QStringList fehlgeschlagen;  // bitmaps kept because they cannot be read or their JPEG cannot be written
    QStringList abgelehnt;       // bitmaps kept because the JPEG of that name was not to be replaced
    QString letzteSeite;         // path of the last JPEG written ("" when none)
};
// Converts every bitmap of the scans folder, in list order, to a JPEG of quality 90 and deletes the bitmap
// once its JPEG is written and reads back. An existing JPEG of the same name is replaced only when
// `ersetzen` (given the JPEG's name) agrees.
Umwandlung WandleBitmapsUm(const std::function<bool(const QString& jpeg)>& ersetzen);

// Prints a page file (".jpg" or ".bmp" of the scans folder) on a printer the user picks in the printer
// dialog, scaled onto an A4 page. Cancelling prints nothing; a file that is no picture or a failed print is
// shown as a message. True when printed.
bool DruckeSeite(const QString& datei, QWidget* eltern);

}  // namespace dokumentenscan
