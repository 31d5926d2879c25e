// The basic settings window's last two tabs through their controls: stock mode, options stored at once, the
// administrator password, the mail account with a test mail to a local SMTP server, quick links, the template
// designer and the data reset.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QToolButton>

#include <vector>

#include "core/fenster.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "grundeinstellungentest.h"
#include "output/mailversand.h"
#include "platform/netz.h"
#include "support/fiskaldienst.h"
#include "support/smtpdienst.h"
#include "testhilfen.h"

namespace {

class GrundeinstellungenOptionen : public GrundeinstellungenTest {
  protected:
    void SetUp() override {
        GrundeinstellungenTest::SetUp();
        // The global file exists, as after any start: its creation would write the stock settings.
        LadeGlobaleDaten();
    }
    // Command1 is the window's Speichern button: the stock-mode and mail checks below see their
    // keys reach the store only after this click.
    static void speichern() { knopf("Command1")->click(); }
};

// Stock mode is read from WannLagerBuchung when the window opens and written back only by
// Speichern. Traced here: mode 1 ticks Check5 and Check1. Unticking Check5 and saving writes 0 to
// all three keys. Check5 with Check2 saves mode 2 and LagerBuchungBeiGutschrift 1.
TEST_F(GrundeinstellungenOptionen, Lagerfunktionen) {
    // Mode 1 shows both boxes ticked and keeps the mode.
    setze("WannLagerBuchung", "1");
    setze("BestandsWarnung", "1");
    oeffne();
    EXPECT_TRUE(check("Check5")->isChecked());
    EXPECT_TRUE(check("Check1")->isChecked());
    EXPECT_FALSE(check("Check2")->isChecked());
    EXPECT_TRUE(check("Check3")->isEnabled());
    // Opening only reads the mode; the program state still holds 1.
    EXPECT_EQ(zustand().WannLagerBuchung, 1);

    // Unticking the stock functions clears all three, also after "Speichern".
    check("Check5")->click();
    // The dependent boxes follow Check5 at once in the window: Check1 loses its tick and Check3
    // greys out.
    EXPECT_FALSE(check("Check1")->isChecked());
    EXPECT_FALSE(check("Check3")->isEnabled());
    EXPECT_EQ(gespeichert("WannLagerBuchung"), "1") << "nothing is stored before Speichern";
    speichern();
    EXPECT_EQ(gespeichert("WannLagerBuchung"), "0");
    EXPECT_EQ(gespeichert("LagerBuchungBeiGutschrift"), "0");
    EXPECT_EQ(gespeichert("BestandsWarnung"), "0");

    // Ticking it alone books with delivery notes.
    oeffne();
    // On reopening, the stored mode 0 shows Check1 greyed until Check5 is ticked again.
    EXPECT_FALSE(check("Check1")->isEnabled());
    check("Check5")->click();
    check("Check2")->click();
    speichern();
    // Check3 is never clicked in this part, yet Gutschrift booking is stored as 1 along with mode
    // 2.
    EXPECT_EQ(gespeichert("WannLagerBuchung"), "2");
    EXPECT_EQ(gespeichert("LagerBuchungBeiGutschrift"), "1");
}

// These options bypass Speichern: each control writes its key the moment it changes, so
// gespeichert is checked right after every action.
TEST_F(GrundeinstellungenOptionen, OptionenWerdenSofortGespeichert) {
    setze("keineNachfrage", "true");
    setze("ShowSpanne", "1");
    setze("ZinsBrutto", "1");
    setze("Labeldrucker", "Zebra alt");
    // The scripted dialogs offer two printers with the second as default. The label-printer combo
    // still shows the stored name, which is not among them, while listing only the two printers.
    dlg().setzeDrucker({"Brother QL-700", "HP LaserJet"}, "HP LaserJet");
    oeffne();
    // A stored "true" opens the box unticked; a later click stores "1", not "true".
    EXPECT_FALSE(check("Check_Nachfrage")->isChecked());
    EXPECT_EQ(gespeichert("keineNachfrage"), "true") << "an unticked box shown at opening changes nothing";
    EXPECT_TRUE(check("Check18")->isChecked());
    EXPECT_EQ(zustand().ShowSpanne, 1);
    // ZinsBrutto 1 selects the second radio button, Option1(1); clicking Option1(0) stores 0.
    EXPECT_TRUE(c<QRadioButton>("Option1(1)")->isChecked());
    auto* combo2 = c<Kombinationsfeld>("Combo2");
    EXPECT_EQ(combo2->text(), "Zebra alt");
    EXPECT_EQ(combo2->count(), 2);

    check("Check6")->click();
    EXPECT_EQ(gespeichert("DruckFrage"), "1");
    EXPECT_EQ(zustand().DruckFrage, 1);
    check("Check18")->click();
    EXPECT_EQ(gespeichert("ShowSpanne"), "0");
    EXPECT_EQ(zustand().ShowSpanne, 0);
    check("Check_Nachfrage")->click();
    EXPECT_EQ(gespeichert("keineNachfrage"), "1");
    check("Check10")->click();
    EXPECT_EQ(gespeichert("BMPPDFnichtsichern"), "1");
    c<QRadioButton>("Option1(0)")->click();
    EXPECT_EQ(gespeichert("ZinsBrutto"), "0");
    tippe(text("Text21"), "9,2");
    // The rate is stored as typed, decimal comma included.
    EXPECT_EQ(gespeichert("VerzugsZinsSatz"), "9,2");
    ueberschreibe(text("Text34"), "3");
    EXPECT_EQ(gespeichert("KassenLadenComPort"), "3");
    // setCurrentIndex alone does not emit activated in Qt, so the test emits it to stand for a
    // user's choice, which is what stores the printer.
    combo2->setCurrentIndex(0);
    emit combo2->activated(0);
    EXPECT_EQ(gespeichert("Labeldrucker"), "Brother QL-700");

    // The payee data are taken when the box is left; the IBAN without blanks around it.
    text("textbox_iban")->setText("  AT61 1904 3002 3457 3201 ");
    text("textbox_iban")->setModified(true);  // as typing leaves it
    // Emitting editingFinished stands for leaving the box. Only the surrounding blanks go, in the
    // store and in the box itself; the inner grouping stays.
    emit text("textbox_iban")->editingFinished();
    EXPECT_EQ(gespeichert("BC_IBAN"), "AT61 1904 3002 3457 3201");
    EXPECT_EQ(text("textbox_iban")->text(), "AT61 1904 3002 3457 3201");
    text("textbox_bic")->setText("BKAUATWW ");
    text("textbox_bic")->setModified(true);  // as typing leaves it
    emit text("textbox_bic")->editingFinished();
    // The BIC keeps its trailing blank, so the trimming seen above is done for the IBAN box only.
    EXPECT_EQ(gespeichert("BC_BIC"), "BKAUATWW ");

    // The cash-drawer test goes to the register's opener.
    int geoeffnet = 0;
    // The cash-drawer opener is swapped for a lambda that counts calls, so Command11 must reach it
    // exactly once.
    OeffnerErsatz<Oeffner<void()>> lade(OeffneGeldlade(), [&] { ++geoeffnet; });
    knopf("Command11")->click();
    EXPECT_EQ(geoeffnet, 1);
    // Command3 closes the window; DruckFrage was already written by its own click and stays 1.
    knopf("Command3")->click();
    EXPECT_EQ(gespeichert("DruckFrage"), "1") << "stored whatever button closes the window";
}

TEST_F(GrundeinstellungenOptionen, AdminpasswortVerborgenUndAlsHash) {
    oeffne();
    auto* box = check("checkbox_Mitarbeitermodus");
    EXPECT_FALSE(box->isChecked());

    // Cancelled, empty or mistyped: the mode stays off and nothing is stored.
    dlg().erwarteEingabe(std::nullopt, "Bitte Adminpasswort zur Aktivierung definieren:");
    box->click();
    dlg().erwarteEingabe(QString(), "zur Aktivierung");
    box->click();
    dlg().erwarteEingabe(QString("Chef#1"), "zur Aktivierung");
    dlg().erwarteEingabe(QString("Chef#2"), "wiederholen");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "stimmen nicht überein");
    box->click();
    EXPECT_FALSE(box->isChecked());
    // After the three failed attempts the key is expected absent, which gespeichert reports as
    // "<fehlt>".
    EXPECT_EQ(gespeichert("pwd"), "<fehlt>");
    EXPECT_EQ(zustand().Mitarbeitermodus, 0);

