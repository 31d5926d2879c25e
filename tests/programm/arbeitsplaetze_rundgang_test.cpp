// The sweep of the writers of shared files at several workstations at the same moment: real processes of the
// program's own code (support/arbeitsplaetze.h) on one data folder (and, for the settings file, one settings
// folder: two logins of one user), started together and held at a meeting point at the start of each round.
//
// Its table `Schreiber` names every writer of a file, found from the code: every writing way of the registry
// (core/dateiwege.h, the one writer), every database file of the catalogue (datastore/schema.h) and the
// writers of their own (the lock files, the copy of an unreadable settings file, the keying of a plain
// database file), each with where its file lies (the data folder, the settings folder, a place the user
// chose, the user's private folder, a name of the workstation's own) and what two workstations at once do to
// it, with the runs that prove it. Its table `Stellen` names every line of src/ that creates, replaces or
// removes a file outside the one writer (a database file made new, a rename, a removal, a temporary name, a
// lock). A writer or line the tables do not name fails the sweep, and so does a named one the code no longer
// has.
//
// The runs: read, merge and write under the file's lock, so that both results are kept and the loser of a
// race on the same field is told (templates, the settings file); one whole file after any number of writes at
// once (the shop file, copies, pictures, the catalogue); a page or picture moved by exactly one workstation
// (scans, the web pictures' backup); killed (SIGKILL) in the middle of the most important writes (a template,
// the settings file, the shop file): the others go on after the lock of the killed one, the file is whole and
// holds every confirmed write, and what the killed one left is removed by the next write.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <chrono>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "core/dateiwege.h"
#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "datastore/datenbankdateien.h"
#include "datastore/emaillog.h"
#include "datastore/globaldaten.h"
#include "datastore/onlineshop.h"
#include "datastore/schema.h"
#include "exchange/katalog.h"
#include "exchange/webshop.h"
#include "masterdata/artikelbilder.h"
#include "output/formulardatei.h"
#include "output/formulardesigner.h"
#include "platform/dateileser.h"
#include "platform/dateischreiber.h"
#include "platform/dateisperre.h"
#include "platform/datenbank.h"
#include "platform/druck.h"
#include "platform/einstellungen.h"
#include "platform/system.h"
#include "quelltext.h"
#include "register/barbelegdruck.h"
#include "rundgang.h"
#include "stock/dokumentenscan.h"
#include "support/arbeitsplaetze.h"
#include "support/fixture.h"
#include "support/testdaten.h"
#include "testnamen.h"

using namespace programmtest;

