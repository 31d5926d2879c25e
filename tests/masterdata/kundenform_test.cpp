// The customer editor through its controls: opening, fields and their couplings, saving, cancelling, the
// number checks, the address preview and contact buttons, the postcode lookup.

#include <QAccessible>
#include <QDate>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "masterdata/fenster_installieren.h"

#include "kundenformtest.h"
#include "support/sqlcipherschale.h"

namespace {

using dialoge::Antwort;

}  // namespace

TEST_F(Kundenform, NeuerKundeErhaeltDieVorgeschlageneNummer) {
    struct Fall {
        std::vector<const char*> gespeichert;
        const char* vorschlag;
    };
    // Text order would find 9999 first; it lies below the lowest number.
    const Fall faelle[] = {
        {{"10005", "9999"}, "10006"},    {{}, "10000"}, {{"A-1", "B-7"}, "10000"}, {{"500", "9999"}, "10000"},
        {{"99999", "100000"}, "100001"},
    };
    for (const Fall& fall : faelle) {
        if (IstDatenbankVorhanden(Dateien::Kunden)) QFile::remove(datei(Dateien::Kunden));
        VergissDatenbank(Dateien::Kunden);  // each case in a folder that never had the file
        std::vector<KundeSatz> kunden;
        for (const char* n : fall.gespeichert) kunden.push_back(kunde(n, "Firma", "Name"));
        schreibeKunden(kunden);
        oeffne();
        EXPECT_EQ(text("Text2")->text(), fall.vorschlag);
        EXPECT_EQ(zustand().AnzahlKunden, int(fall.gespeichert.size()));  // every customer for the check
        schliesse();
    }
}

TEST_F(Kundenform, LeererNeuerKunde) {
    oeffne();
    EXPECT_EQ(f->windowTitle(), "Kunde  bearbeiten ...");
    EXPECT_TRUE(text("Text2")->isEnabled());
    EXPECT_EQ(text("Text2")->text(), "10000");
    EXPECT_EQ(kind<QComboBox>("Combo2")->currentText(), "Kundenpreis");
    for (const auto& [name, wert] : std::vector<std::pair<const char*, const char*>>{
             {"Text26", "0,00"}, {"Text29", "0"}, {"Text30", "0"}, {"Text31", "0"}, {"Text28", "0,00"}})
        EXPECT_EQ(text(name)->text(), wert) << name;
    EXPECT_TRUE(check("Check4")->isChecked());
    EXPECT_FALSE(check("Check5")->isChecked());
    EXPECT_FALSE(text("Text28")->isEnabled());
    EXPECT_TRUE(text("Text26")->isEnabled());
    for (const char* leer : {"Check1", "Check2", "Check3", "Check6"}) EXPECT_FALSE(check(leer)->isChecked());
    EXPECT_EQ(combo("Combo1")->count(), 7);
    EXPECT_EQ(combo("Combo1")->itemText(4), "Nachnahme");
    EXPECT_EQ(combo("Combo4")->itemText(3), "Banküberweisung");
    // A payment term without text has no entry; the four lists stay parallel.
    EXPECT_EQ(combo("Combo3")->count(), 2);
    EXPECT_EQ(kind<QComboBox>("Combo5")->itemText(1), "30");
    EXPECT_EQ(kind<QComboBox>("Combo6")->itemText(1), "10");
    EXPECT_EQ(kind<QComboBox>("Combo7")->itemText(1), "2,5");
    EXPECT_EQ(kind<QWidget>("WebBrowser1")->size(), QSize(0, 0));
    EXPECT_FALSE(knopf("btn_uidinfoausblenden")->isVisible());
    EXPECT_FALSE(knopf("Command4")->isEnabled());
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(listenfeld("ListView3")->zeilen(), 0);  // nothing saved yet: no history
    for (const char* l : {"List1", "List2", "List3", "List4", "List5", "List6"})
        EXPECT_FALSE(liste(l)->isVisible()) << l;
}

TEST_F(Kundenform, JedesEingabefeldHatEinenNamen) {
    oeffne();
    QStringList namen;
    for (QWidget* w : f->findChildren<QWidget*>()) {
        const bool eingabe = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                             qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w);
        if (!eingabe || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
        namen << w->objectName();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
    }
    for (const char* name : {"Text2", "Text44", "Combo7", "List6", "ListView1", "Command42"})
        EXPECT_TRUE(namen.contains(name)) << name;
    EXPECT_FALSE(kind<QWidget>("WebBrowser1")->accessibleName().isEmpty());
    const QStringList doppelt = [&] {
        QStringList d;
        for (const QString& n : namen)
            if (namen.count(n) > 1 && !d.contains(n)) d << n;
        return d;
    }();
    EXPECT_TRUE(doppelt.isEmpty()) << doppelt.join(", ").toStdString();
}

