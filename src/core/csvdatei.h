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
// Reading: a file is checked by the import gate below first. A file with a UTF-16 byte-order mark is read as
// UTF-16, one with a UTF-8 byte-order mark, or whose bytes are valid UTF-8 and not plain ASCII, as UTF-8, any
// other as Windows-1252. A record ends at CR LF, CR or LF outside a quoted field. A double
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
// A number exactly as stored: 0 gives an empty field; otherwise the shortest decimal text that reads back as
// the same double (never an exponent), at least two decimals, decimal comma, no thousands separator: 1
// "1,00", 0.0345 "0,0345", -1234567.89 "-1234567,89", 12345678901234.56 "12345678901234,56".
QString Zahlfeld(double wert);
// A number as above, 0 as "0,00".
QString Zahl(double wert);
// The same without the two decimals it is filled up to: 12.5 "12,5", 7 "7", 0 "0".
QString GenaueZahl(double wert);

// Whether a spreadsheet would run a cell of this text as a formula: it starts (after blanks) with "=" or "@",
// or with "+" or "-" and is no plain number ("-12,50" and "+43" are numbers; "+43-664-1234567", "+43 664
// 1234567", "-1+1" and "-" are not).
bool IstFormel(const QString& text);
// A text for a file the program opens in a spreadsheet: a text that is a formula once the apostrophes it
// starts with are taken away gets one apostrophe more in front ("=A1" "'=A1", "'=A1" "''=A1"), so that the
// spreadsheet shows it as text; any other text stays as it is.
QString MitFormelschutz(const QString& text);
// The text a field of such a file stands for: the apostrophe MitFormelschutz put in front taken away again
// (OhneFormelschutz(MitFormelschutz(t)) == t for every t). The program's own imports read the files back so.
QString OhneFormelschutz(const QString& text);
// A text for another program's import, whose separators and line breaks the caller has replaced: as it is,
// unless it starts (after blanks) with a double quote, which every CSV reader takes for the start of a quoted
// field that swallows what follows; such a text is quoted with its quotes doubled, so it stays one field with
// the same text.
QString Fremdfeld(const QString& text);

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
    // Writes the bytes into a file through the one writer (platform/dateischreiber.h), replacing one of
    // that name only when all is written. False with the writer's message (naming the file) in `fehler`.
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

enum class Kodierung { Windows1252, Utf8, Utf16LE, Utf16BE };

// The encoding of a file's bytes (all of them: a file read in pieces is checked whole first): UTF-16 by its
// byte-order mark, UTF-8 by its mark or its bytes, otherwise Windows-1252.
Kodierung ErkenneKodierung(QByteArrayView bytes);

// --- The import gate ---
//
// Every import reads through the one reader, which checks the kind of the file before it hands on a record,
// so that no import deletes anything for a file that is no text: a file that starts with another format's
// signature (a zip archive: ".xlsx", ".docx", ".ods"; a PDF document; Office's compound file: ".xls",
// ".doc") or holds a NUL byte anywhere (no text file does, but one in UTF-16) is refused; a file with a
// UTF-16 byte-order mark (Excel's "Unicode-Text", the registry editor) is read as UTF-16, whole, and when its
// first line holds a tab and no ";" (Excel separates the fields of "Unicode-Text" by tabs) its tabs separate
// the fields, so that every field lands in its column.
enum class Dateiart { Text, Zip, Pdf, Office, Nullbytes, Unlesbar };
// The kind of the file at `pfad` (read whole for NUL bytes; Unlesbar when it cannot be opened or read).
Dateiart PruefeDateiart(const QString& pfad);
// The kind of bytes in memory.
Dateiart ArtDerBytes(QByteArrayView bytes);
// The message of a file that is no text, naming the file and what it is; "" for Text.
QString Dateiartmeldung(const QString& pfad, Dateiart art);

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

    // False when the file could not be opened (a file that is gone, a folder or a pipe in its place: only a
    // regular file is read, platform/dateileser.h), a read failed, the file is no text (art()) or it changed
    // after the gate checked it (grund() says so; only the bytes the gate checked are ever read).
    bool lesbar() const { return !fehler_; }
    // Why the file could not be opened, naming it ("" when it was).
    const QString& grund() const { return grund_; }
    Kodierung kodierung() const { return kodierung_; }
    // What the gate found the file to be.
    Dateiart art() const { return art_; }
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
    void geaendert();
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
    Dateiart art_ = Dateiart::Text;
    QByteArray satz_;  // the record handed on (converted)
    std::unique_ptr<QFile> datei_;
    QString pfad_;
    qint64 geprueft_ = 0;                           // bytes of the file the gate checked: only these are read
    qint64 gelesen_ = 0;                            // of them, read so far
    quint64 pruefsumme_ = 0xcbf29ce484222325ULL;    // of the bytes checked
    quint64 gelesenSumme_ = 0xcbf29ce484222325ULL;  // of the bytes read
    QString grund_;
    bool fehler_ = false;
};

// The message of a file that changed between the gate and its reading (another program still writing it).
QString GeaendertMeldung(const QString& pfad);
// The last reader of the file found it changed so (a new reader of it forgets that).
bool WurdeBeimLesenGeaendert(const QString& pfad);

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
