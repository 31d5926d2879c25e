// The customer editor's sales history and the recompute of every customer's turnover.

#include <QDir>
#include <QFile>
#include <QStackedLayout>
#include <QTextBrowser>

#include "core/listentabelle.h"
#include "datastore/datenbankdateien.h"
#include "masterdata/kundenumsaetze.h"

#include "kundenformtest.h"

namespace {

PositionSatz position(const QString& beleg, qint16 nr, const QString& artikel, double menge, double preis) {
    PositionSatz p;
    p.auftragsnummer = beleg;
    p.dbPosition = nr;
    p.artikelnummer = artikel;
    p.artikelbezeichnung = QStringLiteral("Artikel ") + artikel;
    p.menge = menge;
    p.preis = preis;
    // Only position 1 gets a serial number, so the detail list shows "SN-1" on first positions
    // alone.
    p.seriennummer = nr == 1 ? QStringLiteral("SN-1") : QString();
    return p;
}

class Kundenhistorie : public Kundenform {
  protected:
    void SetUp() override {
        Kundenform::SetUp();
        schreibeKunden({kunde("10001", "Huber GmbH", "Huber"), kunde("10002", "Leer KG", "Leer")});
        // An invoice of net 100 and so gross 120, with discount 5, deduction 2 and proceeds 40;
        // its marks and payment date feed the history's columns.
        ZavevozSatz re = beleg("RE1001", 1, "10001", 100);
        re.gedruckt = 1;
        re.geemailt = 1;
        re.rabatt = 5;
        re.abschlag = 2;
        re.erloes = 40;
        re.zahldatum = DatumZeit::aus(QDate(2024, 3, 20));
        re.aktiv = 1;
        // A credit note of net -30 and proceeds -10, which with RE1001 makes the real turnover.
        ZavevozSatz gu = beleg("GU1001", 3, "10001", -30);
        gu.erloes = -10;
        // RE1002 belongs to "10002x", not 10002, so it counts for no customer shown; the RE1001
        // positions are written 2 before 1 to check the detail list's position order.
        testdaten::speichereBelege(
            {re, gu, beleg("AN1001", 0, "10001", 50), beleg("LS1001", 2, "10001", 100),
             beleg("BE1001", 5, "10001", 20), beleg("RE1002", 1, "10002x", 999)},
            {position("RE1001", 2, "B", 1, 60), position("RE1001", 1, "A", 2, 20),
             position("LS1001", 1, "A", 5, 20), position("AN1001", 1, "C", 1.5, 33.333)});
    }
};

}  // namespace