    dlg().erwarteEingabe(QString("Chef#1"), "zur Aktivierung");
    dlg().erwarteEingabe(QString("Chef#1"), "wiederholen");
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(zustand().Mitarbeitermodus, Wahr);
    // What is stored is a PBKDF2-SHA256 string marked by its prefix, not the typed password.
    EXPECT_TRUE(gespeichert("pwd").startsWith("pbkdf2-sha256$"));
    // Every input prompt so far hid its typing and started without a default.
    for (const auto& a : dlg().aufrufe(SkriptDialoge::Art::Eingabe)) {
        EXPECT_TRUE(a.verborgen) << a.text.toStdString();
        EXPECT_EQ(a.vorgabe, "");
    }
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).front().titel, "Passwort vergeben");

    // Unticking needs the password, letter case counting; a wrong one ticks the box again without a word.
    const QString hash = gespeichert("pwd");
    // The lower-case variant counts as wrong. The box is ticked again, the hash is unchanged, and
    // the last recorded dialog is the prompt itself, so no message follows.
    dlg().erwarteEingabe(QString("chef#1"), "Bitte Adminpasswort zur Deaktivierung eingeben:");
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(gespeichert("pwd"), hash);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Admin-Passwort erforderlich");
    // Reopening reads the mode back as on.
    oeffne();
    EXPECT_TRUE(box->isChecked());
    dlg().erwarteEingabe(QString("Chef#1"), "zur Deaktivierung");
    box->click();
    EXPECT_FALSE(box->isChecked());
    // Unticking with the right password stores an empty string, not an absent key.
    EXPECT_EQ(gespeichert("pwd"), "");
}

