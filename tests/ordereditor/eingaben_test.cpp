// What the user typed is what the editor keeps: every input marks the document changed (so "Abbrechen" and
// closing ask), a pasted unit price is the price taken over, the Ctrl + right click on "Deduziz gedruckt"
// reopens only the stored document being edited, a customer change recomputes both customers' turnover, and a
// copy starts unprinted, unmailed and undunned. Stored rows are read back with the stock SQLCipher shell.
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

#include "ordereditor/positionsregeln.h"
#include "speichertest.h"
#include "support/sqlcipherschale.h"

using dialoge::Antwort;

namespace {

class Eingaben : public SpeicherTest {
  protected:
    void SetUp() override {
        SpeicherTest::SetUp();
        ausgabe_ = std::make_unique<OeffnerErsatz<std::remove_reference_t<decltype(GibZavevozAus())>>>(
            GibZavevozAus(), [this](NummernkreisSatz&, QString&, qint16& modus, qint16&) {
                ++ausgaben;
                modus = KeineAusgabe;
            });
    }
    void TearDown() override {
        ausgabe_.reset();
        SpeicherTest::TearDown();
    }

    // One line per row of the query, run by the stock shell on a file of the data folder.
    QStringList schale(const QString& datei, const QString& sql) {
        const Schalenergebnis e = FuehreSqlcipherAus(this->datei(datei), Datenbankschluessel(datei), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        const QString a = e.ausgabe.trimmed();
        return a.isEmpty() ? QStringList() : a.split(u'\n');
    }
    QStringList belegzeile(const QString& nummer, const QString& spalten) {
        return schale(
            Dateien::Zavevoz,
            QStringLiteral("SELECT %1 FROM zavevoz WHERE auftragsnummer = '%2';").arg(spalten, nummer));
    }
    QStringList umsaetze() {
        return schale(
            Dateien::Kunden,
            QStringLiteral("SELECT kundennummer || ';' || printf('%.2f', COALESCE(gesamtumsatz, 0)) "
                           "FROM kunden ORDER BY kundennummer;"));
    }

    // A mouse button released over a control.
    static void maus(QWidget* w, Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt = Qt::NoModifier) {
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)), knopf,
                        Qt::NoButton, umschalt);
        QApplication::sendEvent(w, &los);
    }
    // "Einfügen" of the box's own context menu, with the text on the clipboard; the box's text is selected
    // first, as a user replaces it.
    static void fuegeEin(QLineEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box->selectAll();
        std::unique_ptr<QMenu> menue(box->createStandardContextMenu());
        QAction* einfuegen = nullptr;
        for (QAction* a : menue->actions()) {
            const QString text = a->text().section(u'\t', 0, 0).remove(u'&');
            if (text == u"Paste" || text == u"Einfügen") einfuegen = a;
        }
        ASSERT_NE(einfuegen, nullptr);
        ASSERT_TRUE(einfuegen->isEnabled());
        einfuegen->trigger();
    }

    int ausgaben = 0;

  private:
    std::unique_ptr<OeffnerErsatz<std::remove_reference_t<decltype(GibZavevozAus())>>> ausgabe_;
};

}  // namespace

// ------------------------------------------------------------------------------------------ changes

