/*
 * Exercises netz::httpAdresse, netz::post and netz::lade against a local Fiskaldienst test service
 * that each test creates for itself. Answers registered with antworte are expected to be used in
 * order, one per request that reaches the service, and anfragen() shows what the client sent. The
 * tests pin down which host and port texts make a valid URL, how each failure is mapped to a
 * netz::Fehlerart, and how lade passes a streamed body to a callback without keeping it. The last
 * test times each malformed answer against its limit through Wartebeobachtung.
 */
#include <QElapsedTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include "platform/netz.h"
#include "support/fiskaldienst.h"
#include "support/wartebeobachtung.h"

namespace {

// Builds a loopback http URL for the given port. The path defaults to /register, so most posts
// reach the same endpoint.
QUrl adresse(quint16 port, const QString& pfad = QStringLiteral("/register")) {
    return netz::httpAdresse(QStringLiteral("127.0.0.1"), QString::number(port), pfad);
}

}  // namespace

// Accepted hosts include names and bracketed IPv6, and whitespace around host and port is trimmed.
// The rejected cases are an empty host, a host with a path, space, user part or port, and a port
// that is empty, 0, above 65535, signed, or holds a space or path.
TEST(Netz, HttpAdresseNimmtNurGueltigeTeile) {
    EXPECT_EQ(netz::httpAdresse("127.0.0.1", "5618", "/register").toString(),
              "http://127.0.0.1:5618/register");
    EXPECT_EQ(netz::httpAdresse("kasse.local", "80", "/config").toString(), "http://kasse.local:80/config");
    EXPECT_EQ(netz::httpAdresse("[::1]", "5618", "/state").toString(), "http://[::1]:5618/state");
    EXPECT_EQ(netz::httpAdresse(" 127.0.0.1 ", " 5618 ", "/register").toString(),
              "http://127.0.0.1:5618/register");
    struct Fall {
        const char* host;
        const char* port;
    };
    for (const Fall& f : {Fall{"", "5618"}, Fall{"127.0.0.1/x", "5618"}, Fall{"a b", "5618"},
                          Fall{"user@host", "5618"}, Fall{"host:1", "5618"}, Fall{"127.0.0.1", ""},
                          Fall{"127.0.0.1", "0"}, Fall{"127.0.0.1", "65536"}, Fall{"127.0.0.1", "-1"},
                          Fall{"127.0.0.1", "+80"}, Fall{"127.0.0.1", "56 18"}, Fall{"127.0.0.1", "80/x"}}) {
        // Every rejected pair must give an invalid QUrl. The stream output names the failing pair.
        EXPECT_FALSE(netz::httpAdresse(f.host, f.port, "/register").isValid()) << f.host << " " << f.port;
    }
}

TEST(Netz, PostSendetInhaltUndTypUndLiefertStatusUndInhalt) {
    Fiskaldienst dienst;
    dienst.antworte(Fiskaldienst::mitInhalt(200, "<TraC>Grüße</TraC>"));
    // Queued second, so it is used only by the second post below.
    dienst.antworte(Fiskaldienst::serverfehler());
    const QByteArray xml = "<Tra><ESR D='2017-03-01T14:05:09' TT='1'/></Tra>";

    const netz::Antwort a = netz::post(adresse(dienst.port()), xml, "text/xml; charset=utf-8");
    ASSERT_TRUE(a.ok()) << a.fehlertext.toStdString();
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.inhalt, QByteArray("<TraC>Grüße</TraC>"));
    // Only the first post has run so far, so exactly one request is recorded.
    ASSERT_EQ(dienst.anfragen().size(), 1u);
    const Fiskaldienst::Anfrage r = dienst.anfragen()[0];
    EXPECT_EQ(r.methode, "POST");
    EXPECT_EQ(r.pfad, "/register");
    EXPECT_EQ(r.kopf("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(r.inhalt, xml);
    // The client must send no Expect header, so the body goes out with the request.
    EXPECT_TRUE(r.kopf("Expect").isEmpty());

    // An error status is an answer like any other.
    const netz::Antwort b = netz::post(adresse(dienst.port()), xml, "text/xml; charset=utf-8");
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.status, 500);
    EXPECT_TRUE(b.inhalt.contains("Interner Fehler"));
}

