/*
 * Tests for the EFSTA fiscal-service client: the exact XML text of each request kind, amount
 * formatting and attribute escaping, reading replies, and registration against a scripted local
 * service. The RegisterTest fixture supplies the program state (zustand()), the scripted service
 * (dienst()), scripted dialogs (dlg()), the status log (log()) and the timing settings
 * (efstaZeiten()). Each expected message is queued on dlg() before the call that shows it. Replies
 * queued on dienst() are used one per request. Settings such as the reply time limit, host and
 * port stay changed for the rest of a test, so table-driven cases reset them at the top of each
 * pass.
 */
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <optional>

#include "register/zavevoz_sicherheitseinrichtungausgefallen.h"
#include "registertest.h"

namespace {

// One fixed timestamp for all message tests, so D and the start signature's TN are predictable.
const QDateTime maerz17(QDate(2017, 3, 1), QTime(14, 5, 9));

}  // namespace

TEST(EFSTANachrichten, SindZeichengenau) {
    // The second argument fills TT, the third TN, and the amount fills T, Net and Amt with two
    // decimals; the cash receipt's Tax element carries Prc='0.00' and no TaxG.
    EXPECT_EQ(BarbelegNachricht(maerz17, "1", "17", 12.5),
              "<Tra><ESR D='2017-03-01T14:05:09' TT='1' TN='17' T='12.50'><TaxA><Tax Prc='0.00' Net='12.50' "
              "TAmt='0.00' Amt='12.50'/></TaxA></ESR></Tra>");
    // TN is built as "PSS" followed by the timestamp's digits (20170301140509); unlike the cash
    // receipt, Tax has TaxG='D' and Prc='0'.
    EXPECT_EQ(StartsignaturNachricht(maerz17, "1"),
              "<Tra><ESR D='2017-03-01T14:05:09' TT='1' TN='PSS20170301140509' T='0.00'><TaxA><Tax TaxG='D' "
              "Prc='0' Net='0.00' TAmt='0.00' Amt='0.00'/></TaxA></ESR></Tra>");
    // A zero receipt takes its third argument as TN, here "Tagesbericht", with all amounts 0.00.
    EXPECT_EQ(
        NullbelegNachricht(maerz17, "2", "Tagesbericht"),
        "<Tra><ESR D='2017-03-01T14:05:09' TT='2' TN='Tagesbericht' T='0.00'><TaxA><Tax TaxG='D' Prc='0' "
        "Net='0.00' TAmt='0.00' Amt='0.00'/></TaxA></ESR></Tra>");
    // The configuration test adds NF='Konfigurationstest' before TN and always sends TN='0'.
    EXPECT_EQ(KonfigurationstestNachricht(maerz17, "1"),
              "<Tra><ESR D='2017-03-01T14:05:09' TT='1' NF='Konfigurationstest' TN='0' T='0.00'><TaxA><Tax "
              "TaxG='D' Prc='0' Net='0.00' TAmt='0.00' Amt='0.00'/></TaxA></ESR></Tra>");
    // A zero receipt of the cash-receipt dialog uses the receipt line.
    EXPECT_EQ(BarbelegNachricht(maerz17, "1", "3", 0),
              "<Tra><ESR D='2017-03-01T14:05:09' TT='1' TN='3' T='0.00'><TaxA><Tax Prc='0.00' Net='0.00' "
              "TAmt='0.00' Amt='0.00'/></TaxA></ESR></Tra>");
}

