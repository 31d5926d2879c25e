#include "platform/einstellungen.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariant>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/dateileser.h"

namespace einstellungen {
namespace {

constexpr QFileDevice::Permissions nurBenutzerDatei = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions nurBenutzerOrdner =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Sets the permissions when they differ (the current user's bits that Qt adds are not compared).
void setzeRechte(const QString& pfad, QFileDevice::Permissions rechte) {
    constexpr QFileDevice::Permissions benutzerBits =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    if ((QFile::permissions(pfad) & ~benutzerBits) != rechte) QFile::setPermissions(pfad, rechte);
}

// One settings file with the state of the disk file when it was last read or written.
struct Datei {
    std::unique_ptr<QSettings> s;
    bool vorhanden = false;
    qint64 groesse = -1;
    qint64 zeit = 0;
    bool unlesbar = false;  // exists but cannot be read: reads as empty
    QString kopie;          // the copy kept of an unreadable file
};

struct Speicher {
    QString wurzel;                    // empty: the default folder
    std::map<QString, Datei> dateien;  // by file path
    Meldeweg meldeweg;
};

Speicher& speicher() {
    static Speicher s;
    return s;
}

struct Stand {
    bool vorhanden;
    qint64 groesse;
    qint64 zeit;
};

Stand standVon(const QString& pfad) {
    const QFileInfo fi(pfad);
    if (!fi.exists()) return {false, -1, 0};
    return {true, fi.size(), fi.lastModified().toMSecsSinceEpoch()};
}

void merkeStand(Datei& d, const QString& pfad) {
    const Stand st = standVon(pfad);
    d.vorhanden = st.vorhanden;
    d.groesse = st.groesse;
    d.zeit = st.zeit;
}

// Why an existing file cannot be read; nothing when it can (or is missing). The store writes text only, with
// every control character escaped and every section name closed, so anything else means the file is damaged.
// (QSettings' own status cannot tell: it keeps a parsed file per name and does not read an unchanged one
// again.)
std::optional<QString> unlesbarWeil(const QString& pfad) {
    const QFileInfo info(pfad);
    if (!info.exists()) return std::nullopt;
    if (info.isDir()) return QStringLiteral("an ihrer Stelle liegt ein Ordner");
    // Only a regular file is read (a pipe in its place would never end).
    QFile f;
    if (const QString grund = dateileser::oeffne(f, pfad); !grund.isEmpty()) {
        if (info.isFile()) return QStringLiteral("der Zugriff auf die Datei wird verweigert");
        return QStringLiteral("an ihrer Stelle liegt keine gewöhnliche Datei");
    }
    const QByteArray inhalt = f.readAll();
    for (const char c : inhalt) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            return QStringLiteral("die Datei ist beschädigt, sie enthält keinen lesbaren Text");
    }
    for (const QByteArray& zeile : inhalt.split('\n')) {
        const QByteArray z = zeile.trimmed();
        if (z.startsWith('[') && !z.contains(']'))
            return QStringLiteral("die Datei ist beschädigt, ihr Aufbau ist fehlerhaft");
    }
    return std::nullopt;
}

// Keeps a copy of the unreadable file beside it: "<file>.defekt", or "<file>.<n>.defekt" when that name holds
// other content. A copy that equals the file already is taken (schonDa: it was reported when it was made).
// "" when no copy can be made.
QString sichereKopie(const QString& pfad, bool& schonDa) {
    schonDa = false;
    const std::optional<QByteArray> gelesen = dateileser::lies(pfad);
    if (!gelesen) return {};
    const QByteArray& inhalt = *gelesen;
    for (int n = 1; n < 100; ++n) {
        const QString kopie =
            pfad + (n == 1 ? QString() : u'.' + QString::number(n)) + QStringLiteral(".defekt");
        QFile k(kopie);
        if (QFileInfo::exists(kopie)) {
            if (dateileser::lies(kopie) == inhalt) {
                schonDa = true;
                return kopie;
            }
            continue;
        }
        // Readable for its user only before anything is written into it, like the settings themselves.
        if (!k.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return {};
        k.setPermissions(nurBenutzerDatei);
        const bool geschrieben = k.write(inhalt) == inhalt.size() && k.flush();
        k.close();
        if (!geschrieben || k.error() != QFileDevice::NoError) {
            k.remove();
            return {};
        }
        return kopie;
    }
    return {};
}

// (Re)reads the file; an unreadable one is marked, copied, and returned for reporting unless its copy was
// made earlier.
std::optional<UnlesbareDatei> lade(Datei& d, const QString& pfad) {
    d.s.reset();
    d.s = std::make_unique<QSettings>(pfad, QSettings::IniFormat);
    merkeStand(d, pfad);
    d.unlesbar = false;
    d.kopie.clear();
    const std::optional<QString> grund = unlesbarWeil(pfad);
    if (!grund) return std::nullopt;
    d.unlesbar = true;
    bool schonGemeldet = false;
    d.kopie = sichereKopie(pfad, schonGemeldet);
    if (schonGemeldet) return std::nullopt;
    return UnlesbareDatei{QDir::toNativeSeparators(pfad), QDir::toNativeSeparators(d.kopie), *grund};
}

// The cached file of the application; read again when another process has changed it on disk.
Datei& dateiVon(const QString& anwendung, QString* pfadAus = nullptr) {
    const QString pfad = dateipfad(anwendung);
    if (pfadAus) *pfadAus = pfad;
    Datei& d = speicher().dateien[pfad];
    if (d.s) {
        const Stand st = standVon(pfad);
        if (st.vorhanden == d.vorhanden && st.groesse == d.groesse && st.zeit == d.zeit) return d;
    }
    const std::optional<UnlesbareDatei> unlesbar = lade(d, pfad);
    const Meldeweg weg = speicher().meldeweg;
    if (!unlesbar || !weg) return d;
    weg(*unlesbar);
    // The report may have shown a window: the cache is looked up again.
    return speicher().dateien[pfad];
}

QString abschnittsname(const QString& abschnitt) {
    if (abschnitt.compare(QLatin1String("zavevoz"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Deduziz");
    return abschnitt;
}

// The stored spelling of a name: the exact one when present, else the first that differs only in case.
std::optional<QString> finde(const QStringList& namen, const QString& gesucht) {
    if (namen.contains(gesucht)) return gesucht;
    for (const QString& n : namen)
        if (n.compare(gesucht, Qt::CaseInsensitive) == 0) return n;
    return std::nullopt;
}

QString pfadImSpeicher(const QString& gruppe, const QString& schluessel) {
    return gruppe.isEmpty() ? schluessel : gruppe + QLatin1Char('/') + schluessel;
}

// Group and key as stored (or, when missing, the caller's spelling) and whether the key exists.
struct Adresse {
    QString gruppe;
    QString schluessel;
    bool vorhanden = false;
    QString voll() const { return pfadImSpeicher(gruppe, schluessel); }
};

Adresse suche(QSettings& s, const QString& abschnittRoh, const QString& schluessel) {
    Adresse a{abschnittsname(abschnittRoh), schluessel, false};
    if (s.contains(a.voll())) {
        a.vorhanden = true;
        return a;
    }
    if (!a.gruppe.isEmpty()) {
        const auto gruppe = finde(s.childGroups(), a.gruppe);
        if (!gruppe) return a;
        a.gruppe = *gruppe;
    }
    s.beginGroup(a.gruppe);
    const auto gefunden = finde(s.childKeys(), schluessel);
    s.endGroup();
    if (gefunden) {
        a.schluessel = *gefunden;
        a.vorhanden = true;
    }
    return a;
}

QString alsText(const QVariant& v) {
    // A hand-edited value with an unquoted comma reads back as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1String(", "));
    return v.toString();
}

void sichereOrdner() {
    const QString ordner = wurzel();
    QDir().mkpath(ordner);
    setzeRechte(ordner, nurBenutzerOrdner);
}

// A second name of the same file beside it (a hard link: it takes no room on the disk). "" when the file
// system has no such names.
QString zweiterName(const QString& pfad, const char* endung) {
    const QString name = pfad + QLatin1String(endung);
    std::error_code fehler;
    const std::filesystem::path ziel = name.toStdWString();
    std::filesystem::remove(ziel, fehler);  // left by an earlier run that ended in between
    std::filesystem::create_hard_link(pfad.toStdWString(), ziel, fehler);
    return fehler ? QString() : name;
}

void entferneName(const QString& name) {
    std::error_code fehler;
    if (!name.isEmpty()) std::filesystem::remove(name.toStdWString(), fehler);
}

// Whether the file on disk holds every key of `s` with its value. The settings store takes a write the disk
// cut short (a full disk, a file-size limit) for success and puts the cut file in place, so the file is read
// back under a second name (a name of its own is read from the disk, not from the store's cache).
bool vollstaendig(const QString& pfad, QSettings& s) {
    // A name of its own for every check: the settings store keeps what it read of a file by the file's name
    // and reads it again only when its size or time changed, which two writes within one tick do not show.
    static quint64 pruefung = 0;
    const QByteArray endung = ".pruefen~" + QByteArray::number(++pruefung);
    const QString name = zweiterName(pfad, endung.constData());
    QByteArray kopie;
    QString pruefpfad = name;
    std::unique_ptr<QTemporaryDir> ordner;
    if (name.isEmpty()) {
        // Without hard links the bytes are read back through a copy in a folder of its own.
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) return false;
        kopie = f.readAll();
        ordner = std::make_unique<QTemporaryDir>();
        if (!ordner->isValid()) return false;
        pruefpfad = ordner->filePath(QStringLiteral("pruefen.ini"));
        QFile k(pruefpfad);
        if (!k.open(QIODevice::WriteOnly) || k.write(kopie) != kopie.size() || !k.flush()) return false;
    }
    bool gleich = true;
    {
        const QSettings gelesen(pruefpfad, QSettings::IniFormat);
        const QStringList erwartet = s.allKeys();
        gleich = gelesen.status() == QSettings::NoError && gelesen.allKeys().size() == erwartet.size();
        for (int i = 0; gleich && i < erwartet.size(); ++i)
            gleich = gelesen.value(erwartet[i]) == s.value(erwartet[i]);
    }
    entferneName(name);
    return gleich;
}

// Puts the old file (kept under a second name, or its bytes) back in place; a file that was not there goes.
void stelleWiederHer(const QString& pfad, const QString& alterName, const std::optional<QByteArray>& alt) {
    std::error_code fehler;
    if (!alterName.isEmpty()) {
        std::filesystem::rename(alterName.toStdWString(), pfad.toStdWString(), fehler);
        if (!fehler) return;
    }
    if (!alt) {
        QFile::remove(pfad);
        return;
    }
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(*alt);
}

// Writes the pending change to disk, whole or not at all. On failure the old file is put back, the change is
// taken back in memory, the file is dropped from the cache (QSettings keeps its first error) and the error is
// thrown.
template <typename Ruecknahme>
void schreibeDurch(const QString& pfad, Datei& d, Ruecknahme ruecknahme, const QString& meldung) {
    // A new file is made readable for its user only before anything is written into it: the settings store
    // writes a temporary file with the permissions of the existing one and renames it over it.
    const bool vorhanden = QFileInfo::exists(pfad);
    if (!vorhanden) {
        QFile neu(pfad);
        if (neu.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            neu.close();
            QFile::setPermissions(pfad, nurBenutzerDatei);
        }
    }
    // The old file stays reachable under a second name until the new one has been read back whole (without
    // such names, its bytes are kept).
    const QString alterName = vorhanden ? zweiterName(pfad, ".vorher~") : QString();
    std::optional<QByteArray> alt;
    if (vorhanden && alterName.isEmpty()) {
        QFile f(pfad);
        if (f.open(QIODevice::ReadOnly)) alt = f.readAll();
    }
    d.s->sync();
    const bool geschrieben = d.s->status() == QSettings::NoError;
    if (geschrieben && vollstaendig(pfad, *d.s)) {
        entferneName(alterName);
        setzeRechte(pfad, nurBenutzerDatei);
        merkeStand(d, pfad);
        return;
    }
    ruecknahme(*d.s);
    // Dropping the store's object may write once more: the old file is put back after it.
    speicher().dateien.erase(pfad);
    stelleWiederHer(pfad, alterName, alt);
    entferneName(alterName);
    throw std::runtime_error(
        (meldung + (geschrieben
                        ? QStringLiteral("\nDer Datenträger hat nicht alles angenommen (ist er voll?); die "
                                         "vorhandene Datei ist unverändert.")
                        : QString()))
            .toStdString());
}

// A file whose QSettings met an error (e.g. while reading) is opened afresh before writing. An unreadable
// file is replaced by a new one once its copy is kept; without a copy the write is refused.
Datei& dateiZumSchreiben(const QString& anwendung, QString& pfad) {
    Datei* d = &dateiVon(anwendung, &pfad);
    if (d->unlesbar) {
        const QString anzeige = QDir::toNativeSeparators(pfad);
        if (d->kopie.isEmpty())
            throw std::runtime_error(
                QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht gelesen werden; ohne "
                               "Kopie wird sie nicht überschrieben.")
                    .arg(anzeige)
                    .toStdString());
        speicher().dateien.erase(pfad);
        if (!QFile::remove(pfad))
            throw std::runtime_error(QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht ersetzt werden.")
                                         .arg(anzeige)
                                         .toStdString());
        d = &dateiVon(anwendung, &pfad);
    } else if (d->s->status() != QSettings::NoError) {
        speicher().dateien.erase(pfad);
        d = &dateiVon(anwendung, &pfad);
    }
    sichereOrdner();
    return *d;
}

}  // namespace

QString UnlesbareDatei::meldung() const {
    QString text =
        QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht gelesen werden: %2.").arg(datei, grund);
    if (!kopie.isEmpty())
        text += QStringLiteral("\nEine Kopie der Datei wurde als \"%1\" aufbewahrt.").arg(kopie);
    else
        text += QStringLiteral(
            "\nEine Kopie der Datei konnte nicht angelegt werden; die Datei bleibt unverändert.");
    return text +
           QStringLiteral(
               "\n\nDie Einstellungen dieser Datei werden nicht verwendet: das Programm arbeitet weiter, als "
               "wären sie nicht vorhanden.");
}

void setzeMeldeweg(Meldeweg weg) {
    speicher().meldeweg = std::move(weg);
}

void setzeWurzel(const QString& ordner) {
    speicher().dateien.clear();
    speicher().wurzel = ordner;
}

QString wurzel() {
    if (!speicher().wurzel.isEmpty()) return speicher().wurzel;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tovik");
}

QString dateipfad(const QString& anwendung) {
    // Case-folded, and nothing that could leave the folder or differ between file systems.
    const QByteArray name =
        anwendung.toCaseFolded().toUtf8().toPercentEncoding(QByteArray(), QByteArray(".~"));
    return QDir(wurzel()).filePath(QString::fromLatin1(name) + QStringLiteral(".ini"));
}

std::optional<QString> lies(const QString& anwendung, const QString& abschnitt, const QString& schluessel) {
    Datei& d = dateiVon(anwendung);
    if (d.unlesbar) return std::nullopt;
    QSettings& s = *d.s;
    const Adresse a = suche(s, abschnitt, schluessel);
    if (!a.vorhanden) return std::nullopt;
    return alsText(s.value(a.voll()));
}

void schreibe(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
              const QString& wert) {
    schreibe(anwendung, abschnitt, QList<Eintrag>{{schluessel, wert}});
}

void schreibe(const QString& anwendung, const QString& abschnitt, const QList<Eintrag>& werte) {
    QList<Abschnittseintrag> alle;
    alle.reserve(werte.size());
    for (const Eintrag& e : werte) alle.append({abschnitt, e.first, e.second});
    schreibe(anwendung, alle);
}

void schreibe(const QString& anwendung, const QList<Abschnittseintrag>& werte) {
    if (werte.isEmpty()) return;
    QString pfad;
    Datei& d = dateiZumSchreiben(anwendung, pfad);
    // Each key under its stored spelling, with its old value for taking the group back.
    struct Alt {
        QString voll;
        std::optional<QVariant> wert;
    };
    std::vector<Alt> alte;
    alte.reserve(std::size_t(werte.size()));
    for (const Abschnittseintrag& e : werte) {
        const Adresse a = suche(*d.s, e.abschnitt, e.schluessel);
        const QString voll = a.voll();
        alte.push_back({voll, a.vorhanden ? std::optional<QVariant>(d.s->value(voll)) : std::nullopt});
        d.s->setValue(voll, e.wert);
    }
    const QString schluessel =
        werte.size() == 1 ? werte.front().schluessel : werte.front().schluessel + QStringLiteral(" …");
    QStringList abschnitte;
    for (const Abschnittseintrag& e : werte)
        if (!abschnitte.contains(e.abschnitt, Qt::CaseInsensitive)) abschnitte << e.abschnitt;
    schreibeDurch(
        pfad, d,
        [&](QSettings& s) {
            for (auto it = alte.rbegin(); it != alte.rend(); ++it) {
                if (it->wert)
                    s.setValue(it->voll, *it->wert);
                else
                    s.remove(it->voll);
            }
        },
        QStringLiteral("Die Einstellung \"%1\" (Abschnitt \"%2\") konnte nicht in \"%3\" gespeichert werden.")
            .arg(schluessel, abschnitte.join(QStringLiteral("\", \"")), QDir::toNativeSeparators(pfad)));
}

void entferne(const QString& anwendung, const QString& abschnitt, const QString& schluessel) {
    QString pfad;
    Datei& d = dateiZumSchreiben(anwendung, pfad);
    const Adresse a = suche(*d.s, abschnitt, schluessel);
    if (!a.vorhanden) return;
    const QString voll = a.voll();
    const QVariant alt = d.s->value(voll);
    d.s->remove(voll);
    schreibeDurch(
        pfad, d, [&](QSettings& s) { s.setValue(voll, alt); },
        QStringLiteral("Die Einstellung \"%1\" (Abschnitt \"%2\") konnte nicht aus \"%3\" entfernt werden.")
            .arg(schluessel, abschnitt, QDir::toNativeSeparators(pfad)));
}

QStringList abschnitte(const QString& anwendung) {
    Datei& d = dateiVon(anwendung);
    return d.unlesbar ? QStringList() : d.s->childGroups();
}

QStringList schluessel(const QString& anwendung, const QString& abschnittRoh) {
    Datei& d = dateiVon(anwendung);
    if (d.unlesbar) return {};
    QSettings& s = *d.s;
    QString gruppe = abschnittsname(abschnittRoh);
    if (!gruppe.isEmpty()) {
        const auto gefunden = finde(s.childGroups(), gruppe);
        if (!gefunden) return {};
        gruppe = *gefunden;
    }
    s.beginGroup(gruppe);
    const QStringList liste = s.childKeys();
    s.endGroup();
    return liste;
}

}  // namespace einstellungen
