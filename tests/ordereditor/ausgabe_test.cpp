// The output actions of the order editor ("Druck / Email", "Vorschau", "Instant Lieferschein") with their
// short save, and the small buttons beside the free fields.
#include <QRegularExpression>
#include <QToolButton>

#include <memory>
#include <string_view>

#include "platform/system.h"
#include "speichertest.h"
#include "support/fenstersystem.h"

namespace {

// The fixture swaps the output opener and the print-form opener for recorders. Each call is pushed
// onto aufrufe_ together with the global state at that moment, so tests can check what an action
// handed over without any real output happening.
class Ausgabe : public SpeicherTest {
  protected:
    struct Aufruf {
        QString kreis, nummer;
        qint16 modus = 99, kopien = 0, sofortLieferschein = 0;
        qint16 art = -1;  // kind of the working document
    };
    void SetUp() override {
        SpeicherTest::SetUp();
        ausgabe_ = std::make_unique<OeffnerErsatz<std::remove_reference_t<decltype(GibZavevozAus())>>>(
            GibZavevozAus(), [this](NummernkreisSatz& k, QString& nummer, qint16& modus, qint16& kopien) {
                aufrufe_.push_back({k.bezeichnung, nummer, modus, kopien, zustand().SofortLieferschein,
                                    zustand().GeladeneAuftraege[100000].art});
                modus = KeineAusgabe;
            });
        druckform_ = std::make_unique<OeffnerErsatz<std::remove_reference_t<decltype(OeffneDruckform())>>>(
            OeffneDruckform(), [this] {
                const auto& z = zustand();
                aufrufe_.push_back({QStringLiteral("Druckform"), z.GewaehlteZavevozsnummer,
                                    z.AktuellerAusgabemodus, 0, z.SofortLieferschein,
                                    z.GeladeneAuftraege[100000].art});
            });
    }
    void TearDown() override {
        // The recorders are dropped before the base fixture tears down, while the state their
        // lambdas read through zustand() still exists.
        ausgabe_.reset();
        druckform_.reset();
        SpeicherTest::TearDown();
    }
    static QString historie(Zavevoz_Zavevozform& f) {
        return Zavevoz_Zavevozform::feldtext(f.textbox(QStringLiteral("RichTextBox2")));
    }

    std::vector<Aufruf> aufrufe_;
    std::unique_ptr<OeffnerErsatz<std::remove_reference_t<decltype(GibZavevozAus())>>> ausgabe_;
    std::unique_ptr<OeffnerErsatz<std::remove_reference_t<decltype(OeffneDruckform())>>> druckform_;
};

// Matches a date as dd.mm.yyyy with an optional time. It is spliced into anchored history patterns
// through arg().
const QString Zeitpunkt = QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}( \\d\\d:\\d\\d:\\d\\d)?");

}  // namespace

TEST_F(Ausgabe, VorschauNummeriertSpeichertUndLaesstDenEditorOffen) {
    auto& z = zustand();
    // Stock is booked at invoicing. The preview must still leave the positions unbooked and the
    // journal empty, while the later save books them.
    z.WannLagerBuchung = BeiRechnung;
    const QString nummer = ersteNummer(Rechnung);
    // The counter is read before the document is created, so the checks can show that exactly one
    // number was drawn.
    const qint64 zaehler = zaehlerDatei(QStringLiteral("Rechnung"));
    Zavevoz_Zavevozform& f = neuerBeleg();
    klicke(f, "Command21");

    ASSERT_EQ(aufrufe_.size(), 1u);
    EXPECT_EQ(aufrufe_[0].kreis, "Rechnung");
    EXPECT_EQ(aufrufe_[0].nummer, nummer);
    EXPECT_EQ(aufrufe_[0].modus, Vorschau);
    EXPECT_EQ(aufrufe_[0].kopien, 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.combo(QStringLiteral("Combo1"))->isEnabled()) << "the numbered document keeps its kind";
    EXPECT_EQ(z.DatensatzBearbeiten, 1);
    EXPECT_EQ(z.GewaehlteZavevozsnummer, nummer);

    // Stored with the two history lines, its positions not booked, no question asked.
    const auto b = gespeichert(nummer);
    ASSERT_TRUE(b);
    // The pattern is anchored, so the history holds exactly the creation line and one print line,
    // separated by CRLF.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^Deduziz erstellt am %1\r\nDeduziz gedruckt am %1$").arg(Zeitpunkt))
                    .match(b->beleghistory)
                    .hasMatch())
        << b->beleghistory.toStdString();
    EXPECT_EQ(historie(f), b->beleghistory);
    for (const PositionSatz& p : positionen(nummer)) EXPECT_FALSE(p.aktiv.ja());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(zaehlerDatei(QStringLiteral("Rechnung")), zaehler + 1);
    EXPECT_TRUE(dlg().aufzeichnung().empty());

    // Again: one more output line, same number. Then "Speichern" keeps the number, books the stock and asks
    // no print question.
    klicke(f, "Command21");
    EXPECT_EQ(aufrufe_.at(1).nummer, nummer);
    EXPECT_EQ(gespeichert(nummer)->beleghistory.count(QStringLiteral("gedruckt am")), 2);
    // Answers are queued before saving: Yes to the stock-booking question, then OK to the
    // minimum-stock notice. The save then books three journal entries without drawing another
    // number.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Lagerbuchung"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Mindestlagerbestand"));
    ASSERT_TRUE(speichern(f));
    EXPECT_EQ(belegzeilen(), 1);
    EXPECT_EQ(zaehlerDatei(QStringLiteral("Rechnung")), zaehler + 1);
    EXPECT_EQ(journal().size(), 3);
}

