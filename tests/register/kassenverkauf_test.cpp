/*
 * Tests of the register's sale window. Each test writes articles or customers through the fixture,
 * opens the window with oeffne(), and then drives it: it types into the article box with verkaufe,
 * clicks named buttons and list rows, and answers dialogs whose replies were queued beforehand
 * with dlg().erwarte… calls. Results are read from the list rows, which zeilen() gives as "number
 * × quantity", from the amount boxes Text4 (net), Text5 (VAT) and Text3 (gross), from the shared
 * program state in zustand(), and from the settings and databases. A queued reply must be in place
 * before the click that raises its dialog.
 */
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <random>

#include "core/einstellungsspeicher.h"
#include "core/exaktebetraege.h"
#include "core/zahlen.h"
#include "datastore/artikel.h"
#include "datastore/nummernkreise.h"
#include "kassetest.h"
#include "register/fenster_installieren.h"
#include "support/belegreferenz.h"
#include "support/fiskaldienst.h"

using dialoge::Antwort;

namespace {

// The articles are chosen to reach particular paths. "100" is a prefix of "1000", which tests
// exact lookup against search. A-1 at 1,111 tests rounding. G-1 is blocked, E-1 has an EAN and the
// 10 % rate, and F-1 is a foreign article, with infowert2 1 as checked further down.
class Kassenverkauf : public KasseTest {
  protected:
    void SetUp() override {
        KasseTest::SetUp();
        ArtikelSatz gesperrt = artikel("G-1", "Gesperrter Artikel", 5);
        gesperrt.gesperrt = 1;
        ArtikelSatz mitEan = artikel("E-1", "Milch 1 l", 1.29, 10);
        mitEan.ean = QStringLiteral("9001234567890");
        schreibeArtikel({
            artikel("100", "Espresso", 2.2),
            artikel("1000", "Espressotasse", 8),
            artikel("A-1", "Schraube", 1.111),
            artikel("B-1", "Bolzen", 0.5),
            gesperrt,
            mitEan,
            artikel("F-1", "Fremdschraube", 3, 20, 1),
        });
    }
};

}  // namespace

// Leftovers of an earlier sale, a filled position 5 and a loaded order number, must be gone after
// opening.
TEST_F(Kassenverkauf, OeffnenBeginntEinenNeuenVerkauf) {
    auto& z = zustand();
    z.Positionen[5].artikelnummer = QStringLiteral("ALT");
    z.Positionen[5].menge = 3;
    z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg].auftragsnummer = QStringLiteral("RE-ALT");
    // Drawer port 0 leaves the drawer button disabled; port 3, set further down, enables it and
    // one click opens the drawer once.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenLadenComPort"), "0");
    // The preview shows the next number of the invoice number range without taking it. Reloading
    // the ranges after opening proves the counter is unchanged.
    const NummernkreisSatz kreis = std::as_const(z.GeladeneNummernkreise)[Rechnung + 1];
    oeffne();
    EXPECT_EQ(nummernvorschau(), kreis.prefix + QString::number(kreis.nummer) + kreis.suffix);
    EXPECT_TRUE(zeilen().empty());
    EXPECT_TRUE(std::as_const(z.Positionen)[5].artikelnummer.isEmpty());
    EXPECT_EQ(std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg].art, Rechnung);
    EXPECT_FALSE(kind<QFrame>("Frame1")->isVisible());
    EXPECT_FALSE(kind<QPushButton>("Command12")->isEnabled()) << "no drawer";
    EXPECT_TRUE(kind<QRadioButton>("Option1(0)")->isChecked());
    for (const char* s : {"Text4", "Text5", "Text3"}) EXPECT_EQ(text(s)->text(), "0,00");
    // Seven articles are written, but F-1 is foreign, so six are own articles.
    EXPECT_EQ(k->eigeneArtikel().anzahl(), 6) << "own articles only";
    EXPECT_EQ(QApplication::focusWidget(), text("Text1"));
    // No number is taken by opening.
    LadeNummernkreise();
    EXPECT_EQ(std::as_const(z.GeladeneNummernkreise)[Rechnung + 1].nummer, kreis.nummer);

    Zavevoz_Kasse::entlade();
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenLadenComPort"), "3");
    oeffne();
    EXPECT_TRUE(kind<QPushButton>("Command12")->isEnabled());
    klicke("Command12");
    EXPECT_EQ(geldladen, 1);
}

