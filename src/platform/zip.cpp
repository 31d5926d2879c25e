/*
 * Packs a folder into a zip archive with libzip, tests an archive by reading every entry through,
 * deletes entries by name ending, and lists entry names. packeOrdner walks the folder with
 * ordnerlauf into Eintrag records that keep each name as the file system's bytes, filters and
 * sorts them, then adds one callback source (DateiQuelle plus quelle) per file. Files are opened
 * and read only inside zip_close, so a read failure is recorded through the shared ersterFehler
 * and reported in place of libzip's general error. Every libzip error code is turned into German
 * text by fehlerText.
 */
#include "platform/zip.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dateileser.h"
#include "platform/ordnerlauf.h"

namespace ziparchiv {

namespace {

// libzip gets paths as bytes: UTF-8 on Windows, elsewhere QFile's file-name encoding, the same
// byte forms bytesVon and alsText use.
QByteArray pfadBytes(const QString& pfad) {
#ifdef Q_OS_WIN
    return pfad.toUtf8();
#else
    return QFile::encodeName(pfad);
#endif
}

QString inAnfuehrung(const QString& s) {
    return QStringLiteral("\"") + s + QStringLiteral("\"");
}

// libzip's error in German where we know it, with the system's reason appended.
QString fehlerText(zip_error_t* e) {
    QString grund;
    switch (zip_error_code_zip(e)) {
        case ZIP_ER_TMPOPEN:
            grund = QStringLiteral("Die temporäre Datei konnte nicht angelegt werden");
            break;
        case ZIP_ER_RENAME:
            grund = QStringLiteral("Die temporäre Datei konnte nicht umbenannt werden");
            break;
        case ZIP_ER_WRITE:
            grund = QStringLiteral("Schreibfehler");
            break;
        case ZIP_ER_READ:
            grund = QStringLiteral("Lesefehler");
            break;
        case ZIP_ER_OPEN:
            grund = QStringLiteral("Die Datei kann nicht geöffnet werden");
            break;
        case ZIP_ER_NOZIP:
            grund = QStringLiteral("Die Datei ist kein Zip-Archiv");
            break;
        case ZIP_ER_INCONS:
            grund = QStringLiteral("Das Zip-Archiv ist inkonsistent");
            break;
        case ZIP_ER_CRC:
            grund = QStringLiteral("CRC-Fehler");
            break;
        case ZIP_ER_NOENT:
            grund = QStringLiteral("Die Datei ist nicht vorhanden");
            break;
        case ZIP_ER_MEMORY:
            grund = QStringLiteral("Zu wenig Arbeitsspeicher");
            break;
        // A code not listed keeps libzip's own text, with no system reason added.
        default:
            return QString::fromUtf8(zip_error_strerror(e));
    }
    // The system reason is added only when the error carries an errno-type cause that is not 0.
    const int sys = zip_error_code_system(e);
    if (zip_error_system_type(e) == ZIP_ET_SYS && sys != 0)
        grund += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(sys)) + QStringLiteral(")");
    return grund;
}

// For zip_open's plain error code, where there is no zip_t to ask; the temporary zip_error_t is
// released before returning.
QString fehlerText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    QString t = fehlerText(&e);
    zip_error_fini(&e);
    return t;
}

Ergebnis fehlschlag(const QString& text) {
    Ergebnis e;
    e.ok = false;
    e.fehler = text;
    return e;
}

// An archive without entries: libzip writes nothing for it, so the end record is written here.
bool schreibeLeeresArchiv(const QString& archiv, const Dateiweg& weg) {
    // 22 bytes with the first four set and the rest left zero. It is written through
    // dateischreiber under `weg`; an empty returned string means the write succeeded.
    QByteArray ende(22, '\0');
    ende[0] = 'P';
    ende[1] = 'K';
    ende[2] = 5;
    ende[3] = 6;
    return dateischreiber::schreibe(weg, archiv, ende).isEmpty();
}

