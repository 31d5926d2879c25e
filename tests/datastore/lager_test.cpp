/*
 * Tests stock bookings: BucheLagerbewegung and BucheLagerbewegungen change an article's stored
 * stock, append a row to the Buchungen journal in the movements database, and collect low-stock
 * warnings in the program state. The LagerTest fixture creates both databases in SetUp. It writes
 * articles through the record writer and reads stock and journal back through fresh connections,
 * so each check sees only what was committed. Several tests insert rows with the sqlcipher shell,
 * giving odd flags, stocks stored as text and out-of-range numbers, and check both the bookings
 * and the stock list and stock value loaders against them. Threads and a held transaction check
 * that concurrent bookings lose nothing and wait for a lock.
 */
#include "datastore/lager.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "stock/lagerbestand.h"
#include "stock/lagerwert.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"

namespace {

// One journal row as journal() reads it back; text holds the Artikelbezeichnung column, which the
// tests expect to be the text passed to the booking.
struct Buchung {
    QString datum, art, nummer, text;
    double menge;
};

class LagerTest : public ZavevozTest {
  protected:
    // Both databases must exist before any booking, since a booking without the Lagerbewegungen
    // file fails with NichtVorhanden.
    void SetUp() override {
        ZavevozTest::SetUp();
        ErstelleArtikelDatenbank();
        ErstelleLagerbewegungenDatenbank();
    }
    // Writes one article row through Satzschreiber; lagerartikel 0 marks an article whose stock
    // the tests expect bookings to leave unchanged.
    void artikel(const QString& nummer, const QString& name, qint16 lagerartikel, double bestand,
                 double mindestbestand) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = name;
        a.lagerartikel = lagerartikel;
        a.bestand = bestand;
        a.mindestbestand = mindestbestand;
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        satzzugriff::Satzschreiber<ArtikelSatz>(v, ArtikelTabelle::tabelle()).schreibe(a);
    }
    // Reads through a new connection so the value is what the booking committed; std::get<double>
    // requires the column to come back as a real, so this helper is used only where the stock was
    // written as a number.
    double bestand(const QString& nummer) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        return std::get<double>(
            *v.einzelwert(u"SELECT bestand FROM artikel WHERE artikelnummer = ?", {nummer}));
    }
    std::vector<Buchung> journal() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Lagerbewegungen);
        datenbank::Abfrage a = v.bereite(
            u"SELECT Datum, Art, Artikelnummer, Artikelbezeichnung, Menge FROM Buchungen ORDER BY ID");
        std::vector<Buchung> r;
        while (a.schritt()) r.push_back({a.text(0), a.text(1), a.text(2), a.text(3), a.zahl(4)});
        return r;
    }
};

}  // namespace

TEST_F(LagerTest, BestandWarnungUndJournal) {
    struct Fall {
        const char* name;
        qint16 lagerartikel, warnungEin;
        double bestand, mindest, menge, neu;
        bool warnung;
    };
    // Worked cases: stock 10, minimum 5, quantity -6 leaves 4, below 5, so the article is named;
    // -5 leaves exactly 5 and warns nothing, so only a stock strictly below the minimum warns; a
    // receipt 1+3=4 still under minimum 10 warns too.
    const Fall faelle[] = {
        {"unter Minimum", 1, 1, 10, 5, -6, 4, true},
        {"genau Minimum", 1, 1, 10, 5, -5, 5, false},
        {"Warnung aus", 1, 0, 10, 5, -6, 4, false},
        {"kein Lagerartikel", 0, 1, 10, 5, -6, 10, false},
        {"Zugang bleibt unter Minimum", 1, 1, 1, 10, 3, 4, true},
        {"Menge 0", 1, 1, 7, 5, 0, 7, false},
        // 0,3 − 0,1 is stored as 0,2, the minimum: what is stored is compared, no warning.
        {"Meterware", 1, 1, 0.3, 0.2, -0.1, 0.2, false},
        {"Meterware darunter", 1, 1, 0.3, 0.2, -0.2, 0.1, true},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        // Each case books a new article N1, N2, …, so the journal gains one row per case and its
        // size equals nr.
        const QString nummer = QStringLiteral("N%1").arg(++nr);
        artikel(nummer, QStringLiteral("Gespeichert %1").arg(nr), f.lagerartikel, f.bestand, f.mindest);
        zustand().BestandsWarnung = f.warnungEin;
        // Cleared so each case sees only the warning of its own booking.
        zustand().Mindestbestandswarnung.clear();
        // ISO timestamps compare as strings in time order, so the journal date must lie between
        // this value and the time read after the booking.
        const QString vorher = DatumZeit::jetzt().iso();
        BucheLagerbewegung(nummer, "Übergeben", f.menge, "Verkauf");
        EXPECT_DOUBLE_EQ(bestand(nummer), f.neu) << f.name;
        EXPECT_EQ(zustand().Mindestbestandswarnung,
                  f.warnung ? QStringLiteral("Gespeichert %1\r\n").arg(nr) : QString())
            << f.name;
        const std::vector<Buchung> j = journal();
        ASSERT_EQ(int(j.size()), nr) << f.name;
        EXPECT_EQ(j.back().nummer, nummer);
        EXPECT_EQ(j.back().text, "Übergeben");  // the text passed, not the stored name
        EXPECT_EQ(j.back().art, "Verkauf");
        EXPECT_DOUBLE_EQ(ZahlVon(j.back().menge), ZahlVon(f.menge));
        EXPECT_GE(j.back().datum, vorher);
        EXPECT_LE(j.back().datum, DatumZeit::jetzt().iso());
    }
}

