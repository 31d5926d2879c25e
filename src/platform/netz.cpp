/*
 * Runs HTTP GET and POST requests through a libcurl easy handle driven by intern::fuehreAus under
 * an intern::Frist, which enforces the connection, silence and total time limits. A Transfer on
 * the stack of uebertrage is the state its callbacks share: it collects the body or hands it to an
 * Empfaenger, counts the bytes sent and notes the connection. Each callback reports activity to
 * the Frist. uebertrage maps the CURLcode to a Fehlerart, and uebertrageMitStand then derives how
 * far the request got. post, get and lade differ only in the Ablauf limits they build.
 */
#include "platform/netz.h"
#include "platform/netzintern.h"
#include "platform/textschnitt.h"

#include <QRegularExpression>

#include <algorithm>

#include <curl/curl.h>

namespace netz {

namespace {

// Lives on the stack of uebertrage for the whole run; the callbacks receive its address as their
// user pointer.
struct Transfer {
    CURL* easy = nullptr;
    QByteArray inhalt;
    qint64 hoechstgroesse = 0;
    bool zuGross = false;
    bool verbunden = false;
    qint64 gesendet = 0;               // bytes of the request written to the connection
    const Empfaenger* ziel = nullptr;  // set: the body goes there piece by piece instead of into inhalt
    bool zielFehler = false;
    intern::Frist* frist = nullptr;
};

// A return value other than n makes libcurl end the transfer with CURLE_WRITE_ERROR. zuGross or
// zielFehler then tells uebertrage which cause it was.
size_t schreibe(char* daten, size_t groesse, size_t anzahl, void* nutzer) {
    auto* t = static_cast<Transfer*>(nutzer);
    const size_t n = groesse * anzahl;
    t->frist->regung();
    if (t->ziel) {
        long status = 0;
        // The status is read anew for each piece and passed to the receiver with it.
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        // The receiver is the caller's: it runs on the waiting thread.
        bool weiter = false;
        // An exception thrown by the receiver must not cross the C callback, so it is turned into
        // a stop.
        try {
            intern::imWartendenFaden(
                [&] { weiter = (*t->ziel)(int(status), QByteArrayView(daten, qsizetype(n))); });
        } catch (const std::exception&) {
            weiter = false;
        }
        if (!weiter) {
            t->zielFehler = true;
            return 0;  // ends the transfer with CURLE_WRITE_ERROR
        }
        return n;
    }
    // Example: with a 16 MiB limit and 16 MiB already held, any further piece is refused. The body
    // is never cut short.
    if (t->inhalt.size() + qint64(n) > t->hoechstgroesse) {
        t->zuGross = true;
        return 0;
    }
    t->inhalt.append(daten, qsizetype(n));
    return n;
}

// Headers are not kept; they only count as activity for the silence limit.
size_t kopfzeile(char*, size_t groesse, size_t anzahl, void* nutzer) {
    static_cast<Transfer*>(nutzer)->frist->regung();
    return groesse * anzahl;
}

// Counts the bytes of the request that left (the library reports what it wrote).
int zaehleGesendetes(CURL*, curl_infotype art, char*, size_t laenge, void* nutzer) {
    auto* t = static_cast<Transfer*>(nutzer);
    // Only outgoing headers and data are counted, since that is what tells whether the request
    // left. libcurl calls this function only while CURLOPT_VERBOSE is set.
    if (art == CURLINFO_HEADER_OUT || art == CURLINFO_DATA_OUT) {
        t->gesendet += qint64(laenge);
        t->frist->regung();
    }
    return 0;
}

#if LIBCURL_VERSION_NUM >= 0x075000
// Called once the connection stands, before the request goes out.
int verbunden(void* nutzer, char*, char*, int, int) {
    // Returning OK lets the request proceed. Older libcurl versions use the connect time instead.
    auto* t = static_cast<Transfer*>(nutzer);
    t->verbunden = true;
    t->frist->regung();
    return CURL_PREREQFUNC_OK;
}
#endif

// How one request runs: the limits, and where its body goes.
struct Ablauf {
    long zeitlimitMs = 0;  // whole exchange; 0 none
    long verbindungMs = 0;
    long stilleMs = 0;  // 0 none
    int weiterleitungen = 0;
    qint64 hoechstgroesse = 0;
    const Empfaenger* ziel = nullptr;
};

}  // namespace

void intern::initialisiereCurl() {
    // The initializer of a function-local static runs once, even when threads call this at the
    // same time.
    static const bool fertig = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)fertig;
}