// Selling the same number twice raises the quantity of its line instead of adding a line.
TEST_F(Kassenverkauf, ArtikelboxNummerEanUndSuche) {
    oeffne();
    verkaufe("100");
    verkaufe("100");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"100 × 2"})) << "one line per article";
    // The exact number comes before the articles that contain it; then the EAN.
    verkaufe("9001234567890");
    verkaufe("Bolz");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"100 × 2", "E-1 × 1", "B-1 × 1"}));
    EXPECT_TRUE(text("Text1")->text().isEmpty());
    // Several matches: the one the search returns last.
    verkaufe("espresso");
    EXPECT_EQ(zeilen().back(), "1000 × 1");
    // Nothing found: no line, the box empty, no message.
    verkaufe("gibtsnicht");
    // A quote and a percent sign in the text still just find nothing, with no message and no line.
    verkaufe("O'Neil 100%");
    EXPECT_EQ(zeilen().size(), 4u);
    EXPECT_TRUE(text("Text1")->text().isEmpty());
    EXPECT_TRUE(dlg().aufzeichnung().empty());
    // Positions are counted from 1, so position 1 is the first row. The purchase price is half the
    // sale price here, 1,1 of 2,2.
    const PositionSatz& p = std::as_const(zustand().Positionen)[1];
    EXPECT_EQ(p.dbPosition, 1);
    EXPECT_EQ(p.artikelbezeichnung, "Espresso");
    EXPECT_DOUBLE_EQ(ZahlVon(p.preis), 2.2);
    EXPECT_DOUBLE_EQ(ZahlVon(p.normalpreis), 2.2);
    EXPECT_DOUBLE_EQ(ZahlVon(p.einkaufspreis), 1.1);
    EXPECT_DOUBLE_EQ(ZahlVon(p.steuer), 20);
}

// A blocked article is only warned about and still sold. A foreign article raises a question, and
// only the answer decides whether it becomes an own article.
TEST_F(Kassenverkauf, GesperrterUndFremderArtikel) {
    oeffne();
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Dieser Artikel ist für den Verkauf gesperrt!"));
    verkaufe("G-1");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"G-1 × 1"})) << "a warning only";
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Artikel gesperrt");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);

    // No: sold, and it stays foreign (a key cannot sell it).
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("externer Lieferanten-Artikel!"));
    verkaufe("F-1");
    EXPECT_EQ(zeilen().back(), "F-1 × 1");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Fremdartikel");
    EXPECT_DOUBLE_EQ(ZahlVon(gespeicherterArtikel("F-1").infowert2), 1);
    EXPECT_EQ(k->eigeneArtikel().finde("F-1"), nullptr);
    // Yes: taken into the own articles, and the keys sell it from now on.
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("in den internen Stamm"));
    verkaufe("F-1");
    EXPECT_EQ(zeilen().back(), "F-1 × 2");
    EXPECT_DOUBLE_EQ(ZahlVon(gespeicherterArtikel("F-1").infowert2), 0);
    // The lookup is made in lower case and still finds F-1, so finding own articles ignores case.
    EXPECT_NE(k->eigeneArtikel().finde("f-1"), nullptr);
}

// The sale holds at most 99 lines. The 100th new article is refused with a message, while more of
// an article already in the sale is still counted.
TEST_F(Kassenverkauf, VolleNeunundneunzigZeilen) {
    std::vector<ArtikelSatz> viele;
    for (int i = 1; i <= 100; ++i)
        viele.push_back(artikel(QStringLiteral("V%1").arg(i, 3, 10, QChar(u'0')), "X", 1));
    schreibeArtikel(viele);
    oeffne();
    for (int i = 1; i <= 99; ++i) verkaufe(QStringLiteral("V%1").arg(i, 3, 10, QChar(u'0')));
    ASSERT_EQ(liste()->zeilen(), 99);
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("bereits 99 Positionen"));
    verkaufe("V100");
    EXPECT_EQ(liste()->zeilen(), 99);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Schnellbeleg voll");
    // An article of the sale still counts up, without a message.
    verkaufe("V007");
    EXPECT_EQ(zeilen()[6], "V007 × 2");
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u);
    // A freed slot takes the next new article.
    klickeZeile(2);
    klicke("Command3");
    verkaufe("V100");
    EXPECT_EQ(zeilen()[2], "V100 × 1");
    EXPECT_EQ(std::as_const(zustand().Positionen)[3].artikelnummer, "V100");
}

