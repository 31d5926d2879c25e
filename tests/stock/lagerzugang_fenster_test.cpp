// The goods-receipt window through its controls: open orders, lines with earlier receipts, edited cells,
// serial numbers, extra lines and the free receipt.
#include <QAccessible>
#include <QDate>
#include <QMenu>
#include <QTimer>

#include "core/fenster.h"
#include "datastore/bestellungen.h"
#include "lagerzugangtest.h"
#include "stock/fenster_installieren.h"
#include "support/menuebeobachter.h"
#include "support/sichtpruefung.h"

using Art = SkriptDialoge::Art;
using dialoge::Antwort;

TEST_F(LagerzugangTest, OffeneBestellungenUndFruehereZugaenge) {
    oeffne();
    // Only the open purchase order; the supplier box: an empty entry, then the suppliers by firm name.
    ASSERT_EQ(bestellungen()->zeilen(), 1);
    EXPECT_EQ(bestellungen()->text(0, QStringLiteral("Belegnr.")), QStringLiteral("BE-1001"));
    EXPECT_EQ(bestellungen()->text(0, QStringLiteral("Datum")), QStringLiteral("17.02.2026"));
    EXPECT_EQ(bestellungen()->text(0, QStringLiteral("Lieferant")), Berger);
    EXPECT_EQ(bestellungen()->text(0, QStringLiteral("Bearbeiter")), QStringLiteral("Huber"));
    auto* lieferant = kind<Kombinationsfeld>("Combo1");
    ASSERT_EQ(lieferant->count(), 3);
    EXPECT_EQ(lieferant->itemText(0), QString());
    EXPECT_EQ(lieferant->itemText(1), QStringLiteral("Abc Bauteile KG"));
    EXPECT_EQ(zustand().LagerzugangGefuellt, 1);
    EXPECT_FALSE(knopf("Command2")->isEnabled());
    EXPECT_TRUE(knopf("Command5")->isHidden());

    waehleBestellung();
    EXPECT_EQ(text("Text1")->text(), QStringLiteral("BE-1001"));
    EXPECT_TRUE(text("Text1")->isReadOnly());
    EXPECT_EQ(lieferant->text(), Berger);
    EXPECT_EQ(f->lieferscheindatum(), DatumZeit::aus(QDate(2026, 2, 17)));
    EXPECT_EQ(kind<Datumsfeld>("DTPicker1")->date(), QDate(2026, 2, 17));
    // Every position with an article number is a line, the text line too; the cable shows 3 + 1 received.
    ASSERT_EQ(zeilenliste()->zeilen(), 3);
    EXPECT_EQ(zelle(Kabel, "Bestellt"), QStringLiteral("10"));
    EXPECT_EQ(zelle(Kabel, "verbucht"), QStringLiteral("4"));
    EXPECT_EQ(zelle(Kabel, "Einkaufspreis"), QStringLiteral("0,84"));
    EXPECT_EQ(zelle(Kabel, "Zugang"), QStringLiteral("0"));
    EXPECT_EQ(zelle(Pumpe, "verbucht"), QStringLiteral("0"));
    EXPECT_EQ(zelle(QStringLiteral("TEXT"), "Bestellt"), QStringLiteral("1"));
    // The cells the user cannot change are grey.
    const auto* inhalt = zeilenliste()->inhalt();
    EXPECT_EQ(inhalt->zelle(zeileVon(Kabel), 1).farbe, QColor(128, 128, 128));
    EXPECT_FALSE(inhalt->zelle(zeileVon(Kabel), 5).farbe.isValid());
    EXPECT_TRUE(knopf("Command2")->isEnabled());
    EXPECT_FALSE(knopf("Command3")->isEnabled());
    EXPECT_FALSE(knopf("Command5")->isHidden());
    EXPECT_FALSE(knopf("Command7")->isHidden());

    // "Alle Artikel wurden geliefert": ordered minus received before.
    knopf("Command5")->click();
    EXPECT_EQ(zelle(Kabel, "Zugang"), QStringLiteral("6"));
    EXPECT_EQ(zelle(Pumpe, "Zugang"), QStringLiteral("3"));
    EXPECT_EQ(zelle(QStringLiteral("TEXT"), "Zugang"), QStringLiteral("1"));

    // A key that passes through the number box (the Tab that reached it, its release alone) changes nothing,
    // nor does a key in the box locked with the chosen order.
    QKeyEvent tab(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(text("Text1"), &tab);
    EXPECT_TRUE(knopf("Command1")->isEnabled());
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(text("Text1"), &druck);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(text("Text1"), &los);
    EXPECT_TRUE(knopf("Command1")->isEnabled());
    // A number typed by hand into the free box cannot be loaded.
    text("Text1")->setReadOnly(false);
    QApplication::sendEvent(text("Text1"), &druck);
    QApplication::sendEvent(text("Text1"), &los);
    EXPECT_FALSE(knopf("Command1")->isEnabled());
}

TEST_F(LagerzugangTest, EinArtikelAufZweiZeilenTeiltSeineFruehereZugaengeAuf) {
    // 10 + 5 cables ordered, 4 came before: the first line shows them, the second is open in full.
    const QString n = QStringLiteral("BE-1001");
    testdaten::speichereBelege({}, {position(n, 4, Kabel, Kabelname, 5)});
    oeffne();
    waehleBestellung();
    ASSERT_EQ(zeilenliste()->zeilen(), 4);
    EXPECT_EQ(zeilenliste()->text(0, QStringLiteral("verbucht")), QStringLiteral("4"));
    EXPECT_EQ(zeilenliste()->text(3, QStringLiteral("verbucht")), QStringLiteral("0"));
    knopf("Command5")->click();
    EXPECT_EQ(zeilenliste()->text(0, QStringLiteral("Zugang")), QStringLiteral("6"));
    EXPECT_EQ(zeilenliste()->text(3, QStringLiteral("Zugang")), QStringLiteral("5"));
}

TEST_F(LagerzugangTest, ZellenBearbeiten) {
    oeffne();
    waehleBestellung();
    // Quantity: preset ordered minus received; letters are told naming the box and change nothing, more than
    // open is taken, Cancel keeps the quantity.
    dlg().erwarteEingabe(QStringLiteral("6"), QStringLiteral("Bitte gelieferte Menge eingeben!"));
    doppelklicke(Kabel, "Zugang");
    EXPECT_EQ(dlg().aufrufe(Art::Eingabe).back().vorgabe, QStringLiteral("6"));
    EXPECT_EQ(dlg().aufrufe(Art::Eingabe).back().titel, QStringLiteral("Liefermenge"));
    EXPECT_EQ(zelle(Kabel, "Zugang"), QStringLiteral("6"));
    for (auto [antwort, erwartet] :
         {std::pair<std::optional<QString>, const char*>{QStringLiteral("12,5"), "12,5"},
          {QStringLiteral("abc"), "12,5"},
          {QStringLiteral("0.020"), "0,02"},
          {QStringLiteral("-2"), "-2"},
          {std::nullopt, "-2"}}) {
        dlg().erwarteEingabe(antwort);
        if (antwort == u"abc")
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 QStringLiteral("Im Feld „Liefermenge“ steht keine gültige Zahl: „abc“."));
        doppelklicke(Kabel, "Zugang");
        EXPECT_EQ(zelle(Kabel, "Zugang"), QString::fromLatin1(erwartet));
    }
    // Purchase price: the shown price as preset; letters are told and keep the price, as Cancel does.
    dlg().erwarteEingabe(QStringLiteral("0,79"), QStringLiteral("Bitte neuen Einkaufspreis eingeben!"));
    doppelklicke(Kabel, "Einkaufspreis");
    EXPECT_EQ(dlg().aufrufe(Art::Eingabe).back().vorgabe, QStringLiteral("0,84"));
    EXPECT_EQ(zelle(Kabel, "Einkaufspreis"), QStringLiteral("0,79"));
    dlg().erwarteEingabe(std::nullopt);
    doppelklicke(Kabel, "Einkaufspreis");
    EXPECT_EQ(zelle(Kabel, "Einkaufspreis"), QStringLiteral("0,79"));
    dlg().erwarteEingabe(QStringLiteral("billig"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("„Einkaufspreis“ steht keine gültige Zahl"));
    doppelklicke(Kabel, "Einkaufspreis");
    EXPECT_EQ(zelle(Kabel, "Einkaufspreis"), QStringLiteral("0,79"));
    // A cell the user cannot change opens nothing.
    doppelklicke(Kabel, "Bestellt");
    doppelklicke(Kabel, "ArtikelBezeichnung");
    EXPECT_EQ(dlg().aufrufe(Art::Eingabe).size(), 9u);

    // Enter on a line asks for its quantity.
    zeilenliste()->waehleZeile(zeileVon(Pumpe));
    dlg().erwarteEingabe(QStringLiteral("2"), QStringLiteral("gelieferte Menge"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(zeilenliste(), &enter);
    EXPECT_EQ(dlg().aufrufe(Art::Eingabe).back().vorgabe, QStringLiteral("3"));
    EXPECT_EQ(zelle(Pumpe, "Zugang"), QStringLiteral("2"));
}

TEST_F(LagerzugangTest, ZeilenmenueSagtSichAnUndNimmtDieTastatur) {
    // The right button (or the menu key) on a line opens its menu with a name and its first entry current, so
    // that a screen reader announces it; Down and Enter choose the quantity.
    oeffne();
    waehleBestellung();
    QString name, eintrag;
    bool fokussiert = false;
    Menuebeobachter beobachter([&](QMenu* m) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(m);
        name = a->text(QAccessible::Name);
        eintrag = a->child(0)->text(QAccessible::Name);
        fokussiert = a->child(0)->state().focused;
        for (int taste : {int(Qt::Key_Down), int(Qt::Key_Return)}) {
            QKeyEvent e(QEvent::KeyPress, taste, Qt::NoModifier);
            QApplication::sendEvent(m, &e);
        }
    });
    dlg().erwarteEingabe(QStringLiteral("2"), QStringLiteral("Bitte gelieferte Menge eingeben!"));
    const QRect zeile = zeilenliste()->visualRect(zeilenliste()->model()->index(zeileVon(Pumpe), 2));
    emit zeilenliste()->customContextMenuRequested(zeile.center());
    EXPECT_TRUE(beobachter.gesehen());
    EXPECT_EQ(name, QStringLiteral("Artikelzeile"));
    EXPECT_EQ(eintrag, QStringLiteral("Einkaufspreis ändern ..."));
    EXPECT_TRUE(fokussiert);
    EXPECT_EQ(zelle(Pumpe, "Zugang"), QStringLiteral("2"));
}

TEST_F(LagerzugangTest, SeriennummernEineJeZeile) {
    oeffne();
    waehleBestellung();
    auto* rahmen = kind<QFrame>("Frame2");
    auto* box = kind<QPlainTextEdit>("RichTextBox1");
    doppelklicke(Pumpe, "Seriennummer");
    ASSERT_FALSE(rahmen->isHidden());
    EXPECT_FALSE(zeilenliste()->isEnabled());
    box->setPlainText(QStringLiteral("WP-0815\nWP-0816\nWP-0817"));
    knopf("Command6")->click();
    EXPECT_TRUE(rahmen->isHidden());
    EXPECT_TRUE(zeilenliste()->isEnabled());
    EXPECT_EQ(zelle(Pumpe, "Seriennummer"), QStringLiteral("WP-0815, WP-0816, WP-0817"));
    // The stored list comes back as one line; a fourth number typed below it joins the list.
    doppelklicke(Pumpe, "Seriennummer");
    EXPECT_EQ(box->toPlainText(), QStringLiteral("WP-0815, WP-0816, WP-0817"));
    EXPECT_EQ(box->textCursor().position(), box->toPlainText().size());
    box->insertPlainText(QStringLiteral("\nWP-0818"));
    // Leaving the box ends the entry as well.
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &weg);
    EXPECT_TRUE(rahmen->isHidden());
    EXPECT_EQ(zelle(Pumpe, "Seriennummer"), QStringLiteral("WP-0815, WP-0816, WP-0817, WP-0818"));
    // Escape in the box ends the entry and keeps the window.
    doppelklicke(Kabel, "Seriennummer");
    box->setPlainText(QStringLiteral("K-1"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &escape);
    EXPECT_TRUE(rahmen->isHidden());
    EXPECT_FALSE(f->istEntladen());
    EXPECT_EQ(zelle(Kabel, "Seriennummer"), QStringLiteral("K-1"));
}

TEST_F(LagerzugangTest, MitarbeiterSehenKeineEinkaufspreise) {
    zustand().Mitarbeitermodus = Wahr;
    oeffne();
    waehleBestellung();
    EXPECT_EQ(zelle(Kabel, "Einkaufspreis"), QString());
    doppelklicke(Kabel, "Einkaufspreis");
    EXPECT_TRUE(dlg().aufrufe(Art::Eingabe).empty());
}

TEST_F(LagerzugangTest, ZusatzzeilenOhneBestellung) {
    oeffne();
    int aufrufe = 0;
    OeffnerErsatz auswahl(OeffneArtikelauswahl(), [&aufrufe] {
        ++aufrufe;
        EXPECT_EQ(zustand().NurLagerartikelZeigen, 1);
        EXPECT_EQ(zustand().GewaehlteArtikelnummer, QString());
        zustand().GewaehlteArtikelnummer = aufrufe == 1 ? QString() : Schraube;
    });
    knopf("Command3")->click();  // cancelled in the pick dialog
    EXPECT_EQ(zeilenliste()->zeilen(), 0);
    EXPECT_EQ(zustand().NurLagerartikelZeigen, 0);
    dlg().erwarteEingabe(std::nullopt, QStringLiteral("Bitte gelieferte Menge eingeben!"));
    knopf("Command3")->click();  // cancelled at the quantity: no line
    EXPECT_EQ(zeilenliste()->zeilen(), 0);
    EXPECT_FALSE(bestellungen()->isHidden());

    dlg().erwarteEingabe(QStringLiteral("250"));
    knopf("Command3")->click();
    EXPECT_EQ(dlg().aufrufe(Art::Eingabe).back().vorgabe, QStringLiteral("1"));
    ASSERT_EQ(zeilenliste()->zeilen(), 1);
    EXPECT_EQ(zelle(Schraube, "Zugang"), QStringLiteral("250"));
    EXPECT_EQ(zelle(Schraube, "Bestellt"), QStringLiteral("0"));
    EXPECT_EQ(zelle(Schraube, "Einkaufspreis"), QStringLiteral("0,05"));
    const BestellungSatz& b = std::as_const(zustand().GeladeneBestellungen)[1];
    EXPECT_EQ(b.lieferantennummer, QStringLiteral("70001"));
    EXPECT_EQ(b.bestelldatum.datum(), QDate::currentDate());
    // The receipt is a free one now: no order list, booking possible.
    EXPECT_TRUE(bestellungen()->isHidden());
    EXPECT_TRUE(knopf("Command1")->isHidden());
    EXPECT_TRUE(knopf("Command2")->isEnabled());

    // With all 200 lines in use a further article is refused before the pick dialog.
    for (int i = 2; i <= 200; ++i)
        zustand().GeladeneBestellungen[i].artikelnummer = QStringLiteral("X%1").arg(i);
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("höchstens 200 Artikelpositionen"));
    knopf("Command3")->click();
    EXPECT_EQ(aufrufe, 3);
}

TEST_F(LagerzugangTest, BestellungMitMehrAls200Positionen) {
    const QString n = QStringLiteral("BE-1001");
    std::vector<PositionSatz> p;
    for (int i = 4; i <= 250; ++i)
        p.push_back(position(n, qint16(i), QStringLiteral("A%1").arg(i), "Teil", 1));
    testdaten::speichereBelege({}, p);
    oeffne();
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("50 Positionen mehr"));
    waehleBestellung();
    EXPECT_EQ(zeilenliste()->zeilen(), 200);
    EXPECT_EQ(zeilenliste()->text(199, 1), QStringLiteral("A200"));
}

