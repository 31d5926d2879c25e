// A data file made on its first use, by several workstations at the same moment: real processes of this test
// program started together on one data folder (support/arbeitsplaetze.h). Each file is made once and whole,
// whoever comes second opens it and keeps its own work in it, nobody removes what another builds, and what a
// killed process left half built is gone at the next use.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

#include "core/datensaetze.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "datastore/belege.h"
#include "datastore/belegfilter.h"
#include "datastore/datenbankdateien.h"
#include "datastore/emaillog.h"
#include "datastore/globaldaten.h"
#include "datastore/kunden.h"
#include "datastore/nummernkreise.h"
#include "datastore/warengruppen.h"
#include "platform/datenbank.h"
#include "support/arbeitsplaetze.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"
#include "support/testdaten.h"

namespace {

const char* const ArtVariable = "ERSTE_NUTZUNG_ART";
const char* const SignalVariable = "ERSTE_NUTZUNG_SIGNALE";

// In a child: waits until the parent gave the signal `name` (a file in the folder it handed over); the limit
// only ends a child whose parent is gone.
void warteAufSignal(const QString& name) {
    const QString pfad = qEnvironmentVariable(SignalVariable) + u'/' + name;
    for (int i = 0; i < 300000 && !QFile::exists(pfad); ++i) QThread::msleep(2);
}

// The files a building process has under its own name beside the data files.
QStringList halbeDateien(const QString& ordner) {
    return QDir(ordner).entryList({QStringLiteral("*.erstellen*")}, QDir::Files | QDir::Hidden);
}

class ErsteNutzung : public ZavevozTest {
  protected:
    // A fresh data folder below the test's own, reachable (with the program file's stand-in).
    QString frischerOrdner(const QString& name) {
        const QString ordner = datenordner() + name + QDir::separator();
        EXPECT_TRUE(QDir().mkpath(ordner));
        QFile programm(ordner + Programmdateiname());
        EXPECT_TRUE(programm.open(QIODevice::WriteOnly));
        return ordner;
    }
    // One value read by the stock shell ("" and a failure when the file cannot be read).
    static QString schale(const QString& ordner, const QString& datei, const QString& sql) {
        const Schalenergebnis r = FuehreSqlcipherAus(ordner + datei, Datenbankschluessel(datei), sql);
        EXPECT_TRUE(r.ok()) << datei.toStdString() << ": " << r.fehler.toStdString();
        return r.ausgabe.trimmed();
    }
    void gibSignal(const QString& name) {
        QFile f(signale_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QMap<QString, QString> umgebung(const char* art) const {
        return {{QString::fromLatin1(ArtVariable), QString::fromLatin1(art)},
                {QString::fromLatin1(SignalVariable), signale_.path()}};
    }
    QTemporaryDir signale_;
};

int warengruppen(const decltype(Programmzustand::GeladeneWarengruppen)& gruppen) {
    int n = 0;
    for (int i = 1; i < gruppen.belegt(); ++i)
        if (!gruppen[i].bezeichnung.isEmpty()) ++n;
    return n;
}

}  // namespace

// One workstation. "alle": what a start makes on a new data folder (the fiscal file, the global settings with
// their number ranges, the article file with the product groups in memory, the stock journal), then its first
// invoice number, customer, mail and document list. "kunde": its first customer alone, once the parent says
// "zweiter". "haelt": its first customer, held when it writes its new customers file for the first time until
// the parent says "weiter"; "stirbt": held there for good (the parent kills it). "sieht": what a start makes
// of the global settings and article files, held at its first write into either under the file's own name
// until "weiter"; "liest": the start of another workstation, once the parent says "zweiter": it reads both
// files and numbers an invoice.
TEST_F(ErsteNutzung, DISABLED_Arbeitsplatz) {
    if (!IstArbeitsplatz()) GTEST_SKIP() << "only as a workstation of a test of this file";
    UebernimmArbeitsplatz();
    const QString art = qEnvironmentVariable(ArtVariable);
    const QString nr = QString::number(ArbeitsplatzNummer());
    if (art != u"liest") testdaten::fuelleWarengruppen({{"WZ", "Werkzeug"}, {"EL", "Elektro"}});
    static std::atomic<bool> angehalten{false};
    if (art == u"sieht") {
        // Held at the first write into the global settings or article file under its own name.
        datenbank::setzeDateistoerung([](datenbank::Dateivorgang vorgang, const QString& pfad) {
            const QString name = QFileInfo(pfad).fileName();
            if (vorgang != datenbank::Dateivorgang::Schreiben ||
                (name != Dateien::Global && name != Dateien::Artikel) || angehalten.exchange(true))
                return 0;
            SetzeMarke(QStringLiteral("sieht"));
            warteAufSignal(QStringLiteral("weiter"));
            return 0;
        });
    }
    if (art == u"haelt" || art == u"stirbt") {
        datenbank::setzeDateistoerung([art](datenbank::Dateivorgang vorgang, const QString& pfad) {
            if (vorgang != datenbank::Dateivorgang::Schreiben ||
                !pfad.contains(QStringLiteral(".erstellen")) || pfad.endsWith(QStringLiteral("-journal")) ||
                angehalten.exchange(true))
                return 0;
            SetzeMarke(QStringLiteral("baut"));
            warteAufSignal(art == u"haelt" ? QStringLiteral("weiter") : QStringLiteral("nie"));
            return 0;
        });
    }
    AmStart();
    if (art == u"sieht") {
        LadeGlobaleDaten();
        LadeWarengruppen();
        return;
    }
    if (art == u"liest") {
        warteAufSignal(QStringLiteral("zweiter"));
        LadeGlobaleDaten();
        QString fehler;
        const std::optional<QString> nummer = VergibBelegnummer(QStringLiteral("Rechnung"), &fehler);
        EXPECT_TRUE(nummer && !nummer->isEmpty()) << fehler.toStdString();
        LadeWarengruppen();
        EXPECT_EQ(warengruppen(zustand().GeladeneWarengruppen), 2);
        return;
    }
    if (art == u"alle") {
        if (!IstDatenbankVorhanden(Dateien::Fiscal)) ErstelleFiscalDatenbank();
        LadeGlobaleDaten();
        QString fehler;
        const std::optional<QString> nummer = VergibBelegnummer(QStringLiteral("Rechnung"), &fehler);
        ASSERT_TRUE(nummer && !nummer->isEmpty()) << fehler.toStdString();
        LadeWarengruppen();
        EXPECT_EQ(warengruppen(zustand().GeladeneWarengruppen), 2);
        if (!IstDatenbankVorhanden(Dateien::Lagerbewegungen)) ErstelleLagerbewegungenDatenbank();
        LadeAuftraege(Belegfilter{}, QString());
        EmailLogSatz mail;
        mail.email = QStringLiteral("ap%1@firma.example").arg(nr);
        SchreibeEmailLog(mail);
    }
    if (art == u"kunde") warteAufSignal(QStringLiteral("zweiter"));
    KundeSatz k;
    k.kundennummer = QStringLiteral("K") + nr;
    k.firma = QStringLiteral("Arbeitsplatz ") + nr;
    EXPECT_EQ(SpeichereKunde(k, k.kundennummer, false), Kundenspeicherung::Gespeichert);
    datenbank::setzeDateistoerung({});
}

// Three workstations on each of twelve new data folders at once: every file is there once and whole, with
// the default content and groups it was made with, and holds each workstation's customer, mail and number.
TEST_F(ErsteNutzung, DreiArbeitsplaetzeAufZwoelfNeuenDatenordnern) {
    const QString jahr = QString::number(QDate::currentDate().year());
    for (int runde = 0; runde < 12; ++runde) {
        SCOPED_TRACE(runde);
        const QString ordner = frischerOrdner(QStringLiteral("runde%1").arg(runde));
        Arbeitsplaetze ap(ordner);
        for (int i = 0; i < 3; ++i)
            ap.starte(QStringLiteral("ErsteNutzung.DISABLED_Arbeitsplatz"), umgebung("alle"));
        ASSERT_TRUE(ap.los());
        for (const Kindlauf& k : ap.alleEnden()) EXPECT_EQ(k.code, 0) << k.ausgabe.toStdString();

        EXPECT_EQ(schale(ordner, Dateien::Global, "SELECT count(*) FROM nummernkreise;"), "7");
        EXPECT_EQ(schale(ordner, Dateien::Global, "SELECT count(*) FROM nebenleistungen;"), "25");
        EXPECT_EQ(schale(ordner, Dateien::Global,
                         "SELECT nummer FROM nummernkreise WHERE bezeichnung = 'Rechnung';"),
                  jahr + "00004")
            << "three numbers drawn from one counter";
        EXPECT_EQ(schale(ordner, Dateien::Artikel,
                         "SELECT group_concat(kuerzel) FROM (SELECT kuerzel FROM "
                         "warengruppen ORDER BY kuerzel);"),
                  "EL,WZ");
        EXPECT_EQ(schale(ordner, Dateien::Kunden,
                         "SELECT group_concat(kundennummer) FROM (SELECT kundennummer "
                         "FROM kunden ORDER BY kundennummer);"),
                  "K0,K1,K2");
        EXPECT_EQ(schale(ordner, Dateien::EmailLog, "SELECT count(*) FROM Email;"), "3");
        for (const QString& datei : {Dateien::Zavevoz, Dateien::Fiscal, Dateien::Lagerbewegungen})
            EXPECT_NE(schale(ordner, datei, "SELECT count(*) FROM sqlite_master;"), "0")
                << datei.toStdString();
        EXPECT_EQ(halbeDateien(ordner), QStringList());
        if (HasFailure()) break;
    }
}

// A workstation that finds the global settings and article files under their names finds them whole: the
// number ranges and the product groups are in the file before it has its name. The first workstation is held
// at any write into either file under its name (after it is made, nothing is written into it by its making).
TEST_F(ErsteNutzung, NiemandFindetEineDateiOhneIhrenInhalt) {
    const QString ordner = frischerOrdner(QStringLiteral("daten"));
    Arbeitsplaetze ap(ordner);
    ap.starte(QStringLiteral("ErsteNutzung.DISABLED_Arbeitsplatz"), umgebung("sieht"));
    ap.starte(QStringLiteral("ErsteNutzung.DISABLED_Arbeitsplatz"), umgebung("liest"));
    ASSERT_TRUE(ap.los());
    const bool gehalten = ap.warteAufMarke(0, QStringLiteral("sieht"));
    if (!gehalten) {
        EXPECT_EQ(ap.ende(0).code, 0) << ap.ende(0).ausgabe.toStdString();
    }
    gibSignal(QStringLiteral("zweiter"));
    EXPECT_EQ(ap.ende(1).code, 0) << ap.ende(1).ausgabe.toStdString();
    gibSignal(QStringLiteral("weiter"));
    EXPECT_EQ(ap.ende(0).code, 0) << ap.ende(0).ausgabe.toStdString();
}

// One workstation is held while it builds the new customers file; another makes the file meanwhile and
// stores its customer. The held one's half-built file is still there (nobody removes what another builds);
// released, it finds the file made, drops its copy and stores its customer in that file.
TEST_F(ErsteNutzung, WerZweiterFertigWirdNimmtDieDateiDesErsten) {
    const QString ordner = frischerOrdner(QStringLiteral("daten"));
    Arbeitsplaetze ap(ordner);
    ap.starte(QStringLiteral("ErsteNutzung.DISABLED_Arbeitsplatz"), umgebung("haelt"));
    ap.starte(QStringLiteral("ErsteNutzung.DISABLED_Arbeitsplatz"), umgebung("kunde"));
    ASSERT_TRUE(ap.los());
    ASSERT_TRUE(ap.warteAufMarke(0, QStringLiteral("baut")));
    const QStringList halb = halbeDateien(ordner);
    ASSERT_FALSE(halb.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ordner + Dateien::Kunden));

