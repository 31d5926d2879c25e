#pragma once
// The scans folder and its page files, without the windows: the cleaned document number, page file names,
// the page steps, the file lists by pattern, the conversion of bitmaps to JPEG and the printing of a page.
// Used by the scanning window (Zavevoz_Twain) and the serial-number search (Zavevoz_SN).
//
// Page files: scans folder + number + "_S" + page + ".bmp" while scanned, ".jpg" once converted, number and
// page as file names (core/dateinamen.h), so that no two numbers share a page. Earlier versions named the
// pages after the cleaned number ("LS/4711" as "LS 4711"); those pages stay a number's own while no other
// number claims them.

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

// The cleaning earlier versions applied to the number before naming its pages: "/" and the double quote
// become a blank, "," and ";" a point; no other character is changed.
QString BereinigeNummer(const QString& nummer);
// The part of the page files' names that stands for the number: the number as a file name (Dateinamensteil:
// a character no file name holds is escaped, so that no other number's pages are named alike: "LS/4711" is
// "LS~2F4711" and "LS 4711" stays "LS 4711", "12:1" is "12~3A1" and "12_1" stays "12_1").
QString Scanname(const QString& nummer);
// The part an earlier version gave the pages of the number: the cleaned number as a file name.
QString Altname(const QString& nummer);
// Whether the pages under the earlier name are this number's: the name differs from its own, and no other
// document or delivery-note number gives it ("LS 4711" itself, "LS\"4711"). False when the numbers cannot be
// read.
bool AltseitenGehoeren(const QString& nummer);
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
// The pages of one document or delivery note, whatever their extension: the files named after its number,
// "_S", a page number and an extension ("4711_S1.bmp", "4711_S2.jpg"), and those under its earlier name while
// they are its own (AltseitenGehoeren), sorted as above; never the pages of another number that starts alike
// ("47110_S1.jpg"). An empty number lists every file ("*").
QStringList SeitenVon(const QString& nummer);
// The pattern of those pages as the list shows it ("4711_S*"; "*" for an empty number).
QString Seitenmuster(const QString& nummer);
// The scanning window's list: the number's JPEG and bitmap pages and every other bitmap of the folder (each
// awaits its conversion); an empty number lists every JPEG and bitmap. Listenmuster says it as a pattern
// ("4711_S*;*.bmp").
QStringList Scanliste(const QString& nummer);
QString Listenmuster(const QString& nummer);
// The search window's pages for a search text: the JPEGs and bitmaps whose name begins with (or contains) the
// text as a file name, or its earlier name while those pages are its own.
QStringList SeitenMitText(const QString& text, bool amAnfang);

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
