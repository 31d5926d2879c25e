/*
 * Sends a document or a test mail over SMTP on one of two roads chosen by Emailkonto.Bee_ativiert
 * (0 plain, 1 with a chosen connection), or for EmailMapi writes the document mail as an .eml
 * draft and opens it. A send runs in fixed steps: postausgang turns the account into a server,
 * fuelleAdressen and fuelleAnlagen fill the message from AusgehendeEmail, and kopiereArbeitsdatei
 * adds the document copy. tausche then sends it through the exchange rule, and each road reports
 * failures in its own wording. A single progress callback is shared by all sends; Mailfortschritt
 * swaps it in for its own lifetime.
 */
#include "output/mailversand.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <optional>

#include "core/aufzaehlungen.h"
#include "core/dateiwege.h"
#include "core/dienstwege.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "output/ausgabehilfen.h"
#include "platform/austausch.h"
#include "platform/dateileser.h"
#include "platform/dateischreiber.h"
#include "platform/dialoge.h"
#include "platform/netz.h"
#include "platform/system.h"
#include "platform/textdokument.h"

namespace {

// One callback for the whole process; it stays empty until a Mailfortschritt installs one, and
// then progress reports go nowhere.
std::function<void(int)>& anzeige() {
    static std::function<void(int)> f;
    return f;
}

void zeigeFortschritt(int prozent) {
    if (anzeige()) anzeige()(prozent);
}

const QString& titel() {
    static const QString t = QStringLiteral("Email versenden");
    return t;
}

// A message that ends a send before anything went out.
void hinweis(const QString& text) {
    dialoge::meldung(text + QStringLiteral("\nDie Nachricht wurde nicht gesendet."), dialoge::Knoepfe::OK,
                     dialoge::Symbol::Ausruf, titel());
}

// A message in the program's own title, as the sending reports its failures.
void meldeFehler(const QString& text) {
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QString());
}

// A whole port number 1..65535; nothing for anything else.
std::optional<int> portnummer(const QString& text) {
    // Only digits after trimming: " 587 " gives 587, while "+25", "5x" and "123456" fail the
    // pattern, and "0" and "65536" fail the range check.
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,5}$"));
    const QString t = text.trimmed();
    if (!ziffern.match(t).hasMatch()) return std::nullopt;
    const int n = t.toInt();
    if (n < 1 || n > 65535) return std::nullopt;
    return n;
}

// The account's server: "host", "host:port", "[v6]" or "[v6]:port".
struct Hostangabe {
    QString host;
    std::optional<int> port;
    bool ok = true;
};

// "host" gives no port, "host:2525" gives port 2525 and "[::1]:2525" gives host "::1" and port
// 2525. An IPv6 address without brackets has more than one colon and is kept whole as the host
// with no port.
Hostangabe zerlegeHost(const QString& text) {
    Hostangabe h;
    const QString t = text.trimmed();
    QString portText;
    if (t.startsWith(u'[')) {
        const qsizetype zu = t.indexOf(u']');
        // Without a closing bracket the whole text stays as the host and ok is false, so
        // postausgang reports the server as invalid instead of missing.
        if (zu < 0) return {t, std::nullopt, false};
        h.host = t.mid(1, zu - 1);
        const QString rest = t.mid(zu + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':')) return {t, std::nullopt, false};
            portText = rest.mid(1);
        }
    } else if (t.count(u':') == 1) {
        h.host = t.section(u':', 0, 0);
        portText = t.section(u':', 1);
    } else {
        h.host = t;
    }
    // portText stays null when no port part was given ("host", "[v6]"), which leaves the port
    // empty and ok true.
    if (!portText.isNull()) {
        h.port = portnummer(portText);
        h.ok = h.port.has_value();
    }
    return h;
}

enum class Weg { Einfach, Verbindungswahl };

struct Postausgang {
    netz::Mailserver server;
    QString fehler;               // why the account cannot send ("" when it can)
    bool verfahrenFehlt = false;  // a login method the sending does not know (MSN)
};