TEST_F(Eingaben, JedeEingabeMarktDenBelegAlsGeaendert) {
    auto& z = zustand();
    speichere({beleg(QStringLiteral("RE-50"), Rechnung)},
              {position(QStringLiteral("RE-50"), 1, QStringLiteral("KAB-1"), 3, 1.84, 20)});
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-50"));
    ASSERT_EQ(z.BelegGeaendert, 0);

    enum class Weg { Tippen, Einfuegen, Waehlen, Datum, Haken, Knopf };
    struct Fall {
        const char* name;
        Weg weg;
    };
    const Fall faelle[] = {
        // Invoice and delivery address, free fields, customer, discount, e-mail address, reminder date.
        {"Text4", Weg::Tippen},
        {"Text5", Weg::Tippen},
        {"Text6", Weg::Tippen},
        {"Text7", Weg::Tippen},
        {"Text9", Weg::Einfuegen},
        {"Text10", Weg::Tippen},
        {"Text11", Weg::Tippen},
        {"Text12", Weg::Tippen},
        {"Text23", Weg::Tippen},
        {"Text22", Weg::Tippen},
        {"Text21", Weg::Tippen},
        {"Text20", Weg::Tippen},
        {"Text18", Weg::Einfuegen},
        {"Text17", Weg::Tippen},
        {"Text3", Weg::Tippen},
        {"Text1", Weg::Tippen},
        {"Text2", Weg::Einfuegen},
        {"Text13", Weg::Tippen},
        {"Text14", Weg::Tippen},
        {"Text8", Weg::Tippen},
        {"Text46", Weg::Tippen},
        {"Text26", Weg::Tippen},
        {"Text19", Weg::Tippen},
        {"Text35", Weg::Tippen},
        // Texts of the header, the history and the position.
        {"RichTextBox2", Weg::Tippen},
        {"RichTextBox4", Weg::Tippen},
        // Dates, clerk, reference and the lists of the totals tab.
        {"DTPicker1", Weg::Datum},
        {"DTPicker2", Weg::Datum},
        {"DTPicker3", Weg::Datum},
        {"DTPicker4", Weg::Datum},
        {"Combo2", Weg::Waehlen},
        {"Combo2", Weg::Tippen},
        {"Combo10", Weg::Waehlen},
        {"Combo10", Weg::Einfuegen},
        {"Combo3", Weg::Waehlen},
        {"Combo4", Weg::Tippen},
        {"Combo6", Weg::Waehlen},
        {"Combo9", Weg::Waehlen},
        // Status boxes and the buttons that fill or empty boxes.
        {"Check2", Weg::Haken},
        {"Check3", Weg::Haken},
        {"Check4", Weg::Haken},
        {"Command17", Weg::Knopf},
        {"Command18", Weg::Knopf},
        {"Command22", Weg::Knopf},
        {"Command24", Weg::Knopf},
        {"Command44", Weg::Knopf},
        {"Command33", Weg::Knopf},
        {"Command36", Weg::Knopf},
        {"cmd_Liefermerken", Weg::Knopf},
    };
    for (const Fall& fall : faelle) {
        const QString name = QString::fromLatin1(fall.name);
        QWidget* w = f.element(name);
        ASSERT_NE(w, nullptr) << fall.name;
        QLineEdit* zeile = qobject_cast<QLineEdit*>(w);
        if (auto* c = qobject_cast<Kombinationsfeld*>(w)) zeile = c->lineEdit();
        z.BelegGeaendert = 0;
        switch (fall.weg) {
            case Weg::Tippen:
                taste(zeile ? static_cast<QWidget*>(zeile) : w, Qt::Key_X, QStringLiteral("x"));
                break;
            case Weg::Einfuegen:
                fuegeEin(zeile, QStringLiteral("Eingefügt"));
                break;
            case Weg::Waehlen: {
                auto* c = qobject_cast<Kombinationsfeld*>(w);
                c->setCurrentIndex(c->count() - 1);
                emit c->activated(c->count() - 1);
                break;
            }
            case Weg::Datum:
                taste(w, Qt::Key_Up);
                break;
            case Weg::Haken:
            case Weg::Knopf:
                qobject_cast<QAbstractButton*>(w)->click();
                break;
        }
        EXPECT_EQ(z.BelegGeaendert, 1) << fall.name;
    }

    // The program's own writes are no change, nor is the search option of the customer number.
    z.BelegGeaendert = 0;
    f.text(QStringLiteral("Text18"))->setText(QStringLiteral("Lagerweg 1"));
    f.combo(QStringLiteral("Combo2"))->setzeText(QStringLiteral("Flandrik"));
    f.ZeigeArtikelPos();
    f.check(QStringLiteral("check_exakteSuche"))->click();
    EXPECT_EQ(z.BelegGeaendert, 0);
}

