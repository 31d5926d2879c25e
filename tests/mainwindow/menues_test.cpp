// The article, settings, cash-book and catalogue menus and the buttons beside the main list.
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QToolButton>

#include "core/einstellungsgeltung.h"
#include "core/fenster.h"
#include "core/symbole.h"
#include "datastore/belege.h"
#include "datastore/komprimierung.h"
#include "hauptformfixture.h"
#include "platform/system.h"

using namespace hauptformtest;

namespace {

// Opens the given database file, runs count(*) on the named table and returns the single result as
// an int. The table name is appended to the SQL text as it stands, so callers pass fixed table
// names.
int zeilenIn(const QString& datei, const QString& tabelle) {
    datenbank::Verbindung v = OeffneDatenbank(datei);
    return int(std::get<qint64>(*v.einzelwert(QStringLiteral("SELECT count(*) FROM ") + tabelle)));
}

}  // namespace

// Fixture for the menu tests. It adds two product groups, three articles (W-1 and W-2 in WKZ, E-1
// in EL) and two customers, and routes file openings into geoeffnet. TearDown removes that opener
// before the base fixture tears down, the reverse of SetUp's order.
class MenueTest : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        // Every path the window hands to the opener is appended to geoeffnet, which the catalogue
        // test checks.
        systemdienste::setzeOeffner(std::make_unique<Oeffnungen>(geoeffnet));
        fuelleWarengruppen({{"WKZ", "Werkzeug"}, {"EL", "Elektro"}});
        speichereArtikel(
            {artikel("W-1", "Hammer", "WKZ"), artikel("E-1", "Kabel", "EL"), artikel("W-2", "Zange", "WKZ")});
        speichereKunden({kunde("10001", "Bauer GmbH"), kunde("10002", "Huber KG")});
    }
    void TearDown() override {
        systemdienste::setzeOeffner(nullptr);
        HauptformFixture::TearDown();
    }
    // The row of an article number in the list.
    int zeileVon(const QString& nummer) {
        // Rows whose first column reads "0" are skipped; the tests treat these as product-group
        // header rows (row 0 is one). Returns the first matching row, or -1 when the number is
        // absent, for example after W-2 has been deleted.
        for (int i = 0; i < liste()->zeilen(); ++i)
            if (liste()->text(i) != u"0" && liste()->text(i, 1) == nummer) return i;
        return -1;
    }

    // Paths received by the Oeffnungen opener, in call order.
    QStringList geoeffnet;
};

TEST_F(MenueTest, ArtikelmenueStelltAufDieArtikelansichtUm) {
    auto& z = zustand();
    // Each pass first restores the same starting state (Command3 enabled, Combo3 empty, the
    // document view, a chosen document number), so every one of the eight indexes is checked on
    // its own.
    for (int index = 0; index < 8; ++index) {
        knopf("Command3")->setEnabled(true);
        fenster().Combo3()->setzeText(QString());
        z.AktuelleListenansicht = Zavevozsliste;
        z.GewaehlteZavevozsnummer = QStringLiteral("RE-1");
        fenster().artikelmenu_Click(index);
        EXPECT_EQ(z.AktuelleListenansicht, Artikelliste) << index;
        EXPECT_EQ(fenster().Combo3()->text(), "Warengruppe") << index;
        EXPECT_FALSE(knopf("Command3")->isEnabled()) << index;
        EXPECT_EQ(z.GewaehlteZavevozsnummer, "") << index;
    }
}

