// Stock booking of the order editor: the booking rule, the stock step of the save, MacheLagerFuehrung (also
// through its opener, without the window) and "Position löschen" with the book-back that waits for the save.
#include <QAbstractItemModel>
#include <QMouseEvent>

#include "editortest.h"
#include "ordereditor/lagerbuchung.h"

namespace {

// Fixture for the stock tests: each test starts from the three articles stored here and a freshly
// created movement database, so expected journal lines and stock levels follow from the seeded
// numbers.
class Lager : public EditorTest {
  protected:
    // WP-2201 starts at stock 4 against a minimum of 3, so selling 2 leaves 2 and the
    // minimum-stock warning is expected. KAB-1 starts at 500 against a minimum of 10 and stays
    // above it after 25 or 30 leave. MONT is stored without the stock flag.
    // ErstelleLagerbewegungenDatenbank has to run before any booking can be journalled.
    // BestandsWarnung is switched on because the save test expects the warning.
    void SetUp() override {
        EditorTest::SetUp();
        ArtikelSatz wp = artikel(QStringLiteral("WP-2201"), QStringLiteral("Wärmepumpe"), 2100);
        wp.lagerartikel = 1;
        wp.bestand = 4;
        wp.mindestbestand = 3;
        ArtikelSatz kabel = artikel(QStringLiteral("KAB-1"), QStringLiteral("Kabel"), 1.84);
        kabel.lagerartikel = 1;
        kabel.bestand = 500;
        kabel.mindestbestand = 10;
        ArtikelSatz dienst = artikel(QStringLiteral("MONT"), QStringLiteral("Montage"), 68);
        testdaten::speichereArtikel({wp, kabel, dienst});
        ErstelleLagerbewegungenDatenbank();
        zustand().BestandsWarnung = 1;
    }

