// Booking a goods receipt through the window: the safety questions, stock, stock journal, goods-receipt
// journal and the order's history in one transaction, the archive question, the printed note; archiving
// without booking and the hand-over to scanning.
#include <QDate>
#include <cmath>

#include "core/fenster.h"
#include "core/zahlen.h"
#include "datastore/belegvermerke.h"
#include "lagerzugangtest.h"
#include "support/druckaufzeichnung.h"
#include "support/tastatur.h"
#include "support/zahleneingaben.h"

using Art = SkriptDialoge::Art;
using dialoge::Antwort;

namespace {

// Fixture for booking tests; its helpers queue each dialog answer before the click that opens the
// dialog, because the scripted dialogs consume expectations in order and a missing one leaves
// alleVerbraucht() false or fails the call.
class LagerzugangBuchung : public LagerzugangTest {
  protected:
    // The order chosen, a delivery-note number typed: the booking asks none of the safety questions.
    void bereiteVor() {
        oeffne();
        waehleBestellung();
        // Text2 holds the delivery-note number; it is printed on the note and stored in the
        // journal row as "LS-4711".
        text("Text2")->setText(QStringLiteral("LS-4711"));
    }
    // The answer is queued before the double-click, which opens the quantity input at once and
    // takes the queued text as the user's entry.
    void setzeZugang(const QString& artikelnummer, const QString& menge) {
        dlg().erwarteEingabe(menge);
        doppelklicke(artikelnummer, "Zugang");
    }
    // The printer choice names "Büro", so a test can check that the print job went to exactly that
    // printer.
    void erwarteDrucker() {
        dialoge::Druckerwahl wahl;
        wahl.drucker = QStringLiteral("Büro");
        dlg().erwarteDruckerwahl(wahl);
    }
    // Same dd.MM.yyyy form the history and the printed note use, so prefixes can be compared for
    // the current day.
    static QString heute() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }
};

}  // namespace

