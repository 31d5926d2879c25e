// The customer take-over of the order editor through its real controls: Enter in the customer number, the
// pick button, the exact-number option, copying and emptying the addresses.
#include <QMouseEvent>
#include <QToolButton>

#include "editortest.h"

namespace {

// Fixture that loads five customers and gives the tests shortcuts to open a fresh invoice, type
// into the customer box, read boxes and send mouse releases.
class Kundenuebernahme : public EditorTest {
  protected:
    // Customer 10001 fills every field the take-over copies. The street of 20417 contains "10001",
    // so a search for that text also matches 20417. "O'Brien" checks an apostrophe in the search
    // text. Huber and Hubertus both contain "huber", so that search gets several matches.
    void SetUp() override {
        EditorTest::SetUp();
        KundeSatz mueller = kunde(QStringLiteral("10001"), true);
        mueller.firma = QStringLiteral("Müller & Söhne GmbH");
        mueller.nachname = QStringLiteral("Müller");
        mueller.vorname = QStringLiteral("Anna");
        mueller.strasse = QStringLiteral("Hauptstraße 12");
        mueller.postleitzahl = QStringLiteral("1010");
        mueller.ort = QStringLiteral("Wien");
        mueller.land = QStringLiteral("Österreich");
        mueller.email = QStringLiteral("office@mueller.at");
        mueller.liefernachname = QStringLiteral("Lager Süd");
        mueller.lieferort = QStringLiteral("Graz");
        mueller.zahlungsbedingungen = QStringLiteral("Vierzehn Tage netto");
        mueller.versandart = QStringLiteral("DHL");
        mueller.zahlart = QStringLiteral("PayPal");
        mueller.preisgruppe = Haendlerpreis;
        mueller.rabatt = 2.5;
        mueller.Freifeld1 = QStringLiteral("Projekt Nord");
        mueller.Freifeld2 = QStringLiteral("Tour 4");
        mueller.telefon = QStringLiteral("+43 1 234567");
        mueller.uid = QStringLiteral("ATU12345678");
        KundeSatz strasse = kunde(QStringLiteral("20417"), true);
        strasse.strasse = QStringLiteral("Gasse 10001");
        strasse.nachname = QStringLiteral("Berger");
        KundeSatz obrien = kunde(QStringLiteral("20500"), false);
        obrien.nachname = QStringLiteral("O'Brien");
        obrien.land = QStringLiteral("Irland");
        KundeSatz huber1 = kunde(QStringLiteral("30001"), true);
        huber1.nachname = QStringLiteral("Huber");
        KundeSatz huber2 = kunde(QStringLiteral("30002"), true);
        huber2.nachname = QStringLiteral("Hubertus");
        speichereKunden({mueller, strasse, obrien, huber1, huber2});
        // Entry 7 carries the same term text as customer 10001 and 14 days as its last value.
        // Taking over 10001 therefore moves DTPicker3 to DTPicker1's date plus 14: 3 March + 14 =
        // 17 March.
        zustand().GeladeneZahlungsbedingungen[7] = {QStringLiteral("14 netto"),
                                                    QStringLiteral("Vierzehn Tage netto"), 0, 0, 14};
    }

