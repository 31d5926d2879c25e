// Article, secondary-service and text positions of the order editor and the position list, through the real
// controls: lookup and pricing, position kinds, "Übernehmen", "Verwerfen", "Position bearbeiten", "Pos +/-"
// and the selection of a row.
#include <QDate>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>

#include "datastore/datenbankdateien.h"
#include "editortest.h"
#include "masterdata/stueckliste.h"
#include "ordereditor/positionsregeln.h"
#include "support/sqlcipherschale.h"

namespace {

// Fixture for the position tests. SetUp seeds commodity groups, one secondary-service price and
// eight articles, and the static helpers drive the form's controls by their object names, the way
// a user would.
class Positionen : public EditorTest {
  protected:
    // Runs the base setup first so zustand() exists. Then every test starts from the same article
    // stock, stored in one speichereArtikel call.
    void SetUp() override {
        EditorTest::SetUp();
        auto& z = zustand();
        // The tests below show the article group "HEIZ-Pumpen" as "Heizung" with 20,00, so this
        // entry's rate is what a WP-2201 lookup proposes. Entry 2 gives the book its 10,00.
        z.GeladeneWarengruppen[1] = {QStringLiteral("HEIZ"), QStringLiteral("Heizung"), 20};
        z.GeladeneWarengruppen[2] = {QStringLiteral("BUCH"), QStringLiteral("Bücher"), 10};
        // PositionsartenUndNebenleistungen expects 4,9000 when the first entry of Combo8 is
        // chosen.
        z.GeladeneNebenleistungen[1].preis = 4.9;

        // Article with every price kind set. Its list price of 2100 is what a quantity below the
        // first tier charges.
        ArtikelSatz wp = artikel(QStringLiteral("WP-2201"), QStringLiteral("Wärmepumpe 8 kW"), 2100);
        // In MengeUndPreisgruppeBestimmenDenPreis, vk1 is charged from 5 pieces and vk2 from 10.
        // At 20 the missing vk3 falls back to the list price.
        wp.vk1 = 2000;
        wp.vk2 = 1900;  // vk3 missing: the list price
        // Under the dealer group, quantity 2 charges this 1800, while 6 charges 2100 because hek1
        // is missing.
        wp.hek = 1800;  // hek1.. missing
        wp.ghek = 1700;
        // The fourth decimal is there to show rounding: at 25 pieces under the wholesale group it
        // shows as 1.234,568.
        wp.ghek3 = 1234.5678;
        // Shown in Text48 as "1240,000", with no thousands separator, and stored as the position's
        // purchase price.
        wp.ek = 1240;
        wp.gewicht = 98;
        wp.bestand = 4;
        wp.warengruppe = QStringLiteral("HEIZ-Pumpen");
        // Lands in RichTextBox4 on lookup. For a purchase order the supplier lines are appended
        // after it.
        wp.zusatztext = QStringLiteral("inkl. Wandkonsole");
        wp.lieferantartikelnummer = QStringLiteral("L-88");
        // Numbers "10" and "110" exist together so that an exact match on "10" can be told apart
        // from a search that would also hit "110".
        ArtikelSatz schraube = artikel(QStringLiteral("10"), QStringLiteral("Schraube"), 1.5);
        ArtikelSatz duebel = artikel(QStringLiteral("110"), QStringLiteral("Dübel"), 2);
        // The apostrophe in the number checks that quotes in the lookup text are plain characters.
        ArtikelSatz buch = artikel(QStringLiteral("O'REILLY-1"), QStringLiteral("Handbuch"), 24.9);
        buch.warengruppe = QStringLiteral("BUCH");
        ArtikelSatz gesperrt = artikel(QStringLiteral("ALT-1"), QStringLiteral("Auslaufmodell"), 5);
        // Looking it up shows the "gesperrt" warning but still fills the fields.
        gesperrt.gesperrt = 1;
        ArtikelSatz fremd = artikel(QStringLiteral("FR-1"), QStringLiteral("Lieferantenartikel"), 7);
        // 1 makes the lookup ask about an external supplier article. Answering Ja clears it to 0
        // in both the working article and the database.
        fremd.infowert2 = 1;
        ArtikelSatz vorlage = artikel(QStringLiteral("FR-2"), QStringLiteral("Importartikel"), 8);
        // Value 2 belongs to an import template, and such articles are looked up without a
        // question.
        vorlage.infowert2 = 2;
        ArtikelSatz set = artikel(QStringLiteral("SET-1"), QStringLiteral("Montageset"), 30);
        set.zusatztext = QStringLiteral("für Wandmontage");
        StuecklistenpositionSatz k1, k2;
        k1.artikelnummer = QStringLiteral("KAB-1");
        k1.bezeichnung = QStringLiteral("Kabel");
        k1.menge = 2;
        k2.artikelnummer = QStringLiteral("MUF-3");
        k2.bezeichnung = QStringLiteral("Muffe");
        k2.menge = 0.5;
        // The bill of materials is the concatenation of each component's encoded record. The
        // lookup lists it as "Set bestehend aus:" lines with quantities such as 2x and 0,5x.
        set.stueckliste = stueckliste::Satz(k1) + stueckliste::Satz(k2);
        testdaten::speichereArtikel({wp, schraube, duebel, buch, gesperrt, fremd, vorlage, set});
    }