TEST(EFSTANachrichten, BetraegeUndMaskierung) {
    // Amounts use a dot and exactly two decimals, and keep their sign.
    EXPECT_EQ(EFSTABetrag(-5), "-5.00");
    EXPECT_EQ(EFSTABetrag(1234.5), "1234.50");
    // 1.005 rounds up to 1.01 even though its binary value lies just below.
    EXPECT_EQ(EFSTABetrag(1.005), "1.01");
    // A negative amount that rounds to zero yields "0.00", never "-0.00".
    EXPECT_EQ(EFSTABetrag(-0.001), "0.00");
    EXPECT_EQ(EFSTAAttribut("K-01/7"), "K-01/7");
    // Apostrophe, less-than, ampersand and double quote are escaped, so a value cannot close its
    // single-quoted attribute and open another; slash and hyphen pass unchanged.
    EXPECT_EQ(EFSTAAttribut("1' X='2<&\""), "1&apos; X=&apos;2&lt;&amp;&quot;");
    // The escaping is applied inside the built message too, here to TT.
    EXPECT_TRUE(StartsignaturNachricht(maerz17, "1' NF='x").contains("TT='1&apos; NF=&apos;x'"));
}

TEST(EFSTAAntworten, WerdenGelesen) {
    const QString signiert = QStringLiteral(
        "<?xml version=\"1.0\"?><TraC><Result "
        "RC=\"OK\"/><Fis><Code>_R1-AT1_1_17</Code><Link>https://x/1</Link>"
        "</Fis><Warning>Signaturkarte fehlt</Warning></TraC>");
    // The path is absolute from the root element.
    EXPECT_EQ(LeseXMLKnotenText(signiert, "/TraC/Fis/Code"), "_R1-AT1_1_17");
    EXPECT_EQ(LeseXMLKnotenText(signiert, "/TraC/Fis/Link"), "https://x/1");
    // A path that skips a level finds nothing and yields an empty string.
    EXPECT_EQ(LeseXMLKnotenText(signiert, "/TraC/Code"), "");
    // Any reply that is not well-formed XML yields empty, even when the node itself is intact.
    EXPECT_EQ(LeseXMLKnotenText(signiert + "<x>", "/TraC/Fis/Code"), "") << "not well-formed";
    EXPECT_EQ(LeseXMLKnotenText("kein xml", "/TraC/Fis/Code"), "");
    // A document declaring entities is refused as a whole rather than expanded.
    EXPECT_EQ(LeseXMLKnotenText("<!DOCTYPE TraC [<!ENTITY e \"x\">]><TraC><Fis><Code>&e;</Code></Fis></TraC>",
                                "/TraC/Fis/Code"),
              "");

    // The surrounding blanks check that LeseAttributWert trims its argument in place through the
    // reference.
    QString text = "  " + signiert + "  ";
    // "Result RC" names an element and one of its attributes; the value between the double quotes
    // is returned.
    EXPECT_EQ(LeseAttributWert(text, "Result RC"), "OK");
    EXPECT_EQ(text, signiert) << "trimmed in place";
    EXPECT_EQ(LeseElementText(text, "Warning"), "Signaturkarte fehlt");
    QString ohne = "<TraC><Fis/></TraC>";
    EXPECT_EQ(LeseAttributWert(ohne, "Result RC"), "");
    EXPECT_EQ(LeseElementText(ohne, "Warning"), "");
    // An attribute value without its closing quote gives empty, as does an element with no closing
    // tag below.
    QString offen = "<Result RC=\"OK";
    EXPECT_EQ(LeseAttributWert(offen, "Result RC"), "");
    QString ohneEnde = "<Warning>abc";
    EXPECT_EQ(LeseElementText(ohneEnde, "Warning"), "");
}

using EFSTAClient = RegisterTest;