TEST_F(MenueTest, ArtikelmenueOeffnetMitUebergabewerten) {
    auto& z = zustand();
    std::vector<std::pair<qint16, qint16>> artikelform;  // DatensatzBearbeiten, ArtikelhistorieZeigen
    std::vector<std::tuple<qint16, qint16, QString>> etiketten;
    int warengruppen = 0;
    // Each replacement records the state flags at the moment its form would open, because the menu
    // resets them afterwards.
    OeffnerErsatz a(OeffneArtikelform(), [&] {
        artikelform.push_back({zustand().DatensatzBearbeiten, zustand().ArtikelhistorieZeigen});
    });
    OeffnerErsatz e(OeffneArtikeletiketten(), [&] {
        etiketten.push_back({zustand().EtikettendruckDirekt, zustand().EtikettenanzahlFragen,
                             zustand().GewaehlteArtikelnummer});
    });
    OeffnerErsatz w(OeffneWarengruppenform(), [&] { ++warengruppen; });
    // Command3 switches to the article list, so the rows below hold the article numbers.
    knopf("Command3")->click();

    // Index 1 (edit) is expected to record (1,0), index 4 (history) (1,1) and index 0 (new) (0,0).
    // Between opens the row is chosen again only before the first one.
    waehle(zeileVon("W-2"));
    eintrag("artikelmenu", 1)->trigger();
    eintrag("artikelmenu", 4)->trigger();
    eintrag("artikelmenu", 0)->trigger();
    ASSERT_EQ(artikelform.size(), 3u);
    EXPECT_EQ(artikelform[0], (std::pair<qint16, qint16>{1, 0}));
    EXPECT_EQ(artikelform[1], (std::pair<qint16, qint16>{1, 1}));
    EXPECT_EQ(artikelform[2], (std::pair<qint16, qint16>{0, 0}));
    EXPECT_EQ(z.GewaehlteArtikelnummer, "") << "a new article starts without a number";
    EXPECT_EQ(z.DatensatzBearbeiten, 0);
    EXPECT_EQ(z.ArtikelhistorieZeigen, 0);

    // Both label entries need W-2 chosen. Index 5 gives direct printing without asking for a count
    // (1,0), and index 6 asks for the count (1,1).
    waehle(zeileVon("W-2"));
    eintrag("artikelmenu", 5)->trigger();
    waehle(zeileVon("W-2"));
    eintrag("artikelmenu", 6)->trigger();
    ASSERT_EQ(etiketten.size(), 2u);
    EXPECT_EQ(etiketten[0], (std::tuple<qint16, qint16, QString>{1, 0, "W-2"}));
    EXPECT_EQ(etiketten[1], (std::tuple<qint16, qint16, QString>{1, 1, "W-2"}));
    EXPECT_EQ(z.EtikettendruckDirekt, 0);
    EXPECT_EQ(z.EtikettenanzahlFragen, 0);
    EXPECT_EQ(z.GewaehlteArtikelnummer, "");

    // A product-group header row: edit, history and delete open the group editor, then the article list.
    ASSERT_EQ(liste()->text(0), "0");
    // listenaufbauten counts list rebuilds. Of the three group-row actions, edit and history
    // rebuild the list and delete does not, hence +2.
    const int aufbauten = fenster().listenaufbauten();
    for (int index : {1, 4, 2}) {
        // Row 0 is chosen again on every pass because edit and history rebuild the list.
        waehle(0);
        eintrag("artikelmenu", index)->trigger();
    }
    EXPECT_EQ(warengruppen, 3);
    EXPECT_EQ(artikelform.size(), 3u);
    EXPECT_EQ(fenster().listenaufbauten(), aufbauten + 2) << "edit and history show the rebuilt list";
    EXPECT_EQ(zeilenIn(Dateien::Artikel, "artikel"), 3) << "nothing deleted";
}

