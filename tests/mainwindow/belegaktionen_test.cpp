// The document actions, the cash-receipt button and the mail-program button of the main window, with the
// windows they open replaced by recorders of the hand-over values.
#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

#include "core/fenster.h"
#include "datastore/belege.h"
#include "hauptformfixture.h"
#include "platform/eingabesperre.h"
#include "platform/programmstart.h"
#include "platform/system.h"
#include "register/barbeleg.h"
#include "support/fenstersystem.h"

using namespace hauptformtest;

namespace {

// The hand-over values an opened window saw.
struct Uebergabe {
    QString beleg;
    qint16 bearbeiten = 0, kopieren = 0, neueArt = 0, statusReiter = 0, zuArt = 0, ausgabemodus = 0;
    QString von, kundeFuerNeu, formular;
    ZavevozSatz arbeitsbeleg;
    int positionen = 0;
    qint16 zusammenfuehrung = 0;
    // Snapshot of the shared-state values an opened window reads, taken inside a replaced opener
    // so it shows them at the moment the window opens.
    static Uebergabe jetzt() {
        const auto& z = zustand();
        return {z.GewaehlteZavevozsnummer,
                z.DatensatzBearbeiten,
                z.BelegKopieren,
                z.NeueBelegart,
                z.StatusReiterOeffnen,
                z.WeiterfuehrenZuBelegart,
                z.AktuellerAusgabemodus,
                z.WeiterfuehrenVon,
                z.KundennummerFuerNeuenBeleg,
                z.GewaehltesFormular,
                z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg],
                z.AnzahlPositionen,
                z.ZusammenfuehrungPositionszaehler};
    }
};

// Loads one document from the store into the working slot and returns it; the shared working slot
// is overwritten as a side effect.
ZavevozSatz gespeichert(const QString& nummer) {
    LadeAuftraege(Belegfilter(), nummer);
    return zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
}

}  // namespace

class BelegaktionenTest : public HauptformFixture {
  protected:
    // Replaces the editor, print form and output openers by recorders, makes URL openings append
    // to geoeffnet, names the number ranges and stores RE-1 with two positions, AN-2 with one and
    // RE-3 with none.
    void SetUp() override {
        HauptformFixture::SetUp();
        editor_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(
            OeffneZavevozform(), [this] { editor.push_back(Uebergabe::jetzt()); });
        druckform_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(
            OeffneDruckform(), [this] { druckform.push_back(Uebergabe::jetzt()); });
        // The output recorder also checks what the caller hands over: the selected number, mode 0
        // and one copy.
        ausgabe_ =
            std::make_unique<OeffnerErsatz<Oeffner<void(NummernkreisSatz&, QString&, qint16&, qint16&)>>>(
                GibZavevozAus(),
                [this](NummernkreisSatz& kreis, QString& nummer, qint16& modus, qint16& kopien) {
                    ausgaben.push_back(Uebergabe::jetzt());
                    ausgabeKreis = kreis.bezeichnung;
                    EXPECT_EQ(nummer, zustand().GewaehlteZavevozsnummer);
                    EXPECT_EQ(modus, 0);
                    EXPECT_EQ(kopien, 1);
                });
        systemdienste::setzeOeffner(std::make_unique<Oeffnungen>(geoeffnet));
        auto& kreise = zustand().GeladeneNummernkreise;
        // Ranges are filled at art + 1, so the range a kind uses carries that kind's name and
        // ausgabeKreis can be compared with "Angebot" or "Lieferschein".
        for (qint16 art = 0; art < BelegartAnzahl; ++art) kreise[art + 1].bezeichnung = Belegartname(art);
        speichereBelege({beleg("RE-1", Rechnung, 1), beleg("AN-2", Angebot, 2), beleg("RE-3", Rechnung, 3)},
                        {position("RE-1", 1, "A-1"), position("RE-1", 2, "A-2"), position("AN-2", 1, "B-1")});
        fenster().AktualisiereListe();
    }
    void TearDown() override {
        // The replacements are released before the fixture's own teardown, while the vectors their
        // lambdas push into still exist; the URL opener is set to none.
        editor_.reset();
        druckform_.reset();
        ausgabe_.reset();
        systemdienste::setzeOeffner(nullptr);
        HauptformFixture::TearDown();
    }

    // Another workstation deletes a document the list still shows.
    static void loescheAnderswo(const QString& nummer) {
        // Opens its own connection to the document store and deletes the row there, outside the
        // main window.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"DELETE FROM zavevoz WHERE auftragsnummer = ?", {nummer});
    }
    // Column 3 holds the document numbers; taking the first three leaves out the list's totals
    // row.
    QStringList belegnummern() { return spalte(3).mid(0, 3); }

    std::vector<Uebergabe> editor, druckform, ausgaben;
    QString ausgabeKreis;
    QStringList geoeffnet;
    std::unique_ptr<OeffnerErsatz<Oeffner<void()>>> editor_, druckform_;
    std::unique_ptr<OeffnerErsatz<Oeffner<void(NummernkreisSatz&, QString&, qint16&, qint16&)>>> ausgabe_;
};

// Menu entries 1, 2 and 9 open the editor to edit, to copy and on the status tab; after the editor
// returns, these flags and the selection are cleared again.
TEST_F(BelegaktionenTest, EditorEintraegeSetzenUndLoeschenDieUebergabe) {
    auto& z = zustand();
    struct Fall {
        int index;
        qint16 bearbeiten, kopieren, statusReiter;
    };
    for (const Fall& f : {Fall{1, 1, 0, 0}, Fall{2, 0, 1, 0}, Fall{9, 1, 0, 1}}) {
        waehleBeleg(QStringLiteral("RE-1"));
        editor.clear();
        // Enabled by hand so the trigger reaches the handler whatever state the entry was left in.
        eintrag("auftragmenue", f.index)->setEnabled(true);
        eintrag("auftragmenue", f.index)->trigger();
        ASSERT_EQ(editor.size(), 1u) << f.index;
        EXPECT_EQ(editor[0].beleg, "RE-1");
        EXPECT_EQ(editor[0].bearbeiten, f.bearbeiten) << f.index;
        EXPECT_EQ(editor[0].kopieren, f.kopieren) << f.index;
        EXPECT_EQ(editor[0].statusReiter, f.statusReiter) << f.index;
        EXPECT_EQ(z.DatensatzBearbeiten, 0);
        EXPECT_EQ(z.BelegKopieren, 0);
        EXPECT_EQ(z.StatusReiterOeffnen, 0);
        EXPECT_EQ(z.GewaehlteZavevozsnummer, "") << "the selection ends with the entry";
    }
    // A new document keeps the kind and the customer preset of the shared state.
    z.NeueBelegart = Gutschrift;
    z.KundennummerFuerNeuenBeleg = QStringLiteral("10001");
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-1");
    editor.clear();
    eintrag("auftragmenue", 0)->trigger();
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor[0].beleg, "");
    EXPECT_EQ(editor[0].neueArt, Gutschrift);
    EXPECT_EQ(editor[0].kundeFuerNeu, "10001");
    EXPECT_EQ(eintrag("auftragmenue", 0)->shortcut(), QKeySequence("Ctrl+N"));
}

