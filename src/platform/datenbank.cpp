#include "platform/datenbank.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

#include <openssl/evp.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/dateileser.h"
#include "platform/dateischreiber.h"
#include "platform/deutschertext.h"
#include "platform/htmltext.h"
#include "platform/isozeit.h"
#include "platform/system.h"
#include "platform/textschnitt.h"
#include "platform/zahltext.h"

namespace datenbank {
namespace {

int wartezeitMs = 5000;

// ---------------------------------------------------------------- keys
//
// A keyed file begins with its 16-byte salt; its page key is PBKDF2-HMAC-SHA1(password, salt, 64000 rounds,
// 32 bytes), SQLCipher's default derivation. Deriving it costs tens of milliseconds, so it is done once per
// password and salt and the file is then opened with the raw key and the salt ("x'<key><salt>'"). The file is
// the same either way: every SQLCipher tool still opens it with the password.

constexpr int Salzlaenge = 16;
constexpr int Schluessellaenge = 32;
constexpr int Ableitungsrunden = 64000;
const QByteArray KlartextKopf("SQLite format 3\0", 16);

struct Schluesselcache {
    std::mutex sperre;
    QHash<QByteArray, QByteArray> schluessel;  // password + salt -> raw key
    std::atomic<qint64> ableitungen{0};
};

Schluesselcache& cache() {
    static Schluesselcache c;
    return c;
}

// The raw key text "x'<64 hex digits key><32 hex digits salt>'" for the password and salt.
QByteArray rohschluessel(const QString& passwort, const QByteArray& salz) {
    const QByteArray kennwort = passwort.toUtf8();
    const QByteArray merkmal = QCryptographicHash::hash(kennwort, QCryptographicHash::Sha256) + salz;
    Schluesselcache& c = cache();
    QByteArray schluessel;
    {
        std::lock_guard<std::mutex> l(c.sperre);
        schluessel = c.schluessel.value(merkmal);
    }
    if (schluessel.isEmpty()) {
        schluessel.resize(Schluessellaenge);
        PKCS5_PBKDF2_HMAC_SHA1(kennwort.constData(), int(kennwort.size()),
                               reinterpret_cast<const unsigned char*>(salz.constData()), int(salz.size()),
                               Ableitungsrunden, Schluessellaenge,
                               reinterpret_cast<unsigned char*>(schluessel.data()));
        ++c.ableitungen;
        std::lock_guard<std::mutex> l(c.sperre);
        c.schluessel.insert(merkmal, schluessel);
    }
    return "x'" + schluessel.toHex() + salz.toHex() + '\'';
}

QByteArray neuesSalz() {
    QByteArray salz(Salzlaenge, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salz.data()), Salzlaenge / 4);
    return salz;
}

// The first bytes of the file: the salt of a keyed file, the SQLite header of a plain one.
QByteArray dateikopf(const QString& pfad) {
    QFile f;
    if (!dateileser::oeffne(f, pfad).isEmpty()) return {};
    return f.read(Salzlaenge);
}

// ---------------------------------------------------------------- file system seam
//
// While a test hook is set, connections are opened through a thin VFS over the platform's own: it asks the
// hook before a file is created and before each write, and fails the step with the hook's error number.

Dateistoerung& stoerhaken() {
    static Dateistoerung h;
    return h;
}

int stoerung(Dateivorgang vorgang, const QString& pfad) {
    const Dateistoerung& h = stoerhaken();
    return h ? h(vorgang, pfad) : 0;
}

int stoerung(Dateivorgang vorgang, const char* name) {
    return name && stoerhaken() ? stoerung(vorgang, QString::fromUtf8(name)) : 0;
}

bool istVoll(int fehlernummer) {
#ifdef EDQUOT
    if (fehlernummer == EDQUOT) return true;
#endif
    return fehlernummer == ENOSPC;
}

namespace vfs {

sqlite3_vfs* echt = nullptr;
sqlite3_vfs huelle;
sqlite3_vfs vorauslesend;
sqlite3_io_methods methoden;

// Read-ahead of a database file: a sequential run of page reads is served from blocks of the file read in one
// go. The blocks are only kept while the connection holds a lock on the file (no other connection can write
// it then, as for SQLite's own page cache), and are dropped with the lock and by any write of its own.
class Vorrat {
  public:
    static constexpr int Anfang = 16 * 1024;        // the first block of a run
    static constexpr int Hoechstens = 1024 * 1024;  // blocks double up to this size

    int lies(sqlite3_file* echt, void* p, int n, sqlite3_int64 o) {
        if (laenge_ > 0 && o >= von_ && o + n <= von_ + laenge_) {
            std::memcpy(p, daten_.get() + (o - von_), std::size_t(n));
            ende_ = o + n;
            return SQLITE_OK;
        }
        const bool folgend = o == ende_ || (laenge_ > 0 && o == von_ + laenge_);
        if (folgend && n > 0 && n < Hoechstens && fuelle(echt, n, o)) {
            std::memcpy(p, daten_.get(), std::size_t(n));
            ende_ = o + n;
            return SQLITE_OK;
        }
        ende_ = o + n;
        return echt->pMethods->xRead(echt, p, n, o);
    }
    void leere() {
        laenge_ = 0;
        groesse_ = -1;
        ende_ = -1;
        fenster_ = 0;
    }
    void sperre(int art) {
        sperre_ = art;
        if (art < SQLITE_LOCK_SHARED) leere();
    }
    // Reads are served from the blocks only while the file is locked (and never in WAL mode, where the lock
    // stays with the connection across transactions).
    bool aktiv() const { return sperre_ >= SQLITE_LOCK_SHARED && !wal_; }
    void wal() {
        wal_ = true;
        leere();
    }

  private:
    // The next block from o on (at least n bytes, within the file); false when the read is better done alone.
    bool fuelle(sqlite3_file* echt, int n, sqlite3_int64 o) {
        if (groesse_ < 0 && echt->pMethods->xFileSize(echt, &groesse_) != SQLITE_OK) {
            groesse_ = -1;
            return false;
        }
        fenster_ = std::min(Hoechstens, std::max(Anfang, fenster_ * 2));
        const sqlite3_int64 menge = std::min<sqlite3_int64>(fenster_, groesse_ - o);
        if (menge <= n) return false;
        if (!daten_) daten_ = std::make_unique<char[]>(Hoechstens);
        laenge_ = 0;
        if (echt->pMethods->xRead(echt, daten_.get(), int(menge), o) != SQLITE_OK) return false;
        von_ = o;
        laenge_ = int(menge);
        return true;
    }

