// A cash receipt is one action on the document as it is stored now: a payment, archive mark or stock booking
// another workstation made since the dialog loaded the invoice is told and nothing is stored twice; a fault
// between the statements stores nothing; a receipt cut off during its registration is stored as one of a
// failed signature device; the receipt prints the time stored and signed. Read back with the stock shell.
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <unistd.h>

#include "core/datumzeit.h"
#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/lager.h"
#include "platform/datenbank.h"
#include "register/barbeleg.h"
#include "register/barbelegdruck.h"
#include "register/belegprotokoll.h"
#include "register/frm_barbeleg.h"
#include "register/kassenbuch.h"
#include "registertest.h"
#include "support/arbeitsplatz.h"
#include "support/druckaufzeichnung.h"
#include "support/mitternacht.h"
#include "support/sqlcipherschale.h"
#include "support/testdaten.h"

namespace {

using dialoge::Antwort;

class EineAktion : public RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        druck_ = std::make_unique<Druckaufzeichnung>();
        dlg().setzeDrucker({"Bondrucker"}, "Bondrucker");
        setze("Belegdrucker", "Bondrucker");
        setze("KassenbuchAktiv", "1");
        setze("keineNachfrage", "");
        Programmzustand& z = zustand();
        z.EFSTAAktiv = Wahr;
        z.EFSTAQRCode = Wahr;
        z.EFSTAFirmierung = "Elektro Gruber";
        z.GlobalUser = "Anna";
        z.WannLagerBuchung = BeiRechnung;
    }
    void TearDown() override {
        datenbank::setzeAnweisungsstoerung({});
        frm_Barbeleg::entlade();
        druck_.reset();
        RegisterTest::TearDown();
    }

    // An invoice with its positions (article, quantity), none booked.
    static void rechnung(const QString& nummer, double brutto, double abschlag,
                         const std::vector<std::pair<QString, double>>& positionen = {}) {
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.art = Rechnung;
        b.kundennummer = "K-1";
        b.firma = "Gruber KG";
        b.bruttobetrag = brutto;
        b.nettobetrag = brutto / 1.2;
        b.abschlag = abschlag;
        std::vector<PositionSatz> pos;
        qint16 nr = 0;
        for (const auto& [artikel, menge] : positionen) {
            PositionSatz p;
            p.auftragsnummer = nummer;
            p.dbPosition = ++nr;
            p.artikelnummer = artikel;
            p.artikelbezeichnung = artikel;
            p.menge = menge;
            p.auftragsart = Rechnung;
            pos.push_back(p);
        }
        testdaten::speichereBelege({b}, pos);
    }
    static void artikel(const QString& nummer, double bestand) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = nummer;
        a.lagerartikel = 1;
        a.bestand = bestand;
        testdaten::speichereArtikel({a});
    }
    // The dialog for the invoice, as the main window opens it.
    frm_Barbeleg* oeffne(const QString& nummer) {
        Programmzustand& z = zustand();
        z.GewaehlteZavevozsnummer = nummer;
        z.BarbelegZavevozsnummer = nummer;
        z.BarbelegZahlart = "Barzahlung";
        z.BarbelegReferenz = "Rechnung " + nummer;
        z.RechnungArchivieren = Falsch;
        frm_Barbeleg* d = frm_Barbeleg::instanz();
        EXPECT_TRUE(d->Form_Load());
        d->show();
        QApplication::processEvents();
        return d;
    }
    static void barzahlung() {
        frm_Barbeleg::instanz()->findChild<QPushButton*>("cmd_Barbelegerstellen")->click();
    }
    // Another workstation takes a payment of the invoice through its own cash-receipt dialog's action.
    static void zahltWoanders(const QString& nummer, double betrag, bool archivieren) {
        AndererArbeitsplatz([&] {
            const std::optional<barbeleg::Belegstand> jetzt = barbeleg::GespeicherterBelegstand(nummer);
            barbeleg::Barbelegangaben a;
            a.auftragsnummer = nummer;
            a.zahlart = "Barzahlung";
            a.betrag = betrag;
            a.benutzer = "Bernd";
            a.archivieren = archivieren;
            a.lagerbuchung = archivieren;
            a.geladen = jetzt;
            barbeleg::SpeichereBarbeleg(a);
        });
    }
    QString schale(const QString& datei, const QString& sql) const {
        const QString schluessel = Datenbankschluessel(datei);
        const Schalenergebnis r = FuehreSqlcipherAus(this->datei(datei), schluessel, sql);
        EXPECT_TRUE(r.ok()) << r.fehler.toStdString();
        return r.ausgabe.trimmed();
    }
    // Everything a receipt can change, as the shell reads it.
    QString abbild() const {
        QStringList teile;
        teile << schale(Dateien::Zavevoz,
                        "SELECT auftragsnummer, abschlag, aktiv, zahlart, beleghistory FROM "
                        "zavevoz ORDER BY rowid;")
              << schale(Dateien::Zavevoz,
                        "SELECT auftragsnummer, artikelnummer, menge, aktiv FROM artikel "
                        "ORDER BY rowid;");
        for (const QString& d :
             {Dateien::Fiscal, Dateien::Kassenbuch, Dateien::Lagerbewegungen, Dateien::Artikel})
            if (QFileInfo::exists(datei(d)))
                teile << schale(d, d == Dateien::Fiscal       ? "SELECT * FROM Kommunikation;"
                                   : d == Dateien::Kassenbuch ? "SELECT * FROM Kassenbuch;"
                                   : d == Dateien::Artikel
                                       ? "SELECT artikelnummer, bestand FROM artikel;"
                                       : "SELECT Art, Artikelnummer, Menge FROM Buchungen;");
        return teile.join("\n--\n");
    }
    const std::vector<Druckaufzeichnung::Auftrag>& drucke() const { return druck_->auftraege(); }

  private:
    std::unique_ptr<Druckaufzeichnung> druck_;
};

}  // namespace