TEST_F(GrundeinstellungenOptionen, EmailkontoFelder) {
    setze("Kennwort", "alt");
    // Stored flags carry a leading blank, and the saved values below are expected in the same
    // form. SSL 2 opens as the port-465 entry and authentication 3 as CRAM-MD5. smtpAuth 0 greys
    // Check13 and Text30.
    setze("Kennwortspeichern", " 1");
    setze("smtpAuth", " 0");
    setze("Bee_SSL", " 2");
    setze("Bee_Authentication", " 3");
    oeffne();
    // k refers straight into the program state, so each change is visible there before any save.
    EmailkontoSatz& k = zustand().Emailkonto;
    EXPECT_EQ(text("Text29")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(text("Text31")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(check("Check11")->isEnabled());
    EXPECT_TRUE(check("Check11")->isChecked());
    EXPECT_FALSE(check("Check13")->isEnabled());
    EXPECT_FALSE(text("Text30")->isEnabled());
    EXPECT_EQ(c<QComboBox>("combobox_ssl")->currentText(), "SSL port connection (Port 465)");
    EXPECT_EQ(c<QComboBox>("combobox_authmethod")->currentText(), "CRAM-MD5");

    // An empty password unticks and greys the keep-password box and sets Kennwortspeichern to 0. A
    // new password enables the box again but leaves it unticked.
    ueberschreibe(text("Text29"), "");
    EXPECT_FALSE(check("Check11")->isChecked());
    EXPECT_FALSE(check("Check11")->isEnabled());
    EXPECT_EQ(k.Kennwortspeichern, 0);
    tippe(text("Text29"), "neu");
    EXPECT_TRUE(check("Check11")->isEnabled());
    EXPECT_FALSE(check("Check11")->isChecked());
    EXPECT_EQ(k.Kennwort, "neu");
    // Check12 turns SMTP authentication on and enables the second password box, Text31.
    check("Check12")->click();
    EXPECT_EQ(k.smtpAuth, 1);
    EXPECT_TRUE(text("Text31")->isEnabled());
    tippe(text("Text27"), "mail.firma.at");
    EXPECT_EQ(k.smtp, "mail.firma.at");
    auto* ssl = c<QComboBox>("combobox_ssl");
    ssl->setCurrentIndex(1);
    emit ssl->activated(1);
    EXPECT_EQ(k.Bee_SSL, 1);
    // A port of 0 is cleared on leaving the box, in the box and in the account alike.
    text("Text_portnummer")->setText("0");
    emit text("Text_portnummer")->editingFinished();
    EXPECT_EQ(text("Text_portnummer")->text(), "");
    EXPECT_EQ(k.Bee_Port, "");
    // 587 is set without editingFinished, yet Speichern still takes it.
    text("Text_portnummer")->setText("587");
    check("Check_ssl")->click();
    speichern();
    EXPECT_EQ(gespeichert("smtp"), "mail.firma.at");
    EXPECT_EQ(gespeichert("Bee_Port"), "587") << "the port counts without leaving its box";
    EXPECT_EQ(gespeichert("Bee_ativiert"), " 1");
    EXPECT_EQ(gespeichert("Bee_SSL"), " 1");
    // Because Kennwortspeichern stayed 0, the password is stored empty.
    EXPECT_EQ(gespeichert("Kennwort"), "") << "a password not to be kept is not stored";
}

TEST_F(GrundeinstellungenOptionen, TestmailMitDemKontoAufDemBildschirm) {
    // A local SMTP server with STARTTLS and login. ASSERT stops the test, printing the server's
    // error, if it cannot start.
    Smtpdienst::Optionen o;
    o.art = Smtpdienst::Art::Starttls;
    o.benutzer = "buero";
    o.kennwort = "Geheim!42";
    Smtpdienst dienst(o);
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    // The mail defaults are copied here and restored after the click, so the certificate file and
    // the 10-second limit do not carry over to other tests.
    const netz::Mailvorgaben vorher = netz::mailvorgaben();
    netz::mailvorgaben().zertifikatsdatei = Smtpdienst::zertifikat();
    netz::mailvorgaben().zeitlimitMs = 10000;
    // The test-mail opener is replaced by a direct call of SendeEmail, so the click ends in
    // SendeEmail.
    OeffnerErsatz<Oeffner<bool()>> senden(SendeTestmail(), [] { return SendeEmail(); });

    // The stored account, as the opening reads it.
    setze("smtp", "smtp.falsch.invalid");
    setze("smtpAuth", " 1");
    setze("smtpBenutzername", "buero");
    setze("smtpKennwort", "Geheim!42");
    setze("smtpKennwortspeichern", " 1");
    setze("Bee_ativiert", " 1");
    setze("Bee_SSL", " 1");
    setze("Bee_Authentication", " 1");
    // An old cc and attachment are left in the outgoing-mail state. The checks below expect one
    // recipient and no attachment, so the test mail does not reuse them.
    zustand().AusgehendeEmail.cc = "alt@kunde.at";
    zustand().AusgehendeEmail.anhang1 = "/tmp/alt.pdf";
    oeffne();
    // The server typed but not stored is the one used.
    ueberschreibe(text("Text27"), "127.0.0.1");
    ueberschreibe(text("Text23"), "Muster GmbH");
    ueberschreibe(text("Text24"), "buero@muster.at");
    text("Text_portnummer")->setText(dienst.portText());
    // Two messages are expected in order: the outgoing server shown before sending, then the
    // success note.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Postausgang: 127.0.0.1");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Email wurde erfolgreich gesendet!");
    knopf("cmd_Test")->click();
    netz::mailvorgaben() = vorher;

    // Exactly one message arrived, with the fixed subject and body, the sender address as its only
    // recipient, the account's login and TLS.
    const auto n = dienst.nachrichten();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].betreff, "TestMail Tovik Deduziz");
    EXPECT_EQ(n[0].text.trimmed(), "TestMail");
    EXPECT_EQ(n[0].empfaenger, QStringList{"buero@muster.at"});
    EXPECT_TRUE(n[0].anhaenge.empty());
    EXPECT_EQ(n[0].angemeldet, "buero");
    EXPECT_TRUE(n[0].tls);
    // No recorded dialog text may show the password.
    for (const auto& a : dlg().aufzeichnung())
        EXPECT_FALSE(a.text.contains("Geheim!42")) << a.text.toStdString();
    EXPECT_EQ(c<QLabel>("lbl_Testmail")->text(), "Testmail an buero@muster.at gesendet.");
    EXPECT_EQ(gespeichert("smtp"), "smtp.falsch.invalid") << "a test mail stores nothing";
}

