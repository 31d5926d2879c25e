// The one mechanism of actions on stored records: one connection with the files attached, one write lock
// over all of them, one commit; the dunning step and the final stock booking decide from the row as stored
// in that transaction; a data file gone while the program runs is reported and never made anew and empty.
// Read back with the stock shell.
#include "datastore/aktion.h"

#include <QFile>

#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/belege.h"
#include "datastore/belegvermerke.h"
#include "datastore/datenbankdateien.h"
#include "datastore/emaillog.h"
#include "datastore/globaldaten.h"
#include "datastore/kunden.h"
#include "datastore/lager.h"
#include "platform/datenbank.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"
#include "support/testdaten.h"

namespace {

// Fixture for the Aktion tests: schale reads a file through the sqlcipher shell, outside the
// program's own connections, so it sees only what reached the file; beleg builds document rows for
// testdaten.
class AktionTest : public ZavevozTest {
  protected:
    // Sets the wait time back to 5000 before the base teardown, because
    // EineLaufendeAktionSperrtAlleIhreDateien lowers it to 50 and later tests would otherwise
    // inherit the short wait.
    void TearDown() override {
        datenbank::setzeWartezeit(5000);
        ZavevozTest::TearDown();
    }
    // Runs sql on the named file with that file's key and returns the trimmed output. A shell
    // error is recorded as a test failure but the output is still returned, so the caller's
    // comparison fails as well.
    QString schale(const QString& name, const QString& sql) const {
        const Schalenergebnis e = FuehreSqlcipherAus(datei(name), Datenbankschluessel(name), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    }
    // Only the fields the tests compare are set. In the dunning cases abschlag is the amount paid
    // against brutto and aktiv the stored paid flag, e.g. M-6 with 100 of 100.
    static ZavevozSatz beleg(const QString& nummer, qint16 art, double brutto, double abschlag, qint16 aktiv,
                             qint16 mahnstatus) {
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.art = art;
        b.bruttobetrag = brutto;
        b.abschlag = abschlag;
        b.aktiv = aktiv;
        b.mahnstatus = mahnstatus;
        return b;
    }
};

}  // namespace

TEST_F(AktionTest, AlleDateienInEinemCommitOderKeine) {
    testdaten::speichereBelege({beleg("RE-1", Rechnung, 10, 0, 0, 0)});
    testdaten::speichereKunden({});
    // Three files are written through the single connection of the action. a.tabelle prefixes each
    // table with the schema its file is attached under, which is "main" for Zavevoz and
    // "kassenbuchdatei" for Kassenbuch, as the checks below assert.
    auto schreibe = [](Aktion& a) {
        datenbank::Verbindung& v = a.verbindung();
        v.fuehreAus(
            QStringLiteral("UPDATE %1 SET abschlag = 10").arg(a.tabelle(Dateien::Zavevoz, u"zavevoz")));
        v.fuehreAus(QStringLiteral("INSERT INTO %1 (kundennummer) VALUES ('K-9')")
                        .arg(a.tabelle(Dateien::Kunden, u"kunden")));
        v.fuehreAus(QStringLiteral("INSERT INTO %1 (Zavevozsnummer, Zugang) VALUES ('RE-1', 10)")
                        .arg(a.tabelle(Dateien::Kassenbuch, u"Kassenbuch")));
    };
    // Kassenbuch alone is passed with true. After the aborted action the shell still opens it with
    // its key and finds an empty Kassenbuch table, so the file exists although nothing was
    // committed.
    const std::initializer_list<Aktion::Datei> dateien{
        {Dateien::Zavevoz}, {Dateien::Kunden}, {Dateien::Kassenbuch, true}};
    try {
        Aktion a(QStringLiteral("Probe"), dateien);
        EXPECT_EQ(a.schema(Dateien::Zavevoz), "main");
        EXPECT_EQ(a.schema(Dateien::Kassenbuch), "kassenbuchdatei");
        schreibe(a);
        // Leaving the try block through this exception destroys a without bestaetige, so the
        // checks below show whether any of the three writes outlived the action, including the one
        // to the main file.
        throw std::runtime_error("Abbruch vor dem Commit");
    } catch (const std::runtime_error&) {
    }
    // "0.0" is the abschlag stored by beleg above, printed by the shell as a real; the update to
    // 10 was rolled back.
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT abschlag FROM zavevoz;"), "0.0");
    EXPECT_EQ(schale(Dateien::Kunden, "SELECT count(*) FROM kunden;"), "0");
    EXPECT_EQ(schale(Dateien::Kassenbuch, "SELECT count(*) FROM Kassenbuch;"), "0")
        << "made on its first use, keyed, empty";

    // The same three writes, now committed by bestaetige, appear in all three files together.
    Aktion a(QStringLiteral("Probe"), dateien);
    schreibe(a);
    a.bestaetige();
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT abschlag FROM zavevoz;"), "10.0");
    EXPECT_EQ(schale(Dateien::Kunden, "SELECT kundennummer FROM kunden;"), "K-9");
    EXPECT_EQ(schale(Dateien::Kassenbuch, "SELECT Zavevozsnummer FROM Kassenbuch;"), "RE-1");
}

TEST_F(AktionTest, EineLaufendeAktionSperrtAlleIhreDateien) {
    testdaten::speichereBelege({beleg("RE-1", Rechnung, 10, 0, 0, 0)});
    testdaten::speichereKunden({});
    // Lowered so each blocked attempt below fails after 50 instead of 5000; TearDown restores it.
    datenbank::setzeWartezeit(50);
    // erste stays open until the end of the test, so it holds its write lock on both files
    // throughout.
    Aktion erste(QStringLiteral("Probe"), {{Dateien::Kunden}, {Dateien::Zavevoz}});
    for (const QString& datei : {Dateien::Zavevoz, Dateien::Kunden}) {
        try {
            // The constructor itself throws Gesperrt, so the second writer fails on taking the
            // lock, before any statement runs.
            Aktion zweite(QStringLiteral("Probe"), {{datei}});
            ADD_FAILURE() << "a second writer of " << datei.toStdString();
        } catch (const datenbank::Fehler& f) {
            EXPECT_EQ(f.art(), datenbank::Fehlerart::Gesperrt);
        }
    }
    // Reading RE-1 still works while erste holds the write lock; 10 is the bruttobetrag stored by
    // beleg above.
    EXPECT_EQ(ZahlVon(LiesZavevoz(QStringLiteral("RE-1"))->bruttobetrag), 10) << "readers go on";
}

// A data file this process has seen that is gone while the program runs (moved away, renamed, the folder of
// a compaction that took it) is reported; no road makes it anew and empty. Files made on their first use
// (the mail log) are made again.
TEST_F(AktionTest, GeseheneDateiDieFehltWirdGemeldetUndNieLeerAngelegt) {
    // Loading the global data here makes the Global file one this process has seen, like every
    // other file once its case runs f.lesen.
    LadeGlobaleDaten();
    testdaten::speichereBelege({beleg("RE-1", Rechnung, 10, 0, 0, 0)});
    testdaten::speichereKunden({});
    testdaten::speichereArtikel({});
    // Each case pairs a file with one call of the program that reads it and one that writes it.
    struct Fall {
        QString datei;
        std::function<void()> lesen, schreiben;
    };
    const Fall faelle[] = {
        {Dateien::Zavevoz, [] { LadeAuftraege(Belegfilter{}, QString()); },
         [] { SpeichereZavevoz(QStringLiteral("RE-2")); }},
        {Dateien::Kunden, [] { LadeKunden(Kundenfilter(), QString()); }, [] { SpeichereAlleKunden(); }},
        {Dateien::Artikel, [] { LadeArtikel(Artikelfilter(), 0); }, [] { SpeichereAlleArtikel(); }},
        {Dateien::Global, [] { LadeGlobaleDaten(); }, [] { SpeichereGlobaleDaten(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        // This read, with the file still present, is what makes the file seen; the failure tested
        // below applies to seen files.
        f.lesen();  // seen
        // A rename keeps the content, so the file can be put back before the next case runs.
        const QString weg = datei(f.datei) + QStringLiteral(".weg");
        ASSERT_TRUE(QFile::rename(datei(f.datei), weg));
        // Both the read and the write must fail with NichtVorhanden, and the path must still be
        // absent after each, so neither call left an empty file in its place.
        for (const auto& schritt : {f.lesen, f.schreiben}) {
            try {
                schritt();
                ADD_FAILURE() << "no failure";
            } catch (const datenbank::Fehler& e) {
                EXPECT_EQ(e.art(), datenbank::Fehlerart::NichtVorhanden);
                EXPECT_TRUE(e.meldung().contains("ist nicht mehr vorhanden")) << e.meldung().toStdString();
            }
            EXPECT_FALSE(QFile::exists(datei(f.datei))) << "never made anew";
        }
        // Back under its name the file reads again. The check after the loop shows that the failed
        // write of RE-2 never reached the file: only RE-1 is stored.
        ASSERT_TRUE(QFile::rename(weg, datei(f.datei)));
        f.lesen();
    }
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT group_concat(auftragsnummer) FROM zavevoz;"), "RE-1");

    // The mail log is the opposite case: removed after its first write, it is made anew on the
    // next one, which leaves exactly one row in the new file.
    SchreibeEmailLog(EmailLogSatz{});
    ASSERT_TRUE(QFile::remove(datei(Dateien::EmailLog)));
    SchreibeEmailLog(EmailLogSatz{});
    EXPECT_EQ(schale(Dateien::EmailLog, "SELECT count(*) FROM Email;"), "1");
}

// A dunning step reads the stored row: a level never goes down, a paid document is not dunned.
TEST_F(AktionTest, MahnstufeSteigtNurBeiOffenenBelegen) {
    // Each case gives the row as stored, the level requested, the expected part of the
    // Inzwischengeaendert text ("" when the level is stored) and the mahnstatus read back
    // afterwards.
    struct Fall {
        const char* nummer;
        ZavevozSatz stand;
        qint16 neu;
        const char* meldung;  // "" when it is stored
        const char* danach;   // mahnstatus
    };
    // M-1 and M-2 each rise one step, and M-2 is still open with 40 of 100 paid. M-3 asks for a
    // lower level and M-4 for the same one, and both keep their level. M-5 (aktiv 1) and M-6 (100
    // of 100 paid) count as paid and keep theirs.
    const Fall faelle[] = {
        {"M-1", beleg("M-1", Rechnung, 100, 0, 0, 0), 1, "", "1"},
        {"M-2", beleg("M-2", Rechnung, 100, 40, 0, 1), 2, "", "2"},
        {"M-3", beleg("M-3", Rechnung, 100, 0, 0, 2), 1,
         "hat inzwischen bereits die Mahnstufe 2; sie bleibt so.", "2"},
        {"M-4", beleg("M-4", Rechnung, 100, 0, 0, 1), 1, "hat inzwischen bereits die Mahnstufe 1", "1"},
        {"M-5", beleg("M-5", Rechnung, 100, 0, 1, 0), 1, "wurde inzwischen bezahlt; die Mahnstufe bleibt 0.",
         "0"},
        {"M-6", beleg("M-6", Rechnung, 100, 100, 0, 1), 2,
         "wurde inzwischen bezahlt; die Mahnstufe bleibt 1.", "1"},
    };
    std::vector<ZavevozSatz> belege;
    for (const Fall& f : faelle) belege.push_back(f.stand);
    testdaten::speichereBelege(belege);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nummer);
        const QString nummer = QString::fromLatin1(f.nummer);
        QString meldung;
        try {
            // VermerkeMahnung either stores the level or throws Inzwischengeaendert. The throw is
            // caught per case, so the stored level is checked in both outcomes.
            VermerkeMahnung(nummer, f.neu);
        } catch (const Inzwischengeaendert& g) {
            meldung = g.text();
        }
        // An empty expectation means no exception at all; otherwise the caught text only has to
        // contain the expected part.
        EXPECT_TRUE(QString::fromUtf8(f.meldung).isEmpty() ? meldung.isEmpty() : meldung.contains(f.meldung))
            << meldung.toStdString();
        EXPECT_EQ(
            schale(Dateien::Zavevoz,
                   QStringLiteral("SELECT mahnstatus FROM zavevoz WHERE auftragsnummer = '%1';").arg(nummer)),
            f.danach);
    }
    // A number with no stored row throws the same Inzwischengeaendert.
    EXPECT_THROW(VermerkeMahnung(QStringLiteral("gelöscht"), 1), Inzwischengeaendert);
}

// The final booking books what is unbooked as stored now, marks it, and leaves the rest of the positions as
// they are stored; a credit note adds its quantities back.
TEST_F(AktionTest, EndbuchungBuchtNurUngebuchtePositionen) {
    // A-1 is a stock article holding 10; TEXT has no article row.
    ArtikelSatz a;
    a.artikelnummer = "A-1";
    a.lagerartikel = 1;
    a.bestand = 10;
    testdaten::speichereArtikel({a});
    // The booking writes its movements into this file, so the file has to exist before the first
    // action attaches it.
    ErstelleLagerbewegungenDatenbank();
    auto position = [](const char* beleg, qint16 nr, const char* artikel, double menge, qint16 aktiv) {
        PositionSatz p;
        p.auftragsnummer = QString::fromLatin1(beleg);
        p.dbPosition = nr;
        p.artikelnummer = QString::fromLatin1(artikel);
        p.menge = menge;
        p.aktiv = aktiv;
        return p;
    };
    // RE-1 position 1 is stored with aktiv 1, so it counts as booked. Positions 2 (3 of A-1) and 3
    // (1 of TEXT) are unbooked, and GU-1 credits 1 of A-1.
    testdaten::speichereBelege(
        {beleg("RE-1", Rechnung, 10, 0, 0, 0), beleg("GU-1", Gutschrift, -10, 0, 0, 0)},
        {position("RE-1", 1, "A-1", 2, 1), position("RE-1", 2, "A-1", 3, 0),
         position("RE-1", 3, "TEXT", 1, 0), position("GU-1", 1, "A-1", 1, 0)});
    EXPECT_TRUE(HatUngebuchtePositionen(QStringLiteral("RE-1")));
    // RE-1 is booked a second time; that run finds nothing unbooked and books no quantity again.
    for (const auto& [nummer, art] :
         {std::pair{"RE-1", Rechnung}, {"GU-1", Gutschrift}, {"RE-1", Rechnung}}) {
        // Each booking gets its own action over the three files it writes, committed straight
        // afterwards.
        Aktion aktion(QStringLiteral("Probe"),
                      {{Dateien::Zavevoz}, {Dateien::Artikel}, {Dateien::Lagerbewegungen}});
        BucheBelegpositionenIn(aktion, QString::fromLatin1(nummer), art);
        aktion.bestaetige();
    }
    EXPECT_FALSE(HatUngebuchtePositionen(QStringLiteral("RE-1")));
    // The 2 of the already booked position are not taken again, and TEXT has no article row to
    // change.
    EXPECT_EQ(schale(Dateien::Artikel, "SELECT bestand FROM artikel;"), "8.0") << "10 - 3 + 1";
    // Movements appear in booking order: two Verkauf rows with negative quantities from RE-1, one
    // Gutschrift row with a positive one from GU-1, and none from the second RE-1 run.
    EXPECT_EQ(schale(Dateien::Lagerbewegungen,
                     "SELECT group_concat(Art || ':' || Artikelnummer || ':' || Menge, ' ') "
                     "FROM Buchungen;"),
              "Verkauf:A-1:-3.0 Verkauf:TEXT:-1.0 Gutschrift:A-1:1.0");
    // This reads the position rows of the Zavevoz file: all four end with aktiv 1, the three
    // booked here marked and RE-1/1 keeping its 1.
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT group_concat(aktiv) FROM artikel;"), "1,1,1,1");
}