TEST_F(Kundenform, VollerKundeZeigtJedesFeld) {
    schreibeKunden({voll()});
    oeffne("10042");
    EXPECT_EQ(f->windowTitle(), "Kunde 10042 bearbeiten ...");
    EXPECT_FALSE(text("Text2")->isEnabled());
    const std::vector<std::pair<const char*, const char*>> erwartet{
        {"Text2", "10042"},
        {"Text4", "Huber & Söhne Elektrotechnik GmbH"},
        {"Text5", "Huber-Schönberger"},
        {"Text6", "Maria"},
        {"Text7", "Abteilung Einkauf"},
        {"Text8", "Ing. Franz Huber"},
        {"Text9", "Mariahilfer Straße 123/4/12"},
        {"Text10", "1010"},
        {"Text11", "Wien"},
        {"Text12", "Österreich"},
        {"Text16", "office@huber-elektro.at"},
        {"Text23", "Huber Lager"},
        {"Text17", "2351"},
        {"Text3", "Wiener Neudorf"},
        {"Text26", "12,35"},
        {"Text27", "ATU12345678"},
        {"Text29", "30"},
        {"Text30", "10"},
        {"Text31", "2,5"},
        {"Text28", "15000,56"},
        {"Text35", "AT611904300234573201"},
        {"Text37", "Stammkunde seit 2009"},
        {"Text44", "F8"},
    };
    for (const auto& [name, wert] : erwartet) EXPECT_EQ(text(name)->text(), QString::fromUtf8(wert)) << name;
    EXPECT_EQ(kind<QComboBox>("Combo2")->currentIndex(), 2);
    // With a price group other than the first the stored discount is shown, locked.
    EXPECT_FALSE(text("Text26")->isEnabled());
    EXPECT_TRUE(check("Check5")->isChecked());
    EXPECT_TRUE(text("Text28")->isEnabled());
    EXPECT_FALSE(check("Check4")->isChecked());
    for (const char* an : {"Check1", "Check2", "Check3", "Check6"}) EXPECT_TRUE(check(an)->isChecked()) << an;
    EXPECT_EQ(combo("Combo1")->text(), "Lieferung per Spedition");
    EXPECT_EQ(combo("Combo3")->text(), "10 Tage 2,5 % Skonto, 30 Tage netto");
    EXPECT_EQ(combo("Combo4")->text(), "Banküberweisung");
    EXPECT_EQ(kind<QPlainTextEdit>("RichTextBox1")->toPlainText(), "Zeile 1\nZeile 2\n\nZeile 4");
    EXPECT_EQ(kind<QPlainTextEdit>("RichTextBox2")->toPlainText(),
              "Huber & Söhne Elektrotechnik GmbH\nMaria Huber-Schönberger\nAbteilung Einkauf\n"
              "Mariahilfer Straße 123/4/12\n1010 Wien\nÖsterreich");
}

TEST_F(Kundenform, GespeichertGeoeffnetUndWiederGespeichertBleibtGleich) {
    const KundeSatz k = voll();
    schreibeKunden({k});
    // The history computes the turnover again: the documents give the stored 70.
    testdaten::speichereBelege(
        {beleg("RE1", 1, "10042", 100), beleg("GU1", 3, "10042", -30), beleg("AN1", 0, "10042", 50)});
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        v.fuehreAus(u"UPDATE kunden SET kundennummer_UBL = 'UBL-7'");
    }
    for (int runde = 0; runde < 2; ++runde) {
        oeffne("10042");
        speichern();
        EXPECT_FALSE(offen());
        EXPECT_EQ(zustand().StammdatenGeaendert, 1);
        schliesse();
        // A save with nothing typed writes nothing, not even the change time.
        const KundeSatz gespeichert = zeile("10042");
        EXPECT_EQ(unterschiede(k, gespeichert), QStringList{}) << runde;
    }
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
    EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT kundennummer_UBL FROM kunden")), "UBL-7");
    EXPECT_EQ(anzahlZeilen(), 1);
}

