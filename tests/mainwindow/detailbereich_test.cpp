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