TEST_F(Ausgabe, DruckEmailAufGespeichertemBelegNurDieAusgabezeile) {
    speichere({beleg(QStringLiteral("RE-7"), Rechnung)},
              {position(QStringLiteral("RE-7"), 1, QStringLiteral("KAB-1"), 10, 2, 20)});
    const qint64 zaehler = zaehlerDatei(QStringLiteral("Rechnung"));
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-7"));
    klicke(f, "Command20");
    ASSERT_EQ(aufrufe_.size(), 1u);
    EXPECT_EQ(aufrufe_[0].kreis, "Druckform");
    EXPECT_EQ(aufrufe_[0].nummer, "RE-7");
    EXPECT_EQ(aufrufe_[0].modus, KeineAusgabe);
    EXPECT_EQ(aufrufe_[0].sofortLieferschein, 0);
    EXPECT_FALSE(f.isVisible()) << "the editor closes after the dialog";
    const QString h = gespeichert(QStringLiteral("RE-7"))->beleghistory;
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^Deduziz erstellt am 03.03.2025 09:30:00\r\nDeduziz gedruckt am %1$")
                        .arg(Zeitpunkt))
                    .match(h)
                    .hasMatch())
        << h.toStdString();
    EXPECT_EQ(zaehlerDatei(QStringLiteral("Rechnung")), zaehler);
}

// The button clicked again as the delivery-address question closes lands in the pause after the question:
// that click, a key and the close box belong to the pause. One document, one number drawn, the question asked
// once, one output.
TEST_F(Ausgabe, ZweiterKlickInDerPauseNachDerLieferadressfrage) {
    // Each case runs a new delivery note with no delivery address. The button is clicked, and a
    // key and the close box are used while the question is open, then the button is clicked again
    // after it closes. All of this must add up to one stored document, one drawn number, one
    // question and at most one output.
    auto& z = zustand();
    struct Fall {
        const char* knopf;
        const char* ausgabe;  // the output opened ("" none)
    };
    for (const Fall& c :
         {Fall{"Command1", ""}, Fall{"Command20", "Druckform"}, Fall{"Command21", "Lieferschein"}}) {
        SCOPED_TRACE(c.knopf);
        aufrufe_.clear();
        // Each case starts a fresh document, so the editing flag left by the previous case is
        // cleared.
        z.DatensatzBearbeiten = 0;
        const qint64 zaehler = zaehlerDatei(QStringLiteral("Lieferschein"));
        const int zeilen = belegzeilen();
        Zavevoz_Zavevozform& f = neuerBeleg(Lieferschein, false);
        auto* knopf = f.el<QAbstractButton>(QString::fromLatin1(c.knopf));
        const size_t vorher = dlg().aufzeichnung().size();
        dlg().waehrendMeldung(QStringLiteral("keine Lieferadresse"), [&] {
            fenstersystem::klicke(knopf);
            fenstersystem::taste(&f, Qt::Key_Return);
            fenstersystem::schliessfeld(&f);
        });
        // The delivery-address question is answered No. Command1 additionally asks whether to
        // print, which is also declined, so it opens no output.
        dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("keine Lieferadresse"));
        if (std::string_view(c.knopf) == "Command1")
            dlg().erwarteMeldung(dialoge::Antwort::Nein, QStringLiteral("gedruckt"));
        fenstersystem::klicke(knopf);
        // Queued input is delivered and the event loop drained several times, so any deferred
        // clicks or keys would have run before the counts are taken.
        fenstersystem::liefere();
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();

        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        int fragen = 0;
        // Only messages recorded during this case are counted, starting from the size noted before
        // the first click.
        for (size_t i = vorher; i < dlg().aufzeichnung().size(); ++i)
            fragen += dlg().aufzeichnung()[i].text.contains(QStringLiteral("keine Lieferadresse")) ? 1 : 0;
        EXPECT_EQ(fragen, 1) << "the question asked once";
        EXPECT_EQ(belegzeilen(), zeilen + 1) << "one document stored";
        EXPECT_EQ(zaehlerDatei(QStringLiteral("Lieferschein")), zaehler + 1) << "one number drawn";
        // An empty ausgabe string marks a case that expects no recorded output.
        EXPECT_EQ(aufrufe_.size(), *c.ausgabe ? 1u : 0u) << "one output";
        if (*c.ausgabe) {
            EXPECT_EQ(aufrufe_.at(0).kreis, QString::fromLatin1(c.ausgabe));
        }
        Zavevoz_Zavevozform::entlade();
    }
}

