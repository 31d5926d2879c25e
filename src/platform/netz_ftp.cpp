#include "platform/netz_ftp.h"
#include "platform/netzintern.h"

#include <QFile>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>
#include <optional>

#include <curl/curl.h>

#include "platform/dateileser.h"
#include "platform/system.h"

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
    bool zeileOffen = false;  // a command line went out in part
};

int beobachte(CURL*, curl_infotype typ, char* daten, size_t groesse, void* nutzer) {
    auto* l = static_cast<Lauf*>(nutzer);
    if (!l) return 0;
    switch (typ) {
        case CURLINFO_HEADER_IN:
            for (const QByteArray& zeile : QByteArray(daten, qsizetype(groesse)).split('\n'))
                // A reply that is no answer to the command sent ends the exchange.
                if (l->folge.gelesen(zeile) && l->folge.ausserTakt()) l->frist->brichAb();
            l->frist->regung();
            break;
        case CURLINFO_HEADER_OUT: {
            const QByteArray stueck(daten, qsizetype(groesse));
            const bool neu = !l->zeileOffen;
            l->zeileOffen = !stueck.endsWith('\n');
            // Only the verb is kept (the line of PASS holds the password).
            if (neu) l->folge.gesendet(stueck.trimmed().split(' ').value(0).toUpper());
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

// One command on the session's folder and what came of it.
struct Befehlsergebnis {
    FtpErgebnis e;
    bool beantwortet = false;  // the command's own reply came, in step (refused or not)
    int code = 0;              // that reply's code
};

struct FtpSitzung::Intern {
    FtpKonto konto;
    FtpOptionen optionen;
    QString basis;
    QString ordner = QStringLiteral("/");
    QString kennung;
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

    // Runs the prepared transfer to its end through the one wait; `danach` is a command sent after it (on
    // the transfer's folder).
    FtpErgebnis fuehreAus(const QByteArray& url, bool hochladen, Lauf& lauf, const QByteArray& danach = {}) {
        char fehlerpuffer[CURL_ERROR_SIZE] = {};
        curl_slist* befehle = nullptr;
        if (!danach.isEmpty()) befehle = curl_slist_append(befehle, danach.constData());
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
        curl_easy_setopt(easy, CURLOPT_NOBODY, hochladen ? 0L : 1L);
        curl_easy_setopt(easy, CURLOPT_UPLOAD, hochladen ? 1L : 0L);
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
        curl_slist_free_all(befehle);
        lauf.frist = nullptr;

        const FtpErgebnis e = deute(code, fehlerpuffer, lauf, frist);
        // A connection that failed is not used again.
        if (!e.ok() && e.verbindungVerloren()) trenne();
        return e;
    }

    // One command on the folder of the session, answered in step.
    Befehlsergebnis befehl(const QByteArray& verb, const QString& argument) {
        Befehlsergebnis r;
        if (!bereit()) {
            r.e = ftpFehler(FtpFehlerart::Sonstiges,
                            QStringLiteral("Die Übertragung konnte nicht vorbereitet werden"));
            return r;
        }
        Lauf lauf;
        r.e = fuehreAus((basis + ordner).toLatin1(), false, lauf, verb + ' ' + argument.toUtf8());
        r.beantwortet = !lauf.folge.ausserTakt() && !lauf.folge.wartet() && lauf.folge.beantwortet() == verb;
        r.code = r.beantwortet ? lauf.folge.code() : 0;
        if (r.e.ok() && (!r.beantwortet || !ftpAntwortPasst(verb, r.code))) {
            // The library took a reply for the command that was not its answer.
            r.e = ftpFehler(FtpFehlerart::AusserTakt,
                            QStringLiteral("Der Server hat auf %1 nicht passend geantwortet")
                                .arg(QString::fromLatin1(verb)));
            r.beantwortet = false;
            trenne();
        }
        return r;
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

    // The old file of the name steps aside (a server that renames onto no existing file): when it is a file
    // (MDTM answers for files only) it takes a name of this upload's own, the whole new one takes its name
    // and the old one goes; when the new one cannot take the name, the old one gets it back. Anything else (a
    // folder in the file's place, no right to rename) stays refused as it was.
    FtpErgebnis ersetzeBeiseite(const QString& zwischen, const QString& name, FtpErgebnis abgelehnt) {
        using austausch::Sendestand;
        abgelehnt.stand = Sendestand::Beantwortet;
        if (!befehl("MDTM", name).e.ok()) return abgelehnt;
        const QString alt = name + u'.' + kennung + QStringLiteral(".alt");
        const Befehlsergebnis von = befehl("RNFR", name);
        if (!von.e.ok()) return abgelehnt;
        const Befehlsergebnis weg = befehl("RNTO", alt);
        if (!weg.e.ok() && weg.beantwortet) return abgelehnt;
        if (weg.e.ok()) {
            const Befehlsergebnis n1 = befehl("RNFR", zwischen);
            const Befehlsergebnis n2 = n1.e.ok() ? befehl("RNTO", name) : n1;
            if (n2.e.ok()) {
                befehl("DELE", alt);  // the old one may stay behind under its own name
                FtpErgebnis e;
                e.stand = Sendestand::Beantwortet;
                return e;
            }
            if (n1.e.ok() && !n2.beantwortet) {
                FtpErgebnis e = n2.e;
                e.stand = Sendestand::Ungewiss;
                return e;
            }
            abgelehnt = n2.e;
        }
        // The old one back under its name.
        const Befehlsergebnis z1 = befehl("RNFR", alt);
        const Befehlsergebnis z2 = z1.e.ok() ? befehl("RNTO", name) : z1;
        abgelehnt.stand = z2.e.ok() ? Sendestand::Beantwortet : Sendestand::Ungewiss;
        return abgelehnt;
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
    const FtpErgebnis e = d_->fuehreAus((d_->basis + *pfad).toLatin1(), false, lauf);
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
    // 1. The file goes up whole under the temporary name; the server's file is not touched.
    Lauf lauf;
    lauf.datei = &datei;
    FtpErgebnis e = d_->fuehreAus((d_->basis + d_->ordner + kodiert(zwischen)).toLatin1(), true, lauf);
    if (e.ok() && !(lauf.folge.beantwortet() == "STOR" && !lauf.folge.wartet() &&
                    (lauf.folge.code() == 226 || lauf.folge.code() == 250))) {
        e = ftpFehler(FtpFehlerart::AusserTakt,
                      QStringLiteral("Der Server hat das Speichern nicht bestätigt"));
        d_->trenne();
    }
    if (!e.ok()) {
        e.stand = Sendestand::NichtGesendet;
        return e;
    }
    // 2. The rename, one command at a time, each taken only on its own answer: the server's file is replaced
    // on the rename's own "250" and on nothing else.
    const Befehlsergebnis von = d_->befehl("RNFR", zwischen);
    if (!von.e.ok()) {
        e = von.e;
        e.stand = Sendestand::NichtGesendet;
        return e;
    }
    const Befehlsergebnis nach = d_->befehl("RNTO", name);
    if (nach.e.ok()) {
        e = nach.e;
        e.stand = Sendestand::Beantwortet;
        return e;
    }
    if (!nach.beantwortet) {
        e = nach.e;
        e.stand = Sendestand::Ungewiss;
        return e;
    }
    if (nach.code >= 500 && d_->bereit()) return d_->ersetzeBeiseite(zwischen, name, nach.e);
    e = nach.e;
    e.stand = Sendestand::Beantwortet;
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

QString anzeigeadresse(const FtpKonto& konto) {
    QString server = konto.server.trimmed();
    if (server.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) server = server.mid(6);
    return QStringLiteral("ftp://") + konto.benutzer + u'@' + server;
}

}  // namespace netz
