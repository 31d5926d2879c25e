#pragma once
// Reading import files: Windows-1252 text whose lines end at CR LF, CR or LF (a line break inside a quoted
// field stays in the field), the line-break repair, and the analysis that the import windows show (header
// names, a sample line).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

#include "exchange/importzellen.h"

// Called once per line read or converted (the windows move their progress bars and keep painting).
using Zeilenmeldung = std::function<void()>;

// The lines of a file as the import windows read them, each decoded from Windows-1252. CR LF, CR and LF each
// end a line, except inside a field that begins with a double quote: that field ends at the quote before the
// next ";" or line end, so a text of several lines stays in its field.
class Zeilenleser {
  public:
    // The lines of bytes in memory.
    explicit Zeilenleser(QByteArray bytes);
    // The lines of a file, read piece by piece (a large file is never held whole).
    explicit Zeilenleser(const QString& pfad);
    ~Zeilenleser();
    Zeilenleser(const Zeilenleser&) = delete;
    Zeilenleser& operator=(const Zeilenleser&) = delete;

    // False when the file could not be opened or a read failed.
    bool lesbar() const { return !fehler_; }
    // True when no line is left (an empty file has none; a last line without its line end is one).
    bool ende() const;
    // The next line without its line end; "" at the end.
    QString zeile();
    // The same as the file holds it (Windows-1252), valid until the next line is read.
    QByteArrayView zeileRoh();
    // About how many lines are left (a size for reserving).
    int restzeilen() const;

  private:
    // Appends the next piece of the file; false when there is none.
    bool nachladen();
    // True when the byte at offset `stelle` from the line's start is in the buffer (pieces read as needed).
    bool sichere(qsizetype stelle);

    QByteArray bytes_;
    qsizetype pos_ = 0;
    qint64 abgelegt_ = 0;        // bytes of the file before bytes_
    qint64 ohneSchlussAb_ = -1;  // file offset from which no quote closes a quoted field
    std::unique_ptr<QFile> datei_;
    bool fehler_ = false;
};

// Clears Feld() and reads the whole file into it: the header line (also returned in `kopfzeile`) into row 0,
// data line r into row r (r = 1, 2, …). A line for which `auslassen` is true keeps its row empty, and so does
// a line that yields no field (an empty line, ";;;"): Importzellen::leer(r) tells such a row, which no import
// stores. Returns the number of data lines, or nothing when the file cannot be read.
std::optional<int> LiesInZellen(const QString& pfad, Zerlegeart art, QString* kopfzeile = nullptr,
                                const Zeilenmeldung& meldung = {},
                                const std::function<bool(QByteArrayView)>& auslassen = {});

// Rewrites the file so that each lone LF becomes CR LF (for programs that end lines at CR only). Every other
// byte of the file is kept; line ends that already hold a CR stay as they are. The file is replaced in one
// step. False when it cannot be read or written; the reason goes to `fehler`.
bool RepariereZeilenumbrueche(const QString& pfad, QString* fehler = nullptr);

// The analysis of an import file ("Datei analysieren").
struct Dateianalyse {
    enum class Ergebnis { KeineDatei, DateiFehlt, Unlesbar, Gelesen };
    Ergebnis ergebnis = Ergebnis::KeineDatei;
    QString kopfzeile;    // as it stands in the file
    QString musterzeile;  // the sample data line as it stands in the file
    bool hatMuster = false;
    QStringList namen;  // header names up to the first empty one, at most 50
    QStringList werte;  // the sample's cells of the same columns
};

// Clears Feld(), reads the header line and the data line number `musterzeile` (the last one when the file is
// shorter; lines that yield no field do not count) and splits both into row 0 with the window's splitter (the
// sample's cells replace the header's).
// A header longer than 2000 characters asks whether the line breaks should be repaired (title "Import") and
// repairs the file on "Ja". An empty path gives KeineDatei, a missing file DateiFehlt, both without a
// message; an unreadable file Unlesbar after a message.
Dateianalyse AnalysiereImportdatei(const QString& pfad, int musterzeile, Zerlegeart art);

// The message of a missing import file (analysis and template import).
void MeldeFehlendeImportdatei();
// The message of an import file that cannot be read.
void MeldeUnlesbareImportdatei(const QString& pfad);
// The message of an import file without a record to import (only a header, empty lines): nothing was
// deleted and nothing imported.
void MeldeLeereImportdatei(const QString& pfad);