namespace arbeitsplatzlauf {

// ---------------------------------------------------------------- The tables

struct Schreiber {
    const char* name;  // a way of the registry (Dateiweg::name), "Datenbankdatei <file>", or one of its own
    const char*
        ort;  // Datenordner, Einstellungsordner, gewählt, privat, Arbeitsplatz, gelesen (never written)
    const char* wie;  // what two workstations at once do to the file, and the runs that prove it
};

const char* const Erstellung =
    "first use: built whole under a name of the process's own and moved into place only when complete, never "
    "over a file of that name; a workstation that finds it made opens it and drops its own copy; nobody "
    "removes "
    "another's file; its records are written in SQLite's own locking, one transaction per action: "
    "ZweiArbeitsplaetze.DatenbankdateienBeimErstenGebrauch, "
    "ErsteNutzung.DreiArbeitsplaetzeAufZwoelfNeuenDatenordnern, "
    "ErsteNutzung.NiemandFindetEineDateiOhneIhrenInhalt, "
    "ErsteNutzung.GetoeteterBauWirdBeimNaechstenMalEntfernt";

const Schreiber Schreibertabelle[] = {
    // --- Read, merged and written under the file's lock ---
    {"Formular", "Datenordner",
     "read, merged with the designer's changes and written as one step under the template's lock; the "
     "same field changed at both: the later one told, nothing written: "
     "ZweiArbeitsplaetze.FormularJederBehaeltSeineElemente, "
     "ZweiArbeitsplaetze.FormularDerselbeWertWirdDemZweitenGemeldet, "
     "ZweiArbeitsplaetze.FormularMittenImSpeichernBeendet"},
    {"Einstellungsdatei", "Einstellungsordner",
     "one per user, shared by two logins of the user (every setting: touch keys, label rows, list "
     "columns, the companies, the mail account): read, changed by its keys and written as one step under "
     "the file's lock; a key of a group changed at both: the later one told: "
     "ZweiArbeitsplaetze.EinstellungenJederBehaeltSeineSchluessel, "
     "ZweiArbeitsplaetze.EinstellungenDerselbeSchluesselWirdDemZweitenGemeldet, "
     "ZweiArbeitsplaetze.EinstellungenMittenImSchreibenBeendet"},
    // --- Whole files: each write one whole file, the last one stays ---
    {"Shopdatei", "Datenordner",
     "rebuilt whole under the shop file's lock, under a name of the process's own, renamed into place: "
     "ZweiArbeitsplaetze.ShopdateiZweiExporteZugleich, ZweiArbeitsplaetze.ShopdateiMittenImExportBeendet"},
    {"Formularkopie", "Datenordner",
     "the whole target replaced under its lock after the user confirmed: "
     "ZweiArbeitsplaetze.GanzeDateienZugleich"},
    {"Formularvorlage", "Datenordner",
     "\"vorlage.txt\" made once under its lock where the folder has none, a new template made once under "
     "its lock and loaded by the other: ZweiArbeitsplaetze.GanzeDateienZugleich"},
    {"Ordnermarke", "Datenordner", "an empty marker, written whole: ZweiArbeitsplaetze.GanzeDateienZugleich"},
    {"Artikelbild", "Datenordner",
     "a picture of an article, written whole by the one writer (the record's picture name merged by the "
     "article's save): ZweiArbeitsplaetze.GanzeDateienZugleich"},
    {"Katalog", "Datenordner",
     "\"Katalog.pdf\", written whole by the one writer; each print opens a whole catalogue: "
     "ZweiArbeitsplaetze.GanzeDateienZugleich"},
    {"QR-Code-Bild", "Datenordner",
     "\"QR_Test.jpg\" of the register's test code, written whole: ZweiArbeitsplaetze.GanzeDateienZugleich"},
    {"Mailanhang", "Datenordner",
     "the copy of a mailed document in \"PDF\", a copy through the one writer as Formularkopie's: one "
     "whole copy whoever mails the document: ZweiArbeitsplaetze.GanzeDateienZugleich (the copy), "
     "GanzeDateien.JederSchreibwegLaeuftUnterEinerDateigroessengrenze (the road)"},
    {"Scanseite", "Datenordner",
     "a scanned page, written whole by the one writer after the window asked before replacing one: "
     "ZweiArbeitsplaetze.GanzeDateienZugleich (the writer's picture), "
     "GanzeDateien.JederSchreibwegLaeuftUnterEinerDateigroessengrenze (the road)"},
    // --- Done by one workstation ---
    {"Scan als JPEG", "Datenordner",
     "a page converted by one workstation under the bitmap's lock; one converted meanwhile elsewhere is "
     "passed over, never told as failed: ZweiArbeitsplaetze.ScansZweiUmwandlungenZugleich"},
    {"Webbildsicherung", "Datenordner",
     "a web picture moved into the backup by one workstation under its lock; one moved meanwhile "
     "elsewhere is done: ZweiArbeitsplaetze.WebbilderZweiSicherungenZugleich"},
    // --- A name of the workstation's own in the data folder ---
    {"Arbeitsdatei", "Arbeitsplatz",
     "the workstation's own name (its identity + \"tmp.pdf\"): "
     "Arbeitsplatz.ZweiBenutzerEinesRechnersSindZweiArbeitsplaetze"},
    {"Etikettenvorschau", "Arbeitsplatz",
     "the workstation's own name (its identity + \"tmp.pdf\"): "
     "Arbeitsplatz.ZweiBenutzerEinesRechnersSindZweiArbeitsplaetze"},
    {"Druckereinrichtung", "Arbeitsplatz",
     "the workstation's own name (its identity + \"xyz\"): "
     "Arbeitsplatz.ZweiBenutzerEinesRechnersSindZweiArbeitsplaetze"},
    // --- A file or folder the user names, or the user's private folder ---
    {"Listenexport", "gewählt", "a file the user names, written whole"},
    {"BMD-Export", "gewählt", "a file the user names, written whole"},
    {"Kundenexport", "gewählt", "a file the user names, written whole"},
    {"Artikelexport", "gewählt", "a file the user names, written whole"},
    {"Finanzexport", "gewählt", "a folder the user names, each file written whole"},
    {"Zeilenumbruchreparatur", "gewählt", "the import file the user chose, repaired whole"},
    {"DEP-Export", "gewählt", "a folder the user names, written whole"},
    {"Einstellungsexport", "gewählt", "a file or folder the user names, written whole"},
    {"Datensicherung", "gewählt", "a folder the user names, the archive written whole"},
    {"Zavevozsdaten exportieren", "gewählt", "a folder the user names, the copy renamed into place whole"},
    {"Herausziehen", "gewählt", "the place the user drops the document, written whole"},
    {"Dokument speichern", "gewählt", "a file the user names, written whole"},
    {"Druck in Datei", "gewählt", "a file the printer dialog names, written whole"},
    {"Ziparchiv", "gewählt", "a file the user names, written whole"},
    {"Mandantenanlage", "gewählt", "the new company's folder the user names, made by this workstation"},
    {"Newsletter-Entwurf", "privat",
     "the user's own draft folder: Arbeitsplatz.ZweiBenutzerEinesRechnersSindZweiArbeitsplaetze"},
    {"Mailentwurf", "privat",
     "the user's own draft folder: Arbeitsplatz.ZweiBenutzerEinesRechnersSindZweiArbeitsplaetze"},
    // --- Database files ---
    {"Datenbankdatei Zavevoz_Zavevoz.mdb", "Datenordner", Erstellung},
    {"Datenbankdatei Zavevoz_Artikel.mdb", "Datenordner", Erstellung},
    {"Datenbankdatei Zavevoz_Kunden.mdb", "Datenordner", Erstellung},
    {"Datenbankdatei Zavevoz_Bestellung.mdb", "Datenordner", Erstellung},
    {"Datenbankdatei Zavevoz_Global.mdb", "Datenordner", Erstellung},
    {"Datenbankdatei Zavevoz_Fiscal.mdb", "Datenordner", Erstellung},
    {"Datenbankdatei Zavevoz_Kassenbuch.mdb", "Datenordner", Erstellung},
    {"Datenbankdatei Zavevoz_Lagerbewegungen.mdb", "Datenordner", Erstellung},
    {"Datenbankdatei Zavevoz_EmailLog.mdb", "Datenordner", Erstellung},
    {"Datenbankdatei onlineshop.mdb", "Datenordner",
     "written only by the shop export (Shopdatei above): ZweiArbeitsplaetze.ShopdateiZweiExporteZugleich"},
    {"Datenbankdatei plz.mdb", "gelesen", "the postcodes, shipped with the program: only read"},
    // --- Writers of their own ---
    {"Sperrdatei", "Datenordner",
     "the lock beside a shared file (QLockFile): made and removed by its holder, a killed holder's taken "
     "over: Dateisperre.GehalteneSperreWirdAbgewartetUndGemeldet, "
     "Dateisperre.SperreEinesBeendetenProzessesWirdUebernommen, "
     "ZweiArbeitsplaetze.FormularMittenImSpeichernBeendet"},
    {"Defekte Einstellungsdatei", "Einstellungsordner",
     "the copy kept of an unreadable settings file, made only where no file of its name exists (another "
     "login making it at the same moment takes the next name), each copy whole; the file replaced by the "
     "first write under the lock, the second merged onto it: "
     "ZweiArbeitsplaetze.EinstellungenUnlesbarBeiZweiAnmeldungen"},
    {"Kennwortschritt", "Datenordner",
     "a plain database file keyed by a copy under a name of the process's own, renamed in place only when "
     "no write came between: ZweiArbeitsplaetze.GanzeDateienZugleich"},
};

// The lines of src/ that create, replace or remove a file outside the one writer, or take a file's lock.
struct Stelle {
    const char* ort;
    const char* muster;
    const char* beweis;
};

const Stelle Stellen[] = {
    // The shop export
    {"datastore/onlineshop.cpp", "dateisperre::Sperre sperre(ziel)", "the shop file's lock: Shopdatei"},
    {"datastore/onlineshop.cpp", "neu = dateischreiber::zwischenname(ziel)", "its own temporary file"},
    {"datastore/onlineshop.cpp", "datenbank::Verbindung v(neu, QString(), datenbank::Zugriff::Neu)",
     "the new file under that name"},
    {"datastore/onlineshop.cpp", "dateischreiber::ersetze(dateiweg::Shopdatei, neu, ziel)",
     "renamed whole into place: ZweiArbeitsplaetze.ShopdateiZweiExporteZugleich"},
    {"datastore/onlineshop.cpp", "QFile::remove(neu", "its own temporary file (and journal) after a failure"},
    // The copy of the documents file
    {"overview/datenwerkzeuge.cpp", "neu = dateischreiber::zwischenname(ziel)", "its own temporary file"},
    {"overview/datenwerkzeuge.cpp", "QFile::remove(neu)", "its own temporary file after a failure"},
    {"overview/datenwerkzeuge.cpp", "dateischreiber::ersetze(dateiweg::Belegdateikopie",
     "renamed whole into the folder the user chose"},
    // Scans
    {"stock/dokumentenscan.cpp", "zwischen = dateischreiber::zwischenname(jpeg)", "its own temporary file"},
    {"stock/dokumentenscan.cpp", "QFile::remove(zwischen)", "its own temporary file after a failure"},
    {"stock/dokumentenscan.cpp", "dateischreiber::ersetze(dateiweg::Scanjpeg",
     "renamed whole into place: ZweiArbeitsplaetze.ScansZweiUmwandlungenZugleich"},
    {"stock/dokumentenscan.cpp", "dateisperre::Sperre sperre(ordner + bitmap)",
     "one page converted by one workstation: ZweiArbeitsplaetze.ScansZweiUmwandlungenZugleich"},
    {"stock/dokumentenscan.cpp", "QFile::remove(ordner + bitmap)",
     "the bitmap removed under its lock once its JPEG is whole"},
    // Web pictures
    {"exchange/webshop.cpp", "dateisperre::Sperre sperre(Webordner() + name)",
     "one picture moved by one workstation: ZweiArbeitsplaetze.WebbilderZweiSicherungenZugleich"},
    {"exchange/webshop.cpp", "std::filesystem::remove(von, fehler)",
     "the picture leaves the web folder under its lock once its copy is whole"},
    // Templates
    {"output/formulardatei.cpp", "dateisperre::Sperre sperre(pfad);",
     "the template's lock for its read, merge and write, and for a new one: "
     "ZweiArbeitsplaetze.FormularJederBehaeltSeineElemente, ZweiArbeitsplaetze.GanzeDateienZugleich"},
    {"output/formulardatei.cpp", "const dateisperre::Sperre sperre(datei);",
     "the lock of the stock \"vorlage.txt\" made once: ZweiArbeitsplaetze.GanzeDateienZugleich"},
    {"output/formulardesigner.cpp", "dateisperre::Sperre sperre(Formularpfad(ziel))",
     "a template copied under the target's lock: ZweiArbeitsplaetze.GanzeDateienZugleich"},
    // Files of the workstation's own
    {"output/zavevoz_druckform.cpp", "QFile::remove(Druckereinrichtungsdatei())",
     "the workstation's own printer set-up file"},
    {"output/zavevoz_formulare.cpp", "if (!f.remove())", "the workstation's own printer set-up file"},
    {"core/abbruchstand.cpp", "if (z.exists()) z.remove();",
     "a file a window made itself and takes back on its cancel"},
    // A new company
    {"startup/mandantenanlage.cpp", "removeRecursively()",
     "the new company's folder it made, after a failure"},
    {"startup/mandantenanlage.cpp", "QFile::remove(fi.filePath())", "a file it made there, after a failure"},
    // The database files: a damaged one removed by the data reset, the backup's copies
    {"startup/grundeinstellungen.cpp", "QFile::remove(pfad)",
     "a damaged file the data reset removes (no workstation works on it; made anew on first use), the others "
     "emptied in place under their write lock: DatenresetNebenan.ZwoelfResetsWaehrendLaufendGebuchtWird"},
    {"startup/grundeinstellungen.cpp", "QFile::remove(journal)", "the journal of that damaged file"},
    {"overview/datensicherung.cpp", "QFile::remove(QDir(kopien.path()).filePath(kopie))",
     "the backup's own copies in its own temporary folder, when a held file stops it: "
     "Datensicherungstest.EineDateiInArbeitWirdGesichertSobaldSieFreiIst"},
    // The platform's layers
    {"platform/einstellungen.cpp", "zwischen = dateischreiber::zwischenname(kopie)",
     "the copy of an unreadable settings file, written whole under a name of its own: "
     "ZweiArbeitsplaetze.EinstellungenUnlesbarBeiZweiAnmeldungen"},
    {"platform/einstellungen.cpp", "QFile::rename(zwischen, kopie)",
     "given its name only where no file of that name is: "
     "ZweiArbeitsplaetze.EinstellungenUnlesbarBeiZweiAnmeldungen"},
    {"platform/einstellungen.cpp", "QFile::remove(zwischen)", "its own temporary copy"},
    {"platform/einstellungen.cpp", "dateisperre::Sperre sperre(pfad)",
     "the settings file's lock: ZweiArbeitsplaetze.EinstellungenJederBehaeltSeineSchluessel"},
    {"platform/einstellungen.cpp", "void entferne(const QString& anwendung",
     "a key removed under the file's lock as a write"},
    {"platform/datenbank.cpp", "if (zugriff == Zugriff::Neu) QFile::remove(pfad);",
     "a new file this connection made, when it cannot be opened"},
    {"platform/datenbank.cpp", "void entferne(const QString& pfad)", "the layer's removal of its own copies"},
    {"platform/datenbank.cpp", "std::filesystem::remove(std::filesystem::path(pfad",
     "the layer's removal of its own copies"},
    {"platform/datenbank.cpp", "entferne(ziel)", "a copy it was making, after a failure"},
    {"platform/datenbank.cpp", "Verbindung kopie(ziel", "a backup copy into the backup's own folder"},
    {"platform/datenbank.cpp", "entferne(neu)", "its own keyed copy"},
    {"platform/datenbank.cpp", "std::filesystem::rename(std::filesystem::path(neu",
     "the keyed copy, built under a name of its own, moved onto the plain file while the file's exclusive "
     "lock is held and the name still holds the file locked: ZweiArbeitsplaetze.GanzeDateienZugleich"},
    {"platform/datenbank.cpp", "Verbindung v(neu, schluessel, Zugriff::Neu)",
     "a new database file built under a name of the process's own: "
     "ZweiArbeitsplaetze.DatenbankdateienBeimErstenGebrauch, "
     "ErsteNutzung.DreiArbeitsplaetzeAufZwoelfNeuenDatenordnern"},
    {"platform/datenbank.cpp", "entferne(neu + Journalendung)", "its own building file's journal"},
    {"platform/datenbank.cpp", "entferne(f.absoluteFilePath())",
     "a half-built file an ended process left: ErsteNutzung.GetoeteterBauWirdBeimNaechstenMalEntfernt"},
    {"platform/datenbank.cpp", "int verschiebeOhneErsetzen(const QString& von, const QString& nach)",
     "the rename that never replaces a file of that name"},
    {"platform/datenbank.cpp", "verschiebeOhneErsetzen(neu, ziel)",
     "the complete file put in place, or another workstation's found there: "
     "ErsteNutzung.WerZweiterFertigWirdNimmtDieDateiDesErsten"},
    {"platform/system.cpp", "QLockFile", "the single instance in the user's runtime folder, not shared"},
};

std::vector<Quellstelle> fundstellen() {
    static const QRegularExpression muster(QStringLiteral(
        "Zugriff::Neu|dateischreiber::ersetze\\(|zwischenname\\(|QFile::remove\\(|QFile::rename\\(|"
        "filesystem::(remove|rename)\\(|removeRecursively\\(|[^:\\w]entferne\\(|\\.remove\\(\\)|"
        "verschiebeOhneErsetzen\\(|"
        "dateisperre::Sperre|QLockFile"));
    std::vector<Quellstelle> r;
    for (const Quellstelle& s : Quellstellen(muster)) {
        // The writer and the lock themselves.
        if (s.ort.startsWith(QLatin1String("platform/dateischreiber.")) ||
            s.ort.startsWith(QLatin1String("platform/dateisperre.")) ||
            !s.ort.endsWith(QLatin1String(".cpp")))
            continue;
        r.push_back(s);
    }
    return r;
}

// ---------------------------------------------------------------- The children

const char* const LaufVariable = "ZAVEVOZ_LAUF";

QString protokollpfad(const QString& datenordner, int nummer) {
    return QDir(datenordner).filePath(QStringLiteral("protokoll.%1.txt").arg(nummer));
}

// What a child did, one line each, written at once.
class Protokoll {
  public:
    Protokoll() : datei_(protokollpfad(zustand().Datenpfad, ArbeitsplatzNummer())) {
        datei_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    }
    void operator()(const QString& zeile) { datei_.write((zeile + u'\n').toUtf8()); }