    // NeueBelegart is set before lade so the form opens as an invoice. DTPicker3 starts at 1
    // January, so any change to it can only come from the take-over. Resetting BelegGeaendert lets
    // tests see that only the take-over sets it to 1.
    Zavevoz_Zavevozform& neueRechnung() {
        zustand().NeueBelegart = Rechnung;
        Zavevoz_Zavevozform& f = lade();
        setzeDatum(f, "DTPicker1", QDate(2025, 3, 3));
        setzeDatum(f, "DTPicker3", QDate(2025, 1, 1));
        zustand().BelegGeaendert = 0;  // as if opened with these dates
        return f;
    }
    static void setzeDatum(Zavevoz_Zavevozform& f, const char* name, const QDate& d) {
        f.datum(QString::fromLatin1(name))->setDate(d);
    }
    // Types the text into Text8 and ends with Return. Return is what starts the take-over: typing
    // without it copies nothing.
    static void enter(Zavevoz_Zavevozform& f, const QString& suchtext) {
        gibEin(f.text(QStringLiteral("Text8")), suchtext, Qt::Key_Return);
    }
    static QString feld(Zavevoz_Zavevozform& f, const char* name) {
        return f.text(QString::fromLatin1(name))->text();
    }
    // Sends only a button release at (3, 3) with the given button and modifiers. No press comes
    // before it, so QAbstractButton's click is not triggered and only the widget's own release
    // handling can react.
    static void maus(QWidget* w, Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt) {
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), knopf,
                        Qt::NoButton, umschalt);
        QApplication::sendEvent(w, &los);
    }
};

}  // namespace

// One Enter copies the customer into the header, the combos, the due date and the price group, and
// marks the document changed.
TEST_F(Kundenuebernahme, NummerFuelltDenKopf) {
    Zavevoz_Zavevozform& f = neueRechnung();
    // Text2 is filled beforehand to show that the take-over leaves an already filled box alone,
    // although customer 10001 has a text for it.
    f.text(QStringLiteral("Text2"))->setText(QStringLiteral("schon da"));
    // Return with an empty Text8 must leave BelegGeaendert at 0.
    taste(f.text(QStringLiteral("Text8")), Qt::Key_Return);
    EXPECT_EQ(zustand().BelegGeaendert, 0) << "Enter in an empty box does nothing";
    gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"));
    EXPECT_EQ(feld(f, "Text4"), "") << "only Enter takes over";

    enter(f, QStringLiteral("10001"));  // also the street of 20417: the number wins
    // Each pair is a box name and its expected text. The discount 2.5 appears as "2,50", with a
    // comma as decimal sign. Text23 has no field set on 10001 and stays empty.
    const std::pair<const char*, const char*> erwartet[] = {{"Text8", "10001"},
                                                            {"Text4", "Müller & Söhne GmbH"},
                                                            {"Text5", "Müller"},
                                                            {"Text6", "Anna"},
                                                            {"Text9", "Hauptstraße 12"},
                                                            {"Text10", "1010"},
                                                            {"Text11", "Wien"},
                                                            {"Text12", "Österreich"},
                                                            {"Text26", "office@mueller.at"},
                                                            {"Text22", "Lager Süd"},
                                                            {"Text3", "Graz"},
                                                            {"Text23", ""},
                                                            {"Text46", "2,50"},
                                                            {"Text2", "schon da"},
                                                            {"Text14", "Tour 4"},
                                                            {"Text13", "+43 1 234567"}};
    // The box name is streamed into each failure message, so a failing pair names its box.
    for (auto [name, wert] : erwartet) EXPECT_EQ(feld(f, name), QString::fromUtf8(wert)) << name;
    EXPECT_EQ(f.combo(QStringLiteral("Combo3"))->text(), "Vierzehn Tage netto");
    EXPECT_EQ(f.datum(QStringLiteral("DTPicker3"))->date(), QDate(2025, 3, 17)) << "03.03. + 14 days";
    EXPECT_EQ(f.combo(QStringLiteral("Combo4"))->text(), "DHL");
    EXPECT_EQ(f.combo(QStringLiteral("Combo6"))->text(), "PayPal");
    EXPECT_EQ(f.combo(QStringLiteral("Combo7"))->currentIndex(), Haendlerpreis);
    // The price group goes into the loaded order record as well as into Combo7.
    EXPECT_EQ(zustand().GeladeneAuftraege[100000].preisgruppe, Haendlerpreis);
    // After the take-over the discount box is disabled.
    EXPECT_FALSE(f.text(QStringLiteral("Text46"))->isEnabled());
    // The UID is not shown in a box, but it must reach the working customer record.
    EXPECT_EQ(zustand().GeladeneKunden[50000].uid, "ATU12345678") << "the working customer";
    EXPECT_EQ(zustand().BelegGeaendert, 1);
    EXPECT_TRUE(f.check(QStringLiteral("Check6"))->isChecked());
    // A customer who is neither blocked nor under delivery stop opens no dialog.
    EXPECT_TRUE(dlg().aufzeichnung().empty());

    // A customer without payment term text, delivery kind or tax status: the empty term is the first unused
    // element (0 days), the delivery and payment kinds stay, the document becomes tax-free.
    enter(f, QStringLiteral("o'brien"));
    // The lowercase part "o'brien" finds the stored "O'Brien", so the search ignores case and the
    // apostrophe does not break it.
    EXPECT_EQ(feld(f, "Text8"), "20500") << "a name with an apostrophe, found by its part";
    EXPECT_EQ(feld(f, "Text4"), "Kunde 20500");
    EXPECT_EQ(feld(f, "Text22"), "");
    EXPECT_EQ(feld(f, "Text14"), "Tour 4") << "filled boxes keep their text";
    EXPECT_EQ(f.combo(QStringLiteral("Combo4"))->text(), "DHL");
    // The empty term gives 0 days, so the due date equals DTPicker1's date: 3 March + 0.
    EXPECT_EQ(f.datum(QStringLiteral("DTPicker3"))->date(), QDate(2025, 3, 3));
    EXPECT_EQ(f.combo(QStringLiteral("Combo7"))->currentIndex(), Kundenpreis);
    EXPECT_EQ(feld(f, "Text46"), "0,00");
    // The tax-free state shows on both sides: the order record is not taxable, and Check5,
    // Label30, Label39, Combo9 and Text31 switch as tax-free needs.
    EXPECT_FALSE(zustand().GeladeneAuftraege[100000].steuerbar.ja());
    EXPECT_FALSE(f.check(QStringLiteral("Check6"))->isChecked());
    EXPECT_TRUE(f.check(QStringLiteral("Check5"))->isChecked());
    EXPECT_TRUE(f.element(QStringLiteral("Text31"))->isHidden());
    EXPECT_FALSE(f.element(QStringLiteral("Label30"))->isHidden());
    EXPECT_FALSE(f.element(QStringLiteral("Label39"))->isEnabled());
    EXPECT_FALSE(f.element(QStringLiteral("Combo9"))->isHidden());
}