TEST_F(Kassenverkauf, SummenWieDieRechnungSieSpeichertUndDruckt) {
    oeffne();
    verkaufe("A-1");
    verkaufe("A-1");
    verkaufe("A-1");
    // 3 × 1,111: the line 3,33, its VAT 0,67 (of 3,33), the gross their sum.
    EXPECT_DOUBLE_EQ(k->summen().netto, 3.33);
    EXPECT_DOUBLE_EQ(ZahlVon(k->summen().mwst), 0.67);
    EXPECT_DOUBLE_EQ(k->summen().brutto, 4);
    EXPECT_EQ(text("Text4")->text(), "3,33");
    EXPECT_EQ(text("Text5")->text(), "0,67");
    EXPECT_EQ(text("Text3")->text(), "4,00");
    EXPECT_EQ(liste()->text(0, 4), "1,11");
    EXPECT_EQ(liste()->text(0, 5), "3,33");
    // 3 × 0,5555 = 1,6665 is rounded to 1,67.
    EXPECT_DOUBLE_EQ(zustand().EinkaufswertPositionen, 1.67) << "3 × 0,5555 to the cent";
    // The boxes are displays.
    EXPECT_TRUE(text("Text3")->isReadOnly());
}

TEST_F(Kassenverkauf, ZeilenaktionenAufDerGewaehltenZeile) {
    oeffne();
    verkaufe("100");
    verkaufe("B-1");
    // Without a selected row, all four row buttons are disabled.
    for (const char* b : {"Command3", "Command5", "Command6", "Command7"})
        EXPECT_FALSE(kind<QPushButton>(QString::fromLatin1(b))->isEnabled()) << b;
    klickeZeile(1);
    // The selection is kept as a position number: row 1 is position 2, and 0 means no selection.
    EXPECT_EQ(k->GewaehltePosition(), 2);
    EXPECT_TRUE(kind<QPushButton>("Command6")->isEnabled());
    klicke("Command6");
    EXPECT_EQ(zeilen()[1], "B-1 × 0") << "quantity 0 stays listed";
    EXPECT_EQ(liste()->text(1, 5), "0,00");
    EXPECT_FALSE(kind<QPushButton>("Command6")->isEnabled()) << "an action ends the selection";
    EXPECT_EQ(k->GewaehltePosition(), 0);
    klickeZeile(1);
    klicke("Command6");
    EXPECT_EQ(zeilen()[1], "B-1 × -1");
    // With Espresso × 1 and Bolzen × −1, the net total is 2,20 − 0,50 = 1,70.
    EXPECT_DOUBLE_EQ(k->summen().netto, 2.2 - 0.5) << "negative quantities count negatively";
    klickeZeile(0);
    klicke("Command5");
    EXPECT_EQ(zeilen()[0], "100 × 2");

    // "Preis ändern": a number sets the net unit price, anything else keeps it (a text that is no number is
    // told).
    klickeZeile(0);
    dlg().erwarteEingabe(QStringLiteral("abc"),
                         QStringLiteral("Bitte gewünschten Verkaufspreis für 100 eingeben"));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Verkaufspreis“ steht keine gültige Zahl: „abc“."));
    klicke("Command7");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).back().titel, "Preis ändern");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).back().vorgabe, "2,2");
    EXPECT_DOUBLE_EQ(ZahlVon(std::as_const(zustand().Positionen)[1].preis), 2.2);
    klickeZeile(0);
    // An empty answer and a cancelled prompt (nullopt) both keep the price, and neither raises a
    // message.
    dlg().erwarteEingabe(QString());
    klicke("Command7");
    klickeZeile(0);
    dlg().erwarteEingabe(std::nullopt);
    klicke("Command7");
    EXPECT_DOUBLE_EQ(ZahlVon(std::as_const(zustand().Positionen)[1].preis), 2.2);
    // A double click on the list asks too.
    klickeZeile(0);
    dlg().erwarteEingabe(QStringLiteral("1,95"));
    const QPoint p = liste()->visualRect(liste()->model()->index(0, 1)).center();
    QMouseEvent doppel(QEvent::MouseButtonDblClick, p, liste()->viewport()->mapToGlobal(p), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(liste()->viewport(), &doppel);
    const PositionSatz& espresso = std::as_const(zustand().Positionen)[1];
    EXPECT_DOUBLE_EQ(ZahlVon(espresso.preis), 1.95);
    EXPECT_DOUBLE_EQ(ZahlVon(espresso.normalpreis), 2.2) << "the list price stays";
    EXPECT_EQ(liste()->text(0, 5), "3,90");

    // Deleting a row empties its position slot, both number and quantity, and returns focus to the
    // article box.
    klickeZeile(1);
    klicke("Command3");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"100 × 2"}));
    EXPECT_TRUE(std::as_const(zustand().Positionen)[2].artikelnummer.isEmpty());
    EXPECT_DOUBLE_EQ(ZahlVon(std::as_const(zustand().Positionen)[2].menge), 0);
    EXPECT_EQ(QApplication::focusWidget(), text("Text1"));
}