TEST_F(LagerzugangBuchung, AllesGeliefertBuchtArchiviertUndDruckt) {
    Druckaufzeichnung druck;
    bereiteVor();
    // A double-click on the serial-number cell opens the entry frame; one number per line, and
    // Command6 joins them with ", " into the cell.
    doppelklicke(Pumpe, "Seriennummer");
    kind<QPlainTextEdit>("RichTextBox1")->setPlainText(QStringLiteral("WP-0815\nWP-0816\nWP-0817"));
    knopf("Command6")->click();
    knopf("Command5")->click();  // 6 cables (4 came before), 3 heat pumps, the text line
    // This question comes only because every line is now fully delivered; with lines still open
    // (test at 100) it is skipped.
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Soll die Bestellung archiviert werden?"));
    erwarteDrucker();
    knopf("Command2")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    // The first message recorded is the archive question, which carries the title "Beleg
    // drucken?".
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).front().titel, QStringLiteral("Beleg drucken?"));
    EXPECT_TRUE(f->istEntladen());

    // Stock before was 100 cables and 2 pumps (see the failing booking at 272), so 100 + 6 and 2 +
    // 3.
    EXPECT_EQ(bestand(Kabel), 106);
    EXPECT_EQ(bestand(Pumpe), 5);
    EXPECT_EQ(lagerjournal(), QStringList({"Lagerzugang|" + Kabel + "|6", "Lagerzugang|" + Pumpe + "|3",
                                           "Lagerzugang|TEXT|1"}));
    // The first three rows existed before; the BE-1009 row belongs to another order and does not
    // count toward BE-1001's 3 + 1 = 4 earlier cables. The three new rows are appended in line
    // order.
    EXPECT_EQ(zugangsjournal(),
              QStringList({"BE-1001|" + Kabel + "|3", "BE-1009|" + Kabel + "|7", "BE-1001|" + Kabel + "|1",
                           "BE-1001|" + Kabel + "|6", "BE-1001|" + Pumpe + "|3", "BE-1001|TEXT|1"}));
    // One journal row carries every column of its line.
    const QStringList zeile =
        zeilen(Dateien::Bestellung,
               QStringLiteral(
                   "SELECT bestelldatum, printf('%g', ek), artikelbezeichnung, seriennummer, bearbeiter, "
                   "lieferantennummer, lieferantenname, lieferscheinnummer, substr(lieferscheindatum, 1, 10) "
                   "FROM bestellung WHERE bearbeiter IS NOT NULL AND artikelnummer = '") +
                   Pumpe + "'");
    // The pump row keeps the order date and price (4250 via printf '%g'), the joined serial
    // numbers and the delivery-note data; the date is the order's 17.02.2026 because the date box
    // was not changed.
    EXPECT_EQ(zeile,
              QStringList({"2026-02-17T00:00:00|4250|" + Pumpenname +
                           "|WP-0815, WP-0816, WP-0817|Tessmoor|70001|" + Berger + "|LS-4711|2026-02-17"}));
    // The history gains a block after a blank line: the date, one "Nx name" line per position,
    // then the archive mark because the question was answered Yes; lines end in CRLF.
    const QString h = historie(QStringLiteral("BE-1001"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("erstellt\r\n\r\nLagerzugang am ") + heute() + "\r\n6x " +
                             Kabelname + "\r\n3x " + Pumpenname +
                             "\r\n1x Lieferung bitte avisieren\r\n\r\narchiviert am "))
        << h.toStdString();
    // aktiv is 1 after archiving and 0 while the order stays open (tests at 100 and 308).
    EXPECT_EQ(aktiv(QStringLiteral("BE-1001")), 1);

    // The note on the chosen printer: ordered, received now, and what is still open (nothing here).
    ASSERT_EQ(druck.auftraege().size(), 1u);
    EXPECT_EQ(druck.auftraege()[0].auftrag.drucker, QStringLiteral("Büro"));
    // texte(0) lists the texts drawn on page 0 in order: 8 header items, 4 more column headings,
    // then the fields of each line.
    const QStringList t = druck.auftraege()[0].seiten.texte(0);
    const QStringList kopf = t.mid(0, 8);
    EXPECT_EQ(kopf[0], QStringLiteral("Lagerzugang"));
    EXPECT_EQ(kopf[1], QStringLiteral("Lieferant: ") + Berger);
    // Only the prefix is compared, as the text after " - " is not fixed by this test.
    EXPECT_TRUE(kopf[2].startsWith(QStringLiteral("zugebucht am: ") + heute() + " - "))
        << kopf[2].toStdString();
    EXPECT_EQ(kopf.mid(3),
              QStringList({"Lieferscheinnummer: LS-4711", "Lieferscheindatum: 17.02.2026",
                           "Interne Bestellnummer: BE-1001", "Bearbeiter: Tessmoor", "Artikelnummer"}));
    EXPECT_EQ(t.mid(8, 4), QStringList({"Artikelbezeichnung", "bestellt", "zugebucht", "offen"}));
    // Ordered and received carry a leading space; the open column prints nothing when zero, and
    // the serial numbers follow their line with "SN: ".
    EXPECT_EQ(t.mid(12), QStringList({Kabel, Kabelname, " 10", " 6", Pumpe, Pumpenname, " 3", " 3",
                                      "SN: WP-0815, WP-0816, WP-0817", "TEXT", "Lieferung bitte avisieren",
                                      " 1", " 1"}));
}

TEST_F(LagerzugangBuchung, TeilzugaengeSummierenSichUeberSitzungen) {
    Druckaufzeichnung druck;
    bereiteVor();
    setzeZugang(Kabel, QStringLiteral("5"));
    // The test at 160 shows that with a line left open no message is shown.
    erwarteDrucker();  // lines still open: no archive question
    knopf("Command2")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    // Cables remain open (1 of 10), so the order is not archived.
    EXPECT_EQ(aktiv(QStringLiteral("BE-1001")), 0);
    EXPECT_EQ(bestand(Kabel), 105);
    // Lines with 0 are in the history and on the note, but neither booked nor journalled.
    EXPECT_EQ(lagerjournal(), QStringList({"Lagerzugang|" + Kabel + "|5"}));
    EXPECT_TRUE(historie(QStringLiteral("BE-1001"))
                    .endsWith(QStringLiteral("\r\n5x ") + Kabelname + "\r\n0x " + Pumpenname +
                              "\r\n0x Lieferung bitte avisieren\r\n"));
    // Open after this delivery: 10 ordered - 4 before - 5 now.
    const QStringList t = druck.auftraege().at(0).seiten.texte(0);
    EXPECT_EQ(t.mid(12, 5), QStringList({Kabel, Kabelname, " 10", " 5", "1"}));
    // The pump's open 3 is printed without the leading space that ordered and received have.
    EXPECT_EQ(t.mid(17, 5), QStringList({Pumpe, Pumpenname, " 3", " 0", "3"}));

    // The next session sees all receipts of the order.
    Zavevoz_Lagerzugang::entlade();
    oeffne();
    waehleBestellung();
    // 9 = the 4 received before + 5 booked in the first session.
    EXPECT_EQ(zelle(Kabel, "verbucht"), QStringLiteral("9"));
    knopf("Command5")->click();
    // "Alle Artikel wurden geliefert" now fills only 10 - 9 = 1.
    EXPECT_EQ(zelle(Kabel, "Zugang"), QStringLiteral("1"));
}

