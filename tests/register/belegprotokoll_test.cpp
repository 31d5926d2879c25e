/*
 * Tests the receipt log in the keyed fiscal database. NeuerBarbeleg numbers receipts from 1 and
 * creates the file when it is needed; LeseBarbeleg and LadeBarbelege read rows back;
 * SpeichereFiskalAntwort writes the reply fields held in the program state into an existing row;
 * IstSignierterBarbeleg judges a row from them. One test appends from two threads at once and
 * checks that the numbers are unique and without gaps, and another reads rows written with German
 * date text and amounts stored as text.
 */
#include "register/belegprotokoll.h"

#include <QSet>

#include <thread>
#include <vector>

#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"

using Belegprotokoll = ZavevozTest;

TEST_F(Belegprotokoll, NummernAbEinsUndAntwortNurWennGeschrieben) {
    // A new file: created keyed, the first receipt is number 1.
    EXPECT_EQ(NeuerBarbeleg("RE-100", "Barzahlung", 40, "Teilbetrag (Zavevozssumme = 100,00)"), 1);
    EXPECT_EQ(NeuerBarbeleg("-", "-", 0, ""), 2);
    // Without the key, sqlcipher cannot read the table.
    const Schalenergebnis ohneSchluessel =
        FuehreSqlcipherAus(datei("Zavevoz_Fiscal.mdb"), {}, "SELECT count(*) FROM Kommunikation;");
    EXPECT_FALSE(ohneSchluessel.ok()) << "the receipt log is keyed";

    const std::optional<KommunikationSatz> null = LeseBarbeleg(2);
    ASSERT_TRUE(null);
    EXPECT_EQ(null->auftragsnummer, "-");
    EXPECT_EQ(null->zahlart, "-");
    EXPECT_EQ(ZahlVon(null->betrag), 0);
    // The date is set when the row is written, within 5 s of now.
    EXPECT_LE(std::abs(null->datum.alsQDateTime().secsTo(QDateTime::currentDateTime())), 5);

    // Without registration the reply columns stay NULL.
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
    EXPECT_FALSE(v.einzelwert(u"SELECT EFSTA_Link FROM Kommunikation WHERE barbelegnummer = 1"));
    EXPECT_FALSE(IstSignierterBarbeleg(*LeseBarbeleg(1)));

    // The reply fields are taken from the program state, not passed as arguments.
    Programmzustand& z = zustand();
    z.BarbelegRegister = "127.0.0.1";
    z.BarbelegSendestring = "<Tra/>";
    z.BarbelegWarning = "W";
    z.BarbelegResult = "OK";
    z.BarbelegLink = "https://x/1";
    z.BarbelegCode = "_R1-AT1_1";
    z.BarbelegLabel = "";
    SpeichereFiskalAntwort(1);
    const KommunikationSatz s = *LeseBarbeleg(1);
    EXPECT_EQ(s.belegzusatztext, "Teilbetrag (Zavevozssumme = 100,00)");
    EXPECT_EQ(s.EFSTA_Register, "127.0.0.1");
    EXPECT_EQ(s.EFSTA_Sendstring, "<Tra/>");
    EXPECT_EQ(s.EFSTA_Code, "_R1-AT1_1");
    // A code with an empty label counts as signed; the non-empty failure label below makes it not
    // signed.
    EXPECT_TRUE(IstSignierterBarbeleg(s));
    z.BarbelegLabel = "Sicherheitseinrichtung ausgefallen";
    SpeichereFiskalAntwort(1);
    EXPECT_FALSE(IstSignierterBarbeleg(*LeseBarbeleg(1)));

    // Storing a reply for a receipt that does not exist throws, and reading it yields nothing.
    EXPECT_THROW(SpeichereFiskalAntwort(99), datenbank::Fehler);
    EXPECT_FALSE(LeseBarbeleg(99));
}

TEST_F(Belegprotokoll, ZweiVerbindungenVergebenEindeutigeNummern) {
    // The file exists before either thread writes.
    ErstelleFiscalDatenbank();
    constexpr int jeFaden = 25;
    std::vector<qint32> a, b;
    auto schreibe = [](std::vector<qint32>& ziel) {
        for (int i = 0; i < jeFaden; ++i) ziel.push_back(NeuerBarbeleg("RE", "Barzahlung", 1, ""));
    };
    std::thread t1(schreibe, std::ref(a));
    std::thread t2(schreibe, std::ref(b));
    t1.join();
    t2.join();
    QSet<qint32> alle;
    for (qint32 n : a) alle.insert(n);
    for (qint32 n : b) alle.insert(n);
    EXPECT_EQ(alle.size(), 2 * jeFaden);
    // 50 calls over the two threads give the numbers 1 to 50, each exactly once.
    for (int n = 1; n <= 2 * jeFaden; ++n) EXPECT_TRUE(alle.contains(n)) << n;
    // The number each caller got is its own row.
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT max(barbelegnummer) FROM Kommunikation")), 2 * jeFaden);
}

// Receipts another program wrote: a date stored as German text belongs to its day, month and year, an amount
// stored as text is read as a typed number.
TEST_F(Belegprotokoll, DatumAlsDeutscherTextUndBetragAlsText) {
    NeuerBarbeleg("RE-1", "Barzahlung", 1, "");  // creates the file
    const Schalenergebnis e = FuehreSqlcipherAus(
        datei("Zavevoz_Fiscal.mdb"), Datenbankschluessel(Dateien::Fiscal),
        "INSERT INTO Kommunikation (auftragsnummer, datum, zahlart, betrag) VALUES "
        "('RE-2', '03.03.2025 10:15:00', 'Barzahlung', '12,50'), "
        "('RE-3', '2025-03-03T11:00:00', 'Bankomat', 7), ('RE-4', '04.03.2025', 'Barzahlung', 2);");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    // The same rows are read for a day, a month and a year.
    for (const QString& zeitraum :
         {QStringLiteral("03.03.2025"), QStringLiteral("03.2025"), QStringLiteral("2025")}) {
        SCOPED_TRACE(zeitraum.toStdString());
        const std::vector<KommunikationSatz> b = LadeBarbelege(zeitraum);
        QStringList gelesen;
        for (const KommunikationSatz& s : b)
            gelesen << s.auftragsnummer + u' ' + s.datum.iso() + u' ' + QString::number(ZahlVon(s.betrag));
        // Newest first: RE-3 at 11:00 comes before RE-2 at 10:15, and '12,50' is read as 12.5.
        QStringList soll{QStringLiteral("RE-3 2025-03-03T11:00:00 7"),
                         QStringLiteral("RE-2 2025-03-03T10:15:00 12.5")};
        // RE-4, on 4 March, lies outside the day but inside the month and the year.
        if (zeitraum != u"03.03.2025") soll.prepend(QStringLiteral("RE-4 2025-03-04T00:00:00 2"));
        EXPECT_EQ(gelesen, soll);
    }
}