    std::unique_ptr<char[]> daten_;
    sqlite3_int64 von_ = 0;       // file offset of the block
    int laenge_ = 0;              // bytes of the block (0: none)
    sqlite3_int64 groesse_ = -1;  // file size while locked, -1 unknown
    sqlite3_int64 ende_ = -1;     // end of the last read
    int fenster_ = 0;
    int sperre_ = SQLITE_LOCK_NONE;
    bool wal_ = false;
};

struct Datei {
    sqlite3_file basis;
    sqlite3_file* echt;  // the platform's file, right behind this struct
    const char* name;    // valid until xClose
    Vorrat* vorrat;      // a main database file opened to read ahead; else null
};

Datei* datei(sqlite3_file* f) {
    return reinterpret_cast<Datei*>(f);
}
const sqlite3_io_methods& m(sqlite3_file* f) {
    return *datei(f)->echt->pMethods;
}
sqlite3_file* e(sqlite3_file* f) {
    return datei(f)->echt;
}
Vorrat* vorrat(sqlite3_file* f) {
    return datei(f)->vorrat;
}

int xClose(sqlite3_file* f) {
    delete std::exchange(datei(f)->vorrat, nullptr);
    return m(f).xClose(e(f));
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    if (Vorrat* v = vorrat(f); v && v->aktiv()) return v->lies(e(f), p, n, o);
    return m(f).xRead(e(f), p, n, o);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    if (Vorrat* v = vorrat(f)) v->leere();
    if (const int fehler = stoerung(Dateivorgang::Schreiben, datei(f)->name))
        return istVoll(fehler) ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return m(f).xWrite(e(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 n) {
    if (Vorrat* v = vorrat(f)) v->leere();
    return m(f).xTruncate(e(f), n);
}
int xSync(sqlite3_file* f, int flags) {
    return m(f).xSync(e(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* n) {
    return m(f).xFileSize(e(f), n);
}
int xLock(sqlite3_file* f, int art) {
    const int rc = m(f).xLock(e(f), art);
    if (Vorrat* v = vorrat(f); v && rc == SQLITE_OK) v->sperre(art);
    return rc;
}
int xUnlock(sqlite3_file* f, int art) {
    // Whether or not the unlock succeeds, the blocks read under the lock are given up.
    if (Vorrat* v = vorrat(f)) v->sperre(art);
    return m(f).xUnlock(e(f), art);
}
int xCheckReservedLock(sqlite3_file* f, int* aus) {
    return m(f).xCheckReservedLock(e(f), aus);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return m(f).xFileControl(e(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return m(f).xSectorSize(e(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return m(f).xDeviceCharacteristics(e(f));
}
int xShmMap(sqlite3_file* f, int i, int n, int b, void volatile** p) {
    if (Vorrat* v = vorrat(f)) v->wal();
    return m(f).iVersion >= 2 ? m(f).xShmMap(e(f), i, n, b, p) : SQLITE_IOERR_SHMMAP;
}
int xShmLock(sqlite3_file* f, int o, int n, int flags) {
    return m(f).iVersion >= 2 ? m(f).xShmLock(e(f), o, n, flags) : SQLITE_IOERR_SHMLOCK;
}
void xShmBarrier(sqlite3_file* f) {
    if (m(f).iVersion >= 2) m(f).xShmBarrier(e(f));
}
int xShmUnmap(sqlite3_file* f, int loeschen) {
    return m(f).iVersion >= 2 ? m(f).xShmUnmap(e(f), loeschen) : SQLITE_OK;
}
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    if (m(f).iVersion >= 3) return m(f).xFetch(e(f), o, n, p);
    *p = nullptr;
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return m(f).iVersion >= 3 ? m(f).xUnfetch(e(f), o, p) : SQLITE_OK;
}

int oeffne(const char* name, sqlite3_file* f, int flags, int* ausFlags, bool vorauslesen) {
    Datei* d = datei(f);
    d->basis.pMethods = nullptr;
    d->echt = reinterpret_cast<sqlite3_file*>(d + 1);
    d->echt->pMethods = nullptr;
    d->name = name;
    d->vorrat = nullptr;
    if (name && (flags & SQLITE_OPEN_CREATE)) {
        int vorhanden = 0;
        echt->xAccess(echt, name, SQLITE_ACCESS_EXISTS, &vorhanden);
        if (!vorhanden && stoerung(Dateivorgang::Anlegen, name)) return SQLITE_CANTOPEN;
    }
    const int rc = echt->xOpen(echt, name, d->echt, flags, ausFlags);
    if (d->echt->pMethods) {
        d->basis.pMethods = &methoden;
        if (vorauslesen && (flags & SQLITE_OPEN_MAIN_DB)) d->vorrat = new Vorrat;
    }
    return rc;
}
int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* ausFlags) {
    return oeffne(name, f, flags, ausFlags, false);
}
int xOpenVorauslesend(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* ausFlags) {
    return oeffne(name, f, flags, ausFlags, true);
}
int xDelete(sqlite3_vfs*, const char* name, int sync) {
    return echt->xDelete(echt, name, sync);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* aus) {
    return echt->xAccess(echt, name, flags, aus);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* aus) {
    return echt->xFullPathname(echt, name, n, aus);
}

void richteEinEinmal() {
    // No memory statistics: they take one lock of the whole process at every allocation, which the threads
    // reading one list in slices would wait for. Only possible before SQLite is initialised.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
    echt = sqlite3_vfs_find(nullptr);
    huelle = *echt;
    huelle.pNext = nullptr;
    huelle.zName = "zavevoz-stoerung";
    huelle.szOsFile = int(sizeof(Datei)) + echt->szOsFile;
    huelle.xOpen = xOpen;
    huelle.xDelete = xDelete;
    huelle.xAccess = xAccess;
    huelle.xFullPathname = xFullPathname;
    methoden = sqlite3_io_methods{3,
                                  xClose,
                                  xRead,
                                  xWrite,
                                  xTruncate,
                                  xSync,
                                  xFileSize,
                                  xLock,
                                  xUnlock,
                                  xCheckReservedLock,
                                  xFileControl,
                                  xSectorSize,
                                  xDeviceCharacteristics,
                                  xShmMap,
                                  xShmLock,
                                  xShmBarrier,
                                  xShmUnmap,
                                  xFetch,
                                  xUnfetch};
    vorauslesend = huelle;
    vorauslesend.zName = "zavevoz-vorauslesen";
    vorauslesend.xOpen = xOpenVorauslesend;
    sqlite3_vfs_register(&vorauslesend, 0);
}

// The platform's VFS and the two wrappers over it, set up once (connections open on any thread).
void richteEin() {
    static const bool eingerichtet = (richteEinEinmal(), true);
    (void)eingerichtet;
}

}  // namespace vfs

// Creates the empty file (which SQLite then opens as a new database); 0 or the system's error number.
int legeLeerAn(const QString& pfad) {
    if (const int fehler = stoerung(Dateivorgang::Anlegen, pfad)) return fehler;
#ifdef Q_OS_WIN
    const int fd = _wopen(reinterpret_cast<const wchar_t*>(pfad.utf16()),
                          _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return errno;
    _close(fd);
#else
    const QByteArray name = QFile::encodeName(pfad);
    const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    ::close(fd);
#endif
    return 0;
}

// Why nothing can be created in the file's folder: the system's error number, 0 when no cause is seen.
int ordnerfehler(const QString& pfad) {
    if (const int fehler = stoerung(Dateivorgang::Anlegen, pfad + QStringLiteral("-journal"))) return fehler;
    const QString ordner = QFileInfo(pfad).absolutePath();
    const QFileInfo info(ordner);
    if (!info.isDir()) return ENOENT;
    if (!info.isWritable()) return EACCES;
    const QStorageInfo platz(ordner);
    if (platz.isValid() && platz.bytesAvailable() <= 0) return ENOSPC;
    return 0;
}

std::string_view sicht(const unsigned char* t, int n) {
    return t ? std::string_view(reinterpret_cast<const char*>(t), std::size_t(n)) : std::string_view();
}

// like(muster, text) and like(muster, text, escape): case ignored for every letter.
void likeFunktion(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const unsigned char* m = sqlite3_value_text(argv[0]);
    const int mn = sqlite3_value_bytes(argv[0]);
    const unsigned char* t = sqlite3_value_text(argv[1]);
    const int tn = sqlite3_value_bytes(argv[1]);
    if (!m || !t) return;  // NULL
    // The pattern of a statement is prepared once and kept with it; only then is its escape read.
    if (const auto* muster = static_cast<deutschertext::Muster*>(sqlite3_get_auxdata(ctx, 0))) {
        sqlite3_result_int(ctx, muster->passt(sicht(t, tn)) ? 1 : 0);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const QString e = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])),
                                            sqlite3_value_bytes(argv[2]));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0).unicode();
    }
    auto* muster = new deutschertext::Muster(sicht(m, mn), escape);
    sqlite3_set_auxdata(ctx, 0, muster, [](void* p) { delete static_cast<deutschertext::Muster*>(p); });
    muster = static_cast<deutschertext::Muster*>(sqlite3_get_auxdata(ctx, 0));
    if (!muster) {  // not kept: match once without caching
        deutschertext::Muster einmal(sicht(m, mn), escape);
        sqlite3_result_int(ctx, einmal.passt(sicht(t, tn)) ? 1 : 0);
        return;
    }
    sqlite3_result_int(ctx, muster->passt(sicht(t, tn)) ? 1 : 0);
}

// likeeiner(muster, escape, text1, text2, …): text1 LIKE muster ESCAPE escape OR text2 LIKE … in one call,
// NULL where that OR is NULL. The pattern is prepared once per statement, as in like().
void likeEinerFunktion(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 3) {
        sqlite3_result_error(ctx, "likeeiner() needs a pattern, an escape and a text", -1);
        return;
    }
    const unsigned char* m = sqlite3_value_text(argv[0]);
    const int mn = sqlite3_value_bytes(argv[0]);
    if (!m) return;  // NULL
    auto* muster = static_cast<deutschertext::Muster*>(sqlite3_get_auxdata(ctx, 0));
    std::optional<deutschertext::Muster> einmal;
    if (!muster) {
        const unsigned char* e = sqlite3_value_text(argv[1]);
        const QString esc =
            QString::fromUtf8(reinterpret_cast<const char*>(e), e ? sqlite3_value_bytes(argv[1]) : 0);
        if (esc.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        muster = new deutschertext::Muster(sicht(m, mn), esc.at(0).unicode());
        sqlite3_set_auxdata(ctx, 0, muster, [](void* p) { delete static_cast<deutschertext::Muster*>(p); });
        muster = static_cast<deutschertext::Muster*>(sqlite3_get_auxdata(ctx, 0));
        if (!muster) muster = &einmal.emplace(sicht(m, mn), esc.at(0).unicode());  // not kept
    }
    bool null = false;
    for (int i = 2; i < argc; ++i) {
        const unsigned char* t = sqlite3_value_text(argv[i]);
        if (!t) {
            null = true;
            continue;
        }
        if (muster->passt(sicht(t, sqlite3_value_bytes(argv[i])))) {
            sqlite3_result_int(ctx, 1);
            return;
        }
    }
    if (!null) sqlite3_result_int(ctx, 0);
}

// The one reading of a stored value (Abfrage::zahlwert, ganz, ja and the SQL functions zahl, ja).
std::optional<double> zahlwertVon(sqlite3_value* w) {
    switch (sqlite3_value_type(w)) {
        case SQLITE_NULL:
            return 0.0;
        case SQLITE_INTEGER:
            return double(sqlite3_value_int64(w));
        case SQLITE_FLOAT: {
            // Infinity (another program's 9e999) is no number any field takes.
            const double z = sqlite3_value_double(w);
            if (!std::isfinite(z)) return std::nullopt;
            return z;
        }
        case SQLITE_TEXT: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(w));
            return zahltext::Deutsch(QString::fromUtf8(t, sqlite3_value_bytes(w)));
        }
        default:
            return std::nullopt;
    }
}

qint64 ganzzahlVon(double z) {
    const double r = std::nearbyint(z);
    if (!(r > -9.2e18 && r < 9.2e18)) return 0;
    return qint64(r);
}

bool istJa(sqlite3_value* w) {
    switch (sqlite3_value_type(w)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER:
            return sqlite3_value_int64(w) != 0;
        case SQLITE_FLOAT:
            return sqlite3_value_double(w) != 0.0;
        case SQLITE_TEXT: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(w));
            const QString text = QString::fromUtf8(t, sqlite3_value_bytes(w)).trimmed();
            if (text.isEmpty()) return false;
            if (const std::optional<double> z = zahltext::Deutsch(text)) return *z != 0.0;
            for (const char* nein : {"nein", "falsch", "false", "no"})
                if (text.compare(QLatin1String(nein), Qt::CaseInsensitive) == 0) return false;
            return true;
        }
        default:
            return sqlite3_value_bytes(w) > 0;
    }
}