TEST(Netz, FehlerartenSindUnterscheidbar) {
    Fiskaldienst dienst;
    // Only the silent server is meant to miss a limit: the short one is for it alone.
    netz::Anfrageoptionen lang, kurz;
    lang.zeitlimitMs = 30000;
    kurz.zeitlimitMs = 300;

    // A closed port refuses at once. The 30 s limit keeps a timeout from masking Unerreichbar.
    const netz::Antwort zu = netz::post(adresse(Fiskaldienst::geschlossenerPort()), "x", "text/plain", lang);
    EXPECT_EQ(zu.fehler, netz::Fehlerart::Unerreichbar);
    EXPECT_FALSE(zu.fehlertext.isEmpty());

    dienst.antworte(Fiskaldienst::abbrechen());
    EXPECT_EQ(netz::post(adresse(dienst.port()), "x", "text/plain", lang).fehler,
              netz::Fehlerart::Unterbrochen);

    dienst.antworte(Fiskaldienst::keineAntwort());
    const netz::Antwort still = netz::post(adresse(dienst.port()), "x", "text/plain", kurz);
    EXPECT_EQ(still.fehler, netz::Fehlerart::Zeitueberschreitung);
    EXPECT_TRUE(still.fehlertext.contains("Keine Antwort")) << still.fehlertext.toStdString();

    // The 5000-byte body is over the 1000-byte hoechstgroesse set below, so it must fail as
    // ZuGross.
    dienst.antworte(Fiskaldienst::mitInhalt(200, QByteArray(5000, 'a')));
    netz::Anfrageoptionen klein;
    klein.hoechstgroesse = 1000;
    EXPECT_EQ(netz::post(adresse(dienst.port()), "x", "text/plain", klein).fehler, netz::Fehlerart::ZuGross);

    // An empty URL and a non-http scheme must both be rejected without contacting the service.
    EXPECT_EQ(netz::post(QUrl(), "x", "text/plain").fehler, netz::Fehlerart::UngueltigeAdresse);
    EXPECT_EQ(netz::post(QUrl("file:///etc/passwd"), "x", "text/plain").fehler,
              netz::Fehlerart::UngueltigeAdresse);
    // Three requests reached the service: the ones answered by abbrechen, keineAntwort and the
    // 5000-byte body. The closed port and the two invalid URLs never did.
    EXPECT_EQ(dienst.anfragen().size(), 3u);
}

TEST(Netz, LadenReichtDenInhaltStueckweiseWeiterUndEndetNurAnStille) {
    Fiskaldienst dienst;
    // That makes 300,004 bytes in all. The trailing "Ende" lets the comparison below catch a lost
    // or reordered tail.
    const QByteArray inhalt = QByteArray(300000, 'x') + "Ende";
    dienst.antworte(Fiskaldienst::protokollInStuecken(inhalt, 50000, 5));
    QByteArray empfangen;
    int stuecke = 0, status = 0;
    netz::Ladeoptionen o;
    o.stilleMs = 5000;
    const netz::Antwort a = netz::lade(
        adresse(dienst.port(), "/control/export"),
        [&](int s, QByteArrayView stueck) {
            status = s;
            ++stuecke;
            empfangen += stueck;
            return true;
        },
        o);
    ASSERT_TRUE(a.ok()) << a.fehlertext.toStdString();
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(status, 200);
    EXPECT_GT(stuecke, 1);
    // A streamed body is handed to the callback only, so Antwort::inhalt stays empty.
    EXPECT_TRUE(a.inhalt.isEmpty()) << "nothing held whole";
    EXPECT_EQ(empfangen, inhalt);
    EXPECT_EQ(dienst.anfragen().back().methode, "GET");

    // Failures: a service that falls silent, no service, a receiver that gives up.
    o.stilleMs = 300;
    o.verbindungMs = 300;
    const auto egal = [](int, QByteArrayView) { return true; };
    Fiskaldienst::Antwort haengt = Fiskaldienst::protokoll(inhalt);
    haengt.stillNach = 1000;
    dienst.antworte(haengt);
    const netz::Antwort still = netz::lade(adresse(dienst.port()), egal, o);
    EXPECT_EQ(still.fehler, netz::Fehlerart::Zeitueberschreitung);
    // This silence timeout must say "keine Daten", which differs from post's "Keine Antwort" text
    // above.
    EXPECT_TRUE(still.fehlertext.contains("keine Daten")) << still.fehlertext.toStdString();
    // Only the silent service is meant to miss a limit: the others get one no live peer misses.
    o.stilleMs = 30000;
    o.verbindungMs = 30000;
    EXPECT_EQ(netz::lade(adresse(Fiskaldienst::geschlossenerPort()), egal, o).fehler,
              netz::Fehlerart::Unerreichbar);
    dienst.antworte(Fiskaldienst::protokoll(inhalt));
    const netz::Antwort voll = netz::lade(
        adresse(dienst.port()), [](int, QByteArrayView) { return false; }, o);
    EXPECT_EQ(voll.fehler, netz::Fehlerart::Sonstiges);
    EXPECT_EQ(voll.fehlertext, "Die Antwort konnte nicht gespeichert werden");
}

