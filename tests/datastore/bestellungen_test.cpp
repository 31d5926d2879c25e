/*
 * Tests for storing and loading purchase-order receipts. A test fills numbered entries of the
 * program state's order array, whose numbering starts at 1, and saves them into the order data
 * file. It checks the row count there with SQL, then reloads through a Belegfilter and compares
 * the entries against the fields that survive the round trip.
 */
#include "datastore/bestellungen.h"

#include <QDate>
#include <QTime>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "support/fixture.h"

namespace {

class BestellungenTest : public ZavevozTest {
  protected:
    // Builds a fully filled entry in which the day also sets the order number, serial number,
    // delivery-note number and both dates. Entries for different days therefore differ in every
    // searchable text, and the delivery note of day 10 is later than that of day 1.
    static BestellungSatz zeile(const QString& artikel, double menge, int tag = 1) {
        BestellungSatz b;
        b.bestellnummer = QStringLiteral("BE-%1").arg(tag);
        b.bestelldatum = DatumZeit::aus(QDate(2026, 2, tag));
        b.menge = menge;
        b.verbucht = 3;
        b.bestellt = 10;
        b.ek = 12.5;
        b.artikelnummer = artikel;
        b.artikelbezeichnung = QStringLiteral("Schraube ") + artikel;
        b.seriennummer = QStringLiteral("SN%1").arg(tag);
        b.bearbeiter = QStringLiteral("Tessmoor");
        b.lieferantennummer = QStringLiteral("L1");
        b.lieferantenname = QStringLiteral("Großhandel");
        // The apostrophe in the delivery-note number makes every save and every search carry a
        // quote character in its text.
        b.lieferscheinnummer = QStringLiteral("LS'%1").arg(tag);
        b.lieferscheindatum = DatumZeit::aus(QDate(2026, 3, tag), QTime(10, 0));
        return b;
    }
    // Counts the rows in the file itself, not in memory, so a second save shows whether saving
    // appends or replaces.
    static qint64 zeilen() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Bestellung);
        return std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM bestellung"));
    }
    // Collects the loaded entries 1 to AnzahlBestellungen in load order, reading through a const
    // view.
    static QStringList artikelnummern() {
        QStringList r;
        for (int i = 1; i <= zustand().AnzahlBestellungen; ++i)
            r << std::as_const(zustand().GeladeneBestellungen)[i].artikelnummer;
        return r;
    }
};

TEST_F(BestellungenTest, NurZeilenMitMengeWerdenAngehaengt) {
    auto& liste = zustand().GeladeneBestellungen;
    liste[1] = zeile(QStringLiteral("A"), 5, 1);
    liste[2] = zeile(QStringLiteral("B"), 0, 2);
    liste[3] = zeile(QStringLiteral("C"), -2, 3);
    liste[4] = BestellungSatz{};
    liste[4].menge = 1;  // a quantity alone is enough
    liste[201] = zeile(QStringLiteral("Z"), 7, 4);
    SpeichereBestellungen();  // creates the missing file
    // Of the five filled entries, three become rows. The second save adds three more instead of
    // replacing them, so 3 + 3 = 6.
    EXPECT_EQ(zeilen(), 3);
    SpeichereBestellungen();
    EXPECT_EQ(zeilen(), 6);

    // The filter value "a" finds both rows of article "A", so this comparison ignores case.
    LadeBestellungen(Belegfilter::fuerBestellungen().gleich(u"artikelnummer", "a"));
    ASSERT_EQ(zustand().AnzahlBestellungen, 2);
    BestellungSatz erwartet = zeile(QStringLiteral("A"), 5, 1);
    // verbucht and bestellt come back as 0, so the reload is compared against a copy with both
    // cleared. Every other field round-trips unchanged.
    erwartet.verbucht = 0;
    erwartet.bestellt = 0;
    EXPECT_EQ(std::as_const(liste)[1], erwartet);
    EXPECT_EQ(std::as_const(liste)[2], erwartet);
}

TEST_F(BestellungenTest, LadenLeertDasGanzeFeld) {
    auto& liste = zustand().GeladeneBestellungen;
    // Article numbers are padded to two digits, X01 to X10, so text sorting follows the day.
    for (int i = 1; i <= 10; ++i) liste[i] = zeile(QStringLiteral("X%1").arg(i, 2, 10, QChar(u'0')), 1, i);
    SpeichereBestellungen();
    LadeBestellungen(Belegfilter::fuerBestellungen().sortiere(u"artikelnummer"));
    EXPECT_EQ(zustand().AnzahlBestellungen, 10);

    // The receipts of a search text in serial, order or delivery-note number, newest delivery note first.
    Belegfilter suche = Belegfilter::fuerBestellungen();
    suche.enthaelt({u"seriennummer", u"bestellnummer", u"lieferscheinnummer"}, u"ls'0")
        .sortiere(u"lieferscheindatum", true);
    // A stale entry past the ten saved ones. The check below expects it to be cleared, so loading
    // empties the whole array, not only the slots it fills.
    liste[15].verbucht = 4;
    LadeBestellungen(suche);
    EXPECT_EQ(artikelnummern(), QStringList());  // "LS'1" … "LS'10" hold no "LS'0"
    suche = Belegfilter::fuerBestellungen();
    suche.enthaelt({u"seriennummer", u"bestellnummer", u"lieferscheinnummer"}, u"1")
        .sortiere(u"lieferscheindatum", true);
    LadeBestellungen(suche);
    // The text "1" matches day 1 (SN1, BE-1, LS'1) and day 10 (SN10, BE-10, LS'10) only.
    // Descending delivery-note date puts day 10 before day 1.
    EXPECT_EQ(artikelnummern(), QStringList({"X10", "X01"}));
    // Only entries 1 and 2 were loaded; every slot from 3 to 20, including the stale entry 15, is
    // empty again.
    for (int i = 3; i <= 20; ++i) EXPECT_EQ(std::as_const(liste)[i], BestellungSatz{}) << i;
    EXPECT_EQ(ZahlVon(std::as_const(liste)[1].verbucht), 0);
    EXPECT_EQ(ZahlVon(std::as_const(liste)[1].bestellt), 0);

    // A filter that matches nothing still clears the array: the count is 0 and entry 1 is empty.
    LadeBestellungen(Belegfilter::fuerBestellungen().gleich(u"bestellnummer", "keine"));
    EXPECT_EQ(zustand().AnzahlBestellungen, 0);
    EXPECT_EQ(std::as_const(liste)[1], BestellungSatz{});

    // A filter not made by fuerBestellungen fails on loading, while sorting by an unknown column
    // already fails when sortiere is called.
    EXPECT_THROW(LadeBestellungen(Belegfilter()), datenbank::Fehler);
    EXPECT_THROW(Belegfilter::fuerBestellungen().sortiere(u"Zavevozsdatum"), datenbank::Fehler);
}

TEST_F(BestellungenTest, LadenLegtFehlendeDateiAn) {
    // With no order file yet, loading creates it and reports zero entries instead of failing.
    LadeBestellungen(Belegfilter::fuerBestellungen());
    EXPECT_TRUE(IstDatenbankVorhanden(Dateien::Bestellung));
    EXPECT_EQ(zustand().AnzahlBestellungen, 0);
}

}  // namespace