TEST_F(Kundenhistorie, BelegeMitRealumsatz) {
    oeffne("10001");
    Listenfeld* l = listenfeld("ListView3");
    // Five documents of 10001 and one sum line.
    ASSERT_EQ(l->zeilen(), 6);
    EXPECT_EQ(l->text(0, "Belegnr."), "RE1001");
    EXPECT_EQ(l->text(0, "Datum"), "05.03.2024");
    EXPECT_EQ(l->text(0, "Art"), "Rechnung");
    EXPECT_EQ(l->text(0, "Zahldatum"), "20.03.2024");
    EXPECT_EQ(l->text(0, "Betrag"), "120,00");
    EXPECT_EQ(l->text(1, "Art"), "Gutschrift");
    EXPECT_EQ(l->text(1, "Zahldatum"), "");
    EXPECT_EQ(l->text(2, "Art"), "Angebot");
    // Row ids run 1 to 5 in the order the documents were written.
    EXPECT_EQ(l->text(4, "Art"), "");  // purchase order
    EXPECT_EQ(l->text(0, 0), "1");
    EXPECT_EQ(l->text(4, 0), "5");
    // Printed and e-mailed: the marks beside the "-".
    const Listeninhalt* inhalt = l->inhalt();
    EXPECT_EQ(inhalt->zelle(0, 4).text, "-");
    // Symbol 1 in column 4 marks printed, symbol 2 in column 5 marks e-mailed; the credit note has
    // neither.
    EXPECT_EQ(inhalt->zelle(0, 4).symbol, 1);
    EXPECT_EQ(inhalt->zelle(0, 5).symbol, 2);
    EXPECT_EQ(inhalt->zelle(1, 4).symbol, 0);
    // The sum line: invoices and credit notes only.
    EXPECT_EQ(l->text(5, 1), "Realumsatz");
    // Only types 1 and 3 add up: net 100 + (-30) = 70, gross 120 + (-36) = 84, proceeds 40 + (-10)
    // = 30; discount and deduction come from RE1001 alone.
    EXPECT_EQ(l->text(5, "Netto"), "70,00");
    EXPECT_EQ(l->text(5, "Betrag"), "84,00");
    EXPECT_EQ(l->text(5, "Rabatt"), "5,00");
    EXPECT_EQ(l->text(5, "Abschlag"), "2,00");
    EXPECT_EQ(l->text(5, "Erlös"), "30,00");
    EXPECT_TRUE(inhalt->zelle(5, 8).fett);
    EXPECT_EQ(inhalt->zelle(5, 11).farbe, QColor(0xff, 0, 0));
    EXPECT_FALSE(inhalt->zelle(0, 1).farbe.isValid());
    // The loaded customer in slot 50000 gets the history's turnover at once, while its stored row
    // still has the one it was written with.
    EXPECT_EQ(ZahlVon(std::as_const(zustand().GeladeneKunden)[50000].gesamtumsatz), 70);
    // A save with nothing typed writes nothing; a save of a change writes the turnover of the history too.
    speichern();
    EXPECT_EQ(ZahlVon(zeile("10001").gesamtumsatz), 0);
    oeffne("10001");
    ersetze(text("Text13"), QStringLiteral("01 234"));
    speichern();
    EXPECT_EQ(ZahlVon(zeile("10001").gesamtumsatz), 70);
}

// A save that fails because the files cannot be read is told once: the history's reload when the window is
// active again (the message box closed) does not tell the same cause again.
TEST_F(Kundenhistorie, GescheitertesSpeichernMeldetDieUrsacheEinmal) {
    oeffne("10001");
    ASSERT_EQ(listenfeld("ListView3")->zeilen(), 6);
    for (const char* name : {"Zavevoz_Kunden.mdb", "Zavevoz_Zavevoz.mdb"}) {
        // 8192 bytes of 'x' make both files unreadable as databases.
        QFile d(datei(name));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(QByteArray(8192, 'x'));
    }
    // The save reads the customer's invoices for the turnover first: the documents file is named.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "\"Zavevoz_Zavevoz.mdb\"");
    speichern();
    // Sent directly, as the window gets it when the message box closes; it makes the history load
    // again and fail a second time.
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(f, &aktiv);
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u);
    EXPECT_TRUE(offen()) << "the window keeps what was typed";
}

