// The mail roads: document mail (plain road with its second attempt, road with a chosen connection), the test
// mail, the mail program's draft, and their messages.
#include <QCryptographicHash>
#include <QDir>

#include "core/fenster.h"
#include "output/fenster_installieren.h"
#include "output/mailtest.h"
#include "output/mailversand.h"
#include "support/fiskaldienst.h"

namespace {

// Every test starts from the same mail: a small PDF work file and a message with two To addresses
// separated by semicolons, a Cc padded with spaces, a Bcc and a subject. The tests change the
// shared state from there.
class Mailversand : public MailTest {
  protected:
    void SetUp() override {
        MailTest::SetUp();
        // The PDF header marker, 3000 filler bytes and the end marker. The bytes are later
        // compared by SHA-256 against the attachment the server received, and byte for byte
        // against the copy in the pdf folder.
        pdf_ = QByteArray("%PDF-1.4\n") + QByteArray(3000, 'r') + "\n%%EOF\n";
        // The work file is the one that gets attached, under the name in dateiname. kopie is where
        // a successful SMTP send leaves a copy; the draft test expects no file there.
        mail_.arbeitsdatei = schreibe(QStringLiteral("PC1tmp.pdf"), pdf_);
        mail_.dateiname = QStringLiteral("Rechnung_RE1001.pdf");
        mail_.kopie = datei(QStringLiteral("pdf/Rechnung_RE1001.pdf"));
        mail_.html = QStringLiteral("<p>Guten Tag, anbei die <b>Rechnung</b>.</p>");
        // SMTP is the default road. MailprogrammBekommtEinenEntwurf switches to EmailMapi.
        mail_.modus = EmailSmtp;
        EmailNachrichtSatz& m = zustand().AusgehendeEmail;
        m.email = QStringLiteral("anna@kunde.at; ben@kunde.at;");
        m.cc = QStringLiteral(" cc@kunde.at ");
        m.bcc = QStringLiteral("archiv@muster.at");
        m.betreff = QStringLiteral("Rechnung RE1001");
    }

    // Lowercase hex digest, the form in which the server reports each attachment's sha256.
    static QByteArray sha(const QByteArray& d) {
        return QCryptographicHash::hash(d, QCryptographicHash::Sha256).toHex();
    }

    QByteArray pdf_;
    Belegmail mail_;
};

}  // namespace

// A server offering STARTTLS and requiring the account login. The account's stored password must
// go out only after the switch to TLS, and a second text file rides along with the PDF.
TEST_F(Mailversand, EinfacherWegMitAnlagenUndKopie) {
    Smtpdienst dienst(mitAnmeldung(Smtpdienst::Art::StarttlsAngebot));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    einfacherWeg(dienst, true);
    zustand().AusgehendeEmail.anhang2 = schreibe(QStringLiteral("AGB.txt"), "Bedingungen");
    std::vector<int> fortschritt;
    {
        Mailfortschritt f([&](int p) { fortschritt.push_back(p); });
        ASSERT_EQ(SendeDokumentmail(mail_), Mailzustellung::Gesendet);
    }
    EXPECT_EQ(fortschritt.back(), 100);
    const auto n = dienst.nachrichten();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_TRUE(n[0].tls) << "the password went over STARTTLS";
    EXPECT_EQ(n[0].angemeldet, "buero");
    // The envelope holds To, Cc and Bcc addresses in that order. The Bcc appears only there, never
    // as a header (hatBcc false).
    EXPECT_EQ(n[0].empfaenger,
              QStringList({"anna@kunde.at", "ben@kunde.at", "cc@kunde.at", "archiv@muster.at"}));
    EXPECT_EQ(n[0].an, "anna@kunde.at, ben@kunde.at");
    EXPECT_EQ(n[0].cc, "cc@kunde.at");
    EXPECT_FALSE(n[0].hatBcc);
    EXPECT_EQ(n[0].von, "Muster GmbH <buero@muster.at>");
    EXPECT_EQ(n[0].antwortAn, "antwort@muster.at");
    EXPECT_EQ(n[0].betreff, "Rechnung RE1001");
    EXPECT_TRUE(n[0].html.contains("<b>Rechnung</b>"));
    // The plain-text part is the HTML with its tags removed.
    EXPECT_TRUE(n[0].text.contains("Guten Tag, anbei die Rechnung."));
    ASSERT_EQ(n[0].anhaenge.size(), 2u);
    EXPECT_EQ(n[0].anhaenge[0].name, "Rechnung_RE1001.pdf");
    EXPECT_EQ(n[0].anhaenge[0].typ, "application/pdf");
    EXPECT_EQ(n[0].anhaenge[0].sha256, sha(pdf_));
    EXPECT_EQ(n[0].anhaenge[1].name, "AGB.txt");
    QFile kopie(mail_.kopie);
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly)) << "the copy stays in the folder pdf";
    EXPECT_EQ(kopie.readAll(), pdf_);
    EXPECT_TRUE(dlg().aufzeichnung().empty()) << "no message after a successful send";
}