// The date of a date column's value as isozeit reads a stored one (ISO or German text); nothing for NULL, a
// number or a text that is no date.
std::optional<isozeit::Zeitpunkt> gespeichertesDatum(sqlite3_value* w) {
    if (sqlite3_value_type(w) != SQLITE_TEXT) return std::nullopt;
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(w));
    return isozeit::LiesGespeichert(t, sqlite3_value_bytes(w));
}

// dedatum(x): a stored date (ISO with a fraction of a second or a zone, German text as other programs write
// it) as German "dd.MM.yyyy[ HH:mm:ss]"; anything else unchanged.
void dedatumFunktion(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    const std::optional<isozeit::Zeitpunkt> z = gespeichertesDatum(argv[0]);
    if (!z) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    char aus[24];
    int laenge = std::snprintf(aus, sizeof aus, "%02d.%02d.%04d", z->tag, z->monat, z->jahr);
    if (z->stunde != 0 || z->minute != 0 || z->sekunde != 0)
        laenge += std::snprintf(aus + laenge, sizeof aus - std::size_t(laenge), " %02d:%02d:%02d", z->stunde,
                                z->minute, z->sekunde);
    sqlite3_result_text(ctx, aus, laenge, SQLITE_TRANSIENT);
}

// isodatum(x): a stored date as ISO text "yyyy-MM-ddTHH:mm:ss" (isozeit: ISO with a day alone, a blank for
// "T", a fraction of a second or a zone; German "d.M.yy[yy][ H:mm[:ss]]"); NULL for anything else.
void isodatumFunktion(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::optional<isozeit::Zeitpunkt> z = gespeichertesDatum(argv[0]);
    if (!z) return;
    char aus[20];
    isozeit::Iso(*z, aus);
    sqlite3_result_text(ctx, aus, 19, SQLITE_TRANSIENT);
}

// Text order of two byte strings (what SQLite's BINARY collation does).
int textvergleich(const char* a, int na, const char* b, int nb) {
    const int c = std::memcmp(a, b, std::size_t(std::min(na, nb)));
    return c != 0 ? c : na - nb;
}

// imzeitraum(x, von, bis): 1 when the stored date x (as isodatum reads it) lies at or after `von` and before
// `bis` (ISO texts, a day alone standing for its midnight), else 0; 0 for NULL and what is no date.
void imzeitraumFunktion(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int drin = 0;
    if (const std::optional<isozeit::Zeitpunkt> z = gespeichertesDatum(argv[0])) {
        char iso[20];
        isozeit::Iso(*z, iso);
        const auto text = [](sqlite3_value* w) {
            return reinterpret_cast<const char*>(sqlite3_value_text(w));
        };
        const char* von = text(argv[1]);
        const char* bis = text(argv[2]);
        drin = von && bis && textvergleich(iso, 19, von, sqlite3_value_bytes(argv[1])) >= 0 &&
               textvergleich(iso, 19, bis, sqlite3_value_bytes(argv[2])) < 0;
    }
    sqlite3_result_int(ctx, drin);
}

// ja(x): 1 when a yes/no value is yes (not 0), else 0 (Abfrage::ja reads the same).
void jaFunktion(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, istJa(argv[0]) ? 1 : 0);
}

// zahl(x): the number of a number column, a text read as a typed number; 0 for NULL (as a row written before
// the column), NULL for a text that is no number.
void zahlFunktion(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    if (const std::optional<double> z = zahlwertVon(argv[0])) sqlite3_result_double(ctx, *z);
}