  private:
    QFile datei_;
};

QStringList protokoll(const QString& datenordner, int nummer) {
    QFile f(protokollpfad(datenordner, nummer));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Nothing is opened on this desktop.
struct KeinOeffner final : systemdienste::Oeffner {
    bool oeffne(const QString&) override { return true; }
};

class Arbeitsplatzkind : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        auto eigene = std::make_unique<Wegdialoge>();
        dialoge_ = eigene.get();
        dialoge_->weiter = Wegdialoge::Weiter{QString(), QString()};
        vorher_ = dialoge::setzeDialoge(std::move(eigene));
        oeffner_ = systemdienste::setzeOeffner(std::make_unique<KeinOeffner>());
    }
    void TearDown() override {
        dateischreiber::setzeVorDemUmbenennen({});
        onlineshopexport::setzeHaken({});
        systemdienste::setzeOeffner(std::move(oeffner_));
        dialoge::setzeDialoge(std::move(vorher_));
        ZavevozTest::TearDown();
    }
    Wegdialoge* dialoge_ = nullptr;

  private:
    std::unique_ptr<dialoge::Dialoge> vorher_;
    std::unique_ptr<systemdienste::Oeffner> oeffner_;
};

// A child that stops in the middle of the write of `ziel` at its `n`-th write there (the temporary file
// whole, the lock held) and waits to be killed.
void HalteBeimSchreiben(const QString& ziel, int n) {
    auto zaehler = std::make_shared<int>(0);
    dateischreiber::setzeVorDemUmbenennen([ziel, n, zaehler](const QString& z) {
        if (QFileInfo(z).absoluteFilePath() != QFileInfo(ziel).absoluteFilePath() || ++*zaehler != n) return;
        SetzeMarke(QStringLiteral("mitten"));
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    });
}

// The child's dialogs, after its rounds: a message that nobody expected fails the run.
QStringList Meldungen(const Wegdialoge& d) {
    return d.log;
}

}  // namespace arbeitsplatzlauf

using namespace arbeitsplatzlauf;

// ---------------------------------------------------------------- The census

