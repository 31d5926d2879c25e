#pragma once
// One wrapper over the SQLCipher C API for every database file: a connection per operation, a key for the
// protected files, prepared statements with bound values only, columns read by name without regard to case,
// transactions, a busy timeout and the rollback journal (data folders may lie on network shares).
// Every connection knows the collation "DE" (German order, case ignored), a LIKE that ignores case for all
// letters, and the one reading of a stored value in SQL: ja(x), 1 when a yes/no column is yes (not 0), else
// 0; zahl(x), a number column's number (a text read as a typed number; 0 for NULL; NULL for a text that is no
// number); for a date column, whoever wrote it (ISO text, also with a fraction or a zone, or German text
// "d.M.yy[yy][ H:mm[:ss]]", platform/isozeit.h): isodatum(x), the date as ISO text "yyyy-MM-ddTHH:mm:ss"
// (NULL for what is no date), dedatum(x), its German text "dd.MM.yyyy[ HH:mm:ss]" (what is no date
// unchanged), and imzeitraum(x, von, bis), 1 when it lies from `von` (included) to `bis` (excluded), ISO
// texts; klartext(x), the text a rich text column shows (platform/htmltext.h), what a search looks through.
// These exist only in our connections: statements use them, the files never declare them, so any SQLCipher
// tool reads the files.
//
// A password is turned into the file's key once per password and salt and process; later opens use the raw
// key with the file's salt, which costs no key derivation. The files stay ordinary SQLCipher files that open
// with the password in any SQLCipher tool; a new file gets a salt of its own.

#include <QString>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace datenbank {

enum class Fehlerart {
    Allgemein,
    NichtVorhanden,  // the file (or its folder) is missing
    KeineDatenbank,  // not a database file, damaged (empty, cut short, a table missing) or the key is wrong
    Gesperrt,        // another connection holds the file
    Schreibgeschuetzt,  // the file or its folder cannot be written
    Voll,               // the disk is full
    Bedingung,          // a value the column refuses
    Anweisung,          // the statement is not valid
};

class Fehler : public std::runtime_error {
  public:
    Fehler(Fehlerart art, QString datei, QString meldung, QString technisch = {});
    Fehlerart art() const { return art_; }
    const QString& datei() const { return datei_; }
    // German text for the user, naming the file.
    const QString& meldung() const { return meldung_; }
    const QString& technisch() const { return technisch_; }

    // The same failure told of another file: a file built under a temporary name is reported under the name
    // it is given.
    Fehler fuer(const QString& pfad) const;

  private:
    Fehlerart art_;
    QString datei_, meldung_, technisch_;
};

// How messages name a file: "name" im Ordner "folder/" (native separators, the folder ending in one).
QString Dateiangabe(const QString& pfad);

// The failure for a folder that lies where a database file belongs.
Fehler OrdnerStattDatei(const QString& pfad);

struct Null {};
using Wert = std::variant<Null, qint64, double, QString>;

inline Wert wert(int v) {
    return qint64(v);
}
inline Wert wert(qint64 v) {
    return v;
}
inline Wert wert(double v) {
    return v;
}
inline Wert wert(const QString& v) {
    return v;
}
inline Wert wert(const char* v) {
    return QString::fromUtf8(v);
}

enum class Zugriff {
    Bestehend,  // the file must exist (an empty file is a damaged one)
    Neu,        // the file must not exist; it is created (keyed at once when a key is given)
};

// How a connection reads the file.
enum class Lesen {
    Seitenweise,  // each page as it is needed
    // Runs of pages in file order in blocks of up to 1 MB, one read of the file each: for connections that
    // read a table from end to end. The blocks are kept only while a read holds the file (like SQLite's
    // own page cache, so also on network shares); any other access reads page by page.
    Vorauslesend,
};

class Abfrage;
struct Verbindungsdaten;

class Verbindung {
  public:
    // Opens the file. With a key, a file that has not received its key yet opens as well (plain).
    // Throws Fehler when the file is missing, foreign, damaged or keyed with another key; a new file that
    // cannot be made names the cause (folder missing or write-protected, disk full) and leaves nothing
    // behind.
    explicit Verbindung(const QString& pfad, const QString& schluessel = {},
                        Zugriff zugriff = Zugriff::Bestehend, Lesen lesen = Lesen::Seitenweise);
    ~Verbindung();
    Verbindung(Verbindung&& andere) noexcept;
    Verbindung& operator=(Verbindung&&) = delete;
    Verbindung(const Verbindung&) = delete;

    Abfrage bereite(QStringView sql);
    // Runs one statement with its values (no result rows expected; rows are stepped through and dropped).
    void fuehreAus(QStringView sql, std::initializer_list<Wert> werte = {});
    // Runs several statements without values (schema scripts).
    void fuehreSkriptAus(QStringView sql);
    // The first column of the first row, or nothing when there is no row or it is NULL.
    std::optional<Wert> einzelwert(QStringView sql, std::initializer_list<Wert> werte = {});

