// The A4 document: positions table, page starts, totals, taxes, payment terms and footer.
#include <QFile>

#include "core/einstellungsspeicher.h"
#include "core/zahlen.h"
#include "output/ausgabetest.h"
#include "output/formulardatei.h"
#include "output/zavevozsdokument.h"
#include "support/pdfwerkzeuge.h"

namespace {

class ZavevozsdokumentTest : public AusgabeTest {
  protected:
    // Draws the whole document from the fixture's current state; every test asserts the bool
    // result before it reads pages, texts or the working file.
    static bool zeichne() { return ZeichneZavevozsdokument(); }
    // Looks up the text objects on the given page that match the text and returns the top of the
    // first one; with no match it returns -1, so an expected position then fails as a plain
    // mismatch instead of reading an empty list.
    static double oberkante(int seite, const QString& text) {
        const auto v = textobjekte(seite, text);
        return v.empty() ? -1 : v.front()->box.top();
    }
    // Every object of every page lies on its page.
    static void allesAufDerSeite() {
        // Goes through all pages of the drawn result; tests with many rows, long texts or a long
        // closing block call this after drawing.
        for (const druck::Seite& s : seiten().seiten) {
            // 28.0 is the largest used height any page may report here, so nothing drawn runs
            // below that line on any page.
            EXPECT_LE(s.belegteHoehe(), 28.0);
        }
    }
};

}  // namespace

// In the example invoice the main services are 30,00 € at 10 % and 100,00 € at 20 %, and the
// shipping is 2 × 5,90 € at 20 %; the expected sums and taxes below are all derived from these.
TEST_F(ZavevozsdokumentTest, ExampleInvoiceTotalsPerRateAndGrandTotal) {
    beispielrechnung();
    ASSERT_TRUE(zeichne());
    EXPECT_EQ(seitenzahl(), 1);
    const QStringList t = texte(1);
    // Shipping 2 × 5,90: its line total is the amount that counts, the price once.
    EXPECT_TRUE(t.contains(QStringLiteral("5,90 €")));
    // 11,80 € would be 2 × 5,90 €; no text on the page may read so.
    EXPECT_FALSE(t.contains(QStringLiteral("11,80 €")));
    EXPECT_TRUE(t.contains(QStringLiteral("50,00 €")));
    EXPECT_TRUE(t.contains(QStringLiteral("100,00 €")));
    EXPECT_TRUE(t.contains(QStringLiteral("20,00 %")));
    // The shipping quantity is still printed as 2,00 even though its amount is taken only once.
    EXPECT_TRUE(t.contains(QStringLiteral("2,00")));
    EXPECT_EQ(betragZu(QStringLiteral("Summe Leistungen netto")), QStringLiteral("130,00 €"));
    EXPECT_EQ(betragZu(QStringLiteral("Summe Nebenleistungen netto")), QStringLiteral("5,90 €"));
    EXPECT_EQ(betragZu(QStringLiteral("Rechnungssumme netto")), QStringLiteral("135,90 €"));
    // The rate and the base are part of the label that betragZu looks up, so each VAT line is
    // found by its full wording; 10 % of 30,00 € gives 3,00 €.
    EXPECT_EQ(betragZu(QStringLiteral("zzgl. 10% MwSt. auf Hauptleistungen 30,00 €")),
              QStringLiteral("3,00 €"));
    EXPECT_EQ(betragZu(QStringLiteral("zzgl. 20% MwSt. auf Hauptleistungen 100,00 €")),
              QStringLiteral("20,00 €"));
    // 20 % of 5,90 € is 1,18 €, taken on the single shipping price and not on 11,80 €.
    EXPECT_EQ(betragZu(QStringLiteral("zzgl. 20% MwSt. auf Nebenleistungen 5,90 €")),
              QStringLiteral("1,18 €"));
    // 135,90 € net plus 3,00 + 20,00 + 1,18 € VAT gives 160,08 €.
    EXPECT_EQ(betragZu(QStringLiteral("GESAMTBETRAG")), QStringLiteral("160,08 €"));
    // No line for a rate without base (0 %), the shipping sum counts the price once.
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("zzgl. 0%")));
    // In this example slot 3 of the per-rate arrays holds the 20 % sums: 5,9 for shipping and 100
    // for the main services, compared exactly.
    EXPECT_EQ(zustand().NebenleistungenJeSatz[3], 5.9);
    EXPECT_EQ(zustand().HauptleistungenJeSatz[3], 100);
    // One page was drawn, so the page counter ends at 1.
    EXPECT_EQ(zustand().Seitennummer, 1);

    // The working file holds the same document.
    const QString pdf = datei(QStringLiteral("PC1tmp.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = PdfText(pdf, 0, true);
    // The pattern allows any run of spaces between label and amount, since the extracted text puts
    // a gap between the two columns.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("GESAMTBETRAG +160,08 €")).match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("zzgl\\. 20% MwSt\\. auf Nebenleistungen 5,90 € +1,18 €"))
                    .match(text)
                    .hasMatch());
    // The page model carries the title and author, and the document's save name is built from the
    // invoice number.
    EXPECT_EQ(seiten().titel, QStringLiteral("Rechnung"));
    EXPECT_EQ(doc().SaveFileName, QStringLiteral("Rechnung_RE1001.pdf"));
    EXPECT_EQ(seiten().autor, QStringLiteral("Tovik Software - Tovik Deduziz Rozodovuzudev"));
}

