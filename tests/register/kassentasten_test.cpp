#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <map>

#include "core/dateinamen.h"
#include "core/einstellungsspeicher.h"
#include "core/twips.h"
#include "kassetest.h"
#include "platform/einstellungen.h"
#include "platform/textschnitt.h"
#include "support/zahleneingaben.h"

namespace {

class Kassentasten : public KasseTest {
  protected:
    void SetUp() override {
        KasseTest::SetUp();
        schreibeArtikel({artikel("A-1", "Apfel", 1.5), artikel("B-1", "Birne", 2.5),
                         artikel("F-1", "Fremdschraube", 3, 20, 1)});
        belege(0, "A-1", "Apfel");
        belege(3, "F-1", "Fremdschraube");
        belege(33, "B-1", "Birne");
        kasse::SpeichereTasten();
    }
    static void belege(int i, const QString& nummer, const QString& titel) {
        zustand().TouchTastenArtikelnummern[std::size_t(i)] = nummer;
        zustand().TouchTastenBezeichnungen[std::size_t(i)] = titel;
    }
    static QString einstellung(const QString& schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("(fehlt)"));
    }
    std::vector<int> sichtbareTasten() const {
        std::vector<int> r;
        for (int i = 0; i < kasse::Tasten; ++i)
            if (k->taste(i)->isVisible()) r.push_back(i);
        return r;
    }
    void bild(const QString& nummer) const {
        QDir().mkpath(datei(QStringLiteral("web")));
        QImage b(40, 30, QImage::Format_RGB32);
        b.fill(Qt::red);
        b.save(datei(QStringLiteral("web/") + nummer + QStringLiteral("_1.jpg")));
    }
};

}  // namespace

TEST_F(Kassentasten, SeitenUndRaster) {
    oeffne();
    EXPECT_EQ(sichtbareTasten(), (std::vector<int>{0, 3})) << "unassigned keys are hidden";
    EXPECT_EQ(k->taste(0)->text(), "Apfel");
    EXPECT_EQ(k->taste(0)->hintergrund(), QColor(Qt::white));
    EXPECT_EQ(k->taste(3)->geometry(),
              QRect(TwipsZuPixel(11640), TwipsZuPixel(600), TwipsZuPixel(1695), TwipsZuPixel(795)));
    klicke("Command10");
    EXPECT_EQ(Zavevoz_Kasse::TouchSeitenAnfang(), 32);
    EXPECT_EQ(sichtbareTasten(), (std::vector<int>{33}));
    EXPECT_EQ(k->taste(33)->geometry().topLeft(), QPoint(TwipsZuPixel(11640), TwipsZuPixel(600 + 7 * 840)));
    EXPECT_TRUE(kind<QPushButton>("Command10")->isChecked());

    // The page stays for the next opening.
    Zavevoz_Kasse::entlade();
    oeffne();
    EXPECT_EQ(sichtbareTasten(), (std::vector<int>{33}));
    klicke("Command11");
    EXPECT_TRUE(sichtbareTasten().empty());

    // Edit mode shows every key of the page in the edit colour.
    kind<QCheckBox>("Check1")->click();
    EXPECT_EQ(sichtbareTasten().size(), 32u);
    EXPECT_EQ(sichtbareTasten().front(), 64);
    EXPECT_EQ(k->taste(70)->hintergrund(), QColor(255, 128, 128));

    // Large keys, stored at opening: page 1, keys 1600 twips high, rows still 840 apart.
    Zavevoz_Kasse::entlade();
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ShopGrosseTasten"), "1");
    oeffne();
    EXPECT_TRUE(kind<QCheckBox>("Check3")->isChecked());
    EXPECT_EQ(Zavevoz_Kasse::TouchSeitenAnfang(), 0);
    EXPECT_EQ(k->taste(0)->height(), TwipsZuPixel(1600));
    kind<QCheckBox>("Check3")->click();
    EXPECT_EQ(einstellung("ShopGrosseTasten"), "0");
    EXPECT_EQ(k->taste(0)->height(), TwipsZuPixel(795));
}