TEST_F(BelegaktionenTest, OhneAuswahlDieMeldungUndDieAnsichtBleibt) {
    // The view the entry was chosen in stays: "bearbeiten" afterwards still edits a customer.
    auto& z = zustand();
    z.AktuelleListenansicht = Kundenliste;
    // Each of these entries needs a document and shows one "Kein Deduziz ausgewählt!" note without
    // opening anything.
    for (int index : {1, 2, 5, 6, 7, 9, 11}) {
        dlg().erwarteMeldung(dialoge::Antwort::OK, "Kein Deduziz ausgewählt!");
        fenster().auftragmenue_Click(index);
        EXPECT_EQ(z.AktuelleListenansicht, Kundenliste) << index;
    }
    const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    ASSERT_EQ(meldungen.size(), 7u);
    EXPECT_EQ(meldungen[0].titel, "Hinweis");
    EXPECT_EQ(meldungen[0].symbol, dialoge::Symbol::Keins);
    EXPECT_TRUE(editor.empty());
    EXPECT_TRUE(druckform.empty());
    EXPECT_TRUE(ausgaben.empty());

    // Every entry runs the common steps: the documents view button is disabled, the sort box emptied.
    fenster().Combo3()->setzeText("Firma");
    fenster().auftragmenue_Click(3);
    EXPECT_FALSE(knopf("Command1")->isEnabled());
    EXPECT_EQ(fenster().Combo3()->text(), "");
    EXPECT_EQ(z.AktuelleListenansicht, Kundenliste) << "the view comes back after an entry that ran";

    // The conversion submenu checks too.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Kein Deduziz ausgewählt!");
    // The submenu's first conversion also refuses without a selection.
    eintrag("auftragsubmenue", 0)->trigger();
    EXPECT_TRUE(editor.empty());
}

TEST_F(BelegaktionenTest, JederWegInsEditorfensterSetztAlleUebergabewerte) {
    // What an earlier window left behind (an output action of the editor leaves "edit"; a merge, a copy, a
    // conversion or the status tab their values) never decides how the editor opens next.
    auto& z = zustand();
    // Leftovers an earlier editor, merge, copy, conversion or status-tab opening may leave in
    // shared state; they are set again before every case.
    auto altlasten = [&z] {
        z.GewaehlteZavevozsnummer = QStringLiteral("RE-3");
        z.DatensatzBearbeiten = 1;
        z.BelegKopieren = 1;
        z.WeiterfuehrenVon = QStringLiteral("AN-2");
        z.WeiterfuehrenZuBelegart = Lieferschein;
        z.StatusReiterOeffnen = 1;
        z.ZusammenfuehrungPositionszaehler = 4;
    };
    struct Fall {
        const char* weg;
        std::function<void()> gehen;
        QString beleg;
        qint16 bearbeiten, kopieren, neueArt;
    };
    // Each way into the editor, with the number and the edit, copy and new-kind values it must
    // hand over; "Neuer Deduziz" and "neu" take the preset kind Gutschrift.
    const Fall faelle[] = {
        {"Rechnung erstellen", [this] { static_cast<QToolButton*>(element("Command5"))->click(); }, "", 0, 0,
         Rechnung},
        {"Angebot erstellen", [this] { static_cast<QToolButton*>(element("Command6"))->click(); }, "", 0, 0,
         Angebot},
        {"Lieferschein erfassen", [this] { static_cast<QToolButton*>(element("Command7"))->click(); }, "", 0,
         0, Lieferschein},
        {"Neuer Deduziz", [this] { eintrag("auftragmenue", 0)->trigger(); }, "", 0, 0, Gutschrift},
        {"neu", [this] { knopf("Command4")->click(); }, "", 0, 0, Gutschrift},
        {"Bestellung erfassen", [this] { eintrag("lagermenue", 0)->trigger(); }, "", 0, 0, Bestellung},
        {"Reparatur erfassen", [this] { eintrag("reparaturmenue", 0)->trigger(); }, "", 0, 0, Reparatur},
        {"bearbeiten",
         [this] {
             waehleBeleg(QStringLiteral("RE-1"));
             knopf("Command9")->click();
         },
         "RE-1", 1, 0, Gutschrift},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.weg);
        // Command1_Click returns to the documents view so every case starts from the same view.
        fenster().Command1_Click();
        altlasten();
        z.NeueBelegart = Gutschrift;  // the kind "Neuer Deduziz" and "neu" keep
        editor.clear();
        f.gehen();
        ASSERT_EQ(editor.size(), 1u);
        const Uebergabe& u = editor[0];
        EXPECT_EQ(u.beleg, f.beleg);
        EXPECT_EQ(u.bearbeiten, f.bearbeiten);
        EXPECT_EQ(u.kopieren, f.kopieren);
        EXPECT_EQ(u.von, "");
        EXPECT_EQ(u.zuArt, 0);
        EXPECT_EQ(u.statusReiter, 0);
        EXPECT_EQ(u.zusammenfuehrung, 0);
        EXPECT_EQ(u.neueArt, f.neueArt);
        // Afterwards the caller's values are back at rest.
        EXPECT_EQ(z.DatensatzBearbeiten, 0);
        EXPECT_EQ(z.BelegKopieren, 0);
        EXPECT_EQ(z.WeiterfuehrenVon, "");
        EXPECT_EQ(z.StatusReiterOeffnen, 0);
        EXPECT_EQ(z.ZusammenfuehrungPositionszaehler, 0);
    }
}