QString intern::mitTechnik(const QString& text, const char* puffer) {
    const QString technik = QString::fromLocal8Bit(puffer).trimmed();
    // Appends curl's error buffer in parentheses only when it holds text.
    return technik.isEmpty() ? text : text + QStringLiteral(" (") + technik + u')';
}

QString Antworttext(const QByteArray& inhalt) {
    static const QRegularExpression marke(QStringLiteral("<[^>]*>"));
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    // At most 64 KiB of the body is decoded.
    QString t = QString::fromUtf8(SchneideUtf8(inhalt, 64 * 1024));
    t.replace(marke, QStringLiteral(" "));
    // Entities are replaced after the tags are removed, so an escaped "&lt;b&gt;" stays visible as
    // "<b>" instead of being stripped.
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t = t.replace(leer, QStringLiteral(" ")).trimmed();
    return t.size() > 300 ? SchneideText(t, 300) + QStringLiteral(" …") : t;
}

QUrl httpAdresse(const QString& host, const QString& port, const QString& pfad) {
    // Digits only, then a range check: "0" and "70000" are refused, and so are "+80" and "8 0".
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,5}$"));
    const QString p = port.trimmed();
    if (!ziffern.match(p).hasMatch()) return {};
    const int nummer = p.toInt();
    if (nummer < 1 || nummer > 65535) return {};
    QString h = host.trimmed();
    // "[::1]" is taken without its brackets, because setHost takes the bare IPv6 address.
    if (h.size() > 2 && h.startsWith(u'[') && h.endsWith(u']')) h = h.mid(1, h.size() - 2);
    if (h.isEmpty()) return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(h, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    url.setPort(nummer);
    url.setPath(pfad, QUrl::StrictMode);
    if (!url.isValid()) return {};
    return url;
}

namespace {

// One request: a POST of the body with its content type, or a GET when `senden` is false.
Antwort uebertrage(const QUrl& adresse, bool senden, const QByteArray& inhalt, const QByteArray& inhaltstyp,
                   const Ablauf& ablauf, qint64& gesendet) {
    Antwort antwort;
    const QString schema = adresse.scheme().toLower();
    // An invalid address fails before any curl handle is made, so nothing is sent.
    if (!adresse.isValid() || adresse.host().isEmpty() ||
        (schema != QLatin1String("http") && schema != QLatin1String("https"))) {
        antwort.fehler = Fehlerart::UngueltigeAdresse;
        antwort.fehlertext = QStringLiteral("Ungültige Adresse");
        return antwort;
    }
    intern::initialisiereCurl();

    intern::Grenzen grenzen;
    grenzen.verbindungMs = int(ablauf.verbindungMs);
    grenzen.stilleMs = int(ablauf.stilleMs);
    grenzen.gesamtMs = int(ablauf.zeitlimitMs);
    intern::Frist frist(grenzen);
    Transfer transfer;
    transfer.frist = &frist;
    // Its destructor copies the sent byte count to the caller on every return, the early ones
    // included.
    struct Zaehlung {
        Transfer& t;
        qint64& ziel;
        ~Zaehlung() { ziel = t.gesendet; }
    } zaehlung{transfer, gesendet};
    transfer.hoechstgroesse = ablauf.hoechstgroesse;
    transfer.ziel = ablauf.ziel;
    // Stays on the stack until the transfer ends, because libcurl writes into it during the run.
    char fehlerpuffer[CURL_ERROR_SIZE] = {};
    intern::CurlAufraeumen a;
    a.easy = curl_easy_init();
    a.multi = curl_multi_init();
    if (!a.easy || !a.multi) {
        antwort.fehler = Fehlerart::Sonstiges;
        antwort.fehlertext = QStringLiteral("Die Übertragung konnte nicht vorbereitet werden");
        return antwort;
    }
    const QByteArray url = adresse.toEncoded();

    CURL* e = a.easy;
    transfer.easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    if (senden) {
        a.liste = curl_slist_append(a.liste, QByteArray("Content-Type: " + inhaltstyp).constData());
        // An empty "Expect:" drops the 100-continue handshake, so the body goes out without
        // waiting for the server's go-ahead.
        a.liste = curl_slist_append(a.liste, "Expect:");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy the POST body. The caller's inhalt must stay alive until fuehreAus
        // returns, which its reference ensures.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, inhalt.constData());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(inhalt.size()));
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, a.liste);
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &schreibe);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &kopfzeile);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, fehlerpuffer);
    // Needed so that zaehleGesendetes is called at all.
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &zaehleGesendetes);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, &transfer);
    // A total limit is set only when one is given; lade sets none.
    if (ablauf.zeitlimitMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ablauf.zeitlimitMs);
    frist.richteEin(e);
    // Keeps libcurl from using signals for its timeouts, which a program with threads requires.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, ablauf.weiterleitungen > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(std::max(0, ablauf.weiterleitungen)));
    // An empty string turns off proxies, those named in the environment included.
    curl_easy_setopt(e, CURLOPT_PROXY, "");
