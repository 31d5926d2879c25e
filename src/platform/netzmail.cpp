// SMTP mail over libcurl: the message is built here (so that the mail program's draft and the sent mail are
// the same bytes), libcurl carries it.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include <curl/curl.h>

#include "platform/dateileser.h"
#include "platform/netz.h"
#include "platform/netzintern.h"

namespace netz {

namespace {

// --- Addresses ---

const QRegularExpression& adressmuster() {
    // The whole address must match: a local part of dot-separated runs of the listed characters,
    // then a domain of at least two labels, each starting and ending with a letter or digit, with
    // hyphens only inside. It is ASCII only, so callers turn an international domain into its
    // "xn--" form first. Built once on first use.
    static const QRegularExpression m(QStringLiteral(
        "^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
        "@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    return m;
}

// --- Message ---

// A header value as one line: line breaks and other control characters become blanks.
QString einzeilig(const QString& wert) {
    // C0 control characters, DEL and the Unicode line and paragraph separators each become one
    // blank, and only the ends are trimmed: "a\r\nb" gives "a  b", so no header line can be split
    // or injected through a value.
    QString s = wert;
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar(0x2028) || c == QChar(0x2029)) c = u' ';
    return s.trimmed();
}

// Tab counts as not printable, so a value with a tab goes out as encoded words; an empty string
// counts as printable.
bool istAsciiDruckbar(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// An address with its domain in ASCII (international domain names as "xn--").
QByteArray ace(const QString& adresse) {
    const qsizetype at = adresse.lastIndexOf(u'@');
    // Without an '@', or when the whole address is ASCII already, it goes out unchanged; otherwise
    // only the part after the last '@' is converted.
    if (at < 0 || istAsciiDruckbar(adresse)) return adresse.toLatin1();
    return adresse.left(at + 1).toLatin1() + QUrl::toAce(adresse.mid(at + 1));
}

// RFC 2047 encoded words of at most 45 bytes of UTF-8 each (a character is never split), joined by folds.
QByteArray kodierteWoerter(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray aus;
    qsizetype i = 0;
    while (i < utf8.size()) {
        // Each word holds 45 bytes at most: 45 bytes are 60 Base64 characters, 72 with
        // "=?UTF-8?B?" and "?=", within the 75 an encoded word may have.
        qsizetype ende = std::min<qsizetype>(i + 45, utf8.size());
        while (ende < utf8.size() && ende > i && (uchar(utf8[ende]) & 0xc0) == 0x80) --ende;
        // Words after the first start on a continuation line (CR LF and a blank), which a reader
        // joins back without the blank between encoded words.
        if (!aus.isEmpty()) aus += "\r\n ";
        aus += "=?UTF-8?B?" + utf8.mid(i, ende - i).toBase64() + "?=";
        i = ende;
    }
    return aus;
}

// "Name: value" folded at blanks so that lines stay near 78 characters; non-ASCII text as encoded words.
QByteArray kopfzeile(const QByteArray& name, const QString& wert) {
    const QString v = einzeilig(wert);
    // Non-ASCII values go out entirely as encoded words, with one word per line instead of folding
    // at blanks.
    if (!istAsciiDruckbar(v)) return name + ": " + kodierteWoerter(v) + "\r\n";
    QByteArray zeile = name + ":";
    qsizetype laenge = zeile.size();
    const QStringList woerter = v.split(u' ');
    for (int i = 0; i < woerter.size(); ++i) {
        const QByteArray w = woerter[i].toLatin1();
        // A fold comes before a word that would take the line past 76 characters, but only once
        // the line holds at least one word after "Name:", so a single over-long word stays on its
        // line unbroken. The blank added below starts the continuation line.
        if (laenge + 1 + w.size() > 76 && laenge > name.size() + 1) {
            zeile += "\r\n";
            laenge = 0;
        }
        zeile += " " + w;
        laenge += 1 + w.size();
    }
    return zeile + "\r\n";
}

// The same folding for address lists: a comma after every address but the last, and a fold before
// any address except the first. Each address is made one line and its domain turned into ASCII; an
// empty list gives "Name:" alone.
QByteArray adresskopf(const QByteArray& name, const QStringList& adressen) {
    QByteArray zeile = name + ":";
    qsizetype laenge = zeile.size();
    for (int i = 0; i < adressen.size(); ++i) {
        const QByteArray a = ace(einzeilig(adressen[i])) + (i + 1 < adressen.size() ? "," : "");
        if (laenge + 1 + a.size() > 76 && i > 0) {
            zeile += "\r\n";
            laenge = 0;
        }
        zeile += " " + a;
        laenge += 1 + a.size();
    }
    return zeile + "\r\n";
}

// A display name before an address: quoted when ASCII, else encoded words.
QByteArray mitName(const QString& name, const QString& adresse) {
    const QString n = einzeilig(name);
    // Without a display name, the bare address goes out without angle brackets.
    if (n.isEmpty()) return ace(adresse);
    QByteArray teil;
    if (istAsciiDruckbar(n)) {
        QString q = n;
        // Backslashes are escaped before quotes, so the quote's added backslash is not doubled:
        // Max "M" becomes "Max \"M\"".
        q.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        teil = '"' + q.toLatin1() + '"';
    } else {
        teil = kodierteWoerter(n);
    }
    return teil + " <" + ace(adresse) + ">";
}

QByteArray zeilenGebrochen(const QByteArray& base64) {
    QByteArray aus;
    // Reserves room for the CR LF after every full 76-character line plus one more for a short
    // last line; empty input gives empty output.
    aus.reserve(base64.size() + base64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < base64.size(); i += 76) aus += base64.mid(i, 76) + "\r\n";
    return aus;
}

// Quoted-printable of UTF-8 text; any line end becomes CR LF.
QByteArray quotedPrintable(const QString& text) {
    QString t = text;
    // CR LF and lone CR become LF first, so every kind of line end turns into one CR LF below.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QList<QByteArray> zeilen = t.toUtf8().split('\n');
    static const char hex[] = "0123456789ABCDEF";
    QByteArray aus;
    for (int z = 0; z < zeilen.size(); ++z) {
        const QByteArray& zeile = zeilen[z];
        int spalte = 0;
        for (qsizetype i = 0; i < zeile.size(); ++i) {
            const uchar c = uchar(zeile[i]);
            const bool amEnde = i + 1 == zeile.size();
            QByteArray stueck;
            // Escapes '=', control characters other than tab, every byte above 126 (all bytes of
            // UTF-8 multi-byte characters: "ä" becomes "=C3=A4") and a blank or tab at a line's
            // end, which transports could strip.
            if (c == '=' || (c < 32 && c != '\t') || c > 126 || ((c == ' ' || c == '\t') && amEnde)) {
                stueck = QByteArray("=") + hex[c >> 4] + hex[c & 15];
            } else {
                stueck = QByteArray(1, char(c));
            }
            // A soft break ("=" and CR LF) comes before a piece that would pass column 75, leaving
            // room for the "=" within 76. Since a piece goes in whole, an escape "=XY" is never
            // split.
            if (spalte + stueck.size() > 75) {
                aus += "=\r\n";
                spalte = 0;
            }
            aus += stueck;
            spalte += int(stueck.size());
        }
        // Hard line ends only between the lines; the final CR LF is always added, so text ending
        // in a line break ends in two CR LF.
        if (z + 1 < zeilen.size()) aus += "\r\n";
    }
    return aus + "\r\n";
}

struct Teil {
    QByteArray kopf;  // header lines, each ending in CR LF
    QByteArray koerper;
    // A part's headers, the blank line that ends them, then its body.
    QByteArray bytes() const { return kopf + "\r\n" + koerper; }
};

QByteArray grenze() {
    // A random 64-bit number in hex after a fixed prefix. The "=_" in it cannot arise in this
    // file's quoted-printable output (a literal '=' is always escaped, and escapes are '=' with
    // hex digits) nor in Base64, so no body line can be taken for a boundary.
    const quint64 z = QRandomGenerator::system()->generate64();
    return "=_Deduziz_" + QByteArray::number(z, 16);
}

Teil textteil(const QString& text, const char* art) {
    return {QByteArray("Content-Type: text/") + art +
                "; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n",
            quotedPrintable(text)};
}

Teil mehrteilig(const char* art, const std::vector<Teil>& teile) {
    const QByteArray g = grenze();
    Teil t;
    t.kopf = QByteArray("Content-Type: multipart/") + art + "; boundary=\"" + g + "\"\r\n";
    // Each part follows its own "--" delimiter line; the CR LF after a part belongs to the next
    // delimiter. Every call makes a new boundary, so a nested alternative part and the mixed part
    // around it differ.
    for (const Teil& teil : teile) t.koerper += "--" + g + "\r\n" + teil.bytes() + "\r\n";
    t.koerper += "--" + g + "--\r\n";
    return t;
}

// A file name for the headers: one line, no quotes or backslashes.
QString dateiname(const QString& name) {
    // Quotes and backslashes become '_' so the name cannot close its quoted parameter early; an
    // empty name becomes "Anlage".
    QString n = einzeilig(name);
    n.replace(u'"', u'_').replace(u'\\', u'_');
    return n.isEmpty() ? QStringLiteral("Anlage") : n;
}

Teil anhangteil(const QString& name, const QByteArray& daten, const QString& pfad) {
    static const QMimeDatabase typen;
    // The type is guessed from the file name's extension alone, without reading the data; an
    // unknown or zero-size type becomes application/octet-stream.
    QByteArray typ = typen.mimeTypeForFile(pfad, QMimeDatabase::MatchExtension).name().toLatin1();
    if (typ.isEmpty() || typ == "application/x-zerosize") typ = "application/octet-stream";
    const QString n = dateiname(name);
    QByteArray nameParameter, dateiParameter;
    if (istAsciiDruckbar(n)) {
        nameParameter = "name=\"" + n.toLatin1() + '"';
        dateiParameter = "filename=\"" + n.toLatin1() + '"';
    } else {
        // A non-ASCII name: encoded words with their folds turned into blanks so that they stay
        // inside one quoted name parameter, and the filename in RFC 2231 form, percent-encoded
        // UTF-8.
        nameParameter = "name=\"" + kodierteWoerter(n).replace("\r\n ", " ") + '"';
        dateiParameter = "filename*=UTF-8''" + n.toUtf8().toPercentEncoding();
    }
    return {"Content-Type: " + typ + "; " + nameParameter + "\r\nContent-Disposition: attachment; " +
                dateiParameter + "\r\nContent-Transfer-Encoding: base64\r\n",
            zeilenGebrochen(daten.toBase64())};
}

QByteArray domainVon(const QString& adresse) {
    const qsizetype at = adresse.lastIndexOf(u'@');
    // The domain after the last '@' in ASCII form; without an '@', or when the conversion gives
    // nothing, a fixed name under the reserved ".invalid" domain is used so the Message-ID still
    // has a domain.
    const QByteArray d = at >= 0 ? QUrl::toAce(adresse.mid(at + 1)) : QByteArray();
    return d.isEmpty() ? QByteArray("deduziz.invalid") : d;
}

// --- Sending ---

// The replies an SMTP command may get besides a refusal ("." is the end of the message).
bool smtpAntwortPasst(const QByteArray& befehl, int code) {
    // "" is the greeting; STARTTLS is also answered by 220.
    if (befehl.isEmpty() || befehl == "STARTTLS") return code == 220;
    if (befehl == "EHLO" || befehl == "HELO" || befehl == "MAIL" || befehl == "RSET" || befehl == "NOOP" ||
        befehl == ".")
        return code == 250;
    // 334 is the server's challenge within a login, 235 its success.
    if (befehl == "AUTH") return code == 235 || code == 334;
    if (befehl == "RCPT") return code == 250 || code == 251 || code == 252;
    if (befehl == "DATA") return code == 354;
    if (befehl == "QUIT") return code == 221;
    // Any other verb may get a 2xx or 3xx reply; refusals are not listed here.
    return code >= 200 && code < 400;
}

// State shared by the read callback, the protocol callback and sendeMail, which judges the failure
// from it once the transfer ended.
struct Sitzung {
    QByteArray nachricht;
    // Offset of the next message byte to hand to libcurl.
    qsizetype gelesen = 0;
    const std::function<void(qint64, qint64)>* fortschritt = nullptr;
    intern::Frist* frist = nullptr;  // restarted by every exchange with the server
    intern::Antwortfolge folge{&smtpAntwortPasst};
    bool zeileOffen = false;   // a command line went out in part
    QByteArray verb;           // last command sent (only the verb is kept, never its arguments)
    bool verbunden = false;    // MAIL was sent
    bool datenphase = false;   // the server asked for the message (354 to DATA)
    int endantwort = 0;        // the code of the server's answer to the end of the message (0: none came)
    qint64 datenGesendet = 0;  // bytes of the message written to the connection
    bool ehlo = false;         // an EHLO answer was read
    bool quit = false;         // QUIT was sent: later replies say nothing about the failure
    QStringList authAngebote;  // methods of the last EHLO answer
    QStringList antwort;       // lines of the reply being read
    QString letzteAntwort;     // the last complete reply
};

size_t lese(char* puffer, size_t groesse, size_t anzahl, void* nutzer) {
    auto* s = static_cast<Sitzung*>(nutzer);
    // Copies at most what libcurl's buffer holds from the rest not yet handed out; returning 0
    // once all is handed out tells libcurl the message ended.
    const qsizetype n = std::min<qsizetype>(qsizetype(groesse * anzahl), s->nachricht.size() - s->gelesen);
    if (n > 0) std::memcpy(puffer, s->nachricht.constData() + s->gelesen, size_t(n));
    s->gelesen += n;
    // Handing out data counts as activity, so a slow upload does not pass the silence limit.
    s->frist->regung();
    if (s->fortschritt && *s->fortschritt) {
        // Progress counts bytes handed to libcurl, which may not have reached the connection yet.
        const qint64 gesendet = s->gelesen, gesamt = s->nachricht.size();
        // The caller's display runs on the waiting thread.
        try {
            // An exception of the display is dropped here, so none unwinds through libcurl's C
            // callback.
            intern::imWartendenFaden([&] { (*s->fortschritt)(gesendet, gesamt); });
        } catch (const std::exception&) {
        }
    }
    return size_t(n);
}

// libcurl's debug callback, active through CURLOPT_VERBOSE: HEADER_IN carries the server's reply
// lines, HEADER_OUT the command lines sent. It follows the exchange in Sitzung and must return 0.
int protokoll(CURL*, curl_infotype art, char* daten, size_t laenge, void* nutzer) {
    auto* s = static_cast<Sitzung*>(nutzer);
    switch (art) {
        case CURLINFO_HEADER_IN: {
            s->frist->regung();
            // After QUIT, replies are ignored, so letzteAntwort keeps the reply that explains the
            // failure.
            if (s->quit) break;
            // One call may carry several lines or part of a reply; each line is taken apart at LF
            // and its CR trimmed.
            const QList<QByteArray> zeilen = QByteArray(daten, qsizetype(laenge)).split('\n');
            for (QByteArray z : zeilen) {
                z = z.trimmed();
                if (z.isEmpty()) continue;
                s->antwort << QString::fromUtf8(z);
                // AUTH offers are taken only from EHLO reply lines, after the code and its
                // separator: "250-AUTH PLAIN LOGIN" gives PLAIN and LOGIN, and a bare "AUTH" gives
                // none. A later AUTH line replaces an earlier list.
                if (s->verb == "EHLO" && z.size() > 4) {
                    const QByteArray rest = z.mid(4).trimmed().toUpper();
                    if (rest.startsWith("AUTH ") || rest.startsWith("AUTH=") || rest == "AUTH")
                        s->authAngebote = QString::fromLatin1(rest.mid(5)).split(u' ', Qt::SkipEmptyParts);
                }
                // Lines within a reply of several lines are only collected; the rest runs on a
                // reply's last line.
                if (!s->folge.gelesen(z)) continue;
                // The last line of a reply.
                s->letzteAntwort = s->antwort.join(u' ');
                s->antwort.clear();
                if (s->folge.ausserTakt()) {
                    // No later reply tells what the server did: the exchange ends here.
                    s->frist->brichAb();
                    continue;
                }
                const QByteArray& befehl = s->folge.beantwortet();
                if (befehl == "EHLO") s->ehlo = true;
                // After 354, libcurl sends the message and its closing "." as data, not as a
                // command line, so the end of the message is registered here as the command the
                // next reply answers.
                if (befehl == "DATA" && s->folge.code() == 354) {
                    s->datenphase = true;
                    s->folge.gesendet(".");
                }
                // Any final code to the end of the message, refusals included, shows the server
                // answered it.
                if (befehl == ".") s->endantwort = s->folge.code();
            }
            break;
        }
        case CURLINFO_HEADER_OUT: {
            s->frist->regung();
            static const QList<QByteArray> verben{"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL",
                                                  "RCPT", "DATA", "QUIT",     "RSET", "NOOP"};
            const QByteArray stueck(daten, qsizetype(laenge));
            // The rest of a command line that went out in part is no command of its own.
            const bool neu = !s->zeileOffen;
            s->zeileOffen = !stueck.endsWith('\n');
            if (!neu) break;
            // A verb counts only when it stands alone or is followed by a blank, CR or LF: "MAIL
            // FROM:<a@b>" gives MAIL.
            const QByteArray anfang = stueck.left(12).toUpper();
            // A line that begins with no known verb, such as a Base64 line of a login, is taken as
            // part of AUTH and may be answered by 334 or 235.
            QByteArray verb = "AUTH";  // a line of a login in progress
            for (const QByteArray& v : verben) {
                if (anfang.startsWith(v) && (anfang.size() == v.size() || anfang[v.size()] == ' ' ||
                                             anfang[v.size()] == '\r' || anfang[v.size()] == '\n')) {
                    verb = v;
                    break;
                }
            }
            // QUIT is not handed to the exchange: its reply is not judged as an answer, and the
            // flag stops further reply reading.
            if (verb == "QUIT") {
                s->quit = true;
                break;
            }
            s->folge.gesendet(verb);
            s->verb = verb;
            // After STARTTLS the server is greeted again, and only the offers of the second EHLO
            // count.
            if (verb == "EHLO") s->authAngebote.clear();
            if (verb == "MAIL") s->verbunden = true;
            break;
        }
        case CURLINFO_DATA_OUT:
            // Bytes of the message written, compared with its size once the transfer ended to
            // decide whether the server may have it all.
            s->datenGesendet += qint64(laenge);
            s->frist->regung();
            break;
        // TLS handshake traffic keeps the silence limit from running out but is no reply.
        case CURLINFO_SSL_DATA_IN:
        case CURLINFO_SSL_DATA_OUT:
            s->frist->regung();
            break;
        default:
            break;
    }
    return 0;
}

const char* verfahren(Mailanmeldung a) {
    switch (a) {
        case Mailanmeldung::Plain:
            return "PLAIN";
        case Mailanmeldung::Login:
            return "LOGIN";
        case Mailanmeldung::CramMd5:
            return "CRAM-MD5";
        case Mailanmeldung::Ntlm:
            return "NTLM";
        default:
            // "*" lets libcurl choose among the methods the server offers; it is used for
            // automatic choice.
            return "*";
    }
}

// EHLO name of this computer: letters, digits, "-" and "." of its network name.
QByteArray ehloName() {
    QByteArray n;
    // Characters outside letters, digits, "-" and "." are dropped; an empty result falls back to
    // "localhost".
    for (char c : QSysInfo::machineHostName().toLatin1())
        if (std::isalnum(uchar(c)) || c == '-' || c == '.') n += c;
    return n.isEmpty() ? QByteArray("localhost") : n;
}

// Why a connection could not be made, from the system's error number of the last attempt (POSIX or Winsock).
QString verbindungsursache(long nummer, const char* puffer) {
    // Each pair is the POSIX error number and its Winsock counterpart, so one test serves both
    // platforms.
    const auto ist = [nummer](long posix, long winsock) { return nummer == posix || nummer == winsock; };
    if (ist(ECONNREFUSED, 10061))
        return QStringLiteral(
            "Der Rechner weist Verbindungen an diesem Port ab: dort nimmt kein Mailserver "
            "Verbindungen an, oder der Port ist falsch.");
    if (ist(ENETUNREACH, 10051) || ist(EHOSTUNREACH, 10065) || ist(ENETDOWN, 10050))
        return QStringLiteral(
            "Der Rechner ist im Netz nicht erreichbar: keine Netzwerkverbindung, oder die "
            "Adresse des Servers ist falsch.");
    if (ist(ETIMEDOUT, 10060))
        return QStringLiteral(
            "Der Rechner hat auf den Verbindungsaufbau nicht geantwortet: eine Firewall "
            "sperrt den Port, oder die Adresse des Servers ist falsch.");
    // Any other cause gives a general text with libcurl's error buffer.
    return intern::mitTechnik(QStringLiteral("Die Verbindung zum Mailserver ist fehlgeschlagen."), puffer);
}

// Only the kind and text are set; every other field keeps its initial value.
Mailergebnis mailFehler(Mailfehler art, const QString& text) {
    Mailergebnis e;
    e.fehler = art;
    e.fehlertext = text;
    return e;
}

}  // namespace

bool istMailadresse(const QString& adresse) {
    const qsizetype at = adresse.lastIndexOf(u'@');
    // Needs at least one character before the last '@' and 254 characters at most in the given
    // form.
    if (at <= 0 || adresse.size() > 254) return false;
    const QString domain = adresse.mid(at + 1);
    // International domain names are checked in their ASCII form.
    const QString ace = istAsciiDruckbar(domain) ? domain : QString::fromLatin1(QUrl::toAce(domain));
    // "a@" and a domain whose ASCII conversion fails give an empty domain and are refused.
    if (ace.isEmpty()) return false;
    return adressmuster().match(adresse.left(at + 1) + ace).hasMatch();
}

Adressliste zerlegeAdressen(const QString& text) {
    // Entries are separated by ';' or ','; "Name <address>" yields the address inside the
    // brackets.
    static const QRegularExpression trenner(QStringLiteral("[;,]"));
    static const QRegularExpression mitName(QStringLiteral("^[^<>]*<([^<>]*)>$"));
    Adressliste l;
    for (const QString& roh : text.split(trenner)) {
        const QString eintrag = roh.trimmed();
        if (eintrag.isEmpty()) continue;
        QString adresse = eintrag;
        const QRegularExpressionMatch m = mitName.match(eintrag);
        if (m.hasMatch()) adresse = m.captured(1).trimmed();
        if (!istMailadresse(adresse)) {
            // Only the first invalid entry is kept, made one line, for the message; later invalid
            // ones are skipped.
            if (l.ungueltig.isEmpty()) l.ungueltig = einzeilig(eintrag);
            continue;
        }
        if (!l.adressen.contains(adresse, Qt::CaseInsensitive)) l.adressen << adresse;
    }
    return l;
}

QByteArray baueMail(const Mailnachricht& n, QString* fehler) {
    std::vector<Teil> anhaenge;
    for (const Mailanhang& a : n.anhaenge) {
        QString grund;
        const std::optional<QByteArray> daten = dateileser::lies(a.pfad, &grund);
        // Any attachment that cannot be read ends the build with empty bytes; sendeMail takes
        // empty bytes as an attachment failure, since a built message always has headers.
        if (!daten) {
            if (fehler)
                *fehler =
                    QStringLiteral("Die Anlage \"%1\" kann nicht gelesen werden (%2).").arg(a.pfad, grund);
            return {};
        }
        const QString name = a.name.isEmpty() ? QFileInfo(a.pfad).fileName() : a.name;
        // The name given is also what the type is guessed from.
        anhaenge.push_back(anhangteil(name, *daten, name));
    }

    // With HTML, plain text comes first and HTML last, the form a reader prefers in
    // multipart/alternative.
    Teil inhalt = n.html.isEmpty()
                      ? textteil(n.text, "plain")
                      : mehrteilig("alternative", {textteil(n.text, "plain"), textteil(n.html, "html")});
    if (!anhaenge.empty()) {
        // With attachments, the text part (or the alternative part) becomes the first part of a
        // multipart/mixed one.
        anhaenge.insert(anhaenge.begin(), inhalt);
        inhalt = mehrteilig("mixed", anhaenge);
    }

    QByteArray kopf;
    if (!n.absender.trimmed().isEmpty())
        kopf += "From: " + mitName(n.absenderName, einzeilig(n.absender)) + "\r\n";
    if (!n.antwortAn.trimmed().isEmpty()) kopf += "Reply-To: " + ace(einzeilig(n.antwortAn)) + "\r\n";
    // A message sent without To recipients gets "undisclosed-recipients:;"; a draft leaves the
    // header out.
    if (!n.an.isEmpty())
        kopf += adresskopf("To", n.an);
    else if (!n.entwurf)
        kopf += "To: undisclosed-recipients:;\r\n";
    if (!n.cc.isEmpty()) kopf += adresskopf("Cc", n.cc);
    // Bcc appears only in drafts; a sent message reaches Bcc recipients through the envelope
    // alone, never through a header.
    if (n.entwurf && !n.bcc.isEmpty()) kopf += adresskopf("Bcc", n.bcc);
    kopf += kopfzeile("Subject", n.betreff);
    kopf += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // A random 64-bit number in hex, the current milliseconds in base 36 and the sender's domain
    // make the Message-ID.
    kopf += "Message-ID: <" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + "." +
            QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 36) + "@" + domainVon(n.absender) +
            ">\r\n";
    kopf += "MIME-Version: 1.0\r\n";
    // Marks the message as a draft not yet sent.
    if (n.entwurf) kopf += "X-Unsent: 1\r\n";
    return kopf + inhalt.bytes();
}

Mailvorgaben& mailvorgaben() {
    // Process-wide defaults, made on first use.
    static Mailvorgaben v;
    return v;
}

Mailergebnis sendeMail(const Mailserver& server, const Mailnachricht& nachricht,
                       const Mailoptionen& optionen) {
    // What can be checked before any connection.
    QString host = server.host.trimmed();
    // The brackets of an IPv6 literal are removed because QUrl takes the bare address; "[]" stays
    // and is refused below.
    if (host.size() > 2 && host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
    if (host.isEmpty())
        return mailFehler(Mailfehler::UngueltigeAngabe, QStringLiteral("Kein Postausgangsserver angegeben."));
    if (server.port < 1 || server.port > 65535)
        return mailFehler(Mailfehler::UngueltigeAngabe,
                          QStringLiteral("Der Port %1 ist ungültig.").arg(server.port));
    QUrl url;
    // smtps speaks TLS from the first byte; smtp may change to TLS through STARTTLS.
    url.setScheme(server.verbindung == Mailverbindung::Ssl ? QStringLiteral("smtps")
                                                           : QStringLiteral("smtp"));
    url.setHost(host, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return mailFehler(Mailfehler::UngueltigeAngabe,
                          QStringLiteral("Der Postausgangsserver \"%1\" ist ungültig.").arg(einzeilig(host)));
    url.setPort(server.port);
    // libcurl sends the URL's path as the name in EHLO or HELO.
    url.setPath(QLatin1Char('/') + QString::fromLatin1(ehloName()));
    if (!istMailadresse(nachricht.absender))
        return mailFehler(
            Mailfehler::UngueltigeAngabe,
            QStringLiteral("Die Absenderadresse \"%1\" ist ungültig.").arg(einzeilig(nachricht.absender)));
    // Envelope recipients are To, Cc and Bcc together.
    const QStringList empfaenger = nachricht.an + nachricht.cc + nachricht.bcc;
    if (empfaenger.isEmpty())
        return mailFehler(Mailfehler::UngueltigeAngabe, QStringLiteral("Es ist kein Empfänger angegeben."));
    for (const QString& a : empfaenger)
        if (!istMailadresse(a))
            return mailFehler(Mailfehler::UngueltigeAngabe,
                              QStringLiteral("Die Empfängeradresse \"%1\" ist ungültig.").arg(einzeilig(a)));
    QString anlagefehler;
    Sitzung s;
    s.nachricht = baueMail(nachricht, &anlagefehler);
    if (s.nachricht.isEmpty()) return mailFehler(Mailfehler::Anlage, anlagefehler);
    // A pointer to the caller's function, valid because the whole transfer runs within this call.
    s.fortschritt = &optionen.fortschritt;

    intern::initialisiereCurl();
    // Frees the handles and the recipient list at every return below, the early ones included.
    intern::CurlAufraeumen a;
    a.easy = curl_easy_init();
    a.multi = curl_multi_init();
    if (!a.easy || !a.multi)
        return mailFehler(Mailfehler::Sonstiges,
                          QStringLiteral("Der Versand konnte nicht vorbereitet werden."));
    for (const QString& e : empfaenger)
        a.liste = curl_slist_append(a.liste, QByteArray("<" + ace(e) + ">").constData());

    // The option's limit when positive, else the default, and at least 1 ms.
    const int zeitlimit =
        std::max(1, optionen.zeitlimitMs > 0 ? optionen.zeitlimitMs : mailvorgaben().zeitlimitMs);
    const bool mitAnmeldung = server.anmeldung != Mailanmeldung::Keine;
    // libcurl writes its failure text here during the transfer; it is read for the messages after
    // it.
    char fehlerpuffer[CURL_ERROR_SIZE] = {};
    const QByteArray adresse = url.toEncoded();
    const QByteArray absender = "<" + ace(nachricht.absender) + ">";
    const QByteArray benutzer = server.benutzer.toUtf8();
    const QByteArray kennwort = server.kennwort.toUtf8();
    const QByteArray anmeldeoptionen = QByteArray("AUTH=") + verfahren(server.anmeldung);
    const QByteArray zertifikate = QFile::encodeName(mailvorgaben().zertifikatsdatei);

    CURL* e = a.easy;
    curl_easy_setopt(e, CURLOPT_URL, adresse.constData());
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, absender.constData());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, a.liste);
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, &lese);
    curl_easy_setopt(e, CURLOPT_READDATA, &s);
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(s.nachricht.size()));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, fehlerpuffer);
    // Timeouts without signals, as the transfer runs on a thread of its own.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The connection ends with the message: the goodbye is part of the watched transfer.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    // An empty proxy keeps libcurl from taking one from the environment.
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    // Needed for the protocol callback to get the command and reply lines it follows.
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &protokoll);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, &s);
    // The server's certificate and its host name are checked; a bundle of its own is used when one
    // is set.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!zertifikate.isEmpty()) curl_easy_setopt(e, CURLOPT_CAINFO, zertifikate.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    // Limits the handle to SMTP and SMTPS where the library has the option.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
