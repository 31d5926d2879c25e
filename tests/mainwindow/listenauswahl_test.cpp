// The chosen customer, article and document of the main list follow its current row however it got there (a
// click, the arrow keys, type-ahead, the program): the question and the action after it name that row. Driven
// through the list itself offscreen; deletions and marks read back with the stock SQLCipher shell.
#include <QLabel>

#include "core/fenster.h"
#include "hauptformfixture.h"
#include "support/sqlcipherschale.h"

using namespace hauptformtest;

class ListenauswahlTest : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        fuelleWarengruppen({{"WKZ", "Werkzeug"}, {"EL", "Elektro"}});
        speichereArtikel(
            {artikel("W-1", "Hammer", "WKZ"), artikel("E-1", "Kabel", "EL"), artikel("W-2", "Zange", "WKZ")});
        speichereKunden({kunde("10001", "Bauer GmbH"), kunde("10002", "Huber KG")});
        speichereBelege({kundenbeleg("RE-1", Rechnung, 1, QStringLiteral("Bauer GmbH"), "10001"),
                         beleg("GU-3", Gutschrift, 3, QStringLiteral("Huber KG")),
                         beleg("AN-2", Angebot, 2, QStringLiteral("Zauner OG"))},
                        {position("RE-1", 1, "W-1")});
        auto merke = [this](const char* was, const QString& nummer) {
            geoeffnet << QStringLiteral("%1 %2 %3").arg(was, nummer).arg(zustand().DatensatzBearbeiten);
        };
        ersatz_.push_back(std::make_unique<Ersatz>(
            OeffneZavevozform(), [merke] { merke("Beleg", zustand().GewaehlteZavevozsnummer); }));
        ersatz_.push_back(std::make_unique<Ersatz>(
            OeffneKundenform(), [merke] { merke("Kunde", zustand().GewaehlteKundennummer); }));
        ersatz_.push_back(std::make_unique<Ersatz>(
            OeffneArtikelform(), [merke] { merke("Artikel", zustand().GewaehlteArtikelnummer); }));
        ersatz_.push_back(std::make_unique<Ersatz>(
            OeffneArtikeletiketten(), [merke] { merke("Etiketten", zustand().GewaehlteArtikelnummer); }));
        fenster().resize(1400, 900);
        fenster().AktualisiereListe();
    }
    void TearDown() override {
        ersatz_.clear();
        HauptformFixture::TearDown();
    }

    static ZavevozSatz kundenbeleg(const QString& nummer, qint16 art, int tag, const QString& firma,
                                   const QString& kundennummer) {
        ZavevozSatz b = beleg(nummer, art, tag, firma);
        b.kundennummer = kundennummer;
        return b;
    }
    int zeileVon(int spalte, const QString& text) {
        for (int i = 0; i < liste()->zeilen(); ++i)
            if (liste()->text(i) != u"0" && liste()->text(i, spalte) == text) return i;
        ADD_FAILURE() << "keine Zeile " << text.toStdString();
        return -1;
    }
    // A click on a cell: the cell becomes current, so that type-ahead searches its column.
    void klickeZelle(int zeile, int spalte, Qt::KeyboardModifiers tasten = Qt::NoModifier) {
        const QModelIndex i = liste()->model()->index(zeile, spalte);
        liste()->scrollTo(i);
        klicke(liste()->viewport(), liste()->visualRect(i).center(), Qt::LeftButton, tasten);
    }
    // A letter typed into the list (Qt's keyboard search).
    void tippe(char buchstabe) {
        taste(liste(), Qt::Key_A + (buchstabe - 'A'), Qt::NoModifier, QString(QChar(buchstabe)));
    }
    QString label9() { return static_cast<QLabel*>(element("Label9"))->text(); }
    static QString schale(const QString& datei, const QString& sql) {
        const Schalenergebnis e = FuehreSqlcipherAus(Datenbankpfad(datei), Datenbankschluessel(datei), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    }

    using Ersatz = OeffnerErsatz<Oeffner<void()>>;
    std::vector<std::unique_ptr<Ersatz>> ersatz_;
    QStringList geoeffnet;
};

