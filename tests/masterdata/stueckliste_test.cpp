/*
 * Tests the fixed-width text of an article's parts list against the shared slot array in the
 * program state. stueckliste::Satz writes one 252-character record per position, Text and Lies
 * turn whole lists into text and back, and LiesText fills the slots.
 * artikelform::StueckListeCodieren and StueckListeEnCodieren move the list between the slots and
 * the article held at key 50000. Decoding empties the article's text, so each test sets up slots
 * or text first and then reads what the other side produced.
 */
#include "masterdata/stueckliste.h"

#include <QLineEdit>
#include <QTreeWidget>

#include "core/fenster.h"
#include "core/programmzustand.h"
#include "masterdata/artikelstuecklistenseite.h"
#include "masterdata/fenster_installieren.h"
#include "support/fixture.h"

namespace {

// Takes the quantity third, but the braces follow the record's declaration order, which has it
// last; swapping the two orders would mix quantity with price.
StuecklistenpositionSatz position(const QString& nummer, const QString& name, double menge, double ek,
                                  double satz, const QString& einheit, double gewicht) {
    return {nummer, name, ek, satz, einheit, gewicht, menge};
}

auto& liste() {
    return zustand().Stuecklistenpositionen;
}
ArtikelSatz& arbeit() {
    return zustand().GeladeneArtikel[50000];
}

}  // namespace

using Stueckliste = ZavevozTest;

TEST_F(Stueckliste, SatzHatDasFesteFormat) {
    const QString s = stueckliste::Satz(position(QStringLiteral("SCH-M6"), QStringLiteral("Schraube M6"), 2.5,
                                                 12.9, 20, QStringLiteral("Stück"), 0.35));
    // Layout traced from the checks below: number 50, name 150, quantity 9, price 9, rate 5, unit
    // 20, weight 9, which adds up to 252.
    ASSERT_EQ(s.size(), 252);
    EXPECT_EQ(s.left(50), QStringLiteral("SCH-M6").leftJustified(50));
    EXPECT_EQ(s.mid(50, 150), QStringLiteral("Schraube M6").leftJustified(150));
    EXPECT_EQ(s.mid(200, 9), "000002,50");
    EXPECT_EQ(s.mid(209, 9), "000012,90");
    // The rate is written as thousandths with a point: 20 becomes "0.020", and 7.5 becomes "0.008"
    // after rounding.
    EXPECT_EQ(s.mid(218, 5), "0.020");
    EXPECT_EQ(s.mid(223, 20), QStringLiteral("Stück") + QString(15, u' '));
    EXPECT_EQ(s.mid(243, 9), "000000,35");
}

TEST_F(Stueckliste, ZahlenfelderInnerhalbUndAusserhalbDerGrenzen) {
    struct Fall {
        double menge, ek, satz, gewicht;
        const char* menge9;
        const char* ek9;
        const char* satz5;
        const char* gewicht9;
        bool passt;
    };
    // Out-of-range values are clamped: quantity to -99999,99..999999,99, and price, weight and
    // rate never below zero. The record keeps its 252 characters, but PasstInSatz reports false.
    const Fall faelle[] = {
        {-1, 0, 0, 0, "-00001,00", "000000,00", "0.000", "000000,00", true},
        // More decimals than the record keeps: refused where it would enter (Satzfehler), written rounded
        // only should it arrive all the same.
        {7.125, 1.005, 7.5, 0.004, "000007,13", "000001,01", "0.008", "000000,00", false},
        {7.12, 1.01, 8, 0, "000007,12", "000001,01", "0.008", "000000,00", true},
        {999999.99, 999999.99, 9999, 999999.99, "999999,99", "999999,99", "9.999", "999999,99", true},
        {-99999.99, 0, 10, 0, "-99999,99", "000000,00", "0.010", "000000,00", true},
        // Beyond the form: the nearest value that fits, the record keeps its length.
        {1e7, 1e6, 12000, -3, "999999,99", "999999,99", "9.999", "000000,00", false},
        {-123456, -5, -20, 2e9, "-99999,99", "000000,00", "0.000", "999999,99", false},
    };
    for (const Fall& f : faelle) {
        const StuecklistenpositionSatz p = position("X", "Y", f.menge, f.ek, f.satz, "Stk", f.gewicht);
        const QString s = stueckliste::Satz(p);
        ASSERT_EQ(s.size(), 252) << ZahlVon(f.menge);
        EXPECT_EQ(s.mid(200, 9), f.menge9) << ZahlVon(f.menge);
        EXPECT_EQ(s.mid(209, 9), f.ek9) << ZahlVon(f.ek);
        EXPECT_EQ(s.mid(218, 5), f.satz5) << f.satz;
        EXPECT_EQ(s.mid(243, 9), f.gewicht9) << ZahlVon(f.gewicht);
        EXPECT_EQ(stueckliste::PasstInSatz(p), f.passt) << ZahlVon(f.menge);
    }
}

