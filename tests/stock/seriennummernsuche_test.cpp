// The serial-number and delivery-note search: one text through positions of every kind and the goods-receipt
// journal, the 200-row limit (the newest first, the cut told), the scans of a delivery note, opening the
// document, printing list and scans.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "datastore/bestellungen.h"
#include "dokumentenscantest.h"
#include "stock/seriennummernsuche.h"
#include "stock/zavevoz_sn.h"
#include "support/druckaufzeichnung.h"

using Art = SkriptDialoge::Art;
using dialoge::Antwort;

namespace {

// A DatumZeit built from a calendar day, used as the order date of positions and journal rows.
DatumZeit tag(int jahr, int monat, int t) {
    return DatumZeit::aus(QDate(jahr, monat, t));
}

// Builds on the scan fixture, which supplies the scan folder and the legeBitmapAn and legeJpegAn
// helpers.
class SeriennummernsucheTest : public DokumentenscanTest {
  protected:
    // A goods-receipt journal row for KAB-1 with quantity 2.5. The delivery-note date is three
    // days after the order date, so BE1005 ordered on 20.01.2026 shows 23.01.2026 in the result
    // list.
    static BestellungSatz zugang(const QString& bestellung, const QString& lieferschein,
                                 const DatumZeit& datum, const QString& seriennummern = {}) {
        BestellungSatz b;
        b.bestellnummer = bestellung;
        b.bestelldatum = datum;
        b.lieferscheinnummer = lieferschein;
        b.lieferscheindatum = DatumZeit(datum.tage() + 3);
        b.artikelnummer = QStringLiteral("KAB-1");
        b.artikelbezeichnung = QStringLiteral("Kabel NYM-J 3 x 1,5");
        b.menge = 2.5;
        b.seriennummer = seriennummern;
        b.lieferantenname = QStringLiteral("Elektro Berger");
        return b;
    }
    static void speichereZugaenge(const std::vector<BestellungSatz>& saetze) {
        // The journal database is created on first use, then every row is written inside one
        // transaction that bestaetige commits.
        if (!IstDatenbankVorhanden(Dateien::Bestellung)) ErstelleBestellungDatenbank();
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Bestellung);
        datenbank::Transaktion t(v);
        satzzugriff::Satzschreiber<BestellungSatz> s(
            v, *Katalogdatei(Dateien::Bestellung).tabelle(u"bestellung"));
        for (const BestellungSatz& b : saetze) s.schreibe(b);
        t.bestaetige();
    }
    static PositionSatz pos(const QString& beleg, qint16 nr, const QString& artikel, const DatumZeit& datum,
                            const QString& seriennummer = {}, const QString& artikeltext = {}) {
        // Each position has quantity 1 and the description "Artikel " plus its number, so KAB-1
        // appears as "KAB-1 Artikel KAB-1" in the result list.
        PositionSatz p = position(beleg, nr, artikel, QStringLiteral("Artikel ") + artikel, 1);
        p.auftragsdatum = datum;
        p.seriennummer = seriennummer;
        p.artikeltext = artikeltext;
        return p;
    }

