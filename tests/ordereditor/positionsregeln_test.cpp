// Rules of the position being entered: price and discount, number proposal, serial numbers, number boxes.
#include <gtest/gtest.h>

#include "ordereditor/positionsregeln.h"

// RabattFuerPreis gives the discount percent of a price against the second value: 80 of 100 is 20
// %, and 110 of 100 is a surcharge printed as -10,00. Two zeros give 0, but a zero on only one
// side gives no value at all. PreisFuerRabatt goes the other way, so 80 less 25 % is 60.
// RabattText prints two decimals and PreisText four, both with a decimal comma and, as 1.234,5000
// shows, dots between thousands.
TEST(Positionsregeln, RabattUndPreisFolgenEinander) {
    EXPECT_EQ(RabattText(*RabattFuerPreis(80, 100)), "20,00");
    EXPECT_EQ(RabattText(*RabattFuerPreis(100, 100)), "0,00");
    EXPECT_EQ(RabattText(*RabattFuerPreis(110, 100)), "-10,00");
    EXPECT_EQ(RabattText(*RabattFuerPreis(0, 0)), "0,00");
    EXPECT_FALSE(RabattFuerPreis(0, 100));
    EXPECT_FALSE(RabattFuerPreis(80, 0));
    EXPECT_EQ(PreisText(PreisFuerRabatt(80, 25)), "60,0000");
    EXPECT_EQ(PreisText(PreisFuerRabatt(100, 10)), "90,0000");
    EXPECT_EQ(PreisText(PreisFuerRabatt(1234.5, 0)), "1.234,5000");
}

