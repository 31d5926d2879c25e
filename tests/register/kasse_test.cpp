#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/einstellungsspeicher.h"
#include "kassetest.h"
#include "support/sichtpruefung.h"

namespace {

// Pixels a window system adds around the window: the frame on each side, the title bar; and a task bar.
constexpr int Rahmen = 8, Titelleiste = 32, Taskleiste = 40;

// A sale of twelve lines as a caterer's counter sees it: café articles beside event services of four- and
// five-digit prices, long names, numbers of the form "ART-10000" and one EAN; keys on page 1 sell them.
class Kassenbild : public KasseTest {
  protected:
    struct Muster {
        const char* nummer;
        const char* name;
        double vk;
        double steuer;
        int menge;
    };
    static constexpr Muster Verkauf[] = {
        {"ART-10000", "Käsekrainer mit Senf und Gebäck", 4.09, 10, 120},
        {"ART-10001", "Catering-Paket Hochzeit 120 Personen", 8250, 10, 1},
        {"ART-10002", "Festzelt 10 × 20 m inkl. Auf- und Abbau", 2890, 20, 1},
        {"ART-10003", "Stehtisch mit Husse (Tagesmiete)", 100, 20, 12},
        {"ART-10004", "Kühlanhänger 3,5 t (Wochenmiete)", 12345.67, 20, 2},
        {"ART-10005", "Sachertorte ganz, 24 Stück", 64.5, 10, 3},
        {"ART-10006", "Mineralwasser prickelnd 0,5 l", 1.8, 20, 240},
        {"ART-10007", "Servicepauschale Inbetriebnahme", 89, 20, 1},
        {"ART-10008", "Mehrwegpfand Getränkekiste 20er", 3.6, 20, 2},
        {"ART-10009", "Apfelstrudel mit Schlag", 4.2, 10, 1},
        {"ART-10010", "Orangensaft frisch gepresst", 3.9, 20, 1},
        {"9001234567890", "Milch 1 l", 1.29, 10, 6},
    };

    void SetUp() override {
        KasseTest::SetUp();
        std::vector<ArtikelSatz> a;
        auto& z = zustand();
        for (int i = 0; i < int(std::size(Verkauf)); ++i) {
            const Muster& m = Verkauf[i];
            a.push_back(artikel(QString::fromUtf8(m.nummer), QString::fromUtf8(m.name), m.vk, m.steuer));
            z.TouchTastenArtikelnummern[std::size_t(i)] = QString::fromUtf8(m.nummer);
            z.TouchTastenBezeichnungen[std::size_t(i)] = QString::fromUtf8(m.name);
        }
        a.push_back(artikel("P-0", "Preis frei", 1, 0));
        schreibeArtikel(a);
        QDir().mkpath(datei(QStringLiteral("web")));
        QImage bild(200, 140, QImage::Format_RGB32);
        bild.fill(QColor(200, 120, 60));
        QPainter(&bild).fillRect(40, 30, 120, 80, QColor(250, 230, 200));
        bild.save(datei(QStringLiteral("web/ART-10001_1.jpg")));
        bild.save(datei(QStringLiteral("web/ART-10003_1.jpg")));
        kasse::SpeichereTasten();
    }

    // The quantity into the article box, then the key: as a cashier sells 120 pieces.
    void verkaufeMitTaste(int taste, int menge) {
        text("Text1")->setText(QString::number(menge));
        k->taste(taste)->click();
    }
    // The line list as described above, for each row.
    void pruefeZeilen() const {
        Listenfeld* l = liste();
        QHeaderView* kopf = l->header();
        const QFontMetrics fm(l->font());
        constexpr int Rand = 5;
        const int links = kopf->sectionViewportPosition(1);
        const int rechts = kopf->sectionViewportPosition(5) + kopf->sectionSize(5);
        EXPECT_LE(rechts, l->viewport()->width());
        for (int z = 0; z < l->zeilen(); ++z) {
            for (int s : {3, 4, 5})
                EXPECT_LE(fm.horizontalAdvance(l->text(z, s)) + 2 * Rand, kopf->sectionSize(s))
                    << l->text(z, s).toStdString();
            const int mengenende = kopf->sectionViewportPosition(3) + kopf->sectionSize(3) - Rand;
            EXPECT_LE(fm.horizontalAdvance(l->text(z, 1)) + 2 * Rand + fm.horizontalAdvance(l->text(z, 3)),
                      mengenende - links)
                << l->text(z, 1).toStdString();
            const QString name = l->text(z, 2);
            const QString lesbar = name.size() <= 31 ? name : name.left(28) + u'…';
            EXPECT_LE(fm.horizontalAdvance(lesbar) + 2 * Rand, rechts - links) << name.toStdString();
        }
    }
    // The box shows its whole text: from its left to its right edge, nothing is scrolled out of view.
    static bool ganz(QLineEdit* t) {
        t->grab();  // lays the text out as painted
        const int mitte = t->rect().center().y();
        return t->cursorPositionAt(QPoint(1, mitte)) == 0 &&
               t->cursorPositionAt(QPoint(t->width() - 2, mitte)) == t->text().size();
    }
    void speichereBild(const char* name) const {
        const QString ziel = qEnvironmentVariable("ZAVEVOZ_BILDER");
        if (!ziel.isEmpty()) k->grab().save(ziel + u'/' + QString::fromLatin1(name));
    }
};

}  // namespace

