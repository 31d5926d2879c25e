// A stored number: the number, or the word another program stored. It turns into no number in silence (no
// conversion, arithmetic or comparison with a number compiles), and every use says what a word does.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/gespeichertezahl.h"
#include "support/gespeichertezahl_ausgabe.h"

namespace {

// What the compiler refuses: a use that would take a word for a number.
template <class Z>
concept VergleichbarMitZahl = requires(const Z z) {
    z == 0;
};
template <class Z>
concept RechenbarMitZahl = requires(const Z z) {
    z + 1.0;
};
template <class Z>
concept Geordnet = requires(const Z a, const Z b) {
    a < b;
};
static_assert(!std::is_convertible_v<GespeicherteZahl, double>);
static_assert(!std::is_constructible_v<double, GespeicherteZahl>);
static_assert(!VergleichbarMitZahl<GespeicherteZahl>);
static_assert(!RechenbarMitZahl<GespeicherteZahl>);
static_assert(!Geordnet<GespeicherteZahl>);
// A typed or reckoned number is assigned as one.
static_assert(std::is_assignable_v<GespeicherteZahl&, double>);

const GespeicherteZahl Zwoelf = GespeicherteZahl::Wort(QStringLiteral("zwölf"));

}  // namespace

TEST(GespeicherteZahl, JedeVerwendungSagtWasEinWortTut) {
    const GespeicherteZahl zahl = 12.5;
    // Shown: the number formatted, or the word as it stands.
    EXPECT_EQ(zahl.alsText(u"#,##0.00"), "12,50");
    EXPECT_EQ(Zwoelf.alsText(u"#,##0.00"), "zwölf");
    EXPECT_EQ(zahl.alsText(), "12,5");
    EXPECT_EQ(Zwoelf.zeige([](double) { return QStringLiteral("nie"); }), "zwölf");
    // Taken by an action: the number, or refused naming column, value and whose it is.
    EXPECT_EQ(ZahlFuer(zahl, QStringLiteral("preis"), QStringLiteral("von Position 1"), QStringLiteral("x")),
              12.5);
    try {
        ZahlFuer(Zwoelf, QStringLiteral("preis"), QStringLiteral("von Position 1"),
                 QStringLiteral("der Beleg wird nicht gedruckt."));
        ADD_FAILURE() << "a word taken as a number";
    } catch (const KeineZahlGespeichert& k) {
        EXPECT_EQ(k.text(),
                  QStringLiteral("Der Wert „zwölf“ in „preis“ von Position 1 ist keine Zahl; der Beleg "
                                 "wird nicht gedruckt. Tragen Sie dort eine Zahl ein."));
    }
    // Summed: left out and named.
    Zahlsumme s;
    EXPECT_TRUE(s.addiere(zahl, QStringLiteral("erloes"), QStringLiteral("von Beleg 1")));
    EXPECT_FALSE(s.addiere(Zwoelf, QStringLiteral("erloes"), QStringLiteral("von Beleg 2")));
    EXPECT_TRUE(s.addiere(7.5, QStringLiteral("erloes"), QStringLiteral("von Beleg 3")));
    EXPECT_EQ(s.summe, 20);
    EXPECT_EQ(s.ausgelassen, QStringList{"„zwölf“ in „erloes“ von Beleg 2 ist keine Zahl"});
    EXPECT_EQ(NichtGezaehltText(s.ausgelassen),
              "Nicht gezählt: „zwölf“ in „erloes“ von Beleg 2 ist keine Zahl");
    EXPECT_EQ(NichtGezaehltText({"a", "b", "c", "d", "e"}), "Nicht gezählt: a; b; c und 2 weitere");
    // Reckoned for a list: the first word stands in its place, never a number made up.
    const auto spanne = [](double vk, double ek) { return vk - ek; };
    EXPECT_EQ(Verrechnet(spanne, GespeicherteZahl(20), GespeicherteZahl(8)), GespeicherteZahl(12));
    EXPECT_EQ(Verrechnet(spanne, GespeicherteZahl(20), Zwoelf), Zwoelf);
}