    // One text finds: an offer's position by its text, a purchase order's position by its serial number, the
    // positions of the invoice whose number ends in it (not its text line), and journal rows by delivery
    // note.
    void SetUp() override {
        DokumentenscanTest::SetUp();
        testdaten::speichereBelege(
            {bestellung(QStringLiteral("RE-4711"), QStringLiteral("Kunde"), Rechnung),
             bestellung(QStringLiteral("AN-0815"), QStringLiteral("Kunde"), Angebot),
             bestellung(QStringLiteral("BE-2000"), QStringLiteral("Berger"), Bestellung)},
            {pos(QStringLiteral("RE-4711"), 1, QStringLiteral("KAB-1"), tag(2026, 1, 10),
                 QStringLiteral("SN-A1, SN-A2")),
             pos(QStringLiteral("RE-4711"), 2, QString(), tag(2026, 1, 10)),
             pos(QStringLiteral("AN-0815"), 1, QStringLiteral("WP-1"), tag(2025, 12, 1), {},
                 QStringLiteral("Ersatz für Gerät 4711-X")),
             pos(QStringLiteral("BE-2000"), 1, QStringLiteral("P-9"), tag(2025, 11, 5),
                 QStringLiteral("xx4711yy")),
             pos(QStringLiteral("RE-1000"), 1, QStringLiteral("KAB-1"), tag(2025, 1, 1),
                 QStringLiteral("SN-B"))});
        // BE1006 matches "4711" exactly and BE1005 matches because "LS-47110-X" contains it.
        // BE1007 has no delivery-note number, and BE1008's number contains a slash; the later
        // tests reach both by searching "BE100".
        speichereZugaenge({zugang(QStringLiteral("BE1006"), QStringLiteral("4711"), tag(2026, 2, 2)),
                           zugang(QStringLiteral("BE1005"), QStringLiteral("LS-47110-X"), tag(2026, 1, 20),
                                  QStringLiteral("J1, J2")),
                           zugang(QStringLiteral("BE1007"), QString(), tag(2026, 2, 3)),
                           zugang(QStringLiteral("BE1008"), QStringLiteral("12/2024"), tag(2026, 2, 4))});
        // Five scan pages: two of delivery note 4711 (a bitmap and a JPEG), one that only contains
        // 4711, one of LS-47110-X, and one stored under the name "12 2024".
        legeBitmapAn(QStringLiteral("4711_S1.bmp"));
        legeJpegAn(QStringLiteral("4711_S2.jpg"));
        legeJpegAn(QStringLiteral("A4711_S1.jpg"));
        legeJpegAn(QStringLiteral("LS-47110-X_S1.jpg"));
        legeJpegAn(QStringLiteral("12 2024_S1.jpg"));
        schreibeDatei(scans() + dokumentenscan::Markerdatei, "");
    }
    void TearDown() override {
        // The window is unloaded so that the next test builds a new one.
        Zavevoz_SN::entlade();
        DokumentenscanTest::TearDown();
    }

    Zavevoz_SN* oeffne() {
        f = Zavevoz_SN::instanz();
        f->show();
        QApplication::processEvents();
        return f;
    }
    template <class T>
    T* kind(const char* name) const {
        T* k = f->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(k, nullptr) << name;
        return k;
    }
    Listenfeld* ergebnis() const { return kind<Listenfeld>("ListView2"); }
    QListWidget* scanliste() const { return kind<QListWidget>("File1"); }
    // Sets the search text and presses the search button.
    void suche(const QString& text) {
        kind<QLineEdit>("Text2")->setText(text);
        kind<QPushButton>("Command1")->click();
    }
    QStringList zeile(int z) const {
        QStringList zellen;
        // Eight cells, the width of the result list, which the print test also expects.
        for (int s = 0; s < 8; ++s) zellen << ergebnis()->text(z, s);
        return zellen;
    }
    int zeileVon(const QString& nummer) const {
        for (int z = 0; z < ergebnis()->zeilen(); ++z)
            if (ergebnis()->text(z, QStringLiteral("ZavevozsNr.")) == nummer) return z;
        ADD_FAILURE() << nummer.toStdString();
        return -1;
    }

    Zavevoz_SN* f = nullptr;
};

