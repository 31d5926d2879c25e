#pragma once
// The import cell table `Feld` and the three line splitters of the import windows.
//
// A cell is either empty (never written since the table was last cleared) or holds a text, which may be the
// empty text: "10001;Huber;;Graz;" writes four cells, the third holding "". Columns count from 1 (column 0 is
// never written, so an unassigned field, column 0, always reads as empty); row 0 holds a file's header line,
// data lines go to rows 1, 2, …. The table grows with the rows written; columns end at 300 (a field beyond
// them is not kept).

#include <QString>
#include <QStringView>
#include <QtGlobal>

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
    // The cell's text; "" for an empty cell. The view is valid until the row is written again.
    QStringView zelle(int spalte, int zeile) const;
    QString text(int spalte, int zeile) const { return zelle(spalte, zeile).toString(); }
    // Rows that may hold cells (the highest row written + 1).
    int zeilen() const { return int(zeilen_.size()); }
    // Room for n rows (a reader that knows its line count).
    void reserviere(int n) { zeilen_.reserve(std::size_t(n)); }

    // For the splitters: writes the cells [von, von + laenge) of `quelle` into the row; cells already in the
    // row that are not written stay. laenge < 0 leaves the column as it is.
    struct Schnitt {
        int spalte;
        qint32 von;
        qint32 laenge;
    };
    void schreibe(int zeile, const QString& quelle, const std::vector<Schnitt>& schnitte);

  private:
    struct Zelle {
        qint32 quelle = -1;  // the row's text the cell lies in; -1 = empty
        qint32 von = 0;
        qint32 laenge = 0;
    };
    struct Zeile {
        QString text;                  // the line the cells come from (quelle 0)
        std::vector<QString> weitere;  // lines split into the row later (quelle 1, 2, …)
        std::vector<Zelle> zellen;     // index = column
        const QString& quelle(qint32 q) const { return q == 0 ? text : weitere[std::size_t(q) - 1]; }
    };
    std::vector<Zeile> zeilen_;
};

// The shared table (one for the life of the process).
Importzellen& Feld();

// The three splitters: the customer window's ZerlegeZeile (a remainder without ";" is dropped), the article
// window's ZerlegeZeile (it becomes the next column) and ZerlegeZeileVURARE (it becomes column 13).
enum class Zerlegeart { Kunde, Artikel, Vurare };

// Cuts the line into the cells of the row of Feld(). Every double quote is removed first (a quoted ";" cuts
// too); while 3 or more characters remain, the text before the first ";" becomes the next cell as it stands
// and the rest, stripped of blanks at both ends, is cut further; a remainder of fewer than 3 characters is
// dropped. The line is consumed: it keeps only what was not taken into a cell.
void ZerlegeZeile(Zerlegeart art, QString& zeile, int zeilennummer);
void ZerlegeZeileVURARE(QString& zeile, int zeilennummer);