// Each case queues one reply and registers a cash receipt; every case counts as registered, even a
// broken or refused reply.
TEST_F(EFSTAClient, RegistrierungLiestAntwortInDieFiskalwerte) {
    struct Fall {
        Fiskaldienst::Antwort antwort;
        QString code, link, qr, result;
    };
    // A missing link becomes "Beleg digital signiert", the QR text is always the code, a broken
    // reply leaves the result empty, and a server error gives "ERR".
    const std::vector<Fall> faelle = {
        {Fiskaldienst::signiert("C1", "L1"), "C1", "L1", "C1", "OK"},
        {Fiskaldienst::signiert("C2", ""), "C2", "Beleg digital signiert", "C2", "OK"},
        {Fiskaldienst::signiert("", "L3"), "", "L3", "", "OK"},
        {Fiskaldienst::kaputt(), "", "", "", ""},
        {Fiskaldienst::serverfehler(), "", "", "", "ERR"},
    };
    for (const Fall& f : faelle) {
        dienst().antworte(f.antwort);
        // A refusal is told with the service's own words.
        if (f.antwort.status >= 400)
            dlg().erwarteMeldung(dialoge::Antwort::OK,
                                 "hat die Anfrage abgelehnt (Status 500):\nInterner Fehler");
        EXPECT_TRUE(RegistriereBarbeleg("17", 12.5));
        const Programmzustand& z = zustand();
        EXPECT_EQ(z.FiskalCode, f.code);
        EXPECT_EQ(z.FiskalLink, f.link);
        EXPECT_EQ(z.FiskalQRText, f.qr);
        EXPECT_EQ(z.FiskalResult, f.result);
        EXPECT_EQ(z.FiskalLabel, "");
    }
    // One request per case: none of these replies is retried.
    ASSERT_EQ(dienst().anfragen().size(), faelle.size());
    const QString gesendet = QString::fromUtf8(dienst().anfragen().back().inhalt);
    EXPECT_EQ(gesendet, zustand().FiskalSendestring);
    EXPECT_TRUE(QRegularExpression("^<Tra><ESR D='\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d' TT='1' TN='17' "
                                   "T='12.50'>")
                    .match(gesendet)
                    .hasMatch())
        << gesendet.toStdString();
    // mid(12, 21) starts at the quote after D=, so the stored timestamp includes both quotes:
    // '2017-03-01T14:05:09' is 21 characters.
    EXPECT_EQ(gesendet.mid(12, 21), zustand().FiskalZeitstempel);

    // The log: the reply line above the request line, newest registration first.
    const QStringList zeilen = log().split('\n', Qt::SkipEmptyParts);
    // Each log line begins with hh:mm:ss and then "a" for the request or "b" for the reply; new
    // lines go on top, so the last reply comes first.
    ASSERT_GE(zeilen.size(), 2);
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\db: <TraC>").match(zeilen[0]).hasMatch())
        << zeilen[0].toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\da: <Tra>").match(zeilen[1]).hasMatch());
}

TEST_F(EFSTAClient, AusgefalleneSignatureinrichtungZeigtDenDialogEinmal) {
    // RC="SIGN" together with a Warning marks the signature device as failed.
    dienst().antworte(Fiskaldienst::mitInhalt(
        200,
        "<TraC><Result RC=\"SIGN\"/><Warning>Achtung: Sicherheitseinrichtung ausgefallen</Warning></TraC>"));
    auto* dialog = Zavevoz_Sicherheitseinrichtungausgefallen::instanz();
    // The scripted click closes the dialog; the returned handle counts how often it was shown.
    auto bediener = klicke(dialog, "Command3");
    EXPECT_TRUE(RegistriereNullbeleg("Tagesbericht"));  // the registration itself counts as done
    EXPECT_EQ(bediener->anzeigen(), 1);
    EXPECT_EQ(zustand().FiskalLabel, "Sicherheitseinrichtung ausgefallen");
    EXPECT_EQ(zustand().FiskalWarning, "Achtung: Sicherheitseinrichtung ausgefallen");
    // The title is the warning text followed by one blank.
    EXPECT_EQ(dialog->windowTitle(), "Achtung: Sicherheitseinrichtung ausgefallen ");
    EXPECT_TRUE(zustand().FiskalSendestring.contains("TN='Tagesbericht' T='0.00'><TaxA><Tax TaxG='D'"));
}

