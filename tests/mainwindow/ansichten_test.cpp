// The customer and the article view of the main window, driven through their real controls offscreen.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

#include "core/steuerelemente.h"
#include "hauptformfixture.h"
#include "mainwindow/artikelliste.h"
#include "mainwindow/kundenliste.h"

using namespace hauptformtest;

// Fixture for the customer and article views: short accessors over controls found by object name,
// used on top of HauptformFixture's window, shared state and data files.
class AnsichtenTest : public HauptformFixture {
  protected:
    // The article view's side list with "Alle Artikel" and one entry per product group; the cast
    // assumes the element "List3" is a QListWidget.
    QListWidget* list3() { return static_cast<QListWidget*>(element("List3")); }
    QCheckBox* check(const char* name) { return static_cast<QCheckBox*>(element(name)); }
    // Text of status bar panel p; these tests read panel 3 for the row count ("2 Kunden") and
    // panel 4 for the fill level ("0% Auslastung").
    QString panel(int p) { return fenster().StatusBar1()->panel(p)->text(); }
    // Article numbers of the article rows, in list order.
    QStringList artikelnummern() {
        // Group header rows carry "0" in column 0, so they are skipped and only real article rows
        // add their column-1 number; an empty list gives an empty result.
        QStringList r;
        for (int i = 0; i < liste()->zeilen(); ++i)
            if (liste()->text(i) != u"0") r << liste()->text(i, 1);
        return r;
    }
};

// ---------------------------------------------------------------- Kunden