// klartext(x): the text a rich text shows (platform/htmltext.h); a plain text as it is, NULL as NULL.
void klartextFunktion(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string_view t(text ? text : "", std::size_t(sqlite3_value_bytes(argv[0])));
    if (!htmltext::istReichtext(t)) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const std::string klar = htmltext::klartext(t);
    sqlite3_result_text64(ctx, klar.data(), klar.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int deVergleich(void*, int n1, const void* s1, int n2, const void* s2) {
    return deutschertext::vergleiche(std::string_view(static_cast<const char*>(s1), std::size_t(n1)),
                                     std::string_view(static_cast<const char*>(s2), std::size_t(n2)));
}

void registriere(sqlite3* db) {
    const int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, f, nullptr, likeFunktion, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, f, nullptr, likeFunktion, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "likeeiner", -1, f, nullptr, likeEinerFunktion, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "dedatum", 1, f, nullptr, dedatumFunktion, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ja", 1, f, nullptr, jaFunktion, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "isodatum", 1, f, nullptr, isodatumFunktion, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "imzeitraum", 3, f, nullptr, imzeitraumFunktion, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "zahl", 1, f, nullptr, zahlFunktion, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "klartext", 1, f, nullptr, klartextFunktion, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "DE", SQLITE_UTF8, nullptr, deVergleich, nullptr);
}

Fehlerart artVon(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Fehlerart::Gesperrt;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Fehlerart::KeineDatenbank;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return Fehlerart::Schreibgeschuetzt;
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
            return Fehlerart::Bedingung;
        case SQLITE_CANTOPEN:
            return Fehlerart::NichtVorhanden;
        case SQLITE_ERROR:
            return Fehlerart::Anweisung;
        default:
            return Fehlerart::Allgemein;
    }
}

// Damaged or foreign: what the first bytes and the size of the file tell.
QString keineDatenbankMeldung(const QString& pfad, int rc, bool mitSchluessel) {
    const QString d = Dateiangabe(pfad);
    const QFileInfo info(pfad);
    // Database files grow in whole pages of at least 512 bytes.
    if (info.isFile() && info.size() % 512 != 0)
        return QStringLiteral("Die Datenbank %1 ist beschädigt: die Datei ist unvollständig (abgeschnitten).")
            .arg(d);
    if ((rc & 0xFF) == SQLITE_CORRUPT || dateikopf(pfad) == KlartextKopf)
        return QStringLiteral("Die Datenbank %1 ist beschädigt: die Datei ist unvollständig oder fehlerhaft.")
            .arg(d);
    if (mitSchluessel)
        return QStringLiteral(
                   "Die Datei %1 ist keine lesbare Datenbank: sie ist beschädigt, gehört zu einem anderen "
                   "Programm oder das Datenbankkennwort stimmt nicht.")
            .arg(d);
    return QStringLiteral(
               "Die Datei %1 ist keine lesbare Datenbank: sie ist beschädigt, gehört zu einem anderen "
               "Programm "
               "oder ist mit einem Kennwort geschützt.")
        .arg(d);
}

QString ursacheText(int fehlernummer) {
    if (istVoll(fehlernummer)) return QStringLiteral("der Datenträger ist voll");
    switch (fehlernummer) {
        case EACCES:
        case EPERM:
            return QStringLiteral("der Ordner ist schreibgeschützt");
        case EROFS:
            return QStringLiteral("der Datenträger ist schreibgeschützt");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("der Ordner ist nicht vorhanden");
        default:
            return QString::fromLocal8Bit(std::strerror(fehlernummer));
    }
}

Fehlerart artVonFehlernummer(int fehlernummer) {
    if (istVoll(fehlernummer)) return Fehlerart::Voll;
    switch (fehlernummer) {
        case EACCES:
        case EPERM:
        case EROFS:
            return Fehlerart::Schreibgeschuetzt;
        case ENOENT:
        case ENOTDIR:
            return Fehlerart::NichtVorhanden;
        default:
            return Fehlerart::Allgemein;
    }
}

// A new file could not be made.
Fehler anlegefehler(const QString& pfad, int fehlernummer) {
    if (fehlernummer == EEXIST || fehlernummer == EISDIR) {
        if (QFileInfo(pfad).isDir()) return OrdnerStattDatei(pfad);
        return Fehler(Fehlerart::Allgemein, pfad,
                      QStringLiteral("Die Datei %1 ist bereits vorhanden.").arg(Dateiangabe(pfad)));
    }
    return Fehler(artVonFehlernummer(fehlernummer), pfad,
                  QStringLiteral("Die Datenbank %1 kann nicht angelegt werden: %2.")
                      .arg(Dateiangabe(pfad), ursacheText(fehlernummer)),
                  QString::fromLocal8Bit(std::strerror(fehlernummer)));
}

QString meldungFuer(Fehlerart art, const QString& pfad, int rc) {
    const QString d = Dateiangabe(pfad);
    switch (art) {
        case Fehlerart::Gesperrt:
            return QStringLiteral(
                       "Die Datenbank %1 wird gerade an einem anderen Arbeitsplatz benutzt. "
                       "Bitte versuchen Sie es in einem Moment noch einmal.")
                .arg(d);
        case Fehlerart::KeineDatenbank:
            return keineDatenbankMeldung(pfad, rc, true);
        case Fehlerart::Schreibgeschuetzt:
            return QStringLiteral("Die Datenbank %1 ist schreibgeschützt.").arg(d);
        case Fehlerart::Voll:
            return QStringLiteral("Der Datenträger für die Datenbank %1 ist voll.").arg(d);
        case Fehlerart::Bedingung:
            return QStringLiteral("Ein Wert wurde von der Datenbank %1 nicht angenommen.").arg(d);
        case Fehlerart::NichtVorhanden:
            return QStringLiteral("Die Datenbank %1 ist nicht vorhanden oder kann nicht geöffnet werden.")
                .arg(d);
        case Fehlerart::Anweisung:
            return QStringLiteral("Die Datenbank %1 hat eine Anweisung abgelehnt.").arg(d);
        case Fehlerart::Allgemein:
            break;
    }
    if ((rc & 0xFF) == SQLITE_IOERR)
        return QStringLiteral("Beim Lesen oder Schreiben der Datenbank %1 ist ein Fehler aufgetreten.")
            .arg(d);
    return QStringLiteral("Fehler in der Datenbank %1.").arg(d);
}

// The failure of an open connection: a journal that cannot be made in a write-protected folder or on a full
// disk, a table missing from the file, or what the result code says.
Fehler fehlerVon(const QString& pfad, int rc, const QString& sqliteText, const QString& technisch) {
    if ((rc & 0xFF) == SQLITE_CANTOPEN) {
        if (const int fehlernummer = ordnerfehler(pfad)) {
            const Fehlerart art = artVonFehlernummer(fehlernummer);
            if (art != Fehlerart::Allgemein)
                return Fehler(art, pfad,
                              QStringLiteral("In die Datenbank %1 kann nicht geschrieben werden: %2.")
                                  .arg(Dateiangabe(pfad), ursacheText(fehlernummer)),
                              technisch);
        }
    }
    static const QString keineTabelle = QStringLiteral("no such table: ");
    if ((rc & 0xFF) == SQLITE_ERROR && sqliteText.startsWith(keineTabelle)) {
        QString tabelle = sqliteText.mid(keineTabelle.size());
        if (tabelle.startsWith(QLatin1String("main."))) tabelle = tabelle.mid(5);
        return Fehler(
            Fehlerart::KeineDatenbank, pfad,
            QStringLiteral("Die Datenbank %1 ist beschädigt oder keine Datenbank dieses Programms: die "
                           "Tabelle \"%2\" fehlt.")
                .arg(Dateiangabe(pfad), tabelle),
            technisch);
    }
    const Fehlerart art = (rc & 0xFF) == SQLITE_FULL ? Fehlerart::Voll : artVon(rc);
    return Fehler(art, pfad, meldungFuer(art, pfad, rc), technisch);
}

}  // namespace

Fehler::Fehler(Fehlerart art, QString datei, QString meldung, QString technisch)
    : std::runtime_error(
          (meldung + (technisch.isEmpty() ? QString() : QStringLiteral(" (") + technisch + u')'))
              .toStdString()),
      art_(art),
      datei_(std::move(datei)),
      meldung_(std::move(meldung)),
      technisch_(std::move(technisch)) {}

Fehler Fehler::fuer(const QString& pfad) const {
    QString meldung = meldung_;
    const QString alt = Dateiangabe(datei_);
    if (meldung.contains(alt))
        meldung.replace(alt, Dateiangabe(pfad));
    else
        meldung.replace(u'"' + QFileInfo(datei_).fileName() + u'"', u'"' + QFileInfo(pfad).fileName() + u'"');
    QString technisch = technisch_;
    technisch.replace(datei_, pfad);
    return Fehler(art_, pfad, meldung, technisch);
}

