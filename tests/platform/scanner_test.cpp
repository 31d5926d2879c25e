// The scanner layer against SANE's own "test" device, configured in a private SANE folder: the device list,
// pages in colour at 200 dpi from single-pass, three-pass, 16-bit and hand scanners, and the failures that
// leave no file (a busy scanner, a cancelled scan, a missing scanner, a folder that cannot be written).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/scanner.h"
#include "support/sanetestgeraet.h"

namespace {

// SANE reads its configuration folder once per process: one folder for the whole test program; each test
// writes the device list and the test device's settings into it.
const QString& saneOrdner() {
    static QTemporaryDir ordner;
    static const bool gesetzt = [] {
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(ordner.path()));
        HalteSaneTestgeraetGeladen();
        return true;
    }();
    (void)gesetzt;
    static const QString pfad = ordner.path() + u'/';
    return pfad;
}

void schreibeSaneDatei(const QString& datei, const QByteArray& inhalt) {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

class ScannerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ablage_.isValid());
        richteEin({});
    }
    // dll.conf names the test backend (or nothing); test.conf: two devices, the colour pattern, and the
    // lines given (later lines of the same key win).
    static void richteEin(const QByteArray& zusatz, bool mitGeraeten = true) {
        const QString ordner = saneOrdner();
        schreibeSaneDatei(ordner + "dll.conf", mitGeraeten ? "test\n" : "");
        schreibeSaneDatei(
            ordner + "test.conf",
            "number_of_devices 2\nmode Gray\ndepth 8\nhand-scanner false\nthree-pass false\n"
            "three-pass-order RGB\nresolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\n"
            "resolution 50.0\ntest-picture \"Color pattern\"\ninvert-endianess false\nread-limit false\n"
            "read-limit-size 1\nread-delay false\nread-delay-duration 1000\nread-status-code \"Default\"\n"
            "fuzzy-parameters false\nppl-loss 0\nnon-blocking false\nselect-fd false\n"
            "enable-test-options false\ngeometry_min 0.0\ngeometry_max 200.0\ngeometry_quant 1.0\n"
            "tl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n" +
                zusatz);
    }
    QString datei(const QString& name) const { return ablage_.filePath(name); }

    QTemporaryDir ablage_;
};

TEST_F(ScannerTest, GeraeteUndEineSeiteInFarbe) {
    scanner::Scanner& s = scanner::aktiv();
    EXPECT_TRUE(s.verfuegbar());
    const auto geraete = s.geraete();
    ASSERT_EQ(geraete.size(), 2u);
    EXPECT_EQ(geraete[0].name, QStringLiteral("test:0"));
    EXPECT_EQ(geraete[1].name, QStringLiteral("test:1"));
    EXPECT_EQ(geraete[0].bezeichnung, QStringLiteral("Noname frontend-tester"));

    // No scanner named: the first one found. 80 × 100 mm at 200 dpi, in colour although the device starts in
    // grey.
    const QString seite = datei("LS 4711_S1.bmp");
    const scanner::Scan scan = s.scanneSeite(QString(), seite);
    ASSERT_EQ(scan.ergebnis, scanner::Ergebnis::Gescannt) << scan.meldung.toStdString();
    EXPECT_TRUE(scan.meldung.isEmpty());
    QImage bild(seite, "BMP");
    ASSERT_FALSE(bild.isNull());
    EXPECT_NEAR(bild.width(), 630, 2);
    EXPECT_NEAR(bild.height(), 787, 2);
    EXPECT_FALSE(bild.allGray());
    // Nothing else is left in the folder (the page is written whole or not at all).
    EXPECT_EQ(QDir(ablage_.path()).entryList(QDir::Files), QStringList{QStringLiteral("LS 4711_S1.bmp")});
}