    // NeueBelegart must be set before lade() so the form opens as that document kind. The
    // Positionen tab is then selected so the entry controls are usable.
    Zavevoz_Zavevozform& neuerBeleg(qint16 art = Rechnung) {
        zustand().NeueBelegart = art;
        Zavevoz_Zavevozform& f = lade();
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        return f;
    }
    static void setzeDatumWert(Zavevoz_Zavevozform& f, const char* name, const QDate& d) {
        f.datum(QString::fromLatin1(name))->setDate(d);
    }
    // Reads a named text box's current text. All the expected strings are in the form's German
    // number format.
    static QString feld(Zavevoz_Zavevozform& f, const char* name) {
        return f.text(QString::fromLatin1(name))->text();
    }
    // Return in Text34 triggers the lookup. Typing alone does not: ArtikelsucheFuelltDieFelder
    // shows that Return on an empty box does nothing.
    static void suche(Zavevoz_Zavevozform& f, const QString& text) {
        gibEin(f.text(QStringLiteral("Text34")), text, Qt::Key_Return);
    }
    // No Return here: the price reacts to the typing in the quantity box.
    static void menge(Zavevoz_Zavevozform& f, const QString& text) {
        gibEin(f.text(QStringLiteral("Text38")), text);
    }
    // Command15 is "Übernehmen".
    static void uebernimm(Zavevoz_Zavevozform& f) { f.el<QPushButton>(QStringLiteral("Command15"))->click(); }
    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to run
    // the form's kind switch.
    static void waehleArt(Zavevoz_Zavevozform& f, int art) {
        Kombinationsfeld* c = f.combo(QStringLiteral("Combo5"));
        c->setCurrentIndex(art);
        emit c->activated(art);
    }
    static bool an(Zavevoz_Zavevozform& f, const char* name) {
        // Several tests check enabled state rather than visibility, because locked controls stay
        // visible.
        return f.element(QString::fromLatin1(name))->isEnabled();
    }
    static bool sichtbar(Zavevoz_Zavevozform& f, const char* name) {
        // isHidden reports the widget's own hidden flag. isVisible would also be false whenever an
        // ancestor tab or window is not shown.
        return !f.element(QString::fromLatin1(name))->isHidden();
    }
    // A click (or double-click) on a row of the position list.
    static void klicke(Zavevoz_Zavevozform& f, int zeile, bool doppelt = false) {
        // Lets pending layout run so visualRect returns the row's real geometry.
        QApplication::processEvents();
        Listenfeld* l = f.ListView1();
        // Column 1 of the row is clicked. The centre of its rect keeps the click inside that cell.
        const QPoint p = l->visualRect(l->model()->index(zeile, 1)).center();
        QWidget* v = l->viewport();
        // Sends straight to the viewport, where item views take mouse input. The global position
        // is mapped from the same point so both coordinates agree.
        auto sende = [&](QEvent::Type t, Qt::MouseButtons knoepfe) {
            QMouseEvent e(t, QPointF(p), v->mapToGlobal(QPointF(p)), Qt::LeftButton, knoepfe, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        };
        sende(QEvent::MouseButtonPress, Qt::LeftButton);
        // The buttons state after a release no longer holds the left button, hence NoButton.
        sende(QEvent::MouseButtonRelease, Qt::NoButton);
        if (doppelt) {
            // Qt's own order for a double-click is press, release, double-click, release.
            sende(QEvent::MouseButtonDblClick, Qt::LeftButton);
            sende(QEvent::MouseButtonRelease, Qt::NoButton);
        }
    }
};

}  // namespace

TEST_F(Positionen, ArtikelsucheFuelltDieFelder) {
    Zavevoz_Zavevozform& f = neuerBeleg();
    // Return in the still empty search box must leave "Übernehmen" disabled.
    taste(f.text(QStringLiteral("Text34")), Qt::Key_Return);
    EXPECT_FALSE(an(f, "Command15")) << "Enter in an empty box does nothing";

    // Lowercase input finds the article; the box then shows the number as stored.
    suche(f, QStringLiteral("wp-2201"));
    // Text37 is the proposed position number and Text38 the quantity with two decimals. Text41 is
    // the price with four decimals, Text36 the rate of the group and Text48 the purchase price.
    const std::pair<const char*, const char*> erwartet[] = {
        {"Text34", "WP-2201"},    {"Text35", "Wärmepumpe 8 kW"},
        {"Text37", "1"},          {"Text38", "1,00"},
        {"Text39", "Stk"},        {"Text40", "98,000"},
        {"Text41", "2.100,0000"}, {"Text42", "0,00"},
        {"Text43", "Heizung"},    {"Text36", "20,00"},
        {"Text44", "4"},          {"Text48", "1240,000"}};
    for (auto [name, wert] : erwartet) EXPECT_EQ(feld(f, name), QString::fromUtf8(wert)) << name;
    EXPECT_EQ(f.textbox(QStringLiteral("RichTextBox4"))->toPlainText(), "inkl. Wandkonsole");
    EXPECT_TRUE(an(f, "Command15"));
    // Both the position price and the list price start at vk because quantity 1 lies below every
    // tier.
    EXPECT_DOUBLE_EQ(zustand().Positionspreis, 2100);
    EXPECT_DOUBLE_EQ(zustand().Listenpreis, 2100);
    // Slot 50000 of GeladeneArtikel holds the looked-up article. Its rate is taken from the group.
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().GeladeneArtikel[50000].steuersatz), 20);

    // An exact number wins over the search ("10" is not "110"); otherwise the search in number, name and
    // EAN; quotes are plain characters.
    suche(f, QStringLiteral("10"));
    // "10" matches Schraube exactly even though Dübel's "110" also contains it.
    EXPECT_EQ(feld(f, "Text35"), "Schraube");
    // A name search, case-insensitive over the umlaut, returns the Dübel's number.
    suche(f, QStringLiteral("dübel"));
    EXPECT_EQ(feld(f, "Text34"), "110");
    suche(f, QStringLiteral("o'reilly-1"));
    EXPECT_EQ(feld(f, "Text34"), "O'REILLY-1");
    EXPECT_EQ(feld(f, "Text43"), "Bücher");
    EXPECT_EQ(feld(f, "Text36"), "10,00");

    // Nothing found: no message, an empty article, "Übernehmen" enabled.
    suche(f, QStringLiteral("gibt's nicht"));
    EXPECT_EQ(feld(f, "Text34"), "");
    EXPECT_EQ(feld(f, "Text35"), "");
    EXPECT_EQ(feld(f, "Text41"), "0,0000");
    EXPECT_EQ(feld(f, "Text40"), "0,000");
    EXPECT_TRUE(an(f, "Command15"));
    // No dialog was recorded, so the miss is silent.
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(Positionen, MengeUndPreisgruppeBestimmenDenPreis) {
    Zavevoz_Zavevozform& f = neuerBeleg();
    suche(f, QStringLiteral("WP-2201"));
    // Each pair is a quantity and the price it charges. 4,99 stays below the first tier, 9,5 stays
    // in tier 1, and returning to 1 goes back to the list price, so every change prices from
    // scratch.
    const std::pair<const char*, const char*> stufen[] = {{"4,99", "2.100,0000"}, {"5", "2.000,0000"},
                                                          {"9,5", "2.000,0000"},  {"10", "1.900,0000"},
                                                          {"20", "2.100,0000"},   {"1", "2.100,0000"}};
    for (auto [m, preis] : stufen) {
        menge(f, QString::fromLatin1(m));
        EXPECT_EQ(feld(f, "Text41"), QString::fromUtf8(preis)) << m;
    }
    menge(f, QStringLiteral("10"));
    // Worked: (2100 − 1900) / 2100 = 9,5238 %, shown with two decimals as 9,52.
    EXPECT_EQ(feld(f, "Text42"), "9,52") << "discount against the list price";
    // Each unreadable or empty quantity plus a keystroke must leave the price of the last readable
    // quantity, 10, at 1.900,0000.
    for (const char* falsch : {"", "2,5,1", "zwei", ","}) {
        f.text(QStringLiteral("Text38"))->setText(QString::fromLatin1(falsch));
        taste(f.text(QStringLiteral("Text38")), Qt::Key_1);
        EXPECT_EQ(feld(f, "Text41"), "1.900,0000") << falsch;
    }

    // Wholesale tier 3 shows three decimals; a dealer price that is missing falls back to the list price.
    Kombinationsfeld* gruppe = f.combo(QStringLiteral("Combo7"));
    // The signal is emitted by hand, as in waehleArt, so the group change is handled.
    gruppe->setCurrentIndex(Grosshandelspreis);
    emit gruppe->activated(Grosshandelspreis);
    menge(f, QStringLiteral("25"));
    // 1234.5678 rounds to three decimals for wholesale tier 3.
    EXPECT_EQ(feld(f, "Text41"), "1.234,568");
    gruppe->setCurrentIndex(Haendlerpreis);
    emit gruppe->activated(Haendlerpreis);
    menge(f, QStringLiteral("2"));
    // 2 lies below the first tier, so the dealer base price hek is charged.
    EXPECT_EQ(feld(f, "Text41"), "1.800,0000");
    menge(f, QStringLiteral("6"));
    // 6 falls in tier 1, and since hek1 is missing it charges the list price.
    EXPECT_EQ(feld(f, "Text41"), "2.100,0000");

    // The tier list: the article's thresholds with the unit and the prices they are charged (a missing tier
    // price charges the list price); a second double-click hides it.
    QWidget* frame4 = f.element(QStringLiteral("Frame4"));
    QMouseEvent doppel(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    // A double-click on the quantity box toggles Frame4. The same event object is sent again later
    // to hide it.
    QApplication::sendEvent(f.text(QStringLiteral("Text38")), &doppel);
    ASSERT_TRUE(frame4->isVisible());
    auto* list2 = f.el<QListWidget>(QStringLiteral("List2"));
    auto* list1 = f.el<QListWidget>(QStringLiteral("List1"));
    // Four rows: the base price and three tiers. List2 holds the thresholds and List1 the prices.
    ASSERT_EQ(list2->count(), 4);
    EXPECT_EQ(list2->item(1)->text(), "ab 5 Stk");
    ASSERT_EQ(list1->count(), 4);
    // With the dealer group still active, the first price is hek (1800) and the last is the
    // missing hek3 shown as 2100.
    EXPECT_EQ(list1->item(0)->text(), "1.800,0000");
    EXPECT_EQ(list1->item(3)->text(), "2.100,0000");
    QApplication::sendEvent(f.text(QStringLiteral("Text38")), &doppel);
    EXPECT_FALSE(frame4->isVisible());

    // A customer discount is taken off the price of the group and tier: never above it.
    gruppe->setCurrentIndex(Kundenpreis);
    emit gruppe->activated(Kundenpreis);
    f.text(QStringLiteral("Text46"))->setText(QStringLiteral("10,00"));
    // The lookup is repeated so the new group and the 10 % customer discount in Text46 apply.
    suche(f, QStringLiteral("WP-2201"));
    // Worked: 2100 × 0,9 = 1890.
    EXPECT_EQ(feld(f, "Text41"), "1.890,0000");
    EXPECT_EQ(feld(f, "Text42"), "10,00");
    EXPECT_EQ(f.rabattfarbe(), Farbe(Rabattfarbe::Rabatt));
    menge(f, QStringLiteral("12"));
    // Worked: 12 reaches tier 2, and 1900 × 0,9 = 1710.
    EXPECT_EQ(feld(f, "Text41"), "1.710,0000");
    // Worked: (2100 − 1710) / 2100 = 18,571 %, shown as 18,57.
    EXPECT_EQ(feld(f, "Text42"), "18,57") << "the discount against the list price, as typed ones are read";

    // Without an article the quantity leaves a typed price alone.
    f.el<QPushButton>(QStringLiteral("Command16"))->click();
    suche(f, QStringLiteral("nichts davon"));
    gibEin(f.text(QStringLiteral("Text41")), QStringLiteral("12,50"));
    menge(f, QStringLiteral("3"));
    EXPECT_EQ(feld(f, "Text41"), "12,50");
    // The typed 12,50 is also the position price held in the state.
    EXPECT_DOUBLE_EQ(zustand().Positionspreis, 12.5);
}

TEST_F(Positionen, SetEinesAnderenProgrammsMitDezimalpunktUndWort) {
    // A set another program stored: a quantity with a decimal point reads as typed, one that is no number
    // is named and listed as stored, never as 0 or dropped.
    OeffnerErsatz bom(StueckListeEnCodieren(), [] { artikelform::StueckListeEnCodieren(); });
    // Builds one component record of another program: the number padded to 50 characters, the name
    // to 150, then the quantity text and further fixed fields taken as given.
    const auto satz = [](const char* nummer, const char* name, const char* menge) {
        return QString::fromUtf8(nummer).leftJustified(50) + QString::fromUtf8(name).leftJustified(150) +
               QString::fromUtf8(menge) + QStringLiteral("000000.000.020") + QString().leftJustified(20) +
               QStringLiteral("000000.35");
    };
    // The raw records are bound as a parameter and written around the program's own encoding.
    datenbank::Verbindung(OeffneDatenbank(Dateien::Artikel))
        .fuehreAus(u"UPDATE artikel SET stueckliste = ? WHERE artikelnummer = 'SET-1'",
                   {satz("KAB-1", "Kabel", "000002.50") + satz("MUF-3", "Muffe", "   fünf  ")});
    Zavevoz_Zavevozform& f = neuerBeleg();
    // The unreadable quantity is named with its position and number, and the test expects exactly
    // one OK.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Position 2 (MUF-3): Menge „fünf“"));
    suche(f, QStringLiteral("SET-1"));
    // Fails if the expected message never came; offeneErwartungen lists the ones still open.
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    // The decimal-point quantity reads as 2,5. The word is listed trimmed as stored, as "fünfx".
    EXPECT_EQ(Zavevoz_Zavevozform::feldtext(f.textbox(QStringLiteral("RichTextBox4"))),
              "Set bestehend aus:\r\n2,5x KAB-1 Kabel\r\nfünfx MUF-3 Muffe\r\n\r\nfür Wandmontage");
}

TEST_F(Positionen, WortStattZahlWirdGenanntUndNieAlsNullGenommen) {
    // Rows another program wrote with a word where a number belongs. An article price "zwölf" (the list
    // price, and the tier 1 price of another): named, the price box stays empty and "Übernehmen" refuses
    // until a price is typed; a secondary service's price "fünf": named, no 0,0000; a payment term's net
    // days "dreißig": named when chosen and when a customer brings it, the due date stays.
    const auto schale = [&](const QString& datei, const char* sql) {
        const Schalenergebnis e = FuehreSqlcipherAus(Datenbankpfad(datei), Datenbankschluessel(datei), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    };
    schale(Dateien::Artikel,
           "UPDATE artikel SET vk = 'zwölf' WHERE artikelnummer = '10';"
           "UPDATE artikel SET vk1 = 'elf' WHERE artikelnummer = '110';");
    schale(Dateien::Global,
           "UPDATE nebenleistungen SET preis = 'fünf' WHERE rowid = (SELECT min(rowid) FROM nebenleistungen);"
           "UPDATE zahlungsbedingungen SET nettotage = 'dreißig' WHERE text = "
           "'Zahlbar innerhalb von 7 Tagen ohne Abzug';");
    // Reloads the global tables so the changed service price and payment term are read. The group
    // table entry is set again after it.
    LadeGlobaleDaten();
    auto& z = zustand();
    z.GeladeneWarengruppen[1] = {QStringLiteral("HEIZ"), QStringLiteral("Heizung"), 20};
    KundeSatz k = kunde(QStringLiteral("70007"), true);
    // The customer's term is the one whose net days now hold a word.
    k.zahlungsbedingungen = QStringLiteral("Zahlbar innerhalb von 7 Tagen ohne Abzug");
    speichereKunden({k});

    Zavevoz_Zavevozform& f = neuerBeleg();
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Der Wert „zwölf“ in „vk“ von Artikel 10 ist keine Zahl"));
    suche(f, QStringLiteral("10"));
    // The price box stays empty rather than showing 0.
    EXPECT_EQ(feld(f, "Text41"), "");
    menge(f, QStringLiteral("2"));
    EXPECT_EQ(feld(f, "Text41"), "") << "no price from the quantity either, and no second message";
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("preis falsch"));
    uebernimm(f);
    // Slot 1 keeps quantity 0, so the refused take-over wrote nothing.
    EXPECT_EQ(ZahlVon(zustand().Positionen[1].menge), 0) << "nothing taken over at 0,00";
    gibEin(f.text(QStringLiteral("Text41")), QStringLiteral("12,00"));
    menge(f, QStringLiteral("3"));
    // A typed price is not replaced when the quantity changes.
    EXPECT_EQ(feld(f, "Text41"), "12,00") << "a typed price stays";
    uebernimm(f);
    EXPECT_EQ(ZahlVon(zustand().Positionen[1].preis), 12);

    // The tier that holds the word: named at its quantity, the base price below it is taken.
    suche(f, QStringLiteral("110"));
    // At quantity 1 the base price 2 is still readable.
    EXPECT_EQ(feld(f, "Text41"), "2,0000");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Der Wert „elf“ in „vk1“ von Artikel 110 ist keine Zahl"));
    menge(f, QStringLiteral("5"));
    // At 5 the tier with the word is reached. It is named once, and the box is emptied instead of
    // showing 0.
    EXPECT_EQ(feld(f, "Text41"), "");
    f.el<QPushButton>(QStringLiteral("Command16"))->click();

    waehleArt(f, Nebenleistung);
    Kombinationsfeld* dienste = f.combo(QStringLiteral("Combo8"));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Der Wert „fünf“ in „preis“ der Nebenleistung"));
    dienste->setCurrentIndex(0);
    emit dienste->activated(0);
    EXPECT_EQ(feld(f, "Text41"), "");
    // No price is carried into the state either.
    EXPECT_EQ(zustand().Positionspreis, 0);
    f.el<QPushButton>(QStringLiteral("Command16"))->click();

    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    Datumsfeld* faellig = f.datum(QStringLiteral("DTPicker3"));
    // A due date is set first so the test can see that it is not recalculated.
    faellig->setDate(QDate(2031, 1, 2));
    Kombinationsfeld* bedingung = f.combo(QStringLiteral("Combo3"));
    // Locates the term by its text. The message names it by its short name.
    const int i = bedingung->findText(QStringLiteral("Zahlbar innerhalb von 7 Tagen ohne Abzug"));
    ASSERT_GE(i, 0);
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Der Wert „dreißig“ in „nettotage“ der Zahlungsbedingung „7 Tage Rechnung“"));
    bedingung->setCurrentIndex(i);
    emit bedingung->activated(i);
    EXPECT_EQ(faellig->date(), QDate(2031, 1, 2)) << "the due date stays";

    f.waehleReiter(Zavevoz_Zavevozform::Allgemein);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("„dreißig“ in „nettotage“"));
    // Entering the customer with Return brings the same term. The word is named again and the due
    // date still stays.
    gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("70007"), Qt::Key_Return);
    EXPECT_EQ(faellig->date(), QDate(2031, 1, 2));
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

