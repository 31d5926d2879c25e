#include "datastore/nummernkreise.h"

#include <QDate>
#include <QFile>

#include <set>
#include <thread>
#include <vector>

#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "support/arbeitsplaetze.h"
#include "support/fixture.h"

namespace {

class NummernkreiseTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        LadeGlobaleDaten();
    }
    static qint64 zaehler(const QString& name) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
        return std::get<qint64>(
            *v.einzelwert(u"SELECT nummer FROM nummernkreise WHERE bezeichnung = ? ORDER BY rowid", {name}));
    }
    static void fuehreAus(QStringView sql, std::initializer_list<datenbank::Wert> werte = {}) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
        v.fuehreAus(sql, werte);
    }
    const QString jahr = QString::number(QDate::currentDate().year());
};

}  // namespace

TEST_F(NummernkreiseTest, JedeArtZaehltFuerSich) {
    EXPECT_EQ(VergibBelegnummer(QStringLiteral("Rechnung")), "RE" + jahr + "00001");
    EXPECT_EQ(VergibBelegnummer(QStringLiteral("Rechnung")), "RE" + jahr + "00002");
    EXPECT_EQ(zaehler(QStringLiteral("Rechnung")), (jahr + "00003").toLongLong());
    EXPECT_EQ(zaehler(QStringLiteral("Angebot")), (jahr + "00001").toLongLong());
    // The copy in memory follows the file.
    EXPECT_EQ(zustand().GeladeneNummernkreise[2].nummer, (jahr + "00003").toInt());
    EXPECT_EQ(zustand().GeladeneNummernkreise[1].nummer, (jahr + "00001").toInt());

    // The raw draw returns the raised counter; the number is prefix & (r - 1) & suffix.
    fuehreAus(u"UPDATE nummernkreise SET suffix = '/W', prefix = 'AN-' WHERE bezeichnung = 'Angebot'");
    const qint32 r = HoleNaechsteBelegnummer(QStringLiteral("Angebot"), QStringLiteral("egal"));
    EXPECT_EQ(r, (jahr + "00002").toInt());
    EXPECT_EQ(VergibBelegnummer(QStringLiteral("Angebot")), "AN-" + jahr + "00002/W");
}

