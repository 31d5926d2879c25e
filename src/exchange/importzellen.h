#pragma once
// The import cell table `Feld` and the line splitters of the import windows.
//
// A cell is either empty (never written since the table was last cleared) or holds a text, which may be the
// empty text: "10001;Huber;;Graz;" writes four cells, the third holding "". Columns count from 1 (column 0 is
// never written, so an unassigned field, column 0, always reads as empty); row 0 holds a file's header line,
// data lines go to rows 1, 2, …. The table grows with the rows written; columns end at 300 (a field beyond
// them is not kept). Cells keep their text as UTF-8 bytes in large blocks (a file of 100,000 lines is held in
// a few dozen allocations) and are decoded when read.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <memory>
#include <vector>

class Importzellen {
  public:
    static constexpr int LetzteSpalte = 300;

    // Every cell empty again.
    void leeren();
    // Every cell of one row empty again.
    void leereZeile(int zeile);
    // Whether the cell holds a text (possibly the empty one).
    bool geschrieben(int spalte, int zeile) const;
    // Whether no cell of the row holds more than blanks and line breaks: a line that yields no field (an
    // empty line, ";;;") is no record.
    bool leer(int zeile) const;
    // The cell's text; "" for an empty cell.
    QString text(int spalte, int zeile) const;
    // The same decoded into `puffer` (its room is reused): for cells read only to be looked at.
    QStringView zelle(int spalte, int zeile, QString& puffer) const;
    // The cell's UTF-8 bytes (valid until the table is cleared).
    QByteArrayView roh(int spalte, int zeile) const;
    // Rows that may hold cells (the highest row written + 1).
    int zeilen() const { return int(zeilen_.size()); }
    // Room for n rows of about `spalten` cells (a reader that knows its line count).
    void reserviere(int n, int spalten = 16);

    // For the splitters: the cells [von, von + laenge) of `zeile` go into the row; cells already in the row
    // that are not written stay.
    struct Schnitt {
        int spalte;
        qint32 von;
        qint32 laenge;
    };
    void schreibe(int zeile, QByteArrayView text, const std::vector<Schnitt>& schnitte);

  private:
    struct Zelle {
        const char* daten = nullptr;
        qint32 laenge = -1;  // -1: empty
    };
    struct Zeile {
        std::size_t erste = 0;  // its cells are zellen_[erste .. erste + anzahl), index = column
        qint32 anzahl = 0;
    };
    const Zelle* finde(int spalte, int zeile) const;
    // A copy of the bytes in the blocks (stable until the table is cleared).
    const char* lege(QByteArrayView bytes);

    std::vector<Zeile> zeilen_;
    std::vector<Zelle> zellen_;
    std::vector<std::unique_ptr<char[]>> bloecke_;
    char* frei_ = nullptr;
    qsizetype rest_ = 0;
};

// The shared table (one for the life of the process).
Importzellen& Feld();

// The splitters: the customer window's ZerlegeZeile, the article window's ZerlegeZeile and the template run's
// ZerlegeZeileVURARE split alike, so that the program's own exports read back whole and a template run reads
// each field from the column its editor showed.
enum class Zerlegeart { Kunde, Artikel };

// Cuts the line into the cells of the row of Feld() by the rules of the one CSV reader (core/csvdatei.h):
// each field between two ";" becomes the next cell without the blanks around it (blanks, tabs, CR, LF), the
// last field of the line too, whatever its length; blanks after the last ";" are no field. A quoted field
// keeps its ";", line breaks and blanks, "" inside it is one quote; a quote that closes nothing stays as it
// stands. "10001 ; Huber ;;Graz;" gives 10001, Huber, "" and Graz; "\"Müller; Söhne\";Graz" gives "Müller;
// Söhne" and Graz. The line is consumed (left empty).
void ZerlegeZeile(Zerlegeart art, QString& zeile, int zeilennummer);
void ZerlegeZeileVURARE(QString& zeile, int zeilennummer);
// The same for a line of UTF-8 bytes (as the reader hands it on).
void ZerlegeZeile(Zerlegeart art, QByteArrayView zeile, int zeilennummer);