// The plain road takes the port from smtp or 25, with no encryption, and turns smtpAuth 1 into
// automatic login. The other road takes Bee_Port first, then the port in smtp, then a default by
// encryption: StartTls 587, Ssl 465, otherwise 25. For example, smtp "host:2525" with Bee_Port
// empty and SSL gives 2525. Bee_Port "x" stops with an error even when smtp has a port.
Postausgang postausgang(Weg weg) {
    const EmailkontoSatz& k = zustand().Emailkonto;
    Postausgang p;
    const Hostangabe h = zerlegeHost(k.smtp);
    // The empty host is checked before ok, so a blank field gets the "nothing entered" message
    // rather than the "invalid" one.
    if (h.host.isEmpty()) {
        p.fehler = QStringLiteral("Im E-Mail-Konto ist kein Postausgangsserver (SMTP) eingetragen.");
        return p;
    }
    if (!h.ok) {
        p.fehler = QStringLiteral("Der Postausgangsserver \"%1\" ist ungültig.").arg(k.smtp.trimmed());
        return p;
    }
    p.server.host = h.host;
    p.server.benutzer = k.smtpBenutzername;
    p.server.kennwort = k.smtpKennwort;
    if (weg == Weg::Einfach) {
        p.server.port = h.port.value_or(25);
        p.server.verbindung = netz::Mailverbindung::Normal;
        p.server.anmeldung = k.smtpAuth == 1 ? netz::Mailanmeldung::Automatisch : netz::Mailanmeldung::Keine;
        return p;
    }
    std::optional<int> port;
    if (!k.Bee_Port.trimmed().isEmpty()) {
        port = portnummer(k.Bee_Port);
        if (!port) {
            p.fehler =
                QStringLiteral("Der Port \"%1\" des E-Mail-Kontos ist ungültig.").arg(k.Bee_Port.trimmed());
            return p;
        }
    }
    switch (k.Bee_SSL) {
        case StartTls:
            p.server.verbindung = netz::Mailverbindung::StartTls;
            p.server.port = port.value_or(h.port.value_or(587));
            break;
        case Ssl:
            p.server.verbindung = netz::Mailverbindung::Ssl;
            p.server.port = port.value_or(h.port.value_or(465));
            break;
        default:
            p.server.verbindung = netz::Mailverbindung::Normal;
            p.server.port = port.value_or(h.port.value_or(25));
            break;
    }
    switch (k.Bee_Authentication) {
        case Plain:
            p.server.anmeldung = netz::Mailanmeldung::Plain;
            break;
        case Login:
            p.server.anmeldung = netz::Mailanmeldung::Login;
            break;
        case CramMd5:
            p.server.anmeldung = netz::Mailanmeldung::CramMd5;
            break;
        case Ntlm:
            p.server.anmeldung = netz::Mailanmeldung::Ntlm;
            break;
        case OhneAnmeldung:
            p.server.anmeldung = netz::Mailanmeldung::Keine;
            break;
        default:
            // An unknown login method is not an error here: callers skip the password prompt and
            // report ohneVerfahren without connecting.
            p.verfahrenFehlt = true;
            break;
    }
    return p;
}

// Sender and recipients of AusgehendeEmail; false (after a message) when one is not usable.
bool fuelleAdressen(netz::Mailnachricht& n, bool entwurf) {
    const EmailkontoSatz& k = zustand().Emailkonto;
    const EmailNachrichtSatz& m = zustand().AusgehendeEmail;
    n.absenderName = k.IhrName;
    n.absender = k.Email.trimmed();
    if (!entwurf && !netz::istMailadresse(n.absender)) {
        hinweis(n.absender.isEmpty()
                    ? QStringLiteral("Im E-Mail-Konto ist keine Absenderadresse eingetragen.")
                    : QStringLiteral("Die Absenderadresse \"%1\" des E-Mail-Kontos ist ungültig.")
                          .arg(n.absender));
        return false;
    }
    if (entwurf && !netz::istMailadresse(n.absender)) n.absender.clear();
    if (netz::istMailadresse(k.Antwortadresse.trimmed())) n.antwortAn = k.Antwortadresse.trimmed();
    // The fields hold references, so the loop writes each parsed list straight into n.
    struct Feld {
        const QString& text;
        QStringList& ziel;
        const char* name;
    };
    for (const Feld& f : {Feld{m.email, n.an, "An"}, Feld{m.cc, n.cc, "Cc"}, Feld{m.bcc, n.bcc, "Bcc"}}) {
        const netz::Adressliste l = netz::zerlegeAdressen(f.text);
        if (!l.ok()) {
            hinweis(QStringLiteral("\"%1\" im Feld %2 ist keine gültige E-Mail-Adresse.")
                        .arg(l.ungueltig, QLatin1String(f.name)));
            return false;
        }
        f.ziel = l.adressen;
    }
    if (!entwurf && n.an.isEmpty() && n.cc.isEmpty() && n.bcc.isEmpty()) {
        hinweis(QStringLiteral("Es ist kein Empfänger angegeben."));
        return false;
    }
    n.betreff = m.betreff;
    return true;
}