TEST_F(Positionen, SetFremdartikelGesperrtUndBestellung) {
    OeffnerErsatz bom(StueckListeEnCodieren(), [] { artikelform::StueckListeEnCodieren(); });
    Zavevoz_Zavevozform& f = neuerBeleg();
    // The set's components are listed before a blank line and the article's own text.
    suche(f, QStringLiteral("SET-1"));
    EXPECT_EQ(Zavevoz_Zavevozform::feldtext(f.textbox(QStringLiteral("RichTextBox4"))),
              "Set bestehend aus:\r\n2x KAB-1 Kabel\r\n0,5x MUF-3 Muffe\r\n\r\nfür Wandmontage");

    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Dieser Artikel ist für den Verkauf gesperrt!"));
    suche(f, QStringLiteral("ALT-1"));
    // The warning's title is checked separately from its text.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Artikel gesperrt");
    EXPECT_EQ(feld(f, "Text35"), "Auslaufmodell") << "filled in all the same";

    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("externer Lieferanten-Artikel!\r\nSoll der"));
    suche(f, QStringLiteral("FR-1"));
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Fremdartikel");
    // Answering Ja clears the flag in the working slot. The block below checks that it was also
    // written to the database.
    EXPECT_EQ(ZahlVon(zustand().GeladeneArtikel[50000].infowert2), 0);
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        EXPECT_EQ(std::get<qint64>(*v.einzelwert(
                      u"SELECT count(*) FROM artikel WHERE artikelnummer = 'FR-1' AND infowert2 = 0")),
                  1);
    }
    suche(f, QStringLiteral("FR-2"));  // articles of an import template are not asked about
    // Only the one expected question for FR-1 was used; FR-2 asked nothing.
    EXPECT_TRUE(dlg().alleVerbraucht());
    // Unloads the form so the next neuerBeleg opens a fresh purchase order.
    Zavevoz_Zavevozform::entlade();

    // A purchase order adds the supplier's number, and the purchase price unless prices go on it and the
    // text is empty.
    zustand().WaehrungsSymbol = QStringLiteral("€");
    Zavevoz_Zavevozform& b = neuerBeleg(Bestellung);
    suche(b, QStringLiteral("WP-2201"));
    EXPECT_EQ(Zavevoz_Zavevozform::feldtext(b.textbox(QStringLiteral("RichTextBox4"))),
              "inkl. Wandkonsole\r\nArt.Nr. Lieferant: L-88\r\nLieferanten-EK: € 1.240,00");
    zustand().PreiseBeiBestellung = 1;
    // Schraube has an empty article text, so with prices on orders only the supplier line, with an
    // empty number, is added.
    suche(b, QStringLiteral("10"));
    EXPECT_EQ(Zavevoz_Zavevozform::feldtext(b.textbox(QStringLiteral("RichTextBox4"))),
              "Art.Nr. Lieferant: ");
    zustand().PreiseBeiBestellung = 0;
    suche(b, QStringLiteral("10"));
    EXPECT_EQ(Zavevoz_Zavevozform::feldtext(b.textbox(QStringLiteral("RichTextBox4"))),
              "Art.Nr. Lieferant: \r\nLieferanten-EK: € 0,00");
}