TEST_F(NummernkreiseTest, UnbekannterNameWirdVerweigert) {
    fuehreAus(u"INSERT INTO nummernkreise VALUES ('', 'X', 50, '', 9)");
    for (const QString& name :
         {QStringLiteral("Faktura"), QStringLiteral("Rechnung' OR '1'='1"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(HoleNaechsteBelegnummer(name, QString()), 0);
        QString fehler;
        EXPECT_FALSE(VergibBelegnummer(name, &fehler).has_value());
        EXPECT_TRUE(fehler.contains(QStringLiteral("kein Nummernkreis"))) << fehler.toStdString();
    }
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT sum(nummer) FROM nummernkreise")),
              7 * (jahr + "00001").toLongLong() + 50);
}

// A counter at or beyond the end of its range (another program's 40 digits, 1e19, infinity, a whole number
// beyond 32 bits either way) is exhausted: nothing is drawn, the row stays as stored, never starts again
// at 1.
TEST_F(NummernkreiseTest, ErschoepfterZaehlerWirdNichtUeberschritten) {
    for (const char* gespeichert :
         {"2147483647", "2147483648", "-2147483649", "9223372036854775807", "1e19", "-1e19", "9e999",
          "-9e999", "1e300", "'1234567890123456789012345678901234567890'", "'2.147.483.648'"}) {
        SCOPED_TRACE(gespeichert);
        fuehreAus(QStringLiteral("UPDATE nummernkreise SET nummer = %1 WHERE bezeichnung = 'Bestellung'")
                      .arg(QString::fromLatin1(gespeichert)));
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
        const auto wieGespeichert = [&] {
            datenbank::Abfrage a = v.bereite(
                u"SELECT nummer, typeof(nummer) FROM nummernkreise WHERE bezeichnung = 'Bestellung'");
            return a.schritt() ? a.text(0) + u' ' + a.text(1) : QString();
        };
        const QString vorher = wieGespeichert();
        EXPECT_EQ(HoleNaechsteBelegnummer(QStringLiteral("Bestellung")), 0);
        QString fehler;
        EXPECT_FALSE(VergibBelegnummer(QStringLiteral("Bestellung"), &fehler));
        EXPECT_TRUE(fehler.contains(QStringLiteral("ausgeschöpft"))) << fehler.toStdString();
        EXPECT_EQ(wieGespeichert(), vorher);
    }
    fuehreAus(u"UPDATE nummernkreise SET nummer = 2147483647 WHERE bezeichnung = 'Bestellung'");
    // One below the limit still gives its number.
    fuehreAus(u"UPDATE nummernkreise SET nummer = 2147483646 WHERE bezeichnung = 'Bestellung'");
    EXPECT_EQ(VergibBelegnummer(QStringLiteral("Bestellung")), "BE2147483646");
}

TEST_F(NummernkreiseTest, GleicheNamenErhoehenNurDieErsteZeile) {
    fuehreAus(u"INSERT INTO nummernkreise VALUES ('Rechnung', 'R2-', 7, '', 8)");
    EXPECT_EQ(VergibBelegnummer(QStringLiteral("Rechnung")), "RE" + jahr + "00001");
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT nummer FROM nummernkreise WHERE prefix = 'R2-'")), 7);
}

TEST_F(NummernkreiseTest, ZweiVerbindungenZiehenNieDieselbeNummer) {
    const QString ordner = datenordner();
    std::vector<qint32> a, b;
    auto ziehe = [&ordner](std::vector<qint32>& ziel) {
        for (int i = 0; i < 200; ++i) {
            const GezogeneNummer g = ZieheBelegnummer(ordner, QStringLiteral("Rechnung"));
            if (g.ergebnis == Nummernziehung::Gezogen) ziel.push_back(g.naechste);
        }
    };
    std::thread t1(ziehe, std::ref(a)), t2(ziehe, std::ref(b));
    t1.join();
    t2.join();
    ASSERT_EQ(a.size(), 200u);
    ASSERT_EQ(b.size(), 200u);
    std::set<qint32> alle(a.begin(), a.end());
    alle.insert(b.begin(), b.end());
    EXPECT_EQ(alle.size(), 400u);
    EXPECT_EQ(zaehler(QStringLiteral("Rechnung")), (jahr + "00001").toLongLong() + 400);
}

TEST_F(NummernkreiseTest, LadeNummernkreiseHoltDieErhoehtenZaehler) {
    ZieheBelegnummer(datenordner(), QStringLiteral("Lieferschein"));  // another workstation
    zustand().GeladeneNebenleistungen[1].bezeichnung = QStringLiteral("unberührt");
    // A range without a name is not loaded: the later kinds move down by one.
    fuehreAus(u"UPDATE nummernkreise SET bezeichnung = '' WHERE type = 3");
    LadeNummernkreise();
    const auto& k = zustand().GeladeneNummernkreise;
    EXPECT_EQ(k[3].bezeichnung, "Lieferschein");
    EXPECT_EQ(k[3].nummer, (jahr + "00002").toInt());
    EXPECT_EQ(k[4].bezeichnung, "Zavevozsbestätigung");
    EXPECT_EQ(k[4].type, 4);
    EXPECT_TRUE(std::as_const(k)[7].bezeichnung.isEmpty());
    EXPECT_EQ(zustand().GeladeneNebenleistungen[1].bezeichnung, "unberührt");
}

TEST_F(NummernkreiseTest, ZweiKreiseGleichenNamensBehaltenIhreZaehler) {
    // Two ranges named "Rechnung": the first row (counter 7) is the one numbers are drawn from; the second
    // (counter 500, lower type) comes first in memory.
    fuehreAus(u"DELETE FROM nummernkreise");
    fuehreAus(
        u"INSERT INTO nummernkreise (rowid, bezeichnung, prefix, nummer, suffix, type) VALUES "
        u"(10, 'Rechnung', 'RE', 7, '', 1), (20, 'Rechnung', 'R-', 500, '', 0)");
    auto stand = [] {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
        return std::get<QString>(
            *v.einzelwert(u"SELECT group_concat(r || ':' || prefix || nummer, ' ') FROM "
                          u"(SELECT rowid AS r, * FROM nummernkreise ORDER BY rowid)"));
    };
    LadeGlobaleDaten();
    ASSERT_EQ(zustand().GeladeneNummernkreise[1].nummer, 500);
    SpeichereGlobaleDaten();  // a plain load and save changes no counter
    EXPECT_EQ(stand(), "10:RE7 20:R-500");

    // A number drawn follows into the element read from that row; another workstation's draw is kept.
    EXPECT_EQ(VergibBelegnummer(QStringLiteral("Rechnung")), "RE7");
    EXPECT_EQ(zustand().GeladeneNummernkreise[2].nummer, 8);
    EXPECT_EQ(zustand().GeladeneNummernkreise[1].nummer, 500);
    ZieheBelegnummer(datenordner(), QStringLiteral("Rechnung"));
    SpeichereGlobaleDaten();
    EXPECT_EQ(stand(), "10:RE9 20:R-500");

    // An edited counter is written into its own row only.
    zustand().GeladeneNummernkreise[1].nummer = 600;
    SpeichereGlobaleDaten();
    EXPECT_EQ(stand(), "10:RE9 20:R-600");
    EXPECT_EQ(VergibBelegnummer(QStringLiteral("Rechnung")), "RE9");
}

// A counter another program stored as no whole number numbers nothing and says why; the row stays as stored.
TEST_F(NummernkreiseTest, ZaehlerOhneGanzeZahlNummeriertNichts) {
    struct Fall {
        const char* gespeichert;
        const char* gezeigt;
    };
    for (const Fall& f : {Fall{"'abc'", "abc"}, Fall{"''", ""}, Fall{"NULL", ""}, Fall{"'12,5'", "12,5"}}) {
        SCOPED_TRACE(f.gespeichert);
        fuehreAus(QStringLiteral("UPDATE nummernkreise SET nummer = %1 WHERE bezeichnung = 'Rechnung'")
                      .arg(QString::fromLatin1(f.gespeichert)));
        EXPECT_EQ(HoleNaechsteBelegnummer(QStringLiteral("Rechnung")), 0);
        QString fehler;
        EXPECT_FALSE(VergibBelegnummer(QStringLiteral("Rechnung"), &fehler).has_value());
        EXPECT_TRUE(fehler.contains(QStringLiteral("keine ganze Zahl"))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("„%1“").arg(QString::fromUtf8(f.gezeigt))))
            << fehler.toStdString();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Global);
        EXPECT_EQ(std::get<qint64>(*v.einzelwert(
                      QStringLiteral("SELECT count(*) FROM nummernkreise WHERE bezeichnung = 'Rechnung' AND "
                                     "nummer IS %1")
                          .arg(QString::fromLatin1(f.gespeichert)))),
                  1);
    }
    // Other ranges go on numbering.
    EXPECT_EQ(VergibBelegnummer(QStringLiteral("Angebot")), "AN" + jahr + "00001");
}

