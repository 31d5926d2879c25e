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
    const Schalenergebnis ohneSchluessel =
        FuehreSqlcipherAus(datei("Zavevoz_Fiscal.mdb"), {}, "SELECT count(*) FROM Kommunikation;");
    EXPECT_FALSE(ohneSchluessel.ok()) << "the receipt log is keyed";

    const std::optional<KommunikationSatz> null = LeseBarbeleg(2);
    ASSERT_TRUE(null);
    EXPECT_EQ(null->auftragsnummer, "-");
    EXPECT_EQ(null->zahlart, "-");
    EXPECT_EQ(null->betrag, 0);
    EXPECT_LE(std::abs(null->datum.alsQDateTime().secsTo(QDateTime::currentDateTime())), 5);

    // Without registration the reply columns stay NULL.
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
    EXPECT_FALSE(v.einzelwert(u"SELECT EFSTA_Link FROM Kommunikation WHERE barbelegnummer = 1"));
    EXPECT_FALSE(IstSignierterBarbeleg(*LeseBarbeleg(1)));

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
    EXPECT_TRUE(IstSignierterBarbeleg(s));
    z.BarbelegLabel = "Sicherheitseinrichtung ausgefallen";
    SpeichereFiskalAntwort(1);
    EXPECT_FALSE(IstSignierterBarbeleg(*LeseBarbeleg(1)));

    EXPECT_THROW(SpeichereFiskalAntwort(99), datenbank::Fehler);
    EXPECT_FALSE(LeseBarbeleg(99));
}

TEST_F(Belegprotokoll, ZweiVerbindungenVergebenEindeutigeNummern) {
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
    for (int n = 1; n <= 2 * jeFaden; ++n) EXPECT_TRUE(alle.contains(n)) << n;
    // The number each caller got is its own row.
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT max(barbelegnummer) FROM Kommunikation")), 2 * jeFaden);
}