#if LIBCURL_VERSION_NUM >= 0x075500
    // Limits both the first request and every redirect to http and https.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
#if LIBCURL_VERSION_NUM >= 0x075000
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &verbunden);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &transfer);
#endif
    const CURLcode ergebnis = intern::fuehreAus(a.multi, e, frist);
    // Only lade sets a silence limit without a total limit, so an expired Frist there means a
    // silence. The CURLcode of that aborted transfer does not tell this, so it is handled before
    // the switch.
    const bool still = frist.abgelaufen() && ablauf.stilleMs > 0 && ablauf.zeitlimitMs == 0;
#if LIBCURL_VERSION_NUM < 0x075000
    curl_off_t verbindungszeit = 0;
    curl_easy_getinfo(e, CURLINFO_CONNECT_TIME_T, &verbindungszeit);
    transfer.verbunden = verbindungszeit > 0;
#endif
    // The Frist may have seen the connection even when the callback did not run.
    transfer.verbunden = transfer.verbunden || frist.warVerbunden();

    if (still) {
        if (transfer.verbunden) {
            antwort.fehler = Fehlerart::Zeitueberschreitung;
            antwort.fehlertext = QStringLiteral("Seit %1 Sekunden keine Daten von der Gegenstelle")
                                     .arg(QString::number(ablauf.stilleMs / 1000.0, 'g', 4));
        } else {
            antwort.fehler = Fehlerart::Unerreichbar;
            antwort.fehlertext = QStringLiteral("Keine Verbindung möglich");
        }
        return antwort;
    }
    antwort.fehlernummer = int(ergebnis);
    switch (ergebnis) {
        // Every HTTP status, 404 and 500 included, is an answer with fehler Keiner.
        case CURLE_OK: {
            long status = 0;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
            antwort.status = int(status);
            antwort.inhalt = std::move(transfer.inhalt);
            antwort.fehlernummer = 0;
            return antwort;
        }
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            antwort.fehler = Fehlerart::Unerreichbar;
            antwort.fehlertext = intern::mitTechnik(QStringLiteral("Keine Verbindung möglich"), fehlerpuffer);
            break;
        case CURLE_OPERATION_TIMEDOUT:
            // A timeout before any connection stood means the host could not be reached, not that
            // it was too slow to answer.
            if (transfer.verbunden) {
                antwort.fehler = Fehlerart::Zeitueberschreitung;
                antwort.fehlertext = QStringLiteral("Keine Antwort innerhalb von %1 Sekunden")
                                         .arg(QString::number(ablauf.zeitlimitMs / 1000.0, 'g', 4));
            } else {
                antwort.fehler = Fehlerart::Unerreichbar;
                antwort.fehlertext =
                    intern::mitTechnik(QStringLiteral("Keine Verbindung möglich"), fehlerpuffer);
            }
            break;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            antwort.fehler = Fehlerart::Unterbrochen;
            antwort.fehlertext = intern::mitTechnik(
                QStringLiteral("Die Verbindung wurde ohne vollständige Antwort beendet"), fehlerpuffer);
            break;
        // schreibe returning 0 causes CURLE_WRITE_ERROR, and the two flags tell its cause. Without
        // either flag, the generic text is used.
        case CURLE_WRITE_ERROR:
            if (transfer.zuGross) {
                antwort.fehler = Fehlerart::ZuGross;
                antwort.fehlertext = QStringLiteral("Die Antwort ist zu groß");
                break;
            }
            if (transfer.zielFehler) {
                antwort.fehler = Fehlerart::Sonstiges;
                antwort.fehlertext = QStringLiteral("Die Antwort konnte nicht gespeichert werden");
                break;
            }
            [[fallthrough]];
        default:
            antwort.fehler = Fehlerart::Sonstiges;
            antwort.fehlertext = intern::mitTechnik(
                QStringLiteral("Übertragungsfehler: ") + QString::fromUtf8(curl_easy_strerror(ergebnis)),
                fehlerpuffer);
            break;
    }
    return antwort;
}

