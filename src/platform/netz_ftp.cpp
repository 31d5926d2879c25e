#include "platform/netz_ftp.h"
#include "platform/netzintern.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <optional>

#include <curl/curl.h>

#include "platform/dateileser.h"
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

// State of one transfer, seen by the library's callbacks.
struct Lauf {
    QElapsedTimer ruhe;  // since the server or we last sent something
    bool verbunden = false;
    QByteArray letzteAntwort;  // the server's last reply line
    QFile* datei = nullptr;
    QByteArray ziel;              // a replacement's file name: the rename onto it is watched
    QByteArray befehl;            // the last command sent (its verb)
    bool zielBefehl = false;      // the last command was the rename onto `ziel`
    bool gespeichert = false;     // the server confirmed the stored file
    bool beiseite = false;        // a rename of the old file out of the way was sent
    int beiseiteAntwort = 0;      // the code of the answer to it (0: none came)
    bool umbenennung = false;     // the rename onto `ziel` was sent
    int umbenennungsantwort = 0;  // the code of the answer to it (0: none came)
};

int beobachte(CURL*, curl_infotype typ, char* daten, size_t groesse, void* nutzer) {
    auto* l = static_cast<Lauf*>(nutzer);
    switch (typ) {
        case CURLINFO_HEADER_IN: {
            const QByteArray zeile = QByteArray(daten, qsizetype(groesse)).trimmed();
            if (!zeile.isEmpty()) l->letzteAntwort = SchneideUtf8(zeile, 300);
            // The last line of a reply: "226 …", not "226-…".
            if (zeile.size() >= 3 && (zeile.size() == 3 || zeile[3] == ' ')) {
                const int code = zeile.left(3).toInt();
                if (l->befehl == "STOR" && (code == 226 || code == 250)) l->gespeichert = true;
                if (l->zielBefehl) l->umbenennungsantwort = code;
                if (l->befehl == "RNTO" && !l->zielBefehl) l->beiseiteAntwort = code;
            }
            l->verbunden = true;
            l->ruhe.restart();
            break;
        }
        case CURLINFO_HEADER_OUT: {
            const QByteArray zeile = QByteArray(daten, qsizetype(groesse)).trimmed();
            const qsizetype blank = zeile.indexOf(' ');
            l->befehl = zeile.left(blank).toUpper();
            const QByteArray argument = blank < 0 ? QByteArray() : zeile.mid(blank + 1);
            l->zielBefehl = l->befehl == "RNTO" && !l->ziel.isEmpty() && argument == l->ziel;
            if (l->zielBefehl) l->umbenennung = true;
            if (l->befehl == "RNTO" && !l->zielBefehl) l->beiseite = true;
            l->verbunden = true;
            l->ruhe.restart();
            break;
        }
        case CURLINFO_DATA_IN:
        case CURLINFO_DATA_OUT:
        case CURLINFO_SSL_DATA_IN:
        case CURLINFO_SSL_DATA_OUT:
            l->verbunden = true;
            l->ruhe.restart();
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

struct FtpSitzung::Intern {
    FtpKonto konto;
    FtpOptionen optionen;
    QString basis;
    QString ordner = QStringLiteral("/");
    CURLM* multi = nullptr;
    CURL* easy = nullptr;

    ~Intern() { trenne(); }

    void trenne() {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        easy = nullptr;
        multi = nullptr;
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
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(1, optionen.verbindungMs)));
        // A backstop for the waits inside the library (whole seconds); the loop below watches to the
        // millisecond.
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                         long(std::max(1, (optionen.antwortMs + 999) / 1000 + 1)));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &verwirf);
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &beobachte);
        return true;
    }

    // Runs the prepared transfer to its end while events are processed; `danach` are commands sent after it
    // (on the transfer's folder).
    FtpErgebnis fuehreAus(const QByteArray& url, bool hochladen, Lauf& lauf,
                          const QList<QByteArray>& danach = {}) {
        char fehlerpuffer[CURL_ERROR_SIZE] = {};
        curl_slist* befehle = nullptr;
        for (const QByteArray& b : danach) befehle = curl_slist_append(befehle, b.constData());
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
        lauf.ruhe.start();
        QElapsedTimer gesamt;
        gesamt.start();
        curl_multi_add_handle(multi, easy);

        QCoreApplication* app = QCoreApplication::instance();
        bool stille = false;
        int laufend = 1;
        while (true) {
            if (curl_multi_perform(multi, &laufend) != CURLM_OK) break;
            if (!laufend) break;
            if (!lauf.verbunden) {
                curl_off_t verbindungszeit = 0;
                curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &verbindungszeit);
                if (verbindungszeit > 0) {
                    lauf.verbunden = true;
                    lauf.ruhe.restart();
                }
            }
            if (lauf.verbunden && lauf.ruhe.elapsed() > optionen.antwortMs) {
                stille = true;
                break;
            }
            if (app) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            curl_multi_poll(multi, nullptr, 0, app ? 5 : 50, nullptr);
        }

        CURLcode code = CURLE_FAILED_INIT;
        int offen = 0;
        while (CURLMsg* nachricht = curl_multi_info_read(multi, &offen))
            if (nachricht->msg == CURLMSG_DONE && nachricht->easy_handle == easy)
                code = nachricht->data.result;
        curl_multi_remove_handle(multi, easy);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
        curl_easy_setopt(easy, CURLOPT_POSTQUOTE, nullptr);
        curl_slist_free_all(befehle);

        FtpErgebnis e;
        if (stille) {
            e = ftpFehler(FtpFehlerart::Zeitueberschreitung,
                          QStringLiteral("Keine Antwort des Servers innerhalb von %1 Sekunden")
                              .arg(sekunden(optionen.antwortMs)),
                          int(CURLE_OPERATION_TIMEDOUT));
        } else {
            e = deute(code, fehlerpuffer, lauf, hochladen);
        }
        // A connection that failed is not used again.
        if (!e.ok() && e.verbindungVerloren()) trenne();
        return e;
    }

    FtpErgebnis deute(CURLcode code, const char* fehlerpuffer, const Lauf& lauf, bool hochladen) const {
        const QString antwort =
            lauf.letzteAntwort.isEmpty()
                ? QString()
                : QStringLiteral(" (Server: ") + QString::fromUtf8(lauf.letzteAntwort) + u')';
        const int nr = int(code);
        switch (code) {
            case CURLE_OK:
                return {};
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_CONNECT:
                return ftpFehler(FtpFehlerart::Unerreichbar,
                                 QStringLiteral("Keine Verbindung zum Server möglich"), nr);
            case CURLE_OPERATION_TIMEDOUT:
                if (lauf.verbunden)
                    return ftpFehler(FtpFehlerart::Zeitueberschreitung,
                                     QStringLiteral("Keine Antwort des Servers innerhalb der Wartezeit"), nr);
                return ftpFehler(FtpFehlerart::Unerreichbar,
                                 QStringLiteral("Keine Verbindung zum Server innerhalb von %1 Sekunden")
                                     .arg(sekunden(optionen.verbindungMs)),
                                 nr);
            case CURLE_LOGIN_DENIED:
                return ftpFehler(FtpFehlerart::Abgelehnt,
                                 QStringLiteral("Der Server hat die Anmeldung abgelehnt") + antwort, nr);
            case CURLE_REMOTE_ACCESS_DENIED:
                if (!hochladen)
                    return ftpFehler(
                        FtpFehlerart::OrdnerFehlt,
                        QStringLiteral("Der Ordner ist auf dem Server nicht vorhanden oder gesperrt") +
                            antwort,
                        nr);
                [[fallthrough]];
            case CURLE_UPLOAD_FAILED:
            case CURLE_REMOTE_DISK_FULL:
            case CURLE_REMOTE_FILE_EXISTS:
                return ftpFehler(FtpFehlerart::Verweigert,
                                 QStringLiteral("Der Server hat das Speichern abgelehnt") + antwort, nr);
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
            case CURLE_QUOTE_ERROR:
                return ftpFehler(
                    FtpFehlerart::Verweigert,
                    QStringLiteral("Der Server hat das Umbenennen der hochgeladenen Datei abgelehnt") +
                        antwort,
                    nr);
            default: {
                const QString technik = QString::fromLocal8Bit(fehlerpuffer).trimmed();
                QString text =
                    QStringLiteral("Übertragungsfehler: ") + QString::fromUtf8(curl_easy_strerror(code));
                if (!technik.isEmpty()) text += QStringLiteral(" (") + technik + u')';
                return ftpFehler(FtpFehlerart::Sonstiges, text, nr);
            }
        }
    }
};