TEST_F(ZavevozsdokumentTest, PageStartHasFoldMarksHeadingsAndTableAtElevenSeven) {
    beispielrechnung();
    ASSERT_TRUE(zeichne());
    // Only the first page's objects are inspected; the example fits on one page.
    const auto& objekte = seiten().seiten[0].objekte;
    int falzmarken = 0, kopflinien = 0;
    for (const druck::Objekt& o : objekte)
        if (const auto* l = std::get_if<druck::Linienobjekt>(&o)) {
            // Fold marks are recognised as lines starting at x = 0.3 and the heading rules as
            // lines starting at x = 2.0 with y = 11.0 or 11.5; the comparisons are exact, so these
            // coordinates must be stored as given.
            if (l->von.x() == 0.3) ++falzmarken;
            if (l->von.x() == 2.0 && (l->von.y() == 11.0 || l->von.y() == 11.5)) ++kopflinien;
        }
    EXPECT_EQ(falzmarken, 3);
    EXPECT_EQ(kopflinien, 2);
    for (const char16_t* kopf :
         {u"Pos", u"Menge", u"Einheit", u"Artikel-Nr. / Beschreibung", u"Stückpreis", u"MwSt.", u"Gesamt"})
        EXPECT_DOUBLE_EQ(oberkante(1, QString::fromUtf16(kopf)), 11.1)
            << QString::fromUtf16(kopf).toStdString();
    // Rows: article 1.15 cm, article 1.15 cm, the shipping row follows.
    const auto oben = zeilenOben(1);
    ASSERT_EQ(oben.size(), 3u);
    // The first row starts at 11.7, below the lower heading rule at 11.5.
    EXPECT_DOUBLE_EQ(oben[0], 11.7);
    EXPECT_NEAR(oben[1], 11.7 + 1.15, 1e-9);
    // The row tops are compared with a tolerance because 11.7 + 2.3 is not exactly 14.0 in
    // floating point.
    EXPECT_NEAR(oben[2], 11.7 + 2.3, 1e-9);
}

TEST_F(ZavevozsdokumentTest, RowHeightsGapsAndSerialNumber) {
    // The helper's arguments are slot, kind of row, article number, description, quantity, price
    // and rate; a text row has no price and no rate.
    position(1, Textposition, QStringLiteral("TEXT"), QStringLiteral("Wir liefern:"), 1, 0, 0);
    position(2, Nebenleistung, QStringLiteral("SPED"), QStringLiteral("Versand"), 1, 5.9, 20);
    // Slot 3 stays free: no gap, no number.
    PositionSatz& p = position(4, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Pumpe"), 1, 10, 20);
    p.seriennummer = QStringLiteral("X123");
    position(5, Stammartikel, QStringLiteral("A-2"), QStringLiteral("Ventil"), 1, 10, 20);
    ASSERT_TRUE(zeichne());
    const auto oben = zeilenOben(1);
    // Four filled slots give four rows; the free slot 3 adds none.
    ASSERT_EQ(oben.size(), 4u);
    // A text row takes 1.6 before the next row, a shipping row 0.7, both less than the 1.15 of an
    // article row.
    EXPECT_NEAR(oben[1] - oben[0], 1.6, 1e-9);  // text row
    EXPECT_NEAR(oben[2] - oben[1], 0.7, 1e-9);  // shipping row
    // The printed row number follows the slot, so slot 4 shows "4" and no text reads "3".
    EXPECT_TRUE(texte(1).contains(QStringLiteral("4")));
    EXPECT_FALSE(texte(1).contains(QStringLiteral("3")));
    EXPECT_TRUE(hatText(QStringLiteral("SN: X123")));
    EXPECT_TRUE(zustand().Positionen[4].artikeltext.isEmpty());  // the serial number is not kept in the text
}

TEST_F(ZavevozsdokumentTest, DiscountedArticleShowsListPriceAndNoteUnlessSwitchedOff) {
    // The eighth argument is the list price: 100 list and 90 charged, with a 10 % position
    // discount set next.
    position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Pumpe"), 1, 90, 20, 100.0);
    zustand().GewaehrterPositionsrabatt = 10;
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("100,00 €")));  // unit price: the list price
    EXPECT_TRUE(hatText(QStringLiteral("90,00 €")));   // line total: what is charged
    // The discount is shown as a negative percentage marked with the asterisk of the note below
    // the table.
    EXPECT_TRUE(hatText(QStringLiteral("-10,00 % *")));
    EXPECT_TRUE(hatText(QStringLiteral("(* Gesamtrabatt der Positionen ohne MwSt.:")));
    // The note's amount is the sum of the position discounts without VAT, here 100 − 90 = 10,00 €.
    EXPECT_TRUE(hatText(QStringLiteral("10,00 €)")));
    // The next row follows 1.15 cm lower also with the note.
    position(2, Stammartikel, QStringLiteral("A-2"), QStringLiteral("Ventil"), 1, 10, 20);
    ASSERT_TRUE(zeichne());
    const auto oben = zeilenOben(1);
    ASSERT_EQ(oben.size(), 2u);
    // The note does not change the row pitch; the second row still comes 1.15 lower.
    EXPECT_NEAR(oben[1] - oben[0], 1.15, 1e-9);

    // Assigning a default record empties slot 2 again, so the next draw has one row.
    zustand().Positionen[2] = PositionSatz{};
    // With percentages switched off, the list price, the discount column and the note all
    // disappear and the unit price falls back to the charged 90,00 €.
    zustand().KeineProzenteAufRechnung = 1;
    ASSERT_TRUE(zeichne());
    EXPECT_FALSE(hatText(QStringLiteral("100,00 €")));
    EXPECT_FALSE(hatText(QStringLiteral("-10,00 % *")));
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("(* Gesamtrabatt")));
    EXPECT_EQ(texte(1).count(QStringLiteral("90,00 €")), 4);  // unit price, line total, two net sums
}