TEST_F(GrundeinstellungenOptionen, PortGiltNurMitSslVersandUndFehlerNennenServerUndPort) {
    OeffnerErsatz<Oeffner<bool()>> senden(SendeTestmail(), [] { return SendeEmail(); });
    // The port comes from Fiskaldienst and connections to it are refused, which the failure texts
    // below name as the cause.
    const QString zu = QString::number(Fiskaldienst::geschlossenerPort());
    // For the plain road the stored server carries the port as host:port. The failure names the
    // host and that port separately.
    setze("smtp", "127.0.0.1:" + zu);
    setze("Email", "buero@muster.at");
    setze("Bee_ativiert", " 0");
    setze("Bee_SSL", " 1");
    setze("Bee_Port", zu);
    oeffne();
    // Tab 5 is brought forward: a widget on a hidden tab page is never visible in Qt, and the
    // hint's visibility is checked below.
    c<QTabWidget>("SSTab1")->setCurrentIndex(5);

    // Without SSL sending the boxes of that road are greyed and their hint says which port is used instead;
    // they keep their values.
    auto* port = text("Text_portnummer");
    auto* hinweis = c<QLabel>("lbl_Porthinweis");
    // Enabled states of the port box, connection combo and authentication combo, in that order.
    const auto sslBoxenAn = [&] {
        return std::vector<bool>{port->isEnabled(), c<QComboBox>("combobox_ssl")->isEnabled(),
                                 c<QComboBox>("combobox_authmethod")->isEnabled()};
    };
    EXPECT_EQ(sslBoxenAn(), std::vector<bool>({false, false, false}));
    EXPECT_EQ(port->text(), zu);
    EXPECT_TRUE(
        hinweis->text().startsWith("Verbindung, Authentication und Port gelten nur mit „Secure Versand "
                                   "SSL verwenden“. Ohne diesen Haken geht die Mail über Port 25 oder"))
        << hinweis->text().toStdString();
    // The port box's accessible description repeats the hint word for word, here and after the
    // switch.
    EXPECT_EQ(port->accessibleDescription(), hinweis->text());
    EXPECT_TRUE(hinweis->isVisible());

    // The plain road's failure names the server, the port it took and the cause.
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Fehler beim Verbinden mit dem Mailserver\nDer Rechner weist "
                         "Verbindungen an diesem Port ab: dort nimmt kein Mailserver "
                         "Verbindungen an, oder der Port ist falsch.\nMailserver: "
                         "127.0.0.1, Port " +
                             zu);
    knopf("cmd_Test")->click();
    EXPECT_EQ(c<QLabel>("lbl_Testmail")->text(), "Testmail nicht gesendet.");

    // Ticking SSL enables all three boxes and swaps the hint for the text saying the port applies
    // to every connection type.
    check("Check_ssl")->click();
    EXPECT_EQ(sslBoxenAn(), std::vector<bool>({true, true, true}));
    EXPECT_TRUE(hinweis->text().startsWith("Der Port gilt für jede Verbindungsart"));
    EXPECT_EQ(port->accessibleDescription(), hinweis->text());

    // The SSL road in German: the opening words, name and number, server, port and connection, the cause.
    ueberschreibe(text("Text27"), "127.0.0.1");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Postausgang: 127.0.0.1");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Fehler beim Versenden der Nachricht:\nKeine Verbindung zum Mailserver, Fehler Nr. "
                         "4\nMailserver: 127.0.0.1, Port " +
                             zu + " (StartTLS)\nUrsache: Der Rechner weist Verbindungen an diesem Port ab");
    knopf("cmd_Test")->click();

    // Unticking again keeps the port: a stored account sends where it did before.
    check("Check_ssl")->click();
    // The boxes grey again without losing the port. Saving keeps Bee_Port and Bee_SSL and stores
    // activation as " 0".
    EXPECT_EQ(sslBoxenAn(), std::vector<bool>({false, false, false}));
    knopf("Command1")->click();
    EXPECT_EQ(gespeichert("Bee_Port"), zu);
    EXPECT_EQ(gespeichert("Bee_ativiert"), " 0");
    EXPECT_EQ(gespeichert("Bee_SSL"), " 1");
}