// The further attachments of AusgehendeEmail that are set; false (after a message) when one is missing.
bool fuelleAnlagen(netz::Mailnachricht& n) {
    const EmailNachrichtSatz& m = zustand().AusgehendeEmail;
    // Blank entries are skipped; existence is checked before opening, so a missing file gets its
    // own message.
    for (const QString* a : {&m.anhang1, &m.anhang2, &m.anhang3}) {
        if (a->trimmed().isEmpty()) continue;
        if (!QFileInfo::exists(*a)) {
            hinweis(
                QStringLiteral("Die Anlage \"%1\" wurde nicht gefunden.").arg(QDir::toNativeSeparators(*a)));
            return false;
        }
        // Only a regular file goes with the mail: a folder or a pipe chosen as an attachment is refused.
        QFile datei;
        if (const QString grund = dateileser::oeffne(datei, *a); !grund.isEmpty()) {
            hinweis(QStringLiteral("Die Anlage wird nicht mitgesendet: ") + grund);
            return false;
        }
        // The further attachments go in with no name of their own, unlike the document copy, which
        // carries m.dateiname.
        n.anhaenge.push_back({*a, {}});
    }
    return true;
}

// Both the plain text, taken from the HTML through the text document, and the HTML itself are set
// on the message.
void setzeHtml(netz::Mailnachricht& n, const QString& html) {
    htmltext::Textdokument d;
    d.setzeHtml(html);
    n.text = d.toPlainText();
    n.html = html;
}

// The working file as the attachment copy in the folder "PDF" of the data folder; false (after a message)
// when it cannot be written. The folder is made only while the data folder is reachable.
bool kopiereArbeitsdatei(const Belegmail& m) {
    const QFileInfo ziel(m.kopie);
    bool ordner = false;
    try {
        // Making the folder can throw datenbank::Fehler; its message ends the send.
        ordner = ErstelleOrdnerImDatenordner(ziel.absolutePath());
    } catch (const datenbank::Fehler& f) {
        hinweis(f.meldung());
        return false;
    }
    if (!ordner) {
        hinweis(QStringLiteral("Das Dokument konnte nicht als \"%1\" gespeichert werden.")
                    .arg(QDir::toNativeSeparators(m.kopie)));
        return false;
    }
    // Whole or not at all: a copy cut short is never attached.
    if (const QString fehler = dateischreiber::kopiere(dateiweg::Mailanhang, m.arbeitsdatei, m.kopie);
        !fehler.isEmpty()) {
        hinweis(fehler);
        return false;
    }
    return true;
}

netz::Mailergebnis sende(const netz::Mailserver& server, const netz::Mailnachricht& n) {
    netz::Mailoptionen o;
    o.fortschritt = [](qint64 gesendet, qint64 gesamt) {
        // Computed in qint64 before narrowing: 512 of 2048 bytes gives 25. A total of 0 reports
        // nothing and avoids a division by zero.
        if (gesamt > 0) zeigeFortschritt(int(gesendet * 100 / gesamt));
    };
    return netz::sendeMail(server, n, o);
}

// Where the mail went: server, port and, when chosen, the encryption.
QString serverzeile(const netz::Mailserver& s) {
    QString z = QStringLiteral("Mailserver: %1, Port %2").arg(s.host).arg(s.port);
    if (s.verbindung == netz::Mailverbindung::StartTls) z += QStringLiteral(" (StartTLS)");
    if (s.verbindung == netz::Mailverbindung::Ssl) z += QStringLiteral(" (SSL)");
    return z;
}