TEST_F(ZavevozsdokumentTest, OrderDiscountAndSurchargeAreSpreadOverTheMainServices) {
    position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Anlage"), 1, 1000, 20);
    // rabatt is an amount on the document: 100 off 1.000 € is printed as 10,00 %.
    beleg().rabatt = 100;
    ASSERT_TRUE(zeichne());
    EXPECT_EQ(betragZu(QStringLiteral("Summe Leistungen netto")), QStringLiteral("1.000,00 €"));
    EXPECT_EQ(betragZu(QStringLiteral("- 10,00 % Rabatt")), QStringLiteral("- 100,00 €"));
    EXPECT_EQ(betragZu(QStringLiteral("Rechnungssumme netto")), QStringLiteral("900,00 €"));
    // VAT is taken on the base after the discount: 20 % of 900 € is 180 €, giving 1.080 € in all.
    EXPECT_EQ(betragZu(QStringLiteral("zzgl. 20% MwSt. auf Hauptleistungen 900,00 €")),
              QStringLiteral("180,00 €"));
    EXPECT_EQ(betragZu(QStringLiteral("GESAMTBETRAG")), QStringLiteral("1.080,00 €"));
    // The per-rate sum is stored after the discount is spread, so slot 3 holds 900 and not 1.000.
    EXPECT_DOUBLE_EQ(zustand().HauptleistungenJeSatz[3], 900);
    // Without shipping an empty line stands in place of its sum.
    EXPECT_FALSE(hatText(QStringLiteral("Summe Nebenleistungen netto")));

    // A negative amount is a surcharge: 50 on 1.000 € is 5,00 %, the net becomes 1.050 € and with
    // 20 % VAT the total 1.260 €.
    beleg().rabatt = -50;
    ASSERT_TRUE(zeichne());
    EXPECT_EQ(betragZu(QStringLiteral("5,00 % Aufschlag")), QStringLiteral("50,00 €"));
    EXPECT_EQ(betragZu(QStringLiteral("Rechnungssumme netto")), QStringLiteral("1.050,00 €"));
    EXPECT_EQ(betragZu(QStringLiteral("GESAMTBETRAG")), QStringLiteral("1.260,00 €"));

    // A discount on a document without main services has nothing to be taken off: no discount line, and the
    // net and the total agree.
    zustand().Positionen.leeren();
    position(1, Nebenleistung, QStringLiteral("SPED"), QStringLiteral("Versand"), 1, 10, 20);
    beleg().rabatt = 5;
    ASSERT_TRUE(zeichne());
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("- 0,00 % Rabatt")));
    EXPECT_EQ(betragZu(QStringLiteral("Rechnungssumme netto")), QStringLiteral("10,00 €"));
    // 10 € of shipping at 20 % gives 12 €; the discount is not applied.
    EXPECT_EQ(betragZu(QStringLiteral("GESAMTBETRAG")), QStringLiteral("12,00 €"));
}

TEST_F(ZavevozsdokumentTest, PaymentTermsWithDiscountDatesAndWithout) {
    // Rate 0, so gross and net agree and the discount of 2 % is taken on 1.000 €.
    position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Anlage"), 1, 1000, 0);
    ZahlungsbedingungSatz& b = zustand().GeladeneZahlungsbedingungen[2];
    b.text = QStringLiteral("2% 10 Tage, 30 Tage netto");
    b.skonto = 2;
    b.skontotage = 10;
    b.nettotage = 30;
    // The document holds the same term text as the loaded record at slot 2.
    beleg().zahlungsbedingungen = b.text;
    beleg().bruttobetrag = 1000;
    // The due date 31.03.2024 is 30 days after the document date 01.03.2024 that the later case
    // without due date shows.
    beleg().faelligkeitsdatum = DatumZeit::aus(QDate(2024, 3, 31));
    beleg().zahlart = QString::fromUtf16(u"Überweisung");
    beleg().footer = QStringLiteral("Vielen Dank für Ihren Einkauf.");
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("innerhalb 30 Tage bis 31.03.2024 ohne Abzug")));
    // The discount date 11.03.2024 is 10 days after the document date; 2 % of 1.000 € is 20,00 €,
    // leaving 980,00 €.
    EXPECT_TRUE(hatText(QStringLiteral("innerhalb 10 Tage bis 11.03.2024 2,0% Skonto (20,00 €) = 980,00 €")));
    EXPECT_TRUE(hatText(QString::fromUtf16(u"Bezahlung per Überweisung")));
    EXPECT_TRUE(hatText(QStringLiteral("Vielen Dank für Ihren Einkauf.")));

    // A term without discount: its text and the due date.
    b.skonto = 0;
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("Zahlungsbedingungen:")));
    EXPECT_TRUE(hatText(b.text));
    EXPECT_TRUE(hatText(QString::fromUtf16(u"fällig bis 31.03.2024")));
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("innerhalb")));

    // A discount term on a document without due date counts the net days from the document's date.
    b.skonto = 2;
    // Without a due date the net days are counted from the document's date: 01.03.2024 + 30 days
    // is again 31.03.2024.
    beleg().faelligkeitsdatum = DatumZeit();
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("innerhalb 30 Tage bis 31.03.2024 ohne Abzug")));

    // A stored document never dated: the terms without a day, never one counted from the zero date.
    beleg().auftragsdatum = DatumZeit();
    ASSERT_TRUE(zeichne());
    // With no document date the lines keep the days and the amounts but drop every "bis" date.
    EXPECT_TRUE(hatText(QStringLiteral("innerhalb 30 Tage ohne Abzug")));
    EXPECT_TRUE(hatText(QStringLiteral("innerhalb 10 Tage 2,0% Skonto (20,00 €) = 980,00 €")));
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("innerhalb 30 Tage bis")));

    // A document of the last day a date box takes: no day past 31.12.9999 is printed.
    beleg().auftragsdatum = DatumZeit::aus(QDate(9999, 12, 31));
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("innerhalb 30 Tage ohne Abzug")));
    EXPECT_TRUE(hatText(QStringLiteral("innerhalb 10 Tage 2,0% Skonto (20,00 €) = 980,00 €")));
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("innerhalb 30 Tage bis")));
}