// RE-77 (100,00) is open in the dialog; another workstation takes 100,00 (or pays and archives it, or takes
// a part): the click is told what happened and stores, signs and prints nothing.
TEST_F(EineAktion, ZahlungWoandersWirdGemeldetUndNichtZweimalGebucht) {
    struct Fall {
        const char* nummer;
        double woanders;
        bool archiviert;
        const char* meldung;
        bool bleibtOffen;  // the dialog goes on with what is open now
    };
    const Fall faelle[] = {
        {"RE-77", 100, false, "Die Rechnung RE-77 wurde inzwischen an einem anderen Arbeitsplatz bezahlt.",
         false},
        {"RE-87", 100, true,
         "Die Rechnung RE-87 wurde inzwischen an einem anderen Arbeitsplatz als bezahlt abgeschlossen "
         "(archiviert).",
         false},
        {"RE-97", 40, false,
         "Die Rechnung RE-97 wurde inzwischen an einem anderen Arbeitsplatz teilweise bezahlt: offen sind "
         "noch "
         "€ 60,00.",
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nummer);
        const QString nummer = QString::fromLatin1(f.nummer);
        rechnung(nummer, 100, 0);
        frm_Barbeleg* d = oeffne(nummer);
        zahltWoanders(nummer, f.woanders, f.archiviert);
        const QString vorher = abbild();
        const size_t anfragen = dienst().anfragen().size();
        const size_t gedruckt = drucke().size();
        dlg().erwarteMeldung(Antwort::OK, f.meldung);
        barzahlung();
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Barbeleg nicht erstellt");
        EXPECT_TRUE(dlg().aufzeichnung().back().text.endsWith("Es wurde kein Barbeleg erstellt."));
        EXPECT_EQ(abbild(), vorher) << "nothing stored";
        EXPECT_EQ(dienst().anfragen().size(), anfragen) << "nothing registered";
        EXPECT_EQ(drucke().size(), gedruckt) << "nothing printed";
        EXPECT_EQ(d->isVisible(), f.bleibtOffen);
        const QString kasse =
            QStringLiteral("SELECT count(*), sum(Zugang) FROM Kassenbuch WHERE Zavevozsnummer = '%1';")
                .arg(nummer);
        const QString belege =
            QStringLiteral("SELECT count(*) FROM Kommunikation WHERE auftragsnummer = '%1';").arg(nummer);
        const QString bezahlt =
            QStringLiteral("SELECT abschlag FROM zavevoz WHERE auftragsnummer = '%1';").arg(nummer);
        if (f.bleibtOffen) {
            EXPECT_EQ(d->offenerBetrag(), 60);
            EXPECT_EQ(d->findChild<QLineEdit*>("Textbox_betrag")->text(), "60,00");
            // The rest is taken once, with its own receipt.
            dlg().erwarteMeldung(Antwort::Nein, "Diese Rechnung ist nun vollständig bezahlt");
            barzahlung();
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(schale(Dateien::Fiscal, belege), "2");
            EXPECT_EQ(schale(Dateien::Zavevoz, bezahlt), "100.0");
            EXPECT_EQ(schale(Dateien::Kassenbuch, kasse), "2|100.0");
        } else {
            EXPECT_EQ(zustand().BarbelegAbgebrochen, Wahr);
            EXPECT_EQ(schale(Dateien::Fiscal, belege), "1");
            EXPECT_EQ(schale(Dateien::Zavevoz, bezahlt), "100.0");
            EXPECT_EQ(schale(Dateien::Kassenbuch, kasse), "1|100.0");
        }
    }
}

