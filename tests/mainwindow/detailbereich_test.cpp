// The detail pane's position rows.
#include "mainwindow/detailbereich.h"
#include "core/aufzaehlungen.h"
#include "core/programmzustand.h"
#include "support/fixture.h"

using Detailbereich = ZavevozTest;

TEST_F(Detailbereich, ZeilenbetragWieImGedrucktenBeleg) {
    auto& z = zustand();
    PositionSatz& a = z.Positionen[1];
    a.dbPosition = 1;
    a.artikelnummer = QStringLiteral("A-1");
    a.menge = 3;
    a.preis = 0.335;
    a.normalpreis = 0.335;
    PositionSatz& v = z.Positionen[2];
    v.dbPosition = 2;
    v.art = Nebenleistung;
    v.artikelnummer = QStringLiteral("SPED");
    v.menge = 2;
    v.preis = 5.9;
    z.AnzahlPositionen = 2;
    const auto inhalt = Positionsdetails();
    ASSERT_EQ(inhalt->zeilen(), 2);
    EXPECT_EQ(inhalt->zelle(0, 6).text, "1,01");  // 1,005 to the cent
    EXPECT_EQ(inhalt->zelle(1, 6).text, "5,90");  // shipping × 2 counts its price once
}

// The discount column: what the list line and the line that counts differ by, each exact before its one
// rounding (so the column adds up to the discount granted on positions the document prints); a position sold
// at or above its list price, or a credit line, shows 0,00.
TEST_F(Detailbereich, RabattspalteAusDenZeilenAufDenCent) {
    struct Fall {
        double normal, preis, menge;
        const char* rabatt;
        const char* gesamt;
    };
    const Fall faelle[] = {
        // (733,6051 − 714,8001) × 3 is 56,415; a product of doubles made 56,41.
        {733.6051, 714.8001, 3, "56,42", "2.144,40"},
        {661.7615, 637.7115, 37.1, "892,25", "23.659,10"},  // 24.551,35 listed
        {1940.8548, 1, 437175.427, "848.056.850,50", "437.175,43"},
        {10, 12, 2, "0,00", "24,00"},
        {10, 8, -2, "0,00", "-16,00"},
    };
    auto& z = zustand();
    int i = 0;
    for (const Fall& f : faelle) {
        PositionSatz& p = z.Positionen[++i];
        p.dbPosition = qint16(i);
        p.artikelnummer = QStringLiteral("A-%1").arg(i);
        p.normalpreis = f.normal;
        p.preis = f.preis;
        p.menge = f.menge;
    }
    z.AnzahlPositionen = i;
    const auto inhalt = Positionsdetails();
    ASSERT_EQ(inhalt->zeilen(), i);
    for (int r = 0; r < i; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(inhalt->zelle(r, 5).text, QString::fromUtf8(faelle[r].rabatt));
        EXPECT_EQ(inhalt->zelle(r, 6).text, QString::fromUtf8(faelle[r].gesamt));
    }
}

// The customer view's documents of a customer: a document without a date (or payment date) shows an empty
// cell, never 30.12.1899.
TEST_F(Detailbereich, BelegOhneDatumZeigtEinLeeresFeld) {
    auto& z = zustand();
    ZavevozSatz& b = z.GeladeneAuftraege[1];
    b.auftragsnummer = QStringLiteral("RE-1");
    b.art = Rechnung;
    b.aktiv = -1;  // paid, as another program stores it
    z.AnzahlAuftraege = 1;
    const auto inhalt = Kundenbelegdetails(true, false);
    ASSERT_EQ(inhalt->zeilen(), 2);
    EXPECT_EQ(inhalt->zelle(0, 1).text, "");
    EXPECT_EQ(inhalt->zelle(0, 6).text, "");
    EXPECT_TRUE(inhalt->zelle(0, 3).farbe.isValid()) << "a paid document is greyed";
}