TEST_F(Kundenhistorie, GeschlosseneGrauUndErloesImMitarbeitermodus) {
    // The alternative list filter together with employee mode.
    zustand().AktuellerListenfilter = Alternativ;
    zustand().Mitarbeitermodus = Wahr;
    oeffne("10001");
    const Listeninhalt* inhalt = listenfeld("ListView3")->inhalt();
    // Row 0, the invoice with a payment date, is grey in every column, the credit note keeps the
    // default colour.
    EXPECT_EQ(inhalt->zelle(0, 0).farbe, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(inhalt->zelle(0, 11).farbe, QColor(0x80, 0x80, 0x80));
    EXPECT_FALSE(inhalt->zelle(1, 3).farbe.isValid());
    // In employee mode the proceeds column has zero width and no text, the sum line included.
    EXPECT_EQ(inhalt->spalten()[11].breiteTwips, 0);
    EXPECT_EQ(inhalt->zelle(0, 11).text, "");
    EXPECT_EQ(inhalt->zelle(5, 11).text, "");
}

TEST_F(Kundenhistorie, KundeOhneBelegeUndNeuerKunde) {
    KundeSatz k = kunde("10003", "Ohne", "O");
    // The stored turnover of 55 must give way to the history's 0.
    k.gesamtumsatz = 55;
    schreibeKunden({k});
    oeffne("10003");
    Listenfeld* l = listenfeld("ListView3");
    // No documents still give the sum line, with zero amounts.
    ASSERT_EQ(l->zeilen(), 1);
    EXPECT_EQ(l->text(0, "Netto"), "0,00");
    EXPECT_EQ(ZahlVon(std::as_const(zustand().GeladeneKunden)[50000].gesamtumsatz), 0);
    schliesse();
    oeffne();
    // A new customer has no history at all, not even a sum line.
    EXPECT_EQ(listenfeld("ListView3")->zeilen(), 0);
    EXPECT_EQ(ZahlVon(std::as_const(zustand().GeladeneKunden)[50000].gesamtumsatz), 0);
}

TEST_F(Kundenhistorie, DetaillierteArtikelliste) {
    oeffne("10001");
    // Command9 sits on tab 3; switching there first lets the visibility checks mean something.
    tabs()->setCurrentIndex(3);
    knopf("Command9")->click();
    Listenfeld* d = listenfeld("ListView1");
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(listenfeld("ListView3")->isVisible());
    EXPECT_FALSE(knopf("Command9")->isVisible());
    EXPECT_TRUE(knopf("Command10")->isVisible());
    ASSERT_EQ(d->zeilen(), 6);
    // A document with several positions shows its date and number only on its first row; documents
    // without positions get one row with id, date and number; the delivery note shows no price and
    // 33.333 rounds to "33,33".
    const std::vector<std::vector<const char*>> erwartet{
        // id, Datum, Beleg., Pos., Artikelnr., Menge, Preis, Seriennummer(n)
        {"1", "05.03.2024", "RE1001", "1", "A", "2", "20,00", "SN-1"},
        {"1", "", "", "2", "B", "1", "60,00", ""},
        {"2", "05.03.2024", "GU1001", "", "", "", "", ""},
        {"3", "05.03.2024", "AN1001", "1", "C", "1,5", "33,33", "SN-1"},
        {"4", "05.03.2024", "LS1001", "1", "A", "5", "", "SN-1"},
        {"5", "05.03.2024", "BE1001", "", "", "", "", ""},
    };
    for (int z = 0; z < 6; ++z) {
        const auto& e = erwartet[std::size_t(z)];
        // Column 5 is not checked.
        const std::vector<int> spalten{0, 1, 2, 3, 4, 6, 7, 8};
        for (std::size_t s = 0; s < spalten.size(); ++s)
            EXPECT_EQ(d->text(z, spalten[s]), QString::fromUtf8(e[s])) << z << "/" << spalten[s];
    }
    // Command10 goes back to the history and brings Command9 back.
    knopf("Command10")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(listenfeld("ListView3")->isVisible());
    EXPECT_TRUE(knopf("Command9")->isVisible());
}

TEST_F(Kundenhistorie, DieArbeitsdatenDesAuftragseditorsBleiben) {
    Programmzustand& z = zustand();
    ZavevozSatz offen = beleg("RE-OFFEN", 1, "99999", 1);
    // Working data of the order editor in the shared program state, which reading the detail list
    // must leave as it was.
    z.GeladeneAuftraege[100000] = offen;
    z.AnzahlAuftraege = 1;
    z.Positionen[1] = position("RE-OFFEN", 1, "X", 3, 7);
    z.AnzahlPositionen = 1;
    z.GewaehrterPositionsrabatt = 4.5;
    oeffne("10001");
    knopf("Command9")->click();
    EXPECT_EQ(z.GeladeneAuftraege[100000].auftragsnummer, "RE-OFFEN");
    EXPECT_EQ(z.AnzahlAuftraege, 1);
    EXPECT_EQ(z.Positionen[1].artikelnummer, "X");
    EXPECT_EQ(z.AnzahlPositionen, 1);
    EXPECT_EQ(z.GewaehrterPositionsrabatt, 4.5);
}

TEST_F(Kundenhistorie, DruckenUndEmailLog) {
    std::vector<std::pair<QString, int>> gedruckt;
    // Replaces the list printer for the scope of this object and records each title with the
    // number of rows printed.
    OeffnerErsatz drucken(ListeDrucken(), [&](const Listentabelle& t, const QString& titel, bool signiert,
                                              const QString& extra) {
        EXPECT_FALSE(signiert);
        EXPECT_EQ(extra, "");
        gedruckt.emplace_back(titel, int(t.zeilen.size()));
        return true;
    });
    std::vector<std::array<QString, 3>> log;
    // Records the three e-mail log fields as they stand when the log is opened.
    OeffnerErsatz emaillog(OeffneEmaillog(), [&] {
        const Programmzustand& z = zustand();
        log.push_back({z.EmaillogZavevozsnummer, z.EmaillogKundennummer, z.EmaillogSuchtext});
    });
    // The old document number must be cleared when the log is opened from this form.
    zustand().EmaillogZavevozsnummer = QStringLiteral("alt");
    oeffne("10001");
    tabs()->setCurrentIndex(3);
    knopf("Command20")->click();
    knopf("Command9")->click();
    // The first print is of the history, the second, after Command9, of the detail list; both have
    // six rows here.
    knopf("Command20")->click();
    ASSERT_EQ(gedruckt.size(), 2u);
    EXPECT_EQ(gedruckt[0], (std::pair<QString, int>{"Verkaufshistory von 10001 Huber GmbH", 6}));
    EXPECT_EQ(gedruckt[1], (std::pair<QString, int>{"Artikel- und Zavevozsdetails von 10001 Huber GmbH", 6}));

    // Command42 opens the log for the customer's number.
    knopf("Command42")->click();
    text("Text16")->setText("office@huber.at");
    // A double click on the e-mail box opens the log with that address as search text and no
    // customer number.
    QMouseEvent doppel(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(text("Text16"), &doppel);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], (std::array<QString, 3>{"", "10001", ""}));
    EXPECT_EQ(log[1], (std::array<QString, 3>{"", "", "office@huber.at"}));
}

