#include "datastore/datenbankdateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <optional>

#include "core/module1.h"
#include "core/programmzustand.h"
#include "datastore/belege.h"
#include "datastore/schema.h"
#include "datastore/warengruppen.h"
#include "platform/dialoge.h"

namespace {

// Catalogue spelling when the name is known, else the name as given.
QString kanonisch(QStringView dateiname) {
    for (const Datenbankdatei& d : Dateikatalog())
        if (d.name.compare(dateiname, Qt::CaseInsensitive) == 0) return d.name;
    return dateiname.toString();
}

}  // namespace

QString Datenbankpfad(const QString& datenpfad, QStringView dateiname) {
    QString pfad = datenpfad;
    if (!pfad.isEmpty() && !pfad.endsWith(u'/') && !pfad.endsWith(QDir::separator()))
        pfad += QDir::separator();
    return pfad + kanonisch(dateiname);
}

QString Datenbankpfad(QStringView dateiname) {
    return Datenbankpfad(zustand().Datenpfad, dateiname);
}

datenbank::Fehler DatenordnerNichtErreichbar() {
    const QString ordner = zustand().Datenpfad;
    return datenbank::Fehler(datenbank::Fehlerart::NichtVorhanden, ordner,
                             QStringLiteral("Kein Zugriff auf den Datenordner %1 möglich!\n"
                                            "Überprüfen Sie Ihre VPN- oder Netzwerkverbindung.")
                                 .arg(QDir::toNativeSeparators(ordner)));
}

void PruefeDatenordner() {
    if (!IstDatenordnerErreichbar(zustand().Datenpfad)) throw DatenordnerNichtErreichbar();
}

bool MeldeUnerreichbarenDatenordner(const QString& titel) {
    if (IstDatenordnerErreichbar(zustand().Datenpfad)) return false;
    dialoge::meldung(DatenordnerNichtErreichbar().meldung(), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                     titel);
    return true;
}

QStringList MandantendateienIn(const QString& ordner, const QStringList& ausser) {
    QStringList gefunden;
    const QDir d(ordner);
    if (ordner.isEmpty() || !d.exists()) return gefunden;
    const QStringList namen = d.entryList(QDir::Files | QDir::Hidden);
    for (const Datenbankdatei& datei : Dateikatalog()) {
        // The postcodes and the companion's file are shared, not a company's own.
        if (datei.name == Dateien::Plz || datei.name == Dateien::Krematorium) continue;
        if (ausser.contains(datei.name, Qt::CaseInsensitive)) continue;
        if (namen.contains(datei.name, Qt::CaseInsensitive)) gefunden << datei.name;
    }
    return gefunden;
}

bool ErstelleOrdnerImDatenordner(const QString& ordner) {
    if (QFileInfo(ordner).isDir()) return true;
    PruefeDatenordner();
    return QDir().mkpath(ordner);
}

namespace {

// The data files a workstation keeps its records in; the others (journals, logs, receipts) are made on first
// use whenever they are missing.
bool istStammdatei(QStringView dateiname) {
    for (const QString& d : {Dateien::Zavevoz, Dateien::Kunden, Dateien::Artikel, Dateien::Global})
        if (d.compare(dateiname, Qt::CaseInsensitive) == 0) return true;
    return false;
}

struct Gesehen {
    QMutex sperre;
    QSet<QString> pfade;
};

Gesehen& gesehen() {
    static Gesehen g;
    return g;
}

QString gesehenSchluessel(QStringView dateiname) {
    return QFileInfo(Datenbankpfad(dateiname)).absoluteFilePath();
}

void merkeGesehen(QStringView dateiname) {
    if (!istStammdatei(dateiname)) return;
    const QString schluessel = gesehenSchluessel(dateiname);
    QMutexLocker l(&gesehen().sperre);
    gesehen().pfade.insert(schluessel);
}

bool warGesehen(QStringView dateiname) {
    if (!istStammdatei(dateiname)) return false;
    const QString schluessel = gesehenSchluessel(dateiname);
    QMutexLocker l(&gesehen().sperre);
    return gesehen().pfade.contains(schluessel);
}

}  // namespace