// The server rejects the data once, so the plain road's second attempt is what delivers. With no
// stored password, the user is asked first; the scripted answers are consumed in order: the
// password input, then the message before the retry.
TEST_F(Mailversand, EinfacherWegZweiterVersuchUndKennwortfrage) {
    Smtpdienst::Optionen o = mitAnmeldung(Smtpdienst::Art::StarttlsAngebot);
    o.ablehnenDaten = 1;
    Smtpdienst dienst(o);
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    einfacherWeg(dienst, true);
    EmailkontoSatz& k = zustand().Emailkonto;
    k.smtpKennwortspeichern = 0;
    k.smtpKennwort.clear();
    dlg().erwarteEingabe(QStringLiteral("Geheim!42"), QStringLiteral("SMTP-Postausgangs-Authentifizierung"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("2. Versuch wird nach 'ok' gestartet"));
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::Gesendet);
    EXPECT_EQ(dienst.nachrichten().size(), 1u);
    const auto eingaben = dlg().aufrufe(SkriptDialoge::Art::Eingabe);
    ASSERT_EQ(eingaben.size(), 1u);
    // The password prompt must hide its input.
    EXPECT_TRUE(eingaben[0].verborgen);
    const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(
        "Fehler beim Versenden der Nachricht (2. Versuch wird nach 'ok' gestartet) \nDer Mailserver hat die "
        "Nachricht abgelehnt.\nMailserver: 127.0.0.1, Port " +
        dienst.portText() + "\nAntwort des Servers: 554"))
        << meldungen[0].text.toStdString();
    EXPECT_EQ(meldungen[0].titel, dialoge::programmname());
    // The error text names the server, the port and the 554 reply, but never the typed password.
    EXPECT_FALSE(meldungen[0].text.contains("Geheim!42"));
}

// Default options: no login, and the data is rejected twice. Both attempts fail, so two messages
// are expected; the second carries "(0)".
TEST_F(Mailversand, EinfacherWegScheitertZweimalOderBeimVerbinden) {
    Smtpdienst::Optionen o;
    o.ablehnenDaten = 2;
    Smtpdienst dienst(o);
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    einfacherWeg(dienst, false);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("(2. Versuch wird nach 'ok' gestartet) \n"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Fehler beim Versenden der Nachricht (0) \n"));
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::NichtGesendet);
    EXPECT_TRUE(dienst.nachrichten().empty());

    // A server that refuses the login: a connection failure, no second attempt.
    Smtpdienst mitLogin(mitAnmeldung(Smtpdienst::Art::StarttlsAngebot));
    ASSERT_TRUE(mitLogin.laeuft());
    einfacherWeg(mitLogin, true);
    zustand().Emailkonto.smtpKennwort = QStringLiteral("falsch-geraten");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Fehler beim Verbinden mit dem Mailserver. Womöglich"));
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::NichtGesendet);
    const QString text = dlg().aufrufe(SkriptDialoge::Art::Meldung).back().text;
    EXPECT_TRUE(
        text.contains("(3) \nDer Mailserver hat Benutzername oder Kennwort abgelehnt.\nMailserver: "
                      "127.0.0.1, Port " +
                      mitLogin.portText()))
        << text.toStdString();
    EXPECT_FALSE(text.contains("falsch-geraten"));

    // Nobody listens on the port: the cause, the server and the port the plain road took.
    const QString zu = QString::number(Fiskaldienst::geschlossenerPort());
    zustand().Emailkonto.smtp = QStringLiteral("127.0.0.1:") + zu;
    zustand().Emailkonto.smtpAuth = 0;
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("(3) \nDer Rechner weist Verbindungen an diesem Port ab: dort nimmt kein Mailserver "
                       "Verbindungen an, oder der Port ist falsch.\nMailserver: 127.0.0.1, Port ") +
            zu);
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::NichtGesendet);
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().text.endsWith(", Port " + zu));
}