TEST_F(Kundenform, AenderungenWerdenGespeichert) {
    KundeSatz k = voll();
    k.gesamtumsatz = 0;
    schreibeKunden({k});
    oeffne("10042");
    waehle(kind<QComboBox>("Combo2"), 0);
    ASSERT_TRUE(text("Text26")->isEnabled());
    ersetze(text("Text26"), "12,5");
    check("Check5")->setChecked(false);
    EXPECT_EQ(text("Text28")->text(), "0,00");
    waehle(combo("Combo3"), 0);  // "14 Tage netto"
    ersetze(text("Text4"), "Neue Firma KG");
    ersetze(text("Text37"), "neu");
    check("Check1")->setChecked(false);
    check("Check4")->setChecked(true);
    kind<QPlainTextEdit>("RichTextBox1")->setPlainText("anders");
    speichern();
    ASSERT_FALSE(offen());
    const KundeSatz z = zeile("10042");
    EXPECT_EQ(ZahlVon(z.rabatt), 12.5);
    EXPECT_EQ(ZahlVon(z.kreditrahmen), 0);
    EXPECT_EQ(z.preisgruppe, 0);
    EXPECT_EQ(z.zahlungsbedingungen, "14 Tage netto");
    EXPECT_EQ(z.zahlungsziel, 14);
    EXPECT_EQ(z.skontotage, 0);
    EXPECT_EQ(ZahlVon(z.skonto), 0);
    EXPECT_EQ(z.firma, "Neue Firma KG");
    EXPECT_EQ(z.Freifeld1, "neu");
    EXPECT_FALSE(z.istlieferant.ja());
    EXPECT_TRUE(z.steuerbareumsaetze);
    EXPECT_EQ(z.bemerkung, "anders");
    // Carried from the working customer.
    EXPECT_EQ(z.anrede, "Frau");
    EXPECT_EQ(z.matchcode, "HUBER");
    EXPECT_EQ(z.anlagedatum, "15.03.2011 10:20:30");
    EXPECT_EQ(ZahlVon(z.gesamtumsatz), 0);
    EXPECT_EQ(zustand().GewaehlteKundennummer, "10042");
    EXPECT_EQ(zustand().GespeicherteKundennummer, "10042");
}

TEST_F(Kundenform, ZahlenfelderMitUngueltigemTextSpeichernNichts) {
    schreibeKunden({kunde("10001", "Firma", "Name")});
    struct Fall {
        const char* feld;
        const char* text;
        int seite;
    };
    const Fall faelle[] = {
        {"Text26", "zwölf", 1},
        {"Text29", "1,5", 1},
        {"Text30", "99999", 1},
        {"Text31", "2%", 1},
    };
    for (const Fall& fall : faelle) {
        oeffne("10001");
        ersetze(text(fall.feld), QString::fromUtf8(fall.text));
        tabs()->setCurrentIndex(0);
        dlg().erwarteMeldung(Antwort::OK, QString::fromUtf8(fall.text));
        speichern();
        EXPECT_TRUE(offen()) << fall.feld;
        EXPECT_EQ(tabs()->currentIndex(), fall.seite);
        EXPECT_EQ(zustand().StammdatenGeaendert, 0);
        schliesse();
    }
    EXPECT_EQ(zeile("10001").letzteaenderung, QString());  // never written
    // An emptied box counts 0.
    oeffne("10001");
    ersetze(text("Text29"), "");
    speichern();
    EXPECT_FALSE(offen());
}

TEST_F(Kundenform, UnvollstaendigeAdresse) {
    zustand().StammdatenGeaendert = 7;
    zustand().GewaehlteKundennummer.clear();
    oeffne();
    dlg().erwarteMeldung(Antwort::OK,
                         "Bitte füllen Sie die wichtigsten Daten aus!\n(z.B. Firma, Strasse, PLZ,)");
    speichern();
    const auto m = dlg().aufrufe(SkriptDialoge::Art::Meldung).back();
    EXPECT_EQ(m.titel, "Unvollständige Adresse");
    EXPECT_EQ(m.symbol, dialoge::Symbol::Information);
    EXPECT_TRUE(offen());
    EXPECT_EQ(zustand().GespeicherteKundennummer, "10000");
    EXPECT_EQ(zustand().StammdatenGeaendert, 7);
    EXPECT_EQ(zustand().GewaehlteKundennummer, "");
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Kunden) && anzahlZeilen() > 0);

    // One of the three is enough; a number no customer has is taken as typed.
    ersetze(text("Text9"), "Hauptstraße 1");
    ersetze(text("Text2"), "K-77");
    speichern();
    EXPECT_FALSE(offen());
    EXPECT_EQ(zustand().StammdatenGeaendert, 1);
    EXPECT_EQ(zustand().GewaehlteKundennummer, "K-77");
    EXPECT_EQ(zustand().GespeicherteKundennummer, "K-77");
    const KundeSatz neu = zeile("K-77");
    EXPECT_EQ(neu.strasse, "Hauptstraße 1");
    EXPECT_EQ(neu.anlagedatum, "");
    EXPECT_EQ(ZahlVon(neu.gesamtumsatz), 0);
    EXPECT_TRUE(neu.steuerbareumsaetze);
    EXPECT_EQ(zeilen("10000").size(), 0u);
}

