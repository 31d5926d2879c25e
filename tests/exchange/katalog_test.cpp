/*
 * Checks the catalogue export end to end. The fixture fills the article store and saves pictures
 * to the data folder's WEB subfolder. katalog() then drives KatalogModul in the main window's call
 * order: start, one draw per article number, end. The helpers in katalogtest read back the page
 * list that Katalogdokument() holds from the last run: framed blocks, picture objects and text
 * objects, with rectangles compared to within 1e-6. The tests cover page breaks, the price and
 * number lines of each catalogue kind, picture placement and scaling, the written PDF, the
 * messages on write, read and word-price failures, and the installed exchange openers.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <variant>

#include "core/aufzaehlungen.h"
#include "core/fenster.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "exchange/fenster_installieren.h"
#include "exchange/katalog.h"
#include "platform/druck.h"
#include "support/fixture.h"
#include "support/pdfwerkzeuge.h"

namespace katalogtest {

// A picture object's rectangle on the page and its source file name without the folder, so checks
// do not depend on the temporary data folder.
struct Bildlage {
    QRectF box;
    QString quelle;
};

// Always the page list of the most recent catalogue run, so each helper sees the pages of the last
// katalog() call.
const druck::Seitenliste& seiten() {
    return KatalogModul::Katalogdokument().Seiten();
}

// The tops of the framed blocks of a page.
QList<double> bloecke(int seite) {
    QList<double> oben;
    for (const druck::Objekt& o : seiten().seiten[std::size_t(seite)].objekte)
        if (const auto* t = std::get_if<druck::Textobjekt>(&o); t && t->rahmen > 0) oben << t->box.top();
    return oben;
}

QList<Bildlage> bilder(int seite) {
    QList<Bildlage> b;
    for (const druck::Objekt& o : seiten().seiten[std::size_t(seite)].objekte)
        if (const auto* p = std::get_if<druck::Bildobjekt>(&o))
            b.append({p->box, QFileInfo(p->quelle).fileName()});
    return b;
}

// The text objects of a page: text and box.
QList<std::pair<QString, QRectF>> texte(int seite) {
    QList<std::pair<QString, QRectF>> t;
    for (const druck::Objekt& o : seiten().seiten[std::size_t(seite)].objekte)
        if (const auto* x = std::get_if<druck::Textobjekt>(&o); x && !x->zeilen.empty()) {
            QStringList zeilen;
            for (const druck::Zeile& z : x->zeilen) zeilen << z.text;
            t.append({zeilen.join(u'\n'), x->box});
        }
    return t;
}

// A picture fills its rectangle in one direction, keeps its proportions and sits in the middle.
bool eingepasst(const QRectF& box, const QRectF& rechteck) {
    const double eps = 1e-6;
    const bool voll =
        std::abs(box.width() - rechteck.width()) < eps || std::abs(box.height() - rechteck.height()) < eps;
    return voll && rechteck.adjusted(-eps, -eps, eps, eps).contains(box) &&
           std::abs(box.width() / box.height() - 4.0 / 3.0) < 1e-6 &&
           (box.center() - rechteck.center()).manhattanLength() < eps;
}

// All four edges must agree within 1e-6, so small float sums in the layout still match the
// expected rectangle.
bool nah(const QRectF& a, const QRectF& b) {
    return std::abs(a.left() - b.left()) < 1e-6 && std::abs(a.top() - b.top()) < 1e-6 &&
           std::abs(a.right() - b.right()) < 1e-6 && std::abs(a.bottom() - b.bottom()) < 1e-6;
}

}  // namespace katalogtest

class KatalogTest : public ZavevozTest {
  protected:
    // The WEB folder must exist before bild() saves into it. The currency symbol fixes the "€
    // 10,00" form that the expectations use.
    void SetUp() override {
        ZavevozTest::SetUp();
        QDir(datenordner()).mkpath(QStringLiteral("WEB"));
        zustand().WaehrungsSymbol = QStringLiteral("€");
    }

    // A minimal article: vk 10 at 20 % tax gives the gross 12,00 the tests look for, and hek 5.5
    // prints as "€ 5,50".
    static ArtikelSatz artikel(const QString& nummer) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = QStringLiteral("Artikel ") + nummer;
        a.vk = 10;
        a.steuersatz = 20;
        a.hek = 5.5;
        return a;
    }
    // An ASSERT inside a void helper ends only the helper, not the calling test.
    static void speichere(const ArtikelSatz& a) { ASSERT_TRUE(SpeichereArtikel(a, false)); }

    void bild(const QString& name, QColor farbe = QColor(40, 110, 180)) {
        // 320 × 240 gives the 4:3 ratio that eingepasst expects. The ellipse in the given colour
        // lets two pictures differ in content.
        QImage i(320, 240, QImage::Format_RGB32);
        i.fill(Qt::white);
        QPainter p(&i);
        p.setBrush(farbe);
        p.drawEllipse(30, 20, 260, 200);
        p.end();
        // Saved as JPEG in WEB, the folder where the catalogue looks up an article's picture
        // names.
        ASSERT_TRUE(i.save(datenordner() + QStringLiteral("WEB/") + name, "JPG"));
    }

    // The calling protocol of the main window.
    static bool katalog(qint16 art, const QStringList& nummern) {
        Programmzustand& z = zustand();
        // The catalogue kind and each article number reach KatalogModul through the shared program
        // state, not as arguments. KatalogArtikelnummer must therefore be set before each draw
        // call.
        z.AktuelleKatalogart = art;
        KatalogModul::StarteKatalog();
        for (const QString& n : nummern) {
            z.KatalogArtikelnummer = n;
            KatalogModul::ZeichneKatalogArtikelMitBildern();
        }
        // Its result is what the tests expect false from when the file cannot be written or a
        // message stops the catalogue.
        return KatalogModul::BeendeKatalog();
    }
};

TEST_F(KatalogTest, FuenfEinfacheOderZweiDetaillierteJeSeite) {
    QStringList nummern;
    for (int i = 1; i <= 6; ++i) {
        nummern << QString::number(i);
        speichere(artikel(nummern.last()));
    }
    // In the simple layout, six articles fill page 1 with five blocks and open page 2 with the
    // sixth.
    ASSERT_TRUE(katalog(EinfachVK, nummern));
    ASSERT_EQ(katalogtest::seiten().seiten.size(), 2u);
    // The tops advance by 5.5 cm: 1.5 + 5.5·k for k = 0..4 gives 1.5, 7.0, 12.5, 18.0 and 23.5,
    // and the sixth block starts page 2 at 1.5.
    EXPECT_EQ(katalogtest::bloecke(0), (QList<double>{1.5, 7.0, 12.5, 18.0, 23.5}));
    EXPECT_EQ(katalogtest::bloecke(1), QList<double>{1.5});
    // After the end, the state still holds the last page and the position below its single block:
    // 1.5 + 5.5 = 7.0.
    EXPECT_EQ(zustand().Seitennummer, 1);
    EXPECT_DOUBLE_EQ(zustand().SchreibpositionY, 7.0);

    // Detailed: 1.5 and 15.0; the third article opens page 2; exactly four end without an empty page.
    ASSERT_TRUE(katalog(DetailliertOhnePreise, nummern.mid(0, 3)));
    ASSERT_EQ(katalogtest::seiten().seiten.size(), 2u);
    EXPECT_EQ(katalogtest::bloecke(0), (QList<double>{1.5, 15.0}));
    ASSERT_TRUE(katalog(DetailliertVK, nummern.mid(0, 4)));
    EXPECT_EQ(katalogtest::seiten().seiten.size(), 2u);
    EXPECT_EQ(katalogtest::bloecke(1), (QList<double>{1.5, 15.0}));
    // The first object of page 0 is the first block's frame. It spans 1.0..20.0 across and
    // 1.5..14.5 down, leaving a gap before the next block at 15.0.
    const QRectF rahmen = std::get<druck::Textobjekt>(katalogtest::seiten().seiten[0].objekte[0]).box;
    EXPECT_TRUE(katalogtest::nah(rahmen, QRectF(QPointF(1.0, 1.5), QPointF(20.0, 14.5))));

    // No article rows: a file without blocks is still written.
    ASSERT_TRUE(katalog(EinfachHaendler, {}));
    EXPECT_TRUE(katalogtest::bloecke(0).isEmpty());
    EXPECT_EQ(PdfSeitenzahl(datei(QStringLiteral("Katalog.pdf"))), 1);
}

TEST_F(KatalogTest, PreiseUndNummernzeileJeVariante) {
    ArtikelSatz a = artikel(QStringLiteral("4711"));
    a.herstellerbezeichnung = QStringLiteral("HB-1");
    speichere(a);
    speichere(artikel(QStringLiteral("4712")));

    // brutto goes into BruttoArtikelPreisZeigen. erwartet must appear as whole text objects of the
    // first block, and no object of that block may start with any text in fehlt.
    struct Fall {
        qint16 art;
        qint16 brutto;
        QStringList erwartet;
        QStringList fehlt;
    };
    // 10 net becomes 12 gross at 20 %. The dealer line HEK stays net 5,50 whatever brutto says,
    // and the kind without prices shows no "€" at all.
    const QList<Fall> faelle = {
        {DetailliertVK, 0, {"€ 10,00", "Preis exkl. MWST:"}, {"HEK exkl. MWST:"}},
        {EinfachVK, 1, {"€ 12,00", "Preis inkl. MWST:"}, {"HEK exkl. MWST:"}},
        {DetailliertHaendler, 1, {"€ 12,00", "Preis inkl. MWST:", "HEK exkl. MWST: € 5,50"}, {}},
        {EinfachHaendler, 0, {"€ 10,00", "HEK exkl. MWST: € 5,50"}, {}},
        {DetailliertOhnePreise, 0, {}, {"€", "Preis exkl. MWST:", "HEK"}},
    };
    for (const Fall& f : faelle) {
        zustand().BruttoArtikelPreisZeigen = f.brutto;
        ASSERT_TRUE(katalog(f.art, {QStringLiteral("4711"), QStringLiteral("4712")}));
        QStringList block;
        for (const auto& [text, box] : katalogtest::texte(0))
            if (box.top() < 14) block << text;
        for (const QString& t : f.erwartet) EXPECT_TRUE(block.contains(t)) << f.art << " " << t.toStdString();
        for (const QString& t : f.fehlt)
            for (const QString& b : block) EXPECT_FALSE(b.startsWith(t)) << f.art << " " << b.toStdString();
        // A line's trailing blank is not drawn.
        EXPECT_TRUE(block.contains("Art.Nr.: 4711 | HB-1 |")) << block.join(" / ").toStdString();
        // The article's name is drawn in every kind.
        EXPECT_TRUE(block.contains("Artikel 4711"));
    }
    // Empty maker and supplier numbers keep both separators.
    EXPECT_EQ(KatalogModul::KatalogNummernzeile(QStringLiteral("4712"), {}, {}), "Art.Nr.: 4712 |  | ");
    // Two decimals with a comma and no thousands separator: 1234.5 becomes "1234,50".
    EXPECT_EQ(KatalogModul::KatalogPreistext(1234.5), "€ 1234,50");

    // The price boxes lie where the layout puts them: retail right-aligned up to 19.8 cm, dealer below.
    ASSERT_TRUE(katalog(DetailliertHaendler, {QStringLiteral("4711")}));
    for (const auto& [text, box] : katalogtest::texte(0)) {
        if (text == u"€ 12,00") {
            // Both boxes end at 19.8 and share the bottom 2.7, so the HEK line lies below the
            // retail price inside the price box's lower half.
            EXPECT_TRUE(katalogtest::nah(box, QRectF(QPointF(14.2, 1.7), QPointF(19.8, 2.7))));
        } else if (text.startsWith(u"HEK")) {
            EXPECT_TRUE(katalogtest::nah(box, QRectF(QPointF(14.2, 2.2), QPointF(19.8, 2.7))));
        }
    }
}

TEST_F(KatalogTest, UnbekannteNummerGibtLeerenBlock) {
    // An unknown number still draws one block, with empty fields instead of a message.
    ASSERT_TRUE(katalog(EinfachVK, {QStringLiteral("gibt-es-nicht")}));
    QStringList t;
    for (const auto& [text, box] : katalogtest::texte(0)) t << text;
    EXPECT_TRUE(t.contains("€ 0,00"));
    // The empty article number leaves the separators, and the trailing blank of the line is not
    // drawn.
    EXPECT_TRUE(t.contains("Art.Nr.:  |  |"));
    EXPECT_EQ(katalogtest::bloecke(0), QList<double>{1.5});
    EXPECT_TRUE(katalogtest::bilder(0).isEmpty());
}

TEST_F(KatalogTest, BilderInIhrenRechtecken) {
    bild(QStringLiteral("vorschau.jpg"));
    bild(QStringLiteral("oben.jpg"));
    bild(QStringLiteral("unten.jpg"), QColor(200, 60, 40));
    // A file with a picture's name but text content, so it cannot be read as an image.
    QFile kaputt(datenordner() + QStringLiteral("WEB/kaputt.jpg"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Bild");
    kaputt.close();

    // Article 1 carries bild1 and bild4 only. bild1 is drawn in neither layout, as the counts
    // below show.
    ArtikelSatz nurUnten = artikel(QStringLiteral("1"));
    nurUnten.bild1 = QStringLiteral("vorschau.jpg");
    nurUnten.bild4 = QStringLiteral("unten.jpg");
    speichere(nurUnten);
    ArtikelSatz alle = artikel(QStringLiteral("2"));
    alle.bild1 = QStringLiteral("vorschau.jpg");
    alle.bild2 = QStringLiteral("oben.jpg");
    alle.bild3 = QStringLiteral("kaputt.jpg");
    alle.bild4 = QStringLiteral("unten.jpg");
    speichere(alle);

    ASSERT_TRUE(katalog(DetailliertVK, {QStringLiteral("1"), QStringLiteral("2")}));
    const auto b = katalogtest::bilder(0);
    // Three pictures: article 1's bild4, and article 2's bild2 and bild4. bild1 and the unreadable
    // bild3 give none.
    ASSERT_EQ(b.size(), 3);
    // Article 1: only the lowest rectangle; article 2 (from 15.0): bild2 on top, the unreadable bild3 left
    // out.
    EXPECT_EQ(b[0].quelle, "unten.jpg");
    // A detailed block starting at y puts the top picture at y+1.3..y+5.0 and the lowest at
    // y+9.2..y+12.8. For article 1 (y = 1.5) the lowest is at 10.7..14.3, and for article 2 (y =
    // 15.0) it is at 24.2..27.8.
    EXPECT_TRUE(katalogtest::eingepasst(b[0].box, QRectF(QPointF(14.2, 10.7), QPointF(19.8, 14.3))));
    EXPECT_EQ(b[1].quelle, "oben.jpg");
    EXPECT_TRUE(katalogtest::eingepasst(b[1].box, QRectF(QPointF(14.2, 16.3), QPointF(19.8, 20.0))));
    EXPECT_EQ(b[2].quelle, "unten.jpg");
    EXPECT_TRUE(katalogtest::eingepasst(b[2].box, QRectF(QPointF(14.2, 24.2), QPointF(19.8, 27.8))));

    // The simple block: bild2 only.
    ASSERT_TRUE(katalog(EinfachVK, {QStringLiteral("1"), QStringLiteral("2")}));
    // The second simple block starts at 7.0, so its bild2 rectangle is 8.3..11.8, offset 1.3..4.8
    // from the block's top.
    const auto e = katalogtest::bilder(0);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].quelle, "oben.jpg");
    EXPECT_TRUE(katalogtest::eingepasst(e[0].box, QRectF(QPointF(14.2, 8.3), QPointF(19.8, 11.8))));
}

TEST_F(KatalogTest, PdfMitTextUndBildern) {
    bild(QStringLiteral("s1.jpg"));
    bild(QStringLiteral("s2.jpg"), QColor(90, 160, 60));
    ArtikelSatz a = artikel(QStringLiteral("AS-18"));
    a.bezeichnung = QStringLiteral("Akku-Schrauber 18 V mit zwei Akkus");
    a.herstellerbezeichnung = QStringLiteral("BS18-LI");
    a.lieferantartikelnummer = QStringLiteral("L-55012");
    a.vk = 149.9;
    // The web text is HTML. The PDF must hold its words, including the lines after <br>, and no
    // tags.
    a.webtext =
        QStringLiteral("<p><b>Kraftvoll</b> und leicht.</p><p>Lieferumfang:<br> * 2 Akkus<br> * Koffer</p>");
    a.bild2 = QStringLiteral("s1.jpg");
    a.bild3 = QStringLiteral("s2.jpg");
    speichere(a);
    ASSERT_TRUE(katalog(DetailliertVK, {QStringLiteral("AS-18")}));

    const QString pdf = datei(QStringLiteral("Katalog.pdf"));
    const QString text = PdfText(pdf);
    for (const char* t : {"Akku-Schrauber 18 V mit zwei Akkus", "€ 149,90", "Preis exkl. MWST:",
                          "Art.Nr.: AS-18 | BS18-LI | L-55012", "Kraftvoll und leicht.", "* Koffer"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("<b>"));
    // bild2 and bild3 are different images, so the PDF holds two.
    EXPECT_EQ(PdfBilder(pdf), 2);
    // The author field of the page list is set to a fixed value.
    EXPECT_EQ(KatalogModul::Katalogdokument().Seiten().autor, "Tovik Software - Tovik Deduziz Rozodovuzudev");
}

// A catalogue of photos holds each at the resolution it prints at: a 4000×3000 photo in its rectangle of
// about 5.6 × 4.2 cm is kept at most at 300 dots per inch, so that the page list does not grow with the
// photos' size; the PDF shows it (pdfimages reads its size back).
TEST_F(KatalogTest, FotosWerdenInDerGroesseGehaltenInDerSieDruckenWerden) {
    // A colour gradient with an XOR pattern gives the JPEG detail, so the saved file is large and
    // its size is a useful yardstick.
    QImage foto(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < foto.height(); ++y) {
        QRgb* zeile = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < foto.width(); ++x)
            zeile[x] = qRgb(x * 255 / 4000, y * 255 / 3000, (x ^ y) & 0xFF);
    }
    ASSERT_TRUE(foto.save(datenordner() + QStringLiteral("WEB/gross.jpg"), "JPG", 90));
    const qint64 dateigroesse = QFileInfo(datenordner() + QStringLiteral("WEB/gross.jpg")).size();
    // Twelve articles share the one photo as bild2, spread over three pages of the simple layout
    // at five per page.
    for (int i = 1; i <= 12; ++i) {
        ArtikelSatz a = artikel(QStringLiteral("F%1").arg(i));
        a.bild2 = QStringLiteral("gross.jpg");
        speichere(a);
    }
    QStringList nummern;
    for (int i = 1; i <= 12; ++i) nummern << QStringLiteral("F%1").arg(i);
    ASSERT_TRUE(katalog(EinfachVK, nummern));
    qint64 gehalten = 0;
    int bilder = 0;
    for (const druck::Seite& seite : KatalogModul::Katalogdokument().Seiten().seiten)
        for (const druck::Objekt& o : seite.objekte)
            if (const auto* b = std::get_if<druck::Bildobjekt>(&o)) {
                ++bilder;
                gehalten += b->daten.size();
                const QSize pixel = b->bild().size();
                // At most 300 dpi of its rectangle (a pixel more for rounding).
                EXPECT_LE(pixel.width(), int(std::ceil(b->box.width() / 2.54 * 300)) + 1);
                EXPECT_LE(pixel.height(), int(std::ceil(b->box.height() / 2.54 * 300)) + 1);
                EXPECT_GT(pixel.width(), 500) << "sharp at its size";
            }
    EXPECT_EQ(bilder, 12);
    // The image data of all twelve objects together must stay below 12/8 of the file size, an
    // eighth of a photo on average per object.
    EXPECT_LT(gehalten, 12 * dateigroesse / 8) << "the page list holds far less than the photos";
    const QString pdf = datei(QStringLiteral("Katalog.pdf"));
    // Twelve uses of one photo at one size are written as one image of the PDF.
    EXPECT_EQ(PdfBilder(pdf), 1) << "the same photo at the same size is one picture of the PDF";
    EXPECT_LT(QFileInfo(pdf).size(), dateigroesse / 2);
}

TEST_F(KatalogTest, SchreibfehlerWirdGemeldet) {
    speichere(artikel(QStringLiteral("1")));
    // A folder named Katalog.pdf makes writing the file fail.
    ASSERT_TRUE(QDir(datenordner()).mkpath(QStringLiteral("Katalog.pdf")));
    // The expected message is matched by its start, and answering OK lets katalog() return false.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der Katalog konnte nicht als");
    EXPECT_FALSE(katalog(EinfachVK, {QStringLiteral("1")}));

    // An article file that cannot be read: told once, no further block, no file.
    ASSERT_TRUE(QDir(datenordner()).rmdir(QStringLiteral("Katalog.pdf")));
    // 4096 'x' bytes replace the article database, so it can no longer be read.
    QFile artikeldatei(datei(QStringLiteral("Zavevoz_Artikel.mdb")));
    ASSERT_TRUE(artikeldatei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    artikeldatei.write(QByteArray(4096, 'x'));
    artikeldatei.close();
    dlg().erwarteMeldung(dialoge::Antwort::OK);
    EXPECT_FALSE(katalog(EinfachVK, {QStringLiteral("1"), QStringLiteral("2")}));
    // Two recorded messages: the earlier write failure, and one for the unreadable file although
    // two numbers were drawn.
    EXPECT_EQ(dlg().aufzeichnung().size(), 2u);
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Katalog.pdf"))));
}

TEST(KatalogOeffner, AlleFensterDesOrdnersSindInstalliert) {
    InstalliereAustauschFenster();
    EXPECT_TRUE(OeffneWebshop().installiert());
    EXPECT_TRUE(OeffneNewsletter().installiert());
    EXPECT_TRUE(StarteKatalog().installiert());
    EXPECT_TRUE(ZeichneKatalogArtikelMitBildern().installiert());
    EXPECT_TRUE(BeendeKatalog().installiert());
    // Installing an empty function resets each opener. BeendeKatalog is not an Oeffner<void()>, so
    // it cannot go in this list and is reset on its own.
    for (Oeffner<void()>* o :
         {&OeffneWebshop(), &OeffneNewsletter(), &StarteKatalog(), &ZeichneKatalogArtikelMitBildern()})
        o->installiere({});
    BeendeKatalog().installiere({});
}

TEST_F(KatalogTest, LangerNameEndetAufEinemGanzenZeichen) {
    // A name of emojis far wider than its line: shortened with "…" after a whole emoji, never half of one.
    ArtikelSatz a = artikel(QStringLiteral("1"));
    a.bezeichnung.clear();
    // 80 emojis, each two UTF-16 units, far wider than one line.
    for (int i = 0; i < 80; ++i) a.bezeichnung += QStringLiteral("🍎");
    speichere(a);
    ASSERT_TRUE(katalog(DetailliertVK, {QStringLiteral("1")}));
    bool gekuerzt = false;
    for (const auto& [text, box] : katalogtest::texte(0)) {
        // Every high surrogate must be followed by a low one and every low one preceded by a high
        // one, so no emoji is cut in half.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate()) {
                EXPECT_TRUE(i + 1 < text.size() && text[i + 1].isLowSurrogate()) << text.toStdString();
            } else if (text[i].isLowSurrogate()) {
                EXPECT_TRUE(i > 0 && text[i - 1].isHighSurrogate()) << text.toStdString();
            }
        }
        if (text.startsWith(QStringLiteral("🍎")) && text.endsWith(QChar(0x2026))) gekuerzt = true;
    }
    EXPECT_TRUE(gekuerzt);
}

// A price another program stored as a word: a catalogue that prints it stops before the block is drawn and
// names article, column and word; one without prices prints the article.
TEST_F(KatalogTest, PreisAlsWortWirdGenanntUndNichtGedruckt) {
    ArtikelSatz a = artikel(QStringLiteral("7"));
    // Wort stores a word where a number belongs, in both vk and hek.
    a.vk = GespeicherteZahl::Wort(QStringLiteral("auf Anfrage"));
    a.hek = GespeicherteZahl::Wort(QStringLiteral("geheim"));
    speichere(a);
    // meldung is a fragment of the expected message. An empty string marks a kind that prints the
    // article.
    const struct {
        qint16 art;
        const char* meldung;  // "" where it prints
    } faelle[] = {
        {EinfachVK, "Der Wert „auf Anfrage“ in „vk“ von Artikel 7 ist keine Zahl; der Katalog wird nicht"},
        {DetailliertHaendler, "„auf Anfrage“ in „vk“"},
        {DetailliertOhnePreise, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        // Only the first byte is tested, since "" means the article prints.
        const bool meldung = *f.meldung != '\0';
        if (meldung) dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromUtf8(f.meldung));
        EXPECT_EQ(katalog(f.art, {QStringLiteral("7")}), !meldung);
        // Every expected message must have been shown, and nothing more.
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        if (!meldung) continue;
        // With a message, no page may hold any text of article 7.
        for (int s = 0; s < int(katalogtest::seiten().seiten.size()); ++s) {
            for (const auto& [text, box] : katalogtest::texte(s)) {
                EXPECT_FALSE(text.contains(QStringLiteral("Artikel 7"))) << "nothing of the block is drawn";
            }
        }
    }
    // A dealer's catalogue with the list price a number refuses the purchase price that is a word.
    a.vk = 10;
    // vk is a number again, so only hek is still a word.
    ASSERT_TRUE(SpeichereArtikel(a, true));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("„geheim“ in „hek“ von Artikel 7"));
    // A dealer's catalogue prints hek, so the word in hek stops it.
    EXPECT_FALSE(katalog(EinfachHaendler, {QStringLiteral("7")}));
    EXPECT_TRUE(dlg().alleVerbraucht());
}
