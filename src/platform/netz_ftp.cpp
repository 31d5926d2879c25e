#include "platform/netz_ftp.h"
#include "platform/netzintern.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <optional>

#include <curl/curl.h>

#include "platform/dateileser.h"
#include "platform/system.h"
#include "platform/textschnitt.h"

namespace netz {

namespace {

bool hatSteuerzeichen(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// "ftp://host:port" (encoded) from the server setting, or "" when it is not a plain host with an optional
// port.
QString basisadresse(const QString& server) {
    QString s = server.trimmed();
    if (s.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) s = s.mid(6);
    while (s.endsWith(u'/')) s.chop(1);
    if (s.isEmpty() || hatSteuerzeichen(s)) return {};
    for (const QChar c : {u'/', u'\\', u'@', u'?', u'#', u' '})
        if (s.contains(c)) return {};
    const QUrl gelesen(QStringLiteral("ftp://") + s, QUrl::StrictMode);
    if (!gelesen.isValid() || gelesen.host().isEmpty() || !gelesen.userInfo().isEmpty() ||
        !gelesen.path().isEmpty())
        return {};
    QUrl basis;
    basis.setScheme(QStringLiteral("ftp"));
    basis.setHost(gelesen.host());
    basis.setPort(gelesen.port(21));
    return basis.isValid() ? basis.toString(QUrl::FullyEncoded) : QString();
}

// A folder or file name part that is sent as it is: no separators, no control characters, not "." or "..".
bool istGueltigerTeil(const QString& teil) {
    return !teil.isEmpty() && teil != u"." && teil != u".." && !teil.contains(u'/') &&
           !teil.contains(u'\\') && !hatSteuerzeichen(teil);
}

QString kodiert(const QString& teil) {
    return QString::fromLatin1(QUrl::toPercentEncoding(teil));
}

// The encoded URL path of a folder, ending in "/"; nothing when a part is not usable. An absolute folder
// starts with "%2F", so that the server gets one "CWD /a/b".
std::optional<QString> ordnerpfad(const QString& ordner) {
    const QString o = ordner.trimmed();
    QString pfad = QStringLiteral("/");
    if (o.startsWith(u'/')) pfad += QStringLiteral("%2F");
    const QStringList teile = o.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (!istGueltigerTeil(teile[i])) return std::nullopt;
        pfad += kodiert(teile[i]);
        pfad += u'/';
    }
    if (o.startsWith(u'/') && teile.isEmpty()) pfad = QStringLiteral("/%2F");
    return pfad;
}

FtpErgebnis ftpFehler(FtpFehlerart art, const QString& text, int nummer = 0) {
    FtpErgebnis e;
    e.fehler = art;
    e.fehlertext = text;
    e.fehlernummer = nummer;
    return e;
}

// The replies an FTP command may get besides a refusal (4xx, 5xx); "" is the greeting.
bool ftpAntwortPasst(const QByteArray& b, int code) {
    if (b.isEmpty()) return code == 220 || code == 120;
    if (b == "USER") return code == 230 || code == 331 || code == 332;
    if (b == "PASS") return code == 230 || code == 202 || code == 332;
    if (b == "ACCT") return code == 230 || code == 202;
    if (b == "AUTH") return code == 234 || code == 334;
    if (b == "PBSZ" || b == "PROT" || b == "CCC" || b == "TYPE" || b == "NOOP" || b == "PORT" ||
        b == "EPRT" || b == "OPTS" || b == "MODE" || b == "STRU")
        return code == 200;
    if (b == "PWD" || b == "MKD") return code == 257;
    if (b == "CWD" || b == "CDUP") return code == 250 || code == 200;
    if (b == "EPSV") return code == 229;
    if (b == "PASV") return code == 227;
    if (b == "STOR" || b == "APPE" || b == "RETR" || b == "LIST" || b == "NLST")
        return code == 125 || code == 150 || code == 226 || code == 250;
    if (b == "RNFR" || b == "REST") return code == 350;
    if (b == "RNTO" || b == "DELE" || b == "RMD") return code == 250;
    if (b == "MDTM" || b == "SIZE") return code == 213;
    if (b == "SYST") return code == 215;
    if (b == "FEAT") return code == 211;
    if (b == "QUIT") return code == 221;
    return code >= 200 && code < 400;
}

// State of one transfer, seen by the library's callbacks (on the transfer's thread).
struct Lauf {
    intern::Frist* frist = nullptr;
    intern::Antwortfolge folge{&ftpAntwortPasst};
    QFile* datei = nullptr;
    QByteArray* empfangen = nullptr;  // a listing's data
    bool zeileOffen = false;          // a command line went out in part
    bool quit = false;                // the goodbye was sent: later replies say nothing about the work
    // The commands sent, each with the code of its own reply (0: none came in step). The line of PASS is
    // kept without its password.
    struct Befehl {
        QByteArray zeile;
        int code = 0;
        QByteArray antwort;  // that reply
    };
    std::vector<Befehl> befehle;
    // The last command sent with this line, or nullptr.
    const Befehl* befehl(const QByteArray& zeile) const {
        for (auto it = befehle.rbegin(); it != befehle.rend(); ++it)
            if (it->zeile == zeile) return &*it;
        return nullptr;
    }
};

int beobachte(CURL*, curl_infotype typ, char* daten, size_t groesse, void* nutzer) {
    auto* l = static_cast<Lauf*>(nutzer);
    if (!l) return 0;
    switch (typ) {
        case CURLINFO_HEADER_IN:
            for (const QByteArray& zeile : QByteArray(daten, qsizetype(groesse)).split('\n')) {
                if (l->quit || !l->folge.gelesen(zeile)) continue;
                // A reply that is no answer to the command sent ends the exchange: from then on no reply
                // tells what the server did.
                if (l->folge.ausserTakt()) {
                    l->frist->brichAb();
                    continue;
                }
                if (!l->befehle.empty() &&
                    l->folge.beantwortet() == l->befehle.back().zeile.split(' ').value(0)) {
                    l->befehle.back().code = l->folge.code();
                    l->befehle.back().antwort = l->folge.antwort();
                }
            }
            l->frist->regung();
            break;
        case CURLINFO_HEADER_OUT: {
            const QByteArray stueck(daten, qsizetype(groesse));
            const bool neu = !l->zeileOffen;
            l->zeileOffen = !stueck.endsWith('\n');
            if (neu) {
                QByteArray zeile = stueck.trimmed();
                const QByteArray verb = zeile.split(' ').value(0).toUpper();
                if (verb == "PASS") zeile = verb;  // never the password
                if (verb == "QUIT") l->quit = true;
                if (l->quit) break;
                l->folge.gesendet(verb);
                l->befehle.push_back({verb + zeile.mid(verb.size()), 0, {}});
            }
            l->frist->regung();
            break;
        }
        case CURLINFO_DATA_IN:
        case CURLINFO_DATA_OUT:
        case CURLINFO_SSL_DATA_IN:
        case CURLINFO_SSL_DATA_OUT:
            l->frist->regung();
            break;
        default:
            break;
    }
    return 0;
}

size_t lies(char* puffer, size_t groesse, size_t anzahl, void* nutzer) {
    auto* l = static_cast<Lauf*>(nutzer);
    const qint64 n = l->datei->read(puffer, qint64(groesse * anzahl));
    if (n < 0) return CURL_READFUNC_ABORT;
    return size_t(n);
}

size_t verwirf(char*, size_t groesse, size_t anzahl, void*) {
    return groesse * anzahl;
}

size_t sammle(char* daten, size_t groesse, size_t anzahl, void* nutzer) {
    auto* l = static_cast<Lauf*>(nutzer);
    // A listing larger than any folder of a shop is no listing.
    if (l->empfangen->size() > 64 * 1024 * 1024) return 0;
    l->empfangen->append(daten, qsizetype(groesse * anzahl));
    return groesse * anzahl;
}

// What a transfer does besides its commands.
enum class Ftpvorgang { Befehle, Hochladen, Liste };

QString sekunden(int ms) {
    return QString::number(ms / 1000.0, 'g', 4).replace(u'.', u',');
}

}  // namespace

bool FtpErgebnis::verbindungVerloren() const {
    switch (fehler) {
        case FtpFehlerart::Keiner:
        case FtpFehlerart::Verweigert:
        case FtpFehlerart::DateiFehlt:
        case FtpFehlerart::UngueltigerName:
            return false;
        default:
            return true;
    }
}

struct FtpSitzung::Intern {
    FtpKonto konto;
    FtpOptionen optionen;
    QString basis;
    QString ordner = QStringLiteral("/");
    QString kennung;
    bool aufgeraeumt = false;  // this workstation's stale copies in the folder were cleaned up
    CURLM* multi = nullptr;
    CURL* easy = nullptr;