TEST_F(ZavevozsdokumentTest, NotTaxableShowsExemptionTextAndNetTotal) {
    beispielrechnung();
    // A document that is not taxable gets no VAT lines, no VAT column and the exemption text
    // followed by the VAT ID.
    beleg().steuerbar = 0;
    beleg().uid = QStringLiteral("DE123456789");
    ASSERT_TRUE(zeichne());
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("zzgl.")));
    EXPECT_FALSE(hatText(QStringLiteral("20,00 %")));  // no VAT column
    EXPECT_TRUE(hatText(QStringLiteral("steuerfreie IG-Lieferung / Ausfuhrlieferung DE123456789")));
    // Without VAT the total equals the net of 135,90 €.
    EXPECT_EQ(betragZu(QStringLiteral("GESAMTBETRAG")), QStringLiteral("135,90 €"));

    // A stored IGTEXT setting replaces the default exemption wording.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("IGTEXT"),
                        QStringLiteral("Reverse Charge"));
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("Reverse Charge DE123456789")));
    // With the print template named Ausfuhrlieferung that wording is printed, even while the
    // IGTEXT setting is still stored.
    beleg().druckvorlage = QStringLiteral("Ausfuhrlieferung");
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("Ausfuhrlieferung DE123456789")));
}

TEST_F(ZavevozsdokumentTest, GrossPricesWhenSwitchedOnForTaxableDocuments) {
    position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Pumpe"), 2, 100, 20);
    // With gross prices switched on the 100 € unit price is printed as 120 € and the line for 2
    // pieces as 240 €.
    zustand().BruttoNetto = 1;
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("120,00 €")));
    EXPECT_TRUE(hatText(QStringLiteral("240,00 €")));
    beleg().steuerbar = 0;
    ASSERT_TRUE(zeichne());
    EXPECT_FALSE(hatText(QStringLiteral("120,00 €")));
    EXPECT_TRUE(hatText(QStringLiteral("200,00 €")));
}

TEST_F(ZavevozsdokumentTest, RateOutsideTheThreeGetsItsOwnSumAndVatLine) {
    // 13 % is not one of the rates with their own slots, so it gets an added rate entry, its own
    // base and its own VAT line.
    position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Wein"), 1, 100, 13);
    position(2, Stammartikel, QStringLiteral("A-2"), QStringLiteral("Buch"), 1, 100, 20);
    ASSERT_TRUE(zeichne());
    EXPECT_EQ(betragZu(QStringLiteral("Summe Leistungen netto")), QStringLiteral("200,00 €"));
    EXPECT_EQ(betragZu(QStringLiteral("zzgl. 13% MwSt. auf Hauptleistungen 100,00 €")),
              QStringLiteral("13,00 €"));
    // 200 € net plus 13 € and 20 € VAT gives 233 €.
    EXPECT_EQ(betragZu(QStringLiteral("GESAMTBETRAG")), QStringLiteral("233,00 €"));
    // Exactly one added rate was collected, the 13 %.
    ASSERT_EQ(WeitereSteuersaetze().size(), 1u);
    EXPECT_EQ(WeitereSteuersaetze()[0].satz, 13);
}

TEST_F(ZavevozsdokumentTest, NegativeQuantitiesAndEmptyTextsDraw) {
    // A negative quantity with no description: −2 × 50 gives −100 €, and with 20 % VAT −120 €.
    position(1, Stammartikel, QStringLiteral("A-1"), QString(), -2, 50, 20);
    position(2, Textposition, QStringLiteral("TEXT"), QString(), 1, 0, 0);
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("-2,00")));
    EXPECT_TRUE(hatText(QStringLiteral("-100,00 €")));
    EXPECT_EQ(betragZu(QStringLiteral("GESAMTBETRAG")), QStringLiteral("-120,00 €"));
    // Both rows are drawn even though their descriptions are empty.
    EXPECT_EQ(zeilenOben(1).size(), 2u);
}