TEST_F(Kundenuebernahme, KeinTrefferLaesstDenKopfUndMehrereOeffnenDieAuswahl) {
    Zavevoz_Zavevozform& f = neueRechnung();
    enter(f, QStringLiteral("10001"));
    // The due date is kept so the failed search can be checked not to have moved it.
    const QDate faellig = f.datum(QStringLiteral("DTPicker3"))->date();

    // Nothing found: a message, the header and the working customer stay.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("kein Kunde zu \"Zzyzx'%\""));
    enter(f, QStringLiteral("Zzyzx'%"));
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Kunde nicht gefunden");
    EXPECT_EQ(feld(f, "Text8"), "Zzyzx'%");
    EXPECT_EQ(feld(f, "Text4"), "Müller & Söhne GmbH");
    EXPECT_EQ(f.datum(QStringLiteral("DTPicker3"))->date(), faellig);
    EXPECT_EQ(zustand().GeladeneKunden[50000].kundennummer, "10001");
    EXPECT_TRUE(zustand().GeladeneAuftraege[100000].steuerbar.ja());

    // Several customers match: the pick dialog opens with the text; its answer is taken over.
    QString vorgabe;
    {
        // For this block the pick dialog is replaced. The replacement records the search text the
        // editor handed over, empties the working customer as the real list does, and answers with
        // 30002.
        OeffnerErsatz auswahl(OeffneKundenauswahl(), [&] {
            vorgabe = zustand().KundensucheText;
            LadeKunden(Kundenfilter(), QString());  // the dialog's list empties the working customer
            zustand().GewaehlteKundennummer = QStringLiteral("30002");
        });
        enter(f, QStringLiteral("huber"));
    }
    // After the pick, the search text handed to the dialog is cleared again.
    EXPECT_EQ(vorgabe, "huber");
    EXPECT_EQ(feld(f, "Text8"), "30002");
    EXPECT_EQ(feld(f, "Text5"), "Hubertus");
    EXPECT_EQ(zustand().KundensucheText, "");

    // With "exakte Kundennummer" a part of a name finds nothing; the click stores the option.
    f.check(QStringLiteral("check_exakteSuche"))->click();
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("exaktesuche"), QString()),
              "1");
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("kein Kunde"));
    // With exact search on, the name part "Berger" finds nothing, while the full number 20417
    // still finds the same customer.
    enter(f, QStringLiteral("Berger"));
    EXPECT_EQ(feld(f, "Text5"), "Hubertus");
    enter(f, QStringLiteral("20417"));
    EXPECT_EQ(feld(f, "Text5"), "Berger");
    f.check(QStringLiteral("check_exakteSuche"))->click();
    EXPECT_EQ(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("exaktesuche"), QString()),
              "0");
}