TEST_F(MenueTest, ArtikelLoeschenMitFrageUndBereitsGeloescht) {
    auto& z = zustand();
    knopf("Command3")->click();
    waehle(zeileVon("W-2"));
    // The question puts the article number and name between CRLF blank lines.
    const QString frage =
        "Möchten Sie folgenden Datensatz wirklich löschen?\r\n\r\nW-2 Zange\r\n\r\nEin gelöschter Datensatz "
        "kann nicht mehr wiederhergestellt werden!";
    dlg().erwarteMeldung(dialoge::Antwort::Nein, frage);
    const int aufbauten = fenster().listenaufbauten();
    eintrag("artikelmenu", 2)->trigger();
    EXPECT_EQ(zeilenIn(Dateien::Artikel, "artikel"), 3);
    EXPECT_EQ(fenster().listenaufbauten(), aufbauten) << "No leaves the list as it was";
    const auto m = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    EXPECT_EQ(m[0].titel, "Eintrag löschen");
    EXPECT_EQ(m[0].knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(m[0].symbol, dialoge::Symbol::Frage);

    dlg().erwarteMeldung(dialoge::Antwort::Ja, frage);
    // Command18 deletes in the current view like menu index 2, but its confirmation uses the
    // critical icon where the menu entry used the question icon.
    knopf("Command18")->click();
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung)[1].symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(zeilenIn(Dateien::Artikel, "artikel"), 2);
    EXPECT_EQ(zeileVon("W-2"), -1) << "the list is rebuilt";

    // Another workstation deleted the article meanwhile: said so, and the list shows the truth.
    waehle(zeileVon("E-1"));
    {
        // The row is removed in its own scope, so this connection is closed before the window
        // tries to delete.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        v.fuehreAus(u"DELETE FROM artikel WHERE artikelnummer = 'E-1'");
    }
    // Two scripted answers in order: Ja to the question naming E-1 Kabel, then OK to the notice
    // that it is gone.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "E-1 Kabel");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "nicht mehr vorhanden");
    knopf("Command18")->click();
    EXPECT_EQ(zeileVon("E-1"), -1);
    EXPECT_EQ(z.GewaehlteArtikelnummer, "");

    // "löschen" on a product-group header row opens the group editor and deletes nothing.
    int warengruppen = 0;
    OeffnerErsatz w(OeffneWarengruppenform(), [&] { ++warengruppen; });
    waehle(0);
    knopf("Command18")->click();
    EXPECT_EQ(warengruppen, 1);
    // Only W-1 remains: W-2 was deleted above and E-1 outside the window.
    EXPECT_EQ(zeilenIn(Dateien::Artikel, "artikel"), 1);
}

TEST_F(MenueTest, KundeLoeschenUndBelegeNicht) {
    // Command12 shows the customer list. It has no header rows, so row 1 is 10002.
    knopf("Command12")->click();
    waehle(1);
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "10002 Huber KG");
    knopf("Command18")->click();
    EXPECT_EQ(zeilenIn(Dateien::Kunden, "kunden"), 2);
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "10002 Huber KG");
    knopf("Command18")->click();
    EXPECT_EQ(zeilenIn(Dateien::Kunden, "kunden"), 1);
    EXPECT_EQ(spalte(0), QStringList{"10001"});

    // Deleted meanwhile at another workstation: said so, nothing else is deleted, the list shows the truth.
    speichereKunden({kunde("10003", "Moser OG")});
    // Refreshed so the newly stored 10003 appears; row 0 is still 10001.
    fenster().AktualisiereListe();
    waehle(0);
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        v.fuehreAus(u"DELETE FROM kunden WHERE kundennummer = '10001'");
    }
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "10001 Bauer GmbH");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der Datensatz 10001 ist nicht mehr vorhanden.");
    knopf("Command18")->click();
    EXPECT_EQ(spalte(0), QStringList{"10003"});
    EXPECT_EQ(zustand().GewaehlteKundennummer, "");

    // Documents are archived, never deleted.
    speichereBelege({beleg("RE-1", Rechnung, 1)});
    // Command1 shows the document list, where Command18 only explains that documents cannot be
    // deleted.
    knopf("Command1")->click();
    waehle(0);
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        "Vollständiges löschen eines bereits erstellten Zavevozes nicht möglich.\r\nBenutzen Sie "
        "stattdessen den Menüpunkt 'Zavevozsstatus' um den Deduziz zu archivieren.");
    knopf("Command18")->click();
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Nicht möglich!");
    // The document row is still there after the refusal.
    EXPECT_EQ(zeilenIn(Dateien::Zavevoz, "zavevoz"), 1);
}

TEST_F(MenueTest, ArtikelMarkierenZweimal) {
    auto& z = zustand();
    knopf("Command3")->click();
    const int zeile = zeileVon("W-1");
    waehle(zeile);
    // Index 7 toggles a mark. The first trigger turns column 2 red and bold, and the row is looked
    // up again because the list is rebuilt.
    eintrag("artikelmenu", 7)->trigger();
    const int neu = zeileVon("W-1");
    EXPECT_EQ(liste()->inhalt()->zelle(neu, 2).farbe, QColor(255, 0, 0));
    EXPECT_TRUE(liste()->inhalt()->zelle(neu, 2).fett);
    waehle(neu);
    eintrag("artikelmenu", 7)->trigger();
    EXPECT_FALSE(liste()->inhalt()->zelle(zeileVon("W-1"), 2).fett);
    // The stored article is reloaded so the check reads the file, not the list: after unmarking,
    // infowert1 is 0.
    LadeArtikelNachNummer(QStringLiteral("W-1"));
    EXPECT_EQ(ZahlVon(z.GeladeneArtikel[Programmzustand::Arbeitsartikel].infowert1), 0);
}

