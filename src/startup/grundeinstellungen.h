#pragma once
// The rules behind the basic settings window (Zavevoz_Grundeinstellungen): reading typed numbers, the rows of
// its four lists, the element a new list entry takes, the VAT and list-limit texts, the placeholder document
// of the template designer, the administrator password and the data reset.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

#include "core/abbruchstand.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"

// Prefix and suffix of a number range without the characters "/", "\", ",", ";", "&", "*" and "%".
QString BereinigeNummernteil(const QString& text);

// A number typed with the German comma (DeutscheZahl), rounded to a whole number with halves to the even
// one ("12,5" 12, "12,6" 13); nothing for a text that is no number or a value beyond the range.
std::optional<qint32> GanzeZahl32(QStringView text);
std::optional<qint16> GanzeZahl16(QStringView text);

// A VAT rate typed with the German comma: a number from 0 to 100; nothing otherwise.
std::optional<double> Steuersatz(QStringView text);

// The document-list limit as stored: a whole number above 0 ("5.000" gives "5000"), else "".
QString MaxlistText(const QString& eingabe);

// One list of the window: the rows to show and the element index behind each row ("id").
struct Listenzeilen {
    std::shared_ptr<Tabelleninhalt> inhalt;
    std::vector<int> ids;
};

// The rows of the four lists from the tables in memory: every element with a name (the number ranges 1 to
// 100, the other lists every stored row), in index order, then (not for the number ranges, which are neither
// added nor removed here) a blank row for a new entry. The new row carries the first element without a name,
// so a new entry never overwrites one further down. The first column "id" (hidden) holds the element index.
Listenzeilen Nummernkreiszeilen();
Listenzeilen Nebenleistungszeilen();
Listenzeilen Zahlungsbedingungszeilen();
Listenzeilen Textbausteinzeilen();

// The administrator password, setting "pwd": stored as a salted hash, never as the password itself.
// Whether a password is set.
bool IstAdminpasswortGesetzt();
// Whether the typed text is the stored password (letter case counts).
bool PasstAdminpasswort(const QString& eingabe);
// Stores the hash of a new password, or "" to remove it. Throws std::runtime_error when the store refuses.
void SetzeAdminpasswort(const QString& passwort);

// The data reset: deletes every record of the order files ("Zavevoz_Zavevoz.mdb", "Zavevoz_Bestellung.mdb")
// and, for the total reset, also of "Zavevoz_Kunden.mdb" and "Zavevoz_Artikel.mdb" (its product groups stay),
// all in one action under the files' write lock: the files stay where they are, so another workstation that
// works on them meanwhile waits and then writes into the emptied files, never into a file no longer there.
// When another workstation holds one of them longer than the database wait, none is emptied. A file that is
// not there has nothing to delete; one that is no database (damaged) is deleted with its journal. The records
// loaded from an emptied file are dropped from memory. Returns the names of the files whose records are still
// there (held by another workstation, or a folder in a file's place). Throws datenbank::Fehler when a file
// cannot be written (a full disk, no write permission): nothing is emptied then.
enum class Datenreset { NurBuchungen, Komplett };
QStringList LoescheDatenbestand(Datenreset art);

// What the window changes in memory and only "Speichern" writes: the four global tables with the counters as
// read, the global row (customer and article number ranges, default texts, clerks), the stock booking, the
// quick links and icons, and (with `mitKonto`) the mail account. Kept in the window's cancel stand
// (core/abbruchstand.h) when the window has loaded the stored state; "Abbrechen", Escape and the close box
// put it back, so that no later save of the global data by another window writes a cancelled edit and no mail
// goes out with a cancelled account.
void MerkeGrundeinstellungen(Abbruchstand& stand, bool mitKonto = true);