QString Dateiangabe(const QString& pfad) {
    const QFileInfo info(pfad);
    QString ordner = QDir::toNativeSeparators(info.absolutePath());
    if (!ordner.endsWith(QDir::separator())) ordner += QDir::separator();
    return QStringLiteral("\"%1\" im Ordner \"%2\"").arg(info.fileName(), ordner);
}

Fehler OrdnerStattDatei(const QString& pfad) {
    return Fehler(
        Fehlerart::KeineDatenbank, pfad,
        QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: an ihrer Stelle liegt ein Ordner, "
                       "keine Datenbankdatei.")
            .arg(Dateiangabe(pfad)));
}

// ---------------------------------------------------------------- writes: observer and test seam

struct Verbindungsdaten {
    QString pfad;
    QString vorgang;
    int anweisungen = 0;      // writing statements so far
    QString letzteAnweisung;  // the last of them
};

namespace {

struct Schreibhaken {
    std::mutex sperre;
    Schreibbeobachter beobachter;
    Anweisungsstoerung stoerung;
};

Schreibhaken& schreibhaken() {
    static Schreibhaken h;
    return h;
}

int beimCommit(void* daten) {
    Schreibbeobachter b;
    {
        std::lock_guard<std::mutex> l(schreibhaken().sperre);
        b = schreibhaken().beobachter;
    }
    if (b) {
        const auto* d = static_cast<const Verbindungsdaten*>(daten);
        b(Schreibvorgang{d->pfad, d->vorgang, d->letzteAnweisung});
    }
    return 0;
}

void stoere(const Verbindungsdaten& d, int nummer) {
    Anweisungsstoerung s;
    {
        std::lock_guard<std::mutex> l(schreibhaken().sperre);
        s = schreibhaken().stoerung;
    }
    if (s) s(d.pfad, d.vorgang, nummer);
}

}  // namespace

void setzeSchreibbeobachter(Schreibbeobachter beobachter) {
    std::lock_guard<std::mutex> l(schreibhaken().sperre);
    schreibhaken().beobachter = std::move(beobachter);
}

void setzeAnweisungsstoerung(Anweisungsstoerung stoerung) {
    std::lock_guard<std::mutex> l(schreibhaken().sperre);
    schreibhaken().stoerung = std::move(stoerung);
}

// ---------------------------------------------------------------- Verbindung

Verbindung::Verbindung(const QString& pfad, const QString& schluessel, Zugriff zugriff, Lesen lesen)
    : d_(std::make_unique<Verbindungsdaten>()), pfad_(pfad), vorauslesen_(lesen == Lesen::Vorauslesend) {
    d_->pfad = pfad;
    const QFileInfo info(pfad);
    if (info.isDir()) throw OrdnerStattDatei(pfad);
    QByteArray rohschluesselText;
    if (zugriff == Zugriff::Bestehend) {
        if (!info.isFile())
            throw Fehler(Fehlerart::NichtVorhanden, pfad, meldungFuer(Fehlerart::NichtVorhanden, pfad, 0));
        // SQLite would take an empty file for a new database; every file of ours holds at least its tables.
        if (info.size() == 0)
            throw Fehler(Fehlerart::KeineDatenbank, pfad,
                         QStringLiteral("Die Datenbank %1 ist beschädigt: die Datei ist leer (0 Byte).")
                             .arg(Dateiangabe(pfad)));
        if (!schluessel.isEmpty()) {
            // A file that has not received its key yet opens plain.
            const QByteArray kopf = dateikopf(pfad);
            if (kopf.size() == Salzlaenge && kopf != KlartextKopf)
                rohschluesselText = rohschluessel(schluessel, kopf);
        }
    } else {
        if (info.exists()) throw anlegefehler(pfad, EEXIST);
        // Made here rather than by SQLite, which tells no cause when it cannot create a file.
        if (const int fehlernummer = legeLeerAn(pfad)) throw anlegefehler(pfad, fehlernummer);
        if (!schluessel.isEmpty()) rohschluesselText = rohschluessel(schluessel, neuesSalz());
    }
    int rc = SQLITE_OK;
    try {
        rc = oeffne(rohschluesselText, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    } catch (...) {
        if (zugriff == Zugriff::Neu) QFile::remove(pfad);
        throw;
    }
    if (rc == SQLITE_OK) {
        verschluesselt_ = !rohschluesselText.isEmpty();
        return;
    }
    if (zugriff == Zugriff::Neu) QFile::remove(pfad);
    throw Fehler(Fehlerart::KeineDatenbank, pfad, keineDatenbankMeldung(pfad, rc, !schluessel.isEmpty()));
}

int Verbindung::oeffne(const QByteArray& schluessel, int flags) {
    const QByteArray p = pfad_.toUtf8();
    vfs::richteEin();
    const char* vfsName = vorauslesen_ ? vfs::vorauslesend.zName : nullptr;  // else the default
    int rc = sqlite3_open_v2(p.constData(), &db_, flags, vfsName);
    if (rc != SQLITE_OK) {
        const QString technisch = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        schliesse();
        if ((rc & 0xFF) == SQLITE_CANTOPEN && !QFileInfo(pfad_).isReadable())
            throw Fehler(
                Fehlerart::Allgemein, pfad_,
                QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: der Zugriff wird verweigert.")
                    .arg(Dateiangabe(pfad_)),
                technisch);
        const Fehlerart art = artVon(rc);
        throw Fehler(art, pfad_, meldungFuer(art, pfad_, rc), technisch);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, wartezeitMs);
    if (!schluessel.isEmpty()) {
        sqlite3_key(db_, schluessel.constData(), int(schluessel.size()));
        sqlite3_exec(db_, "PRAGMA cipher_page_size = 4096;", nullptr, nullptr, nullptr);
    }
    registriere(db_);
    sqlite3_commit_hook(db_, beimCommit, d_.get());
    // Sorting and temporary results stay in memory (lists of 100,000 documents are sorted as they load).
    sqlite3_exec(db_, "PRAGMA temp_store = MEMORY;", nullptr, nullptr, nullptr);
    // The key (or a foreign file) shows only at the first read.
    rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return SQLITE_OK;
    const QString sqliteText = QString::fromUtf8(sqlite3_errmsg(db_));
    schliesse();
    if ((rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT) return rc;
    throw fehlerVon(pfad_, rc, sqliteText, sqliteText);
}

void Verbindung::schliesse() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

Verbindung::~Verbindung() {
    schliesse();
}

Verbindung::Verbindung(Verbindung&& a) noexcept
    : d_(std::move(a.d_)),
      db_(std::exchange(a.db_, nullptr)),
      pfad_(std::move(a.pfad_)),
      verschluesselt_(a.verschluesselt_),
      vorauslesen_(a.vorauslesen_) {}

void Verbindung::wirf(int rc, QStringView zusammenhang) const {
    const QString sqliteText = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
    QString technisch = sqliteText;
    if (!zusammenhang.isEmpty()) technisch += QStringLiteral(": ") + zusammenhang.toString();
    throw fehlerVon(pfad_, rc, sqliteText, technisch);
}

Abfrage Verbindung::bereite(QStringView sql) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare16_v2(db_, sql.utf16(), int(sql.size() * 2), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        wirf(rc, sql);
    }
    return Abfrage(this, st);
}

void Verbindung::fuehreAus(QStringView sql, std::initializer_list<Wert> werte) {
    Abfrage a = bereite(sql);
    a.bindeAlle(werte);
    while (a.schritt()) {
    }
}

void Verbindung::fuehreSkriptAus(QStringView sql) {
    const QByteArray s = sql.toUtf8();
    char* fehler = nullptr;
    const int rc = sqlite3_exec(db_, s.constData(), nullptr, nullptr, &fehler);
    sqlite3_free(fehler);
    if (rc != SQLITE_OK) wirf(rc, SchneideText(sql, 200));
}

std::optional<Wert> Verbindung::einzelwert(QStringView sql, std::initializer_list<Wert> werte) {
    Abfrage a = bereite(sql);
    a.bindeAlle(werte);
    if (!a.schritt() || a.istNull(0)) return std::nullopt;
    return a.wert(0);
}

qint64 Verbindung::letzteZeilennummer() const {
    return sqlite3_last_insert_rowid(db_);
}

int Verbindung::geaenderteZeilen() const {
    return sqlite3_changes(db_);
}

void Verbindung::setzeVorgang(const QString& vorgang) {
    d_->vorgang = vorgang;
}

QString Verbindung::vorgang() const {
    return d_->vorgang;
}

void Verbindung::haengeAn(const QString& pfad, const QString& schema, const QString& schluessel) {
    const QFileInfo info(pfad);
    if (info.isDir()) throw OrdnerStattDatei(pfad);
    if (!info.isFile())
        throw Fehler(Fehlerart::NichtVorhanden, pfad, meldungFuer(Fehlerart::NichtVorhanden, pfad, 0));
    if (info.size() == 0)
        throw Fehler(Fehlerart::KeineDatenbank, pfad,
                     QStringLiteral("Die Datenbank %1 ist beschädigt: die Datei ist leer (0 Byte).")
                         .arg(Dateiangabe(pfad)));
    QString rohschluesselText;
    if (!schluessel.isEmpty()) {
        // A file that has not received its key yet is attached plain.
        const QByteArray kopf = dateikopf(pfad);
        if (kopf.size() == Salzlaenge && kopf != KlartextKopf)
            rohschluesselText = QString::fromLatin1(rohschluessel(schluessel, kopf));
    }
    try {
        if (rohschluesselText.isEmpty()) {
            fuehreAus(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ''").arg(schema), {pfad});
        } else {
            // ATTACH reads the file's schema at once: its page size must be the default for attachments by
            // then; the default is set back right after.
            const Wert vorher = einzelwert(u"PRAGMA cipher_default_page_size").value_or(qint64(1024));
            const qint64 seitengroesse =
                std::holds_alternative<qint64>(vorher) ? std::get<qint64>(vorher) : 1024;
            fuehreAus(u"PRAGMA cipher_default_page_size = 4096");
            try {
                fuehreAus(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(schema),
                          {pfad, rohschluesselText});
            } catch (...) {
                sqlite3_exec(db_,
                             QStringLiteral("PRAGMA cipher_default_page_size = %1;")
                                 .arg(seitengroesse)
                                 .toUtf8()
                                 .constData(),
                             nullptr, nullptr, nullptr);
                throw;
            }
            fuehreAus(QStringLiteral("PRAGMA cipher_default_page_size = %1").arg(seitengroesse));
        }
        // The key shows only at the first read.
        einzelwert(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(schema));
    } catch (const Fehler& f) {
        sqlite3_exec(db_, QStringLiteral("DETACH DATABASE %1;").arg(schema).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
        if (f.art() == Fehlerart::KeineDatenbank)
            throw Fehler(f.art(), pfad, keineDatenbankMeldung(pfad, SQLITE_NOTADB, !schluessel.isEmpty()),
                         f.technisch());
        throw f.fuer(pfad);
    }
}

// ---------------------------------------------------------------- Transaktion

Transaktion::Transaktion(Verbindung& v, Art art) : v_(v), art_(art) {
    v_.fuehreAus(art == Art::Schreibend ? u"BEGIN IMMEDIATE" : u"BEGIN");
}

Transaktion::~Transaktion() {
    if (offen_) sqlite3_exec(v_.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
}

void Transaktion::bestaetige() {
    if (art_ == Art::Schreibend && v_.d_) stoere(*v_.d_, 0);
    v_.fuehreAus(u"COMMIT");
    offen_ = false;
}

// ---------------------------------------------------------------- Abfrage

Abfrage::Abfrage(Abfrage&& a) noexcept : v_(a.v_), st_(std::exchange(a.st_, nullptr)) {}

Abfrage::~Abfrage() {
    sqlite3_finalize(st_);
}

Abfrage& Abfrage::binde(int nr, const QString& text) {
    // A null QString still binds as "" (never NULL): utf16() is never a null pointer.
    const int rc = sqlite3_bind_text16(st_, nr, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) v_->wirf(rc);
    return *this;
}

Abfrage& Abfrage::binde(int nr, qint64 zahl) {
    const int rc = sqlite3_bind_int64(st_, nr, zahl);
    if (rc != SQLITE_OK) v_->wirf(rc);
    return *this;
}

Abfrage& Abfrage::binde(int nr, double zahl) {
    const int rc = sqlite3_bind_double(st_, nr, zahl);
    if (rc != SQLITE_OK) v_->wirf(rc);
    return *this;
}

Abfrage& Abfrage::bindeNull(int nr) {
    const int rc = sqlite3_bind_null(st_, nr);
    if (rc != SQLITE_OK) v_->wirf(rc);
    return *this;
}

Abfrage& Abfrage::binde(int nr, const Wert& w) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Null>)
                bindeNull(nr);
            else
                binde(nr, x);
        },
        w);
    return *this;
}