TEST_F(Ausgabe, LieferadresseFragenUndInstantLieferschein) {
    auto& z = zustand();
    // "Druck / Email" on a delivery note without delivery street and addition asks; Yes copies.
    Zavevoz_Zavevozform& f = neuerBeleg(Lieferschein, false);
    // Yes copies the invoice street into the delivery street of the stored note.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("keine Lieferadresse"));
    klicke(f, "Command20");
    EXPECT_EQ(gespeichert(aufrufe_.at(0).nummer)->lieferstrasse, "Hauptstraße 12");
    Zavevoz_Zavevozform::entlade();
    z.DatensatzBearbeiten = 0;  // as the caller leaves it

    // "Instant Lieferschein" on a new invoice never asks and delivers to the address typed into the window;
    // the dialog sees a delivery note request and the reopened, stored invoice.
    Zavevoz_Zavevozform& g = neuerBeleg(Rechnung, false);
    // These boxes hold the delivery firm, street, postal code and city, as the stored fields
    // checked below show.
    gibEin(g.text(QStringLiteral("Text23")), QStringLiteral("Baustelle Nord"));
    gibEin(g.text(QStringLiteral("Text18")), QStringLiteral("Industriestraße 99"));
    gibEin(g.text(QStringLiteral("Text17")), QStringLiteral("4020"));
    gibEin(g.text(QStringLiteral("Text3")), QStringLiteral("Linz"));
    klicke(g, "Command25");
    // The second recorded call belongs to this invoice; the first came from the delivery note
    // above.
    ASSERT_EQ(aufrufe_.size(), 2u);
    EXPECT_EQ(aufrufe_[1].kreis, "Druckform");
    // The instant flag is set only while the print form runs and is back to 0 afterwards.
    EXPECT_EQ(aufrufe_[1].sofortLieferschein, 1);
    EXPECT_EQ(aufrufe_[1].modus, KeineAusgabe);
    EXPECT_EQ(aufrufe_[1].art, Rechnung) << "the stored kind stays";
    EXPECT_EQ(z.SofortLieferschein, 0);
    const auto b = gespeichert(aufrufe_[1].nummer);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Lieferfirma, "Baustelle Nord");
    EXPECT_EQ(b->lieferstrasse, "Industriestraße 99");
    EXPECT_EQ(b->Lieferpostleitzahl, "4020");
    EXPECT_EQ(b->lieferort, "Linz");
    EXPECT_EQ(b->strasse, "Hauptstraße 12") << "the invoice address stays the invoice address";
    EXPECT_FALSE(g.isVisible());
    // The single recorded message is the delivery note's question from the first part.
    EXPECT_TRUE(dlg().aufzeichnung().size() == 1u) << "only the delivery note's question";
    Zavevoz_Zavevozform::entlade();
    z.DatensatzBearbeiten = 0;

    // Empty delivery boxes (a country alone is no address) get the invoice address, without a question.
    Zavevoz_Zavevozform& h = neuerBeleg(Rechnung, false);
    // A country alone is not a delivery address, so the invoice firm, street and city are copied
    // over.
    gibEin(h.text(QStringLiteral("Text1")), QStringLiteral("Österreich"));
    klicke(h, "Command25");
    ASSERT_EQ(aufrufe_.size(), 3u);
    const auto c = gespeichert(aufrufe_[2].nummer);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Lieferfirma, "Müller & Söhne GmbH");
    EXPECT_EQ(c->lieferstrasse, "Hauptstraße 12");
    EXPECT_EQ(c->lieferort, "Wien");
    EXPECT_TRUE(dlg().aufzeichnung().size() == 1u);
}