TEST_F(Positionen, SeriennummerNurBeiLieferndenBelegen) {
    // With this set, only the delivering kinds ask for a serial number on lookup.
    zustand().SNZwang = 1;
    // Walks every kind from Angebot to Reparatur.
    for (qint16 art = Angebot; art <= Reparatur; ++art) {
        Zavevoz_Zavevozform& f = neuerBeleg(art);
        f.text(QStringLiteral("Text47"))->setText(QStringLiteral("SN-0"));
        // The question is expected only for invoices, delivery notes and repairs. The box's
        // current text is offered as the default.
        const bool frage = art == Rechnung || art == Lieferschein || art == Reparatur;
        if (frage) dlg().erwarteEingabe(QStringLiteral("SN-4711"), QStringLiteral("Geräte-Seriennummer"));
        suche(f, QStringLiteral("WP-2201"));
        EXPECT_EQ(feld(f, "Text47"), frage ? "SN-4711" : "SN-0") << art;
        if (frage) {
            const SkriptDialoge::Aufruf e = dlg().aufrufe(SkriptDialoge::Art::Eingabe).back();
            EXPECT_EQ(e.titel, "Seriennummer");
            EXPECT_EQ(e.vorgabe, "SN-0");
        }
        // Each kind needs its own freshly loaded form.
        Zavevoz_Zavevozform::entlade();
    }
    Zavevoz_Zavevozform& f = neuerBeleg(Rechnung);
    f.text(QStringLiteral("Text47"))->setText(QStringLiteral("SN-0"));
    // nullopt answers the question with Cancel.
    dlg().erwarteEingabe(std::nullopt);
    suche(f, QStringLiteral("WP-2201"));
    EXPECT_EQ(feld(f, "Text47"), "") << "Cancel empties the box";
    suche(f, QStringLiteral("nichts davon"));  // no article: no question
}

