/*
 * Builds the XML transactions for the fiscal register service, posts them, and reads the replies
 * into the shared program state (zustand()). Each registration runs laeuftSchon, then
 * beginneRegistrierung, then registriere. beginneRegistrierung clears the old fiscal values and
 * fixes the time stamp. registriere logs the message, sends it through SendeEFSTAAnfrage and picks
 * Code, Result, Link, Warning and Label out of the reply. Two file-level flags, held by Sperre
 * objects, keep a second exchange or registration from starting inside the waits of a running one.
 * The retry timings come from the one EFSTAZeiten object that efstaZeiten returns.
 */
#include "register/efsta.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <QXmlStreamReader>

#include "core/aufzaehlungen.h"
#include "core/datumzeit.h"
#include "core/dienstwege.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "platform/austausch.h"
#include "platform/dialoge.h"
#include "platform/netz.h"
#include "register/frm_efstaclient.h"
#include "register/registerhilfen.h"
#include "register/zavevoz_sicherheitseinrichtungausgefallen.h"

namespace {

// Tail of every zero-amount transaction: it starts with the quote that closes the caller's TN
// attribute, so each caller must end its text with "TN='" plus the number.
const QString nullzeile = QStringLiteral(
    "' T='0.00'><TaxA><Tax TaxG='D' Prc='0' Net='0.00' TAmt='0.00' Amt='0.00'/></TaxA></ESR></Tra>");

QString jetztUhrzeit() {
    return DatumZeit::jetzt().zeit().toString(QStringLiteral("HH:mm:ss"));
}

// Text goes to the top of the status window's log, so the newest entry stands first.
void logOben(const QString& text) {
    frm_EFSTAClient::instanz()->FuegeObenEin(text);
}

// Blanks only, as the service's replies are read.
QString ohneRandleerzeichen(const QString& text) {
    // Tabs and line breaks stay: "\n<a/> " becomes "\n<a/>".
    qsizetype anfang = 0, ende = text.size();
    while (anfang < ende && text[anfang] == u' ') ++anfang;
    while (ende > anfang && text[ende - 1] == u' ') --ende;
    return text.mid(anfang, ende - anfang);
}

}  // namespace

EFSTAZeiten& efstaZeiten() {
    // One object for the whole program, made on the first call; tests change its fields through
    // the returned reference.
    static EFSTAZeiten zeiten;
    return zeiten;
}

QUrl EFSTAAdresse(const QString& host, const QString& port, const QString& pfad) {
    return netz::httpAdresse(host, port, pfad);
}

QString EFSTAAdresstext(const QString& host, const QString& port, const QString& pfad) {
    const QUrl url = EFSTAAdresse(host, port, pfad);
    if (url.isValid()) return url.toString();
    return QStringLiteral("http://") + host + u':' + port + pfad;
}

// The values stand inside single-quoted attributes, so all five XML specials are replaced: "A&B's"
// becomes "A&amp;B&apos;s".
QString EFSTAAttribut(const QString& wert) {
    QString aus;
    aus.reserve(wert.size());
    for (const QChar c : wert) {
        switch (c.unicode()) {
            case u'&':
                aus += QStringLiteral("&amp;");
                break;
            case u'<':
                aus += QStringLiteral("&lt;");
                break;
            case u'>':
                aus += QStringLiteral("&gt;");
                break;
            case u'\'':
                aus += QStringLiteral("&apos;");
                break;
            case u'"':
                aus += QStringLiteral("&quot;");
                break;
            default:
                aus += c;
        }
    }
    return aus;
}

QString EFSTABetrag(double betrag) {
    double b = RundeKaufmaennisch(betrag, 2);
    // RundeKaufmaennisch(-0.004, 2) may give -0.0, which compares equal to 0; the assignment swaps
    // it for a plain zero so the text reads "0.00".
    if (b == 0) b = 0;  // no "-0.00"
    return QString::number(b, 'f', 2);
}

QString EFSTAZeitpunkt(const QDateTime& zeit) {
    // The quotes are part of the result, so callers write "D=" directly in front of it.
    return u'\'' + zeit.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'\'';
}

QString StartsignaturNachricht(const QDateTime& zeit, const QString& kassennummer) {
    // The number is "PSS" followed by the 14 digits of the time, so starts sent in different
    // seconds get different numbers; being letters and digits only, it needs no escaping.
    const QString tn = QStringLiteral("PSS") + zeit.toString(QStringLiteral("yyyyMMddHHmmss"));
    return QStringLiteral("<Tra><ESR D=") + EFSTAZeitpunkt(zeit) + QStringLiteral(" TT='") +
           EFSTAAttribut(kassennummer) + QStringLiteral("' TN='") + tn + nullzeile;
}