// The road with a chosen connection over direct SSL with LOGIN. Its progress starts at 30, then
// 40. Each later failure text carries the port followed by " (SSL)".
TEST_F(Mailversand, VerbindungswahlMeldetFehlernummern) {
    Smtpdienst dienst(mitAnmeldung(Smtpdienst::Art::Ssl));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    verbindungswahl(dienst, Ssl, Login);
    std::vector<int> fortschritt;
    Mailfortschritt f([&](int p) { fortschritt.push_back(p); });
    ASSERT_EQ(SendeDokumentmail(mail_), Mailzustellung::Gesendet);
    ASSERT_EQ(dienst.nachrichten().size(), 1u);
    EXPECT_EQ(dienst.anmeldungen(), QStringList{"LOGIN buero ok"});
    ASSERT_GE(fortschritt.size(), 3u);
    EXPECT_EQ(fortschritt[0], 30);
    EXPECT_EQ(fortschritt[1], 40);

    // Each failure in German: its name and number, the server with port and connection, the cause and, when
    // the server answered ("(1):"), its reply.
    const QString ort = QStringLiteral("\nMailserver: 127.0.0.1, Port ") + dienst.portText() + " (SSL)\n";
    zustand().Emailkonto.smtpKennwort = QStringLiteral("falsch-geraten");
    // Only the opening of the message is scripted. The full text is then checked: error name and
    // number 114, place, cause and the server's 535 reply.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Fehler beim Versenden der Nachricht (1):"));
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::NichtGesendet);
    QString text = dlg().aufrufe(SkriptDialoge::Art::Meldung).back().text;
    EXPECT_TRUE(text.startsWith(
        "Fehler beim Versenden der Nachricht (1):\nAnmeldung abgelehnt, Fehler Nr. 114" + ort +
        "Ursache: Der Mailserver hat Benutzername oder Kennwort abgelehnt.\n"
        "Antwort des Servers: 535"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("falsch-geraten"));

    // MSN is no method of the mail sending: "(2):" without a server reply.
    zustand().Emailkonto.Bee_Authentication = Msn;
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        "Fehler beim Versenden der Nachricht (2):\nAnmeldeverfahren nicht unterstützt, Fehler "
        "Nr. 112" +
            ort + "Ursache: Das Anmeldeverfahren MSN wird nicht unterstützt");
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::NichtGesendet);
    EXPECT_EQ(dienst.nachrichten().size(), 1u);

    // Nobody listens on the chosen port.
    const QString zu = QString::number(Fiskaldienst::geschlossenerPort());
    zustand().Emailkonto.Bee_Authentication = Login;
    zustand().Emailkonto.Bee_Port = zu;
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        "Fehler beim Versenden der Nachricht (2):\nKeine Verbindung zum Mailserver, Fehler Nr. "
        "4\nMailserver: 127.0.0.1, Port " +
            zu +
            " (SSL)\nUrsache: Der Rechner weist Verbindungen an diesem Port ab: dort nimmt "
            "kein Mailserver Verbindungen an, oder der Port ist falsch.");
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::NichtGesendet);
    // Every recorded message must be fully in German, with no English wording from the mail
    // library left over.
    for (const auto& a : dlg().aufzeichnung()) {
        EXPECT_FALSE(a.text.contains("Error")) << a.text.toStdString();
        EXPECT_FALSE(a.text.contains("responded")) << a.text.toStdString();
    }
}