    ~Intern() { trenne(); }

    void trenne() {
        if (!easy && !multi) return;
        // The goodbye to the server is a wait of its own.
        CURL* e = easy;
        CURLM* m = multi;
        easy = nullptr;
        multi = nullptr;
        intern::warte([e, m] {
            if (e) curl_easy_cleanup(e);
            if (m) curl_multi_cleanup(m);
        });
    }

    bool bereit() {
        if (easy && multi) return true;
        trenne();
        intern::initialisiereCurl();
        easy = curl_easy_init();
        multi = curl_multi_init();
        if (!easy || !multi) return false;
        const QByteArray benutzer = konto.benutzer.toUtf8();
        const QByteArray kennwort = konto.kennwort.toUtf8();
        curl_easy_setopt(easy, CURLOPT_USERNAME, benutzer.constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, kennwort.constData());
        curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        // Every transfer has a connection of its own: a reply the server sent twice is never read as the
        // answer to a command of the next transfer (and the library keeps no such reply across transfers).
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
#else
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS, long(CURLPROTO_FTP));
#endif
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &verwirf);
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &beobachte);
        return true;
    }

    // Runs the prepared transfer to its end through the one wait; `danach` are commands sent after it (on the
    // transfer's folder; "*" in front: its refusal is no failure).
    FtpErgebnis fuehreAus(const QByteArray& url, Ftpvorgang art, Lauf& lauf,
                          const QList<QByteArray>& danach = {}) {
        const bool hochladen = art == Ftpvorgang::Hochladen;
        const bool liste = art == Ftpvorgang::Liste;
        char fehlerpuffer[CURL_ERROR_SIZE] = {};
        curl_slist* befehle = nullptr;
        for (const QByteArray& b : danach) befehle = curl_slist_append(befehle, b.constData());
        intern::Grenzen grenzen;
        grenzen.verbindungMs = std::max(1, optionen.verbindungMs);
        grenzen.stilleMs = std::max(1, optionen.antwortMs);
        intern::Frist frist(grenzen);
        lauf.frist = &frist;
        frist.richteEin(easy);
        curl_easy_setopt(easy, CURLOPT_POSTQUOTE, befehle);
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, fehlerpuffer);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, &lauf);
        curl_easy_setopt(easy, CURLOPT_NOBODY, hochladen || liste ? 0L : 1L);
        curl_easy_setopt(easy, CURLOPT_UPLOAD, hochladen ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, liste ? 1L : 0L);
        if (liste) {
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &sammle);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &lauf);
        }
        if (hochladen) {
            curl_easy_setopt(easy, CURLOPT_READFUNCTION, &lies);
            curl_easy_setopt(easy, CURLOPT_READDATA, &lauf);
            curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(lauf.datei->size()));
        }
        const CURLcode code = intern::fuehreAus(multi, easy, frist);
        // Nothing of this run is seen by the callbacks afterwards (the goodbye included).
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
        curl_easy_setopt(easy, CURLOPT_POSTQUOTE, nullptr);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, nullptr);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 1L);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, nullptr);
        curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 0L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &verwirf);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
        curl_slist_free_all(befehle);
        lauf.frist = nullptr;

        const FtpErgebnis e = deute(code, fehlerpuffer, lauf, frist);
        // A connection that failed is not used again.
        if (!e.ok() && e.verbindungVerloren()) trenne();
        return e;
    }

    FtpErgebnis deute(CURLcode code, const char* fehlerpuffer, const Lauf& lauf,
                      const intern::Frist& frist) const {
        const intern::Antwortfolge& f = lauf.folge;
        const auto server = [](const QByteArray& antwort) {
            return antwort.isEmpty() ? QString()
                                     : QStringLiteral(" (Server: ") + QString::fromUtf8(antwort) + u')';
        };
        const int nr = int(code);
        if (f.ausserTakt()) {
            const QString befehl =
                f.fremdBei().isEmpty() ? QStringLiteral("die Verbindung") : QString::fromLatin1(f.fremdBei());
            return ftpFehler(
                FtpFehlerart::AusserTakt,
                QStringLiteral("Die Antwort des Servers passt nicht zum gesendeten Befehl %1; der Server "
                               "antwortet nicht im Takt der Befehle")
                        .arg(befehl) +
                    server(f.fremdeAntwort()),
                nr);
        }
        if (code == CURLE_OK) return {};
        if (frist.abgelaufen()) {
            if (frist.warVerbunden())
                return ftpFehler(FtpFehlerart::Zeitueberschreitung,
                                 QStringLiteral("Keine Antwort des Servers innerhalb von %1 Sekunden")
                                     .arg(sekunden(optionen.antwortMs)),
                                 int(CURLE_OPERATION_TIMEDOUT));
            return ftpFehler(FtpFehlerart::Unerreichbar,
                             QStringLiteral("Keine Verbindung zum Server innerhalb von %1 Sekunden")
                                 .arg(sekunden(optionen.verbindungMs)),
                             int(CURLE_OPERATION_TIMEDOUT));
        }
        // A refusal: the command sent last was answered with 4xx or 5xx. The server's reason is told.
        if (!f.wartet() && f.code() >= 400) {
            const QByteArray& b = f.beantwortet();
            const QString grund = server(f.antwort());
            if (b.isEmpty())
                return ftpFehler(FtpFehlerart::Abgelehnt,
                                 QStringLiteral("Der Server hat die Verbindung abgelehnt") + grund, nr);
            if (b == "USER" || b == "PASS" || b == "ACCT")
                return ftpFehler(FtpFehlerart::Abgelehnt,
                                 QStringLiteral("Der Server hat die Anmeldung abgelehnt") + grund, nr);
            if (b == "CWD")
                return ftpFehler(
                    FtpFehlerart::OrdnerFehlt,
                    QStringLiteral("Der Ordner ist auf dem Server nicht vorhanden oder gesperrt") + grund,
                    nr);
            if (b == "STOR")
                return ftpFehler(FtpFehlerart::Verweigert,
                                 QStringLiteral("Der Server hat das Speichern abgelehnt") + grund, nr);
            if (b == "RNFR" || b == "RNTO")
                return ftpFehler(
                    FtpFehlerart::Verweigert,
                    QStringLiteral("Der Server hat das Umbenennen der hochgeladenen Datei abgelehnt") + grund,
                    nr);
            return ftpFehler(
                FtpFehlerart::Verweigert,
                QStringLiteral("Der Server hat den Befehl %1 abgelehnt").arg(QString::fromLatin1(b)) + grund,
                nr);
        }
        switch (code) {
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_CONNECT:
                return ftpFehler(FtpFehlerart::Unerreichbar,
                                 QStringLiteral("Keine Verbindung zum Server möglich"), nr);
            case CURLE_OPERATION_TIMEDOUT:
                if (frist.warVerbunden())
                    return ftpFehler(FtpFehlerart::Zeitueberschreitung,
                                     QStringLiteral("Keine Antwort des Servers innerhalb der Wartezeit"), nr);
                return ftpFehler(FtpFehlerart::Unerreichbar,
                                 QStringLiteral("Keine Verbindung zum Server innerhalb von %1 Sekunden")
                                     .arg(sekunden(optionen.verbindungMs)),
                                 nr);
            case CURLE_LOGIN_DENIED:
                return ftpFehler(
                    FtpFehlerart::Abgelehnt,
                    QStringLiteral("Der Server hat die Anmeldung abgelehnt") + server(f.antwort()), nr);
            case CURLE_REMOTE_ACCESS_DENIED:
            case CURLE_UPLOAD_FAILED:
            case CURLE_REMOTE_DISK_FULL:
            case CURLE_REMOTE_FILE_EXISTS:
            case CURLE_QUOTE_ERROR:
                return ftpFehler(FtpFehlerart::Verweigert,
                                 QStringLiteral("Der Server hat den Auftrag abgelehnt") + server(f.antwort()),
                                 nr);
            case CURLE_READ_ERROR:
            case CURLE_FILE_COULDNT_READ_FILE:
            case CURLE_ABORTED_BY_CALLBACK:
                return ftpFehler(FtpFehlerart::DateiFehlt,
                                 QStringLiteral("Die Datei konnte nicht gelesen werden"), nr);
            case CURLE_GOT_NOTHING:
            case CURLE_RECV_ERROR:
            case CURLE_SEND_ERROR:
            case CURLE_PARTIAL_FILE:
            case CURLE_WEIRD_SERVER_REPLY:
            case CURLE_FTP_WEIRD_PASV_REPLY:
            case CURLE_FTP_WEIRD_227_FORMAT:
            case CURLE_FTP_CANT_GET_HOST:
            case CURLE_FTP_ACCEPT_FAILED:
                return ftpFehler(FtpFehlerart::Unterbrochen,
                                 QStringLiteral("Der Server hat die Verbindung unerwartet beendet"), nr);
            case CURLE_URL_MALFORMAT:
                return ftpFehler(FtpFehlerart::UngueltigeAdresse, QStringLiteral("Ungültige Adresse"), nr);
            default: {
                const QString technik = QString::fromLocal8Bit(fehlerpuffer).trimmed();
                QString text =
                    QStringLiteral("Übertragungsfehler: ") + QString::fromUtf8(curl_easy_strerror(code));
                if (!technik.isEmpty()) text += QStringLiteral(" (") + technik + u')';
                return ftpFehler(FtpFehlerart::Sonstiges, text, nr);
            }
        }
    }

    // The names in the session's folder (NLST); nothing when the server refused or the line failed.
    std::optional<QStringList> liste() {
        if (!bereit()) return std::nullopt;
        Lauf lauf;
        QByteArray daten;
        lauf.empfangen = &daten;
        if (!fuehreAus((basis + ordner).toLatin1(), Ftpvorgang::Liste, lauf).ok()) return std::nullopt;
        QStringList namen;
        for (const QByteArray& zeile : daten.split('\n')) {
            QByteArray n = zeile.trimmed();
            n = n.mid(n.lastIndexOf('/') + 1);  // some servers list "folder/name"
            if (!n.isEmpty()) namen << QString::fromUtf8(n);
        }
        return namen;
    }

    // Deletes this workstation's copies in the folder (of this program run or an earlier one, a run that was
    // killed or lost its line) that hold nothing the server's files need: an upload's temporary copy unless
    // its file is missing while an old copy of it waits, an old copy while its file is there. Returns the
    // copies of this workstation still there; `gewiss` false when the folder could not be read (then the
    // copy `vermutlich` is named, as it may be there).
    QStringList raeumeAuf(const QString& vermutlich, bool& gewiss) {
        gewiss = false;
        const std::optional<QStringList> namen = liste();
        if (!namen) return vermutlich.isEmpty() ? QStringList() : QStringList{vermutlich};
        gewiss = true;
        const QSet<QString> da(namen->begin(), namen->end());
        const QRegularExpression eigene(QRegularExpression::anchoredPattern(
            QStringLiteral("(.+)\\.") + QRegularExpression::escape(arbeitsplatz()) +
            QStringLiteral("-[0-9a-fA-F]{8}\\.(hochladen|alt)")));
        const auto wartetAlteKopie = [&](const QString& ziel) {
            const QString vorne = ziel + u'.';
            return std::any_of(namen->begin(), namen->end(), [&](const QString& n) {
                return n.startsWith(vorne) && n.endsWith(QStringLiteral(".alt"));
            });
        };
        QStringList bleiben, weg;
        for (const QString& n : *namen) {
            const QRegularExpressionMatch m = eigene.match(n);
            // A name is sent as it is: one that could carry another command is left alone.
            if (!m.hasMatch() || !istGueltigerTeil(n)) continue;
            const QString ziel = m.captured(1);
            const bool zielDa = da.contains(ziel);
            const bool loeschen = m.captured(2) == u"alt" ? zielDa : zielDa || !wartetAlteKopie(ziel);
            (loeschen ? weg : bleiben) << n;
        }
        if (weg.isEmpty()) return bleiben;
        // One transfer deletes them all; a refused delete does not stop the others.
        QList<QByteArray> befehle;
        for (const QString& n : weg) befehle << "*DELE " + n.toUtf8();
        Lauf lauf;
        if (bereit()) fuehreAus((basis + ordner).toLatin1(), Ftpvorgang::Befehle, lauf, befehle);
        for (const QString& n : weg) {
            const Lauf::Befehl* b = lauf.befehl("DELE " + n.toUtf8());
            if (!b || b->code != 250) bleiben << n;
        }
        return bleiben;
    }

    // This workstation's part of the upload identifier (the identifier without its random part).
    QString arbeitsplatz() const {
        return kennung.left(std::max<qsizetype>(0, kennung.lastIndexOf(u'-')));
    }

    // The old file of the name steps aside (a server that renames onto no existing file): when it is a file
    // (MDTM answers for files only) it takes a name of this program's own, the whole new one takes its name
    // and the old one goes; when the new one cannot take the name, the old one gets it back. Anything else (a
    // folder in the file's place, no right to rename) stays refused as it was.
    FtpErgebnis ersetzeBeiseite(const QString& zwischen, const QString& name, FtpErgebnis abgelehnt) {
        using austausch::Sendestand;
        abgelehnt.stand = Sendestand::Beantwortet;
        const QByteArray n = name.toUtf8(), z = zwischen.toUtf8();
        const QByteArray alt = (name + u'.' + kennung + QStringLiteral(".alt")).toUtf8();
        if (!bereit()) return abgelehnt;
        Lauf lauf;
        const QList<QByteArray> schritte{"MDTM " + n, "RNFR " + n, "RNTO " + alt,
                                         "RNFR " + z, "RNTO " + n, "*DELE " + alt};
        const FtpErgebnis e = fuehreAus((basis + ordner).toLatin1(), Ftpvorgang::Befehle, lauf, schritte);
        const Lauf::Befehl* weg = lauf.befehl("RNTO " + alt);
        const Lauf::Befehl* neu = lauf.befehl("RNTO " + n);
        if (neu && neu->code == 250) {
            FtpErgebnis ok;
            ok.stand = Sendestand::Beantwortet;
            // The old one stays beside it when the server refused to delete it: named, and gone with the next
            // upload of this workstation that may delete it.
            const Lauf::Befehl* geloescht = lauf.befehl("DELE " + alt);
            if (!geloescht || geloescht->code != 250) {
                ok.zurueckgelassen << QString::fromUtf8(alt);
                ok.zurueckgelassenGewiss = geloescht && geloescht->code >= 400;
            }
            return ok;
        }
        // The old one did not step aside: the server's file is as it was. Why not is the server's to say.
        if (!weg || (weg->code != 0 && weg->code != 250)) {
            // Only the steps' own refusals: the login's (a refused "AUTH TLS" of a plain server) say nothing.
            for (const Lauf::Befehl& b : lauf.befehle)
                if (b.code >= 400 && schritte.contains(b.zeile))
                    abgelehnt.fehlertext +=
                        QStringLiteral("; beiseite stellen ließ sich die alte Datei nicht (Server: ") +
                        QString::fromUtf8(b.antwort) + u')';
            return abgelehnt;
        }
        // The new one may hold the name already: what the rename did is not known.
        if (neu && neu->code == 0) {
            FtpErgebnis u = e.ok() ? abgelehnt : e;
            u.stand = Sendestand::Ungewiss;
            return u;
        }
        // The old one back under its name.
        if (!e.ok() && e.verbindungVerloren() && !bereit()) {
            abgelehnt.stand = Sendestand::Ungewiss;
            return abgelehnt;
        }
        Lauf zurueck;
        fuehreAus((basis + ordner).toLatin1(), Ftpvorgang::Befehle, zurueck, {"RNFR " + alt, "RNTO " + n});
        const Lauf::Befehl* wieder = zurueck.befehl("RNTO " + n);
        if (!e.ok() && weg->code == 250) abgelehnt = e;
        abgelehnt.stand = wieder && wieder->code == 250 ? Sendestand::Beantwortet : Sendestand::Ungewiss;
        return abgelehnt;
    }

    // What an upload under the temporary name and its rename did: replaced only on the rename's own "250".
    FtpErgebnis ersetzt(FtpErgebnis e, const Lauf& lauf, const QString& zwischen, const QString& name) {
        using austausch::Sendestand;
        const QByteArray n = name.toUtf8();
        const Lauf::Befehl* nach = lauf.befehl("RNTO " + n);
        if (e.ok() && nach && nach->code == 250) {
            e.stand = Sendestand::Beantwortet;
            return e;
        }
        if (e.ok())
            e = ftpFehler(FtpFehlerart::AusserTakt,
                          QStringLiteral("Der Server hat das Umbenennen nicht bestätigt"));
        // The rename never left: the server's file is as it was.
        if (!nach) {
            e.stand = Sendestand::NichtGesendet;
            return e;
        }
        // It left, and its own answer did not come (lost, late, or a reply of another command in its place).
        if (nach->code == 0) {
            e.stand = Sendestand::Ungewiss;
            return e;
        }
        // Refused: a server that renames onto no existing file is served by stepping the old one aside.
        if (nach->code >= 500 && bereit()) return ersetzeBeiseite(zwischen, name, e);
        e.stand = Sendestand::Beantwortet;
        return e;
    }
};

