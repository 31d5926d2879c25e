#include "masterdata/staffelpreise.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/programmzustand.h"
#include "core/staffelmengen.h"
#include "core/twips.h"
#include "masterdata/artikelpreisseite.h"
#include "stammdatentest.h"

using staffel::BerechneAufschlag;

TEST(Staffelmengen, TextLesen) {
    struct Fall {
        const char* text;
        std::array<qint16, 3> mengen;
        const char* danach;
    };
    const Fall faelle[] = {
        {"000003000012000100", {3, 12, 100}, "000003000012000100"},
        {"000001000002032767", {1, 2, 32767}, "000001000002032767"},
        {"000000000010000020", {0, 10, 20}, "000000000010000020"},
        {"", {5, 10, 20}, "000005000010000020"},
        {"00005000010000020", {5, 10, 20}, "000005000010000020"},    // 17 characters
        {"0000050000100000200", {5, 10, 20}, "000005000010000020"},  // 19 characters
        {"000003000012032768", {5, 10, 20}, "000005000010000020"},   // beyond 16 bits
        {"00000a000012000100", {5, 10, 20}, "000005000010000020"},
        {"-00001000012000100", {5, 10, 20}, "000005000010000020"},
    };
    for (const Fall& f : faelle) {
        QString text = QString::fromLatin1(f.text);
        EXPECT_EQ(staffel::LiesStaffelmengen(text), f.mengen) << f.text;
        EXPECT_EQ(text, QString::fromLatin1(f.danach)) << f.text;
    }
}

TEST(Staffelmengen, TextSchreiben) {
    EXPECT_EQ(staffel::Staffelmengentext(u"5", u"10", u"20"), "000005000010000020");
    EXPECT_EQ(staffel::Staffelmengentext(u"3", u"12", u"100"), "000003000012000100");
    EXPECT_EQ(staffel::Staffelmengentext(u"3", u" 12 ", u"32767"), "000003000012032767");
    // Whole pieces only: "2,5" is none, never rounded to another.
    for (const char16_t* falsch : {u"0", u"-4", u"32768", u"1000000", u"", u"abc", u"0,4", u"2,5"})
        EXPECT_FALSE(staffel::Staffelmengentext(u"5", falsch, u"20"))
            << QString::fromUtf16(falsch).toStdString();
}

TEST(Aufschlag, ZeileUndBalken) {
    struct Fall {
        double ek, vk;
        const char* text;
        int twips;
        QColor farbe;
    };
    const QColor gruen(128, 255, 128), rot(255, 0, 0);
    const Fall faelle[] = {
        {10, 12.5, "Aufschlag: 25 %    -    Erlös: 2,500", 501, gruen},
        {10, 8, "Aufschlag: -20 %    -    Verlust: -2,000", 401, rot},
        {1, 10, "Aufschlag: 900 %    -    Erlös: 9,000", 6015, gruen},
        {10, 10, "Aufschlag: 0 %    -    Erlös: 0,000", 0, gruen},
        {3, 4, "Aufschlag: 33 %    -    Erlös: 1,000", 662, gruen},
        {0, 10, "Bitte EK und VK eingeben!", 0, gruen},
        {10, 0, "Bitte EK und VK eingeben!", 0, gruen},
        {-5, 10, "Bitte EK und VK eingeben!", 0, gruen},
    };
    for (const Fall& f : faelle) {
        const staffel::Aufschlag a = BerechneAufschlag(f.ek, f.vk);
        EXPECT_EQ(a.text, QString::fromUtf8(f.text)) << ZahlVon(f.ek) << " " << ZahlVon(f.vk);
        EXPECT_EQ(a.balkenTwips, f.twips) << ZahlVon(f.ek) << " " << ZahlVon(f.vk);
        EXPECT_EQ(a.farbe, f.farbe) << ZahlVon(f.ek) << " " << ZahlVon(f.vk);
    }
}

TEST(Aufschlag, BruttoUndNetto) {
    EXPECT_EQ(staffel::Brutto(10, 20), "12,000");
    EXPECT_EQ(staffel::Netto(24, 20), "20,000");
    EXPECT_EQ(staffel::Brutto(10, 0), "10,000");
    EXPECT_EQ(staffel::Netto(10, 10), "9,091");
    EXPECT_EQ(staffel::Preis(u"1.234,50"), 1234.5);
    EXPECT_FALSE(staffel::Preis(u""));
    EXPECT_FALSE(staffel::Preis(u"12a"));
}