    qint64 letzteZeilennummer() const;
    int geaenderteZeilen() const;
    bool verschluesselt() const { return verschluesselt_; }
    const QString& pfad() const { return pfad_; }
    sqlite3* handle() const { return db_; }

    // Attaches another file under the schema name: a keyed file with its key (derived once, as for opening),
    // a file that has not received its key yet plain. Throws Fehler naming that file.
    void haengeAn(const QString& pfad, const QString& schema, const QString& schluessel = {});

    // The action this connection works for; every commit that writes is reported with it to the observer
    // (setzeSchreibbeobachter).
    void setzeVorgang(const QString& vorgang);
    QString vorgang() const;

    // Turns an SQLite result code into an exception naming this file.
    [[noreturn]] void wirf(int rc, QStringView zusammenhang = {}) const;

  private:
    // SQLITE_OK, or the code with which a foreign or damaged file refused the first read.
    int oeffne(const QByteArray& schluessel, int flags);
    void schliesse();
    friend class Abfrage;
    friend class Transaktion;
    std::unique_ptr<Verbindungsdaten> d_;
    sqlite3* db_ = nullptr;
    QString pfad_;
    bool verschluesselt_ = false;
    bool vorauslesen_ = false;
};

// BEGIN IMMEDIATE (writing) or BEGIN (reading: one consistent state for several reads) on construction;
// ROLLBACK unless bestaetige() ran.
class Transaktion {
  public:
    enum class Art { Schreibend, Lesend };
    explicit Transaktion(Verbindung& v, Art art = Art::Schreibend);
    ~Transaktion();
    void bestaetige();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

  private:
    Verbindung& v_;
    Art art_;
    bool offen_ = true;
};

class Abfrage {
  public:
    Abfrage(Abfrage&& andere) noexcept;
    ~Abfrage();
    Abfrage(const Abfrage&) = delete;
    Abfrage& operator=(const Abfrage&) = delete;

    // Values are numbered from 1 as in the statement.
    Abfrage& binde(int nr, const Wert& w);
    Abfrage& binde(int nr, const QString& text);
    Abfrage& binde(int nr, qint64 zahl);
    Abfrage& binde(int nr, int zahl) { return binde(nr, qint64(zahl)); }
    Abfrage& binde(int nr, double zahl);
    Abfrage& bindeNull(int nr);
    Abfrage& bindeAlle(std::initializer_list<Wert> werte);

    // Next row; false at the end. Throws on failure.
    bool schritt();
    // Steps to the end (for statements without rows), then resets for the next values.
    void ausfuehren();
    // Ready for new values (bindings cleared).
    void zuruecksetzen();

    int spaltenanzahl() const;
    QString spaltenname(int i) const;
    // Index of a column by name without regard to case; -1 when missing.
    int spalte(QStringView name) const;
    // Like spalte(), but throws when the column is missing.
    int spalteMuss(QStringView name) const;

    // The one reading of a stored value, whoever wrote the row (another program, an older version, the
    // stock shell): NULL is nothing (0, ""); a number is that number; a text in a number column is read as a
    // typed number is read ("12,50" is 12,5, "1.234,5" 1234,5: zahltext::Deutsch); a text that is no number
    // ("fünf", ""), and infinity, is 0 through zahl() and ganz() and nothing through zahlwert(), so that a
    // caller that books, numbers or counts it can tell where it stands instead of taking another value.
    bool istNull(int i) const;
    QString text(int i) const;  // NULL gives ""
    double zahl(int i) const;   // NULL or no number gives 0
    qint64 ganz(int i) const;   // the number rounded half to even; NULL or no number gives 0
    // NULL gives 0; a text (or a blob) that is no number, and infinity, give nothing.
    std::optional<double> zahlwert(int i) const;
    // The same read into a field that takes numbers within ±grenze: a number beyond it gives nothing.
    std::optional<double> zahlwert(int i, double grenze) const;
    // A whole number read into a field that takes von to bis (rounded half to even when the stored value has
    // decimals); NULL gives 0; a value that is no number or does not fit gives nothing.
    std::optional<qint64> ganzzahl(int i, qint64 von, qint64 bis) const;
    // A yes/no column: yes when it is not 0, whatever number a writer stores for yes (1, -1); no for NULL, an
    // empty text, a text that reads as 0 and "nein", "falsch", "false", "no" (ja() in SQL reads the same).
    bool ja(int i) const;
    // The value as stored (its own type, no reading).
    Wert wert(int i) const;

    QString text(QStringView name) const { return text(spalteMuss(name)); }
    double zahl(QStringView name) const { return zahl(spalteMuss(name)); }
    qint64 ganz(QStringView name) const { return ganz(spalteMuss(name)); }
    bool ja(QStringView name) const { return ja(spalteMuss(name)); }
    bool istNull(QStringView name) const { return istNull(spalteMuss(name)); }

    sqlite3_stmt* handle() const { return st_; }