// A file read through QFile, opened by the bytes of its path, so that a failure names the file and a name
// that is no text in the system's encoding is read all the same.
struct DateiQuelle {
    QString name;     // entry name, for messages
    QByteArray pfad;  // the file's path as the file system holds it
    QFile datei;
    // What ZIP_SOURCE_STAT reports. It comes from the listing or from the substitute copy, not
    // from the opened file.
    qint64 groesse = 0;
    time_t geaendert = 0;
    // The error libzip fetches with ZIP_SOURCE_ERROR. packeOrdner initialises it before the source
    // is created; ZIP_SOURCE_FREE finishes it.
    zip_error_t fehler;
    // Points at packeOrdner's local string and is shared by every source of one archive, so that
    // string must outlive zip_close.
    QString* ersterFehler;
};

// Only the first failure is kept: if file A fails to open and file B later fails to read, the
// message names A.
void merke(DateiQuelle* q, const QString& text) {
    if (q->ersterFehler->isEmpty()) *q->ersterFehler = text;
}

// libzip's source callback. It runs during zip_close, not during zip_file_add, and on each failure
// it sets q->fehler and returns -1 so libzip can ask for the reason.
zip_int64_t quelle(void* nutzer, void* daten, zip_uint64_t laenge, zip_source_cmd_t befehl) {
    auto* q = static_cast<DateiQuelle*>(nutzer);
    switch (befehl) {
        case ZIP_SOURCE_OPEN:
            if (const QString grund = dateileser::oeffne(q->datei, q->pfad, q->name); !grund.isEmpty()) {
                merke(q, QStringLiteral("Die Datei %1 konnte nicht geöffnet werden: %2")
                             .arg(inAnfuehrung(q->name), grund));
                zip_error_set(&q->fehler, ZIP_ER_OPEN, 0);
                return -1;
            }
            return 0;
        case ZIP_SOURCE_READ: {
            // A result of 0 means end of file, which ends the entry for libzip.
            const qint64 n = q->datei.read(static_cast<char*>(daten), qint64(laenge));
            if (n < 0) {
                merke(q, QStringLiteral("Die Datei %1 konnte nicht gelesen werden: %2")
                             .arg(inAnfuehrung(q->name), q->datei.errorString()));
                zip_error_set(&q->fehler, ZIP_ER_READ, 0);
                return -1;
            }
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            q->datei.close();
            return 0;
        case ZIP_SOURCE_STAT: {
            zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, daten, laenge, &q->fehler);
            if (!st) return -1;
            zip_stat_init(st);
            st->size = zip_uint64_t(q->groesse);
            st->mtime = q->geaendert;
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SEEK: {
            // libzip works out the target from the current position and the file size, and rejects
            // bad offsets itself.
            const zip_int64_t neu = zip_source_seek_compute_offset(
                zip_uint64_t(q->datei.pos()), zip_uint64_t(q->datei.size()), daten, laenge, &q->fehler);
            if (neu < 0) return -1;
            if (!q->datei.seek(neu)) {
                zip_error_set(&q->fehler, ZIP_ER_SEEK, 0);
                return -1;
            }
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return q->datei.pos();
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&q->fehler, daten, laenge);
        // The only place a source that was added successfully is freed. After this, q is gone.
        case ZIP_SOURCE_FREE:
            zip_error_fini(&q->fehler);
            delete q;
            return 0;
        // Declares support for the full seekable command set, which is why SEEK and TELL are
        // handled.
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        default:
            zip_error_set(&q->fehler, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// libzip may report values slightly outside 0..1, so they are clamped before the caller's function
// sees them.
void fortschrittRuf(zip_t*, double wert, void* nutzer) {
    const auto* f = static_cast<const Fortschritt*>(nutzer);
    (*f)(std::clamp(wert, 0.0, 1.0));
}

// Any nonzero return makes zip_close stop with ZIP_ER_CANCELLED.
int abbruchRuf(zip_t*, void* nutzer) {
    return (*static_cast<const std::function<bool()>*>(nutzer))() ? 1 : 0;
}

// An entry of the folder: its name below the folder ("/"-separated) in the bytes the file system holds, so
// that a name that is no text in the system's encoding (a Latin-1 "\xfc" in a UTF-8 system) is packed as it
// is; `anzeige` is the same name as text, for messages and for the caller's lists.
struct Eintrag {
    QByteArray name;
    QString anzeige;
    QByteArray pfad;  // the file read for it
    qint64 groesse = 0;
    time_t geaendert = 0;
    bool ordner = false;
};

QString alsText(const QByteArray& bytes) {
#ifdef Q_OS_WIN
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

// Whether the bytes are UTF-8 (ASCII included): such a name is marked as UTF-8, any other is stored raw.
bool istUtf8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// An entry name as text: UTF-8 when it is, else the bytes as the system's file names read them.
QString eintragsname(const char* roh) {
    const QByteArray b(roh);
    return istUtf8(b) ? QString::fromUtf8(b) : alsText(b);
}

time_t alsZeit(std::filesystem::file_time_type t) {
    using namespace std::chrono;
    // Converts the file clock to the system clock (C++20) and truncates to whole seconds since the
    // epoch.
    return time_t(duration_cast<seconds>(file_clock::to_sys(t).time_since_epoch()).count());
}

// A path's bytes as the file system holds them (UTF-8 on Windows).
QByteArray bytesVon(const std::filesystem::path& p) {
#ifdef Q_OS_WIN
    const std::u8string u = p.generic_u8string();
    return QByteArray(reinterpret_cast<const char*>(u.data()), qsizetype(u.size()));
#else
    return QByteArray::fromStdString(p.generic_string());
#endif
}

// The inverse of bytesVon, used to compare an entry's path with the archive's path.
std::filesystem::path pfadVon(const QByteArray& bytes) {
#ifdef Q_OS_WIN
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(bytes.constData()), std::size_t(bytes.size())));
#else
    return std::filesystem::path(bytes.toStdString());
#endif
}

// Every file and folder below `basis` (hidden ones included), walked by the bytes of their names, links to
// folders followed (ordnerlauf). A folder that cannot be read fails the walk, naming it; sockets, pipes and
// devices are no files; links not followed are named in `ergebnis`.
std::optional<QString> liste(const std::filesystem::path& basis, std::vector<Eintrag>& eintraege,
                             Ergebnis& ergebnis, const std::vector<std::filesystem::path>& auslassen) {
    namespace fs = std::filesystem;
    const ordnerlauf::Ergebnis lauf = ordnerlauf::laufe(
        basis,
        [&](const ordnerlauf::Eintrag& e) {
            // Names are relative to `basis`; a folder gets a trailing "/" in both its bytes and
            // its text.
            const QByteArray name = bytesVon(e.relativ);
            const QByteArray pfad = bytesVon(e.pfad);
            if (e.ordner) {
                eintraege.push_back({name + '/', alsText(name) + u'/', pfad, 0, 0, true});
            } else if (e.datei) {
                // A size or time that cannot be read becomes 0 instead of failing the walk.
                std::error_code g;
                const auto groesse = fs::file_size(e.pfad, g);
                std::error_code h;
                const auto zeit = fs::last_write_time(e.pfad, h);
                eintraege.push_back(
                    {name, alsText(name), pfad, g ? 0 : qint64(groesse), h ? 0 : alsZeit(zeit), false});
            }
        },
        false, auslassen);
    // The first unreadable folder ends packing with its name; no partial list is used.
    if (lauf.fehler)
        return QStringLiteral("Der Ordner %1 konnte nicht gelesen werden: %2")
            .arg(inAnfuehrung(alsText(bytesVon(lauf.fehler->ordner))),
                 QString::fromLocal8Bit(lauf.fehler->fehler.message()));
    // Links sort into three lists: unreachable targets go to fehlend, the excluded archive folder
    // goes to ausgelassen, and links into an already packed folder or into their own ancestor go
    // to nichtVerfolgt.
    for (const ordnerlauf::Verweis& v : lauf.verweise) {
        const QString name = inAnfuehrung(alsText(bytesVon(v.relativ)));
        const QString ziel = inAnfuehrung(QDir::toNativeSeparators(alsText(bytesVon(v.ziel))));
        if (v.art == ordnerlauf::Verweisart::Fehlt)
            ergebnis.fehlend
                << QStringLiteral("%1 verweist auf %2, das nicht erreichbar ist").arg(name, ziel);
        else if (v.art == ordnerlauf::Verweisart::Ausgelassen)
            ergebnis.ausgelassen << (v.ziel.empty() ? name
                                                    : QStringLiteral("%1 (verweist auf %2)").arg(name, ziel));
        else if (v.art == ordnerlauf::Verweisart::Innen)
            ergebnis.nichtVerfolgt << QStringLiteral(
                                          "%1 verweist auf %2, einen Ordner, der schon als %3 gesichert ist")
                                          .arg(name, ziel, inAnfuehrung(alsText(bytesVon(v.gegangenAls))));
        else
            ergebnis.nichtVerfolgt
                << QStringLiteral("%1 verweist auf %2, einen Ordner, in dem er selbst liegt").arg(name, ziel);
    }
    return std::nullopt;
}

}  // namespace

// Order: validate the arguments, list the folder, filter and sort, then either write an empty
// archive or add every entry and let zip_close read and compress the files.
Ergebnis packeOrdner(const QString& ordner, const QString& archiv, const Fortschritt& fortschritt, int stufe,
                     const Dateiweg& weg, const QHash<QString, QString>& ersatz,
                     const std::function<bool(const QString& name)>& auslassen,
                     const std::function<bool()>& abbrechen) {
    MerkeDateiweg(weg);
    auto gestoppt = [] {
        Ergebnis e = fehlschlag(QStringLiteral("Das Packen wurde abgebrochen."));
        e.abgebrochen = true;
        return e;
    };
    const QFileInfo ordnerInfo(ordner);
    if (ordner.isEmpty() || !ordnerInfo.isDir())
        return fehlschlag(QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(inAnfuehrung(ordner)));
    if (archiv.isEmpty()) return fehlschlag(QStringLiteral("Es ist kein Name für das Zip-Archiv angegeben."));
    std::vector<Eintrag> alle;
    Ergebnis verweise;
    // Made absolute so that equivalent() and parent_path() work even for a relative archive name.
    const std::filesystem::path archivPfad = QFileInfo(archiv).filesystemAbsoluteFilePath();
    // The archive's own folder, where a link leads there: the archives in it would go into every new one.
    std::vector<std::filesystem::path> archivordner;
    std::error_code k;
    // If the parent cannot be resolved, for example because it does not exist yet, no folder is
    // excluded.
    if (auto kanonisch = std::filesystem::canonical(archivPfad.parent_path(), k); !k)
        archivordner.push_back(std::move(kanonisch));
    if (const auto fehler = liste(ordnerInfo.filesystemAbsoluteFilePath(), alle, verweise, archivordner))
        return fehlschlag(*fehler);
    std::vector<Eintrag> liste;
    for (Eintrag& e : alle) {
        if (!e.ordner) {
            std::error_code f;
            // equivalent() returns false with an error when the archive does not exist yet, so
            // then no file is skipped as "the archive".
            if (std::filesystem::equivalent(archivPfad, pfadVon(e.pfad), f) ||
                (auslassen && auslassen(e.anzeige)))
                continue;
            // ersatz is keyed by the display name. An empty value drops the file; otherwise the
            // copy's path, size and time replace the original's.
            if (const auto r = ersatz.constFind(e.anzeige); r != ersatz.cend()) {
                if (r->isEmpty()) continue;
                const QFileInfo kopie(*r);
                e.pfad = pfadBytes(kopie.absoluteFilePath());
                e.groesse = kopie.size();
                e.geaendert = time_t(kopie.lastModified().toSecsSinceEpoch());
            }
        }
        liste.push_back(std::move(e));
    }
    // Byte order puts a folder entry before its content: "a/" sorts before "a/b" because it is a
    // prefix.
    std::sort(liste.begin(), liste.end(), [](const Eintrag& a, const Eintrag& b) { return a.name < b.name; });

    // Reached when the folder is empty or every file was filtered out. The result still carries
    // the link lists, with anzahl 0.
    if (liste.empty()) {
        if (!schreibeLeeresArchiv(archiv, weg))
            return fehlschlag(QStringLiteral("Das Zip-Archiv %1 konnte nicht geschrieben werden.")
                                  .arg(inAnfuehrung(archiv)));
        if (fortschritt) fortschritt(1.0);
        return verweise;
    }

    int code = 0;
    // ZIP_TRUNCATE discards any earlier content of the archive.
    zip_t* za = zip_open(pfadBytes(archiv).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return fehlschlag(QStringLiteral("Das Zip-Archiv %1 konnte nicht angelegt werden: %2")
                              .arg(inAnfuehrung(archiv), fehlerText(code)));

    QString ersterFehler;
    // Discards the unfinished archive (and with it every source already added) before reporting.
    auto abbruch = [&](const QString& text) {
        zip_discard(za);
        return fehlschlag(text);
    };
    for (const Eintrag& e : liste) {
        // The name's own bytes: marked as UTF-8 when they are, else stored as they are.
        const zip_flags_t kodierung = istUtf8(e.name) ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_RAW;
        if (e.ordner) {
            if (zip_dir_add(za, e.name.constData(), kodierung) < 0)
                return abbruch(QStringLiteral("Der Ordner %1 konnte nicht hinzugefügt werden: %2")
                                   .arg(inAnfuehrung(e.anzeige), fehlerText(zip_get_error(za))));
            continue;
        }
        // Owned by libzip once zip_source_function succeeds. It is freed by ZIP_SOURCE_FREE, or
        // here directly if creating the source fails.
        auto* q = new DateiQuelle{e.anzeige, e.pfad, QFile(), e.groesse, e.geaendert, {}, &ersterFehler};
        zip_error_init(&q->fehler);
        zip_source_t* src = zip_source_function(za, quelle, q);
        if (!src) {
            zip_error_fini(&q->fehler);
            delete q;
            return abbruch(QStringLiteral("Die Datei %1 konnte nicht hinzugefügt werden: %2")
                               .arg(inAnfuehrung(e.anzeige), fehlerText(zip_get_error(za))));
        }
        // ZIP_FL_OVERWRITE replaces an entry if the same name is added twice.
        const zip_int64_t index = zip_file_add(za, e.name.constData(), src, kodierung | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // Freeing the unattached source runs ZIP_SOURCE_FREE, which deletes q.
            zip_source_free(src);
            return abbruch(QStringLiteral("Die Datei %1 konnte nicht hinzugefügt werden: %2")
                               .arg(inAnfuehrung(e.anzeige), fehlerText(zip_get_error(za))));
        }
        // Deflate at level `stufe`; the default is 6.
        if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(stufe)) < 0)
            return abbruch(
                QStringLiteral("Für die Datei %1 konnte die Kompression nicht eingestellt werden: %2")
                    .arg(inAnfuehrung(e.anzeige), fehlerText(zip_get_error(za))));
    }

    // Called in 1% steps while zip_close writes. fortschritt lives until this function returns,
    // which is after zip_close.
    if (fortschritt)
        zip_register_progress_callback_with_state(za, 0.01, fortschrittRuf, nullptr,
                                                  const_cast<Fortschritt*>(&fortschritt));
    if (abbrechen) {
        // A stop already requested before writing starts skips zip_close entirely.
        if (abbrechen()) {
            zip_discard(za);
            return gestoppt();
        }
        zip_register_cancel_callback_with_state(za, abbruchRuf, nullptr,
                                                const_cast<std::function<bool()>*>(&abbrechen));
    }
    if (zip_close(za) < 0) {
        if (zip_error_code_zip(zip_get_error(za)) == ZIP_ER_CANCELLED) {
            zip_discard(za);
            return gestoppt();
        }
        // A file that could not be opened or read is named before libzip's general error.
        const QString grund = ersterFehler.isEmpty()
                                  ? QStringLiteral("Das Zip-Archiv %1 konnte nicht geschrieben werden: %2")
                                        .arg(inAnfuehrung(archiv), fehlerText(zip_get_error(za)))
                                  : ersterFehler;
        zip_discard(za);
        return fehlschlag(grund);
    }
    if (fortschritt) fortschritt(1.0);
    Ergebnis ok = std::move(verweise);
    // Counts folder entries as well as files.
    ok.anzahl = qint64(liste.size());
    return ok;
}

Ergebnis pruefeArchiv(const QString& archiv) {
    int code = 0;
    // ZIP_CHECKCONS checks the directory's consistency when opening; ZIP_RDONLY keeps the archive
    // unchanged.
    zip_t* za = zip_open(pfadBytes(archiv).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &code);
    if (!za)
        return fehlschlag(QStringLiteral("Das Zip-Archiv %1 konnte nicht geöffnet werden: %2")
                              .arg(inAnfuehrung(archiv), fehlerText(code)));
    // Discards the archive on every return path below.
    std::unique_ptr<zip_t, void (*)(zip_t*)> halter(za, zip_discard);
    const zip_int64_t n = zip_get_num_entries(za, 0);
    // 64 KiB scratch buffer; the data read is thrown away, since only reading to the end checks
    // it.
    std::vector<char> puffer(1 << 16);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* roh = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        // An entry without a name is reported by its 1-based position.
        const QString name = roh ? eintragsname(roh) : QString::number(i + 1);
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f)
            return fehlschlag(QStringLiteral("Der Eintrag %1 konnte nicht geöffnet werden: %2")
                                  .arg(inAnfuehrung(name), fehlerText(zip_get_error(za))));
        zip_int64_t gelesen = 0;
        // zip_fread returns a negative value on a read or CRC error and 0 at the entry's end.
        while ((gelesen = zip_fread(f, puffer.data(), puffer.size())) > 0) {
        }
        if (gelesen < 0) {
            const QString grund = fehlerText(zip_file_get_error(f));
            zip_fclose(f);
            return fehlschlag(
                QStringLiteral("Der Eintrag %1 ist beschädigt: %2").arg(inAnfuehrung(name), grund));
        }
        // A failing close is reported as damage too, without a reason.
        if (zip_fclose(f) != 0)
            return fehlschlag(QStringLiteral("Der Eintrag %1 ist beschädigt.").arg(inAnfuehrung(name)));
    }
    Ergebnis ok;
    ok.anzahl = n;
    return ok;
}

