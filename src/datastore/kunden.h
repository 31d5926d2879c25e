#pragma once
// The customer store: table `kunden` of the customer file <-> GeladeneKunden. Every operation opens its own
// connection and closes it before returning; failures other than the one of LadeKunden's query throw
// datenbank::Fehler.

#include <QString>

#include <cstddef>
#include <functional>

#include "core/datensaetze.h"
#include "core/listenumfang.h"
#include "datastore/zeilenfilter.h"

struct KundenTabelle {
    static const Tabelle& tabelle();  // `kunden`
};
// Conditions, sort columns and limit over the columns of `kunden`.
class Kundenfilter : public Tabellenfilter<Kundenfilter> {
  public:
    Kundenfilter() : Tabellenfilter(Dateien::Kunden, u"kunden") {}
};

// The customer number that selects the filter mode of LadeKunden.
inline const QString KundenFilterModus = QStringLiteral("0000");

// Empties the whole of GeladeneKunden (working element 50000 included) and loads in one of three modes:
// - kundennummer "": the filter's rows into elements 1, 2, …; AnzahlKunden = the number of rows loaded. The
//   list holds at most 49999: the load stops before the working element, which it never writes, and counts
//   the rows it left; the result says how many matched (Listenumfang::gekuerzt when more than it holds);
// - kundennummer "0000": the filter's rows into element 50000 in turn, the last one stays;
// - any other number: the rows of that number into element 50000 (the filter is ignored).
// In the last two modes AnzahlKunden is 49999 and the result is empty. Creates the file when missing (in a
// reachable data folder). When the query fails, the message "Ausnahmefehler. …" shows, the array stays empty
// and AnzahlKunden is 0. A file that cannot be opened or created (damaged, the data folder gone) throws
// datenbank::Fehler before anything is emptied: every caller from a window catches it, says so and keeps what
// it shows.
Listenumfang LadeKunden(const Kundenfilter& filter, const QString& kundennummer);
// Every row of the filter in its order, handed over one at a time and kept nowhere: what exports, prints and
// the accounting export read, however many rows there are. Nothing when the file is missing; throws
// datenbank::Fehler.
void LiesKunden(const Kundenfilter& filter, const std::function<void(const KundeSatz&)>& nimm);
// The same with only the columns named read (the other fields stay empty): a reader of a few fields of every
// customer (the accounting export) does not pay for the other columns. Every row of the filter's conditions
// in its order (no row limit). An unknown column throws.
void LiesKunden(const Kundenfilter& filter, const QStringList& spalten,
                const std::function<void(const KundeSatz&)>& nimm);
// Appends one row for every element 1 to 50000 whose kundennummer is not "", with anlagedatum and
// letzteaenderung set to now; in one transaction; creates the file when missing.
void SpeichereAlleKunden();
// The proposed number of a new customer: the highest numeric customer number that is at least
// NummernkreisKunden, plus 1 ("100000" follows "99999"); NummernkreisKunden on an empty table; "" when no
// number qualifies. Nothing is reserved.
QString HoleNaechsteKundennummer();
// How the write of one customer ended.
enum class Kundenspeicherung {
    Gespeichert,
    NummerVergeben,  // another row holds the number: nothing was written
    Geloescht,       // the customer loaded was deleted meanwhile: nothing was written
};
// Writes the customer editor's row in one transaction. bestehend: the customer was loaded under `schluessel`;
// the first row of that number is changed; when no row holds it any more (deleted meanwhile) nothing is
// written (Geloescht): storing it anew is the caller's choice, a save with bestehend false. Otherwise the row
// is appended. Refused when a row other than the one changed holds satz.kundennummer (compared as the key
// column is: German, case ignored), so that no save ever lands on another customer's row, whichever
// workstation stored it; an empty number is not checked. kundennummer_UBL is left as it is. Creates the file
// when missing; throws datenbank::Fehler.
Kundenspeicherung SpeichereKunde(const KundeSatz& satz, const QString& schluessel, bool bestehend);
// What the customer editor loaded: the row as stored then and the row the editor would write had nothing been
// changed. With it, the save of a loaded customer writes only what the editor changed, merged with the row as
// stored at that moment (core/satzabgleich.h): an address or phone changed elsewhere meanwhile stays, the
// turnover is the sum of the customer's invoices and credit notes as stored at the save (read in the same
// transaction; the stored turnover when there is no documents file), and a field both changed refuses the
// save (Abgleichkonflikt, nothing written).
struct Kundenladestand {
    KundeSatz gespeichert;
    KundeSatz fenster;
};
Kundenspeicherung SpeichereKunde(const KundeSatz& satz, const QString& schluessel, bool bestehend,
                                 const Kundenladestand& stand);
// Whether a row holds the number other than the first row of `eigeneNummer` ("": any row counts).
bool IstKundennummerVergeben(const QString& nummer, const QString& eigeneNummer);
// Deletes the first row of that number; nothing when the file is missing. True when a row was deleted.
bool LoescheKunde(const QString& kundennummer);
// Write gesamtumsatz, or telefon, telefon2 and telefax, of the first row of that number (nothing when none).
void SetzeKundenumsatz(const QString& kundennummer, double umsatz);
// The same inside the caller's write transaction on a connection where the customer file is open under the
// schema name given.
void SetzeKundenumsatz(datenbank::Verbindung& v, QStringView kundendatei, const QString& kundennummer,
                       double umsatz);
class Aktion;
// Every customer's gesamtumsatz (suppliers keep theirs) as the sum of nettobetrag over his invoices and
// credit notes (art 1 or 3), customer numbers compared without regard to case, inside the caller's action
// over the customer file and (when it exists) the documents file: the documents are read under the action's
// write lock, so an invoice stored meanwhile is counted. Without the documents file every turnover is 0.
// `fortschritt` gets each customer in row order (its number in 1..n, n and the name "vorname nachname
// firma"). A customer one of whose nets is a word another program stored keeps his stored turnover, and the
// word is named in `ausgelassen`. Returns the number of customers.
std::size_t SetzeAlleKundenumsaetzeIn(
    Aktion& aktion,
    const std::function<void(std::size_t i, std::size_t n, const QString& name)>& fortschritt = {},
    QStringList* ausgelassen = nullptr);
void SetzeKundenTelefon(const QString& kundennummer, const QString& telefon, const QString& telefon2,
                        const QString& telefax);
