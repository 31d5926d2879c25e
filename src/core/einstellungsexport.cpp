#include "core/einstellungsexport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <exception>

#include "core/csvdatei.h"
#include "core/dateiwege.h"
#include "core/einstellungsspeicher.h"
#include "platform/dateileser.h"
#include "platform/einstellungen.h"
#include "platform/textschnitt.h"
#include "platform/textzeilen.h"

namespace {

const QString zeilenende = QStringLiteral("\r\n");

// Name or text in quotes, with backslash and quotation mark escaped as the registry editor does.
QString inAnfuehrung(const QString& text) {
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'"', QStringLiteral("\\\""));
    return u'"' + t + u'"';
}

bool hatSteuerzeichen(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

void haengeUtf16An(QByteArray& ziel, const QString& text) {
    for (const QChar c : text) {
        ziel.append(char(c.unicode() & 0xff));
        ziel.append(char(c.unicode() >> 8));
    }
}

// A text with line breaks or other control characters as "hex(1):" (a string value in its UTF-16 bytes with
// the closing NUL), wrapped like the registry editor wraps long values.
QString alsHexText(const QString& name, const QString& wert) {
    QByteArray bytes;
    haengeUtf16An(bytes, wert);
    bytes.append(2, '\0');
    QString zeile = inAnfuehrung(name) + QStringLiteral("=hex(1):");
    QString text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        zeile += QStringLiteral("%1").arg(uchar(bytes[i]), 2, 16, QLatin1Char('0'));
        if (i + 1 < bytes.size()) {
            zeile += u',';
            if (zeile.size() > 76) {
                text += zeile + u'\\' + zeilenende;
                zeile = QStringLiteral("  ");
            }
        }
    }
    return text + zeile;
}