TEST(Arbeitsplaetze, JederSchreiberIstGenannt) {
    std::set<QString> erwartet;
    for (const Dateiweg* w : AlleDateiwege())
        if (w->richtung == Dateirichtung::Export) erwartet.insert(QString::fromUtf8(w->name));
    for (const Datenbankdatei& d : Dateikatalog())
        erwartet.insert(QStringLiteral("Datenbankdatei ") + d.name);
    for (const char* eigen : {"Sperrdatei", "Defekte Einstellungsdatei", "Kennwortschritt"})
        erwartet.insert(QString::fromUtf8(eigen));
    QStringList fehler;
    std::set<QString> benannt;
    for (const Schreiber& s : Schreibertabelle) {
        const QString name = QString::fromUtf8(s.name);
        if (!benannt.insert(name).second) fehler << name + QStringLiteral(": zweimal genannt");
        if (!erwartet.count(name)) fehler << name + QStringLiteral(": kein Schreiber des Programms");
        const QString ort = QString::fromUtf8(s.ort);
        static const QStringList orte = {"Datenordner", "Einstellungsordner", "gewählt",
                                         "privat",      "Arbeitsplatz",       "gelesen"};
        if (!orte.contains(ort)) fehler << name + QStringLiteral(": unbekannter Ort ") + ort;
        // A file in a folder that other workstations write names the runs that prove it.
        const bool geteilt = ort == u"Datenordner" || ort == u"Einstellungsordner" || ort == u"Arbeitsplatz";
        if (geteilt && !QString::fromUtf8(s.wie).contains(u'.'))
            fehler << name + QStringLiteral(": ohne Lauf");
        for (const QString& f : UnbekannteTests(QString::fromUtf8(s.wie)))
            fehler << name + QStringLiteral(": ") + f;
    }
    for (const QString& n : erwartet)
        if (!benannt.count(n)) fehler << n + QStringLiteral(": fehlt in der Tabelle");
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

TEST(Arbeitsplaetze, JedeStelleIstGenannt) {
    const std::vector<Quellstelle> alle = fundstellen();
    ASSERT_GT(alle.size(), 20u) << Quellordner().toStdString();
    QStringList fehler = PruefeStellentabelle(alle, Stellen);
    for (const Stelle& s : Stellen)
        for (const QString& f : UnbekannteTests(QString::fromUtf8(s.beweis)))
            fehler << QString::fromLatin1(s.ort) + QStringLiteral(": ") + f;
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

namespace arbeitsplatzlauf {

const char* const RundenVariable = "ZAVEVOZ_RUNDEN";
const char* const HaltVariable = "ZAVEVOZ_HALT";

int kindzahl(const char* name) {
    return Kindwert(name).toInt();
}

QString einzeilig(QString text) {
    return text.replace(u'\n', u' ').replace(u'\r', u' ');
}

// What the child's dialogs showed, into its protocol (a message nobody expected fails the run).
void protokolliereMeldungen(Protokoll& p, const Wegdialoge& d) {
    for (const QString& m : d.log) p(QStringLiteral("Meldung ") + einzeilig(m));
}

const QString Vorlagenname = QStringLiteral("Zpk");

// Elements of its own at each workstation: child 0 elements 1-40, child 1 51-90, child 2 91-100. Each round
// loads the template as the designer does, changes one of its elements and saves.
void formularElemente(Wegdialoge& d) {
    const int nr = ArbeitsplatzNummer();
    const QString pfad = Formularpfad(Vorlagenname);
    if (const int halt = kindzahl(HaltVariable)) HalteBeimSchreiben(pfad, halt);
    const int erstes = nr == 0 ? 1 : nr == 1 ? 51 : 91;
    const int anzahl = nr == 2 ? 10 : 40;
    Protokoll p;
    AmStart();
    for (int r = 0; r < kindzahl(RundenVariable); ++r) {
        ASSERT_TRUE(LadeFormular(pfad));
        MerkeFormularstand(pfad);
        const int k = erstes + r % anzahl;
        const QString wert = QStringLiteral("P%1R%2").arg(nr).arg(r);
        zustand().GeladeneFormularelemente[std::size_t(k)].inhalt = wert;
        try {
            p(SpeichereFormularAenderungen(pfad, zustand().FormularWieGeladen)
                  ? QStringLiteral("gespeichert %1 %2").arg(k).arg(wert)
                  : QStringLiteral("nicht gespeichert %1").arg(r));
        } catch (const Abgleichkonflikt& f) {
            p(QStringLiteral("Konflikt ") + einzeilig(f.meldung()));
        }
    }
    protokolliereMeldungen(p, d);
}

// Both load the template, then both change element 5 to values of their own and save at the same instant.
void formularKonflikt(Wegdialoge& d) {
    const int nr = ArbeitsplatzNummer();
    const QString pfad = Formularpfad(Vorlagenname);
    Protokoll p;
    AmStart();
    for (int r = 0; r < kindzahl(RundenVariable); ++r) {
        ASSERT_TRUE(Treffpunkt(QStringLiteral("laden%1").arg(r)));
        ASSERT_TRUE(LadeFormular(pfad));
        MerkeFormularstand(pfad);
        zustand().GeladeneFormularelemente[5].inhalt = QStringLiteral("P%1R%2").arg(nr).arg(r);
        ASSERT_TRUE(Treffpunkt(QStringLiteral("speichern%1").arg(r)));
        try {
            p(SpeichereFormularAenderungen(pfad, zustand().FormularWieGeladen)
                  ? QStringLiteral("gespeichert %1").arg(r)
                  : QStringLiteral("nicht gespeichert %1").arg(r));
        } catch (const Abgleichkonflikt& f) {
            p(QStringLiteral("Konflikt %1").arg(r));
            if (!f.meldung().contains(u"Element 5: Inhalt"))
                p(QStringLiteral("Falsche Meldung ") + f.meldung());
        }
    }
    protokolliereMeldungen(p, d);
}

// Keys of its own at each workstation, one new key each round.
void einstellungenEigene(Wegdialoge& d) {
    const int nr = ArbeitsplatzNummer();
    if (const int halt = kindzahl(HaltVariable))
        HalteBeimSchreiben(einstellungen::dateipfad(AnwendungZavevoz), halt);
    Protokoll p;
    AmStart();
    for (int r = 0; r < kindzahl(RundenVariable); ++r) {
        const QString schluessel = QStringLiteral("P%1_%2").arg(nr).arg(r);
        try {
            SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString::number(r));
            p(QStringLiteral("gespeichert ") + schluessel);
        } catch (const std::exception& f) {
            p(QStringLiteral("Fehler ") + einzeilig(QString::fromStdString(f.what())));
        }
    }
    protokolliereMeldungen(p, d);
}

// A group of one key both read and then change at the same instant, as a settings window saves.
void einstellungenKonflikt(Wegdialoge& d) {
    const int nr = ArbeitsplatzNummer();
    Protokoll p;
    AmStart();
    for (int r = 0; r < kindzahl(RundenVariable); ++r) {
        ASSERT_TRUE(Treffpunkt(QStringLiteral("laden%1").arg(r)));
        Einstellungsgruppe geladen = {
            {QStringLiteral("Gemeinsam"),
             LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Gemeinsam"), QString())}};
        ASSERT_TRUE(Treffpunkt(QStringLiteral("speichern%1").arg(r)));
        try {
            SchreibeGeaenderteEinstellungen(
                AnwendungZavevoz, AbschnittDeduziz,
                {{QStringLiteral("Gemeinsam"), QStringLiteral("P%1R%2").arg(nr).arg(r)}}, geladen);
            p(QStringLiteral("gespeichert %1").arg(r));
        } catch (const Abgleichkonflikt& f) {
            p(QStringLiteral("Konflikt %1").arg(r));
            if (!f.meldung().contains(u"Gemeinsam")) p(QStringLiteral("Falsche Meldung ") + f.meldung());
        }
    }
    protokolliereMeldungen(p, d);
}

// The unreadable settings file of round `r`.
QByteArray unlesbareEinstellungen(int r) {
    return QByteArray("[Deduziz]\nP0=alt\nRunde=") + QByteArray::number(r) + "\n" + QByteArray(200, '\x01') +
           "\n";
}

// Each round the first one leaves the settings file unreadable; both read it and write a key of their own at
// the same instant, then both read both keys.
void einstellungenDefekt(Wegdialoge& d) {
    const int nr = ArbeitsplatzNummer();
    const QString pfad = einstellungen::dateipfad(AnwendungZavevoz);
    Protokoll p;
    AmStart();
    for (int r = 0; r < kindzahl(RundenVariable); ++r) {
        ASSERT_TRUE(Treffpunkt(QStringLiteral("kaputt%1").arg(r)));
        if (nr == 0) {
            QFile f(pfad + QStringLiteral(".kaputt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(unlesbareEinstellungen(r));
            f.close();
            ASSERT_EQ(
                ::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(pfad).constData()),
                0);
        }
        ASSERT_TRUE(Treffpunkt(QStringLiteral("lesen%1").arg(r)));
        if (LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("P0"), QString()) != QString())
            p(QStringLiteral("gelesen aus der unlesbaren Datei"));
        ASSERT_TRUE(Treffpunkt(QStringLiteral("schreiben%1").arg(r)));
        const QString wert = QStringLiteral("R%1").arg(r);
        try {
            SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("P%1").arg(nr), wert);
        } catch (const std::exception& f) {
            p(QStringLiteral("Fehler ") + einzeilig(QString::fromStdString(f.what())));
        }
        ASSERT_TRUE(Treffpunkt(QStringLiteral("pruefen%1").arg(r)));
        for (const char* k : {"P0", "P1"})
            if (LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(k), QString()) !=
                wert)
                p(QStringLiteral("verloren %1 in Runde %2").arg(QString::fromLatin1(k)).arg(r));
    }
    protokolliereMeldungen(p, d);
}

constexpr int Shopartikel = 400;

void ladeShopartikel() {
    auto& z = zustand();
    for (int i = 1; i <= Shopartikel; ++i) {
        ArtikelSatz& a = z.GeladeneArtikel[i];
        a.artikelnummer = QStringLiteral("A-%1").arg(i);
        a.bezeichnung = QStringLiteral("Werkzeug Nummer %1 aus gehärtetem Stahl").arg(i);
        a.web = 1;
    }
    z.AnzahlArtikel = Shopartikel;
}

qint64 shopzeilen() {
    datenbank::Verbindung v(Datenbankpfad(Dateien::Onlineshop));
    return std::get<qint64>(v.einzelwert(u"SELECT count(*) FROM artikel").value());
}

// Exports of 400 articles; right after each one told done, the file is read.
void shopExporte(Wegdialoge& d) {
    ladeShopartikel();
    if (const int halt = kindzahl(HaltVariable)) {
        auto n = std::make_shared<int>(0);
        onlineshopexport::setzeHaken([halt, n] {
            if (++*n != halt) return;
            SetzeMarke(QStringLiteral("mitten"));
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        });
    }
    Protokoll p;
    AmStart();
    for (int r = 0; r < kindzahl(RundenVariable); ++r) {
        try {
            ExportiereOnlineshopDatenbank();
            p(QStringLiteral("exportiert %1").arg(shopzeilen()));
        } catch (const datenbank::Fehler& f) {
            p(QStringLiteral("Fehler ") + einzeilig(f.meldung()));
        }
    }
    protokolliereMeldungen(p, d);
}

constexpr int Scanstapel = 4, Scanseiten = 30;

// Both convert the scanned pages at the same instant, in batches the first one scans.
void scansUmwandeln(Wegdialoge& d) {
    const int nr = ArbeitsplatzNummer();
    Protokoll p;
    AmStart();
    QImage bild(48, 64, QImage::Format_RGB32);
    for (int stapel = 0; stapel < Scanstapel; ++stapel) {
        // The first one scans the batch while no one converts.
        ASSERT_TRUE(Treffpunkt(QStringLiteral("scannen%1").arg(stapel)));
        if (nr == 0)
            for (int s = 0; s < Scanseiten; ++s) {
                bild.fill(QColor::fromHsv((s * 11) % 360, 200, 200));
                ASSERT_TRUE(bild.save(
                    dokumentenscan::Scanordner() + QStringLiteral("LS%1-%2_S1.bmp").arg(stapel).arg(s),
                    "BMP"));
            }
        ASSERT_TRUE(Treffpunkt(QStringLiteral("stapel%1").arg(stapel)));
        const dokumentenscan::Umwandlung u = dokumentenscan::WandleBitmapsUm([&p](const QString& jpeg) {
            p(QStringLiteral("gefragt ") + jpeg);
            return false;
        });
        for (const QString& j : u.umgewandelt) p(QStringLiteral("umgewandelt ") + j);
        for (const QString& b : u.fehlgeschlagen) p(QStringLiteral("fehlgeschlagen ") + b);
        for (const QString& b : u.abgelehnt) p(QStringLiteral("abgelehnt ") + b);
    }
    protokolliereMeldungen(p, d);
}

constexpr int Webbilder = 40;

QString webbildname(int i) {
    return QStringLiteral("bild%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
}

// Both move the same pictures into the backup, in the same order, at the same instant.
void webbilderSichern(Wegdialoge& d) {
    Protokoll p;
    AmStart();
    for (int i = 0; i < Webbilder; ++i)
        if (const QString f = webshop::VerschiebeInSicherung(webbildname(i)); !f.isEmpty())
            p(QStringLiteral("Fehler ") + einzeilig(f));
    protokolliereMeldungen(p, d);
}

QString Schluessel() {
    return QStringLiteral("480526049305");
}

QString klarDatei(int r) {
    return zustand().Datenpfad + QStringLiteral("klar%1.mdb").arg(r);
}

// Roads that write a whole file (or make one once), each a few rounds, both workstations at the same instant;
// after each write the file is read back whole.
void ganzeDateien(Wegdialoge& d) {
    const int nr = ArbeitsplatzNummer();
    const QString ordner = zustand().Datenpfad;
    Protokoll p;
    const auto pruefe = [&p](bool ok, const QString& was) {
        if (!ok) p(QStringLiteral("halb ") + was);
    };
    AmStart();
    const int runden = kindzahl(RundenVariable);

    // A template copied onto one target.
    const QByteArray quelle0 =
        dateileser::lies(Formularpfad(QStringLiteral("Quelle0"))).value_or(QByteArray());
    const QByteArray quelle1 =
        dateileser::lies(Formularpfad(QStringLiteral("Quelle1"))).value_or(QByteArray());
    for (int r = 0; r < runden; ++r) {
        ASSERT_TRUE(Treffpunkt(QStringLiteral("kopie%1").arg(r)));
        QString fehler;
        if (!KopiereFormular(QStringLiteral("Quelle%1").arg(nr), QStringLiteral("Ziel"), fehler))
            p(QStringLiteral("Fehler ") + einzeilig(fehler));
        const QByteArray ziel = dateileser::lies(Formularpfad(QStringLiteral("Ziel"))).value_or(QByteArray());
        pruefe(ziel == quelle0 || ziel == quelle1, QStringLiteral("Formularkopie"));
    }
    // A new template from the stock (and "vorlage.txt" made once), the question answered "Ja".
    for (int r = 0; r < runden / 3; ++r) {
        ASSERT_TRUE(Treffpunkt(QStringLiteral("neu%1").arg(r)));
        if (!LadeFormular(Formularpfad(QStringLiteral("Neu%1").arg(r)))) p(QStringLiteral("nicht geladen"));
        pruefe(zustand().GeladeneFormularelemente[1].inhalt == Standardformular()[1].inhalt,
               QStringLiteral("Formularvorlage"));
        pruefe(
            LeseFormularDaten(dateileser::lies(ordner + QStringLiteral("vorlage.txt")).value_or(QByteArray()))
                .has_value(),
            QStringLiteral("vorlage.txt"));
    }
    // An article's picture.
    QImage bild(120, 90, QImage::Format_RGB32);
    bild.fill(nr == 0 ? Qt::red : Qt::blue);
    const QString bildname = artikelbild::Bildname(QStringLiteral("A-1"), 2);
    for (int r = 0; r < runden; ++r) {
        ASSERT_TRUE(Treffpunkt(QStringLiteral("bild%1").arg(r)));
        if (const auto f = artikelbild::SchreibeBild(bild, bildname, 2))
            p(QStringLiteral("Fehler ") + einzeilig(*f));
        pruefe(!dateileser::liesBild(artikelbild::Webordner() + QDir::separator() + bildname).isNull(),
               QStringLiteral("Artikelbild"));
    }
    // The catalogue.
    for (int r = 0; r < runden / 4; ++r) {
        ASSERT_TRUE(Treffpunkt(QStringLiteral("katalog%1").arg(r)));
        zustand().AktuelleKatalogart = 3;
        KatalogModul::StarteKatalog();
        for (int i = 1; i <= 3; ++i) {
            zustand().KatalogArtikelnummer = QStringLiteral("A-%1").arg(i);
            KatalogModul::ZeichneKatalogArtikelMitBildern();
        }
        if (!KatalogModul::BeendeKatalog()) p(QStringLiteral("Katalog nicht geschrieben"));
        const QByteArray pdf =
            dateileser::lies(ordner + QStringLiteral("Katalog.pdf")).value_or(QByteArray());
        pruefe(pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF"), QStringLiteral("Katalog"));
    }
    // The register's test code.
    for (int r = 0; r < runden; ++r) {
        ASSERT_TRUE(Treffpunkt(QStringLiteral("qr%1").arg(r)));
        QString text = QStringLiteral("Testcode %1 %2").arg(nr).arg(r);
        if (!ErzeugeQRCode(text, ordner + QStringLiteral("QR_Test.jpg")))
            p(QStringLiteral("QR nicht geschrieben"));
        pruefe(!dateileser::liesBild(ordner + QStringLiteral("QR_Test.jpg")).isNull(),
               QStringLiteral("QR-Code"));
    }
    // The copy of a mailed document, a scanned page, the scans folder's marker.
    const QString beleg = ordner + QStringLiteral("beleg%1.pdf").arg(nr);
    const QString kopie = ordner + QStringLiteral("PDF/Rechnung_RE1.pdf");
    for (int r = 0; r < runden; ++r) {
        ASSERT_TRUE(Treffpunkt(QStringLiteral("anhang%1").arg(r)));
        if (const QString f = dateischreiber::kopiere(dateiweg::Mailanhang, beleg, kopie); !f.isEmpty())
            p(QStringLiteral("Fehler ") + einzeilig(f));
        const QByteArray k = dateileser::lies(kopie).value_or(QByteArray());
        pruefe(k == dateileser::lies(ordner + QStringLiteral("beleg0.pdf")).value_or(QByteArray()) ||
                   k == dateileser::lies(ordner + QStringLiteral("beleg1.pdf")).value_or(QByteArray()),
               QStringLiteral("Mailanhang"));
        dokumentenscan::BereiteScanordnerVor();
        pruefe(QFileInfo::exists(dokumentenscan::Scanordner() + dokumentenscan::Markerdatei),
               QStringLiteral("Ordnermarke"));
        const QString seite = dokumentenscan::Scanordner() + QStringLiteral("LS 1_S1.bmp");
        if (const QString f = dateischreiber::schreibeBild(dateiweg::Scanseite, seite, bild, "bmp");
            !f.isEmpty())
            p(QStringLiteral("Fehler ") + einzeilig(f));
        pruefe(!dateileser::liesBild(seite).isNull(), QStringLiteral("Scanseite"));
    }
    // A plain database file keyed by both at the same instant.
    for (int r = 0; r < runden / 3; ++r) {
        ASSERT_TRUE(Treffpunkt(QStringLiteral("schluessel%1").arg(r)));
        try {
            datenbank::VerschluessleDatei(klarDatei(r), Schluessel());
        } catch (const datenbank::Fehler&) {
            // The other one was keying it: the step comes again at the next start.
        }
    }
    // The question of a new template is asked by each that finds it missing.
    d.log.removeIf([](const QString& m) { return m.contains(u"[Formular erstellen]"); });
    protokolliereMeldungen(p, d);
}

// The database files made on first use: in each round a fresh data folder, both start on it at the same
// instant (the global file first, as a start does), open or make every file, write a row of the mail log and
// read what a made file must hold from its first moment (the number ranges, the product groups).
void ersterGebrauch(Wegdialoge& d) {
    const int nr = ArbeitsplatzNummer();
    const QString wurzel = zustand().Datenpfad;
    Protokoll p;
    testdaten::setzeWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug"), 20}});
    AmStart();
    for (int r = 0; r < kindzahl(RundenVariable); ++r) {
        zustand().Datenpfad = wurzel + QStringLiteral("r%1").arg(r) + QDir::separator();
        ASSERT_TRUE(Treffpunkt(QStringLiteral("start%1").arg(r)));
        try {
            LadeGlobaleDaten();
            const qint64 kreise = std::get<qint64>(
                OeffneDatenbank(Dateien::Global).einzelwert(u"SELECT count(*) FROM nummernkreise").value());
            if (kreise == 0) p(QStringLiteral("keine Nummernkreise %1").arg(r));
            for (const QString& name :
                 {Dateien::Zavevoz, Dateien::Artikel, Dateien::Kunden, Dateien::Bestellung, Dateien::Fiscal,
                  Dateien::Kassenbuch, Dateien::Lagerbewegungen, Dateien::EmailLog}) {
                datenbank::Verbindung v = OeffneOderErstelleDatenbank(name);
                v.einzelwert(u"SELECT count(*) FROM sqlite_master");
                if (name == Dateien::Artikel &&
                    std::get<qint64>(v.einzelwert(u"SELECT count(*) FROM warengruppen").value()) == 0)
                    p(QStringLiteral("keine Warengruppen %1").arg(r));
            }
            EmailLogSatz satz;
            satz.auftragsnummer = QStringLiteral("P%1R%2").arg(nr).arg(r);
            SchreibeEmailLog(satz);
        } catch (const datenbank::Fehler& f) {
            p(QStringLiteral("Fehler %1 ").arg(r) + einzeilig(f.meldung()));
        }
    }
    protokolliereMeldungen(p, d);
}

using Kindlauf_ = void (*)(Wegdialoge&);
const std::map<QString, Kindlauf_>& Kindlaeufe() {
    static const std::map<QString, Kindlauf_> l = {
        {QStringLiteral("FormularElemente"), &formularElemente},
        {QStringLiteral("FormularKonflikt"), &formularKonflikt},
        {QStringLiteral("EinstellungenEigene"), &einstellungenEigene},
        {QStringLiteral("EinstellungenKonflikt"), &einstellungenKonflikt},
        {QStringLiteral("EinstellungenDefekt"), &einstellungenDefekt},
        {QStringLiteral("ShopExporte"), &shopExporte},
        {QStringLiteral("ScansUmwandeln"), &scansUmwandeln},
        {QStringLiteral("WebbilderSichern"), &webbilderSichern},
        {QStringLiteral("GanzeDateien"), &ganzeDateien},
        {QStringLiteral("ErsterGebrauch"), &ersterGebrauch},
    };
    return l;
}

}  // namespace arbeitsplatzlauf

// Runs the part of one workstation its parent names.
TEST_F(Arbeitsplatzkind, DISABLED_Lauf) {
    if (!IstArbeitsplatz()) GTEST_SKIP() << "only as a workstation of a test of this file";
    UebernimmArbeitsplatz();
    const auto it = Kindlaeufe().find(Kindwert(LaufVariable));
    ASSERT_NE(it, Kindlaeufe().end()) << Kindwert(LaufVariable).toStdString();
    it->second(*dialoge_);
}

// ---------------------------------------------------------------- The runs

namespace arbeitsplatzlauf {

class ZweiArbeitsplaetze : public ZavevozTest {
  protected:
    // Starts `anzahl` workstations on the run, with the rounds and (for child `halt.first`) the write it
    // stops in, and releases them together.
    void starte(Arbeitsplaetze& ap, const QString& lauf, int anzahl, int runden,
                std::pair<int, int> halt = {-1, 0}) {
        for (int i = 0; i < anzahl; ++i) {
            QMap<QString, QString> umgebung = {
                {QString::fromLatin1(LaufVariable), lauf},
                {QString::fromLatin1(RundenVariable), QString::number(runden)}};
            if (i == halt.first)
                umgebung.insert(QString::fromLatin1(HaltVariable), QString::number(halt.second));
            ap.starte(QStringLiteral("Arbeitsplatzkind.DISABLED_Lauf"), umgebung);
        }
        ASSERT_TRUE(ap.los());
    }
    // Waits for the children, every one of them whole (`ausser`: the one killed).
    void beende(Arbeitsplaetze& ap, int ausser = -1) {
        for (int i = 0; i < ap.anzahl(); ++i) {
            if (i == ausser) continue;
            EXPECT_EQ(ap.ende(i).code, 0) << ap.ende(i).ausgabe.toStdString();
        }
    }
    // The protocol lines of child `nr` that begin with `anfang` (the rest of each line).
    QStringList zeilen(int nr, const QString& anfang) const {
        QStringList r;
        for (const QString& z : protokoll(datenordner(), nr))
            if (z.startsWith(anfang + u' ')) r << z.mid(anfang.size() + 1);
        return r;
    }
    // Every protocol line of child `nr` other than those beginning with one of `erwartet`.
    QStringList andere(int nr, const QStringList& erwartet) const {
        QStringList r;
        for (const QString& z : protokoll(datenordner(), nr))
            if (std::none_of(erwartet.begin(), erwartet.end(),
                             [&](const QString& e) { return z.startsWith(e + u' '); }))
                r << z;
        return r;
    }
    // Temporary files and locks left in a folder (and below it).
    static QStringList reste(const QString& ordner) {
        QStringList r;
        QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = it.next().section(u'/', -1);
            if (name.endsWith(u".neu") || name.contains(u".neu-") || name.endsWith(u".sperre") ||
                name.endsWith(u".rmlock"))
                r << name;
        }
        return r;
    }
    void schreibeVorlage() {
        Formularelemente e = Standardformular();
        for (int i = 14; i <= 100; ++i) e[std::size_t(i)] = e[3];
        for (int i = 1; i <= 100; ++i) e[std::size_t(i)].inhalt = QStringLiteral("Anfang %1").arg(i);
        zustand().GeladeneFormularelemente = e;
        ASSERT_TRUE(SpeichereFormular(Formularpfad(Vorlagenname)));
    }
    Formularelemente vorlage() const {
        return LeseFormularDaten(dateileser::lies(Formularpfad(Vorlagenname)).value_or(QByteArray()))
            .value_or(Formularelemente{});
    }
    // Each element's last value a child was told it saved.
    std::map<int, QString> gespeichert(int nr) const {
        std::map<int, QString> r;
        for (const QString& z : zeilen(nr, QStringLiteral("gespeichert")))
            r[z.section(u' ', 0, 0).toInt()] = z.section(u' ', 1);
        return r;
    }
};

}  // namespace arbeitsplatzlauf

// Two workstations edit elements of their own of one template and save 60 times each at the same moment:
// every save is kept, none undoes the other's.
TEST_F(ZweiArbeitsplaetze, FormularJederBehaeltSeineElemente) {
    schreibeVorlage();
    Arbeitsplaetze ap(datenordner());
    starte(ap, QStringLiteral("FormularElemente"), 2, 60);
    beende(ap);
    const Formularelemente datei = vorlage();
    for (int nr = 0; nr < 2; ++nr) {
        EXPECT_EQ(andere(nr, {QStringLiteral("gespeichert")}), QStringList()) << nr;
        const std::map<int, QString> g = gespeichert(nr);
        EXPECT_EQ(g.size(), 40u) << nr;
        for (const auto& [k, wert] : g)
            EXPECT_EQ(datei[std::size_t(k)].inhalt, wert)
                << "Element " << k << ": gespeichert " << wert.toStdString() << ", in der Datei "
                << datei[std::size_t(k)].inhalt.toStdString();
    }
    EXPECT_EQ(reste(datenordner()), QStringList());
}

// Both change element 5 to values of their own, loaded and saved at the same instant, 30 rounds: each round
// one save is stored and the other told, never both "gespeichert".
TEST_F(ZweiArbeitsplaetze, FormularDerselbeWertWirdDemZweitenGemeldet) {
    schreibeVorlage();
    Arbeitsplaetze ap(datenordner());
    constexpr int Runden = 30;
    starte(ap, QStringLiteral("FormularKonflikt"), 2, Runden);
    beende(ap);
    for (int nr = 0; nr < 2; ++nr)
        EXPECT_EQ(andere(nr, {QStringLiteral("gespeichert"), QStringLiteral("Konflikt")}), QStringList())
            << nr;
    int letzterGewinner = -1;
    for (int r = 0; r < Runden; ++r) {
        const QString runde = QString::number(r);
        const bool a = zeilen(0, QStringLiteral("gespeichert")).contains(runde);
        const bool b = zeilen(1, QStringLiteral("gespeichert")).contains(runde);
        EXPECT_NE(a, b) << "Runde " << r << (a ? ": beide gespeichert" : ": keiner gespeichert");
        EXPECT_NE(zeilen(0, QStringLiteral("Konflikt")).contains(runde), a) << r;
        EXPECT_NE(zeilen(1, QStringLiteral("Konflikt")).contains(runde), b) << r;
        letzterGewinner = a ? 0 : 1;
    }
    EXPECT_EQ(vorlage()[5].inhalt, QStringLiteral("P%1R%2").arg(letzterGewinner).arg(Runden - 1));
}

// Three save at once; one is killed in the middle of a save (its temporary file whole, the lock held). The
// others take over its lock and go on; every confirmed save of all three is in the file; the next save
// removes what the killed one left.
TEST_F(ZweiArbeitsplaetze, FormularMittenImSpeichernBeendet) {
    schreibeVorlage();
    Arbeitsplaetze ap(datenordner());
    starte(ap, QStringLiteral("FormularElemente"), 3, 40, {2, 5});
    ASSERT_TRUE(ap.warteAufMarke(2, QStringLiteral("mitten")));
    ap.toete(2);
    beende(ap, 2);
    const Formularelemente datei = vorlage();
    for (int nr = 0; nr < 3; ++nr) {
        EXPECT_EQ(andere(nr, {QStringLiteral("gespeichert")}), QStringList()) << nr;
        for (const auto& [k, wert] : gespeichert(nr)) EXPECT_EQ(datei[std::size_t(k)].inhalt, wert) << k;
    }
    EXPECT_EQ(gespeichert(2).size(), 4u) << "the killed one confirmed four saves before it stopped";
    EXPECT_EQ(datei[95].inhalt, QStringLiteral("Anfang 95")) << "its fifth save never took the file's place";
    // The next save (here) finds what the killed one left, if the others did not already.
    const QString pfad = Formularpfad(Vorlagenname);
    ASSERT_TRUE(LadeFormular(pfad));
    MerkeFormularstand(pfad);
    zustand().GeladeneFormularelemente[100].inhalt = QStringLiteral("danach");
    ASSERT_TRUE(SpeichereFormularAenderungen(pfad, zustand().FormularWieGeladen));
    EXPECT_EQ(reste(datenordner()), QStringList());
}

// The settings file of one user reached by two logins (one settings folder): 150 keys of its own each,
// written at the same moment; every confirmed write is in the file.
TEST_F(ZweiArbeitsplaetze, EinstellungenJederBehaeltSeineSchluessel) {
    Arbeitsplaetze ap(datenordner(), einstellungsordner());
    starte(ap, QStringLiteral("EinstellungenEigene"), 2, 150);
    beende(ap);
    einstellungen::setzeWurzel(einstellungsordner());  // read from the file as it is now
    for (int nr = 0; nr < 2; ++nr) {
        EXPECT_EQ(andere(nr, {QStringLiteral("gespeichert")}), QStringList()) << nr;
        const QStringList g = zeilen(nr, QStringLiteral("gespeichert"));
        EXPECT_EQ(g.size(), 150);
        QStringList fehlt;
        for (const QString& s : g)
            if (!einstellungen::lies(AnwendungZavevoz, AbschnittDeduziz, s)) fehlt << s;
        EXPECT_EQ(fehlt, QStringList()) << "confirmed and lost";
    }
    EXPECT_EQ(reste(einstellungsordner()), QStringList());
}

// A settings group of one key changed at two logins at the same instant, 30 rounds: one stored, the other
// told.
TEST_F(ZweiArbeitsplaetze, EinstellungenDerselbeSchluesselWirdDemZweitenGemeldet) {
    Arbeitsplaetze ap(datenordner(), einstellungsordner());
    constexpr int Runden = 30;
    starte(ap, QStringLiteral("EinstellungenKonflikt"), 2, Runden);
    beende(ap);
    for (int nr = 0; nr < 2; ++nr)
        EXPECT_EQ(andere(nr, {QStringLiteral("gespeichert"), QStringLiteral("Konflikt")}), QStringList())
            << nr;
    int letzterGewinner = -1;
    for (int r = 0; r < Runden; ++r) {
        const QString runde = QString::number(r);
        const bool a = zeilen(0, QStringLiteral("gespeichert")).contains(runde);
        const bool b = zeilen(1, QStringLiteral("gespeichert")).contains(runde);
        EXPECT_NE(a, b) << "Runde " << r << (a ? ": beide gespeichert" : ": keiner gespeichert");
        letzterGewinner = a ? 0 : 1;
    }
    einstellungen::setzeWurzel(einstellungsordner());
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Gemeinsam")),
              QStringLiteral("P%1R%2").arg(letzterGewinner).arg(Runden - 1));
}

// Three logins write keys of their own; one is killed in the middle of a write. The file holds every
// confirmed key, and the next write removes what the killed one left.
TEST_F(ZweiArbeitsplaetze, EinstellungenMittenImSchreibenBeendet) {
    Arbeitsplaetze ap(datenordner(), einstellungsordner());
    starte(ap, QStringLiteral("EinstellungenEigene"), 3, 60, {2, 10});
    ASSERT_TRUE(ap.warteAufMarke(2, QStringLiteral("mitten")));
    ap.toete(2);
    beende(ap, 2);
    einstellungen::setzeWurzel(einstellungsordner());
    for (int nr = 0; nr < 3; ++nr)
        for (const QString& s : zeilen(nr, QStringLiteral("gespeichert")))
            EXPECT_TRUE(einstellungen::lies(AnwendungZavevoz, AbschnittDeduziz, s)) << s.toStdString();
    EXPECT_EQ(zeilen(2, QStringLiteral("gespeichert")).size(), 9);
    EXPECT_FALSE(einstellungen::lies(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("P2_9")));
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Danach"), QStringLiteral("1"));
    EXPECT_EQ(reste(einstellungsordner()), QStringList());
}

// Two logins find the settings file unreadable at the same moment and each writes a key: every copy kept of
// it holds its bytes, and both keys are in the new file.
TEST_F(ZweiArbeitsplaetze, EinstellungenUnlesbarBeiZweiAnmeldungen) {
    constexpr int Runden = 8;
    Arbeitsplaetze ap(datenordner(), einstellungsordner());
    starte(ap, QStringLiteral("EinstellungenDefekt"), 2, Runden);
    beende(ap);
    for (int nr = 0; nr < 2; ++nr) EXPECT_EQ(protokoll(datenordner(), nr), QStringList()) << nr;
    std::set<QByteArray> unlesbar, kopiert;
    for (int r = 0; r < Runden; ++r) unlesbar.insert(unlesbareEinstellungen(r));
    for (const QString& k :
         QDir(einstellungsordner()).entryList({QStringLiteral("*.defekt")}, QDir::Files | QDir::Hidden)) {
        const QByteArray kopie =
            dateileser::lies(QDir(einstellungsordner()).filePath(k)).value_or(QByteArray());
        EXPECT_TRUE(unlesbar.count(kopie)) << k.toStdString() << " is no whole copy";
        kopiert.insert(kopie);
    }
    EXPECT_EQ(kopiert, unlesbar) << "a copy of every unreadable file";
    EXPECT_EQ(reste(einstellungsordner()), QStringList());
}

// Two workstations export the shop file of 400 articles 40 times each at the same moment: every export is
// told done and the file holds 400 articles right after it.
TEST_F(ZweiArbeitsplaetze, ShopdateiZweiExporteZugleich) {
    Arbeitsplaetze ap(datenordner());
    starte(ap, QStringLiteral("ShopExporte"), 2, 40);
    beende(ap);
    for (int nr = 0; nr < 2; ++nr) {
        EXPECT_EQ(andere(nr, {QStringLiteral("exportiert")}), QStringList()) << nr;
        EXPECT_EQ(zeilen(nr, QStringLiteral("exportiert")), QStringList(40, QString::number(Shopartikel)));
    }
    EXPECT_EQ(reste(datenordner()), QStringList());
}

// Three export; one is killed between building its file and putting it in place (the lock held). The others
// go on; the file is one whole export; the next export removes what the killed one left.
TEST_F(ZweiArbeitsplaetze, ShopdateiMittenImExportBeendet) {
    Arbeitsplaetze ap(datenordner());
    starte(ap, QStringLiteral("ShopExporte"), 3, 15, {2, 3});
    ASSERT_TRUE(ap.warteAufMarke(2, QStringLiteral("mitten")));
    ap.toete(2);
    beende(ap, 2);
    for (int nr = 0; nr < 2; ++nr)
        EXPECT_EQ(zeilen(nr, QStringLiteral("exportiert")), QStringList(15, QString::number(Shopartikel)));
    ladeShopartikel();
    ExportiereOnlineshopDatenbank();
    EXPECT_EQ(shopzeilen(), Shopartikel);
    EXPECT_EQ(reste(datenordner()), QStringList());
}

// Two workstations convert the scanned pages at the same instant, four batches of 30: each page converted
// once, by one of them, none told as failed or asked about.
TEST_F(ZweiArbeitsplaetze, ScansZweiUmwandlungenZugleich) {
    dokumentenscan::BereiteScanordnerVor();
    Arbeitsplaetze ap(datenordner());
    starte(ap, QStringLiteral("ScansUmwandeln"), 2, 1);
    beende(ap);
    std::set<QString> umgewandelt;
    for (int nr = 0; nr < 2; ++nr) {
        EXPECT_EQ(andere(nr, {QStringLiteral("umgewandelt")}), QStringList()) << nr;
        for (const QString& j : zeilen(nr, QStringLiteral("umgewandelt")))
            EXPECT_TRUE(umgewandelt.insert(j).second) << j.toStdString() << " zweimal umgewandelt";
    }
    EXPECT_EQ(umgewandelt.size(), std::size_t(Scanstapel * Scanseiten));
    const QString ordner = dokumentenscan::Scanordner();
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("*.bmp")}, QDir::Files), QStringList());
    for (const QString& j : umgewandelt)
        EXPECT_FALSE(dateileser::liesBild(ordner + j).isNull()) << j.toStdString();
    EXPECT_EQ(reste(datenordner()), QStringList());
}