// The payment comes while the user reads the archive question: the transaction reads the open amount again.
TEST_F(EineAktion, ZahlungWaehrendDerArchivfrageWirdImSchreibvorgangErkannt) {
    rechnung("RE-78", 120, 0);
    oeffne("RE-78");
    dlg().waehrendMeldung("Diese Rechnung ist nun vollständig bezahlt",
                          [&] { zahltWoanders("RE-78", 120, true); });
    dlg().erwarteMeldung(Antwort::Ja, "Diese Rechnung ist nun vollständig bezahlt");
    dlg().erwarteMeldung(Antwort::OK, "Die Rechnung RE-78 wurde inzwischen an einem anderen Arbeitsplatz");
    barzahlung();
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT abschlag, aktiv FROM zavevoz;"), "120.0|1");
    EXPECT_EQ(schale(Dateien::Fiscal, "SELECT count(*) FROM Kommunikation;"), "1");
    EXPECT_EQ(schale(Dateien::Kassenbuch, "SELECT count(*), max(Saldo) FROM Kassenbuch;"), "1|120.0");
    EXPECT_EQ(schale(Dateien::Zavevoz,
                     "SELECT count(*) FROM zavevoz WHERE beleghistory LIKE "
                     "'%autom. archiviert%autom. archiviert%';"),
              "0");
    EXPECT_TRUE(dienst().anfragen().empty());
    EXPECT_TRUE(drucke().empty());
}

// RE-70 (2 × WP-2201, unbooked) is paid and archived. While "Die endgültige Lagerbuchung wird nun
// durchgeführt!" shows, the editor of another workstation saves RE-70: it books it and adds 10 m KAB-1. The
// receipt books only what is still unbooked: WP-2201 once, KAB-1 stays as stored and booked once.
TEST_F(EineAktion, EndgueltigeLagerbuchungBuchtNurWasNochUngebuchtIst) {
    artikel("WP-2201", 4);
    artikel("KAB-1", 100);
    ErstelleLagerbewegungenDatenbank();  // as the start makes it
    rechnung("RE-70", 120, 0, {{"WP-2201", 2}});
    oeffne("RE-70");
    dlg().erwarteMeldung(Antwort::Ja, "Diese Rechnung ist nun vollständig bezahlt");
    dlg().waehrendMeldung("Die endgültige Lagerbuchung wird nun durchgeführt!", [&] {
        AndererArbeitsplatz([] {
            Programmzustand& z = zustand();
            LadeAuftraege(Belegfilter{}, "RE-70");
            LadeZavevozsPositionen("RE-70");
            PositionSatz kabel;
            kabel.dbPosition = 2;
            kabel.artikelnummer = "KAB-1";
            kabel.artikelbezeichnung = "KAB-1";
            kabel.menge = 10;
            kabel.einheit = "m";
            z.Positionen[2] = kabel;
            BucheLagerbewegungen({{"WP-2201", "WP-2201", -2, "Verkauf"}, {"KAB-1", "KAB-1", -10, "Verkauf"}});
            z.Positionen[1].aktiv = 1;
            z.Positionen[2].aktiv = 1;
            SpeichereZavevoz("RE-70");
        });
    });
    dlg().erwarteMeldung(Antwort::OK, "Die endgültige Lagerbuchung wird nun durchgeführt!");
    barzahlung();
    EXPECT_EQ(schale(Dateien::Artikel, "SELECT artikelnummer, bestand FROM artikel ORDER BY artikelnummer;"),
              "KAB-1|90.0\nWP-2201|2.0");
    EXPECT_EQ(schale(Dateien::Lagerbewegungen,
                     "SELECT Artikelnummer, count(*), sum(Menge) FROM Buchungen GROUP BY Artikelnummer;"),
              "KAB-1|1|-10.0\nWP-2201|1|-2.0");
    EXPECT_EQ(
        schale(Dateien::Zavevoz,
               "SELECT artikelnummer, menge, aktiv FROM artikel WHERE auftragsnummer = 'RE-70' ORDER BY "
               "dbPosition;"),
        "WP-2201|2.0|1\nKAB-1|10.0|1")
        << "the position stored by the other workstation stays";
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT abschlag, aktiv FROM zavevoz;"), "120.0|1");
}