TEST_F(Ausgabe, InstantLieferscheinEinerUmwandlungOeffnetDenGespeichertenBeleg) {
    auto& z = zustand();
    speichere({beleg(QStringLiteral("AN-3"), Angebot)},
              {position(QStringLiteral("AN-3"), 1, QStringLiteral("KAB-1"), 10, 2, 20)});
    // This state makes the editor open as a conversion of offer AN-3 into an invoice.
    z.BelegKopieren = 1;
    z.WeiterfuehrenVon = QStringLiteral("AN-3");
    z.WeiterfuehrenZuBelegart = Rechnung;
    z.GewaehlteZavevozsnummer = QStringLiteral("AN-3");
    Zavevoz_Zavevozform& f = lade();
    // The opening's conversion lines stay below the creation line.
    klicke(f, "Command25");
    // The conversion is stored under a new invoice number, and the editor switches to editing that
    // stored document. That leaves two rows: the offer and the invoice.
    ASSERT_EQ(aufrufe_.size(), 1u);
    const QString nummer = aufrufe_[0].nummer;
    EXPECT_TRUE(nummer.startsWith(QStringLiteral("RE")));
    EXPECT_EQ(f.eroeffnung().modus, Bearbeiten);
    const QString h = gespeichert(nummer)->beleghistory;
    EXPECT_TRUE(h.startsWith(QStringLiteral("Deduziz erstellt am "))) << h.toStdString();
    EXPECT_EQ(h.count(QStringLiteral("per 'Beleg duplizieren' erstellt am")), 1);
    // The continuation line sits between the creation line and the print line.
    EXPECT_TRUE(h.contains(QStringLiteral("\r\nBeleg weitergeführt von AN-3\r\nDeduziz gedruckt am")));
    EXPECT_EQ(belegzeilen(), 2);
}