TEST_F(GrundeinstellungenOptionen, QuicklinksUndSymbole) {
    oeffne();
    // Box Text18(0) feeds IndividuelleLinks[1] and the key IndividuelleLinks1: box indexes are one
    // below link numbers. A file: address is kept in the state but refused at Speichern, which
    // leaves the window open on tab 5.
    tippe(text("Text18(0)"), "file:///etc/passwd");
    EXPECT_EQ(zustand().IndividuelleLinks[1], "file:///etc/passwd");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Die Adresse \"file:///etc/passwd\" kann nicht als Quicklink");
    speichern();
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(c<QTabWidget>("SSTab1")->currentIndex(), 5);
    EXPECT_EQ(gespeichert("IndividuelleLinks1"), "");

    ueberschreibe(text("Text18(0)"), "https://www.wko.at");
    tippe(text("Text18(4)"), "https://www.post.at/sv/sendungssuche");

    // The icon dialog starts in the data folder; a cancel keeps the icon, a picture shows on the button.
    const QString bild = datei("wko.png");
    QImage(16, 16, QImage::Format_ARGB32).save(bild);
    zustand().IndividuelleIcons[2] = "vorher.png";
    // An empty file name stands for a cancelled dialog. Command20 belongs to icon 2 and Command19
    // to icon 1.
    dlg().erwarteDateiOeffnen("");
    c<QToolButton>("Command20")->click();
    EXPECT_EQ(zustand().IndividuelleIcons[2], "vorher.png");
    EXPECT_EQ(dlg().aufzeichnung().back().ordner, datenordner());
    dlg().erwarteDateiOeffnen(bild);
    c<QToolButton>("Command19")->click();
    EXPECT_EQ(zustand().IndividuelleIcons[1], bild);
    // The chosen picture becomes the button's icon, read back at 16 pixels.
    EXPECT_EQ(c<QToolButton>("Command19")->icon().pixmap(16).toImage().size(), QSize(16, 16));

    check("Check8")->click();
    EXPECT_EQ(gespeichert("Embedded"), "1");
    // With every link now accepted, Speichern closes the window and writes links and icons.
    speichern();
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(gespeichert("IndividuelleLinks1"), "https://www.wko.at");
    EXPECT_EQ(gespeichert("IndividuelleLinks5"), "https://www.post.at/sv/sendungssuche");
    EXPECT_EQ(gespeichert("IndividuelleIcons1"), bild);
}

