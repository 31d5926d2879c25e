/*
 * Exercises the mail side of netz: address list parsing, message building with baueMail, and
 * sendeMail against a local Smtpdienst test server. The Netzmail fixture saves the shared settings
 * from netz::mailvorgaben() before each test and restores them afterwards. In between it points
 * them at the test server's certificate with a 10 s limit, and it offers a temporary folder for
 * attachment files. The tests check what the server recorded (envelope, headers, body,
 * attachments, logins) against what was sent. They also check that each failure maps to a
 * netz::Mailfehler and a Sendestand, that texts never carry the password, and that waits end
 * within the configured limit.
 */
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/netz.h"
#include "support/fiskaldienst.h"
#include "support/smtpdienst.h"
#include "support/wartebeobachtung.h"

namespace {

// Fixture for tests that need the shared mail settings changed. Tests that do not touch them use
// plain TEST.
class Netzmail : public ::testing::Test {
  protected:
    void SetUp() override {
        // The saved copy is restored in TearDown, so a test that changes the settings, such as
        // clearing the certificate file, does not affect later tests.
        vorher_ = netz::mailvorgaben();
        // This lets the client verify the test server's certificate.
        // FremdesZertifikatWirdAbgelehnt clears it to provoke a certificate error.
        netz::mailvorgaben().zertifikatsdatei = Smtpdienst::zertifikat();
        netz::mailvorgaben().zeitlimitMs = 10000;
        // A failed assertion in SetUp stops the test before its body runs.
        ASSERT_TRUE(ordner_.isValid());
    }
    void TearDown() override { netz::mailvorgaben() = vorher_; }

