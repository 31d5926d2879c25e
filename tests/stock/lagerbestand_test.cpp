/*
 * Tests the stock and order-proposal window: its stock and supplier filters, the tick boxes, the
 * printed order list, the hand-off to view and CSV, and the employee mode; then the stock-menu
 * openers and the supplier loading. The fixture stores four firms and six articles, shows the
 * window's single instance and reaches its controls by object name. Printing is captured by a
 * Druckaufzeichnung and every dialog is answered through the expectations of dlg(), so no test
 * needs a printer or a user. TearDown unloads the instance, so no filter or tick of one test
 * reaches the next.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "core/aufzaehlungen.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "lagerlistenfixture.h"
#include "stock/fenster_installieren.h"
#include "stock/lagerbestand.h"
#include "stock/zavevoz_lagerbestand.h"
#include "support/druckaufzeichnung.h"

namespace {

class Lagerbestandfenster : public LagerlistenTest {
  protected:
    void SetUp() override {
        LagerlistenTest::SetUp();
        lieferant(QStringLiteral("L1"), QStringLiteral("Alpha GmbH"));
        lieferant(QStringLiteral("L2"), QStringLiteral("Beta KG"));
        lieferant(QStringLiteral("O'B"), QStringLiteral("Zeta & O'Brien"));
        // The trailing 0 keeps K9 out of the supplier lists. They thus hold three firms behind the
        // empty entry, a count of 4.
        lieferant(QStringLiteral("K9"), QStringLiteral("Kunde ohne Lieferung"), 0);
        // Listed in the order of their stock: -1, 2,5, 3, 5.
        speichere(lagerartikel(QStringLiteral("A1"), QStringLiteral("Kabel 3 m"), 5, 2, 12.5,
                               QStringLiteral("L1")));
        speichere(lagerartikel(QStringLiteral("A2"), QStringLiteral("Dübel 8 mm"), 2.5, 4, 0.125,
                               QStringLiteral("L2")));
        // A name of 8 + 50 = 58 characters; the printed list cuts it to 8 + 37 = 45.
        speichere(lagerartikel(QStringLiteral("A3"), QStringLiteral("Schraube") + QString(50, u'x'), 3, 3, 1,
                               QStringLiteral("L1")));
        speichere(lagerartikel(QStringLiteral("A6"), QStringLiteral("Klebeband"), -1, -1, 2,
                               QStringLiteral("O'B")));
        // A4 is made foreign by infowert2 = 4, and A5 is made a non-stock article by lagerartikel
        // = 0. Neither is listed, which leaves four rows.
        ArtikelSatz fremd = lagerartikel(QStringLiteral("A4"), QStringLiteral("Fremdartikel"), 1, 5);
        fremd.infowert2 = 4;
        speichere(fremd);
        ArtikelSatz ohneLager = lagerartikel(QStringLiteral("A5"), QStringLiteral("Dienstleistung"), 0, 10);
        ohneLager.lagerartikel = 0;
        speichere(ohneLager);
    }
    void TearDown() override {
        // The instance is unloaded before the base fixture tears down the data it was filled from.
        Zavevoz_Lagerbestand::entlade();
        LagerlistenTest::TearDown();
    }
    // Showing is what fills the lists: in the first test a later showing loads them once the data
    // folder is back.
    static Zavevoz_Lagerbestand* oeffne() {
        auto* f = Zavevoz_Lagerbestand::instanz();
        f->show();
        return f;
    }
    // EXPECT_NE only records a missing control. The caller still gets the null pointer.
    template <class T>
    static T* kind(const char* name) {
        T* w = Zavevoz_Lagerbestand::instanz()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static Listenfeld* liste() { return kind<Listenfeld>("ListView1"); }
    static void klicke(const char* name) { kind<QAbstractButton>(name)->click(); }
    // The article numbers listed, top to bottom.
    static QStringList nummern() {
        QStringList n;
        // Cells are read by column caption, so the tests do not depend on column positions.
        for (int i = 0; i < liste()->zeilen(); ++i) n << liste()->text(i, QStringLiteral("Artikelnummer"));
        return n;
    }
    static QStringList spalten() {
        QStringList s;
        for (const Listenspalte& sp : liste()->inhalt()->spalten()) s << sp.beschriftung;
        return s;
    }
    // Chooses an entry of a supplier list as a click does.
    static void waehle(const char* combo, const QString& text) {
        auto* k = kind<Kombinationsfeld>(combo);
        const int i = k->findText(text);
        // An ASSERT in a void helper ends only the helper, not the test.
        ASSERT_GE(i, 0) << text.toStdString();
        k->setCurrentIndex(i);
        // setCurrentIndex alone changes only the index. The window's handler runs on the emitted
        // geklickt, as it would for the user's click.
        emit k->geklickt();
    }
};

}  // namespace

// Opened while the data folder is gone: one cause, one message, and the lists stay empty; once the folder
// is back the next showing fills them.
TEST_F(Lagerbestandfenster, OhneDatenordnerEineMeldung) {
    // cleanPath drops a trailing separator, so appending "-weg" names a sibling folder and not a
    // path inside the data folder.
    const QString ordner = QDir::cleanPath(datenordner());
    ASSERT_TRUE(QDir().rename(ordner, ordner + QStringLiteral("-weg")));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Kein Zugriff auf den Datenordner"));
    auto* f = oeffne();
    // The message expected above must have been used up by this single showing.
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u) << "told once";
    EXPECT_EQ(f->findChild<Listenfeld*>(QStringLiteral("ListView1"))->zeilen(), 0);
    // A filter chosen afterwards tells it again: a new step of the user.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Kein Zugriff auf den Datenordner"));
    // Command2 is the "below 3" filter. It reloads, so it reports the missing folder again.
    f->Command2_Click();
    EXPECT_EQ(dlg().aufzeichnung().size(), 2u);
    f->hide();

    ASSERT_TRUE(QDir().rename(ordner + QStringLiteral("-weg"), ordner));
    oeffne();
    // Four rows: A6, A2, A3 and A1. No new message is recorded because the folder is readable
    // again.
    EXPECT_EQ(f->findChild<Listenfeld*>(QStringLiteral("ListView1"))->zeilen(), 4);
    EXPECT_EQ(dlg().aufzeichnung().size(), 2u);
}

TEST_F(Lagerbestandfenster, FilterListenLagerartikelNachBestandMitVorschlag) {
    oeffne();
    EXPECT_EQ(Zavevoz_Lagerbestand::instanz()->windowTitle(), "Lagerbestand / Bestellvorschläge");
    EXPECT_EQ(spalten(), QStringList({"?", "Artikelnummer", "Bezeichnung", "Bestand", "Mind.", "Vorschlag",
                                      "EK", "Lieferant"}));
    // Foreign and non-stock articles never show; the order is the stock's.
    EXPECT_EQ(nummern(), QStringList({"A6", "A2", "A3", "A1"}));
    EXPECT_EQ(Zavevoz_Lagerbestand::instanz()->bestandsfilter(), Bestandsfilter::Alle);
    // A1 has the highest stock (5), so it is the last row, index 3.
    const int a1 = 3;
    // Column 0 is the element number, which here is the row plus one.
    EXPECT_EQ(liste()->text(a1, 0), "4");  // the element number
    EXPECT_EQ(liste()->text(a1, QStringLiteral("Bestand")), "5");
    EXPECT_EQ(liste()->text(a1, QStringLiteral("Mind.")), "2");
    // The proposal is minimum minus stock: 2 − 5 = −3 for A1, 4 − 2,5 = 1,5 for A2 and 3 − 3 = 0
    // for A3.
    EXPECT_EQ(liste()->text(a1, QStringLiteral("Vorschlag")), "-3");
    // EK is shown with two decimals and a comma: 12,5 → "12,50", and 0,125 → "0,13".
    EXPECT_EQ(liste()->text(a1, QStringLiteral("EK")), "12,50");
    EXPECT_EQ(liste()->text(a1, QStringLiteral("Lieferant")), "L1");
    EXPECT_EQ(liste()->text(1, QStringLiteral("Bestand")), "2,5");
    EXPECT_EQ(liste()->text(1, QStringLiteral("Vorschlag")), "1,5");
    EXPECT_EQ(liste()->text(1, QStringLiteral("EK")), "0,13");
    EXPECT_EQ(liste()->text(2, QStringLiteral("Vorschlag")), "0");

    klicke("Command2");  // below 3: 2,5 yes, 3 no
    EXPECT_EQ(nummern(), QStringList({"A6", "A2"}));
    EXPECT_EQ(Zavevoz_Lagerbestand::instanz()->bestandsfilter(), Bestandsfilter::UnterDrei);
    // A6 has minimum −1 and stock −1, which are equal, so it drops out.
    klicke("Command3");  // minimum above stock: 4 > 2,5 only
    EXPECT_EQ(nummern(), QStringList({"A2"}));
    klicke("Command5");
    EXPECT_EQ(nummern(), QStringList({"A6", "A2", "A3", "A1"}));
}

TEST_F(Lagerbestandfenster, LieferantWaehltBeideListenUndWiederholtDenFilter) {
    oeffne();
    auto* combo1 = kind<QComboBox>("Combo1");
    auto* combo2 = kind<QComboBox>("Combo2");
    // Suppliers only, by firm name, behind an empty entry; number and name stand at the same place.
    ASSERT_EQ(combo1->count(), 4);
    EXPECT_EQ(combo1->itemText(0), "");
    EXPECT_EQ(combo2->itemText(1), "Alpha GmbH");
    EXPECT_EQ(combo1->itemText(3), "O'B");
    EXPECT_EQ(combo2->itemText(3), "Zeta & O'Brien");

    waehle("Combo2", QStringLiteral("Alpha GmbH"));
    EXPECT_EQ(combo1->currentText(), "L1");
    // Only L1's articles are left, still in stock order: A3 (3) and A1 (5).
    EXPECT_EQ(nummern(), QStringList({"A3", "A1"}));
    klicke("Command2");  // the supplier stays
    // Neither L1 article is below 3, so the supplier and stock filters together leave nothing.
    EXPECT_TRUE(nummern().isEmpty());
    waehle("Combo2", QString());  // no supplier: the last filter again
    EXPECT_EQ(combo1->currentText(), "");
    // The "below 3" filter from before still applies, now over all suppliers.
    EXPECT_EQ(nummern(), QStringList({"A6", "A2"}));
    waehle("Combo1", QStringLiteral("O'B"));  // a quote in the number is just a character
    EXPECT_EQ(combo2->currentText(), "Zeta & O'Brien");
    // A6 is O'B's only article, and its stock of −1 passes the "below 3" filter that is still on.
    EXPECT_EQ(nummern(), QStringList({"A6"}));

    // Each showing starts afresh: all articles, no supplier, no ticks.
    Zavevoz_Lagerbestand::instanz()->setzeHaken(0, true);
    Zavevoz_Lagerbestand::instanz()->hide();
    oeffne();
    EXPECT_EQ(combo1->currentText(), "");
    EXPECT_EQ(nummern(), QStringList({"A6", "A2", "A3", "A1"}));
    EXPECT_TRUE(Zavevoz_Lagerbestand::instanz()->angehakteElemente().empty());
    EXPECT_EQ(Zavevoz_Lagerbestand::instanz()->bestandsfilter(), Bestandsfilter::Alle);
}

TEST_F(Lagerbestandfenster, MarkierfelderSetzenUndLoeschenAlleHaken) {
    auto* f = oeffne();
    klicke("Check1");
    // Check1 works as a button: it ticks all rows but stays unchecked itself. The result lists
    // element numbers, not row indexes.
    EXPECT_FALSE(kind<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(f->angehakteElemente(), std::vector<int>({1, 2, 3, 4}));
    // A click in a row's box ticks that row alone.
    klicke("Check2");
    EXPECT_FALSE(kind<QCheckBox>("Check2")->isChecked());
    EXPECT_TRUE(f->angehakteElemente().empty());
    QAbstractItemModel* modell = liste()->model();
    // The check state is set through the model, as a click in the box of row 2 would set it; this
    // is element 3.
    modell->setData(modell->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(modell->data(modell->index(2, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(f->angehakteElemente(), std::vector<int>({3}));
    // Space ticks the current row from the keyboard, whichever column is current.
    liste()->setCurrentIndex(modell->index(1, 2));
    QKeyEvent leertaste(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(liste(), &leertaste);
    EXPECT_EQ(f->angehakteElemente(), std::vector<int>({2, 3}));
    // A second Space toggles the same row back off.
    QApplication::sendEvent(liste(), &leertaste);
    EXPECT_EQ(f->angehakteElemente(), std::vector<int>({3}));
}

TEST_F(Lagerbestandfenster, BestelllisteDruecktAngehakteZeilenAufDemGewaehltenDrucker) {
    Druckaufzeichnung druck;
    auto* f = oeffne();
    waehle("Combo2", QStringLiteral("Alpha GmbH"));  // A3 (name of 58 characters), A1
    // After the Alpha filter, rows 0 and 1 are A3 and A1.
    f->setzeHaken(0, true);
    f->setzeHaken(1, true);
    dialoge::Druckerwahl wahl;
    wahl.drucker = QStringLiteral("Lager-Drucker");
    // The printer choice is answered with a named printer, and the job must carry that name.
    dlg().erwarteDruckerwahl(wahl);
    klicke("Command1");
    ASSERT_EQ(druck.auftraege().size(), 1u);
    EXPECT_EQ(druck.auftraege()[0].auftrag.drucker, "Lager-Drucker");
    const druck::Seite& seite = druck.auftraege()[0].seiten.seiten.at(0);
    const QStringList alle = druck.auftraege()[0].seiten.texte(0);
    // The page starts with the title, the supplier line and then the five column heads.
    EXPECT_EQ(alle.mid(0, 7),
              QStringList({"Lagerstands- und Bestellvorschlagsliste", "Lieferant: Alpha GmbH",
                           "Artikelnummer", "Artikelbezeichnung", "Bestand", "Mindest", "Bestellvorschlag"}));
    // Numbers are printed right-aligned with a leading space. The proposal 0 is shown as " 0", and
    // the name is cut to 45 characters.
    EXPECT_EQ(alle.mid(7), QStringList({"A3", "Schraube" + QString(37, u'x'), " 3", " 3", " 0", "A1",
                                        "Kabel 3 m", " 5", " 2", "-3"}));
    // Twips from the corner: the title at 1000/1000, the columns where the heads say.
    const auto* titel = finde(seite, QStringLiteral("Lagerstands- und Bestellvorschlagsliste"));
    ASSERT_NE(titel, nullptr);
    // 1000 twips are 1000 × 2,54 / 1440 ≈ 1,764 cm, the unit the recorded boxes use.
    EXPECT_NEAR(titel->box.left(), 1000 * 2.54 / 1440, 1e-9);
    EXPECT_NEAR(titel->box.top(), 1000 * 2.54 / 1440, 1e-9);
    EXPECT_EQ(titel->schrift.groesse, 14);
    EXPECT_NEAR(finde(seite, QStringLiteral("Bestellvorschlag"))->box.left(), 9600 * 2.54 / 1440, 1e-9);
    EXPECT_NEAR(finde(seite, QStringLiteral("-3"))->box.left(), 10000 * 2.54 / 1440, 1e-9);
    // Only a positive proposal is bold; the rule runs from 1000 to 11000.
    EXPECT_FALSE(finde(seite, QStringLiteral("-3"))->schrift.fett);
    EXPECT_FALSE(finde(seite, QStringLiteral(" 0"))->schrift.fett);
    // Objects 0 to 6 are the seven texts above, so object 7 is the rule under the heads.
    const auto* linie = std::get_if<druck::Linienobjekt>(&seite.objekte.at(7));
    ASSERT_NE(linie, nullptr);
    EXPECT_NEAR(linie->bis.x() - linie->von.x(), 10000 * 2.54 / 1440, 1e-9);
    // The rule lies above the first row, A3.
    EXPECT_LT(linie->von.y(), finde(seite, QStringLiteral("A3"))->box.top());
}

TEST_F(Lagerbestandfenster, BestelllisteFettNurBeiPositivemVorschlagUndAbbruchDrucktNichts) {
    Druckaufzeichnung druck;
    auto* f = oeffne();
    klicke("Command2");  // A6 (-1/-1 → 0), A2 (2,5/4 → 1,5)
    // Under the "below 3" filter, row 1 is A2.
    f->setzeHaken(1, true);
    // std::nullopt answers the printer choice as cancelled, so nothing may be printed.
    dlg().erwarteDruckerwahl(std::nullopt);
    klicke("Command1");
    EXPECT_TRUE(druck.auftraege().empty());

    // A default choice is accepted, and the job goes to whatever printer it names.
    dlg().erwarteDruckerwahl(dialoge::Druckerwahl{});
    klicke("Command1");
    ASSERT_EQ(druck.auftraege().size(), 1u);
    const druck::Seite& seite = druck.auftraege()[0].seiten.seiten.at(0);
    // With no supplier chosen there is no supplier line, so the rows start after the title and the
    // five heads (index 6).
    EXPECT_EQ(druck.auftraege()[0].seiten.texte(0).mid(6),
              QStringList({"A2", "Dübel 8 mm", " 2,5", " 4", " 1,5"}));
    // 1,5 is positive and so bold; the other cells of the row stay regular.
    EXPECT_TRUE(finde(seite, QStringLiteral(" 1,5"))->schrift.fett);
    EXPECT_FALSE(finde(seite, QStringLiteral(" 4"))->schrift.fett);

    // Nothing ticked: title, heads and rule only.
    f->setzeHaken(1, false);
    dlg().erwarteDruckerwahl(dialoge::Druckerwahl{});
    klicke("Command1");
    ASSERT_EQ(druck.auftraege().size(), 2u);
    // Six texts: the title and five heads. The rule is not a text.
    EXPECT_EQ(druck.auftraege()[1].seiten.texte(0).size(), 6);
}

TEST(Lagerbestandsliste, LangeListeGehtAufDerNaechstenSeiteWeiter) {
    // 120 articles that hold only a number, all ticked by element number 1 to 120, with no
    // supplier.
    std::vector<Lagerartikel> artikel(120);
    std::vector<int> alle;
    for (int i = 0; i < 120; ++i) {
        artikel[std::size_t(i)].artikelnummer = QStringLiteral("N%1").arg(i + 1);
        alle.push_back(i + 1);
    }
    druck::Dokument doc;
    ErstelleBestellvorschlagsliste(doc, artikel, alle, QString());
    ASSERT_GE(doc.PageCount(), 2);
    // The next page goes on with rows, at the top margin of the list, without title or heads.
    const QStringList texte = doc.Seiten().texte(1);
    EXPECT_FALSE(texte.contains(QStringLiteral("Artikelnummer")));
    EXPECT_TRUE(texte.front().startsWith(u'N'));
    // The first page ends within 29,7 cm less 1 cm.
    EXPECT_LE(doc.Seiten().seiten[0].belegteHoehe(), 29.7 - 1.0 + 1e-9);
    const auto* erste = LagerlistenTest::finde(doc.Seiten().seiten[1], texte.front());
    ASSERT_NE(erste, nullptr);
    // The first row on page two starts at the 1000-twip top margin.
    EXPECT_NEAR(erste->box.top(), 1000 * 2.54 / 1440, 1e-9);
}

TEST_F(Lagerbestandfenster, AnsichtDruckUndCsvTragenDieListeMitElementnummer) {
    Listentabelle gedruckt, exportiert;
    QString titel, datei;
    // The OeffnerErsatz objects replace the list's view and export openers and capture the tables
    // handed to them.
    OeffnerErsatz druckErsatz(
        ListeDrucken(), [&](const Listentabelle& l, const QString& t, bool signiert, const QString& zusatz) {
            gedruckt = l;
            titel = t;
            EXPECT_FALSE(signiert);
            EXPECT_TRUE(zusatz.isEmpty());
            return true;
        });
    OeffnerErsatz csvErsatz(ListeExportieren(), [&](const Listentabelle& l, QString& name) {
        exportiert = l;
        datei = name;
        return true;
    });
    oeffne();
    klicke("Command2");
    klicke("Command20");
    // Command20 and Command6 pass the filtered list to the two replaced openers.
    klicke("Command6");
    EXPECT_EQ(titel, "Lagerliste / Bestellvorschläge");
    // The export name is fixed and does not depend on the filter.
    EXPECT_EQ(datei, "c:\\LagerListeBestellVorschlag.csv");
    EXPECT_EQ(gedruckt, exportiert);
    // The "below 3" filter leaves A6 and A2, so A2 is the second row.
    ASSERT_EQ(exportiert.zeilen.size(), 2u);
    // The exported row begins with the element number and carries the EK with two decimals.
    EXPECT_EQ(exportiert.zeilen[1], QStringList({"2", "A2", "Dübel 8 mm", "2,5", "4", "1,5", "0,13", "L2"}));
    EXPECT_EQ(exportiert.spalten.at(6).titel, "EK");
}

TEST_F(Lagerbestandfenster, MitarbeitermodusBlendetEinkaufspreisInListeDruckUndCsvAus) {
    // Employee mode hides the purchase price everywhere.
    zustand().Mitarbeitermodus = Wahr;
    Listentabelle gedruckt, exportiert;
    OeffnerErsatz druckErsatz(ListeDrucken(),
                              [&](const Listentabelle& l, const QString&, bool, const QString&) {
                                  gedruckt = l;
                                  return true;
                              });
    OeffnerErsatz csvErsatz(ListeExportieren(), [&](const Listentabelle& l, QString&) {
        exportiert = l;
        return true;
    });
    oeffne();
    EXPECT_FALSE(spalten().contains(QStringLiteral("EK")));
    klicke("Command20");
    klicke("Command6");
    for (const Listentabelle* t : {&gedruckt, &exportiert}) {
        // Seven columns, one fewer than the eight fields of a row with EK in the test before.
        ASSERT_EQ(t->spalten.size(), 7u);
        for (const Tabellenspalte& s : t->spalten) EXPECT_NE(s.titel, "EK");
        // 12,50 is A1's EK, so no row may contain it.
        for (const QStringList& zeile : t->zeilen) EXPECT_FALSE(zeile.contains(QStringLiteral("12,50")));
    }
}

TEST_F(Lagerbestandfenster, OeffnerZeigenDieFensterDesLagermenues) {
    InstalliereLagerFenster();
    // The scope guard uninstalls the four openers even when an assertion ends the test early.
    auto aufraeumen = qScopeGuard([] {
        OeffneLagerbestand().installiere(nullptr);
        OeffneLagerwert().installiere(nullptr);
        OeffneInventur().installiere(nullptr);
        OeffneArtikeletiketten().installiere(nullptr);
    });
    EXPECT_TRUE(OeffneArtikeletiketten().installiert());
    // Each opener shows its window modally; here the shown window is closed at once.
    QStringList gezeigt;
    for (auto* oeffner : {&OeffneLagerbestand(), &OeffneLagerwert(), &OeffneInventur()}) {
        // The zero timer runs inside the opener's modal loop. Closing the window ends that loop,
        // so the call returns and the next opener runs.
        QTimer::singleShot(0, [&gezeigt] {
            QWidget* w = QApplication::activeModalWidget();
            gezeigt << (w ? w->windowTitle() : QString());
            if (w) w->close();
        });
        (*oeffner)();
    }
    EXPECT_EQ(gezeigt, QStringList({"Lagerbestand / Bestellvorschläge", "Lagerwerte (EK*Lagerstand)",
                                    "Inventuranleitung"}));
}

// A supplier flagged -1 (as the original and other programs store yes) is in the supplier list.
using Lieferantenliste = LagerlistenTest;
TEST_F(Lieferantenliste, LieferantAlsMinusEins) {
    // −1 and 1 both count as supplier and 0 does not. The result is sorted by firm, so Abc comes
    // before Berger.
    lieferant(QStringLiteral("70001"), QStringLiteral("Berger"), -1);
    lieferant(QStringLiteral("70002"), QStringLiteral("Abc"), 1);
    lieferant(QStringLiteral("10001"), QStringLiteral("Kunde"), 0);
    QStringList firmen;
    for (const Lieferant& l : LadeLieferanten()) firmen << l.firma;
    EXPECT_EQ(firmen, QStringList({"Abc", "Berger"}));
}