// A fault before any statement of the receipt's action (a file busy, a full disk, a program ended in the
// middle) leaves every file as it was: receipt, payment, archive mark, stock, booked marks and cash book are
// stored together or not at all.
TEST_F(EineAktion, FehlerZwischenDenAnweisungenLaesstAllesWieVorher) {
    artikel("WP-2201", 4);
    rechnung("RE-71", 120, 0, {{"WP-2201", 2}, {"TEXT", 1}});
    ErstelleFiscalDatenbank();
    NeueKassenbuchBuchung("", 50, 0, "Wechselgeld", "", "Anna");
    ErstelleLagerbewegungenDatenbank();
    const QString vorher = abbild();
    barbeleg::Barbelegangaben a;
    a.auftragsnummer = "RE-71";
    a.zahlart = "Barzahlung";
    a.betrag = 120;
    a.archivieren = true;
    a.lagerbuchung = true;
    a.fiskal = true;
    a.fiskalRegister = "127.0.0.1";
    a.geladen = barbeleg::GespeicherterBelegstand("RE-71");
    int anweisungen = 0;
    for (int stelle = 1;; ++stelle) {
        SCOPED_TRACE(stelle);
        int gezaehlt = 0;
        bool gestoert = false;
        datenbank::setzeAnweisungsstoerung([&](const QString&, const QString& vorgang, int) {
            if (vorgang != "SpeichereBarbeleg" || ++gezaehlt != stelle) return;
            gestoert = true;
            throw datenbank::Fehler(datenbank::Fehlerart::Voll, datei(Dateien::Fiscal), "voll");
        });
        try {
            barbeleg::SpeichereBarbeleg(a);
        } catch (const datenbank::Fehler&) {
        }
        datenbank::setzeAnweisungsstoerung({});
        if (!gestoert) {
            anweisungen = gezaehlt;
            break;
        }
        EXPECT_EQ(abbild(), vorher);
    }
    // Receipt, payment, two bookings with journal rows, two marks, cash book, and the commit.
    EXPECT_GE(anweisungen, 8);
    EXPECT_EQ(schale(Dateien::Fiscal, "SELECT count(*) FROM Kommunikation;"), "1");
    EXPECT_EQ(schale(Dateien::Artikel, "SELECT bestand FROM artikel;"), "2.0");
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT group_concat(aktiv) FROM artikel;"), "1,1");
    EXPECT_EQ(schale(Dateien::Kassenbuch, "SELECT max(Saldo) FROM Kassenbuch;"), "170.0");

    // Through the dialog a failure is told and the receipt can be made again: once.
    rechnung("RE-72", 30, 0);
    frm_Barbeleg* d = oeffne("RE-72");
    datenbank::setzeAnweisungsstoerung([&](const QString&, const QString& vorgang, int nummer) {
        if (vorgang == "SpeichereBarbeleg" && nummer == 2)
            throw datenbank::Fehler(datenbank::Fehlerart::Gesperrt, datei(Dateien::Zavevoz), "belegt");
    });
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    dlg().erwarteMeldung(Antwort::OK, "Der Barbeleg wurde nicht erstellt.");
    barzahlung();
    datenbank::setzeAnweisungsstoerung({});
    EXPECT_TRUE(d->isVisible());
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    barzahlung();
    EXPECT_EQ(schale(Dateien::Fiscal, "SELECT count(*) FROM Kommunikation WHERE auftragsnummer = 'RE-72';"),
              "1");
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT abschlag FROM zavevoz WHERE auftragsnummer = 'RE-72';"),
              "30.0");
}