Abfrage& Abfrage::bindeAlle(std::initializer_list<Wert> werte) {
    int i = 1;
    for (const Wert& w : werte) binde(i++, w);
    return *this;
}

bool Abfrage::schritt() {
    if (!sqlite3_stmt_busy(st_) && !sqlite3_stmt_readonly(st_) && v_ && v_->d_) {
        Verbindungsdaten& d = *v_->d_;
        d.letzteAnweisung = SchneideText(QString::fromUtf8(sqlite3_sql(st_)), 200);
        stoere(d, ++d.anweisungen);
    }
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(st_);
    v_->wirf(rc, SchneideText(QString::fromUtf8(sqlite3_sql(st_)), 200));
}

void Abfrage::ausfuehren() {
    while (schritt()) {
    }
    zuruecksetzen();
}

void Abfrage::zuruecksetzen() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

int Abfrage::spaltenanzahl() const {
    return sqlite3_column_count(st_);
}

QString Abfrage::spaltenname(int i) const {
    return QString::fromUtf8(sqlite3_column_name(st_, i));
}

int Abfrage::spalte(QStringView name) const {
    const int n = sqlite3_column_count(st_);
    for (int i = 0; i < n; ++i)
        if (QString::fromUtf8(sqlite3_column_name(st_, i)).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int Abfrage::spalteMuss(QStringView name) const {
    const int i = spalte(name);
    if (i < 0)
        throw Fehler(Fehlerart::Anweisung, v_->pfad(),
                     QStringLiteral("Die Spalte \"%1\" fehlt in der Datenbank %2.")
                         .arg(name.toString(), Dateiangabe(v_->pfad())));
    return i;
}

bool Abfrage::istNull(int i) const {
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

QString Abfrage::text(int i) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    if (!t) return QString();
    return QString::fromUtf8(t, sqlite3_column_bytes(st_, i));
}

double Abfrage::zahl(int i) const {
    return zahlwert(i).value_or(0.0);
}

qint64 Abfrage::ganz(int i) const {
    if (sqlite3_column_type(st_, i) == SQLITE_INTEGER) return sqlite3_column_int64(st_, i);
    return ganzzahlVon(zahlwert(i).value_or(0.0));
}

std::optional<double> Abfrage::zahlwert(int i) const {
    return zahlwertVon(sqlite3_column_value(st_, i));
}

std::optional<double> Abfrage::zahlwert(int i, double grenze) const {
    const std::optional<double> z = zahlwert(i);
    if (z && !(std::abs(*z) <= grenze)) return std::nullopt;
    return z;
}

std::optional<qint64> Abfrage::ganzzahl(int i, qint64 von, qint64 bis) const {
    if (sqlite3_column_type(st_, i) == SQLITE_INTEGER) {
        const qint64 g = sqlite3_column_int64(st_, i);
        if (g < von || g > bis) return std::nullopt;
        return g;
    }
    const std::optional<double> z = zahlwert(i);
    if (!z) return std::nullopt;
    const double r = std::nearbyint(*z);
    // 2^63 is beyond every 64-bit whole number, though the largest one turns into it as a double.
    if (!(r >= double(von) && r <= double(bis)) || r >= 0x1p63) return std::nullopt;
    return qint64(r);
}

bool Abfrage::ja(int i) const {
    return istJa(sqlite3_column_value(st_, i));
}

Wert Abfrage::wert(int i) const {
    switch (sqlite3_column_type(st_, i)) {
        case SQLITE_NULL:
            return Null{};
        case SQLITE_INTEGER:
            return ganz(i);
        case SQLITE_FLOAT:
            return sqlite3_column_double(st_, i);  // infinity too: as stored
        default:
            return text(i);
    }
}

// ---------------------------------------------------------------- Hilfen

void setzeDateistoerung(Dateistoerung stoerung) {
    vfs::richteEin();
    stoerhaken() = std::move(stoerung);
    sqlite3_vfs_register(stoerhaken() ? &vfs::huelle : vfs::echt, 1);
}

void setzeWartezeit(int ms) {
    wartezeitMs = ms;
}

qint64 Schluesselableitungen() {
    return cache().ableitungen.load();
}

std::optional<std::pair<QString, QString>> Datumsbereich(QStringView auswahl) {
    const QString t = auswahl.trimmed().toString();
    // The day alone: every ISO text of that day sorts at or after it, with "T" or a blank before the time.
    auto iso = [](const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    QDate von, bis;
    const QStringList teile = t.split(u'.');
    bool ok1 = false, ok2 = false, ok3 = false;
    if (teile.size() == 3 && teile[2].size() == 4) {
        von = QDate(teile[2].toInt(&ok3), teile[1].toInt(&ok2), teile[0].toInt(&ok1));
        if (!(ok1 && ok2 && ok3) || !von.isValid()) return std::nullopt;
        bis = von.addDays(1);
    } else if (teile.size() == 2 && teile[1].size() == 4) {
        von = QDate(teile[1].toInt(&ok2), teile[0].toInt(&ok1), 1);
        if (!(ok1 && ok2) || !von.isValid()) return std::nullopt;
        bis = von.addMonths(1);
    } else if (teile.size() == 1 && t.size() == 4) {
        von = QDate(t.toInt(&ok1), 1, 1);
        if (!ok1 || !von.isValid()) return std::nullopt;
        bis = von.addYears(1);
    } else {
        return std::nullopt;
    }
    return std::make_pair(iso(von), iso(bis));
}

namespace {

[[noreturn]] void nichtVerschluesselt(const QString& pfad) {
    throw Fehler(
        Fehlerart::Allgemein, pfad,
        QStringLiteral("Die Datenbank %1 konnte nicht verschlüsselt werden.").arg(Dateiangabe(pfad)));
}

void entferne(const QString& pfad) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(pfad.toStdU16String()), ec);
}

// The commit counter of a plain file (header bytes 24..27, raised by every write transaction) with its size;
// empty when the file cannot be read.
QByteArray schreibstand(const QString& pfad) {
    QFile f;
    if (!dateileser::oeffne(f, pfad).isEmpty()) return {};
    const QByteArray kopf = f.read(28);
    if (kopf.size() < 28) return {};
    return kopf.mid(24, 4) + QByteArray::number(f.size());
}

// Writes a copy of the file open in v into the new file ziel, in one read transaction of v, so that the copy
// is one consistent state; `stand` receives the file's write state of that moment.
void kopiere(Verbindung& v, const QString& ziel, const QString& zielSchluessel, QByteArray* stand = nullptr) {
    if (QFileInfo::exists(ziel))
        throw Fehler(Fehlerart::Allgemein, ziel,
                     QStringLiteral("Die Datei %1 ist bereits vorhanden.").arg(Dateiangabe(ziel)));
    // ATTACH takes the open flags of the connection (no CREATE): an empty file is an empty database.
    if (const int fehlernummer = legeLeerAn(ziel)) throw anlegefehler(ziel, fehlernummer);
    const QString schluessel = zielSchluessel.isEmpty()
                                   ? QString()
                                   : QString::fromLatin1(rohschluessel(zielSchluessel, neuesSalz()));
    // The copy's writes belong to the copy.
    if (v.vorgang().isEmpty()) v.setzeVorgang(QStringLiteral("KopiereDatenbank"));
    try {
        v.fuehreAus(u"ATTACH DATABASE ? AS ziel KEY ?", {ziel, schluessel});
        if (!zielSchluessel.isEmpty()) v.fuehreAus(u"PRAGMA ziel.cipher_page_size = 4096");
        {
            Transaktion lesend(v, Transaktion::Art::Lesend);
            const qint64 version =
                std::get<qint64>(v.einzelwert(u"PRAGMA main.user_version").value_or(qint64(0)));
            if (stand) *stand = schreibstand(v.pfad());
            v.fuehreAus(u"SELECT sqlcipher_export('ziel')");
            v.fuehreAus(QStringLiteral("PRAGMA ziel.user_version = %1").arg(version));
            lesend.bestaetige();
        }
        v.fuehreAus(u"DETACH DATABASE ziel");
    } catch (...) {
        sqlite3_exec(v.handle(), "DETACH DATABASE ziel;", nullptr, nullptr, nullptr);
        entferne(ziel);
        throw;
    }
}

}  // namespace

void KopiereDatenbank(const QString& quelle, const QString& quellSchluessel, const QString& ziel,
                      const QString& zielSchluessel) {
    if (QFileInfo::exists(ziel))
        throw Fehler(Fehlerart::Allgemein, ziel,
                     QStringLiteral("Die Datei %1 ist bereits vorhanden.").arg(Dateiangabe(ziel)));
    Verbindung v(quelle, quellSchluessel);
    kopiere(v, ziel, zielSchluessel);
}

namespace {

// ---------------------------------------------------------------- new files

const QString Bauendung = QStringLiteral(".erstellen");
const QString Journalendung = QStringLiteral("-journal");

// Moves `von` to `nach` unless a file of that name exists: 0, EEXIST when one does, or the system's error
// number. The check and the move are one step of the file system wherever it can do that.
int verschiebeOhneErsetzen(const QString& von, const QString& nach) {
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(von.utf16()), reinterpret_cast<LPCWSTR>(nach.utf16()),
                    MOVEFILE_WRITE_THROUGH))
        return 0;
    const DWORD fehler = GetLastError();
    return fehler == ERROR_ALREADY_EXISTS || fehler == ERROR_FILE_EXISTS ? EEXIST : EIO;
#else
    const QByteArray a = QFile::encodeName(von), b = QFile::encodeName(nach);
#ifdef Q_OS_LINUX
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    // A second name for the file fails on a name that exists; then the first name goes.
    if (::link(a.constData(), b.constData()) == 0) {
        ::unlink(a.constData());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    // A file system without links (some network shares): only the test right before the move.
    if (QFileInfo::exists(nach)) return EEXIST;
    return ::rename(a.constData(), b.constData()) == 0 ? 0 : errno;
#endif
}

// Whether the process of this workstation with the number `pid` is running.
bool prozessLaeuft(qint64 pid) {
    if (pid <= 0) return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool laeuft = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return laeuft;
#else
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

qint64 eigenerProzess() {
    return QCoreApplication::applicationPid();
}

// The name under which this process builds `ziel`: the workstation and the process in it, so that nobody
// else builds under it and a leftover tells whose it was.
QString bauname(const QString& ziel) {
    static std::atomic<int> zaehler{0};
    return ziel +
           QStringLiteral(".%1.%2.%3")
               .arg(systemdienste::arbeitsplatzKennung())
               .arg(eigenerProzess())
               .arg(++zaehler) +
           Bauendung;
}

// Whether the half-built file `name` (or its journal) beside the file `basis` may be removed: no running
// process builds it.
bool istVerwaist(const QString& name, const QString& basis, const QDateTime& geaendert) {
    // A day without a change: no process builds a file that long (also one of an older version or of
    // another computer, which cannot be asked).
    if (geaendert.isValid() && geaendert.secsTo(QDateTime::currentDateTimeUtc()) > 24 * 3600) return true;
    // The name as this program builds it (the file's name as the catalogue spells it).
    const QRegularExpression bau(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(basis) + QStringLiteral(R"(\.(\w+)\.(\d+)\.\d+)") +
        QRegularExpression::escape(Bauendung) + QStringLiteral("(-journal)?")));
    const QRegularExpressionMatch m = bau.match(name);
    if (!m.hasMatch() || m.captured(1) != systemdienste::arbeitsplatzKennung()) return false;
    const qint64 pid = m.captured(2).toLongLong();
    return pid != eigenerProzess() && !prozessLaeuft(pid);
}

}  // namespace