// Two workstations move the same 40 web pictures into the backup at the same instant: none told as failed,
// each in the backup whole and gone from the web folder.
TEST_F(ZweiArbeitsplaetze, WebbilderZweiSicherungenZugleich) {
    QDir().mkpath(webshop::Webordner());
    std::map<QString, QByteArray> bilder;
    for (int i = 0; i < Webbilder; ++i) {
        QImage bild(64, 48, QImage::Format_RGB32);
        bild.fill(QColor::fromHsv(i * 9, 255, 200));
        ASSERT_TRUE(bild.save(webshop::Webordner() + webbildname(i), "JPG"));
        bilder[webbildname(i)] =
            dateileser::lies(webshop::Webordner() + webbildname(i)).value_or(QByteArray());
    }
    Arbeitsplaetze ap(datenordner());
    starte(ap, QStringLiteral("WebbilderSichern"), 2, 1);
    beende(ap);
    for (int nr = 0; nr < 2; ++nr) EXPECT_EQ(protokoll(datenordner(), nr), QStringList()) << nr;
    for (const auto& [name, bytes] : bilder) {
        EXPECT_FALSE(QFileInfo::exists(webshop::Webordner() + name)) << name.toStdString();
        EXPECT_EQ(dateileser::lies(webshop::Sicherungsordner() + name), bytes) << name.toStdString();
    }
    EXPECT_EQ(reste(datenordner()), QStringList());
}

