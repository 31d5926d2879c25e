#pragma once
// Documents and their positions in "Zavevoz_Zavevoz.mdb": loading into GeladeneAuftraege / Positionen and
// saving the working document (element 100000) with its positions.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "core/listenumfang.h"
#include "core/satzliste.h"
#include "datastore/belegfilter.h"
#include "platform/datenbank.h"

namespace satzzugriff {
template <class S>
class Satzleser;
}

// What the main window shows while it loads its document list. The row limit "maxlist" applies only with the
// year box on "alle", the sort box on "Zavevozsdatum" and the statistics panel hidden; other callers pass
// nothing and always get every row.
struct Listenfenster {
    QString jahr;        // text shown in the year box
    QString sortierung;  // text shown in the sort box
    bool statistikSichtbar = false;
};

// With a number: that document into element 100000 (AnzahlAuftraege 100000, or 99999 when it is not
// stored); the filter is only remembered. Without a number: the documents the filter selects into elements
// 1.., AnzahlAuftraege = their number. The list holds at most 99999: the load stops before the working
// element, which it never writes, and counts the rows it left; the result says how many matched
// (Listenumfang::gekuerzt when more than it holds; empty for a load by number). Either way the whole array is
// emptied first, LetzteZavevozsabfrage holds the filter as passed, the three position sums become 0 and
// EnglischerBeleg is set. When the row limit cuts the list, the filter's sort turns descending (the caller's
// object), and the newest rows come back in ascending order of ZavevozslisteSortierfeld. Creates a missing
// file first. Throws datenbank::Fehler.
Listenumfang LadeAuftraege(Belegfilter& filter, const QString& auftragsnummer,
                           const Listenfenster& fenster = {});

// The row limit of the document list, setting "maxlist" read as a typed whole number ("1.000" is 1000,
// "5000,0" 5000); 0 (no limit) when it is missing, empty or 0, and when it is no whole number from 0 on,
// which is told.
qint32 Beleglistenlimit();

// What LadeAuftraege reads for a list of documents, for the row limit in force (0: none) and the list's sort
// field: the selection read in its order (Zeilenfolge), and whether the rows come in the table's order and
// are sorted afterwards by the filter's order, or are the newest rows of the filter's order sorted
// afterwards by the list's sort field (ascending). With a limit the filter's sort turns descending, as
// LadeAuftraege says.
struct Beleglistenanweisung {
    Belegfilter auswahl;
    bool imSpeicherSortieren = false;
    std::optional<Zeilenfilter::Sortierung> danach{};
};
Beleglistenanweisung BeleglistenAnweisung(Belegfilter& filter, qint32 zeilenlimit,
                                          const QString& sortierfeld);
Listenumfang LadeAuftraege(Belegfilter&& filter, const QString& auftragsnummer,
                           const Listenfenster& fenster = {});
// Every document the filter selects, in its order, handed over one at a time and kept nowhere, its amounts as
// LadeAuftraege reads them (a row whose totals hold fractions of a cent takes those of its positions): what
// exports, prints and the accounting export read, however many rows there are. No row limit applies. Nothing
// when the file is missing; throws datenbank::Fehler.
void LiesAuftraege(const Belegfilter& filter, const std::function<void(const ZavevozSatz&)>& nimm);
// How many documents the filter's conditions select (its sort and limit do not count); 0 when the file is
// missing. Throws datenbank::Fehler.
qint64 ZaehleAuftraege(const Belegfilter& filter);

// The positions of the document in the order of dbPosition into Positionen 1.., with AnzahlPositionen and the
// three position sums (article positions sold below their list price). A document holds at most 2000: the
// rows beyond are counted (Listenumfang::gekuerzt), and no window edits or outputs such a document
// (PositionsgrenzeText). Does not create the file.
Listenumfang LadeZavevozsPositionen(const QString& auftragsnummer);
// The same for the rows of a selection over the positions table (an empty one: the positions of the number).
Listenumfang LadeZavevozsPositionen(const QString& auftragsnummer, const Belegfilter& abfrage);
// The message of a stored document with more positions than a document holds.
QString PositionsgrenzeText(const QString& auftragsnummer, const Listenumfang& umfang);