// Warnings of successive bookings add up, each name followed by CRLF; a number with a quote books
// like any other, and a number without an article still gets a journal row with the passed text.
TEST_F(LagerTest, WarnungenSammelnSichUndUnbekannteNummernWerdenNurGebucht) {
    artikel("A", "Anker", 1, 1, 5);
    artikel("O'B", "Bolzen", 1, 1, 5);
    zustand().BestandsWarnung = 1;
    BucheLagerbewegung("A", "x", -1, "Verkauf");
    BucheLagerbewegung("O'B", "x", -1, "Stückliste montieren");
    BucheLagerbewegung("fehlt", "Freitext", -2, "Verkauf");
    EXPECT_EQ(zustand().Mindestbestandswarnung, "Anker\r\nBolzen\r\n");
    EXPECT_DOUBLE_EQ(bestand("O'B"), 0);
    const std::vector<Buchung> j = journal();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[1].art, "Stückliste montieren");
    EXPECT_EQ(j[2].nummer, "fehlt");
    EXPECT_EQ(j[2].text, "Freitext");
}

// A trigger aborting every insert into Buchungen makes the journal write fail: the stock stays 10
// and no warning is kept, so stock change and journal row stand or fall together.
TEST_F(LagerTest, OhneJournalZeileKeineBestandsaenderung) {
    artikel("A", "Anker", 1, 10, 50);
    zustand().BestandsWarnung = 1;
    {
        // The scope closes this connection before the booking opens its own.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Lagerbewegungen);
        v.fuehreAus(
            u"CREATE TRIGGER stopp BEFORE INSERT ON Buchungen BEGIN SELECT RAISE(ABORT, 'voll'); END");
    }
    EXPECT_THROW(BucheLagerbewegung("A", "Anker", -3, "Verkauf"), datenbank::Fehler);
    EXPECT_DOUBLE_EQ(bestand("A"), 10);
    EXPECT_TRUE(zustand().Mindestbestandswarnung.isEmpty());

    // With the journal file removed the booking throws NichtVorhanden naming the file, leaves the
    // stock untouched and does not create the file again.
    QFile::remove(datei(Dateien::Lagerbewegungen));
    try {
        BucheLagerbewegung("A", "Anker", -3, "Verkauf");
        ADD_FAILURE() << "keine Meldung ohne Journaldatei";
    } catch (const datenbank::Fehler& f) {
        EXPECT_EQ(f.art(), datenbank::Fehlerart::NichtVorhanden);
        EXPECT_TRUE(f.meldung().contains(Dateien::Lagerbewegungen));
    }
    EXPECT_DOUBLE_EQ(bestand("A"), 10);
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Lagerbewegungen));
}