TEST_F(MenueTest, EinstellungsmenueOeffnetSeineFenster) {
    auto& z = zustand();
    QStringList gesehen;
    qint16 touchtasten = 0;
    // Each replacement appends a name, so the order of the list shows which entry opened which
    // window.
    OeffnerErsatz w(OeffneWarengruppenform(), [&] { gesehen << "Warengruppen"; });
    OeffnerErsatz o(OeffneListenschrift(), [&] { gesehen << "Optionen"; });
    OeffnerErsatz s(OeffneProgrammeinstellungen(), [&] { gesehen << "Settings"; });
    OeffnerErsatz e(OeffneArtikeletiketten(),
                    [&] { gesehen << QStringLiteral("Etiketten %1").arg(zustand().EtikettendruckDirekt); });
    OeffnerErsatz k(OeffneKasse(), [&] {
        gesehen << "Kasse";
        // The flag is read while the till window opens; afterwards it must be back to Falsch, so
        // it holds only for that opening.
        touchtasten = zustand().TouchtastenBearbeiten;
    });
    // The basic settings window gives the first web button a new picture, the second one a broken file.
    QImage bild(16, 16, QImage::Format_RGB32);
    bild.fill(Qt::red);
    // A red 16x16 PNG that the first web button should show afterwards.
    ASSERT_TRUE(bild.save(datei("web1.png")));
    {
        QFile kaputt(datei("web2.png"));
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        // Bytes that do not form an image, so the second button keeps its default picture.
        kaputt.write("kein Bild");
    }
    OeffnerErsatz g(OeffneGrundeinstellungen(), [&] {
        gesehen << "Grundeinstellungen";
        zustand().IndividuelleIcons[1] = datei("web1.png");
        zustand().IndividuelleIcons[2] = datei("web2.png");
        // What the window stored is in force when it closes.
        EinstellungenGelten();
    });
    // Icons are compared by rendering both at 16x16.
    const auto bildVon = [](const QIcon& symbol) { return symbol.pixmap(16, 16).toImage(); };

    // In order, indexes 0, 1, 2, 5, 7 and 8 open the product groups, list font, program settings,
    // basic settings, labels (direct print 0) and till. Indexes 4 and 6 are covered by the tests
    // below.
    for (int i : {0, 1, 2, 5, 7, 8}) eintrag("artikelstamm", i)->trigger();
    EXPECT_EQ(gesehen, (QStringList{"Warengruppen", "Optionen", "Settings", "Grundeinstellungen",
                                    "Etiketten 0", "Kasse"}));
    EXPECT_EQ(z.AktuelleListenansicht, Artikelliste) << "the product groups end in the article list";
    EXPECT_EQ(touchtasten, Wahr);
    EXPECT_EQ(z.TouchtastenBearbeiten, Falsch);
    // The centre pixel of the rendered icon must be the red of web1.png.
    EXPECT_EQ(knopf("Command19")->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(bildVon(knopf("Command20")->icon()), bildVon(KnopfSymbol(Knopfbild::Weblink)))
        << "an unreadable picture leaves the designed one";
}

TEST_F(MenueTest, FormulardesignerMitPlatzhalterbeleg) {
    auto& z = zustand();
    // A real document RE-1 exists and is chosen, so the test can show that the designer replaces
    // it with a placeholder and then drops it.
    speichereBelege({beleg("RE-1", Rechnung, 1)});
    fenster().AktualisiereListe();
    ZavevozSatz gesehen;
    QString auswahl;
    OeffnerErsatz f(OeffneFormular(), [&] {
        gesehen = zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        auswahl = zustand().GewaehlteZavevozsnummer;
        EXPECT_EQ(zustand().GeladeneAuftraege[1].auftragsnummer, "") << "the array is emptied first";
    });
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-1");
    // Index 6 opens the form designer with a filled placeholder document in the working slot.
    eintrag("artikelstamm", 6)->trigger();
    EXPECT_EQ(auswahl, "<ZavevozsNr.>");
    EXPECT_EQ(gesehen.auftragsnummer, "<ZavevozsNr.>");
    EXPECT_EQ(gesehen.art, Rechnung);
    EXPECT_EQ(gesehen.mahnstatus, 3);
    EXPECT_TRUE(gesehen.gedruckt.ja());
    EXPECT_TRUE(gesehen.geemailt.ja());
    // Fixed sample amounts of the placeholder document, compared as numbers.
    EXPECT_EQ(ZahlVon(gesehen.bruttobetrag), 222.22);
    EXPECT_EQ(ZahlVon(gesehen.nettobetrag), 185.183);
    EXPECT_EQ(ZahlVon(gesehen.erloes), 170.12);
    EXPECT_EQ(gesehen.freifeld3, "<Telefon>");
    EXPECT_EQ(gesehen.lieferart, "0");
    EXPECT_EQ(gesehen.preisgruppe, 1);
    EXPECT_EQ(gesehen.Lieferpostleitzahl, "<L.PLZ>");
    EXPECT_EQ(gesehen.ansprechpartner, "");
    EXPECT_EQ(gesehen.mahndatum2, DatumZeit::heute());
    // After the designer closes, the working slot and the chosen number are cleared, and the list
    // is rebuilt from the file.
    EXPECT_EQ(z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg].auftragsnummer, "") << "no document stays";
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "") << "no placeholder selection stays behind";
    EXPECT_EQ(liste()->text(0, QStringLiteral("Belegnr.")), "RE-1") << "the list shows its rows again";
}