// Writes the working document's row (overwrites the first row of the number or appends one) and replaces the
// number's positions by the filled slots 1..2000 of Positionen (menge <> 0), all in one transaction; sets the
// three position sums. Creates a missing file first.
void SpeichereZavevoz(const QString& auftragsnummer);
// The sums of the article positions sold below their list price (normalpreis above preis), in cents: each
// line exact before its one rounding (core/exaktebetraege.h), so that the discount granted is what the list
// lines and the lines that count differ by.
struct Positionswerte {
    qint64 listenwert = 0;    // Σ normalpreis × menge, each line to the cent
    qint64 verkaufswert = 0;  // Σ preis × menge, each line to the cent
    // The first list price, price or quantity that is a word: left out of the sums.
    std::optional<KeineZahlStelle> keineZahl;
};
// What SpeichereZavevoz writes, inside the caller's write transaction on a connection whose main file is
// "Zavevoz_Zavevoz.mdb" (other files may be attached); the shared state is not touched. The totals are stored
// to the cent and every position with the document's date (auftragsdatum). Returns the sums for
// UebernimmPositionswerte once the transaction is committed.
Positionswerte SchreibeZavevoz(datenbank::Verbindung& v, const QString& auftragsnummer);
// The three position sums of the shared state from a save's sums.
void UebernimmPositionswerte(const Positionswerte& w);
// On such a connection: whether a document row has the number.
bool IstBelegVorhanden(datenbank::Verbindung& v, const QString& auftragsnummer);
// On such a connection: the first row of the number, and the number's positions in the order of dbPosition
// (as LadeZavevozsPositionen loads them); the shared state is not touched. A row whose totals hold fractions
// of a cent (or a text that is no number) is read with the amounts of its positions, as every output prints
// them; the row stays as it is.
std::optional<ZavevozSatz> LiesZavevoz(datenbank::Verbindung& v, const QString& auftragsnummer);
std::vector<PositionSatz> LiesZavevozsPositionen(datenbank::Verbindung& v, const QString& auftragsnummer);
// The first row of the number, and its positions, over a connection of their own; nothing when no row (or no
// file) has it.
std::optional<ZavevozSatz> LiesZavevoz(const QString& auftragsnummer);
std::vector<PositionSatz> LiesZavevozsPositionen(const QString& auftragsnummer);
// On such a connection: the customer's turnover, the sum of nettobetrag over his invoices and credit notes
// (art 1 or 3; credit notes are stored negative) in row order, each as the amount reader reads it; nothing
// when a net is a word another program stored (the stored turnover then stays as it is).
std::optional<double> Kundenumsatz(datenbank::Verbindung& v, const QString& kundennummer);

// The one amount reader of a statement written by hand over the documents table (statistics, turnover): the
// statement selects Belegbetragsspalten among its columns, and `lies` gives the amounts of the row it stands
// on as LadeAuftraege and LiesZavevoz read them, so that every output, payment, list and sum takes one
// amount (a row written with totals in fractions of a cent: the amounts of its positions in its display
// mode, a header alone its totals to the cent). Reads the positions on the statement's connection, writes
// nothing.
inline const QString Belegbetragsspalten = QStringLiteral(
    "auftragsnummer, art, rabatt, steuerbar, nettobetrag, bruttobetrag, erloes, bruttoanzeige");
class Belegbetragsleser {
  public:
    Belegbetragsleser(datenbank::Verbindung& v, const datenbank::Abfrage& a);
    ~Belegbetragsleser();
    Belegbetragsleser(const Belegbetragsleser&) = delete;
    Belegbetragsleser& operator=(const Belegbetragsleser&) = delete;
    // As every output takes them; a stored word stays the word (a sum leaves it out and names it).
    struct Betraege {
        GespeicherteZahl netto;   // nettobetrag
        GespeicherteZahl brutto;  // bruttobetrag
        GespeicherteZahl erloes;
        QString auftragsnummer;
    };
    Betraege lies(const datenbank::Abfrage& a);
    // The row as a document with the columns the statement selects, its amounts as lies() gives them.
    ZavevozSatz liesBeleg(const datenbank::Abfrage& a);

  private:
    datenbank::Verbindung& v_;
    std::unique_ptr<satzzugriff::Satzleser<ZavevozSatz>> leser_;
    std::unique_ptr<Satzliste<PositionSatz, 2000>> positionen_;
};

// Replaces the number's positions by the filled slots, in one transaction; the header row and the sums stay.
// Each position carries the date of its stored document. The file must exist.
void SpeichereZavevozsPositionen(const QString& auftragsnummer);

namespace belegspeicher {
enum class Schritt {
    KopfGeschrieben,          // the document row is written
    AltePositionenGeloescht,  // the stored positions are deleted, the new ones not yet written
};
// Called inside the save transaction after each step (for tests); an exception thrown there undoes the save.
void setzeHaken(std::function<void(Schritt)> haken);
}  // namespace belegspeicher