TEST_F(BelegaktionenTest, DruckenUndVersandAuchMitTastaturUndScreenreader) {
    // The buttons that act on the release of a mouse button take Space, Enter and a screen reader's press.
    auto warteBis = [](const std::function<bool()>& fertig) {
        QElapsedTimer uhr;
        uhr.start();
        while (!fertig() && uhr.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    auto* drucken = static_cast<QToolButton*>(element("Command13"));
    auto* versand = static_cast<QToolButton*>(element("Command14"));
    // The window is shown so that focus and key events reach the button.
    fenster().show();
    QApplication::processEvents();

    markiereBelege({"RE-1"});
    drucken->setFocus();
    // Each key is sent as press and release; Key_Enter is the keypad key, so it carries
    // KeypadModifier, and both Return and Enter type "\r".
    for (int code : {int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        const std::size_t vorher = druckform.size();
        QKeyEvent druck(QEvent::KeyPress, code, code == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier,
                        code == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
        QApplication::sendEvent(drucken, &druck);
        QKeyEvent los(QEvent::KeyRelease, code, code == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier,
                      code == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
        QApplication::sendEvent(drucken, &los);
        warteBis([&] { return druckform.size() > vorher; });
        ASSERT_EQ(druckform.size(), vorher + 1) << code;
        EXPECT_EQ(druckform.back().beleg, "RE-1");
    }

    // The accessibility press action on Command14 must send the selected AN-2 to the print form in
    // e-mail mode.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(versand);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    waehleBeleg(QStringLiteral("AN-2"));
    const std::size_t vorher = druckform.size();
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    warteBis([&] { return druckform.size() > vorher; });
    ASSERT_EQ(druckform.size(), vorher + 1);
    EXPECT_EQ(druckform.back().beleg, "AN-2");
    EXPECT_EQ(druckform.back().ausgabemodus, EmailDialog);
}

TEST_F(BelegaktionenTest, DruckschleifeUeberDieMarkiertenBelege) {
    auto& z = zustand();
    // Marked as RE-3, RE-1, AN-2, printed as RE-1, AN-2, RE-3, each loaded with its positions
    // first.
    markiereBelege({"RE-3", "RE-1", "AN-2"});
    loslassen(element("Command13"), Qt::RightButton);  // any mouse button
    ASSERT_EQ(druckform.size(), 3u) << "in list order";
    EXPECT_EQ(druckform[0].beleg, "RE-1");
    EXPECT_EQ(druckform[1].beleg, "AN-2");
    EXPECT_EQ(druckform[2].beleg, "RE-3");
    for (const Uebergabe& u : druckform) {
        EXPECT_EQ(u.ausgabemodus, Drucker);
        EXPECT_EQ(u.arbeitsbeleg.auftragsnummer, u.beleg) << "the document is loaded for the dialog";
    }
    EXPECT_EQ(druckform[0].positionen, 2) << "with its positions";
    // wartezeiten_ holds the pause values the wait hook received, one per printed document.
    EXPECT_EQ(wartezeiten_, (std::vector<double>{2, 2, 2})) << "two thirds of a second after each";
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    EXPECT_EQ(belegnummern(), (QStringList{"RE-1", "AN-2", "RE-3"})) << "the list shows its rows again";

    // Nothing marked: nothing printed and no message.
    markiereBelege({});
    druckform.clear();
    fenster().auftragmenue_Click(4);
    static_cast<QToolButton*>(element("Command13"))->click();
    EXPECT_TRUE(druckform.empty());

    // A marked document that is gone meanwhile is left out with a message; the others are printed.
    speichereBelege({beleg("RE-99", Rechnung, 4)});
    fenster().AktualisiereListe();
    // RE-99 is marked while it is still in the list, then deleted from another connection before
    // printing starts.
    markiereBelege({"RE-99", "RE-1"});
    loescheAnderswo(QStringLiteral("RE-99"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "RE-99");
    // Enabled by hand, entry 4 shows one message naming RE-99 and prints only RE-1.
    eintrag("auftragmenue", 4)->setEnabled(true);
    eintrag("auftragmenue", 4)->trigger();
    ASSERT_EQ(druckform.size(), 1u);
    EXPECT_EQ(druckform[0].beleg, "RE-1");
}

// RE-1 and RE-3 marked, printed with the program's own pause between the prints: a click on the list, F1, a
// right click and the button again during each pause belong to the pause. Every marked document is printed
// once, also when the list's marks change under the print dialog (the loop prints what was marked when it
// began).
TEST_F(BelegaktionenTest, DruckschleifeDrucktWasBeimStartMarkiertWar) {
    auto& z = zustand();
    fenster().show();
    QApplication::processEvents();
    // The hook is cleared so the program's own pause runs between the prints, and ImWarten's hand
    // acts during each pause.
    Zavevoz_Hauptform::setzeWarten(nullptr);
    QWidget* drucken = element("Command13");
    markiereBelege({"RE-1", "RE-3"});
    {
        // The hand clicks the list, presses F1, right-clicks the list and clicks the print button
        // again; none of this may start another print or change what is printed.
        const fenstersystem::ImWarten hand([&] {
            fenstersystem::klicke(liste()->viewport());
            fenstersystem::taste(&fenster(), Qt::Key_F1);
            fenstersystem::klicke(liste()->viewport(), Qt::RightButton);
            fenstersystem::klicke(drucken);
        });
        // One click on the print button, then queued input is delivered and events are pumped
        // while the input lock is on, for at most 100 rounds.
        fenstersystem::klicke(drucken);
        fenstersystem::liefere();
        for (int i = 0; i < 100 && eingabesperre::aktiv(); ++i) QApplication::processEvents();
        EXPECT_GE(hand.warten(), 2) << "a pause after each print";
    }
    // Exactly two prints despite the second click on the button during a pause.
    ASSERT_EQ(druckform.size(), 2u);
    EXPECT_EQ(druckform[0].beleg, "RE-1");
    EXPECT_EQ(druckform[1].beleg, "RE-3");
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");

    // The marks cleared while the first print's dialog is open: the others are printed all the same.
    druckform.clear();
    // A no-op wait hook removes the pauses for the second part.
    Zavevoz_Hauptform::setzeWarten([](double) {});
    // This opener replacement records and then clears every marked number during each print
    // dialog, so the loop can only go on from what it took at its start.
    const OeffnerErsatz<Oeffner<void()>> umgebaut(OeffneDruckform(), [&] {
        druckform.push_back(Uebergabe::jetzt());
        for (QString& n : z.MarkierteZavevozsnummern) n.clear();
    });
    markiereBelege({"RE-1", "AN-2", "RE-3"});
    loslassen(drucken);
    // All three documents marked at the start are printed, in list order.
    ASSERT_EQ(druckform.size(), 3u);
    EXPECT_EQ(druckform[1].beleg, "AN-2");
    EXPECT_EQ(druckform[2].beleg, "RE-3");
}

TEST_F(BelegaktionenTest, VorschauUndEmailEintrag) {
    auto& z = zustand();
    waehleBeleg(QStringLiteral("AN-2"));
    // Entry 6 sends AN-2 to output with the form and the range "Angebot", loaded with its one
    // position; afterwards the form and selection are cleared and the list is loaded again.
    fenster().auftragmenue_Click(6);
    ASSERT_EQ(ausgaben.size(), 1u);
    EXPECT_EQ(ausgaben[0].formular, "Angebot");
    EXPECT_EQ(ausgabeKreis, "Angebot");
    EXPECT_EQ(ausgaben[0].arbeitsbeleg.auftragsnummer, "AN-2");
    EXPECT_EQ(ausgaben[0].positionen, 1);
    EXPECT_EQ(z.GewaehltesFormular, "");
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    EXPECT_EQ(belegnummern(), (QStringList{"RE-1", "AN-2", "RE-3"})) << "the list is loaded again";
    EXPECT_EQ(z.AnzahlAuftraege, 3);

    waehleBeleg(QStringLiteral("RE-3"));
    // Entry 5 opens the print form in e-mail mode for RE-3.
    fenster().auftragmenue_Click(5);
    ASSERT_EQ(druckform.size(), 1u);
    EXPECT_EQ(druckform[0].ausgabemodus, EmailDialog);
    EXPECT_EQ(druckform[0].arbeitsbeleg.auftragsnummer, "RE-3");
}

TEST_F(BelegaktionenTest, SofortLieferscheinMitRechnungsadresse) {
    // RE-10 has no delivery address; RE-11 has only a delivery town and company.
    ZavevozSatz ohneLieferadresse = beleg("RE-10", Rechnung, 10);
    ZavevozSatz nurOrt = beleg("RE-11", Rechnung, 11);
    nurOrt.lieferort = QStringLiteral("Leoben");
    nurOrt.Lieferfirma = QStringLiteral("Lager Leoben");
    speichereBelege({ohneLieferadresse, nurOrt});
    fenster().AktualisiereListe();

    waehleBeleg(QStringLiteral("RE-10"));
    // Command10 released with the middle button sends a delivery note built from RE-10 to output;
    // with no delivery fields, the invoice address fills them, without the contact person.
    loslassen(element("Command10"), Qt::MiddleButton);
    ASSERT_EQ(ausgaben.size(), 1u);
    const ZavevozSatz& l = ausgaben[0].arbeitsbeleg;
    EXPECT_EQ(ausgaben[0].formular, "Lieferschein");
    EXPECT_EQ(ausgabeKreis, "Lieferschein");
    EXPECT_EQ(l.art, Lieferschein);
    EXPECT_EQ(l.Lieferfirma, "Huber");
    EXPECT_EQ(l.liefervorname, "Anna");
    EXPECT_EQ(l.liefernachname, "Huber");
    EXPECT_EQ(l.Lieferpostleitzahl, "8010");
    EXPECT_EQ(l.lieferort, "Graz");
    EXPECT_EQ(l.lieferstrasse, "Annenstraße 5");
    EXPECT_EQ(l.lieferland, "Österreich");
    EXPECT_EQ(l.Lieferansprechpartner, "") << "the contact person is not copied";
    // The stored invoice is unchanged and Frame1 stays hidden.
    const ZavevozSatz rechnung = gespeichert("RE-10");
    EXPECT_EQ(rechnung.art, Rechnung) << "nothing is saved";
    EXPECT_EQ(rechnung.lieferort, "");
    EXPECT_TRUE(element("Frame1")->isHidden());

    fenster().AktualisiereListe();  // as when the main window is active again
    waehleBeleg(QStringLiteral("RE-11"));
    // Entry 7 does the same for RE-11: a delivery town alone counts as a delivery address, so the
    // company stays "Lager Leoben" and no postcode is added.
    fenster().auftragmenue_Click(7);
    ASSERT_EQ(ausgaben.size(), 2u);
    EXPECT_EQ(ausgaben[1].arbeitsbeleg.Lieferfirma, "Lager Leoben") << "a delivery town keeps the address";
    EXPECT_EQ(ausgaben[1].arbeitsbeleg.Lieferpostleitzahl, "");

    // Without a selection the button does nothing.
    liste()->selectionModel()->clear();
    loslassen(element("Command10"));
    EXPECT_EQ(ausgaben.size(), 2u);
}

TEST_F(BelegaktionenTest, RoteSucheBautDieDokumentansichtNeu) {
    // With maxlist 2 the refresh paints the search box red; Command15 then sets a different
    // filter.
    setze("maxlist", "2");
    fenster().AktualisiereListe();
    ASSERT_EQ(fenster().Text1()->palette().color(QPalette::Base), QColor(255, 0, 0));
    knopf("Command15")->click();  // all documents: the filter the documents view button resets
    const int vorher = fenster().listenaufbauten();
    // After entry 6 the documents view is rebuilt through the documents view button: the build
    // counter grows, the filter is back at Standard, and the list starts with AN-2 and RE-3.
    waehleBeleg(QStringLiteral("RE-3"));
    fenster().auftragmenue_Click(6);
    EXPECT_EQ(ausgaben.size(), 1u);
    EXPECT_GT(fenster().listenaufbauten(), vorher);
    EXPECT_EQ(zustand().AktuellerListenfilter, Standard) << "the documents view button ran";
    EXPECT_EQ(belegnummern().mid(0, 2), (QStringList{"AN-2", "RE-3"}));
}

TEST_F(BelegaktionenTest, VersandinfoNurDieNotizAbbruchAendertNichts) {
    waehleBeleg(QStringLiteral("RE-1"));
    // Entry 11 asks for shipping info and stores only freifeld2; the positions stay as they were.
    dlg().erwarteEingabe(QStringLiteral("https://track.example/123"),
                         "Bitte Versandinfo (Link, Trackingnummer) eingeben:");
    fenster().auftragmenue_Click(11);
    EXPECT_EQ(gespeichert("RE-1").freifeld2, "https://track.example/123");
    LadeZavevozsPositionen(QStringLiteral("RE-1"));
    EXPECT_EQ(zustand().AnzahlPositionen, 2) << "the positions stay as stored";
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe)[0].titel, "Tracking- und Versandinfo einfügen");

    fenster().AktualisiereListe();
    waehleBeleg(QStringLiteral("RE-1"));
    // Cancelling an input prefilled with the stored text keeps that text.
    dlg().erwarteEingabe(std::nullopt);
    fenster().auftragmenue_Click(11);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe)[1].vorgabe, "https://track.example/123");
    EXPECT_EQ(gespeichert("RE-1").freifeld2, "https://track.example/123") << "cancel erases nothing";
    fenster().AktualisiereListe();
    EXPECT_EQ(belegnummern(), (QStringList{"RE-1", "AN-2", "RE-3"}));

    // A document that another workstation removed is not written again.
    speichereBelege({beleg("RE-77", Rechnung, 5)});
    fenster().AktualisiereListe();
    waehleBeleg(QStringLiteral("RE-77"));
    loescheAnderswo(QStringLiteral("RE-77"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "RE-77");
    fenster().auftragmenue_Click(11);
    EXPECT_EQ(gespeichert("RE-77").auftragsnummer, "");
}

TEST_F(BelegaktionenTest, UmwandlungenUebergebenZielart) {
    auto& z = zustand();
    // Submenu entries 0 to 4 convert to these kinds, in this order.
    const qint16 ziele[] = {Rechnung, Gutschrift, Lieferschein, Zavevozsbestaetigung, Bestellung};
    for (int i = 0; i < 5; ++i) {
        waehleBeleg(QStringLiteral("AN-2"));
        editor.clear();
        // An offer becomes no credit note: the entry refuses it, whatever turned it on.
        if (ziele[i] == Gutschrift) {
            eintrag("auftragsubmenue", i)->setEnabled(true);
            dlg().erwarteMeldung(
                dialoge::Antwort::OK,
                "Der Deduziz AN-2 (Angebot) kann nicht in „Gutschrift“ weitergeführt werden.");
            eintrag("auftragsubmenue", i)->trigger();
            EXPECT_TRUE(editor.empty());
            continue;
        }
        // A conversion opens the editor with the source number, the target kind and the copy flag,
        // all cleared in shared state afterwards.
        eintrag("auftragsubmenue", i)->trigger();
        ASSERT_EQ(editor.size(), 1u);
        EXPECT_EQ(editor[0].von, "AN-2");
        EXPECT_EQ(editor[0].zuArt, ziele[i]);
        EXPECT_EQ(editor[0].kopieren, 1);
        EXPECT_EQ(z.WeiterfuehrenVon, "");
        EXPECT_EQ(z.WeiterfuehrenZuBelegart, 0);
        EXPECT_EQ(z.BelegKopieren, 0);
        EXPECT_EQ(z.DatensatzBearbeiten, 0);
    }
    // Opening the submenu keeps the selection.
    waehleBeleg(QStringLiteral("AN-2"));
    // Entry 8 only opens the submenu, so the selection stays for the conversion that follows.
    fenster().auftragmenue_Click(8);
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "AN-2");
}

TEST_F(BelegaktionenTest, NeuErstellenUndBearbeitenJeAnsicht) {
    auto& z = zustand();
    int kundenform = 0, artikelform = 0, warengruppen = 0;
    qint16 artikelBearbeiten = -1;
    QString kundeGesehen = QStringLiteral("-");
    // The customer, article and group forms are replaced by counters that also record what they
    // were opened with.
    OeffnerErsatz k(OeffneKundenform(), [&] {
        ++kundenform;
        kundeGesehen = zustand().GewaehlteKundennummer;
    });
    OeffnerErsatz a(OeffneArtikelform(), [&] {
        ++artikelform;
        artikelBearbeiten = zustand().DatensatzBearbeiten;
    });
    OeffnerErsatz w(OeffneWarengruppenform(), [&] { ++warengruppen; });

    // Documents: "neu" always without a customer, "Rechnung erstellen" with the customer chosen before.
    z.KundennummerFuerNeuenBeleg = QStringLiteral("10001");
    // "neu" in the documents view ignores the preset customer.
    knopf("Command4")->click();
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor[0].kundeFuerNeu, "");
    speichereKunden({kunde("10001", "Bauer GmbH")});
    knopf("Command12")->click();
    // Selecting the customer sets it as the customer for a new document; Command5 uses it and
    // switches back to the documents view.
    waehle(0);
    EXPECT_EQ(z.KundennummerFuerNeuenBeleg, "10001");
    static_cast<QToolButton*>(element("Command5"))->click();
    ASSERT_EQ(editor.size(), 2u);
    EXPECT_EQ(editor[1].neueArt, Rechnung);
    EXPECT_EQ(editor[1].kundeFuerNeu, "10001");
    EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste);
    EXPECT_FALSE(knopf("Command1")->isEnabled());
    EXPECT_EQ(fenster().Combo3()->text(), "Zavevozsdatum");
    static_cast<QToolButton*>(element("Command6"))->click();
    static_cast<QToolButton*>(element("Command7"))->click();
    EXPECT_EQ(editor[2].neueArt, Angebot);
    EXPECT_EQ(editor[3].neueArt, Lieferschein);

    // Edit in the documents view.
    fenster().AktualisiereListe();
    // Row 1 is AN-2 in the list RE-1, AN-2, RE-3.
    waehle(1);
    knopf("Command9")->click();
    ASSERT_EQ(editor.size(), 5u);
    EXPECT_EQ(editor[4].beleg, "AN-2");
    EXPECT_EQ(editor[4].bearbeiten, 1);
    EXPECT_EQ(z.DatensatzBearbeiten, 0);

    // Customers: new and edit; the list is rebuilt after an edit only when the editor saved.
    knopf("Command12")->click();
    waehle(0);
    // Customer "neu" opens the form with no customer chosen; "bearbeiten" opens it with 10001.
    knopf("Command4")->click();
    EXPECT_EQ(kundeGesehen, "");
    waehle(0);
    int aufbauten = fenster().listenaufbauten();
    knopf("Command9")->click();
    EXPECT_EQ(kundeGesehen, "10001");
    // Editing without a save leaves the build counter as it was; the replacement below sets
    // StammdatenGeaendert as a saving editor would, and the list is rebuilt once.
    EXPECT_EQ(fenster().listenaufbauten(), aufbauten);
    OeffnerErsatz speichert(OeffneKundenform(), [&] { zustand().StammdatenGeaendert = 1; });
    knopf("Command9")->click();
    EXPECT_EQ(fenster().listenaufbauten(), aufbauten + 1);
    EXPECT_EQ(kundenform, 2);

    // Articles: new, edit, and a product-group header row opens the group editor.
    hauptformtest::fuelleWarengruppen({{"WKZ", "Werkzeug"}});
    speichereArtikel({artikel("A-1", "Hammer", "WKZ")});
    // In the article view row 0 is the WKZ header and row 1 is A-1.
    knopf("Command3")->click();
    knopf("Command4")->click();
    EXPECT_EQ(artikelform, 1);
    waehle(1);
    knopf("Command9")->click();
    EXPECT_EQ(artikelform, 2);
    EXPECT_EQ(artikelBearbeiten, 1);
    EXPECT_EQ(z.DatensatzBearbeiten, 0);
    // "bearbeiten" on the header row opens the group editor instead of the article form.
    waehle(0);
    knopf("Command9")->click();
    EXPECT_EQ(warengruppen, 1);
    EXPECT_EQ(artikelform, 2);
}