datenbank::Fehler VermissteDatenbank(QStringView dateiname) {
    const QString pfad = Datenbankpfad(dateiname);
    return datenbank::Fehler(
        datenbank::Fehlerart::NichtVorhanden, pfad,
        QStringLiteral(
            "Die Datenbank %1 ist nicht mehr vorhanden: sie wurde während des Betriebs verschoben, "
            "umbenannt oder gelöscht. Sie wird nicht leer neu angelegt; es wurde nichts "
            "gespeichert.\nBitte prüfen Sie den Datenordner (und die anderen Arbeitsplätze) und "
            "starten Sie das Programm neu.")
            .arg(datenbank::Dateiangabe(pfad)));
}

void VergissDatenbank(QStringView dateiname) {
    const QString schluessel = gesehenSchluessel(dateiname);
    QMutexLocker l(&gesehen().sperre);
    gesehen().pfade.remove(schluessel);
}

void VergissGeseheneDatenbanken() {
    QMutexLocker l(&gesehen().sperre);
    gesehen().pfade.clear();
}

bool IstDatenbankVorhanden(QStringView dateiname) {
    if (QFileInfo(Datenbankpfad(dateiname)).isFile()) {
        merkeGesehen(dateiname);
        return true;
    }
    PruefeDatenordner();
    if (warGesehen(dateiname)) throw VermissteDatenbank(dateiname);
    return false;
}

QString Datenbankschluessel(QStringView dateiname) {
    for (const Datenbankdatei& d : Dateikatalog()) {
        if (d.name.compare(dateiname, Qt::CaseInsensitive) != 0) continue;
        switch (d.schutz) {
            case Dateischutz::Belege:
                return zustand().Datenbankschluessel;
            case Dateischutz::Plz:
                return zustand().PlzSchluessel;
            case Dateischutz::Keiner:
                return {};
        }
    }
    return {};
}

namespace {

// The catalogue entry of a file the program makes, by its name; none for another file.
const Datenbankdatei* ErstellteDatei(QStringView dateiname) {
    for (const Datenbankdatei& k : Dateikatalog())
        if (k.name.compare(dateiname, Qt::CaseInsensitive) == 0) return k.wirdErstellt ? &k : nullptr;
    return nullptr;
}

// The indexes of the schema in a file made before they were declared, or declared otherwise: once per file
// and process, at the first opening. A file that cannot take them now (another workstation writes, no write
// permission) stays as it is; the lists then only take longer.
void ergaenzeIndexe(datenbank::Verbindung& v, QStringView dateiname) {
    static QMutex sperre;
    static QSet<QString> geprueft;
    const Datenbankdatei* d = ErstellteDatei(dateiname);
    if (!d) return;
    {
        QMutexLocker gesperrt(&sperre);
        if (geprueft.contains(v.pfad())) return;
        geprueft.insert(v.pfad());
    }
    const QString vorgang = v.vorgang();
    v.setzeVorgang(QStringLiteral("ErgaenzeIndexe"));
    try {
        for (const Tabelle& t : d->tabellen) {
            for (const QString& spalte : t.indexe) {
                const QString name = Indexname(t, spalte);
                const QString soll = IndexSql(t, spalte);
                const auto ist = v.einzelwert(
                    u"SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE",
                    {name});
                if (ist && std::get_if<QString>(&*ist) && *std::get_if<QString>(&*ist) == soll) continue;
                const bool tabelleDa =
                    v.einzelwert(
                         u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                         {t.name})
                        .has_value();
                if (!tabelleDa) continue;
                datenbank::Transaktion tr(v);
                v.fuehreAus(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(name));
                v.fuehreAus(soll);
                tr.bestaetige();
            }
        }
    } catch (const datenbank::Fehler&) {
        // Tried again at the next start of the program.
    }
    v.setzeVorgang(vorgang);
}

// The columns of the schema that a file made before them lacks, added with their default: once per file and
// process, at the first opening. A file that cannot take them now (another workstation writes) is tried
// again at its next opening; until then a write of a whole row fails and says so.
void ergaenzeSpalten(datenbank::Verbindung& v, QStringView dateiname) {
    static QMutex sperre;
    static QSet<QString> geprueft;
    const Datenbankdatei* d = ErstellteDatei(dateiname);
    if (!d) return;
    {
        QMutexLocker gesperrt(&sperre);
        if (geprueft.contains(v.pfad())) return;
    }
    const QString vorgang = v.vorgang();
    v.setzeVorgang(QStringLiteral("ErgaenzeSpalten"));
    try {
        for (const Tabelle& t : d->tabellen) {
            QSet<QString> vorhanden;
            datenbank::Abfrage a = v.bereite(QStringLiteral("PRAGMA table_info(\"%1\")").arg(t.name));
            while (a.schritt()) vorhanden.insert(a.text(u"name").toCaseFolded());
            if (vorhanden.isEmpty()) continue;  // no such table: nothing to add to
            for (const Spalte& s : t.spalten) {
                if (vorhanden.contains(s.name.toCaseFolded())) continue;
                datenbank::Transaktion tr(v);
                v.fuehreAus(ErgaenzungsSql(t, s));
                tr.bestaetige();
            }
        }
    } catch (const datenbank::Fehler&) {
        v.setzeVorgang(vorgang);
        return;
    }
    v.setzeVorgang(vorgang);
    QMutexLocker gesperrt(&sperre);
    geprueft.insert(v.pfad());
}

}  // namespace