TEST_F(Eingaben, AbbrechenUndSchliessenFragenNachEinerAenderung) {
    speichere({beleg(QStringLiteral("RE-51"), Rechnung)},
              {position(QStringLiteral("RE-51"), 1, QStringLiteral("KAB-1"), 3, 1.84, 20)});
    const std::vector<std::function<void(Zavevoz_Zavevozform&)>> aenderungen = {
        [](Zavevoz_Zavevozform& f) { tippe(f.text(QStringLiteral("Text18")), QStringLiteral("Baustelle")); },
        [](Zavevoz_Zavevozform& f) { taste(f.datum(QStringLiteral("DTPicker1")), Qt::Key_Down); },
        [](Zavevoz_Zavevozform& f) {
            Kombinationsfeld* c = f.combo(QStringLiteral("Combo10"));
            c->setCurrentIndex(2);
            emit c->activated(2);
        },
        [](Zavevoz_Zavevozform& f) { tippe(f.combo(QStringLiteral("Combo2"))->lineEdit(), "Ha"); },
    };
    for (std::size_t i = 0; i < aenderungen.size(); ++i) {
        Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-51"));
        aenderungen[i](f);
        dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Alle Änderungen gehen damit verloren."));
        klicke(f, "Command3");
        EXPECT_TRUE(f.isVisible()) << i;
        dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Alle Änderungen gehen damit verloren."));
        f.close();
        EXPECT_FALSE(f.isVisible()) << i;
        EXPECT_TRUE(dlg().alleVerbraucht()) << i;
        Zavevoz_Zavevozform::entlade();
    }
    // Nothing was stored.
    EXPECT_EQ(belegzeile(QStringLiteral("RE-51"),
                         QStringLiteral("COALESCE(lieferstrasse, '') || ';' || bearbeiter")),
              QStringList{QStringLiteral(";Flandrik")});

    // After "Vorschau" the window shows what is stored: leaving asks nothing.
    const std::size_t meldungen = dlg().aufzeichnung().size();
    Zavevoz_Zavevozform& g = bearbeite(QStringLiteral("RE-51"));
    tippe(g.text(QStringLiteral("Text18")), QStringLiteral("Baustelle"));
    klicke(g, "Command21");
    EXPECT_EQ(ausgaben, 1);
    klicke(g, "Command3");
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(dlg().aufzeichnung().size(), meldungen);
}

// ------------------------------------------------------------------------------------------ unit price

TEST_F(Eingaben, EinEingefuegterPreisIstDerUebernommenePreis) {
    const QString nummer = ersteNummer(Rechnung);
    zustand().NeueBelegart = Rechnung;
    Zavevoz_Zavevozform& f = lade();
    gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
    f.waehleReiter(Zavevoz_Zavevozform::Positionen);
    QLineEdit* preis = f.text(QStringLiteral("Text41"));
    QLineEdit* rabatt = f.text(QStringLiteral("Text42"));

    // Pasted through the box's context menu: the discount follows, the slot and the file get 2,50.
    gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("KAB-1"), Qt::Key_Return);
    ASSERT_EQ(preis->text(), "1,8400");
    gibEin(f.text(QStringLiteral("Text38")), QStringLiteral("10"));
    fuegeEin(preis, QStringLiteral("2,50"));
    EXPECT_EQ(preis->text(), "2,50");
    EXPECT_EQ(rabatt->text(), "-35,87");
    klicke(f, "Command15");
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().Positionen[1].preis), 2.5);

    // Set by any other road (here the program, bypassing every signal): the box is what counts.
    gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("WP-2201"), Qt::Key_Return);
    gibEin(f.text(QStringLiteral("Text38")), QStringLiteral("1"));
    preis->setText(QStringLiteral("1.999,00"));
    klicke(f, "Command15");
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().Positionen[2].preis), 1999);

    // A price the box shows rounded to four places keeps its exact value: 12,55 % off 1,84 is 1,60908.
    gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("KAB-1"), Qt::Key_Return);
    gibEin(f.text(QStringLiteral("Text38")), QStringLiteral("100"));
    gibEin(rabatt, QStringLiteral("12,55"));
    EXPECT_EQ(preis->text(), "1,6091");
    klicke(f, "Command15");
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().Positionen[3].preis), PreisFuerRabatt(1.84, 12.55));

    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Soll der Deduziz gedruckt werden?"));
    ASSERT_TRUE(speichern(f));
    EXPECT_EQ(
        schale(Dateien::Zavevoz,
               QStringLiteral("SELECT artikelnummer || ';' || printf('%.4f', menge * preis) FROM artikel "
                              "WHERE auftragsnummer = '%1' ORDER BY dbPosition;")
                   .arg(nummer)),
        (QStringList{"KAB-1;25.0000", "WP-2201;1999.0000", "KAB-1;160.9080"}));
    EXPECT_EQ(belegzeile(nummer, QStringLiteral("printf('%.2f', nettobetrag)")), QStringList{"2184.91"});
}

