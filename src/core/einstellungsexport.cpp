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

// A renamed key of this computer (the attachments, the data path) of the export for another computer.
bool wirdUmbenannt(const QString& schluessel) {
    return umbenannt(schluessel) != schluessel;
}

void schreibeWerte(QStringList& zeilen, const QString& abschnitt, Exportart art) {
    for (const QString& schluessel : einstellungen::schluessel(AnwendungZavevoz, abschnitt)) {
        const std::optional<Zugehoerigkeit> zu =
            ZugehoerigkeitDesSchluessels(AnwendungZavevoz, abschnitt, schluessel);
        if (zu == Zugehoerigkeit::Geheim) continue;
        QString name = schluessel;
        if (art == Exportart::FuerAndereRechner && zu != Zugehoerigkeit::Geteilt) {
            // Another computer takes none of this computer's keys; the attachments and the data path arrive
            // under other names, as the registry editor's export gave them.
            if (!wirdUmbenannt(schluessel)) continue;
            name = umbenannt(schluessel);
        }
        const QString wert = einstellungen::lies(AnwendungZavevoz, abschnitt, schluessel).value_or(QString());
        zeilen << (hatSteuerzeichen(wert) ? alsHexText(name, wert)
                                          : inAnfuehrung(name) + u'=' + inAnfuehrung(wert));
    }
}