    // A file of the temporary folder with the given bytes.
    QString datei(const QString& name, const QByteArray& inhalt) {
        // A write failure is only recorded as a test failure. The path is returned either way.
        const QString pfad = ordner_.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    // The standard message has two To addresses, one Cc and one Bcc. Its subject and body use an
    // en dash, umlauts and the euro sign, so the tests check that non-ASCII text survives the
    // send.
    static netz::Mailnachricht nachricht() {
        netz::Mailnachricht n;
        n.absenderName = QStringLiteral("Muster GmbH");
        n.absender = QStringLiteral("buero@muster.at");
        n.an = {QStringLiteral("anna@kunde.at"), QStringLiteral("ben@kunde.at")};
        n.cc = {QStringLiteral("cc@kunde.at")};
        n.bcc = {QStringLiteral("archiv@muster.at")};
        n.betreff = QString::fromUtf16(u"Rechnung RE1001 – Müller & Söhne");
        n.text = QString::fromUtf16(u"Sehr geehrte Damen und Herren,\nanbei die Rechnung über 160,08 €.\n");
        return n;
    }

    // The user buero and the default password geheim match the Optionen the tests give Smtpdienst.
    // The port comes from the running test server.
    static netz::Mailserver server(const Smtpdienst& d, netz::Mailverbindung v,
                                   netz::Mailanmeldung a = netz::Mailanmeldung::Keine,
                                   const QString& kennwort = QStringLiteral("geheim")) {
        netz::Mailserver s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = d.port();
        s.verbindung = v;
        s.anmeldung = a;
        s.benutzer = QStringLiteral("buero");
        s.kennwort = kennwort;
        return s;
    }

    // Hex digest, so a received attachment can be compared with the file on disk.
    static QByteArray sha256(const QByteArray& daten) {
        return QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex();
    }

  private:
    netz::Mailvorgaben vorher_;
    QTemporaryDir ordner_;
};

}  // namespace

TEST(NetzmailAdressen, ListenWieSieGetipptWerden) {
    struct Fall {
        const char* text;
        QStringList adressen;
        const char* ungueltig;
    };
    for (const Fall& f : {
             Fall{"a@x.at", {"a@x.at"}, ""},
             Fall{" a@x.at ; b@y.at ;", {"a@x.at", "b@y.at"}, ""},
             Fall{"a@x.at,b@y.at;;", {"a@x.at", "b@y.at"}, ""},
             Fall{"Anna Huber <a@x.at>; b@y.at", {"a@x.at", "b@y.at"}, ""},
             Fall{"a@x.at; A@X.at", {"a@x.at"}, ""},
             Fall{"", {}, ""},
             Fall{" ; ", {}, ""},
             Fall{"a@x.at b@y.at", {}, "a@x.at b@y.at"},
             Fall{"a@x.at; kein-at.at", {"a@x.at"}, "kein-at.at"},
             Fall{"a@localhost", {}, "a@localhost"},
             Fall{"a@x..at", {}, "a@x..at"},
             Fall{"a.@x.at", {}, "a.@x.at"},
             Fall{"a@x.at\r\nBcc: c@d.at", {}, "a@x.at  Bcc: c@d.at"},
         }) {
        const netz::Adressliste l = netz::zerlegeAdressen(QString::fromUtf8(f.text));
        EXPECT_EQ(l.adressen, f.adressen) << f.text;
        EXPECT_EQ(l.ungueltig, QString::fromUtf8(f.ungueltig)) << f.text;
    }
    // Non-ASCII letters are accepted in the domain but not in the local part.
    EXPECT_TRUE(netz::istMailadresse(QString::fromUtf16(u"office@müller.at")));
    EXPECT_FALSE(netz::istMailadresse(QString::fromUtf16(u"öffice@mueller.at")));
}

TEST(NetzmailNachricht, ZeilenumbruecheFuegenKeineKopfzeilenHinzu) {
    netz::Mailnachricht n;
    n.absender = QStringLiteral("a@x.at");
    n.absenderName = QStringLiteral("Firma\r\nBcc: boese@x.at");
    n.an = {QStringLiteral("b@y.at")};
    n.betreff = QStringLiteral("Rechnung\r\nBcc: boese@x.at\nX-Zusatz: 1");
    n.text = QStringLiteral("Zeile 1\nBcc: im Text ist harmlos\n");
    // The display name and subject carry line breaks that would start new header lines if copied
    // raw.
    const QByteArray mail = netz::baueMail(n);
    // The header is everything before the first empty line.
    const QByteArray kopf = mail.left(mail.indexOf("\r\n\r\n"));
    for (const QByteArray& zeile : kopf.split('\n')) {
        EXPECT_FALSE(zeile.startsWith("Bcc:")) << zeile.constData();
        EXPECT_FALSE(zeile.startsWith("X-Zusatz:")) << zeile.constData();
    }
    // In the subject, "\r\n" became two spaces and "\n" became one, so the would-be headers stay
    // inside the Subject line.
    EXPECT_TRUE(kopf.contains("Subject: Rechnung  Bcc: boese@x.at X-Zusatz: 1\r\n"));
    // Line breaks in the body are left alone, since they cannot add header lines.
    EXPECT_TRUE(mail.contains("Bcc: im Text ist harmlos"));
}

TEST(NetzmailNachricht, AnlageDieFehltSendetNichts) {
    netz::Mailnachricht n;
    n.absender = QStringLiteral("a@x.at");
    n.an = {QStringLiteral("b@y.at")};
    // Each attachment pairs a file path with a display name. Here the name is empty.
    n.anhaenge = {{QStringLiteral("/gibt/es/nicht.pdf"), {}}};
    QString fehler;
    EXPECT_TRUE(netz::baueMail(n, &fehler).isEmpty());
    EXPECT_TRUE(fehler.contains(QStringLiteral("/gibt/es/nicht.pdf")));
    // A default Mailserver has no host.
    const netz::Mailergebnis r = netz::sendeMail(netz::Mailserver{}, n);
    EXPECT_EQ(r.fehler, netz::Mailfehler::UngueltigeAngabe) << "the missing server is found first";
}

TEST_F(Netzmail, SendetUeberJedeVerbindungsart) {
    struct Fall {
        Smtpdienst::Art art;
        netz::Mailverbindung verbindung;
        netz::Mailanmeldung anmeldung;
        bool tls;
        const char* verfahren;  // the login the server saw
    };
    using A = Smtpdienst::Art;
    using V = netz::Mailverbindung;
    using M = netz::Mailanmeldung;
    const QString pdf = datei(QStringLiteral("tmp.pdf"), QByteArray("%PDF-1.4\n") + QByteArray(5000, 'x'));
    const QString csv = datei(QString::fromUtf16(u"Preisliste Müller.csv"), "a;b\r\n1;2\r\n");
    // StarttlsAngebot with a Normal connection still ends up encrypted, because the expected tls
    // is true. Automatisch picks PLAIN from what the server offers. An empty verfahren means no
    // login is expected.
    for (const Fall& f :
         {Fall{A::Klartext, V::Normal, M::Keine, false, ""},
          Fall{A::StarttlsAngebot, V::Normal, M::Keine, true, ""},
          Fall{A::StarttlsAngebot, V::Normal, M::Automatisch, true, "PLAIN"},
          Fall{A::Starttls, V::StartTls, M::Login, true, "LOGIN"},
          Fall{A::Ssl, V::Ssl, M::Plain, true, "PLAIN"}, Fall{A::Ssl, V::Ssl, M::Keine, true, ""}}) {
        Smtpdienst::Optionen o;
        o.art = f.art;
        if (f.anmeldung != M::Keine) {
            o.benutzer = QStringLiteral("buero");
            o.kennwort = QStringLiteral("geheim");
        }
        Smtpdienst dienst(o);
        ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
        netz::Mailnachricht n = nachricht();
        n.html = QStringLiteral("<p>anbei die <b>Rechnung</b></p>");
        n.antwortAn = QStringLiteral("antwort@muster.at");
        // The PDF gets a new display name. The CSV has none, so it keeps its file name, as checked
        // below.
        n.anhaenge = {{pdf, QStringLiteral("Rechnung_RE1001.pdf")}, {csv, {}}};
        std::vector<qint64> fortschritt;
        netz::Mailoptionen optionen;
        optionen.fortschritt = [&](qint64 gesendet, qint64 gesamt) {
            // The callback records integer percentages, skipping calls before any bytes were sent.
            // The last value must reach 100.
            if (gesendet > 0) fortschritt.push_back(gesendet * 100 / gesamt);
        };
        const netz::Mailergebnis r = netz::sendeMail(server(dienst, f.verbindung, f.anmeldung), n, optionen);
        ASSERT_TRUE(r.ok()) << int(f.art) << ": " << r.fehlertext.toStdString() << " / "
                            << r.serverantwort.toStdString();
        ASSERT_FALSE(fortschritt.empty());
        EXPECT_EQ(fortschritt.back(), 100);

        const auto empfangen = dienst.nachrichten();
        ASSERT_EQ(empfangen.size(), 1u);
        const Smtpdienst::Nachricht& m = empfangen[0];
        EXPECT_EQ(m.tls, f.tls) << int(f.art);
        EXPECT_EQ(m.angemeldet, f.anmeldung == M::Keine ? QString() : QStringLiteral("buero"));
        // An empty verfahren skips the check, since those servers see no login.
        if (*f.verfahren) {
            EXPECT_EQ(dienst.anmeldungen(), QStringList{QStringLiteral("%1 buero ok").arg(f.verfahren)});
        }
        EXPECT_EQ(m.absender, "buero@muster.at");
        // The envelope lists all four recipients, including Bcc. The checks below require the Bcc
        // address to be absent from the message text itself.
        EXPECT_EQ(m.empfaenger,
                  QStringList({"anna@kunde.at", "ben@kunde.at", "cc@kunde.at", "archiv@muster.at"}));
        EXPECT_EQ(m.an, "anna@kunde.at, ben@kunde.at");
        EXPECT_EQ(m.cc, "cc@kunde.at");
        EXPECT_FALSE(m.hatBcc);
        EXPECT_FALSE(m.roh.contains("archiv@muster.at"));
        EXPECT_EQ(m.von, "Muster GmbH <buero@muster.at>");
        EXPECT_EQ(m.antwortAn, "antwort@muster.at");
        EXPECT_EQ(m.betreff, QString::fromUtf16(u"Rechnung RE1001 – Müller & Söhne"));
        // The LF line breaks arrive as CRLF. trimmed() removes the final line break before the
        // comparison.
        EXPECT_EQ(m.text.trimmed(),
                  QString::fromUtf16(u"Sehr geehrte Damen und Herren,\r\nanbei die Rechnung über 160,08 €."));
        EXPECT_TRUE(m.html.contains("<b>Rechnung</b>"));
        ASSERT_EQ(m.anhaenge.size(), 2u);
        EXPECT_EQ(m.anhaenge[0].name, "Rechnung_RE1001.pdf");
        EXPECT_EQ(m.anhaenge[0].typ, "application/pdf");
        QFile p(pdf);
        ASSERT_TRUE(p.open(QIODevice::ReadOnly));
        EXPECT_EQ(m.anhaenge[0].sha256, sha256(p.readAll()));
        EXPECT_EQ(m.anhaenge[1].name, QString::fromUtf16(u"Preisliste Müller.csv"));
        // "a;b\r\n1;2\r\n" is 3 + 2 + 3 + 2 = 10 bytes.
        EXPECT_EQ(m.anhaenge[1].groesse, 10);
    }
}

// The server expects "richtig" and gets "Falsch123". The server's 535 reply is kept, but neither
// text may contain the password.
TEST_F(Netzmail, AnmeldefehlerNennenKeinKennwort) {
    Smtpdienst::Optionen o;
    o.art = Smtpdienst::Art::Ssl;
    o.benutzer = QStringLiteral("buero");
    o.kennwort = QStringLiteral("richtig");
    Smtpdienst dienst(o);
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();

    const netz::Mailergebnis r = netz::sendeMail(
        server(dienst, netz::Mailverbindung::Ssl, netz::Mailanmeldung::Login, QStringLiteral("Falsch123")),
        nachricht());
    EXPECT_EQ(r.fehler, netz::Mailfehler::AnmeldungAbgelehnt) << r.fehlertext.toStdString();
    // verbunden is false after a rejected login, whereas the other failures below still report
    // true.
    EXPECT_FALSE(r.verbunden);
    EXPECT_TRUE(r.serverantwort.startsWith("535")) << r.serverantwort.toStdString();
    EXPECT_FALSE(r.fehlertext.contains("Falsch123"));
    EXPECT_FALSE(r.serverantwort.contains("Falsch123"));
    EXPECT_TRUE(dienst.nachrichten().empty());
    // The server saw exactly one LOGIN attempt, and it rejected it.
    EXPECT_EQ(dienst.anmeldungen(), QStringList{"LOGIN buero abgelehnt"});

    // A method the server does not offer.
    const netz::Mailergebnis n = netz::sendeMail(
        server(dienst, netz::Mailverbindung::Ssl, netz::Mailanmeldung::CramMd5, QStringLiteral("richtig")),
        nachricht());
    // Asking for CRAM-MD5 from a server that does not offer it has its own error.
    EXPECT_EQ(n.fehler, netz::Mailfehler::AnmeldeverfahrenNichtAngeboten) << n.fehlertext.toStdString();
}

TEST_F(Netzmail, KennwortGehtNurVerschluesseltHinaus) {
    // The server offers a login on a plain connection and no STARTTLS.
    Smtpdienst::Optionen o;
    o.benutzer = QStringLiteral("buero");
    o.kennwort = QStringLiteral("geheim");
    Smtpdienst dienst(o);
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    const netz::Mailergebnis r = netz::sendeMail(
        server(dienst, netz::Mailverbindung::Normal, netz::Mailanmeldung::Automatisch), nachricht());
    // With Automatisch on an unencrypted connection and no STARTTLS, the send stops before any
    // login. The server recorded none.
    EXPECT_EQ(r.fehler, netz::Mailfehler::KeinTls);
    EXPECT_TRUE(r.fehlertext.contains("nicht unverschlüsselt"));
    EXPECT_TRUE(dienst.anmeldungen().isEmpty());

    // Without a login of the account, the server's demand for one is named.
    const netz::Mailergebnis ohne =
        netz::sendeMail(server(dienst, netz::Mailverbindung::Normal), nachricht());
    EXPECT_EQ(ohne.fehler, netz::Mailfehler::AnmeldungErforderlich) << ohne.fehlertext.toStdString();
    EXPECT_TRUE(ohne.verbunden);
    EXPECT_TRUE(dienst.nachrichten().empty());
}

TEST_F(Netzmail, FremdesZertifikatWirdAbgelehnt) {
    Smtpdienst dienst(Smtpdienst::Art::Ssl);
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    // Without the test certificate, the server's certificate cannot be verified. TearDown restores
    // the file for later tests.
    netz::mailvorgaben().zertifikatsdatei.clear();
    const netz::Mailergebnis r = netz::sendeMail(server(dienst, netz::Mailverbindung::Ssl), nachricht());
    EXPECT_EQ(r.fehler, netz::Mailfehler::Zertifikat) << r.fehlertext.toStdString();
    EXPECT_TRUE(dienst.nachrichten().empty());

    // SSL to a server that speaks plain SMTP on its port: the likely mix-up is named.
    Smtpdienst klar;
    ASSERT_TRUE(klar.laeuft()) << klar.fehler().toStdString();
    const netz::Mailergebnis k = netz::sendeMail(server(klar, netz::Mailverbindung::Ssl), nachricht());
    EXPECT_EQ(k.fehler, netz::Mailfehler::TlsFehler) << k.fehlertext.toStdString();
    EXPECT_TRUE(
        k.fehlertext.endsWith("Erwartet der Server an diesem Port eine StartTLS-Verbindung (meist Port "
                              "587) statt SSL?"))
        << k.fehlertext.toStdString();
}

TEST_F(Netzmail, AbgelehnterEmpfaengerUndAbbruchSendenNichts) {
    Smtpdienst::Optionen o;
    // The server rejects ben, the second To address. The send must fail with the 550 reply, and
    // nothing is delivered.
    o.ablehnenEmpfaenger = QStringLiteral("ben@");
    Smtpdienst dienst(o);
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    const netz::Mailergebnis r = netz::sendeMail(server(dienst, netz::Mailverbindung::Normal), nachricht());
    EXPECT_EQ(r.fehler, netz::Mailfehler::EmpfaengerAbgelehnt) << r.fehlertext.toStdString();
    EXPECT_TRUE(r.verbunden);
    EXPECT_TRUE(r.serverantwort.startsWith("550"));
    EXPECT_TRUE(dienst.nachrichten().empty());

    Smtpdienst::Optionen ab;
    ab.abbruchBeiEmpfaenger = true;
    Smtpdienst abbruch(ab);
    ASSERT_TRUE(abbruch.laeuft()) << abbruch.fehler().toStdString();
    const netz::Mailergebnis b = netz::sendeMail(server(abbruch, netz::Mailverbindung::Normal), nachricht());
    // Either classification is accepted when the server aborts at the recipient step.
    EXPECT_TRUE(b.fehler == netz::Mailfehler::Abgebrochen ||
                b.fehler == netz::Mailfehler::EmpfaengerAbgelehnt)
        << b.fehlertext.toStdString();
    EXPECT_TRUE(b.verbunden);

    Smtpdienst::Optionen da;
    // The server rejects the message data with 554, which is reported as NachrichtAbgelehnt.
    da.ablehnenDaten = 1;
    Smtpdienst daten(da);
    ASSERT_TRUE(daten.laeuft());
    const netz::Mailergebnis d = netz::sendeMail(server(daten, netz::Mailverbindung::Normal), nachricht());
    EXPECT_EQ(d.fehler, netz::Mailfehler::NachrichtAbgelehnt) << d.fehlertext.toStdString();
    EXPECT_TRUE(d.serverantwort.startsWith("554"));
}

TEST_F(Netzmail, StummerServerEndetNachDemZeitlimitUndDieFensterLaufenWeiter) {
    Smtpdienst dienst(Smtpdienst::Art::Stumm);
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    Wartebeobachtung warten;
    netz::Mailoptionen o;
    // The failure text formats this limit as "0,4 Sekunden", with a decimal comma.
    o.zeitlimitMs = 400;
    QElapsedTimer dauer;
    dauer.start();
    const netz::Mailergebnis r =
        netz::sendeMail(server(dienst, netz::Mailverbindung::Normal), nachricht(), o);
    // The silent server is expected to hold the send until the limit.
    warten.pruefe(dauer.elapsed(), 400, true);
    EXPECT_EQ(r.fehler, netz::Mailfehler::Zeitueberschreitung) << r.fehlertext.toStdString();
    EXPECT_TRUE(
        r.fehlertext.startsWith("Der Rechner hat die Verbindung angenommen, sich aber nicht innerhalb "
                                "von 0,4 Sekunden als Mailserver gemeldet."))
        << r.fehlertext.toStdString();
    EXPECT_FALSE(r.verbunden);

    // No limit is given here. The closed port must fail at once as Unerreichbar with its own
    // wording.
    const netz::Mailergebnis zu = netz::sendeMail(
        [] {
            netz::Mailserver s;
            s.host = QStringLiteral("127.0.0.1");
            s.port = Fiskaldienst::geschlossenerPort();
            return s;
        }(),
        nachricht());
    EXPECT_EQ(zu.fehler, netz::Mailfehler::Unerreichbar) << zu.fehlertext.toStdString();
    EXPECT_TRUE(zu.fehlertext.startsWith("Der Rechner weist Verbindungen an diesem Port ab"))
        << zu.fehlertext.toStdString();
}

// A server that falls silent, answers late, answers twice or refuses a step: a silent or late step ends the
// send because its limit passed (the library's own wait for the reply to the message's end included), the
// windows keep running, a message is reported sent only on the reply to its own end, and a refusal carries
// the server's reason.
TEST_F(Netzmail, JederSchrittStummSpaetDoppeltOderAbgelehnt) {
    using austausch::Sendestand;
    Smtpdienst dienst;
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    struct Fall {
        Fehlform art;
        const char* schritt;
        bool gesendet;  // the send reports it sent
        Sendestand stand;
        const char* text;  // in the failure's text or the server's reply ("" for none)
    };
    // At ENDE, a silent or late reply leaves the outcome Ungewiss, because the server may already
    // hold the message. A doubled reply there still counts as sent. A doubled reply to the
    // greeting or MAIL fails and names the repeated code. A doubled 354 after DATA is Ungewiss.
    const Fall faelle[] = {
        {Fehlform::Stumm, "ENDE", false, Sendestand::Ungewiss, "0,7 Sekunden"},
        {Fehlform::Spaet, "ENDE", false, Sendestand::Ungewiss, "0,7 Sekunden"},
        {Fehlform::Doppelt, "ENDE", true, Sendestand::Beantwortet, ""},
        {Fehlform::Ablehnen, "ENDE", false, Sendestand::Beantwortet, "Testgrund"},
        {Fehlform::Stumm, "BEGRUESSUNG", false, Sendestand::NichtGesendet, "0,7 Sekunden"},
        {Fehlform::Doppelt, "BEGRUESSUNG", false, Sendestand::NichtGesendet, "220"},
        {Fehlform::Ablehnen, "BEGRUESSUNG", false, Sendestand::NichtGesendet, "Testgrund"},
        {Fehlform::Spaet, "EHLO", false, Sendestand::NichtGesendet, "0,7 Sekunden"},
        {Fehlform::Doppelt, "MAIL", false, Sendestand::NichtGesendet, "250"},
        {Fehlform::Ablehnen, "RCPT", false, Sendestand::NichtGesendet, "Testgrund"},
        {Fehlform::Stumm, "DATA", false, Sendestand::NichtGesendet, "0,7 Sekunden"},
        {Fehlform::Doppelt, "DATA", false, Sendestand::Ungewiss, "354"},
        {Fehlform::Ablehnen, "DATA", false, Sendestand::NichtGesendet, "Testgrund"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.schritt) + " " + fehlformText(f.art, 0).toStdString());
        const std::size_t vorher = dienst.nachrichten().size();
        // 1400 is twice the 700 ms limit set below.
        dienst.fehlform(f.art, f.schritt, 1, 1400);
        Wartebeobachtung warten;
        netz::Mailoptionen o;
        o.zeitlimitMs = 700;
        QElapsedTimer dauer;
        dauer.start();
        const netz::Mailergebnis r =
            netz::sendeMail(server(dienst, netz::Mailverbindung::Normal), nachricht(), o);
        // A silent or late step ends the send because its limit passed; the windows keep running.
        warten.pruefe(dauer.elapsed(), 700, f.art == Fehlform::Stumm || f.art == Fehlform::Spaet);
        EXPECT_EQ(r.ok(), f.gesendet) << r.fehlertext.toStdString();
        EXPECT_EQ(r.stand, f.stand) << r.fehlertext.toStdString();
        if (f.gesendet) {
            EXPECT_EQ(dienst.nachrichten().size(), vorher + 1);
        }
        // The server holds no message the send did not report, unless its end's reply was lost.
        if (!f.gesendet && f.stand != Sendestand::Ungewiss) {
            EXPECT_EQ(dienst.nachrichten().size(), vorher);
        }
        if (*f.text) {
            EXPECT_TRUE((r.fehlertext + r.serverantwort).contains(QString::fromUtf8(f.text)))
                << r.fehlertext.toStdString() << " / " << r.serverantwort.toStdString();
        }
        // The same server serves every case, so its fault is cleared before the next case.
        dienst.stoere(Smtpdienst::Stoerung::Keine);
    }
}