TEST_F(Stueckliste, CodierenUndEnCodierenSchliessenLueckenUndVerbrauchenDenText) {
    const QString lang = QString(60, u'N');  // cut after 50 characters
    liste()[1] = position(lang, QStringLiteral("Schraube"), 2.5, 12.9, 20, QStringLiteral("Stück"), 0.35);
    liste()[3] =
        position(QStringLiteral("K-7"), QStringLiteral("Kabel 3 m"), -1, 0, 7.5, QStringLiteral("m"), 0);
    liste()[4] = position(QStringLiteral("frei"), QStringLiteral("frei"), 0, 1, 1, "x", 1);

    // Slots 1, 3 and 4 are filled, yet only two records are written.
    artikelform::StueckListeCodieren(true);
    EXPECT_EQ(arbeit().stueckliste.size(), 2 * 252);

    artikelform::StueckListeEnCodieren();
    // The article's text was handed to the slots and is now empty, so decoding again would find
    // nothing.
    EXPECT_EQ(arbeit().stueckliste, QString()) << "the decoded text is consumed";
    const StuecklistenpositionSatz& a = std::as_const(liste())[1];
    // The 60-character number comes back cut to 50, and the padding of the other fields is not
    // trimmed on decoding.
    EXPECT_EQ(a.artikelnummer, QString(50, u'N'));
    EXPECT_EQ(a.bezeichnung, QStringLiteral("Schraube").leftJustified(150));
    EXPECT_EQ(ZahlVon(a.menge), 2.5);
    EXPECT_EQ(ZahlVon(a.ek), 12.9);
    EXPECT_EQ(ZahlVon(a.steuersatz), 20);
    EXPECT_EQ(a.einheit, QStringLiteral("Stück") + QString(15, u' '));
    EXPECT_EQ(ZahlVon(a.gewicht), 0.35);
    const StuecklistenpositionSatz& b = std::as_const(liste())[2];
    EXPECT_EQ(b.artikelnummer.trimmed(), "K-7");
    EXPECT_EQ(ZahlVon(b.menge), -1);
    // The rate 7.5 was stored as "0.008", so it reads back as 8 and not 7.5.
    EXPECT_EQ(ZahlVon(b.steuersatz), 8);
    // K-7 moved from slot 3 to slot 2, so the slots are filled from 1 with no gap.
    EXPECT_EQ(std::as_const(liste())[3], StuecklistenpositionSatz{}) << "gap closed";

    // Decoding an empty text still clears the slots: slot 1 loses the record decoded above.
    artikelform::StueckListeEnCodieren();  // the second call finds the empty text
    EXPECT_EQ(std::as_const(liste())[1], StuecklistenpositionSatz{});

    liste()[1] = position("A", "B", 1, 1, 20, "Stk", 1);
    // With false, nothing of the array is stored, even though slot 1 is filled.
    artikelform::StueckListeCodieren(false);
    EXPECT_EQ(arbeit().stueckliste, QString()) << "no set: stored empty whatever the array holds";
}

