/*
 * Tests system helpers inside the ZavevozTest fixture, which supplies a data folder, paths under
 * it via datei(), and dlg(), which records the messages shown and takes the answers expected in
 * advance. The helpers covered are RegistriereDll, folder zipping with a progress callback and an
 * error message, JPEG saving with quality and Systemfehler on failure, and the mapping of numeric
 * folder ids to paths by HoleSpezialOrdner.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include "core/systemmodule.h"
#include "platform/zip.h"
#include "support/fixture.h"

class Systemmodule : public ZavevozTest {};

TEST_F(Systemmodule, RegistriereDllLaedtNichts) {
    EXPECT_FALSE(RegistriereDll(datei("MailBee.dll"), true, 5000));
    EXPECT_FALSE(RegistriereDll(datei("MailBee64.dll"), false, 0));
}

// The dot-file is written first so the archive has to include hidden files. The last progress
// value passed to the callback must be exactly 1.0.
TEST_F(Systemmodule, ZippeOrdnerPacktOhneMeldung) {
    QFile f(datei(".versteckt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    QTemporaryDir ziel;
    double letzter = -1;
    EXPECT_TRUE(ZippeOrdner(datenordner(), ziel.filePath("s.zip"), [&](double w) { letzter = w; }));
    EXPECT_DOUBLE_EQ(letzter, 1.0);
    EXPECT_TRUE(ziparchiv::eintraege(ziel.filePath("s.zip")).contains(".versteckt"));
}

// The expected message must be registered before the call. Putting the target under the missing
// folder "fehlt" makes archive creation fail, and exactly one message is then recorded.
TEST_F(Systemmodule, ZippeOrdnerMeldetDenFehler) {
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Beim Erstellen des Zip-Files ist ein Fehler aufgetreten!\n"
                         "(Zugriffsrechte und volle bzw. vorhandene Datenträger kontrollieren)");
    EXPECT_FALSE(ZippeOrdner(datenordner(), datei("fehlt/s.zip")));
    ASSERT_EQ(dlg().aufzeichnung().size(), 1u);
    const auto& m = dlg().aufzeichnung()[0];
    EXPECT_EQ(m.symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(m.knoepfe, dialoge::Knoepfe::OK);
    EXPECT_TRUE(m.titel.isEmpty() || m.titel == dialoge::programmname());
    EXPECT_TRUE(m.text.contains("s.zip")) << m.text.toStdString();  // the failed step
}

TEST_F(Systemmodule, SpeichereBildAlsJPG) {
    QImage bild(120, 80, QImage::Format_RGB32);
    // A fixed seed of 7 fills the picture with noise that compresses poorly, so quality 10
    // reliably gives a smaller file than quality 95.
    QRandomGenerator gen(7);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) bild.setPixel(x, y, gen.generate());
    SpeichereBildAlsJPG(bild, datei("gut.jpg"), 95, dateiweg::Artikelbild);
    SpeichereBildAlsJPG(bild, datei("klein.jpg"), 10, dateiweg::Artikelbild);
    EXPECT_EQ(QImageReader(datei("gut.jpg")).format(), QByteArray("jpeg"));
    EXPECT_LT(QFileInfo(datei("klein.jpg")).size(), QFileInfo(datei("gut.jpg")).size());

    // The status line, and for a file that cannot be written the writer's message naming it.
    const QRegularExpression beschreibung(
        QStringLiteral("^Speicherung des Bildes fehlgeschlagen\\. GDI\\+ Error:\\d+(\n|$)"));
    // A valid image saved into a missing folder and a null image both throw Systemfehler number 5.
    // Only the valid image's text names the file: for the null image !b.isNull() is false, so
    // "bild.jpg" must be absent.
    for (const QImage& b : {bild, QImage()}) {
        try {
            SpeichereBildAlsJPG(b, datei("fehlt/bild.jpg"), 80, dateiweg::Artikelbild);
            ADD_FAILURE() << "kein Fehler ausgelöst";
        } catch (const Systemfehler& f) {
            EXPECT_EQ(f.nummer(), 5);
            EXPECT_TRUE(beschreibung.match(f.beschreibung()).hasMatch()) << f.beschreibung().toStdString();
            EXPECT_EQ(f.beschreibung().contains(QStringLiteral("bild.jpg")), !b.isNull());
        }
    }
}

// Ids 0 and 0x10 both yield the desktop path without a trailing separator, and 0x28 yields the
// home folder. An unknown id such as 0x7777, or -1, yields an empty string.
TEST_F(Systemmodule, HoleSpezialOrdner) {
    const QString desktop = HoleSpezialOrdner(0);
    ASSERT_FALSE(desktop.isEmpty());
    EXPECT_FALSE(desktop.endsWith(QDir::separator()));
    EXPECT_EQ(QDir::fromNativeSeparators(desktop),
              QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    EXPECT_EQ(HoleSpezialOrdner(0x10), desktop);
    EXPECT_EQ(QDir::fromNativeSeparators(HoleSpezialOrdner(0x28)), QDir::homePath());
    EXPECT_FALSE(HoleSpezialOrdner(5).isEmpty());
    EXPECT_EQ(HoleSpezialOrdner(0x7777), QString());
    EXPECT_EQ(HoleSpezialOrdner(-1), QString());
}
