// The document list's rules without a window: selection, cells, totals, status texts.
#include "mainwindow/belegliste.h"

#include <QColor>
#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include "core/aufzaehlungen.h"
#include "core/programmzustand.h"
#include "mainwindow/artikelliste.h"
#include "mainwindow/kundenliste.h"

namespace {

// Builds one document record with a fixed customer, date (5.3.2026 14:30), number RE-7 and payment
// kind PayPal; only the kind and the three amounts vary. The defaults are gross 120, net 100 and
// revenue 40, with discount 5 and paid amount 1234.5, which later shows as "1.234,50".
ZavevozSatz zeile(qint16 art, double brutto = 120, double netto = 100, double erloes = 40) {
    ZavevozSatz z;
    z.art = art;
    z.auftragsdatum = DatumZeit::aus(QDate(2026, 3, 5), QTime(14, 30));
    z.auftragsnummer = QStringLiteral("RE-7");
    z.firma = QStringLiteral("Huber KG");
    z.nachname = QStringLiteral("Huber");
    z.postleitzahl = QStringLiteral("8010");
    z.ort = QStringLiteral("Graz");
    z.strasse = QStringLiteral("Gasse 1");
    z.zahlart = QStringLiteral("PayPal");
    z.bruttobetrag = brutto;
    z.nettobetrag = netto;
    z.rabatt = 5;
    z.abschlag = 1234.5;
    z.erloes = erloes;
    return z;
}

// Asks Belegzelle for one cell of the record as element 7, which is why the Id cell reads "7".
// kostenAus is the cost switch and alle the "Alle" mode that greys finished documents.
Listenzelle zelle(const ZavevozSatz& z, int spalte, bool kostenAus = false, bool alle = false) {
    return Belegzelle(z, 7, spalte, kostenAus, alle);
}

// The documents as the loader leaves them: elements 1 … n of GeladeneAuftraege.
void lade(const std::vector<ZavevozSatz>& belege) {
    // The reset runs first so that records and counts from an earlier test can't leak in. The loop
    // writes from element 1, so element 0 is left as the reset leaves it.
    SetzeZustandZurueck();
    for (std::size_t i = 0; i < belege.size(); ++i) zustand().GeladeneAuftraege[int(i) + 1] = belege[i];
    // The count must match the records written, because a Belegliste is built from this count, as
    // in the first totals test.
    zustand().AnzahlAuftraege = int(belege.size());
}

// Column indices in list order, from 0 (Id) to 13 (Erloes). D and E carry the printed and e-mailed
// marks, as symbols 1 and 2.
enum { Id, Datum, Art, Belegnr, D, E, Kunde, Adresse, Zahlung, Betrag, Netto, Rabatt, Abschlag, Erloes };

}  // namespace

// Captions of the list's columns map to sort fields. A text that already names a field, such as
// "Bruttobetrag" or "id", comes back unchanged.
TEST(Belegliste, SortierbeschriftungenWerdenSpalten) {
    EXPECT_EQ(SortierfeldFuer("Kunde"), "Firma");
    EXPECT_EQ(SortierfeldFuer("Adresse"), "Postleitzahl");
    EXPECT_EQ(SortierfeldFuer("Datum"), "Zavevozsdatum");
    EXPECT_EQ(SortierfeldFuer("Belegnr."), "Zavevozsnummer");
    EXPECT_EQ(SortierfeldFuer("Erlös"), "Erloes");
    EXPECT_EQ(SortierfeldFuer("D"), "gedruckt");
    EXPECT_EQ(SortierfeldFuer("Bruttobetrag"), "Bruttobetrag");  // an entry of the sort box stays
    EXPECT_EQ(SortierfeldFuer("id"), "id");
}