QString NullbelegNachricht(const QDateTime& zeit, const QString& kassennummer, const QString& tn) {
    return QStringLiteral("<Tra><ESR D=") + EFSTAZeitpunkt(zeit) + QStringLiteral(" TT='") +
           EFSTAAttribut(kassennummer) + QStringLiteral("' TN='") + EFSTAAttribut(tn) + nullzeile;
}

QString BarbelegNachricht(const QDateTime& zeit, const QString& kassennummer, const QString& tn,
                          double betrag) {
    // Formatted once and used for T, Net and Amt; with a 0.00 rate and a 0.00 tax amount, net and
    // gross are equal.
    const QString b = EFSTABetrag(betrag);
    return QStringLiteral("<Tra><ESR D=") + EFSTAZeitpunkt(zeit) + QStringLiteral(" TT='") +
           EFSTAAttribut(kassennummer) + QStringLiteral("' TN='") + EFSTAAttribut(tn) +
           QStringLiteral("' T='") + b + QStringLiteral("'><TaxA><Tax Prc='0.00' Net='") + b +
           QStringLiteral("' TAmt='0.00' Amt='") + b + QStringLiteral("'/></TaxA></ESR></Tra>");
}

QString KonfigurationstestNachricht(const QDateTime& zeit, const QString& kassennummer) {
    // "TN='0" is closed by the quote at the start of nullzeile; NF names the transaction as the
    // configuration test.
    return QStringLiteral("<Tra><ESR D=") + EFSTAZeitpunkt(zeit) + QStringLiteral(" TT='") +
           EFSTAAttribut(kassennummer) + QStringLiteral("' NF='Konfigurationstest' TN='0") + nullzeile;
}

namespace {

// Set while an exchange or a registration runs. Its waits take no user input; a call that still comes in
// (from a timer, or from the failure dialog of a registration) does not start a second one inside it.
bool austauschLaeuft = false;
bool registrierungLaeuft = false;

// Sets the flag when made and sets it to false when it goes out of scope, also when an exception
// leaves early. It does not restore an earlier value, so it must only be taken while the flag is
// false. It cannot be copied, so only one object clears the flag.
class Sperre {
  public:
    explicit Sperre(bool& flagge) : flagge_(flagge) { flagge_ = true; }
    ~Sperre() { flagge_ = false; }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

  private:
    bool& flagge_;
};

}  // namespace

