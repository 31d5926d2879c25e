#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include "core/einstellungsspeicher.h"
#include "kassetest.h"

namespace {

// Ten lines of a typical sale, keys on page 1 with and without pictures.
class Kassenbild : public KasseTest {
  protected:
    void SetUp() override {
        KasseTest::SetUp();
        std::vector<ArtikelSatz> a;
        const char* namen[] = {"Espresso doppio",
                               "Cappuccino groß",
                               "Croissant Butter",
                               "Apfelstrudel mit Schlag",
                               "Mineralwasser prickelnd 0,5 l",
                               "Orangensaft frisch gepresst",
                               "Sachertorte",
                               "Käsekrainer mit Senf und Gebäck",
                               "Semmel",
                               "Topfengolatsche"};
        for (int i = 0; i < 10; ++i)
            a.push_back(artikel(QStringLiteral("10%1").arg(i), QString::fromUtf8(namen[i]), 1.9 + i * 0.8,
                                i % 3 == 0 ? 10 : 20));
        schreibeArtikel(a);
        auto& z = zustand();
        for (int i = 0; i < 14; ++i) {
            z.TouchTastenArtikelnummern[std::size_t(i)] = QStringLiteral("10%1").arg(i % 10);
            z.TouchTastenBezeichnungen[std::size_t(i)] = QString::fromUtf8(namen[i % 10]);
        }
        QDir().mkpath(datei(QStringLiteral("web")));
        QImage bild(200, 140, QImage::Format_RGB32);
        bild.fill(QColor(200, 120, 60));
        QPainter(&bild).fillRect(40, 30, 120, 80, QColor(250, 230, 200));
        bild.save(datei(QStringLiteral("web/101_1.jpg")));
        bild.save(datei(QStringLiteral("web/103_1.jpg")));
        kasse::SpeichereTasten();
    }
};

}  // namespace

TEST_F(Kassenbild, ZehnZeilenBei1024x768) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ShopGrafikenZeigen"), "1");
    schreibeKunden(
        {kunde("K-1001", QStringLiteral("Kaffeehaus Zangl GmbH"), "Maria", QStringLiteral("Müller"))});
    oeffne();
    for (int i = 0; i < 10; ++i) verkaufe(QStringLiteral("10%1").arg(i));
    klicke(QStringLiteral("Command2(1)"));
    gibEin(text("Text2"), "K-1001");
    ASSERT_EQ(liste()->zeilen(), 10);
    klickeZeile(3);
    QApplication::processEvents();

    // Everything lies inside the window, which fits a screen of 1024 × 768 with its frame.
    EXPECT_LE(k->width(), 1024);
    EXPECT_LE(k->height(), 768 - 40);
    for (QWidget* w : k->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty()) continue;
        const QRect r(w->mapTo(k, QPoint(0, 0)), w->size());
        EXPECT_TRUE(k->rect().contains(r)) << w->objectName().toStdString();
    }
    // Ten rows fit the list without scrolling, each tall enough for a finger.
    Listenfeld* l = liste();
    EXPECT_GE(l->visualRect(l->model()->index(0, 1)).height(), 30);
    EXPECT_TRUE(l->viewport()->rect().contains(l->visualRect(l->model()->index(9, 1))));
    for (const char* name : {"Command3", "Command5", "Command6", "Command7", "Command13", "Command4"})
        EXPECT_GE(kind<QWidget>(QString::fromLatin1(name))->height(), 44) << name;

    const QString ziel = qEnvironmentVariable("ZAVEVOZ_BILDER");
    if (!ziel.isEmpty()) k->grab().save(ziel + QStringLiteral("/kasse.png"));

    // Key editing with large keys: every key of the page shows, none reaches the payment buttons.
    kind<QCheckBox>(QStringLiteral("Check3"))->click();
    kind<QCheckBox>(QStringLiteral("Check1"))->click();
    const int unten = kind<QWidget>(QStringLiteral("Option1(0)"))->mapTo(k, QPoint(0, 0)).y();
    for (int i = 0; i < kasse::TastenJeSeite; ++i) {
        ASSERT_TRUE(k->taste(i)->isVisible()) << i;
        EXPECT_LT(k->taste(i)->geometry().bottom(), unten) << i;
    }
    if (!ziel.isEmpty()) k->grab().save(ziel + QStringLiteral("/kasse_bearbeiten.png"));

    // Opened for key editing: the hint above the keys.
    Zavevoz_Kasse::entlade();
    zustand().TouchtastenBearbeiten = Wahr;
    oeffne();
    auto* hinweis = kind<QWidget>(QStringLiteral("Frame1"));
    ASSERT_TRUE(hinweis->isVisible());
    EXPECT_LT(hinweis->geometry().bottom(), k->taste(0)->geometry().top());
    if (!ziel.isEmpty()) k->grab().save(ziel + QStringLiteral("/kasse_tastenbearbeitung.png"));
}