TEST_F(SeriennummernsucheTest, EinSuchtextFindetPositionenJournalUndScans) {
    oeffne();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Seriennummen- und Lieferscheine Suche"));
    // Both search areas start checked: Check1(1) covers the document positions and Check1(0) the
    // goods-receipt journal.
    EXPECT_TRUE(kind<QCheckBox>("Check1(1)")->isChecked());
    EXPECT_TRUE(kind<QCheckBox>("Check1(0)")->isChecked());
    EXPECT_EQ(ergebnis()->zeilen(), 0);
    // No scan is listed before the first search.
    EXPECT_EQ(scanliste()->count(), 0);

    suche(QStringLiteral("4711"));
    // Three positions (RE-4711's article line, AN-0815 by its text, BE-2000 by its serial number)
    // and two journal rows. RE-4711's text line and RE-1000 are not listed.
    ASSERT_EQ(ergebnis()->zeilen(), 5);
    // Positions of every kind, the newest order date first, then the journal rows, the newest first.
    EXPECT_EQ(zeile(0), (QStringList{"1", "Deduziz", "10.01.2026", "KAB-1 Artikel KAB-1", "RE-4711", "1",
                                     "SN-A1, SN-A2", "-"}));
    EXPECT_EQ(zeile(1).mid(4, 1), QStringList{"AN-0815"});
    EXPECT_EQ(zeile(2), (QStringList{"4", "Deduziz", "05.11.2025", "P-9 Artikel P-9", "BE-2000", "1",
                                     "xx4711yy", "-"}));
    EXPECT_EQ(zeile(3).mid(4, 1), QStringList{"BE1006 [LS-Nr.: 4711]"});
    EXPECT_EQ(zeile(4), (QStringList{"2", "Bestellung", "23.01.2026", "KAB-1 Kabel NYM-J 3 x 1,5",
                                     "BE1005 [LS-Nr.: LS-47110-X]", "2,5", "J1, J2", "Elektro Berger"}));
    // The scans beginning with the text, bitmaps and JPEGs.
    EXPECT_EQ(eintraege(scanliste()), (QStringList{"4711_S1.bmp", "4711_S2.jpg"}));
    // The loaded-record counts the search leaves in the shared state; closing the window later
    // sets them back to zero.
    EXPECT_EQ(zustand().AnzahlPositionen, 4);
    EXPECT_EQ(zustand().AnzahlBestellungen, 2);
}

TEST_F(SeriennummernsucheTest, ZeileWaehlenZeigtSeriennummernUndScans) {
    // Delivery note 47110's page and a page of a number that only starts with "4711_S".
    legeJpegAn(QStringLiteral("47110_S1.jpg"));
    legeJpegAn(QStringLiteral("4711_S9_S1.jpg"));
    oeffne();
    suche(QStringLiteral("4711"));
    auto& z = zustand();

    // A journal row: its delivery note's scans with any extension, and only its own.
    klicke(ergebnis(), zeileVon(QStringLiteral("BE1006 [LS-Nr.: 4711]")), 1);
    EXPECT_EQ(f->muster(), QStringLiteral("4711_S*"));
    // The glob 4711_S* would also match 4711_S9_S1.jpg, yet only the two pages of 4711 are listed;
    // 47110_S1.jpg already fails at the fifth character.
    EXPECT_EQ(eintraege(scanliste()), (QStringList{"4711_S1.bmp", "4711_S2.jpg"}));
    // A journal row chooses no document number.
    EXPECT_EQ(z.GewaehlteZavevozsnummer, QString());
    klicke(ergebnis(), zeileVon(QStringLiteral("BE1005 [LS-Nr.: LS-47110-X]")), 1);
    EXPECT_EQ(kind<QPlainTextEdit>("RichTextBox1")->toPlainText(), QStringLiteral("J1, J2"));
    // Selecting a journal row replaces the scan list with the pages of that row's delivery note.
    EXPECT_EQ(eintraege(scanliste()), QStringList{QStringLiteral("LS-47110-X_S1.jpg")});

    // A document row: its number is chosen, the scan list stays.
    klicke(ergebnis(), zeileVon(QStringLiteral("RE-4711")), 1);
    EXPECT_EQ(z.GewaehlteZavevozsnummer, QStringLiteral("RE-4711"));
    EXPECT_EQ(kind<QPlainTextEdit>("RichTextBox1")->toPlainText(), QStringLiteral("SN-A1, SN-A2"));
    // The page list of the earlier journal row is still shown.
    EXPECT_EQ(eintraege(scanliste()), QStringList{QStringLiteral("LS-47110-X_S1.jpg")});

    // Without delivery-note number every page is listed; a number with "/" finds the pages stored under its
    // cleaned name.
    suche(QStringLiteral("BE100"));
    klicke(ergebnis(), zeileVon(QStringLiteral("BE1007 [LS-Nr.: ]")), 1);
    // All seven pages in name order, the two added in this test included.
    EXPECT_EQ(eintraege(scanliste()),
              (QStringList{"12 2024_S1.jpg", "47110_S1.jpg", "4711_S1.bmp", "4711_S2.jpg", "4711_S9_S1.jpg",
                           "A4711_S1.jpg", "LS-47110-X_S1.jpg"}));
    klicke(ergebnis(), zeileVon(QStringLiteral("BE1008 [LS-Nr.: 12/2024]")), 1);
    // "12/2024" is looked up as "12 2024", the slash replaced by a space.
    EXPECT_EQ(eintraege(scanliste()), QStringList{QStringLiteral("12 2024_S1.jpg")});

    // The keyboard moves through the rows as clicks do.
    ergebnis()->setCurrentIndex(
        ergebnis()->model()->index(zeileVon(QStringLiteral("BE1005 [LS-Nr.: LS-47110-X]")), 1));
    EXPECT_EQ(kind<QPlainTextEdit>("RichTextBox1")->toPlainText(), QStringLiteral("J1, J2"));
}

