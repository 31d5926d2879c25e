/*
 * Tests the article picture helpers: checking picture file names and building them from an article
 * number and slot, resolving a name inside the web folder, computing a slot's target size, and
 * taking a source picture into the web folder as a resized JPEG, with a watermark on the larger
 * slots. The fixture's bild() writes a test picture into the data folder. nimm() fills a
 * Bildauftrag, runs UebernimmBild and counts how often the width question is asked. gespeichert()
 * reads the size of the stored file. Most tests judge the outcome by the files that appear under
 * Webordner(), so they rely on the data folder the ZavevozTest fixture prepares.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "core/programmzustand.h"
#include "masterdata/artikelbilder.h"
#include "support/fixture.h"
#include "support/gifdatei.h"

namespace {

// The fixture adds the helpers below and fragen, which counts how often an Uebernahme asked
// whether to shrink a wide picture.
class Artikelbilder : public ZavevozTest {
  protected:
    // A picture file of that size: dark blue, with a white frame so that scaling shows.
    QString bild(const QString& name, int breite, int hoehe, const char* format = "JPG") {
        QImage b(breite, hoehe, QImage::Format_RGB32);
        b.fill(QColor(20, 40, 90));
        const QString pfad = datei(name);
        // The save is checked, but the path is returned either way, so a failed write shows up
        // both here and in the step that reads the file.
        EXPECT_TRUE(b.save(pfad, format, 90)) << name.toStdString();
        return pfad;
    }
    // By default article 4711 is used, no watermark text is given and the width question is
    // answered yes. Tests override only what they vary.
    artikelbild::Uebernahme nimm(const QString& quelle, int slot,
                                 const QString& nummer = QStringLiteral("4711"), const QString& zeichen = {},
                                 bool ja = true) {
        artikelbild::Bildauftrag a;
        a.quelle = quelle;
        a.slot = slot;
        a.artikelnummer = nummer;
        a.wasserzeichen = zeichen;
        // Each time UebernimmBild asks, the lambda adds one to fragen and returns the fixed
        // answer. A test can then check both whether it was asked and what the answer did to the
        // size.
        a.aufHoechstbreite = [this, ja] {
            ++fragen;
            return ja;
        };
        return artikelbild::UebernimmBild(a);
    }
    // QImageReader::size reports the dimensions without decoding the whole picture. A missing file
    // gives an invalid QSize, which fails any size comparison.
    static QSize gespeichert(const QString& name) {
        return QImageReader(artikelbild::Webordner() + name).size();
    }
    // The lightest pixel of the watermark's line (100 twips from the left, 300 twips above the bottom).
    static int hellsterPunkt(const QImage& b) {
        int hell = 0;
        for (int y = b.height() - 20; y < b.height() - 6; ++y)
            for (int x = 6; x < 60 && x < b.width(); ++x) hell = std::max(hell, qGray(b.pixel(x, y)));
        return hell;
    }
    int fragen = 0;
};

}  // namespace

TEST_F(Artikelbilder, NamenEndungenUndPfadeImWebordner) {
    // The extension is checked case-insensitively: ".jpg", ".gif" and ".bmp" are accepted, while
    // ".png" and ".jpeg" are refused. Folders in the path do not matter.
    for (const auto& [name, bild] : std::vector<std::pair<QString, bool>>{{"logo.png", false},
                                                                          {"LOGO.JPG", true},
                                                                          {"a.gif", true},
                                                                          {"scan.Bmp", true},
                                                                          {"foto.jpeg", false}}) {
        EXPECT_EQ(artikelbild::IstBilddateiname("/tmp/" + name), bild) << name.toStdString();
    }
    // A name is the article number, an underscore, the slot and ".jpg". An empty number still
    // gives "_2.jpg".
    EXPECT_EQ(artikelbild::Bildname("4711", 3), "4711_3.jpg");
    EXPECT_EQ(artikelbild::Bildname("", 2), "_2.jpg");
    // A character a file name cannot hold becomes "~" plus two hex digits of its code: "/" →
    // "~2F", ":" → "~3A", "\" → "~5C", "*" → "~2A", "?" → "~3F". Dots stay, but ".." can no longer
    // reach a parent folder once the slashes are encoded.
    EXPECT_EQ(artikelbild::Bildname("../x/y", 1), "..~2Fx~2Fy_1.jpg");
    EXPECT_EQ(artikelbild::Bildname("C:\\a*b?", 4), "C~3A~5Ca~2Ab~3F_4.jpg");
    // Numbers that differ only in a character no file name holds have pictures of their own.
    EXPECT_EQ(artikelbild::Bildname("12_34", 2), "12_34_2.jpg");
    // The underscore is kept as it is, while "/" becomes "~2F", so "12_34" and "12/34" get
    // different file names for the same slot.
    EXPECT_EQ(artikelbild::Bildname("12/34", 2), "12~2F34_2.jpg");
    EXPECT_EQ(artikelbild::Bildname("A_1", 2), "A_1_2.jpg");
    EXPECT_EQ(artikelbild::Bildname("A:1", 2), "A~3A1_2.jpg");

    // Start-up made "WEB": it is the web folder, and names are found without regard to case.
    ASSERT_TRUE(QDir(datenordner()).mkdir("WEB"));
    // The web folder path ends with the native separator, so callers append a file name directly.
    EXPECT_EQ(artikelbild::Webordner(), datei("WEB") + QDir::separator());
    QFile f(datei("WEB/4711_1.JPG"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The file on disk is spelled "4711_1.JPG". A lower-case request is answered with the disk's
    // spelling.
    EXPECT_EQ(artikelbild::Bildpfad("4711_1.jpg"), datei("WEB/4711_1.JPG"));
    EXPECT_EQ(artikelbild::Bildpfad("neu_2.jpg"), datei("WEB/neu_2.jpg")) << "a missing file keeps its name";
    // Each of these gives an empty path: an empty name, a parent reference, a path into any
    // folder, a back-slash path, an extension that is no picture, and a name with a trailing
    // newline.
    for (const char* boese : {"", "..", "../../etc/passwd.jpg", "sub/x.jpg", "..\\x.jpg", "x.exe", "x.jpg\n"})
        EXPECT_EQ(artikelbild::Bildpfad(QString::fromUtf8(boese)), QString()) << boese;
}

// Per the table, slot 1 always becomes 150 wide in proportion, whatever anpassen says, and it is
// never enlarged: 2000×900 → 150×67, while 120×80 stays as it is. Slots 2 to 4 are narrowed to 800
// only when anpassen is set: 1600×1200 → 800×600. A width of exactly 800 is not too wide.
TEST_F(Artikelbilder, Zielgroessen) {
    struct Fall {
        QSize natuerlich;
        int slot;
        bool anpassen;
        QSize ziel;
        bool zuBreit;
    };
    const Fall faelle[] = {
        {{600, 400}, 1, true, {150, 100}, false},  {{300, 200}, 1, true, {150, 100}, false},
        {{120, 80}, 1, true, {120, 80}, false},    {{2000, 900}, 1, false, {150, 67}, false},
        {{1600, 1200}, 2, true, {800, 600}, true}, {{1600, 1200}, 2, false, {1600, 1200}, true},
        {{1024, 768}, 2, true, {800, 600}, true},  {{500, 300}, 3, true, {500, 300}, false},
        {{800, 10}, 4, true, {800, 10}, false},    {{8000, 8000}, 4, true, {800, 800}, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(artikelbild::Zielgroesse(f.natuerlich, f.slot, f.anpassen), f.ziel)
            << f.natuerlich.width() << "x" << f.natuerlich.height() << " slot " << f.slot;
        // IstZuBreit does not depend on anpassen, and it is false for slot 1 even at 2000 pixels.
        EXPECT_EQ(artikelbild::IstZuBreit(f.natuerlich, f.slot), f.zuBreit);
    }
}

TEST_F(Artikelbilder, VorschauOhneFrageUndOhneWasserzeichen) {
    // A BMP source on slot 1 with watermark text. The stored copy is still named ".jpg".
    const auto u = nimm(bild("foto.bmp", 600, 400, "BMP"), 1, "4711", QStringLiteral("© Muster GmbH"));
    ASSERT_EQ(u.ergebnis, artikelbild::Uebernahme::Ergebnis::Uebernommen);
    EXPECT_EQ(u.name, "4711_1.jpg");
    EXPECT_EQ(gespeichert("4711_1.jpg"), QSize(150, 100));
    // Slot 1 never asks: its size is fixed.
    EXPECT_EQ(fragen, 0);
    // The watermark text was given, yet nothing light appears, because slot 1 gets no watermark.
    EXPECT_LT(hellsterPunkt(QImage(artikelbild::Webordner() + "4711_1.jpg")), 90) << "no watermark on slot 1";
}

TEST_F(Artikelbilder, BreitesBildMitFrageUndWasserzeichen) {
    const QString quelle = bild("gross.jpg", 1600, 1200);
    // 1600 is wider than 800 on slot 2, so the question is asked once. The yes answer narrows the
    // picture to 800×600, with the watermark drawn.
    auto u = nimm(quelle, 2, "4711", QStringLiteral("© Muster GmbH"), true);
    ASSERT_EQ(u.ergebnis, artikelbild::Uebernahme::Ergebnis::Uebernommen);
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(gespeichert("4711_2.jpg"), QSize(800, 600));
    EXPECT_GT(hellsterPunkt(QImage(artikelbild::Webordner() + "4711_2.jpg")), 130) << "light grey watermark";

    // Slot 3 with the answer no: the question still counts (fragen becomes 2), but the size stays,
    // and with no text no watermark is drawn.
    u = nimm(quelle, 3, "4711", {}, false);
    EXPECT_EQ(fragen, 2);
    EXPECT_EQ(gespeichert("4711_3.jpg"), QSize(1600, 1200)) << "No keeps the size";
    EXPECT_LT(hellsterPunkt(QImage(artikelbild::Webordner() + "4711_3.jpg")), 90) << "no text, no watermark";

    // Slot 4 of article 4711 is written under its name, replacing the file there.
    nimm(bild("klein.bmp", 500, 300, "BMP"), 4);
    nimm(bild("klein2.jpg", 320, 200), 4);
    EXPECT_EQ(gespeichert("4711_4.jpg"), QSize(320, 200));
}

// An 8000×8000 source at quality 50. Slot 2 narrows it to 800×800 after the yes answer, and slot 1
// to 150×150, proportional as for any slot-1 picture.
TEST_F(Artikelbilder, RiesigesBildWirdVerkleinertGelesen) {
    QImage b(8000, 8000, QImage::Format_Grayscale8);
    b.fill(90);
    ASSERT_TRUE(b.save(datei("riesig.jpg"), "JPG", 50));
    auto u = nimm(datei("riesig.jpg"), 2);
    ASSERT_EQ(u.ergebnis, artikelbild::Uebernahme::Ergebnis::Uebernommen);
    EXPECT_EQ(gespeichert("4711_2.jpg"), QSize(800, 800));
    u = nimm(datei("riesig.jpg"), 1);
    EXPECT_EQ(gespeichert("4711_1.jpg"), QSize(150, 150));
}

// Whole pictures with what their writers leave: a GIF and a BMP whole to their last byte, a JPEG with bytes
// between two segments (libjpeg calls them "extraneous", some cameras write them; every pixel is there) and
// one without its end marker after the last scan. Each is taken over with its pixels.
TEST_F(Artikelbilder, GanzeBilderMitEigenheitenWerdenUebernommen) {
    using E = artikelbild::Uebernahme::Ergebnis;
    // Stripes 30 pixels wide: x / 30 even is black and odd is white. So x = 15 is black, x = 45 is
    // white, and 285 / 30 = 9 is white.
    QImage streifen(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < streifen.height(); ++y)
        for (int x = 0; x < streifen.width(); ++x)
            streifen.setPixel(x, y, (x / 30) % 2 ? qRgb(255, 255, 255) : 0);
    // Both encodings go to memory so their bytes can be altered before they are written to a file.
    QByteArray jpg, bmp;
    {
        QBuffer b(&jpg);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        ASSERT_TRUE(streifen.save(&b, "JPG", 95));
        QBuffer c(&bmp);
        ASSERT_TRUE(c.open(QIODevice::WriteOnly));
        ASSERT_TRUE(streifen.save(&c, "BMP"));
    }
    QByteArray dazwischen = jpg;
    // Two bytes are inserted before the first occurrence of the two-byte sequence searched for,
    // which leaves them between two segments of the JPEG.
    dazwischen.insert(dazwischen.indexOf(QByteArray("\xff\xda", 2)), QByteArray("\x00\x01", 2));
    const std::pair<const char*, QByteArray> faelle[] = {{"ganz.gif", GifDatei(streifen)},
                                                         {"ganz.bmp", bmp},
                                                         {"dazwischen.jpg", dazwischen},
                                                         {"ohne_endmarke.jpg", jpg.chopped(2)}};
    for (const auto& [name, bytes] : faelle) {
        SCOPED_TRACE(name);
        QFile d(datei(name));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(bytes);
        d.close();
        // Every case is taken onto slot 2 of 4711 and overwrites the previous copy, so the checks
        // below read this case's result. At 300 wide no question is asked.
        const artikelbild::Uebernahme u = nimm(d.fileName(), 2);
        ASSERT_EQ(u.ergebnis, E::Uebernommen) << u.fehler.toStdString();
        const QImage gespeichertesBild(artikelbild::Webordner() + "4711_2.jpg");
        ASSERT_EQ(gespeichertesBild.size(), QSize(300, 200));
        // The stripes as drawn (the stored copy is a JPEG: near, not equal).
        for (const int x : {15, 45, 285})
            EXPECT_NEAR(qGray(gespeichertesBild.pixel(x, 100)), (x / 30) % 2 ? 255 : 0, 40) << x;
    }
}

TEST_F(Artikelbilder, WasNichtUebernommenWird) {
    using E = artikelbild::Uebernahme::Ergebnis;
    // The text file carries a ".jpg" name, so it passes the name check and fails only when it is
    // read.
    QFile text(datei("x.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild, nur Text\n");
    text.close();
    EXPECT_EQ(nimm(datei("x.jpg"), 2).ergebnis, E::NichtLesbar);
    // ".png" is refused by name, before the file is read.
    EXPECT_EQ(nimm(bild("logo.png", 50, 50, "PNG"), 2).ergebnis, E::KeinBildname);
    // A number of only spaces counts as no number.
    EXPECT_EQ(nimm(bild("ok.jpg", 50, 50), 2, "  ").ergebnis, E::KeineNummer);
    // None of the three refusals created the web folder.
    EXPECT_FALSE(QDir(artikelbild::Webordner()).exists()) << "nothing written";

    // A number with separators stays inside the web folder.
    auto u = nimm(datei("ok.jpg"), 2, "../../ausserhalb");
    ASSERT_EQ(u.ergebnis, E::Uebernommen);
    EXPECT_TRUE(QFile::exists(artikelbild::Webordner() + u.name));
    EXPECT_FALSE(u.name.contains(u'/'));

    // The file dialog's pictures are not checked by name.
    artikelbild::Bildauftrag a;
    a.quelle = datei("logo.png");
    a.slot = 3;
    a.artikelnummer = "4711";
    // With the name check off, a ".png" source is read by its contents and taken over.
    a.nameAlsBildPruefen = false;
    EXPECT_EQ(artikelbild::UebernimmBild(a).ergebnis, E::Uebernommen);

    // A web "folder" that is a file: the save fails and says why.
    QDir(artikelbild::Webordner()).removeRecursively();
    QFile sperre(datei("web"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    u = nimm(datei("ok.jpg"), 2);
    EXPECT_EQ(u.ergebnis, E::Fehlgeschlagen);
    EXPECT_TRUE(u.fehler.startsWith("Speicherung des Bildes fehlgeschlagen. GDI+ Error:"))
        << u.fehler.toStdString();
    // A failed take-over gives no name, so the caller has nothing to store for the slot.
    EXPECT_TRUE(u.name.isEmpty());
}