TEST(GespeicherteZahl, GespeichertWieGelesen) {
    // Records compare what they store: a word equals only the same word; a number replaces a word.
    EXPECT_EQ(Zwoelf, GespeicherteZahl::Wort(QStringLiteral("zwölf")));
    EXPECT_NE(Zwoelf, GespeicherteZahl::Wort(QStringLiteral("zwoelf")));
    EXPECT_NE(Zwoelf, GespeicherteZahl(0));
    EXPECT_NE(GespeicherteZahl::Wort(QString()), GespeicherteZahl(0)) << "an empty text is no 0";
    GespeicherteZahl kopie = Zwoelf;
    kopie = 3;
    EXPECT_EQ(kopie.zahl(), 3.0);
    EXPECT_EQ(Zwoelf.wort(), "zwölf") << "a copy is its own";
    // Ordered as the engine sorts a column: numbers rising, then words by their text.
    const GespeicherteZahl folge[] = {-1, 2, GespeicherteZahl::Wort(QStringLiteral("acht")), Zwoelf};
    for (std::size_t i = 0; i + 1 < std::size(folge); ++i) {
        EXPECT_LT(GespeicherteZahl::vergleiche(folge[i], folge[i + 1]), 0) << i;
        EXPECT_GT(GespeicherteZahl::vergleiche(folge[i + 1], folge[i]), 0) << i;
    }
}

TEST(GespeicherteZahl, BelegbetraegeNennenDasWortStattEsZuRechnen) {
    // Three positions, the second's price a word: its line has no amount, the others are reckoned; the
    // document's amounts are its stored totals (the positions cannot give them), the word named.
    Satzliste<PositionSatz, 2000> l;
    for (int i = 1; i <= 3; ++i) {
        l[i].dbPosition = qint16(i);
        l[i].menge = 2;
        l[i].preis = 10;
        l[i].steuer = 20;
    }
    l[2].preis = Zwoelf;
    l[3].einkaufspreis = GespeicherteZahl::Wort(QStringLiteral("geheim"));
    EXPECT_EQ(Positionsbetrag(l[1]), 20.0);
    EXPECT_FALSE(Positionsbetrag(l[2]));
    EXPECT_TRUE(PositionInGrenzen(l[2]));
    const Belegbetraege p = BerechneBelegbetraege(l, {0, 0, 10, 20}, 0, true, false);
    ASSERT_TRUE(p.keineZahl);
    EXPECT_EQ(p.keineZahl->hinweis(), "„zwölf“ in „preis“ von Position 2 ist keine Zahl");
    ASSERT_TRUE(p.keinEinkauf);
    EXPECT_EQ(p.keinEinkauf->wert, "geheim");

    ZavevozSatz d;
    d.art = Rechnung;
    d.steuerbar = 1;
    d.bruttoanzeige = 0;
    d.nettobetrag = 60;
    d.bruttobetrag = 72;
    const Belegbetraege b = BetraegeDesBelegs(d, l, {0, 0, 10, 20});
    EXPECT_EQ(b.netto, 60);
    EXPECT_EQ(b.brutto, 72);
    EXPECT_EQ(b.gelistet, 0) << "no amount is the positions'";
    ASSERT_TRUE(b.keineZahl);
    // Totals stored as words too: no amount at all, named.
    d.nettobetrag = GespeicherteZahl::Wort(QStringLiteral("sechzig"));
    EXPECT_EQ(BetraegeDesBelegs(d, l, {0, 0, 10, 20}).keineZahl->wert, "zwölf");
    l[2].preis = 10;
    const Belegbetraege ohnePositionen =
        BetraegeDesBelegs(d, Satzliste<PositionSatz, 2000>{}, {0, 0, 10, 20});
    ASSERT_TRUE(ohnePositionen.keineZahl);
    EXPECT_EQ(ohnePositionen.keineZahl->spalte, "nettobetrag");
    // A discount that is a word: the amounts are not the positions'.
    d.nettobetrag = 54;
    d.bruttobetrag = 64.8;
    d.rabatt = GespeicherteZahl::Wort(QStringLiteral("zehn %"));
    const Belegbetraege r = BetraegeDesBelegs(d, l, {0, 0, 10, 20});
    EXPECT_EQ(r.netto, 54) << "the stored net, never the 60 of the positions without the discount";
    EXPECT_EQ(r.keineZahl->spalte, "rabatt");
    // What a payment asks for: a paid amount that is a word refuses the payment code and interest.
    d.rabatt = 0;
    d.abschlag = GespeicherteZahl::Wort(QStringLiteral("siehe Beleg"));
    d.auftragsnummer = QStringLiteral("RE-7");
    EXPECT_THROW(OffenerBetrag(d), KeineZahlGespeichert);
    EXPECT_THROW(OffenerNettobetrag(d), KeineZahlGespeichert);
    d.abschlag = 4.8;
    EXPECT_EQ(OffenerBetrag(d), 60);
}