TEST_F(Kundenform, VergebeneNummerBeimVerlassenDesFeldes) {
    schreibeKunden({kunde("10005", "Alt GmbH", "Alt"), kunde("A-1", "Andere", "X")});
    oeffne();
    ASSERT_EQ(text("Text2")->text(), "10006");
    dlg().erwarteMeldung(Antwort::OK,
                         "Diese Kundennummer existiert bereits - doppelte Kundennummern nicht möglich!");
    ersetze(text("Text2"), "10005");
    text("Text4")->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(dlg().alleVerbraucht());
    const auto m = dlg().aufrufe(SkriptDialoge::Art::Meldung).back();
    EXPECT_EQ(m.titel, "Doppelte Kundennummer");
    EXPECT_EQ(m.symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(text("Text2")->text(), "10006");
    // The key compares without regard to case, as the save does; the own number is never a duplicate.
    dlg().erwarteMeldung(Antwort::OK, "Diese Kundennummer existiert bereits");
    ersetze(text("Text2"), "a-1");
    text("Text4")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(text("Text2")->text(), "10006");
    ersetze(text("Text2"), "10006");
    text("Text4")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), 2u);
}

// A number typed with a decomposed "Ü" (as macOS and web forms send it) is the stored "MÜ-1": refused as a
// duplicate, never stored as a second customer; the box holds it composed.
TEST_F(Kundenform, ZerlegtGetippteNummerIstDieVergebene) {
    schreibeKunden({kunde("MÜ-1", "Müller GmbH", "Müller")});
    oeffne();
    dlg().erwarteMeldung(Antwort::OK, "Diese Kundennummer existiert bereits");
    ersetze(text("Text2"), QStringLiteral("MU\u0308-1"));
    text("Text4")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    ersetze(text("Text2"), QStringLiteral("NU\u0308-2"));
    EXPECT_EQ(text("Text2")->text(), QStringLiteral("NÜ-2")) << "typed text enters composed";
}

TEST_F(Kundenform, NummerDieEinAndererArbeitsplatzInzwischenVergabWirdNichtUeberschrieben) {
    schreibeKunden({kunde("10005", "Alt GmbH", "Alt")});
    oeffne();
    ASSERT_EQ(text("Text2")->text(), "10006");
    ersetze(text("Text4"), "Meine Firma");
    // Meanwhile another workstation stores a customer under the proposed number.
    schreibeKunden({kunde("10006", "Fremd AG", "Fremd")});
    dlg().erwarteMeldung(Antwort::OK,
                         "Die Kundennummer 10006 wurde inzwischen an einem anderen Arbeitsplatz "
                         "vergeben.\nDer Kunde erhält die Nummer 10007.");
    speichern();
    EXPECT_FALSE(offen());
    EXPECT_EQ(zeile("10006").firma, "Fremd AG");
    EXPECT_EQ(zeile("10007").firma, "Meine Firma");
    EXPECT_EQ(zustand().GespeicherteKundennummer, "10007");
    EXPECT_EQ(zustand().GewaehlteKundennummer, "10007");
    schliesse();

    // A typed number taken meanwhile is refused; the window stays open with the proposal.
    oeffne();
    ASSERT_EQ(text("Text2")->text(), "10008");
    ersetze(text("Text4"), "Noch eine Firma");
    ersetze(text("Text2"), "20000");
    text("Text4")->setFocus();
    schreibeKunden({kunde("20000", "Schneller GmbH", "S")});
    dlg().erwarteMeldung(Antwort::OK, "Diese Kundennummer existiert bereits");
    speichern();
    EXPECT_TRUE(offen());
    EXPECT_EQ(text("Text2")->text(), "10008");
    EXPECT_EQ(zeile("20000").firma, "Schneller GmbH");
    EXPECT_EQ(anzahlZeilen(), 4);
}