TEST_F(Ausgabe, LeerenUndFreifeldOeffnen) {
    QStringList geoeffnet;
    // Opened targets are recorded instead of launched. The previous opener is kept and restored
    // once the link cases are done.
    auto vorher = systemdienste::setzeOeffner(std::make_unique<Oeffnungsaufzeichnung>(geoeffnet, true));
    Zavevoz_Zavevozform& f = neuerBeleg(Rechnung, false);
    f.text(QStringLiteral("Text2"))->setText(QStringLiteral("Projekt Nord"));
    f.text(QStringLiteral("Text13"))->setText(QStringLiteral("+43 1 234567"));
    // These two buttons blank their free fields to a single space, not to an empty string.
    klicke(f, "Command22");
    klicke(f, "Command24");
    EXPECT_EQ(feld(f, "Text2"), " ");
    EXPECT_EQ(feld(f, "Text13"), " ");

    const std::pair<const char*, const char*> faelle[] = {
        {"https://www.post.at/sv/sendungssuche?snr=1234", "https://www.post.at/sv/sendungssuche?snr=1234"},
        {"www.dhl.at", "https://www.dhl.at"},
        {"mailto:versand@mueller.at", "mailto:versand@mueller.at"},
        {"", nullptr},
        {"JJD000390007", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"C:\\Windows\\system32\\cmd.exe", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const auto& [text, erwartet] : faelle) {
        geoeffnet.clear();
        f.text(QStringLiteral("Text14"))->setText(QString::fromUtf8(text));
        klicke(f, "Command23");
        EXPECT_EQ(geoeffnet, erwartet ? QStringList{QString::fromUtf8(erwartet)} : QStringList()) << text;
    }
    // A mail link that would hand the mail program a file as its attachment is refused, and told.
    geoeffnet.clear();
    f.text(QStringLiteral("Text14"))->setText(QStringLiteral("mailto:kunde@firma.at?attach=/etc/passwd"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "nicht \"attach\"");
    klicke(f, "Command23");
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_TRUE(dlg().alleVerbraucht());
    systemdienste::setzeOeffner(std::move(vorher));

    // The blanks are stored, and a later customer take-over leaves the fields as they are.
    klicke(f, "Command21");
    EXPECT_EQ(gespeichert(aufrufe_.at(0).nummer)->freifeld1, " ");
    EXPECT_EQ(gespeichert(aufrufe_.at(0).nummer)->freifeld3, " ");
    gibEin(f.text(QStringLiteral("Text8")), QStringLiteral("10001"), Qt::Key_Return);
    EXPECT_EQ(feld(f, "Text2"), " ");
}

TEST_F(Ausgabe, NachDerVorschauGiltDerBelegAlsGespeichert) {
    auto& z = zustand();
    // With this setting the payment buttons depend on a cash receipt. They run against the number
    // the preview stored.
    z.Belegerteilungspflicht = Wahr;
    Zavevoz_Zavevozform& f = neuerBeleg();
    klicke(f, "Command21");
    const QString nummer = aufrufe_.at(0).nummer;
    f.waehleReiter(Zavevoz_Zavevozform::Info);

    // The payment buttons work on the stored document: "Barzahlung" offers its cash receipt; "Rechnung wurde
    // bezahlt" refuses only because no receipt covers it yet.
    QString barbeleg = QStringLiteral("-");
    // The cash-receipt dialog is replaced by a recorder that captures the number handed to it.
    OeffnerErsatz dialog(OeffneBarbeleg(), [&] { barbeleg = z.BarbelegZavevozsnummer; });
    klicke(f, "Command29");
    EXPECT_EQ(barbeleg, nummer);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Archivierung erst nach erfolgter"));
    klicke(f, "Command30");
    EXPECT_EQ(dlg().aufzeichnung().back().text,
              "Archivierung erst nach erfolgter Bar-Belegerteilung möglich!");

    // The reminder boxes the write filled with the zero time count as empty: leaving one says nothing, and
    // the next write stores no reminder.
    f.check(QStringLiteral("Check4"))->click();
    QLineEdit* mahnung = f.text(QStringLiteral("Text24"));
    EXPECT_EQ(mahnung->text(), "00:00:00");
    mahnung->setFocus();
    // The focus-in event is sent explicitly before leaving the field, so the leave handler sees a
    // full enter-and-leave cycle.
    QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(mahnung, &hinein);
    verlasse(mahnung);
    // Only the archiving message has been recorded so far. The zero time is treated as empty and
    // leaving the field raises no date error.
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u) << "no \"mahndatum falsch\"";
    klicke(f, "Command21");
    EXPECT_TRUE(gespeichert(nummer)->mahndatum2.istNull());
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u);

    // Closed (everything is stored, so nothing asks): the next opening finds no hand-over value of this
    // editing.
    klicke(f, "Command3");
    EXPECT_FALSE(f.isVisible());
    Zavevoz_Zavevozform::entlade();
    EXPECT_EQ(z.DatensatzBearbeiten, 0);
    EXPECT_TRUE(z.GewaehlteZavevozsnummer.isEmpty());
    EXPECT_EQ(z.NeueBelegart, 0);
}

TEST_F(Ausgabe, EinFehlschlagNenntNurWasDieAusgabeGeschriebenHaette) {
    speichere({beleg(QStringLiteral("RE-7"), Rechnung)},
              {position(QStringLiteral("RE-7"), 1, QStringLiteral("KAB-1"), 10, 2, 20)});
    Zavevoz_Zavevozform& f = bearbeite(QStringLiteral("RE-7"));
    // A short wait time makes the write fail fast against the exclusive lock held by the second
    // connection. The lock is rolled back, and the wait is raised again after the block.
    datenbank::setzeWartezeit(50);
    {
        datenbank::Verbindung anderer = OeffneDatenbank(Dateien::Zavevoz);
        anderer.fuehreAus(u"BEGIN EXCLUSIVE");
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Der Deduziz wurde nicht gespeichert."));
        klicke(f, "Command21");
        anderer.fuehreAus(u"ROLLBACK");
    }
    datenbank::setzeWartezeit(5000);
    // A failed write must not open the preview. The message reports that the stored document is
    // unchanged.
    EXPECT_TRUE(aufrufe_.empty()) << "no preview of a document not stored";
    EXPECT_TRUE(dlg().aufzeichnung().back().text.endsWith(
        QStringLiteral("Der Deduziz wurde nicht gespeichert. Der gespeicherte Deduziz ist unverändert.")))
        << dlg().aufzeichnung().back().text.toStdString();
}