// The request and how far it got: answered when the answer came whole; not sent when nothing of it was
// written; unknown otherwise.
Antwort uebertrageMitStand(const QUrl& adresse, bool senden, const QByteArray& inhalt,
                           const QByteArray& inhaltstyp, const Ablauf& ablauf) {
    // Example: a refused connection leaves gesendet at 0, giving NichtGesendet. A POST written and
    // then reset is Unterbrochen with gesendet above 0, giving Ungewiss. Unerreichbar counts as
    // not sent even when some bytes left, for instance on a timeout before the connection stood.
    qint64 gesendet = 0;
    Antwort a = uebertrage(adresse, senden, inhalt, inhaltstyp, ablauf, gesendet);
    if (a.ok())
        a.stand = Sendestand::Beantwortet;
    else if (gesendet > 0 && a.fehler != Fehlerart::Unerreichbar && a.fehler != Fehlerart::UngueltigeAdresse)
        a.stand = Sendestand::Ungewiss;
    else
        a.stand = Sendestand::NichtGesendet;
    return a;
}

Ablauf ganzeAntwort(const Anfrageoptionen& optionen) {
    Ablauf a;
    // At least 1 ms, so a zero or negative option is never read as "no limit". The connection
    // set-up gets the same bound as the whole exchange, and there is no silence limit.
    a.zeitlimitMs = std::max(1, optionen.zeitlimitMs);
    a.verbindungMs = a.zeitlimitMs;
    a.weiterleitungen = optionen.weiterleitungen;
    a.hoechstgroesse = optionen.hoechstgroesse;
    return a;
}

}  // namespace

Antwort post(const QUrl& adresse, const QByteArray& inhalt, const QByteArray& inhaltstyp,
             const Anfrageoptionen& optionen) {
    return uebertrageMitStand(adresse, true, inhalt, inhaltstyp, ganzeAntwort(optionen));
}

Antwort get(const QUrl& adresse, const Anfrageoptionen& optionen) {
    return uebertrageMitStand(adresse, false, {}, {}, ganzeAntwort(optionen));
}

Antwort lade(const QUrl& adresse, const Empfaenger& ziel, const Ladeoptionen& optionen) {
    // No total limit and no size limit. Because ziel is set, schreibe never checks hoechstgroesse.
    Ablauf a;
    a.verbindungMs = std::max(1, optionen.verbindungMs);
    a.stilleMs = std::max(1, optionen.stilleMs);
    a.weiterleitungen = optionen.weiterleitungen;
    a.ziel = &ziel;
    return uebertrageMitStand(adresse, false, {}, {}, a);
}

}  // namespace netz