TEST_F(Kundenform, GeaenderteNummerEinesBestehendenKunden) {
    schreibeKunden({kunde("10001", "Eins", "E"), kunde("10002", "Zwei", "Z")});
    // The main window's edit button opens without locking the number box.
    oeffne("10001", 0);
    ASSERT_TRUE(text("Text2")->isEnabled());
    dlg().erwarteMeldung(Antwort::OK, "Diese Kundennummer existiert bereits");
    ersetze(text("Text2"), "10002");
    text("Text4")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(text("Text2")->text(), "10001");
    // Also when the box is not left before the save, no row of another customer is touched.
    text("Text2")->setText("10002");
    dlg().erwarteMeldung(Antwort::OK, "Diese Kundennummer existiert bereits");
    speichern();
    EXPECT_TRUE(offen());
    EXPECT_EQ(zeile("10002").firma, "Zwei");
    // A free number renumbers the customer in place.
    text("Text2")->setText("10003");
    speichern();
    EXPECT_FALSE(offen());
    EXPECT_EQ(zeile("10003").firma, "Eins");
    EXPECT_EQ(zeilen("10001").size(), 0u);
    EXPECT_EQ(anzahlZeilen(), 2);
}

TEST_F(Kundenform, AbbrechenUndSchliessenSpeichernNichts) {
    schreibeKunden({voll(), kunde("10099", "Andere", "A")});
    const KundeSatz vorher = zeile("10042");
    for (int weg = 0; weg < 3; ++weg) {
        zustand().GespeicherteKundennummer = QStringLiteral("alt");
        zustand().StammdatenGeaendert = 1;
        oeffne("10042", 0);
        ersetze(text("Text4"), "Geändert");
        if (weg == 0) {
            // "Abbrechen" asks as a close does: "Abbrechen" stays with what was typed, "Nein" drops it.
            dlg().erwarteMeldung(Antwort::Abbrechen, "noch nicht gespeichert");
            knopf("Command3")->click();
            EXPECT_TRUE(offen());
            EXPECT_EQ(text("Text4")->text(), "Geändert");
            dlg().erwarteMeldung(Antwort::Nein, "noch nicht gespeichert");
            knopf("Command3")->click();
        } else if (weg == 1) {
            // Escape takes the box being edited first: a taken number is refused (the box shows its own again
            // and keeps the window), then the change typed is asked for; "Nein" drops it.
            text("Text2")->setFocus();
            text("Text2")->setText("10099");
            dlg().erwarteMeldung(Antwort::OK, "Kundennummer");
            taste(text("Text2"), Qt::Key_Escape);
            EXPECT_TRUE(offen());
            EXPECT_EQ(text("Text2")->text(), "10042");
            dlg().erwarteMeldung(Antwort::Nein, "noch nicht gespeichert");
            taste(text("Text2"), Qt::Key_Escape);
        } else {
            // The close box asks for the change typed; "Nein" drops it.
            dlg().erwarteMeldung(Antwort::Nein, "noch nicht gespeichert");
            f->close();
        }
        EXPECT_FALSE(offen()) << weg;
        EXPECT_EQ(zustand().StammdatenGeaendert, 0) << weg;
        EXPECT_EQ(zustand().GespeicherteKundennummer, "") << weg;
        schliesse();
    }
    EXPECT_EQ(unterschiede(vorher, zeile("10042")), QStringList());
    // Enter closes nothing; Escape anywhere cancels (a postcode box closes only its hits shown with it).
    oeffne("10042");
    taste(text("Text4"), Qt::Key_Return);
    EXPECT_TRUE(offen());
    taste(text("Text4"), Qt::Key_Escape);
    EXPECT_FALSE(offen());
}

TEST_F(Kundenform, KopplungenDerFelder) {
    oeffne();
    auto* gruppe = kind<QComboBox>("Combo2");
    ersetze(text("Text26"), "5,00");
    waehle(gruppe, 1);
    EXPECT_EQ(text("Text26")->text(), "0,00");
    EXPECT_FALSE(text("Text26")->isEnabled());
    waehle(gruppe, 0);
    EXPECT_TRUE(text("Text26")->isEnabled());

    waehle(combo("Combo3"), 1);
    EXPECT_EQ(text("Text29")->text(), "30");
    EXPECT_EQ(text("Text30")->text(), "10");
    EXPECT_EQ(text("Text31")->text(), "2,50");
    // Typing in the payment terms changes nothing else.
    combo("Combo3")->lineEdit()->selectAll();
    taste(combo("Combo3")->lineEdit(), Qt::Key_T, "eigener Text");
    EXPECT_EQ(text("Text29")->text(), "30");

    check("Check5")->setChecked(true);
    EXPECT_TRUE(text("Text28")->isEnabled());
    ersetze(text("Text28"), "500,00");
    check("Check5")->setChecked(false);
    EXPECT_FALSE(text("Text28")->isEnabled());
    EXPECT_EQ(text("Text28")->text(), "0,00");

    waehle(combo("Combo4"), 2);  // "Nachnahme"
    EXPECT_EQ(combo("Combo1")->text(), "Nachnahmeversand");
    waehle(combo("Combo4"), 1);
    waehle(combo("Combo1"), 4);  // the shipping list's "Nachnahme"
    EXPECT_EQ(combo("Combo4")->text(), "Nachnahme");
}

