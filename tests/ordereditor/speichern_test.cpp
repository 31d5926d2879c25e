// "Speichern" of the order editor: the checks in their order, the number of a new document, stock, the
// crematorium write-back, document row and positions, the print question, the customer's turnover, and a
// write that fails anywhere changing nothing.
#include <QProgressBar>
#include <QRegularExpression>

#include "speichertest.h"
#include "support/sqlcipherschale.h"

namespace {

// An empty subclass, so these tests run under the name Speichern on the fixture of SpeicherTest.
class Speichern : public SpeicherTest {};

}  // namespace

// The missing customer number stops the save with a critical message, its text, title and symbol
// recorded. The save returns false and the editor stays open.
TEST_F(Speichern, OhneKundennummerVorAllemAnderenUndNichtsGeschrieben) {
    auto& z = zustand();
    z.NeueBelegart = Rechnung;
    Zavevoz_Zavevozform& f = lade();
    const qint64 zaehler = zaehlerDatei(QStringLiteral("Rechnung"));
    // Both a null text and a text of only spaces are treated as missing, so the number is checked
    // after trimming.
    for (const QString& leer : {QString(), QStringLiteral("   ")}) {
        f.text(QStringLiteral("Text8"))->setText(leer);
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             QStringLiteral("Aufträge ohne Kundennummer sind nicht möglich!"));
        EXPECT_FALSE(speichern(f));
        const SkriptDialoge::Aufruf m = dlg().aufzeichnung().back();
        EXPECT_EQ(m.text, "Wählen Sie einen Kunden aus. Aufträge ohne Kundennummer sind nicht möglich!");
        EXPECT_EQ(m.titel, "Kundennummer fehlt");
        EXPECT_EQ(m.symbol, dialoge::Symbol::Kritisch);
    }
    // Two attempts give exactly two recorded dialogs. The unchanged counter file and the empty
    // journal show that no number was drawn and no stock was booked.
    EXPECT_EQ(dlg().aufzeichnung().size(), 2u) << "no other check before it, even without positions";
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(belegzeilen(), 0);
    EXPECT_EQ(zaehlerDatei(QStringLiteral("Rechnung")), zaehler);
    EXPECT_TRUE(journal().isEmpty());
}