TEST_F(LagerzugangBuchung, EinArtikelAufZweiZeilenBuchtWasOffenIst) {
    // 10 + 5 cables ordered, 4 came before: "Alle Artikel wurden geliefert" books the 11 still open.
    const QString n = QStringLiteral("BE-1001");
    // Adds a second cable position (5 pieces) to BE-1001, so the cable appears on two lines.
    testdaten::speichereBelege({}, {position(n, 4, Kabel, Kabelname, 5)});
    bereiteVor();
    // Check1 is the "kein Druck" box (see the test at 167), which is why no printer choice is
    // queued here.
    kind<QCheckBox>("Check1")->setChecked(true);
    knopf("Command5")->click();
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Soll die Bestellung archiviert werden?"));
    knopf("Command2")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    // 100 + 6 on the first line + 5 on the second = 111; the second cable line is journalled after
    // the pump and text lines, in line order.
    EXPECT_EQ(bestand(Kabel), 111);
    EXPECT_EQ(lagerjournal(), QStringList({"Lagerzugang|" + Kabel + "|6", "Lagerzugang|" + Pumpe + "|3",
                                           "Lagerzugang|TEXT|1", "Lagerzugang|" + Kabel + "|5"}));
    // Nothing stays open, so the Yes to the archive question archives the order.
    EXPECT_EQ(aktiv(n), 1);
}

TEST_F(LagerzugangBuchung, MehrFrueherAlsEineZeileBestellteBuchtNieWeniger) {
    // 8 of the 10 + 5 cables came before: the lines take 2 and 5, no line goes below 0.
    const QString n = QStringLiteral("BE-1001");
    testdaten::speichereBelege({}, {position(n, 4, Kabel, Kabelname, 5)});
    // A further 4 earlier cables, giving 8 received before against lines of 10 and 5.
    speichereZugang(n, Kabel, 4);
    bereiteVor();
    kind<QCheckBox>("Check1")->setChecked(true);
    // The first line takes all 8 earlier pieces, as it ordered 10; the second shows none.
    EXPECT_EQ(zeilenliste()->text(0, QStringLiteral("verbucht")), QStringLiteral("8"));
    EXPECT_EQ(zeilenliste()->text(3, QStringLiteral("verbucht")), QStringLiteral("0"));
    knopf("Command5")->click();
    // 10 - 8 = 2 on the first line, the full 5 on the second.
    EXPECT_EQ(zeilenliste()->text(0, QStringLiteral("Zugang")), QStringLiteral("2"));
    EXPECT_EQ(zeilenliste()->text(3, QStringLiteral("Zugang")), QStringLiteral("5"));
    // The second line's 5 do not come: the order stays open, without a question.
    dlg().erwarteEingabe(QStringLiteral("0"));
    // Double-click (last argument) on row 3, column 5 opens that line's quantity input, answered
    // with the queued 0.
    klicke(zeilenliste(), 3, 5, true);
    knopf("Command2")->click();
    EXPECT_TRUE(dlg().aufrufe(Art::Meldung).empty());
    EXPECT_EQ(bestand(Kabel), 102);
    // The second cable line with 0 leaves no stock journal row; only 2 cables are booked.
    EXPECT_EQ(lagerjournal(), QStringList({"Lagerzugang|" + Kabel + "|2", "Lagerzugang|" + Pumpe + "|3",
                                           "Lagerzugang|TEXT|1"}));
    EXPECT_EQ(aktiv(n), 0);
}