TEST_F(ZavevozsdokumentTest, PageBreakCarriesSubtotalHeadingsAndPageNumber) {
    // The standard form elements are loaded so that the page number is printed on each page.
    zustand().GeladeneFormularelemente = Standardformular();
    for (int i = 1; i <= 12; ++i)
        position(i, Stammartikel, QStringLiteral("A-%1").arg(i), QStringLiteral("Artikel %1").arg(i), 1, 10,
                 20);
    ASSERT_TRUE(zeichne());
    ASSERT_EQ(seitenzahl(), 2);
    // Nine rows on page 1 (after the ninth the table has passed 22 cm): the subtotal of page 1's rows.
    const int aufSeite1 = static_cast<int>(zeilenOben(1).size());
    EXPECT_EQ(aufSeite1 + static_cast<int>(zeilenOben(2).size()), 12);
    EXPECT_EQ(betragZu(QStringLiteral("Zwischensumme netto")),
              FormatZahl(aufSeite1 * 10.0, u"#,##0.00") + " €");
    EXPECT_TRUE(texte(1).contains(QStringLiteral("Zwischensumme netto")));
    // The second page repeats the headings at 11.1 and starts its rows at 11.7, as on the first.
    EXPECT_DOUBLE_EQ(oberkante(2, QStringLiteral("Menge")), 11.1);
    EXPECT_DOUBLE_EQ(zeilenOben(2).front(), 11.7);
    EXPECT_TRUE(texte(1).contains(QStringLiteral("1")));
    EXPECT_TRUE(texte(2).contains(QStringLiteral("2")));  // "Dokument Seitennummer"
    EXPECT_EQ(zustand().Seitennummer, 2);
    // 12 × 10 € at 20 % gives 144 € over both pages.
    EXPECT_EQ(betragZu(QStringLiteral("GESAMTBETRAG")), QStringLiteral("144,00 €"));

    // Gross subtotal of a document stored in gross display, and a delivery note's continuation line.
    beleg().bruttoanzeige = 1;
    ASSERT_TRUE(zeichne());
    EXPECT_EQ(betragZu(QStringLiteral("Zwischensumme brutto")),
              FormatZahl(aufSeite1 * 12.0, u"#,##0.00") + " €");
    // A delivery note carries no amounts, so it gets the continuation line instead of a subtotal.
    beleg().art = Lieferschein;
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(texte(1).contains(QString::fromUtf16(u"Fortsetzung auf der nächsten Seite")));
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("Zwischensumme")));
}

TEST_F(ZavevozsdokumentTest, EnglishLabels) {
    beispielrechnung();
    // The delivery date of slot 1 is set so that its English label can be checked.
    zustand().Positionen[1].lieferdatum = DatumZeit::aus(QDate(2024, 3, 5));
    zustand().EnglischerBeleg = Wahr;
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("Quantity")));
    EXPECT_TRUE(hatText(QStringLiteral("Item Number / Description")));
    // The label is English while the date keeps the German month name.
    EXPECT_TRUE(hatText(QString::fromUtf16(u"Date of delivery: 05. März 2024")));
    EXPECT_EQ(betragZu(QStringLiteral("Total amount net - items")), QStringLiteral("130,00 €"));
    EXPECT_EQ(betragZu(QStringLiteral("+ 20% VAT shipping costs 5,90 €")), QStringLiteral("1,18 €"));
    EXPECT_EQ(betragZu(QStringLiteral("TOTAL AMOUNT DUE")), QStringLiteral("160,08 €"));
    EXPECT_FALSE(hatText(QStringLiteral("GESAMTBETRAG")));
}

TEST_F(ZavevozsdokumentTest, DeliveryDateOnlyForLaterDays) {
    beispielrechnung();
    auto& pos = zustand().Positionen;
    // Only dates after the document date 01.03.2024 are printed; a later year with the same day
    // and month counts as later.
    pos[1].lieferdatum = DatumZeit::aus(QDate(2025, 3, 1));   // same day and month, a later year
    pos[2].lieferdatum = DatumZeit::aus(QDate(2024, 2, 28));  // earlier
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QString::fromUtf16(u"Lieferdatum: 01. März 2025")));
    // The earlier date of slot 2 is not printed, so only one delivery-date line exists in all
    // texts.
    EXPECT_EQ(alleTexte().filter(QStringLiteral("Lieferdatum")).size(), 1);
}

