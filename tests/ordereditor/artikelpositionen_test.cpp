// The pricing rules of article positions as plain functions: tiers, price families and their fall-back, the
// formats of the price box and the tier list.
#include <gtest/gtest.h>

#include "core/staffelmengen.h"
#include "ordereditor/artikelpositionen.h"
#include "ordereditor/positionsliste.h"
#include "support/gespeichertezahl_ausgabe.h"

// The expected tiers fit a walk up the thresholds that stops at the first one not reached. With
// 0,10,5,20, quantity 7 already fails 10 and stays at tier 0. Quantity 12 passes 10 and 5, fails
// 20, and lands on tier 2. Quantities below the first step, negative ones included, stay at tier
// 0.
TEST(Artikelpositionen, StaffelUndPreisFuerMenge) {
    const std::array<qint32, 4> standard{0, 5, 10, 20};
    const std::array<qint32, 4> verdreht{0, 10, 5, 20};
    struct Fall {
        std::array<qint32, 4> staffel;
        double menge;
        int stufe;
    };
    const Fall faelle[] = {{standard, 1, 0},  {standard, 4.99, 0}, {standard, 5, 1},   {standard, 9.5, 1},
                           {standard, 10, 2}, {standard, 20, 3},   {standard, 500, 3}, {standard, -3, 0},
                           {verdreht, 7, 0},  {verdreht, 12, 2},   {verdreht, 4, 0},   {verdreht, 25, 3}};
    for (const Fall& f : faelle) EXPECT_EQ(Staffel(ZahlVon(f.menge), f.staffel), f.stufe) << ZahlVon(f.menge);

    ArtikelSatz a;
    a.vk = 100;
    a.vk1 = 90;
    a.vk2 = 0;  // missing: the list price
    a.vk3 = 70;
    a.ghek3 = 1234.5678;
    a.sek = 55.5;
    // Quantity 5 reaches tier 1, so the price is vk1 (90). Quantity 12 reaches tier 2, whose vk2
    // is 0, so the price falls back to vk (100).
    EXPECT_EQ(PreisFuerMenge(a, 0, 5, standard)->text, "90,0000");
    EXPECT_EQ(PreisFuerMenge(a, 0, 12, standard)->text, "100,0000");
    EXPECT_DOUBLE_EQ(ZahlVon(PreisFuerMenge(a, 0, 12, standard)->preis), 100);
    // Group 2 at quantity 20 takes ghek3. The text rounds it to three decimals with a thousands
    // dot, while preis keeps the full 1234.5678.
    EXPECT_EQ(PreisFuerMenge(a, 2, 20, standard)->text, "1.234,568");
    EXPECT_DOUBLE_EQ(ZahlVon(PreisFuerMenge(a, 2, 20, standard)->preis), 1234.5678);
    EXPECT_EQ(PreisFuerMenge(a, 1, 1, standard)->text, "100,0000") << "no dealer price: the list price";
    EXPECT_EQ(PreisFuerMenge(a, 3, 1, standard)->text, "55,5000");
    EXPECT_FALSE(PreisFuerMenge(a, 4, 1, standard)) << "no such group: the price stays";
    // A tier price that rounds to zero in the text counts as missing, so quantity 20 again falls
    // back to vk (100).
    a.vk3 = 0.00004;  // shows as 0
    EXPECT_DOUBLE_EQ(ZahlVon(PreisFuerMenge(a, 0, 20, standard)->preis), 100);

    // The tier list names the article's own thresholds and the prices those quantities are charged.
    const std::array<qint32, 4> eigene{0, 8, 16, 32};
    EXPECT_EQ(Staffelbeschriftungen(QStringLiteral("m"), standard),
              QStringList({"ab 1 m", "ab 5 m", "ab 10 m", "ab 20 m"}));
    EXPECT_EQ(Staffelbeschriftungen(QStringLiteral("Stk"), eigene),
              QStringList({"ab 1 Stk", "ab 8 Stk", "ab 16 Stk", "ab 32 Stk"}));
    // Thresholds 0,5,10,20 are charged at 1,5,10,20. That gives vk, then vk1, then vk2 falling
    // back to vk, then vk3, which now rounds to zero and also falls back to vk.
    EXPECT_EQ(Staffelpreise(a, 0, standard, 0), QStringList({"100,0000", "90,0000", "100,0000", "100,0000"}));
    EXPECT_EQ(Staffelpreise(a, 2, standard, 0),
              QStringList({"100,0000", "100,0000", "100,0000", "1.234,568"}));
    // A 10 percent discount applied to each tier: 100 becomes 90 and vk1's 90 becomes 81.
    EXPECT_EQ(Staffelpreise(a, 0, standard, 10), QStringList({"90,0000", "81,0000", "90,0000", "90,0000"}))
        << "a customer discount taken off the price of the tier";
    a.keinrabatt = 1;
    EXPECT_EQ(Staffelpreise(a, 0, standard, 10), Staffelpreise(a, 0, standard, 0))
        << "an article without discount";
    // A negative group yields no list at all, not a list of fallbacks.
    EXPECT_TRUE(Staffelpreise(a, -1, standard, 0).isEmpty());
    // Each listed price is what the price box shows for a position of that quantity.
    for (const auto& staffel : {standard, eigene, verdreht}) {
        const QStringList preise = Staffelpreise(a, 0, staffel, 0);
        // Threshold 0 is charged from quantity 1, matching the "ab 1" label.
        const qint32 ab[] = {1, staffel[1], staffel[2], staffel[3]};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(preise[k], PreisFuerMenge(a, 0, ab[k], staffel)->text) << ab[k];
    }
}

TEST(Artikelpositionen, StaffeltextUndFreierPlatz) {
    // Each malformed 18-character text is reset in place to the default 5, 10, 20. The cases are
    // empty, one character short, one long, a non-digit, and a field of 99999, which exceeds
    // qint16. The checks below cover both the returned values and the rewritten text.
    for (const char* falsch :
         {"", "00000500001000002", "0000050000100000200", "00000x000010000020", "000005000010099999"}) {
        QString t = QString::fromLatin1(falsch);
        EXPECT_EQ(staffel::LiesStaffelmengen(t), (std::array<qint16, 3>{5, 10, 20})) << falsch;
        EXPECT_EQ(t, "000005000010000020");
    }
    // A well-formed text is kept as is, even when unordered (8 before 4) and at the qint16 maximum
    // 32767.
    QString t = QStringLiteral("000008000004032767");
    EXPECT_EQ(staffel::LiesStaffelmengen(t), (std::array<qint16, 3>{8, 4, 32767}));

    Positionsliste p;
    // Slots are counted from 1. An empty list offers slot 1, and a slot counts as taken if it has
    // a quantity or a database position.
    EXPECT_EQ(ErsterFreierPlatz(p), 1);
    p[1].menge = 1;
    p[1].dbPosition = 1;
    p[2].menge = 0;
    p[2].dbPosition = 7;  // a number without quantity still takes its slot
    EXPECT_EQ(ErsterFreierPlatz(p), 3);
    p[3].menge = 2;
    EXPECT_EQ(ErsterFreierPlatz(p), 4);
}