TEST_F(Speichern, ErsteSpeicherungNummeriertBuchtSpeichertUndFragtNachDemDruck) {
    auto& z = zustand();
    // With stock booked on invoices, the save asks whether to book. The scripted answers below are
    // used in this order: the booking question, the stock warning naming the heat pump, then the
    // print question.
    z.WannLagerBuchung = BeiRechnung;
    const QString nummer = ersteNummer(Rechnung);
    const qint32 stand = zaehler(Rechnung);
    Zavevoz_Zavevozform& f = neuerBeleg();
    f.textbox(QStringLiteral("RichTextBox3"))->setPlainText(QStringLiteral("Danke!\nBis bald."));
    f.text(QStringLiteral("Text19"))->clear();

    QString druckNummer;
    qint16 druckModus = 99;
    // OeffnerErsatz puts the lambda in place of opening the print form, so the chosen number and
    // output mode are captured at that moment. The start value 99 proves the mode was really set.
    OeffnerErsatz druck(OeffneDruckform(), [&] {
        druckNummer = zustand().GewaehlteZavevozsnummer;
        druckModus = zustand().AktuellerAusgabemodus;
        // The dialog works on the saved document.
        EXPECT_EQ(zustand().GeladeneAuftraege[100000].auftragsnummer, druckNummer);
    });
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Möchten Sie die Lagerbuchung durchführen?"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Wärmepumpe 8 kW"));
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Soll der Deduziz gedruckt werden?"));
    ASSERT_TRUE(speichern(f));
    const SkriptDialoge::Aufruf frage = dlg().aufzeichnung().back();
    EXPECT_EQ(frage.titel, "Deduziz drucken");
    EXPECT_EQ(frage.symbol, dialoge::Symbol::Information);
    EXPECT_EQ(frage.knoepfe, dialoge::Knoepfe::JaNein);
    // The second recorded dialog is the stock warning, between the booking question and the print
    // question.
    EXPECT_EQ(dlg().aufzeichnung()[1].titel, "Lagerwarnung");
    EXPECT_FALSE(f.isVisible()) << "the editor closes";

    // The number: prefix and the counter before the raise; the counter raised in the file and in memory.
    EXPECT_EQ(nummer, QStringLiteral("RE%1").arg(stand));
    EXPECT_EQ(feld(f, "Text15"), nummer);
    EXPECT_EQ(druckNummer, nummer);
    EXPECT_EQ(druckModus, KeineAusgabe);
    EXPECT_EQ(zaehlerDatei(QStringLiteral("Rechnung")), stand + 1);
    EXPECT_EQ(z.GeladeneNummernkreise[Rechnung + 1].nummer, stand + 1);

    // The row from the controls; the VAT number from the working customer.
    const auto b = gespeichert(nummer);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->art, Rechnung);
    EXPECT_EQ(b->kundennummer, "10001");
    EXPECT_EQ(b->firma, "Müller & Söhne GmbH");
    EXPECT_EQ(b->strasse, "Hauptstraße 12");
    EXPECT_EQ(b->uid, "ATU12345678");
    EXPECT_EQ(b->email, "office@mueller.at");
    // The plain-text footer is stored with CR LF line ends.
    EXPECT_EQ(b->footer, "Danke!\r\nBis bald.");
    EXPECT_EQ(b->zahlungsbedingungen, "Zahlbar innerhalb von 7 Tagen ohne Abzug");
    EXPECT_EQ(b->bearbeiter, "Tessmoor");
    EXPECT_TRUE(b->steuerbar.ja());
    // Net is 4200 + 46 for the articles plus 4,21 for shipping, 4250,21 in all.
    EXPECT_NEAR(ZahlVon(b->nettobetrag), 4200 + 46 + 4.21, 1e-9);
    EXPECT_DOUBLE_EQ(ZahlVon(b->bruttobetrag), 5100.25);  // VAT 849,20 + 0,84 (5.100,252 unrounded)
    // Proceeds take the articles' 4246 less 2 × 1240 and 25 × 0,9, that is 4246 − 2502,5 = 1743,5.
    // The 4,21 for shipping does not enter.
    EXPECT_NEAR(ZahlVon(b->erloes), 4246 - (2 * 1240 + 25 * 0.9), 1e-9);
    EXPECT_DOUBLE_EQ(ZahlVon(b->abschlag), 0);
    EXPECT_EQ(b->mahnstatus, 0);
    EXPECT_TRUE(b->mahndatum1.istNull());
    // Text49 gets "0" and Text19, cleared before the save, gets "00:00:00".
    EXPECT_EQ(feld(f, "Text49"), "0");
    EXPECT_EQ(feld(f, "Text19"), "00:00:00") << "the boxes the save fills stay filled";

    // Positions under the number, booked, of the document's kind; stock and journal.
    const auto p = positionen(nummer);
    ASSERT_EQ(p.size(), 3u);
    for (const PositionSatz& s : p) {
        EXPECT_TRUE(s.aktiv.ja()) << s.artikelnummer.toStdString();
        EXPECT_EQ(s.auftragsart, Rechnung);
    }
    // Each position is journaled with its quantity negated, shipping included. The heat pump's
    // stock falls from 4 to 2, and the customer's turnover equals the net 4250,21.
    EXPECT_EQ(journal(), QStringList({"Verkauf|WP-2201|-2", "Verkauf|KAB-1|-25", "Verkauf|SPED|-1"}));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 2);
    EXPECT_NEAR(umsatz(QStringLiteral("10001")), 4250.21, 1e-9);
    EXPECT_TRUE(f.el<QProgressBar>(QStringLiteral("ProgressBar1"))->isHidden());
}

TEST_F(Speichern, BearbeitenBehaeltDieNummerWeiterfuehrenZiehtEine) {
    auto& z = zustand();
    // One stored invoice with one cable position of 10 × 2, which is the 20 of turnover seen after
    // the edit.
    speichere({beleg(QStringLiteral("RE-7"), Rechnung)},
              {position(QStringLiteral("RE-7"), 1, QStringLiteral("KAB-1"), 10, 2, 20)});
    const qint64 re = zaehlerDatei(QStringLiteral("Rechnung"));
    const qint64 li = zaehlerDatei(QStringLiteral("Lieferschein"));

    // Editing: same number, no raise, no print question.
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-7"));
    f.text(QStringLiteral("Text7"))->setText(QStringLiteral("3. Stock"));
    ASSERT_TRUE(speichern(f));
    EXPECT_EQ(belegzeilen(), 1);
    EXPECT_EQ(gespeichert(QStringLiteral("RE-7"))->zusatz, "3. Stock");
    EXPECT_EQ(zaehlerDatei(QStringLiteral("Rechnung")), re);
    EXPECT_NEAR(umsatz(QStringLiteral("10001")), 20, 1e-9);
    Zavevoz_Zavevozform::entlade();

    // A conversion into a delivery note takes a number of its own kind and is asked to print.
    z.BelegKopieren = 1;
    z.WeiterfuehrenVon = QStringLiteral("RE-7");
    z.WeiterfuehrenZuBelegart = Lieferschein;
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-7");
    Zavevoz_Zavevozform& g = lade();
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("keine Lieferadresse"));
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("Soll der Deduziz gedruckt werden?"));
    ASSERT_TRUE(speichern(g));
    // The new number is LI followed by the delivery-note counter read before, which is then raised
    // by one. RE-7 stays, making two rows, and the new row's history names its source.
    const QString neu = QStringLiteral("LI%1").arg(li);
    ASSERT_TRUE(gespeichert(neu));
    EXPECT_EQ(gespeichert(neu)->art, Lieferschein);
    EXPECT_TRUE(gespeichert(neu)->beleghistory.contains(QStringLiteral("Beleg weitergeführt von RE-7")));
    EXPECT_EQ(zaehlerDatei(QStringLiteral("Lieferschein")), li + 1);
    EXPECT_EQ(belegzeilen(), 2);
}