void RaeumeHalbeDateienAuf(const QString& ziel) {
    const QFileInfo info(ziel);
    const QString basis = info.fileName();
    // Also the one name under which older versions built a file (removed only by its age).
    QDirIterator it(
        info.absolutePath(),
        {basis + QStringLiteral(".*") + Bauendung, basis + QStringLiteral(".*") + Bauendung + Journalendung,
         basis + Bauendung, basis + Bauendung + Journalendung},
        QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        if (!istVerwaist(f.fileName(), basis, f.lastModified().toUTC())) continue;
        entferne(f.absoluteFilePath());
    }
}

bool BaueDatenbank(const QString& ziel, const QString& schluessel,
                   const std::function<void(Verbindung&)>& bau) {
    if (QFileInfo(ziel).isDir()) throw OrdnerStattDatei(ziel);
    RaeumeHalbeDateienAuf(ziel);
    if (QFileInfo::exists(ziel)) return false;
    const QString neu = bauname(ziel);
    const auto raeumeAuf = [&neu] {
        entferne(neu + Journalendung);
        entferne(neu);
    };
    try {
        Verbindung v(neu, schluessel, Zugriff::Neu);
        Transaktion t(v);
        bau(v);
        t.bestaetige();
    } catch (const Fehler& f) {
        raeumeAuf();
        throw f.fuer(ziel);
    } catch (...) {
        raeumeAuf();
        throw;
    }
    const int fehlernummer = verschiebeOhneErsetzen(neu, ziel);
    if (fehlernummer == 0) return true;
    raeumeAuf();
    if (QFileInfo(ziel).isDir()) throw OrdnerStattDatei(ziel);
    // Another workstation put its file there first: that one is the file.
    if (fehlernummer == EEXIST || QFileInfo::exists(ziel)) return false;
    throw Fehler(artVonFehlernummer(fehlernummer), ziel,
                 QStringLiteral("Die Datenbank %1 konnte nicht angelegt werden: %2.")
                     .arg(Dateiangabe(ziel), ursacheText(fehlernummer)),
                 QString::fromLocal8Bit(std::strerror(fehlernummer)));
}

