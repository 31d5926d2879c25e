/*
 * Checks the helpers of core/module1 against fixed cases: commercial rounding, swapping the first
 * comma or point, waiting while events still run, a timestamp, file presence and versions, opening
 * files through a replaceable opener, a remembered default printer, and a window's taskbar entry
 * and opacity. Tests that touch messages, printers, the opener or program state derive from
 * ZavevozTest, whose dlg() answers and records messages and supplies a printer list, and whose
 * zustand() gives program state. The opener and the remembered printer are process-wide, so the
 * tests that set them put them back before they end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <limits>

#include "core/module1.h"
#include "core/programmzustand.h"
#include "platform/system.h"
#include "support/fixture.h"

namespace {

// Opener that appends each path it is handed to the caller's list and answers false; the list must
// outlive it while it is installed.
class MerkOeffner : public systemdienste::Oeffner {
  public:
    explicit MerkOeffner(QStringList* ziel) : ziel_(ziel) {}
    bool oeffne(const QString& p) override {
        *ziel_ << p;
        return false;
    }

  private:
    QStringList* ziel_;
};

}  // namespace

TEST(RundeKaufmaennisch, DezimalUndHalbeWegVonNull) {
    struct Fall {
        double wert;
        qint16 stellen;
        double erwartet;
    };
    // Halves go away from zero (-2.5 gives -3), negative places round left of the point (1250, -2
    // gives 1300), and 1.005, stored just below itself in binary, still gives 1.01; with -29
    // places 1.5 stays as it is while -28 rounds 0.5 to 0.
    const Fall faelle[] = {
        {2.675, 2, 2.68},
        {1.005, 2, 1.01},
        {-2.5, 0, -3},
        {2.5, 0, 3},
        {0, 2, 0},
        {1234.5, -2, 1200},
        {5, 40, 5},
        {-1.005, 2, -1.01},
        {0.125, 2, 0.13},
        {8.325, 2, 8.33},
        {999.995, 2, 1000},
        {0.1 + 0.2, 2, 0.3},
        {1.4999, 0, 1},
        {-0.004, 2, 0},
        {1250, -2, 1300},
        {49.99, -2, 0},
        {123.456, 28, 123.456},
        {0.5, -28, 0},
        {1.5, -29, 1.5},
        {3.14159, 4, 3.1416},
        {1e30, 0, 1e30},
        {5e28, -28, 5e28},
        {7.9e28, 1, 7.9e28},
        {12345678.125, 2, 12345678.13},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(RundeKaufmaennisch(f.wert, f.stellen), f.erwartet) << f.wert << " ; " << f.stellen;
    // NaN comes back as NaN and infinity as infinity.
    EXPECT_TRUE(std::isnan(RundeKaufmaennisch(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(RundeKaufmaennisch(std::numeric_limits<double>::infinity(), 2),
              std::numeric_limits<double>::infinity());
}

TEST(KommaUndPunkt, NurDasErsteZeichenWirdErsetzt) {
    struct Fall {
        const char* ein;
        const char* kommaInPunkt;
        const char* punktInKomma;
    };
    // Only the first match is swapped: "1,2,3" becomes "1.2,3", and "1.234,56" becomes "1.234.56".
    const Fall faelle[] = {
        {"1.234,56", "1.234.56", "1,234,56"},
        {"12,5", "12.5", "12,5"},
        {"12", "12", "12"},
        {"12.5", "12.5", "12,5"},
        {"1.2.3", "1.2.3", "1,2.3"},
        {"1,2,3", "1.2,3", "1,2,3"},
        {"", "", ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(WandleKommaInPunkt(QString::fromUtf8(f.ein)), QString::fromUtf8(f.kommaInPunkt)) << f.ein;
        EXPECT_EQ(WandlePunktInKomma(QString::fromUtf8(f.ein)), QString::fromUtf8(f.punktInKomma)) << f.ein;
    }
}

TEST(WarteOhneEingaben, NullOderNegativVerarbeitetKeineEreignisse) {
    bool gelaufen = false;
    QTimer::singleShot(0, [&] { gelaufen = true; });
    // A zero-delay timer fires on the next event processing, so gelaufen staying false shows that
    // zero and negative waits process nothing.
    WarteOhneEingaben(0);
    WarteOhneEingaben(-2);
    EXPECT_FALSE(gelaufen);
    WarteOhneEingaben(0.15);  // 50 ms: pending events run inside the wait
    EXPECT_TRUE(gelaufen);
}

TEST(WarteOhneEingaben, EinsKommaFuenfWartetEineHalbeSekunde) {
    int ereignisse = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] { ++ereignisse; });
    takt.start(50);
    QElapsedTimer uhr;
    uhr.start();
    const double vorher = HoleZeitstempel();
    WarteOhneEingaben(1.5);
    // The test's name and these bounds take 1.5 to mean a wait of about half a second, measured by
    // Qt's clock and by HoleZeitstempel alike.
    EXPECT_GE(uhr.elapsed(), 490);
    EXPECT_GE(HoleZeitstempel() - vorher, 0.49);
    EXPECT_GE(ereignisse, 1);  // the window stays responsive: its timer ran while it waited
}

TEST(HoleZeitstempel, VierNachkommastellenUndSteigend) {
    const double a = HoleZeitstempel();
    const double b = HoleZeitstempel();
    EXPECT_LE(a, b);
    // The stamp has at most four decimals: times 10000 it lies within 0.001 of a whole number.
    EXPECT_NEAR(a * 1e4, std::round(a * 1e4), 1e-3);
}

TEST(Dateien, VorhandenUndVersion) {
    QTemporaryDir dir;
    const QString text = dir.filePath("liesmich.txt");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Hallo\n");
    f.close();
    const QString programm = QCoreApplication::applicationFilePath();

    EXPECT_TRUE(IstDateiVorhanden(text));
    // A directory, a missing file and an empty path all count as not present.
    EXPECT_FALSE(IstDateiVorhanden(dir.path()));
    EXPECT_FALSE(IstDateiVorhanden(dir.filePath("fehlt.txt")));
    EXPECT_FALSE(IstDateiVorhanden(QString()));

    EXPECT_EQ(HoleDateiVersion(programm), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(HoleDateiVersion(text), QString());
    EXPECT_EQ(HoleDateiVersion(dir.filePath("fehlt.exe")), QString());
    EXPECT_FALSE(SindVersionenVerschieden(programm, programm));
    // A file without a version is not reported as different from one with a version.
    EXPECT_FALSE(SindVersionenVerschieden(programm, text));
    EXPECT_FALSE(SindVersionenVerschieden(text, text));
}

TEST(HoleComputername, NieLeer) {
    EXPECT_FALSE(HoleComputername().isEmpty());
}

class OeffneDateiTest : public ZavevozTest {};

// What the check lets through goes to the opener without a word; what it refuses is told and never reaches
// it.
TEST_F(OeffneDateiTest, GeprueftGehtEsAnDenOeffnerSonstWirdEsGesagt) {
    const QString pdf = datei(QStringLiteral("rechnung.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n%%EOF\n");
    }
    QStringList aufrufe;
    systemdienste::setzeOeffner(std::make_unique<MerkOeffner>(&aufrufe));
    OeffneDatei(pdf, systemdienste::Oeffnungsziel::Dokument);
    EXPECT_TRUE(dlg().aufzeichnung().empty());
    // The answer is queued before the refused call, which shows its message then; alleVerbraucht
    // below proves it was shown.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "\"/bin/sh\" wird nicht geöffnet");
    OeffneDatei(QStringLiteral("/bin/sh"), systemdienste::Oeffnungsziel::Dokument);
    // Removing the opener keeps later tests from appending to aufrufe after it has gone out of
    // scope.
    systemdienste::setzeOeffner(nullptr);
    EXPECT_EQ(aufrufe, QStringList({pdf}));
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Nicht geöffnet");
}

class Drucker : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        // Forgetting in SetUp and TearDown keeps a printer remembered by one test out of the next.
        VergissStandarddrucker();
    }
    void TearDown() override {
        VergissStandarddrucker();
        ZavevozTest::TearDown();
    }
};

TEST_F(Drucker, MerktDenPassendenDruckerUndLaesstSonstAllesStehen) {
    dlg().setzeDrucker({"HP LaserJet", "PDF-Drucker"}, "PDF-Drucker");
    EXPECT_EQ(HoleStandarddrucker(), QString());
    // The name matches without regard to case, and the stored spelling "HP LaserJet" is what comes
    // back.
    EXPECT_TRUE(SetzeStandarddrucker(QStringLiteral("hp laserjet")));
    EXPECT_EQ(HoleStandarddrucker(), QStringLiteral("HP LaserJet"));
    // A printer not in the list still returns true but leaves the remembered one unchanged.
    EXPECT_TRUE(SetzeStandarddrucker(QStringLiteral("\\\\server\\gibtsnicht")));
    EXPECT_EQ(HoleStandarddrucker(), QStringLiteral("HP LaserJet"));
    EXPECT_EQ(dlg().standardDrucker(), QStringLiteral("PDF-Drucker"));  // the system's default is untouched
}

class Fenster : public ZavevozTest {};

TEST_F(Fenster, TaskleisteUndTransparenz) {
    QWidget w;
    w.show();
    SetzeTaskleistenEintrag(&w, false);
    EXPECT_EQ(w.windowType(), Qt::Tool);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(zustand().TaskleisteUmgestellt, -1);
    SetzeTaskleistenEintrag(&w, true);
    EXPECT_EQ(w.windowType(), Qt::Window);
    EXPECT_TRUE(w.isVisible());

    SetzeFensterTransparenz(&w, 0);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 0.0);
    // The opacity byte maps to 0..1, so 254 gives about 0.996.
    SetzeFensterTransparenz(&w, 254);
    EXPECT_NEAR(w.windowOpacity(), 254.0 / 255.0, 0.01);
    SetzeFensterTransparenz(&w, 255);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
}