// A customer who is both blocked and under delivery stop gets one warning only. Neither warning
// stops the take-over.
TEST_F(Kundenuebernahme, GesperrtUndLieferstoppWarnenNur) {
    KundeSatz k = kunde(QStringLiteral("40001"), true);
    k.gesperrt = 1;
    k.lieferstopp = 1;
    KundeSatz l = kunde(QStringLiteral("40002"), true);
    l.lieferstopp = 1;
    speichereKunden({k, l});
    Zavevoz_Zavevozform& f = neueRechnung();
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Dieser Kunde ist für den Verkauf gesperrt!"));
    enter(f, QStringLiteral("40001"));
    // ASSERT stops the test before index 0 is read if no message was recorded.
    ASSERT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), 1u) << "blocked wins";
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung)[0].titel, "Kunde gesperrt");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung)[0].symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(feld(f, "Text4"), "Kunde 40001") << "taken over all the same";
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Bei diesem Kunden besteht Lieferstopp!"));
    enter(f, QStringLiteral("40002"));
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung)[1].titel, "Lieferstopp");
    EXPECT_EQ(feld(f, "Text4"), "Kunde 40002");
}

TEST_F(Kundenuebernahme, AuswahlknopfUndAbgeschlossenerBeleg) {
    Zavevoz_Zavevozform& f = neueRechnung();
    enter(f, QStringLiteral("10001"));
    // Reset so the test can show that a cancelled pick still sets BelegGeaendert to 1.
    zustand().BelegGeaendert = 0;
    int geoeffnet = 0;
    QString antwort, vorgabe;
    // The replacement answers with the current value of antwort. While antwort is empty, the pick
    // counts as cancelled.
    OeffnerErsatz auswahl(OeffneKundenauswahl(), [&] {
        ++geoeffnet;
        vorgabe = zustand().KundensucheText;
        LadeKunden(Kundenfilter(), QString());
        zustand().GewaehlteKundennummer = antwort;
    });
    auto* knopf = f.el<QToolButton>(QStringLiteral("Command7"));

    // A cancelled pick keeps the header and the working customer (its VAT number goes into the save).
    knopf->click();
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(vorgabe, "10001") << "the dialog starts with the customer box's text";
    EXPECT_EQ(feld(f, "Text8"), "10001");
    // The replacement's LadeKunden emptied the working customer, yet after the cancel the record
    // again holds 10001's UID.
    EXPECT_EQ(zustand().GeladeneKunden[50000].uid, "ATU12345678");
    EXPECT_EQ(zustand().KundensucheText, "");
    EXPECT_EQ(zustand().BelegGeaendert, 1);

    antwort = QStringLiteral("20417");
    knopf->click();
    EXPECT_EQ(feld(f, "Text8"), "20417");
    EXPECT_EQ(feld(f, "Text5"), "Berger");

    // A closed document: the click does nothing, Ctrl with the right button opens the dialog all the same.
    zustand().GeladeneAuftraege[100000].aktiv = Abgeschlossen;
    // geoeffnet stays at 2 from the earlier clicks, so this click opened nothing.
    knopf->click();
    EXPECT_EQ(geoeffnet, 2);
    // Shift with the right button and Ctrl with the left button both leave the dialog closed. Only
    // Ctrl with the right button opens it.
    maus(knopf, Qt::RightButton, Qt::ShiftModifier);
    maus(knopf, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(geoeffnet, 2);
    antwort = QStringLiteral("10001");
    maus(knopf, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(geoeffnet, 3);
    EXPECT_EQ(feld(f, "Text8"), "10001");
}

TEST_F(Kundenuebernahme, AnschriftKopierenUndLeeren) {
    Zavevoz_Zavevozform& f = neueRechnung();
    enter(f, QStringLiteral("10001"));
    // Text7 is emptied and Text20 holds "alt", to check that copying an empty field overwrites its
    // target.
    f.text(QStringLiteral("Text7"))->clear();
    f.text(QStringLiteral("Text20"))->setText(QStringLiteral("alt"));
    zustand().BelegGeaendert = 0;
    f.el<QAbstractButton>(QStringLiteral("Command6"))->click();
    // Each pair is an invoice box and the delivery box that Command6 copies it into.
    const std::pair<const char*, const char*> paare[] = {
        {"Text4", "Text23"}, {"Text5", "Text22"},  {"Text6", "Text21"}, {"Text7", "Text20"},
        {"Text9", "Text18"}, {"Text10", "Text17"}, {"Text11", "Text3"}, {"Text12", "Text1"}};
    for (auto [rechnung, lieferung] : paare) EXPECT_EQ(feld(f, lieferung), feld(f, rechnung)) << lieferung;
    EXPECT_EQ(feld(f, "Text20"), "") << "an empty invoice field empties its delivery field";
    EXPECT_EQ(zustand().BelegGeaendert, 1);

    zustand().BelegGeaendert = 0;
    // Command18 empties only the invoice side. The delivery side keeps its values, except Text20,
    // which the copy had already emptied.
    f.el<QAbstractButton>(QStringLiteral("Command18"))->click();
    for (auto [rechnung, lieferung] : paare) {
        EXPECT_EQ(feld(f, rechnung), "") << rechnung;
        if (qstrcmp(lieferung, "Text20") != 0) {
            EXPECT_NE(feld(f, lieferung), "") << lieferung;
        }
    }
    // Command17 empties the delivery side. This marks a change again, but the e-mail box is left
    // alone.
    f.el<QAbstractButton>(QStringLiteral("Command17"))->click();
    for (auto [rechnung, lieferung] : paare) EXPECT_EQ(feld(f, lieferung), "") << lieferung;
    EXPECT_EQ(zustand().BelegGeaendert, 1) << "emptying is a change";
    EXPECT_EQ(feld(f, "Text26"), "office@mueller.at");
}

TEST_F(Kundenuebernahme, GesperrteKundendateiWirdGemeldetUndLaesstDenKopf) {
    Zavevoz_Zavevozform& f = neueRechnung();
    enter(f, QStringLiteral("10001"));
    int geoeffnet = 0;
    // This replacement always answers 20417, so every take-over attempt in the locked block
    // targets the same customer.
    OeffnerErsatz auswahl(OeffneKundenauswahl(), [&] {
        ++geoeffnet;
        zustand().GewaehlteKundennummer = QStringLiteral("20417");
    });
    // A short wait makes the locked file fail quickly. The normal wait of 5000 is restored after
    // the block.
    datenbank::setzeWartezeit(50);
    {
        // A second connection holds an exclusive transaction, so the editor's lookups on the
        // customer file fail while it is open.
        datenbank::Verbindung anderer = OeffneDatenbank(Dateien::Kunden);
        anderer.fuehreAus(u"BEGIN EXCLUSIVE");
        // Enter and the pick: each says so once, the header and the working customer stay.
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("anderen Arbeitsplatz"));
        enter(f, QStringLiteral("20417"));
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("anderen Arbeitsplatz"));
        // The pick dialog still opens, hence geoeffnet is 1, but taking over its answer fails and
        // shows the second message.
        f.el<QToolButton>(QStringLiteral("Command7"))->click();
        // The rollback releases the lock, so the lookup after the block succeeds.
        anderer.fuehreAus(u"ROLLBACK");
    }
    datenbank::setzeWartezeit(5000);
    EXPECT_EQ(geoeffnet, 1);
    ASSERT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), 2u);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Datenbankfehler");
    EXPECT_EQ(feld(f, "Text5"), "Müller");
    EXPECT_EQ(zustand().GeladeneKunden[50000].kundennummer, "10001");
    EXPECT_EQ(zustand().GeladeneKunden[50000].uid, "ATU12345678");

    // Free again: taken over.
    enter(f, QStringLiteral("20417"));
    EXPECT_EQ(feld(f, "Text5"), "Berger");
}