TEST_F(SeriennummernsucheTest, ScanlisteFolgtDemSuchtext) {
    oeffne();
    // No page begins with the text: those that contain it.
    suche(QStringLiteral("S-4711"));
    EXPECT_EQ(eintraege(scanliste()), QStringList{QStringLiteral("LS-47110-X_S1.jpg")});
    // An empty text lists every page, and the result list stays.
    suche(QStringLiteral("4711"));
    // The expected message is registered before the search that shows it, and the empty search is
    // answered with it.
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Bitte zuerst Suchbegriff eingeben!"));
    suche(QString());
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).back().titel, QStringLiteral("Suchbegriff fehlt"));
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).back().symbol, dialoge::Symbol::Information);
    // The result list still holds the five rows of the "4711" search, and the scan list shows all
    // five pages of the fixture.
    EXPECT_EQ(ergebnis()->zeilen(), 5);
    EXPECT_EQ(scanliste()->count(), 5);
}

TEST_F(SeriennummernsucheTest, SuchbereicheUndKeinTreffer) {
    oeffne();
    // With the positions off, only the two journal rows remain.
    kind<QCheckBox>("Check1(1)")->setChecked(false);
    suche(QStringLiteral("4711"));
    ASSERT_EQ(ergebnis()->zeilen(), 2);
    EXPECT_EQ(ergebnis()->text(0, 1), QStringLiteral("Bestellung"));

    kind<QCheckBox>("Check1(1)")->setChecked(true);
    kind<QCheckBox>("Check1(0)")->setChecked(false);
    // With the journal off, only the three position rows remain.
    suche(QStringLiteral("4711"));
    EXPECT_EQ(ergebnis()->zeilen(), 3);

    kind<QCheckBox>("Check1(1)")->setChecked(false);
    // With both areas off nothing can match, so the no-match message is expected.
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Keine Übereinstimmung gefunden!"));
    suche(QStringLiteral("4711"));
    EXPECT_EQ(ergebnis()->zeilen(), 0);
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).back().titel, QStringLiteral("Kein Treffer"));
    // The search button stays enabled after a search with no result.
    EXPECT_TRUE(kind<QPushButton>("Command1")->isEnabled());

    // Enter in the search box searches; a quote is just a character; case is ignored.
    kind<QCheckBox>("Check1(1)")->setChecked(true);
    kind<QCheckBox>("Check1(0)")->setChecked(true);
    auto* text2 = kind<QLineEdit>("Text2");
    // The trailing quote means no stored text matches, which is why the no-match message is
    // registered for this search.
    text2->setText(QStringLiteral("sn-a'"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Keine Übereinstimmung gefunden!"));
    QKeyEvent enterDruck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(text2, &enterDruck);
    QApplication::sendEvent(text2, &enter);
    // The release of the Enter that closed the message reaches the box: it does not search again (no message
    // is left to answer).
    QApplication::sendEvent(text2, &enter);
    // Two messages in all: the one from the search with both areas off and the one from this
    // Enter. The extra release added none.
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).size(), 2u);
    text2->setText(QStringLiteral("sn-a"));
    QApplication::sendEvent(text2, &enterDruck);
    QApplication::sendEvent(text2, &enter);
    // Lowercase "sn-a" finds RE-4711 through SN-A1, so case is ignored; RE-1000's "SN-B" does not
    // contain the text.
    ASSERT_EQ(ergebnis()->zeilen(), 1);
    EXPECT_EQ(ergebnis()->text(0, QStringLiteral("ZavevozsNr.")), QStringLiteral("RE-4711"));
}

