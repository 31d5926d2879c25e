#include "register/kassenbuch.h"

#include <QDate>
#include <QFile>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "core/programmzustand.h"
#include "core/wertgrenzen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"

namespace {

class Kassenbuch : public ZavevozTest {
  protected:
    // An entry written as another writer would, with the given date and balance.
    static void eintrag(const QString& datum, double saldo, double zugang = 0) {
        datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
        v.fuehreAus(
            u"INSERT INTO Kassenbuch (Belegdatum, Zugang, Abgang, Saldo, Buchungstext) VALUES (?, ?, 0, ?, "
            u"'x')",
            {datum, zugang, saldo});
    }
};

}  // namespace

TEST_F(Kassenbuch, NeueDateiIstVerschluesseltUndLeer) {
    EXPECT_EQ(BekannterKassenbestand(), 0);
    EXPECT_TRUE(IstDatenbankVorhanden(Dateien::Kassenbuch));
    EXPECT_FALSE(FuehreSqlcipherAus(datei("Zavevoz_Kassenbuch.mdb"), {}, "SELECT 1 FROM Kassenbuch;").ok());
    const KassenbuchSatz s = NeueKassenbuchBuchung("", 12.5, 0, "Einlage", "Wechselgeld", "Anna");
    EXPECT_EQ(s.Belegnummer, 1);
    EXPECT_EQ(ZahlVon(s.Saldo), 12.5);
    EXPECT_EQ(s.Belegdatum, QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(s.Reserve1, "");
}

TEST_F(Kassenbuch, BestandIstDerSaldoDesNeuestenEintrags) {
    eintrag("01.03.2024", 100, 100);
    eintrag("02.03.2024", 150, 5);
    eintrag("03.03.2024", 120, 999);
    EXPECT_EQ(BekannterKassenbestand(), 120) << "never recomputed from Zugang and Abgang";

    // Income, refund (negative Abgang) and withdrawal (positive Abgang) each build on the newest balance.
    EXPECT_EQ(ZahlVon(NeueKassenbuchBuchung("RE-1", 30, 0, "BarbelegNr.: 1", "", "").Saldo), 150);
    EXPECT_EQ(ZahlVon(NeueKassenbuchBuchung("GS-1", 0, -50, "BarbelegNr.: 2", "", "").Saldo), 100);
    EXPECT_EQ(ZahlVon(NeueKassenbuchBuchung("", 0, 20, "Bankeinzahlung", "", "").Saldo), 80);
    EXPECT_EQ(ZahlVon(NeueKassenbuchBuchung("", 0.1, 0, "a", "", "").Saldo), 80.1);
    EXPECT_EQ(ZahlVon(NeueKassenbuchBuchung("", 0.2, 0, "b", "", "").Saldo), 80.3)
        << "cents, no binary residue";
    EXPECT_EQ(BekannterKassenbestand(), 80.3);
}

TEST_F(Kassenbuch, ZeitraumLaedtAufsteigendUndEndetMitNull) {
    eintrag("28.02.2024", 1);
    eintrag("05.03.2024", 2);
    eintrag("31.03.2024", 3);
    eintrag("05.03.2025", 4);
    eintrag("01.04.2024", 5);
    const Programmzustand& z = zustand();
    struct Fall {
        QString zeitraum;
        std::vector<double> salden;
    };
    const std::vector<Fall> faelle = {
        {"03.2024", {2, 3}}, {"2024", {1, 2, 3, 5}}, {"05.03.2024", {2}}, {"06.2024", {}},
        {"%", {}},           {"_3.2024", {}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(LadeKassenbuch(f.zeitraum), int(f.salden.size())) << f.zeitraum.toStdString();
        for (std::size_t i = 0; i < f.salden.size(); ++i)
            EXPECT_EQ(ZahlVon(z.GeladeneKassenbuchEintraege[int(i) + 1].Saldo), f.salden[i]);
        EXPECT_EQ(z.GeladeneKassenbuchEintraege[int(f.salden.size()) + 1].Belegnummer, 0);
    }
    LadeKassenbuch("03.2024");
    EXPECT_LT(z.GeladeneKassenbuchEintraege[1].Belegnummer, z.GeladeneKassenbuchEintraege[2].Belegnummer);
}

// Entries another program dated in ISO form (a day alone, a blank and a fraction of a second, a zone) or in
// German text without leading zeros and with a two-digit year belong to their day, month and year as the
// program's own German dates do.
TEST_F(Kassenbuch, ZeitraumFindetIsoDatenEinesAnderenProgramms) {
    eintrag("05.03.2024", 1);
    eintrag("2024-03-06", 2);
    eintrag("2024-03-07 10:15:00.123", 3);
    eintrag("2024-03-08T12:00:00Z", 4);
    eintrag("2024-04-01T08:00:00+02:00", 5);
    eintrag("9.3.24 9:15", 6);
    const Programmzustand& z = zustand();
    struct Fall {
        QString zeitraum;
        std::vector<double> salden;
    };
    const std::vector<Fall> faelle = {{"03.2024", {1, 2, 3, 4, 6}}, {"2024", {1, 2, 3, 4, 5, 6}},
                                      {"06.03.2024", {2}},          {"07.03.2024", {3}},
                                      {"08.03.2024", {4}},          {"04.2024", {5}},
                                      {"09.03.2024", {6}}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(LadeKassenbuch(f.zeitraum), int(f.salden.size())) << f.zeitraum.toStdString();
        for (std::size_t i = 0; i < f.salden.size(); ++i)
            EXPECT_EQ(ZahlVon(z.GeladeneKassenbuchEintraege[int(i) + 1].Saldo), f.salden[i])
                << f.zeitraum.toStdString();
    }
}

TEST_F(Kassenbuch, ZweiArbeitsplaetzeBauenAufEinanderAuf) {
    NeueKassenbuchBuchung("", 100, 0, "Anfang", "", "");
    // Workstation A holds the book while it books; B books at the same moment on its own connection.
    std::atomic<bool> bFertig{false};
    KassenbuchSatz vonB;
    {
        Kassenbuchbuchung a;
        std::thread b([&] {
            vonB = NeueKassenbuchBuchung("", 10, 0, "B", "", "");
            bFertig = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(bFertig) << "B waits for A's transaction";
        EXPECT_EQ(ZahlVon(a.buche("", 50, 0, "A", "", "").Saldo), 150);
        a.bestaetige();
        b.join();
    }
    EXPECT_EQ(ZahlVon(vonB.Saldo), 160) << "B built on A's entry, not on the balance before it";
    EXPECT_EQ(BekannterKassenbestand(), 160);
}

TEST_F(Kassenbuch, GesperrtesBuchMeldetSichUndSchreibtNichts) {
    NeueKassenbuchBuchung("", 100, 0, "Anfang", "", "");
    datenbank::setzeWartezeit(50);
    {
        Kassenbuchbuchung andererArbeitsplatz;
        try {
            NeueKassenbuchBuchung("", 10, 0, "x", "", "");
            ADD_FAILURE() << "no error";
        } catch (const datenbank::Fehler& f) {
            EXPECT_EQ(f.art(), datenbank::Fehlerart::Gesperrt);
        }
    }
    datenbank::setzeWartezeit(5000);
    LadeKassenbuch(QDate::currentDate().toString("yyyy"));
    EXPECT_EQ(zustand().GeladeneKassenbuchEintraege[2].Belegnummer, 0);
}

TEST_F(Kassenbuch, JederSaldoIstDieSummeDerGespeichertenBetraege) {
    // Amounts as writers pass them: fractions of a cent (a document's unrounded gross, a refund) are stored
    // as the cent they were billed as.
    NeueKassenbuchBuchung("", 0.005, 0, "a", "", "");
    NeueKassenbuchBuchung("", 0.005, 0, "b", "", "");
    NeueKassenbuchBuchung("", 0.005, 0, "c", "", "");
    NeueKassenbuchBuchung("", 12.555, 0, "d", "", "");
    NeueKassenbuchBuchung("RE-1", 78.515, 0, "Ausgangsrechnung RE-1", "", "");
    NeueKassenbuchBuchung("GS-1", 0, -0.125, "BarbelegNr.: 3", "", "");
    NeueKassenbuchBuchung("", 0, 1.005, "Barentnahmen", "", "");

    // Read back with the stock shell: every amount whole cents, every balance the sum of the amounts before.
    const Schalenergebnis e = FuehreSqlcipherAus(
        datei("Zavevoz_Kassenbuch.mdb"), Datenbankschluessel(Dateien::Kassenbuch),
        "SELECT printf('%.17g;%.17g;%.17g', Zugang, Abgang, Saldo) FROM Kassenbuch ORDER BY Belegnummer;");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    const QStringList zeilen = e.ausgabe.trimmed().split('\n');
    ASSERT_EQ(zeilen.size(), 7);
    auto cent = [](const QString& text) {
        const double wert = text.toDouble() * 100;
        EXPECT_NEAR(wert, std::round(wert), 1e-6) << text.toStdString() << " is no whole cent";
        return qint64(std::llround(wert));
    };
    qint64 summe = 0;
    std::vector<qint64> salden;
    for (const QString& z : zeilen) {
        const QStringList w = z.split(';');
        summe += cent(w[0]) - std::abs(cent(w[1]));
        EXPECT_EQ(cent(w[2]), summe) << z.toStdString();
        salden.push_back(cent(w[2]));
    }
    EXPECT_EQ(salden, (std::vector<qint64>{1, 2, 3, 1259, 9111, 9098, 8997}));
    EXPECT_EQ(BekannterKassenbestand(), 89.97);
}

// No booking takes the balance beyond what the amount boxes take: refused naming the balance, nothing
// written; a booking that brings it back is taken. A balance another program left beyond the bound (or
// infinite) is no number: no booking builds on it, and it is named as stored.
TEST_F(Kassenbuch, SaldoBleibtInDerBetragsgrenze) {
    struct Fall {
        double saldo, zugang, abgang;
        std::optional<double> neu;
    };
    const Fall faelle[] = {
        {999'999'999.99, 0.01, 0, std::nullopt},
        {-999'999'999.99, 0, 0.01, std::nullopt},
        {999'999'999.99, 0, 0.01, 999'999'999.98},
        {999'999'999.98, 0.01, 0, 999'999'999.99},
        {1'500'000'000, 0.01, 0, std::nullopt},
        {1'500'000'000, 0, 0.01, std::nullopt},
        {1'500'000'000, 0, 600'000'000.01, std::nullopt},
        {-1'000'000'000, 10, 0, std::nullopt},
        {std::numeric_limits<double>::infinity(), 10, 0, std::nullopt},
        {-std::numeric_limits<double>::infinity(), 0, 10, std::nullopt},
        {1e300, 0, 10, std::nullopt},
    };
    for (const Fall& f : faelle) {
        QFile::remove(datei("Zavevoz_Kassenbuch.mdb"));
        eintrag("01.03.2024", f.saldo);
        try {
            const KassenbuchSatz s = NeueKassenbuchBuchung("", f.zugang, f.abgang, "a", "", "");
            EXPECT_EQ(s.Saldo.zahl(), f.neu) << f.saldo;
        } catch (const satzzugriff::KeineZahlGespeichert& k) {
            EXPECT_FALSE(f.neu) << f.saldo;
            if (BetragInGrenzen(f.saldo)) {
                EXPECT_TRUE(k.text().startsWith(QStringLiteral("Im Feld „Saldo“ ergäbe sich „")))
                    << k.text().toStdString();
                EXPECT_TRUE(k.text().contains(QStringLiteral("Die Buchung wurde nicht eingetragen.")));
            } else {
                EXPECT_TRUE(k.text().contains(QStringLiteral("in „Saldo“ der letzten Buchung")) &&
                            k.text().contains(QStringLiteral("ist keine Zahl")))
                    << k.text().toStdString();
            }
        }
        EXPECT_EQ(LadeKassenbuch(QString()), f.neu ? 2 : 1) << f.saldo;
    }
}

// A balance another program stored as text is read as a typed number; one that is no number is never the
// base of the next booking: the booking is refused and nothing is written.
TEST_F(Kassenbuch, SaldoAlsTextOderWort) {
    BekannterKassenbestand();  // creates the file
    const auto schale = [&](const char* sql) {
        const Schalenergebnis e = FuehreSqlcipherAus(datei("Zavevoz_Kassenbuch.mdb"),
                                                     Datenbankschluessel(Dateien::Kassenbuch), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    };
    schale(
        "INSERT INTO Kassenbuch (Belegdatum, Zugang, Abgang, Saldo, Buchungstext) "
        "VALUES ('01.03.2024', '150,00', 0, '150,00', 'Einlage');");
    EXPECT_EQ(BekannterKassenbestand(), 150);
    EXPECT_EQ(ZahlVon(NeueKassenbuchBuchung("", 10, 0, "a", "", "").Saldo), 160);

    schale(
        "INSERT INTO Kassenbuch (Belegdatum, Zugang, Abgang, Saldo, Buchungstext) "
        "VALUES ('02.03.2024', 1, 0, 'viel', 'b');");
    try {
        NeueKassenbuchBuchung("", 10, 0, "c", "", "");
        ADD_FAILURE() << "booked on a balance that is no number";
    } catch (const satzzugriff::KeineZahlGespeichert& k) {
        EXPECT_TRUE(k.text().contains(QStringLiteral("„viel“"))) << k.text().toStdString();
    }
    EXPECT_EQ(schale("SELECT count(*) FROM Kassenbuch;"), "3");
}

// A balance without a value (NULL, another program's row) is no base of the next booking either: after 100,
// a newest entry without a balance and a booking of 10, nothing is booked and the entry is named.
TEST_F(Kassenbuch, SaldoOhneWertWirdNichtFortgeschrieben) {
    eintrag("01.03.2024", 100, 100);
    const Schalenergebnis e =
        FuehreSqlcipherAus(datei("Zavevoz_Kassenbuch.mdb"), Datenbankschluessel(Dateien::Kassenbuch),
                           "INSERT INTO Kassenbuch (Belegdatum, Zugang, Abgang, Saldo, Buchungstext) "
                           "VALUES ('02.03.2024', 5, 0, NULL, 'fremd');");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    try {
        NeueKassenbuchBuchung("", 10, 0, "c", "", "");
        ADD_FAILURE() << "booked on a balance without a value";
    } catch (const satzzugriff::KeineZahlGespeichert& k) {
        EXPECT_TRUE(k.text().contains(QStringLiteral("„Saldo“ der letzten Buchung (Nr. 2)")))
            << k.text().toStdString();
        EXPECT_TRUE(k.text().contains(QStringLiteral("kein Wert"))) << k.text().toStdString();
    }
    EXPECT_EQ(FuehreSqlcipherAus(datei("Zavevoz_Kassenbuch.mdb"), Datenbankschluessel(Dateien::Kassenbuch),
                                 "SELECT count(*) FROM Kassenbuch;")
                  .ausgabe.trimmed(),
              "2");
    EXPECT_EQ(KassenbestandText(), "kein Saldo in Buchung 2");
}