TEST_F(Kundenform, SeitenWechseln) {
    oeffne();
    auto* weiter = knopf("Command2");
    auto* zurueck = knopf("Command4");
    const std::vector<std::tuple<bool, bool, const char*>> erwartet{
        {true, true, "Combo2"}, {true, true, "Text37"}, {true, false, "ListView3"}};
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        weiter->click();
        EXPECT_EQ(tabs()->currentIndex(), int(i) + 1);
        EXPECT_EQ(zurueck->isEnabled(), std::get<0>(erwartet[i]));
        EXPECT_EQ(weiter->isEnabled(), std::get<1>(erwartet[i]));
        EXPECT_EQ(QApplication::focusWidget(), kind<QWidget>(std::get<2>(erwartet[i])));
    }
    zurueck->click();
    zurueck->click();
    zurueck->click();
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_FALSE(zurueck->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), text("Text4"));
    // A click on a tab changes neither button.
    tabs()->setCurrentIndex(3);
    EXPECT_FALSE(zurueck->isEnabled());
    EXPECT_TRUE(weiter->isEnabled());
}

TEST_F(Kundenform, AdressvorschauUndKopieDerRechnungsanschrift) {
    oeffne();
    auto* vorschau = kind<QPlainTextEdit>("RichTextBox2");
    EXPECT_EQ(vorschau->toPlainText(), "\n\n \n");
    ersetze(text("Text4"), "Muster GmbH");
    ersetze(text("Text5"), "Huber");
    ersetze(text("Text9"), "Hauptstraße 1");
    text("Text10")->setText("1010");
    text("Text11")->setText("Wien");
    ersetze(text("Text12"), "Österreich");
    EXPECT_EQ(vorschau->toPlainText(), "Muster GmbH\nHuber\nHauptstraße 1\n1010 Wien\nÖsterreich");
    EXPECT_EQ(zustand().AdressblockNamenszeile, "\r\nHuber");
    EXPECT_EQ(zustand().AdressblockZusatzzeile, "");

    ersetze(text("Text8"), "Frau Berger");
    ersetze(text("Text13"), "01 234");
    ersetze(text("Text23"), "alt");
    combo("Combo1")->setzeText("Selbstabholung");
    knopf("Command5")->click();
    const std::vector<std::pair<const char*, const char*>> kopie{
        {"Text23", "Muster GmbH"}, {"Text22", "Huber"},         {"Text21", ""},     {"Text20", ""},
        {"Text19", "Frau Berger"}, {"Text18", "Hauptstraße 1"}, {"Text17", "1010"}, {"Text3", "Wien"},
        {"Text1", "Österreich"},   {"Text24", "01 234"}};
    for (const auto& [name, wert] : kopie) EXPECT_EQ(text(name)->text(), QString::fromUtf8(wert)) << name;
    EXPECT_EQ(combo("Combo1")->text(), "Selbstabholung");
}

TEST_F(Kundenform, WebUndMailKnoepfe) {
    oeffne();
    auto* web = kind<QToolButton>("Command6");
    auto* mail = kind<QToolButton>("Command7");
    text("Text25")->setText("a.at");
    web->click();
    text("Text16")->setText("a@b.at");
    mail->click();
    EXPECT_EQ(geoeffnet, QStringList());
    text("Text25")->setText("ab.at");
    web->click();
    text("Text16")->setText("a@bc.at");
    mail->click();
    EXPECT_EQ(geoeffnet, (QStringList{"http://ab.at", "mailto:a@bc.at"}));
    // Only web addresses open; the mail address cannot add fields.
    geoeffnet.clear();
    for (const char* fremd : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm"}) {
        text("Text25")->setText(QString::fromLatin1(fremd));
        web->click();
    }
    EXPECT_EQ(geoeffnet, QStringList());
    text("Text25")->setText("https://shop.example.at/kontakt");
    web->click();
    text("Text16")->setText("a@b.at?attach=/etc/passwd&body=x");
    mail->click();
    EXPECT_EQ(geoeffnet, (QStringList{"https://shop.example.at/kontakt",
                                      "mailto:a@b.at%3Fattach%3D%2Fetc%2Fpasswd%26body%3Dx"}));
}