TEST_F(MenueTest, KomprimierungAllerFuenfDateien) {
    // Creates the order database so all five files named at the end exist.
    ErstelleBestellungDatenbank();
    speichereBelege({beleg("RE-1", Rechnung, 1)});
    {
        // The global settings file as an empty database file.
        datenbank::Verbindung v(datei(Dateien::Global), QString(), datenbank::Zugriff::Neu);
        // A real table, so the file is a valid database the compaction can process.
        v.fuehreAus(u"CREATE TABLE t (x)");
    }
    // With all files intact, exactly one information message with this text is expected.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Optimierung erfolgreich abgeschlossen!");
    eintrag("artikelstamm", 4)->trigger();
    auto m = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].titel, "Datenbanken optimieren");
    EXPECT_EQ(m[0].symbol, dialoge::Symbol::Information);
    EXPECT_EQ(zeilenIn(Dateien::Zavevoz, "zavevoz"), 1) << "the keyed file still opens with its key";

    // One file fails (damaged): the others are still compacted, the message names the failed one, and the
    // damaged file is left exactly as it was.
    QFile kunden(datei(Dateien::Kunden));
    ASSERT_TRUE(kunden.open(QIODevice::ReadWrite));
    kunden.seek(100);
    kunden.write(QByteArray(4096, 'x'));
    kunden.seek(0);
    const QByteArray beschaedigt = kunden.readAll();
    kunden.close();
    // Two messages: first the one raised by the failing compaction of the customer file, then the
    // summary.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Komprimierung von");  // the compaction's own message
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Zavevoz_Kunden.mdb");
    eintrag("artikelstamm", 4)->trigger();
    m = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    // Three in total, counting the success message of the first round.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_TRUE(m[1].text.contains("Zavevoz_Kunden.mdb"));
    // The summary is not a success and leaves out Artikel, which compacted fine; it uses the
    // exclamation icon.
    EXPECT_FALSE(m[2].text.contains("erfolgreich"));
    EXPECT_FALSE(m[2].text.contains("Zavevoz_Artikel.mdb"));
    EXPECT_EQ(m[2].symbol, dialoge::Symbol::Ausruf);
    ASSERT_TRUE(kunden.open(QIODevice::ReadOnly));
    EXPECT_EQ(kunden.readAll(), beschaedigt);
    kunden.close();
    // No .bak or .tmp files of any of the five databases may remain, whether their compaction
    // succeeded or failed.
    for (const char* d : {"Zavevoz_Artikel.mdb", "Zavevoz_Global.mdb", "Zavevoz_Bestellung.mdb",
                          "Zavevoz_Zavevoz.mdb", "Zavevoz_Kunden.mdb"})
        for (const char* rest : {".bak", ".tmp"})
            EXPECT_FALSE(QFile::exists(datei(QString::fromLatin1(d) + QString::fromLatin1(rest))))
                << d << rest;
    EXPECT_EQ(zeilenIn(Dateien::Zavevoz, "zavevoz"), 1);
    // The damaged file is removed and forgotten, so the locked round below runs without it.
    ASSERT_TRUE(QFile::remove(datei(Dateien::Kunden)));
    VergissDatenbank(Dateien::Kunden);

    // A file another workstation holds is left alone without a message of the compaction: only ours names it.
    datenbank::setzeWartezeit(20);
    {
        datenbank::Verbindung sperre = OeffneDatenbank(Dateien::Artikel);
        // This exclusive transaction on Artikel is open during the compaction and rolled back
        // after it.
        sperre.fuehreAus(u"BEGIN EXCLUSIVE");
        dlg().erwarteMeldung(dialoge::Antwort::OK, "Zavevoz_Artikel.mdb");
        eintrag("artikelstamm", 4)->trigger();
        sperre.fuehreAus(u"ROLLBACK");
    }
    datenbank::setzeWartezeit(5000);
    // Only one message is added (four in total), so the compaction itself reports nothing for the
    // locked file.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), 4u);
}