// The table of every key the program reads. This computer's: command lines and programs, devices, ports and
// printers (the receipt printer's paper included), the fiscal register and its service, folders and files of
// this computer, window places, counts it keeps for itself, the company table. Secrets: passwords, keys and
// access codes.
namespace schluesseltabelle {
using enum Zugehoerigkeit;
constexpr const char* Zv = "TovikZavevoz";
constexpr const char* Dz = "Deduziz";
constexpr Schluesselzugehoerigkeit Tabelle[] = {
    // The company table and choice, the companion program, the start.
    {Zv, "Mandanten", "MandantKuerzelAktiv", Rechner},
    {Zv, "Mandanten", "MandantBezeichnungAktiv", Rechner},
    {Zv, "Mandanten", "MandantPfadAktiv", Rechner},
    {Zv, "Mandanten", "MandantKuerzel#", Rechner},
    {Zv, "Mandanten", "MandantBezeichnung#", Rechner},
    {Zv, "Mandanten", "MandantPfad#", Rechner},
    {"TovikKrematorium", "Krematorium", "programmverzeichnis", Rechner},
    {"Tovik", Dz, "Systempasswort", Geheim},
    {"Tovik", Dz, "outlook", Rechner},
    {Zv, Dz, "programmverzeichnis", Rechner},
    {Zv, Dz, "Datenbankschluessel", Geheim},
    {Zv, Dz, "PLZSchluessel", Geheim},
    {Zv, Dz, "pwd", Geheim},
    {Zv, Dz, "Kundengruppe#", Geteilt},
    {Zv, Dz, "Freifeld#", Geteilt},
    // The global data's settings and the basic settings window.
    {Zv, Dz, "Font", Geteilt},
    {Zv, Dz, "FontSize", Geteilt},
    {Zv, Dz, "MWST#", Geteilt},
    {Zv, Dz, "PayPalEmail", Geteilt},
    {Zv, Dz, "PayPalBackLink", Geteilt},
    {Zv, Dz, "WannLagerBuchung", Geteilt},
    {Zv, Dz, "LagerBuchungBeiGutschrift", Geteilt},
    {Zv, Dz, "BestandsWarnung", Geteilt},
    {Zv, Dz, "IndividuelleIcons#", Geteilt},
    {Zv, Dz, "IndividuelleLinks#", Geteilt},
    {Zv, Dz, "GlobalUser", Geteilt},
    {Zv, Dz, "VorschauAdobe", Geteilt},
    {Zv, Dz, "SNZwang", Geteilt},
    {Zv, Dz, "UIDZehntausend", Geteilt},
    {Zv, Dz, "ShowSpanne", Geteilt},
    {Zv, Dz, "ShowZulauf", Geteilt},
    {Zv, Dz, "BruttoNetto", Geteilt},
    {Zv, Dz, "BruttoArtikelPreisZeigen", Geteilt},
    {Zv, Dz, "PreiseBeiBestellung", Geteilt},
    {Zv, Dz, "PreiseAufLieferschein", Geteilt},
    {Zv, Dz, "KeineProzenteAufRechnung", Geteilt},
    {Zv, Dz, "WaehrungsSymbol", Geteilt},
    {Zv, Dz, "DruckFrage", Geteilt},
    {Zv, Dz, "maxlist", Geteilt},
    {Zv, Dz, "BMPPDFnichtsichern", Geteilt},
    {Zv, Dz, "Embedded", Geteilt},
    {Zv, Dz, "VerzugsZinsSatz", Geteilt},
    {Zv, Dz, "ZinsBrutto", Geteilt},
    {Zv, Dz, "BC_IBAN", Geteilt},
    {Zv, Dz, "BC_BIC", Geteilt},
    {Zv, Dz, "BC_Empfaenger", Geteilt},
    {Zv, Dz, "keineNachfrage", Geteilt},
    // The receipt printer of this computer: its layout, paper width and margins.
    {Zv, Dz, "NurBondruck", Rechner},
    {Zv, Dz, "SchnellbelegBondruck", Rechner},
    {Zv, Dz, "BondruckLinkerRand", Rechner},
    {Zv, Dz, "Bondruckbreite", Rechner},
    {Zv, Dz, "AbstandOben", Rechner},
    {Zv, Dz, "Labeldrucker", Rechner},
    {Zv, Dz, "KassenLadenComPort", Rechner},
    // The web-shop upload account.
    {Zv, Dz, "FTP_Server", Geteilt},
    {Zv, Dz, "FTP_HostOrdner", Geteilt},
    {Zv, Dz, "FTP_login", Geteilt},
    {Zv, Dz, "FTP_password", Geheim},
    // The mail account.
    {Zv, Dz, "IhrName", Geteilt},
    {Zv, Dz, "Email", Geteilt},
    {Zv, Dz, "Antwortadresse", Geteilt},
    {Zv, Dz, "pop3", Geteilt},
    {Zv, Dz, "smtp", Geteilt},
    {Zv, Dz, "Benutzername", Geteilt},
    {Zv, Dz, "Kennwort", Geheim},
    {Zv, Dz, "Bee_Port", Geteilt},
    {Zv, Dz, "Bee_SSL", Geteilt},
    {Zv, Dz, "Bee_Authentication", Geteilt},
    {Zv, Dz, "Bee_ativiert", Geteilt},
    {Zv, Dz, "Kennwortspeichern", Geteilt},
    {Zv, Dz, "smtpAuth", Geteilt},
    {Zv, Dz, "smtpBenutzername", Geteilt},
    {Zv, Dz, "smtpKennwort", Geheim},
    {Zv, Dz, "smtpKennwortspeichern", Geteilt},
    // The main window: its place on this computer's screen, the backup count and folder of this computer.
    {Zv, Dz, "stealth", Geteilt},
    {Zv, Dz, "ZavevozJahr", Geteilt},
    {Zv, Dz, "Backup_Zaehler", Rechner},
    {Zv, Dz, "Zavevozsvorschau", Geteilt},
    {Zv, Dz, "KassenbuchAktiv", Geteilt},
    {Zv, Dz, "WindowsWidth", Rechner},
    {Zv, Dz, "WindowsHeight", Rechner},
    {Zv, Dz, "WindowsLeft", Rechner},
    {Zv, Dz, "WindowsTop", Rechner},
    {Zv, Dz, "WindowsState", Rechner},
    {Zv, Dz, "ShowGraph", Geteilt},
    {Zv, Dz, "Sicherungspfad", Rechner},
    // Program settings window, print and mail dialog (attachments are files of this computer), templates.
    {Zv, Dz, "100Fonts", Geteilt},
    {Zv, Dz, "Kopien", Geteilt},
    {Zv, Dz, "Anlage#", Rechner},
    {Zv, Dz, "Bcc", Geteilt},
    {Zv, Dz, "ExternEmail", Geteilt},
    {Zv, Dz, "IGTEXT", Geteilt},
    // The printer of a template, under the template's name.
    {Zv, Dz, "Angebot", Rechner},
    {Zv, Dz, "Rechnung", Rechner},
    {Zv, Dz, "Lieferschein", Rechner},
    {Zv, Dz, "Gutschrift", Rechner},
    {Zv, Dz, "Bestellung", Rechner},
    {Zv, Dz, "Reparatur", Rechner},
    // The order editor and the editors of records.
    {Zv, Dz, "exaktesuche", Geteilt},
    {Zv, Dz, "ZZ_#", Geteilt},
    {Zv, Dz, "Wasserzeichen", Geteilt},
    {Zv, Dz, "KNBMZ", Geteilt},
    {Zv, Dz, "UIDPruefseite", Geteilt},
    {Zv, Dz, "KasseTouchArtNr#", Geteilt},
    {Zv, Dz, "KasseTouchArtBez#", Geteilt},
    // The register: the fiscal registration of this computer's register, its service and how it is
    // restarted; the receipt printer.
    {Zv, Dz, "EFSTA", Rechner},
    {Zv, Dz, "EFSTA_AUT", Rechner},
    {Zv, Dz, "EFSTA_Host", Rechner},
    {Zv, Dz, "EFSTA_Port", Rechner},
    {Zv, Dz, "EFSTAKassennummer", Rechner},
    {Zv, Dz, "EFSTA_StartSignatur", Rechner},
    {Zv, Dz, "EFSTAStatusfenster", Rechner},
    {Zv, Dz, "EFSTA_Neustartbefehl", Rechner},
    {Zv, Dz, "EFSTA_QRCODE", Geteilt},
    {Zv, Dz, "EFSTA_Firmierung", Geteilt},
    {Zv, Dz, "Belegerteilungspflicht", Geteilt},
    {Zv, Dz, "Belegdrucker", Rechner},
    {Zv, Dz, "BelegdruckerIstA4", Rechner},
    {Zv, Dz, "AnzahlBarBelegkopien", Geteilt},
    {Zv, Dz, "ShopGrafikenZeigen", Geteilt},
    {Zv, Dz, "ShopGrosseTasten", Geteilt},
    // Stock, labels, scanning (the scanner is this computer's); exchange.
    {Zv, Dz, "EtikettVar#", Geteilt},
    {Zv, Dz, "EtikettVarFontSize#", Geteilt},
    {Zv, Dz, "EtikettVarZeichen#", Geteilt},
    {Zv, Dz, "EANCode", Geteilt},
    {Zv, Dz, "Scannerquelle", Rechner},
    {Zv, Dz, "HTML", Geteilt},
    {Zv, Dz, "ShopURL", Geteilt},
    {Zv, Dz, "AuftragsimportZugangscode", Geheim},
};
}  // namespace schluesseltabelle
using schluesseltabelle::Tabelle;