// A quick link is saved when its road opens it: the web buttons (1 to 4) a web page or a mail link, the
// shipping information (5, the order editor's button) a web page or a document; an address without a scheme
// is the web page the roads make of it. What its road refuses is refused naming the reason.
TEST_F(GrundeinstellungenOptionen, QuicklinkWieSeinWegIhnOeffnet) {
    // One file starts like a PDF; the other has a .pdf name but program content. Its refusal shows
    // the check reads the content, not the extension.
    const QString tarife = datei("Versandtarife.pdf");
    const QString getarnt = datei("Tarife 2025.pdf");
    for (const auto& [pfad, inhalt] : {std::pair{tarife, QByteArray("%PDF-1.4\n%%EOF\n")},
                                       std::pair{getarnt, QByteArray("\177ELF\x02")}}) {
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(inhalt);
    }
    struct Fall {
        int link;
        QString adresse;
        // link is the quick-link number 1 to 5; grund is text expected in the refusal.
        QString grund;  // "" when it is saved
    };
    const Fall faelle[] = {
        {5, tarife, ""},
        {5, "www.post.at/tarife", ""},
        {1, "www.post.at/tarife", ""},
        {2, "mailto:?cc=versand@firma.at", ""},
        {1, tarife, "Hier werden nur Internetadressen"},
        {5, getarnt, "Die Datei ist ein Programm"},
        {5, "/bin/sh",
         "Hier werden nur Internetadressen (http://, https://) und E-Mail-Adressen (mailto:) oder "
         "Dokumente"},
        {5, datei("fehlt.pdf"), "Die Datei gibt es nicht"},
        {3, "mailto:?subject=Versand", "Hier werden nur Internetadressen"},
        {4, "mailto:?bcc=versand@firma.at", ""},
        {4, "mailto:versand@firma.at?attach=/etc/passwd", "nicht \"attach\""},
        {1, "javascript:alert(1)", "Hier werden nur Internetadressen"},
        {5, "file://" + tarife, ""},
    };
    // Each case clears its key, reopens, and writes the address into box link-1. For {5, tarife,
    // ""} that is Text18(4): the save closes the window and IndividuelleLinks5 holds the path.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.adresse.toStdString());
        setze(QStringLiteral("IndividuelleLinks%1").arg(f.link), "");
        oeffne();
        ueberschreibe(text(QStringLiteral("Text18(%1)").arg(f.link - 1).toLatin1().constData()), f.adresse);
        if (!f.grund.isEmpty())
            dlg().erwarteMeldung(dialoge::Antwort::OK, "kann nicht als Quicklink verwendet werden.");
        speichern();
        // Every queued answer was used, so a refusal came exactly when one was expected.
        ASSERT_TRUE(dlg().alleVerbraucht());
        if (f.grund.isEmpty()) {
            EXPECT_FALSE(fenster()->isVisible());
            EXPECT_EQ(gespeichert(QStringLiteral("IndividuelleLinks%1").arg(f.link)), f.adresse);
        } else {
            EXPECT_TRUE(dlg().aufzeichnung().back().text.contains(f.grund))
                << dlg().aufzeichnung().back().text.toStdString();
            EXPECT_TRUE(fenster()->isVisible());
            EXPECT_EQ(gespeichert(QStringLiteral("IndividuelleLinks%1").arg(f.link)), "");
            // Closing with changes unsaved asks first; Nein closes without saving, so the next
            // case starts from its cleared key.
            dlg().erwarteMeldung(dialoge::Antwort::Nein, "noch nicht gespeichert");
            knopf("Command3")->click();
            EXPECT_FALSE(fenster()->isVisible());
        }
    }
}