TEST_F(LagerTest, MehrereBuchungenGanzOderGarNicht) {
    artikel("A", "Anker", 1, 10, 9);
    artikel("B", "Bolzen", 1, 4, 0);
    artikel("SET", "Set", 1, 0, 0);
    zustand().BestandsWarnung = 1;
    const std::vector<Lagerbuchung> montage{{"A", "Anker", -2, "Stückliste montieren"},
                                            {"B", "Bolzen", -0.5, "Stückliste montieren"},
                                            {"SET", "Set", 1, "Stückliste montieren"}};
    {
        // A failure at the second journal row: the first booking is taken back too.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Lagerbewegungen);
        // The trigger fails only for B, the second of three lines, so the A line already done must
        // be taken back as well.
        v.fuehreAus(
            u"CREATE TRIGGER stopp BEFORE INSERT ON Buchungen WHEN NEW.Artikelnummer = 'B' "
            u"BEGIN SELECT RAISE(ABORT, 'gestört'); END");
    }
    EXPECT_THROW(BucheLagerbewegungen(montage), datenbank::Fehler);
    EXPECT_DOUBLE_EQ(bestand("A"), 10);
    EXPECT_DOUBLE_EQ(bestand("SET"), 0);
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(zustand().Mindestbestandswarnung.isEmpty()) << "no warning for a booking not stored";

    // Without the trigger all three lines book: A 10-2=8 falls below minimum 9 and warns; B
    // 4-0.5=3.5 and SET 0+1=1 have minimum 0 and do not.
    OeffneDatenbank(Dateien::Lagerbewegungen).fuehreAus(u"DROP TRIGGER stopp");
    BucheLagerbewegungen(montage);
    EXPECT_DOUBLE_EQ(bestand("A"), 8);
    EXPECT_DOUBLE_EQ(bestand("B"), 3.5);
    EXPECT_DOUBLE_EQ(bestand("SET"), 1);
    const std::vector<Buchung> j = journal();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[1].nummer, "B");
    EXPECT_DOUBLE_EQ(ZahlVon(j[1].menge), -0.5);
    EXPECT_EQ(zustand().Mindestbestandswarnung, "Anker\r\n");
}

// One call books many lines with its statements prepared once: numbers of both lookup forms (ASCII and
// German comparison) by turns, an article twice (the second line sees the first one's stock), a number
// without article and one that is no stock article.
TEST_F(LagerTest, VieleZeilenEinerBuchungTreffenJeweilsIhrenArtikel) {
    artikel("A", "Anker", 1, 10, 5);
    artikel("MÜ-1", "Mutter", 1, 3, 2);
    artikel("B", "Bolzen", 0, 7, 9);
    zustand().BestandsWarnung = 1;
    // Traced: A 10-3=7 is not below 5, the second A line gives 7-3=4 and warns; "mü-1" finds MÜ-1
    // and takes 3 to 2, equal to its minimum, and the return adds 4 to give 6; B is no stock
    // article and stays 7; "fehlt" only gets a journal row.
    BucheLagerbewegungen({{"A", "Anker", -3, "Verkauf"},
                          {"mü-1", "Mutter", -1, "Verkauf"},
                          {"fehlt", "Freitext", -1, "Verkauf"},
                          {"A", "Anker", -3, "Verkauf"},
                          {"B", "Bolzen", -1, "Verkauf"},
                          {"MÜ-1", "Mutter", 4, "Retoure"}});
    EXPECT_DOUBLE_EQ(bestand("A"), 4);
    EXPECT_DOUBLE_EQ(bestand("MÜ-1"), 6);
    EXPECT_DOUBLE_EQ(bestand("B"), 7);
    EXPECT_EQ(zustand().Mindestbestandswarnung, "Anker\r\n") << "only the second line of A falls below 5";
    const std::vector<Buchung> j = journal();
    ASSERT_EQ(j.size(), 6u);
    EXPECT_EQ(j[1].nummer, "mü-1");
    EXPECT_EQ(j[5].art, "Retoure");
    EXPECT_DOUBLE_EQ(ZahlVon(j[5].menge), 4);
}

TEST_F(LagerTest, ZweiArbeitsplaetzeGleichzeitigVerlierenKeineBuchung) {
    artikel("A", "Anker", 1, 0, 0);
    constexpr int JeArbeitsplatz = 60;
    std::atomic<int> fehler{0};
    // Each thread books 60 times on the same article: 60×1 + 60×2 = 180 stock and 120 journal
    // rows; a lost update would show as less stock or fewer rows.
    auto arbeitsplatz = [&fehler](double menge) {
        for (int i = 0; i < JeArbeitsplatz; ++i) {
            try {
                BucheLagerbewegung("A", "Anker", menge, "Lagerzugang");
            } catch (const datenbank::Fehler&) {
                ++fehler;
            }
        }
    };
    std::thread eins(arbeitsplatz, 1.0);
    std::thread zwei(arbeitsplatz, 2.0);
    eins.join();
    zwei.join();
    EXPECT_EQ(fehler, 0);
    EXPECT_DOUBLE_EQ(bestand("A"), 3.0 * JeArbeitsplatz);
    EXPECT_EQ(int(journal().size()), 2 * JeArbeitsplatz);
}