    // A document of that kind with an article, a secondary service and a text line, opened for editing.
    Zavevoz_Zavevozform& oeffne(qint16 art, double wpMenge = 2, qint16 gebucht = 0) {
        // The four positions are a stock article, a second stock article, a secondary service and
        // a text line. The save test journals all four, SPED and TEXT included, each with its own
        // quantity.
        const QString n = QStringLiteral("B-1");
        std::vector<PositionSatz> p = {
            position(n, 1, QStringLiteral("WP-2201"), wpMenge, 1890, 20),
            position(n, 2, QStringLiteral("KAB-1"), 25, 1.84, 20),
            position(n, 3, QStringLiteral("SPED"), 1, 5, 20, Nebenleistung),
            position(n, 4, QStringLiteral("TEXT"), 1, 0, 0, Textposition),
        };
        // Every position gets the same booked flag: 0 for unbooked, 1 for booked before, -1 as
        // another program leaves it. The deletion tests need position 1 already booked.
        for (PositionSatz& s : p) s.aktiv = gebucht;
        // Document and positions are stored before the customer, and the hand-over values are set
        // before lade reads them for edit mode.
        speichere({beleg(n, art)}, p);
        speichereKunden({kunde(QStringLiteral("10001"), true)});
        zustand().DatensatzBearbeiten = 1;
        zustand().GewaehlteZavevozsnummer = n;
        Zavevoz_Zavevozform& f = lade();
        // The list rows only get rectangles on the positions tab, which klicke needs.
        f.waehleReiter(Zavevoz_Zavevozform::Positionen);
        return f;
    }
    // Pending events are flushed first so the list has its layout. The row's column-1 cell centre
    // is hit with a press and then a release, both sent to the viewport as a real click would be.
    // The release reports no buttons still held, and the click leaves that row selected.
    static void klicke(Zavevoz_Zavevozform& f, int zeile) {
        QApplication::processEvents();
        Listenfeld* l = f.ListView1();
        const QPoint p = l->visualRect(l->model()->index(zeile, 1)).center();
        for (auto [t, k] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                            {QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
            QMouseEvent e(t, QPointF(p), l->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton, k,
                          Qt::NoModifier);
            QApplication::sendEvent(l->viewport(), &e);
        }
    }
    // The row is selected first because Command10 acts on the current selection. In the tests it
    // removes that position.
    static void loesche(Zavevoz_Zavevozform& f, int zeile) {
        klicke(f, zeile);
        f.el<QPushButton>(QStringLiteral("Command10"))->click();
    }
};

}  // namespace

// BuchtLager is checked for every kind from Angebot to Reparatur under five settings: only the
// kinds listed in buchen may book. With Nie, a credit note still books when its own switch is on.
// With BeiRechnung and the switch on, both invoice and credit note book.
TEST_F(Lager, BuchungsregelNachBelegartUndEinstellung) {
    auto& z = zustand();
    // Each Fall pairs WannLagerBuchung and LagerBuchungBeiGutschrift with the kinds expected to
    // book.
    struct Fall {
        qint16 wann, gutschrift;
        std::vector<qint16> buchen;
    };
    const Fall faelle[] = {{Nie, 0, {}},
                           {BeiRechnung, 0, {Rechnung}},
                           {BeiLieferschein, 0, {Lieferschein}},
                           {BeiRechnung, 1, {Rechnung, Gutschrift}},
                           {Nie, 1, {Gutschrift}}};
    for (const Fall& c : faelle) {
        z.WannLagerBuchung = c.wann;
        z.LagerBuchungBeiGutschrift = c.gutschrift;
        // The loop walks the kinds as consecutive values between Angebot and Reparatur.
        for (qint16 art = Angebot; art <= Reparatur; ++art)
            EXPECT_EQ(BuchtLager(art), std::find(c.buchen.begin(), c.buchen.end(), art) != c.buchen.end())
                << c.wann << "/" << c.gutschrift << " kind " << art;
    }
    // Buchung signs the quantity by kind: 3 on an invoice becomes -3 "Verkauf", and 3 on a credit
    // note becomes +3 "Gutschrift". Rueckbuchung turns each direction around under the reason
    // BewegungEntfernt: +3 for a delivery note and -3 for a credit note.
    PositionSatz p;
    p.artikelnummer = QStringLiteral("A");
    p.artikelbezeichnung = QStringLiteral("Artikel A");
    p.menge = 3;
    EXPECT_EQ(Buchung(p, Rechnung), (Lagerbewegung{"A", "Artikel A", -3, "Verkauf"}));
    EXPECT_EQ(Buchung(p, Gutschrift), (Lagerbewegung{"A", "Artikel A", 3, "Gutschrift"}));
    EXPECT_EQ(Rueckbuchung(p, Lieferschein), (Lagerbewegung{"A", "Artikel A", 3, BewegungEntfernt}));
    EXPECT_EQ(Rueckbuchung(p, Gutschrift), (Lagerbewegung{"A", "Artikel A", -3, BewegungEntfernt}));
}

// Runs the stock step of the save on an invoice with BeiRechnung. Declining books nothing.
// Accepting books every unbooked position and warns about the minimum stock. A third call finds
// nothing left to book.
TEST_F(Lager, SpeichernBuchtNachFrageUndWarnt) {
    auto& z = zustand();
    z.WannLagerBuchung = BeiRechnung;
    Zavevoz_Zavevozform& f = oeffne(Rechnung);
    // A position beyond slot 200 is booked like any other.
    z.Positionen[250] = position(QStringLiteral("B-1"), 250, QStringLiteral("KAB-1"), 5, 1.84, 20);

    // No: nothing booked, the next save asks again.
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("Möchten Sie die Lagerbuchung durchführen?"));
    // Answered Nein: the journal stays empty and position 1 is not marked booked, which is why the
    // question can come again.
    f.LagerschrittBeimSpeichern();
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_FALSE(z.Positionen[1].aktiv.ja());
    // The question is a Ja/Nein message titled "Lagerbuchung" with no icon.
    const SkriptDialoge::Aufruf frage = dlg().aufrufe(SkriptDialoge::Art::Meldung).back();
    EXPECT_EQ(frage.titel, "Lagerbuchung");
    EXPECT_EQ(frage.knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(frage.symbol, dialoge::Symbol::Keins);

    // The scripted answers are used in order: Ja to the question, then OK to the minimum-stock
    // warning.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Lagerbuchung durchführen"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Der Mindestlagerbestand bei"));
    f.LagerschrittBeimSpeichern();
    // Journal lines are reason|article|signed quantity in slot order, so slot 250 comes last.
    // WP-2201 goes 4-2=2, below its minimum of 3, which triggers the warning. KAB-1 goes
    // 500-25-5=470.
    EXPECT_EQ(journal(), QStringList({"Verkauf|WP-2201|-2", "Verkauf|KAB-1|-25", "Verkauf|SPED|-1",
                                      "Verkauf|TEXT|-1", "Verkauf|KAB-1|-5"}));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 2);
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("KAB-1")), 470);
    // Every booked slot, slot 250 included, is flagged aktiv afterwards. That flag is what keeps
    // the third call from booking again.
    for (int i : {1, 2, 3, 4, 250}) EXPECT_TRUE(z.Positionen[i].aktiv.ja()) << i;
    const SkriptDialoge::Aufruf warnung = dlg().aufrufe(SkriptDialoge::Art::Meldung).back();
    EXPECT_EQ(warnung.titel, "Lagerwarnung");
    // The warning names the article by its description, not its number, and uses CR LF line
    // breaks.
    EXPECT_EQ(warnung.text,
              "Der Mindestlagerbestand bei\r\n\r\nWärmepumpe\r\n\r\nwurde bereits unterschritten!\r\n"
              "Beachten Sie dies bei Ihrer nächsten Bestellung!");

    // Everything booked: the next save neither asks nor books.
    f.LagerschrittBeimSpeichern();
    // The count stays at 5, and no answer was scripted for this call.
    EXPECT_EQ(journal().size(), 5);
}