QString antwortzeile(const netz::Mailergebnis& r) {
    return r.serverantwort.isEmpty() ? QString()
                                     : QStringLiteral("\nAntwort des Servers: ") + r.serverantwort;
}

// The failure as the plain road tells it: the cause, the server and the server's reply.
QString fehlertext(const netz::Mailergebnis& r, const netz::Mailserver& s) {
    // The cause, then "Mailserver: host, Port n" with any encryption, then the server's reply when
    // there is one.
    return r.fehlertext + u'\n' + serverzeile(s) + antwortzeile(r);
}

// One mail through the one exchange: `vorZweitem` runs before a second try (when `hoechstens` allows one and
// the server did not take the message). A message whose end went out and whose answer was lost is not sent
// again.
netz::Mailergebnis tausche(const austausch::Dienstweg& weg, const netz::Mailserver& server,
                           const netz::Mailnachricht& n, int hoechstens,
                           const std::function<void(const netz::Mailergebnis&)>& vorZweitem = {}) {
    netz::Mailergebnis r;
    austausch::Regel regel;
    regel.hoechstens = hoechstens;
    // r is captured by reference, so vorZweitem sees the failed result of the attempt before it.
    regel.vorVersuch = [&](int) {
        if (vorZweitem) vorZweitem(r);
    };
    // Each attempt overwrites r, so the caller gets the last attempt's result.
    austausch::tausche(weg, regel, [&](int) -> austausch::Versuch {
        r = sende(server, n);
        if (r.ok()) return {austausch::Sendestand::Beantwortet, false};
        // Another try only where a session stood: a server that cannot be reached is told at once.
        return {r.stand, r.verbunden};
    });
    return r;
}

// A message that went out whole and whose answer was lost: it may have arrived.
void meldeUngewiss(const netz::Mailergebnis& r, const netz::Mailserver& s) {
    dialoge::meldung(
        QStringLiteral("Die Nachricht wurde ganz an den Mailserver übertragen, seine Bestätigung ist aber "
                       "ausgeblieben:\n") +
            r.fehlertext + u'\n' + serverzeile(s) +
            QStringLiteral(
                "\n\nSie ist möglicherweise angekommen und wird deshalb nicht noch einmal gesendet. "
                "Fragen Sie beim Empfänger nach, bevor Sie sie erneut senden."),
        dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, titel());
}

// The failure in the numbers of the road with a chosen connection, each with a short German name.
struct Fehlernummer {
    int code = 0;
    QString text;
};

// Known failures map to fixed numbers, for example a rejected recipient to 123. Any other failure
// keeps r.fehlernummer and takes a general name.
Fehlernummer nummer(const netz::Mailergebnis& r) {
    switch (r.fehler) {
        case netz::Mailfehler::NameUnbekannt:
            return {3, QStringLiteral("Mailserver nicht gefunden")};
        case netz::Mailfehler::Unerreichbar:
            return {4, QStringLiteral("Keine Verbindung zum Mailserver")};
        case netz::Mailfehler::Zeitueberschreitung:
            return {5, QStringLiteral("Zeitüberschreitung")};
        case netz::Mailfehler::Abgebrochen:
            return {6, QStringLiteral("Verbindung vom Mailserver beendet")};
        case netz::Mailfehler::AnmeldungNichtAngeboten:
            return {111, QStringLiteral("Anmeldung nicht möglich")};
        case netz::Mailfehler::AnmeldeverfahrenNichtAngeboten:
            return {112, QStringLiteral("Anmeldeverfahren nicht unterstützt")};
        case netz::Mailfehler::AnmeldungAbgelehnt:
            return {114, QStringLiteral("Anmeldung abgelehnt")};
        case netz::Mailfehler::AbsenderAbgelehnt:
            return {122, QStringLiteral("Absender nicht zugelassen")};
        case netz::Mailfehler::EmpfaengerAbgelehnt:
            return {123, QStringLiteral("Empfänger abgelehnt")};
        case netz::Mailfehler::NachrichtAbgelehnt:
            return {116, QStringLiteral("Nachricht abgelehnt")};
        default:
            return {r.fehlernummer, QStringLiteral("Versand fehlgeschlagen")};
    }
}