#endif
    // STARTTLS is required when chosen and whenever a login is made, so a password never goes
    // unencrypted; otherwise it is used when offered. Implicit TLS needs neither.
    if (server.verbindung != Mailverbindung::Ssl)
        curl_easy_setopt(
            e, CURLOPT_USE_SSL,
            long(server.verbindung == Mailverbindung::StartTls || mitAnmeldung ? CURLUSESSL_ALL
                                                                               : CURLUSESSL_TRY));
    if (mitAnmeldung) {
        curl_easy_setopt(e, CURLOPT_USERNAME, benutzer.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, kennwort.constData());
        curl_easy_setopt(e, CURLOPT_LOGIN_OPTIONS, anmeldeoptionen.constData());
    }
    // One limit for connecting and for each step after, the greeting and login included.
    intern::Grenzen grenzen;
    grenzen.verbindungMs = zeitlimit;
    grenzen.stilleMs = zeitlimit;
    // Greeting, EHLO, STARTTLS and login are steps like MAIL and DATA: each answers within the limit.
    grenzen.schritteNachVerbindung = true;
    intern::Frist frist(grenzen);
    s.frist = &frist;
    frist.richteEin(e);
    CURLcode ergebnis = intern::fuehreAus(a.multi, e, frist);
    const bool ausserTakt = s.folge.ausserTakt();
    // Out of step counts as failure even when libcurl ended without error.
    if (ausserTakt && ergebnis == CURLE_OK) ergebnis = CURLE_WEIRD_SERVER_REPLY;
    // The code of the server's last reply.
    const int code = s.letzteAntwort.left(3).toInt();

    Mailergebnis r;
    r.verbunden = s.verbunden;
    r.serverantwort = s.letzteAntwort;
    // Answered when the transfer succeeded or the end of the message got any reply. Unknown when
    // the server had asked for the message, all of it was written, no answer came and the write
    // did not fail. Otherwise stand keeps its initial value.
    if (ergebnis == CURLE_OK || s.endantwort != 0)
        r.stand = Sendestand::Beantwortet;
    else if (s.datenphase && s.datenGesendet >= s.nachricht.size() && ergebnis != CURLE_SEND_ERROR)
        r.stand = Sendestand::Ungewiss;
    if (ergebnis == CURLE_OK) return r;
    if (ausserTakt) {
        // The reply that did not fit is reported with the command it came to; no command means it
        // came while connecting.
        r.fehlernummer = int(ergebnis);
        r.fehler = Mailfehler::AusserTakt;
        r.serverantwort = QString::fromUtf8(s.folge.fremdeAntwort());
        r.fehlertext =
            QStringLiteral("Die Antwort des Mailservers passt nicht zum gesendeten Befehl %1 (Server: %2).")
                .arg(QString::fromLatin1(s.folge.fremdBei().isEmpty() ? QByteArray("(Verbindungsaufbau)")
                                                                      : s.folge.fremdBei()),
                     r.serverantwort);
        return r;
    }
    r.fehlernummer = int(ergebnis);
    long systemfehler = 0;
    // The system's error number of the last connection attempt and the time until the connection
    // stood (0 when it never did).
    curl_easy_getinfo(e, CURLINFO_OS_ERRNO, &systemfehler);
    curl_off_t verbindungszeit = 0;
    curl_easy_getinfo(e, CURLINFO_CONNECT_TIME_T, &verbindungszeit);
    // Seconds with a German decimal comma: 30000 gives "30", 2500 gives "2,5".
    const QString sekunden = QString::number(zeitlimit / 1000.0, 'g', 4).replace(u'.', u',');
    auto setze = [&r](Mailfehler art, const QString& text) {
        r.fehler = art;
        r.fehlertext = text;
    };
    // True when EHLO listed methods, a specific one was chosen and it is not among them.
    const bool verfahrenFehlt =
        s.ehlo && !s.authAngebote.isEmpty() && server.anmeldung != Mailanmeldung::Automatisch &&
        !s.authAngebote.contains(QString::fromLatin1(verfahren(server.anmeldung)), Qt::CaseInsensitive);
    switch (ergebnis) {
        case CURLE_COULDNT_RESOLVE_HOST:
            setze(Mailfehler::NameUnbekannt,
                  QStringLiteral("Der Servername \"%1\" ist im Netz nicht bekannt: ein Tippfehler im Namen, "
                                 "oder keine Internetverbindung.")
                      .arg(host));
            break;
        case CURLE_COULDNT_CONNECT:
            setze(Mailfehler::Unerreichbar, verbindungsursache(systemfehler, fehlerpuffer));
            break;
        case CURLE_OPERATION_TIMEDOUT:
            // Without a connection, the host never answered; connected without a greeting on plain
            // SMTP suggests a port that expects TLS at once; anything else is a silent server.
            if (verbindungszeit <= 0)
                setze(Mailfehler::Zeitueberschreitung,
                      QStringLiteral(
                          "Der Rechner hat nicht innerhalb von %1 Sekunden auf den Verbindungsaufbau "
                          "geantwortet: eine Firewall sperrt den Port, oder die Adresse des Servers "
                          "ist falsch.")
                          .arg(sekunden));
            else if (s.letzteAntwort.isEmpty() && server.verbindung != Mailverbindung::Ssl)
                setze(
                    Mailfehler::Zeitueberschreitung,
                    QStringLiteral("Der Rechner hat die Verbindung angenommen, sich aber nicht innerhalb von "
                                   "%1 Sekunden als Mailserver gemeldet. Erwartet er an diesem Port eine "
                                   "SSL-Verbindung (meist Port 465)?")
                        .arg(sekunden));
            else
                setze(Mailfehler::Zeitueberschreitung,
                      QStringLiteral("Der Mailserver hat nicht innerhalb von %1 Sekunden geantwortet.")
                          .arg(sekunden));
            break;
        case CURLE_USE_SSL_FAILED:
            // Arises where STARTTLS is required and the server does not offer it.
            setze(Mailfehler::KeinTls,
                  QStringLiteral("Der Mailserver bietet keine verschlüsselte Verbindung (STARTTLS) an.") +
                      (mitAnmeldung ? QStringLiteral(" Das Kennwort wird nicht unverschlüsselt gesendet.")
                                    : QString()));
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
            setze(Mailfehler::Zertifikat,
                  intern::mitTechnik(
                      QStringLiteral("Das Zertifikat des Mailservers ist nicht vertrauenswürdig."),
                      fehlerpuffer));
            break;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            setze(Mailfehler::TlsFehler,
                  intern::mitTechnik(
                      QStringLiteral("Die verschlüsselte Verbindung zum Mailserver ist fehlgeschlagen."),
                      fehlerpuffer) +
                      (server.verbindung == Mailverbindung::Ssl
                           ? QStringLiteral(" Erwartet der Server an diesem Port eine StartTLS-Verbindung "
                                            "(meist Port 587) statt SSL?")
                           : QString()));
            break;
        case CURLE_LOGIN_DENIED:
            // The server offered no login at all, did not offer the chosen method, or refused the
            // credentials, in that order of checks.
            if (s.ehlo && s.authAngebote.isEmpty())
                setze(Mailfehler::AnmeldungNichtAngeboten,
                      QStringLiteral("Der Mailserver bietet keine Anmeldung an."));
            else if (verfahrenFehlt)
                setze(Mailfehler::AnmeldeverfahrenNichtAngeboten,
                      QStringLiteral("Der Mailserver bietet das Anmeldeverfahren %1 nicht an.")
                          .arg(QString::fromLatin1(verfahren(server.anmeldung))));
            else
                setze(Mailfehler::AnmeldungAbgelehnt,
                      QStringLiteral("Der Mailserver hat Benutzername oder Kennwort abgelehnt."));
            break;
        default:
            // The command sent last and the code of the last reply decide what was refused; with a
            // login set up, 530 to MAIL is reported as no login offered.
            if (code >= 400 && s.verb == "MAIL") {
                if (code == 530 && mitAnmeldung)
                    setze(Mailfehler::AnmeldungNichtAngeboten,
                          QStringLiteral("Der Mailserver bietet keine Anmeldung an."));
                else if (code == 530)
                    setze(Mailfehler::AnmeldungErforderlich,
                          QStringLiteral("Der Mailserver verlangt eine Anmeldung."));
                else
                    setze(Mailfehler::AbsenderAbgelehnt,
                          QStringLiteral("Der Mailserver hat den Absender abgelehnt."));
            } else if (code >= 400 && s.verb == "RCPT") {
                setze(Mailfehler::EmpfaengerAbgelehnt,
                      QStringLiteral("Der Mailserver hat einen Empfänger abgelehnt; die Nachricht wurde an "
                                     "niemanden gesendet."));
            } else if (code >= 400 && s.verb == "DATA") {
                setze(Mailfehler::NachrichtAbgelehnt,
                      QStringLiteral("Der Mailserver hat die Nachricht abgelehnt."));
            } else if (code >= 400 && (s.verb == "EHLO" || s.verb == "HELO")) {
                setze(Mailfehler::Sonstiges,
                      QStringLiteral("Der Mailserver hat die Anmeldung des Rechners abgelehnt."));
            } else if (ergebnis == CURLE_GOT_NOTHING || ergebnis == CURLE_RECV_ERROR ||
                       ergebnis == CURLE_SEND_ERROR || ergebnis == CURLE_PARTIAL_FILE ||
                       ergebnis == CURLE_WEIRD_SERVER_REPLY) {
                setze(Mailfehler::Abgebrochen, QStringLiteral("Der Mailserver hat die Verbindung beendet."));
            } else {
                // Anything else is reported with libcurl's text for the code and its error buffer.
                setze(Mailfehler::Sonstiges,
                      intern::mitTechnik(QStringLiteral("Übertragungsfehler: ") +
                                             QString::fromUtf8(curl_easy_strerror(ergebnis)),
                                         fehlerpuffer));
            }
            break;
    }
    return r;
}

}  // namespace netz
