#pragma once
// The one CSV writer and the one reader of every ";" file the program exports or imports.
//
// Writing: fields are joined by ";" (the customer and article exports by " ; "), every line ends with CR LF,
// the file is Windows-1252 without byte-order mark. A text field that holds ";", a double quote, a line break
// or blanks at either end is enclosed in double quotes, its quotes doubled, so it comes back as it left; a
// number field has the stored precision (at least two decimals, decimal comma, no thousands separator). A
// character Windows-1252 cannot hold is written as "?" and named: the writer keeps, per field, the record,
// the column and the characters, for the message after the export.
//
// Reading: a file with a UTF-8 byte-order mark, or whose bytes are valid UTF-8 and not plain ASCII, is read
// as UTF-8, any other as Windows-1252. A record ends at CR LF, CR or LF outside a quoted field. A double
// quote opens a quoted field only at a field's start (after blanks); the field ends at the first quote that
// is not doubled ("" inside is one quote):
// - followed (after blanks) by ";", a line end or the end of the file: the field is quoted and may hold ";"
//   and line breaks;
// - followed on the same line by other text: the quoted part, then that text as it stands ("12" Zoll → 12
//   Zoll), as spreadsheets read it;
// - on a later line and followed by other text, or no such quote at all: the quote closes nothing, and the
//   field ends at the next ";" or at its line's end with the quote kept as it stands, so that an unclosed
//   quote never swallows the records after it.
// Blanks around an unquoted field are no data; a quote inside an unquoted field stays.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "core/dateiwege.h"

namespace csv {

// --- Writing ---

// A text for a spreadsheet: as it is, or quoted when it holds ";", a quote, a line break, or blanks or tabs
// at either end.
QString Feld(const QString& text);
// A text always quoted (an empty text stays an empty field), quotes doubled.
QString Textfeld(const QString& text);
// A number at its stored precision: 0 gives an empty field; otherwise up to 15 significant digits, at least
// two decimals, decimal comma, no thousands separator: 1 "1,00", 0.0345 "0,0345", -1234567.89
// "-1234567,89".
QString Zahlfeld(double wert);
// A number as above, 0 as "0,00".
QString Zahl(double wert);

class Schreiber {
  public:
    explicit Schreiber(const Dateiweg& weg, QString trenner = QStringLiteral(";"));

    // The column names (for the message of lost characters); the first line of most files.
    void spalten(const QStringList& namen) { spalten_ = namen; }
    // One line of formatted fields; `satz` names the record in messages ("Kunde 10001").
    void zeile(const QStringList& felder, const QString& satz = {});

    // The bytes written so far and not taken (Windows-1252).
    const QByteArray& bytes() const { return bytes_; }
    // Takes them (a large export writes in blocks).
    QByteArray nimm();
    // Writes the bytes into a file, replacing one of that name only when all is written. False with the
    // reason in `fehler`.
    bool schreibe(const QString& pfad, QString* fehler = nullptr);

    // One line per field that lost characters: "Kunde 10001, Firma: č Ő (Kovačič Őrs Bau → Kova?i? ?rs Bau)".
    const QStringList& verluste() const { return verluste_; }

  private:
    const Dateiweg& weg_;
    QString trenner_;
    QStringList spalten_;
    QByteArray bytes_;
    QStringList verluste_;
    qint64 zeilen_ = 0;
};

// The characters of a text Windows-1252 cannot hold, each once, in order.
QStringList FremdeZeichen(const QString& text);
// The message of fields that lost characters: a line saying they are written as "?", then the first ten
// fields and how many more.
QString Verlusttext(const QStringList& verluste);

// --- Reading ---

enum class Kodierung { Windows1252, Utf8 };

// The encoding of a file's bytes (all of them: a file read in pieces is checked whole first).
Kodierung ErkenneKodierung(QByteArrayView bytes);

// Records of a file, each handed on as UTF-8 bytes (a Windows-1252 file is converted).
class Leser {
  public:
    // Records of bytes in memory.
    explicit Leser(QByteArray bytes, const Dateiweg* weg = nullptr);
    // Records of a file, read piece by piece (a large file is never held whole).
    explicit Leser(const QString& pfad, const Dateiweg* weg = nullptr);
    ~Leser();
    Leser(const Leser&) = delete;
    Leser& operator=(const Leser&) = delete;

    // False when the file could not be opened or a read failed.
    bool lesbar() const { return !fehler_; }
    Kodierung kodierung() const { return kodierung_; }
    // True when no record is left (an empty file has none; a last line without its line end is one).
    bool ende() const;
    // The next record without its line end; "" at the end.
    QString zeile();
    // The same as UTF-8 bytes, valid until the next record is read.
    QByteArrayView zeileRoh();
    // The line of the file the record read last began on (1 = the first line).
    qint64 zeilennummer() const { return zeilennummer_; }
    // About how many records are left (a size for reserving).
    int restzeilen() const;

  private:
    bool nachladen();
    bool sichere(qsizetype stelle);
    // Offset (from pos_) of the first quote at or after `von` that is not doubled, or -1; `zeilenwechsel`
    // tells whether a line end lies before it.
    qsizetype schliessendesZitat(qsizetype von, bool& zeilenwechsel);

    QByteArray bytes_;
    qsizetype pos_ = 0;
    qint64 abgelegt_ = 0;       // bytes of the file before bytes_
    qint64 keinZitatAb_ = -1;   // file offset from which no quote follows
    qint64 naechsteZeile_ = 1;  // line number at pos_
    qint64 zeilennummer_ = 0;
    Kodierung kodierung_ = Kodierung::Windows1252;
    QByteArray satz_;  // the record handed on (converted)
    std::unique_ptr<QFile> datei_;
    bool fehler_ = false;
};

// Splits one record (UTF-8) into its fields by the rules above. `aus` receives the fields' bytes one after
// the other, `felder` their offset and length in it.
struct Feldstelle {
    qint32 von;
    qint32 laenge;
};
void ZerlegeSatz(QByteArrayView satz, QByteArray& aus, std::vector<Feldstelle>& felder);
// The fields of a record as texts.
QStringList Felder(const QString& satz);

}  // namespace csv
