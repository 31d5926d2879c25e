// The user's work in the main list, driven through the real controls offscreen: row clicks with marks, the
// info box, the address block and the menu states of all three views; context menus, sorting, the search box,
// the calendar, double clicks, the detail pane, the side list and the clipboard copies.
#include <QCalendarWidget>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include "core/fenster.h"
#include "hauptformfixture.h"
#include "mainwindow/listenauswahl.h"
#include "support/rohrwache.h"

using namespace hauptformtest;

namespace {

PositionSatz pos(const QString& beleg, int nr, const QString& artikel, qint16 art, double menge, double preis,
                 double normalpreis) {
    PositionSatz p = position(beleg, nr, artikel);
    p.art = art;
    p.menge = menge;
    p.preis = preis;
    p.normalpreis = normalpreis;
    return p;
}

}  // namespace

class ListeninteraktionTest : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        vorher_ = Zavevoz_Hauptform::setzeKontextmenue([this](QMenu* m, const QPoint&) {
            kontextmenues << m->objectName();
            if (waehrendKontextmenue) waehrendKontextmenue(m);
        });
        editor_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneZavevozform(), [this] {
            const auto& z = zustand();
            geoeffnet
                << QStringLiteral("Editor %1 %2").arg(z.GewaehlteZavevozsnummer).arg(z.DatensatzBearbeiten);
        });
        kundenform_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneKundenform(), [this] {
            const auto& z = zustand();
            geoeffnet
                << QStringLiteral("Kunde %1 %2").arg(z.GewaehlteKundennummer).arg(z.DatensatzBearbeiten);
        });
        artikelform_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneArtikelform(), [this] {
            const auto& z = zustand();
            geoeffnet
                << QStringLiteral("Artikel %1 %2").arg(z.GewaehlteArtikelnummer).arg(z.DatensatzBearbeiten);
        });
        gruppenform_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(
            OeffneWarengruppenform(), [this] { geoeffnet << QStringLiteral("Warengruppen"); });

        ZavevozSatz re = beleg("RE-1", Rechnung, 1, QStringLiteral("Huber & Söhne"));
        re.zusatz = QStringLiteral("KG");
        re.freifeld3 = QStringLiteral("0316 123");
        re.email = QStringLiteral("anna@huber.at");
        re.bestellreferenz = QStringLiteral("<dringend>");
        ZavevozSatz li = beleg("LI-4", Lieferschein, 4, QString());
        li.vorname.clear();
        li.nachname.clear();
        speichereBelege(
            {re, beleg("AN-2", Angebot, 2), beleg("GU-3", Gutschrift, 3), li},
            {pos("RE-1", 1, "A-1", Stammartikel, 1.5, 10, 12), pos("RE-1", 2, "A-2", Stammartikel, 2, 15, 10),
             pos("RE-1", 5, "SPED", Nebenleistung, 1, 8.5, 0), pos("RE-1", 7, "TEXT", Textposition, 1, 0, 0),
             pos("AN-2", 1, "B-1", Stammartikel, 1, 5, 5)});
        fenster().resize(1400, 900);
        fenster().AktualisiereListe();
    }
    void TearDown() override {
        Zavevoz_Hauptform::setzeKontextmenue(vorher_);
        editor_.reset();
        kundenform_.reset();
        artikelform_.reset();
        gruppenform_.reset();
        HauptformFixture::TearDown();
    }

    int zeileVon(const QString& nummer, int spalte = 3) {
        for (int i = 0; i < liste()->zeilen(); ++i)
            if (liste()->text(i, spalte) == nummer) return i;
        ADD_FAILURE() << "keine Zeile " << nummer.toStdString();
        return -1;
    }
    QPoint mitte(Listenfeld* l, int zeile) {
        l->scrollTo(l->model()->index(zeile, 1));
        return l->visualRect(l->model()->index(zeile, 1)).center();
    }
    void klickeZeile(int zeile, Qt::KeyboardModifiers tasten = Qt::NoModifier) {
        klicke(liste()->viewport(), mitte(liste(), zeile), Qt::LeftButton, tasten);
    }
    void doppelklicke(Listenfeld* l, QPoint stelle) {
        klicke(l->viewport(), stelle);
        maus(l->viewport(), QEvent::MouseButtonDblClick, stelle, Qt::LeftButton);
        maus(l->viewport(), QEvent::MouseButtonRelease, stelle, Qt::LeftButton);
        QApplication::processEvents();
    }
    void rechtsklickInListe(int zeile) {
        const QPoint p = zeile >= 0 ? mitte(liste(), zeile) : QPoint(5, 5);
        klicke(liste()->viewport(), p, Qt::RightButton);
    }
    std::vector<bool> aktiv(const char* feld, std::initializer_list<int> indizes) {
        std::vector<bool> r;
        for (int i : indizes) r.push_back(eintrag(feld, i)->isEnabled());
        return r;
    }
    QTextEdit* infobox() { return static_cast<QTextEdit*>(element("RichTextBox1")); }
    QString label9() { return static_cast<QLabel*>(element("Label9"))->text(); }
    QStringList detailspalte(int s) {
        QStringList r;
        for (int i = 0; i < fenster().ListView3()->zeilen(); ++i) r << fenster().ListView3()->text(i, s);
        return r;
    }

    QStringList kontextmenues, geoeffnet;
    std::function<void(QMenu*)> waehrendKontextmenue;
    Zavevoz_Hauptform::Kontextmenue vorher_;
    std::unique_ptr<OeffnerErsatz<Oeffner<void()>>> editor_, kundenform_, artikelform_, gruppenform_;
};