// Keys as a person writes them into the settings file: an article number with "," and a caption with ";"
// are the keys' whole texts.
TEST_F(Kassentasten, TastenAusDerHandgeschriebenenDatei) {
    schreibeArtikel({artikel("SCH,M6", "Schraube M6", 0.2), artikel("A-1", "Apfel", 1.5)});
    QFile f(einstellungen::dateipfad(AnwendungZavevoz));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(
        "KasseTouchArtNr1=SCH,M6\r\nKasseTouchArtBez1 = Schraube M6\r\n"
        "KasseTouchArtNr2=A-1\r\nKasseTouchArtBez2=Kaffee; gross\r\n");
    f.close();
    oeffne();
    EXPECT_EQ(k->taste(1)->text(), "Schraube M6");
    EXPECT_EQ(k->taste(2)->text(), "Kaffee; gross");
    EXPECT_EQ(zustand().TouchTastenArtikelnummern[1], "SCH,M6");
    klicke("Command2(1)");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"SCH,M6 × 1"}));
}

TEST_F(Kassentasten, TasteVerkauftMitDerMengeAusDerBox) {
    oeffne();
    text("Text1")->setText("3");
    klicke("Command2(0)");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"A-1 × 3"}));
    EXPECT_TRUE(text("Text1")->text().isEmpty());
    // Half a piece is refused, naming the box: nothing is sold, the text stays to be mended.
    text("Text1")->setText("2,5");
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Im Feld „EAN/Artikelnummer“ steht „2,5“."));
    klicke("Command2(0)");
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(text("Text1")->text(), "2,5");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"A-1 × 3"}));
    text("Text1")->setText("abc");
    klicke("Command2(0)");
    text("Text1")->setText("-1");
    klicke("Command2(0)");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"A-1 × 3"}));
    const PositionSatz& p = std::as_const(zustand().Positionen)[1];
    EXPECT_DOUBLE_EQ(ZahlVon(p.preis), 1.5);
    EXPECT_EQ(p.artikelbezeichnung, "Apfel");
    // A key of a foreign article shows but sells nothing.
    ASSERT_TRUE(k->taste(3)->isVisible());
    klicke("Command2(3)");
    EXPECT_EQ(zeilen().size(), 1u);
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u);
}

TEST_F(Kassentasten, MengeAusDerBoxLiestJedenTextGleich) {
    // The shared inputs as the quantity of a quick key, read by the one reader from the start of the text
    // as whole pieces: no number or 0 sells one piece; half a piece (0,5, 2,5, 1.234,56) is refused naming
    // the box, sells nothing and leaves the text in the box.
    const std::map<std::string, int> stueck = {
        {"0.125", 0}, {"0.020", 0}, {"00.500", 0}, {"1.000", 1000}, {"1.234,56", 0}, {"2,6", 0}, {"2.6", 0},
        {"12.50", 0}, {"1e3", 1},   {"abc", 1},    {"1.2.3", 1},    {"+5", 5},       {"--1", 1}, {" 12 ", 12},
        {",5", 0},    {"5,", 5},    {"0,004", 0},  {"-0,5", 0},     {"99999999", 0},
    };
    oeffne();
    int summe = 0;
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        ASSERT_EQ(stueck.count(e.text), 1u);
        const QString t = QString::fromUtf8(e.text);
        text("Text1")->setText(t);
        if (stueck.at(e.text) == 0)
            dlg().erwarteMeldung(
                dialoge::Antwort::OK,
                QStringLiteral("Im Feld „EAN/Artikelnummer“ steht „%1“. Das Feld nimmt als Menge "
                               "einer Schnelltaste ganze Zahlen von -32.768 bis 32.767.")
                    .arg(t));
        klicke("Command2(0)");
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        summe += stueck.at(e.text);
        EXPECT_EQ(zeilen(), summe == 0 ? std::vector<QString>{}
                                       : std::vector<QString>{QStringLiteral("A-1 × %1").arg(summe)});
        EXPECT_EQ(text("Text1")->text(), stueck.at(e.text) == 0 ? t : QString());
    }
}