// The Standard filter with kind Rechnung and year 2024 expects these conditions: aktiv = 0, art =
// 1, auftragsdatum in the period 2024, no "ALT" in the number, and then the order by date.
TEST(Belegliste, AuswahlWieDasBeispiel) {
    Belegauswahl a;
    a.filter = Standard;
    a.belegart = Rechnung;
    a.jahr = QStringLiteral("2024");
    a.sortierung = QStringLiteral("Zavevozsdatum");
    Belegfilter erwartet;
    erwartet.gleich(u"aktiv", 0)
        .gleich(u"art", 1)
        .imZeitraum(u"auftragsdatum", u"2024")
        .enthaeltNicht(u"auftragsnummer", u"ALT")
        .sortiere(u"Zavevozsdatum");
    EXPECT_EQ(BelegfilterFuer(a), erwartet);

    // All kinds, all years, "ALT" shown, all documents, no search: only the order by date.
    Belegauswahl alles;
    // Alternativ together with showing ALT documents drops both the aktiv condition and the ALT
    // condition.
    alles.filter = Alternativ;
    alles.altBelegeZeigen = 1;
    alles.sortierung = QStringLiteral("Zavevozsdatum");
    EXPECT_EQ(BelegfilterFuer(alles), Belegfilter().sortiere(u"Zavevozsdatum"));
    // absteigend reaches sortiere as its descending flag.
    alles.absteigend = 1;
    EXPECT_EQ(BelegfilterFuer(alles), Belegfilter().sortiere(u"Zavevozsdatum", true));
}

TEST(Belegliste, SucheJahrUndSortierungAusTexten) {
    Belegauswahl a;
    a.filter = Alternativ;
    a.altBelegeZeigen = 1;
    a.suchtext = QStringLiteral("ab");
    // A search text of two characters adds no condition, while three characters add one.
    EXPECT_FALSE(BelegfilterFuer(a).hatBedingungen()) << "two characters search nothing";
    a.suchtext = QStringLiteral("abc");
    EXPECT_TRUE(BelegfilterFuer(a).hatBedingungen());
    // One search over 21 columns.
    const QString suche = BelegfilterFuer(a).whereSql();
    // The 21 searched columns are quoted names inside one likeeiner call, so 21 × 2 = 42 double
    // quotes appear.
    EXPECT_EQ(suche.count(QStringLiteral("likeeiner(?")), 1) << suche.toStdString();
    EXPECT_EQ(suche.count(u'"'), 2 * 21) << suche.toStdString();

    a.suchtext.clear();
    // A year that is not a period, such as "20x", becomes a contains condition on auftragsdatum.
    // "03.2026" is taken as a month period instead.
    a.jahr = QStringLiteral("20x");  // typed by hand: searched as text in the date
    EXPECT_EQ(BelegfilterFuer(a), Belegfilter().enthaelt({u"auftragsdatum"}, u"20x"));
    a.jahr = QStringLiteral("03.2026");
    EXPECT_EQ(BelegfilterFuer(a), Belegfilter().imZeitraum(u"auftragsdatum", u"03.2026"));

    a.jahr = QStringLiteral("alle");
    // An unknown caption, an empty text, "id" and a text carrying SQL all give no sort order. Only
    // known fields pass, written in lower case, so "Firma" becomes "firma".
    for (const char* ohne : {"sortiert nach", "", "id", "Spalte; DROP TABLE zavevoz"}) {
        a.sortierung = QString::fromLatin1(ohne);
        EXPECT_TRUE(BelegfilterFuer(a).sortierung().empty()) << ohne;
    }
    a.sortierung = QStringLiteral("Firma");
    EXPECT_EQ(BelegfilterFuer(a).sortierung().front().spalte, "firma");
}