TEST_F(ListenauswahlTest, KundenTippsucheWaehltFuerFrageLoeschenUndBearbeiten) {
    auto& z = zustand();
    knopf("Command12")->click();
    const int bauer = zeileVon(1, "Bauer GmbH"), huber = zeileVon(1, "Huber KG");

    // Bauer clicked, "H" typed: the list and the choice are on Huber.
    klickeZelle(bauer, 1);
    tippe('H');
    ASSERT_EQ(liste()->currentIndex().row(), huber);
    EXPECT_EQ(z.GewaehlteKundennummer, "10002");
    EXPECT_EQ(z.KundennummerFuerNeuenBeleg, "10002");
    EXPECT_EQ(label9(), "10002");
    eintrag("kundenmenu", 1)->trigger();
    EXPECT_EQ(geoeffnet, QStringList{"Kunde 10002 1"});

    // The question names the row now selected, and Yes deletes that customer only.
    klickeZelle(bauer, 1);
    tippe('H');
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "wirklich löschen?\r\n\r\n10002 Huber KG\r\n\r\n");
    knopf("Command18")->click();
    EXPECT_EQ(schale(Dateien::Kunden, "SELECT kundennummer FROM kunden ORDER BY 1;"), "10001\n10002");
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "\r\n\r\n10002 Huber KG\r\n\r\n");
    knopf("Command18")->click();
    EXPECT_EQ(schale(Dateien::Kunden, "SELECT kundennummer FROM kunden;"), "10001");

    // An arrow key chooses as a click does; a Ctrl-click that takes the mark away chooses nothing.
    speichereKunden({kunde("10003", "Moser OG")});
    fenster().AktualisiereListe();
    klickeZelle(zeileVon(1, "Bauer GmbH"), 1);
    taste(liste(), Qt::Key_Down);
    EXPECT_EQ(z.GewaehlteKundennummer, "10003");
    klickeZelle(zeileVon(1, "Moser OG"), 1, Qt::ControlModifier);
    EXPECT_TRUE(liste()->gewaehlteZeilen().empty());
    EXPECT_EQ(z.GewaehlteKundennummer, "");
    EXPECT_FALSE(knopf("Command18")->isEnabled());
    EXPECT_FALSE(eintrag("kundenmenu", 2)->isEnabled());
    eintrag("kundenmenu", 2)->setEnabled(true);
    eintrag("kundenmenu", 2)->trigger();  // nothing asked, nothing deleted
    EXPECT_EQ(schale(Dateien::Kunden, "SELECT count(*) FROM kunden;"), "2");

    // The customer's documents in the detail pane: one reached there with the arrow keys is the chosen one.
    speichereBelege({kundenbeleg("RE-5", Rechnung, 5, QStringLiteral("Bauer GmbH"), "10001")}, {});
    klickeZelle(zeileVon(1, "Bauer GmbH"), 1);
    Listenfeld* details = fenster().ListView3();
    ASSERT_EQ(details->zeilen(), 3) << "two documents and the totals row";
    const int erste = details->text(0, 3) == u"RE-1" ? 0 : 1;
    const QModelIndex re1 = details->model()->index(erste, 3);
    klicke(details->viewport(), details->visualRect(re1).center());
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "RE-1");
    taste(details, erste == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "RE-5");
}

