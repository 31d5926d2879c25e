#pragma once
// HTTP requests and SMTP mail over libcurl. While the caller's thread waits it goes on processing events
// except user input: the windows stay painted, timers and sockets are served, but nothing the user clicks or
// types (closing a window included) runs inside the wait; it is handled once the request has ended.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <vector>

#include "platform/austausch.h"

namespace netz {

using austausch::Sendestand;

enum class Fehlerart {
    Keiner,
    UngueltigeAdresse,    // the address is not a valid http address
    Unerreichbar,         // host unknown, connection refused, or no connection within the time limit
    Unterbrochen,         // connected, but the connection was closed or reset without a complete answer
    Zeitueberschreitung,  // connected, but no complete answer within the time limit
    ZuGross,              // the answer exceeds the size limit (get, post)
    Sonstiges,
};

struct Antwort {
    Fehlerart fehler = Fehlerart::Keiner;
    int status = 0;        // HTTP status code (0 without an answer)
    QByteArray inhalt;     // body of the answer
    QString fehlertext;    // German description of the failure ("" without one)
    int fehlernummer = 0;  // number of the failure of the transfer library (0 without one)
    // How far the request got: not sent (no connection, nothing written), unknown (written, no whole answer)
    // or answered.
    Sendestand stand = Sendestand::NichtGesendet;