TEST_F(Speichern, EinGezogenerNummerVergebenerBelegWirdNichtUeberschrieben) {
    // Another workstation's document already carries the next number: the save draws on.
    const QString belegt = ersteNummer(Rechnung);
    // The stored row takes exactly the number ersteNummer predicts, for customer 20002, so the new
    // save must draw past it.
    speichere({beleg(belegt, Rechnung, QStringLiteral("20002"))});
    Zavevoz_Zavevozform& f = neuerBeleg(Rechnung, false);
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
    ASSERT_TRUE(speichern(f));
    const QString neu = feld(f, "Text15");
    // The save ended with another number and left the earlier document's customer as it was.
    EXPECT_NE(neu, belegt);
    EXPECT_EQ(gespeichert(belegt)->kundennummer, "20002");
    EXPECT_EQ(gespeichert(neu)->kundennummer, "10001");

    // An edited document renamed to another's number is refused.
    Zavevoz_Zavevozform::entlade();
    // The document with the taken number was stored without positions, so the no-positions
    // question is answered Yes first. The duplicate-number refusal then keeps the other document
    // and the open editor.
    Zavevoz_Zavevozform& g = bearbeite(belegt);
    g.text(QStringLiteral("Text15"))->setText(neu);
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("keine Artikelpositionen"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("wird nicht überschrieben"));
    EXPECT_FALSE(speichern(g));
    EXPECT_EQ(gespeichert(neu)->kundennummer, "10001");
    EXPECT_TRUE(g.isVisible());
}

TEST_F(Speichern, GutschriftNegativUndDerUmsatzFaellt) {
    ZavevozSatz alt = beleg(QStringLiteral("RE-1"), Rechnung);
    alt.nettobetrag = 300;
    ZavevozSatz angebot = beleg(QStringLiteral("AN-1"), Angebot);
    angebot.nettobetrag = 999;  // offers do not count
    speichere({alt, angebot});
    Zavevoz_Zavevozform& f = neuerBeleg(Gutschrift, false);
    // 100,00 net: one cable position of 100 replaces the two articles.
    zustand().Positionen.leeren();
    zustand().Positionen[1] = position(QString(), 1, QStringLiteral("KAB-1"), 1, 100, 20);
    f.ZeigeArtikelPos();
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
    ASSERT_TRUE(speichern(f));
    const auto g = gespeichert(feld(f, "Text15"));
    ASSERT_TRUE(g);
    // A credit note stores its amounts negated: 100 net becomes −100, gross −120 at 20 %, and
    // proceeds −100. The customer's turnover goes from the invoice's 300 to 300 − 100 = 200, and
    // the offer's 999 is left out.
    EXPECT_DOUBLE_EQ(ZahlVon(g->nettobetrag), -100);
    EXPECT_DOUBLE_EQ(ZahlVon(g->bruttobetrag), -120);
    EXPECT_DOUBLE_EQ(ZahlVon(g->erloes), -100);
    EXPECT_DOUBLE_EQ(umsatz(QStringLiteral("10001")), 200);
}