datenbank::Verbindung OeffneDatenbank(QStringView dateiname) {
    // A file missing with its folder: the failure names the folder that cannot be reached; a data file seen
    // before and gone now is named as such.
    if (!QFileInfo::exists(Datenbankpfad(dateiname))) {
        PruefeDatenordner();
        if (warGesehen(dateiname)) throw VermissteDatenbank(dateiname);
    }
    datenbank::Verbindung v(Datenbankpfad(dateiname), Datenbankschluessel(dateiname));
    merkeGesehen(dateiname);
    ergaenzeSpalten(v, dateiname);
    ergaenzeIndexe(v, dateiname);
    return v;
}

datenbank::Verbindung OeffneOderErstelleDatenbank(QStringView dateiname) {
    if (!IstDatenbankVorhanden(dateiname)) {
        const Datenbankdatei& d = Katalogdatei(dateiname);
        if (d.name == Dateien::Artikel)
            ErstelleArtikelDatenbank();
        else if (d.name != Dateien::Global)
            ErstelleDatenbank(d.name);
    }
    return OeffneDatenbank(dateiname);
}

bool ErstelleDatenbank(QStringView dateiname, const std::function<void(datenbank::Verbindung&)>& fuelle) {
    const Datenbankdatei& d = Katalogdatei(dateiname);
    const QString pfad = Datenbankpfad(d.name);
    if (QFileInfo(pfad).isDir()) throw datenbank::OrdnerStattDatei(pfad);
    PruefeDatenordner();
    if (!QFileInfo::exists(pfad) && warGesehen(d.name)) throw VermissteDatenbank(d.name);
    // Built whole under a name of this process's own (tables and content in one transaction) and moved into
    // place only when complete: a workstation that opens the file finds it whole, and one that made it first
    // keeps its file. A failure is told of the file the user knows.
    const bool erstellt =
        datenbank::BaueDatenbank(pfad, Datenbankschluessel(d.name), [&](datenbank::Verbindung& v) {
            v.setzeVorgang(QStringLiteral("ErstelleDatenbank"));
            for (const Tabelle& tab : d.tabellen) v.fuehreSkriptAus(ErstellungsSql(tab));
            if (fuelle) fuelle(v);
        });
    merkeGesehen(d.name);
    return erstellt;
}