// Whether `name` is the table's `muster`: equal, or for "X#" X followed by digits (without regard to case).
bool passt(const char* muster, const QString& name) {
    const QLatin1StringView m(muster);
    if (!m.endsWith(u'#')) return name.compare(m, Qt::CaseInsensitive) == 0;
    const QLatin1StringView stamm = m.chopped(1);
    if (name.size() <= stamm.size() || !name.startsWith(stamm, Qt::CaseInsensitive)) return false;
    const QStringView rest = QStringView(name).mid(stamm.size());
    return std::all_of(rest.begin(), rest.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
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
                // The section by the name the settings store reads it under ("zavevoz" is "Deduziz").
                abschnitt = einstellungen::abschnittDesSpeichers(schluessel.mid(unter.size()));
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
        // Only the firm's keys: this computer's (a backup's export names them, another computer's renamed
        // ones arrive as "REPLACED.…"), secrets and keys the program does not know stay as they are here.
        if (!unserSchluessel || !text ||
            ZugehoerigkeitDesSchluessels(AnwendungZavevoz, abschnitt, *name) != Zugehoerigkeit::Geteilt) {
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

std::span<const Schluesselzugehoerigkeit> Schluesselzugehoerigkeiten() {
    return Tabelle;
}

std::optional<Zugehoerigkeit> ZugehoerigkeitDesSchluessels(const QString& anwendung, const QString& abschnitt,
                                                           const QString& schluessel) {
    if (IstGeheimerSchluessel(schluessel)) return Zugehoerigkeit::Geheim;
    const QString imSpeicher = einstellungen::abschnittDesSpeichers(abschnitt);
    for (const Schluesselzugehoerigkeit& s : Tabelle)
        if (anwendung.compare(QLatin1StringView(s.anwendung), Qt::CaseInsensitive) == 0 &&
            imSpeicher.compare(QLatin1StringView(s.abschnitt), Qt::CaseInsensitive) == 0 &&
            passt(s.name, schluessel))
            return s.art;
    return std::nullopt;
}

bool IstGeheimerSchluessel(const QString& schluessel) {
    for (const Schluesselzugehoerigkeit& s : Tabelle)
        if (s.art == Zugehoerigkeit::Geheim && passt(s.name, schluessel)) return true;
    const QString s = schluessel.toLower();
    if (s.endsWith(QLatin1String("speichern"))) return false;  // "smtpKennwortspeichern": a switch
    for (const char* wort : {"kennwort", "passwort", "password", "zugangscode"})
        if (s.contains(QLatin1String(wort))) return true;
    return false;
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
