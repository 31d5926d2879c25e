// The data reset of the basic settings while another workstation works on the files: real processes of this
// test program on one data folder (support/arbeitsplaetze.h). The reset empties the files in place under
// their write lock; a file another workstation holds keeps everything and is named, that workstation's work
// is stored; what is booked after a reset stays.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include <atomic>
#include <iostream>

#include "core/datensaetze.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/lager.h"
#include "datastore/wareneingang.h"
#include "fensterhilfe.h"
#include "grundeinstellungentest.h"
#include "platform/datenbank.h"
#include "startup/grundeinstellungen.h"
#include "support/arbeitsplaetze.h"
#include "support/sqlcipherschale.h"
#include "support/testdaten.h"

namespace {

const char* const ResetArtVariable = "DATENRESET_ART";
const char* const ResetSignalVariable = "DATENRESET_SIGNALE";

QString resetSignal(const QString& name) {
    return qEnvironmentVariable(ResetSignalVariable) + u'/' + name;
}

// In a child: waits until the parent gave the signal `name`; the limit only ends a child whose parent is
// gone.
void warteAufResetSignal(const QString& name) {
    for (int i = 0; i < 300000 && !QFile::exists(resetSignal(name)); ++i) QThread::msleep(2);
}

// A goods receipt of one hammer for the order BE-1 under the delivery note `lieferschein`.
void bucheHammer(const QString& lieferschein) {
    zustand().GeladeneBestellungen.leeren();
    BestellungSatz& b = zustand().GeladeneBestellungen[1];
    b.bestellnummer = QStringLiteral("BE-1");
    b.artikelnummer = QStringLiteral("A-1");
    b.artikelbezeichnung = QStringLiteral("Hammer");
    b.menge = 1;
    b.lieferscheinnummer = lieferschein;
    BucheWareneingang({{QStringLiteral("A-1"), QStringLiteral("Hammer"), 1, QStringLiteral("Lagerzugang")}},
                      QStringLiteral("BE-1"), QStringLiteral("Wareneingang ") + lieferschein);
}

class DatenresetNebenan : public GrundeinstellungenTest {
  protected:
    // The files of a firm at work: an invoice and a purchase order, an article with a receipt booked.
    void SetUp() override {
        GrundeinstellungenTest::SetUp();
        LadeGlobaleDaten();
        if (!IstArbeitsplatz()) {
            ArtikelSatz a;
            a.artikelnummer = QStringLiteral("A-1");
            a.bezeichnung = QStringLiteral("Hammer");
            a.lagerartikel = 1;
            testdaten::speichereArtikel({a});
            ZavevozSatz rechnung;
            rechnung.auftragsnummer = QStringLiteral("RE-1");
            rechnung.art = Rechnung;
            ZavevozSatz bestellung;
            bestellung.auftragsnummer = QStringLiteral("BE-1");
            bestellung.art = Bestellung;
            testdaten::speichereBelege({rechnung, bestellung}, {});
            ErstelleLagerbewegungenDatenbank();
            bucheHammer(QStringLiteral("LS-0"));
        }
    }
    void TearDown() override {
        datenbank::setzeWartezeit(5000);
        GrundeinstellungenTest::TearDown();
    }
    QString zaehle(const QString& datei, const QString& sql) const {
        const Schalenergebnis r = FuehreSqlcipherAus(this->datei(datei), Datenbankschluessel(datei), sql);
        EXPECT_TRUE(r.ok()) << datei.toStdString() << ": " << r.fehler.toStdString();
        return r.ausgabe.trimmed();
    }
    QMap<QString, QString> umgebung(const char* art) const {
        return {{QString::fromLatin1(ResetArtVariable), QString::fromLatin1(art)},
                {QString::fromLatin1(ResetSignalVariable), signale_.path()}};
    }
    void gibSignal(const QString& name) {
        QFile f(signale_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // "START INITIALISIERUNG nur Buchungen löschen" through the window, answered "Ja"; then `antwort` is the
    // message expected.
    void setzeBuchungenZurueck(const QString& antwort) {
        oeffne();
        c<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
        ueberschreibe(text(QStringLiteral("Text20")), QStringLiteral("löschen"));
        dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Möchten Sie dies wirklich machen?"));
        dlg().erwarteMeldung(dialoge::Antwort::OK, antwort);
        knopf(QStringLiteral("Command7"))->click();
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    }
    // Another workstation holds its write of `art` ("speichert": an invoice, "bucht": a goods receipt) open,
    // its commit due, while the order reset runs: the reset names both files and deletes nothing; the other's
    // work is then stored. Once nobody holds them, the reset empties both files where they are.
    void resetNebenSchreibendem(const char* art, const QString& gespeichertIn, const QString& gespeichert) {
        Arbeitsplaetze ap(datenordner());
        ap.starte(QStringLiteral("DatenresetNebenan.DISABLED_Arbeitsplatz"), umgebung(art));
        ASSERT_TRUE(ap.los());
        ASSERT_TRUE(ap.warteAufMarke(0, QStringLiteral("vorCommit")));
        // The other holds the files until it is told to go on: the wait only shortens the test.
        datenbank::setzeWartezeit(300);
        setzeBuchungenZurueck(
            QStringLiteral("Folgende Dateien konnten nicht gelöscht werden:\r\n\r\n"
                           "Zavevoz_Zavevoz.mdb\r\nZavevoz_Bestellung.mdb\r\n"));
        EXPECT_EQ(zaehle(Dateien::Zavevoz, "SELECT count(*) FROM zavevoz WHERE auftragsnummer = 'RE-1';"),
                  "1");
        EXPECT_EQ(
            zaehle(Dateien::Bestellung, "SELECT count(*) FROM bestellung WHERE lieferscheinnummer = 'LS-0';"),
            "1");
        gibSignal(QStringLiteral("weiter"));
        EXPECT_EQ(ap.ende(0).code, 0) << ap.ende(0).ausgabe.toStdString();
        EXPECT_EQ(zaehle(gespeichertIn, gespeichert), "1") << "the other workstation's work is stored";

        datenbank::setzeWartezeit(5000);
        setzeBuchungenZurueck(QStringLiteral(
            "Sie müssen nun nur noch die Nummernkreise Ihrer Aufträge auf den Startwert setzen!"));
        EXPECT_EQ(zaehle(Dateien::Zavevoz, "SELECT count(*) FROM zavevoz;"), "0");
        EXPECT_EQ(zaehle(Dateien::Bestellung, "SELECT count(*) FROM bestellung;"), "0");
        EXPECT_EQ(zaehle(Dateien::Artikel,
                         "SELECT printf('%g', bestand) FROM artikel WHERE artikelnummer = 'A-1';"),
                  std::string_view(art) == "bucht" ? "2" : "1")
            << "the stock is no booking";
        EXPECT_EQ(zaehle(Dateien::Global, "SELECT count(*) FROM nummernkreise;"), "7");
    }
    QTemporaryDir signale_;
};

}  // namespace

// The other workstation. "speichert": saves the invoice RE-9; "bucht": books the receipt LS-9; each held
// right before its commit until the parent says "weiter". "laufend": twelve rounds of goods receipts; in each
// it books until it has booked three that began after the parent's reset of the round ("reset.<n>"), noting
// those in "nach.<n>", then waits for the next round ("runde.<n+1>").
TEST_F(DatenresetNebenan, DISABLED_Arbeitsplatz) {
    if (!IstArbeitsplatz()) GTEST_SKIP() << "only as a workstation of a test of this file";
    UebernimmArbeitsplatz();
    const QString art = qEnvironmentVariable(ResetArtVariable);
    static std::atomic<bool> angehalten{false};
    datenbank::setzeAnweisungsstoerung([](const QString&, const QString& vorgang, int nummer) {
        if (nummer != 0 || (vorgang != u"SpeichereZavevoz" && vorgang != u"BucheWareneingang") ||
            qEnvironmentVariable(ResetArtVariable) == u"laufend" || angehalten.exchange(true))
            return;
        SetzeMarke(QStringLiteral("vorCommit"));
        warteAufResetSignal(QStringLiteral("weiter"));
    });
    const auto ohneStoerung = qScopeGuard([] { datenbank::setzeAnweisungsstoerung({}); });
    AmStart();
    if (art == u"speichert") {
        ZavevozSatz& b = zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        b.auftragsnummer = QStringLiteral("RE-9");
        b.art = Rechnung;
        zustand().Positionen.leeren();
        SpeichereZavevoz(b.auftragsnummer);
        return;
    }
    if (art == u"bucht") {
        bucheHammer(QStringLiteral("LS-9"));
        return;
    }
    for (int runde = 1; runde <= 12; ++runde) {
        QFile nach(resetSignal(QStringLiteral("nach.%1").arg(runde)));
        ASSERT_TRUE(nach.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        int nachDemReset = 0;
        for (int i = 0; nachDemReset < 3; ++i) {
            const bool danach = QFile::exists(resetSignal(QStringLiteral("reset.%1").arg(runde)));
            const QString lieferschein = QStringLiteral("LS-%1-%2").arg(runde).arg(i);
            bool gebucht = true;
            try {
                bucheHammer(lieferschein);
            } catch (const datenbank::Fehler& f) {
                // Held by the reset longer than the wait: told, not booked.
                ASSERT_EQ(f.art(), datenbank::Fehlerart::Gesperrt) << f.meldung().toStdString();
                gebucht = false;
            }
            if (i == 1) SetzeMarke(QStringLiteral("gebucht.%1").arg(runde));
            if (danach && gebucht) {
                nach.write((lieferschein + u'\n').toUtf8());
                ++nachDemReset;
            }
        }
        nach.close();
        SetzeMarke(QStringLiteral("fertig.%1").arg(runde));
        if (runde < 12) warteAufResetSignal(QStringLiteral("runde.%1").arg(runde + 1));
    }
}

// The order reset while another workstation's invoice is being saved into the documents file.
TEST_F(DatenresetNebenan, BelegWirdGespeichertWaehrendZurueckgesetztWird) {
    resetNebenSchreibendem("speichert", Dateien::Zavevoz,
                           QStringLiteral("SELECT count(*) FROM zavevoz WHERE auftragsnummer = 'RE-9';"));
}

// The order reset while another workstation books a goods receipt (documents, goods-receipt journal, stock
// and stock journal in one transaction).
TEST_F(DatenresetNebenan, WareneingangWirdGebuchtWaehrendZurueckgesetztWird) {
    resetNebenSchreibendem(
        "bucht", Dateien::Bestellung,
        QStringLiteral("SELECT count(*) FROM bestellung WHERE lieferscheinnummer = 'LS-9';"));
}

// Twelve order resets while another workstation books goods receipts without a pause: every receipt that
// began after a reset had ended and was told as booked is in the files; a reset held off by a booking names
// the files. The files are never removed (the goods-receipt journal is the same file on disk throughout).
TEST_F(DatenresetNebenan, ZwoelfResetsWaehrendLaufendGebuchtWird) {
    const auto inode = [this](const QString& name) {
        struct stat s {};
        return ::stat(QFile::encodeName(datei(name)).constData(), &s) == 0 ? quint64(s.st_ino) : 0;
    };
    const quint64 vorher = inode(Dateien::Bestellung);
    Arbeitsplaetze ap(datenordner());
    ap.starte(QStringLiteral("DatenresetNebenan.DISABLED_Arbeitsplatz"), umgebung("laufend"));
    ASSERT_TRUE(ap.los());
    int zurueckgesetzt = 0;
    for (int runde = 1; runde <= 12; ++runde) {
        SCOPED_TRACE(runde);
        ASSERT_TRUE(ap.warteAufMarke(0, QStringLiteral("gebucht.%1").arg(runde)))
            << ap.ende(0).ausgabe.toStdString();
        const QStringList geblieben = LoescheDatenbestand(Datenreset::NurBuchungen);
        if (geblieben.isEmpty())
            ++zurueckgesetzt;
        else
            EXPECT_EQ(geblieben, QStringList({Dateien::Zavevoz, Dateien::Bestellung}));
        gibSignal(QStringLiteral("reset.%1").arg(runde));
        ASSERT_TRUE(ap.warteAufMarke(0, QStringLiteral("fertig.%1").arg(runde)))
            << ap.ende(0).ausgabe.toStdString();
        QFile nach(signale_.filePath(QStringLiteral("nach.%1").arg(runde)));
        ASSERT_TRUE(nach.open(QIODevice::ReadOnly));
        const QStringList gebucht = QString::fromUtf8(nach.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(gebucht.size(), 3);
        for (const QString& ls : gebucht)
            EXPECT_EQ(
                zaehle(Dateien::Bestellung,
                       QStringLiteral("SELECT count(*) FROM bestellung WHERE lieferscheinnummer = '%1';")
                           .arg(ls)),
                "1")
                << ls.toStdString() << " told as booked after the reset";
        if (runde < 12) gibSignal(QStringLiteral("runde.%1").arg(runde + 1));
    }
    EXPECT_EQ(ap.ende(0).code, 0) << ap.ende(0).ausgabe.toStdString();
    std::cout << "Zurückgesetzt: " << zurueckgesetzt << " von 12" << std::endl;
    EXPECT_GT(zurueckgesetzt, 0) << "no reset came between the bookings";
    EXPECT_EQ(inode(Dateien::Bestellung), vorher) << "the goods-receipt journal is the same file on disk";
}