TEST_F(ListenauswahlTest, ArtikelTippsucheWaehltFuerBearbeitenEtikettenMarkierenUndLoeschen) {
    auto& z = zustand();
    knopf("Command3")->click();

    // Hammer clicked, "Z" typed: edit, labels and the mark act on the Zange.
    klickeZelle(zeileVon(2, "Hammer"), 2);
    tippe('Z');
    ASSERT_EQ(liste()->currentIndex().row(), zeileVon(2, "Zange"));
    EXPECT_EQ(z.GewaehlteArtikelnummer, "W-2");
    EXPECT_EQ(label9(), "W-2 Zange");
    eintrag("artikelmenu", 1)->trigger();
    eintrag("artikelmenu", 5)->trigger();
    EXPECT_EQ(geoeffnet, (QStringList{"Artikel W-2 1", "Etiketten W-2 0"}));
    klickeZelle(zeileVon(2, "Hammer"), 2);
    tippe('Z');
    eintrag("artikelmenu", 7)->trigger();
    EXPECT_EQ(schale(Dateien::Artikel, "SELECT artikelnummer FROM artikel WHERE infowert1 = 1;"), "W-2");
    // The rebuilt list has no row selected: marking and labels wait for a row.
    EXPECT_FALSE(eintrag("artikelmenu", 7)->isEnabled());
    EXPECT_FALSE(eintrag("artikelmenu", 6)->isEnabled());

    klickeZelle(zeileVon(2, "Hammer"), 2);
    tippe('Z');
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "\r\n\r\nW-2 Zange\r\n\r\n");
    eintrag("artikelmenu", 2)->trigger();
    EXPECT_EQ(schale(Dateien::Artikel, "SELECT artikelnummer FROM artikel ORDER BY 1;"), "E-1\nW-1");

    // Onto a product-group heading with the arrow keys: "löschen" opens the group editor and deletes nothing.
    int gruppen = 0;
    Ersatz g(OeffneWarengruppenform(), [&] { ++gruppen; });
    klickeZelle(zeileVon(2, "Hammer"), 2);
    taste(liste(), Qt::Key_Up);
    ASSERT_EQ(liste()->text(liste()->currentIndex().row()), "0");
    EXPECT_EQ(label9(), "");
    knopf("Command18")->click();
    EXPECT_EQ(gruppen, 1);
    EXPECT_EQ(schale(Dateien::Artikel, "SELECT count(*) FROM artikel;"), "2");
}

TEST_F(ListenauswahlTest, BelegTippsucheWaehltFuerBearbeitenMarkierenUndLoeschen) {
    auto& z = zustand();
    // Two documents marked, then "G" typed in the number column: one document, the credit note, is chosen
    // and marked.
    klickeZelle(zeileVon(3, "RE-1"), 3);
    klickeZelle(zeileVon(3, "AN-2"), 3, Qt::ControlModifier);
    ASSERT_EQ(z.MarkierteZavevozsnummern[2], "AN-2");
    tippe('G');
    ASSERT_EQ(liste()->currentIndex().row(), zeileVon(3, "GU-3"));
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "GU-3");
    EXPECT_EQ(z.MarkierteZavevozsnummern[1], "GU-3");
    EXPECT_EQ(z.MarkierteZavevozsnummern[2], "");
    EXPECT_TRUE(label9().startsWith("Gutschrift GU-3 ")) << label9().toStdString();
    EXPECT_TRUE(z.AdressblockXML.contains("<auftragsnummer>GU-3</auftragsnummer>"));
    EXPECT_EQ(fenster().ListView3()->zeilen(), 0) << "the credit note has no positions";

    knopf("Command9")->click();
    EXPECT_EQ(geoeffnet, QStringList{"Beleg GU-3 1"});

    klickeZelle(zeileVon(3, "RE-1"), 3);
    tippe('G');
    dlg().erwarteMeldung(dialoge::Antwort::OK, "nicht möglich");
    knopf("Command18")->click();
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT count(*) FROM zavevoz;"), "3");
}

TEST_F(ListenauswahlTest, DieSummenzeileNachDemNeuaufbauWaehltKeinenBeleg) {
    auto& z = zustand();
    std::vector<ZavevozSatz> viele;
    for (int i = 0; i < 10; ++i)
        viele.push_back(beleg(QStringLiteral("LI-%1").arg(10 + i), Lieferschein, 10 + i));
    speichereBelege(viele, {});
    klickeZelle(zeileVon(3, "RE-1"), 3);
    ASSERT_EQ(z.GewaehlteZavevozsnummer, "RE-1");

    // More than ten rows: the rebuild selects the last (totals) row, which names no document.
    fenster().AktualisiereListe();
    ASSERT_EQ(liste()->gewaehlteZeilen(), std::vector<int>{liste()->zeilen() - 1});
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    EXPECT_EQ(z.MarkierteZavevozsnummern[1], "");
    EXPECT_EQ(label9(), "");
    EXPECT_FALSE(knopf("Command9")->isEnabled());
    EXPECT_FALSE(eintrag("auftragmenue", 1)->isEnabled());

    // A row the program selects is chosen as a clicked one.
    liste()->waehleZeile(zeileVon(3, "AN-2"));
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "AN-2");
    EXPECT_TRUE(eintrag("auftragmenue", 1)->isEnabled());
}