// ------------------------------------------------------------------------------------------ plain rules

TEST(Kassenregeln, TastenLageAufDenDreiSeiten) {
    struct Fall {
        int taste, seitenanfang;
        bool gross;
        QRect lage;
    };
    const Fall faelle[] = {
        {0, 0, false, {6240, 600, 1695, 795}},
        {5, 0, false, {8040, 600 + 840, 1695, 795}},
        {31, 0, false, {11640, 600 + 7 * 840, 1695, 795}},
        // Pages 2 and 3: the bottom row at columns 0, 3, 2, 1, then upwards from the right.
        {32, 32, false, {6240, 600 + 7 * 840, 1695, 795}},
        {33, 32, false, {11640, 600 + 7 * 840, 1695, 795}},
        {34, 32, false, {9840, 600 + 7 * 840, 1695, 795}},
        {35, 32, false, {8040, 600 + 7 * 840, 1695, 795}},
        {36, 32, false, {11640, 600 + 6 * 840, 1695, 795}},
        {39, 32, false, {6240, 600 + 6 * 840, 1695, 795}},
        {95, 64, false, {6240, 600, 1695, 795}},
        // Large keys keep the rows and reach over the key below.
        {1, 0, true, {8040, 600, 1695, 1600}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(kasse::TastenLage(f.taste, f.seitenanfang, f.gross), f.lage) << f.taste;
}

TEST(Kassenregeln, MengeEinerTaste) {
    const std::pair<const char*, qint16> faelle[] = {
        {"3", 3}, {"2,5", 2}, {"2.5", 2}, {"3.5", 4},   {"-1", -1}, {"abc", 1},
        {"", 1},  {"0", 1},   {"4x", 4},  {"40000", 1}, {" 7", 7},  {"-32768", -32768},
    };
    for (const auto& [text, menge] : faelle)
        EXPECT_EQ(kasse::Tastenmenge(QString::fromLatin1(text)), menge) << text;
}

TEST(Kassenregeln, Kundenanzeige) {
    KundeSatz k;
    k.firma = QStringLiteral(" Zangl GmbH");
    k.zusatz = QStringLiteral("Filiale Nord");
    k.vorname = QStringLiteral("Maria");
    k.nachname = QStringLiteral("Müller");
    k.strasse = QStringLiteral("Hauptstraße 1");
    k.postleitzahl = QStringLiteral("1010");
    k.ort = QStringLiteral("Wien");
    EXPECT_EQ(kasse::Kundenanzeige(k),
              QStringLiteral("Zangl GmbH Filiale Nord\nMaria Müller\nHauptstraße 1 1010 Wien"));
    k.firma.clear();
    k.zusatz.clear();
    k.vorname.clear();
    EXPECT_EQ(kasse::Kundenanzeige(k), QStringLiteral("Müller\nHauptstraße 1 1010 Wien"));
}