TEST_F(SeriennummernsucheTest, HoechstensZweihundertDieNeuestenMitHinweis) {
    std::vector<ZavevozSatz> belege;
    std::vector<PositionSatz> positionen;
    // Stored newest first, so the order comes from the dates.
    for (int i = 250; i >= 1; --i) {
        const QString n = QStringLiteral("MX-%1").arg(i, 3, 10, QLatin1Char('0'));
        positionen.push_back(
            pos(n, 1, QStringLiteral("M-1"), DatumZeit(tag(2024, 1, 1).tage() + i), QStringLiteral("MASSE")));
    }
    // No document records are stored, only positions.
    testdaten::speichereBelege(belege, positionen);
    bool gekuerzt = false;
    // Called directly with both areas on; the fourth argument reports whether the list was cut.
    const auto zeilen = seriennummernsuche::Suche(QStringLiteral("masse"), true, true, &gekuerzt);
    ASSERT_EQ(zeilen.size(), 200u);
    EXPECT_TRUE(gekuerzt);
    // The newest sale first: none of the last 200 is missing.
    EXPECT_EQ(zeilen.front()[4], QStringLiteral("MX-250"));
    // The 200 newest of 250 are MX-250 down to MX-051, because 250 − 200 + 1 = 51.
    EXPECT_EQ(zeilen.back()[4], QStringLiteral("MX-051"));

    // The window says that the list is cut and how to narrow it.
    oeffne();
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Es passen mehr als 200 Einträge; gezeigt werden "
                                        "die 200 neuesten.\nGeben Sie einen längeren "
                                        "Suchbegriff ein"));
    suche(QStringLiteral("masse"));
    EXPECT_EQ(ergebnis()->zeilen(), 200);
    EXPECT_EQ(ergebnis()->text(0, QStringLiteral("ZavevozsNr.")), QStringLiteral("MX-250"));
    EXPECT_TRUE(dlg().alleVerbraucht());

    // Exactly 200: all of them, nothing said.
    EXPECT_EQ(seriennummernsuche::Suche(QStringLiteral("MX-0"), true, true, &gekuerzt).size(), 99u);
    EXPECT_FALSE(gekuerzt);
}

// The newest first by their day, whoever wrote the date: a sale or purchase another program dated in German
// text takes its place among the others.
TEST_F(SeriennummernsucheTest, NeuesteZuerstNachDemTagJederSchreibweise) {
    // TG-1 and TG-2 are stored on 4 March and TG-3 on 6 March. The update below moves TG-2 to 7
    // March, making it the newest.
    testdaten::speichereBelege({}, {pos(QStringLiteral("TG-1"), 1, QStringLiteral("T-1"), tag(2024, 3, 4),
                                        QStringLiteral("TAG")),
                                    pos(QStringLiteral("TG-2"), 1, QStringLiteral("T-1"), tag(2024, 3, 4),
                                        QStringLiteral("TAG")),
                                    pos(QStringLiteral("TG-3"), 1, QStringLiteral("T-1"), tag(2024, 3, 6),
                                        QStringLiteral("TAG"))});
    // The journal rows use the same days; TAG-2's update to "5.3.24" puts it between TAG-3 (6
    // March) and TAG-1 (4 March).
    speichereZugaenge({zugang(QStringLiteral("TAG-1"), QString(), tag(2024, 3, 4)),
                       zugang(QStringLiteral("TAG-2"), QString(), tag(2024, 3, 4)),
                       zugang(QStringLiteral("TAG-3"), QString(), tag(2024, 3, 6))});
    OeffneDatenbank(Dateien::Zavevoz)
        .fuehreAus(u"UPDATE artikel SET auftragsdatum = '07.03.2024 08:00:00' WHERE auftragsnummer = 'TG-2'");
    OeffneDatenbank(Dateien::Bestellung)
        .fuehreAus(u"UPDATE bestellung SET bestelldatum = '5.3.24' WHERE bestellnummer = 'TAG-2'");
    QStringList nummern;
    for (const auto& z : seriennummernsuche::Suche(QStringLiteral("TAG"), true, true)) nummern << z[4];
    EXPECT_EQ(nummern, (QStringList{"TG-2", "TG-3", "TG-1", "TAG-3 [LS-Nr.: ]", "TAG-2 [LS-Nr.: ]",
                                    "TAG-1 [LS-Nr.: ]"}));
}