// Answers that are not one plain answer: a status or header line of 100,000 bytes, the answer twice, a
// preliminary answer twice, an answer shorter than it says, one late by twice the limit: the late one ends
// because its limit passed, none waits for ever, and an answer is taken only whole and as the server sent it.
TEST(Netz, UngewoehnlicheAntwortenEndenImLimitUndGeltenNurGanz) {
    Fiskaldienst dienst;
    const QByteArray lang(100000, 'x');
    const QByteArray eine =
        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 9\r\n\r\n<TraC/>\r\n";
    const auto roh = [](const QByteArray& bytes) {
        Fiskaldienst::Antwort a;
        a.art = Fiskaldienst::Antwort::Art::Roh;
        a.inhalt = bytes;
        return a;
    };
    Fiskaldienst::Antwort spaet = Fiskaldienst::mitInhalt(200, "<TraC/>\r\n");
    // A delay of 1200 ms is twice the 600 ms limit set in the loop.
    spaet.verzoegerungMs = 1200;
    const struct Fall {
        const char* name;
        Fiskaldienst::Antwort antwort;
        bool ganz;  // the answer is whole: ok with status 200 and the body, or else any failure
    } faelle[] = {
        {"lange Statuszeile", roh("HTTP/1.1 200 OK" + lang + "\r\nContent-Length: 9\r\n\r\n<TraC/>\r\n"),
         true},
        {"lange Kopfzeile",
         roh("HTTP/1.1 200 OK\r\nX-Lang: " + lang + "\r\nContent-Length: 9\r\n\r\n<TraC/>\r\n"), true},
        {"doppelt", roh(eine + eine), true},
        {"zweimal vorläufig", roh("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 100 Continue\r\n\r\n" + eine), true},
        {"kürzer als gesagt", roh("HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\n<TraC/>"), false},
        {"spät", spaet, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dienst.antworte(f.antwort);
        netz::Anfrageoptionen o;
        // Every case runs with the same 600 ms limit, which is also passed to the timing check.
        o.zeitlimitMs = 600;
        Wartebeobachtung warten;
        QElapsedTimer uhr;
        uhr.start();
        const netz::Antwort a =
            netz::post(netz::httpAdresse("127.0.0.1", dienst.portText(), "/register"), "x", "text/plain", o);
        // Only the late case is expected to reach the limit. The others must end before it.
        warten.pruefe(uhr.elapsed(), 600, std::string(f.name) == "spät");
        if (a.ok()) {
            // Only cases marked ganz may succeed, and then the body must be exactly the 9 bytes
            // the server declared.
            EXPECT_TRUE(f.ganz) << "a cut or late answer taken as one";
            EXPECT_EQ(a.status, 200);
            EXPECT_EQ(a.inhalt, "<TraC/>\r\n");
        } else {
            EXPECT_FALSE(a.fehlertext.isEmpty());
            // Failure texts stay at 1000 characters or fewer, even when the server sent
            // 100,000-byte lines.
            EXPECT_LE(a.fehlertext.size(), 1000) << a.fehlertext.left(200).toStdString();
        }
    }
}