TEST_F(Positionen, AuswahldialogSuchtDieNummerGenau) {
    Zavevoz_Zavevozform& f = neuerBeleg();
    QString antwort = QStringLiteral("WP-2201");
    int offen = -1;
    // Stands in for the selection dialog. It records the open flag while "shown", empties the
    // working article as the real list does, and sets the answer as the chosen number.
    OeffnerErsatz auswahl(OeffneArtikelauswahl(), [&] {
        offen = zustand().ArtikelauswahlOffen;
        LadeArtikel(Artikelfilter(), 0);  // the dialog's list empties the working article
        zustand().GewaehlteArtikelnummer = antwort;
    });
    auto* knopf = f.el<QToolButton>(QStringLiteral("Command9"));
    knopf->click();
    EXPECT_EQ(offen, 1);
    // The open flag is reset after the dialog, and ArtikelnummerAusAuswahl ends at 0 as well.
    EXPECT_EQ(zustand().ArtikelauswahlOffen, 0);
    EXPECT_EQ(zustand().ArtikelnummerAusAuswahl, 0);
    EXPECT_EQ(feld(f, "Text35"), "Wärmepumpe 8 kW");

    // Cancelled: the entry area and its article stay.
    antwort.clear();
    knopf->click();
    EXPECT_EQ(feld(f, "Text34"), "WP-2201");
    // The entry area and the working article come back even though the dialog emptied slot 50000.
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().GeladeneArtikel[50000].vk), 2100);

    // A number picked is looked up exactly, never searched.
    antwort = QStringLiteral("Schraub");
    knopf->click();
    // "Schraub" matches nothing exactly, so the search that would find Schraube is not used.
    EXPECT_EQ(feld(f, "Text34"), "");
}

TEST_F(Positionen, PositionsartenUndNebenleistungen) {
    Zavevoz_Zavevozform& f = neuerBeleg();
    suche(f, QStringLiteral("WP-2201"));
    // Switching to a secondary service after an article lookup hides the article controls and
    // shows Combo8.
    waehleArt(f, Nebenleistung);
    EXPECT_EQ(f.el<QLabel>(QStringLiteral("Label42"))->text(), "Nebenleistungen");
    for (const char* n : {"Text34", "Command9", "Text38", "Text39", "Text40", "Text42", "Text43", "Text44",
                          "Text47", "Label46", "Label52"})
        EXPECT_FALSE(sichtbar(f, n)) << n;
    for (const char* n : {"Combo8", "Command39", "Text41", "Text36", "Label49", "Label44", "Text35",
                          "RichTextBox4", "Text37"})
        EXPECT_TRUE(sichtbar(f, n)) << n;
    waehleArt(f, Stammartikel);
    EXPECT_TRUE(sichtbar(f, "Text34"));
    EXPECT_FALSE(sichtbar(f, "Combo8"));
    // The article quantity survives the trip through the service kind.
    EXPECT_EQ(feld(f, "Text38"), "1,00") << "hidden fields keep their contents";
    EXPECT_EQ(feld(f, "Text34"), "WP-2201");

    // A secondary service: its price and rate, quantity 1, discount 0; stored as "SPED" with quantity 1.
    f.el<QPushButton>(QStringLiteral("Command16"))->click();
    waehleArt(f, Nebenleistung);
    // The next position number is proposed on switching.
    EXPECT_EQ(feld(f, "Text37"), "1") << "a number is proposed";
    Kombinationsfeld* dienste = f.combo(QStringLiteral("Combo8"));
    dienste->setCurrentIndex(0);
    emit dienste->activated(0);
    EXPECT_EQ(feld(f, "Text35"), "Post Paket Inland bis 2 kg");
    EXPECT_EQ(feld(f, "Text41"), "4,9000");
    EXPECT_EQ(feld(f, "Text36"), "20,00");
    EXPECT_EQ(feld(f, "Text38"), "1");
    EXPECT_EQ(feld(f, "Text42"), "0");
    EXPECT_TRUE(an(f, "Command15"));
    // The quantity box is hidden for a service. A 7 typed there is ignored and stored as 1.
    f.text(QStringLiteral("Text38"))->setText(QStringLiteral("7"));  // hidden: a service counts once
    uebernimm(f);
    const PositionSatz& sped = zustand().Positionen[1];
    EXPECT_EQ(sped.artikelnummer, "SPED");
    EXPECT_EQ(sped.art, Nebenleistung);
    EXPECT_DOUBLE_EQ(ZahlVon(sped.menge), 1);
    EXPECT_DOUBLE_EQ(ZahlVon(sped.preis), 4.9);
    EXPECT_DOUBLE_EQ(ZahlVon(sped.steuer), 20);
    // After each take-over the kind box returns to articles.
    EXPECT_EQ(f.combo(QStringLiteral("Combo5"))->currentIndex(), Stammartikel) << "back to articles";

    // A text line: only description, text and number; "Übernehmen" at once; no price, no rate. The focus
    // moves to the description.
    waehleArt(f, Textposition);
    EXPECT_EQ(f.focusWidget(), f.text(QStringLiteral("Text35")));
    EXPECT_EQ(f.el<QLabel>(QStringLiteral("Label42"))->text(), "");
    for (const char* n : {"Text34", "Combo8", "Text41", "Text36", "Text38", "Command39"})
        EXPECT_FALSE(sichtbar(f, n)) << n;
    EXPECT_TRUE(an(f, "Command15"));
    // Slot 1 is taken, so number 2 is proposed.
    EXPECT_EQ(feld(f, "Text37"), "2");
    f.text(QStringLiteral("Text35"))->setText(QStringLiteral("Inbetriebnahme durch Herrn Gruber"));
    // A leftover position price must not reach the text line.
    zustand().Positionspreis = 99;
    uebernimm(f);
    const PositionSatz& t = zustand().Positionen[2];
    EXPECT_EQ(t.artikelnummer, "TEXT");
    EXPECT_DOUBLE_EQ(ZahlVon(t.menge), 1);
    EXPECT_DOUBLE_EQ(ZahlVon(t.preis), 0);
    EXPECT_DOUBLE_EQ(ZahlVon(t.steuer), 0);
    EXPECT_EQ(t.artikelbezeichnung, "Inbetriebnahme durch Herrn Gruber");

    // The kind box takes no typing: a letter, Shift or Ctrl alone in it types nothing and keeps the kind.
    waehleArt(f, Textposition);
    // Shift and Ctrl carry no text. "t" is the one key that would type a character.
    for (int k : {int(Qt::Key_T), int(Qt::Key_Shift), int(Qt::Key_Control)})
        taste(f.combo(QStringLiteral("Combo5"))->lineEdit(), k,
              k == Qt::Key_T ? QStringLiteral("t") : QString());
    EXPECT_EQ(f.combo(QStringLiteral("Combo5"))->currentIndex(), Textposition);
    EXPECT_FALSE(sichtbar(f, "Text34"));
}