TEST_F(EFSTAClient, LangesLogWirdVorDerRegistrierungGeleert) {
    // A log longer than 10000 characters is cleared before the next registration.
    frm_EFSTAClient::instanz()->SetzeLog(QString(10001, 'x'));
    RegistriereBarbeleg("1", 1);
    EXPECT_FALSE(log().contains("xxx"));
    frm_EFSTAClient::instanz()->SetzeLog(QString(9000, 'x'));
    RegistriereBarbeleg("2", 1);
    // A 9000-character log is kept, and the new lines are put above it.
    EXPECT_TRUE(log().endsWith(QString(9000, 'x')));
}

TEST_F(EFSTAClient, BeschaeftigterDienstWirdHoechstens31MalGefragt) {
    // Two busy replies then a signed one: the client asks again until it is signed, three requests
    // in all.
    dienst().antworte(Fiskaldienst::beschaeftigt(), 2);
    dienst().antworte(Fiskaldienst::signiert("C", "L"));
    EXPECT_TRUE(EFSTA_Request("<a/>", "127.0.0.1", dienst().portText()).contains("<Code>C</Code>"));
    EXPECT_EQ(dienst().anfragen().size(), 3u);

    dienst().antworte(Fiskaldienst::beschaeftigt(), 40);
    // With 40 busy replies queued it gives up after 31 requests and returns "busy" as the reply.
    EXPECT_EQ(EFSTA_Request("<b/>", "127.0.0.1", dienst().portText()), "busy");
    EXPECT_EQ(dienst().anfragen().size(), 3u + 31u);
    // Every request, retries included, is sent as UTF-8 XML.
    for (const auto& a : dienst().anfragen()) EXPECT_EQ(a.kopf("Content-Type"), "text/xml; charset=utf-8");
}

// A request that may have reached the service is never sent again as a new one, wherever the line drops:
// before the request was read, after it before the answer, in the middle of the answer, or the service falls
// silent. The user is told that the service may hold it.
TEST_F(EFSTAClient, GesendeteAnfrageWirdNichtNochEinmalGesendet) {
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        // How many requests reached the service in this case, 0 when the line drops first.
        size_t gelesen;  // requests the service read
    };
    const std::vector<Fall> faelle = {
        // Only the first try is broken: a second one would be signed (and fail the test).
        {"vor der Anfrage", [&] { dienst().trenneVorAnfrage(); }, 0},
        {"nach der Anfrage", [&] { dienst().antworte(Fiskaldienst::abbrechen()); }, 1},
        {"mitten in der Antwort", [&] { dienst().antworte(Fiskaldienst::abbrechenMitten()); }, 1},
        {"still",
         [&] {
             efstaZeiten().antwortZeitlimitMs = 300;  // the service never answers: any limit ends it
             dienst().antworte(Fiskaldienst::keineAntwort());
         },
         1},
    };
    int getrennt = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Reset each pass, because the last case shortens the limit.
        efstaZeiten().antwortZeitlimitMs = 30000;
        f.vorbereiten();
        const size_t vorher = dienst().anfragen().size();
        // The same message is expected whether or not the service read the request.
        dlg().erwarteMeldung(dialoge::Antwort::OK, "Fehler: EFSTA_Request\nHTTP SEND\t");
        const EFSTAAustausch a = SendeEFSTAAnfrage("<a/>", "127.0.0.1", dienst().portText());
        EXPECT_EQ(a.ergebnis, EFSTAErgebnis::Ungewiss);
        EXPECT_EQ(a.antwort, "");
        EXPECT_EQ(dienst().anfragen().size() - vorher, f.gelesen);
        // Requests read plus connections dropped since the previous case add up to exactly one, so
        // a dropped try is never followed by a second send.
        EXPECT_EQ(dienst().anfragen().size() - vorher + size_t(dienst().getrennteVerbindungen() - getrennt),
                  1u)
            << "sent once, never again";
        // The drop count is cumulative in dienst(), so the total so far is kept for the next case.
        getrennt = dienst().getrennteVerbindungen();
        const QString meldung = dlg().aufzeichnung().back().text;
        EXPECT_TRUE(meldung.contains("hat die Anfrage womöglich erhalten und registriert"))
            << meldung.toStdString();
        EXPECT_TRUE(meldung.contains("Sicherheitseinrichtung ausgefallen"));
        EXPECT_TRUE(meldung.contains("http://127.0.0.1:" + dienst().portText() + "/state"));
        // The log of an uncertain send begins with the step that failed.
        EXPECT_TRUE(log().startsWith("HTTP SEND\n"));
    }
}