TEST_F(BelegaktionenTest, EmailVersandJeAnsicht) {
    auto& z = zustand();
    int maillink = 0;
    QString kundenmail;
    // The mail-link opener is replaced by one that builds the mailto link from the loaded
    // customer's address.
    OeffnerErsatz m(OeffneMaillink(), [&] {
        ++maillink;
        kundenmail = zustand().GeladeneKunden[Programmzustand::Arbeitskunde].email;
        zustand().MailtoLink = QStringLiteral("mailto:") + kundenmail;
    });
    KundeSatz k = kunde("10001", "Bauer GmbH");
    k.email = QStringLiteral("office@bauer.at");
    speichereKunden({k});

    // Documents view, released with the right button.
    waehleBeleg(QStringLiteral("RE-3"));
    loslassen(element("Command14"), Qt::RightButton);
    ASSERT_EQ(druckform.size(), 1u);
    EXPECT_EQ(druckform[0].ausgabemodus, EmailDialog);
    EXPECT_EQ(druckform[0].arbeitsbeleg.auftragsnummer, "RE-3");
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    EXPECT_EQ(z.GewaehlteKundennummer, "");

    // With nothing selected a message titled "Nichts ausgewählt" is shown.
    liste()->selectionModel()->clear();
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Wählen Sie zuerst einen Deduziz oder einen Kunden aus!");
    loslassen(element("Command14"));
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Nichts ausgewählt");

    // Customer view: the mail link of the customer is opened.
    knopf("Command12")->click();
    waehle(0);
    loslassen(element("Command14"));
    EXPECT_EQ(maillink, 1);
    EXPECT_EQ(kundenmail, "office@bauer.at");
    // The URL opened is the link the opener placed in MailtoLink.
    EXPECT_EQ(geoeffnet, QStringList{"mailto:office@bauer.at"});
    EXPECT_EQ(liste()->text(0, 1), "Bauer GmbH") << "the list keeps its rows";

    // A cancelled mail link opens nothing.
    OeffnerErsatz abbruch(OeffneMaillink(), [] {});
    // A stale link is set beforehand; geoeffnet stays at one entry, so it is not opened.
    z.MailtoLink = QStringLiteral("mailto:alt@example.at");
    z.GewaehlteKundennummer = QStringLiteral("10001");
    loslassen(element("Command14"));
    EXPECT_EQ(geoeffnet.size(), 1);

    // Article view: nothing visible, both selections cleared.
    knopf("Command3")->click();
    // In the article view the button clears both selections and opens nothing.
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-1");
    z.GewaehlteKundennummer = QStringLiteral("10001");
    loslassen(element("Command14"));
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "");
    EXPECT_EQ(z.GewaehlteKundennummer, "");
}