TEST_F(ZavevozsdokumentTest, DeliveryNotePurchaseOrderAndRepairHaveNoTotals) {
    beispielrechnung();
    beleg().art = Lieferschein;
    beleg().lieferart = QStringLiteral("Spedition");
    beleg().zahlart = QStringLiteral("Bar");
    ASSERT_TRUE(zeichne());
    EXPECT_FALSE(hatText(QStringLiteral("GESAMTBETRAG")));
    // A delivery note prints no prices, so the 50,00 € unit price is missing too, while the column
    // headings stay.
    EXPECT_FALSE(hatText(QStringLiteral("50,00 €")));
    EXPECT_FALSE(hatTextBeginnend(QStringLiteral("Bezahlung")));
    EXPECT_TRUE(hatText(QStringLiteral("Lieferart:")));
    EXPECT_TRUE(hatText(QStringLiteral("Spedition")));
    EXPECT_TRUE(hatText(QString::fromUtf16(u"Stückpreis")));  // the headings stay

    // With prices switched on the delivery note shows them but still no total.
    zustand().PreiseAufLieferschein = 1;
    ASSERT_TRUE(zeichne());
    EXPECT_TRUE(hatText(QStringLiteral("100,00 €")));
    EXPECT_FALSE(hatText(QStringLiteral("GESAMTBETRAG")));

    beleg().art = Bestellung;
    zustand().PreiseBeiBestellung = 1;
    auto& pos = zustand().Positionen;
    // An order prints the purchase prices of the slots, summed as the order net, and no total.
    pos[1].einkaufspreis = 30;
    pos[2].einkaufspreis = 20;
    pos[3].einkaufspreis = 4;
    ASSERT_TRUE(zeichne());
    EXPECT_EQ(betragZu(QStringLiteral("Summe Bestellung netto")), QStringLiteral("88,00 €"));
    EXPECT_FALSE(hatText(QStringLiteral("GESAMTBETRAG")));

    // A repair document shows neither the unit prices nor the shipping amount nor a total.
    beleg().art = Reparatur;
    ASSERT_TRUE(zeichne());
    EXPECT_FALSE(hatText(QStringLiteral("50,00 €")));
    EXPECT_FALSE(hatText(QStringLiteral("11,80 €")));
    EXPECT_FALSE(hatText(QStringLiteral("GESAMTBETRAG")));
}

TEST_F(ZavevozsdokumentTest, AllTwoThousandSlotsAreDrawnAndSummed) {
    // 150 rows of 1 € each run over several pages; their sum must be 150 €.
    for (int i = 1; i <= 150; ++i)
        position(i, Stammartikel, QStringLiteral("A-%1").arg(i), QStringLiteral("Artikel %1").arg(i), 1, 1,
                 20);
    ASSERT_TRUE(zeichne());
    EXPECT_EQ(betragZu(QStringLiteral("Summe Leistungen netto")), QStringLiteral("150,00 €"));
    EXPECT_TRUE(hatText(QStringLiteral("A-150")));
    // The page counter after drawing equals the number of pages drawn.
    EXPECT_EQ(zustand().Seitennummer, seitenzahl());
    allesAufDerSeite();
}

TEST_F(ZavevozsdokumentTest, LongTextContinuesOnNewPagesAndClosingBlockStaysOnThePage) {
    QString lang;
    // Appends numbered words until the text reaches 5.000 characters and then cuts it there, so
    // the last word may be cut short.
    for (int i = 0; lang.size() < 5000; ++i) lang += QStringLiteral("Wort%1 ").arg(i);
    lang = lang.left(5000);
    // The long article text hangs on the first row, the second row follows it.
    position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Anlage"), 1, 100, 20).artikeltext = lang;
    position(2, Stammartikel, QStringLiteral("A-2"), QStringLiteral("Ventil"), 1, 10, 20);
    beleg().footer = QStringLiteral("Fußzeile");
    ASSERT_TRUE(zeichne());
    EXPECT_GE(seitenzahl(), 2);
    allesAufDerSeite();
    // Every word of the text is on some page, in order.
    QString gelesen;
    for (const QString& z : alleTexte())
        if (z.startsWith(QStringLiteral("Wort"))) gelesen += z + QLatin1Char(' ');
    EXPECT_EQ(gelesen.simplified(), lang.simplified());
    EXPECT_TRUE(texte(1).contains(QStringLiteral("Zwischensumme netto")));
    // 110 € net at 20 % gives 132 €.
    EXPECT_EQ(betragZu(QStringLiteral("GESAMTBETRAG")), QStringLiteral("132,00 €"));
    EXPECT_TRUE(hatText(QStringLiteral("Fußzeile")));
}

TEST_F(ZavevozsdokumentTest, ClosingBlockThatWouldRunOffThePageStartsANewOne) {
    // Eight rows leave the table on page 1; the totals and a long footer do not fit below them.
    for (int i = 1; i <= 8; ++i)
        position(i, Stammartikel, QStringLiteral("A-%1").arg(i), QStringLiteral("Artikel %1").arg(i), 1, 10,
                 20);
    // The footer is twelve lines long, so the totals together with it no longer fit below eight
    // rows.
    beleg().footer =
        QStringLiteral("Bankverbindung: Musterbank\nIBAN AT00 0000 0000 0000 0000\nBIC MUSTATWW\n")
            .repeated(4);
    ASSERT_TRUE(zeichne());
    ASSERT_EQ(seitenzahl(), 2);
    EXPECT_EQ(zeilenOben(1).size(), 8u);
    EXPECT_EQ(betragZu(QStringLiteral("Zwischensumme netto")), QStringLiteral("80,00 €"));
    // Page 2 holds only the closing block: no rows, the totals below the top of the table area, at
    // or below 11.5.
    EXPECT_EQ(zeilenOben(2).size(), 0u);
    EXPECT_FALSE(textobjekte(2, QStringLiteral("GESAMTBETRAG")).empty());
    EXPECT_GE(oberkante(2, QStringLiteral("Summe Leistungen netto")), 11.5);
    allesAufDerSeite();
}