TEST_F(ScannerTest, DreiDurchgaengeSechzehnBitUndHandscanner) {
    const QString vorlage = datei("vorlage.bmp");
    ASSERT_EQ(scanner::aktiv().scanneSeite(QStringLiteral("test:0"), vorlage).ergebnis,
              scanner::Ergebnis::Gescannt);
    const QImage erwartet = QImage(vorlage).convertToFormat(QImage::Format_RGB888);
    const auto scanne = [this](const QByteArray& zusatz, const QString& name) {
        richteEin(zusatz);
        const QString seite = datei(name);
        const scanner::Scan scan = scanner::aktiv().scanneSeite(QStringLiteral("test:1"), seite);
        EXPECT_EQ(scan.ergebnis, scanner::Ergebnis::Gescannt)
            << name.toStdString() << scan.meldung.toStdString();
        return QImage(seite).convertToFormat(QImage::Format_RGB888);
    };

    // Red, green and blue in three passes make the same picture as one pass.
    EXPECT_EQ(scanne("three-pass true\n", QStringLiteral("drei.bmp")), erwartet);
    // A hand scanner announces no line count: every line that arrived, the same pattern.
    const QImage hand = scanne("hand-scanner true\n", QStringLiteral("hand.bmp"));
    ASSERT_GE(hand.width(), erwartet.width());
    ASSERT_GE(hand.height(), erwartet.height());
    EXPECT_EQ(hand.copy(0, 0, erwartet.width(), erwartet.height()), erwartet);
    // 16 bits per sample (the device draws ramps then): the first square rises in red alone, sample by
    // sample, which a wrong byte order would break.
    const QImage tief = scanne("depth 16\n", QStringLiteral("tief.bmp"));
    ASSERT_EQ(tief.width(), erwartet.width());
    int vorher = -1;
    for (int x = 8; x < 250; ++x) {
        const QRgb p = tief.pixel(x, 100);
        EXPECT_EQ(qGreen(p) + qBlue(p), 0) << x;
        EXPECT_GE(qRed(p), vorher) << x;
        vorher = qRed(p);
    }
    EXPECT_GT(vorher, 230);
    EXPECT_GT(qGreen(tief.pixel(500, 100)), 200);
}

TEST_F(ScannerTest, FehlschlaegeSchreibenKeineDatei) {
    const QString seite = datei("4711_S1.bmp");
    schreibeSaneDatei(seite, "alte Seite");
    const struct {
        const char* name;
        QByteArray zusatz;
        bool mitGeraeten;
        QString geraet;
        scanner::Ergebnis ergebnis;
        QString meldungEnthaelt;
    } faelle[] = {
        {"belegt", "read-status-code \"SANE_STATUS_DEVICE_BUSY\"\n", true, "test:0",
         scanner::Ergebnis::Belegt, "belegt"},
        {"abgebrochen", "read-status-code \"SANE_STATUS_CANCELLED\"\n", true, "test:0",
         scanner::Ergebnis::Abgebrochen, ""},
        {"kein Papier", "read-status-code \"SANE_STATUS_NO_DOCS\"\n", true, "", scanner::Ergebnis::KeinPapier,
         "kein Blatt"},
        {"Papierstau", "read-status-code \"SANE_STATUS_JAMMED\"\n", true, "", scanner::Ergebnis::Fehler,
         "gestaut"},
        {"unbekannter Scanner", "", true, "test:7", scanner::Ergebnis::KeinGeraet, "test:7"},
        {"kein Scanner", "", false, "", scanner::Ergebnis::KeinGeraet, "kein Scanner gefunden"},
    };
    for (const auto& fall : faelle) {
        // A page that fits the test device's pipe: its reader has ended before the failure cancels it (a
        // reader ended by force loses its buffer inside the test device).
        richteEin(fall.zusatz + "br_x 10.0\nbr_y 10.0\n", fall.mitGeraeten);
        const scanner::Scan scan = scanner::aktiv().scanneSeite(fall.geraet, seite);
        EXPECT_EQ(scan.ergebnis, fall.ergebnis) << fall.name;
        if (fall.meldungEnthaelt.isEmpty())
            EXPECT_TRUE(scan.meldung.isEmpty()) << fall.name;
        else
            EXPECT_TRUE(scan.meldung.contains(fall.meldungEnthaelt, Qt::CaseInsensitive))
                << fall.name << ": " << scan.meldung.toStdString();
        // The page of an earlier scan stays as it was, and nothing else appears.
        QFile f(seite);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("alte Seite")) << fall.name;
        EXPECT_EQ(QDir(ablage_.path()).entryList(QDir::Files).size(), 1) << fall.name;
    }
    EXPECT_TRUE(scanner::aktiv().geraete().empty());
}

TEST_F(ScannerTest, SeiteInEinenOrdnerDerFehlt) {
    const QString seite = datei("fehlt/4711_S1.bmp");
    const scanner::Scan scan = scanner::aktiv().scanneSeite(QStringLiteral("test:0"), seite);
    EXPECT_EQ(scan.ergebnis, scanner::Ergebnis::Fehler);
    EXPECT_TRUE(scan.meldung.contains(seite)) << scan.meldung.toStdString();
    EXPECT_FALSE(QFileInfo::exists(seite));
}

}  // namespace