// A set of more components than the editor's 100 slots: the first 100 are shown (told so), the others come
// back after them as they were; Lies, which the set booking and the unsaved-change check take, gives all.
TEST_F(Stueckliste, MehrKomponentenAlsPlaetzeBleibenGanz) {
    std::vector<StuecklistenpositionSatz> alle;
    for (int i = 1; i <= 103; ++i)
        alle.push_back(position(QStringLiteral("K-%1").arg(i), QStringLiteral("Teil %1").arg(i), i, 1, 20,
                                QStringLiteral("Stk"), 0.5));
    const QString text = stueckliste::Text(alle);
    // Lies has no 100-slot limit, so all 103 records round-trip through Text unchanged.
    ASSERT_EQ(stueckliste::Lies(text).size(), 103u);
    EXPECT_EQ(stueckliste::Text(stueckliste::Lies(text)), text);

    arbeit().artikelnummer = QStringLiteral("SET-1");
    arbeit().stueckliste = text;
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Die Stückliste des Artikels SET-1 hat 103 Positionen; gezeigt, "
                                        "bearbeitet und in Belege übernommen werden die ersten 100."));
    artikelform::StueckListeEnCodieren();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(stueckliste::Benutzte().size(), 100u);
    // Slots count from 1, so slot 100 holds the hundredth component.
    EXPECT_EQ(std::as_const(liste())[100].artikelnummer.trimmed(), "K-100");
    // StuecklistenText appends the three components with no slot behind the shown ones, giving
    // back the stored text.
    EXPECT_EQ(artikelform::StuecklistenText(), text) << "the unchanged set is the stored one";
    artikelform::StueckListeCodieren(true);
    EXPECT_EQ(arbeit().stueckliste, text);

    // An edit of a shown slot keeps the others behind it.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("hat 103 Positionen"));
    artikelform::StueckListeEnCodieren();
    liste()[1].menge = 7;
    // Lies returns a vector indexed from 0, so slot 1 edited above is danach[0].
    const std::vector<StuecklistenpositionSatz> danach = stueckliste::Lies(artikelform::StuecklistenText());
    ASSERT_EQ(danach.size(), 103u);
    EXPECT_EQ(ZahlVon(danach[0].menge), 7);
    EXPECT_EQ(danach[102].artikelnummer.trimmed(), "K-103");
}

TEST_F(Stueckliste, KurzeLangeUndKaputteTexte) {
    const QString satz = stueckliste::Satz(position("A-1", "Teil", 3, 1.5, 20, QStringLiteral("Stk"), 0.25));
    struct Fall {
        QString text;
        int saetze;
    };
    // A record needs 201 characters, one of them from the quantity; any shorter rest is skipped.
    // At most 100 records fill the slots, the count LiesText returns.
    const Fall faelle[] = {
        {QString(), 0},
        {satz.left(200), 0},
        {satz.left(201), 1},         // cut short: read what is there
        {satz + satz.left(200), 1},  // the rest under 201 characters is ignored
        {satz + satz.left(230), 2},  // a record cut inside its numbers
        {satz.repeated(130), 100},   // no more than the array holds
        {QString(252, u'x'), 1},     // no numbers at all
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(stueckliste::LiesText(f.text), f.saetze) << f.text.size();
    }

    stueckliste::LiesText(satz.left(201));
    const StuecklistenpositionSatz& kurz = std::as_const(liste())[1];
    // Only character 200 is present, the leading "0" of "000003,00", so the quantity reads as 0.
    EXPECT_EQ(ZahlVon(kurz.menge), 0) << "only \"0\" of the quantity is there";
    EXPECT_EQ(kurz.einheit, QString());

    stueckliste::LiesText(satz + satz.left(230));
    const StuecklistenpositionSatz& zweiter = std::as_const(liste())[2];
    EXPECT_EQ(ZahlVon(zweiter.menge), 3);
    EXPECT_EQ(ZahlVon(zweiter.ek), 1.5);
    EXPECT_EQ(ZahlVon(zweiter.steuersatz), 20);
    // At 230 characters the quantity, price and rate are whole, the unit has 7 of its 20
    // characters, and the weight is missing, so it reads as 0.
    EXPECT_EQ(zweiter.einheit, QStringLiteral("Stk").leftJustified(7));
    EXPECT_EQ(ZahlVon(zweiter.gewicht), 0);

    stueckliste::LiesText(QString(252, u'x'));
    EXPECT_EQ(ZahlVon(std::as_const(liste())[1].menge), 0);
    // Unreadable numbers become 0, while the text fields take the characters as they stand.
    EXPECT_EQ(std::as_const(liste())[1].artikelnummer, QString(50, u'x'));

    // A text that stops decoding at once stays as it was.
    arbeit().stueckliste = QStringLiteral("kein Set");
    // Eight characters are too short for one record: the text is left in place rather than
    // consumed.
    artikelform::StueckListeEnCodieren();
    EXPECT_EQ(arbeit().stueckliste, QStringLiteral("kein Set"));
}