TEST_F(Positionen, UebernehmenPrueftUndFuelltDenErstenFreienPlatz) {
    auto& z = zustand();
    Zavevoz_Zavevozform& f = neuerBeleg();
    // The order and delivery dates are copied into the position on take-over.
    setzeDatumWert(f, "DTPicker1", QDate(2025, 3, 3));
    setzeDatumWert(f, "DTPicker2", QDate(2025, 3, 5));
    suche(f, QStringLiteral("WP-2201"));
    // Worked: 2,5 × 2100 = 5250, the 5.250,0000 shown in Text45.
    menge(f, QStringLiteral("2,5"));
    f.text(QStringLiteral("Text47"))->setText(QStringLiteral("SN1"));
    uebernimm(f);
    ASSERT_TRUE(dlg().aufzeichnung().empty());
    const PositionSatz& p = z.Positionen[1];
    EXPECT_DOUBLE_EQ(ZahlVon(p.menge), 2.5);
    EXPECT_DOUBLE_EQ(ZahlVon(p.preis), 2100);
    EXPECT_DOUBLE_EQ(ZahlVon(p.normalpreis), 2100);
    EXPECT_DOUBLE_EQ(ZahlVon(p.einkaufspreis), 1240);
    EXPECT_DOUBLE_EQ(ZahlVon(p.steuer), 20);
    // The proposed number 1 from Text37 becomes the position number.
    EXPECT_EQ(p.dbPosition, 1);
    EXPECT_EQ(p.einheit, "Stk");
    EXPECT_EQ(p.seriennummer, "SN1");
    EXPECT_EQ(p.artikeltext, "inkl. Wandkonsole");
    // The document number in Text15 is stored with the position.
    EXPECT_EQ(p.auftragsnummer, feld(f, "Text15"));
    EXPECT_EQ(p.lieferdatum.datum(), QDate(2025, 3, 5));
    EXPECT_EQ(p.auftragsdatum.datum(), QDate(2025, 3, 3));
    // "lagergebucht" was not ticked, so the position is not booked.
    EXPECT_FALSE(p.aktiv.ja());
    EXPECT_EQ(p.auftragsart, Rechnung);
    // After a take-over the entry boxes are empty and "Übernehmen" is disabled until the next
    // lookup.
    for (const char* leer : {"Text34", "Text35", "Text37", "Text38", "Text41", "Text42", "Text36"})
        EXPECT_EQ(feld(f, leer), "") << leer;
    EXPECT_FALSE(an(f, "Command15"));
    EXPECT_EQ(f.ListView1()->zeilen(), 1);
    EXPECT_EQ(feld(f, "Text45"), "5.250,0000");
    EXPECT_EQ(z.BelegGeaendert, 1);

    // The checks in their order; the first that fails tells and keeps the entry.
    struct Fall {
        // One field per box in the order they are checked, plus the message expected to open the
        // refusal.
        const char *steuer, *pos, *menge, *preis, *rabatt, *ek, *meldung;
    };
    // Each case makes every box before the one at fault valid, so the first failing check decides.
    // "x" marks boxes that are never reached. Position numbers 0 and 40000 are refused, and so is
    // a quantity of 0.
    const Fall faelle[] = {
        {"", "", "x", "x", "x", "x", "steuer falsch"},
        {"20", "", "x", "x", "x", "x", "position falsch"},
        {"20", "0", "1", "1", "1", "1", "position falsch"},
        {"20", "40000", "1", "1", "1", "1", "position falsch"},
        {"20", "2", "2,5,1", "1", "1", "1", "menge falsch"},
        {"20", "2", "zwei", "1", "1", "1", "menge falsch"},
        {"20", "2", "0", "1", "1", "1", "menge falsch"},
        {"20", "2", "1", "", "1", "1", "preis falsch"},
        {"20", "2", "1", "1", "10 %", "1", "rabatt falsch"},
        {"20", "2", "1", "1", "", "billig", "einkaufspreis falsch"},
    };
    for (const Fall& c : faelle) {
        // A fresh lookup of "10" before every case restores valid boxes.
        suche(f, QStringLiteral("10"));
        for (auto [name, wert] : {std::pair{"Text36", c.steuer},
                                  {"Text37", c.pos},
                                  {"Text38", c.menge},
                                  {"Text41", c.preis},
                                  {"Text42", c.rabatt},
                                  {"Text48", c.ek}})
            f.text(QString::fromLatin1(name))->setText(QString::fromUtf8(wert));
        // The discount as the user types it (a discount the price box computed is taken with the price).
        if (qstrcmp(c.meldung, "rabatt falsch") == 0)
            emit f.text(QStringLiteral("Text42"))->textEdited(f.text(QStringLiteral("Text42"))->text());
        dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromLatin1(c.meldung));
        uebernimm(f);
        const SkriptDialoge::Aufruf m = dlg().aufrufe(SkriptDialoge::Art::Meldung).back();
        // The box at fault is named with what it takes (a quantity of 0 is a number the box takes).
        EXPECT_TRUE(m.text.startsWith(QString::fromLatin1(c.meldung))) << m.text.toStdString();
        // The "Das Feld nimmt" hint is expected in every case except quantity 0 with position 2,
        // because 0 is a number the box takes.
        EXPECT_EQ(m.text.contains(QStringLiteral("Das Feld nimmt")),
                  qstrcmp(c.menge, "0") != 0 || c.pos[0] != '2')
            << m.text.toStdString();
        EXPECT_EQ(m.titel, dialoge::programmname()) << "the program's title";
        EXPECT_EQ(m.symbol, dialoge::Symbol::Keins);
        // The entry stays and no row is added after any refusal.
        EXPECT_EQ(feld(f, "Text34"), "10") << c.meldung;
        EXPECT_TRUE(an(f, "Command15"));
        EXPECT_EQ(f.ListView1()->zeilen(), 1);
    }
    // An empty discount is accepted as 0.
    suche(f, QStringLiteral("10"));
    f.text(QStringLiteral("Text42"))->clear();
    uebernimm(f);
    // Slot 2, the first free slot after the earlier take-over, gets the article.
    EXPECT_EQ(z.Positionen[2].artikelnummer, "10");
    // The number 2 proposed by the lookup is used.
    EXPECT_EQ(z.Positionen[2].dbPosition, 2);
}