TEST_F(SeriennummernsucheTest, DoppelklickOeffnetDenBeleg) {
    QStringList geoeffnet;
    // Stands in for the document editor and records each call as "number|DatensatzBearbeiten".
    OeffnerErsatz editor(OeffneZavevozform(), [&geoeffnet] {
        auto& z = zustand();
        geoeffnet << z.GewaehlteZavevozsnummer + u'|' + QString::number(z.DatensatzBearbeiten);
        z.GewaehlteZavevozsnummer.clear();  // as the editor does when it closes
    });
    oeffne();
    suche(QStringLiteral("4711"));
    klicke(ergebnis(), zeileVon(QStringLiteral("RE-4711")), 2, true);
    // The editor is opened for RE-4711 with DatensatzBearbeiten set to 1. Afterwards that flag is
    // 0 again and the result list still holds its five rows.
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("RE-4711|1")});
    EXPECT_EQ(zustand().DatensatzBearbeiten, 0);
    EXPECT_EQ(ergebnis()->zeilen(), 5);

    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Bei Lagerzugängen ist keine direkte Beleganzeige möglich!"));
    klicke(ergebnis(), zeileVon(QStringLiteral("BE1006 [LS-Nr.: 4711]")), 2, true);
    EXPECT_EQ(dlg().aufrufe(Art::Meldung).back().titel, QStringLiteral("Hinweis"));
    EXPECT_EQ(geoeffnet.size(), 1);
}

TEST_F(SeriennummernsucheTest, ListeUndScansDrucken) {
    std::vector<std::pair<QString, Listentabelle>> listen;
    // Stands in for list printing and records the title and the table it is given; it checks that
    // the list is printed unsigned and without additional text.
    OeffnerErsatz bericht(ListeDrucken(), [&listen](const Listentabelle& t, const QString& titel,
                                                    bool signiert, const QString& zusatz) {
        EXPECT_FALSE(signiert);
        EXPECT_TRUE(zusatz.isEmpty());
        listen.emplace_back(titel, t);
        return true;
    });
    Druckaufzeichnung druck;
    oeffne();
    suche(QStringLiteral("4711"));
    kind<QPushButton>("Command20")->click();
    ASSERT_EQ(listen.size(), 1u);
    EXPECT_EQ(listen[0].first, QStringLiteral("Seriennummern- und Lieferscheinsuche"));
    ASSERT_EQ(listen[0].second.spalten.size(), 8u);
    EXPECT_EQ(listen[0].second.spalten[1].titel, QStringLiteral("Vorgang"));
    // The first column is printed with width 0.
    EXPECT_EQ(listen[0].second.spalten[0].breite, 0);
    EXPECT_EQ(listen[0].second.zeilen.size(), 5u);

    // A page of the scan list: cancelled prints nothing.
    scanliste()->setCurrentRow(1);
    // A cancelled printer choice leaves no print job; the default choice that follows produces
    // exactly one.
    dlg().erwarteDruckerwahl(std::nullopt);
    emit scanliste()->activated(scanliste()->currentIndex());  // a double-click on the page chosen
    EXPECT_TRUE(druck.auftraege().empty());
    dlg().erwarteDruckerwahl(dialoge::Druckerwahl{});
    emit scanliste()->activated(scanliste()->currentIndex());  // a double-click on the page chosen
    ASSERT_EQ(druck.auftraege().size(), 1u);

    // Closing erases the results.
    kind<QPushButton>("Command3")->click();
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(zustand().AnzahlPositionen, 0);
    EXPECT_EQ(zustand().AnzahlBestellungen, 0);
    EXPECT_TRUE(std::as_const(zustand().Positionen)[1].artikelnummer.isEmpty());
    EXPECT_TRUE(std::as_const(zustand().GeladeneBestellungen)[1].artikelnummer.isEmpty());
}