TEST_F(Speichern, HinweiseFragenUndPruefungenInIhrerReihenfolge) {
    auto& z = zustand();
    // A delivery note without delivery street and addition line asks once; No saves it as it is.
    {
        // A delivery note with every delivery box cleared.
        Zavevoz_Zavevozform& f = neuerBeleg(Lieferschein, false);
        for (const char* n : {"Text23", "Text22", "Text21", "Text20", "Text18", "Text17", "Text3", "Text1"})
            f.text(QString::fromLatin1(n))->clear();
        dlg().erwarteMeldung(dialoge::Antwort::Nein,
                             QStringLiteral("Sie haben keine Lieferadresse ausgefüllt."));
        dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
        ASSERT_TRUE(speichern(f));
        // The address question is the first dialog, with the question symbol. Answering No still
        // saves, with an empty delivery street.
        const SkriptDialoge::Aufruf frage = dlg().aufzeichnung().front();
        EXPECT_EQ(frage.titel, "Lieferadresse fehlt");
        EXPECT_EQ(frage.symbol, dialoge::Symbol::Frage);
        EXPECT_TRUE(gespeichert(feld(f, "Text15"))->lieferstrasse.isEmpty());
        Zavevoz_Zavevozform::entlade();
    }

    // The VAT-number note above 10000,00 net (strictly) when the stored VAT number is empty; it never stops.
    KundeSatz ohneUid = kunde(QStringLiteral("30003"), true);
    ohneUid.firma = QStringLiteral("Ohne UID KG");
    speichereKunden({ohneUid});
    struct Fall {
        double netto;
        QString kunde;
        qint16 abgeschaltet;
        bool hinweis;
    };
    // Exactly 10000,00 is not above the limit, but 10000,01 is. Even then there is no note when
    // UIDZehntausend switches it off or when the customer, like 10001, has a VAT number.
    const Fall faelle[] = {{10000.00, QStringLiteral("30003"), 0, false},
                           {10000.01, QStringLiteral("30003"), 0, true},
                           {10000.01, QStringLiteral("30003"), 1, false},
                           {10000.01, QStringLiteral("10001"), 0, false}};
    for (const Fall& c : faelle) {
        z.UIDZehntausend = c.abgeschaltet;
        z.NeueBelegart = Angebot;
        Zavevoz_Zavevozform& f = lade();
        // The customer is typed and confirmed with Return, then one cable position of the case's
        // net is shown.
        gibEin(f.text(QStringLiteral("Text8")), c.kunde, Qt::Key_Return);
        z.Positionen[1] = position(QString(), 1, QStringLiteral("KAB-1"), 1, c.netto, 20);
        f.ZeigeArtikelPos();
        if (c.hinweis)
            dlg().erwarteMeldung(
                dialoge::Antwort::OK,
                QStringLiteral("Bei Aufträgen über 10.000 Euro muss in Österreich die UID-Nummer "
                               "des Kunden angebeben werden!"));
        dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
        // When the note comes, it is recorded before the print question, so each save adds one or
        // two dialogs.
        const size_t vorher = dlg().aufzeichnung().size();
        ASSERT_TRUE(speichern(f)) << c.netto;
        EXPECT_EQ(dlg().aufzeichnung().size() - vorher, c.hinweis ? 2u : 1u)
            << c.netto << " " << c.abgeschaltet;
        if (c.hinweis) {
            const SkriptDialoge::Aufruf h = dlg().aufzeichnung()[vorher];
            EXPECT_EQ(h.titel, "Hinweis");
            EXPECT_EQ(h.symbol, dialoge::Symbol::Information);
            EXPECT_TRUE(
                h.text.endsWith(QStringLiteral("Diese Meldung können Sie über das Menü 'Einstellungen' > "
                                               "'Grundeinstellungen' deaktivieren.")));
        }
        Zavevoz_Zavevozform::entlade();
    }

    // Positions only beyond slot 4: "Keine Artikelpositionen"; No stops before anything is written.
    const int zeilen = belegzeilen();
    const qint64 zaehler = zaehlerDatei(QStringLiteral("Angebot"));
    z.NeueBelegart = Angebot;
    Zavevoz_Zavevozform& f = lade();
    gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
    // Answering No returns false and leaves the editor on the Gesamtbetrag tab.
    z.Positionen[5] = position(QString(), 5, QStringLiteral("KAB-1"), 1, 10, 20);
    f.ZeigeArtikelPos();
    dlg().erwarteMeldung(
        dialoge::Antwort::Nein,
        QStringLiteral("Der Deduziz enthält keine Artikelpositionen. Möchten Sie trotzdem speichern?"));
    EXPECT_FALSE(speichern(f));
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Keine Artikelpositionen");
    EXPECT_EQ(f.reiter(), Zavevoz_Zavevozform::Gesamtbetrag);

    // No address at all: "Daten fehlen", the first tab and the customer pick dialog; nothing written.
    for (const char* n : {"Text4", "Text5", "Text6", "Text9", "Text23", "Text22", "Text21", "Text18"})
        f.text(QString::fromLatin1(n))->clear();
    int auswahl = 0;
    OeffnerErsatz kunden(OeffneKundenauswahl(), [&] { ++auswahl; });
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("keine Artikelpositionen"));
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Füllen Sie bitte die wichtigsten Kundendaten aus, oder wählen Sie  'Abbrechen'!"));
    EXPECT_FALSE(speichern(f));
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Daten fehlen");
    EXPECT_EQ(f.reiter(), Zavevoz_Zavevozform::Allgemein);
    EXPECT_EQ(auswahl, 1);
    EXPECT_EQ(belegzeilen(), zeilen);
    EXPECT_EQ(zaehlerDatei(QStringLiteral("Angebot")), zaehler);

    // Only a delivery Firma passes; a reminder date that is no date is a field check.
    f.text(QStringLiteral("Text23"))->setText(QStringLiteral("Baustelle Nord"));
    // Check4 ticked with 32.13.2025 in Text24 fails the field check. The message names the box and
    // its text, the Info tab is shown and nothing is stored.
    f.check(QStringLiteral("Check4"))->setChecked(true);
    f.text(QStringLiteral("Text24"))->setText(QStringLiteral("32.13.2025"));
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("keine Artikelpositionen"));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „2. Mahnung am“ steht kein gültiges Datum: „32.13.2025“."));
    EXPECT_FALSE(speichern(f));
    EXPECT_EQ(f.reiter(), Zavevoz_Zavevozform::Info);
    EXPECT_EQ(belegzeilen(), zeilen);

    // Reminders: the last one with a date sets the level.
    f.text(QStringLiteral("Text19"))->setText(QStringLiteral("01.02.2025"));
    f.text(QStringLiteral("Text24"))->setText(QStringLiteral("15.02.2025"));
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("keine Artikelpositionen"));
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
    ASSERT_TRUE(speichern(f));
    const auto b = gespeichert(feld(f, "Text15"));
    EXPECT_EQ(b->mahnstatus, 2);
    EXPECT_EQ(b->mahndatum2.deutsch(), "15.02.2025");
    EXPECT_TRUE(b->mahndatum3.istNull());
    EXPECT_EQ(b->Lieferfirma, "Baustelle Nord");
}