// The sales page, driven by key releases as the user types.
class Preisseite : public StammdatenTest {
  protected:
    void SetUp() override {
        StammdatenTest::SetUp();
        zustand().PreisgruppenNamen = {QString(), QStringLiteral("Kundenpreis"),
                                       QStringLiteral("Händlerpreis"), QStringLiteral("Großhandelspreis"),
                                       QStringLiteral("Spezialpreis")};
        seite = std::make_unique<Artikelpreisseite>();
        seite->GetCalcInfoText();
    }
    ArtikelSatz& arbeit() { return zustand().GeladeneArtikel[50000]; }
    // Replaces the box's text as typing does: all selected, then one key pressed and released in the box
    // types the text over it (Backspace for an empty one).
    static void gibEin(QLineEdit* feld, const QString& text) {
        feld->selectAll();
        taste(feld, text.isEmpty() ? Qt::Key_Backspace : Qt::Key_A, text);
    }
    std::unique_ptr<Artikelpreisseite> seite;
};

TEST_F(Preisseite, SchwellenSpiegelnInInfotext) {
    EXPECT_EQ(arbeit().infotext1, "") << "a missing text is shown as the default, and stays as it is";
    EXPECT_EQ(seite->Text15(4)->text(), "5");
    EXPECT_EQ(seite->Text17(4)->text(), "20");

    gibEin(seite->Text15(4), "3");
    gibEin(seite->Text16(4), "12");
    gibEin(seite->Text17(4), "100");
    EXPECT_EQ(arbeit().infotext1, "000003000012000100");

    gibEin(seite->Text16(4), "x");  // a letter stays as typed (the save names the box), the text stays
    EXPECT_EQ(seite->Text16(4)->text(), "x");
    EXPECT_EQ(arbeit().infotext1, "000003000012000100");
    gibEin(seite->Text15(4), "4");  // another box while "x" stands: no threshold stored
    EXPECT_EQ(arbeit().infotext1, "000003000012000100");
    EXPECT_FALSE(seite->Text16(4)->styleSheet().isEmpty()) << "the refused threshold is marked";
    gibEin(seite->Text16(4), "40000");
    EXPECT_EQ(arbeit().infotext1, "000003000012000100");
    gibEin(seite->Text16(4), "9");
    EXPECT_EQ(arbeit().infotext1, "000004000009000100");
    EXPECT_TRUE(seite->Text16(4)->styleSheet().isEmpty());

    gibEin(seite->Text15(1), "abc");  // a tier price box keeps it too
    EXPECT_EQ(seite->Text15(1)->text(), "abc");

    arbeit().infotext1 = "00005000010000020";  // 17 characters: shown as the default, kept as stored
    seite->GetCalcInfoText();
    EXPECT_EQ(arbeit().infotext1, "00005000010000020");
    EXPECT_EQ(seite->Text16(4)->text(), "10");
    seite->CalcInfoText();
    EXPECT_EQ(arbeit().infotext1, "00005000010000020") << "the boxes show what it reads as";
}

TEST_F(Preisseite, BruttoNettoUndAufschlag) {
    arbeit().steuersatz = 20;
    gibEin(seite->Text11(), "10");
    EXPECT_EQ(seite->Label14()->text(), "Bitte EK und VK eingeben!");
    EXPECT_EQ(seite->balkenTwips(), 0);
    gibEin(seite->Text14(0), "10");
    EXPECT_EQ(seite->Text23()->text(), "12,000");
    EXPECT_EQ(seite->Label14()->text(), QStringLiteral("Aufschlag: 0 %    -    Erlös: 0,000"));

    gibEin(seite->Text23(), "24");
    EXPECT_EQ(seite->Text14(0)->text(), "20,000");
    EXPECT_EQ(seite->Label14()->text(), QStringLiteral("Aufschlag: 100 %    -    Erlös: 10,000"));
    EXPECT_EQ(seite->balkenTwips(), 2005);
    EXPECT_EQ(seite->Shape3()->width(), TwipsZuPixel(2005));

    gibEin(seite->Text14(0), "8");
    EXPECT_EQ(seite->balkenFarbe(), QColor(255, 0, 0));
    EXPECT_EQ(seite->Shape3()->width(), TwipsZuPixel(401));
    EXPECT_TRUE(seite->Label42()->isHidden());

    gibEin(seite->Text11(), "");  // an emptied box falls back to "0"
    EXPECT_EQ(seite->Text11()->text(), "0");

    // Leaving the gross box takes over what was typed into it (pasted with the mouse: no key released).
    seite->Text23()->selectAll();
    seite->Text23()->insert("36");
    QFocusEvent weg(QEvent::FocusOut);
    QApplication::sendEvent(seite->Text23(), &weg);
    EXPECT_EQ(seite->Text14(0)->text(), "30,000");
}