TEST_F(LagerzugangBuchung, DreiSicherheitsfragenInDieserReihenfolge) {
    oeffne();
    // For the scope of auswahl the article pick opener is replaced and "chooses" Schraube, so
    // Command3 adds a free line.
    OeffnerErsatz auswahl(OeffneArtikelauswahl(), [] { zustand().GewaehlteArtikelnummer = Schraube; });
    dlg().erwarteEingabe(QStringLiteral("-2"));
    // The free line takes -2; quantities may be negative.
    knopf("Command3")->click();
    kind<QCheckBox>("Check1")->setChecked(true);

    // Date untouched, no delivery-note number, no supplier: No to the second question changes nothing.
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Sie haben das Lieferscheindatum nicht gändert.\r\n"
                                                     "Möchten Sie trotzdem fortsetzen?"));
    // No to the second question stops the booking before the third; the window, its line and the
    // data are untouched.
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Sie haben keine Lieferscheinnummer angegeben."));
    knopf("Command2")->click();
    // Each question shares the title "Hinweis", the critical symbol and Yes/No buttons.
    for (const auto& a : dlg().aufrufe(Art::Meldung)) {
        EXPECT_EQ(a.titel, QStringLiteral("Hinweis"));
        EXPECT_EQ(a.symbol, dialoge::Symbol::Kritisch);
        EXPECT_EQ(a.knoepfe, dialoge::Knoepfe::JaNein);
    }
    EXPECT_FALSE(f->istEntladen());
    EXPECT_TRUE(kind<QWidget>("SSTab1")->isEnabled());
    EXPECT_EQ(zeilenliste()->zeilen(), 1);
    EXPECT_TRUE(lagerjournal().isEmpty());

    // All three answered Yes: a free receipt books with an empty order number, without archive question, and
    // "kein Druck" prints nothing.
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Lieferscheindatum nicht gändert"));
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("keine Lieferscheinnummer"));
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Sie haben keinen Lieferanten angegeben."));
    knopf("Command2")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_TRUE(f->istEntladen());
    // Schraube had no stock, so -2 books to -2.
    EXPECT_EQ(bestand(Schraube), -2);
    // The goods-receipt row of a free receipt has an empty order number before the first "|".
    EXPECT_EQ(zugangsjournal().last(), "|" + Schraube + "|-2");
    // The free receipt writes nothing into BE-1001's history.
    EXPECT_EQ(historie(QStringLiteral("BE-1001")), QStringLiteral("erstellt"));
}

TEST_F(LagerzugangBuchung, EinGeaendertesDatumFragtNicht) {
    oeffne();
    OeffnerErsatz auswahl(OeffneArtikelauswahl(), [] { zustand().GewaehlteArtikelnummer = Schraube; });
    dlg().erwarteEingabe(QStringLiteral("1"));
    knopf("Command3")->click();
    kind<QCheckBox>("Check1")->setChecked(true);
    // Picking in the calendar counts as changing the date, so with supplier and note number set no
    // question comes at all.
    tastatur::waehleImKalender(kind<Datumsfeld>("DTPicker1"), QDate(2026, 3, 2));  // as the user picks it
    kind<Kombinationsfeld>("Combo1")->setzeText(QStringLiteral("Abc Bauteile KG"));
    text("Text2")->setText(QStringLiteral("LS-77"));
    knopf("Command2")->click();
    EXPECT_TRUE(dlg().aufrufe(Art::Meldung).empty());
    const QStringList zeile = zeilen(
        Dateien::Bestellung, QStringLiteral("SELECT lieferantenname, lieferscheindatum FROM bestellung "
                                            "WHERE artikelnummer = '") +
                                 Schraube + "'");
    ASSERT_EQ(zeile.size(), 1);
    // The date box changes the date; the value keeps the time of day of the opening.
    EXPECT_TRUE(zeile[0].startsWith(QStringLiteral("Abc Bauteile KG|2026-03-02T"))) << zeile[0].toStdString();
    // Only the date part is replaced; the time part stays the one recorded when the window opened.
    EXPECT_EQ(f->lieferscheindatum().zeit(), zustand().LieferscheindatumBeimOeffnen.zeit());
}