// Covers a kind that does not book under the current setting, the keineNachfrage setting that
// skips the question, and the credit note's own switch.
TEST_F(Lager, BelegartenOhneUndMitBuchung) {
    auto& z = zustand();
    // An invoice while delivery notes book: nothing asked, nothing booked; the delivery note books, without
    // the question when "keineNachfrage" is "1".
    z.WannLagerBuchung = BeiLieferschein;
    Zavevoz_Zavevozform& r = oeffne(Rechnung);
    r.LagerschrittBeimSpeichern();
    EXPECT_TRUE(journal().isEmpty());
    // The form instance is dropped, and the stored documents and articles are deleted so that B-1
    // can be stored afresh by oeffne.
    Zavevoz_Zavevozform::entlade();
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"DELETE FROM zavevoz");
        v.fuehreAus(u"DELETE FROM artikel");
    }
    // With keineNachfrage "1", the delivery note books without any scripted Ja. All four positions
    // are journalled, and WP-2201's quantity of 1 takes its stock from 4 to 3.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("keineNachfrage"),
                        QStringLiteral("1"));
    Zavevoz_Zavevozform& l = oeffne(Lieferschein, 1);
    l.LagerschrittBeimSpeichern();
    EXPECT_EQ(journal().size(), 4);
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 3);
    Zavevoz_Zavevozform::entlade();

    // A credit note adds its quantities back as "Gutschrift", only with its own switch.
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"DELETE FROM zavevoz");
        v.fuehreAus(u"DELETE FROM artikel");
    }
    // The credit note is opened while only BeiLieferschein is set, so the first call leaves the
    // journal at 4 lines.
    Zavevoz_Zavevozform& g = oeffne(Gutschrift);
    g.LagerschrittBeimSpeichern();
    EXPECT_EQ(journal().size(), 4);
    // Once its own switch is on, the credit note journals positive quantities: WP-2201 goes 3+2=5.
    z.LagerBuchungBeiGutschrift = 1;
    g.LagerschrittBeimSpeichern();
    EXPECT_EQ(journal().mid(4, 2), QStringList({"Gutschrift|WP-2201|2", "Gutschrift|KAB-1|25"}));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 5);
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(Lager, MacheLagerFuehrungUeberDenOeffnerOhneFenster) {
    auto& z = zustand();
    z.WannLagerBuchung = BeiRechnung;
    // As the cash-receipt dialog leaves it: the invoice in the working document, its positions loaded.
    z.GeladeneAuftraege[100000] = beleg(QStringLiteral("RE-9"), Rechnung);
    z.Positionen[1] = position(QStringLiteral("RE-9"), 1, QStringLiteral("WP-2201"), 1, 1890, 20);
    z.Positionen[2] = position(QStringLiteral("RE-9"), 2, QStringLiteral("KAB-1"), 10, 1.84, 20);
    // Position 2 is flagged booked, so only position 1 is journalled, with WP-2201 at -1.
    z.Positionen[2].aktiv = 1;  // booked before
    // The final booking only announces itself, with a single OK message. It does not ask the
    // Ja/Nein question of the save.
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Die endgültige Lagerbuchung wird nun durchgeführt!"));
    MacheLagerFuehrung()();
    ASSERT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), 1u);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Lagerbuchung");
    EXPECT_EQ(journal(), QStringList({"Verkauf|WP-2201|-1"}));
    EXPECT_TRUE(z.Positionen[1].aktiv.ja());
    EXPECT_FALSE(Zavevoz_Zavevozform::hatInstanz()) << "no window for a booking";
    // The second call finds no unbooked position, so it shows no message and writes no movement.
    MacheLagerFuehrung()();  // nothing left: no message, no movement
    EXPECT_EQ(journal().size(), 1);

    // An offer never books.
    z.GeladeneAuftraege[100000].art = Angebot;
    z.Positionen[3] = position(QStringLiteral("RE-9"), 3, QStringLiteral("WP-2201"), 1, 1890, 20);
    MacheLagerFuehrung()();
    EXPECT_FALSE(z.Positionen[3].aktiv.ja());
}