// The service signs after 2.5 s: the receipt is printed with the time the receipt log holds, which is the
// time the service signed.
TEST_F(EineAktion, GedruckteZeitIstDieGespeicherteUndSignierte) {
    Fiskaldienst::Antwort spaet = Fiskaldienst::signiert("CODE-1", "https://beleg.example/1");
    spaet.verzoegerungMs = 2500;
    dienst().antworte(spaet);
    rechnung("RE-73", 10, 0);
    oeffne("RE-73");
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    barzahlung();
    const KommunikationSatz s = *LeseBarbeleg(1);
    const QDateTime gespeichert = s.datum.alsQDateTime();
    ASSERT_EQ(dienst().anfragen().size(), 1u);
    EXPECT_TRUE(dienst().anfragen()[0].inhalt.contains(
        "D='" + gespeichert.toString("yyyy-MM-ddTHH:mm:ss").toUtf8() + "'"));
    ASSERT_EQ(drucke().size(), 1u);
    const QString gedruckt = drucke()[0].seiten.texte(0).join(' ');
    EXPECT_TRUE(
        gedruckt.contains(DatumLang(gespeichert.date()) + ' ' + gespeichert.time().toString("HH:mm:ss")))
        << gedruckt.toStdString();
    EXPECT_TRUE(IstSignierterBarbeleg(s));
    EXPECT_EQ(s.EFSTA_Label, "");
}

// A receipt issued while midnight passes (the clock passes midnight between any two readings): the receipt,
// its cash-book entry, its payment on the invoice and the final stock booking are of one day, the receipt's,
// and the printed receipt shows that time.
TEST_F(EineAktion, BarbelegUeberMitternachtIstEinTag) {
    artikel("WP-2201", 4);
    ErstelleLagerbewegungenDatenbank();
    BekannterKassenbestand();  // the cash book as its configuration makes it
    rechnung("RE-74", 120, 0, {{"WP-2201", 2}});
    oeffne("RE-74");
    dlg().erwarteMeldung(Antwort::Ja, "Diese Rechnung ist nun vollständig bezahlt");
    dlg().erwarteMeldung(Antwort::OK, "Die endgültige Lagerbuchung wird nun durchgeführt!");
    const QSet<QString> vorher = Datenbestand(datenordner());
    Mitternachtsuhr uhr;
    barzahlung();
    ASSERT_GE(uhr.lesungen(), 1);
    const QStringList geschrieben = Geschrieben(vorher, Datenbestand(datenordner()));
    const std::set<QDate> tage = uhr.tageAb(0, geschrieben);
    EXPECT_EQ(tage.size(), 1u) << Tagestext(tage).toStdString() << "\n"
                               << geschrieben.join(u'\n').toStdString();
    const QDate tag = uhr.tag(0);
    EXPECT_EQ(schale(Dateien::Fiscal, "SELECT substr(datum, 1, 10) FROM Kommunikation;"),
              tag.toString(Qt::ISODate));
    EXPECT_EQ(schale(Dateien::Kassenbuch, "SELECT Belegdatum, Zugang FROM Kassenbuch;"),
              tag.toString("dd.MM.yyyy") + "|120.0");
    EXPECT_EQ(schale(Dateien::Lagerbewegungen, "SELECT substr(Datum, 1, 10), Menge FROM Buchungen;"),
              tag.toString(Qt::ISODate) + "|-2.0");
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT substr(zahldatum, 1, 10), aktiv FROM zavevoz;"),
              tag.toString(Qt::ISODate) + "|1");
    ASSERT_EQ(drucke().size(), 1u);
    EXPECT_TRUE(drucke()[0].seiten.texte(0).join(' ').contains(DatumLang(tag) + " 23:59:59"));
}

namespace {

// The program of the workstation that takes the payment, as a process of its own on the parent's data
// folder: it opens the cash-receipt dialog for the invoice and clicks "Barzahlung". The parent kills it while
// the fiscal service keeps it waiting, or lets it finish.
class Kassenprozess : public EineAktion {};

}  // namespace

TEST_F(Kassenprozess, DISABLED_Kind) {
    const QString daten = qEnvironmentVariable("ZAVEVOZ_KIND_DATENPFAD");
    if (daten.isEmpty()) GTEST_SKIP() << "only as the child of a test of this file";
    zustand().Datenpfad = daten;
    zustand().EFSTAPort = qEnvironmentVariable("ZAVEVOZ_KIND_PORT");
    const QString nummer = qEnvironmentVariable("ZAVEVOZ_KIND_BELEG");
    oeffne(nummer);
    dlg().erwarteMeldung(Antwort::Nein, "vollständig bezahlt");
    barzahlung();
    std::fflush(stdout);
    _exit(::testing::Test::HasFailure() || !dlg().alleVerbraucht() ? 1 : 0);
}