  private:
    friend class Verbindung;
    Abfrage(const Verbindung* v, sqlite3_stmt* st) : v_(v), st_(st) {}
    const Verbindung* v_;
    sqlite3_stmt* st_;
};

// How long an operation waits for a file that another connection holds (milliseconds; default 5000).
void setzeWartezeit(int ms);

// How many keys this process has derived from passwords so far (each costs tens of milliseconds).
qint64 Schluesselableitungen();

// Turns a German date selection into a half-open ISO range [von, bis) of days ("yyyy-MM-dd", so that an ISO
// text with "T" or a blank before its time falls into its day): "dd.mm.yyyy" a day, "mm.yyyy" a month,
// "yyyy" a year. Nothing for any other text. Used as "spalte >= ? AND spalte < ?".
std::optional<std::pair<QString, QString>> Datumsbereich(QStringView auswahl);

// Keys a plain file: under the file's exclusive lock, exports it into a new keyed file built under a name of
// this process's own, checks the copy and swaps it in. A file that is already keyed (or cannot be read
// without a key), or that another workstation keyed and swapped in meanwhile, stays unchanged; returns
// whether the file was keyed by this call. A file another workstation holds open in a transaction is not
// keyed: Fehler (Gesperrt) names it as in use.
bool VerschluessleDatei(const QString& pfad, const QString& schluessel);

// The write state of a database file: the commit counter of its first page (rewritten by every write
// transaction that commits, also in a keyed file) with its size. Two equal states read at two moments mean
// that nothing was committed between them. Empty while a journal lies beside the file or when the file cannot
// be read (never equal to a state read before).
QByteArray Schreibstand(const QString& pfad);
// Writes a copy of a database file with another key ("" = plain); the target must not exist.
void KopiereDatenbank(const QString& quelle, const QString& quellSchluessel, const QString& ziel,
                      const QString& zielSchluessel);

// A new database file that nobody sees half made: it is built under a name of this process's own beside
// `ziel` ("<ziel>.<workstation>.<process>.<n>.erstellen"), keyed at once with a key, `bau` writes its tables
// and content in one transaction, and only the complete file is moved to its name, never over a file of that
// name. True when this call put it in place; false when a file of that name was there or came meanwhile
// (another workstation made it first): the own copy is then removed, and the file of that name is the one to
// open. Half-built files that ended processes left beside `ziel` are removed first (RaeumeHalbeDateienAuf). A
// failure throws Fehler naming `ziel` and leaves no copy behind.
bool BaueDatenbank(const QString& ziel, const QString& schluessel,
                   const std::function<void(Verbindung&)>& bau);
// Removes the half-built files of BaueDatenbank (and their journals) beside `ziel` that no running process is
// building: those of processes of this workstation that have ended, and those of any workstation that have
// not changed for a day (another computer's process cannot be asked). Never one a running process of this
// workstation builds.
void RaeumeHalbeDateienAuf(const QString& ziel);

// One database file of a backup: its path, its key ("" for a plain file) and the path of its copy (which
// must not exist).
struct Sicherungsdatei {
    QString quelle;
    QString schluessel;
    QString ziel;
};
// Copies several database files as one state of all of them: a read transaction is begun on every file (and
// holds its shared lock from its first read) before the first page is copied, and each file is copied
// through SQLite's backup inside it into a new file, keyed as its source with the same key. A write of
// another connection waits until the copies are done (or its own wait ends); no copy holds a commit that
// another copy lacks, and no copy is the raw bytes of a file being written. A failure throws Fehler naming
// the file and leaves no copy of it.
void SichereDatenbanken(const std::vector<Sicherungsdatei>& dateien);

// Test seam in place of the file system's answers for database files: before a file is created (the
// database file itself or its journal) and before each write, the hook gives the error number the step
// fails with, or 0 to let it run. EACCES stands for a write-protected folder, ENOSPC for a full disk. Nothing
// (the default) leaves the file system alone.
enum class Dateivorgang { Anlegen, Schreiben };
using Dateistoerung = std::function<int(Dateivorgang vorgang, const QString& pfad)>;
void setzeDateistoerung(Dateistoerung stoerung);

// Test seams of the writes. The observer learns of every commit that wrote something (rows, tables, a whole
// file): the file of the connection, the action it worked for ("" for none) and its last writing statement.
struct Schreibvorgang {
    QString pfad;
    QString vorgang;
    QString anweisung;
};
using Schreibbeobachter = std::function<void(const Schreibvorgang&)>;
void setzeSchreibbeobachter(Schreibbeobachter beobachter);
// Called before each statement that writes, with its number on the connection (1, 2, …), and with 0 before
// the commit of a writing transaction; a Fehler it throws stops the action there as a failing statement
// would. Nothing (the default) lets every statement run.
using Anweisungsstoerung = std::function<void(const QString& pfad, const QString& vorgang, int nummer)>;
void setzeAnweisungsstoerung(Anweisungsstoerung stoerung);

}  // namespace datenbank