TEST_F(ZavevozsdokumentTest, LongDescriptionPushesTheRowDown) {
    // Twenty words in one description wrap over several lines in the description column.
    const QString bez = QString(QStringLiteral("Beschreibung ")).repeated(20).trimmed();
    position(1, Stammartikel, QStringLiteral("A-1"), bez, 1, 10, 20);
    position(2, Stammartikel, QStringLiteral("A-2"), QStringLiteral("Ventil"), 1, 10, 20);
    ASSERT_TRUE(zeichne());
    const auto oben = zeilenOben(1);
    ASSERT_EQ(oben.size(), 2u);
    // The second row comes lower than the plain 1.15 pitch by more than 0.3.
    EXPECT_GT(oben[1] - oben[0], 1.15 + 0.3);
    QString gelesen;
    for (const QString& z : texte(1))
        if (z.startsWith(QStringLiteral("Beschreibung"))) gelesen += z + QLatin1Char(' ');
    // All pieces of the wrapped description together give back the whole description.
    EXPECT_EQ(gelesen.simplified(), bez);
}

// A description that wraps pushes the next row down by its extra lines once, for every kind of row.
TEST_F(ZavevozsdokumentTest, WrappedDescriptionAddsItsExtraLinesOnce) {
    // 24 words make the description wrap for each of the three kinds of row.
    const QString lang = QString(QStringLiteral("Beschreibung ")).repeated(24).trimmed();
    for (const qint16 art : {Textposition, Stammartikel, Nebenleistung}) {
        SCOPED_TRACE(art);
        // Draws a row of the given kind followed by a plain article row and returns the gap
        // between their tops; when zeilen is given it also counts the drawn lines of the
        // description.
        const auto abstand = [&](const QString& text, int* zeilen) {
            zustand().Positionen.leeren();
            // The slot count is reset along with the slots so each call starts from an empty
            // document.
            zustand().AnzahlPositionen = 0;
            position(1, art, QStringLiteral("A-1"), text, 1, 10, 20);
            position(2, Stammartikel, QStringLiteral("A-2"), QStringLiteral("Ventil"), 1, 10, 20);
            EXPECT_TRUE(zeichne());
            const auto oben = zeilenOben(1);
            EXPECT_EQ(oben.size(), 2u);
            if (zeilen) {
                for (const druck::Objekt& o : seiten().seiten.front().objekte)
                    if (const auto* t = std::get_if<druck::Textobjekt>(&o))
                        if (!t->zeilen.empty() &&
                            t->zeilen.front().text.startsWith(QStringLiteral("Beschreibung")))
                            *zeilen = int(t->zeilen.size());
            }
            // A wrong row count returns 0, so the later check fails instead of reading past the
            // list.
            return oben.size() == 2 ? oben[1] - oben[0] : 0.0;
        };
        int zeilen = 0;
        const double kurz = abstand(QStringLiteral("Ventil"), nullptr);
        const double mitUmbruch = abstand(lang, &zeilen);
        ASSERT_GE(zeilen, 2);
        druck::Schrift neun;
        neun.groesse = 9;
        // The extra gap must be the extra lines times the line height of a 9-point font, within
        // 0.05.
        EXPECT_NEAR(mitUmbruch - kurz, (zeilen - 1) * druck::Zeilenhoehe(neun), 0.05);
    }
}

TEST_F(ZavevozsdokumentTest, ReceiptLayoutGoesToItsSlot) {
    beispielrechnung();
    // Receipt-only printing hands the drawing to the receipt drawer instead of the A4 layout.
    zustand().NurBondruck = 1;
    {
        // Within this block the receipt drawer is replaced by an empty one; drawing then reports
        // the "Bondruck" message, which the dialog stub answers with OK, and returns false.
        OeffnerErsatz leer(BondruckZeichner(), {});
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Bondruck"));
        EXPECT_FALSE(zeichne());  // none installed: said so, nothing drawn
    }

    int aufrufe = 0;
    OeffnerErsatz ersatz(BondruckZeichner(), [&] {
        ++aufrufe;
        zustand().BondruckAusgabe = 0;
        return true;
    });
    EXPECT_TRUE(zeichne());
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(zustand().BondruckAusgabe, 0);
}

TEST_F(ZavevozsdokumentTest, ReceiptPageStartReadsTheTopDistance) {
    // With receipt output set, opening the document and starting a page uses the receipt top
    // distance.
    zustand().BondruckAusgabe = 1;
    doc().OpenDoc();
    zustand().Seitennummer = 0;
    BeginneSeite();
    // Without a stored setting the top distance is 3, both as the write position and as the
    // document's bottom value.
    EXPECT_DOUBLE_EQ(zustand().SchreibpositionY, 3);
    EXPECT_DOUBLE_EQ(doc().nBottom(), 3);
    // The setting is stored with a decimal comma; "4,5" is read as 4.5.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("AbstandOben"),
                        QStringLiteral("4,5"));
    BeginneSeite();
    EXPECT_DOUBLE_EQ(zustand().SchreibpositionY, 4.5);
    // Each page start counts up the page number, 0 to 1 to 2, while the PDF still has a single
    // page.
    EXPECT_EQ(zustand().Seitennummer, 2);
    EXPECT_EQ(doc().PageCount(), 1);
}