TEST_F(Preisseite, BruttoAendertDenNettoNurWennEsGetipptWurde) {
    arbeit().steuersatz = 20;
    gibEin(seite->Text14(0), "100");
    ASSERT_EQ(seite->Text23()->text(), "120,000");
    QLineEdit* brutto = seite->Text23();
    auto betreten = [brutto] {
        QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(brutto, &hinein);
    };
    auto verlassen = [brutto] {
        QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(brutto, &weg);
    };

    // Another rate (a product group chosen): the gross shown follows, the net stays.
    arbeit().steuersatz = 10;
    seite->SteuersatzGeaendert();
    EXPECT_EQ(brutto->text(), "110,000");
    EXPECT_EQ(seite->Text14(0)->text(), "100");

    // Tabbing through the gross box (the Tab released in it, an arrow key) changes no price.
    betreten();
    loslassen(brutto, Qt::Key_Tab);
    loslassen(brutto, Qt::Key_Right);
    verlassen();
    EXPECT_EQ(seite->Text14(0)->text(), "100");
    // A gross the program shows at an older rate is not taken over either.
    arbeit().steuersatz = 20;
    betreten();
    verlassen();
    EXPECT_EQ(seite->Text14(0)->text(), "100");

    // Typed: the net follows at the rate in force.
    betreten();
    gibEin(brutto, "132");
    EXPECT_EQ(seite->Text14(0)->text(), "110,000");
    verlassen();
    EXPECT_EQ(seite->Text14(0)->text(), "110,000");
}

TEST_F(Preisseite, NullProzentWarnung) {
    arbeit().steuersatz = 0;
    gibEin(seite->Text11(), "5");
    seite->Text23()->clear();
    gibEin(seite->Text14(0), "10");
    EXPECT_EQ(seite->Text23()->text(), "10,000");
    EXPECT_FALSE(seite->Label42()->isHidden()) << "gross equals net";
    // (Retyping the same text is no change: the price is typed anew in another notation.)
    arbeit().steuersatz = 20;
    gibEin(seite->Text14(0), "10,00");
    EXPECT_TRUE(seite->Label42()->isHidden());

    // With either price 0 the warning keeps its state; empty boxes become "0,00".
    arbeit().steuersatz = 0;
    gibEin(seite->Text14(0), "10");
    ASSERT_FALSE(seite->Label42()->isHidden());
    seite->Text23()->clear();
    seite->Text14(0)->clear();
    seite->BerechneAufschlag();
    EXPECT_EQ(seite->Text14(0)->text(), "0,00");
    EXPECT_EQ(seite->Text23()->text(), "0,00");
    EXPECT_FALSE(seite->Label42()->isHidden());
}

TEST_F(Preisseite, ZeilenbeschriftungenUndZugaenglichkeit) {
    EXPECT_EQ(seite->findChild<QLabel*>("Label21")->text(), "Kundenpreis");
    EXPECT_EQ(seite->findChild<QLabel*>("Label24")->buddy(), seite->Text14(3));
    EXPECT_EQ(seite->Text16(1)->accessibleName(), "Händlerpreis, Staffel 2");
    EXPECT_EQ(seite->findChild<QLineEdit*>("Text17(4)"), seite->Text17(4));
    EXPECT_TRUE(seite->Check5()->text().startsWith("Auf diesen Arikel"));
}
