/*
 * Drives the fiscal configuration window Zavevoz_EFSTA through its widgets, found by object name,
 * and checks what each action leaves in the shared program state, in the settings store and in the
 * requests that the test service dienst() records. The Konfiguration fixture points the stored
 * host and port at that service. It also swaps in an opener that records every opened path or URL
 * into geoeffnet_, and it unloads the window singletons afterwards. Each test scripts the expected
 * dialogs with dlg().erwarteMeldung or erwarteOrdner before the action that raises them, then
 * reads dlg().aufzeichnung(). Settings are written with setze and read back with gespeichert,
 * where "<fehlt>" marks a key that was never written.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "core/fenster.h"
#include "datastore/datenbankdateien.h"
#include "register/barbeleg.h"
#include "register/belegprotokoll.h"
#include "register/datenerfassungsprotokoll.h"
#include "register/efstaeinstellungen.h"
#include "register/fenster_installieren.h"
#include "register/frm_barbeleg.h"
#include "register/zavevoz_efsta.h"
#include "registertest.h"
#include "support/druckaufzeichnung.h"
#include "support/einstellungsdatei.h"
#include "support/fenstersystem.h"
#include "support/pdfwerkzeuge.h"

using dialoge::Antwort;

namespace {

// Fixture shared by every TEST_F here. Its SetUp calls the base first, so its own host, port and
// opener are laid over the base state, and its TearDown undoes its own work before the base tears
// down.
class Konfiguration : public RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The stored address is the double's; the shared values start as at program start.
        setze("EFSTA_Host", "127.0.0.1");
        setze("EFSTA_Port", dienst().portText());
        // setzeOeffner returns the opener it replaces. Keeping that opener lets TearDown restore
        // exactly it, and MerkOeffner is handed geoeffnet_, which QRTestUndSeitenDesDienstes reads
        // to see which file and pages were opened.
        vorigerOeffner_ = systemdienste::setzeOeffner(std::make_unique<MerkOeffner>(geoeffnet_));
    }
    // Both window singletons are unloaded before the opener is restored, so text typed and boxes
    // ticked in one test do not carry into the next test's instanz().
    void TearDown() override {
        Zavevoz_EFSTA::entlade();
        frm_Barbeleg::entlade();
        systemdienste::setzeOeffner(std::move(vorigerOeffner_));
        RegisterTest::TearDown();
    }

    // The window as the opener shows it: loaded, then visible.
    Zavevoz_EFSTA* oeffne() {
        Zavevoz_EFSTA* f = Zavevoz_EFSTA::instanz();
        // Form_Load fills the boxes from the settings before show. Tests that call Form_Load again
        // later re-read changed settings into the window that is already shown.
        f->Form_Load();
        f->show();
        f->activateWindow();
        // Lets show and activation settle, so later focus checks and key events reach the window.
        QApplication::processEvents();
        return f;
    }
    template <class T>
    static T* kind(const char* name) {
        // The lookup searches below the current window instance. EXPECT_NE records a failure
        // naming the widget but does not stop the test, so the pointer is returned either way.
        T* w = Zavevoz_EFSTA::instanz()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QLineEdit* box(const char* name) { return kind<QLineEdit>(name); }
    static QCheckBox* schalter(const char* name) { return kind<QCheckBox>(name); }
    static void klick(const char* knopf) { kind<QPushButton>(knopf)->click(); }
    static void firmierung(const QString& text) {
        kind<QPlainTextEdit>("txt_firmierung")->setPlainText(text);
    }
    // Replaces the box's text as the user types it.
    static void gibEin(const char* name, const QString& text) {
        QLineEdit* b = box(name);
        // The box is cleared with editing calls and refilled with tippe instead of setText, so the
        // window's key and edit handlers run as they would for a user.
        b->selectAll();
        b->del();
        tippe(b, text);
    }

    // A receipt in the log with the reply columns as given.
    static void beleg(const QString& link, const QString& label) {
        // The receipt gets placeholder order and payment values ("-") and amount 0. Its reply
        // columns alone decide whether PruefeObBereitsEFSTABuchungenVorhandenSind counts it as
        // signed.
        const qint32 nr = NeuerBarbeleg("-", "-", 0, "");
        Programmzustand& z = zustand();
        z.BarbelegLink = link;
        z.BarbelegLabel = label;
        // The reply is taken from the shared state set just above, so link and label must be
        // assigned before this call.
        SpeichereFiskalAntwort(nr);
    }

    // Every target the opener was asked to open, in call order. It is protected so that tests can
    // inspect it.
    QStringList geoeffnet_;

  private:
    // The opener in place before SetUp; TearDown moves it back.
    std::unique_ptr<systemdienste::Oeffner> vorigerOeffner_;
};

}  // namespace

// Surrounding spaces are accepted but an inner space is not. A scheme, a path, a port suffix, a
// user part, a query, an octet over 255, a three-part dotted address and the empty string all
// fail, while IPv6 loopback and dotted names pass.
TEST(EFSTAHost, GueltigeUndUngueltigeAdressen) {
    for (const char* gut :
         {"127.0.0.1", "10.0.0.1", "localhost", "kasse-2.firma.at", "::1", " 192.168.1.20 "})
        EXPECT_TRUE(IstGueltigerEFSTAHost(QString::fromLatin1(gut))) << gut;
    for (const char* schlecht : {"", "http://127.0.0.1", "127.0.0.1/register", "127.0.0.1:5618", "999.1.1.1",
                                 "1.2.3", "ab cd", "user@host", "kasse?x=1"})
        EXPECT_FALSE(IstGueltigerEFSTAHost(QString::fromLatin1(schlecht))) << schlecht;
}

TEST_F(Konfiguration, FrischeFirmaZeigtDieVorgaben) {
    Programmzustand& z = zustand();
    setze("EFSTA_Host", "");
    setze("EFSTA_Port", "");
    z.EFSTAHost.clear();
    z.EFSTAPort.clear();
    z.EFSTAKassennummer.clear();
    z.EFSTAAktiv = Wahr;  // the load sets both ways
    Zavevoz_EFSTA* f = oeffne();
    EXPECT_EQ(f->windowTitle(), "Tovik Deduziz EFSTA Konfiguration");
    EXPECT_EQ(box("Textbox_ip")->text(), "127.0.0.1");
    EXPECT_EQ(box("txt_portnummer")->text(), "5618");
    EXPECT_EQ(box("textbox_Kassennummer")->text(), "1");
    EXPECT_EQ(kind<QLabel>("lbl_Webservice")->text(), "http://127.0.0.1:5618/config");
    // Every switch starts unticked when nothing is stored, whatever memory held before the load.
    for (const char* s :
         {"checkbox_EFSTAAktiv", "checkbox_Belegerteilungspflicht", "checkbox_EFSTAStatusfenster",
          "Check_qrcode", "Checkbox_SignaturTestbeimProgrammstart", "checkbox_AUT"})
        EXPECT_FALSE(schalter(s)->isChecked()) << s;
    EXPECT_EQ(z.EFSTAHost, "127.0.0.1");
    EXPECT_EQ(z.EFSTAPort, "5618");
    EXPECT_EQ(z.EFSTAKassennummer, "1");
    EXPECT_EQ(z.EFSTAAktiv, Falsch);
    // Filling the boxes during the load leaves the changed flag clear, so setting values from code
    // does not count as an edit.
    EXPECT_FALSE(f->geaendert());
    EXPECT_EQ(box("Textbox_ip")->accessibleName(), "");  // its label is its buddy

    // Stored values: register "0" shows "1"; the QR box follows "1" only.
    setze("EFSTAKassennummer", "0");
    setze("EFSTA_QRCODE", "0");
    setze("EFSTA", "1");
    setze("EFSTA_Firmierung", "Tischlerei Huber\r\nHauptplatz 1\r\n8010 Graz");
    // A second load on the open window re-reads the settings. The CR LF stored in the company text
    // arrives as LF in the edit box.
    f->Form_Load();
    EXPECT_EQ(box("textbox_Kassennummer")->text(), "1");
    EXPECT_FALSE(schalter("Check_qrcode")->isChecked());
    EXPECT_TRUE(schalter("checkbox_EFSTAAktiv")->isChecked());
    EXPECT_EQ(z.EFSTAAktiv, Wahr);
    EXPECT_EQ(kind<QPlainTextEdit>("txt_firmierung")->toPlainText(),
              "Tischlerei Huber\nHauptplatz 1\n8010 Graz");
    setze("EFSTA_QRCODE", "1");
    f->Form_Load();
    EXPECT_TRUE(schalter("Check_qrcode")->isChecked());
}

// A register number and a host typed and left (they take effect on leaving their boxes) go back when the
// window closes without saving: memory and the settings file keep the stored values, and the next fiscal
// request goes out with the stored register number.
TEST_F(Konfiguration, OhneSpeichernGeltenKassennummerUndHostNicht) {
    setze("EFSTA_Port", dienst().portText());
    setze("EFSTAKassennummer", "1");
    // Both ways of leaving run the same script: close() and an Escape key press sent to the
    // window. Each must raise the unsaved-changes question.
    const std::function<void(Zavevoz_EFSTA*)> wege[] = {[](Zavevoz_EFSTA* f) { f->close(); },
                                                        [](Zavevoz_EFSTA* f) {
                                                            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape,
                                                                          Qt::NoModifier);
                                                            QApplication::sendEvent(f, &esc);
                                                        }};
    for (const auto& verlasse : wege) {
        Zavevoz_EFSTA* f = oeffne();
        gibEin("textbox_Kassennummer", "7");
        // this-> picks the fixture's focus-out helper, because inside this loop the bare name
        // verlasse is the lambda that closes the window.
        this->verlasse(box("textbox_Kassennummer"));
        gibEin("Textbox_ip", "10.20.30.40");
        this->verlasse(box("Textbox_ip"));
        EXPECT_EQ(zustand().EFSTAKassennummer, "7") << "in effect while the window is open";
        // It asks, the changes typed are dropped.
        dlg().erwarteMeldung(Antwort::Nein, "noch nicht gespeichert");
        verlasse(f);
        EXPECT_FALSE(f->isVisible());
        // Answering Nein puts memory back to the stored values, not only the boxes.
        EXPECT_EQ(zustand().EFSTAKassennummer, "1");
        EXPECT_EQ(zustand().EFSTAHost, "127.0.0.1");
        EXPECT_EQ(WertInEinstellungsdatei(AnwendungZavevoz, AbschnittDeduziz, "EFSTAKassennummer"), "1");
    }
    // The zero receipt must carry the stored number 1 in its TT attribute. A single request shows
    // that the closes themselves sent nothing to the service.
    EXPECT_TRUE(RegistriereNullbeleg("Test"));
    ASSERT_EQ(dienst().anfragen().size(), 1u);
    EXPECT_TRUE(dienst().anfragen().back().roh.contains("TT='1'")) << dienst().anfragen().back().roh.data();
}

// Edits fall into two kinds. Port, AUT, start signature and company text are saved quietly and the
// window closes. Host, register number, QR, status window, obligation and fiscal function set
// geaendert(), and then Command1 saves, shows a restart message and ends the process by throwing
// Prozessende.
TEST_F(Konfiguration, NurMerklicheAenderungenBeendenDasProgramm) {
    // Port, AUT, start signature and company text: saved, closed, the program goes on; the new port counts
    // at once.
    setze("EFSTA_Port", QString::number(Fiskaldienst::geschlossenerPort()));
    Zavevoz_EFSTA* f = oeffne();
    gibEin("txt_portnummer", dienst().portText());
    schalter("checkbox_AUT")->click();
    schalter("Checkbox_SignaturTestbeimProgrammstart")->click();
    firmierung("Bäckerei Koch\nUID ATU12345678");
    // None of the four quiet edits above sets the changed flag.
    EXPECT_FALSE(f->geaendert());
    klick("Command1");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gespeichert("EFSTA_Port"), dienst().portText());
    EXPECT_EQ(gespeichert("EFSTA_AUT"), "1");
    EXPECT_EQ(gespeichert("EFSTA_StartSignatur"), "1");
    EXPECT_EQ(gespeichert("EFSTA_Firmierung"), "Bäckerei Koch\r\nUID ATU12345678");
    EXPECT_EQ(gespeichert("EFSTA_QRCODE"), "<fehlt>") << "left as it was: not written";
    EXPECT_EQ(zustand().EFSTAPort, dienst().portText());
    EXPECT_TRUE(RegistriereNullbeleg("Test"));
    // Exactly one request: the zero receipt reached the service on the new port without reopening
    // the program.
    EXPECT_EQ(dienst().anfragen().size(), 1u);

    // Keys that type nothing in the host and register-number boxes raise no flag: a Tab that reached the box
    // (its release alone), End, Shift, the Enter that closed a message. "&Ok" saves and closes.
    f = oeffne();
    // The company text is set again before each save, so the save's length check cannot stop
    // Command1 before the close or restart step.
    firmierung("Bäckerei Koch\nUID ATU12345678");
    for (const char* name : {"Textbox_ip", "textbox_Kassennummer"}) {
        // Only the releases of Tab and Enter arrive, as when focus comes in by Tab or a message
        // was closed by Enter. A release without its press must not count as typing.
        QKeyEvent tab(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(box(name), &tab);
        QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box(name), &enter);
        taste(box(name), Qt::Key_End);
        taste(box(name), Qt::Key_Shift);
    }
    EXPECT_FALSE(f->geaendert());
    klick("Command1");
    EXPECT_FALSE(f->isVisible()) << "closed, the program goes on";

    // Each of these raises the flag: "&Ok" saves, says so and ends the program.
    const std::vector<std::function<void()>> aenderungen = {
        [] { tippe(box("Textbox_ip"), "1"); },
        [] { tippe(box("textbox_Kassennummer"), "2"); },
        [] { schalter("Check_qrcode")->click(); },
        [] { schalter("checkbox_EFSTAStatusfenster")->click(); },
        [] { schalter("checkbox_Belegerteilungspflicht")->click(); },
        [] { schalter("checkbox_EFSTAAktiv")->click(); },
    };
    // nr tags each failure with the index of the change that caused it.
    int nr = 0;
    for (const auto& aendere : aenderungen) {
        // Each pass reopens the window, so Form_Load reads what the previous pass saved and the
        // flag starts clear again.
        f = oeffne();
        firmierung("Bäckerei Koch\nUID ATU12345678");
        aendere();
        EXPECT_TRUE(f->geaendert()) << nr;
        dlg().erwarteMeldung(Antwort::OK,
                             "Das Programm wird zur Aktivierung der neuen Parameter beendet. Bitte "
                             "starten Sie es nun neu!");
        // The restart path ends the program by throwing, so the click handler is called directly
        // inside EXPECT_THROW. The save has already happened by then, because later passes read it
        // back.
        EXPECT_THROW(f->Command1_Click(), Prozessende) << nr;
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Neustart erforderlich");
        // The window is hidden by hand before the next pass reopens it.
        f->hide();
        ++nr;
    }
    // "12" because the second pass typed "2" after the loaded "1" and that pass's save kept it.
    // Each pass's save carries into the next load in the same way.
    EXPECT_EQ(gespeichert("EFSTAKassennummer"), "12");
    EXPECT_EQ(gespeichert("EFSTA_QRCODE"), "1");
    EXPECT_EQ(gespeichert("EFSTAStatusfenster"), "1");
    EXPECT_EQ(gespeichert("EFSTA"), "1");
    EXPECT_EQ(gespeichert("Belegerteilungspflicht"), "1") << "ticked with the fiscal function";
}

// The window's save writes what was changed in it, in one write: the company text another window or
// workstation stored while this one was open stays, the port changed here is stored.
TEST_F(Konfiguration, SpeichernLaesstWasAnderswoGespeichertWurde) {
    setze("EFSTA_Firmierung", "Bäckerei Koch\r\nUID ATU12345678");
    Zavevoz_EFSTA* f = oeffne();
    // Settings written after the load and not touched in the window must survive the save, so the
    // save may only write the keys edited here.
    setze("EFSTA_Firmierung", "Bäckerei Koch & Söhne\r\nUID ATU12345678");
    setze("EFSTA_AUT", "1");
    gibEin("txt_portnummer", QString::number(Fiskaldienst::geschlossenerPort()));
    klick("Command1");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gespeichert("EFSTA_Port"), QString::number(Fiskaldienst::geschlossenerPort()));
    EXPECT_EQ(gespeichert("EFSTA_Firmierung"), "Bäckerei Koch & Söhne\r\nUID ATU12345678");
    EXPECT_EQ(gespeichert("EFSTA_AUT"), "1");
}

TEST_F(Konfiguration, SperrenSobaldSignierteBelegeVorhandenSind) {
    setze("EFSTA", "1");
    setze("Belegerteilungspflicht", "1");
    beleg("", "");                                                          // fiscal function off at the time
    beleg("Beleg digital signiert", "Sicherheitseinrichtung ausgefallen");  // the device failed
    Zavevoz_EFSTA* f = oeffne();
    // Neither receipt so far counts as signed, so both switches and the register-number box stay
    // free.
    EXPECT_FALSE(Zavevoz_EFSTA::PruefeObBereitsEFSTABuchungenVorhandenSind());

    // Without a signed receipt both stay free; the obligation stays on with the fiscal function.
    schalter("checkbox_Belegerteilungspflicht")->click();
    EXPECT_TRUE(schalter("checkbox_Belegerteilungspflicht")->isChecked());
    schalter("checkbox_EFSTAAktiv")->click();
    EXPECT_FALSE(schalter("checkbox_EFSTAAktiv")->isChecked());
    schalter("checkbox_Belegerteilungspflicht")->click();
    EXPECT_FALSE(schalter("checkbox_Belegerteilungspflicht")->isChecked());
    schalter("checkbox_EFSTAAktiv")->click();
    EXPECT_TRUE(schalter("checkbox_Belegerteilungspflicht")->isChecked());
    // Without signed receipts the register-number box takes focus with no message.
    box("textbox_Kassennummer")->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), box("textbox_Kassennummer"));

    // One signed receipt: the fiscal function cannot be switched off, the register number not entered.
    beleg("https://beleg.example/1", "");
    EXPECT_TRUE(Zavevoz_EFSTA::PruefeObBereitsEFSTABuchungenVorhandenSind());
    dlg().erwarteMeldung(Antwort::OK,
                         "Die technische Sicherheitseinrichtung kann nicht deaktiviert werden, da "
                         "bereits signierte Buchungen vorhanden sind!");
    schalter("checkbox_EFSTAAktiv")->click();
    EXPECT_TRUE(schalter("checkbox_EFSTAAktiv")->isChecked());
    // Focus first goes to the host box, so that the following setFocus is a real focus change into
    // the register-number box.
    box("Textbox_ip")->setFocus();
    dlg().erwarteMeldung(Antwort::OK,
                         "Die Kassennummer ist nicht mehr änderbar, da bereits Signaturen erstellt "
                         "wurden!");
    box("textbox_Kassennummer")->setFocus();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "EFSTA Buchungen vorhanden");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Information);
    // The refused box hands focus on to the company-text edit rather than keeping it.
    EXPECT_EQ(QApplication::focusWidget(), kind<QPlainTextEdit>("txt_firmierung"));
    f->hide();
}

TEST_F(Konfiguration, FirmierungUndAdressenWerdenGeprueftBevorEtwasGespeichertWird) {
    Zavevoz_EFSTA* f = oeffne();
    struct Fall {
        const char* box;
        QString text;
        QString meldung;
    };
    // Each case is reloaded, one bad value is set and Command1 is clicked. The save must stop with
    // the message, leave the window open with focus in the bad box, and store no key at all.
    const std::vector<Fall> faelle = {
        {"Textbox_ip", "http://127.0.0.1", "IP-Adresse 'http://127.0.0.1' ist ungültig!"},
        {"Textbox_ip", "127.0.0.1/register", "IP-Adresse '127.0.0.1/register' ist ungültig!"},
        {"Textbox_ip", "999.1.1.1", "IP-Adresse '999.1.1.1' ist ungültig!"},
        {"txt_portnummer", "0", "Port '0' ist ungültig!"},
        {"txt_portnummer", "70000", "Port '70000' ist ungültig!"},
        {"txt_portnummer", "56a8", "Port '56a8' ist ungültig!"},
        {"textbox_Kassennummer", "K1", "Kassennummer 'K1' ist ungültig!"},
    };
    for (const Fall& fall : faelle) {
        f->Form_Load();
        // setText moves no focus, so the leave check does not run and only the save's own check
        // can catch the value.
        box(fall.box)->setText(fall.text);
        dlg().erwarteMeldung(Antwort::OK, fall.meldung);
        klick("Command1");
        EXPECT_TRUE(f->isVisible()) << fall.text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), box(fall.box));
        EXPECT_EQ(gespeichert("EFSTA"), "<fehlt>") << "nothing stored: " << fall.text.toStdString();
    }

    // Leaving a box checks it at once: a bad host empties the box, a bad port or number is set back.
    f->Form_Load();
    gibEin("Textbox_ip", "kasse");
    verlasse(box("Textbox_ip"));
    EXPECT_EQ(zustand().EFSTAHost, "kasse") << "a host name is a host";
    gibEin("Textbox_ip", "127.0.0.1:80");
    dlg().erwarteMeldung(Antwort::OK, "IP-Adresse '127.0.0.1:80' ist ungültig!");
    verlasse(box("Textbox_ip"));
    EXPECT_EQ(box("Textbox_ip")->text(), "");
    EXPECT_EQ(zustand().EFSTAHost, "127.0.0.1");
    EXPECT_EQ(kind<QLabel>("lbl_Webservice")->text(), "http://:" + dienst().portText() + "/config");
    gibEin("txt_portnummer", "99999");
    dlg().erwarteMeldung(Antwort::OK, "Port '99999' ist ungültig!");
    verlasse(box("txt_portnummer"));
    // A bad port is set back to the service port that the box held before.
    EXPECT_EQ(box("txt_portnummer")->text(), dienst().portText());
    gibEin("textbox_Kassennummer", "1a");
    dlg().erwarteMeldung(Antwort::OK, "Kassennummer '1a' ist ungültig!");
    verlasse(box("textbox_Kassennummer"));
    // A bad register number is set back to the 1 that was loaded.
    EXPECT_EQ(box("textbox_Kassennummer")->text(), "1");
    gibEin("textbox_Kassennummer", "7");
    verlasse(box("textbox_Kassennummer"));
    EXPECT_EQ(zustand().EFSTAKassennummer, "7");

    // The company text: 9 characters are refused only with the fiscal function ticked; 10 are enough.
    f->Form_Load();
    schalter("checkbox_EFSTAAktiv")->setChecked(true);
    // The text here is 9 characters, one short of the 10 that the check demands while the function
    // is ticked.
    firmierung("Huber Kg.");
    dlg().erwarteMeldung(Antwort::OK, "Firmierung MUSS ausgefüllt sein. Firmenname, Adresse, UID-Nummer.");
    klick("Command1");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Wichtige Daten fehlen!");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(gespeichert("EFSTA"), "<fehlt>");
    // With the function unticked the check is lifted, and the same short text is saved as typed.
    schalter("checkbox_EFSTAAktiv")->setChecked(false);
    klick("Command1");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gespeichert("EFSTA_Firmierung"), "Huber Kg.");
    f = oeffne();
    schalter("checkbox_EFSTAAktiv")->setChecked(true);
    firmierung("Huber\nWien");  // 5 + CR LF + 4
    klick("Command1");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gespeichert("EFSTA"), "1");
}

TEST_F(Konfiguration, TestsignaturNimmtDieWerteAmSchirmUndSpeichertNichts) {
    Zavevoz_EFSTA* f = oeffne();
    // With the function unticked, Command4 refuses before any request is made.
    dlg().erwarteMeldung(Antwort::OK, "EFSTA Funktion nicht aktiv.");
    klick("Command4");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Nicht möglich");
    EXPECT_TRUE(dienst().anfragen().empty());

    // Ticked but not saved: the test uses what the window shows and stores nothing; only "Ok" stores.
    schalter("checkbox_EFSTAAktiv")->click();
    EXPECT_TRUE(schalter("checkbox_Belegerteilungspflicht")->isChecked());
    firmierung("Tischlerei Huber, ATU12345678");
    gibEin("textbox_Kassennummer", "3");
    dlg().erwarteMeldung(Antwort::OK, "Gesendet:\n<Tra><ESR D='");
    klick("Command4");
    for (const char* schluessel :
         {"EFSTA", "Belegerteilungspflicht", "EFSTAKassennummer", "EFSTA_Firmierung"})
        EXPECT_EQ(gespeichert(schluessel), "<fehlt>") << schluessel;
    // Memory is untouched as well: the test reads the boxes but commits nothing.
    EXPECT_EQ(zustand().EFSTAAktiv, Falsch);
    EXPECT_EQ(zustand().Belegerteilungspflicht, Falsch);
    ASSERT_EQ(dienst().anfragen().size(), 1u);
    const QString gesendet = QString::fromUtf8(dienst().anfragen()[0].inhalt);
    // One zero-amount transaction dated to the second, with register number 3 from the box and a
    // single zero tax line.
    EXPECT_TRUE(
        QRegularExpression(
            R"(^<Tra><ESR D='\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d' TT='3' NF='Konfigurationstest' TN='0' )"
            R"(T='0.00'><TaxA><Tax TaxG='D' Prc='0' Net='0.00' TAmt='0.00' Amt='0.00'/></TaxA></ESR></Tra>$)")
            .match(gesendet)
            .hasMatch())
        << gesendet.toStdString();
    // The message ends with the service's reply after a blank line. The log holds the received
    // text first and the sent text after it.
    const QString meldung = dlg().aufzeichnung().back().text;
    EXPECT_TRUE(meldung.endsWith(
        "\n\nEmpfangen:\n" +
        QString::fromUtf8(Fiskaldienst::signiert("STANDARDCODE", "https://beleg.example/standard").inhalt)));
    EXPECT_TRUE(log().startsWith("Empfangen:\n<?xml"));  // the log keeps line breaks without CR
    EXPECT_TRUE(log().contains("\n\nGesendet:\n" + gesendet + "\n\n"));
    EXPECT_TRUE(kind<QPushButton>("Command4")->isEnabled());

    // A service that is not there is reported; the program goes on so that the address can be mended.
    gibEin("txt_portnummer", QString::number(Fiskaldienst::geschlossenerPort()));
    dlg().erwarteMeldung(Antwort::OK, "ist nicht erreichbar!");
    klick("Command4");  // Prozessende would throw here
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(kind<QPushButton>("Command4")->isEnabled());

    // Left by Escape (as by the close box), the changes typed dropped when it asks: nothing stored, nothing
    // else told, the program goes on.
    const qsizetype meldungen = dlg().aufzeichnung().size();
    dlg().erwarteMeldung(Antwort::Nein, "noch nicht gespeichert");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f, &escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dlg().aufzeichnung().size(), meldungen + 1);
    for (const char* schluessel : {"EFSTA", "Belegerteilungspflicht"})
        EXPECT_EQ(gespeichert(schluessel), "<fehlt>") << schluessel;
    // The port typed into the box was dropped; the stored port is still the service's.
    EXPECT_EQ(gespeichert("EFSTA_Port"), dienst().portText());
    EXPECT_EQ(zustand().EFSTAAktiv, Falsch);
}

// A close asked for while the test signature waits for its answer is refused with a wait message,
// and the request still finishes. A close made afterwards works.
TEST_F(Konfiguration, SchliessenWartetAufDieAnfrage) {
    setze("EFSTA", "1");
    Zavevoz_EFSTA* f = oeffne();
    Fiskaldienst::Antwort langsam = Fiskaldienst::signiert("C", "L");
    langsam.verzoegerungMs = 250;  // within the time limit of the exchange
    dienst().antworte(langsam);
    // A timer tries to close the window while the test signature waits for its answer.
    QTimer::singleShot(60, f, [f] { f->reject(); });
    dlg().erwarteMeldung(Antwort::OK, "Bitte warten Sie die Kommunikationsanfrage ab!");
    dlg().erwarteMeldung(Antwort::OK, "Gesendet:");
    klick("Command4");
    // The wait message is the first one recorded, ahead of the send-and-receive report.
    EXPECT_EQ(dlg().aufzeichnung()[0].titel, "Bitte warten!");
    EXPECT_TRUE(f->isVisible());
    f->reject();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Konfiguration, NullbelegNurNachNeustartUndMitFirmierung) {
    InstalliereKassenFenster();
    Druckaufzeichnung druck;
    setze("Belegdrucker", "Bondrucker");
    dlg().setzeDrucker({"Bondrucker"}, "Bondrucker");
    setze("EFSTA", "1");
    Zavevoz_EFSTA* f = oeffne();

    // A company text that is too short stops Command5 before anything else is checked.
    firmierung("kurz");
    dlg().erwarteMeldung(Antwort::OK, "Firmierung MUSS ausgefüllt sein");
    klick("Command5");
    firmierung("Tischlerei Huber, ATU12345678");
    // A change that needs a restart, left unsaved, makes Command5 refuse without saving or
    // quitting.
    schalter("Check_qrcode")->click();
    dlg().erwarteMeldung(Antwort::OK,
                         "Das Programm muss zur Aktivierung der neuen Parameter zuerst neu gestartet "
                         "werden!");
    klick("Command5");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Neustart erforderlich");
    EXPECT_TRUE(f->isVisible()) << "the program goes on";
    EXPECT_EQ(gespeichert("EFSTA_QRCODE"), "<fehlt>") << "not saved";

    // After the restart (a fresh load) the zero receipt is issued through frm_Barbeleg.
    f->Form_Load();
    firmierung("Tischlerei Huber, ATU12345678");
    bool knopfAus = false;
    // Runs when frm_Barbeleg is shown. It records whether Command5 was disabled at that moment,
    // then clicks the create button to issue the receipt.
    Fensterbediener bediener(frm_Barbeleg::instanz(), [&](int) {
        knopfAus = !kind<QPushButton>("Command5")->isEnabled();
        frm_Barbeleg::instanz()->findChild<QPushButton*>("cmd_Barbelegerstellen")->click();
    });
    klick("Command5");
    EXPECT_EQ(bediener.anzeigen(), 1);
    EXPECT_TRUE(knopfAus) << "no second request while the receipt is issued";
    // Issuing the zero receipt saves the company text on the way.
    EXPECT_EQ(gespeichert("EFSTA_Firmierung"), "Tischlerei Huber, ATU12345678");
    // Receipt 1 is the zero receipt: placeholder order and payment, amount 0, and a zero tax line
    // in the text sent.
    const KommunikationSatz s = *LeseBarbeleg(1);
    EXPECT_EQ(s.auftragsnummer, "-");
    EXPECT_EQ(s.zahlart, "-");
    EXPECT_EQ(ZahlVon(s.betrag), 0);
    EXPECT_TRUE(s.EFSTA_Sendstring.contains("TN='1' T='0.00'><TaxA><Tax Prc='0.00' Net='0.00'"));
    ASSERT_EQ(druck.auftraege().size(), 1u);
    // The printed receipt carries the company text.
    EXPECT_TRUE(druck.auftraege()[0].seiten.texte(0).join(' ').contains("Tischlerei Huber, ATU12345678"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(kind<QPushButton>("Command5")->isEnabled());
    OeffneBarbeleg().installiere({});
}

TEST_F(Konfiguration, NullbelegAusDenSonderfunktionenMitDenVorgabenDesStarts) {
    InstalliereKassenFenster();
    Druckaufzeichnung druck;
    setze("Belegdrucker", "Bondrucker");
    dlg().setzeDrucker({"Bondrucker"}, "Bondrucker");
    Programmzustand& z = zustand();

    // Without the fiscal function the entry says so.
    z.EFSTAAktiv = Falsch;
    // Without the function the entry only reports it; no fiscal database is created.
    dlg().erwarteMeldung(Antwort::OK, "Sie haben keine technische Sicherheitseinrichtung installiert!");
    ErstelleNullbeleg()();
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Fiscal));

    // The start-up's reminder presets the zero receipt; opening and leaving the configuration keeps it.
    setze("EFSTA", "1");
    z.EFSTAAktiv = Wahr;
    {
        // Two rows are written directly into the fiscal table: a zero-amount row and a later cash
        // row of 12.5, both dated before the check date passed below.
        datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Fiscal);
        v.fuehreAus(u"INSERT INTO Kommunikation (auftragsnummer, datum, zahlart, betrag) VALUES (?, ?, ?, ?)",
                    {QStringLiteral("-"), QStringLiteral("2024-11-30T10:00:00"), QStringLiteral("-"), 0.0});
        v.fuehreAus(u"INSERT INTO Kommunikation (auftragsnummer, datum, zahlart, betrag) VALUES (?, ?, ?, ?)",
                    {QStringLiteral("RE-1"), QStringLiteral("2024-12-20T10:00:00"),
                     QStringLiteral("Barzahlung"), 12.5});
    }
    dlg().erwarteMeldung(Antwort::OK, "Bitte vor dem nächsten Barbeleg einen Nullbeleg erstellen!");
    // The check runs for a fixed date rather than today, so the result does not depend on when the
    // test runs.
    PruefeNullbeleg(QDate(2025, 1, 15));
    // The configuration window is closed by reject as soon as it shows. The preset reference and
    // the "-" number must survive that.
    Fensterbediener schliessen(Zavevoz_EFSTA::instanz(), [](int) { Zavevoz_EFSTA::instanz()->reject(); });
    OeffneEFSTAKonfiguration()();
    EXPECT_EQ(schliessen.anzeigen(), 1);
    EXPECT_EQ(z.BarbelegReferenz, barbeleg::Nullbelegreferenz);
    EXPECT_EQ(z.BarbelegZavevozsnummer, "-");

    QString layout;
    Fensterbediener bediener(frm_Barbeleg::instanz(), [&](int) {
        auto* knopf = frm_Barbeleg::instanz()->findChild<QPushButton*>("cmd_Barbelegerstellen");
        layout = knopf->text();
        knopf->click();
    });
    // The second call issues the zero receipt. The create button's text shows that the receipt
    // window was laid out for it.
    ErstelleNullbeleg()();
    EXPECT_EQ(layout, "Nullbeleg");
    EXPECT_EQ(z.BarbelegAbgebrochen, Falsch);
    // Number 3 because the two inserted rows took 1 and 2.
    const KommunikationSatz s = *LeseBarbeleg(3);
    EXPECT_EQ(ZahlVon(s.betrag), 0);
    EXPECT_EQ(s.auftragsnummer, "-");
    EXPECT_EQ(druck.auftraege().size(), 1u);
    // Each entry point's handler is set back to empty, so later tests start without them.
    OeffneBarbeleg().installiere({});
    OeffneEFSTAKonfiguration().installiere({});
    ErstelleNullbeleg().installiere({});
}

TEST_F(Konfiguration, DatenerfassungsprotokollWirdAlsDEPtxtGeschrieben) {
    efstaZeiten().exportZeitlimitMs = 30000;  // only a dead service misses it
    setze("EFSTA", "1");
    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath("DEP.txt");
    Zavevoz_EFSTA* f = oeffne();

    // Cancelled folder choice: nothing.
    dlg().erwarteOrdner("");
    klick("btn_exportDEP");
    EXPECT_TRUE(dienst().anfragen().empty());

    // The protocol carries non-ASCII characters, to show that they reach the file byte for byte.
    const QByteArray json = R"({"Belege-Gruppe":[{"Signaturzertifikat":"Müller € 5"}]})";
    dienst().antworteAuf("/control/export", Fiskaldienst::protokoll(json));
    dlg().erwarteOrdner(ordner.path());
    dlg().erwarteMeldung(Antwort::OK,
                         "Der Datenerfassungsprotokoll-Export ist abgeschlossen!\n\n" + ordner.path());
    klick("btn_exportDEP");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "DEP-Export");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Information);
    ASSERT_EQ(dienst().anfragen().size(), 1u);
    EXPECT_EQ(dienst().anfragen()[0].methode, "GET");
    // The request asks from a fixed start date and for register number 1, taken from the shared
    // state.
    EXPECT_EQ(dienst().anfragen()[0].pfad, "/control/export?from=01.01.2016&RN=1");
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The file holds the reply body followed by CR LF.
    EXPECT_EQ(datei.readAll(), json + "\r\n");
    datei.close();

    // Failures: a message naming the address, no completion message, the earlier file untouched.
    const QString adresse =
        "http://127.0.0.1:" + dienst().portText() + "/control/export?from=01.01.2016&RN=1";
    // The bool marks the silent reply, which would otherwise sit out the full 30 s limit.
    const std::vector<std::pair<Fiskaldienst::Antwort, bool>> fehler = {{Fiskaldienst::serverfehler(), false},
                                                                        {Fiskaldienst::keinHttp(), false},
                                                                        {Fiskaldienst::keineAntwort(), true},
                                                                        {Fiskaldienst::abbrechen(), false}};
    for (const auto& [a, still] : fehler) {
        // A silent service misses any limit: a short one for it alone.
        efstaZeiten().exportZeitlimitMs = still ? 400 : 30000;
        dienst().antworteAuf("/control/export", a);
        dlg().erwarteOrdner(ordner.path());
        // Every pass finds the DEP.txt already there and answers Ja to overwrite it. The failure
        // must still leave the earlier content in place.
        dlg().erwarteMeldung(Antwort::Ja,
                             "Die Datei \"" + QDir::toNativeSeparators(pfad) + "\" gibt es dort schon.");
        dlg().erwarteMeldung(Antwort::OK,
                             "Auf den Registerpfad '" + adresse + "' kann nicht zugegriffen werden!");
        klick("btn_exportDEP");
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Fehler");
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_EQ(datei.readAll(), json + "\r\n");
        datei.close();
    }

    // "DEP.txt" is a name the user did not type: "Nein" to the question asks the register nothing and keeps
    // the file.
    const std::size_t anfragen = dienst().anfragen().size();
    dlg().erwarteOrdner(ordner.path());
    dlg().erwarteMeldung(Antwort::Nein, "gibt es dort schon");
    klick("btn_exportDEP");
    EXPECT_EQ(dienst().anfragen().size(), anfragen);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), json + "\r\n");
    datei.close();

    // An empty protocol is a line of its own; the shared register number counts, not the box.
    efstaZeiten().exportZeitlimitMs = 30000;
    // Memory holds 4 while the box still shows 1, and the path must carry 4.
    zustand().EFSTAKassennummer = "4";
    dienst().antworteAuf("/control/export", Fiskaldienst::protokoll(""));
    EXPECT_TRUE(ExportiereDEP(ordner.path()));
    EXPECT_EQ(dienst().anfragen().back().pfad, "/control/export?from=01.01.2016&RN=4");
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // An empty protocol still writes one CR LF line.
    EXPECT_EQ(datei.readAll(), "\r\n");
    datei.close();

    // A folder that cannot be written.
    dlg().erwarteMeldung(Antwort::OK, "konnte nicht geschrieben werden.");
    EXPECT_FALSE(ExportiereDEP(QDir(ordner.path()).filePath("fehlt/nicht")));

    // Without the fiscal function the button refuses.
    schalter("checkbox_EFSTAAktiv")->setChecked(false);
    dlg().erwarteMeldung(Antwort::OK, "EFSTA Funktion nicht aktiv.");
    klick("btn_exportDEP");
    f->hide();
}

TEST_F(Konfiguration, QRTestUndSeitenDesDienstes) {
    Zavevoz_EFSTA* f = oeffne();
    // Command2 writes a QR test image and opens it. Its single code holds a fixed text and a
    // timestamp.
    klick("Command2");
    ASSERT_EQ(geoeffnet_.size(), 1);
    EXPECT_EQ(geoeffnet_[0], datei("QR_Test.jpg"));
    const QStringList codes = LiesBarcodes(geoeffnet_[0]);
    ASSERT_EQ(codes.size(), 1);
    EXPECT_TRUE(QRegularExpression(R"(^QR-Code:TovikZavevoz QR-Testcode \d\d\.\w+\.\d{4} \d\d:\d\d:\d\d$)",
                                   QRegularExpression::UseUnicodePropertiesOption)
                    .match(codes[0])
                    .hasMatch())
        << codes[0].toStdString();

    // The pages follow the boxes as typed, saved or not.
    gibEin("Textbox_ip", "10.0.0.7");
    gibEin("txt_portnummer", "5619");
    gibEin("textbox_Kassennummer", "22");
    // Command3, Command6 and the label, by mouse release and by Enter, each open a service page.
    // The URLs are built from the boxes as typed, and the key page adds the typed register number.
    klick("Command3");
    klick("Command6");
    auto* link = kind<QLabel>("lbl_Webservice");
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &los);
    taste(link, Qt::Key_Return);
    // mid(1) skips the image opened first.
    EXPECT_EQ(geoeffnet_.mid(1),
              QStringList({"http://10.0.0.7:5619/state", "http://10.0.0.7:5619/control/encryptkey?RN=22",
                           "http://10.0.0.7:5619/config", "http://10.0.0.7:5619/config"}));
    EXPECT_EQ(gespeichert("EFSTA_Host"), "127.0.0.1") << "the boxes are not saved";
    f->hide();
}

// The user's hand while the window waits for the service: the test signature and the DEP export clicked
// again, Escape and the close box, queued through the window system when the wait begins and when it ends.
// One test transaction, one export; the window stays open and tells each result once (a message the script
// does not expect fails).
TEST_F(Konfiguration, EingabenWaehrendDerAnfrageGehoerenIhr) {
    efstaZeiten().exportZeitlimitMs = 30000;
    setze("EFSTA", "1");
    QTemporaryDir ordner;
    Zavevoz_EFSTA* f = oeffne();
    struct Fall {
        const char* knopf;
        std::function<void()> erwarte;
    };
    // Each case scripts exactly the messages that one successful run should raise. The export case
    // answers the overwrite question only when an earlier pass left DEP.txt behind.
    const std::vector<Fall> faelle = {
        {"Command4", [&] { dlg().erwarteMeldung(Antwort::OK, "Gesendet:\n<Tra><ESR D='"); }},
        {"btn_exportDEP",
         [&] {
             dlg().erwarteOrdner(ordner.path());
             if (QFile::exists(QDir(ordner.path()).filePath("DEP.txt")))
                 dlg().erwarteMeldung(Antwort::Ja, "gibt es dort schon");
             dlg().erwarteMeldung(Antwort::OK, "Der Datenerfassungsprotokoll-Export ist abgeschlossen!");
         }},
    };
    for (const Fall& fall : faelle) {
        for (const char* hand : {"zweiter Klick", "Escape", "Schließfeld"}) {
            SCOPED_TRACE(std::string(fall.knopf) + ", " + hand);
            QPushButton* knopf = kind<QPushButton>(fall.knopf);
            // Both replies are delayed 300 ms, so the queued input arrives while the request is
            // still waiting.
            Fiskaldienst::Antwort spaet = Fiskaldienst::signiert("C", "L");
            spaet.verzoegerungMs = 300;
            dienst().antworte(spaet);
            Fiskaldienst::Antwort protokoll = Fiskaldienst::protokoll(R"({"Belege-Gruppe":[]})");
            protokoll.verzoegerungMs = 300;
            dienst().antworteAuf("/control/export", protokoll);
            const std::size_t anfragen = dienst().anfragen().size();
            fall.erwarte();
            {
                fenstersystem::ImWarten imWarten([&] {
                    if (hand == std::string("zweiter Klick")) fenstersystem::klicke(knopf);
                    if (hand == std::string("Escape")) fenstersystem::taste(f, Qt::Key_Escape);
                    if (hand == std::string("Schließfeld")) fenstersystem::schliessfeld(f);
                });
                // Clicking and delivering through the window system hands the queued input over at
                // the wait points. processEvents then flushes whatever remains.
                fenstersystem::klicke(knopf);
                fenstersystem::liefere();
                QApplication::processEvents();
                // At least one wait must have happened, or the input was never delivered inside
                // one.
                EXPECT_GE(imWarten.warten(), 1);
            }
            // No expectation may be left unused and no extra message may appear, so each result
            // was told exactly once.
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
            // The second click, Escape and the close box started no further request.
            EXPECT_EQ(dienst().anfragen().size(), anfragen + 1) << "one request";
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(knopf->isEnabled()) << "the window goes on";
        }
    }
    f->hide();
}