TEST_F(LagerzugangBuchung, DasDatumGiltWieEsDasFeldZeigt) {
    // A date typed and not left counts at the booking; one that is no date stops it, naming the box.
    oeffne();
    OeffnerErsatz auswahl(OeffneArtikelauswahl(), [] { zustand().GewaehlteArtikelnummer = Schraube; });
    dlg().erwarteEingabe(QStringLiteral("1"));
    knopf("Command3")->click();
    kind<QCheckBox>("Check1")->setChecked(true);
    kind<Kombinationsfeld>("Combo1")->setzeText(QStringLiteral("Abc Bauteile KG"));
    text("Text2")->setText(QStringLiteral("LS-78"));
    auto* datum = kind<Datumsfeld>("DTPicker1");
    // Snapshot of the journal, to show the refused booking adds no row.
    const QStringList journal = zugangsjournal();
    tastatur::fokussiere(datum);
    tastatur::allesWaehlen();
    // 31 April does not exist, so the booking is refused with an OK message naming the box and the
    // text.
    tastatur::tippe(QStringLiteral("31.04.2026"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Im Feld „Lieferscheindatum“ steht kein gültiges Datum: "
                                                     "„31.04.2026“."));
    knopf("Command2")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_FALSE(f->istEntladen());
    EXPECT_EQ(zugangsjournal(), journal) << "nothing booked";
    tastatur::fokussiere(datum);
    tastatur::allesWaehlen();
    // The short form "2.3.26" is read as 02.03.2026 without leaving the box.
    tastatur::tippe(QStringLiteral("2.3.26"));
    knopf("Command2")->click();
    EXPECT_TRUE(f->istEntladen());
    const QStringList zeile = zeilen(
        Dateien::Bestellung,
        QStringLiteral("SELECT lieferscheindatum FROM bestellung WHERE artikelnummer = '") + Schraube + "'");
    ASSERT_EQ(zeile.size(), 1);
    EXPECT_TRUE(zeile[0].startsWith(QStringLiteral("2026-03-02T"))) << zeile[0].toStdString();
}

TEST_F(LagerzugangBuchung, EinkaufspreisNimmtKeinenNegativen) {
    bereiteVor();
    const QString ek = zelle(Kabel, "Einkaufspreis");
    // Both a fractional and a whole negative price are refused; each keeps the shown price.
    for (const char* text : {"-0,79", "-1"}) {
        dlg().erwarteEingabe(QString::fromLatin1(text));
        dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Im Feld „Einkaufspreis“ steht „%1“. Das Feld nimmt "
                                                         "Beträge von 0 bis 999.999.999,99.")
                                              .arg(QString::fromLatin1(text)));
        doppelklicke(Kabel, "Einkaufspreis");
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(zelle(Kabel, "Einkaufspreis"), ek);
    }
    dlg().erwarteEingabe(QStringLiteral("0,79"));
    doppelklicke(Kabel, "Einkaufspreis");
    // DeutscheZahl reads the German-formatted cell, so "0,79" compares as 0.79.
    EXPECT_EQ(DeutscheZahl(zelle(Kabel, "Einkaufspreis")), 0.79);
}

TEST_F(LagerzugangBuchung, EinFehlerMittendrinBuchtNichts) {
    bereiteVor();
    // Command5 fills all lines so that stock and journal rows would be written before the history.
    knopf("Command5")->click();
    {
        // The history cannot be written, after stock and journal rows were.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        // Renaming the table makes the history write fail; v leaves scope at the closing brace,
        // before the click.
        v.fuehreAus(u"ALTER TABLE zavevoz RENAME TO zavevoz_alt");
    }
    // The archive question comes before the booking; its mark fails with the rest.
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Soll die Bestellung archiviert werden?"));
    // Any OK message is accepted here; its title is checked below.
    dlg().erwarteMeldung(Antwort::OK);
    knopf("Command2")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).back().titel, QStringLiteral("Datenbankfehler"));
    // Stock still 100 and 2, no stock journal rows and only the 3 earlier goods-receipt rows:
    // nothing of the booking remains.
    EXPECT_EQ(bestand(Kabel), 100);
    EXPECT_EQ(bestand(Pumpe), 2);
    EXPECT_TRUE(lagerjournal().isEmpty());
    EXPECT_EQ(zugangsjournal().size(), 3);
    // The window stays with its lines for another try.
    EXPECT_FALSE(f->istEntladen());
    EXPECT_TRUE(kind<QWidget>("SSTab1")->isEnabled());
    // The line keeps its quantity of 6 for another try.
    EXPECT_EQ(zelle(Kabel, "Zugang"), QStringLiteral("6"));
}