TEST_F(Kassenverkauf, ZeilenUndSummeBleibenInDerBetragsgrenze) {
    // Espresso at 20 % VAT: a net price of 833.333.333,32 gives a gross line of 999.999.999,98, the last the
    // amount boxes take; a cent more, a second piece or a second line is refused naming the box, and the sale
    // stays as it was.
    oeffne();
    verkaufe("100");
    klickeZeile(0);
    dlg().erwarteEingabe(QStringLiteral("833.333.333,32"));
    klicke("Command7");
    EXPECT_DOUBLE_EQ(ZahlVon(std::as_const(zustand().Positionen)[1].preis), 833333333.32);
    EXPECT_EQ(text("Text3")->text(), "999.999.999,98");
    klickeZeile(0);
    dlg().erwarteEingabe(QStringLiteral("833.333.333,33"));
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Im Feld „Gesamt“ ergäbe sich „1.000.000.000,00“. Das Feld "
                                        "nimmt Beträge von -999.999.999,99 bis 999.999.999,99."));
    klicke("Command7");
    EXPECT_DOUBLE_EQ(ZahlVon(std::as_const(zustand().Positionen)[1].preis), 833333333.32);
    klickeZeile(0);
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Im Feld „Gesamt“ ergäbe sich „1.666.666.666,64“."));
    klicke("Command5");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"100 × 1"}));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Im Feld „Summe“ ergäbe sich „1.000.000.009,58“."));
    verkaufe("1000");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"100 × 1"}));
    EXPECT_EQ(text("Text3")->text(), "999.999.999,98");
    // A typed price beyond the bound is no price.
    klickeZeile(0);
    dlg().erwarteEingabe(QStringLiteral("1.000.000.000"));
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Im Feld „Verkaufspreis“ steht „1.000.000.000“. Das Feld "
                                        "nimmt Beträge von -999.999.999,99 bis 999.999.999,99."));
    klicke("Command7");
    EXPECT_DOUBLE_EQ(ZahlVon(std::as_const(zustand().Positionen)[1].preis), 833333333.32);
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