// "<kopf>" (one for a failure the server answered, one for any other), the failure's name and number, the
// server, the cause and the server's reply.
void meldeMitNummer(const QString& mitAntwort, const QString& ohneAntwort, const netz::Mailergebnis& r,
                    const netz::Mailserver& s) {
    // The server's reply decides the heading: with no reply text the ohneAntwort heading is used.
    const Fehlernummer f = nummer(r);
    meldeFehler((r.serverantwort.isEmpty() ? ohneAntwort : mitAntwort) + u'\n' + f.text +
                QStringLiteral(", Fehler Nr. ") + QString::number(f.code) + u'\n' + serverzeile(s) +
                QStringLiteral("\nUrsache: ") + r.fehlertext + antwortzeile(r));
}

// A failed result made without any connection. Its server reply is empty, so meldeMitNummer uses
// the no-reply heading and number 112.
netz::Mailergebnis ohneVerfahren() {
    netz::Mailergebnis r;
    r.fehler = netz::Mailfehler::AnmeldeverfahrenNichtAngeboten;
    r.fehlertext = QStringLiteral(
        "Das Anmeldeverfahren MSN wird nicht unterstützt; bitte unter "
        "\"Authentication\" ein anderes Verfahren wählen.");
    return r;
}

// Both roads ask for the password before every mail that logs in when it is not kept.
void frageKennwort(netz::Mailserver& server) {
    EmailkontoSatz& k = zustand().Emailkonto;
    // No login, or a password that is kept, means no question. Otherwise the answer is written
    // into the account in memory; a cancelled dialog leaves the password empty, and the question
    // comes again on the next mail.
    if (server.anmeldung == netz::Mailanmeldung::Keine || k.smtpKennwortspeichern != 0) return;
    const std::optional<QString> antwort = dialoge::eingabe(
        QStringLiteral("Bitte Passwort für den SMTP-Postausgangs-Authentifizierung eingeben:"), QString(),
        QString(), true);
    k.smtpKennwort = antwort.value_or(QString());
    server.kennwort = k.smtpKennwort;
}

// Plain road: checks, addresses, text, password, document copy and further attachments, then up to
// two tries. Between them the first failure is shown and WarteOhneEingaben(3) runs. Results:
// success gives Gesendet, a lost answer gives Ungewiss, one try that never reached a session gets
// the connection message "(3)", and everything else gets "(0)".
Mailzustellung dokumentEinfach(const Belegmail& m) {
    using Z = Mailzustellung;
    Postausgang p = postausgang(Weg::Einfach);
    netz::Mailnachricht n;
    if (!p.fehler.isEmpty()) {
        hinweis(p.fehler);
        return Z::NichtGesendet;
    }
    if (!fuelleAdressen(n, false)) return Z::NichtGesendet;
    setzeHtml(n, m.html);
    frageKennwort(p.server);
    if (!kopiereArbeitsdatei(m)) return Z::NichtGesendet;
    // The document copy is always the first attachment, under the name m.dateiname; the further
    // attachments follow it.
    n.anhaenge.push_back({m.kopie, m.dateiname});
    if (!fuelleAnlagen(n)) return Z::NichtGesendet;

    // A second try only for a message the server did not take.
    bool zweiter = false;
    const netz::Mailergebnis r =
        tausche(dienstweg::Belegmail, p.server, n, 2, [&](const netz::Mailergebnis& erster) {
            zweiter = true;
            meldeFehler(QStringLiteral(
                            "Fehler beim Versenden der Nachricht (2. Versuch wird nach 'ok' gestartet) \n") +
                        fehlertext(erster, p.server));
            WarteOhneEingaben(3);
        });
    if (r.ok()) return Z::Gesendet;
    if (r.stand == austausch::Sendestand::Ungewiss) {
        meldeUngewiss(r, p.server);
        return Z::Ungewiss;
    }
    // zweiter still false and no session means the only attempt never reached the server, so no
    // second try was made.
    if (!zweiter && !r.verbunden) {
        meldeFehler(
            QStringLiteral("Fehler beim Verbinden mit dem Mailserver. Womöglich keine Netzwerkverbindung "
                           "vorhanden oder Internetverbindung ausgefallen (3) \n") +
            fehlertext(r, p.server));
        return Z::NichtGesendet;
    }
    meldeFehler(QStringLiteral("Fehler beim Versenden der Nachricht (0) \n") + fehlertext(r, p.server));
    return Z::NichtGesendet;
}