TEST(Belegliste, ZeilentexteUndFarbenNachArt) {
    const QColor gelbgruen(150, 192, 13), rot(255, 0, 0), blau(0, 0, 255), grau(128, 128, 128);
    // A plain invoice gives its Betrag cell no colour. A document that is not printed shows "-"
    // with symbol 0.
    const ZavevozSatz r = zeile(Rechnung);
    EXPECT_EQ(zelle(r, Id, false, false).text, "7");
    EXPECT_EQ(zelle(r, Datum, false, false).text, "05.03.2026");
    EXPECT_EQ(zelle(r, Art, false, false).text, "Rechnung");
    EXPECT_EQ(zelle(r, Kunde, false, false).text, "Huber KG Huber") << "trimmed at both ends";
    EXPECT_EQ(zelle(r, Adresse, false, false).text, "8010 Graz Gasse 1");
    EXPECT_EQ(zelle(r, Zahlung, false, false).text, "PayPal");
    EXPECT_EQ(zelle(r, Abschlag, false, false).text, "1.234,50");
    EXPECT_FALSE(zelle(r, Betrag, false, false).farbe.isValid());
    EXPECT_EQ(zelle(r, D, false, false).text, "-");
    EXPECT_EQ(zelle(r, D, false, false).symbol, 0);

    ZavevozSatz gedruckt = r;
    gedruckt.gedruckt = 1;
    gedruckt.geemailt = 1;
    // With a payment date, an invoice's Zahlung cell puts the date before the payment kind. An
    // offer keeps the payment kind alone.
    gedruckt.zahldatum = DatumZeit::aus(QDate(2026, 4, 1), QTime(9, 0));
    EXPECT_EQ(zelle(gedruckt, D, false, false).symbol, 1);
    EXPECT_EQ(zelle(gedruckt, E, false, false).symbol, 2);
    EXPECT_EQ(zelle(gedruckt, Zahlung, false, false).text, "01.04.2026 PayPal");
    ZavevozSatz angebotBezahlt = gedruckt;
    angebotBezahlt.art = Angebot;
    EXPECT_EQ(zelle(angebotBezahlt, Zahlung, false, false).text, "PayPal") << "date only for kinds 1 and 3";

    const ZavevozSatz angebot = zeile(Angebot);
    // An offer shows its gross amount and colours the Zahlung and Erloes cells yellow-green, while
    // the address stays uncoloured.
    EXPECT_EQ(zelle(angebot, Betrag, false, false).text, "120,00");
    EXPECT_EQ(zelle(angebot, Zahlung, false, false).farbe, gelbgruen);
    EXPECT_EQ(zelle(angebot, Erloes, false, false).farbe, gelbgruen);
    EXPECT_FALSE(zelle(angebot, Adresse, false, false).farbe.isValid());

    // For an order with net 100 and revenue 30, the Netto cell shows 100 − 30 = 70,00 in blue and
    // leaves Betrag empty.
    const ZavevozSatz bestellung = zeile(Bestellung, 120, 100, 30);
    EXPECT_EQ(zelle(bestellung, Netto, false, false).text, "70,00");
    EXPECT_EQ(zelle(bestellung, Netto, false, false).farbe, blau);
    EXPECT_EQ(zelle(bestellung, Betrag, false, false).text, "");

    // Delivery notes, repairs and the unknown kind 9 show a single space in every amount column.
    // Kind 9 has no kind name at all.
    for (qint16 art : {qint16(Lieferschein), qint16(Reparatur), qint16(9)})
        for (int s = Betrag; s <= Erloes; ++s) EXPECT_EQ(zelle(zeile(art), s, false, false).text, " ") << art;
    EXPECT_EQ(zelle(zeile(9), Art, false, false).text, "");

    // Reminder status 2 puts "## " before the payment kind and turns the amounts red. Status 4
    // keeps the red but drops the prefix.
    ZavevozSatz gemahnt = zeile(Rechnung);
    gemahnt.mahnstatus = 2;
    EXPECT_EQ(zelle(gemahnt, Zahlung, false, false).text, "## PayPal");
    EXPECT_EQ(zelle(gemahnt, Netto, false, false).farbe, rot);
    gemahnt.mahnstatus = 4;
    EXPECT_EQ(zelle(gemahnt, Zahlung, false, false).text, "PayPal");
    EXPECT_EQ(zelle(gemahnt, Betrag, false, false).farbe, rot);

    // aktiv = 1 greys the row only when alle is set. Otherwise the offer keeps its yellow-green.
    ZavevozSatz abgeschlossen = zeile(Angebot);
    abgeschlossen.aktiv = 1;
    EXPECT_EQ(zelle(abgeschlossen, Datum, false, true).farbe, grau);
    EXPECT_EQ(zelle(abgeschlossen, Betrag, false, true).farbe, grau);
    EXPECT_EQ(zelle(abgeschlossen, Betrag, false, false).farbe, gelbgruen) << "grey only under 'Alle'";

    // The cost switch leaves the revenue out of the list (not only out of sight).
    EXPECT_EQ(zelle(r, Erloes, true, false).text, "");
    // The cost switch empties only the Erloes cell. The net amount still reads 100,00.
    EXPECT_EQ(zelle(r, Netto, true, false).text, "100,00");
}