TEST_F(AnsichtenTest, KundenansichtStelltDasFensterUm) {
    // A document, an article and a customer selection, a descending sort and a search text are
    // preset, then Command12 switches to the customer view, so the checks show which of them the
    // switch clears and which it keeps.
    auto& z = zustand();
    speichereKunden({kunde("10001", "Bauer GmbH"), kunde("10002", "Ärztekammer", 1)});
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-1");
    z.GewaehlteArtikelnummer = QStringLiteral("A-1");
    z.GewaehlteKundennummer = QStringLiteral("10001");
    z.SortierungAbsteigend = 1;
    fenster().Text1()->setText("abc");
    knopf("Command12")->click();

    EXPECT_EQ(z.AktuelleListenansicht, Kundenliste);
    EXPECT_EQ(z.AktuellerListenfilter, Standard);
    // While a view is shown its own button is disabled and the documents view button Command1 is
    // enabled again.
    EXPECT_FALSE(knopf("Command12")->isEnabled());
    EXPECT_TRUE(knopf("Command1")->isEnabled());
    EXPECT_EQ(knopf("Command15")->text(), "Nur Lieferanten");
    EXPECT_EQ(knopf("Command16")->text(), "Alle Kunden");
    // In this view the sort box holds twelve entries, the last being "Gesamtumsatz", and starts
    // with no text.
    EXPECT_EQ(fenster().Combo3()->count(), 12);
    EXPECT_EQ(fenster().Combo3()->itemText(11), "Gesamtumsatz");
    EXPECT_EQ(fenster().Combo3()->text(), "");
    EXPECT_EQ(static_cast<QLabel*>(element("Label1"))->text(), "Alle Aufträge dieses Kunden:");
    EXPECT_EQ(static_cast<QLabel*>(element("Label8"))->text(), "Zavevozsadresse:");
    // The detail text box gets the fixed layout width 5000 here; the article view gives it the
    // main list's width instead.
    EXPECT_EQ(fenster().lage().value("RichTextBox1").width(), 5000);
    // The article view's controls (side list, Combo1, Combo5, Check1) are hidden in the customer
    // view.
    EXPECT_TRUE(element("List3")->isHidden());
    EXPECT_TRUE(fenster().Combo1()->isHidden());
    EXPECT_TRUE(fenster().Combo5()->isHidden());
    EXPECT_TRUE(element("Check1")->isHidden());
    // The switch empties the search box, so the list is not filtered by "abc".
    EXPECT_EQ(fenster().Text1()->text(), "");
    EXPECT_EQ(liste()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    EXPECT_EQ(z.GewaehlteArtikelnummer, "");
    EXPECT_EQ(z.GewaehlteKundennummer, "10001") << "left as it is";
    EXPECT_EQ(z.SortierungAbsteigend, 1) << "the direction of the previous view stays";

    // Rows follow table order, with the customer number as column 0's text.
    EXPECT_EQ(spalte(0), (QStringList{"10001", "10002"})) << "table order, the number as the row's text";
    EXPECT_EQ(panel(3), "2 Kunden");
    EXPECT_EQ(panel(4), "0% Auslastung");
    // The detail list ListView3 is set up with twelve columns: column 6 is the payment date and
    // column 11 is 1100 twips wide.
    const auto& detail = fenster().ListView3()->inhalt()->spalten();
    ASSERT_EQ(detail.size(), 12u);
    EXPECT_EQ(detail[6].beschriftung, "Zahldatum");
    EXPECT_EQ(detail[11].breiteTwips, 1100);
}

// Customer search over invoice and delivery fields, including characters that have a meaning in
// SQL LIKE patterns.
TEST_F(AnsichtenTest, KundensucheUeberRechnungsUndLieferadresse) {
    KundeSatz a = kunde("10001", "Bauer GmbH");
    a.lieferort = QStringLiteral("Leoben");
    KundeSatz b = kunde("10002", "O'Brien & Co", 1);
    KundeSatz c = kunde("10003", "100% Holz_Bau", 1);
    KundeSatz d = kunde("10004", "100 Holz Bau");
    d.telefon2 = QStringLiteral("0316 leob");
    speichereKunden({a, b, c, d});
    knopf("Command12")->click();
    QLineEdit* suche = fenster().Text1();

    // Each pair is a search text and the customer numbers expected after a refresh, in table
    // order.
    const std::pair<const char*, QStringList> faelle[] = {
        {"LEOB", {"10001", "10004"}},                  // delivery town and second phone, case ignored
        {"le", {"10001", "10002", "10003", "10004"}},  // two characters search nothing
        {"O'Br", {"10002"}},                           // an apostrophe is a character like any other
        {"0% H", {"10003"}},                           // % and _ match themselves
        {"z_B", {"10003"}},
        {"10003", {"10003"}},
    };
    // Each search takes effect through a list refresh; the streamed text names the case that
    // fails.
    for (const auto& [text, erwartet] : faelle) {
        suche->setText(QString::fromUtf8(text));
        fenster().AktualisiereListe();
        EXPECT_EQ(spalte(0), erwartet) << text;
    }

    // "Nur Lieferanten": the suppliers; the list refresh empties the box first.
    suche->setText("Bauer");
    // Command15 "Nur Lieferanten" empties the search box before its refresh, so "Bauer" does not
    // narrow the result: 10002 and 10003, the records built with 1 as third argument, are left.
    knopf("Command15")->click();
    EXPECT_EQ(spalte(0), (QStringList{"10002", "10003"}));
    EXPECT_EQ(suche->text(), "");
    // Without the emptying, the filter narrows every hit.
    Kundenauswahl auswahl{QStringLiteral("Bau"), Alternativ, QString(), 0};
    LadeKunden(KundenfilterFuer(auswahl), QString());
    ASSERT_EQ(zustand().AnzahlKunden, 1);
    // With one customer loaded, it is read from index 1 of GeladeneKunden.
    EXPECT_EQ(zustand().GeladeneKunden[1].kundennummer, "10003");
    // Command16 "Alle Kunden" brings all four customers back.
    knopf("Command16")->click();
    EXPECT_EQ(spalte(0).size(), 4);
}

// The sort field is set in shared state; the refresh sorts by it and shows the matching entry in
// Combo3.
TEST_F(AnsichtenTest, KundensortierungNachSpaltenkopf) {
    KundeSatz a = kunde("3", "Zeller"), b = kunde("1", "ärztekammer"), c = kunde("2", "Bauer");
    a.preisgruppe = 1;
    b.preisgruppe = 3;
    c.preisgruppe = 0;
    a.gesamtumsatz = 1234.5;
    b.gesamtumsatz = 20;
    c.gesamtumsatz = 300;
    speichereKunden({a, b, c});
    knopf("Command12")->click();
    auto& z = zustand();

    // Price groups 0, 1 and 3 belong to customers 2, 3 and 1, so ascending gives 2, 3, 1 and
    // descending 1, 3, 2.
    z.Sortierspalte = QStringLiteral("PG");
    fenster().AktualisiereListe();
    EXPECT_EQ(fenster().Combo3()->text(), "Preisgruppe");
    EXPECT_EQ(spalte(0), (QStringList{"2", "3", "1"}));
    z.SortierungAbsteigend = 1;
    fenster().AktualisiereListe();
    EXPECT_EQ(spalte(0), (QStringList{"1", "3", "2"}));
    // The direction is set back so the following sorts run ascending.
    z.SortierungAbsteigend = 0;

    // "ärztekammer", "Bauer", "Zeller" must come out as 1, 2, 3: the umlaut sorts with a, and the
    // lower-case first letter is not moved behind capitals.
    z.Sortierspalte = QStringLiteral("Firma");
    fenster().AktualisiereListe();
    EXPECT_EQ(spalte(0), (QStringList{"1", "2", "3"})) << "German order, case ignored";
    z.Sortierspalte = QStringLiteral("UID");  // no entry of the box: taken as its text all the same
    fenster().AktualisiereListe();
    EXPECT_EQ(fenster().Combo3()->text(), "UID");
    // Turnovers 20, 300 and 1234.5 belong to customers 1, 2 and 3, so an ascending numeric sort
    // gives 1, 2, 3; comparing the texts would put "1234,5" before "20".
    z.Sortierspalte = QStringLiteral("Umsatz");
    fenster().AktualisiereListe();
    EXPECT_EQ(spalte(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(spalte(13), (QStringList{"20", "300", "1234,5"})) << "plain numbers";
    EXPECT_EQ(spalte(12), (QStringList{"3", "0", "1"}));
}

// Column widths from Kundenlistenspalten for a given list width and cost switch, then the switch
// acting on a loaded list.
TEST_F(AnsichtenTest, KundenspaltenBreiteUndKostenschalter) {
    // A 16000-twip list gives column 1 a width of 1600 twips and a 15600-twip list 2500; both
    // values are fixed by these checks.
    EXPECT_EQ(Kundenlistenspalten(16000, false)[1].breiteTwips, 1600);
    EXPECT_EQ(Kundenlistenspalten(15600, false)[1].breiteTwips, 2500);
    // Column 13, the turnover, is 800 wide and column 12, the price group, centred; with the cost
    // switch on, column 13 gets width 0.
    EXPECT_EQ(Kundenlistenspalten(16000, false)[13].breiteTwips, 800);
    EXPECT_EQ(Kundenlistenspalten(16000, false)[12].ausrichtung, Qt::AlignHCenter);
    EXPECT_EQ(Kundenlistenspalten(16000, true)[13].breiteTwips, 0);

    KundeSatz k = kunde("1", "Bauer");
    k.gesamtumsatz = 99.9;
    speichereKunden({k});
    knopf("Command12")->click();
    // Turnover 99.9 is shown with a decimal comma.
    EXPECT_EQ(liste()->text(0, 13), "99,9");
    // Check4 is the cost switch: clicking it hides section 13 and also blanks its text.
    fenster().Check4()->click();
    EXPECT_TRUE(liste()->header()->isSectionHidden(13));
    EXPECT_EQ(liste()->text(0, 13), "") << "a hidden cost figure is not in the list (print, CSV)";
}

// A name stored with a decomposed "ü" by another program's import is found by the search typed composed, and
// the other way round.
TEST_F(AnsichtenTest, BeideUnicodeFormenWerdenGefunden) {
    // The first name writes ä and ü as base letter plus combining diaeresis (U+0308); the third
    // uses the precomposed letters.
    speichereKunden({kunde("10001", QStringLiteral("Ba\u0308ckerei Mu\u0308ller")),
                     kunde("10002", "Bauer GmbH"), kunde("10003", QStringLiteral("Müller & Söhne"))});
    knopf("Command12")->click();
    // "Müller" typed composed must match both the decomposed row 10001 and the composed row 10003,
    // but not 10002.
    fenster().Text1()->setText(QStringLiteral("Müller"));
    fenster().AktualisiereListe();
    ASSERT_EQ(liste()->zeilen(), 2);
    // The same word typed decomposed must find the same two rows.
    fenster().Text1()->setText(QStringLiteral("Mu\u0308ller"));
    fenster().AktualisiereListe();
    EXPECT_EQ(liste()->zeilen(), 2);
}

// 1250 customers put "1250 Kunden" and "2,5% Auslastung" in the status bar, with every row listed.
TEST_F(AnsichtenTest, KundenFuellstandUndDefekteDatei) {
    std::vector<KundeSatz> viele;
    for (int i = 1; i <= 1250; ++i) viele.push_back(kunde(QString::number(10000 + i), "Firma"));
    speichereKunden(viele);
    knopf("Command12")->click();
    EXPECT_EQ(panel(3), "1250 Kunden");
    EXPECT_EQ(panel(4), "2,5% Auslastung");
    EXPECT_EQ(liste()->zeilen(), 1250);

    // A damaged file: the message, then an empty list and the count 0 (not the previous rows as blanks).
    ASSERT_TRUE(QFile::remove(datei(Dateien::Kunden)));
    {
        // The customer file is replaced by 4096 bytes of 'x', which cannot be opened as a
        // database.
        QFile f(datei(Dateien::Kunden));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // The refresh must show one OK message naming the customer file.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Zavevoz_Kunden.mdb");
    fenster().AktualisiereListe();
    // After the failed load the list is empty and the count is 0, instead of old rows shown empty.
    EXPECT_EQ(liste()->zeilen(), 0);
    EXPECT_EQ(panel(3), "0 Kunden");
}

// ---------------------------------------------------------------- Artikel

class ArtikelansichtTest : public AnsichtenTest {
  protected:
    // Every article test starts with four product groups: "FR1" has a name beginning with FREMD,
    // left out of the side list until Check1 is ticked, and "XWKZ1" is a five-character code used
    // by the group filter.
    void SetUp() override {
        AnsichtenTest::SetUp();
        fuelleWarengruppen(
            {{"WKZ", "Werkzeug"}, {"EL", "Elektro"}, {"FR1", "FREMD Lieferant A"}, {"XWKZ1", "Spezial"}});
    }
};

// Command3 switches to the article view, where the default sort by product group puts a bold
// header row before each group.
TEST_F(ArtikelansichtTest, ArtikelansichtMitGruppenkoepfen) {
    auto& z = zustand();
    ArtikelSatz a = artikel("A-1", "Hammer", "WKZ"), b = artikel("A-2", "Zange", "WKZ"),
                c = artikel("E-1", "Kabel", "EL"), d = artikel("Z-1", "Ohne Gruppe", "ZZ");
    // Stored out of order (E-1, A-1, Z-1, A-2), and listed by group code EL, WKZ, ZZ.
    speichereArtikel({c, a, d, b});
    z.GewaehlteKundennummer = QStringLiteral("10001");
    z.GewaehlteArtikelnummer = QStringLiteral("A-9");
    // A customer and an article are chosen before the switch; only the customer selection is
    // cleared.
    knopf("Command3")->click();

    EXPECT_EQ(z.AktuelleListenansicht, Artikelliste);
    EXPECT_FALSE(knopf("Command3")->isEnabled());
    EXPECT_EQ(knopf("Command15")->text(), "Lagerartikel");
    EXPECT_EQ(knopf("Command16")->text(), "Alle Artikel");
    EXPECT_EQ(fenster().Combo3()->text(), "Warengruppe");
    // Combo3 has six sort entries in this view and starts on "Warengruppe".
    EXPECT_EQ(fenster().Combo3()->count(), 6);
    EXPECT_EQ(static_cast<QLabel*>(element("Label3"))->text(), "Warengruppen");
    // The side list is shown and ListView3 hidden; Check3 starts ticked, and unticking it lifts
    // the 1000-row limit (see ObergrenzeTausendUndLagerfilter).
    EXPECT_FALSE(element("List3")->isHidden());
    EXPECT_TRUE(fenster().ListView3()->isHidden());
    EXPECT_FALSE(element("Check1")->isHidden());
    EXPECT_TRUE(check("Check3")->isChecked());
    // Here the detail text box takes the main list's width.
    EXPECT_EQ(fenster().lage().value("RichTextBox1").width(), fenster().lage().value("ListView1").width());
    EXPECT_EQ(z.GewaehlteKundennummer, "");
    EXPECT_EQ(z.GewaehlteArtikelnummer, "A-9") << "left as it is";

    // Sorted by group: one bold header row "0" per group, with the group's name; "ZZ" matches no group.
    EXPECT_EQ(spalte(0), (QStringList{"0", "1", "0", "2", "3", "0", "4"}));
    // Header rows put the group code in column 1 and articles their number; rows 0, 2 and 5 are
    // headers.
    EXPECT_EQ(spalte(1), (QStringList{"EL", "E-1", "WKZ", "A-1", "A-2", "ZZ", "Z-1"}));
    // A header's column 2 holds the group name; for ZZ, which matches no stored group, it is
    // empty.
    EXPECT_EQ(liste()->text(0, 2), "Elektro");
    EXPECT_EQ(liste()->text(5, 2), "");
    // The WKZ header in row 2 is bold in columns 1 and 2.
    EXPECT_TRUE(liste()->inhalt()->zelle(2, 1).fett);
    EXPECT_TRUE(liste()->inhalt()->zelle(2, 2).fett);
    // The count holds the four articles, not the three header rows; Label6, the too-many notice,
    // stays empty.
    EXPECT_EQ(panel(3), "4 Artikel");
    EXPECT_EQ(fenster().Label6()->text(), "");

    // Any other sort: no header rows.
    z.Sortierspalte = QStringLiteral("Bezeichnung");
    // Sorted by name (Hammer, Kabel, Ohne Gruppe, Zange) the list has no header rows and reads
    // A-1, E-1, Z-1, A-2.
    fenster().AktualisiereListe();
    EXPECT_EQ(spalte(1), (QStringList{"A-1", "E-1", "Z-1", "A-2"}));
    // The sort field "netto VK" selects the box entry "VK".
    z.Sortierspalte = QStringLiteral("netto VK");
    fenster().AktualisiereListe();
    EXPECT_EQ(fenster().Combo3()->text(), "VK");
    z.Sortierspalte = QStringLiteral("Spanne");  // leaves the box as it is
    fenster().AktualisiereListe();
    EXPECT_EQ(fenster().Combo3()->text(), "VK");
}

// Side list contents, groups marked FREMD, and filtering by the chosen side list entry.
TEST_F(ArtikelansichtTest, SeitenlisteFremdeGruppenUndGruppenfilter) {
    ArtikelSatz eigen = artikel("W-1", "Säge", "WKZ"), spezial = artikel("S-1", "Spezialsäge", "XWKZ1"),
                fremd = artikel("F-1", "Fremdbohrer", "FR1"), inText = artikel("T-1", "Teil", "EL");
    // F-1 lies in the FREMD group and has a supplier; T-1 lies in group EL but carries "WKZ1" in
    // infotext2.
    fremd.infowert2 = 3;
    fremd.lieferant = QStringLiteral("Großhandel Maier");
    inText.infotext2 = QStringLiteral("WKZ1");
    speichereArtikel({eigen, spezial, fremd, inText});
    knopf("Command3")->click();

    // "Alle Artikel" plus the three groups not marked FREMD; no entry is chosen and F-1 is not
    // listed.
    ASSERT_EQ(list3()->count(), 4) << "\"Alle Artikel\" and the groups without FREMD";
    EXPECT_EQ(list3()->item(0)->text(), "Alle Artikel");
    // An entry is the group name, 60 spaces and the code; WarengruppeAusEintrag reads the code
    // back from this form.
    EXPECT_EQ(list3()->item(1)->text(), "Werkzeug" + QString(60, u' ') + "WKZ");
    EXPECT_EQ(list3()->currentRow(), -1);
    EXPECT_FALSE(artikelnummern().contains("F-1"));

    // Ticking Check1 adds the FREMD group to the side list and its articles to the main list.
    check("Check1")->click();
    EXPECT_EQ(list3()->count(), 5);
    EXPECT_TRUE(artikelnummern().contains("F-1"));
    // F-1's index among article rows; the loop below turns it into a list row by counting only
    // rows whose column 0 is not "0".
    const int f = int(artikelnummern().indexOf("F-1"));
    int zeile = 0;
    for (int i = 0, n = -1; i < liste()->zeilen(); ++i)
        if (liste()->text(i) != u"0" && ++n == f) zeile = i;
    // Foreign article rows show the supplier cut to seven characters in column 3, and grey number
    // and supplier cells; column 4 gets no colour.
    EXPECT_EQ(liste()->text(zeile, 3), "Großhan") << "the supplier's first 7 characters";
    EXPECT_EQ(liste()->inhalt()->zelle(zeile, 1).farbe, QColor(128, 128, 128));
    EXPECT_EQ(liste()->inhalt()->zelle(zeile, 3).farbe, QColor(128, 128, 128));
    EXPECT_FALSE(liste()->inhalt()->zelle(zeile, 4).farbe.isValid());

    // A five-character code filters by its last four, anywhere in the group or in infotext2.
    list3()->setCurrentRow(4);
    // Guards that row 4 is the XWKZ1 entry before the filter is read.
    ASSERT_TRUE(list3()->currentItem()->text().endsWith("XWKZ1"));
    // The refresh reads the chosen entry: for the five-character code XWKZ1 only "WKZ1" is
    // searched, which matches S-1's group and T-1's infotext2 but not W-1's plain "WKZ".
    fenster().AktualisiereListe();
    EXPECT_EQ(artikelnummern(), (QStringList{"T-1", "S-1"}));
    // With WKZ chosen, every article whose group or infotext2 contains "WKZ" qualifies, and the
    // rows follow the group order EL, WKZ, XWKZ1.
    list3()->setCurrentRow(1);
    fenster().AktualisiereListe();
    EXPECT_EQ(artikelnummern(), (QStringList{"T-1", "W-1", "S-1"})) << "WKZ is in XWKZ1 and WKZ1 too";

    // Back in the view later: the refilled side list has no group chosen, and the list shows all groups'
    // articles (what a list shows chosen is what acts).
    knopf("Command12")->click();
    knopf("Command3")->click();
    EXPECT_EQ(list3()->currentRow(), -1);
    EXPECT_EQ(artikelnummern().size(), 4);
}

// 5000 stock articles, A00001 to A02500 in EL and the rest in WKZ; bestand i % 2 gives odd numbers
// stock 1 and even numbers 0.
TEST_F(ArtikelansichtTest, ObergrenzeTausendUndLagerfilter) {
    std::vector<ArtikelSatz> viele;
    for (int i = 1; i <= 5000; ++i) {
        ArtikelSatz a =
            artikel(QStringLiteral("A%1").arg(i, 5, 10, QChar(u'0')), "Teil", i <= 2500 ? "EL" : "WKZ");
        a.lagerartikel = 1;
        a.bestand = i % 2;
        viele.push_back(a);
    }
    speichereArtikel(viele);
    // With Check3 ticked only 1000 articles are shown, all from EL, so there is one header row,
    // and Label6 shows the too-many notice.
    knopf("Command3")->click();
    EXPECT_EQ(artikelnummern().size(), 1000);
    EXPECT_EQ(liste()->zeilen(), 1001) << "one header row: the first 1000 lie in one group";
    EXPECT_EQ(panel(3), "1000 Artikel");
    EXPECT_EQ(panel(4), "2% Auslastung");
    EXPECT_EQ(fenster().Label6()->text(),
              "Es wurden zu viele Artikel gefunden. Es werden nur 1000 angezeigt!");
    // ArtikelLadeLimit is back at 0 after the load.
    EXPECT_EQ(zustand().ArtikelLadeLimit, 0);

    knopf("Command15")->click();  // "Lagerartikel": stock not 0
    EXPECT_EQ(zustand().AktuellerListenfilter, Alternativ);
    // With Check3 unticked there is no limit: the 2500 odd-numbered articles remain, 1250 per
    // group, and the EL and WKZ header rows make 2502 rows.
    check("Check3")->setChecked(false);
    fenster().AktualisiereListe();
    EXPECT_EQ(artikelnummern().size(), 2500);
    EXPECT_EQ(fenster().Label6()->text(), "");
    EXPECT_EQ(liste()->zeilen(), 2502);
}

// Price, stock, web and colour rendering of article cells with gross prices, Zulauf and margin
// switched on.
TEST_F(ArtikelansichtTest, ZellenFarbenUndSpalten) {
    auto& z = zustand();
    ArtikelSatz brutto = artikel("B-1", "Bohrer", "WKZ");
    brutto.lagerartikel = 1;
    brutto.bestand = 12.5;
    brutto.mindestbestand = 3;
    brutto.web = 1;
    brutto.webwert = 7;
    brutto.ek = 1234.5;
    ArtikelSatz markiertGesperrt = artikel("B-2", "Gesperrt", "WKZ");
    markiertGesperrt.infowert1 = 1;
    markiertGesperrt.gesperrt = 1;
    markiertGesperrt.web = 1;
    ArtikelSatz markiert = artikel("B-3", "Markiert", "WKZ");
    markiert.infowert1 = 1;
    speichereArtikel({brutto, markiertGesperrt, markiert});
    // With these three switches on there are eleven columns, column 7 labelled "brutto VK" and
    // column 4 only 300 twips wide.
    z.BruttoArtikelPreisZeigen = 1;
    z.ShowZulauf = 1;
    z.ShowSpanne = 1;
    knopf("Command3")->click();

    const auto& spalten = liste()->inhalt()->spalten();
    ASSERT_EQ(spalten.size(), 11u);
    EXPECT_EQ(spalten[7].beschriftung, "brutto VK");
    EXPECT_EQ(spalten[4].breiteTwips, 300);
    // Row 0 is the header of WKZ.
    EXPECT_EQ(liste()->text(1, 3), "12,5 [3]");
    EXPECT_EQ(liste()->text(1, 6), "1.234,50") << "thousands separated, as in the document list";
    EXPECT_EQ(liste()->text(1, 7), "120,00") << "vk 100 at 20 %";
    // Column 8 shows the net price 100,00; column 9 is that price minus the purchase price 1234.5,
    // giving -1.134,50.
    EXPECT_EQ(liste()->text(1, 8), "100,00");
    EXPECT_EQ(liste()->text(1, 9), "-1.134,50");
    EXPECT_EQ(liste()->text(1, 10), "-1.154,50");
    // Column 4 holds only the symbol 3 for B-1 while the list is not sorted by the web value.
    EXPECT_EQ(liste()->text(1, 4), "") << "the web value only while sorted by it";
    EXPECT_EQ(liste()->inhalt()->zelle(1, 4).symbol, 3);
    // B-2 is no stock article, so its stock column shows "-".
    EXPECT_EQ(liste()->text(2, 3), "-") << "no stock article";

    // B-2 is both marked and blocked.
    const Listenzelle name = liste()->inhalt()->zelle(2, 2);
    EXPECT_TRUE(name.fett);
    EXPECT_EQ(name.farbe, QColor(192, 192, 192)) << "marked and blocked: bold and light grey";
    // B-2's web cell holds symbol 4.
    EXPECT_EQ(liste()->inhalt()->zelle(2, 4).symbol, 4);
    EXPECT_EQ(liste()->inhalt()->zelle(2, 8).farbe, QColor(192, 192, 192));
    EXPECT_FALSE(liste()->inhalt()->zelle(2, 9).farbe.isValid()) << "the margins keep their colour";
    // B-3, marked but not blocked, has its name in red.
    EXPECT_EQ(liste()->inhalt()->zelle(3, 2).farbe, QColor(255, 0, 0));

    // Sorted by the web value: "I" widens and shows it.
    z.Sortierspalte = QStringLiteral("I");
    // "I" shows in the box as "Webwert", widens column 4 from 300 to 700 twips and fills it;
    // sorted ascending, B-1's 7 comes last.
    fenster().AktualisiereListe();
    EXPECT_EQ(fenster().Combo3()->text(), "Webwert");
    EXPECT_EQ(liste()->inhalt()->spalten()[4].breiteTwips, 700);
    EXPECT_EQ(liste()->text(liste()->zeilen() - 1, 4), "7") << "ascending: the highest last";

    // The cost switch: "EK" and the margins hidden and empty, the dealer price stays.
    fenster().Check4()->click();
    // In this sort row 0 is an article, so the empty cells below mean the values are blanked, not
    // that a header row is read.
    EXPECT_TRUE(liste()->header()->isSectionHidden(6));
    EXPECT_TRUE(liste()->header()->isSectionHidden(9));
    EXPECT_FALSE(liste()->header()->isSectionHidden(7));
    EXPECT_EQ(liste()->text(0, 6), "");
    EXPECT_EQ(liste()->text(0, 9), "");
}

TEST_F(ArtikelansichtTest, BreiteDerBezeichnung) {
    // Artikellistenform holds the three inputs of the column layout: margin switch, cost switch
    // and list width.
    Artikellistenform f;
    // Name-column widths: the list width minus 6760 with costs hidden whatever the margin switch,
    // minus 10360 with margins and costs shown, minus 7960 with costs shown and no margins; the
    // last two cases would give 1700 and 2900 and come out at 4900 instead.
    const std::tuple<bool, bool, int, int> faelle[] = {
        {true, true, 13000, 13000 - 6760},  {true, false, 13000, 13000 - 10360},
        {false, true, 11000, 11000 - 6760}, {false, false, 11000, 11000 - 7960},
        {true, false, 12060, 4900},         {false, false, 10860, 4900},
    };
    for (const auto& [spanne, kosten, breite, erwartet] : faelle) {
        f.spanneZeigen = spanne;
        f.kostenAusblenden = kosten;
        f.listenbreite = breite;
        EXPECT_EQ(Artikellistenspalten(f)[2].breiteTwips, erwartet) << spanne << kosten << breite;
    }
    // The code is what follows the 60 spaces; an unknown sort name such as "id" gives an empty
    // field.
    EXPECT_EQ(WarengruppeAusEintrag("Elektro" + QString(60, u' ') + "EL"), "EL");
    EXPECT_EQ(ArtikelsortierfeldFuer("brutto VK"), "VK");
    EXPECT_EQ(ArtikelsortierfeldFuer("id"), "");
}

TEST_F(ArtikelansichtTest, AbgelehnteSucheUndDefekteDatei) {
    // Searches with an apostrophe and with an underscore must match literally: "O'M" finds only
    // O'M-1, and "t_T" only P-1 through "Rabatt_Teil".
    speichereArtikel({artikel("O'M-1", "Mutter O'Malley", "WKZ"), artikel("P-1", "10% Rabatt_Teil", "WKZ")});
    knopf("Command3")->click();
    fenster().Text1()->setText("O'M");
    fenster().AktualisiereListe();
    EXPECT_EQ(artikelnummern(), QStringList{"O'M-1"});
    fenster().Text1()->setText("t_T");
    fenster().AktualisiereListe();
    EXPECT_EQ(artikelnummern(), QStringList{"P-1"});

    ASSERT_TRUE(QFile::remove(datei(Dateien::Artikel)));
    {
        // 4096 bytes of 'x' make the article file unreadable.
        QFile f(datei(Dateien::Artikel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // One OK message naming the article file is expected; the list then empties and the search box
    // stays enabled.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Zavevoz_Artikel.mdb");
    fenster().AktualisiereListe();
    EXPECT_EQ(liste()->zeilen(), 0);
    EXPECT_EQ(panel(3), "0 Artikel");
    EXPECT_TRUE(fenster().Text1()->isEnabled()) << "the window stays usable";
}