TEST(Seriennummernsuche, LieferscheinnummerDerZeile) {
    const struct {
        const char* zeile;
        const char* nummer;
    } faelle[] = {{"BE1005 [LS-Nr.: 4711]", "4711"},
                  {"BE1005 [LS-Nr.: ]", ""},
                  {"BE-1 [LS-Nr.: LS 12/2024]", "LS 12/2024"},
                  {"BE.:7 [LS-Nr.: 9]", "7 [LS-Nr.: 9"}};
    // The cases fix the cut: everything after the first colon, with the space after it and the
    // final character removed. That is why a colon inside the order number moves the start, as in
    // the fourth case.
    for (const auto& f : faelle)
        EXPECT_EQ(seriennummernsuche::Lieferscheinnummer(QString::fromUtf8(f.zeile)),
                  QString::fromUtf8(f.nummer))
            << f.zeile;
}

}  // namespace

namespace {

// Disabled, so it runs only when asked for: it fills the window with four invoice positions and
// one journal row with two scan pages, then saves a picture of the window.
TEST_F(SeriennummernsucheTest, DISABLED_BildDesFensters) {
    zustand().ListenSchriftart = QStringLiteral("DejaVu Sans");
    zustand().ListenSchriftgroesse = 9;
    std::vector<PositionSatz> positionen;
    const char* artikel[][3] = {{"WP-2201", "Wärmepumpe Luft/Wasser 8 kW, Außeneinheit", "WP-0815"},
                                {"WP-2201", "Wärmepumpe Luft/Wasser 8 kW, Außeneinheit", "WP-0816, WP-0817"},
                                {"SP-300", "Speicher 300 l emailliert", "SP-0815-A"},
                                {"RG-12", "Regler Touch 12 Zoll", "RG12-00815"}};
    for (int i = 0; i < 4; ++i) {
        // Numbers RE-2026-0140 to RE-2026-0143, dated 3, 8, 13 and 18 February 2026.
        PositionSatz p = pos(QStringLiteral("RE-2026-0%1").arg(140 + i), 1, QString::fromUtf8(artikel[i][0]),
                             tag(2026, 2, 3 + 5 * i), QString::fromUtf8(artikel[i][2]));
        p.artikelbezeichnung = QString::fromUtf8(artikel[i][1]);
        // The second position lists two serial numbers and has quantity 2.
        p.menge = i == 1 ? 2 : 1;
        positionen.push_back(p);
    }
    testdaten::speichereBelege({}, positionen);
    BestellungSatz b = zugang(QStringLiteral("BE-1001"), QStringLiteral("LS-2026-00415"), tag(2026, 1, 28),
                              QStringLiteral("WP-0815, WP-0816, WP-0817"));
    b.artikelnummer = QStringLiteral("WP-2201");
    b.artikelbezeichnung = QStringLiteral("Wärmepumpe Luft/Wasser 8 kW, Außeneinheit");
    b.menge = 3;
    b.lieferantenname = QStringLiteral("Elektro Großhandel Berger GmbH");
    speichereZugaenge({b});
    legeJpegAn(QStringLiteral("LS-2026-00415_S1.jpg"));
    legeJpegAn(QStringLiteral("LS-2026-00415_S2.jpg"));
    oeffne();
    suche(QStringLiteral("0815"));
    klicke(ergebnis(), zeileVon(QStringLiteral("BE-1001 [LS-Nr.: LS-2026-00415]")), 1);
    QApplication::processEvents();
    f->grab().save(QStringLiteral("/tmp/zavevoz_sn.png"));
}

}  // namespace