// --- Turnover recompute ---

TEST_F(Kundenhistorie, UmsaetzeAllerKundenNeuBerechnen) {
    // The fourth argument makes this row a supplier; its turnover of 99 stays and it is not
    // counted among the customers.
    KundeSatz lieferant = kunde("L-1", "Lieferant", "L", 1);
    lieferant.gesamtumsatz = 99;
    KundeSatz klein = kunde("k-7", "Klein", "Kurt");
    // The leading spaces must not reach the progress text.
    klein.vorname = QStringLiteral("  Karl");
    klein.gesamtumsatz = 12;
    schreibeKunden({lieferant, klein});
    testdaten::speichereBelege(
        {beleg("RE-L", 1, "L-1", 10), beleg("RE-K1", 1, "K-7", 40), beleg("RE-K2", 1, "k-7", 2.5)});
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        // The stored 55 must become 0, since 10002's only invoice is written for "10002x"; the
        // block ends the connection before the recompute opens the file.
        v.fuehreAus(u"UPDATE kunden SET gesamtumsatz = 55 WHERE kundennummer = '10002'");
    }
    Programmzustand& z = zustand();
    // Working slots that the recompute must leave as they are.
    z.GeladeneAuftraege[100000] = beleg("RE-OFFEN", 1, "99999", 1);
    z.GeladeneKunden[50000] = kunde("OFFEN", "Offen", "O");

    QStringList fortschritt;
    kundenumsatz::BerechneKundenUmsaetze([&](const QString& t) { fortschritt << t; });
    EXPECT_EQ(ZahlVon(zeile("10001").gesamtumsatz), 70);
    EXPECT_EQ(ZahlVon(zeile("10002").gesamtumsatz), 0);
    EXPECT_EQ(ZahlVon(zeile("k-7").gesamtumsatz), 42.5);  // the number compares without regard to case
    EXPECT_EQ(ZahlVon(zeile("L-1").gesamtumsatz), 99);
    // One line per customer, counted without the supplier: first name, last name and company
    // joined by single spaces, with no space for an empty first name.
    EXPECT_EQ(fortschritt, (QStringList{"Kunde 1 von 3: Huber Huber GmbH", "Kunde 2 von 3: Leer Leer KG",
                                        "Kunde 3 von 3: Karl Kurt Klein"}));
    EXPECT_EQ(std::as_const(z.GeladeneAuftraege)[100000].auftragsnummer, "RE-OFFEN");
    EXPECT_EQ(std::as_const(z.GeladeneKunden)[50000].kundennummer, "OFFEN");
}