// A Tab or an Enter that only passes through a postcode or town box (its release alone) leaves the box as it
// is: "D-80331" is stored as typed.
TEST_F(Kundenform, DurchreisendeTasteLaesstDiePostleitzahl) {
    legePlzDateiAn();
    KundeSatz k = voll();
    k.postleitzahl = QStringLiteral("D-80331");
    k.Lieferpostleitzahl = QStringLiteral("D-80331");
    schreibeKunden({k});
    oeffne("10042");
    for (const char* name : {"Text10", "Text11", "Text17", "Text3"})
        for (int t : {int(Qt::Key_Tab), int(Qt::Key_Backtab), int(Qt::Key_Return)}) {
            QKeyEvent los(QEvent::KeyRelease, t, Qt::NoModifier);
            QApplication::sendEvent(text(name), &los);
        }
    EXPECT_EQ(text("Text10")->text(), "D-80331");
    speichern();
    ASSERT_FALSE(offen());
    const Schalenergebnis e = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Kunden), Datenbankschluessel(Dateien::Kunden),
        "SELECT postleitzahl, Lieferpostleitzahl FROM kunden WHERE kundennummer = '10042';");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_EQ(e.ausgabe.trimmed(), "D-80331|D-80331");
}

TEST_F(Kundenform, PostleitzahlUndOrtNachschlagen) {
    legePlzDateiAn();
    oeffne();
    QLineEdit* plz = text("Text10");
    plz->setFocus();
    tippe(plz, "1a");
    EXPECT_EQ(plz->text(), "1");
    tippe(plz, "2b3");
    EXPECT_EQ(plz->text(), "123");
    // The search ran; the invoice lists come up only on Enter.
    EXPECT_EQ(eintraege(liste("List1")), (QStringList{"1230", "1230"}));
    EXPECT_EQ(eintraege(liste("List2")), (QStringList{"Wien", "Berlin"}));
    EXPECT_EQ(eintraege(liste("List3")), (QStringList{"A", "D"}));
    EXPECT_FALSE(liste("List1")->isVisible());
    taste(plz, Qt::Key_Return);
    EXPECT_TRUE(liste("List1")->isVisible());
    EXPECT_TRUE(liste("List2")->isVisible());
    EXPECT_FALSE(liste("List3")->isVisible());
    // A click on the town of the second row takes that row's postcode, town and country.
    klicke(liste("List2"), 1);
    EXPECT_EQ(plz->text(), "1230");
    EXPECT_EQ(text("Text11")->text(), "Berlin");
    EXPECT_EQ(text("Text12")->text(), "Deutschland");
    EXPECT_FALSE(liste("List1")->isVisible());
    EXPECT_TRUE(kind<QPlainTextEdit>("RichTextBox2")->toPlainText().endsWith("1230 Berlin\nDeutschland"));

    // Deleting below three characters hides the lists; Escape hides them too.
    taste(plz, Qt::Key_Return);
    ASSERT_TRUE(liste("List1")->isVisible());
    taste(plz, Qt::Key_Backspace);
    taste(plz, Qt::Key_Backspace);
    EXPECT_FALSE(liste("List1")->isVisible());
    tippe(plz, "3");
    taste(plz, Qt::Key_Return);
    ASSERT_TRUE(liste("List1")->isVisible());
    taste(plz, Qt::Key_Escape);
    EXPECT_FALSE(liste("List1")->isVisible());

    // The delivery postcode box shows its lists with every search; a hit keeps CH as it is and leaves the
    // preview alone.
    const QString vorschau = kind<QPlainTextEdit>("RichTextBox2")->toPlainText();
    QLineEdit* lplz = text("Text17");
    lplz->setFocus();
    tippe(lplz, "800");
    EXPECT_TRUE(liste("List4")->isVisible());
    EXPECT_EQ(eintraege(liste("List5")), (QStringList{"Zürich"}));
    klicke(liste("List4"), 0);
    EXPECT_EQ(text("Text3")->text(), "Zürich");
    EXPECT_EQ(text("Text1")->text(), "CH");
    EXPECT_EQ(kind<QPlainTextEdit>("RichTextBox2")->toPlainText(), vorschau);

    // Town boxes: an apostrophe empties the box, no search runs.
    QLineEdit* ort = text("Text3");
    ort->setFocus();
    ort->clear();
    tippe(ort, "Gr'");
    EXPECT_EQ(ort->text(), "");
    tippe(ort, "gra");
    taste(ort, Qt::Key_Return);
    EXPECT_EQ(eintraege(liste("List5")), (QStringList{"Graz", "Graz"}));
    EXPECT_TRUE(liste("List5")->isVisible());
}

