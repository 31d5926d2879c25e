// The goods receipt is one action on the receipts as stored: another workstation books the same delivery of
// BE-1001 (6 cables, 3 heat pumps) after this window loaded the order, before the click or at the very start
// of the booking's action; the click tells what was booked meanwhile, books nothing twice and stores no
// archive mark. Read back with the stock shell.
#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "datastore/bestellungen.h"
#include "lagerzugangtest.h"
#include "stock/lagerzugang.h"
#include "support/arbeitsplatz.h"
#include "support/mitternacht.h"
#include "support/sqlcipherschale.h"

using dialoge::Antwort;

namespace {

class LagerzugangAktion : public LagerzugangTest {
  protected:
    void TearDown() override {
        setzeAktionsbeginn({});
        LagerzugangTest::TearDown();
    }
    // The other workstation takes the same delivery note through the same steps of its own window: the
    // order's lines, "Alle Artikel wurden geliefert", the booking.
    static void buchtWoanders() {
        AndererArbeitsplatz([] {
            const QString n = QStringLiteral("BE-1001");
            LadeAuftraege(Belegfilter(), n);
            LadeZavevozsPositionen(n);
            lagerzugang::UebernimmBestellpositionen(
                std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg]);
            LadeZugaenge(n);
            const std::vector<BestellungSatz> bekannt = lagerzugang::GeladeneZugaenge();
            lagerzugang::RechneVerbuchteZugaenge();
            lagerzugang::AlleArtikelGeliefert();
            lagerzugang::SetzeBuchungsfelder(
                {n, Berger, QStringLiteral("LS-4711"), DatumZeit::jetzt(), QStringLiteral("Bernd")});
            lagerzugang::BucheLagerzugang(n, QDate::currentDate(), bekannt, false);
        });
    }
    // A: the order, LS-4711, "Alle Artikel wurden geliefert"; B books the same delivery (before A's click or
    // at the start of A's booking); A: "Lagerstand zubuchen", "Ja" to archiving.
    void bucheNachWoanders(bool amBeginn) {
        oeffne();
        waehleBestellung();
        text("Text2")->setText(QStringLiteral("LS-4711"));
        knopf("Command5")->click();
        ASSERT_EQ(zelle(Kabel, "Zugang"), QStringLiteral("6"));
        ASSERT_EQ(zelle(Pumpe, "Zugang"), QStringLiteral("3"));
        if (amBeginn) {
            setzeAktionsbeginn([](const QString& name) {
                if (name == u"BucheWareneingang") buchtWoanders();
            });
        } else {
            buchtWoanders();
        }
        dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Soll die Bestellung archiviert werden?"));
        dlg().erwarteMeldung(
            Antwort::OK, QStringLiteral("Zur Bestellung BE-1001 wurde inzwischen an einem anderen "
                                        "Arbeitsplatz zugebucht:\r\nLieferschein LS-4711: 6x ") +
                             Kabelname + QStringLiteral(", 3x ") + Pumpenname +
                             QStringLiteral(", 1x Lieferung bitte avisieren\r\n\r\nDieser Lagerzugang wurde "
                                            "nicht gebucht."));
        knopf("Command2")->click();
        setzeAktionsbeginn({});
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

        // Booked once, by the other workstation: stock 100 + 6 and 2 + 3, the order's journal 10 cables.
        EXPECT_EQ(
            schale(Dateien::Artikel, QStringLiteral("SELECT printf('%g', bestand) FROM artikel WHERE "
                                                    "artikelnummer IN ('%1', '%2') ORDER BY artikelnummer;")
                                         .arg(Kabel, Pumpe)),
            "106\n5");
        EXPECT_EQ(schale(Dateien::Bestellung,
                         QStringLiteral("SELECT printf('%g', sum(menge)), count(*) FROM bestellung WHERE "
                                        "bestellnummer = 'BE-1001' AND artikelnummer = '%1';")
                             .arg(Kabel)),
                  "10|3");
        EXPECT_EQ(schale(Dateien::Lagerbewegungen, "SELECT count(*) FROM Buchungen;"), "3");
        // No archive mark and one history entry: the other workstation's.
        EXPECT_EQ(schale(Dateien::Zavevoz,
                         "SELECT aktiv, (length(beleghistory) - length(replace(beleghistory, "
                         "'Lagerzugang am', ''))) / 14 FROM zavevoz WHERE auftragsnummer = "
                         "'BE-1001';"),
                  "0|1");
        // The window goes on with what is stored: everything came, nothing is open.
        EXPECT_FALSE(f->istEntladen());
        EXPECT_EQ(zelle(Kabel, "verbucht"), QStringLiteral("10"));
        EXPECT_EQ(zelle(Kabel, "Zugang"), QStringLiteral("0"));
        knopf("Command5")->click();
        EXPECT_EQ(zelle(Kabel, "Zugang"), QStringLiteral("0"));
        EXPECT_EQ(zelle(Pumpe, "Zugang"), QStringLiteral("0"));
    }
    QString schale(const QString& datei, const QString& sql) const {
        const Schalenergebnis r = FuehreSqlcipherAus(this->datei(datei), Datenbankschluessel(datei), sql);
        EXPECT_TRUE(r.ok()) << r.fehler.toStdString();
        return r.ausgabe.trimmed();
    }
};

}  // namespace