TEST_F(Kassenbild, GrosserVerkaufBei1024x768) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ShopGrafikenZeigen"), "1");
    schreibeKunden({kunde("K-100234", QStringLiteral("Eventgastronomie Zangl & Söhne GmbH"), "Maria",
                          QStringLiteral("Müller-Lüdenscheidt"))});
    oeffne();
    for (int i = 0; i < int(std::size(Verkauf)); ++i) verkaufeMitTaste(i, Verkauf[i].menge);
    gibEin(text("Text2"), "K-100234");
    ASSERT_EQ(liste()->zeilen(), int(std::size(Verkauf)));
    klickeZeile(3);
    QApplication::processEvents();

    // With its frame, a title bar and a task bar the window fits a screen of 1024 × 768; everything lies
    // inside it.
    EXPECT_LE(k->width() + 2 * Rahmen, 1024);
    EXPECT_LE(k->height() + Titelleiste + Rahmen + Taskleiste, 768);
    for (QWidget* w : k->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty()) continue;
        const QRect r(w->mapTo(k, QPoint(0, 0)), w->size());
        EXPECT_TRUE(k->rect().contains(r)) << w->objectName().toStdString();
    }
    for (const char* name : {"Command3", "Command5", "Command6", "Command7", "Command13", "Command4"})
        EXPECT_GE(kind<QWidget>(QString::fromLatin1(name))->height(), 44) << name;

    // Twelve lines scroll; seven show at once, each tall enough for a finger.
    Listenfeld* l = liste();
    ASSERT_TRUE(l->verticalScrollBar()->isVisible());
    const int hoehe = l->visualRect(l->model()->index(0, 1)).height();
    EXPECT_GE(hoehe, 30);
    EXPECT_GE(l->viewport()->height() / hoehe, 7);

    // Beside the scroll bar, quantity, unit price and total show whole in their columns, the article number
    // whole before the quantity in the row's lower line, and the name in the upper line, which begins with
    // the number's column and reaches to the end of the total's: a name of 31 letters whole, a longer one at
    // least with its first 28.
    pruefeZeilen();
    EXPECT_EQ(l->text(4, 5), "24.691,34");
    EXPECT_EQ(l->text(3, 4), "100,00");

    // The customer number shows whole beside a long address.
    EXPECT_TRUE(ganz(text("Text2"))) << text("Text2")->width();
    // The address, its lines cut in the narrow room, keeps its whole text for tool tip and screen reader.
    EXPECT_TRUE(kind<QLabel>(QStringLiteral("Label6"))
                    ->text()
                    .startsWith(QStringLiteral("Eventgastronomie Zangl & Söhne GmbH\n")));
    // The caption of the pay key wraps within it.
    auto* buchen = kind<QPushButton>(QStringLiteral("Command13"));
    const QRect platz = buchen->rect().adjusted(6, 4, -6, -4);
    const QRect beschriftung =
        QFontMetrics(buchen->font())
            .boundingRect(platz, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, buchen->text());
    EXPECT_TRUE(platz.contains(beschriftung)) << beschriftung.width() << "×" << beschriftung.height();
    // Every key shows its caption whole, beside its picture where there is one.
    for (int i = 0; i < int(std::size(Verkauf)); ++i)
        EXPECT_FALSE(k->taste(i)->gezeigteBeschriftung().contains(u'…'))
            << k->taste(i)->gezeigteBeschriftung().toStdString();
    EXPECT_TRUE(k->taste(3)->zeigtBild());

    // The sums show whole, the gross sum in its large type.
    for (const char* s : {"Text4", "Text5", "Text3"})
        EXPECT_TRUE(ganz(text(s))) << text(s)->text().toStdString();
    EXPECT_GE(text("Text3")->font().pointSizeF(), 20);
    speichereBild("kasse.png");

    // Key editing with large keys: every key of the page shows, none reaches the payment buttons.
    kind<QCheckBox>(QStringLiteral("Check3"))->click();
    kind<QCheckBox>(QStringLiteral("Check1"))->click();
    const int unten = kind<QWidget>(QStringLiteral("Option1(0)"))->mapTo(k, QPoint(0, 0)).y();
    for (int i = 0; i < kasse::TastenJeSeite; ++i) {
        ASSERT_TRUE(k->taste(i)->isVisible()) << i;
        EXPECT_LT(k->taste(i)->geometry().bottom(), unten) << i;
    }
    speichereBild("kasse_bearbeiten.png");

    // Opened for key editing: the hint above the keys.
    Zavevoz_Kasse::entlade();
    zustand().TouchtastenBearbeiten = Wahr;
    oeffne();
    auto* hinweis = kind<QWidget>(QStringLiteral("Frame1"));
    ASSERT_TRUE(hinweis->isVisible());
    EXPECT_LT(hinweis->geometry().bottom(), k->taste(0)->geometry().top());
    speichereBild("kasse_tastenbearbeitung.png");
}

