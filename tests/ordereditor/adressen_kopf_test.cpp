// Addresses (postcode and town hit lists, country codes, the invoice country's label language) and the header
// fields of the totals tab (order discount, due date, tax-exempt text, delivery-and-payment template).
#include <QListWidget>
#include <QMouseEvent>

#include "editortest.h"
#include "support/zahleneingaben.h"

namespace {

class Adressen : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        // A postcode file keyed like the supplied one: 60 postcodes 1000..1059 in Vienna, and a few others.
        datenbank::Verbindung v(datei(Dateien::Plz), QStringLiteral("9046"), datenbank::Zugriff::Neu);
        v.fuehreAus(u"CREATE TABLE plz (plz TEXT, ort TEXT, bundesland TEXT, land TEXT)");
        for (int i = 0; i < 60; ++i)
            v.fuehreAus(u"INSERT INTO plz VALUES (?, 'Wien', 'Wien', 'A')", {QString::number(1000 + i)});
        const char* zeilen[][4] = {{"80331", "München", "Bayern", "D"},
                                   {"8010", "Graz", "Steiermark", "A"},
                                   {"3900", "Brig", "Wallis", "CH"},
                                   {"6850", "Dornbirn", "Vorarlberg", "A"}};
        for (const auto& z : zeilen)
            v.fuehreAus(u"INSERT INTO plz VALUES (?, ?, ?, ?)", {z[0], z[1], z[2], z[3]});
        zustand().NeueBelegart = Rechnung;
    }
    static QListWidget* liste(Zavevoz_Zavevozform& f, const char* name) {
        return f.el<QListWidget>(QString::fromLatin1(name));
    }
    static QStringList zeilen(Zavevoz_Zavevozform& f, const char* name) {
        QStringList r;
        for (int i = 0; i < liste(f, name)->count(); ++i) r << liste(f, name)->item(i)->text();
        return r;
    }
    static bool offen(Zavevoz_Zavevozform& f, const char* plz, const char* ort) {
        return liste(f, plz)->isVisible() && liste(f, ort)->isVisible();
    }
    static void doppelklick(QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void klickeZeile(QListWidget* l, int zeile) {
        const QPoint p = l->visualItemRect(l->item(zeile)).center();
        for (auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(p), l->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l->viewport(), &e);
        }
    }
};

}  // namespace

TEST_F(Adressen, PostleitzahlSucheMitEnterTippenUndEsc) {
    Zavevoz_Zavevozform& f = lade();
    QLineEdit* plz = f.text(QStringLiteral("Text10"));
    // Two digits: the lists stay closed.
    gibEin(plz, QStringLiteral("10"), Qt::Key_Return);
    EXPECT_FALSE(offen(f, "List3", "List4"));

    // "A-1010" typed: only the digits stay; Enter lists every postcode containing them.
    gibEin(plz, QStringLiteral("A-1010"), Qt::Key_Return);
    EXPECT_EQ(plz->text(), "1010");
    EXPECT_TRUE(offen(f, "List3", "List4"));
    EXPECT_EQ(zeilen(f, "List3"), QStringList({"1010"}));
    EXPECT_EQ(zeilen(f, "List4"), QStringList({"Wien"}));
    EXPECT_EQ(zeilen(f, "List5"), QStringList({"A"}));
    EXPECT_TRUE(liste(f, "List5")->isHidden()) << "the country codes are never shown";
    // The lists lie below the boxes, over the tab.
    EXPECT_GE(liste(f, "List3")->y(), plz->mapTo(liste(f, "List3")->parentWidget(), QPoint(0, 0)).y());
    gibEin(plz, QStringLiteral("101"), Qt::Key_Return);
    EXPECT_EQ(zeilen(f, "List3").size(), 10);

    // Typing while they are open searches again with at most 11 rows; Enter lists all.
    QLineEdit* ort = f.text(QStringLiteral("Text11"));
    gibEin(ort, QStringLiteral("Wie"), Qt::Key_Return);
    EXPECT_EQ(zeilen(f, "List4").size(), 60);
    taste(ort, Qt::Key_N, QStringLiteral("n"));
    EXPECT_EQ(ort->text(), "Wien");
    EXPECT_EQ(zeilen(f, "List4").size(), 11);
    EXPECT_EQ(zeilen(f, "List3").size(), 11);
    taste(ort, Qt::Key_Return);
    EXPECT_EQ(zeilen(f, "List4").size(), 60);
    // Esc closes them; so does a text cut below three characters.
    taste(ort, Qt::Key_Escape);
    EXPECT_FALSE(offen(f, "List3", "List4"));
    taste(ort, Qt::Key_Return);
    ASSERT_TRUE(offen(f, "List3", "List4"));
    taste(ort, Qt::Key_Backspace);
    taste(ort, Qt::Key_Backspace);
    EXPECT_EQ(ort->text(), "Wi");
    EXPECT_FALSE(offen(f, "List3", "List4"));

    // The delivery postcode has its own lists.
    QLineEdit* lieferPlz = f.text(QStringLiteral("Text17"));
    gibEin(lieferPlz, QStringLiteral("8010"), Qt::Key_Return);
    EXPECT_TRUE(offen(f, "List6", "List7"));
    EXPECT_EQ(zeilen(f, "List7"), QStringList({"Graz"}));
    lieferPlz->setText(QStringLiteral("80"));
    taste(lieferPlz, Qt::Key_Backspace);
    EXPECT_FALSE(offen(f, "List6", "List7"));
}