TEST_F(MenueTest, KassenbuchNurWennEingeschaltet) {
    int kassenbuch = 0, konfiguration = 0;
    OeffnerErsatz k(OeffneKassenbuch(), [&] { ++kassenbuch; });
    OeffnerErsatz c(OeffneKassenbuchKonfiguration(), [&] { ++konfiguration; });
    // With the key unset ("", since setze is skipped) and with "0", both the refusal message and
    // the cash book stay closed.
    for (const char* wert : {"", "0"}) {
        if (*wert) setze("KassenbuchAktiv", wert);
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             "Sie müssen die Kassenbuchfunktion zuerst aktivieren und konfigurieren!");
        eintrag("kbmenue", 0)->trigger();
    }
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung)[0].titel, "Bitte zuerst konfigurieren");
    EXPECT_EQ(kassenbuch, 0);
    setze("KassenbuchAktiv", "1");
    // With KassenbuchAktiv = 1, index 0 opens the cash book and index 1 its configuration, once
    // each.
    eintrag("kbmenue", 0)->trigger();
    eintrag("kbmenue", 1)->trigger();
    EXPECT_EQ(kassenbuch, 1);
    EXPECT_EQ(konfiguration, 1);
}

TEST_F(MenueTest, KatalogMitDenArtikelnDerListe) {
    auto& z = zustand();
    QStringList gezeichnet;
    qint16 art = -1;
    bool geschrieben = true;
    // The start hook stores the catalogue type, and the draw hook logs each article number it is
    // given.
    OeffnerErsatz s(StarteKatalog(), [&] {
        art = zustand().AktuelleKatalogart;
        gezeichnet << "Start";
    });
    OeffnerErsatz zeichne(ZeichneKatalogArtikelMitBildern(), [&] {
        gezeichnet << zustand().KatalogArtikelnummer;
        // Drawing may load articles into the array the list reads.
        LadeArtikelNachNummer(zustand().KatalogArtikelnummer);
    });
    OeffnerErsatz b(BeendeKatalog(), [&] {
        gezeichnet << "Ende";
        // A minimal PDF is written only when geschrieben is set; the return value decides whether
        // the file is opened.
        if (geschrieben) {
            QFile pdf(datei("Katalog.pdf"));
            EXPECT_TRUE(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4\n%%EOF\n");
        }
        return geschrieben;
    });
    knopf("Command3")->click();
    ASSERT_TRUE(eintrag("katalogdruckmenue", 3)->isVisible());
    eintrag("katalogdruckmenue", 3)->trigger();
    EXPECT_EQ(art, 3);
    // E-1 comes first because the list shows the EL group before WKZ; group header rows are never
    // drawn.
    EXPECT_EQ(gezeichnet, (QStringList{"Start", "E-1", "W-1", "W-2", "Ende"})) << "list order, no group rows";
    // The written catalogue is passed to the opener as the data folder path plus file name.
    EXPECT_EQ(geoeffnet, QStringList{datenordner() + "Katalog.pdf"});
    QStringList nummern;
    for (int r = 0; r < liste()->zeilen(); ++r) nummern << liste()->text(r, 1);
    // Article rows are picked out by their E- or W- prefix, so this skips header rows whatever
    // their second column holds.
    EXPECT_EQ(nummern.filter(QRegularExpression("^[EW]-")), (QStringList{"E-1", "W-1", "W-2"}))
        << "the list shows its articles, not the array the drawing emptied: "
        << nummern.join(u',').toStdString();
    // The catalogue leaves no list view; the next Form_Activate shows the documents.
    EXPECT_EQ(z.AktuelleListenansicht, KeineListe);
    fenster().Form_Activate();
    EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste) << "the next activation shows the documents";

    // A catalogue that was not written is not opened.
    knopf("Command3")->click();
    // This time the end hook writes nothing and returns false, so geoeffnet keeps its single
    // entry.
    geschrieben = false;
    eintrag("katalogdruckmenue", 0)->trigger();
    EXPECT_EQ(geoeffnet.size(), 1);
}