TEST_F(LagerzugangBuchung, DruckAbbrechenBuchtTrotzdem) {
    Druckaufzeichnung druck;
    bereiteVor();
    setzeZugang(Kabel, QStringLiteral("1"));
    // nullopt cancels the printer choice.
    dlg().erwarteDruckerwahl(std::nullopt);
    knopf("Command2")->click();
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_TRUE(druck.auftraege().empty());
    // The booking stands even though nothing printed: 100 + 1.
    EXPECT_EQ(bestand(Kabel), 101);
    EXPECT_TRUE(f->istEntladen());
}

TEST_F(LagerzugangBuchung, ArchivierenOhneBuchung) {
    bereiteVor();
    setzeZugang(Kabel, QStringLiteral("6"));
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Soll die Bestellung archiviert werden?"));
    // Command7 archives without booking; with No the window still closes but the order stays open
    // and its history unchanged.
    knopf("Command7")->click();
    EXPECT_TRUE(f->istEntladen());
    EXPECT_EQ(aktiv(QStringLiteral("BE-1001")), 0);
    EXPECT_EQ(historie(QStringLiteral("BE-1001")), QStringLiteral("erstellt"));
    Zavevoz_Lagerzugang::entlade();

    bereiteVor();
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Soll die Bestellung archiviert werden?"));
    // With Yes the order is archived and the history gains a line naming this module.
    knopf("Command7")->click();
    EXPECT_EQ(aktiv(QStringLiteral("BE-1001")), 1);
    EXPECT_EQ(historie(QStringLiteral("BE-1001")),
              QStringLiteral("erstellt\r\n'Bestellung archiviert' in Lagerzugangsmodul ausgewählt."));
    EXPECT_TRUE(lagerjournal().isEmpty());
    // The 6 cables typed in the first session were never booked.
    EXPECT_EQ(bestand(Kabel), 100);
}

TEST_F(LagerzugangBuchung, LieferscheinScannen) {
    bereiteVor();
    // A marker value, to show the unavailable scan leaves the shared number alone.
    zustand().ScanBelegnummer = QStringLiteral("alt");
    // Without the scanning window the button says so and changes nothing.
    OeffnerErsatz ohneScan(OeffneDokumentenscan(), nullptr);
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("nicht verfügbar"));
    knopf("Command8")->click();
    EXPECT_EQ(zustand().ScanBelegnummer, QStringLiteral("alt"));

    QStringList gescannt;
    // The replacement records the number handed over at the moment the scan opens.
    OeffnerErsatz scan(OeffneDokumentenscan(), [&gescannt] { gescannt << zustand().ScanBelegnummer; });
    // With "LS-4711" in Text2 the scan opens without a question.
    knopf("Command8")->click();
    text("Text2")->clear();
    // Empty number: No cancels the scan, Yes scans with an empty number, giving the recorded list
    // "LS-4711", "".
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Möchen Sie ohne Eingabe der Lieferscheinnummer"));
    knopf("Command8")->click();
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchen Sie ohne Eingabe der Lieferscheinnummer"));
    knopf("Command8")->click();
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).back().titel,
              QStringLiteral("Noch keine Lieferscheinnummer eingegeben!"));
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).back().symbol, dialoge::Symbol::Information);
    EXPECT_EQ(gescannt, QStringList({"LS-4711", ""}));
    // The window keeps its lines and number meanwhile.
    EXPECT_FALSE(f->istEntladen());
    EXPECT_EQ(zeilenliste()->zeilen(), 3);
    EXPECT_EQ(text("Text1")->text(), QStringLiteral("BE-1001"));
}