TEST_F(Speichern, EineAbgelehnteOffenePositionHaeltDasSpeichernAn) {
    Zavevoz_Zavevozform& f = neuerBeleg(Rechnung, false);
    // The cable typed into the entry area with quantity "viel" enables Command15. Saving first
    // takes over this open position, and its rejection stops the save: nothing is stored and the
    // entry stays.
    gibEin(f.text(QStringLiteral("Text34")), QStringLiteral("KAB-1"), Qt::Key_Return);
    gibEin(f.text(QStringLiteral("Text38")), QStringLiteral("viel"));
    ASSERT_TRUE(f.el<QPushButton>(QStringLiteral("Command15"))->isEnabled());
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("menge falsch"));
    EXPECT_FALSE(speichern(f));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(feld(f, "Text34"), "KAB-1") << "the typed position stays in the entry area";
    EXPECT_EQ(belegzeilen(), 0);

    // Corrected, the save takes it over first.
    gibEin(f.text(QStringLiteral("Text38")), QStringLiteral("3"));
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
    ASSERT_TRUE(speichern(f));
    // With quantity 3 the takeover succeeds, and the stored document has three positions.
    EXPECT_EQ(positionen(feld(f, "Text15")).size(), 3u);
}

TEST_F(Speichern, EinFehlschlagMittendrinLaesstAllesWieEsWar) {
    auto& z = zustand();
    z.WannLagerBuchung = BeiRechnung;
    // The turnover starts at 777, so any change by the failed save would show.
    SetzeKundenumsatz(QStringLiteral("10001"), 777);
    const QString kunden = datei(Dateien::Kunden);
    enum class Fehler { Gesperrt, Voll, Schreibgeschuetzt };
    for (Fehler fall : {Fehler::Gesperrt, Fehler::Voll, Fehler::Schreibgeschuetzt}) {
        SCOPED_TRACE(int(fall));
        Zavevoz_Zavevozform& f = neuerBeleg();
        const QString vorschau = feld(f, "Text15");
        const qint64 zaehler = zaehlerDatei(QStringLiteral("Rechnung"));
        const qint32 zaehlerImSpeicher = z.GeladeneNummernkreise[Rechnung + 1].nummer;

        // The customer file is the last one the save writes: the failure comes after number, stock and
        // document were written inside the transaction.
        std::optional<datenbank::Verbindung> sperre;
        if (fall == Fehler::Gesperrt) {
            datenbank::setzeWartezeit(50);
            sperre.emplace(OeffneDatenbank(Dateien::Kunden));
            sperre->fuehreAus(u"BEGIN EXCLUSIVE");
        } else {
            const int nummer = fall == Fehler::Voll ? ENOSPC : EACCES;
            const auto vorgang =
                fall == Fehler::Voll ? datenbank::Dateivorgang::Schreiben : datenbank::Dateivorgang::Anlegen;
            datenbank::setzeDateistoerung([=](datenbank::Dateivorgang v, const QString& pfad) {
                return v == vorgang && pfad.startsWith(kunden) ? nummer : 0;
            });
        }
        dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Lagerbuchung durchführen"));
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Der Deduziz wurde nicht gespeichert."));
        EXPECT_FALSE(speichern(f));
        // The faults are removed right after the failed save, so the retry below runs against a
        // working file.
        datenbank::setzeDateistoerung({});
        datenbank::setzeWartezeit(5000);
        sperre.reset();
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Deduziz nicht gespeichert");
        EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);
        // The message lists four things as unchanged, and each is then checked. No row exists, the
        // counter is the same in file and memory, the journal is empty, the stock is 4, the
        // turnover 777, the previewed number is kept and the positions are unbooked.
        EXPECT_TRUE(dlg().aufzeichnung().back().text.endsWith(
            QStringLiteral("Nummernkreis, Lagerbestand, Deduziz und Kundenumsatz sind unverändert.")));

        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(belegzeilen(), 0);
        EXPECT_EQ(zaehlerDatei(QStringLiteral("Rechnung")), zaehler);
        EXPECT_EQ(z.GeladeneNummernkreise[Rechnung + 1].nummer, zaehlerImSpeicher);
        EXPECT_TRUE(journal().isEmpty());
        EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 4);
        EXPECT_DOUBLE_EQ(umsatz(QStringLiteral("10001")), 777);
        EXPECT_EQ(feld(f, "Text15"), vorschau);
        EXPECT_FALSE(z.Positionen[1].aktiv.ja()) << "the positions stay unbooked";

        // Once the fault is gone the same save goes through, booking once.
        dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Lagerbuchung durchführen"));
        // The retry asks to book again and also warns about minimum stock. Three journal entries
        // and the stock of 2 show one booking.
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Mindestlagerbestand"));
        dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
        ASSERT_TRUE(speichern(f));
        EXPECT_EQ(feld(f, "Text15"), vorschau);
        EXPECT_EQ(journal().size(), 3);
        EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 2);
        EXPECT_NEAR(umsatz(QStringLiteral("10001")), 4250.21, 1e-9);

        // Back to the start for the next fault.
        Zavevoz_Zavevozform::entlade();
        {
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
            v.fuehreAus(u"DELETE FROM zavevoz");
            v.fuehreAus(u"DELETE FROM artikel");
        }
        {
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Lagerbewegungen);
            v.fuehreAus(u"DELETE FROM Buchungen");
        }
        {
            datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
            v.fuehreAus(u"UPDATE artikel SET bestand = 4 WHERE artikelnummer = 'WP-2201'");
            v.fuehreAus(u"UPDATE artikel SET bestand = 500 WHERE artikelnummer = 'KAB-1'");
        }
        SetzeKundenumsatz(QStringLiteral("10001"), 777);
    }
}