// A server that accepts the connection and stays silent. The limit of 300 ms appears in the
// message as "0,3 Sekunden", together with the hint about port 465.
TEST_F(Mailversand, StummerServerUndUngueltigeAngaben) {
    Smtpdienst dienst(Smtpdienst::Art::Stumm);
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    netz::mailvorgaben().zeitlimitMs = 300;
    verbindungswahl(dienst, Normal, OhneAnmeldung);
    // A server that takes the connection and says nothing: perhaps it waits for SSL.
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        "Fehler beim Versenden der Nachricht (2):\nZeitüberschreitung, Fehler Nr. 5\nMailserver: "
        "127.0.0.1, Port " +
            dienst.portText() +
            "\nUrsache: Der Rechner hat die Verbindung angenommen, sich aber nicht innerhalb von "
            "0,3 Sekunden als Mailserver gemeldet. Erwartet er an diesem Port eine "
            "SSL-Verbindung (meist Port 465)?");
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::NichtGesendet);

    // Nothing goes out while an address, the port or an attachment is not usable.
    struct Fall {
        const char* feld;
        const char* wert;
        const char* meldung;
    };
    // Each case breaks one field. The send must refuse before connecting, name the field or value,
    // and end with the sentence saying nothing was sent.
    for (const Fall& f :
         {Fall{"email", "anna@kunde.at; anna kunde.at", "\"anna kunde.at\" im Feld An"},
          Fall{"cc", "cc@kunde", "\"cc@kunde\" im Feld Cc"}, Fall{"bcc", "<archiv@muster.at", "im Feld Bcc"},
          Fall{"alle", " ; ", "kein Empfänger"},
          Fall{"anhang1", "/gibt/es/nicht.pdf", "nicht.pdf\" wurde nicht gefunden"},
          Fall{"port", "25a", "Der Port \"25a\""}}) {
        // The message record and the port are saved, then restored at the end of the loop body, so
        // a case never carries its broken value into the next one.
        EmailNachrichtSatz m = zustand().AusgehendeEmail;
        const QString vorherPort = zustand().Emailkonto.Bee_Port;
        if (QByteArray(f.feld) == "email") zustand().AusgehendeEmail.email = f.wert;
        if (QByteArray(f.feld) == "cc") zustand().AusgehendeEmail.cc = f.wert;
        if (QByteArray(f.feld) == "bcc") zustand().AusgehendeEmail.bcc = f.wert;
        // " ; " in all three fields leaves no recipient at all, which gives the "kein Empfänger"
        // message.
        if (QByteArray(f.feld) == "alle")
            zustand().AusgehendeEmail.email = zustand().AusgehendeEmail.cc = zustand().AusgehendeEmail.bcc =
                f.wert;
        if (QByteArray(f.feld) == "anhang1") zustand().AusgehendeEmail.anhang1 = f.wert;
        if (QByteArray(f.feld) == "port") zustand().Emailkonto.Bee_Port = f.wert;
        dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromUtf8(f.meldung));
        EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::NichtGesendet) << f.feld;
        EXPECT_TRUE(dlg()
                        .aufrufe(SkriptDialoge::Art::Meldung)
                        .back()
                        .text.endsWith("Die Nachricht wurde nicht gesendet."));
        zustand().AusgehendeEmail = m;
        zustand().Emailkonto.Bee_Port = vorherPort;
    }
}