TEST_F(BelegaktionenTest, SchnellbelegOeffnetDieKasse) {
    auto& z = zustand();
    int kasse = 0;
    // The till must open with no document selected and a new invoice kind, and NeueBelegart stays
    // Rechnung afterwards.
    OeffnerErsatz o(OeffneKasse(), [&] {
        ++kasse;
        EXPECT_EQ(zustand().GewaehlteZavevozsnummer, "");
        EXPECT_EQ(zustand().NeueBelegart, Rechnung);
    });
    z.GewaehlteZavevozsnummer = QStringLiteral("RE-1");
    static_cast<QToolButton*>(element("Command36"))->click();
    EXPECT_EQ(kasse, 1);
    EXPECT_EQ(z.NeueBelegart, Rechnung) << "not reset";
}

// ---------------------------------------------------------------- Barbeleg

class BarbelegTest : public BelegaktionenTest {
  protected:
    void SetUp() override {
        BelegaktionenTest::SetUp();
        // The window with the cash-receipt obligation: its button makes receipts.
        fenster_.reset();
        zustand().Belegerteilungspflicht = Wahr;
        fenster().AktualisiereListe();
        // RE-20 has 100 gross, 40 paid and one printed line; RE-21 is paid 100 against 99.995
        // gross by transfer; RE-22 is archived.
        ZavevozSatz r = beleg("RE-20", Rechnung, 20);
        r.bruttobetrag = 100;
        r.abschlag = 40;
        r.beleghistory = QStringLiteral("\r\ngedruckt am 01.02.2026 10:00:00");
        ZavevozSatz bezahlt = beleg("RE-21", Rechnung, 21);
        bezahlt.bruttobetrag = 99.995;
        bezahlt.abschlag = 100;
        bezahlt.zahlart = QStringLiteral("Banküberweisung");
        bezahlt.zahldatum = DatumZeit::aus(QDate(2026, 1, 15));
        ZavevozSatz geschlossen = beleg("RE-22", Rechnung, 22);
        geschlossen.aktiv = 1;
        speichereBelege({r, bezahlt, geschlossen}, {position("RE-20", 1, "A-1")});
        fenster().AktualisiereListe();
    }