TEST_F(Adressen, OrtDoppelklickUndTrefferUebernehmen) {
    auto& z = zustand();
    Zavevoz_Zavevozform& f = lade();
    QLineEdit* ort = f.text(QStringLiteral("Text11"));
    // An apostrophe typed into a town empties the box; Enter then searches nothing, the lists stay closed.
    gibEin(ort, QStringLiteral("L'"), Qt::Key_Return);
    EXPECT_EQ(ort->text(), "");
    EXPECT_FALSE(offen(f, "List3", "List4"));

    // A double click in the empty box: the first 41 rows of the whole table; again: closed.
    doppelklick(ort);
    EXPECT_TRUE(offen(f, "List3", "List4"));
    EXPECT_EQ(zeilen(f, "List4").size(), 41);
    doppelklick(ort);
    EXPECT_FALSE(offen(f, "List3", "List4"));

    // Clicking a hit fills postcode, town and country: "D" becomes "Deutschland", other codes stay. It is a
    // change of the document.
    z.EnglischerBeleg = 0;
    struct Fall {
        const char* suche;
        const char* plz;
        const char* ort;
        const char* land;
    };
    const Fall faelle[] = {{"nchen", "80331", "München", "Deutschland"},
                           {"Brig", "3900", "Brig", "CH"},
                           {"Dornb", "6850", "Dornbirn", "Österreich"}};
    for (const Fall& c : faelle) {
        gibEin(ort, QString::fromUtf8(c.suche), Qt::Key_Return);
        ASSERT_EQ(liste(f, "List4")->count(), 1) << c.suche;
        z.BelegGeaendert = 0;
        klickeZeile(liste(f, "List4"), 0);
        EXPECT_EQ(z.BelegGeaendert, 1) << c.suche;
        EXPECT_EQ(f.text(QStringLiteral("Text10"))->text(), c.plz);
        EXPECT_EQ(ort->text(), QString::fromUtf8(c.ort));
        EXPECT_EQ(f.text(QStringLiteral("Text12"))->text(), QString::fromUtf8(c.land));
        EXPECT_FALSE(offen(f, "List3", "List4"));
    }
    // The third row of a longer list, through the postcode list.
    gibEin(f.text(QStringLiteral("Text10")), QStringLiteral("102"), Qt::Key_Return);
    klickeZeile(liste(f, "List3"), 2);
    EXPECT_EQ(f.text(QStringLiteral("Text10"))->text(), "1022");
    EXPECT_EQ(f.text(QStringLiteral("Text12"))->text(), "Österreich");
    EXPECT_EQ(z.EnglischerBeleg, 0);

    // A delivery hit goes into the delivery address only.
    gibEin(f.text(QStringLiteral("Text3")), QStringLiteral("Graz"), Qt::Key_Return);
    klickeZeile(liste(f, "List6"), 0);
    EXPECT_EQ(f.text(QStringLiteral("Text17"))->text(), "8010");
    EXPECT_EQ(f.text(QStringLiteral("Text1"))->text(), "Österreich");
    EXPECT_EQ(f.text(QStringLiteral("Text10"))->text(), "1022");
}