TEST_F(Speichern, RueckbuchungUndKrematoriumImRichtigenSchritt) {
    auto& z = zustand();
    z.WannLagerBuchung = BeiRechnung;
    z.KrematoriumAnbindung = 1;
    // The heat pump position is stored as already booked (aktiv = 1); the cable position is not.
    PositionSatz gebucht = position(QStringLiteral("RE-9"), 1, QStringLiteral("WP-2201"), 1, 2100, 20);
    gebucht.aktiv = 1;
    speichere({beleg(QStringLiteral("RE-9"), Rechnung)},
              {gebucht, position(QStringLiteral("RE-9"), 2, QStringLiteral("KAB-1"), 10, 1.84, 20)});
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-9"));
    // The job reference typed into Combo10 is what the write-back later sees as bestellreferenz.
    f.combo(QStringLiteral("Combo10"))->setzeText(QStringLiteral("K-2025-017"));

    // The booked heat pump removed: its book-back waits for the save.
    f.ListView1()->waehleZeile(0);  // the row of the heat pump, chosen
    ASSERT_EQ(f.ListView1()->text(0, QStringLiteral("ArtikelNr.")), "WP-2201");
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("rückgängig"));
    f.Command10_Click();

    // The write-back runs once the document is stored (stock, row, positions) and sees its number and job;
    // when it fails, the stored document stays and the message says that only the link is missing.
    QStringList gesehen;
    bool scheitern = true;
    // The replaced write-back records number|reference and checks that the row and both bookings
    // already exist. While scheitern is set, it throws a locked-file error.
    OeffnerErsatz krematorium(SchreibeKrematoriumZurueck(), [&] {
        const ZavevozSatz& b = zustand().GeladeneAuftraege[100000];
        gesehen << b.auftragsnummer + u'|' + b.bestellreferenz;
        EXPECT_EQ(gespeichert(QStringLiteral("RE-9"))->bestellreferenz, "K-2025-017") << "stored first";
        EXPECT_EQ(journal().size(), 2) << "stock booked first";
        if (scheitern)
            throw datenbank::Fehler(datenbank::Fehlerart::Gesperrt, QStringLiteral("Krematorium_Zavevoz.mdb"),
                                    QStringLiteral("Die Datenbank Krematorium_Zavevoz.mdb ist gesperrt."));
    });
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Lagerbuchung durchführen"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Krematorium_Zavevoz.mdb ist gesperrt"));
    // The save still returns true. The failed write-back only reports, under the title
    // "Krematorium", that the link is missing.
    ASSERT_TRUE(speichern(f));
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Krematorium");
    EXPECT_TRUE(dlg().aufzeichnung().back().text.contains(
        QStringLiteral("Der Deduziz RE-9 wurde gespeichert; nur die Verknüpfung mit dem Krematoriumsauftrag "
                       "fehlt.")));
    // The removed heat pump is booked back (+1, stock 4 to 5) and the unbooked cable is sold
    // (−10). Only the cable remains as a position.
    EXPECT_EQ(journal(),
              QStringList({"Artikelposition aus Rechnung entfernt|WP-2201|1", "Verkauf|KAB-1|-10"}));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("WP-2201")), 5);
    EXPECT_EQ(positionen(QStringLiteral("RE-9")).size(), 1u);

    // Saved again once the file can be written: the job learns the number; nothing is booked twice.
    scheitern = false;
    Zavevoz_Zavevozform::entlade();
    Zavevoz_Zavevozform& wieder = bearbeite(QStringLiteral("RE-9"));
    ASSERT_TRUE(speichern(wieder));
    EXPECT_EQ(gesehen, QStringList({"RE-9|K-2025-017", "RE-9|K-2025-017"}));
    EXPECT_EQ(journal().size(), 2);

    // Without the link, or without a job, nothing is written back.
    Zavevoz_Zavevozform::entlade();
    z.KrematoriumAnbindung = 0;
    Zavevoz_Zavevozform& g = bearbeite(QStringLiteral("RE-9"));
    ASSERT_TRUE(speichern(g));
    EXPECT_EQ(gesehen.size(), 2);
}