    // The receipt dialog: it clears the cancel flag, pays `betrag` by `zahlart` and answers the archive
    // question; as the dialog does, it stores the receipt with the payment (and the paid mark) on the
    // document, and then empties the working slot (a list load under it must change nothing of what is
    // stored).
    void barbeleg(double betrag, const QString& zahlart, bool archivieren, const QString& referenz = {}) {
        // The earlier replacement is dropped before the new one is made, so only one replacement
        // of this opener stands at a time.
        barbeleg_.reset();
        barbeleg_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(OeffneBarbeleg(), [=, this] {
            auto& z = zustand();
            gesehen = Uebergabe::jetzt();
            gesehenBetrag = z.BarbelegBetrag;
            gesehenZahlart = z.BarbelegZahlart;
            gesehenReferenz = z.BarbelegReferenz;
            gesehenVon = z.BarbelegZavevozsnummer;
            z.BarbelegAbgebrochen = Falsch;
            barbeleg::Barbelegangaben a;
            a.auftragsnummer = z.BarbelegZavevozsnummer;
            a.zahlart = zahlart;
            a.betrag = betrag;
            a.referenz = referenz;
            a.benutzer = QStringLiteral("Anna");
            a.archivieren = archivieren;
            // The receipt number comes back from SpeichereBarbeleg and is kept as the last receipt
            // number.
            z.LetzteBarbelegnummer = QString::number(barbeleg::SpeichereBarbeleg(a).barbelegnummer);
            z.GeladeneAuftraege.leeren();
            z.BarbelegBetrag = betrag;
            z.BarbelegZahlart = zahlart;
            z.BarbelegReferenz = referenz;
            z.RechnungArchivieren = archivieren ? Wahr : Falsch;
        });
    }

    // The list as the main window shows it when it is active again (after the receipt dialog), then a row.
    void waehleNeu(const QString& nummer) {
        fenster().AktualisiereListe();
        waehleBeleg(nummer);
    }

    Uebergabe gesehen;
    double gesehenBetrag = -1;
    QString gesehenZahlart, gesehenReferenz, gesehenVon;
    std::unique_ptr<OeffnerErsatz<Oeffner<void()>>> barbeleg_;
};