Ergebnis loescheEintraege(const QString& archiv, const QStringList& endungen, const Dateiweg& weg) {
    MerkeDateiweg(weg);
    int code = 0;
    // No ZIP_CREATE: the archive must already exist.
    zip_t* za = zip_open(pfadBytes(archiv).constData(), 0, &code);
    if (!za)
        return fehlschlag(QStringLiteral("Das Zip-Archiv %1 konnte nicht geöffnet werden: %2")
                              .arg(inAnfuehrung(archiv), fehlerText(code)));
    const zip_int64_t n = zip_get_num_entries(za, 0);
    qint64 geloescht = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* roh = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!roh) continue;
        const QString name = eintragsname(roh);
        // Folder entries are never deleted, even if they match an ending.
        if (name.endsWith(u'/')) continue;
        const bool passt = std::any_of(endungen.begin(), endungen.end(), [&](const QString& e) {
            // Empty endings are ignored, so {""} deletes nothing; ".pdf" matches "a.PDF".
            return !e.isEmpty() && name.endsWith(e, Qt::CaseInsensitive);
        });
        if (!passt) continue;
        if (zip_delete(za, zip_uint64_t(i)) < 0) {
            const QString grund = fehlerText(zip_get_error(za));
            zip_discard(za);
            return fehlschlag(QStringLiteral("Der Eintrag %1 konnte nicht gelöscht werden: %2")
                                  .arg(inAnfuehrung(name), grund));
        }
        ++geloescht;
    }
    // Nothing matched: the archive is left untouched and the result is ok with anzahl 0.
    if (geloescht == 0) {
        zip_discard(za);
        return {};
    }
    // Counted before zip_close. n includes folder entries, so leer holds only when every entry was
    // deleted.
    const bool leer = geloescht == n;
    if (zip_close(za) < 0) {
        const QString grund = fehlerText(zip_get_error(za));
        zip_discard(za);
        return fehlschlag(QStringLiteral("Das Zip-Archiv %1 konnte nicht neu geschrieben werden: %2")
                              .arg(inAnfuehrung(archiv), grund));
    }
    // libzip removes an archive that has no entries left; keep an empty one in its place.
    if (leer && !QFileInfo::exists(archiv) && !schreibeLeeresArchiv(archiv, weg))
        return fehlschlag(
            QStringLiteral("Das Zip-Archiv %1 konnte nicht geschrieben werden.").arg(inAnfuehrung(archiv)));
    Ergebnis ok;
    ok.anzahl = geloescht;
    return ok;
}

// Opened read-only. A nameless entry is left out, so the list can be shorter than the entry count.
QStringList eintraege(const QString& archiv) {
    int code = 0;
    zip_t* za = zip_open(pfadBytes(archiv).constData(), ZIP_RDONLY, &code);
    if (!za) return {};
    QStringList namen;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* roh = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (roh) namen << eintragsname(roh);
    }
    zip_discard(za);
    return namen;
}

}  // namespace ziparchiv