TEST_F(MenueTest, ListeDruckenUndExportierenJeAnsicht) {
    std::vector<std::pair<QString, Listentabelle>> gedruckt;
    std::vector<QString> exportiert;
    OeffnerErsatz d(ListeDrucken(),
                    [&](const Listentabelle& t, const QString& titel, bool zeichen, const QString& extra) {
                        // Every print call is expected without the extra flag and with an empty
                        // extra text.
                        EXPECT_FALSE(zeichen);
                        EXPECT_EQ(extra, "");
                        gedruckt.push_back({titel, t});
                        return true;
                    });
    OeffnerErsatz e(ListeExportieren(), [&](const Listentabelle&, QString& datei) {
        exportiert.push_back(datei);
        return true;
    });
    auto& z = zustand();
    fenster();
    z.AktuelleListenansicht = KeineListe;
    // Command34 prints and Command40 exports; with KeineListe neither hook may run.
    knopf("Command34")->click();
    knopf("Command40")->click();
    EXPECT_TRUE(gedruckt.empty()) << "no list shown: nothing";
    EXPECT_TRUE(exportiert.empty());

    // Each view in turn (documents, customers, articles) is printed and exported once, which gives
    // the title and file name of each view.
    knopf("Command1")->click();
    knopf("Command34")->click();
    knopf("Command40")->click();
    knopf("Command12")->click();
    knopf("Command34")->click();
    knopf("Command40")->click();
    knopf("Command3")->click();
    knopf("Command34")->click();
    knopf("Command40")->click();
    ASSERT_EQ(gedruckt.size(), 3u);
    EXPECT_EQ(gedruckt[0].first, "Zavevozsansicht");
    EXPECT_EQ(gedruckt[1].first, "Kundenansicht");
    EXPECT_EQ(gedruckt[2].first, "Artikelansicht");
    // The customer table holds both customers, and the name is in column 1.
    EXPECT_EQ(gedruckt[1].second.zeilen.size(), 2u);
    EXPECT_EQ(gedruckt[1].second.zeilen[0].value(1), "Bauer GmbH");
    EXPECT_EQ(gedruckt[2].second.spalten[1].titel, "Artikelnummer");
    EXPECT_EQ(exportiert,
              (std::vector<QString>{"ZavevozExport.csv", "KundenExport.csv", "ArtikelExport.csv"}));
}

TEST_F(MenueTest, WebshopAufLoslassen) {
    int webshop = 0;
    OeffnerErsatz w(OeffneWebshop(), [&] { ++webshop; });
    element("Frame1")->show();
    // Releasing the right mouse button on Command2 opens the webshop and hides Frame1.
    loslassen(element("Command2"), Qt::RightButton);
    EXPECT_EQ(webshop, 1);
    EXPECT_TRUE(element("Frame1")->isHidden());
    static_cast<QToolButton*>(element("Command2"))->click();
    EXPECT_EQ(webshop, 2) << "a click (the keys, a screen reader) presses it too";
}