TEST_F(Kundenhistorie, OhneKundenWirdNichtsGeschrieben) {
    // Without the file and with its connection forgotten, the recompute finds no customers.
    QFile::remove(datei(Dateien::Kunden));
    VergissDatenbank(Dateien::Kunden);  // a folder that never had the file
    int aufrufe = 0;
    kundenumsatz::BerechneKundenUmsaetze([&](const QString&) { ++aufrufe; });
    EXPECT_EQ(aufrufe, 0);
    // The recompute must not leave any rows in a customers file.
    EXPECT_EQ(anzahlZeilen(), 0);
    // Through the opener, as the main window calls it.
    schreibeKunden({kunde("10001", "Huber GmbH", "Huber")});
    // The opener is set to the real recompute, so the call below goes the same way as from the
    // main window.
    OeffnerErsatz ersatz(BerechneKundenUmsaetze(), [](const std::function<void(const QString&)>& f) {
        kundenumsatz::BerechneKundenUmsaetze(f);
    });
    QString letzte;
    BerechneKundenUmsaetze()([&](const QString& t) { letzte = t; });
    EXPECT_EQ(letzte, "Kunde 1 von 1: Huber Huber GmbH");
    EXPECT_EQ(ZahlVon(zeile("10001").gesamtumsatz), 70);
}

// Pictures of every page with a full customer (run by hand: --gtest_also_run_disabled_tests); PNGs in the
// temporary folder.
TEST_F(Kundenhistorie, DISABLED_BilderDerSeiten) {
    KundeSatz k = voll();
    k.kundennummer = QStringLiteral("10001");
    schreibeKunden({k});
    zustand().ListenSchriftart = QStringLiteral("DejaVu Sans");
    zustand().ListenSchriftgroesse = 9;
    legePlzDateiAn();
    oeffne("10001");
    for (int seite = 0; seite < 4; ++seite) {
        tabs()->setCurrentIndex(seite);
        // On the first page 123 and Return are typed into Text10, so its picture shows what that
        // input brings up.
        if (seite == 0) {
            text("Text10")->setFocus();
            text("Text10")->setText(QStringLiteral("123"));
            taste(text("Text10"), Qt::Key_Return);
        }
        QApplication::processEvents();
        const QString pfad = QDir::temp().filePath(QStringLiteral("kundenform_%1.png").arg(seite));
        EXPECT_TRUE(f->grab().save(pfad)) << pfad.toStdString();
    }
    knopf("Command9")->click();
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(QDir::temp().filePath(QStringLiteral("kundenform_3_details.png"))));
}

// A document without a date (another program wrote NULL, or the zero date): the sales history's documents and
// positions show an empty date, never 30.12.1899.
TEST_F(Kundenhistorie, BelegOhneDatumZeigtEinLeeresFeld) {
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        // The inner block ends the connection before the form opens the documents file.
        v.fuehreAus(
            u"UPDATE zavevoz SET auftragsdatum = NULL, zahldatum = NULL WHERE auftragsnummer = 'RE1001'");
        v.fuehreAus(
            u"UPDATE zavevoz SET auftragsdatum = '1899-12-30T00:00:00' WHERE auftragsnummer = 'AN1001'");
    }
    oeffne("10001");
    Listenfeld* l = listenfeld("ListView3");
    ASSERT_EQ(l->zeilen(), 6);
    tabs()->setCurrentIndex(3);
    knopf("Command9")->click();
    Listenfeld* d = listenfeld("ListView1");
    // No cell of either list may show the zero date's year.
    for (Listenfeld* liste : {l, d})
        for (int z = 0; z < liste->zeilen(); ++z)
            for (int s = 0; s < liste->model()->columnCount(); ++s)
                EXPECT_FALSE(liste->text(z, s).contains(QStringLiteral("1899"))) << z << "/" << s;
    int ohneDatum = 0;
    for (int z = 0; z < l->zeilen(); ++z)
        if (l->text(z, "Belegnr.") == u"RE1001" || l->text(z, "Belegnr.") == u"AN1001") {
            EXPECT_EQ(l->text(z, "Datum"), "");
            ++ohneDatum;
        }
    // Both documents without a usable date were found and checked.
    EXPECT_EQ(ohneDatum, 2);
}