// Every step answers 0,5 s late with a limit of 2 s, so that greeting, EHLO, STARTTLS and login together
// take longer than the limit: each waits as MAIL and DATA do, within the limit, and the message goes (over
// StartTLS and over SSL, with a login). A step silent beyond the limit still ends the send, naming the limit.
TEST_F(Netzmail, JederSchrittSpaetAberInnerhalbDerGrenze) {
    using A = Smtpdienst::Art;
    using V = netz::Mailverbindung;
    netz::Mailnachricht n = nachricht();
    // One recipient keeps the number of steps, each delayed, low.
    n.an = {QStringLiteral("anna@kunde.at")};
    n.cc.clear();
    n.bcc.clear();
    for (const auto& [art, verbindung] : {std::pair{A::Starttls, V::StartTls}, std::pair{A::Ssl, V::Ssl}}) {
        SCOPED_TRACE(int(art));
        Smtpdienst::Optionen o;
        o.art = art;
        o.benutzer = QStringLiteral("buero");
        o.kennwort = QStringLiteral("geheim");
        Smtpdienst dienst(o);
        ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
        // "JEDER" applies the 500 ms delay to every step, as described above.
        dienst.fehlform(Fehlform::Spaet, QStringLiteral("JEDER"), 0, 500);
        netz::Mailoptionen optionen;
        optionen.zeitlimitMs = 2000;
        const netz::Mailergebnis r =
            netz::sendeMail(server(dienst, verbindung, netz::Mailanmeldung::Login), n, optionen);
        EXPECT_TRUE(r.ok()) << r.fehlertext.toStdString() << " / " << r.serverantwort.toStdString();
        EXPECT_EQ(dienst.nachrichten().size(), 1u);
        EXPECT_EQ(dienst.anmeldungen(), QStringList{QStringLiteral("LOGIN buero ok")});
        // Only the StartTLS server is used for the late-greeting check.
        if (art == A::Ssl) continue;

        // The greeting later than the limit: not sent, and the limit is named.
        dienst.fehlform(Fehlform::Spaet, QStringLiteral("BEGRUESSUNG"), 1, 4000);
        optionen.zeitlimitMs = 1000;
        const netz::Mailergebnis spaet =
            netz::sendeMail(server(dienst, verbindung, netz::Mailanmeldung::Login), n, optionen);
        EXPECT_EQ(spaet.fehler, netz::Mailfehler::Zeitueberschreitung) << spaet.fehlertext.toStdString();
        EXPECT_TRUE(spaet.fehlertext.contains(QStringLiteral("1 Sekunden")))
            << spaet.fehlertext.toStdString();
        // The count is still 1, from the successful send above.
        EXPECT_EQ(dienst.nachrichten().size(), 1u);
    }
}

