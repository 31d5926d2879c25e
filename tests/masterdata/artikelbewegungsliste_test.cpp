// "Alle Artikelbewegungen anzeigen" lists every movement of the article, however many: 5,000 document
// positions give 5,000 rows (and the headings), the newest first.
#include "artikelformtest.h"
#include "masterdata/artikelbewegungen.h"
#include "support/testdaten.h"

// The positions are stored with an empty list of documents, so every row the test counts comes
// from the position table alone.
TEST_F(Artikelform, AlleBewegungenAuchFuenftausend) {
    ArtikelSatz a = voll();
    schreibeArtikel({a});
    std::vector<ZavevozSatz> belege;
    std::vector<PositionSatz> positionen;
    for (int i = 1; i <= 5000; ++i) {
        PositionSatz p;
        // Each number is padded to five digits, so i = 7 gives "RE-00007" and i = 5000 gives
        // "RE-05000". The expected first and last numbers can then be compared as exact strings.
        p.auftragsnummer = QStringLiteral("RE-%1").arg(i, 5, 10, QLatin1Char('0'));
        p.auftragsart = Rechnung;
        p.dbPosition = 1;
        p.artikelnummer = a.artikelnummer;
        p.artikelbezeichnung = a.bezeichnung;
        p.menge = 1;
        p.preis = 10;
        // Each position is dated one day after the one before: i = 1 gives 2 January 2010 and i =
        // 5000 gives a day in 2023. Order by date and order by number therefore agree, and the
        // newest position is RE-05000.
        p.auftragsdatum = DatumZeit::aus(QDate(2010, 1, 1).addDays(i));
        positionen.push_back(p);
    }
    testdaten::speichereBelege(belege, positionen);

    // Loading gives the movements in a result of their own, with the positions in the order the
    // list shows them.
    const artikelbewegung::Bewegungen b = artikelbewegung::LadeBewegungen(a.artikelnummer, true);
    ASSERT_EQ(b.positionen.size(), 5000u);
    EXPECT_EQ(b.positionen.front().auftragsnummer, QStringLiteral("RE-05000"));
    EXPECT_EQ(b.positionen.back().auftragsnummer, QStringLiteral("RE-00001"));
    // The shared state held no positions before the load, and the check proves the load did not go
    // through that array.
    EXPECT_EQ(zustand().AnzahlPositionen, 0) << "the shared positions stay as they were";

    oeffne(a.artikelnummer);
    // The button fills ListView4 in the open editor with the same movements the direct load
    // returned.
    knopf("Command10")->click();
    Listenfeld* liste = f->ListView4();
    // 5,003 rows are the 5,000 positions plus the three rows in front of them: the receipts
    // heading, the line after the receipts and the orders heading. The first position is at row 3
    // and the last at 3 + 4999 = 5002.
    ASSERT_EQ(liste->zeilen(), 5003);
    // Column 2 holds the document number.
    EXPECT_EQ(liste->text(3, 2), QStringLiteral("RE-05000"));
    EXPECT_EQ(liste->text(5002, 2), QStringLiteral("RE-00001"));
}

// Movements without a date (a position of a document without one, a receipt without its note's date): an
// empty date cell, never 30.12.1899.
TEST_F(Artikelform, BewegungenOhneDatumZeigenEinLeeresFeld) {
    ArtikelSatz a = voll();
    schreibeArtikel({a});
    // No auftragsdatum is set, so the position is stored without a date.
    PositionSatz p;
    p.auftragsnummer = QStringLiteral("RE-1");
    p.auftragsart = Rechnung;
    p.dbPosition = 1;
    p.artikelnummer = a.artikelnummer;
    p.menge = 1;
    p.preis = 10;
    testdaten::speichereBelege({}, {p});
    // The receipts database has to exist before the insert below can write into it.
    ErstelleBestellungDatenbank();
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Bestellung);
        // The insert names no lieferscheindatum, so the receipt has no date. Its quantity is the
        // text '2,5' rather than a number.
        v.fuehreAus(
            u"INSERT INTO bestellung (bestellnummer, artikelnummer, menge, ek, lieferscheinnummer) "
            u"VALUES ('BE-1', ?, '2,5', 3, 'LS-1')",
            {a.artikelnummer});
    }
    oeffne(a.artikelnummer);
    knopf("Command10")->click();
    Listenfeld* liste = f->ListView4();
    int leer = 0;
    // Every cell of every row is searched for "1899", not just the date column, so a zero date
    // shown anywhere fails the test.
    for (int z = 0; z < liste->zeilen(); ++z) {
        for (int s = 0; s < liste->model()->columnCount(); ++s)
            EXPECT_FALSE(liste->text(z, s).contains(QStringLiteral("1899"))) << z << "/" << s;
        // A receipt's document cell starts with its order number and, when there is one, goes on
        // with the delivery note number ("BE-1 LS-1"). That is why startsWith is used here and not
        // equality.
        if (liste->text(z, 2) == u"RE-1" || liste->text(z, 2).startsWith(u"BE-1")) {
            EXPECT_EQ(liste->text(z, 1), "");
            ++leer;
        }
    }
    // Exactly two rows match: the one position and the one receipt, both with an empty date cell.
    EXPECT_EQ(leer, 2);
}