// Deleting a booked position queues its book-back instead of writing it. LagerschrittBeimSpeichern
// writes the queue once and empties it.
TEST_F(Lager, PositionLoeschenBuchtErstBeimSpeichernZurueck) {
    auto& z = zustand();
    z.WannLagerBuchung = BeiRechnung;
    // All positions are opened as booked, so deleting row 0 (WP-2201) must announce the book-back.
    Zavevoz_Zavevozform& f = oeffne(Rechnung, 2, 1);
    ASSERT_EQ(f.ListView1()->zeilen(), 4);
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Lagerbuchung wird rückgängig gemacht! \r\nArtikel WP-2201"));
    loesche(f, 0);
    // The announcement is titled "Debug".
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Debug");
    // The row disappears and slot 1 is emptied: quantity 0, dbPosition 0 and no article number.
    // BelegGeaendert marks the document as changed.
    EXPECT_EQ(f.ListView1()->zeilen(), 3);
    EXPECT_EQ(ZahlVon(z.Positionen[1].menge), 0);
    EXPECT_EQ(z.Positionen[1].dbPosition, 0);
    EXPECT_EQ(z.Positionen[1].artikelnummer, "");
    EXPECT_EQ(z.BelegGeaendert, 1);
    EXPECT_TRUE(journal().isEmpty()) << "nothing booked before the save";
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 4);
    // The form holds exactly one pending book-back, and the stock is still 4.
    ASSERT_EQ(f.ausstehendeRueckbuchungen().size(), 1u);

    // The save books it back once; the other booked positions stay booked and are not booked again.
    f.LagerschrittBeimSpeichern();
    // An invoice's book-back is positive, 4+2=6, under the removal reason. The three remaining
    // booked positions produce no lines.
    EXPECT_EQ(journal(), QStringList({"Artikelposition aus Rechnung entfernt|WP-2201|2"}));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 6);
    EXPECT_TRUE(f.ausstehendeRueckbuchungen().empty());
    // The queue is already empty, so a second save writes nothing.
    f.LagerschrittBeimSpeichern();
    EXPECT_EQ(journal().size(), 1);

    // The new position takes the freed slot with the next number; an unbooked one is removed silently.
    gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("KAB-1"), Qt::Key_Return);
    // Entering KAB-1 in Text34 and pressing Command15 adds a position. It reuses the emptied slot
    // 1 and gets dbPosition 5, one above the highest of the four stored numbers.
    f.el<QPushButton>(QStringLiteral("Command15"))->click();
    EXPECT_EQ(z.Positionen[1].artikelnummer, "KAB-1");
    EXPECT_EQ(z.Positionen[1].dbPosition, 5);
    // The new position was never booked, so deleting it queues nothing and needs no scripted
    // message.
    loesche(f, 0);
    EXPECT_TRUE(f.ausstehendeRueckbuchungen().empty());
}

