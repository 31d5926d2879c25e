#pragma once
// The searches of the article and customer pick dialogs as plain functions: the selection built from the
// dialog's choices, the sort column taken over from the shared sort state, the product-group entries and the
// rows of the article list with their group header rows.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "datastore/artikel.h"
#include "datastore/kunden.h"

namespace artikelsuche {

// The search of Zavevoz_ArtikelS.
struct Suche {
    QString text;                  // used from three characters on
    QString warengruppe;           // code of the chosen group, "" = all groups (matched as contained text)
    bool fremdeZeigen = false;     // also supplier articles (infowert2 <> 0)
    bool nurLagerartikel = false;  // lagerartikel = 1
    QString sortierfeld;           // a column of `artikel` ("" or "sortiert nach" = load order)
    bool absteigend = false;
};
Artikelfilter Filter(const Suche& suche);
// The columns of `artikel` the list shows (LadeArtikelauszug reads only these).
const QStringList& Listenspalten();

// The sort column for a caption of the shared sort state: the article list's captions map to their columns
// ("WG" to "Warengruppe"); nothing for any other caption (the dialog keeps its column).
std::optional<QString> Sortierfeld(QStringView sortierspalte);

// Entries of the product-group list: "" first, then "<name>" + 60 blanks + "<code>" for each named group of
// GeladeneWarengruppen; groups whose name starts with "FREMD" only with fremdeZeigen.
QStringList Warengruppeneintraege(bool fremdeZeigen);
// The code of an entry: its last four characters without surrounding blanks.
QString WarengruppeAusEintrag(QStringView eintrag);
// The name of the first group with that code; "" when none has it.
QString Warengruppenname(QStringView code);

// The rows of the list over elements 1..AnzahlArtikel: the element's number, or, sorted by group, minus the
// element's number for the header row that stands before the first article of each run of one group.
std::vector<qint32> Zeilen(bool mitGruppenkoepfen);

}  // namespace artikelsuche

namespace kundensuche {

// The columns searched for the text, in the order the dialog names them.
const QStringList& Suchspalten();

// The search of Zavevoz_KundenS.
Kundenfilter Filter(const QString& text, bool nurLieferanten, const QString& sortierfeld, bool absteigend);

// The sort column for a caption of the shared sort state: the customer list's captions map to their columns
// ("Name" to "Nachname"), any other caption to ""; nothing for an empty caption (the dialog keeps its text).
std::optional<QString> Sortierfeld(QStringView sortierspalte);

}  // namespace kundensuche

// Keeps the working element of a record array (element 50000 of GeladeneArtikel or GeladeneKunden) while a
// search loads the array, and puts it back: it belongs to an editor that may be open behind the dialog.
template <class Liste>
class Arbeitselementsicherung {
  public:
    explicit Arbeitselementsicherung(Liste& liste) : liste_(liste), satz_(liste[Liste::arbeitselement]) {}
    ~Arbeitselementsicherung() { liste_[Liste::arbeitselement] = std::move(satz_); }
    Arbeitselementsicherung(const Arbeitselementsicherung&) = delete;
    Arbeitselementsicherung& operator=(const Arbeitselementsicherung&) = delete;

  private:
    Liste& liste_;
    std::remove_reference_t<decltype(std::declval<Liste&>()[0])> satz_;
};

// The main window's switch "Einkaufspreise, Händlerpreise und Erlöse ausblenden" as it stands: the setting
// "stealth" it keeps is "1", or the employee mode is on (which always ticks it).
bool EinkaufspreiseAusgeblendet();

// The file of picture n of an article in the web folder of the data folder (artikelbild::Bildname: the number
// as a file name, escaped where it holds characters no file name holds). The folder is found without regard
// to case.
QString Artikelbild(const QString& artikelnummer, int n);
