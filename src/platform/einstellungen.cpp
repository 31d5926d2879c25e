#include "platform/einstellungen.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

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
};

struct Speicher {
    QString wurzel;                    // empty: the default folder
    std::map<QString, Datei> dateien;  // by file path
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

// The cached file of the application; read again when another process has changed it on disk.
Datei& dateiVon(const QString& anwendung, QString* pfadAus = nullptr) {
    const QString pfad = dateipfad(anwendung);
    if (pfadAus) *pfadAus = pfad;
    Datei& d = speicher().dateien[pfad];
    if (!d.s) {
        d.s = std::make_unique<QSettings>(pfad, QSettings::IniFormat);
        merkeStand(d, pfad);
    } else {
        const Stand st = standVon(pfad);
        if (st.vorhanden != d.vorhanden || st.groesse != d.groesse || st.zeit != d.zeit) {
            d.s->sync();
            merkeStand(d, pfad);
        }
    }
    return d;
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

// Writes the pending change to disk. On failure the change is taken back in memory, the file is dropped from
// the cache (QSettings keeps its first error) and the error is thrown.
template <typename Ruecknahme>
void schreibeDurch(const QString& pfad, Datei& d, Ruecknahme ruecknahme, const QString& meldung) {
    // A new file is made readable for its user only before anything is written into it: the settings store
    // writes a temporary file with the permissions of the existing one and renames it over it.
    if (!QFileInfo::exists(pfad)) {
        QFile neu(pfad);
        if (neu.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            neu.close();
            QFile::setPermissions(pfad, nurBenutzerDatei);
        }
    }
    d.s->sync();
    if (d.s->status() == QSettings::NoError) {
        setzeRechte(pfad, nurBenutzerDatei);
        merkeStand(d, pfad);
        return;
    }
    ruecknahme(*d.s);
    speicher().dateien.erase(pfad);
    throw std::runtime_error(meldung.toStdString());
}

// A file whose QSettings met an error (e.g. while reading) is opened afresh before writing.
Datei& dateiZumSchreiben(const QString& anwendung, QString& pfad) {
    Datei* d = &dateiVon(anwendung, &pfad);
    if (d->s->status() != QSettings::NoError) {
        speicher().dateien.erase(pfad);
        d = &dateiVon(anwendung, &pfad);
    }
    sichereOrdner();
    return *d;
}

}  // namespace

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
    QSettings& s = *dateiVon(anwendung).s;
    const Adresse a = suche(s, abschnitt, schluessel);
    if (!a.vorhanden) return std::nullopt;
    return alsText(s.value(a.voll()));
}

void schreibe(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
              const QString& wert) {
    schreibe(anwendung, abschnitt, QList<Eintrag>{{schluessel, wert}});
}

void schreibe(const QString& anwendung, const QString& abschnitt, const QList<Eintrag>& werte) {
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
    for (const Eintrag& e : werte) {
        const Adresse a = suche(*d.s, abschnitt, e.first);
        const QString voll = a.voll();
        alte.push_back({voll, a.vorhanden ? std::optional<QVariant>(d.s->value(voll)) : std::nullopt});
        d.s->setValue(voll, e.second);
    }
    const QString schluessel =
        werte.size() == 1 ? werte.front().first : werte.front().first + QStringLiteral(" …");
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
            .arg(schluessel, abschnitt, QDir::toNativeSeparators(pfad)));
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
    return dateiVon(anwendung).s->childGroups();
}

QStringList schluessel(const QString& anwendung, const QString& abschnittRoh) {
    QSettings& s = *dateiVon(anwendung).s;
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