TEST_F(Positionen, ZweitausendPositionenSindVoll) {
    auto& z = zustand();
    Zavevoz_Zavevozform& f = neuerBeleg();
    // A slot with a quantity and a position number counts as taken, so all 2000 are full.
    for (int i = 1; i <= 2000; ++i) {
        z.Positionen[i].dbPosition = qint16(i);
        z.Positionen[i].menge = 1;
        z.Positionen[i].artikelnummer = QStringLiteral("A%1").arg(i);
    }
    suche(f, QStringLiteral("WP-2201"));
    // Asks for number 2001 while no slot is free.
    f.text(QStringLiteral("Text37"))->setText(QStringLiteral("2001"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("bereits 2000 Positionen"));
    uebernimm(f);
    EXPECT_EQ(feld(f, "Text34"), "WP-2201") << "the entry stays";
    EXPECT_TRUE(an(f, "Command15"));
    // The first, middle and last slot are checked to show that no entry was overwritten.
    for (int i : {1, 1000, 2000}) EXPECT_EQ(z.Positionen[i].artikelnummer, QStringLiteral("A%1").arg(i));

    // A free slot in the middle is taken first.
    z.Positionen[1000].menge = 0;
    z.Positionen[1000].dbPosition = 0;
    // The entry kept from the refusal is taken over without a new lookup.
    uebernimm(f);
    EXPECT_EQ(z.Positionen[1000].artikelnummer, "WP-2201");
    // The slot keeps the typed number 2001, not its index.
    EXPECT_EQ(z.Positionen[1000].dbPosition, 2001);
}

TEST_F(Positionen, BearbeitenVerschiebenUndAuswaehlen) {
    auto& z = zustand();
    const QString n = QStringLiteral("RE-300");
    // Position numbers 1, 3 and 4, with a gap at 2.
    std::vector<PositionSatz> p = {position(n, 1, QStringLiteral("WP-2201"), 1, 1890, 20),
                                   position(n, 3, QStringLiteral("10"), 50, 1.2, 20),
                                   position(n, 4, QStringLiteral("110"), 20, 2, 20)};
    // Booked, and priced at 1890 against a normal price of 2100. Editing later shows this as a
    // 10,00 discount.
    p[0].normalpreis = 2100;
    p[0].aktiv = 1;
    p[0].einkaufspreis = 1240;
    p[1].lieferdatum = DatumZeit::aus(QDate(2025, 4, 1));
    speichere({beleg(n, Rechnung)}, p);
    speichereKunden({kunde(QStringLiteral("10001"), true)});
    // With these two set, lade() opens the stored document instead of a new one.
    z.DatensatzBearbeiten = 1;
    z.GewaehlteZavevozsnummer = n;
    Zavevoz_Zavevozform& f = lade();
    f.waehleReiter(Zavevoz_Zavevozform::Positionen);
    ASSERT_EQ(f.ListView1()->zeilen(), 3);

    // Selecting a row shows its delivery date and enables the row buttons.
    klicke(f, 1);
    // Row 1 is the position numbered 3, an article "10" with a delivery date of its own.
    EXPECT_EQ(z.MarkiertePositionsnummer, 3);
    EXPECT_EQ(z.MarkierteArtikelnummer, "10");
    EXPECT_EQ(f.datum(QStringLiteral("DTPicker5"))->date(), QDate(2025, 4, 1));
    for (const char* n2 : {"Command10", "Command12", "Command13", "Command14", "DTPicker5"})
        EXPECT_TRUE(an(f, n2)) << n2;

    // "Pos +" on 3 beside a 4 gives two 4s; the list keeps its order and the buttons wait for a new click.
    f.el<QPushButton>(QStringLiteral("Command12"))->click();
    EXPECT_EQ(f.ListView1()->text(1, QStringLiteral("Pos.")), "4");
    EXPECT_EQ(f.ListView1()->text(2, QStringLiteral("Pos.")), "4");
    // The row buttons stay disabled until a new click selects a row.
    EXPECT_FALSE(an(f, "Command12"));
    klicke(f, 1);
    // Command13 is "Pos -". Two of them take the row from 4 down to 2, the value slot 2 holds.
    f.el<QPushButton>(QStringLiteral("Command13"))->click();
    klicke(f, 1);
    f.el<QPushButton>(QStringLiteral("Command13"))->click();
    EXPECT_EQ(z.Positionen[2].dbPosition, 2);
    klicke(f, 0);
    f.el<QPushButton>(QStringLiteral("Command13"))->click();
    // "Pos -" does not go below 1.
    EXPECT_EQ(z.Positionen[1].dbPosition, 1) << "1 stays";

    // Editing a booked position: back into the entry area, booked, set A locked until the take-over.
    klicke(f, 0, true);
    EXPECT_TRUE(f.check(QStringLiteral("Check8"))->isChecked());
    EXPECT_EQ(feld(f, "Text34"), "WP-2201");
    EXPECT_EQ(feld(f, "Text37"), "1");
    // An edited position shows its quantity with three decimals.
    EXPECT_EQ(feld(f, "Text38"), "1,000");
    EXPECT_EQ(feld(f, "Text41"), "1.890,0000");
    EXPECT_EQ(feld(f, "Text42"), "10,00");
    EXPECT_EQ(feld(f, "Text43"), "Heizung");
    // The position moves into the entry area and its slot is freed, including its kind.
    EXPECT_EQ(ZahlVon(z.Positionen[1].menge), 0) << "the slot is free";
    EXPECT_EQ(z.Positionen[1].auftragsart, 0);
    // While a position is in the entry area, the list, the other row buttons and the article
    // lookup are locked.
    for (const char* aus : {"ListView1", "Command16", "Command14", "Command1", "Command2", "Command20",
                            "Command25", "Text8", "Text34", "Text38", "Text36", "Command10", "Frame1"})
        EXPECT_FALSE(an(f, aus)) << aus;
    for (const char* offen : {"Command15", "Text41", "Text42", "Text37", "Text48", "Text47"})
        EXPECT_TRUE(an(f, offen)) << offen;
    gibEin(f.text(QStringLiteral("Text41")), QStringLiteral("1800"));
    uebernimm(f);
    EXPECT_EQ(z.Positionen[1].artikelnummer, "WP-2201");
    EXPECT_TRUE(z.Positionen[1].aktiv.ja()) << "still booked";
    EXPECT_DOUBLE_EQ(ZahlVon(z.Positionen[1].preis), 1800);
    // The take-over back into slot 1 keeps the normal price of 2100 next to the new 1800.
    EXPECT_DOUBLE_EQ(ZahlVon(z.Positionen[1].normalpreis), 2100);
    for (const char* wieder : {"ListView1", "Text8", "Text34", "Text38", "Command1", "Command10"})
        EXPECT_TRUE(an(f, wieder)) << wieder;
    // No row is selected after the take-over, so "Position bearbeiten" is disabled.
    EXPECT_FALSE(an(f, "Command14"));

    // "Verwerfen" empties the entry area and unticks "lagergebucht".
    suche(f, QStringLiteral("10"));
    // The tick is set by hand so that Verwerfen has something to clear.
    f.check(QStringLiteral("Check8"))->setChecked(true);
    f.el<QPushButton>(QStringLiteral("Command16"))->click();
    EXPECT_EQ(feld(f, "Text34"), "");
    EXPECT_FALSE(f.check(QStringLiteral("Check8"))->isChecked());
    EXPECT_EQ(feld(f, "Text48"), "0,000") << "the purchase price of the last lookup stays";
    Zavevoz_Zavevozform::entlade();

    // A closed document: a row click enables only "Position bearbeiten".
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        // Marks every document as closed before the form is loaded again.
        v.fuehreAus(u"UPDATE zavevoz SET aktiv = 1");
    }
    z.DatensatzBearbeiten = 1;
    z.GewaehlteZavevozsnummer = n;
    Zavevoz_Zavevozform& g = lade();
    g.waehleReiter(Zavevoz_Zavevozform::Positionen);
    klicke(g, 1);
    // On a closed document only "Position bearbeiten" follows a row click.
    EXPECT_TRUE(an(g, "Command14"));
    for (const char* aus : {"Command10", "Command12", "Command13", "DTPicker5"})
        EXPECT_FALSE(an(g, aus)) << aus;
}

