#include "platform/zip.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dateileser.h"

namespace ziparchiv {

namespace {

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
        default:
            return QString::fromUtf8(zip_error_strerror(e));
    }
    const int sys = zip_error_code_system(e);
    if (zip_error_system_type(e) == ZIP_ET_SYS && sys != 0)
        grund += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(sys)) + QStringLiteral(")");
    return grund;
}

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
    QByteArray ende(22, '\0');
    ende[0] = 'P';
    ende[1] = 'K';
    ende[2] = 5;
    ende[3] = 6;
    return dateischreiber::schreibe(weg, archiv, ende).isEmpty();
}

// A file read through QFile, so that a failure names the file and paths work on every platform.
struct DateiQuelle {
    QString name;  // entry name, for messages
    QFile datei;
    qint64 groesse = 0;
    time_t geaendert = 0;
    zip_error_t fehler;
    QString* ersterFehler;
};

void merke(DateiQuelle* q, const QString& text) {
    if (q->ersterFehler->isEmpty()) *q->ersterFehler = text;
}

zip_int64_t quelle(void* nutzer, void* daten, zip_uint64_t laenge, zip_source_cmd_t befehl) {
    auto* q = static_cast<DateiQuelle*>(nutzer);
    switch (befehl) {
        case ZIP_SOURCE_OPEN:
            if (const QString grund = dateileser::oeffne(q->datei, q->datei.fileName()); !grund.isEmpty()) {
                merke(q, QStringLiteral("Die Datei %1 konnte nicht geöffnet werden: %2")
                             .arg(inAnfuehrung(q->name), grund));
                zip_error_set(&q->fehler, ZIP_ER_OPEN, 0);
                return -1;
            }
            return 0;
        case ZIP_SOURCE_READ: {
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
        case ZIP_SOURCE_FREE:
            zip_error_fini(&q->fehler);
            delete q;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        default:
            zip_error_set(&q->fehler, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

void fortschrittRuf(zip_t*, double wert, void* nutzer) {
    const auto* f = static_cast<const Fortschritt*>(nutzer);
    (*f)(std::clamp(wert, 0.0, 1.0));
}

bool gleicheDatei(const QFileInfo& a, const QFileInfo& b) {
    if (a.absoluteFilePath() == b.absoluteFilePath()) return true;
    const QString ka = a.canonicalFilePath();
    return !ka.isEmpty() && ka == b.canonicalFilePath();
}

struct Eintrag {
    QString name;
    QFileInfo info;
    bool ordner;
};

}  // namespace

Ergebnis packeOrdner(const QString& ordner, const QString& archiv, const Fortschritt& fortschritt, int stufe,
                     const Dateiweg& weg, const QHash<QString, QString>& ersatz,
                     const std::function<bool(const QString& name)>& auslassen) {
    MerkeDateiweg(weg);
    const QFileInfo ordnerInfo(ordner);
    if (ordner.isEmpty() || !ordnerInfo.isDir())
        return fehlschlag(QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(inAnfuehrung(ordner)));
    if (archiv.isEmpty()) return fehlschlag(QStringLiteral("Es ist kein Name für das Zip-Archiv angegeben."));
    const QDir basis(ordnerInfo.absoluteFilePath());
    const QFileInfo archivInfo(archiv);

    std::vector<Eintrag> liste;
    QDirIterator it(basis.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString name = basis.relativeFilePath(fi.absoluteFilePath());
        if (fi.isDir()) {
            liste.push_back({name + u'/', fi, true});
        } else if (fi.isFile()) {  // not sockets, pipes or dangling links
            if (gleicheDatei(fi, archivInfo) || (auslassen && auslassen(name))) continue;
            if (const auto e = ersatz.constFind(name); e != ersatz.cend()) {
                if (!e->isEmpty()) liste.push_back({name, QFileInfo(*e), false});
                continue;
            }
            liste.push_back({name, fi, false});
        }
    }
    std::sort(liste.begin(), liste.end(), [](const Eintrag& a, const Eintrag& b) { return a.name < b.name; });

    if (liste.empty()) {
        if (!schreibeLeeresArchiv(archiv, weg))
            return fehlschlag(QStringLiteral("Das Zip-Archiv %1 konnte nicht geschrieben werden.")
                                  .arg(inAnfuehrung(archiv)));
        if (fortschritt) fortschritt(1.0);
        return {};
    }

    int code = 0;
    zip_t* za = zip_open(pfadBytes(archiv).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return fehlschlag(QStringLiteral("Das Zip-Archiv %1 konnte nicht angelegt werden: %2")
                              .arg(inAnfuehrung(archiv), fehlerText(code)));

    QString ersterFehler;
    auto abbruch = [&](const QString& text) {
        zip_discard(za);
        return fehlschlag(text);
    };
    for (const Eintrag& e : liste) {
        const QByteArray name = e.name.toUtf8();
        if (e.ordner) {
            if (zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return abbruch(QStringLiteral("Der Ordner %1 konnte nicht hinzugefügt werden: %2")
                                   .arg(inAnfuehrung(e.name), fehlerText(zip_get_error(za))));
            continue;
        }
        auto* q = new DateiQuelle{e.name,
                                  QFile(e.info.absoluteFilePath()),
                                  e.info.size(),
                                  time_t(e.info.lastModified().toSecsSinceEpoch()),
                                  {},
                                  &ersterFehler};
        zip_error_init(&q->fehler);
        zip_source_t* src = zip_source_function(za, quelle, q);
        if (!src) {
            zip_error_fini(&q->fehler);
            delete q;
            return abbruch(QStringLiteral("Die Datei %1 konnte nicht hinzugefügt werden: %2")
                               .arg(inAnfuehrung(e.name), fehlerText(zip_get_error(za))));
        }
        const zip_int64_t index =
            zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            return abbruch(QStringLiteral("Die Datei %1 konnte nicht hinzugefügt werden: %2")
                               .arg(inAnfuehrung(e.name), fehlerText(zip_get_error(za))));
        }
        if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(stufe)) < 0)
            return abbruch(
                QStringLiteral("Für die Datei %1 konnte die Kompression nicht eingestellt werden: %2")
                    .arg(inAnfuehrung(e.name), fehlerText(zip_get_error(za))));
    }

    if (fortschritt)
        zip_register_progress_callback_with_state(za, 0.01, fortschrittRuf, nullptr,
                                                  const_cast<Fortschritt*>(&fortschritt));
    if (zip_close(za) < 0) {
        const QString grund = ersterFehler.isEmpty()
                                  ? QStringLiteral("Das Zip-Archiv %1 konnte nicht geschrieben werden: %2")
                                        .arg(inAnfuehrung(archiv), fehlerText(zip_get_error(za)))
                                  : ersterFehler;
        zip_discard(za);
        return fehlschlag(grund);
    }
    if (fortschritt) fortschritt(1.0);
    Ergebnis ok;
    ok.anzahl = qint64(liste.size());
    return ok;
}

Ergebnis pruefeArchiv(const QString& archiv) {
    int code = 0;
    zip_t* za = zip_open(pfadBytes(archiv).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &code);
    if (!za)
        return fehlschlag(QStringLiteral("Das Zip-Archiv %1 konnte nicht geöffnet werden: %2")
                              .arg(inAnfuehrung(archiv), fehlerText(code)));
    std::unique_ptr<zip_t, void (*)(zip_t*)> halter(za, zip_discard);
    const zip_int64_t n = zip_get_num_entries(za, 0);
    std::vector<char> puffer(1 << 16);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* roh = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = roh ? QString::fromUtf8(roh) : QString::number(i + 1);
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f)
            return fehlschlag(QStringLiteral("Der Eintrag %1 konnte nicht geöffnet werden: %2")
                                  .arg(inAnfuehrung(name), fehlerText(zip_get_error(za))));
        zip_int64_t gelesen = 0;
        while ((gelesen = zip_fread(f, puffer.data(), puffer.size())) > 0) {
        }
        if (gelesen < 0) {
            const QString grund = fehlerText(zip_file_get_error(f));
            zip_fclose(f);
            return fehlschlag(
                QStringLiteral("Der Eintrag %1 ist beschädigt: %2").arg(inAnfuehrung(name), grund));
        }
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
    zip_t* za = zip_open(pfadBytes(archiv).constData(), 0, &code);
    if (!za)
        return fehlschlag(QStringLiteral("Das Zip-Archiv %1 konnte nicht geöffnet werden: %2")
                              .arg(inAnfuehrung(archiv), fehlerText(code)));
    const zip_int64_t n = zip_get_num_entries(za, 0);
    qint64 geloescht = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* roh = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!roh) continue;
        const QString name = QString::fromUtf8(roh);
        if (name.endsWith(u'/')) continue;
        const bool passt = std::any_of(endungen.begin(), endungen.end(), [&](const QString& e) {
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
    if (geloescht == 0) {
        zip_discard(za);
        return {};
    }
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

QStringList eintraege(const QString& archiv) {
    int code = 0;
    zip_t* za = zip_open(pfadBytes(archiv).constData(), ZIP_RDONLY, &code);
    if (!za) return {};
    QStringList namen;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* roh = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (roh) namen << QString::fromUtf8(roh);
    }
    zip_discard(za);
    return namen;
}

}  // namespace ziparchiv