TEST_F(LagerTest, BuchungWartetAufEineAndereVerbindung) {
    artikel("A", "Anker", 1, 5, 0);
    // Another workstation holds the article file for a moment; the booking waits and then adds to the stock
    // that workstation left.
    datenbank::Verbindung andere = OeffneDatenbank(Dateien::Artikel);
    // The other connection holds an open transaction with the stock set to 100 but not committed,
    // so the booking thread cannot write the article file until bestaetige.
    auto t = std::make_unique<datenbank::Transaktion>(andere);
    andere.fuehreAus(u"UPDATE artikel SET bestand = 100 WHERE artikelnummer = 'A'");
    bool gebucht = false;
    std::thread buchung([&gebucht] {
        try {
            BucheLagerbewegung("A", "Anker", -1, "Verkauf");
            gebucht = true;
        } catch (const datenbank::Fehler&) {
        }
    });
    // The pause gives the booking thread time to start and run into the lock; after the commit it
    // must read 100 and write 99 rather than fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    t->bestaetige();
    buchung.join();
    EXPECT_TRUE(gebucht);
    EXPECT_DOUBLE_EQ(bestand("A"), 99);
    EXPECT_EQ(journal().size(), 1u);
}

// Rows another program wrote with the stock shell: a stock article flagged -1 books its stock, a stock stored
// as text is read as a typed number, one that is no number stops the booking and nothing is written; the
// stock list and stock value take articles flagged -1 and those without infowert2.
TEST_F(LagerTest, FremdeZeilenBuchenUndZaehlenWieGelesen) {
    // Runs SQL with the sqlcipher shell on the encrypted article file with its key, past the
    // program's own writers; a failed run is reported and the trimmed output returned.
    const auto schale = [](const QString& sql) {
        const Schalenergebnis e =
            FuehreSqlcipherAus(Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    };
    // M is flagged -1 and books as a stock article (4-2=2); T's text "5,5" is read as 5.5 and 3.5
    // is written back as a real; K is flagged 0 and keeps 9; W's stock is a word.
    schale(QStringLiteral(
        "INSERT INTO artikel (artikelnummer, bezeichnung, lagerartikel, bestand, mindestbestand, infowert2) "
        "VALUES ('M', 'Minus', -1, 4, 0, 0), ('T', 'Text', 1, '5,5', 0, NULL), ('W', 'Wort', 1, 'fünf', 0, "
        "0), "
        "('K', 'Kein Lager', 0, 9, 0, 0);"));
    BucheLagerbewegung("M", "x", -2, "Verkauf");
    BucheLagerbewegung("T", "x", -2, "Verkauf");
    BucheLagerbewegung("K", "x", -2, "Verkauf");
    EXPECT_EQ(schale(QStringLiteral("SELECT artikelnummer, bestand, typeof(bestand) FROM artikel ORDER BY "
                                    "rowid;")),
              QStringLiteral("M|2.0|real\nT|3.5|real\nW|fünf|text\nK|9.0|real"));
    try {
        BucheLagerbewegung("W", "x", -2, "Verkauf");
        ADD_FAILURE() << "a word booked";
    } catch (const satzzugriff::KeineZahlGespeichert& k) {
        EXPECT_TRUE(k.text().contains(QStringLiteral("„fünf“"))) << k.text().toStdString();
        EXPECT_TRUE(k.text().contains(QStringLiteral("Artikel W"))) << k.text().toStdString();
    }
    EXPECT_EQ(schale(QStringLiteral("SELECT bestand FROM artikel WHERE artikelnummer = 'W';")), "fünf");
    EXPECT_EQ(journal().size(), 3u);

    // The full stock list holds M, T and W but not K, whose flag is 0; W has no readable stock, so
    // only its number is compared.
    std::vector<Lagerartikel> liste = LadeLagerartikel(Lagerbestandsfilter(Bestandsfilter::Alle, QString()));
    QStringList nummern;
    for (const Lagerartikel& a : liste)
        nummern << a.artikelnummer +
                       (a.artikelnummer == u"W" ? QString() : u'=' + QString::number(a.bestand));
    nummern.sort();
    EXPECT_EQ(nummern, QStringList({"M=2", "T=3.5", "W"}));
    liste = LadeLagerwertartikel();
    EXPECT_EQ(liste.size(), 3u);
}

// Stock and minimum another program stored as text with a comma or a point are compared as the numbers they
// read as: "below minimum" lists what lies below it, whichever of the two is text; a word is no number and
// below nothing.
// A stock beyond what a stock field takes (infinity, 40 digits, 1e300, one past the bound either way) is no
// number: a sale from it books nothing (no stock, no journal row) and names the stock as stored; the bound
// itself books.
TEST_F(LagerTest, BestandJenseitsDerGrenzeBuchtNichts) {
    struct Fall {
        const char* gespeichert;
        const char* genannt;  // nothing: booked
    };
    // Each stored stock either fails with the value shown as named, or books; 9999999.999 books
    // while 10000000.0 and every larger magnitude do not.
    const Fall faelle[] = {
        {"9e999", "Inf"},
        {"-9e999", "-Inf"},
        {"1e300", "1.0e+300"},
        {"'1234567890123456789012345678901234567890'", "1.23456789012346e+39"},
        {"10000000.0", "10000000.0"},
        {"-10000000.0", "-10000000.0"},
        {"9999999.999", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        // The article file is rebuilt for each case from the catalog's CREATE statement, so X is
        // its only row.
        QFile::remove(Datenbankpfad(Dateien::Artikel));
        const Schalenergebnis e = FuehreSqlcipherAus(
            Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel),
            ErstellungsSql(*Katalogdatei(Dateien::Artikel).tabelle(u"artikel")) +
                QStringLiteral(
                    ";INSERT INTO artikel (artikelnummer, lagerartikel, bestand) VALUES ('X', 1, %1);")
                    .arg(QString::fromLatin1(f.gespeichert)));
        ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
        // The journal keeps its rows across cases, so growth is measured from the count before
        // this booking.
        const std::size_t vorher = journal().size();
        try {
            BucheLagerbewegung("X", "x", -2, "Verkauf");
            EXPECT_FALSE(f.genannt) << "booked";
            EXPECT_EQ(journal().size(), vorher + 1);
        } catch (const satzzugriff::KeineZahlGespeichert& k) {
            ASSERT_TRUE(f.genannt) << k.text().toStdString();
            EXPECT_TRUE(k.text().contains(
                QStringLiteral("„%1“ in „bestand“ von Artikel X").arg(QString::fromLatin1(f.genannt))))
                << k.text().toStdString();
            EXPECT_EQ(journal().size(), vorher);
        }
    }
}

// Traced: A "2,0" reads as 2 < 5, B 7 < "10.5", E 1 < 2 are below minimum; C 8 is not below "5,0",
// D 12.5 not below "3"; F and G hold a word on one side and are below nothing.
TEST_F(LagerTest, UnterMindestbestandVergleichtDieGelesenenZahlen) {
    const Schalenergebnis e = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel),
        "INSERT INTO artikel (artikelnummer, bezeichnung, lagerartikel, infowert2, bestand, mindestbestand) "
        "VALUES ('A', 'a', 1, 0, '2,0', 5), ('B', 'b', 1, 0, 7, '10.5'), ('C', 'c', 1, 0, 8, '5,0'), "
        "('D', 'd', 1, 0, '12,5', '3'), ('E', 'e', 1, 0, 1, 2), ('F', 'f', 1, 0, 'fünf', 9), "
        "('G', 'g', 1, 0, 4, 'viele');");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    QStringList nummern;
    for (const Lagerartikel& a :
         LadeLagerartikel(Lagerbestandsfilter(Bestandsfilter::UnterMindestbestand, QString())))
        nummern << a.artikelnummer;
    nummern.sort();
    EXPECT_EQ(nummern, QStringList({"A", "B", "E"}));
    // Sorted by the stock as read: "2,0" between 1 and 7.
    nummern.clear();
    // Entries with keineZahl set are left out; the rest come sorted by stock as read: E 1, A 2, B
    // 7, C 8, D 12.5.
    for (const Lagerartikel& a : LadeLagerartikel(Lagerbestandsfilter(Bestandsfilter::Alle, QString())))
        if (a.keineZahl.empty()) nummern << a.artikelnummer;
    EXPECT_EQ(nummern, QStringList({"E", "A", "B", "C", "D"}));
}

TEST_F(LagerTest, MindestbestandOhneZahlWirdInDerWarnungGenannt) {
    // A minimum stock another program stored as "ein paar": the booking goes on (the stock is a number) and
    // the low-stock warning names it instead of comparing it as 0.
    zustand().BestandsWarnung = 1;
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel),
                           "INSERT INTO artikel (artikelnummer, bezeichnung, lagerartikel, bestand, "
                           "mindestbestand) VALUES ('P', "
                           "'Paar', 1, 4, 'ein paar'), ('Q', 'Quelle', 1, 4, '5,0');");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    zustand().Mindestbestandswarnung.clear();
    BucheLagerbewegung("P", "x", -1, "Verkauf");
    // Q's minimum "5,0" reads as 5, and 4-1=3 lies below it, so Quelle is listed after P's line
    // naming its minimum.
    BucheLagerbewegung("Q", "x", -1, "Verkauf");
    EXPECT_EQ(zustand().Mindestbestandswarnung,
              "„ein paar“ in „mindestbestand“ von Artikel P ist keine Zahl\r\nQuelle\r\n");
}