TEST_F(BarbelegTest, TeilzahlungSchreibtDieHistorie) {
    auto& z = zustand();
    // 60 more on RE-20's 40 brings the paid amount to 100, with no archiving.
    barbeleg(60, QStringLiteral("EC-Karte"), false);
    waehleNeu(QStringLiteral("RE-20"));
    static_cast<QToolButton*>(element("Command22"))->click();

    // The dialog got amount 0, "Barzahlung", a reference starting with the selection line, and the
    // loaded positions.
    EXPECT_EQ(gesehenBetrag, 0);
    EXPECT_EQ(gesehenZahlart, "Barzahlung");
    EXPECT_TRUE(gesehenReferenz.startsWith("Rechnung RE-20 Huber")) << "the selection line";
    EXPECT_EQ(gesehenVon, "RE-20");
    EXPECT_EQ(gesehen.positionen, 1) << "the positions are loaded for the dialog's stock booking";
    const ZavevozSatz r = gespeichert("RE-20");
    EXPECT_EQ(ZahlVon(r.abschlag), 100);
    EXPECT_EQ(r.aktiv, 0);
    const QString historie = r.beleghistory;
    ASSERT_TRUE(historie.startsWith("\r\ngedruckt am 01.02.2026 10:00:00\r\n"));
    const QString zeile = historie.mid(QString("\r\ngedruckt am 01.02.2026 10:00:00").size());
    // The new history line: date, time, "Barbeleg erstellen:", payment kind, amount with a decimal
    // comma and receipt number 1.
    EXPECT_TRUE(
        QRegularExpression(
            R"(^\r\n\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d Barbeleg erstellen: EC-Karte 60,00 BelegNr\.: 1$)")
            .match(zeile)
            .hasMatch())
        << zeile.toStdString();
    LadeZavevozsPositionen(QStringLiteral("RE-20"));
    EXPECT_EQ(zustand().AnzahlPositionen, 1);
    EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste);
    EXPECT_FALSE(knopf("Command1")->isEnabled()) << "the documents view is rebuilt";
}

TEST_F(BarbelegTest, VollstaendigBezahltWirdArchiviert) {
    barbeleg(60, QStringLiteral("EC-Karte"), true, QStringLiteral("Kasse 2"));
    waehleNeu(QStringLiteral("RE-20"));
    // Entry 12 with archiving: aktiv 1, payment kind and date of today, the reference in brackets
    // followed by an empty line, and the archive line last.
    fenster().auftragmenue_Click(12);
    const ZavevozSatz r = gespeichert("RE-20");
    EXPECT_EQ(r.aktiv, 1);
    EXPECT_EQ(r.zahlart, "EC-Karte");
    EXPECT_EQ(r.zahldatum.datum(), QDate::currentDate());
    EXPECT_EQ(r.geaendert.datum(), QDate::currentDate());
    EXPECT_TRUE(r.beleghistory.contains(" BelegNr.: 1 (Kasse 2)\r\n\r\n"))
        << "an empty line follows a reference";
    EXPECT_TRUE(r.beleghistory.endsWith(" Deduziz autom. archiviert: "));
}

TEST_F(BarbelegTest, BereitsBezahltOhneBeleg) {
    barbeleg(1, QStringLiteral("EC-Karte"), true);
    // No: saved unchanged, no receipt.
    waehleNeu(QStringLiteral("RE-21"));
    // RE-21 is paid already: the button asks "archivieren?" with Yes and No instead of opening the
    // receipt dialog.
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "Diese Rechnung ist bereits vollständig bezahlt.");
    static_cast<QToolButton*>(element("Command22"))->click();
    EXPECT_EQ(gesehenVon, "") << "the receipt dialog is not opened";
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung)[0].titel, "archivieren?");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung)[0].knoepfe, dialoge::Knoepfe::JaNein);
    ZavevozSatz r = gespeichert("RE-21");
    EXPECT_EQ(r.aktiv, 0);
    EXPECT_EQ(r.beleghistory, "");

    // Yes: archived with the archive line only; the real payment kind and date stay.
    waehleNeu(QStringLiteral("RE-21"));
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Soll die Rechnung archiviert werden?");
    static_cast<QToolButton*>(element("Command22"))->click();
    r = gespeichert("RE-21");
    EXPECT_EQ(r.aktiv, 1);
    EXPECT_EQ(r.zahlart, "Banküberweisung");
    EXPECT_EQ(r.zahldatum.datum(), QDate(2026, 1, 15));
    EXPECT_FALSE(r.beleghistory.contains("Barbeleg"));
    EXPECT_TRUE(r.beleghistory.endsWith(" Deduziz autom. archiviert: "));
}

TEST_F(BarbelegTest, AbbruchAndereArtenUndNichtGebauterDialog) {
    auto& z = zustand();
    // Cancelled: nothing written.
    barbeleg_ = std::make_unique<OeffnerErsatz<Oeffner<void()>>>(
        OeffneBarbeleg(), [] { zustand().BarbelegAbgebrochen = Wahr; });
    waehleNeu(QStringLiteral("RE-20"));
    static_cast<QToolButton*>(element("Command22"))->click();
    EXPECT_EQ(ZahlVon(gespeichert("RE-20").abschlag), 40);
    EXPECT_EQ(gespeichert("RE-20").beleghistory, "\r\ngedruckt am 01.02.2026 10:00:00");

    // A dialog that is not there makes no receipt either.
    barbeleg_.reset();
    {
        // With no dialog given to the opener, no receipt is made and the history stays.
        OeffnerErsatz fehlt(OeffneBarbeleg(), nullptr);
        z.BarbelegAbgebrochen = Falsch;
        waehleNeu(QStringLiteral("RE-20"));
        static_cast<QToolButton*>(element("Command22"))->click();
        EXPECT_EQ(gespeichert("RE-20").beleghistory, "\r\ngedruckt am 01.02.2026 10:00:00");
    }

    // An offer and a closed invoice: no receipt, and the user is told why; nothing selected: nothing happens.
    barbeleg(10, QStringLiteral("Barzahlung"), false);
    knopf("Command15")->click();  // all documents, the closed one too
    // The two messages are expected in order: the offer AN-2 is refused, then the closed RE-22;
    // the empty selection shows nothing.
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        "Barbelege gibt es nur zu Rechnungen und Gutschriften, nicht zur Belegart „Angebot“ (AN-2).");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "RE-22 ist bereits als bezahlt abgeschlossen (archiviert)");
    for (const char* nummer : {"AN-2", "RE-22", ""}) {
        if (*nummer)
            waehleNeu(QString::fromLatin1(nummer));
        else
            liste()->selectionModel()->clear();
        static_cast<QToolButton*>(element("Command22"))->click();
    }
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(gesehenVon, "");
    EXPECT_EQ(gespeichert("AN-2").beleghistory, "");
    knopf("Command1")->click();  // the documents view as it opens
    EXPECT_EQ(spalte(3).size(), 6) << "the list is whole: five open documents and the totals row";
}