TEST_F(Kundenform, NachschlagenPerDoppelklickUndVerlassenDesFeldes) {
    legePlzDateiAn();
    oeffne();
    QLineEdit* ort = text("Text11");
    ort->setText("Linz");
    auto doppelklick = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    doppelklick(ort);
    EXPECT_TRUE(liste("List1")->isVisible());
    EXPECT_EQ(eintraege(liste("List2")), (QStringList{"Linz"}));
    doppelklick(ort);
    EXPECT_FALSE(liste("List1")->isVisible());
    doppelklick(ort);
    ASSERT_TRUE(liste("List1")->isVisible());
    // Leaving the box: a click on a hit during the short wait is still taken; the lists go afterwards.
    ort->setFocus();
    text("Text12")->setFocus();
    EXPECT_TRUE(liste("List1")->isVisible());
    klicke(liste("List1"), 0);
    EXPECT_EQ(text("Text10")->text(), "4010");
    EXPECT_EQ(text("Text12")->text(), "Österreich");
    doppelklick(ort);
    ort->setFocus();
    text("Text12")->setFocus();
    EXPECT_TRUE(warteBis([&] { return !liste("List1")->isVisible(); }, 2000));
    // A change of page and a click on the frame hide the lists as well.
    doppelklick(ort);
    ASSERT_TRUE(liste("List1")->isVisible());
    tabs()->setCurrentIndex(1);
    tabs()->setCurrentIndex(0);
    EXPECT_FALSE(liste("List1")->isVisible());
    // Without the postcode file there are no suggestions and no message.
    QFile::remove(datei(Dateien::Plz));
    ort->setText("Wien");
    doppelklick(ort);
    EXPECT_EQ(eintraege(liste("List2")), QStringList());
}

TEST_F(Kundenform, OeffnerIstInstalliert) {
    OeffneKundenform().installiere(nullptr);
    InstalliereStammdatenFenster();
    EXPECT_TRUE(OeffneKundenform().installiert());
    EXPECT_TRUE(BerechneKundenUmsaetze().installiert());
    schreibeKunden({kunde("10001", "Eins", "E")});
    zustand().GewaehlteKundennummer = QStringLiteral("10001");
    zustand().DatensatzBearbeiten = 1;
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<Zavevoz_Kundenform*>(QApplication::activeModalWidget()))
            w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    OeffneKundenform()();
    EXPECT_EQ(zustand().StammdatenGeaendert, 1);
    EXPECT_EQ(zeile("10001").firma, "Eins");
}

// Opened, a long name shows from its start in the box the user begins in, not its end.
TEST_F(Kundenform, LangeFirmaZeigtIhrenAnfang) {
    KundeSatz k = voll();
    k.firma = QStringLiteral("Tischlerei Johann Oberhuber-Steinwender Gesellschaft m.b.H. & Co KG");
    schreibeKunden({k});
    for (int mal = 0; mal < 2; ++mal) {
        oeffne("10042");
        QLineEdit* firma = text("Text4");
        EXPECT_TRUE(firma->hasFocus());
        EXPECT_EQ(firma->cursorPosition(), 0) << mal;
        EXPECT_EQ(firma->selectedText(), k.firma) << "typing replaces the name";
        schliesse();
    }
}

// A customer another program wrote: yes/no as -1 shown ticked (supplier, blocked, delivery stop, direct
// debit, taxable), a discount stored as "7,5" shown as 7,50 and a credit limit that is a word kept. A save
// with nothing typed writes nothing; a save of a change keeps what it did not change.
TEST_F(Kundenform, FremdeWerteGezeigtUndOhneEingabeNichtGeschrieben) {
    schreibeKunden({voll()});
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        v.fuehreAus(
            u"UPDATE kunden SET istlieferant = -1, gesperrt = -1, lieferstopp = -1, "
            u"Einzugsermaechtigung = -1, steuerbareumsaetze = -1, rabatt = '7,5', skonto = 'zwei', "
            u"skontotage = NULL, gesamtumsatz = NULL");
    }
    QFile datei(Datenbankpfad(Dateien::Kunden));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray vorher = datei.readAll();
    datei.close();
    oeffne("10042");
    for (const char* c : {"Check1", "Check2", "Check3", "Check4", "Check6"})
        EXPECT_TRUE(check(c)->isChecked()) << c;
    EXPECT_EQ(text("Text26")->text(), "7,50");
    speichern();
    schliesse();
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), vorher) << "a save with nothing typed writes nothing";
    datei.close();

    oeffne("10042");
    ersetze(text("Text13"), QStringLiteral("01 234"));
    speichern();
    schliesse();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
    EXPECT_EQ(
        std::get<QString>(*v.einzelwert(u"SELECT istlieferant || ' ' || gesperrt || ' ' || rabatt || ' ' || "
                                        u"skonto || ' ' || telefon FROM kunden")),
        "-1 -1 7,5 zwei 01 234");
}