TEST_F(Speichern, NummerSteuerstatusUndAbschlagNimmtDasFensterNichtAn) {
    // A customer without taxable turnover: "steuerbare Umsätze" shows it and takes no click or key; the
    // document is stored without VAT, its gross the net.
    KundeSatz ig = kunde(QStringLiteral("30003"), false);
    ig.land = QStringLiteral("Deutschland");
    speichereKunden({ig});
    Zavevoz_Zavevozform& f = neuerBeleg(Rechnung, false);
    gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("30003"), Qt::Key_Return);
    // Check6 follows the customer: unticked and disabled. Neither a click nor Space ticks it, and
    // the stored row has no VAT, its gross equal to its net.
    QCheckBox* steuerbar = f.check(QStringLiteral("Check6"));
    EXPECT_FALSE(steuerbar->isChecked());
    EXPECT_FALSE(steuerbar->isEnabled());
    steuerbar->click();
    taste(steuerbar, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(steuerbar->isChecked());
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
    ASSERT_TRUE(speichern(f));
    const QString nummer = feld(f, "Text15");
    const auto b = gespeichert(nummer);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->steuerbar.ja());
    EXPECT_DOUBLE_EQ(ZahlVon(b->bruttobetrag), ZahlVon(b->nettobetrag));

    // The stored document's number and its cash receipts take no typing: the save stores the one document.
    Zavevoz_Zavevozform::entlade();
    Zavevoz_Zavevozform& g = bearbeite(nummer);
    // Text15 and Text49 are read-only, so End followed by typing "9" leaves each text as it was.
    // The save then keeps one row with an abschlag of 0.
    for (const char* name : {"Text15", "Text49"}) {
        QLineEdit* box = g.text(QString::fromLatin1(name));
        const QString vorher = box->text();
        EXPECT_TRUE(box->isReadOnly()) << name;
        box->setFocus();
        taste(box, Qt::Key_End);
        tippe(box, QStringLiteral("9"));
        EXPECT_EQ(box->text(), vorher) << name;
    }
    ASSERT_TRUE(speichern(g));
    EXPECT_EQ(belegzeilen(), 1);
    EXPECT_DOUBLE_EQ(ZahlVon(gespeichert(nummer)->abschlag), 0);
}