void SichereDatenbanken(const std::vector<Sicherungsdatei>& dateien) {
    // Every file's read transaction first, each with a read that takes its shared lock: from then on no
    // commit reaches any of them until the last copy is done.
    std::vector<std::unique_ptr<Verbindung>> quellen;
    std::vector<std::unique_ptr<Transaktion>> lesend;
    quellen.reserve(dateien.size());
    lesend.reserve(dateien.size());
    for (const Sicherungsdatei& d : dateien) {
        quellen.push_back(std::make_unique<Verbindung>(d.quelle, d.schluessel));
        lesend.push_back(std::make_unique<Transaktion>(*quellen.back(), Transaktion::Art::Lesend));
        quellen.back()->einzelwert(u"SELECT count(*) FROM sqlite_master");
    }
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        Verbindung& quelle = *quellen[i];
        const QString& ziel = dateien[i].ziel;
        if (QFileInfo::exists(ziel))
            throw Fehler(Fehlerart::Allgemein, ziel,
                         QStringLiteral("Die Datei %1 ist bereits vorhanden.").arg(Dateiangabe(ziel)));
        try {
            Verbindung kopie(ziel, quelle.verschluesselt() ? dateien[i].schluessel : QString(), Zugriff::Neu);
            kopie.setzeVorgang(QStringLiteral("SichereDatenbanken"));
            sqlite3_backup* b = sqlite3_backup_init(kopie.handle(), "main", quelle.handle(), "main");
            if (!b) kopie.wirf(sqlite3_extended_errcode(kopie.handle()), u"Sicherung");
            const int schritt = sqlite3_backup_step(b, -1);
            const int ende = sqlite3_backup_finish(b);
            if (schritt != SQLITE_DONE) quelle.wirf(schritt, u"Sicherung");
            if (ende != SQLITE_OK) kopie.wirf(ende, u"Sicherung");
        } catch (...) {
            entferne(ziel);
            throw;
        }
    }
}

namespace {

// Which file a name holds now (device and inode); none where it cannot be told.
std::optional<std::pair<quint64, quint64>> dateikennung(const QString& pfad) {
#ifdef Q_OS_WIN
    Q_UNUSED(pfad);
    return std::nullopt;
#else
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0) return std::nullopt;
    return std::make_pair(quint64(st.st_dev), quint64(st.st_ino));
#endif
}

}  // namespace

bool VerschluessleDatei(const QString& pfad, const QString& schluessel) {
    // Only a plain database file is keyed: a keyed, foreign or missing file stays as it is.
    if (dateikopf(pfad) != KlartextKopf) return false;
    const auto kennung = dateikennung(pfad);
    std::optional<Verbindung> quelle;
    try {
        quelle.emplace(pfad);
    } catch (const Fehler&) {
        return false;
    }
    // The file's exclusive lock for the whole step (kept past each transaction until the connection closes):
    // no other workstation reads or writes it between the copy and the swap. One that holds it open in a
    // transaction keeps it plain: the step is repeated at the next start.
    try {
        quelle->fuehreAus(u"PRAGMA main.locking_mode = EXCLUSIVE");
        quelle->fuehreAus(u"BEGIN EXCLUSIVE");
        quelle->fuehreAus(u"COMMIT");
    } catch (const Fehler& f) {
        if (f.art() != Fehlerart::Gesperrt) return false;
        throw Fehler(Fehlerart::Gesperrt, pfad,
                     QStringLiteral("Die Datenbank %1 wird an einem anderen Arbeitsplatz benutzt und wurde "
                                    "nicht verschlüsselt.")
                         .arg(Dateiangabe(pfad)));
    }
    // Under the lock, the name still holds the plain file this connection locked: a file another workstation
    // keyed and swapped in first is that one's, never replaced.
    if (dateikopf(pfad) != KlartextKopf || dateikennung(pfad) != kennung) return false;
    // Built under a name of this process's own beside it (a copy a killed process left is removed when
    // found stale), and moved onto the plain file while the lock is held.
    RaeumeHalbeDateienAuf(pfad);
    const QString neu = bauname(pfad);
    const auto raeumeAuf = [&neu] {
        entferne(neu + Journalendung);
        entferne(neu);
    };
    try {
        kopiere(*quelle, neu, schluessel);
        const qint64 tabellen =
            std::get<qint64>(quelle->einzelwert(u"SELECT count(*) FROM sqlite_master").value());
        Verbindung pruefung(neu, schluessel);
        const qint64 kopiert =
            std::get<qint64>(pruefung.einzelwert(u"SELECT count(*) FROM sqlite_master").value());
        if (!pruefung.verschluesselt() || kopiert != tabellen) throw std::runtime_error("Kopie weicht ab");
    } catch (...) {
        raeumeAuf();
        nichtVerschluesselt(pfad);
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(neu.toStdU16String()),
                            std::filesystem::path(pfad.toStdU16String()), ec);
    if (ec) {
        raeumeAuf();
        nichtVerschluesselt(pfad);
    }
    // A connection another workstation kept open on the replaced file cannot commit into it any more (the
    // database refuses a write to a file moved away under its name).
    quelle.reset();
    return true;
}

QByteArray Schreibstand(const QString& pfad) {
    // A journal beside the file: a write is under way or was cut off; no settled state.
    if (QFileInfo::exists(pfad + QStringLiteral("-journal"))) return {};
    return schreibstand(pfad);
}

}  // namespace datenbank