EFSTAAustausch SendeEFSTAAnfrage(const QString& xml, const QString& host, const QString& port) {
    // Checked before the Sperre is taken, so the inner call leaves the running exchange's flag
    // set.
    if (austauschLaeuft) return {EFSTAErgebnis::Belegt, {}};
    const Sperre sperre(austauschLaeuft);
    const QUrl url = EFSTAAdresse(host, port, QStringLiteral("/register"));
    const QString adresse = EFSTAAdresstext(host, port, QStringLiteral("/register"));
    // Logs the step on top and shows step, error number and text separated by tabs.
    const auto fehler = [](const QString& schritt, int nummer, const QString& text, const QString& zusatz) {
        logOben(schritt + kasse::crlf);
        dialoge::meldung(QStringLiteral("Fehler: EFSTA_Request\n") + schritt + u'\t' +
                         QString::number(nummer) + u'\t' + text + zusatz);
    };
    if (!url.isValid()) {
        fehler(QStringLiteral("HTTP Open Post ") + adresse, 0,
               QStringLiteral("Ungültige Adresse des EFSTA Registers"), {});
        return {EFSTAErgebnis::Uebertragungsfehler, {}};
    }
    // Encoded once and reused by every try.
    const QByteArray inhalt = xml.toUtf8();
    netz::Antwort antwort;
    austausch::Regel regel;
    // The exchange makes 31 tries at most; the vorVersuch callback waits wartenZwischenVersuchen
    // without user input.
    regel.hoechstens = 31;
    regel.vorVersuch = [](int) { WarteOhneEingaben(efstaZeiten().wartenZwischenVersuchen); };
    const austausch::Verlauf verlauf =
        austausch::tausche(dienstweg::Fiskalregistrierung, regel, [&](int nr) -> austausch::Versuch {
            netz::Anfrageoptionen optionen;
            optionen.zeitlimitMs = efstaZeiten().antwortZeitlimitMs;
            antwort = netz::post(url, inhalt, QByteArrayLiteral("text/xml; charset=utf-8"), optionen);
            // Busy: the service took nothing and asks for the request again.
            if (antwort.ok()) return {austausch::Sendestand::Beantwortet, antwort.status == 420};
            if (antwort.fehler == netz::Fehlerart::Unerreichbar) return {antwort.stand, false};
            // Only a try that wrote nothing is repeated, and only up to try number 5, so six tries
            // at most; a request that was sent is never repeated.
            return {antwort.stand, antwort.stand == austausch::Sendestand::NichtGesendet && nr <= 5};
        });
    if (antwort.ok()) {
        // A refusal of the service (or of a proxy before it) is told with its own words (a busy service has
        // been asked again already); the reply is read as any other, so that nothing counts as signed that
        // the service did not sign.
        if (antwort.status >= 400 && antwort.status != 420) {
            QString antworttext = QString::fromUtf8(antwort.inhalt);
            // The service's own Warning element is preferred; without one, the generic text of the
            // body is shown.
            QString grund = LeseElementText(antworttext, QStringLiteral("Warning"));
            if (grund.isEmpty()) grund = netz::Antworttext(antwort.inhalt);
            dialoge::meldung(
                QStringLiteral("Der EFSTA Dienst an ") + adresse +
                    QStringLiteral(" hat die Anfrage abgelehnt (Status %1)").arg(antwort.status) +
                    (grund.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\n") + grund),
                dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("EFSTA Register"));
        }
        // The body is returned even for a refusal; registriere then finds no Code in it, so
        // nothing counts as signed.
        return {EFSTAErgebnis::Antwort, QString::fromUtf8(antwort.inhalt)};
    }
    if (antwort.fehler == netz::Fehlerart::Unerreichbar) {
        dialoge::meldung(QStringLiteral("Der EFSTA Dienst an ") + adresse +
                             QStringLiteral(" ist nicht erreichbar!\n\nKonfigurieren Sie den Register "
                                            "korrekt oder setzen Sie sich mit dem Support in Verbindung "
                                            "(kostenpflichtig)."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("EFSTA Register nicht gefunden!"));
        return {EFSTAErgebnis::Unerreichbar, {}};
    }
    const QString schritt = QStringLiteral("HTTP SEND");
    // The exchange judged that the request may have arrived, so it is reported, not repeated.
    if (verlauf.ungewiss()) {
        fehler(
            schritt, antwort.fehlernummer, antwort.fehlertext,
            QStringLiteral("\n\nDer EFSTA Dienst hat die Anfrage womöglich erhalten und registriert; seine "
                           "Antwort ist ausgeblieben. Sie wird nicht noch einmal gesendet, damit nichts "
                           "doppelt registriert wird. Ein Beleg bleibt als nicht signiert gespeichert "
                           "(\"Sicherheitseinrichtung ausgefallen\"); ob der Dienst ihn hält, zeigt seine "
                           "Seite ") +
                EFSTAAdresstext(host, port, QStringLiteral("/state")) + u'.');
        return {EFSTAErgebnis::Ungewiss, {}};
    }
    fehler(schritt, antwort.fehlernummer, antwort.fehlertext, {});
    return {EFSTAErgebnis::Uebertragungsfehler, {}};
}

QString EFSTA_Request(const QString& xml, const QString& host, const QString& port) {
    const EFSTAAustausch a = SendeEFSTAAnfrage(xml, host, port);
    // The unreachable message has already been shown by SendeEFSTAAnfrage; every other failure,
    // Belegt included, gives "".
    if (a.ergebnis == EFSTAErgebnis::Unerreichbar) BeendeProzess(1);
    return a.antwort;
}

namespace {

bool registriere(const QString& nachricht, EFSTAErgebnis* ergebnis) {
    const Sperre sperre(registrierungLaeuft);
    Programmzustand& z = zustand();
    // Stored before sending, so the state holds the message even when the transfer fails.
    z.FiskalSendestring = nachricht;
    frm_EFSTAClient* log = frm_EFSTAClient::instanz();
    // The log is emptied once its length passes 10000, before the new entries go in.
    if (log->LogLaenge() > 10000) log->SetzeLog({});
    // "a:" marks what was sent and "b:" what came back.
    logOben(jetztUhrzeit() + QStringLiteral("a: ") + z.FiskalSendestring + kasse::crlf + kasse::crlf);
    // An unreachable service does not end the program here: the caller has written the receipt already and
    // keeps it, unsigned.
    const EFSTAAustausch austausch = SendeEFSTAAnfrage(z.FiskalSendestring, z.EFSTAHost, z.EFSTAPort);
    if (ergebnis) *ergebnis = austausch.ergebnis;
    // After a failed transfer the reply is "", so all the values read below come out empty.
    z.FiskalAntwort = austausch.antwort;
    logOben(jetztUhrzeit() + QStringLiteral("b: ") + z.FiskalAntwort + kasse::crlf + kasse::crlf);

    z.FiskalCode = LeseXMLKnotenText(z.FiskalAntwort, QStringLiteral("/TraC/Fis/Code"));
    // LeseAttributWert and LeseElementText trim their argument in place, so from here on
    // FiskalAntwort holds the reply without surrounding blanks.
    z.FiskalResult = LeseAttributWert(z.FiskalAntwort, QStringLiteral("Result RC"));
    z.FiskalLink = LeseXMLKnotenText(z.FiskalAntwort, QStringLiteral("/TraC/Fis/Link"));
    // A code without a link still counts as signed; the fixed text fills the link so
    // IstSignierterBarbeleg finds one.
    if (!z.FiskalCode.isEmpty() && z.FiskalLink.isEmpty())
        z.FiskalLink = QStringLiteral("Beleg digital signiert");
    z.FiskalWarning = LeseElementText(z.FiskalAntwort, QStringLiteral("Warning"));
    z.FiskalQRText = z.FiskalCode;
    // A plain substring search anywhere in the reply. The dialog runs while registrierungLaeuft is
    // still set, so a registration started from it gets Belegt.
    if (z.FiskalAntwort.contains(SicherheitseinrichtungAusgefallen)) {
        z.FiskalLabel = SicherheitseinrichtungAusgefallen;
        Zavevoz_Sicherheitseinrichtungausgefallen::instanz()->exec();
    } else {
        z.FiskalLabel.clear();
    }
    // True for any reply, a refusal included; the caller judges signing from the values read
    // above.
    return austausch.ergebnis == EFSTAErgebnis::Antwort;
}

// Warning, Sendestring and Antwort are not cleared here because registriere overwrites them; an
// invalid zeit means now.
QDateTime beginneRegistrierung(const QDateTime& zeit = {}) {
    Programmzustand& z = zustand();
    z.FiskalCode.clear();
    z.FiskalResult.clear();
    z.FiskalLink.clear();
    z.FiskalLabel.clear();
    z.FiskalQRText.clear();
    const QDateTime jetzt = zeit.isValid() ? zeit : DatumZeit::jetzt().alsQDateTime();
    z.FiskalZeitstempel = EFSTAZeitpunkt(jetzt);
    return jetzt;
}

}  // namespace

namespace {

// The fiscal values belong to the registration running: nothing is sent, nothing changed.
bool laeuftSchon(EFSTAErgebnis* ergebnis) {
    // Either flag blocks, so an exchange started elsewhere (start signature, configuration) also
    // keeps beginneRegistrierung from clearing the values it is filling.
    if (!registrierungLaeuft && !austauschLaeuft) return false;
    if (ergebnis) *ergebnis = EFSTAErgebnis::Belegt;
    return true;
}

}  // namespace

bool RegistriereNullbeleg(const QString& tn, EFSTAErgebnis* ergebnis) {
    if (laeuftSchon(ergebnis)) return false;
    const QDateTime jetzt = beginneRegistrierung();
    return registriere(NullbelegNachricht(jetzt, zustand().EFSTAKassennummer, tn), ergebnis);
}

bool RegistriereBarbeleg(const QString& tn, double betrag, EFSTAErgebnis* ergebnis, const QDateTime& zeit) {
    if (laeuftSchon(ergebnis)) return false;
    const QDateTime jetzt = beginneRegistrierung(zeit);
    return registriere(BarbelegNachricht(jetzt, zustand().EFSTAKassennummer, tn, betrag), ergebnis);
}

bool IstGueltigerEFSTAHost(const QString& host) {
    const QString h = host.trimmed();
    if (h.isEmpty()) return false;
    // Digits and dots alone must be an IPv4 address ("999.1.1.1" is none).
    static const QRegularExpression nurZiffern(QStringLiteral("^[0-9.]+$"));
    if (nurZiffern.match(h).hasMatch()) {
        QHostAddress a;
        return a.setAddress(h) && a.protocol() == QAbstractSocket::IPv4Protocol && h.count(u'.') == 3;
    }
    // The rest is what an http address takes as its host, with no room for a scheme, port or path.
    if (h.contains(u'/') || h.contains(u'@') || h.contains(u'?') || h.contains(u'#')) return false;
    // The port "1" and the path "/" are valid, so only the host can make the address invalid.
    return EFSTAAdresse(h, QStringLiteral("1"), QStringLiteral("/")).isValid();
}

void SendeStartsignatur() {
    Programmzustand& z = zustand();
    // Each pass builds a new message, so it has a new time and a new PSS number; an unreachable
    // service ends the program inside EFSTA_Request.
    while (true) {
        const QString nachricht =
            StartsignaturNachricht(DatumZeit::jetzt().alsQDateTime(), z.EFSTAKassennummer);
        const QString antwort = EFSTA_Request(nachricht, z.EFSTAHost, z.EFSTAPort);
        logOben(QStringLiteral("Empfangen:") + kasse::crlf + antwort + kasse::crlf + kasse::crlf +
                QStringLiteral("Gesendet:") + kasse::crlf + nachricht + kasse::crlf + kasse::crlf);
        if (!antwort.contains(SicherheitseinrichtungAusgefallen)) return;
        // Reset before the dialog, so only the user's explicit choice in it leads to another pass.
        z.SignaturkarteErneutPruefen = Falsch;
        Zavevoz_Sicherheitseinrichtungausgefallen::instanz()->exec();
        if (z.SignaturkarteErneutPruefen != Wahr) return;
        WarteOhneEingaben(efstaZeiten().wartenVorNeuerStartsignatur);
    }
}

QString LeseXMLKnotenText(const QString& xml, const QString& pfad) {
    if (!pfad.startsWith(u'/')) return {};
    // The whole stack of open element names must equal the path, so "/TraC/Fis/Code" does not
    // match a Code element elsewhere.
    const QStringList gesucht = pfad.split(u'/', Qt::SkipEmptyParts);
    if (gesucht.isEmpty()) return {};
    QXmlStreamReader leser(xml);
    QStringList stapel;
    std::optional<QString> treffer;
    while (!leser.atEnd()) {
        const QXmlStreamReader::TokenType art = leser.readNext();
        if (art == QXmlStreamReader::DTD) return {};
        if (art == QXmlStreamReader::StartElement) {
            stapel << leser.qualifiedName().toString();
            if (!treffer && stapel == gesucht) {
                treffer = leser.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                // readElementText reads through the element's end tag, so no EndElement for it
                // arrives and the name is removed here.
                stapel.removeLast();
            }
        } else if (art == QXmlStreamReader::EndElement) {
            if (!stapel.isEmpty()) stapel.removeLast();
        }
    }
    // Reading continues to the end, so a reply broken after the match still gives "".
    if (leser.hasError()) return {};
    return treffer.value_or(QString());
}

QString LeseAttributWert(QString& text, const QString& key) {
    text = ohneRandleerzeichen(text);
    const QString muster = key + u'=';
    const qsizetype pos = text.indexOf(muster);
    if (pos < 0) return {};
    // The +1 skips the quote of either kind, but the end is searched as a double quote. For
    // `<Result RC="OK"/>` with key "Result RC", the start lands after the quote and the value is
    // "OK".
    const qsizetype anfang = pos + muster.size() + 1;  // behind the opening quote
    // When key= ends the text, the start lies past the end and nothing is read.
    if (anfang > text.size()) return {};
    const qsizetype ende = text.indexOf(u'"', anfang);
    if (ende < 0) return {};
    return text.mid(anfang, ende - anfang);
}

QString LeseElementText(QString& text, const QString& tag) {
    text = ohneRandleerzeichen(text);
    // Only a bare tag matches: "<Warning>x</Warning>" gives "x", but "<Warning a='1'>x</Warning>"
    // gives "".
    const QString auf = u'<' + tag + u'>';
    const qsizetype pos = text.indexOf(auf);
    if (pos < 0) return {};
    const qsizetype anfang = pos + auf.size();
    const qsizetype ende = text.indexOf(QStringLiteral("</") + tag + u'>', anfang);
    if (ende < 0) return {};
    return text.mid(anfang, ende - anfang);
}