QString umbenannt(QString schluessel) {
    static const QRegularExpression anlage(QStringLiteral("Anlage"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression verzeichnis(QStringLiteral("programmverzeichnis"),
                                                QRegularExpression::CaseInsensitiveOption);
    schluessel.replace(anlage, QStringLiteral("REPLACED.anl."));
    schluessel.replace(verzeichnis, QStringLiteral("REPLACED.prog.verz."));
    return schluessel;
}

void schreibeWerte(QStringList& zeilen, const QString& abschnitt, Exportart art) {
    for (const QString& schluessel : einstellungen::schluessel(AnwendungZavevoz, abschnitt)) {
        if (IstGeheimerSchluessel(schluessel)) continue;
        const QString wert = einstellungen::lies(AnwendungZavevoz, abschnitt, schluessel).value_or(QString());
        const QString name = art == Exportart::FuerAndereRechner ? umbenannt(schluessel) : schluessel;
        zeilen << (hatSteuerzeichen(wert) ? alsHexText(name, wert)
                                          : inAnfuehrung(name) + u'=' + inAnfuehrung(wert));
    }
}

// --- Reading a registry file ---

// The file's lines, read as the settings file's are (platform/textzeilen.h): UTF-16 after its byte-order
// mark, else each line UTF-8 or Windows-1252.
QStringList registryzeilen(const QByteArray& daten) {
    QStringList zeilen;
    for (const textzeilen::Zeile& z : textzeilen::zerlege(daten).zeilen) zeilen << z.text;
    return zeilen;
}

// A text in quotes from `i` (at the opening quote) with \\ and \" undone; `i` ends after the closing quote.
std::optional<QString> gelesenInAnfuehrung(const QString& zeile, qsizetype& i) {
    if (i >= zeile.size() || zeile[i] != u'"') return std::nullopt;
    QString t;
    for (++i; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (c == u'"') {
            ++i;
            return t;
        }
        if (c == u'\\' && i + 1 < zeile.size())
            t += zeile[++i];
        else
            t += c;
    }
    return std::nullopt;
}

// The text of a value "hex(1):41,00,…" (a string in UTF-16 little-endian with its closing NUL).
std::optional<QString> hexText(QStringView liste) {
    QByteArray bytes;
    for (QStringView teil : liste.split(u',')) {
        teil = teil.trimmed();
        if (teil.isEmpty()) continue;
        bool ok = false;
        const uint b = teil.toUInt(&ok, 16);
        if (!ok || b > 0xFF) return std::nullopt;
        bytes.append(char(b));
    }
    QString t = QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    while (t.endsWith(QChar(0))) t.chop(1);
    return t;
}

}  // namespace

std::optional<std::vector<Registrywert>> LeseRegistrydatei(const QByteArray& daten, int* ausgelassen,
                                                           QString* fehler) {
    const auto falsch = [&](const QString& grund) -> std::optional<std::vector<Registrywert>> {
        if (fehler) *fehler = grund;
        return std::nullopt;
    };
    int weg = 0;
    const QStringList roh = registryzeilen(daten);
    // Lines ending in "\" continue on the next one (long hex values).
    QStringList zeilen;
    QList<int> nummern;
    for (int i = 0; i < roh.size(); ++i) {
        QString z = roh[i].trimmed();
        const int nummer = i + 1;
        while (z.endsWith(u'\\') && z.contains(QStringLiteral("=hex")) && i + 1 < roh.size())
            z = z.chopped(1) + roh[++i].trimmed();
        zeilen << z;
        nummern << nummer;
    }
    qsizetype kopf = 0;
    while (kopf < zeilen.size() && zeilen[kopf].isEmpty()) ++kopf;
    if (kopf == zeilen.size() ||
        (zeilen[kopf] != u"Windows Registry Editor Version 5.00" && zeilen[kopf] != u"REGEDIT4"))
        return falsch(
            QStringLiteral("Die Datei ist keine Registrierungsdatei (erste Zeile \"Windows Registry "
                           "Editor Version 5.00\" fehlt)."));

    std::vector<Registrywert> werte;
    bool unserSchluessel = false, gefunden = false;
    QString abschnitt;
    for (qsizetype n = kopf + 1; n < zeilen.size(); ++n) {
        const QString& z = zeilen[n];
        if (z.isEmpty() || z.startsWith(u';')) continue;
        const QString zeilenfehler = QStringLiteral("Zeile %1 der Datei kann nicht gelesen werden:\n%2")
                                         .arg(nummern[n])
                                         .arg(SchneideText(z, 80));
        if (z.startsWith(u'[')) {
            if (!z.endsWith(u']')) return falsch(zeilenfehler);
            const QString schluessel = z.mid(1, z.size() - 2);
            const QString unter = RegistrySchluesselZavevoz + u'\\';
            unserSchluessel = false;
            if (schluessel.compare(RegistrySchluesselZavevoz, Qt::CaseInsensitive) == 0) {
                unserSchluessel = true;
                abschnitt.clear();
            } else if (schluessel.startsWith(unter, Qt::CaseInsensitive) &&
                       !schluessel.mid(unter.size()).contains(u'\\') && schluessel.size() > unter.size()) {
                unserSchluessel = true;
                abschnitt = schluessel.mid(unter.size());
            }
            gefunden = gefunden || unserSchluessel;
            continue;
        }
        qsizetype i = 0;
        std::optional<QString> name;
        if (z.startsWith(u'@')) {
            name = QString();  // the key's default value: no setting
            i = 1;
        } else {
            name = gelesenInAnfuehrung(z, i);
        }
        // Blanks around "=" as a person types them.
        while (i < z.size() && (z[i] == u' ' || z[i] == u'\t')) ++i;
        if (!name || i >= z.size() || z[i] != u'=') return falsch(zeilenfehler);
        const QStringView rest = QStringView(z).mid(i + 1).trimmed();
        std::optional<QString> wert;
        bool text = true;
        if (rest.startsWith(u'"')) {
            qsizetype j = z.indexOf(u'"', i + 1);
            wert = gelesenInAnfuehrung(z, j);
            if (!wert || j != z.size()) return falsch(zeilenfehler);
        } else if (rest.startsWith(u"hex(1):", Qt::CaseInsensitive) ||
                   rest.startsWith(u"hex(2):", Qt::CaseInsensitive)) {
            wert = hexText(rest.mid(7));
            if (!wert) return falsch(zeilenfehler);
        } else if (rest.startsWith(u"hex", Qt::CaseInsensitive) ||
                   rest.startsWith(u"dword:", Qt::CaseInsensitive) ||
                   rest.startsWith(u"qword:", Qt::CaseInsensitive) || rest == u"-") {
            text = false;  // numbers, binary values, deletions: no text setting
        } else {
            // A value typed without quotes is its text, as in the settings file ("MWST2"=13,00).
            wert = einstellungen::wertAusText(rest);
        }
        const bool geheim = IstGeheimerSchluessel(*name);
        // A key another workstation's export renames, under its own name or renamed (a backup's export keeps
        // the names): the attachments and the data path stay this workstation's.
        const bool umbenannt =
            name->startsWith(QStringLiteral("REPLACED."), Qt::CaseInsensitive) || IstRechnerSchluessel(*name);
        const bool speicherbar = !name->isEmpty() && !name->contains(u'/') && !name->contains(u'\\');
        if (!unserSchluessel || !text || geheim || umbenannt || !speicherbar ||
            IstArbeitsplatzSchluessel(abschnitt, *name)) {
            ++weg;
            continue;
        }
        werte.push_back({abschnitt, *name, *wert});
    }
    if (!gefunden)
        return falsch(QStringLiteral("Die Datei enthält keine Einstellungen dieses Programms (Schlüssel %1).")
                          .arg(RegistrySchluesselZavevoz));
    if (ausgelassen) *ausgelassen = weg;
    return werte;
}

Einstellungsimport ImportiereEinstellungen(const QString& datei) {
    MerkeDateiweg(dateiweg::Einstellungsimport);
    Einstellungsimport e;
    const QString anzeige = QDir::toNativeSeparators(datei);
    QString lesefehler;
    const std::optional<QByteArray> gelesen = dateileser::lies(datei, &lesefehler);
    if (!gelesen) {
        e.fehler =
            QStringLiteral("Die Einstellungen aus %1 wurden nicht übernommen.\n%2").arg(anzeige, lesefehler);
        return e;
    }
    const QByteArray& daten = *gelesen;
    // A workbook, a PDF or any file with NUL bytes is no registry file (UTF-16 text is).
    if (const csv::Dateiart art = csv::ArtDerBytes(daten); art != csv::Dateiart::Text) {
        e.fehler = QStringLiteral("Die Einstellungen aus %1 wurden nicht übernommen.\n%2")
                       .arg(anzeige, csv::Dateiartmeldung(datei, art));
        return e;
    }
    QString grund;
    const auto werte = LeseRegistrydatei(daten, &e.ausgelassen, &grund);
    if (!werte) {
        e.fehler =
            QStringLiteral("Die Einstellungen aus %1 wurden nicht übernommen.\n%2").arg(anzeige, grund);
        return e;
    }
    // Every section in one write: the settings are taken whole or not at all.
    QList<einstellungen::Abschnittseintrag> eintraege;
    for (const Registrywert& w : *werte) eintraege.append({w.abschnitt, w.schluessel, w.wert});
    try {
        einstellungen::schreibe(AnwendungZavevoz, eintraege);
        e.uebernommen = int(eintraege.size());
    } catch (const std::exception& x) {
        e.fehler = QStringLiteral(
                       "Die Einstellungen aus %1 wurden nicht übernommen; die bisherigen gelten "
                       "unverändert.\n%2")
                       .arg(anzeige, QString::fromUtf8(x.what()));
    }
    return e;
}

bool IstRechnerSchluessel(const QString& schluessel) {
    return umbenannt(schluessel) != schluessel;
}

bool IstArbeitsplatzSchluessel(const QString& abschnitt, const QString& schluessel) {
    if (abschnitt.compare(AbschnittMandanten, Qt::CaseInsensitive) != 0) return false;
    // A company row (code, name, folder) stays whole: a name taken from another workstation would open
    // this one's folder under it.
    static const QRegularExpression eigen(QStringLiteral("^Mandant(Kuerzel|Bezeichnung|Pfad)(Aktiv|[0-7])$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return eigen.match(schluessel).hasMatch();
}

bool IstGeheimerSchluessel(const QString& schluessel) {
    const QString s = schluessel.toLower();
    static const QStringList namen = {QStringLiteral("pwd"), QStringLiteral("datenbankschluessel"),
                                      QStringLiteral("plzschluessel")};
    if (namen.contains(s)) return true;
    if (s.endsWith(QLatin1String("speichern"))) return false;  // "smtpKennwortspeichern": a switch
    return s.contains(QLatin1String("kennwort")) || s.contains(QLatin1String("passwort")) ||
           s.contains(QLatin1String("password"));
}

QString Einstellungsexporttext(Exportart art) {
    QStringList zeilen{QStringLiteral("Windows Registry Editor Version 5.00"), QString()};
    zeilen << u'[' + RegistrySchluesselZavevoz + u']';
    schreibeWerte(zeilen, QString(), art);
    zeilen << QString();
    QStringList abschnitte = einstellungen::abschnitte(AnwendungZavevoz);
    std::sort(abschnitte.begin(), abschnitte.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& abschnitt : abschnitte) {
        zeilen << u'[' + RegistrySchluesselZavevoz + u'\\' + abschnitt + u']';
        schreibeWerte(zeilen, abschnitt, art);
        zeilen << QString();
    }
    return zeilen.join(zeilenende) + zeilenende;
}

QByteArray Einstellungsexportdaten(Exportart art) {
    QByteArray daten("\xff\xfe", 2);
    haengeUtf16An(daten, Einstellungsexporttext(art));
    return daten;
}

QString ExportiereEinstellungen(const QString& datei, Exportart art) {
    return dateischreiber::schreibe(dateiweg::Einstellungsexport, datei, Einstellungsexportdaten(art));
}