// The first use of the database files, two workstations on a fresh data folder at the same instant, 12 times:
// every file made once and whole, none removed under the other, a made file holds its number ranges and
// product groups from its first moment, both mail-log rows kept.
TEST_F(ZweiArbeitsplaetze, DatenbankdateienBeimErstenGebrauch) {
    constexpr int Runden = 12;
    for (int r = 0; r < Runden; ++r) {
        const QString ordner = datei(QStringLiteral("r%1").arg(r));
        ASSERT_TRUE(QDir().mkpath(ordner));
        QFile programm(QDir(ordner).filePath(Programmdateiname()));
        ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
    }
    Arbeitsplaetze ap(datenordner());
    starte(ap, QStringLiteral("ErsterGebrauch"), 2, Runden);
    beende(ap);
    for (int nr = 0; nr < 2; ++nr) EXPECT_EQ(protokoll(datenordner(), nr), QStringList()) << nr;
    for (int r = 0; r < Runden; ++r) {
        zustand().Datenpfad = datei(QStringLiteral("r%1").arg(r)) + QDir::separator();
        for (const QString& name :
             {Dateien::Global, Dateien::Zavevoz, Dateien::Artikel, Dateien::Kunden, Dateien::Bestellung,
              Dateien::Fiscal, Dateien::Kassenbuch, Dateien::Lagerbewegungen, Dateien::EmailLog})
            EXPECT_NO_THROW(OeffneDatenbank(name).einzelwert(u"SELECT count(*) FROM sqlite_master"))
                << r << " " << name.toStdString();
        EXPECT_EQ(
            std::get<qint64>(OeffneDatenbank(Dateien::EmailLog)
                                 .einzelwert(u"SELECT count(*) FROM Email WHERE auftragsnummer IN (?, ?)",
                                             {QStringLiteral("P0R%1").arg(r), QStringLiteral("P1R%1").arg(r)})
                                 .value()),
            2)
            << r;
    }
    zustand().Datenpfad = datenordner();
    EXPECT_EQ(reste(datenordner()), QStringList());
}