// Cancelling the editor after a deletion discards the queued book-back. The journal and the stock
// stay unchanged, and the stored position survives.
TEST_F(Lager, AbbrechenLaesstBestandUndJournal) {
    auto& z = zustand();
    z.WannLagerBuchung = BeiRechnung;
    // A credit note opened with all positions booked; row 1 is KAB-1 with quantity 25.
    Zavevoz_Zavevozform& f = oeffne(Gutschrift, 2, 1);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("rückgängig"));
    loesche(f, 1);
    // Command3 asks "wirklich abbrechen"; the Ja answer hides the form.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("wirklich abbrechen"));
    f.el<QPushButton>(QStringLiteral("Command3"))->click();
    EXPECT_FALSE(f.isVisible());
    Zavevoz_Zavevozform::entlade();
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("KAB-1")), 500);

    // Opened again, the position is still there and booked; removed and saved, a credit note's quantity
    // leaves the stock again, once.
    z.DatensatzBearbeiten = 1;
    z.GewaehlteZavevozsnummer = QStringLiteral("B-1");
    Zavevoz_Zavevozform& g = lade();
    g.waehleReiter(Zavevoz_Zavevozform::Positionen);
    ASSERT_EQ(g.ListView1()->zeilen(), 4);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("rückgängig"));
    loesche(g, 1);
    // A credit note's book-back is negative, 500-25=475. It uses the same removal reason text as
    // an invoice.
    g.LagerschrittBeimSpeichern();
    EXPECT_EQ(journal(), QStringList({"Artikelposition aus Rechnung entfernt|KAB-1|-25"}));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("KAB-1")), 475);
}

// Two positions of one number and article: the row deleted is the position deleted.
TEST_F(Lager, GleicheNummerUndPositionLoeschtDieZeile) {
    // An offer books nothing, so no message has to be scripted for the deletion.
    Zavevoz_Zavevozform& f = oeffne(Angebot);
    auto& z = zustand();
    const double erste = ZahlVon(z.Positionen[1].menge);
    // Slot 2 is made to match slot 1 in both article and position number. ZeigeArtikelPos then
    // rebuilds the list from the slots.
    z.Positionen[2].artikelnummer = QStringLiteral("WP-2201");
    z.Positionen[2].dbPosition = 1;
    f.ZeigeArtikelPos();
    // Deleting row 1 must empty slot 2 only. Slot 1 keeps its nonzero quantity, which shows that
    // the matching number did not decide which slot was cleared.
    loesche(f, 1);
    EXPECT_EQ(ZahlVon(z.Positionen[2].menge), 0);
    EXPECT_EQ(z.Positionen[1].artikelnummer, "WP-2201");
    EXPECT_DOUBLE_EQ(ZahlVon(z.Positionen[1].menge), erste);
    EXPECT_NE(erste, 0);
}

// A position booked by another program (aktiv -1) is booked: shown so, its removal books it back, and the
// final booking does not book it again.
TEST_F(Lager, GebuchtAlsMinusEinsIstGebucht) {
    auto& z = zustand();
    z.WannLagerBuchung = BeiRechnung;
    // Every position is stored with aktiv -1.
    Zavevoz_Zavevozform& f = oeffne(Rechnung, 2, -1);
    ASSERT_EQ(f.ListView1()->zeilen(), 4);
    // ja() counts -1 as booked, and HatUngebuchtePositionen finds nothing left to book for B-1.
    EXPECT_TRUE(z.Positionen[1].aktiv.ja());
    EXPECT_FALSE(HatUngebuchtePositionen(QStringLiteral("B-1")));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Lagerbuchung wird rückgängig gemacht! \r\nArtikel WP-2201"));
    // Deletion behaves as for aktiv 1: one queued book-back, written on save as +2, taking WP-2201
    // from 4 to 6.
    loesche(f, 0);
    ASSERT_EQ(f.ausstehendeRueckbuchungen().size(), 1u);
    f.LagerschrittBeimSpeichern();
    EXPECT_EQ(journal(), QStringList({"Artikelposition aus Rechnung entfernt|WP-2201|2"}));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 6);
}