TEST_F(Stueckliste, ListeUndGewichtssumme) {
    liste()[2] = position("A", "Teil A", 3, 1, 20, "Stk", 0.25);
    liste()[5] = position("B", "Teil B", 2, 1, 20, "Stk", 1.1);
    liste()[7] = position("C", "Rückgabe", -1, 1, 20, "Stk", 0);
    Artikelstuecklistenseite seite;
    int gezeigt = -1, gewaehlt = 0;
    QObject::connect(&seite, &Artikelstuecklistenseite::positionenGezeigt, [&](int n) { gezeigt = n; });
    QObject::connect(&seite, &Artikelstuecklistenseite::positionGewaehlt, [&](int s) { gewaehlt = s; });
    // Only filled slots become rows; column 0 shows the slot number, so row 1 is slot 5.
    seite.ZeigeStueckliste();
    EXPECT_EQ(gezeigt, 3);
    QTreeWidget* l = seite.ListView2();
    ASSERT_EQ(l->topLevelItemCount(), 3);
    EXPECT_EQ(l->headerItem()->text(3), "Menge");
    EXPECT_EQ(l->topLevelItem(1)->text(0), "5");
    EXPECT_EQ(l->topLevelItem(1)->text(3), "2,00");
    EXPECT_EQ(l->topLevelItem(1)->text(4), "1,10");
    EXPECT_EQ(l->topLevelItem(2)->text(3), "-1,00");
    // The sum is quantity times weight: 3 × 0.25 + 2 × 1.1 + (-1) × 0 = 2.95, shown with three
    // decimals.
    EXPECT_EQ(seite.Text18()->text(), "2,950");

    l->setCurrentItem(l->topLevelItem(1));  // the row chosen
    // The state and the signal both get the slot number, 5, not the row index, 1.
    EXPECT_EQ(zustand().GewaehlteStuecklistenposition, 5);
    EXPECT_EQ(gewaehlt, 5);

    liste().leeren();
    seite.ZeigeStueckliste();
    EXPECT_EQ(seite.Text18()->text(), "0,000");
    EXPECT_EQ(gezeigt, 0);
}

TEST_F(Stueckliste, OrderEditorDecodesThroughTheOpener) {
    // The window installer runs before the opener is fetched on the next lines. Its result must
    // decode into the same slots and consume the text as the direct call does.
    InstalliereStammdatenFenster();
    liste()[1] = position("A", "Teil", 2, 1, 20, "Stk", 1);
    // Text without arguments encodes what the slots hold now; the slots are then emptied, so the 2
    // read back can only come from decoding.
    arbeit().stueckliste = stueckliste::Text();
    liste().leeren();
    StueckListeEnCodieren()();
    EXPECT_EQ(ZahlVon(std::as_const(liste())[1].menge), 2);
    EXPECT_EQ(arbeit().stueckliste, QString());
}