TEST_F(Speichern, OhneHauptleistungenKeinRabatt) {
    // A discount on the articles; the articles removed, only the shipping left: the discount is no longer
    // shown, stored or counted.
    Zavevoz_Zavevozform& f = neuerBeleg();
    // Entering 100 in Text29 on the Gesamtbetrag tab and leaving the box gives 4.146,0000 in
    // Text33, the articles' 4246 less 100.
    f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag);
    QLineEdit* betrag = f.text(QStringLiteral("Text29"));
    gibEin(betrag, QStringLiteral("100"));
    verlasse(betrag);
    EXPECT_EQ(feld(f, "Text33"), "4.146,0000");
    f.waehleReiter(Zavevoz_Zavevozform::Positionen);
    for (const char* artikel : {"WP-2201", "KAB-1"}) {
        // The row is found by its article number, selected and removed through Command10. A result
        // of −1 fails the ASSERT instead of clicking the wrong row.
        const int zeile = [&] {
            for (int i = 0; i < f.ListView1()->zeilen(); ++i)
                if (f.ListView1()->text(i, QStringLiteral("ArtikelNr.")) == QString::fromLatin1(artikel))
                    return i;
            return -1;
        }();
        ASSERT_GE(zeile, 0) << artikel;
        f.ListView1()->waehleZeile(zeile);
        klicke(f, "Command10");
    }
    // Only the shipping row remains, and Text29, Text27 and Text33 all drop to 0,0000.
    EXPECT_EQ(f.ListView1()->zeilen(), 1);
    EXPECT_EQ(feld(f, "Text29"), "0,0000");
    EXPECT_EQ(feld(f, "Text27"), "0,0000");
    EXPECT_EQ(feld(f, "Text33"), "0,0000");
    EXPECT_EQ(feld(f, "Text32"), "5,0500") << "4,21 shipping and 0,84 VAT, nothing taken off";
    dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
    ASSERT_TRUE(speichern(f));
    const auto b = gespeichert(feld(f, "Text15"));
    ASSERT_TRUE(b);
    // The stored discount is 0 and the gross is 5,05, that is 4,21 + 0,84.
    EXPECT_DOUBLE_EQ(ZahlVon(b->rabatt), 0);
    EXPECT_DOUBLE_EQ(ZahlVon(b->bruttobetrag), 5.05);
}

TEST_F(Speichern, BelegEinesGeloeschtenKundenBehaeltSeineUid) {
    // The customer 30003 was deleted; his documents keep his number and the VAT number they were saved with.
    ZavevozSatz mit = beleg(QStringLiteral("RE-8"), Rechnung, QStringLiteral("30003"));
    mit.steuerbar = 0;
    mit.uid = QStringLiteral("DE123456789");
    ZavevozSatz ohne = beleg(QStringLiteral("RE-9"), Rechnung, QStringLiteral("30003"));
    ohne.steuerbar = 0;
    speichere({mit, ohne}, {position(QStringLiteral("RE-8"), 1, QStringLiteral("KAB-1"), 1, 12000, 20),
                            position(QStringLiteral("RE-9"), 1, QStringLiteral("KAB-1"), 1, 12000, 20)});
    // Reads the uid column straight from the database file through the sqlcipher shell, so the
    // stored value is checked rather than the form's.
    const auto uid = [](const QString& nummer) {
        const Schalenergebnis e = FuehreSqlcipherAus(
            Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
            QStringLiteral("SELECT uid FROM zavevoz WHERE auftragsnummer = '%1';").arg(nummer));
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    };

    // Above 10.000 net the note asks only where the document has no VAT number.
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-8"));
    ASSERT_TRUE(speichern(f));
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(uid(QStringLiteral("RE-8")), "DE123456789");
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).empty());

    // RE-9 has no VAT number, so the note comes and its uid stays empty after the save.
    // alleVerbraucht confirms that the scripted note was used.
    Zavevoz_Zavevozform& g = bearbeite(QStringLiteral("RE-9"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("UID-Nummer des Kunden"));
    ASSERT_TRUE(speichern(g));
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(uid(QStringLiteral("RE-9")), "");
    EXPECT_TRUE(dlg().alleVerbraucht());

    // Taken over to a customer that is stored, the document takes his VAT number.
    Zavevoz_Zavevozform& h = bearbeite(QStringLiteral("RE-8"));
    gibEin(h.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
    ASSERT_TRUE(speichern(h));
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(uid(QStringLiteral("RE-8")), "ATU12345678");
}