// Eingabezahl reads German notation: a comma for decimals, dots for thousands, surrounding spaces
// ignored and one leading minus allowed. It gives no value for empty text, letters, a second
// comma, a bare comma, a doubled sign or a number too large for a double such as 1e400.
TEST(Positionsregeln, ZahlenfelderNehmenNurGanzeZahlen) {
    struct Fall {
        const char* text;
        std::optional<double> zahl;
    };
    const Fall faelle[] = {
        {"12,5", 12.5},
        {" 12,5 ", 12.5},
        {"1.234,5", 1234.5},
        {"-5", -5},
        {"0", 0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12a", std::nullopt},
        {",", std::nullopt},
        {"1e400", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto z = Eingabezahl(QString::fromLatin1(f.text));
        EXPECT_EQ(z.has_value(), f.zahl.has_value()) << f.text;
        if (z && f.zahl) {
            EXPECT_DOUBLE_EQ(*z, *f.zahl) << f.text;
        }
    }
    // Beyond what a box takes: no number, so nothing is priced or totalled with it.
    EXPECT_TRUE(Betragseingabe(u"999.999.999,99"));
    EXPECT_TRUE(Betragseingabe(u"-999.999.999,99"));
    EXPECT_FALSE(Betragseingabe(u"999.999.999,9999"));
    EXPECT_TRUE(Mengeneingabe(u"9.999.999,999"));
    EXPECT_FALSE(Betragseingabe(u"1.000.000.000"));
    EXPECT_FALSE(Betragseingabe(u"1E300"));
    EXPECT_TRUE(Mengeneingabe(u"-9.999.999"));
    EXPECT_FALSE(Mengeneingabe(u"10.000.000"));
    EXPECT_FALSE(Prozenteingabe(u"2.000.000"));
}

// The proposal is the highest number in use plus one, whatever slot holds it: numbers 1, 2 and 5
// give 6.
TEST(Positionsregeln, Positionsnummer) {
    Positionsliste l;
    EXPECT_EQ(VorgeschlagenePositionsnummer(l), 1);
    for (auto [platz, nummer] : {std::pair{1, 1}, {2, 2}, {3, 5}}) {
        l[platz].dbPosition = qint16(nummer);
        l[platz].menge = 1;
    }
    EXPECT_EQ(VorgeschlagenePositionsnummer(l), 6);
    l[9].dbPosition = 3;  // lower numbers later in the slots change nothing
    EXPECT_EQ(VorgeschlagenePositionsnummer(l), 6);
    // After the last number "Pos." takes, the lowest one not in use; never one the box refuses.
    Positionsliste voll;
    for (int i = 1; i <= 4; ++i) voll[i].dbPosition = qint16(i);
    voll[5].dbPosition = 32767;
    // With 1 to 4 and 32767 in use, one more would leave qint16, so the lowest free number, 5, is
    // proposed, and adding 32766 keeps it at 5. Once 32767 is replaced by 32765, the top is 32766
    // and 32766 + 1 = 32767 is proposed again.
    EXPECT_EQ(VorgeschlagenePositionsnummer(voll), 5);
    voll[6].dbPosition = 32766;
    EXPECT_EQ(VorgeschlagenePositionsnummer(voll), 5);
    voll[5].dbPosition = 32765;
    EXPECT_EQ(VorgeschlagenePositionsnummer(voll), 32767);

    // Empty, zero and non-numeric text all count as no number. Leaving the box turns exactly "0"
    // into "1" but leaves "00" and an empty box as typed.
    EXPECT_TRUE(PositionsnummerFehlt(u""));
    EXPECT_TRUE(PositionsnummerFehlt(u"0"));
    EXPECT_TRUE(PositionsnummerFehlt(u"abc"));
    EXPECT_FALSE(PositionsnummerFehlt(u"7"));
    EXPECT_EQ(PositionsnummerBeimVerlassen(QStringLiteral("0")), "1");
    EXPECT_EQ(PositionsnummerBeimVerlassen(QStringLiteral("00")), "00");
    EXPECT_EQ(PositionsnummerBeimVerlassen(QStringLiteral("")), "");

    l[4].dbPosition = 5;
    l[4].artikelnummer = QStringLiteral("X");
    l[6].dbPosition = 5;
    l[6].artikelnummer = QStringLiteral("X");
    // Without a row slot, the first slot holding both the number and the article wins, so of slots
    // 4 and 6 holding 5/X it is 4. An article that matches nowhere gives 0.
    EXPECT_EQ(MarkierterPlatz(l, 5, QStringLiteral("X")), 4);
    EXPECT_EQ(MarkierterPlatz(l, 5, QStringLiteral("Y")), 0);
    // The row's slot tells two positions of one number and article apart; a slot that no longer holds the
    // marked position (changed, freed, out of range) is none.
    EXPECT_EQ(MarkierterPlatz(l, 6, 5, QStringLiteral("X")), 6);
    EXPECT_EQ(MarkierterPlatz(l, 4, 5, QStringLiteral("X")), 4);
    // A row slot of 0 falls back to that search and finds 4. Slot 6 asked for number 4, the empty
    // slot 7 and slot 2001 each give 0.
    EXPECT_EQ(MarkierterPlatz(l, 0, 5, QStringLiteral("X")), 4);
    EXPECT_EQ(MarkierterPlatz(l, 6, 4, QStringLiteral("X")), 0);
    EXPECT_EQ(MarkierterPlatz(l, 7, 5, QStringLiteral("X")), 0);
    EXPECT_EQ(MarkierterPlatz(l, 2001, 5, QStringLiteral("X")), 0);
}

TEST(Positionsregeln, SeriennummernUndAbschlag) {
    // Enter appends a comma and a space for the next serial number. Leaving drops that unfinished
    // separator, but a bare trailing comma without the space is kept.
    QString sn = SeriennummernNachEnter(QStringLiteral("A1"));
    EXPECT_EQ(sn, "A1, ");
    EXPECT_EQ(SeriennummernBeimVerlassen(sn + QStringLiteral("A2")), "A1, A2");
    EXPECT_EQ(SeriennummernBeimVerlassen(sn), "A1");
    EXPECT_EQ(SeriennummernBeimVerlassen(QStringLiteral("A1,")), "A1,");

    // AbschlagBereinigt keeps an amount it can read and turns unreadable text, such as trailing
    // letters or two commas, into an empty box.
    EXPECT_EQ(AbschlagBereinigt(QStringLiteral("120,50")), "120,50");
    EXPECT_EQ(AbschlagBereinigt(QStringLiteral("")), "");
    EXPECT_EQ(AbschlagBereinigt(QStringLiteral("12x")), "");
    EXPECT_EQ(AbschlagBereinigt(QStringLiteral("1,2,3")), "");
}