// In gross display the row shows the gross unit price, and "Preis ändern" proposes and takes it: 10,00 net
// at 20 % shows as 12,00, and 11,99 typed is 11,99 in the row and the total (stored as the net price whose
// gross unit price it is). Random gross prices and quantities up to the bound: every line and the total as
// the reference reckons them from what was typed.
TEST_F(Kassenverkauf, PreisAendernInBruttoanzeigeNimmtDenGezeigtenPreis) {
    // Z-1 is 10 net at 20 %, shown as a unit price of 12,00; Z-2 is 7,5 net at the 10 % rate.
    schreibeArtikel({artikel("Z-1", "Zange", 10), artikel("Z-2", "Zwinge", 7.5, 10)});
    zustand().BruttoNetto = 1;
    oeffne();
    verkaufe("Z-1");
    EXPECT_EQ(liste()->text(0, 4), "12,00");
    klickeZeile(0);
    dlg().erwarteEingabe(QStringLiteral("11,99"),
                         QStringLiteral("Bitte gewünschten Verkaufspreis für Z-1 eingeben"));
    klicke("Command7");
    // The price is proposed as the gross unit price without trailing zeros, "12" for 12,00.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).back().vorgabe, "12");
    EXPECT_EQ(liste()->text(0, 4), "11,99");
    EXPECT_EQ(liste()->text(0, 5), "11,99");
    EXPECT_EQ(text("Text3")->text(), "11,99");
    EXPECT_EQ(Bruttoeinzelpreis(ZahlVon(std::as_const(zustand().Positionen)[1].preis), 20), 11.99);
    // Proposed again as the row shows it, and taken unchanged it stays.
    klickeZeile(0);
    dlg().erwarteEingabe(QStringLiteral("11,99"));
    klicke("Command7");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).back().vorgabe, "11,99");
    EXPECT_EQ(text("Text3")->text(), "11,99");
    // The last gross amount a line takes, typed as such.
    klickeZeile(0);
    // In gross display the largest gross line amount, 999.999.999,99, is accepted both as the line
    // and as the total.
    dlg().erwarteEingabe(QStringLiteral("999.999.999,99"));
    klicke("Command7");
    EXPECT_EQ(liste()->text(0, 5), "999.999.999,99");
    EXPECT_EQ(text("Text3")->text(), "999.999.999,99");
    klickeZeile(0);
    klicke("Command3");

    // The fixed seed repeats the same 40 rounds on every run. Each round sells Z-1 and Z-2, raises
    // each line to a random quantity of 1 to 4, types a random gross unit price, and compares each
    // line and the totals with the reference calculation.
    std::mt19937 zufall(1182);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(zeilen().empty());
        std::vector<belegreferenz::Eingabe> eingaben;
        for (const auto& [nummer, satz] : {std::pair("Z-1", 20), std::pair("Z-2", 10)}) {
            verkaufe(QString::fromLatin1(nummer));
            const int zeile = int(eingaben.size());
            // The quantity is reached by clicking Command5 once less than the quantity, because
            // selling puts the first piece on the line.
            const qint64 menge = 1 + qint64(zufall() % 4);
            for (qint64 m = 1; m < menge; ++m) {
                klickeZeile(zeile);
                klicke("Command5");
            }
            // Up to a gross line of 249.999.999,99 each.
            const qint64 preis = qint64(zufall() % (quint64(2'499'999'999'999) / quint64(menge)));
            // For example 1234567 is typed as "123,4567": the integer part has no thousands
            // separators and the remainder is padded to four digits.
            const QString typed =
                QStringLiteral("%1,%2").arg(preis / 10000).arg(preis % 10000, 4, 10, QLatin1Char('0'));
            klickeZeile(zeile);
            dlg().erwarteEingabe(typed);
            klicke("Command7");
            // The reference gets the quantity as menge × 1000 together with the line's VAT rate.
            eingaben.push_back({preis, menge * 1000, satz, false, 0, true});
            // Passing one input alone gives that line's expected gross in cents, which is
            // formatted as the list formats it.
            const belegreferenz::Zeilen r = belegreferenz::referenz({eingaben.back()}, 0, true, true);
            EXPECT_EQ(liste()->text(zeile, 5), FormatZahl(double(r.brutto) / 100, u"#,##0.00"))
                << typed.toStdString();
        }
        const belegreferenz::Zeilen r = belegreferenz::referenz(eingaben, 0, true, true);
        EXPECT_EQ(text("Text3")->text(), FormatZahl(double(r.brutto) / 100, u"#,##0.00"));
        EXPECT_EQ(text("Text4")->text(), FormatZahl(double(r.netto) / 100, u"#,##0.00"));
        // Deleting row 1 before row 0 empties the sale, which the next round asserts at its start.
        for (const int zeile : {1, 0}) {
            klickeZeile(zeile);
            klicke("Command3");
        }
    }
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