TEST_F(Positionen, ArtikelOhneBekannteWarengruppeBehaeltSeinenSteuersatz) {
    // No group, with a rate of its own.
    ArtikelSatz ohne = artikel(QStringLiteral("GUT-1"), QStringLiteral("Gutschein"), 50);
    ohne.steuersatz = 10;
    ArtikelSatz fremd = artikel(QStringLiteral("ALT-9"), QStringLiteral("Altbestand"), 5);
    // A group code that matches no loaded group.
    fremd.warengruppe = QStringLiteral("XXXX");
    fremd.steuersatz = 20;
    testdaten::speichereArtikel({ohne, fremd});
    Zavevoz_Zavevozform& f = neuerBeleg();
    // After an article of a known group, so that nothing of it is left over.
    suche(f, QStringLiteral("O'REILLY-1"));
    EXPECT_EQ(feld(f, "Text36"), "10,00");
    for (const auto& [nummer, satz] : {std::pair{"GUT-1", "10,00"}, std::pair{"ALT-9", "20,00"}}) {
        suche(f, QString::fromLatin1(nummer));
        EXPECT_EQ(feld(f, "Text36"), QString::fromLatin1(satz)) << nummer;
        // Neither article shows a group name; each keeps its own rate.
        EXPECT_EQ(feld(f, "Text43"), "") << nummer;
    }
    suche(f, QStringLiteral("GUT-1"));
    uebernimm(f);
    // The article's own rate reaches both the stored position and the working slot.
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().Positionen[1].steuer), 10);
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().GeladeneArtikel[50000].steuersatz), 10);
}

TEST_F(Positionen, PositionsartOeffnetSichAufEinenKlickAufIhrenText) {
    Zavevoz_Zavevozform& f = neuerBeleg();
    QApplication::processEvents();
    Kombinationsfeld* art = f.combo(QStringLiteral("Combo5"));
    QWidget* text = art->lineEdit();
    // Presses inside the combo's text field, near its left edge.
    const QPointF p(5, text->height() / 2.0);
    QMouseEvent druck(QEvent::MouseButtonPress, p, text->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(text, &druck);
    // The press alone opens the list as a popup.
    QWidget* liste = QApplication::activePopupWidget();
    ASSERT_NE(liste, nullptr) << "the list opens";
    // The release of the same click reaches the open list (which holds the mouse): it stays open.
    const QPointF los = liste->mapFromGlobal(text->mapToGlobal(p));
    QMouseEvent loslassen(QEvent::MouseButtonRelease, los, text->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(liste, &loslassen);
    QApplication::processEvents();
    EXPECT_TRUE(art->view()->isVisible());
    EXPECT_TRUE(f.focusWidget() == art || f.focusWidget() == art->lineEdit()) << "the list has the focus";
    // Closes the popup so no open list is left for later tests.
    art->hidePopup();
}

// Flags another program stored as -1 (its yes): an article without discount is charged its list price under a
// customer discount, a blocked article warns; a price stored as text is the price it reads as.
TEST_F(Positionen, ArtikelmerkmaleAlsMinusEinsUndPreisAlsText) {
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        // vk is written as text with a decimal comma. The tests read it as 1,84.
        v.fuehreAus(u"UPDATE artikel SET keinrabatt = -1, vk = '1,84' WHERE artikelnummer = 'WP-2201'");
        v.fuehreAus(u"UPDATE artikel SET gesperrt = -1 WHERE artikelnummer = 'ALT-1'");
    }
    Zavevoz_Zavevozform& f = neuerBeleg();
    f.text(QStringLiteral("Text46"))->setText(QStringLiteral("10,00"));
    suche(f, QStringLiteral("WP-2201"));
    // keinrabatt set to −1 counts as yes: the 10 % customer discount in Text46 is not taken off.
    EXPECT_EQ(feld(f, "Text41"), "1,8400") << "no discount on an article without discount";
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Dieser Artikel ist für den Verkauf gesperrt!"));
    suche(f, QStringLiteral("ALT-1"));
    // gesperrt set to −1 counts as yes as well: the blocked warning was shown once.
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}