FtpSitzung::FtpSitzung(FtpKonto konto, FtpOptionen optionen) : d_(std::make_unique<Intern>()) {
    d_->konto = std::move(konto);
    d_->optionen = optionen;
    d_->basis = basisadresse(d_->konto.server);
}

FtpSitzung::~FtpSitzung() = default;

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
    const QString zwischen = Zwischenname(name);
    const QList<QByteArray> umbenennen = {"RNFR " + zwischen.toUtf8(), "RNTO " + name.toUtf8()};
    Lauf lauf;
    lauf.datei = &datei;
    lauf.ziel = name.toUtf8();
    FtpErgebnis e =
        d_->fuehreAus((d_->basis + d_->ordner + kodiert(zwischen)).toLatin1(), true, lauf, umbenennen);
    if (e.fehler == FtpFehlerart::Verweigert && lauf.gespeichert && lauf.umbenennungsantwort >= 500 &&
        d_->bereit()) {
        // A server that renames onto no existing file. When the old one is a file (MDTM answers for files
        // only), it steps aside under a name of its own, the whole new one takes its name and the old one
        // goes; when the new one cannot take the name, the old one gets it back. Anything else (a folder in
        // the file's place, no right to rename) stays refused as it was.
        const QByteArray alt = (name + QStringLiteral(".alt")).toUtf8();
        Lauf zweiter;
        zweiter.ziel = lauf.ziel;
        const FtpErgebnis z = d_->fuehreAus((d_->basis + d_->ordner).toLatin1(), false, zweiter,
                                            {"MDTM " + name.toUtf8(), "RNFR " + name.toUtf8(), "RNTO " + alt,
                                             umbenennen[0], umbenennen[1], "*DELE " + alt});
        const auto verschoben = [](const Lauf& l) {
            return l.beiseite && (l.beiseiteAntwort == 0 || l.beiseiteAntwort == 250);
        };
        if (verschoben(zweiter)) {
            e = z;
            if (!z.ok() && zweiter.umbenennungsantwort != 250 && d_->bereit()) {
                Lauf zurueck;
                zurueck.ziel = lauf.ziel;
                d_->fuehreAus((d_->basis + d_->ordner).toLatin1(), false, zurueck,
                              {"RNFR " + alt, "RNTO " + name.toUtf8()});
                if (zurueck.umbenennungsantwort == 250) zweiter.beiseite = false;
            }
            lauf.beiseite = verschoben(zweiter);
            lauf.umbenennung = zweiter.umbenennung;
            lauf.umbenennungsantwort = zweiter.umbenennungsantwort;
        }
    }
    if (e.ok() || lauf.umbenennungsantwort != 0)
        e.stand = Sendestand::Beantwortet;
    else if (lauf.umbenennung || lauf.beiseite)
        e.stand = Sendestand::Ungewiss;
    else
        e.stand = Sendestand::NichtGesendet;
    return e;
}

QString Zwischenname(const QString& name) {
    return name + QStringLiteral(".hochladen");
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