TEST(Artikelbewegung, DurchschnittLaesstEinkaufspreisAlsWortAusUndNenntIhn) {
    // Purchase prices 10, "12,50" (read as typed) and a word: the average of the two numbers, the word named.
    std::vector<BestellungSatz> zeilen(3);
    for (BestellungSatz& b : zeilen) b.artikelnummer = QStringLiteral("P-1");
    zeilen[0].ek = 10;
    zeilen[1].ek = 12.5;
    // The third row stores a word where a number is expected.
    zeilen[2].ek = GespeicherteZahl::Wort(QStringLiteral("Tagespreis"));
    zeilen[2].bestellnummer = QStringLiteral("B-7");
    QStringList ausgelassen;
    // Only the two numbers count: (10 + 12.5) / 2 = 11.25. The word is left out of both the sum
    // and the divisor, and it adds one message to ausgelassen. The message names the value, the
    // column "ek" and the order number B-7.
    EXPECT_EQ(artikelbewegung::DurchschnittEinkauf(zeilen, &ausgelassen), 11.25);
    EXPECT_EQ(ausgelassen, QStringList{"„Tagespreis“ in „ek“ des Lagerzugangs B-7 ist keine Zahl"});
    const auto liste = artikelbewegung::Einkaufsliste(zeilen);
    // Cell (2, 2) is the word's row in the purchase list, and it shows the stored text unchanged.
    EXPECT_EQ(liste->zelle(2, 2).text, "Tagespreis") << "the list shows it as stored";
}

// The newest movement first by its day, whoever wrote the date: a sale or receipt another program dated in
// German text takes its place among the others.
TEST_F(Artikelform, BewegungenNachDemTagJederSchreibweise) {
    ArtikelSatz a = voll();
    schreibeArtikel({a});
    std::vector<PositionSatz> positionen;
    for (const char* nummer : {"RE-1", "RE-2", "RE-3"}) {
        PositionSatz p;
        p.auftragsnummer = QString::fromLatin1(nummer);
        p.auftragsart = Rechnung;
        p.dbPosition = 1;
        p.artikelnummer = a.artikelnummer;
        p.menge = 1;
        // All three positions start on 4 March 2024. The updates below then rewrite two of the
        // dates in other spellings.
        p.auftragsdatum = DatumZeit::aus(QDate(2024, 3, 4));
        positionen.push_back(p);
    }
    testdaten::speichereBelege({}, positionen);
    ErstelleBestellungDatenbank();
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        // RE-2 becomes 6 March in German "dd.mm.yyyy hh:mm:ss" text and RE-3 becomes 5 March in
        // ISO form. Only a comparison by day puts them in the order RE-2, RE-3, RE-1.
        v.fuehreAus(
            u"UPDATE artikel SET auftragsdatum = '06.03.2024 10:00:00' WHERE auftragsnummer = 'RE-2'");
        v.fuehreAus(
            u"UPDATE artikel SET auftragsdatum = '2024-03-05T08:00:00' WHERE auftragsnummer = 'RE-3'");
        datenbank::Verbindung b = OeffneDatenbank(Dateien::Bestellung);
        // The receipts carry 4 March (BE-1), 5 March (BE-3) and 6 March as "6.3.24" (BE-2), so by
        // day the newest-first order is BE-2, BE-3, BE-1.
        b.fuehreAus(
            u"INSERT INTO bestellung (bestellnummer, artikelnummer, menge, lieferscheindatum) VALUES "
            u"('BE-1', ?, 1, '2024-03-04T00:00:00'), ('BE-2', ?, 1, '6.3.24'), "
            u"('BE-3', ?, 1, '2024-03-05T00:00:00')",
            {a.artikelnummer, a.artikelnummer, a.artikelnummer});
    }
    const artikelbewegung::Bewegungen b = artikelbewegung::LadeBewegungen(a.artikelnummer, true);
    QStringList nummern;
    for (const PositionSatz& p : b.positionen) nummern << p.auftragsnummer;
    for (const BestellungSatz& z : b.zugaenge) nummern << z.bestellnummer;
    // The positions come first and the receipts after them, each group sorted newest first.
    EXPECT_EQ(nummern, (QStringList{"RE-2", "RE-3", "RE-1", "BE-2", "BE-3", "BE-1"}));
}