// Chosen-connection road: a single try. Progress is set to 30 and 40 around building the text.
// With an unknown login method there is no password question and no connection, only the numbered
// failure.
Mailzustellung dokumentVerbindungswahl(const Belegmail& m) {
    using Z = Mailzustellung;
    Postausgang p = postausgang(Weg::Verbindungswahl);
    netz::Mailnachricht n;
    if (!p.fehler.isEmpty()) {
        hinweis(p.fehler);
        return Z::NichtGesendet;
    }
    if (!fuelleAdressen(n, false)) return Z::NichtGesendet;
    if (!p.verfahrenFehlt) frageKennwort(p.server);
    if (!kopiereArbeitsdatei(m)) return Z::NichtGesendet;
    n.anhaenge.push_back({m.kopie, m.dateiname});
    if (!fuelleAnlagen(n)) return Z::NichtGesendet;
    zeigeFortschritt(30);
    setzeHtml(n, m.html);
    zeigeFortschritt(40);
    const netz::Mailergebnis r =
        p.verfahrenFehlt ? ohneVerfahren() : tausche(dienstweg::Belegmail, p.server, n, 1);
    if (r.ok()) return Z::Gesendet;
    if (r.stand == austausch::Sendestand::Ungewiss) {
        meldeUngewiss(r, p.server);
        return Z::Ungewiss;
    }
    meldeMitNummer(QStringLiteral("Fehler beim Versenden der Nachricht (1):"),
                   QStringLiteral("Fehler beim Versenden der Nachricht (2):"), r, p.server);
    return Z::NichtGesendet;
}

// A draft needs no server. The working file is attached directly, without the copy in the data
// folder, the mail is built into bytes, and the file is written into the draft folder as "<base
// name>.eml" ("Entwurf.eml" when the name has no base) and opened. It succeeds only when opening
// works.
bool dokumentAlsEntwurf(const Belegmail& m) {
    netz::Mailnachricht n;
    n.entwurf = true;
    if (!fuelleAdressen(n, true)) return false;
    setzeHtml(n, m.html);
    n.anhaenge.push_back({m.arbeitsdatei, m.dateiname});
    QString fehler;
    const QByteArray bytes = netz::baueMail(n, &fehler);
    if (bytes.isEmpty()) {
        hinweis(fehler);
        return false;
    }
    // Address and document are customer data: the draft is the user's alone.
    MerkeDateiweg(dateiweg::Mailentwurf);
    const QString ordner = Entwurfsordner();
    QString name = QFileInfo(m.dateiname).completeBaseName();
    if (name.isEmpty()) name = QStringLiteral("Entwurf");
    const QString pfad = QDir(ordner).filePath(name + QStringLiteral(".eml"));
    // The folder is made private first, and the file is written only when that worked; either
    // reason is shown with the path.
    QString grund = systemdienste::privaterOrdner(ordner);
    if (grund.isEmpty()) grund = systemdienste::schreibePrivateDatei(dateiweg::Mailentwurf, pfad, bytes);
    if (!grund.isEmpty()) {
        hinweis(QStringLiteral("Der Entwurf \"%1\" konnte nicht geschrieben werden.\n%2")
                    .arg(QDir::toNativeSeparators(pfad), grund));
        return false;
    }
    if (!systemdienste::oeffne(pfad, systemdienste::Oeffnungsziel::Dokument)) {
        dialoge::meldung(
            QStringLiteral("Das E-Mail-Programm konnte nicht geöffnet werden.\nDer Entwurf liegt unter "
                           "\"%1\".")
                .arg(QDir::toNativeSeparators(pfad)),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, titel());
        return false;
    }
    return true;
}

}  // namespace