TEST_F(EFSTAClient, DienstOhneAntwortEndetNachDemZeitlimit) {
    efstaZeiten().antwortZeitlimitMs = 300;  // the service never answers: any limit ends it
    dienst().antworte(Fiskaldienst::keineAntwort());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Keine Antwort innerhalb von");
    // A timeout returns an empty reply, not "busy", and is not retried.
    EXPECT_EQ(EFSTA_Request("<a/>", "127.0.0.1", dienst().portText()), "");
    EXPECT_EQ(dienst().anfragen().size(), 1u) << "a service that does not answer is not asked again";
}

TEST_F(EFSTAClient, UngueltigeAdresseSendetNichts) {
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Fehler: EFSTA_Request\nHTTP Open Post http://127.0.0.1/x:5618");
    // A host containing a slash makes the URL invalid, so the request is never opened.
    EXPECT_EQ(EFSTA_Request("<a/>", "127.0.0.1/x", "5618"), "");
    EXPECT_TRUE(dienst().anfragen().empty());
}

TEST_F(EFSTAClient, UnerreichbarerDienstBeendetDasProgramm) {
    // A port nothing listens on, so the connection is refused.
    const QString port = QString::number(Fiskaldienst::geschlossenerPort());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der EFSTA Dienst an http://127.0.0.1:" + port +
                                                   "/register ist nicht erreichbar!\n\nKonfigurieren Sie");
    // Here the end of the program arrives as a Prozessende exception; catching it lets the dialog
    // checks below run.
    try {
        EFSTA_Request("<a/>", "127.0.0.1", port);
        ADD_FAILURE() << "the program did not end";
    } catch (const Prozessende&) {
    }
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "EFSTA Register nicht gefunden!");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Kritisch);
}

