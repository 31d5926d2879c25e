// The road with a chosen connection (SSL, STARTTLS) asks for the login's password at each sending when it is
// not kept, as the plain road does: the document mail and the test mail of the basic settings.
#include "core/fenster.h"
#include "output/fenster_installieren.h"
#include "output/mailtest.h"
#include "output/mailversand.h"

namespace {

class SslKennwort : public MailTest {
  protected:
    void SetUp() override {
        MailTest::SetUp();
        mail_.arbeitsdatei = schreibe(QStringLiteral("PC1tmp.pdf"), QByteArray("%PDF-1.4\n%%EOF\n"));
        mail_.dateiname = QStringLiteral("Rechnung_RE1001.pdf");
        mail_.kopie = datei(QStringLiteral("pdf/Rechnung_RE1001.pdf"));
        mail_.html = QStringLiteral("<p>Anbei die Rechnung.</p>");
        mail_.modus = EmailSmtp;
        EmailNachrichtSatz& m = zustand().AusgehendeEmail;
        m.email = QStringLiteral("anna@kunde.at");
        m.betreff = QStringLiteral("Rechnung RE1001");
        // "Kennwort speichern" unticked: nothing kept from an earlier sending.
        EmailkontoSatz& k = zustand().Emailkonto;
        k.smtpKennwortspeichern = 0;
        k.smtpKennwort.clear();
    }
    static QString frage() { return QStringLiteral("SMTP-Postausgangs-Authentifizierung"); }

    Belegmail mail_;
};

}  // namespace

TEST_F(SslKennwort, DokumentmailFragtBeiJedemVersand) {
    Smtpdienst dienst(mitAnmeldung(Smtpdienst::Art::Ssl));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    verbindungswahl(dienst, Ssl, Login);

    dlg().erwarteEingabe(QStringLiteral("Geheim!42"), frage());
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::Gesendet);
    EXPECT_EQ(dienst.anmeldungen(), QStringList{"LOGIN buero ok"});
    auto eingaben = dlg().aufrufe(SkriptDialoge::Art::Eingabe);
    ASSERT_EQ(eingaben.size(), 1u);
    EXPECT_TRUE(eingaben[0].verborgen) << "the password is not shown as typed";

    // The next mail asks again; a cancelled question logs in without a password, which the server refuses.
    dlg().erwarteEingabe(std::nullopt, frage());
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Anmeldung abgelehnt, Fehler Nr. 114"));
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::NichtGesendet);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).size(), 2u);
    EXPECT_EQ(dienst.nachrichten().size(), 1u);

    // Without a login method nothing is asked.
    zustand().Emailkonto.Bee_Authentication = OhneAnmeldung;
    Smtpdienst offen(Smtpdienst::Art::Ssl);
    ASSERT_TRUE(offen.laeuft());
    verbindungswahl(offen, Ssl, OhneAnmeldung);
    EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::Gesendet);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).size(), 2u);
    for (const auto& a : dlg().aufzeichnung()) EXPECT_FALSE(a.text.contains("Geheim!42"));
}

TEST_F(SslKennwort, TestmailFragtUndZeigtDasKennwortNicht) {
    Smtpdienst dienst(mitAnmeldung(Smtpdienst::Art::Starttls));
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    verbindungswahl(dienst, StartTls, Plain);
    EmailNachrichtSatz& m = zustand().AusgehendeEmail;
    m = {};
    m.email = QStringLiteral("test@muster.at");
    m.betreff = QStringLiteral("TestMail Tovik Deduziz");
    m.inhalt = QStringLiteral("TestMail");
    InstalliereAusgabeFenster();
    dlg().erwarteEingabe(QStringLiteral("Geheim!42"), frage());
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("\nKennwort: ********\n"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Email wurde erfolgreich gesendet!"));
    EXPECT_TRUE(SendeTestmail()());
    EXPECT_EQ(dienst.anmeldungen(), QStringList{"PLAIN buero ok"});
    ASSERT_EQ(dienst.nachrichten().size(), 1u);
    for (const auto& a : dlg().aufzeichnung()) EXPECT_FALSE(a.text.contains("Geheim!42"));
    // Not kept: the account stored afterwards holds no password.
    EXPECT_EQ(zustand().Emailkonto.smtpKennwortspeichern, 0);
}
