#include "platform/einstellungen.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/dateileser.h"
#include "platform/dateisperre.h"
#include "platform/textzeilen.h"

namespace dateiweg {
const Dateiweg Einstellungsdatei{"Einstellungsdatei", Dateirichtung::Export, "", Dateizweck::Eigen};
}  // namespace dateiweg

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

// --- One line ---

enum class Art { Sonstiges, Abschnitt, Wert };

// What a line says, and the section it stands in.
struct Zeileninhalt {
    Art art = Art::Sonstiges;
    QString name;              // Abschnitt: the section as written; Wert: the key (percent-encoding undone)
    QString wert;              // Wert: the value
    qsizetype wertAnfang = 0;  // Wert: where the value's text begins in the line (after "=" and blanks)
    QString abschnitt;         // the section the line stands in, as its line names it ("" before the first)
    QString abschnittKey;      // the same, compared ("" for no section)
    QString schluesselKey;     // Wert: the key, compared
};

bool istLeer(QChar c) {
    return c == u' ' || c == u'\t';
}

// Undoes the percent-encoding of names that earlier versions wrote ("W%E4hrung", "%U20AC").
QString namenstext(const QString& roh) {
    if (!roh.contains(u'%')) return roh;
    QString aus;
    for (qsizetype i = 0; i < roh.size(); ++i) {
        bool ok = false;
        if (roh[i] == u'%' && i + 5 < roh.size() && roh[i + 1] == u'U') {
            const uint c = QStringView(roh).sliced(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                aus.append(QChar(char16_t(c)));
                i += 5;
                continue;
            }
        }
        if (roh[i] == u'%' && i + 2 < roh.size()) {
            const uint c = QStringView(roh).sliced(i + 1, 2).toUInt(&ok, 16);
            if (ok) {
                aus.append(QChar(char16_t(c)));
                i += 2;
                continue;
            }
        }
        aus.append(roh[i]);
    }
    return aus;
}

