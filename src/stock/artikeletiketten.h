#pragma once
// Article labels without their window (Zavevoz_Artikeletiketten): the seven rows and their settings, the row
// contents and barcode types offered, and the drawing of one label (6,2 × 2,9 cm) on a print document.
//
// A row shows an article field, the price, a barcode of the EAN or of the article number, the product picture
// or its own text. Rows start 0,35 cm apart from 0,3 cm on, whatever their height.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "core/einstellungsspeicher.h"
#include "core/zahlenfeld.h"

namespace druck {
class Dokument;
}

// One row as the designer shows it: content (a variable name or any text), "Größe" and "Höhe in mm".
struct Etikettenzeile {
    QString inhalt;
    QString groesse;
    QString hoehe;
    friend bool operator==(const Etikettenzeile&, const Etikettenzeile&) = default;
};
using Etikettenzeilen = std::array<Etikettenzeile, 7>;

// What the size and the height of a row take (named on the boxes, read by the storing of the rows): a size
// from 1, a height in millimetres from 0, up to 32767 (the label draws them as whole numbers, halves to the
// even neighbour).
Zahlbereich Etikettengroessenbereich();
Zahlbereich Etikettenhoehenbereich();

// The row contents offered, the sizes, the barcode types and the label formats, in the order shown.
const QStringList& Etiketteninhalte();
const QStringList& Etikettengroessen();
const QStringList& Etikettenbarcodearten();
const QStringList& Etikettenformate();

// The print kit's code type of a barcode type: EAN13 1, EAN8 2, CODABAR 5, CODE93 21, CODE93EXT 31, CODE11
// 39, CODE128 26; any other text 21.
int BarcodeTypnummer(const QString& barcodeart);

// The rows from the settings "EtikettVar" + n, "EtikettVarFontSize" + n (default "8") and "EtikettVarZeichen"
// + n (default "6"), n = 0 to 6.
Etikettenzeilen LadeArtikelEtiketteRegistry();
// The settings of the rows, as their save writes them.
Einstellungsgruppe Etikettenwerte(const Etikettenzeilen& zeilen);
// The rows into the same settings, in one write: the keys that differ from `geladen` (the rows as the window
// loaded them, Etikettenwerte), so that a row another workstation stored meanwhile stays; `geladen` then
// holds the rows written.
void SchreibeArtikelEtiketteRegistry(const Etikettenzeilen& zeilen, Einstellungsgruppe& geladen);
// The rows to store when the user edited the boxes: the contents as typed; a size or height only when the box
// holds a number of its range, otherwise the stored value stays (an empty or partial entry is no value).
Etikettenzeilen GetippteEtikettenzeilen(const Etikettenzeilen& gespeichert, const Etikettenzeilen& boxen);
// The barcode type from "EANCode" (default "CODE93").
QString LeseBarcodeart();

// The article of a label, read into a record of its own (the shared article lists stay as they are); an
// empty record when no article has the number (the last of several rows with that number wins).
ArtikelSatz LadeEtikettenartikel(const QString& artikelnummer);

// What the label's text of a row is: the article number, a field, the group line, the price; nothing for
// barcode, picture and empty rows. A price or rate stored as a word throws KeineZahlGespeichert naming it.
QString Etikettentext(const QString& inhalt, const QString& artikelnummer, const ArtikelSatz& artikel);

// A barcode of a row that could not be drawn: its row, the code and why.
struct Etikettenbarcodefehler {
    int zeile = 0;
    QString code;
    QString grund;
};

// Draws the label on `doc` (closed and opened anew): page 6,2 × 2,9 cm, no automatic breaks, Arial, left,
// not bold. With an article number, each row n at 0,3 + 0,35 × n cm: text rows as a box from 0,3 cm to the
// right edge, as high as the whole millimetres of its height, in the size rounded half to even; barcode rows
// 5,5 × 1,3 cm with the code type of `barcodeart`; the picture row from the data folder's "web" folder, its
// size taken as the left edge and its height as the bottom edge in cm. A size that is no number or lies
// outside 1 to 32767 becomes "8", a height that is no number or lies outside 0 to 32767 becomes "12"; both
// are written back into `zeilen`. Returns the barcodes whose code the type cannot hold (an empty code draws
// nothing and counts as no failure). A text row that needs a number stored as a word (the price) stays empty
// and `keineZahl` receives the message naming it: such a label is not printed.
std::vector<Etikettenbarcodefehler> ZeichneEtikettAuf(druck::Dokument& doc, Etikettenzeilen& zeilen,
                                                      const QString& artikelnummer,
                                                      const ArtikelSatz& artikel, const QString& barcodeart,
                                                      QString* keineZahl = nullptr);

// The message for barcodes that cannot be drawn ("" when there are none).
QString Barcodefehlermeldung(const std::vector<Etikettenbarcodefehler>& fehler, const QString& barcodeart);

// The number of labels answered: empty or not a number counts 1; otherwise the number rounded half to even (a
// negative number prints nothing; a number beyond 32767 counts 1). (A cancelled question prints nothing: the
// window asks and decides that before.)
qint16 Etikettenanzahl(const std::optional<QString>& antwort);