// A quick link stored before and left as it is stops no save: the shipping rates on a share this computer
// does not reach, an older version's link (their roads check them when they open them). Changed, a link is
// checked.
TEST_F(GrundeinstellungenOptionen, UnveraenderterQuicklinkHaeltKeineSpeicherungAuf) {
    // The Server folder is never created, so this file does not exist on this computer.
    const QString woanders = datei("Server/Versandtarife.pdf");
    setze("IndividuelleLinks5", woanders);
    setze("IndividuelleLinks1", "ftp://alt.firma.at");
    oeffne();
    // Only link 2 changes, so the unreachable link 5 and the ftp link 1 are saved as they were.
    ueberschreibe(text("Text18(1)"), "www.firma.at");
    speichern();
    ASSERT_TRUE(dlg().alleVerbraucht());
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_EQ(gespeichert("IndividuelleLinks2"), "www.firma.at");
    EXPECT_EQ(gespeichert("IndividuelleLinks5"), woanders);
    EXPECT_EQ(gespeichert("IndividuelleLinks1"), "ftp://alt.firma.at");

    oeffne();
    // Once link 5 is changed to another missing file it is checked and refused, and the old value
    // stays stored.
    ueberschreibe(text("Text18(4)"), datei("Server/Neu.pdf"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "kann nicht als Quicklink verwendet werden.");
    speichern();
    ASSERT_TRUE(dlg().alleVerbraucht());
    EXPECT_TRUE(dlg().aufzeichnung().back().text.contains("Die Datei gibt es nicht"));
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(gespeichert("IndividuelleLinks5"), woanders);
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "noch nicht gespeichert");
    knopf("Command3")->click();
    EXPECT_FALSE(fenster()->isVisible());
}

TEST_F(GrundeinstellungenOptionen, FormulardesignerMitPlatzhaltern) {
    auto& z = zustand();
    // One loaded document in the list, which the designer's opening is expected to discard.
    z.GeladeneAuftraege[1].auftragsnummer = "RE100";
    z.AnzahlAuftraege = 1;
    ZavevozSatz gezeigt;
    // The designer opener is replaced. At the moment it is called, it copies the work slot and
    // checks that the list entry was emptied.
    OeffnerErsatz<Oeffner<void()>> designer(OeffneFormular(), [&] {
        gezeigt = zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        EXPECT_EQ(zustand().GeladeneAuftraege[1].auftragsnummer, "") << "the document list is discarded";
    });
    oeffne();
    knopf("Command6")->click();
    // The work slot holds a sample invoice: placeholder texts, gross 222.22 and dunning status 3.
    EXPECT_EQ(gezeigt.auftragsnummer, "<ZavevozsNr.>");
    EXPECT_EQ(gezeigt.art, Rechnung);
    EXPECT_EQ(ZahlVon(gezeigt.bruttobetrag), 222.22);
    EXPECT_EQ(gezeigt.Lieferansprechpartner, "<L.Ansprechpartner>");
    EXPECT_EQ(gezeigt.mahnstatus, 3);
    EXPECT_EQ(z.GewaehlteZavevozsnummer, "<ZavevozsNr.>");
    // The chosen number stays the placeholder, while the work slot is empty again after the
    // designer returns.
    EXPECT_EQ(z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg].auftragsnummer, "");
}