// ---------------------------------------------------------------- Belege

TEST_F(ListeninteraktionTest, KlickAufEinenBelegFuelltAuswahlInfoboxAdressblockUndDetails) {
    auto& z = zustand();
    z.GewaehlteKundennummer = QStringLiteral("10001");
    z.GewaehlteArtikelnummer = QStringLiteral("A-9");
    klickeZeile(zeileVon("RE-1"));

    EXPECT_EQ(z.GewaehlteZavevozsnummer, "RE-1");
    EXPECT_EQ(z.GewaehlteKundennummer, "");
    EXPECT_EQ(z.GewaehlteArtikelnummer, "");
    EXPECT_EQ(z.MarkierteZavevozsnummern[1], "RE-1");
    EXPECT_EQ(z.MarkierteBelegarten[1], "Rechnung");
    EXPECT_EQ(z.MarkierteZavevozsnummern[2], "");
    EXPECT_EQ(label9(), "Rechnung RE-1 " + liste()->text(zeileVon("RE-1"), 6));
    EXPECT_EQ(aktiv("auftragmenue", {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
              (std::vector<bool>{true, true, true, true, true, true, true, true, false, true, true}));
    EXPECT_TRUE(knopf("Command9")->isEnabled());
    EXPECT_TRUE(knopf("Command18")->isEnabled());
    EXPECT_EQ(infobox()->toPlainText(),
              "Huber & Söhne KG\nAnna Huber\nAnnenstraße 5, 8010 Graz\n0316 123  anna@huber.at");
    // Values are escaped, so that a reader of the block gets them back unchanged.
    EXPECT_EQ(z.AdressblockXML,
              "<xml><firma>Huber &amp; Söhne</firma><vorname>Anna</vorname><nachname>Huber</nachname>"
              "<strasse>Annenstraße 5</strasse><plz>8010</plz><ort>Graz</ort><land>Österreich</land>"
              "<telefon>0316 123</telefon><email>anna@huber.at</email><bemerkung>&lt;dringend&gt;</bemerkung>"
              "<auftragsnummer>RE-1</auftragsnummer></xml>");

    // The positions: the stored numbers, plain quantities, discounts never below 0,00, and only a total for
    // secondary services and text lines.
    EXPECT_EQ(detailspalte(0), (QStringList{"1", "2", "5", "7"}));
    EXPECT_EQ(detailspalte(3), (QStringList{"1,5", "2", "", ""}));
    EXPECT_EQ(detailspalte(4), (QStringList{"10,00", "15,00", "", ""}));
    EXPECT_EQ(detailspalte(5), (QStringList{"3,00", "0,00", "", ""}));
    EXPECT_EQ(detailspalte(6), (QStringList{"15,00", "30,00", "8,50", "0,00"}));

    // In a window of usual size the low pane shows its last column without scrolling sideways: the
    // description gives up room.
    fenster().resize(1280, 860);
    fenster().show();
    QApplication::processEvents();
    Listenfeld* d = fenster().ListView3();
    EXPECT_LE(d->header()->length(), d->viewport()->width());
    EXPECT_LT(d->header()->sectionSize(2), d->spaltenbreitePixel(4000));

    // A document without company and name: empty lines, empty elements.
    klickeZeile(zeileVon("LI-4"));
    EXPECT_TRUE(infobox()->toPlainText().startsWith("\n\nAnnenstraße 5"));
    EXPECT_TRUE(z.AdressblockXML.startsWith("<xml><firma></firma><vorname></vorname><nachname></nachname>"));
    EXPECT_EQ(fenster().ListView3()->zeilen(), 0);
}

TEST_F(ListeninteraktionTest, MehrfachmarkierungNimmtHoechstens200UndSchaltetDieMenues) {
    auto& z = zustand();
    std::vector<ZavevozSatz> viele;
    for (int i = 0; i < 250; ++i)
        viele.push_back(beleg(QStringLiteral("M-%1").arg(1000 + i), Lieferschein, 10 + i));
    speichereBelege(viele, {position("M-1000", 1, "X-1")});
    fenster().AktualisiereListe();
    klickeZeile(zeileVon("RE-1"));
    const QString block = z.AdressblockXML;

    // Everything marked (Ctrl+A), the first 200 document rows taken in list order.
    liste()->setFocus();
    taste(liste(), Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QStringList erwartet;
    for (int i = 0; i < liste()->zeilen() && erwartet.size() < 200; ++i)
        if (!liste()->text(i).isEmpty()) erwartet << liste()->text(i, 3);
    QStringList markiert;
    for (int i = 1; i <= 200; ++i) markiert << z.MarkierteZavevozsnummern[std::size_t(i)];
    EXPECT_EQ(markiert, erwartet);
    EXPECT_EQ(z.MarkierteBelegarten[200], "Lieferschein");
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    EXPECT_EQ(
        aktiv("auftragmenue", {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
        (std::vector<bool>{true, false, false, true, false, false, false, false, false, true, false, false}));
    EXPECT_EQ(infobox()->toPlainText(), "");
    EXPECT_EQ(z.AdressblockXML, block);
    // The positions of the first marked document.
    EXPECT_EQ(detailspalte(1), (QStringList{"A-1", "A-2", "SPED", "TEXT"}));

    // Two marked, then the marks removed one by one with Ctrl: the menus keep their state.
    klickeZeile(zeileVon("AN-2"));
    klickeZeile(zeileVon("GU-3"), Qt::ControlModifier);
    EXPECT_EQ(z.MarkierteZavevozsnummern[1], "AN-2");
    EXPECT_EQ(z.MarkierteZavevozsnummern[2], "GU-3");
    EXPECT_EQ(label9().left(17), "Gutschrift GU-3 H");
    EXPECT_EQ(detailspalte(1), (QStringList{"B-1"}));
    klickeZeile(zeileVon("AN-2"), Qt::ControlModifier);
    klickeZeile(zeileVon("GU-3"), Qt::ControlModifier);
    knopf("Command9")->setEnabled(false);
    klickeZeile(zeileVon("GU-3"), Qt::ControlModifier);  // marks it again …
    klickeZeile(zeileVon("GU-3"), Qt::ControlModifier);  // … and removes the last mark
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    EXPECT_TRUE(knopf("Command9")->isEnabled());
    EXPECT_TRUE(eintrag("auftragmenue", 1)->isEnabled());
    EXPECT_TRUE(label9().startsWith("Gutschrift GU-3"));
}

TEST_F(ListeninteraktionTest, StrgKlickBisAufEineMarkeNimmtDieVerbliebeneZeile) {
    auto& z = zustand();
    // Two marked, then Ctrl-click takes the mark of the row last clicked away: the one marked document, not
    // the unmarked row under the pointer, fills the selection line, the info box and the address block (a
    // cash receipt takes its reference from them).
    klickeZeile(zeileVon("AN-2"));
    klickeZeile(zeileVon("RE-1"), Qt::ControlModifier);
    klickeZeile(zeileVon("AN-2"), Qt::ControlModifier);
    ASSERT_EQ(liste()->gewaehlteZeilen(), std::vector<int>{zeileVon("RE-1")});
    EXPECT_EQ(liste()->currentIndex().row(), zeileVon("AN-2"));
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "RE-1");
    EXPECT_EQ(label9(), "Rechnung RE-1 " + liste()->text(zeileVon("RE-1"), 6));
    EXPECT_TRUE(z.AdressblockXML.contains("<auftragsnummer>RE-1</auftragsnummer>"))
        << z.AdressblockXML.toStdString();
    EXPECT_TRUE(infobox()->toPlainText().startsWith("Huber & Söhne KG"))
        << infobox()->toPlainText().toStdString();
    EXPECT_EQ(detailspalte(1), (QStringList{"A-1", "A-2", "SPED", "TEXT"}));
}

TEST_F(ListeninteraktionTest, RechtsklickZeigtDasMenueDerAnsichtUndSchaltetDieWeiterfuehrungNachArt) {
    klickeZeile(zeileVon("AN-2"));
    rechtsklickInListe(zeileVon("AN-2"));
    EXPECT_EQ(kontextmenues, QStringList{"auftragmenue"});
    EXPECT_EQ(aktiv("auftragsubmenue", {0, 1, 2, 3, 4}), (std::vector<bool>{true, false, true, true, true}));

    // A right click chooses the row it hits: its kind counts.
    klickeZeile(zeileVon("GU-3"));
    rechtsklickInListe(zeileVon("RE-1"));
    EXPECT_EQ(zustand().GewaehlteZavevozsnummer, "RE-1");
    EXPECT_EQ(liste()->gewaehlteZeilen(), std::vector<int>{zeileVon("RE-1")});
    EXPECT_EQ(aktiv("auftragsubmenue", {0, 1, 2, 3, 4}), (std::vector<bool>{false, true, true, false, true}));
    klickeZeile(zeileVon("AN-2"));
    rechtsklickInListe(zeileVon("GU-3"));
    EXPECT_EQ(aktiv("auftragsubmenue", {0, 1, 2, 3, 4}),
              (std::vector<bool>{false, false, true, false, false}));

    // A list without documents (the totals row alone): nothing is chosen, so no kind limits the entries (each
    // says that no document is chosen); none keeps what the credit note before allowed.
    fenster().Text1()->setText("gibt es nicht");
    fenster().AktualisiereListe();
    fenster().Text1()->clear();
    ASSERT_EQ(liste()->zeilen(), 1);
    rechtsklickInListe(-1);
    EXPECT_EQ(kontextmenues.size(), 4);
    EXPECT_EQ(aktiv("auftragsubmenue", {0, 1, 2, 3, 4}), (std::vector<bool>{true, true, true, true, true}));

    // The other views: their own menus; the left button shows none.
    knopf("Command12")->click();
    rechtsklickInListe(-1);
    klicke(liste()->viewport(), QPoint(5, 5));
    knopf("Command3")->click();
    rechtsklickInListe(-1);
    EXPECT_EQ(kontextmenues.mid(4), (QStringList{"kundenmenu", "artikelmenu"}));
}

TEST_F(ListeninteraktionTest, KopfUndPfeileWechselnDieRichtungUndDerKopfDieSpalte) {
    auto& z = zustand();
    auto kopfklick = [this](int spalte) {
        QHeaderView* kopf = liste()->header();
        klicke(kopf->viewport(), QPoint(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                                        kopf->height() / 2));
    };
    const int aufbauten = fenster().listenaufbauten();
    kopfklick(3);
    EXPECT_EQ(z.SortierungAbsteigend, 1);
    EXPECT_EQ(z.Sortierspalte, "Belegnr.");
    EXPECT_TRUE(element("Image15")->isHidden());
    EXPECT_FALSE(element("Image16")->isHidden());
    EXPECT_EQ(spalte(3).mid(0, 4), (QStringList{"RE-1", "LI-4", "GU-3", "AN-2"}));
    // Another column does not start ascending again: every click turns the direction.
    kopfklick(1);
    EXPECT_EQ(z.SortierungAbsteigend, 0);
    EXPECT_EQ(z.Sortierspalte, "Datum");
    EXPECT_FALSE(element("Image15")->isHidden());
    // The arrows turn the direction and keep the column.
    klicke(element("Image15"), QPoint(2, 2));
    EXPECT_EQ(z.SortierungAbsteigend, 1);
    EXPECT_EQ(z.Sortierspalte, "Datum");
    EXPECT_EQ(spalte(3).mid(0, 4), (QStringList{"LI-4", "GU-3", "AN-2", "RE-1"}));
    klicke(element("Image16"), QPoint(2, 2));
    EXPECT_EQ(z.SortierungAbsteigend, 0);
    EXPECT_EQ(fenster().listenaufbauten(), aufbauten + 4);
}

TEST_F(ListeninteraktionTest, SuchfeldSuchtAbDreiZeichenUndLaedtNachDemLeerenEinmal) {
    auto& z = zustand();
    QLineEdit* suche = fenster().Text1();
    int aufbauten = fenster().listenaufbauten();
    // The box ends with `text` after the key `code` was pressed and released in it: a character typed last,
    // a Backspace that deleted the last character, or Enter / Escape on the text.
    auto tippe = [&](const QString& text, int code) {
        if (code == Qt::Key_Return || code == Qt::Key_Escape) {
            suche->setText(text);
            taste(suche, code);
        } else if (code == Qt::Key_Backspace) {
            suche->setText(text + u'x');
            suche->end(false);
            taste(suche, code);
        } else {
            suche->setText(text.chopped(1));
            suche->end(false);
            taste(suche, code, Qt::NoModifier, text.right(1));
        }
    };
    auto neu = [&] {
        const int n = fenster().listenaufbauten() - aufbauten;
        aufbauten = fenster().listenaufbauten();
        return n;
    };

    tippe("ab", Qt::Key_Return);
    EXPECT_EQ(neu(), 0);
    tippe("Söh", Qt::Key_Return);
    EXPECT_EQ(neu(), 1);
    EXPECT_EQ(z.ListeOhneSuche, Falsch);
    EXPECT_EQ(spalte(3).mid(0, 1), QStringList{"RE-1"});
    tippe("Söhn", Qt::Key_N);
    EXPECT_EQ(neu(), 0);
    tippe("", Qt::Key_Backspace);
    EXPECT_EQ(neu(), 1);
    EXPECT_EQ(z.ListeOhneSuche, Wahr);
    tippe("", Qt::Key_Backspace);
    EXPECT_EQ(neu(), 0);
    tippe("xyz", Qt::Key_Escape);
    EXPECT_EQ(neu(), 1);
    EXPECT_EQ(suche->text(), "");
    tippe("", Qt::Key_Escape);
    EXPECT_EQ(neu(), 1);

    // Quotes vanish at once, the cursor stays behind what was typed.
    suche->setText("O'H\"r");
    suche->setCursorPosition(4);
    taste(suche, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(suche->text(), "OHar");
    EXPECT_EQ(suche->cursorPosition(), 3);

    // In the customer view with suppliers only, a key first returns to all customers.
    knopf("Command12")->click();
    knopf("Command15")->click();
    EXPECT_EQ(z.AktuellerListenfilter, Alternativ);
    // Shift+Tab passing through the box (its releases alone) keeps "Nur Lieferanten"; a key typed lifts it.
    QKeyEvent tab(QEvent::KeyRelease, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(suche, &tab);
    QKeyEvent shift(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(suche, &shift);
    EXPECT_EQ(z.AktuellerListenfilter, Alternativ);
    // An Escape whose press went to another window (its release alone) empties neither search nor list.
    suche->setText("Huber");
    aufbauten = fenster().listenaufbauten();
    QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(suche, &escape);
    EXPECT_EQ(suche->text(), "Huber");
    EXPECT_EQ(neu(), 0);
    tippe("ab", Qt::Key_B);
    EXPECT_EQ(z.AktuellerListenfilter, Standard);
}

TEST_F(ListeninteraktionTest, KalenderSuchtDenTagUndSetztMitRechtsklickZurueck) {
    auto* kalender = static_cast<QCalendarWidget*>(element("MonthView1"));
    emit kalender->activated(QDate(2026, 1, 4));
    EXPECT_EQ(fenster().Text1()->text(), "04.01.2026");
    EXPECT_EQ(spalte(3).mid(0, 2), (QStringList{"GU-3", ""}));
    EXPECT_EQ(zustand().ListeOhneSuche, Falsch);

    fenster().Combo1()->setzeText("Rechnung");
    QWidget* tage = kalender->findChild<QAbstractItemView*>()->viewport();
    klicke(tage, QPoint(20, 20), Qt::RightButton);
    EXPECT_EQ(fenster().Text1()->text(), "");
    EXPECT_EQ(fenster().Combo1()->text(), "Alle Aufträge");
    EXPECT_EQ(zustand().ListeOhneSuche, Wahr);
    EXPECT_EQ(spalte(3).mid(0, 4), (QStringList{"RE-1", "AN-2", "GU-3", "LI-4"}));
}

TEST_F(ListeninteraktionTest, DoppelklickOeffnetDenEditorDerAnsicht) {
    auto& z = zustand();
    doppelklicke(liste(), mitte(liste(), zeileVon("AN-2")));
    EXPECT_EQ(geoeffnet, QStringList{"Editor AN-2 1"});
    EXPECT_EQ(z.DatensatzBearbeiten, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    speichereKunden({kunde("10001", "Bauer GmbH")});
    knopf("Command12")->click();
    geoeffnet.clear();
    doppelklicke(liste(), mitte(liste(), 0));
    EXPECT_EQ(z.GewaehlteKundennummer, "");
    // The area below the rows afterwards opens nothing (a new customer has its own entry).
    doppelklicke(liste(), QPoint(20, liste()->viewport()->height() - 5));
    EXPECT_EQ(geoeffnet, (QStringList{"Kunde 10001 1"}));

    fuelleWarengruppen({{"WG1", "Werkzeug"}});
    speichereArtikel({artikel("A-1", "Hammer", "WG1")});
    knopf("Command3")->click();
    ASSERT_EQ(liste()->text(0), "0");
    geoeffnet.clear();
    doppelklicke(liste(), mitte(liste(), 0));
    doppelklicke(liste(), mitte(liste(), 1));
    EXPECT_EQ(geoeffnet, (QStringList{"Warengruppen", "Artikel A-1 1"}));
    EXPECT_EQ(z.DatensatzBearbeiten, 0);
}

// ---------------------------------------------------------------- Kunden

TEST_F(ListeninteraktionTest, KundenklickFuelltInfoboxUndDieBelegeDesKundenMitSummenzeile) {
    auto& z = zustand();
    KundeSatz k = kunde("10001", QString());
    k.nachname = QStringLiteral("Berger");
    k.strasse = QStringLiteral("Hauptplatz 1");
    k.postleitzahl = QStringLiteral("8020");
    k.ort = QStringLiteral("Graz");
    k.email = QStringLiteral("b@x.at");
    speichereKunden({k, kunde("10002", "Leer GmbH", 1)});
    ZavevozSatz a = beleg("RE-10", Rechnung, 5);
    a.kundennummer = QStringLiteral("10001");
    a.gedruckt = 1;
    a.zahldatum = DatumZeit::aus(QDate(2026, 2, 1));
    a.aktiv = 1;
    ZavevozSatz b = beleg("GU-11", Gutschrift, 6);
    b.kundennummer = QStringLiteral("10001");
    b.geemailt = 1;
    b.bruttobetrag = -20;
    speichereBelege({a, b});
    knopf("Command12")->click();
    klickeZeile(0);

    EXPECT_EQ(label9(), "10001");
    EXPECT_EQ(z.GewaehlteKundennummer, "10001");
    EXPECT_EQ(z.KundennummerFuerNeuenBeleg, "10001");
    EXPECT_EQ(aktiv("kundenmenu", {1, 2}), (std::vector<bool>{true, true}));
    // No company line; the name line keeps its trailing blank.
    EXPECT_EQ(infobox()->toPlainText(), "Berger \nHauptplatz 1\n8020 Graz\nb@x.at");

    Listenfeld* d = fenster().ListView3();
    ASSERT_EQ(d->zeilen(), 3);
    EXPECT_EQ(detailspalte(2), (QStringList{"Rechnung", "Gutschrift", ""}));
    EXPECT_EQ(detailspalte(4), (QStringList{"-", "-", ""}));
    EXPECT_EQ(d->inhalt()->zelle(0, 4).symbol, 1);
    EXPECT_EQ(d->inhalt()->zelle(1, 5).symbol, 2);
    EXPECT_EQ(detailspalte(6), (QStringList{"01.02.2026", "", ""}));
    EXPECT_EQ(detailspalte(7), (QStringList{"120,00", "-20,00", "100,00"}));
    EXPECT_TRUE(d->inhalt()->zelle(2, 7).fett);
    EXPECT_EQ(d->inhalt()->zelle(2, 11).farbe, QColor(255, 0, 0));
    EXPECT_EQ(detailspalte(11), (QStringList{"40,00", "40,00", "80,00"}));
    // Closed documents are grey only while the list shows suppliers only.
    EXPECT_FALSE(d->inhalt()->zelle(0, 3).farbe.isValid());
    z.AktuellerListenfilter = Alternativ;
    fenster().ZeigeAuftraegeDesKunden();
    EXPECT_EQ(d->inhalt()->zelle(0, 3).farbe, QColor(128, 128, 128));
    EXPECT_FALSE(d->inhalt()->zelle(1, 3).farbe.isValid());
    z.AktuellerListenfilter = Standard;

    // A click picks a document for the document menu; the totals row picks none.
    for (int i : {1, 2, 5, 11}) eintrag("auftragmenue", i)->setEnabled(false);
    klicke(d->viewport(), mitte(d, 1));
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "GU-11");
    EXPECT_EQ(aktiv("auftragmenue", {1, 2, 5, 11, 10}), (std::vector<bool>{true, true, true, true, false}));
    doppelklicke(d, mitte(d, 1));
    EXPECT_EQ(geoeffnet, QStringList{"Editor GU-11 1"});
    EXPECT_EQ(z.AktuelleListenansicht, Kundenliste);
    EXPECT_EQ(d->zeilen(), 3);
    klicke(d->viewport(), mitte(d, 2));
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    doppelklicke(d, mitte(d, 2));
    EXPECT_EQ(geoeffnet.size(), 1);

    // A customer without documents: the totals row alone.
    klickeZeile(1);
    ASSERT_EQ(d->zeilen(), 1);
    EXPECT_EQ(detailspalte(7), QStringList{"0,00"});
    EXPECT_EQ(infobox()->toPlainText(), "Leer GmbH \n\n \n");

    // Switched off by the setting: the pane stays as it was.
    setze("Zavevozsvorschau", "1");
    klickeZeile(0);
    EXPECT_EQ(d->zeilen(), 1);
}

// ---------------------------------------------------------------- Artikel und Warengruppen

TEST_F(ListeninteraktionTest, ArtikelklickUndWarengruppenliste) {
    auto& z = zustand();
    fuelleWarengruppen({{"WG1", "Werkzeug"}, {"WG2", "Farben"}});
    ArtikelSatz hammer = artikel("A-1", "Hammer", "WG1");
    hammer.zusatztext = QStringLiteral("<b>geschmiedet</b>");
    ArtikelSatz farbe = artikel("F-1", "Lack", "WG2");
    farbe.webtext = QStringLiteral("für außen");
    speichereArtikel({hammer, farbe});
    knopf("Command3")->click();
    const int kopf = 0, hammerZeile = 1;
    ASSERT_EQ(liste()->text(kopf), "0");

    klickeZeile(hammerZeile);
    EXPECT_EQ(label9(), "A-1 Hammer");
    EXPECT_EQ(z.GewaehlteArtikelnummer, "A-1");
    EXPECT_EQ(z.GewaehlterArtikelindex, liste()->text(hammerZeile));
    EXPECT_EQ(eintrag("artikelmenu", 1)->text(), "Artikel bearbeiten ...");
    EXPECT_EQ(aktiv("artikelmenu", {1, 2, 4, 5, 6, 7}), std::vector<bool>(6, true));
    EXPECT_EQ(infobox()->toPlainText(), "geschmiedet");
    klickeZeile(3);
    EXPECT_EQ(infobox()->toPlainText(), "für außen");

    klickeZeile(kopf);
    EXPECT_EQ(label9(), "");
    EXPECT_EQ(z.GewaehlteArtikelnummer, "F-1");
    EXPECT_EQ(eintrag("artikelmenu", 1)->text(), "Warengruppe bearbeiten ...");
    EXPECT_EQ(aktiv("artikelmenu", {1, 2, 4, 5, 6, 7}),
              (std::vector<bool>{true, false, false, false, false, false}));

    // Choosing a group filters the list.
    auto* list3 = static_cast<QListWidget*>(element("List3"));
    list3->setCurrentRow(2);
    EXPECT_EQ(spalte(1), (QStringList{"WG2", "F-1"}));
    list3->setCurrentRow(0);
    EXPECT_EQ(spalte(1).size(), 4);

    // A click on a group rebuilds the list once; a click on the group already chosen rebuilds it too (the
    // articles another workstation saved meanwhile appear).
    auto klickeGruppe = [&](int zeile) {
        klicke(list3->viewport(), list3->visualItemRect(list3->item(zeile)).center());
    };
    int aufbauten = fenster().listenaufbauten();
    klickeGruppe(2);
    EXPECT_EQ(list3->currentRow(), 2);
    EXPECT_EQ(fenster().listenaufbauten(), aufbauten + 1);
    speichereArtikel({artikel("F-2", "Fenster", "WG2")});
    klickeGruppe(2);
    EXPECT_EQ(fenster().listenaufbauten(), aufbauten + 2);
    EXPECT_EQ(spalte(1), (QStringList{"WG2", "F-1", "F-2"}));
    list3->setCurrentRow(0);

    // Its context menu: only the article entries of "Einstellungen", all back afterwards.
    std::vector<bool> waehrend;
    waehrendKontextmenue = [&](QMenu*) {
        for (int i = 0; i <= 8; ++i)
            if (i != 3) waehrend.push_back(eintrag("artikelstamm", i)->isEnabled());
    };
    klicke(list3->viewport(), list3->visualItemRect(list3->item(1)).center(), Qt::RightButton);
    EXPECT_EQ(kontextmenues, QStringList{"artikelstamm"});
    EXPECT_EQ(waehrend, (std::vector<bool>{true, false, false, false, false, true, true, true}));
    EXPECT_EQ(list3->currentRow(), 0);
    for (int i = 0; i <= 8; ++i) EXPECT_TRUE(eintrag("artikelstamm", i)->isEnabled()) << i;
}

// An article's additional text as a supplier's import fills it: the info box reads no picture it names (a
// named pipe, "/dev/zero") and shows 3,000 nested tables, bounded, without overflowing.
TEST_F(ListeninteraktionTest, ZusatztextAusDemImportLiestNichtsUndBleibtInDenGrenzen) {
    fuelleWarengruppen({{"WG1", "Werkzeug"}});
    QTemporaryDir ordner;
    const Rohrwache rohr(ordner.path());
    ArtikelSatz pipe = artikel("A-1", "Rohr", "WG1");
    pipe.zusatztext = QStringLiteral("<p>Rohrbild <img src=\"%1\"> Ende</p>").arg(rohr.pfad());
    ArtikelSatz tabellen = artikel("A-2", "Tabellen", "WG1");
    tabellen.zusatztext = QStringLiteral("<table><tr><td>x").repeated(3000) + QStringLiteral("innen");
    ArtikelSatz null = artikel("A-3", "Null", "WG1");
    null.zusatztext = QStringLiteral("<p>Nullbild <img src=\"/dev/zero\"> Ende</p>");
    speichereArtikel({pipe, tabellen, null});
    fenster().show();
    knopf("Command3")->click();
    ASSERT_EQ(liste()->text(1, 1), "A-1");

    klickeZeile(1);
    (void)infobox()->grab();
    ASSERT_FALSE(rohr.gelesen()) << "the picture's pipe was opened";
    EXPECT_EQ(infobox()->toPlainText().simplified(), QStringLiteral("Rohrbild \uFFFC Ende"));
    klickeZeile(2);
    (void)infobox()->grab();
    EXPECT_EQ(infobox()->toPlainText().count(u'x'), 3000);
    EXPECT_TRUE(infobox()->toPlainText().contains(QStringLiteral("innen")));
    klickeZeile(3);
    (void)infobox()->grab();
    EXPECT_EQ(infobox()->toPlainText().simplified(), QStringLiteral("Nullbild \uFFFC Ende"));
}

// ---------------------------------------------------------------- Zwischenablage, Tastenschilder,
// Hinweiszeile

TEST_F(ListeninteraktionTest, ZwischenablageTastenschilderUndHinweiszeile) {
    auto& z = zustand();
    QClipboard* ablage = QApplication::clipboard();
    klickeZeile(zeileVon("RE-1"));

    // The notes box: its text on every movement, the address block with the right button held.
    QWidget* box = infobox()->viewport();
    maus(box, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton);
    EXPECT_EQ(ablage->text(), infobox()->toPlainText());
    maus(box, QEvent::MouseMove, QPoint(12, 10), Qt::RightButton);
    EXPECT_EQ(ablage->text(), z.AdressblockXML);

    // The selection line.
    klicke(element("Label9"), QPoint(2, 2));
    EXPECT_EQ(ablage->text(), label9());
    static_cast<QLabel*>(element("Label9"))->clear();
    klicke(element("Label9"), QPoint(2, 2));
    EXPECT_EQ(ablage->text(), "");

    // Other views leave the clipboard alone.
    knopf("Command12")->click();
    ablage->setText("bleibt");
    maus(box, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton);
    EXPECT_EQ(ablage->text(), "bleibt");
    knopf("Command1")->click();

    // The key badges act as their buttons.
    int drucken = 0;
    OeffnerErsatz<Oeffner<void()>> druckform(OeffneDruckform(), [&] { ++drucken; });
    klickeZeile(zeileVon("RE-1"));
    klicke(element("Text3"), QPoint(2, 2));
    EXPECT_EQ(drucken, 1);

    // Background labels clear the hint line.
    fenster().Label6()->setText("Ausgewählten Deduziz drucken");
    QEvent hinein(QEvent::Enter);
    QApplication::sendEvent(element("Label2"), &hinein);
    EXPECT_EQ(fenster().Label6()->text(), "");
}

// ---------------------------------------------------------------- Regeln ohne Fenster

TEST(Listenauswahl, WeiterfuehrungszieleJeArt) {
    using Z = std::array<bool, 5>;
    EXPECT_EQ(Weiterfuehrungsziele("Rechnung"), (Z{false, true, true, false, true}));
    EXPECT_EQ(Weiterfuehrungsziele("Lieferschein"), (Z{true, false, false, true, true}));
    EXPECT_EQ(Weiterfuehrungsziele("Zavevozsbestätigung"), (Z{true, false, true, false, true}));
    EXPECT_EQ(Weiterfuehrungsziele("Bestellung"), (Z{false, false, true, false, false}));
    EXPECT_EQ(Weiterfuehrungsziele("Reparatur"), (Z{true, false, true, true, false}));
    EXPECT_EQ(Weiterfuehrungsziele(""), std::nullopt);
}