// STARTTLS with PLAIN. The test mail first shows its settings, with the password masked as
// asterisks, and then reports success. No recorded text may contain the password.
TEST_F(Mailversand, TestmailZeigtKeinKennwort) {
    Smtpdienst dienst(mitAnmeldung(Smtpdienst::Art::Starttls));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    verbindungswahl(dienst, StartTls, Plain);
    EmailNachrichtSatz& m = zustand().AusgehendeEmail;
    m = {};
    m.email = QStringLiteral("test@muster.at");
    m.betreff = QStringLiteral("TestMail Tovik Deduziz");
    m.inhalt = QStringLiteral("TestMail");
    InstalliereAusgabeFenster();
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Postausgang: 127.0.0.1\nAuthentifizierungsmodus: 1\n"
                                        "Benutzername: buero\nKennwort: ********\nPort: ") +
                             dienst.portText() + QStringLiteral("\nSSL: 1"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Email wurde erfolgreich gesendet!"));
    EXPECT_TRUE(SendeTestmail()());
    for (const auto& a : dlg().aufzeichnung()) EXPECT_FALSE(a.text.contains("Geheim!42"));
    const auto n = dienst.nachrichten();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].empfaenger, QStringList{"test@muster.at"});
    EXPECT_EQ(n[0].text.trimmed(), "TestMail");
    // The test mail sends its text only: no HTML part and no document attachment.
    EXPECT_TRUE(n[0].html.isEmpty());
    EXPECT_TRUE(n[0].anhaenge.empty()) << "no document in the test mail";

    // The plain road sends once and says nothing on success; a header value cannot add headers.
    Smtpdienst klar;
    ASSERT_TRUE(klar.laeuft());
    einfacherWeg(klar, false);
    m.betreff = QStringLiteral("Test\r\nBcc: boese@x.at");
    EXPECT_TRUE(SendeEmail());
    ASSERT_EQ(klar.nachrichten().size(), 1u);
    EXPECT_EQ(klar.nachrichten()[0].empfaenger, QStringList{"test@muster.at"});
    EXPECT_EQ(klar.nachrichten()[0].kopfnamen.count("Bcc"), 0);
    // Still two recorded messages: the plain road adds none on success.
    EXPECT_EQ(dlg().aufzeichnung().size(), 2u);

    // A plain connection on a chosen port: the test mail goes where document mails go.
    verbindungswahl(klar, Normal, OhneAnmeldung);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("\nPort: ") + klar.portText() + u'\n');
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Email wurde erfolgreich gesendet!"));
    EXPECT_TRUE(SendeEmail());
    EXPECT_EQ(klar.nachrichten().size(), 2u);
}

TEST_F(Mailversand, MailprogrammBekommtEinenEntwurf) {
    // On the mail program's road, a draft .eml is written to the drafts folder and handed to the
    // recorded opener. Nothing goes over SMTP.
    mail_.modus = EmailMapi;
    const QString entwurf = QDir(Entwurfsordner()).filePath(QStringLiteral("Rechnung_RE1001.eml"));
    // Removing the draft first keeps a file from an earlier run from passing the checks below.
    QFile::remove(entwurf);
    ASSERT_EQ(SendeDokumentmail(mail_), Mailzustellung::Gesendet);
    EXPECT_EQ(geoeffnet_, QStringList{entwurf});
    EXPECT_FALSE(entwurf.startsWith(datenordner())) << "nothing is opened from the data folder";
    QFile f(entwurf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray eml = f.readAll();
    f.close();
    // The draft is removed after reading so it does not stay in the drafts folder.
    QFile::remove(entwurf);
    EXPECT_TRUE(eml.contains("\r\nX-Unsent: 1\r\n"));
    EXPECT_TRUE(eml.contains("\r\nTo: anna@kunde.at, ben@kunde.at\r\n"));
    EXPECT_TRUE(eml.contains("\r\nCc: cc@kunde.at\r\n"));
    // Unlike the SMTP road, the draft keeps the Bcc as a header so the mail program can use it.
    EXPECT_TRUE(eml.contains("\r\nBcc: archiv@muster.at\r\n"));
    EXPECT_TRUE(eml.contains("filename=\"Rechnung_RE1001.pdf\""));
    // The first 60 Base64 characters of the PDF show that the attachment was embedded from the
    // work file.
    EXPECT_TRUE(eml.contains(pdf_.toBase64().left(60)));
    EXPECT_FALSE(QFile::exists(mail_.kopie)) << "no copy on the mail program's road";
}