TEST_F(LagerzugangAktion, DieselbeLieferungVorDemKlickWirdNichtZweimalGebucht) {
    bucheNachWoanders(false);
}

TEST_F(LagerzugangAktion, DieselbeLieferungAmBeginnDerAktionWirdNichtZweimalGebucht) {
    bucheNachWoanders(true);
}

// Without a receipt meanwhile the archive answer is stored with the booking, in its one commit.
TEST_F(LagerzugangAktion, ArchivmarkeKommtMitDerBuchung) {
    oeffne();
    waehleBestellung();
    text("Text2")->setText(QStringLiteral("LS-4711"));
    kind<QCheckBox>("Check1")->setChecked(true);
    knopf("Command5")->click();
    ErstelleLagerbewegungenDatenbank();
    QStringList commits;
    datenbank::setzeSchreibbeobachter([&](const datenbank::Schreibvorgang& s) { commits << s.vorgang; });
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Soll die Bestellung archiviert werden?"));
    knopf("Command2")->click();
    datenbank::setzeSchreibbeobachter({});
    EXPECT_TRUE(f->istEntladen());
    EXPECT_EQ(commits.join(u','), QStringLiteral("BucheWareneingang"));
    EXPECT_EQ(schale(Dateien::Zavevoz,
                     "SELECT aktiv, beleghistory LIKE '%Lagerzugang am%archiviert am%' FROM "
                     "zavevoz WHERE auftragsnummer = 'BE-1001';"),
              "1|1");
}

// A booking while midnight passes between any two readings of the clock: the order's history entry
// ("Lagerzugang am"), its archive line, the stock journal and the goods-receipt journal are of one day; the
// delivery-note date the box showed before the click stays the user's.
TEST_F(LagerzugangAktion, BuchungUeberMitternachtIstEinTag) {
    Mitternachtsuhr uhr;
    oeffne();
    waehleBestellung();
    text("Text2")->setText(QStringLiteral("LS-4711"));
    kind<QCheckBox>("Check1")->setChecked(true);
    knopf("Command5")->click();
    ErstelleLagerbewegungenDatenbank();
    const QSet<QString> vorher = Datenbestand(datenordner());
    const int start = uhr.lesungen();
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Soll die Bestellung archiviert werden?"));
    knopf("Command2")->click();
    ASSERT_TRUE(f->istEntladen());
    const QStringList geschrieben = Geschrieben(vorher, Datenbestand(datenordner()));
    const std::set<QDate> tage = uhr.tageAb(start, geschrieben);
    ASSERT_EQ(tage.size(), 1u) << Tagestext(tage).toStdString() << "\n"
                               << geschrieben.join(u'\n').toStdString();
    const QDate tag = *tage.begin();
    EXPECT_EQ(schale(Dateien::Lagerbewegungen, "SELECT DISTINCT substr(Datum, 1, 10) FROM Buchungen;"),
              tag.toString(Qt::ISODate));
    const QString historie =
        schale(Dateien::Zavevoz, "SELECT beleghistory FROM zavevoz WHERE auftragsnummer = 'BE-1001';");
    EXPECT_TRUE(historie.contains("Lagerzugang am " + tag.toString("dd.MM.yyyy"))) << historie.toStdString();
    EXPECT_TRUE(historie.contains("archiviert am " + tag.toString("dd.MM.yyyy"))) << historie.toStdString();
}
