#pragma once
// The article store: table `artikel` of the article file <-> GeladeneArtikel. Every operation opens its own
// connection and closes it before returning; failures throw datenbank::Fehler.

#include <QString>
#include <QStringList>

#include <functional>

#include "core/datensaetze.h"
#include "core/listenumfang.h"
#include "datastore/zeilenfilter.h"

struct ArtikelTabelle {
    static const Tabelle& tabelle();  // `artikel` of the article file
};
// Conditions, sort columns and limit over the columns of `artikel`.
class Artikelfilter : public Tabellenfilter<Artikelfilter> {
  public:
    Artikelfilter() : Tabellenfilter(Dateien::Artikel, u"artikel") {}
};

// Empties the whole of GeladeneArtikel (the working element 50000 included) and loads the rows of the filter.
// slot 0: the rows go to elements 1, 2, … in query order; AnzahlArtikel = the number of rows. The load stops
// at ArtikelLadeLimit (and at the filter's limit) and at the capacity of 49999 rows, never in the working
// element; reaching either sets ArtikelLadeLimitErreicht to 1, and the result then counts the rows the
// selection holds (Listenumfang::gekuerzt when more than were loaded).
// Any other slot: every row goes into that element in turn (the last one stays; none leaves it empty);
// AnzahlArtikel = slot - 1; the result is empty. The article file is created when missing.
Listenumfang LadeArtikel(const Artikelfilter& filter, qint32 slot);
// Every row of the filter in its order, handed over one at a time and kept nowhere; of each row only the
// named columns of `artikel` (none: all; a name that is none throws datenbank::Fehler), the other fields
// empty. No limit applies, neither the filter's nor ArtikelLadeLimit: what the register's quick keys, exports
// and prints read, however many articles there are. Nothing when the file is missing; throws
// datenbank::Fehler.
void LiesArtikel(const Artikelfilter& filter, const QStringList& spalten,
                 const std::function<void(const ArtikelSatz&)>& nimm);
// A list load of a few columns (the pick dialog's list): the rows, order, limits and slices of
// LadeArtikel(filter, 0), but of each row only the named columns of `artikel` (a name that is none throws
// datenbank::Fehler); the other fields of the elements stay empty. Such an element is an extract until
// LadeArtikelGanz loads it whole; SpeichereGeladeneArtikel refuses to write an extract back.
Listenumfang LadeArtikelauszug(const Artikelfilter& filter, const QStringList& spalten);
// Loads element `element` of the last extract whole from the row it was read from. False when that row is
// gone or holds another article number now (the element stays an extract); an element that is no extract
// (whole already, or not in the list) is left as it is (true).
bool LadeArtikelGanz(qint32 element);
// How many slices the last list load (slot 0) read at the same time: 1 for one statement. A large selection
// in the table's order (no sort, no index) is read in slices of the rowid range on threads of their own, in
// one state of the file; the rows come in the same order.
int ArtikelLadescheiben();
// The one article of a number into the working element 50000 (empty when no article has it).
void LadeArtikelNachNummer(const QString& artikelnummer);

// The two saves of the array; the caller chooses. Both write the elements 1 to 49999 and the working element
// 50000 whose artikelnummer is not "", in element order, in one transaction, and create a missing file.
//
// Replaces the whole table by the array: every article the array does not hold is gone afterwards (the
// imports, which fill the array themselves).
void SpeichereAlleArtikel();
// Writes back the articles of the last load: each filled element replaces the rows of the number it was
// loaded with (so a renamed article leaves no row under its old number) and the rows of the number it holds
// now; every other row of the table stays. The safe save after a filtered, limited or one-article load.
// Throws datenbank::Fehler and writes nothing while an element to be written is an extract
// (LadeArtikelauszug).
void SpeichereGeladeneArtikel();

// Writes one article as the row of its number (German comparison): a new row when none exists; the first row
// of the number is overwritten when `ueberschreiben`, otherwise nothing is written and the result is false
// (the number is taken). Check and write run in one transaction; creates a missing file first.
bool SpeichereArtikel(const ArtikelSatz& artikel, bool ueberschreiben);

// Writes an article being edited, stored so far under `bisherigeNummer` (empty for a new article): while it
// keeps that number (German comparison) its row is overwritten; under a number it did not hold, a new row is
// written when no row carries that number, and otherwise nothing is written and the result is false (the
// number is taken): a changed number never overwrites another article. The row under the old number stays.
// Check and write run in one transaction; creates a missing file first.
bool SpeichereBearbeitetenArtikel(const ArtikelSatz& artikel, const QString& bisherigeNummer);

// What the article editor loaded: the row as stored then and the row the editor would write had nothing been
// changed. With it, the save of the article's own row writes only what the editor changed, merged with the
// row as stored at that moment (core/satzabgleich.h): a price, mark or text changed elsewhere meanwhile
// stays, a field both changed refuses the save (Abgleichkonflikt, nothing written). The stock is never
// written as a total: the difference typed in the editor is booked onto the stored stock, with its journal
// row
// ("Bestandskorrektur"), in the same transaction.
// An article that no row holds under `bisherigeNummer` any more (deleted meanwhile by another workstation) is
// never written in silence: nothing is written and Inzwischengeloescht (datastore/aktion.h) says so. Storing
// it anew is the user's choice, a second call with `neuAnlegen`: a new row (false when another row holds its
// number by then) whose stock, for a stock article, is booked as a movement "Bestandskorrektur" with its
// journal row.
struct Artikelladestand {
    ArtikelSatz gespeichert;
    ArtikelSatz fenster;
};
inline const QString BewegungBestandskorrektur = QStringLiteral("Bestandskorrektur");
bool SpeichereBearbeitetenArtikel(const ArtikelSatz& artikel, const QString& bisherigeNummer,
                                  const Artikelladestand& stand, bool neuAnlegen = false);

// True when a row carries that number (German comparison, case ignored).
bool IstArtikelnummerVorhanden(const QString& artikelnummer);

// Deletes the first row of that number; nothing when the article file is missing. True when a row was
// deleted.
bool LoescheArtikel(const QString& artikelnummer);
// Sets infowert2 of the first row of that number to 0 (the foreign article becomes an own one).
void UebernehmeFremdartikel(const QString& artikelnummer);
// Deletes every row whose infowert2 equals the template's position.
void LoescheArtikelDerImportvorlage(qint16 vorlage);
// Toggles the mark infowert1 of the first row of that number: 1 becomes 0, anything else 1.
void WechsleArtikelmarkierung(const QString& artikelnummer);