TEST_F(Kassentasten, ZuweisenUndLeeren) {
    oeffne();
    kind<QCheckBox>("Check1")->click();
    const QString lang =
        QStringLiteral("Birne Williams Christ, aus biologischem Anbau, Steiermark, Kiste zu 5 kg");
    waehleArtikel("B-1", lang);
    klicke("Command2(5)");
    EXPECT_EQ(k->taste(5)->text(), lang.left(55));
    EXPECT_EQ(k->taste(5)->artikelnummer(), "B-1");
    EXPECT_EQ(einstellung("KasseTouchArtNr5"), "B-1") << "stored at once";
    EXPECT_EQ(einstellung("KasseTouchArtBez5"), lang.left(55));
    EXPECT_EQ(zustand().TouchTastenBezeichnungen[5], lang.left(55));

    // A cancelled pick (Abbrechen, Escape or the close box of the pick dialog all answer empty) asks whether
    // the key's assignment is to be removed, "Nein" first: "Nein" keeps the key.
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "Soll die Zuordnung der Taste");
    klicke("Command2(0)");
    const auto frage = dlg().aufrufe(SkriptDialoge::Art::Meldung).back();
    EXPECT_EQ(frage.standardKnopf, 1) << "\"Nein\" is the default";
    EXPECT_EQ(frage.knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(k->taste(0)->artikelnummer(), "A-1");
    EXPECT_EQ(zustand().TouchTastenArtikelnummern[0], "A-1");
    // "Ja" clears it, stored at once (the pick dialog's quick keys read the settings again).
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll die Zuordnung der Taste");
    klicke("Command2(0)");
    EXPECT_TRUE(k->taste(0)->artikelnummer().isEmpty());
    EXPECT_TRUE(zustand().TouchTastenArtikelnummern[0].isEmpty());
    EXPECT_EQ(einstellung("KasseTouchArtNr0"), "");
    EXPECT_TRUE(k->taste(0)->isVisible()) << "edit mode shows it";
    EXPECT_EQ(artikelauswahlen, 3);
    // An empty key asks nothing when the pick is cancelled.
    klicke("Command2(7)");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), 2u);

    // Leaving edit mode: the assigned key sells, the cleared one is gone.
    kind<QCheckBox>("Check1")->click();
    EXPECT_FALSE(k->taste(0)->isVisible());
    klicke("Command2(5)");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"B-1 × 1"}));
    klickeZeile(0);
    klicke("Command3");
    klicke("Command4");
    EXPECT_EQ(einstellung("KasseTouchArtNr0"), "");
    EXPECT_EQ(einstellung("KasseTouchArtBez0"), "");
}

TEST_F(Kassentasten, BeschriftungEndetAufEinemGanzenZeichen) {
    // An article of 54 × "a" and "🍎 Apfel": the caption's 55th character is the first half of the emoji, so
    // the caption ends before it; it is stored and the assignment holds, nothing is told.
    oeffne();
    kind<QCheckBox>("Check1")->click();
    const QString name = QString(54, u'a') + QStringLiteral("🍎 Apfel");
    waehleArtikel("B-1", name);
    klicke("Command2(6)");
    EXPECT_EQ(k->taste(6)->text(), QString(54, u'a'));
    EXPECT_EQ(k->taste(6)->artikelnummer(), "B-1");
    EXPECT_EQ(einstellung("KasseTouchArtNr6"), "B-1");
    EXPECT_EQ(einstellung("KasseTouchArtBez6"), QString(54, u'a'));
    EXPECT_TRUE(dlg().aufzeichnung().empty());

    // A caption of emojis only, wider than a key: broken into lines of whole emojis.
    const QString fruechte = QStringLiteral(
        "🍎🍐🍊🍋🍌🍉🍇🍓🫐🍈🍒🍑🥭🍍🥥🥝🍅🍆🥑🥦🥬🥒🌶🫑🌽"
        "🥕");
    waehleArtikel("A-1", fruechte);
    klicke("Command2(7)");
    const QString gezeigt = k->taste(7)->gezeigteBeschriftung();
    EXPECT_FALSE(gezeigt.isEmpty());
    for (qsizetype i = 0; i < gezeigt.size(); ++i) {
        const QChar c = gezeigt[i];
        if (c.isHighSurrogate()) {
            EXPECT_TRUE(i + 1 < gezeigt.size() && gezeigt[i + 1].isLowSurrogate()) << i;
        } else if (c.isLowSurrogate()) {
            EXPECT_TRUE(i > 0 && gezeigt[i - 1].isHighSurrogate()) << i;
        }
    }
    EXPECT_EQ(einstellung("KasseTouchArtBez7"), SchneideText(fruechte, kasse::TitelLaenge));
}