namespace {

// A workstation of its own (a process of its own on the parent's data folder): draws 100 invoice numbers and
// writes each to a file of its own as soon as it is committed.
class ZweiArbeitsplaetze : public NummernkreiseTest {};

}  // namespace

TEST_F(ZweiArbeitsplaetze, DISABLED_ZiehtNummern) {
    if (!IstArbeitsplatz()) GTEST_SKIP() << "only as a workstation of a test of this file";
    UebernimmArbeitsplatz();
    LadeGlobaleDaten();
    AmStart();
    QFile f(zustand().Datenpfad + QStringLiteral("gezogen.%1.txt").arg(ArbeitsplatzNummer()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    for (int i = 0; i < 100; ++i) {
        const std::optional<QString> n = VergibBelegnummer(QStringLiteral("Rechnung"));
        ASSERT_TRUE(n && !n->isEmpty());
        f.write((*n + u'\n').toUtf8());
        if (i == 20) SetzeMarke(QStringLiteral("zwanzig"));
    }
}

// Three processes started together draw from one counter: every number once and none left out, also when one
// of them is killed in the middle (the numbers it drew and noted before are its own; at most the one it was
// drawing is lost, never given twice).
TEST_F(ZweiArbeitsplaetze, DreiProzesseZiehenJedeNummerEinmal) {
    VergibBelegnummer(QStringLiteral("Rechnung"));  // the global file exists before the children start
    Arbeitsplaetze ap(datenordner());
    for (int i = 0; i < 3; ++i) ap.starte(QStringLiteral("ZweiArbeitsplaetze.DISABLED_ZiehtNummern"));
    ASSERT_TRUE(ap.los());
    ASSERT_TRUE(ap.warteAufMarke(2, QStringLiteral("zwanzig")));
    ap.toete(2);
    EXPECT_EQ(ap.ende(0).code, 0) << ap.ende(0).ausgabe.toStdString();
    EXPECT_EQ(ap.ende(1).code, 0) << ap.ende(1).ausgabe.toStdString();
    std::set<QString> alle;
    size_t zeilen = 0;
    for (int i = 0; i < 3; ++i) {
        QFile f(datei(QStringLiteral("gezogen.%1.txt").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& z : f.readAll().split('\n')) {
            if (z.isEmpty()) continue;
            ++zeilen;
            alle.insert(QString::fromUtf8(z));
        }
    }
    EXPECT_EQ(alle.size(), zeilen) << "a number drawn twice";
    const qint64 naechste = zaehler(QStringLiteral("Rechnung"));
    const qint64 erste = (jahr + "00002").toLongLong();
    // Numbers drawn: erste .. naechste-1; the killed process may have drawn one it never noted.
    EXPECT_GE(qint64(alle.size()), naechste - erste - 1);
    EXPECT_LE(qint64(alle.size()), naechste - erste);
    EXPECT_GE(alle.size(), 221u);
}