    gibSignal(QStringLiteral("zweiter"));
    EXPECT_EQ(ap.ende(1).code, 0) << ap.ende(1).ausgabe.toStdString();
    EXPECT_EQ(schale(ordner, Dateien::Kunden, "SELECT group_concat(kundennummer) FROM kunden;"), "K1");
    for (const QString& name : halb) EXPECT_TRUE(QFileInfo::exists(ordner + name)) << name.toStdString();

    gibSignal(QStringLiteral("weiter"));
    EXPECT_EQ(ap.ende(0).code, 0) << ap.ende(0).ausgabe.toStdString();
    EXPECT_EQ(schale(ordner, Dateien::Kunden,
                     "SELECT group_concat(kundennummer) FROM (SELECT kundennummer "
                     "FROM kunden ORDER BY kundennummer);"),
              "K0,K1");
    EXPECT_EQ(halbeDateien(ordner), QStringList());
}

// A workstation killed while it builds the new customers file: the next use (here, of this workstation, and
// at the next start) makes the file whole and removes what the killed one left; nothing of it blocks.
TEST_F(ErsteNutzung, GetoeteterBauWirdBeimNaechstenMalEntfernt) {
    const QString ordner = frischerOrdner(QStringLiteral("daten"));
    Arbeitsplaetze ap(ordner);
    ap.starte(QStringLiteral("ErsteNutzung.DISABLED_Arbeitsplatz"), umgebung("stirbt"));
    ASSERT_TRUE(ap.los());
    ASSERT_TRUE(ap.warteAufMarke(0, QStringLiteral("baut")));
    ap.toete(0);
    ASSERT_FALSE(halbeDateien(ordner).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ordner + Dateien::Kunden));

    zustand().Datenpfad = ordner;
    KundeSatz k;
    k.kundennummer = QStringLiteral("K-1");
    EXPECT_EQ(SpeichereKunde(k, k.kundennummer, false), Kundenspeicherung::Gespeichert);
    EXPECT_EQ(halbeDateien(ordner), QStringList());
    EXPECT_EQ(schale(ordner, Dateien::Kunden, "SELECT group_concat(kundennummer) FROM kunden;"), "K-1");

    // Killed again: the start removes what it left, before it makes anything.
    Arbeitsplaetze nochmal(ordner);
    QFile::remove(ordner + Dateien::Kunden);
    nochmal.starte(QStringLiteral("ErsteNutzung.DISABLED_Arbeitsplatz"), umgebung("stirbt"));
    ASSERT_TRUE(nochmal.los());
    ASSERT_TRUE(nochmal.warteAufMarke(0, QStringLiteral("baut")));
    nochmal.toete(0);
    ASSERT_FALSE(halbeDateien(ordner).isEmpty());
    RaeumeHalbeDatenbankdateienAuf();
    EXPECT_EQ(halbeDateien(ordner), QStringList());
}