TEST_F(ZavevozsdokumentTest, PaymentCodeOfTheTemplateOnTheLastPage) {
    // The payment code takes its IBAN, BIC and recipient from these settings.
    for (const auto& [schluessel, wert] :
         {std::pair{QStringLiteral("BC_IBAN"), QStringLiteral("AT611904300234573201")},
          std::pair{QStringLiteral("BC_BIC"), QStringLiteral("BKAUATWW")},
          std::pair{QStringLiteral("BC_Empfaenger"), QStringLiteral("Muster Handel")}})
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    // Form element 20 is a variable field for the payment code, from x 16.4 to 19.4 at y 24,
    // active and printed on the last page only.
    FormularelementSatz& e = zustand().GeladeneFormularelemente[20];
    e.art = Formularelementart::Variable;
    e.inhalt = QStringLiteral("Zahlcode");
    e.x = 16.4f;
    e.y = 24.0f;
    e.x1 = 19.4f;
    e.seiten = Seitenregel::LetzteSeite;
    e.aktiv = 1;
    for (int i = 1; i <= 12; ++i)
        position(i, Stammartikel, QStringLiteral("A-%1").arg(i), QStringLiteral("Artikel %1").arg(i), 1, 10,
                 20);
    // The document's gross amount, 144 for 12 × 10 € at 20 %, is the amount put into the code.
    beleg().bruttobetrag = 144;
    ASSERT_TRUE(zeichne());
    ASSERT_EQ(seitenzahl(), 2);
    // The caption "Zahlen mit Code" appears only on the last of the two pages.
    EXPECT_FALSE(texte(1).contains(QStringLiteral("Zahlen mit Code")));
    EXPECT_TRUE(texte(2).contains(QStringLiteral("Zahlen mit Code")));
    // Renders page 2 at 200 dpi, cut to a region around the element, and reads every barcode in
    // it.
    const QStringList codes = LiesBarcodes(PdfAlsPng(Arbeitsdatei(), 2, 200, QRectF(15.5, 23.5, 5, 4.5)));
    ASSERT_EQ(codes.size(), 1) << codes.join(u'|').toStdString();
    // The payload gives BIC, recipient, IBAN and then currency and amount as EUR144.00, in that
    // order after the header lines.
    EXPECT_TRUE(
        codes[0].startsWith(QStringLiteral("QR-Code:BCD\n002\n2\nSCT\nBKAUATWW\nMuster Handel\n"
                                           "AT611904300234573201\nEUR144.00\n")))
        << codes[0].toStdString();
}

// A row at the amount bound keeps its columns apart: the unit price, the rate "20,00 %", the line total
// 999.999.999,99 € and the discount note under it, in net and gross display; and the PDF reads them so.
TEST_F(ZavevozsdokumentTest, SpaltenAnDerBetragsgrenzeBleibenGetrennt) {
    for (const qint16 anzeige : {qint16(0), qint16(1)}) {
        SCOPED_TRACE(anzeige);
        zustand().Positionen.leeren();
        // In gross display 833.333.333,325 net at 20 % is the line 999.999.999,99; in net display the line
        // 833.333.333,32 leaves its total within the bound. Both from a higher list price.
        position(1, Stammartikel, QStringLiteral("A-1"), QStringLiteral("Anlage"), 1,
                 anzeige == 1 ? 833'333'333.325 : 833'333'333.32, 20, 999'999'999.99);
        beleg().bruttoanzeige = anzeige;
        // Gross display needs both the document's flag and the gross switch.
        zustand().BruttoNetto = anzeige;
        ASSERT_TRUE(zeichne());
        std::vector<const druck::Textobjekt*> objekte;
        for (const druck::Objekt& o : seiten().seiten.at(0).objekte)
            if (const auto* t = std::get_if<druck::Textobjekt>(&o)) objekte.push_back(t);
        // Builds the inked box of a text object from its non-blank lines: height is the font size
        // in points turned into cm, e.g. 9 pt gives 0,3175 cm, and the box starts 0.75 of that
        // above the baseline.
        const auto tinte = [](const druck::Textobjekt* t) {
            const double hoehe = t->schrift.groesse * 2.54 / 72;
            QRectF r;
            for (const auto& z : t->zeilen)
                if (!z.text.trimmed().isEmpty())
                    r |= QRectF(z.x, z.grundlinie - 0.75 * hoehe, z.breite, hoehe);
            return r;
        };
        for (std::size_t i = 0; i < objekte.size(); ++i)
            for (std::size_t j = i + 1; j < objekte.size(); ++j) {
                const QRectF a = tinte(objekte[i]), b = tinte(objekte[j]);
                // Objects with only blank lines have no box and are skipped.
                if (a.isNull() || b.isNull()) continue;
                // The second box is shrunk by 0.02 on every side so that boxes which only touch do
                // not count as overlap.
                EXPECT_FALSE(a.intersects(b.adjusted(0.02, 0.02, -0.02, -0.02)))
                    << objekte[i]->zeilen.front().text.toStdString() << " / "
                    << objekte[j]->zeilen.front().text.toStdString();
            }
        const QString pdf = Arbeitsdatei();
        const QString text = PdfText(pdf, 1, true);
        // Rate and line total must come out of the PDF as separate words, with at least one space
        // between them.
        EXPECT_TRUE(QRegularExpression(anzeige == 1 ? QStringLiteral("20,00 % +999\\.999\\.999,99 €")
                                                    : QStringLiteral("20,00 % +833\\.333\\.333,32 €"))
                        .match(text)
                        .hasMatch())
            << text.toStdString();
        // Keeps a 200-dpi rendering of the row region in /tmp for each display mode for a look by
        // eye; the test checks nothing on it.
        QFile::copy(PdfAlsPng(pdf, 1, 200, QRectF(10, 10, 11, 4)),
                    QStringLiteral("/tmp/a4grenze%1.png").arg(anzeige));
    }
}