TEST_F(Kassenverkauf, VerlassenFragtNurBeiEinerSumme) {
    oeffne();
    verkaufe("B-1");
    // A sale with a non-zero gross sum asks before closing; "Nein" keeps the window open.
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Möchten Sie den Schnellbeleg wirklich abbrechen?"));
    klicke("Command4");
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Sie haben bereits Daten eingegeben!");
    // The close box asks as well.
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("wirklich abbrechen"));
    k->close();
    EXPECT_TRUE(k->isVisible());
    klickeZeile(0);
    // Decrementing Bolzen's only piece makes the gross total 0,00, so the next close does not ask.
    klicke("Command6");
    ASSERT_EQ(text("Text3")->text(), "0,00");
    // Key 7 is set only in the program state and never stored, so the settings after closing show
    // that closing does not write keys.
    zustand().TouchTastenArtikelnummern[7] = QStringLiteral("B-1");
    klicke("Command4");
    EXPECT_FALSE(k->isVisible()) << "a gross sum of 0,00 closes at once";
    EXPECT_EQ(
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KasseTouchArtNr7"), QString()),
        "")
        << "closing writes no key: every key is stored when it is assigned or cleared";
    // Nothing of the sale is stored.
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Zavevoz));
}

TEST_F(Kassenverkauf, Kundenbox) {
    KundeSatz gesperrt = kunde("K-2", "Sperr GmbH", "Otto", "Sperr");
    gesperrt.gesperrt = 1;
    KundeSatz stopp = kunde("K-3", "", "Lisa", "Stopp");
    stopp.lieferstopp = 1;
    // The five customers exercise a single match, a blocked customer, a delivery stop, and two
    // customers both named Huber.
    schreibeKunden({kunde("K-1", QStringLiteral("Zangl GmbH"), "Maria", QStringLiteral("Müller")), gesperrt,
                    stopp, kunde("K-4", "Huber OG", "Hans", "Huber"),
                    kunde("K-5", "Huber KG", "Eva", "Huber")});
    oeffne();
    // The text matches one company name, so the box gets the number K-1, and the label shows the
    // company, the person and the address on three lines.
    gibEin(text("Text2"), QStringLiteral("zangl"));
    EXPECT_EQ(text("Text2")->text(), "K-1");
    EXPECT_EQ(zustand().GewaehlteKundennummer, "K-1");
    EXPECT_EQ(kind<QLabel>("Label6")->text(),
              QStringLiteral("Zangl GmbH\nMaria Müller\nHauptstraße 1 1010 Wien"));
    // Emptying the box empties the display.
    text("Text2")->clear();
    EXPECT_TRUE(kind<QLabel>("Label6")->text().isEmpty());

    // A blocked customer is only warned about, and the box keeps the customer.
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Dieser Kunde ist für den Verkauf gesperrt!"));
    gibEin(text("Text2"), QStringLiteral("K-2"));
    EXPECT_EQ(text("Text2")->text(), "K-2") << "a warning only";
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Bei diesem Kunden besteht Lieferstopp!"));
    gibEin(text("Text2"), QStringLiteral("Stopp"));
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Lieferstopp");
    // Without a company name, the label starts with the person's name.
    EXPECT_EQ(kind<QLabel>("Label6")->text(), QStringLiteral("Lisa Stopp\nHauptstraße 1 1010 Wien"));

    // Several customers match: the pick dialog opens with the text.
    waehleKunde("K-5");
    // Two Hubers match, so the pick dialog opens with the typed text and its answer, K-5, is
    // taken.
    gibEin(text("Text2"), QStringLiteral("huber"));
    EXPECT_EQ(kundensuchtexte, (std::vector<QString>{"huber"}));
    EXPECT_EQ(text("Text2")->text(), "K-5");
    EXPECT_TRUE(kind<QLabel>("Label6")->text().startsWith("Huber KG"));

    // No match: the box is emptied, the sale is a cash sale.
    gibEin(text("Text2"), QStringLiteral("niemand"));
    EXPECT_TRUE(text("Text2")->text().isEmpty());
    EXPECT_TRUE(zustand().GewaehlteKundennummer.isEmpty());
    EXPECT_TRUE(kind<QLabel>("Label6")->text().isEmpty());

    // The pick button; a cancelled pick keeps the customer taken before.
    waehleKunde("K-4");
    // waehleKunde queued one answer, so the first click takes K-4 and the second pick is
    // cancelled.
    klicke("Command1");
    EXPECT_EQ(text("Text2")->text(), "K-4");
    klicke("Command1");
    EXPECT_EQ(text("Text2")->text(), "K-4");
    EXPECT_EQ(std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde].vorname, "Hans");
    // The pick button opens the dialog with an empty search text.
    EXPECT_EQ(kundensuchtexte.back(), "") << "no preset";
    EXPECT_EQ(QApplication::focusWidget(), text("Text1"));
}