// Four documents give four rows plus one totals row at index 4. Its Betrag is 120 + (−20) =
// 100,00, so the offer's 999 and the delivery note's 50 are left out.
TEST(Belegliste, SummenzeilenUndSpalten) {
    lade({zeile(Rechnung, 120, 100), zeile(Gutschrift, -20, -16.67), zeile(Angebot, 999, 999),
          zeile(Lieferschein, 50, 50)});
    const Belegliste liste(zustand().AnzahlAuftraege, false, false);
    ASSERT_EQ(liste.zeilen(), 5) << "no purchase row while the purchase total is 0";
    EXPECT_EQ(liste.zelle(4, Betrag).text, "100,00");
    EXPECT_TRUE(liste.zelle(4, Betrag).fett);
    EXPECT_EQ(liste.zelle(4, Erloes).farbe, QColor(255, 0, 0));
    EXPECT_EQ(liste.zelle(4, Id).text, "") << "totals rows carry no element number";
    EXPECT_EQ(liste.zelle(1, Id).text, "2") << "a document row carries its element number";
    EXPECT_EQ(liste.zelle(1, Art).text, "Gutschrift");

    // An order adds a purchase row after the totals row, for 4 rows in all. Its Netto is 100 − 40
    // = 60,00, in blue, not bold, with an empty Betrag.
    lade({zeile(Rechnung), zeile(Bestellung, 0, 100, 40)});
    const Belegliste mitBestellung(2, false, false);
    ASSERT_EQ(mitBestellung.zeilen(), 4);
    EXPECT_EQ(mitBestellung.zelle(3, Netto).text, "60,00");
    EXPECT_EQ(mitBestellung.zelle(3, Netto).farbe, QColor(0, 0, 255));
    EXPECT_FALSE(mitBestellung.zelle(3, Netto).fett);
    EXPECT_EQ(mitBestellung.zelle(3, Betrag).text, "");

    // With the cost switch on, the two documents are followed by one bold row whose Betrag is a
    // single space.
    const Belegliste ohneKosten(2, true, false);
    ASSERT_EQ(ohneKosten.zeilen(), 3) << "one blank row only";
    EXPECT_EQ(ohneKosten.zelle(2, Betrag).text, " ");
    EXPECT_TRUE(ohneKosten.zelle(2, Betrag).fett);
    EXPECT_EQ(ohneKosten.zelle(2, Netto).text, "");
    // The cost switch widens Adresse from 3000 to 4200 twips and sets Erloes to width 0, hiding
    // the revenue column.
    EXPECT_EQ(ohneKosten.spalten()[Adresse].breiteTwips, 4200);
    EXPECT_EQ(ohneKosten.spalten()[Erloes].breiteTwips, 0);
    EXPECT_EQ(liste.spalten()[Adresse].breiteTwips, 3000);
    EXPECT_EQ(liste.spalten()[Erloes].breiteTwips, 1200);
    // The mark column is centred and the amounts are right-aligned.
    EXPECT_EQ(liste.spalten()[D].ausrichtung, Qt::AlignHCenter);
    EXPECT_EQ(liste.spalten()[Betrag].ausrichtung, Qt::AlignRight);
}

TEST(Belegliste, StatusTexte) {
    // 500 documents at a limit of 500 count as the limit being reached. The status gets a warning,
    // a width of 4000 and a red search field. The time uses a decimal comma with up to four
    // places, so 0.03124 becomes 0,0312 and 0.5 becomes 0,5.
    const Beleglistenstatus voll = BeleglistenstatusFuer(500, 500, 0.03124);
    EXPECT_EQ(voll.panel3, "Maximal 500 Aufträge angezeigt! [0,0312 sec]");
    EXPECT_EQ(voll.panel3Breite, 4000);
    EXPECT_TRUE(voll.suchfeldRot);
    EXPECT_EQ(
        voll.hinweis,
        "Es werden max. 500 Aufträge angezeigt. Bei rotem Suchfeld sind noch weitere Aufträge vorhanden!");

    // One below the limit shows the plain count at width 2500, and the hint says that every result
    // is listed.
    const Beleglistenstatus frei = BeleglistenstatusFuer(499, 500, 0.5);
    EXPECT_EQ(frei.panel3, "499 Aufträge [0,5 sec]");
    EXPECT_EQ(frei.panel3Breite, 2500);
    EXPECT_FALSE(frei.suchfeldRot);
    EXPECT_EQ(frei.hinweis, "Alle Suchergebnisse sind in der Auflistung unten zu sehen!");
    EXPECT_FALSE(BeleglistenstatusFuer(0, 0, 0).suchfeldRot) << "no limit: 0 documents are not the limit";

    // 1500 documents read as 1,5 %, the same ratio AuslastungText gives for 1500 of 100000.
    EXPECT_EQ(BeleglistenstatusFuer(1500, 0, 0).panel4, "1,5% Auslastung");
    EXPECT_EQ(AuslastungText(0, 100000), "0% Auslastung");
    EXPECT_EQ(AuslastungText(100000, 100000), "100% Auslastung");
}

