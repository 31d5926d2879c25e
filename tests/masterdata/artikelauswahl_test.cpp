/*
 * Tests the article selection dialog against a seeded article store and product groups. The
 * fixture writes eight articles and five groups, fetches the dialog's single instance and opens it
 * with Form_Load and show, without its own event loop. Tests read the outcome from three places:
 * the dialog's model, child widgets found by object name, and the shared program state from
 * zustand(). GewaehlteArtikelnummer and GewaehlteArtikelbezeichnung in that state carry the
 * dialog's answer, and GeladeneArtikel holds the loaded articles. TearDown unloads the instance,
 * so each test starts from a fresh dialog.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/twips.h"
#include "datastore/artikel.h"
#include "masterdata/auswahlliste.h"
#include "masterdata/auswahlsuche.h"
#include "masterdata/fenster_installieren.h"
#include "masterdata/zavevoz_artikels.h"
#include "platform/deutschertext.h"
#include "stammdatentest.h"
#include "support/arbeitsplatz.h"
#include "support/fiskaldienst.h"

namespace {

// The helpers below find widgets by object name, so renaming a widget in the dialog breaks these
// lookups and every test that uses them.
class Artikelauswahl : public StammdatenTest {
  protected:
    void SetUp() override {
        StammdatenTest::SetUp();
        // F-1 gets a supplier number. It is left out of the list, and its group FRE out of List3,
        // until Check1 is ticked; column 3 then shows the supplier cut to "LIEF-00" instead of a
        // stock figure.
        ArtikelSatz fremd = artikel("F-1", "Fremdschraube abc", "FRE", 1, 3);
        fremd.lieferant = QStringLiteral("LIEF-00042");
        // The order here is the load order the first test expects. The "'", "%" and "_" in O-1,
        // P-1 and U-1 are what the special-character search cases aim at. With
        // NurLagerartikelZeigen set, the articles created with a trailing 0 argument are not
        // listed (compare the first test).
        schreibeArtikel({
            artikel("A-100", "Schraube M6 verzinkt", "SCH"),
            artikel("A-200", "Mutter M6", "SCH"),
            artikel("Z-1", QStringLiteral("Zubehörset abc"), "ZUB", 0),
            artikel("Z-2", "Halter ABCD", "ZU"),
            fremd,
            artikel("O-1", "O'Neil Spezialkleber", "KLE", 0),
            artikel("P-1", "100% Baumwolle", "KLE", 0),
            artikel("U-1", "A_B Verbinder", "KLE", 0),
        });
        // ZU and ZUB share a prefix, so picking the "ZU" entry also lists ZUB articles. FRE holds
        // only the supplier article.
        testdaten::setzeWarengruppen({{"SCH", "Schrauben", 20},
                                      {"ZUB", QStringLiteral("Zubehör"), 20},
                                      {"ZU", "Zusatzteile", 20},
                                      {"FRE", "FREMDware", 20},
                                      {"KLE", "Kleber", 10}});
        // Tests that unload the dialog themselves (ModalUeberDenOeffner) fetch the instance again
        // before TearDown runs.
        d = Zavevoz_ArtikelS::instanz();
    }
    void TearDown() override {
        // The dialog is unloaded before the base teardown, so no widget or list state carries over
        // to the next test.
        Zavevoz_ArtikelS::entlade();
        StammdatenTest::TearDown();
    }
    // Loads the dialog and shows it without its own event loop (buttons then just hide it).
    void oeffne() {
        // Tests call this again after changing state or settings and expect the new values, so
        // every call reloads the dialog's list.
        d->Form_Load();
        d->show();
        // Lets queued work from showing the dialog run before any assertion reads the widgets.
        QApplication::processEvents();
    }
    template <class T>
    T* kind(const char* name) {
        // EXPECT rather than ASSERT: a missing widget is reported by name, and the caller gets
        // nullptr.
        T* w = d->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* text1() { return kind<QLineEdit>("Text1"); }
    QTreeView* liste() { return kind<QTreeView>("ListView1"); }
    QListWidget* list3() { return kind<QListWidget>("List3"); }
    QCheckBox* check1() { return kind<QCheckBox>("Check1"); }
    // Column 1 holds the article numbers in displayed order; header rows of the group sort appear
    // here too.
    QStringList nummern() { return spalte(d->modell(), 1); }
    void suche(const QString& text) {
        text1()->clear();
        // Return is what starts the search; typing alone changes only the box.
        tippe(text1(), text);
        taste(text1(), Qt::Key_Return);
    }
    // Sorting both sides compares search hits without depending on the list's order.
    static QStringList sortiert(QStringList l) {
        l.sort();
        return l;
    }

    Zavevoz_ArtikelS* d = nullptr;
};

}  // namespace

TEST_F(Artikelauswahl, OeffnenMitLagerartikelnUndWarengruppen) {
    // 1 lists only stock articles; the dialog shows this setting ticked in Check2.
    zustand().NurLagerartikelZeigen = 1;
    oeffne();
    EXPECT_EQ(d->windowTitle(), "Artikelsuche");
    EXPECT_TRUE(kind<QCheckBox>("Check2")->isChecked());
    EXPECT_FALSE(check1()->isChecked());
    EXPECT_EQ(nummern(), QStringList({"A-100", "A-200", "Z-2"})) << "own stock articles, in load order";
    EXPECT_EQ(zustand().AnzahlArtikel, 3);

    zustand().ArtikelLadeLimit = 2;  // the main window's limit does not cut the dialog's list
    oeffne();
    // AnzahlArtikel stays 3 while the limit of 2 is kept, so the limit is neither applied nor
    // reset.
    EXPECT_EQ(zustand().AnzahlArtikel, 3);
    EXPECT_EQ(zustand().ArtikelLadeLimit, 2);

    // Five groups, minus FRE, plus the empty first entry, gives 5 entries.
    ASSERT_EQ(list3()->count(), 5) << "empty entry first, no FREMD group";
    EXPECT_EQ(list3()->item(0)->text(), QString());
    // The entry text is the group name, sixty spaces, then the code; a test later selects the ZU
    // entry at row 3 by this layout.
    EXPECT_EQ(list3()->item(2)->text(), QStringLiteral("Zubehör") + QString(60, u' ') + "ZUB");
    // No entry is selected on opening, so no group filter applies.
    EXPECT_EQ(list3()->currentRow(), -1);
    EXPECT_TRUE(kind<QFrame>("Frame1")->isHidden());
    EXPECT_TRUE(kind<QComboBox>("Combo3")->isHidden());
}

TEST_F(Artikelauswahl, SuchtextAuchMitSonderzeichen) {
    oeffne();
    struct Fall {
        QString text;
        QStringList treffer;
    };
    const QStringList eigene{"A-100", "A-200", "Z-1", "Z-2", "O-1", "P-1", "U-1"};
    // The search ignores case ("abc" finds "ABCD", "ZUBEHÖR" finds "Zubehörset") and matches
    // numbers too ("a-1" finds A-100). "%" and "_" match only themselves: "r_M" would match the "r
    // M" of "Mutter M6" if "_" were a wildcard.
    const Fall faelle[] = {
        {"ab", eigene},  // fewer than three characters: no condition
        {"abc", {"Z-1", "Z-2"}}, {QStringLiteral("ZUBEHÖR"), {"Z-1"}},
        {"O'Neil", {"O-1"}},     {"M6\"", {}},
        {"0% B", {"P-1"}},       {"0%B", {}},  // "%" and "_" are no wildcards
        {"A_B", {"U-1"}},        {"r_M", {}},
        {"a-1", {"A-100"}},      {QString(300, u'x'), {}},
    };
    for (const Fall& f : faelle) {
        // The 300-character text is set in one step rather than typed key by key, then searched
        // with Return.
        if (f.text.size() > 50) {
            text1()->setText(f.text);
            taste(text1(), Qt::Key_Return);
        } else {
            suche(f.text);
        }
        // For example, "ZUBEHÖR" is neither lowercased nor trimmed in the box.
        EXPECT_EQ(text1()->text(), f.text) << "the typed text stays as typed";
        EXPECT_EQ(sortiert(nummern()), sortiert(f.treffer)) << f.text.left(20).toStdString();
        EXPECT_TRUE(d->isVisible()) << "Enter searches, it does not close";
    }
    // Typing alone does not search; Escape empties the box and lists everything.
    suche("abc");
    // "abc" gave 2 hits; typing "x" without Return must leave those 2.
    tippe(text1(), "x");
    EXPECT_EQ(nummern().size(), 2);
    taste(text1(), Qt::Key_Escape);
    EXPECT_EQ(text1()->text(), QString());
    EXPECT_EQ(nummern().size(), eigene.size());
    EXPECT_TRUE(d->isVisible()) << "Escape in the box does not close the dialog";
}

TEST_F(Artikelauswahl, WarengruppeUndLieferantenartikel) {
    zustand().NurLagerartikelZeigen = 1;
    oeffne();
    list3()->setCurrentRow(3);  // "Zusatzteile … ZU": also ZUB
    EXPECT_EQ(nummern(), QStringList({"Z-2"})) << "Z-1 (ZUB) keeps no stock";
    kind<QCheckBox>("Check2")->click();  // only changes the box
    EXPECT_EQ(nummern(), QStringList({"Z-2"}));
    // Clicking Check2 unticked it without refreshing the list. Command17 puts the group back on
    // the empty entry and searches again, now with the unticked box: all 7 own articles.
    kind<QToolButton>("Command17")->click();
    EXPECT_EQ(list3()->currentRow(), 0);
    EXPECT_EQ(nummern().size(), 7);
    list3()->setCurrentRow(3);
    EXPECT_EQ(sortiert(nummern()), QStringList({"Z-1", "Z-2"}));

    // Ticking Check1 adds the FRE entry (6 entries), clears the group selection and lists all 8
    // articles.
    check1()->click();
    EXPECT_EQ(list3()->count(), 6) << "the FREMD group appears";
    EXPECT_EQ(list3()->currentRow(), -1) << "no group selected any more";
    const QStringList n = nummern();
    EXPECT_EQ(n.size(), 8);
    const int fremd = int(n.indexOf("F-1"));
    ASSERT_GE(fremd, 0);
    const QAbstractItemModel* m = d->modell();
    EXPECT_EQ(m->index(fremd, 3).data().toString(), "LIEF-00") << "supplier instead of stock";
    // The supplier article's description is grey, while its column 9 carries no colour.
    EXPECT_EQ(m->index(fremd, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0x80, 0x80, 0x80));
    EXPECT_FALSE(m->index(fremd, 9).data(Qt::ForegroundRole).isValid());
    const int eigen = int(n.indexOf("A-100"));
    // Own articles show stock and price with a decimal comma.
    EXPECT_EQ(m->index(eigen, 3).data().toString(), "12,5");
    EXPECT_EQ(m->index(eigen, 9).data().toString(), "10,00");
    EXPECT_FALSE(m->index(eigen, 1).data(Qt::ForegroundRole).isValid());
}

// Stock, prices and weight another program stored as words show as they stand, never as 0.
TEST_F(Artikelauswahl, WortStattZahlWirdGezeigtWieGespeichert) {
    ArtikelSatz w = artikel("W-1", "Wortartikel", "SCH");
    // Numeric fields hold words, as another program might store them; the list must show each word
    // unchanged.
    w.bestand = GespeicherteZahl::Wort(QStringLiteral("viele"));
    w.gewicht = GespeicherteZahl::Wort(QStringLiteral("leicht"));
    w.ek = GespeicherteZahl::Wort(QStringLiteral("geheim"));
    w.hek = GespeicherteZahl::Wort(QStringLiteral("HEK?"));
    w.vk = GespeicherteZahl::Wort(QStringLiteral("auf Anfrage"));
    schreibeArtikel({w});
    oeffne();
    const int zeile = int(nummern().indexOf("W-1"));
    ASSERT_GE(zeile, 0);
    QStringList gezeigt;
    // Columns 3, 6, 7, 8 and 9 show stock, weight, purchase price, HEK and sales price, in the
    // order of the assignments above.
    for (int s : {3, 6, 7, 8, 9}) gezeigt << d->modell()->index(zeile, s).data().toString();
    EXPECT_EQ(gezeigt, (QStringList{"viele", "leicht", "geheim", "HEK?", "auf Anfrage"}));
}

TEST_F(Artikelauswahl, SpaltenklickSortiertUndTeiltDenZustand) {
    oeffne();
    // The first click on the description column sorts descending with German collation
    // (deutschertext::vergleiche), and Combo3 follows the column.
    klickeSpalte(liste(), 2);  // "Bezeichnung"
    EXPECT_EQ(zustand().Sortierspalte, "Bezeichnung");
    EXPECT_EQ(zustand().SortierungAbsteigend, 1);
    EXPECT_EQ(kind<QComboBox>("Combo3")->currentText(), "Bezeichnung");
    QStringList namen = spalte(d->modell(), 2);
    QStringList erwartet = namen;
    std::sort(erwartet.begin(), erwartet.end(),
              [](const QString& a, const QString& b) { return deutschertext::vergleiche(a, b) > 0; });
    EXPECT_EQ(namen, erwartet);

    // A second click on the same column flips to ascending, which is the reverse of the first
    // order.
    klickeSpalte(liste(), 2);
    EXPECT_EQ(zustand().SortierungAbsteigend, 0);
    std::reverse(erwartet.begin(), erwartet.end());
    EXPECT_EQ(spalte(d->modell(), 2), erwartet);

    // "WG": header row before each group, bold code and name.
    klickeSpalte(liste(), 5);
    EXPECT_EQ(zustand().Sortierspalte, "WG");
    EXPECT_EQ(kind<QComboBox>("Combo3")->currentText(), "Warengruppe");
    const QAbstractItemModel* m = d->modell();
    const QStringList texte = spalte(m, 0);
    // Each group gets a header row with "0" in column 0: 7 articles plus 4 headers.
    EXPECT_EQ(texte.count("0"), 4) << "KLE, SCH, ZU, ZUB";
    EXPECT_EQ(texte.size(), 7 + 4);
    const int kopf = int(texte.indexOf("0"));
    // The first header depends on the direction left by earlier clicks: ZUB when descending, KLE
    // when ascending.
    EXPECT_EQ(m->index(kopf, 1).data().toString(), zustand().SortierungAbsteigend ? "ZUB" : "KLE");
    EXPECT_TRUE(m->index(kopf, 2).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(kopf + 1, 2).data(Qt::FontRole).isValid());

    // A double-click on a header row neither picks nor closes; on an article it does both.
    zustand().GewaehlteArtikelnummer = "VORHER";
    // A double-click on a header row must leave both the answer and the open dialog untouched.
    doppelklicke(liste(), kopf);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, "VORHER");

    // "id" keeps the column in force; the main window sees "id".
    klickeSpalte(liste(), 0);
    EXPECT_EQ(zustand().Sortierspalte, "id");
    EXPECT_EQ(kind<QComboBox>("Combo3")->currentText(), "Warengruppe");
    EXPECT_EQ(spalte(m, 0).count("0"), 4);

    // The row right after a header is an article; a double-click on it sets number and description
    // from that row and closes the dialog.
    doppelklicke(liste(), kopf + 1);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, m->index(kopf + 1, 1).data().toString());
    EXPECT_EQ(zustand().GewaehlteArtikelbezeichnung, m->index(kopf + 1, 2).data().toString());
}

TEST_F(Artikelauswahl, AntwortenDerKnoepfe) {
    zustand().GewaehlteArtikelnummer = "VORHER";
    zustand().GewaehlteArtikelbezeichnung = "Vorher";
    oeffne();
    // Ok with no row picked closes the dialog and empties the answer, so "VORHER" is gone.
    kind<QPushButton>("Command9")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, "") << "Ok without a row chosen: no answer";

    oeffne();
    // A single click sets the answer at once; Ok then keeps it.
    klicke(liste(), 1);
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, nummern().at(1));
    const QString bezeichnung = zustand().GewaehlteArtikelbezeichnung;
    EXPECT_EQ(bezeichnung, d->modell()->index(1, 2).data().toString());
    kind<QPushButton>("Command9")->click();
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, nummern().at(1)) << "Ok: the row clicked";

    oeffne();
    // With no current row, Down moves to row 0 and picks it.
    taste(liste(), Qt::Key_Down);  // the keyboard picks too
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, nummern().at(0));
    // Abbrechen empties the number but leaves the description picked by Down.
    kind<QPushButton>("Command4")->click();
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, QString());
    EXPECT_EQ(zustand().GewaehlteArtikelbezeichnung, d->modell()->index(0, 2).data().toString())
        << "\"&Abbrechen\" leaves the description";

    // Escape and the close box are "Abbrechen": no row clicked, reached with the keys or picked before is
    // handed back.
    const std::function<void()> schliessen[] = {[this] { taste(liste(), Qt::Key_Escape); },
                                                [this] { d->close(); }};
    // Each way of closing runs two rounds: first after picking row 2 (click row 1, then Down),
    // then without picking. Both must reject the dialog and empty the answer.
    for (const auto& schliesse : schliessen) {
        zustand().GewaehlteArtikelnummer = "VORHER";
        oeffne();
        klicke(liste(), 1);
        taste(liste(), Qt::Key_Down);
        ASSERT_EQ(zustand().GewaehlteArtikelnummer, nummern().at(2));
        schliesse();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(zustand().GewaehlteArtikelnummer, QString());
        zustand().GewaehlteArtikelnummer = "VORHER";
        oeffne();
        schliesse();
        EXPECT_EQ(zustand().GewaehlteArtikelnummer, QString());
    }
}

TEST_F(Artikelauswahl, Schnelltasten) {
    // Quick key i reads its number from KasseTouchArtNr<i> and its caption from
    // KasseTouchArtBez<i>.
    const auto setze = [](const char* schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel), wert);
    };
    setze("KasseTouchArtNr0", "A-100");
    setze("KasseTouchArtBez0", "Schraube");
    setze("KasseTouchArtNr1", "F-1");
    setze("KasseTouchArtBez1", "Fremd");
    setze("KasseTouchArtNr3", "Z-2");
    setze("KasseTouchArtBez3", "Halter");
    zustand().TouchTastenArtikelnummern[2] = "ALT";  // no setting: the element keeps its value
    // Key 4 has no setting and an empty number, so it stays hidden.
    zustand().TouchTastenArtikelnummern[4] = "";
    ASSERT_TRUE(QDir(datenordner()).mkpath("WEB"));
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    // A picture named <number>_1.jpg in the data folder's WEB directory becomes key 0's icon.
    ASSERT_TRUE(bild.save(datenordner() + "WEB/A-100_1.jpg"));

    zustand().GewaehlteArtikelnummer = "VORHER";
    oeffne();
    // Command1 shows the key frame and hides itself; Command5 switches back.
    kind<QPushButton>("Command1")->click();
    EXPECT_FALSE(kind<QFrame>("Frame1")->isHidden());
    EXPECT_TRUE(kind<QPushButton>("Command1")->isHidden());
    auto* t0 = kind<QToolButton>("Command2(0)");
    EXPECT_FALSE(t0->isHidden());
    EXPECT_EQ(t0->text(), "Schraube");
    EXPECT_FALSE(t0->icon().isNull()) << "picture found in the folder whatever its case";
    EXPECT_FALSE(kind<QToolButton>("Command2(2)")->isHidden()) << "kept number";
    EXPECT_TRUE(kind<QToolButton>("Command2(3)")->icon().isNull()) << "no picture: caption only";
    EXPECT_TRUE(kind<QToolButton>("Command2(4)")->isHidden());
    EXPECT_EQ(zustand().TouchTastenBezeichnungen[3], "Halter");

    kind<QPushButton>("Command5")->click();  // "Manuelle Suche"
    EXPECT_TRUE(kind<QFrame>("Frame1")->isHidden());
    EXPECT_FALSE(kind<QPushButton>("Command1")->isHidden());

    // A foreign article is not in the list: the key closes with an empty answer, never with the row clicked
    // before or the value from before the dialog.
    klicke(liste(), 0);
    // Key 1 holds F-1, which is not listed while Check1 is unticked. The dialog closes rejected
    // with an empty answer, not with the row-0 click.
    kind<QPushButton>("Command1")->click();
    kind<QToolButton>("Command2(1)")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, QString());

    oeffne();
    // Once F-1 is listed, its key answers with the caption from the settings, "Fremd", as the
    // description.
    check1()->click();
    kind<QPushButton>("Command1")->click();
    kind<QToolButton>("Command2(1)")->click();
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, "F-1");
    EXPECT_EQ(zustand().GewaehlteArtikelbezeichnung, "Fremd");

    oeffne();
    kind<QPushButton>("Command1")->click();
    // Command6 in the key frame closes with an empty answer.
    kind<QPushButton>("Command6")->click();
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, QString());
}

TEST_F(Artikelauswahl, NeuUndBearbeitenUeberDenArtikeleditor) {
    struct Aufruf {
        qint16 bearbeiten;
        QString nummer;
    };
    std::vector<Aufruf> aufrufe;
    // The article editor's opener is replaced with a lambda that records the mode and number it
    // sees. In new mode (0) it writes N-1, so the list can show a refreshed search.
    OeffnerErsatz ersatz(OeffneArtikelform(), [&] {
        aufrufe.push_back({zustand().DatensatzBearbeiten, zustand().GewaehlteArtikelnummer});
        if (zustand().DatensatzBearbeiten == 0) schreibeArtikel({artikel("N-1", "Neuer Artikel", "SCH")});
    });
    // The caller's mode must come back after each editor call: 1 here, 0 for the edit round.
    zustand().DatensatzBearbeiten = 1;  // the caller's value
    zustand().GewaehlteArtikelnummer = "VORHER";
    oeffne();

    auto* menue = kind<QMenu>("ArtikelMen");
    // Emitting the signal opens the ArtikelMen context menu without a real right-click.
    emit liste()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(menue->isVisible());
    menue->close();

    // Entry 0 opens the editor in new mode with an empty number. Afterwards the list is searched
    // again and the answer stays empty.
    kind<QAction>("artikelsmenue(0)")->trigger();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].bearbeiten, 0);
    EXPECT_EQ(aufrufe[0].nummer, QString());
    EXPECT_EQ(zustand().DatensatzBearbeiten, 1);
    EXPECT_TRUE(nummern().contains("N-1")) << "the list is searched again";
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, QString()) << "the editor leaves the answer";

    emit liste()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(kind<QAction>("artikelsmenue(1)")->isEnabled()) << "nothing picked to edit";
    menue->close();

    // The caller's mode is 0 this time; the edit entry must still call the editor with 1 and the
    // picked number, then restore 0.
    zustand().DatensatzBearbeiten = 0;
    klicke(liste(), 0);
    emit liste()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(kind<QAction>("artikelsmenue(1)")->isEnabled());
    menue->close();
    kind<QAction>("artikelsmenue(1)")->trigger();
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[1].bearbeiten, 1);
    EXPECT_EQ(aufrufe[1].nummer, nummern().at(0));
    EXPECT_EQ(zustand().DatensatzBearbeiten, 0);
}

TEST_F(Artikelauswahl, EinkaufspreiseAusgeblendet) {
    oeffne();
    // Widths come from twips, so the description-to-number ratio is checked instead of pixels:
    // 4300:2000 normally, 6500:2000 when columns 7 and 8 are hidden.
    const auto anteil = [this] { return double(liste()->columnWidth(2)) / liste()->columnWidth(1); };
    EXPECT_FALSE(liste()->isColumnHidden(7));
    EXPECT_NEAR(anteil(), 4300.0 / 2000, 0.05) << "widths keep their proportions";
    EXPECT_GE(liste()->columnWidth(2), TwipsZuPixel(4300));
    EXPECT_TRUE(liste()->isColumnHidden(0)) << "id: present, practically hidden";

    // "stealth" = 1 hides the purchase columns 7 and 8 but keeps the price column 9.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "stealth", "1");
    oeffne();
    EXPECT_TRUE(liste()->isColumnHidden(7));
    EXPECT_TRUE(liste()->isColumnHidden(8));
    EXPECT_FALSE(liste()->isColumnHidden(9));
    EXPECT_NEAR(anteil(), 6500.0 / 2000, 0.05);

    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "stealth", "0");
    // Employee mode alone also hides column 7.
    zustand().Mitarbeitermodus = Wahr;
    oeffne();
    EXPECT_TRUE(liste()->isColumnHidden(7));
}

TEST_F(Artikelauswahl, ModalUeberDenOeffner) {
    InstalliereStammdatenFenster();
    QPointer<Zavevoz_ArtikelS> fenster = d;
    QString erste;
    // Fensterbediener runs the lambda while the dialog is shown modally: it notes row 0's number,
    // clicks that row and presses Ok.
    Fensterbediener bediener(d, [&](int) {
        erste = d->modell()->index(0, 1).data().toString();
        klicke(d->findChild<QTreeView*>("ListView1"), 0);
        d->findChild<QPushButton*>("Command9")->click();
    });
    // OeffneArtikelauswahl returns a callable that shows the dialog; the program state afterwards
    // holds the answer.
    OeffneArtikelauswahl()();
    EXPECT_EQ(bediener.anzeigen(), 1);
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, erste);
    EXPECT_FALSE(erste.isEmpty());
    EXPECT_TRUE(fenster.isNull()) << "unloaded when it closes";
    // The dialog was deleted on closing, so TearDown needs a fresh instance.
    d = Zavevoz_ArtikelS::instanz();
}

TEST_F(Artikelauswahl, AntwortWirdGanzGeladen) {
    // The list reads its columns only; the article the dialog answers with is loaded whole when it closes.
    auto voll = [this](const char* nummer) {
        // These fields are filled so that an article loaded whole can be told apart from one
        // holding only the list columns.
        ArtikelSatz a = artikel(nummer, QStringLiteral("Winkel %1").arg(nummer), "SCH");
        a.zusatztext = QStringLiteral("Zusatztext %1").arg(nummer);
        a.einheit = "Stk";
        a.infotext1 = "000010000020000030";
        a.stueckliste = "A-100|2";
        a.gewicht = 0.25;
        return a;
    };
    const ArtikelSatz v1 = voll("V-1"), v2 = voll("V-2");
    schreibeArtikel({v1, v2});
    auto element = [](const QString& nummer) {
        const Programmzustand& z = zustand();
        // GeladeneArtikel is read from 1 to AnzahlArtikel; an empty ArtikelSatz means the number
        // was not found.
        for (int i = 1; i <= z.AnzahlArtikel; ++i)
            if (std::as_const(z.GeladeneArtikel)[i].artikelnummer == nummer)
                return std::as_const(z.GeladeneArtikel)[i];
        return ArtikelSatz{};
    };

    oeffne();
    ArtikelSatz liste1 = element("V-1");
    // The list load leaves zusatztext empty but fills the description and weight.
    EXPECT_TRUE(liste1.zusatztext.isEmpty());
    EXPECT_EQ(liste1.bezeichnung, v1.bezeichnung);
    EXPECT_EQ(ZahlVon(liste1.gewicht), 0.25);
    EXPECT_EQ(d->modell()->index(int(nummern().indexOf("V-1")), 6).data().toString(), "0,25");

    // "&Ok" after a click: that article whole, the others as the list read them.
    klicke(liste(), int(nummern().indexOf("V-1")));
    kind<QPushButton>("Command9")->click();
    // After Ok only the answered article is loaded whole; V-2 keeps its list-only fields.
    EXPECT_EQ(element("V-1"), v1);
    EXPECT_TRUE(element("V-2").zusatztext.isEmpty());

    // "&Abbrechen": no answer, nothing loaded.
    oeffne();
    klicke(liste(), int(nummern().indexOf("V-1")));
    kind<QPushButton>("Command4")->click();
    // Abbrechen loads nothing, so V-1 stays as the list read it.
    EXPECT_TRUE(element("V-1").zusatztext.isEmpty());

    // "&Ok" after a click on the other article: that one whole.
    oeffne();
    klicke(liste(), int(nummern().indexOf("V-2")));
    kind<QPushButton>("Command9")->click();
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, "V-2");
    EXPECT_EQ(element("V-2"), v2);

    // A quick key whose article is in the list.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KasseTouchArtNr0", "V-1");
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KasseTouchArtBez0", "Winkel");
    zustand().GewaehlteArtikelnummer.clear();
    oeffne();
    kind<QPushButton>("Command1")->click();
    // The quick key also loads its answered article whole.
    kind<QToolButton>("Command2(0)")->click();
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, "V-1");
    EXPECT_EQ(element("V-1"), v1);
}

// An article chosen that another workstation deleted since the list showed it is no answer, however the user
// answers (Ok, Enter, a double-click, its quick key): the dialog says so, searches anew (its row is gone) and
// stays open; every caller (the order editor, the register, the goods receipt, the labels, the newsletter, a
// set's components) gets an article that is stored or none.
TEST_F(Artikelauswahl, InzwischenGeloeschterArtikelIstKeineAntwort) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KasseTouchArtNr0", "A-200");
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "KasseTouchArtBez0", "Mutter");
    const auto zeileVon = [this](const QString& nummer) { return int(nummern().indexOf(nummer)); };
    // The four ways a user can answer: Ok, Enter, a double-click on the row and the quick key.
    // Each must reject the deleted article in the same way.
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"Ok", [this] { kind<QPushButton>("Command9")->click(); }},
        {"Enter", [this] { taste(liste(), Qt::Key_Return, QStringLiteral("\r")); }},
        {"Doppelklick", [&] { doppelklicke(liste(), zeileVon("A-200")); }},
        {"Schnelltaste",
         [this] {
             kind<QPushButton>("Command1")->click();
             kind<QToolButton>("Command2(0)")->click();
         }},
    };
    for (const auto& [name, antworte] : wege) {
        SCOPED_TRACE(name);
        // An earlier round deleted A-200, so it is written again before the dialog opens.
        if (!IstArtikelnummerVorhanden("A-200")) schreibeArtikel({artikel("A-200", "Mutter M6", "SCH")});
        oeffne();
        ASSERT_GE(zeileVon("A-200"), 0);
        klicke(liste(), zeileVon("A-200"));
        ASSERT_EQ(zustand().GewaehlteArtikelnummer, "A-200");
        // Another workstation deletes the article after the click has picked it.
        AndererArbeitsplatz([] { ASSERT_TRUE(LoescheArtikel("A-200")); });
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             "Der Artikel A-200 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.");
        antworte();
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        // The dialog stays open with an empty answer and has searched again, so the row is gone.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(zustand().GewaehlteArtikelnummer, QString());
        EXPECT_FALSE(nummern().contains("A-200"));
        // Abbrechen then closes the dialog without an answer.
        kind<QPushButton>("Command4")->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(zustand().GewaehlteArtikelnummer, QString());
    }
}