// The section name by which a caller or a line names it, compared: "zavevoz" is "Deduziz".
QString abschnittsname(const QString& abschnitt) {
    if (abschnitt.compare(QLatin1String("zavevoz"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Deduziz");
    return abschnitt;
}

QString vergleichsname(const QString& name) {
    return abschnittsname(name).toCaseFolded();
}

// The section a header line names: "[General]" holds the keys of no section, "[%General]" is "General".
QString kopfname(const QString& roh) {
    if (roh.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return QString();
    if (roh.compare(QLatin1String("%General"), Qt::CaseInsensitive) == 0) return roh.mid(1);
    return namenstext(roh);
}

int hexziffer(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// A text in quotes with its escapes read, or nothing when it is no such text (a quote or backslash that
// stands for itself).
std::optional<QString> ohneEscapes(QStringView innen) {
    QString aus;
    aus.reserve(innen.size());
    for (qsizetype i = 0; i < innen.size(); ++i) {
        const QChar c = innen[i];
        if (c == u'"') return std::nullopt;
        if (c != u'\\') {
            aus.append(c);
            continue;
        }
        if (++i >= innen.size()) return std::nullopt;
        switch (innen[i].unicode()) {
            case u'\\':
            case u'"':
            case u'\'':
            case u'?':
                aus.append(innen[i]);
                break;
            case u'n':
                aus.append(u'\n');
                break;
            case u'r':
                aus.append(u'\r');
                break;
            case u't':
                aus.append(u'\t');
                break;
            case u'a':
                aus.append(u'\a');
                break;
            case u'b':
                aus.append(u'\b');
                break;
            case u'f':
                aus.append(u'\f');
                break;
            case u'v':
                aus.append(u'\v');
                break;
            case u'0':
                aus.append(QChar(0));
                break;
            case u'x': {
                qsizetype n = 0;
                uint zeichen = 0;
                while (n < 4 && i + 1 < innen.size()) {
                    const int ziffer = hexziffer(innen[i + 1]);
                    if (ziffer < 0) break;
                    zeichen = zeichen * 16 + uint(ziffer);
                    ++i;
                    ++n;
                }
                if (n == 0) return std::nullopt;
                aus.append(QChar(char16_t(zeichen)));
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return aus;
}

Zeileninhalt analysiere(const QString& text) {
    Zeileninhalt e;
    qsizetype i = 0;
    while (i < text.size() && istLeer(text[i])) ++i;
    if (i == text.size() || text[i] == u';' || text[i] == u'#') return e;
    if (text[i] == u'[') {
        const qsizetype zu = text.indexOf(u']', i);
        if (zu < 0) return e;
        e.art = Art::Abschnitt;
        e.name = text.sliced(i + 1, zu - i - 1).trimmed();
        return e;
    }
    const qsizetype gleich = text.indexOf(u'=', i);
    if (gleich < 0) return e;
    const QString name = text.sliced(i, gleich - i).trimmed();
    if (name.isEmpty()) return e;
    e.art = Art::Wert;
    e.name = namenstext(name);
    e.schluesselKey = e.name.toCaseFolded();
    e.wertAnfang = gleich + 1;
    while (e.wertAnfang < text.size() && istLeer(text[e.wertAnfang])) ++e.wertAnfang;
    e.wert = wertAusText(QStringView(text).sliced(gleich + 1));
    return e;
}

bool istHalbesZeichen(QStringView text, qsizetype i) {
    if (text[i].isHighSurrogate()) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (text[i].isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

// --- One file ---

// What tells a file changed on disk: its size, its modification and change times and its file number (a
// file replaced by another, as every write here and many editors do it, has a new one even when size and
// times agree on a share's coarse clock).
struct Stand {
    bool vorhanden = false;
    qint64 groesse = -1;
    qint64 zeit = 0;     // modification time
    qint64 wechsel = 0;  // change time
    qint64 kennung = 0;  // file number

    bool operator==(const Stand&) const = default;
};

struct Datei {
    bool gelesen = false;
    Stand stand;            // of the file as last read or written
    bool unlesbar = false;  // exists but cannot be read: reads as empty
    QString kopie;          // the copy kept of an unreadable file
    textzeilen::Textdatei text;
    std::vector<Zeileninhalt> eintraege;    // one per line
    QHash<QString, qsizetype> letzteZeile;  // section and key compared → the key's last line
};

QString suchname(const QString& abschnittKey, const QString& schluesselKey) {
    return abschnittKey + QChar(0) + schluesselKey;
}

// Reads every line of the text again and which section each stands in.
void ordne(Datei& d) {
    d.eintraege.clear();
    d.letzteZeile.clear();
    d.eintraege.reserve(d.text.zeilen.size());
    QString abschnitt, abschnittKey;
    for (const textzeilen::Zeile& z : d.text.zeilen) {
        Zeileninhalt e = analysiere(z.text);
        if (e.art == Art::Abschnitt) {
            abschnitt = kopfname(e.name);
            abschnittKey = vergleichsname(abschnitt);
        }
        e.abschnitt = abschnitt;
        e.abschnittKey = abschnittKey;
        if (e.art == Art::Wert)
            d.letzteZeile.insert(suchname(abschnittKey, e.schluesselKey), qsizetype(d.eintraege.size()));
        d.eintraege.push_back(std::move(e));
    }
}

struct Speicher {
    QString wurzel;                    // empty: the default folder
    std::map<QString, Datei> dateien;  // by file path
    Meldeweg meldeweg;
    // By file path: each key's value as this process last read or wrote it (nothing: missing then).
    std::map<QString, QHash<QString, std::optional<QString>>> gesehen;
    // While a write holds a file's lock, an unreadable file is told after the lock is given back.
    int gesperrt = 0;
    std::optional<UnlesbareDatei> aufgeschoben;
};

Speicher& speicher() {
    static Speicher s;
    return s;
}

Stand standVon(const QString& pfad) {
#ifndef Q_OS_WIN
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0) return {};
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return {true, qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim), qint64(st.st_ino)};
#else
    const QFileInfo fi(pfad);
    if (!fi.exists()) return {};
    return {true, fi.size(), fi.lastModified().toMSecsSinceEpoch(), 0, 0};
#endif
}

void merkeStand(Datei& d, const QString& pfad) {
    d.stand = standVon(pfad);
}

// Why the bytes of a file are no settings text; nothing when they are. Control characters other than tab and
// line ends mean a damaged file, and so does a section line without its closing bracket (the keys below it
// would be taken for another section's).
std::optional<QString> keinTextWeil(const textzeilen::Textdatei& t) {
    for (const textzeilen::Zeile& z : t.zeilen)
        for (const QChar c : z.text)
            if (c.unicode() < 0x20 && c != u'\t')
                return QStringLiteral("die Datei ist beschädigt, sie enthält keinen lesbaren Text");
    for (const textzeilen::Zeile& z : t.zeilen) {
        const QString zeile = z.text.trimmed();
        if (zeile.startsWith(u'[') && !zeile.contains(u']'))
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
    // Written whole under a name of this process's own, then given its name only where no file of that name
    // is: another login copying the same file at the same moment never meets half a copy, nor replaces one.
    QString zwischen;
    const auto raeumeAuf = qScopeGuard([&zwischen] {
        if (!zwischen.isEmpty()) QFile::remove(zwischen);
    });
    for (int n = 1; n < 100; ++n) {
        const QString kopie =
            pfad + (n == 1 ? QString() : u'.' + QString::number(n)) + QStringLiteral(".defekt");
        if (QFileInfo::exists(kopie)) {
            if (dateileser::lies(kopie) == inhalt) {
                schonDa = true;
                return kopie;
            }
            continue;
        }
        if (zwischen.isEmpty()) {
            dateischreiber::raeumeReste(kopie);
            zwischen = dateischreiber::zwischenname(kopie);
            QFile k(zwischen);
            // Readable for its user only before anything is written into it, like the settings themselves.
            if (!k.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                zwischen.clear();
                return {};
            }
            k.setPermissions(nurBenutzerDatei);
            const bool geschrieben = k.write(inhalt) == inhalt.size() && k.flush();
            k.close();
            if (!geschrieben || k.error() != QFileDevice::NoError) return {};
        }
        if (QFile::rename(zwischen, kopie)) {
            zwischen.clear();
            return kopie;
        }
        if (!QFileInfo::exists(kopie)) return {};
        --n;  // made meanwhile by another process: looked at again
    }
    return {};
}

// (Re)reads the file; an unreadable one is marked, copied, and returned for reporting unless its copy was
// made earlier.
std::optional<UnlesbareDatei> lade(Datei& d, const QString& pfad) {
    d = Datei{};
    d.gelesen = true;
    merkeStand(d, pfad);
    const QFileInfo info(pfad);
    if (!info.exists()) return std::nullopt;
    std::optional<QString> grund;
    if (info.isDir()) {
        grund = QStringLiteral("an ihrer Stelle liegt ein Ordner");
    } else {
        // Only a regular file is read (a pipe in its place would never end).
        QFile f;
        if (const QString fehler = dateileser::oeffne(f, pfad); !fehler.isEmpty()) {
            grund = info.isFile() ? QStringLiteral("der Zugriff auf die Datei wird verweigert")
                                  : QStringLiteral("an ihrer Stelle liegt keine gewöhnliche Datei");
        } else {
            d.text = textzeilen::zerlege(f.readAll());
            grund = keinTextWeil(d.text);
        }
    }
    if (!grund) {
        ordne(d);
        return std::nullopt;
    }
    d.text = textzeilen::Textdatei{};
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
    if (d.gelesen) {
        const Stand st = standVon(pfad);
        if (st == d.stand) return d;
    }
    const std::optional<UnlesbareDatei> unlesbar = lade(d, pfad);
    const Meldeweg weg = speicher().meldeweg;
    if (!unlesbar || !weg) return d;
    if (speicher().gesperrt > 0) {
        speicher().aufgeschoben = *unlesbar;
        return d;
    }
    weg(*unlesbar);
    // The report may have shown a window: the cache is looked up again.
    return speicher().dateien[pfad];
}

void sichereOrdner() {
    const QString ordner = wurzel();
    QDir().mkpath(ordner);
    setzeRechte(ordner, nurBenutzerOrdner);
}

// --- Changing the lines ---

// A new line at `stelle`, ended like the file's lines; the line before it gets a line end when it had none
// (the file's last line).
void fuegeEin(Datei& d, qsizetype stelle, const QString& text) {
    auto& zeilen = d.text.zeilen;
    if (stelle > 0 && textzeilen::endeVon(zeilen[std::size_t(stelle - 1)]).isEmpty()) {
        textzeilen::Zeile& davor = zeilen[std::size_t(stelle - 1)];
        davor = textzeilen::baueZeile(davor.text, davor.kodierung, d.text.zeilenende);
    }
    zeilen.insert(zeilen.begin() + stelle, textzeilen::baueZeile(text, d.text.kodierung, d.text.zeilenende));
}

// The header of a new section ("General" escaped: "[General]" holds the keys of no section).
QString kopfzeile(const QString& abschnitt) {
    const QString name = abschnittsname(abschnitt);
    return u'[' + (name.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? u'%' + name : name) +
           u']';
}

void setze(Datei& d, const QString& abschnitt, const QString& schluessel, const QString& wert) {
    const QString abschnittKey = vergleichsname(abschnitt);
    const QString wertText = textFuerWert(wert);
    auto& zeilen = d.text.zeilen;
    if (const auto it = d.letzteZeile.constFind(suchname(abschnittKey, schluessel.toCaseFolded()));
        it != d.letzteZeile.cend()) {
        // The key's last line: its name and what stands before the value stay as written, and the whole
        // line when it holds the value already (in whatever form it was written).
        textzeilen::Zeile& z = zeilen[std::size_t(*it)];
        Zeileninhalt& e = d.eintraege[std::size_t(*it)];
        if (e.wert == wert) return;
        z = textzeilen::baueZeile(z.text.left(e.wertAnfang) + wertText, z.kodierung, textzeilen::endeVon(z));
        // The same key in the same place: only its value is new.
        e.wert = wert;
        return;
    }
    const QString zeile = schluessel + u'=' + wertText;
    // After the last value of the section (its last block), else after its last header.
    qsizetype letzterWert = -1, letzterKopf = -1, ersterKopf = -1;
    for (qsizetype i = 0; i < qsizetype(d.eintraege.size()); ++i) {
        const Zeileninhalt& e = d.eintraege[std::size_t(i)];
        if (e.art == Art::Abschnitt && ersterKopf < 0) ersterKopf = i;
        if (e.abschnittKey != abschnittKey) continue;
        if (e.art == Art::Abschnitt) letzterKopf = i;
        if (e.art == Art::Wert && (letzterKopf < 0 || i > letzterKopf)) letzterWert = i;
    }
    if (letzterWert >= 0 && letzterWert > letzterKopf) {
        fuegeEin(d, letzterWert + 1, zeile);
    } else if (letzterKopf >= 0) {
        fuegeEin(d, letzterKopf + 1, zeile);
    } else if (abschnittKey.isEmpty()) {
        // No section: before the first header.
        fuegeEin(d, ersterKopf >= 0 ? ersterKopf : qsizetype(zeilen.size()), zeile);
    } else {
        // A new section at the end, after a blank line.
        if (!zeilen.empty() && !zeilen.back().text.trimmed().isEmpty())
            fuegeEin(d, qsizetype(zeilen.size()), QString());
        fuegeEin(d, qsizetype(zeilen.size()), kopfzeile(abschnitt));
        fuegeEin(d, qsizetype(zeilen.size()), zeile);
    }
    ordne(d);
}

bool entferneZeilen(Datei& d, const QString& abschnitt, const QString& schluessel) {
    const QString abschnittKey = vergleichsname(abschnitt), schluesselKey = schluessel.toCaseFolded();
    bool entfernt = false;
    for (qsizetype i = qsizetype(d.eintraege.size()) - 1; i >= 0; --i) {
        const Zeileninhalt& e = d.eintraege[std::size_t(i)];
        if (e.art != Art::Wert || e.abschnittKey != abschnittKey || e.schluesselKey != schluesselKey)
            continue;
        d.text.zeilen.erase(d.text.zeilen.begin() + i);
        entfernt = true;
    }
    if (entfernt) ordne(d);
    return entfernt;
}

// Refuses a name the file cannot hold as a line of its own.
void pruefeName(const QString& name, bool abschnitt) {
    const QString t = name.trimmed();
    bool gut = t == name && (abschnitt || !t.isEmpty());
    for (qsizetype i = 0; gut && i < name.size(); ++i)
        gut = name[i].unicode() >= 0x20 && !istHalbesZeichen(name, i) && name[i] != (abschnitt ? u']' : u'=');
    if (gut && !abschnitt) gut = !name.startsWith(u'[') && !name.startsWith(u';') && !name.startsWith(u'#');
    if (gut && abschnitt) gut = !name.contains(u'[');
    if (!gut)
        throw std::runtime_error(
            (abschnitt ? QStringLiteral("Ein Abschnitt namens \"%1\" kann in der Einstellungsdatei nicht "
                                        "stehen.")
                       : QStringLiteral("Eine Einstellung namens \"%1\" kann in der Einstellungsdatei nicht "
                                        "stehen."))
                .arg(name)
                .toStdString());
}

// A write starts from the file's bytes as they are now: another workstation's change of the same size
// within the same modification time (a share's coarse clock) is read before the write, not overwritten.
void liesZumSchreibenNeu(const QString& pfad) {
    const auto it = speicher().dateien.find(pfad);
    if (it == speicher().dateien.end() || !it->second.gelesen || it->second.unlesbar ||
        !it->second.stand.vorhanden)
        return;
    const std::optional<QByteArray> jetzt = dateileser::lies(pfad);
    if (!jetzt || *jetzt != it->second.text.bytes()) it->second.gelesen = false;
}

// The file to write: an unreadable one is replaced by a new one once its copy is kept; without a copy the
// write is refused.
Datei& dateiZumSchreiben(const QString& anwendung, QString& pfad) {
    liesZumSchreibenNeu(dateipfad(anwendung));
    Datei& d = dateiVon(anwendung, &pfad);
    if (d.unlesbar && d.kopie.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht gelesen werden; ohne "
                           "Kopie wird sie nicht überschrieben.")
                .arg(QDir::toNativeSeparators(pfad))
                .toStdString());
    return d;
}

// Writes the changed lines as the whole file; the cache takes them only when the file holds them.
void schreibeDurch(const QString& pfad, Datei& d, Datei neu, const QString& meldung) {
    sichereOrdner();
    const QString fehler = dateischreiber::schreibe(dateiweg::Einstellungsdatei, pfad, neu.text.bytes(),
                                                    dateischreiber::Rechte::NurBesitzer);
    if (!fehler.isEmpty()) throw std::runtime_error((meldung + u'\n' + fehler).toStdString());
    neu.unlesbar = false;
    neu.kopie.clear();
    neu.gelesen = true;
    setzeRechte(pfad, nurBenutzerDatei);
    merkeStand(neu, pfad);
    d = std::move(neu);
}

// How a caller's section and key are looked up.
QString schluesselname(const QString& abschnitt, const QString& schluessel) {
    return suchname(vergleichsname(abschnitt), schluessel.toCaseFolded());
}

void merkeGesehen(const QString& pfad, const QString& abschnitt, const QString& schluessel,
                  const std::optional<QString>& wert) {
    speicher().gesehen[pfad].insert(schluesselname(abschnitt, schluessel), wert);
}

// Runs `schritt` (read, merge and write of the file at `pfad`) under the file's lock, so that no other
// process writes between its read and its write. An unreadable file found meanwhile is told after the lock is
// free.
template <class F>
void unterSperre(const QString& pfad, const QString& meldung, F schritt) {
    sichereOrdner();
    {
        dateisperre::Sperre sperre(pfad);
        if (!sperre.ok()) throw std::runtime_error((meldung + u'\n' + sperre.fehler()).toStdString());
        ++speicher().gesperrt;
        try {
            schritt();
        } catch (...) {
            --speicher().gesperrt;
            speicher().aufgeschoben.reset();
            throw;
        }
        --speicher().gesperrt;
    }
    if (std::optional<UnlesbareDatei> u = std::exchange(speicher().aufgeschoben, std::nullopt))
        if (const Meldeweg weg = speicher().meldeweg) weg(*u);
}

}  // namespace

QString wertAusText(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.size() >= 2 && t.front() == u'"' && t.back() == u'"') {
        const QStringView innen = t.sliced(1, t.size() - 2);
        if (std::optional<QString> wert = ohneEscapes(innen)) return *wert;
        if (!innen.contains(u'"')) return innen.toString();
    }
    return t.toString();
}

QString textFuerWert(const QString& wert) {
    bool woertlich = wertAusText(wert) == wert;
    for (qsizetype i = 0; woertlich && i < wert.size(); ++i)
        woertlich = (wert[i].unicode() >= 0x20 || wert[i] == u'\t') && !istHalbesZeichen(wert, i);
    if (woertlich) return wert;
    QString aus = QStringLiteral("\"");
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const QChar c = wert[i];
        if (c == u'\\' || c == u'"') {
            aus += u'\\';
            aus += c;
        } else if (c == u'\n') {
            aus += QStringLiteral("\\n");
        } else if (c == u'\r') {
            aus += QStringLiteral("\\r");
        } else if (c == u'\t') {
            aus += QStringLiteral("\\t");
        } else if (c.unicode() < 0x20 || istHalbesZeichen(wert, i)) {
            aus += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            aus += c;
        }
    }
    return aus + u'"';
}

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
    speicher().gesehen.clear();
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
    QString pfad;
    const Datei& d = dateiVon(anwendung, &pfad);
    const QString name = schluesselname(abschnitt, schluessel);
    const auto it = d.letzteZeile.constFind(name);
    const std::optional<QString> wert = it == d.letzteZeile.cend()
                                            ? std::nullopt
                                            : std::optional<QString>(d.eintraege[std::size_t(*it)].wert);
    speicher().gesehen[pfad].insert(name, wert);
    return wert;
}

void schreibe(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
              const QString& wert) {
    schreibe(anwendung, abschnitt, QList<einstellungen::Eintrag>{{schluessel, wert}});
}

void schreibe(const QString& anwendung, const QString& abschnitt,
              const QList<einstellungen::Eintrag>& werte) {
    QList<Abschnittseintrag> alle;
    alle.reserve(werte.size());
    for (const einstellungen::Eintrag& e : werte) alle.append({abschnitt, e.first, e.second});
    schreibe(anwendung, alle);
}

void schreibe(const QString& anwendung, const QList<Abschnittseintrag>& werte) {
    schreibe(anwendung, werte, {});
}

void schreibe(const QString& anwendung, const QList<Abschnittseintrag>& werte, const Abgleich& pruefe) {
    if (werte.isEmpty()) return;
    for (const Abschnittseintrag& e : werte) {
        pruefeName(e.abschnitt, true);
        pruefeName(e.schluessel, false);
    }
    const QString schluessel =
        werte.size() == 1 ? werte.front().schluessel : werte.front().schluessel + QStringLiteral(" …");
    QStringList abschnitte;
    for (const Abschnittseintrag& e : werte)
        if (!abschnitte.contains(e.abschnitt, Qt::CaseInsensitive)) abschnitte << e.abschnitt;
    QString pfad = dateipfad(anwendung);
    const QString meldung =
        QStringLiteral("Die Einstellung \"%1\" (Abschnitt \"%2\") konnte nicht in \"%3\" gespeichert werden.")
            .arg(schluessel, abschnitte.join(QStringLiteral("\", \"")), QDir::toNativeSeparators(pfad));
    unterSperre(pfad, meldung, [&] {
        Datei& d = dateiZumSchreiben(anwendung, pfad);
        if (pruefe) {
            const QHash<QString, std::optional<QString>>& gesehen = speicher().gesehen[pfad];
            pruefe([&](const QString& abschnitt, const QString& schluessel) {
                const QString name = schluesselname(abschnitt, schluessel);
                Schluesselstand st;
                if (const auto it = d.letzteZeile.constFind(name); it != d.letzteZeile.cend() && !d.unlesbar)
                    st.jetzt = d.eintraege[std::size_t(*it)].wert;
                if (const auto g = gesehen.constFind(name); g != gesehen.cend()) {
                    st.bekannt = true;
                    st.zuletzt = *g;
                }
                return st;
            });
        }
        Datei neu = d.unlesbar ? Datei{} : d;
        for (const Abschnittseintrag& e : werte) setze(neu, e.abschnitt, e.schluessel, e.wert);
        schreibeDurch(pfad, d, std::move(neu), meldung);
        for (const Abschnittseintrag& e : werte) merkeGesehen(pfad, e.abschnitt, e.schluessel, e.wert);
    });
}

void entferne(const QString& anwendung, const QString& abschnitt, const QString& schluessel) {
    QString pfad = dateipfad(anwendung);
    const QString meldung =
        QStringLiteral("Die Einstellung \"%1\" (Abschnitt \"%2\") konnte nicht aus \"%3\" entfernt werden.")
            .arg(schluessel, abschnitt, QDir::toNativeSeparators(pfad));
    unterSperre(pfad, meldung, [&] {
        Datei& d = dateiZumSchreiben(anwendung, pfad);
        if (d.unlesbar) return;
        Datei neu = d;
        if (!entferneZeilen(neu, abschnitt, schluessel)) return;
        schreibeDurch(pfad, d, std::move(neu), meldung);
        merkeGesehen(pfad, abschnitt, schluessel, std::nullopt);
    });
}

QStringList abschnitte(const QString& anwendung) {
    const Datei& d = dateiVon(anwendung);
    QStringList namen;
    QStringList gesehen;
    for (const Zeileninhalt& e : d.eintraege) {
        if (e.art != Art::Wert || e.abschnittKey.isEmpty() || gesehen.contains(e.abschnittKey)) continue;
        gesehen << e.abschnittKey;
        namen << abschnittsname(e.abschnitt);
    }
    std::sort(namen.begin(), namen.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return namen;
}

QStringList schluessel(const QString& anwendung, const QString& abschnitt) {
    const Datei& d = dateiVon(anwendung);
    const QString abschnittKey = vergleichsname(abschnitt);
    QStringList namen;
    for (auto it = d.letzteZeile.cbegin(); it != d.letzteZeile.cend(); ++it) {
        const Zeileninhalt& e = d.eintraege[std::size_t(*it)];
        if (e.abschnittKey == abschnittKey) namen << e.name;
    }
    std::sort(namen.begin(), namen.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return namen;
}

QString abschnittDesSpeichers(const QString& abschnitt) {
    return abschnittsname(abschnitt);
}

}  // namespace einstellungen