void RaeumeHalbeDatenbankdateienAuf() {
    if (!IstDatenordnerErreichbar(zustand().Datenpfad)) return;
    for (const Datenbankdatei& d : Dateikatalog())
        if (d.wirdErstellt) datenbank::RaeumeHalbeDateienAuf(Datenbankpfad(d.name));
}

namespace {

// Why the database file at `pfad` cannot be read; nothing when it can. A file that another workstation holds
// longer than the wait is no unreadable one.
std::optional<datenbank::Fehler> lesefehler(const QString& pfad, const QString& name) {
    try {
        datenbank::Verbindung v(pfad, Datenbankschluessel(name));
        v.einzelwert(u"SELECT count(*) FROM sqlite_master");
    } catch (const datenbank::Fehler& f) {
        if (f.art() == datenbank::Fehlerart::Gesperrt) return std::nullopt;
        return f;
    }
    return std::nullopt;
}

}  // namespace

QStringList UnlesbareDatenbanken() {
    PruefeDatenordner();
    QStringList unlesbar;
    for (const Datenbankdatei& d : Dateikatalog()) {
        const QString pfad = Datenbankpfad(d.name);
        if (!QFileInfo(pfad).isFile()) continue;
        if (const std::optional<datenbank::Fehler> f = lesefehler(pfad, d.name)) unlesbar << f->meldung();
    }
    return unlesbar;
}

std::vector<datenbank::Sicherungsdatei> Sicherungsdateien(const QString& ordner) {
    PruefeDatenordner();
    std::vector<datenbank::Sicherungsdatei> dateien;
    for (const Datenbankdatei& d : Dateikatalog()) {
        const QString pfad = Datenbankpfad(d.name);
        if (!QFileInfo(pfad).isFile()) continue;
        // A damaged file the backup takes as it is (UnlesbareDatenbanken asked); one in use is copied through
        // the database once it is free, never as its raw bytes.
        if (lesefehler(pfad, d.name)) continue;
        dateien.push_back(
            {pfad, Datenbankschluessel(d.name), QDir(ordner).filePath(QFileInfo(pfad).fileName())});
    }
    return dateien;
}

void GibDatenbankKennwort(QStringView dateiname) {
    const QString schluessel = Datenbankschluessel(dateiname);
    if (schluessel.isEmpty()) return;
    try {
        datenbank::VerschluessleDatei(Datenbankpfad(dateiname), schluessel);
    } catch (...) {
        // The step is repeated at the next start.
    }
}

void MeldeDatenbankfehler(const datenbank::Fehler& f) {
    dialoge::meldung(f.meldung(), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                     QStringLiteral("Datenbankfehler"));
}

bool ErstelleZavevozDatenbank() {
    return ErstelleDatenbank(Dateien::Zavevoz);
}
bool ErstelleKundenDatenbank() {
    return ErstelleDatenbank(Dateien::Kunden);
}
bool ErstelleBestellungDatenbank() {
    return ErstelleDatenbank(Dateien::Bestellung);
}
bool ErstelleOnlineshopDatenbank() {
    return ErstelleDatenbank(Dateien::Onlineshop);
}
bool ErstelleFiscalDatenbank() {
    return ErstelleDatenbank(Dateien::Fiscal);
}
bool ErstelleKassenbuchDatenbank() {
    return ErstelleDatenbank(Dateien::Kassenbuch);
}
bool ErstelleLagerbewegungenDatenbank() {
    return ErstelleDatenbank(Dateien::Lagerbewegungen);
}
bool ErstelleEmailLogDatenbank() {
    return ErstelleDatenbank(Dateien::EmailLog);
}

bool ErstelleArtikelDatenbank() {
    // The product groups held in memory are in the file before anyone can open it.
    const Warengruppenliste gruppen = zustand().GeladeneWarengruppen;
    const bool erstellt = ErstelleDatenbank(
        Dateien::Artikel, [&](datenbank::Verbindung& v) { SchreibeAlleWarengruppen(v, gruppen); });
    if (erstellt) UebernimmWarengruppen(gruppen);
    return erstellt;
}
