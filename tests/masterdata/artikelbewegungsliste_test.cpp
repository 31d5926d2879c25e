// "Alle Artikelbewegungen anzeigen" lists every movement of the article, however many: 5,000 document
// positions give 5,000 rows (and the headings), the newest first.
#include "artikelformtest.h"
#include "masterdata/artikelbewegungen.h"
#include "support/testdaten.h"

TEST_F(Artikelform, AlleBewegungenAuchFuenftausend) {
    ArtikelSatz a = voll();
    schreibeArtikel({a});
    std::vector<ZavevozSatz> belege;
    std::vector<PositionSatz> positionen;
    for (int i = 1; i <= 5000; ++i) {
        PositionSatz p;
        p.auftragsnummer = QStringLiteral("RE-%1").arg(i, 5, 10, QLatin1Char('0'));
        p.auftragsart = Rechnung;
        p.dbPosition = 1;
        p.artikelnummer = a.artikelnummer;
        p.artikelbezeichnung = a.bezeichnung;
        p.menge = 1;
        p.preis = 10;
        p.auftragsdatum = DatumZeit::aus(QDate(2010, 1, 1).addDays(i));
        positionen.push_back(p);
    }
    testdaten::speichereBelege(belege, positionen);

    const artikelbewegung::Bewegungen b = artikelbewegung::LadeBewegungen(a.artikelnummer, true);
    ASSERT_EQ(b.positionen.size(), 5000u);
    EXPECT_EQ(b.positionen.front().auftragsnummer, QStringLiteral("RE-05000"));
    EXPECT_EQ(b.positionen.back().auftragsnummer, QStringLiteral("RE-00001"));
    EXPECT_EQ(zustand().AnzahlPositionen, 0) << "the shared positions stay as they were";

    oeffne(a.artikelnummer);
    knopf("Command10")->click();
    Listenfeld* liste = f->ListView4();
    ASSERT_EQ(liste->zeilen(), 5003);
    EXPECT_EQ(liste->text(3, 2), QStringLiteral("RE-05000"));
    EXPECT_EQ(liste->text(5002, 2), QStringLiteral("RE-00001"));
}
