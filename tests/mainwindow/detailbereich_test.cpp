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