FtpSitzung::FtpSitzung(FtpKonto konto, FtpOptionen optionen) : d_(std::make_unique<Intern>()) {
    d_->konto = std::move(konto);
    d_->optionen = optionen;
    d_->basis = basisadresse(d_->konto.server);
    d_->kennung = Uploadkennung();
}

FtpSitzung::~FtpSitzung() = default;

void FtpSitzung::setzeKennung(const QString& kennung) {
    if (istGueltigerTeil(kennung)) d_->kennung = kennung;
}

QString FtpSitzung::kennung() const {
    return d_->kennung;
}

FtpErgebnis FtpSitzung::wechsleOrdner(const QString& ordner) {
    if (d_->basis.isEmpty())
        return ftpFehler(FtpFehlerart::UngueltigeAdresse, QStringLiteral("Ungültiger Servername"));
    const std::optional<QString> pfad = ordnerpfad(ordner);
    if (!pfad) return ftpFehler(FtpFehlerart::UngueltigeAdresse, QStringLiteral("Ungültiger Ordnername"));
    if (!d_->bereit())
        return ftpFehler(FtpFehlerart::Sonstiges,
                         QStringLiteral("Die Übertragung konnte nicht vorbereitet werden"));
    Lauf lauf;
    const FtpErgebnis e = d_->fuehreAus((d_->basis + *pfad).toLatin1(), Ftpvorgang::Befehle, lauf);
    if (e.ok()) d_->ordner = *pfad;
    return e;
}

