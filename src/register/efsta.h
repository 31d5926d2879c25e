#pragma once
// Client of the EFSTA fiscal register service: builds the XML transactions, posts them to
// "http://" + host + ":" + port + "/register", logs every exchange in the status window frm_EFSTAClient
// (newest on top) and reads the replies into the fiscal values of the shared state.

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

#include "core/fiskalantwort.h"

// Times of the exchange, changeable for tests.
struct EFSTAZeiten {
    double wartenZwischenVersuchen = 0.5;    // Warte units (a third of a second each)
    double wartenVorNeuerStartsignatur = 2;  // Warte units
    int antwortZeitlimitMs = 60000;          // one request, connection included
    int exportZeitlimitMs = 120000;  // the export of the data collection protocol: silence of the service
};
EFSTAZeiten& efstaZeiten();

// The address of a service path ("/register", "/config" ...), or an invalid QUrl when host or port are not
// valid.
QUrl EFSTAAdresse(const QString& host, const QString& port, const QString& pfad);
// The address as shown to the user: the valid address, else the parts joined as they are.
QString EFSTAAdresstext(const QString& host, const QString& port, const QString& pfad);

// Pieces of the transactions.
QString EFSTAAttribut(const QString& wert);     // attribute value escaped for single quotes
QString EFSTABetrag(double betrag);             // two decimals, "." as separator: "1234.50", "-5.00"
QString EFSTAZeitpunkt(const QDateTime& zeit);  // "'yyyy-MM-ddTHH:mm:ss'"
QString StartsignaturNachricht(const QDateTime& zeit, const QString& kassennummer);
QString NullbelegNachricht(const QDateTime& zeit, const QString& kassennummer, const QString& tn);
QString BarbelegNachricht(const QDateTime& zeit, const QString& kassennummer, const QString& tn,
                          double betrag);
QString KonfigurationstestNachricht(const QDateTime& zeit, const QString& kassennummer);

// How an exchange with the service ended.
enum class EFSTAErgebnis {
    Antwort,              // the service replied (any status; after 31 times "busy" the last reply)
    Uebertragungsfehler,  // no reply, and the request never reached the service (invalid address, broken
                          // off before anything was written, six times)
    Ungewiss,  // the request was sent and no whole reply came (the line dropped, the service fell silent):
               // the service may hold it; it is not sent again
    Unerreichbar,  // nothing answers at the address
    Belegt,        // another exchange is still running (a call from inside its wait); nothing sent
};
struct EFSTAAustausch {
    EFSTAErgebnis ergebnis = EFSTAErgebnis::Uebertragungsfehler;
    QString antwort;  // the reply body; "" without a reply
};

// Posts the transaction through the one exchange (platform/austausch.h) and returns the reply body. A busy
// service (status 420) is asked again, at most 31 requests in all; a try that broke off before anything of
// the request was written is made again while the count of requests is at most 5. A request that was sent and
// got no whole reply (the line dropped before or in the reply, the service fell silent) is never sent again:
// the service may have registered it; the user is told so. Other failures are logged, shown ("Fehler:
// EFSTA_Request") and give no reply. When nothing answers at the
// address, "EFSTA Register nicht gefunden!" is shown. While it waits, the windows are painted but take no
// user input, so no second exchange starts inside this one; a call that comes anyway (from a timer) sends
// nothing.
EFSTAAustausch SendeEFSTAAnfrage(const QString& xml, const QString& host, const QString& port);
// As SendeEFSTAAnfrage, returning the reply body ("" without one), but an unreachable service ends the
// program after its message.
QString EFSTA_Request(const QString& xml, const QString& host, const QString& port);

// Registrations: build the transaction, send it, log both, read the reply into FiskalCode, FiskalResult,
// FiskalLink, FiskalWarning, FiskalLabel, FiskalQRText, FiskalSendestring and FiskalAntwort; a reply
// reporting the failed signature device shows Zavevoz_Sicherheitseinrichtungausgefallen. True when the
// service replied (signed, the device-failure reply or any other reply, read as it is). Every failure of the
// transfer gives False ("not registered") with empty values; an unreachable service is reported but does not
// end the program. A registration called while another one runs returns False and changes no value: the
// fiscal values then belong to the one running (ergebnis Belegt), and the caller must not take them.
bool RegistriereNullbeleg(const QString& tn, EFSTAErgebnis* ergebnis = nullptr);
// A cash receipt is registered with its stored time (`zeit`; now when not given), so that the service signs
// the time the receipt log holds and the receipt prints.
bool RegistriereBarbeleg(const QString& tn, double betrag, EFSTAErgebnis* ergebnis = nullptr,
                         const QDateTime& zeit = {});

// The start signature of the program start: sends the start transaction, logs the exchange, and while the
// reply reports the failed signature device and the user asks to check the card again, sends it again with a
// new time stamp.
void SendeStartsignatur();

// A host the service can be reached at: an IPv4 or IPv6 address or a host name, without scheme, port or path
// (blanks around it do not count).
bool IstGueltigerEFSTAHost(const QString& host);

// Text of the first element at the absolute path ("/TraC/Fis/Code"); "" when the text is not well-formed
// XML (a document type declaration counts as not well-formed) or the element is missing.
QString LeseXMLKnotenText(const QString& xml, const QString& pfad);
// Trims blanks from text (in place), then reads the value behind key + "=" up to the next double quote.
QString LeseAttributWert(QString& text, const QString& key);
// Trims blanks from text (in place), then reads what stands between "<tag>" and the next "</tag>".
QString LeseElementText(QString& text, const QString& tag);