    bool ok() const { return fehler == Fehlerart::Keiner; }
};

struct Anfrageoptionen {
    int zeitlimitMs = 60000;                   // whole exchange, connection included
    qint64 hoechstgroesse = 16 * 1024 * 1024;  // largest answer body accepted
    int weiterleitungen = 0;                   // redirects followed (http and https only); 0 = none
};

// POSTs the body with the content type. Redirects are followed only as the options say; no proxy is used.
// Statuses of every kind are answers (fehler Keiner); only failures of the transfer itself set fehler.
Antwort post(const QUrl& adresse, const QByteArray& inhalt, const QByteArray& inhaltstyp,
             const Anfrageoptionen& optionen = {});

// The text of an answer's body as a reason to show: tags of a page removed, blanks and line breaks taken
// together, at most 300 characters ("" for an empty body).
QString Antworttext(const QByteArray& inhalt);

// GETs the address (http or https; certificates are checked). Statuses of every kind are answers, as with
// post.
Antwort get(const QUrl& adresse, const Anfrageoptionen& optionen = {});

// A download of any size: the body is handed on piece by piece as it arrives and never held whole.
struct Ladeoptionen {
    int verbindungMs = 60000;  // connection set-up
    // Longest silence of the peer: no byte of the answer (waiting for its first byte included). The transfer
    // as a whole has no time limit while the peer keeps sending.
    int stilleMs = 60000;
    int weiterleitungen = 0;  // redirects followed (http and https only); 0 = none
};
// Receives each piece of the body with the answer's status; false ends the transfer (fehler Sonstiges,
// fehlertext "Die Antwort konnte nicht gespeichert werden").
using Empfaenger = std::function<bool(int status, QByteArrayView stueck)>;

// GETs the address (http or https) and hands the body to `ziel` as it arrives; Antwort::inhalt stays empty.
// No size limit. A silence longer than optionen.stilleMs ends it with Zeitueberschreitung (Unerreichbar
// before a connection stood). Statuses of every kind are answers, as with get.
Antwort lade(const QUrl& adresse, const Empfaenger& ziel, const Ladeoptionen& optionen = {});

// An http address from its parts, or an invalid QUrl when host or port are not valid (the port must be a
// whole number 1..65535 without signs or blanks).
QUrl httpAdresse(const QString& host, const QString& port, const QString& pfad);

// --- Mail (SMTP) ---

// A single address "name@domain.tld" (ASCII local part, domain with at least one dot, international domain
// names allowed); no blanks, line breaks or brackets.
bool istMailadresse(const QString& adresse);

// An address list as users type it: entries separated by ";" or ",", blanks around them and empty entries
// (a ";" at the end) ignored; "Name <a@b.at>" gives a@b.at. ungueltig: the first entry that is no address
// ("" when all are).
struct Adressliste {
    QStringList adressen;
    QString ungueltig;
    bool ok() const { return ungueltig.isEmpty(); }
};
Adressliste zerlegeAdressen(const QString& text);

struct Mailanhang {
    QString pfad;
    QString name;  // file name shown in the mail; "" = the file's own name
};

// One message. Header values are taken as text: line breaks in them become blanks, so no value can add a
// header of its own.
struct Mailnachricht {
    QString absenderName;
    QString absender;         // address
    QString antwortAn;        // address; "" = none
    QStringList an, cc, bcc;  // addresses (see zerlegeAdressen)
    QString betreff;
    QString text;  // plain-text body
    QString html;  // HTML body besides the plain text; "" = plain text only
    std::vector<Mailanhang> anhaenge;
    bool entwurf = false;  // a draft for a mail program: "X-Unsent: 1" and the Bcc header
};

// The message as RFC 5322 / MIME bytes (CR LF line ends, UTF-8, encoded words, quoted-printable text,
// base64 attachments). An attachment that cannot be read gives empty bytes and the reason in fehler.
QByteArray baueMail(const Mailnachricht& nachricht, QString* fehler = nullptr);

enum class Mailverbindung {
    Normal,    // smtp://, STARTTLS whenever the server offers it; required when a password is sent
    StartTls,  // smtp://, STARTTLS required
    Ssl,       // smtps://, TLS from the start
};

enum class Mailanmeldung {
    Keine,
    Automatisch,  // the best method both sides know
    Plain,
    Login,
    CramMd5,
    Ntlm,
};

struct Mailserver {
    QString host;
    int port = 25;
    Mailverbindung verbindung = Mailverbindung::Normal;
    Mailanmeldung anmeldung = Mailanmeldung::Keine;
    QString benutzer;
    QString kennwort;
};

enum class Mailfehler {
    Keiner,
    UngueltigeAngabe,                // server, port or an address not usable; nothing was sent
    Anlage,                          // an attachment cannot be read; nothing was sent
    NameUnbekannt,                   // the server's name does not resolve
    Unerreichbar,                    // no connection to the server
    Zeitueberschreitung,             // the server did not answer within the time limit
    Abgebrochen,                     // the server closed the connection
    KeinTls,                         // TLS required but the server offers no STARTTLS
    Zertifikat,                      // the server's certificate is not trusted
    TlsFehler,                       // the TLS handshake failed
    AnmeldungNichtAngeboten,         // a login was asked for but the server offers none
    AnmeldeverfahrenNichtAngeboten,  // the server does not offer the chosen method
    AnmeldungAbgelehnt,              // user or password refused
    AnmeldungErforderlich,           // the server demands a login the account does not give
    AbsenderAbgelehnt,
    EmpfaengerAbgelehnt,  // a recipient was refused: the message was not sent to anyone
    NachrichtAbgelehnt,   // the server refused the message itself
    AusserTakt,           // a reply that is no answer to the command sent (a reply sent twice): the exchange
                          // ended there
    Sonstiges,
};

struct Mailergebnis {
    Mailfehler fehler = Mailfehler::Keiner;
    bool verbunden = false;  // the session stood (the sender had been announced) before the failure
    // How far the message got: not sent (the server never took its end: a failure before the data, or while
    // the data went out), unknown (it went out whole and the server's answer to its end was lost) or
    // answered (accepted, or refused by the server's answer).
    Sendestand stand = Sendestand::NichtGesendet;
    QString fehlertext;     // German description; never holds the password
    QString serverantwort;  // the server's last reply ("" without one)
    int fehlernummer = 0;   // number of the failure of the transfer library (0 without one)
    bool ok() const { return fehler == Mailfehler::Keiner; }
};

struct Mailoptionen {
    // Longest silence of the server (and longest connection set-up) before the send is given up; 0 = the
    // default of mailvorgaben().
    int zeitlimitMs = 0;
    // Called while the message goes out: bytes handed over so far and in all.
    std::function<void(qint64 gesendet, qint64 gesamt)> fortschritt;
};

// Sends the message (built with baueMail) to every address of an, cc and bcc. Certificates are checked
// against the system's trusted ones. A refused recipient ends the send before the message goes out.
Mailergebnis sendeMail(const Mailserver& server, const Mailnachricht& nachricht,
                       const Mailoptionen& optionen = {});

// Defaults of the mail sending; tests change them.
struct Mailvorgaben {
    int zeitlimitMs = 60000;
    QString zertifikatsdatei;  // PEM file of the trusted certificates; "" = the system's
};
Mailvorgaben& mailvorgaben();

// --- How a wait for the other side ended ---
//
// Every transfer waits through one wait (the windows keep running meanwhile). Its end is told to a watcher
// (tests): whether the transfer ended by itself or because one of its limits passed, and how often the event
// loop ran while it waited.
enum class Warteende {
    Fertig,   // the transfer ended by itself (an answer, a failure of the line)
    Grenze,   // a time limit of the transfer passed
    Abbruch,  // the program broke it off (a receiver refused the data)
};

struct Wartebericht {
    Warteende ende = Warteende::Fertig;
    int grenzeMs = 0;     // Grenze: the limit that passed
    qint64 ms = 0;        // how long the transfer ran
    int durchlaeufe = 0;  // passes of the event loop while it waited (at least one)
};

struct Wartebeobachter {
    std::function<void()> beginn;                   // on the waiting thread, before the transfer starts
    std::function<void(const Wartebericht&)> ende;  // on the waiting thread, after it ended
};
// Sets the watcher of every wait ({} = none).
void setzeWartebeobachter(Wartebeobachter beobachter);

}  // namespace netz