TEST_F(GrundeinstellungenOptionen, DatenresetNachBestaetigung) {
    // Each file gets one byte. An ASSERT failing inside this lambda returns only from the lambda.
    const auto lege = [this](const QString& name) {
        QFile f(datei(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    for (const QString& n : {Dateien::Zavevoz, Dateien::Bestellung, Dateien::Artikel}) lege(n);
    // A non-empty folder under the customers file's name cannot be removed as a file, so the full
    // reset must name it.
    ASSERT_TRUE(QDir(datenordner()).mkpath(Dateien::Kunden + "/belegt"));
    oeffne();
    c<QTabWidget>("SSTab1")->setCurrentIndex(5);
    // Both reset buttons stay disabled until the box holds exactly the upper-case word.
    tippe(text("Text20"), "loeschen");
    EXPECT_FALSE(knopf("Command7")->isEnabled());
    ueberschreibe(text("Text20"), "LÖSCHEN");
    EXPECT_TRUE(knopf("Command7")->isEnabled());
    EXPECT_TRUE(knopf("Command8")->isEnabled());

    // Answering Nein to the critical warning deletes nothing and leaves tab 5 in front.
    dlg().erwarteMeldung(dialoge::Antwort::Nein,
                         "Sie löschen damit alle Daten aus dem System (Artikel, Kunden, Aufträge).");
    knopf("Command8")->click();
    EXPECT_TRUE(QFile::exists(datei(Dateien::Zavevoz)));
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Hinweis");
    EXPECT_EQ(c<QTabWidget>("SSTab1")->currentIndex(), 5);

    // A file that cannot be deleted is named, and no success is claimed.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Möchten Sie dies wirklich machen?");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Folgende Dateien konnten nicht gelöscht werden:\r\n\r\nZavevoz_Kunden.mdb\r\n");
    // After Ja the three order, purchase and article files go and the failure list names only the
    // blocked entry. The global file is never part of the reset.
    knopf("Command8")->click();
    for (const QString& n : {Dateien::Zavevoz, Dateien::Bestellung, Dateien::Artikel})
        EXPECT_FALSE(QFile::exists(datei(n))) << n.toStdString();
    EXPECT_TRUE(QFile::exists(datei(Dateien::Global)));
    EXPECT_EQ(c<QTabWidget>("SSTab1")->currentIndex(), 5);

    lege(Dateien::Zavevoz);
    dlg().erwarteMeldung(dialoge::Antwort::Ja,
                         "Sie löschen damit alle Aufträge.\r\nMöchten Sie dies wirklich machen?");
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        "Sie müssen nun nur noch die Nummernkreise Ihrer Aufträge auf den Startwert setzen!");
    // Command7 deletes only the orders and afterwards shows tab 0.
    knopf("Command7")->click();
    EXPECT_FALSE(QFile::exists(datei(Dateien::Zavevoz)));
    EXPECT_EQ(c<QTabWidget>("SSTab1")->currentIndex(), 0);

    // In employee mode the administrator password is asked first.
    lege(Dateien::Zavevoz);
    // In employee mode a wrong password at the hidden prompt ends with nothing deleted.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "pwd", "Chef");
    zustand().Mitarbeitermodus = Wahr;
    dlg().erwarteEingabe(QString("falsch"), "Adminpasswort");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Es wurde nichts gelöscht.");
    knopf("Command7")->click();
    EXPECT_TRUE(QFile::exists(datei(Dateien::Zavevoz)));
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Eingabe).back().verborgen);
}

}  // namespace