FtpErgebnis FtpSitzung::ersetze(const QString& lokaleDatei, const QString& name) {
    using austausch::Sendestand;
    if (d_->basis.isEmpty())
        return ftpFehler(FtpFehlerart::UngueltigeAdresse, QStringLiteral("Ungültiger Servername"));
    if (!istGueltigerTeil(name))
        return ftpFehler(FtpFehlerart::UngueltigerName, QStringLiteral("Ungültiger Dateiname"));
    QFile datei;
    if (const QString grund = dateileser::oeffne(datei, lokaleDatei); !grund.isEmpty())
        return ftpFehler(FtpFehlerart::DateiFehlt, grund, int(CURLE_FILE_COULDNT_READ_FILE));
    if (!d_->bereit())
        return ftpFehler(FtpFehlerart::Sonstiges,
                         QStringLiteral("Die Übertragung konnte nicht vorbereitet werden"));
    // Names in commands go as they are: the name part was checked above, the temporary one is made of it.
    const QString zwischen = Zwischenname(name, d_->kennung);
    const QByteArray z = zwischen.toUtf8(), n = name.toUtf8();
    // The file goes up whole under the temporary name, then it is renamed over the old one: replaced is only
    // what the rename's own "250" confirmed.
    Lauf lauf;
    lauf.datei = &datei;
    FtpErgebnis e = d_->fuehreAus((d_->basis + d_->ordner + kodiert(zwischen)).toLatin1(),
                                  Ftpvorgang::Hochladen, lauf, {"RNFR " + z, "RNTO " + n});
    e = d_->ersetzt(e, lauf, zwischen, name);
    // The server left as it was found: this workstation's copies that serve nothing are deleted where the
    // line still works (once per session after an upload, and after each one that may have left its copy);
    // a copy left is named.
    const bool kopieMoeglich =
        !e.ok() && std::any_of(lauf.befehle.begin(), lauf.befehle.end(),
                               [](const Lauf::Befehl& b) { return b.zeile.startsWith("STOR "); });
    if (kopieMoeglich && e.fehler == FtpFehlerart::Zeitueberschreitung) {
        // The line does not answer: the copy may be there.
        e.zurueckgelassen << zwischen;
        e.zurueckgelassenGewiss = false;
    } else if (kopieMoeglich || (e.ok() && !d_->aufgeraeumt) || !e.zurueckgelassen.isEmpty()) {
        bool gewiss = false;
        e.zurueckgelassen = d_->raeumeAuf(kopieMoeglich ? zwischen : QString(), gewiss);
        e.zurueckgelassenGewiss = gewiss;
        if (gewiss) d_->aufgeraeumt = true;
    }
    return e;
}