TEST_F(Adressen, RechnungslandBestimmtEnglischeBeschriftungUndFreifelderMarkieren) {
    auto& z = zustand();
    Zavevoz_Zavevozform& f = lade();
    QLineEdit* land = f.text(QStringLiteral("Text12"));
    const std::pair<const char*, qint16> faelle[] = {{"Italien", Wahr},     {"Österreich", Falsch},
                                                     {"Schweiz", Falsch},   {"Deutschland", Falsch},
                                                     {"deutschland", Wahr}, {"", Falsch}};
    for (const auto& [name, erwartet] : faelle) {
        land->setText(QString::fromUtf8(name));
        verlasse(land);
        EXPECT_EQ(z.EnglischerBeleg, erwartet) << name;
    }
    // The delivery country does not count.
    f.text(QStringLiteral("Text1"))->setText(QStringLiteral("Italien"));
    verlasse(f.text(QStringLiteral("Text1")));
    EXPECT_EQ(z.EnglischerBeleg, Falsch);

    // A key typed into the free fields marks the document changed; Shift alone or a Tab passing through
    // (its release alone) does not.
    for (const char* name : {"Text13", "Text14", "Text2"}) {
        z.BelegGeaendert = 0;
        taste(f.text(QString::fromLatin1(name)), Qt::Key_Shift);
        QKeyEvent tab(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(f.text(QString::fromLatin1(name)), &tab);
        EXPECT_EQ(z.BelegGeaendert, 0) << name;
        taste(f.text(QString::fromLatin1(name)), Qt::Key_X, QStringLiteral("x"));
        EXPECT_EQ(z.BelegGeaendert, 1) << name;
    }
}

namespace {

class Kopffelder : public EditorTest {
  protected:
    // A new invoice whose main services come to `basis`.
    Zavevoz_Zavevozform& mitBasis(double basis) {
        auto& z = zustand();
        z.NeueBelegart = Rechnung;
        Zavevoz_Zavevozform& f = lade();
        if (basis != 0) z.Positionen[1] = position(QString(), 1, QStringLiteral("A"), 1, basis, 20);
        f.ZeigeArtikelPos();
        f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
        return f;
    }
    static QString feld(Zavevoz_Zavevozform& f, const char* name) {
        return f.text(QString::fromLatin1(name))->text();
    }
    // Types the text into the box and leaves it.
    static void setze(Zavevoz_Zavevozform& f, const char* name, const QString& text) {
        QLineEdit* t = f.text(QString::fromLatin1(name));
        gibEin(t, text);
        verlasse(t);
    }
    static double rabatt() { return ZahlVon(zustand().GeladeneAuftraege[100000].rabatt); }
};

}  // namespace

TEST_F(Kopffelder, RabattInProzentOderAlsBetrag) {
    auto& z = zustand();
    Zavevoz_Zavevozform& f = mitBasis(1234.5678);
    EXPECT_EQ(feld(f, "Text28"), "1.234,5700");  // the line total to the cent

    // Percent: the amount (to the cent, as it is stored and printed), the discount and the totals follow; the
    // percentage shows the share of that amount.
    z.BelegGeaendert = 0;
    setze(f, "Text27", QStringLiteral("10"));
    EXPECT_EQ(feld(f, "Text29"), "123,4600");
    EXPECT_DOUBLE_EQ(rabatt(), 123.46);
    EXPECT_EQ(feld(f, "Text33"), "1.111,1100");
    EXPECT_EQ(feld(f, "Text27"), "10,0002");
    EXPECT_EQ(z.BelegGeaendert, 1);
    // Outside 0..100: refused, naming the box and what it takes; the discount stays as it was.
    for (const char* p : {"150", "-5", "1.000", "99999999", "-0,5"}) {
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             QStringLiteral("Im Feld „Rabatt in %“ steht „%1“. Das Feld "
                                            "nimmt Prozent von 0 bis 100.")
                                 .arg(QString::fromLatin1(p)));
        setze(f, "Text27", QString::fromLatin1(p));
        EXPECT_TRUE(dlg().alleVerbraucht()) << p;
        EXPECT_EQ(feld(f, "Text27"), "10,0002") << p;
        EXPECT_EQ(feld(f, "Text29"), "123,4600") << p;
        EXPECT_DOUBLE_EQ(rabatt(), 123.46) << p;
    }
    // Letters: named as well; the boxes show the discount kept.
    setze(f, "Text29", QStringLiteral("50"));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Rabatt in %“ steht keine gültige Zahl: „zehn“."));
    setze(f, "Text27", QStringLiteral("zehn"));
    EXPECT_EQ(feld(f, "Text27"), "4,0500");
    EXPECT_EQ(feld(f, "Text29"), "50");
    EXPECT_DOUBLE_EQ(rabatt(), 50);
    Zavevoz_Zavevozform::entlade();

    // Amounts: the percentage follows; an amount above the base (a discount over 100 %), below 0 or of a
    // fraction of a cent is refused, naming the box, and the discount stays.
    Zavevoz_Zavevozform& g = mitBasis(1000);
    setze(g, "Text29", QStringLiteral("100"));
    EXPECT_EQ(feld(g, "Text27"), "10,0000");
    EXPECT_DOUBLE_EQ(rabatt(), 100);
    for (const char* a : {"-1", "0,004", "1.500"}) {
        dlg().erwarteMeldung(
            dialoge::Antwort::OK,
            QStringLiteral("Im Feld „Rabattbetrag“ steht „%1“.").arg(QString::fromLatin1(a)));
        setze(g, "Text29", QString::fromLatin1(a));
        EXPECT_TRUE(dlg().alleVerbraucht()) << a;
        EXPECT_EQ(feld(g, "Text27"), "10,0000") << a;
        EXPECT_EQ(feld(g, "Text29"), "100,0000") << a;
        EXPECT_DOUBLE_EQ(rabatt(), 100) << a;
    }
    EXPECT_TRUE(dlg().aufzeichnung().back().text.contains(QStringLiteral("von 0 bis 1.000")));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Rabattbetrag“ steht keine gültige Zahl: „viel“."));
    setze(g, "Text29", QStringLiteral("viel"));
    EXPECT_EQ(feld(g, "Text29"), "100,0000");
    EXPECT_DOUBLE_EQ(rabatt(), 100);
    Zavevoz_Zavevozform::entlade();

    // Without main services no discount is taken: both boxes are reset, the document keeps none, and a typed
    // discount is refused with a message.
    Zavevoz_Zavevozform& h = mitBasis(0);
    z.GeladeneAuftraege[100000].rabatt = 7;
    for (const char* box : {"Text27", "Text29"}) {
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("daher ist kein Rabatt möglich"));
        setze(h, box, QStringLiteral("5"));
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Kein Rabatt möglich") << box;
        EXPECT_EQ(feld(h, "Text27"), "0,0000");
        EXPECT_EQ(feld(h, "Text29"), "0,0000");
        EXPECT_DOUBLE_EQ(rabatt(), 0);
    }
    // 0 is no discount: no message.
    setze(h, "Text29", QStringLiteral("0"));
    EXPECT_EQ(dlg().aufzeichnung().size(), 12u);

    // A box the focus only passes changes nothing: no recomputed amount, no change mark.
    Zavevoz_Zavevozform::entlade();
    Zavevoz_Zavevozform& k = mitBasis(3000);
    setze(k, "Text29", QStringLiteral("100"));
    EXPECT_EQ(feld(k, "Text27"), "3,3333");
    z.BelegGeaendert = 0;
    verlasse(k.text(QStringLiteral("Text27")));
    verlasse(k.text(QStringLiteral("Text29")));
    EXPECT_DOUBLE_EQ(rabatt(), 100) << "not 3000 / 100 * 3,3333";
    EXPECT_EQ(z.BelegGeaendert, 0);
    Zavevoz_Zavevozform::entlade();
    Zavevoz_Zavevozform& h2 = mitBasis(0);

    // The total boxes hand the focus to the amount and are not in the Tab chain.
    h2.activateWindow();
    h2.text(QStringLiteral("Text31"))->setFocus();
    EXPECT_TRUE(h2.text(QStringLiteral("Text29"))->hasFocus());
    EXPECT_EQ(h2.text(QStringLiteral("Text33"))->focusPolicy(), Qt::ClickFocus);
}