// The roads that replace a file whole or make one once, both workstations at the same instant: every file
// read right after its write is whole, a template made new is made once and loaded by the other, a plain
// database file is keyed once and whole; nothing is left.
TEST_F(ZweiArbeitsplaetze, GanzeDateienZugleich) {
    for (int i = 0; i < 2; ++i) {
        Formularelemente e = Standardformular();
        for (int k = 14; k <= 100; ++k)
            e[std::size_t(k)].inhalt = QStringLiteral("Quelle %1 Element %2").arg(i).arg(k);
        zustand().GeladeneFormularelemente = e;
        ASSERT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Quelle%1").arg(i))));
        druck::Dokument d;
        d.OpenDoc();
        for (int z = 0; z < 30 * (i + 1); ++z)
            d.PrintBox(2, 2 + (z % 40) * 0.6, QStringLiteral("Beleg %1 Zeile %2").arg(i).arg(z));
        ASSERT_TRUE(d.WriteDoc(datei(QStringLiteral("beleg%1.pdf").arg(i)), dateiweg::DokumentSpeichern));
    }
    QFile::remove(datei(QStringLiteral("vorlage.txt")));
    ASSERT_TRUE(QDir().mkpath(datei(QStringLiteral("PDF"))));
    std::vector<ArtikelSatz> artikel;
    for (int i = 1; i <= 3; ++i) {
        ArtikelSatz a;
        a.artikelnummer = QStringLiteral("A-%1").arg(i);
        a.bezeichnung = QStringLiteral("Werkzeug %1").arg(i);
        a.aktiv = 1;
        artikel.push_back(a);
    }
    testdaten::speichereArtikel(artikel);
    constexpr int Runden = 24;
    for (int r = 0; r < Runden / 3; ++r) {
        datenbank::Verbindung v(klarDatei(r), QString(), datenbank::Zugriff::Neu);
        v.fuehreAus(u"CREATE TABLE t (name TEXT)");
        for (int i = 0; i < 50; ++i) v.fuehreAus(u"INSERT INTO t (name) VALUES ('Zeile')");
    }
    Arbeitsplaetze ap(datenordner());
    starte(ap, QStringLiteral("GanzeDateien"), 2, Runden);
    beende(ap);
    for (int nr = 0; nr < 2; ++nr) EXPECT_EQ(protokoll(datenordner(), nr), QStringList()) << nr;
    for (int r = 0; r < Runden / 3; ++r) {
        datenbank::Verbindung v(klarDatei(r), Schluessel());
        EXPECT_TRUE(v.verschluesselt()) << r;
        EXPECT_EQ(std::get<qint64>(v.einzelwert(u"SELECT count(*) FROM t").value()), 50) << r;
    }
    EXPECT_EQ(reste(datenordner()), QStringList());
    // Neither left its keyed copy behind.
    EXPECT_EQ(QDir(datenordner()).entryList({QStringLiteral("klar*.erstellen*")}, QDir::Files | QDir::Hidden),
              QStringList());
}