// The new callback is installed and the old one kept, and the destructor puts it back, so nested
// scopes restore in order.
Mailfortschritt::Mailfortschritt(std::function<void(int)> f)
    : vorher_(std::exchange(anzeige(), std::move(f))) {}

Mailfortschritt::~Mailfortschritt() {
    anzeige() = std::move(vorher_);
}

QString Entwurfsordner() {
    return systemdienste::eigenerTemporaererOrdner(QStringLiteral("Deduziz-Entwuerfe"));
}

// Any mode other than EmailMapi or EmailSmtp, and any road value other than 0 or 1, gives
// NichtGesendet with no message.
Mailzustellung SendeDokumentmail(const Belegmail& mail) {
    if (mail.modus == EmailMapi)
        return dokumentAlsEntwurf(mail) ? Mailzustellung::Gesendet : Mailzustellung::NichtGesendet;
    if (mail.modus != EmailSmtp) return Mailzustellung::NichtGesendet;
    const qint16 weg = zustand().Emailkonto.Bee_ativiert;
    if (weg == 0) return dokumentEinfach(mail);
    if (weg == 1) return dokumentVerbindungswahl(mail);
    return Mailzustellung::NichtGesendet;
}

// Test mail: no document copy is made, the body is the plain text inhalt, and the wait cursor is
// held for the rest of the call. Road values other than 0 or 1 return false before anything is
// shown.
bool SendeEmail() {
    const EmailkontoSatz& k = zustand().Emailkonto;
    if (k.Bee_ativiert != 0 && k.Bee_ativiert != 1) return false;
    ausgabe::Wartezeiger zeiger;
    const Weg weg = k.Bee_ativiert == 0 ? Weg::Einfach : Weg::Verbindungswahl;
    Postausgang p = postausgang(weg);
    netz::Mailnachricht n;
    if (!p.fehler.isEmpty()) {
        hinweis(p.fehler);
        return false;
    }
    if (!fuelleAdressen(n, false) || !fuelleAnlagen(n)) return false;
    n.text = zustand().AusgehendeEmail.inhalt;

    if (weg == Weg::Einfach) {
        frageKennwort(p.server);
        // A single try; the plain road reports success silently and on failure says whether a
        // session had been reached.
        const netz::Mailergebnis r = tausche(dienstweg::Testmail, p.server, n, 1);
        if (r.ok()) return true;
        if (r.stand == austausch::Sendestand::Ungewiss) {
            meldeUngewiss(r, p.server);
            return false;
        }
        meldeFehler((r.verbunden ? QStringLiteral("Fehler beim Versenden der Nachricht\n")
                                 : QStringLiteral("Fehler beim Verbinden mit dem Mailserver\n")) +
                    fehlertext(r, p.server));
        return false;
    }

    if (!p.verfahrenFehlt) frageKennwort(p.server);
    // The account as it will be used; the password only as whether one is set.
    meldeFehler(QStringLiteral("Postausgang: ") + k.smtp + QStringLiteral("\nAuthentifizierungsmodus: ") +
                QString::number(k.Bee_Authentication) + QStringLiteral("\nBenutzername: ") +
                k.smtpBenutzername + QStringLiteral("\nKennwort: ") +
                (k.smtpKennwort.isEmpty() ? QStringLiteral("(nicht gesetzt)") : QStringLiteral("********")) +
                QStringLiteral("\nPort: ") + QString::number(p.server.port) + QStringLiteral("\nSSL: ") +
                QString::number(k.Bee_SSL));
    const netz::Mailergebnis r =
        p.verfahrenFehlt ? ohneVerfahren() : tausche(dienstweg::Testmail, p.server, n, 1);
    // Only the chosen-connection road confirms a successful send in a dialog.
    if (r.ok()) {
        dialoge::meldung(QStringLiteral("Email wurde erfolgreich gesendet!"), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Information, titel());
        return true;
    }
    if (r.stand == austausch::Sendestand::Ungewiss) {
        meldeUngewiss(r, p.server);
        return false;
    }
    const QString kopf = QStringLiteral("Fehler beim Versenden der Nachricht:");
    meldeMitNummer(kopf, kopf, r, p.server);
    return false;
}