QString Uploadkennung() {
    // One per running program: its uploads never run at once, and a repeat overwrites what a cut one left.
    static const QString kennung =
        systemdienste::arbeitsplatzKennung() + u'-' +
        QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
    return kennung;
}

QString Zwischenname(const QString& name, const QString& kennung) {
    return name + u'.' + kennung + QStringLiteral(".hochladen");
}

void FtpSitzung::schliesse() {
    d_->trenne();
}

QString FtpSitzung::anzeigeadresse() const {
    return netz::anzeigeadresse(d_->konto);
}

QString ZurueckgelasseneKopien(const FtpErgebnis& e) {
    if (e.zurueckgelassen.isEmpty()) return {};
    QStringList namen;
    for (const QString& n : e.zurueckgelassen) namen << u'"' + n + u'"';
    const bool eine = namen.size() == 1;
    return (e.zurueckgelassenGewiss
                ? (eine ? QStringLiteral("Auf dem Server blieb die Kopie %1 zurück")
                        : QStringLiteral("Auf dem Server blieben die Kopien %1 zurück"))
                : (eine ? QStringLiteral("Auf dem Server kann die Kopie %1 zurückgeblieben sein")
                        : QStringLiteral("Auf dem Server können die Kopien %1 zurückgeblieben sein")))
               .arg(namen.join(QStringLiteral(", "))) +
           QStringLiteral(
               "; der nächste Upload dieses Arbeitsplatzes in den Ordner löscht sie, wenn der Server "
               "es zulässt.");
}

QString anzeigeadresse(const FtpKonto& konto) {
    QString server = konto.server.trimmed();
    if (server.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) server = server.mid(6);
    return QStringLiteral("ftp://") + konto.benutzer + u'@' + server;
}

}  // namespace netz