TEST_F(LagerzugangBuchung, LiefermengeLiestJedenTextWieJedesZahlenfeld) {
    // The delivered quantity reads as every box of a typed quantity (tests/support/zahleneingaben.h): the
    // line takes the number, or the box is named and the line keeps its quantity; the first is booked. A
    // quantity beyond the quantity bound (9.999.999,999) is refused naming the box, the last one is taken.
    Druckaufzeichnung druck;
    // Stock before, to check that only the first input's quantity is booked at the end.
    const double vorher = bestand(Kabel);
    bereiteVor();
    // zugang follows the cell text of the last accepted quantity.
    QString zugang = zelle(Kabel, "Zugang");
    std::vector<Zahleneingabe> eingaben = Zahleneingaben();
    // The exact bound is taken; 10.000.000 lies beyond it and is refused.
    eingaben.push_back({"9.999.999,999", 9'999'999.999});
    eingaben.push_back({"10.000.000", 10'000'000});
    for (const Zahleneingabe& e : eingaben) {
        SCOPED_TRACE(e.text);
        // Taken only when the text parsed and its magnitude is within 9.999.999,999, e.g.
        // "10.000.000" parses but is not taken.
        const bool genommen = e.zahl && std::abs(*e.zahl) <= 9'999'999.999;
        dlg().erwarteEingabe(QString::fromUtf8(e.text));
        if (!e.zahl)
            dlg().erwarteMeldung(Antwort::OK,
                                 QStringLiteral("Im Feld „Liefermenge“ steht keine gültige Zahl: „%1“.")
                                     .arg(QString::fromUtf8(e.text)));
        else if (!genommen)
            dlg().erwarteMeldung(Antwort::OK,
                                 QStringLiteral("Im Feld „Liefermenge“ steht „%1“. Das Feld nimmt "
                                                "Mengen von -9.999.999,999 bis 9.999.999,999.")
                                     .arg(QString::fromUtf8(e.text)));
        doppelklicke(Kabel, "Zugang");
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        if (genommen) zugang = zelle(Kabel, "Zugang");
        EXPECT_EQ(zelle(Kabel, "Zugang"), zugang);
        EXPECT_EQ(DeutscheZahl(zugang), genommen ? *e.zahl : DeutscheZahl(zugang).value_or(-1));
    }
    // The purchase price of the line alike (read from the cable's loaded line: an edit rebuilds the list,
    // which then has no line chosen).
    auto kabelEk = [] {
        const auto& zeilen = std::as_const(zustand().GeladeneBestellungen);
        for (int i = 1; i <= 200; ++i)
            if (zeilen[i].artikelnummer == Kabel) return ZahlVon(zeilen[i].ek);
        ADD_FAILURE() << "no cable line";
        return -1.0;
    };
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(std::string("Einkaufspreis ") + e.text);
        dlg().erwarteEingabe(QString::fromUtf8(e.text));
        // A purchase price is not negative: refused naming the box and what it takes.
        const bool negativ = e.zahl && *e.zahl < 0;
        if (!e.zahl)
            dlg().erwarteMeldung(Antwort::OK,
                                 QStringLiteral("Im Feld „Einkaufspreis“ steht keine gültige Zahl: „%1“.")
                                     .arg(QString::fromUtf8(e.text)));
        else if (negativ)
            dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Im Feld „Einkaufspreis“ steht „%1“. Das Feld "
                                                             "nimmt Beträge von 0 bis 999.999.999,99.")
                                                  .arg(QString::fromUtf8(e.text)));
        // Price before the edit, kept when the input is refused.
        const double ek = kabelEk();
        doppelklicke(Kabel, "Einkaufspreis");
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        // Negative or unreadable input leaves the price; otherwise the parsed number becomes the
        // price.
        EXPECT_EQ(kabelEk(), negativ ? ek : e.zahl.value_or(ek));
    }
    const Zahleneingabe& erste = Zahleneingaben().front();
    // Rebooking the first input replaces whatever quantity the loop left in the cell.
    setzeZugang(Kabel, QString::fromUtf8(erste.text));
    erwarteDrucker();
    knopf("Command2")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    // EXPECT_DOUBLE_EQ, since the first input may be fractional, e.g. before + the parsed amount
    // of a decimal text.
    EXPECT_DOUBLE_EQ(bestand(Kabel), vorher + *erste.zahl);
}