// Blocked and delivery stop stored as -1 (another program's yes) warn as 1 does.
TEST_F(Kundenuebernahme, GesperrtUndLieferstoppAlsMinusEinsWarnen) {
    KundeSatz k = kunde(QStringLiteral("40001"), true);
    k.gesperrt = -1;
    KundeSatz l = kunde(QStringLiteral("40002"), true);
    l.lieferstopp = -1;
    speichereKunden({k, l});
    Zavevoz_Zavevozform& f = neueRechnung();
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Dieser Kunde ist für den Verkauf gesperrt!"));
    enter(f, QStringLiteral("40001"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Bei diesem Kunden besteht Lieferstopp!"));
    enter(f, QStringLiteral("40002"));
    // The warnings are checked through the expectations. If any expected message was not shown,
    // the open expectations are printed.
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

TEST_F(Kundenuebernahme, RabattDenDasFeldNichtNimmtWirdGenanntUndNichtUebernommen) {
    // A customer's discount stored outside 0 to 100 % (another program's) is not taken over: the box shows
    // none, the user is told what it takes; the next customer's discount is taken again.
    for (const double rabatt : {150.0, -5.0}) {
        // Failures are tagged with the discount that caused them.
        SCOPED_TRACE(rabatt);
        KundeSatz k = kunde(QStringLiteral("40001"), true);
        k.rabatt = rabatt;
        speichereKunden({k});
        Zavevoz_Zavevozform& f = neueRechnung();
        // 10001 is taken over first, so Text46 holds "2,50". This shows that a rejected discount
        // clears the box instead of keeping the previous value.
        enter(f, QStringLiteral("10001"));
        ASSERT_EQ(feld(f, "Text46"), "2,50");
        dlg().erwarteMeldung(
            dialoge::Antwort::OK,
            QStringLiteral("Der Kunde 40001 hat den Rabatt %1 %. Das Feld „Rabatt“ nimmt Prozent "
                           "von 0 bis 100")
                .arg(FormatZahl(rabatt, u"#0.00")));
        enter(f, QStringLiteral("40001"));
        EXPECT_EQ(feld(f, "Text8"), "40001");
        EXPECT_EQ(feld(f, "Text46"), "0,00");
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Rabatt nicht übernommen");
        // Taking over 10001 again shows that a rejected discount does not block later ones.
        enter(f, QStringLiteral("10001"));
        EXPECT_EQ(feld(f, "Text46"), "2,50");
        // The form is unloaded so the next pass starts with a fresh invoice.
        Zavevoz_Zavevozform::entlade();
    }
}