TEST_F(Kassentasten, BilderNurMitGrafikenOderImBearbeiten) {
    bild("A-1");
    oeffne();
    EXPECT_FALSE(k->taste(0)->hatBild());
    kind<QCheckBox>("Check1")->click();
    EXPECT_TRUE(k->taste(0)->hatBild()) << "edit mode shows the pictures";
    EXPECT_FALSE(k->taste(3)->hatBild()) << "no file: no picture, no message";
    kind<QCheckBox>("Check1")->click();
    EXPECT_FALSE(k->taste(0)->hatBild());
    kind<QCheckBox>("Check2")->click();
    EXPECT_EQ(einstellung("ShopGrafikenZeigen"), "1");
    EXPECT_TRUE(k->taste(0)->hatBild());
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

// Two articles whose numbers differ only in a character no file name holds: each key shows its own article's
// picture, named as the article editor names it ("12/34" has 12~2F34_1.jpg, "12_34" none).
TEST_F(Kassentasten, JedeTasteZeigtDasBildIhresArtikels) {
    schreibeArtikel({artikel("12_34", "Unterstrich", 1), artikel("12/34", "Schraegstrich", 1)});
    belege(1, "12_34", "Unterstrich");
    belege(2, "12/34", "Schraegstrich");
    kasse::SpeichereTasten();
    QDir().mkpath(datei(QStringLiteral("web")));
    QImage b(40, 30, QImage::Format_RGB32);
    b.fill(Qt::blue);
    ASSERT_TRUE(b.save(datei(QStringLiteral("web/") + Artikelbildname(u"12/34", 1))));
    oeffne();
    kind<QCheckBox>("Check2")->click();
    EXPECT_TRUE(k->taste(2)->hatBild());
    EXPECT_FALSE(k->taste(1)->hatBild()) << "no picture of its own: none of another article";
}

// Key editing from the settings menu while the cash book is on: the keys are edited and stored, the sale side
// is off and says why.
TEST_F(Kassentasten, NurTastenWennKeinVerkaufGespeichertWerdenDarf) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenbuchAktiv"), "1");
    zustand().TouchtastenBearbeiten = Wahr;
    oeffne();
    auto* hinweis = kind<QLabel>("Sperrhinweis");
    ASSERT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(hinweis->text().contains(QStringLiteral("Kassenbuch nicht verfügbar")));
    EXPECT_TRUE(hinweis->text().contains(QStringLiteral("nur die Schnelltasten")));
    EXPECT_TRUE(kind<QFrame>("Frame1")->isVisible());
    for (const char* name :
         {"Text1", "Command9", "Text2", "Command1", "ListView1", "Command13", "Option1(0)"})
        EXPECT_FALSE(kind<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
    auto* bearbeiten = kind<QCheckBox>("Check1");
    EXPECT_TRUE(bearbeiten->isChecked());
    EXPECT_FALSE(bearbeiten->isEnabled()) << "keys never sell here";
    const QString ziel = qEnvironmentVariable("ZAVEVOZ_BILDER");
    if (!ziel.isEmpty()) k->grab().save(ziel + QStringLiteral("/kasse_nurtasten.png"));

    waehleArtikel("B-1", "Birne");
    klicke("Command2(7)");
    EXPECT_EQ(einstellung("KasseTouchArtNr7"), "B-1");
    EXPECT_TRUE(zeilen().empty());
    klicke("Command4");
    EXPECT_FALSE(k->isVisible());
    EXPECT_TRUE(dlg().aufzeichnung().empty());
    EXPECT_EQ(zustand().TouchtastenBearbeiten, Falsch);
}