TEST(Belegliste, WortStattZahlGezeigtUndAusDenSummenGenannt) {
    // Words another program stored: the document list shows each as it stands, its totals row leaves them
    // out and names them; so do the article list (price, stock, purchase price and the margins reckoned from
    // them) and the customer list (turnover).
    ZavevozSatz wort = zeile(Rechnung);
    // A second record, RE-8, holds words in its paid amount and revenue fields. Its gross amount
    // stays the number 120.
    wort.auftragsnummer = QStringLiteral("RE-8");
    wort.abschlag = GespeicherteZahl::Wort(QStringLiteral("siehe Beleg"));
    wort.erloes = GespeicherteZahl::Wort(QStringLiteral("offen"));
    lade({zeile(Rechnung), wort});
    const Belegliste liste(2, false, false);
    // Both words show exactly as stored, while the numeric gross amount is still formatted.
    EXPECT_EQ(liste.zelle(1, Abschlag).text, "siehe Beleg");
    EXPECT_EQ(liste.zelle(1, Erloes).text, "offen");
    EXPECT_EQ(liste.zelle(1, Betrag).text, "120,00");
    // Row 2 is the totals row. Paid amount and revenue count only RE-7, while the gross amounts,
    // numbers in both records, add up to 120 + 120 = 240,00.
    EXPECT_EQ(liste.zelle(2, Abschlag).text, "1.234,50") << "the paid amount of RE-7 alone";
    EXPECT_EQ(liste.zelle(2, Erloes).text, "40,00");
    EXPECT_EQ(liste.zelle(2, Betrag).text, "240,00");
    // The totals row's Kunde cell names each skipped value with its field and document number,
    // joined by "; ". summen().ausgelassen holds the same two entries.
    EXPECT_EQ(liste.zelle(2, Kunde).text,
              "Nicht gezählt: „siehe Beleg“ in „abschlag“ von Beleg RE-8 ist keine Zahl; „offen“ in „erloes“ "
              "von Beleg RE-8 ist keine Zahl");
    EXPECT_EQ(liste.summen().ausgelassen.size(), 2);
    EXPECT_GE(liste.spalten()[Abschlag].muster.join(u' ').size(), QStringLiteral("siehe Beleg").size())
        << "the word is never cut";

    // The article has its price and stock as words, purchase price 8 and HEK 15. spanneZeigen adds
    // the margin columns, so "Spanne HEK" can be reckoned as 15 − 8 = 7,00.
    auto& z = zustand();
    ArtikelSatz a;
    a.artikelnummer = QStringLiteral("A-1");
    a.lagerartikel = 1;
    a.vk = GespeicherteZahl::Wort(QStringLiteral("auf Anfrage"));
    a.ek = 8;
    a.hek = 15;
    a.bestand = GespeicherteZahl::Wort(QStringLiteral("viele"));
    z.GeladeneArtikel[1] = a;
    z.AnzahlArtikel = 1;
    Artikellistenform form;
    form.spanneZeigen = true;
    const Artikellisteninhalt artikel(form);
    // Finds a column by its caption and returns row 0's text. A missing caption returns a marker
    // text, so the comparison fails with a readable value instead of indexing a column that isn't
    // there.
    const auto artikelzelle = [&](const char* titel) {
        for (int s = 0; s < int(artikel.spalten().size()); ++s)
            if (artikel.spalten()[std::size_t(s)].beschriftung == QLatin1String(titel))
                return artikel.zelle(0, s).text;
        return QStringLiteral("(keine Spalte %1)").arg(QLatin1String(titel));
    };
    EXPECT_EQ(artikelzelle("netto VK"), "auf Anfrage");
    // The margin from a word price repeats the word instead of a number.
    EXPECT_EQ(artikelzelle("Spanne"), "auf Anfrage") << "no margin made up from a word";
    EXPECT_EQ(artikelzelle("Spanne HEK"), "7,00");
    EXPECT_EQ(artikelzelle("EK"), "8,00");
    EXPECT_EQ(artikelzelle("Bestand"), "viele");

    // A customer whose turnover is a word shows it unchanged in the list's last column.
    KundeSatz k;
    k.kundennummer = QStringLiteral("10001");
    k.gesamtumsatz = GespeicherteZahl::Wort(QStringLiteral("unbekannt"));
    z.GeladeneKunden[1] = k;
    z.AnzahlKunden = 1;
    const Kundenlisteninhalt kunden(20000, false);
    EXPECT_EQ(kunden.zelle(0, int(kunden.spalten().size()) - 1).text, "unbekannt");
}