namespace {

QProcess* starteKind(QObject* eltern, const QString& datenordner, const QString& port, const QString& beleg) {
    auto* kind = new QProcess(eltern);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("ZAVEVOZ_KIND_DATENPFAD", datenordner);
    umgebung.insert("ZAVEVOZ_KIND_PORT", port);
    umgebung.insert("ZAVEVOZ_KIND_BELEG", beleg);
    umgebung.insert("QT_QPA_PLATFORM", "offscreen");
    umgebung.remove("GTEST_TOTAL_SHARDS");
    umgebung.remove("GTEST_SHARD_INDEX");
    kind->setProcessEnvironment(umgebung);
    kind->setProcessChannelMode(QProcess::MergedChannels);
    kind->start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=Kassenprozess.DISABLED_Kind"});
    return kind;
}

}  // namespace

// The service accepts the receipt and never answers; the program is killed half a second into the wait. What
// is left holds the receipt as one of a failed signature device, with its payment and cash-book row: a
// reprint shows the failure, nothing looks signed.
TEST_F(EineAktion, AbgebrochenerBelegGiltAlsAusgefallen) {
    dienst().antworte(Fiskaldienst::keineAntwort());
    rechnung("RE-74", 50, 0);
    QObject eltern;
    QProcess* kind = starteKind(&eltern, datenordner(), dienst().portText(), "RE-74");
    QElapsedTimer uhr;
    uhr.start();
    while (dienst().anfragen().empty() && uhr.elapsed() < 120000 && kind->state() != QProcess::NotRunning)
        QThread::msleep(20);
    ASSERT_EQ(dienst().anfragen().size(), 1u) << kind->readAll().toStdString();
    QThread::msleep(500);
    kind->kill();
    ASSERT_TRUE(kind->waitForFinished(60000));

    EXPECT_EQ(
        schale(Dateien::Fiscal,
               "SELECT auftragsnummer, betrag, EFSTA_Label, COALESCE(EFSTA_Code, ''), EFSTA_Register FROM "
               "Kommunikation;"),
        "RE-74|50.0|Sicherheitseinrichtung ausgefallen||127.0.0.1");
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT abschlag FROM zavevoz;"), "50.0");
    EXPECT_EQ(schale(Dateien::Kassenbuch, "SELECT Zugang, Buchungstext FROM Kassenbuch;"),
              "50.0|BarbelegNr.: 1");
    const KommunikationSatz s = *LeseBarbeleg(1);
    EXPECT_FALSE(IstSignierterBarbeleg(s));
    EXPECT_TRUE(
        Barbelegfusszeile(s.EFSTA_Label, s.EFSTA_Link, true).contains("Sicherheitseinrichtung ausgefallen"));
}

// Two processes on one folder: the dialog here has RE-79 open while the other workstation's program takes the
// whole payment; the click here is told and stores nothing.
TEST_F(EineAktion, ZweiterProzessZahltZuerst) {
    dienst().setzeStandardantwort(Fiskaldienst::signiert("CODE", "https://beleg.example/x"));
    rechnung("RE-79", 100, 0);
    frm_Barbeleg* d = oeffne("RE-79");
    QObject eltern;
    QProcess* kind = starteKind(&eltern, datenordner(), dienst().portText(), "RE-79");
    ASSERT_TRUE(kind->waitForFinished(120000));
    ASSERT_EQ(kind->exitCode(), 0) << kind->readAll().toStdString();
    dlg().erwarteMeldung(Antwort::OK,
                         "Die Rechnung RE-79 wurde inzwischen an einem anderen Arbeitsplatz bezahlt.");
    barzahlung();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(schale(Dateien::Fiscal, "SELECT count(*) FROM Kommunikation;"), "1");
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT abschlag FROM zavevoz;"), "100.0");
    EXPECT_EQ(schale(Dateien::Kassenbuch, "SELECT count(*), max(Saldo) FROM Kassenbuch;"), "1|100.0");
    EXPECT_EQ(dienst().anfragen().size(), 1u) << "registered by the other workstation only";
    EXPECT_TRUE(drucke().empty());
}