// Every way a transfer can fail makes the registration return false and clears the fiscal values,
// while FiskalSendestring keeps the request built.
TEST_F(EFSTAClient, JederUebertragungsfehlerHeisstNichtRegistriert) {
    const QString port = dienst().portText();
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        QString meldung;
        size_t anfragen;
    };
    const std::vector<Fall> faelle = {
        {"Zeitlimit",
         [&] {
             efstaZeiten().antwortZeitlimitMs = 300;  // the service never answers: any limit ends it
             dienst().antworte(Fiskaldienst::keineAntwort());
         },
         "Fehler: EFSTA_Request\nHTTP SEND\t28\tKeine Antwort innerhalb", 1},
        {"abgebrochen", [&] { dienst().antworte(Fiskaldienst::abbrechen()); },
         "Fehler: EFSTA_Request\nHTTP SEND\t", 1},
        {"keine HTTP-Antwort", [&] { dienst().antworte(Fiskaldienst::keinHttp()); },
         "Fehler: EFSTA_Request\nHTTP SEND\t", 1},
        {"ungueltige Adresse", [&] { zustand().EFSTAHost = QStringLiteral("127.0.0.1/x"); },
         "Fehler: EFSTA_Request\nHTTP Open Post http://127.0.0.1/x:" + port, 0},
        {"unerreichbar", [&] { zustand().EFSTAPort = QString::number(Fiskaldienst::geschlossenerPort()); },
         "Der EFSTA Dienst an http://127.0.0.1:", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case changes the host, port or time limit, so all three are set back before the
        // next.
        efstaZeiten().antwortZeitlimitMs = 30000;
        zustand().EFSTAHost = QStringLiteral("127.0.0.1");
        zustand().EFSTAPort = port;
        // A stale code from an earlier receipt proves that a failure clears it.
        zustand().FiskalCode = QStringLiteral("vom vorigen Beleg");
        const size_t vorher = dienst().anfragen().size();
        f.vorbereiten();
        dlg().erwarteMeldung(dialoge::Antwort::OK, f.meldung);
        // Through registration an unreachable service reports failure instead of ending the
        // program.
        EXPECT_FALSE(RegistriereBarbeleg("5", 10));
        EXPECT_EQ(dienst().anfragen().size() - vorher, f.anfragen);
        const Programmzustand& z = zustand();
        EXPECT_EQ(z.FiskalAntwort, "");
        EXPECT_EQ(z.FiskalCode, "");
        EXPECT_EQ(z.FiskalLink, "");
        EXPECT_EQ(z.FiskalLabel, "");
        EXPECT_TRUE(z.FiskalSendestring.contains("TN='5' T='10.00'"));
    }
    // A service that answers again registers again; 31 times busy is a reply too, read as it is.
    efstaZeiten().antwortZeitlimitMs = 30000;
    zustand().EFSTAHost = QStringLiteral("127.0.0.1");
    zustand().EFSTAPort = port;
    dienst().antworte(Fiskaldienst::signiert("C", "L"));
    EXPECT_TRUE(RegistriereBarbeleg("6", 10));
    EXPECT_EQ(zustand().FiskalCode, "C");
    // Exactly 31 busy replies exhaust the retries; the registration still succeeds and stores
    // "busy" with an empty code.
    dienst().antworte(Fiskaldienst::beschaeftigt(), 31);
    EXPECT_TRUE(RegistriereBarbeleg("7", 10));
    EXPECT_EQ(zustand().FiskalAntwort, "busy");
    EXPECT_EQ(zustand().FiskalCode, "");
}

TEST_F(EFSTAClient, WaehrendDerRegistrierungStartetKeineZweite) {
    // While the service takes its time, a timer (the windows' events go on, user input waits) asks for a
    // second registration: it is refused and leaves the values of the first alone.
    Fiskaldienst::Antwort langsam = Fiskaldienst::signiert("C1", "L1");
    // The reply is held back 300 ms so the 50 ms timer below fires while the first registration
    // waits.
    langsam.verzoegerungMs = 300;
    dienst().antworte(langsam);
    std::optional<bool> zweite;
    QTimer::singleShot(50, [&] { zweite = RegistriereNullbeleg("Zwischendurch"); });
    EXPECT_TRUE(RegistriereBarbeleg("17", 12.5));
    // The second attempt ran inside the wait, so events were processed during it.
    ASSERT_TRUE(zweite.has_value()) << "events were processed while waiting";
    EXPECT_FALSE(*zweite);
    // The refused attempt sent nothing and the stored values stay those of receipt 17.
    EXPECT_EQ(dienst().anfragen().size(), 1u);
    EXPECT_TRUE(zustand().FiskalSendestring.contains("TN='17'"));
    EXPECT_EQ(zustand().FiskalCode, "C1");
    // Afterwards the next registration runs as usual.
    EXPECT_TRUE(RegistriereNullbeleg("Danach"));
}

TEST_F(EFSTAClient, RegistrierungBeendetBeiUnerreichbaremDienstNichtDasProgramm) {
    // Unlike a direct EFSTA_Request, registering against a closed port shows the message and
    // returns false.
    zustand().EFSTAPort = QString::number(Fiskaldienst::geschlossenerPort());
    dlg().erwarteMeldung(dialoge::Antwort::OK, "ist nicht erreichbar!");
    EXPECT_FALSE(RegistriereBarbeleg("5", 10));
    EXPECT_EQ(zustand().FiskalAntwort, "");
    EXPECT_EQ(zustand().FiskalLink, "");
}