TEST_F(MenueTest, KundenumsaetzeNachRueckfrageMitFortschrittImInfofeld) {
    auto& z = zustand();
    int aufrufe = 0;
    bool fensterGesperrt = false;
    qint16 ansichtWaehrendDessen = -1;
    auto* info = static_cast<QLabel*>(element("Label9"));
    QString fortschrittImInfofeld;
    // The hook records whether the window is disabled and which view is active while it runs, and
    // reads Label9 right after reporting progress.
    OeffnerErsatz u(BerechneKundenUmsaetze(), [&](const std::function<void(const QString&)>& fortschritt) {
        ++aufrufe;
        fensterGesperrt = !fenster().isEnabled();
        ansichtWaehrendDessen = zustand().AktuelleListenansicht;
        fortschritt(QStringLiteral("Kunde 2 von 2: Huber KG"));
        fortschrittImInfofeld = info->text();
    });
    // The question is the third-from-last dialog: after "Ja", the start notice and the result
    // follow it.
    auto frage = [this] { return dlg().aufzeichnung().at(dlg().aufzeichnung().size() - 3); };

    // "Nein" from the article view starts nothing and shows the document list.
    knopf("Command3")->click();
    ASSERT_EQ(z.AktuelleListenansicht, Artikelliste);
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "Möchten Sie diese Funktion wirklich starten?");
    // Index 0 asks first; Nein runs nothing and still switches to the document list.
    eintrag("sonderfunktionsmenue", 0)->trigger();
    EXPECT_EQ(aufrufe, 0);
    ASSERT_TRUE(dlg().alleVerbraucht());
    const auto& nein = dlg().aufzeichnung().back();
    EXPECT_EQ(nein.knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(nein.symbol, dialoge::Symbol::Kritisch) << "the stop icon";
    EXPECT_EQ(nein.titel, "Hinweis");
    EXPECT_EQ(nein.text,
              "Möchten Sie diese Funktion wirklich starten?\r\nDies kann je nach Kunden- und Zavevozsanzahl "
              "mehrere Minuten in Anspruch nehmen!\r\n\r\nDiese Berechnung ist nur ein einziges Mal für die "
              "vor der Software Release 1.0377 angelegten Daten notwendig.");
    EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste);
    // In this view the button of the shown list is the disabled one.
    EXPECT_FALSE(knopf("Command1")->isEnabled()) << "the documents view is shown";
    EXPECT_TRUE(knopf("Command3")->isEnabled());

    // "Ja": the recompute with the window locked, then the customer list with the new turnovers.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "mehrere Minuten");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der Vorgang wird jetzt gestartet.");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Umsatzermittlung erfolgreich abgeschlossen!");
    eintrag("sonderfunktionsmenue", 0)->trigger();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_TRUE(fensterGesperrt);
    // During the run no list is shown, and the window is disabled.
    EXPECT_EQ(ansichtWaehrendDessen, KeineListe);
    EXPECT_TRUE(fenster().isEnabled());
    EXPECT_EQ(fortschrittImInfofeld, "Kunde 2 von 2: Huber KG");
    EXPECT_EQ(info->text(), "") << "the customer view: no customer chosen yet";
    ASSERT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(frage().symbol, dialoge::Symbol::Kritisch);
    // The last two dialogs (start notice and result) use the information icon and the title
    // Hinweis.
    for (std::size_t i : {dlg().aufzeichnung().size() - 2, dlg().aufzeichnung().size() - 1}) {
        EXPECT_EQ(dlg().aufzeichnung()[i].symbol, dialoge::Symbol::Information) << i;
        EXPECT_EQ(dlg().aufzeichnung()[i].titel, "Hinweis") << i;
    }
    EXPECT_EQ(z.AktuelleListenansicht, Kundenliste);
    EXPECT_FALSE(knopf("Command12")->isEnabled()) << "the customers view is shown";
    EXPECT_EQ(liste()->zeilen(), 2);

    // A failing recompute is reported, never as a success.
    OeffnerErsatz f(BerechneKundenUmsaetze(), [](const std::function<void(const QString&)>&) {
        // A lock error from the database layer. The run must end with an error message, not the
        // success one.
        throw datenbank::Fehler(datenbank::Fehlerart::Gesperrt, QStringLiteral("Zavevoz_Kunden.mdb"),
                                QStringLiteral("Die Kundendatei ist gesperrt."));
    });
    dlg().erwarteMeldung(dialoge::Antwort::Ja);
    dlg().erwarteMeldung(dialoge::Antwort::OK, "gestartet");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "gesperrt");
    eintrag("sonderfunktionsmenue", 0)->trigger();
    // The window is enabled again even though the recompute threw.
    EXPECT_TRUE(fenster().isEnabled());
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Datenbankfehler");
}