TEST_F(LagerzugangTest, SchliessenFragtNurMitZeilen) {
    oeffne();
    knopf("Command4")->click();
    EXPECT_TRUE(f->istEntladen());
    EXPECT_EQ(zustand().LagerzugangGefuellt, 0);
    Zavevoz_Lagerzugang::entlade();

    oeffne();
    waehleBestellung();
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Möchten Sie den Lagerzugang wirklich abbrechen?"));
    knopf("Command4")->click();
    EXPECT_FALSE(f->istEntladen());
    EXPECT_EQ(zeilenliste()->zeilen(), 3);
    // The close box asks the same.
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("wirklich abbrechen"));
    f->reject();
    EXPECT_TRUE(f->istEntladen());
    EXPECT_TRUE(std::as_const(zustand().GeladeneBestellungen)[1].artikelnummer.isEmpty());
    EXPECT_TRUE(lagerjournal().isEmpty());
}

TEST_F(LagerzugangTest, OeffnerIstInstalliert) {
    OeffnerErsatz weg(OeffneLagerzugang(), nullptr);
    OeffnerErsatz scan(OeffneDokumentenscan(), nullptr);
    OeffnerErsatz suche(OeffneSeriennummernsuche(), nullptr);
    InstalliereLagerFenster();
    EXPECT_TRUE(OeffneLagerzugang().installiert());
    // The window opens modally and fills itself; Escape on it closes it again.
    QTimer::singleShot(0, [] {
        auto* fenster = Zavevoz_Lagerzugang::instanz();
        EXPECT_EQ(fenster->findChild<Listenfeld*>(QStringLiteral("ListView1"))->zeilen(), 1);
        fenster->reject();
    });
    OeffneLagerzugang()();
    EXPECT_EQ(zustand().LagerzugangGefuellt, 0);
}

// On a 1024×768 screen the window fits (title and task bar leave 720 px) and shows its captions, numbers and
// amounts whole with a supplier's order of long names.
TEST_F(LagerzugangTest, PasstAufDenBildschirmUndZeigtAllesGanz) {
    oeffne();
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 720);
    EXPECT_LE(f->minimumSizeHint().width(), 1024);
    EXPECT_LE(f->minimumSizeHint().height(), 720);
    waehleBestellung();
    text("Text2")->setText(QStringLiteral("LS-2026-00417"));
    QApplication::processEvents();
    EXPECT_EQ(AbgeschnitteneSteuerelemente(*f).join(u'\n').toStdString(), "");
    for (Listenfeld* l : {bestellungen(), zeilenliste()}) {
        QStringList fehler;
        for (const QString& z : AbgeschnitteneZellen(*l))
            if (!z.contains(QStringLiteral("Bezeichnung\":")) &&
                !z.contains(QStringLiteral("\"Lieferant\":")))
                fehler << z;
        EXPECT_EQ(fehler.join(u'\n').toStdString(), "") << l->objectName().toStdString();
    }
}
