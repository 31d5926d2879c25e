#pragma once
// The receipt log: every cash receipt (also every zero, monthly and annual receipt) is one row of
// `Kommunikation` in "Zavevoz_Fiscal.mdb". The row's number is the receipt number, given by the database when
// the row is appended (unique across the workstations of one data folder, never used twice); the row keeps
// the fiscal service's reply to the receipt's registration.

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

#include "core/datumzeit.h"
#include "core/satzfelder.h"

namespace datenbank {
class Verbindung;
}

// One cash receipt, a row of `Kommunikation`. The reply columns stay NULL (read as "") until
// SpeichereFiskalAntwort writes them; they stay so when the fiscal function is off.
struct KommunikationSatz {
    qint32 barbelegnummer = 0;
    QString auftragsnummer;  // "-" for a zero, monthly or annual receipt
    DatumZeit datum;
    QString zahlart;  // "-" for a zero receipt
    GespeicherteZahl betrag = 0;
    QString belegzusatztext;
    QString EFSTA_Register;  // host of the service, not the register number
    QString EFSTA_Sendstring;
    QString EFSTA_Warning;
    QString EFSTA_Result;
    QString EFSTA_Link;
    QString EFSTA_Code;
    QString EFSTA_Label;

    KeineZahl keineZahl{};  // numbers found as a text that is no number

    friend bool operator==(const KommunikationSatz&, const KommunikationSatz&) = default;
};

template <>
const std::vector<Satzfeld<KommunikationSatz>>& Satzfelder<KommunikationSatz>();

// Appends a receipt dated now and returns its number. Creates a missing file. Throws datenbank::Fehler (a
// file that another workstation holds longer than the database wait: Fehlerart::Gesperrt); then nothing is
// written.
qint32 NeuerBarbeleg(const QString& auftragsnummer, const QString& zahlart, double betrag,
                     const QString& belegzusatztext);
// A receipt as given (its number aside) on a connection with the receipt log under `schema` ("main" for its
// own), inside the caller's action; returns its number.
qint32 NeuerBarbeleg(datenbank::Verbindung& v, QStringView schema, const KommunikationSatz& beleg);

// Writes the seven reply columns of the receipt from BarbelegRegister, BarbelegSendestring, BarbelegWarning,
// BarbelegResult, BarbelegLink, BarbelegCode and BarbelegLabel. Throws datenbank::Fehler, also when no
// receipt has that number.
void SpeichereFiskalAntwort(qint32 barbelegnummer);

// One receipt of the log; nothing when the file or the number does not exist. Throws datenbank::Fehler when
// the file cannot be read.
std::optional<KommunikationSatz> LeseBarbeleg(qint32 barbelegnummer);

// The receipts of a period, newest first: zeitraum "dd.mm.yyyy" a day, "mm.yyyy" a month, "yyyy" a year, ""
// every receipt. Nothing when the file does not exist. Throws datenbank::Fehler when the file cannot be read.
std::vector<KommunikationSatz> LadeBarbelege(const QString& zeitraum);

// Number, document and amount of every receipt, in the order they were taken (the other columns empty): what
// the documents' payments are reckoned from. Nothing when the file does not exist. Throws datenbank::Fehler
// when the file cannot be read.
std::vector<KommunikationSatz> LadeBarbelegbetraege();

// A signed receipt: a link, and a label other than the failed signature device.
bool IstSignierterBarbeleg(const KommunikationSatz& s);