// A key release counts only in the box that got its press: the Tab that leaves the position text or the price
// and the Enter that closed a message only pass through the next box, and reprice, take over, search or ask
// nothing. What is stored is read back with the stock shell.
TEST_F(Eingaben, DurchreisendeTastenAendernNichts) {
    ArtikelSatz ohne = artikel(QStringLiteral("WP-K"), QStringLiteral("Wärmepumpe netto"), 2100);
    ohne.keinrabatt = 1;
    testdaten::speichereArtikel({ohne});
    speichere({beleg(QStringLiteral("RE-900"), Rechnung)},
              {position(QStringLiteral("RE-900"), 1, QStringLiteral("WP-2201"), 1, 1800, 20),
               position(QStringLiteral("RE-900"), 2, QStringLiteral("WP-K"), 1, 1800, 20)});
    auto nurLos = [](QWidget* w, int taste) {
        QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier);
        QApplication::sendEvent(w, &los);
    };
    const auto preise = [&] {
        return schale(Dateien::Zavevoz,
                      QStringLiteral("SELECT artikelnummer || ';' || printf('%.2f', preis) FROM "
                                     "artikel WHERE auftragsnummer = 'RE-900' ORDER BY dbPosition;"));
    };
    ASSERT_EQ(preise(), (QStringList{"WP-2201;1800.00", "WP-K;1800.00"}));

    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-900"));
    f.waehleReiter(Zavevoz_Zavevozform::Positionen);
    QLineEdit* preis = f.text(QStringLiteral("Text41"));
    QLineEdit* rabatt = f.text(QStringLiteral("Text42"));
    for (int zeile : {0, 1}) {
        SCOPED_TRACE(zeile);
        f.ListView1()->setCurrentIndex(f.ListView1()->model()->index(zeile, 0));
        emit f.ListView1()->clicked(f.ListView1()->model()->index(zeile, 0));
        klicke(f, "Command14");  // "Position bearbeiten"
        const QString vorherPreis = preis->text(), vorherRabatt = rabatt->text();
        // Words added to the position text, then Tab: its release reaches the quantity box.
        auto* positionstext = f.textbox(QStringLiteral("RichTextBox4"));
        positionstext->setFocus();
        taste(positionstext, Qt::Key_W, QStringLiteral("W"));
        nurLos(f.text(QStringLiteral("Text38")), Qt::Key_Tab);
        // Tab from the price into the discount, Shift+Tab back.
        nurLos(rabatt, Qt::Key_Tab);
        nurLos(preis, Qt::Key_Backtab);
        nurLos(preis, Qt::Key_Shift);
        EXPECT_EQ(preis->text(), vorherPreis);
        EXPECT_EQ(rabatt->text(), vorherRabatt);
        // An Enter that passes through the price box takes nothing over.
        const int geaendert = zustand().BelegGeaendert;
        nurLos(preis, Qt::Key_Return);
        EXPECT_EQ(zustand().BelegGeaendert, geaendert);
        klicke(f, "Command15");  // "Übernehmen"
    }
    // An Enter that closed "kein Kunde gefunden" or an article message passes through the customer and
    // article boxes: no search again, no message again.
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("kein Kunde zu"));
    gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("99999"), Qt::Key_Return);
    const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung).size();
    nurLos(f.text(QStringLiteral("Text8")), Qt::Key_Return);
    f.text(QStringLiteral("Text34"))->setText(QStringLiteral("KAB-1"));
    nurLos(f.text(QStringLiteral("Text34")), Qt::Key_Return);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), meldungen);
    EXPECT_TRUE(f.text(QStringLiteral("Text35"))->text().isEmpty()) << "no article looked up";
    // An Enter or a Tab that passes through a postcode box leaves "D-80331" as typed.
    for (const char* plz : {"Text10", "Text17"}) {
        f.text(QString::fromLatin1(plz))->setText(QStringLiteral("D-80331"));
        nurLos(f.text(QString::fromLatin1(plz)), Qt::Key_Return);
        nurLos(f.text(QString::fromLatin1(plz)), Qt::Key_Tab);
        EXPECT_EQ(f.text(QString::fromLatin1(plz))->text(), "D-80331") << plz;
    }
    // An Escape that passes through "Abbrechen" asks nothing.
    nurLos(f.el<QPushButton>(QStringLiteral("Command3")), Qt::Key_Escape);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), meldungen);
    EXPECT_TRUE(f.isVisible());

    ASSERT_TRUE(speichern(f));
    EXPECT_EQ(preise(), (QStringList{"WP-2201;1800.00", "WP-K;1800.00"}));
    EXPECT_EQ(
        belegzeile(QStringLiteral("RE-900"), QStringLiteral("postleitzahl || ';' || lieferpostleitzahl")),
        QStringList{"D-80331;D-80331"});
}