// In a larger list font the rows keep names of 31 letters and EAN numbers whole beside the scroll bar.
TEST_F(Kassenbild, ZeilenInGrosserListenschrift) {
    zustand().ListenSchriftgroesse = 12;
    oeffne();
    for (int i = 0; i < int(std::size(Verkauf)); ++i) verkaufeMitTaste(i, Verkauf[i].menge);
    QApplication::processEvents();
    ASSERT_TRUE(liste()->verticalScrollBar()->isVisible());
    pruefeZeilen();
}

TEST_F(Kassenbild, SummeZeigtJedenBetragGanz) {
    oeffne();
    verkaufe("P-0");  // 1,00 without VAT: the price is the gross sum
    for (const char* betrag : {"1.000,00", "9.999,99", "10.000,00", "12.345,67", "99.999,99", "123.456,78",
                               "999.999,99", "-99.999,99"}) {
        klickeZeile(0);
        dlg().erwarteEingabe(QString::fromLatin1(betrag).remove(u'.'));
        klicke("Command7");
        ASSERT_EQ(text("Text3")->text(), QString::fromLatin1(betrag));
        EXPECT_TRUE(ganz(text("Text3"))) << betrag;
        EXPECT_TRUE(ganz(text("Text4"))) << betrag;
        EXPECT_GE(text("Text3")->font().pointSizeF(), 20) << betrag;
        if (QByteArray(betrag) == "999.999,99") speichereBild("kasse_summe.png");
    }
}

// Amounts in the millions widen their columns; a long article number still shows whole in its row, the
// quantity beside it.
TEST_F(Kassenbild, SiebenstelligeBetraegeLassenDieNummernGanz) {
    schreibeArtikel(
        {artikel("WP-LW-2024-1207", QStringLiteral("Luft-Wasser-Wärmepumpe Außeneinheit 12 kW"), 98765.43),
         artikel("SAN-2024-000017", QStringLiteral("Unterputz-Spülkasten verchromt"), 389.5),
         artikel("ART-200000-XL", QStringLiteral("Wärmepumpenanlage Wohnhausanlage Graz-Nord"), 1234567.89),
         artikel("EL-99887766-12", QStringLiteral("Fehlerstromschutzschalter"), 99.99)});
    oeffne();
    for (const char* nummer : {"WP-LW-2024-1207", "SAN-2024-000017", "ART-200000-XL", "EL-99887766-12"})
        verkaufe(QString::fromLatin1(nummer));
    QApplication::processEvents();
    ASSERT_EQ(liste()->zeilen(), 4);
    EXPECT_EQ(liste()->text(2, 5), "1.234.567,89");
    for (int z = 0; z < liste()->zeilen(); ++z)
        EXPECT_EQ(k->gezeigteArtikelnummer(z), liste()->text(z, 1)) << z;
    speichereBild("kasse_millionen.png");
}

// A word wider than its key is broken with a hyphen, before a syllable, never between two letters bare.
TEST_F(Kassenbild, TastenTrennenWoerterMitStrich) {
    auto& z = zustand();
    const QString namen[] = {QStringLiteral("Ausdehnungsgefäß"),
                             QStringLiteral("Fehlerstromschutzschalter vierpolig 40 A 30 mA"),
                             QStringLiteral("Heizungsumwälzpumpenregelung"),
                             QStringLiteral("Edelstahl-Heizkörperventil thermostatisch DN 15")};
    for (int i = 0; i < int(std::size(namen)); ++i) z.TouchTastenBezeichnungen[std::size_t(i)] = namen[i];
    kasse::SpeichereTasten();
    oeffne();
    QStringList gezeigt;
    for (int i = 0; i < int(std::size(namen)); ++i) {
        const QString b = k->taste(i)->gezeigteBeschriftung();
        gezeigt << b;
        EXPECT_EQ(UngetrennteUmbrueche(namen[i], b), QStringList()) << b.toStdString();
    }
    EXPECT_TRUE(gezeigt[1].startsWith(QStringLiteral("Fehlerstrom-\nschutzschalter")))
        << gezeigt[1].toStdString();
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
    // Whole pieces only: a text with decimals or beyond 16 bits is refused (nothing), never another quantity.
    const std::pair<const char*, std::optional<qint16>> faelle[] = {
        {"3", 3},         {"2,5", {}},      {"2.5", {}},     {"3.5", {}},   {"-1", -1}, {"abc", 1},
        {"", 1},          {"0", 1},         {"4x", 4},       {"40000", {}}, {" 7", 7},  {"-32768", -32768},
        {"2,6", {}},      {"2.6", {}},      {"1.000", 1000}, {"0.125", {}}, {"1e3", 1}, {"0,5", {}},
        {"1.234,56", {}}, {"32767", 32767}, {"-32769", {}},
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