TEST_F(Kopffelder, ZahlungszielSteuerfreitextUndVorlage) {
    auto& z = zustand();
    z.GeladeneZahlungsbedingungen[7] = {QStringLiteral("30 netto"), QStringLiteral("30 Tage netto"), 0, 0,
                                        30};
    Zavevoz_Zavevozform& f = mitBasis(100);
    f.datum(QStringLiteral("DTPicker1"))->setDate(QDate(2025, 1, 15));
    Kombinationsfeld* bedingung = f.combo(QStringLiteral("Combo3"));
    const int i = bedingung->findText(QStringLiteral("30 Tage netto"));
    ASSERT_GE(i, 0);
    z.BelegGeaendert = 0;
    bedingung->setCurrentIndex(i);
    emit bedingung->activated(i);
    EXPECT_EQ(f.datum(QStringLiteral("DTPicker3"))->date(), QDate(2025, 2, 14));
    EXPECT_EQ(z.BelegGeaendert, 1);
    // A stored document without a date (its box empty) counts the term from today, not from the zero date.
    f.datum(QStringLiteral("DTPicker1"))->setDateTime(DatumZeit().alsQDateTime());
    ASSERT_EQ(f.datum(QStringLiteral("DTPicker1"))->text(), "");
    emit bedingung->activated(i);
    EXPECT_EQ(f.datum(QStringLiteral("DTPicker3"))->date(), QDate::currentDate().addDays(30));
    f.datum(QStringLiteral("DTPicker1"))->setDate(QDate(2025, 1, 15));

    // Leaving delivery or payment kind marks the document changed.
    z.BelegGeaendert = 0;
    verlasse(f.combo(QStringLiteral("Combo6")));
    EXPECT_EQ(z.BelegGeaendert, 1);

    // The tax-exempt text: emptied by keyboard it becomes the short default, remembered for the next
    // document.
    Kombinationsfeld* steuerfrei = f.combo(QStringLiteral("Combo9"));
    steuerfrei->setEditText(QStringLiteral("x"));
    steuerfrei->lineEdit()->end(false);
    taste(steuerfrei->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(steuerfrei->text(), "steuerfreie IG-Lieferung");
    EXPECT_EQ(z.GeladeneAuftraege[100000].druckvorlage, "steuerfreie IG-Lieferung");
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("IGTEXT"), QString()),
              "steuerfreie IG-Lieferung");

    // The template: the right button stores, another button recalls without moving the due date.
    bedingung->setzeText(QStringLiteral("30 Tage netto"));
    f.combo(QStringLiteral("Combo4"))->setzeText(QStringLiteral("DHL Express"));
    f.combo(QStringLiteral("Combo6"))->setzeText(QStringLiteral("Vorkasse"));
    auto maus = [](Qt::MouseButton knopf) {
        QWidget* merken = Zavevoz_Zavevozform::instanz()->element(QStringLiteral("cmd_Liefermerken"));
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(3, 3), merken->mapToGlobal(QPointF(3, 3)), knopf,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(merken, &e);
    };
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Die neue Versand- und Zahlungsvorlage für den Schnellaufruf wurde gespeichert!"));
    maus(Qt::RightButton);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Vorlage gespeichert");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Information);
    Zavevoz_Zavevozform::entlade();

    Zavevoz_Zavevozform& g = mitBasis(50);
    EXPECT_EQ(g.combo(QStringLiteral("Combo9"))->text(), "steuerfreie IG-Lieferung");
    g.combo(QStringLiteral("Combo3"))->setzeText(QStringLiteral("Bar"));
    g.datum(QStringLiteral("DTPicker3"))->setDate(QDate(2025, 6, 1));
    z.BelegGeaendert = 0;
    maus(Qt::LeftButton);
    EXPECT_EQ(g.combo(QStringLiteral("Combo3"))->text(), "30 Tage netto");
    EXPECT_EQ(g.combo(QStringLiteral("Combo4"))->text(), "DHL Express");
    EXPECT_EQ(g.combo(QStringLiteral("Combo6"))->text(), "Vorkasse");
    EXPECT_EQ(g.datum(QStringLiteral("DTPicker3"))->date(), QDate(2025, 6, 1));
    EXPECT_EQ(z.BelegGeaendert, 0);

    // Without a stored template the recall empties the three boxes.
    for (const char* k : {"ZZ_1", "ZZ_2", "ZZ_3"})
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(k), QString());
    g.el<QPushButton>(QStringLiteral("cmd_Liefermerken"))->click();
    EXPECT_EQ(g.combo(QStringLiteral("Combo3"))->text(), "");
    EXPECT_EQ(g.combo(QStringLiteral("Combo6"))->text(), "");
}

TEST_F(Kopffelder, RabattInProzentLiestJedenTextGleich) {
    // The shared inputs into the percent box on a base of 1000: a percentage of 0 to 100 gives its amount to
    // the cent; one outside, or a text that is no number, is named and leaves the discount.
    Zavevoz_Zavevozform& f = mitBasis(1000);
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const double vorher = rabatt();
        const bool genommen = e.zahl && *e.zahl >= 0 && *e.zahl <= 100;
        if (!genommen)
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 QStringLiteral("Im Feld „Rabatt in %“ steht %1„%2“.")
                                     .arg(e.zahl ? QString() : QStringLiteral("keine gültige Zahl: "),
                                          QString::fromUtf8(e.text)));
        setze(f, "Text27", QString::fromUtf8(e.text));
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_DOUBLE_EQ(rabatt(), genommen ? std::round(*e.zahl * 1000) / 100 : vorher);
    }
}