TEST(Positionsregeln, AngezeigterPreis) {
    struct Fall {
        const char* feld;
        double gemerkt;
        double ergebnis;
    };
    const Fall faelle[] = {
        {"2,50", 1.84, 2.5},           // pasted or typed over the looked-up price
        {"1,8400", 1.84, 1.84},        // as looked up
        {"8,7413", 8.74125, 8.74125},  // shown rounded: the exact price stays
        {"8,7412", 8.74125, 8.7412},   // typed anew
        {"1.999", 0, 1999},            // thousands point
        {"", 3, 3},                    // no number: the take-over refuses it anyway
        {"abc", 3, 3},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(AngezeigterPreis(QString::fromLatin1(f.feld), f.gemerkt), f.ergebnis) << f.feld;
}

// ------------------------------------------------------------------------------------------ reopening

TEST_F(Eingaben, StrgRechtsklickOeffnetNurDenGespeichertenBeleg) {
    // A paid invoice that carries the number the next new invoice shows as its preview.
    const QString bezahlt = ersteNummer(Rechnung);
    ZavevozSatz b = beleg(bezahlt, Rechnung);
    b.aktiv = 1;
    speichere({b}, {position(bezahlt, 1, QStringLiteral("KAB-1"), 3, 1.84, 20)});

    Zavevoz_Zavevozform& f = neuerBeleg(Rechnung, false);
    ASSERT_EQ(feld(f, "Text15"), bezahlt);
    f.waehleReiter(Zavevoz_Zavevozform::Info);
    maus(f.check(QStringLiteral("Check2")), Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(dlg().aufzeichnung().empty()) << "no message";
    EXPECT_EQ(belegzeile(bezahlt, QStringLiteral("aktiv")), QStringList{"1"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ListView1()->zeilen(), 2) << "the new document and its positions stay";

    // Once stored (by "Vorschau") the road reopens that document and no other.
    klicke(f, "Command21");
    const QString neu = feld(f, "Text15");
    ASSERT_NE(neu, bezahlt);
    ASSERT_EQ(belegzeile(neu, QStringLiteral("aktiv")), QStringList{"0"});
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"UPDATE zavevoz SET aktiv = 1 WHERE auftragsnummer = ?", {neu});
    }
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Die Rechnung wird wieder als offen eingestellt!"));
    maus(f.check(QStringLiteral("Check2")), Qt::RightButton, Qt::ControlModifier);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(belegzeile(neu, QStringLiteral("aktiv")), QStringList{"0"});
    EXPECT_EQ(belegzeile(bezahlt, QStringLiteral("aktiv")), QStringList{"1"});
}

// ------------------------------------------------------------------------------------------ turnover

TEST_F(Eingaben, KundenwechselRechnetBeideUmsaetzeNeu) {
    ZavevozSatz re30 = beleg(QStringLiteral("RE-30"), Rechnung, QStringLiteral("10001"));
    re30.nettobetrag = 100;
    ZavevozSatz re31 = beleg(QStringLiteral("RE-31"), Rechnung, QStringLiteral("20002"));
    re31.nettobetrag = 50;
    speichere({re30, re31}, {position(QStringLiteral("RE-30"), 1, QStringLiteral("KAB-1"), 50, 2, 20),
                             position(QStringLiteral("RE-31"), 1, QStringLiteral("KAB-1"), 25, 2, 20)});
    SetzeKundenumsatz(QStringLiteral("10001"), 100);
    SetzeKundenumsatz(QStringLiteral("20002"), 50);

    // "Speichern" moves the invoice from 10001 to 20002.
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-30"));
    gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("20002"), Qt::Key_Return);
    ASSERT_TRUE(speichern(f));
    EXPECT_EQ(umsaetze(), (QStringList{"10001;0.00", "20002;150.00"}));
    Zavevoz_Zavevozform::entlade();

    // An output action that moves it back recomputes both as well.
    Zavevoz_Zavevozform& g = bearbeite(QStringLiteral("RE-30"));
    gibEin(g.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
    klicke(g, "Command21");
    EXPECT_EQ(umsaetze(), (QStringList{"10001;100.00", "20002;50.00"}));
    EXPECT_EQ(belegzeile(QStringLiteral("RE-30"), QStringLiteral("kundennummer")), QStringList{"10001"});
}

// ------------------------------------------------------------------------------------------ copies

TEST_F(Eingaben, EineKopieBeginntUngedrucktUngemailtUndUngemahnt) {
    ZavevozSatz quelle = beleg(QStringLiteral("RE-40"), Rechnung);
    quelle.aktiv = 1;
    quelle.zahldatum = DatumZeit::aus(QDate(2025, 4, 1));
    quelle.gedruckt = 1;
    quelle.geemailt = 1;
    quelle.mahnstatus = 2;
    quelle.mahndatum1 = DatumZeit::aus(QDate(2025, 3, 20));
    quelle.mahndatum2 = DatumZeit::aus(QDate(2025, 3, 27));
    speichere({quelle}, {position(QStringLiteral("RE-40"), 1, QStringLiteral("KAB-1"), 3, 1.84, 20)});
    const QString marken = QStringLiteral(
        "aktiv || ';' || gedruckt || ';' || geemailt || ';' || mahnstatus || ';' || "
        "COALESCE(zahldatum, '') || ';' || COALESCE(mahndatum1, '') || ';' || COALESCE(mahndatum2, '')");
    const QStringList vorher = belegzeile(QStringLiteral("RE-40"), marken);

    // "Deduziz duplizieren ..." and "Deduziz weiterführen" into a credit note.
    struct Fall {
        QString weiterfuehrenVon;
        qint16 art;
    };
    for (const Fall& fall : {Fall{QString(), Rechnung}, Fall{QStringLiteral("RE-40"), Gutschrift}}) {
        auto& z = zustand();
        z.GewaehlteZavevozsnummer = QStringLiteral("RE-40");
        z.BelegKopieren = 1;
        z.WeiterfuehrenVon = fall.weiterfuehrenVon;
        z.WeiterfuehrenZuBelegart = fall.art;
        const QString nummer = ersteNummer(fall.art);
        Zavevoz_Zavevozform& f = lade();
        for (const char* box : {"Check1", "Check2", "Check3", "Check4"})
            EXPECT_FALSE(f.check(QString::fromLatin1(box))->isChecked()) << box;
        for (const char* mahnung : {"Text19", "Text24", "Text25"}) EXPECT_EQ(feld(f, mahnung), "") << mahnung;
        dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("Soll der Deduziz gedruckt werden?"));
        ASSERT_TRUE(speichern(f));
        EXPECT_EQ(belegzeile(nummer, marken),
                  QStringList{QStringLiteral("0;0;0;0;%1;%1;%1").arg(QString::fromLatin1(NullDatumIso))})
            << nummer.toStdString();
        Zavevoz_Zavevozform::entlade();
    }
    EXPECT_EQ(belegzeile(QStringLiteral("RE-40"), marken), vorher) << "the source keeps its marks";
}
