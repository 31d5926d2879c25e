#pragma once
// The rules of issuing a cash receipt, apart from the dialog frm_Barbeleg: the amount check, the partial
// payment, and storing a receipt with its cash-book entry.

#include <QString>

#include <optional>

#include "core/datensaetze.h"
#include "core/datumzeit.h"
#include "datastore/aktion.h"

namespace barbeleg {

// The reference that selects the zero-receipt layout.
inline const QString Nullbelegreferenz = QStringLiteral("Nullbeleg/Monatsbeleg/Jahresbeleg");

// The hand-over of a zero, monthly or annual receipt to frm_Barbeleg: no document, amount 0, kind and number
// "-", the zero-receipt reference.
void BereiteNullbelegVor();

enum class Betragsfehler {
    Keiner,
    NichtNumerisch,      // letters, several commas, empty
    Uebersteigt,         // more than the open amount (to the cent)
    FalschesVorzeichen,  // a payment against a credit note or a refund against an invoice
    Bruchteil,           // a fraction of a cent ("0,004", "12,345"): receipts are whole cents
    KeinBetrag,          // 0 (only the zero receipt is of 0)
};

struct Betragspruefung {
    Betragsfehler fehler = Betragsfehler::Keiner;
    double betrag = 0;
    QString text;  // the text with a decimal point shown as ","
};

// Reads an amount typed into the amount box with the one reader of typed numbers (DeutscheZahl: "1.000" is
// 1000, "12.5" 12,5; the box then shows a decimal point as a comma). A valid amount is whole cents, not 0
// (but for the zero receipt, `nullbeleg`), has the sign of the open amount and no greater magnitude.
Betragspruefung PruefeBetrag(const QString& text, double offen, bool nullbeleg = false);

// The message for a refused amount (empty for Betragsfehler::Keiner).
QString Betragsmeldung(const Betragspruefung& p, double offen);

// Less than the open amount, compared by magnitude to the cent: a partial payment (or a partial refund).
bool IstTeilbetrag(double betrag, double offen);

// The remark of a partial payment: the remark, " | " when it is not empty, and "Teilbetrag (Zavevozssumme = "
// + the open amount + ")".
QString MitTeilbetragsvermerk(const QString& bemerkung, double offen);

// The open amount as the amount box shows it: two decimals, decimal comma, no thousands separator
// ("1234,50").
QString BetragImFeld(double betrag);

// Gross amount and amount paid are equal to the cent.
bool IstVollstaendigBezahlt(double bruttobetrag, double abschlag);

// Whether a receipt enters the cash book: the cash book is on ("KassenbuchAktiv" "1"), the amount is not 0
// and the payment kind is "Barzahlung".
bool GehtInsKassenbuch(const QString& zahlart, double betrag);

// The line a cash receipt adds to the history of the document it pays: CR LF, date and time, " Barbeleg
// erstellen: ", the kind, the amount ("#,##0.00"), " BelegNr.: " and the number, and " (remark)" with CR LF
// when there is a remark.
QString Historienzeile(const DatumZeit& zeitpunkt, const QString& zahlart, double betrag,
                       qint32 barbelegnummer, const QString& bemerkung);
// The line of the archive mark a fully paid invoice gets: CR LF, date and time, " Deduziz autom. archiviert:
// ".
QString Archivzeile(const DatumZeit& zeitpunkt);

// What the dialog loaded of the document it takes a payment for; the receipt is stored only while the
// document is stored so.
struct Belegstand {
    qint16 art = 0;
    qint16 aktiv = 0;
    double bruttobetrag = 0;
    double abschlag = 0;
    friend bool operator==(const Belegstand&, const Belegstand&) = default;
};
// The state of a loaded document; an amount stored as a word throws KeineZahlGespeichert naming it.
Belegstand BelegstandAus(const ZavevozSatz& b);
// What changed between the document as loaded and as stored now (nothing: deleted), as the user is told
// ("Die Rechnung RE-77 wurde inzwischen an einem anderen Arbeitsplatz bezahlt."); "" when nothing that the
// receipt depends on changed (amounts to the cent, the paid mark).
QString AenderungSeitDemLaden(const QString& auftragsnummer, const Belegstand& geladen,
                              const std::optional<Belegstand>& jetzt);
// A document with nothing left to take a payment for, as the user is told ("Die Rechnung RE-77 ist bereits
// bezahlt."): closed as paid, or paid in full to the cent; "" while an amount is open (a document of 0,00 is
// never paid this way).
QString BereitsBezahlt(const QString& auftragsnummer, const Belegstand& jetzt);
// The document as stored now; nothing when no row holds the number. Throws datenbank::Fehler.
std::optional<Belegstand> GespeicherterBelegstand(const QString& auftragsnummer);

// One receipt to store: its document ("-" for a zero, monthly or annual receipt), kind, amount, remark and
// user; archivieren: the document is fully paid with it and is to be marked paid (closed).
struct Barbelegangaben {
    QString auftragsnummer;
    QString zahlart;
    double betrag = 0;
    QString referenz;
    QString benutzer;
    bool archivieren = false;
    // The document as the dialog loaded it: stored otherwise now, nothing is stored (Inzwischengeaendert).
    std::optional<Belegstand> geladen;
    // With archivieren: the final stock booking of the document's stored positions (BucheBelegpositionenIn).
    bool lagerbuchung = false;
    // The fiscal function is on: the receipt is stored as one of a failed signature device (label
    // "Sicherheitseinrichtung ausgefallen", the service's host) until the reply overwrites it, so a receipt
    // cut off before its reply never looks signed.
    bool fiskal = false;
    QString fiskalRegister;
};

struct GespeicherterBarbeleg {
    qint32 barbelegnummer = 0;
    DatumZeit datum;                           // the receipt's time as stored, registered and printed
    std::optional<KassenbuchSatz> kassenbuch;  // the entry written, when the receipt entered the cash book
    int gebuchtePositionen = 0;                // positions booked by the final stock booking
    QString lagerwarnung;                      // low-stock names of that booking (each followed by CR LF)
};

// Stores a receipt whole before anything is registered or printed, as one action over every file it writes
// (one commit): the receipt in the receipt log (its number), the payment on the stored document (abschlag
// grows by the amount, the history gets its line; archivieren: aktiv 1, zahlart, zahldatum now and the
// archive line, with lagerbuchung the final stock booking of the positions still unbooked and their marks),
// and, when the receipt goes into the cash book, its entry ("BarbelegNr.: " + number, a payment in Zugang, a
// refund unchanged in Abgang, the balance built on the newest entry). The document's open amount and paid
// mark are read inside that transaction: a document paid, archived, changed or deleted since it was loaded
// (`geladen`) stores nothing and throws Inzwischengeaendert. A file that another workstation holds, or any
// other failure, stores nothing either (datenbank::Fehler).
GespeicherterBarbeleg SpeichereBarbeleg(const Barbelegangaben& angaben);

}  // namespace barbeleg