// A reply line of 100,000 bytes at each step: the send ends in time, and what it reports is what the server
// holds.
TEST_F(Netzmail, LangeAntwortzeileAnJedemSchritt) {
    using austausch::Sendestand;
    Smtpdienst dienst;
    ASSERT_TRUE(dienst.laeuft()) << dienst.fehler().toStdString();
    // Each step gets a 100,000-byte reply line once. The same server serves all five steps.
    for (const char* schritt : {"BEGRUESSUNG", "MAIL", "RCPT", "DATA", "ENDE"}) {
        SCOPED_TRACE(schritt);
        const std::size_t vorher = dienst.nachrichten().size();
        dienst.fehlform(Fehlform::Lang, schritt, 1);
        Wartebeobachtung warten;
        netz::Mailoptionen o;
        o.zeitlimitMs = 700;
        QElapsedTimer dauer;
        dauer.start();
        const netz::Mailergebnis r =
            netz::sendeMail(server(dienst, netz::Mailverbindung::Normal), nachricht(), o);
        // No step is expected to reach the limit, even with the long line.
        warten.pruefe(dauer.elapsed(), 700, false);
        if (r.ok()) {
            EXPECT_EQ(dienst.nachrichten().size(), vorher + 1);
        } else if (r.stand != Sendestand::Ungewiss) {
            EXPECT_EQ(dienst.nachrichten().size(), vorher) << r.fehlertext.toStdString();
        }
        // The failure text and the server reply together stay at 2000 characters or fewer.
        EXPECT_LE(r.fehlertext.size() + r.serverantwort.size(), 2000) << "the reply is shown cut";
        dienst.stoere(Smtpdienst::Stoerung::Keine);
    }
}