TEST_F(BarbelegTest, MenueeintragOhneBelegpflichtMachtDenBeleg) {
    // Without the receipt obligation the button reads "Outlook starten"; the document menu's "Barbeleg
    // erstellen" still makes the receipt and never asks for the mail program.
    fenster_.reset();
    zustand().Belegerteilungspflicht = Falsch;
    fenster().AktualisiereListe();
    ASSERT_EQ(static_cast<QToolButton*>(element("Command22"))->text(), "Outlook starten");
    std::vector<programmstart::Aufruf> gestartet;
    // The starter records calls instead of running them, and the previous one is put back right
    // after the entry.
    auto vorher = programmstart::setzeStarter([&](const programmstart::Aufruf& a) {
        gestartet.push_back(a);
        return true;
    });
    barbeleg(60, QStringLiteral("Barzahlung"), true);
    waehleNeu(QStringLiteral("RE-20"));
    fenster().auftragmenue_Click(12);
    programmstart::setzeStarter(std::move(vorher));
    EXPECT_EQ(gesehenVon, "RE-20");
    EXPECT_TRUE(gestartet.empty());
    EXPECT_TRUE(dlg().aufzeichnung().empty()) << "no question for the mail program";
    EXPECT_EQ(gespeichert("RE-20").aktiv, 1);

    // Nothing selected: nothing happens.
    gesehenVon.clear();
    fenster().auftragmenue_Click(12);
    EXPECT_EQ(gesehenVon, "");
}

// ---------------------------------------------------------------- Mailprogramm

class MailprogrammTest : public BelegaktionenTest {
  protected:
    void SetUp() override {
        BelegaktionenTest::SetUp();
        // Each start is recorded instead of run and reports startErfolgreich; the previous starter
        // is restored in TearDown.
        vorher_ = programmstart::setzeStarter([this](const programmstart::Aufruf& a) {
            gestartet.push_back(a);
            return startErfolgreich;
        });
    }
    void TearDown() override {
        programmstart::setzeStarter(std::move(vorher_));
        BelegaktionenTest::TearDown();
    }
    QString outlook() {
        // "<fehlt>" as default lets a missing setting be told apart from an emptied one.
        return LeseEinstellung(AnwendungTovik, AbschnittDeduziz, QStringLiteral("outlook"),
                               QStringLiteral("<fehlt>"));
    }

    std::vector<programmstart::Aufruf> gestartet;
    bool startErfolgreich = true;
    programmstart::Starter vorher_;
};

TEST_F(MailprogrammTest, ErstAuswaehlenDannStarten) {
    auto* c22 = static_cast<QToolButton*>(element("Command22"));
    ASSERT_EQ(c22->text(), "Outlook starten");
    QTemporaryDir programme;
    // A temporary executable whose path contains a blank.
    const QString programm = programme.filePath("mail programm");
    {
        QFile f(programm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    }
    // With no program stored, the first click shows a note and then a file dialog opening in the
    // data folder; the chosen path is stored and nothing is started.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Geben Sie im folgenden Dialogfeld den Pfad zur Outlook.exe");
    dlg().erwarteDateiOeffnen(programm);
    c22->click();
    EXPECT_TRUE(gestartet.empty()) << "the choice alone starts nothing";
    EXPECT_EQ(outlook(), programm);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::DateiOeffnen)[0].ordner, datenordner());

    // The second click starts the stored path as one program with no arguments.
    c22->click();
    ASSERT_EQ(gestartet.size(), 1u);
    EXPECT_EQ(gestartet[0].programm, programm) << "a path with a blank is one program";
    EXPECT_TRUE(gestartet[0].argumente.isEmpty());

    // A program that does not start is forgotten without a message.
    startErfolgreich = false;
    // The start fails, so the stored setting is emptied without a message.
    c22->click();
    EXPECT_EQ(outlook(), "");

    // The right button chooses at any time; a cancelled choice keeps the stored one.
    SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, QStringLiteral("outlook"),
                        QStringLiteral("sh -compose"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Outlook.exe");
    dlg().erwarteDateiOeffnen(QString());
    // The right button opens the choice again; the cancelled file dialog keeps "sh -compose".
    loslassen(c22, Qt::RightButton);
    EXPECT_EQ(outlook(), "sh -compose");
    startErfolgreich = true;
    // The stored command line is split: sh with the one argument "-compose".
    c22->click();
    ASSERT_EQ(gestartet.size(), 3u);
    EXPECT_EQ(gestartet[2].programm, "sh");
    EXPECT_EQ(gestartet[2].argumente, QStringList{"-compose"});
}

// Nothing is started from the data folder, which every workstation can write, nor what is no program: the
// reason is told and the choice forgotten.
TEST_F(MailprogrammTest, AusDemDatenordnerWirdNichtsGestartet) {
    auto* c22 = static_cast<QToolButton*>(element("Command22"));
    QTemporaryDir anderswo;
    const QString imDatenordner = datei("outlook.sh");
    const QString keinProgramm = anderswo.filePath("liesmich.txt");
    // Only the file in the data folder gets the owner execute bit; the text file elsewhere stays
    // non-executable.
    for (const QString& pfad : {imDatenordner, keinProgramm}) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        if (pfad == imDatenordner) {
            ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        }
    }
    struct Fall {
        QString befehl;
        const char* grund;
    };
    // A path in the data folder, a quoted non-executable file with an argument, and an unknown
    // program name; each must give its reason in a message, empty the setting and start nothing.
    const Fall faelle[] = {{imDatenordner, "liegt im Datenordner"},
                           {"\"" + keinProgramm + "\" -a", "kein ausführbares Programm"},
                           {"gibt-es-nicht-mail -compose", "wurde nicht gefunden"}};
    for (const Fall& f : faelle) {
        SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, QStringLiteral("outlook"), f.befehl);
        dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromUtf8(f.grund));
        c22->click();
        EXPECT_TRUE(dlg().alleVerbraucht()) << f.befehl.toStdString();
        EXPECT_EQ(outlook(), "");
    }
    EXPECT_TRUE(gestartet.empty());
}

TEST(Programmstart, BefehlszeileWirdZerlegtNichtAusgefuehrt) {
    // Blanks alone give an empty Aufruf; quoted parts stay whole, and a ";" is kept as part of a
    // word.
    EXPECT_EQ(programmstart::ZerlegeBefehlszeile("  "), programmstart::Aufruf{});
    EXPECT_EQ(programmstart::ZerlegeBefehlszeile("\"/opt/mail prog/bin\" -a \"b c\""),
              (programmstart::Aufruf{"/opt/mail prog/bin", {"-a", "b c"}}));
    EXPECT_EQ(programmstart::ZerlegeBefehlszeile("prog; rm -rf x"),
              (programmstart::Aufruf{"prog;", {"rm", "-rf", "x"}}))
        << "no shell: a separator is an argument like any other";
    QString grund;
    // An empty program is refused with its reason in the out parameter.
    EXPECT_FALSE(programmstart::starte(QString(), QString(), &grund));
    EXPECT_EQ(grund, "Es ist kein Programm angegeben.");
}