TEST_F(Kassenverkauf, ArtikelauswahlSuchtExakt) {
    oeffne();
    // The pick answers "100": looked up exactly, not "1000" by the search.
    waehleArtikel("100");
    klicke("Command9");
    EXPECT_EQ(zeilen(), (std::vector<QString>{"100 × 1"}));
    // The flag is 0 again after the pick has been used.
    EXPECT_EQ(zustand().ArtikelnummerAusAuswahl, 0);
    // A cancelled pick adds nothing, and the keys still sell.
    klicke("Command9");
    // The second pick has no answer queued, so it is cancelled; both picks are counted.
    EXPECT_EQ(artikelauswahlen, 2);
    EXPECT_EQ(zeilen().size(), 1u);
    EXPECT_NE(k->eigeneArtikel().finde("B-1"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), text("Text1"));
}

TEST_F(Kassenverkauf, OpenerIstInstalliert) {
    // The opener is first emptied and then installed, so the assertion checks this installer
    // alone.
    OeffneKasse().installiere({});
    InstalliereKassenFenster();
    ASSERT_TRUE(OeffneKasse().installiert());
    int anzeigen = 0;
    bool bearbeitung = false;
    zustand().TouchtastenBearbeiten = Wahr;
    // The callback runs when the window is shown. It records whether edit mode and the key frame
    // are on, then closes the window with Command4 so that the opener returns.
    Fensterbediener bediener(Zavevoz_Kasse::instanz(), [&](int) {
        ++anzeigen;
        bearbeitung = Zavevoz_Kasse::instanz()->findChild<QCheckBox*>("Check1")->isChecked() &&
                      Zavevoz_Kasse::instanz()->findChild<QFrame*>("Frame1")->isVisible();
        Zavevoz_Kasse::instanz()->findChild<QPushButton*>("Command4")->click();
    });
    OeffneKasse()();
    EXPECT_EQ(anzeigen, 1);
    EXPECT_TRUE(bearbeitung) << "the key-editing entry starts in edit mode with the hint";
    EXPECT_EQ(zustand().TouchtastenBearbeiten, Falsch);
    // Every opener installed by the installer is emptied again, so none of them stays installed
    // after this test.
    for (auto* o : {&OeffneKasse(), &OeffneBarbeleg(), &OeffneKassenbuch(), &OeffneKassenbuchKonfiguration()})
        o->installiere({});
    KassenbuchEintragen().installiere({});
}

TEST_F(Kassenverkauf, PreisOhneZahlWirdGenanntUndNichtVerkauft) {
    // Another program stored the price "zwölf" and a purchase price "siehe Beleg": the sale refuses the line
    // naming article, column and value; a touch key sells nothing of it either.
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    v.fuehreAus(u"UPDATE artikel SET vk = 'zwölf' WHERE artikelnummer = 'A-1'");
    v.fuehreAus(u"UPDATE artikel SET ek = 'siehe Beleg' WHERE artikelnummer = 'B-1'");
    oeffne();
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Der Wert „zwölf“ in „vk“ von Artikel A-1 ist keine Zahl"));
    verkaufe("A-1");
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Der Wert „siehe Beleg“ in „ek“ von Artikel B-1 ist keine Zahl"));
    verkaufe("B-1");
    EXPECT_TRUE(zeilen().empty()) << "no line of 0,00";
    ASSERT_NE(k->eigeneArtikel().finde("A-1"), nullptr);
    // The booking the keys use reports KeineZahl for the same article, so neither way of selling
    // adds a line of 0,00.
    EXPECT_EQ(kasse::BucheArtikel(*k->eigeneArtikel().finde("A-1"), 1), kasse::Buchung::KeineZahl);
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}
