#pragma once
// The statistics list ListView2 of the company overview (ZeigeListView2): the loaded documents with date,
// kind, number, printed and e-mailed marks, customer, address, dunning level, the five amounts and the due
// date, and a closing totals row. In the open receivables the overdue documents are red.
//
// The content keeps what it shows: a later load of GeladeneAuftraege (the main list rebuilt on activation)
// leaves the rows as they were built, so the row actions read the texts the user saw.

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

#include "core/datensaetze.h"
#include "core/listenfeld.h"
#include "core/listenumfang.h"

// Columns of the list (0-based; the first holds the row's text).
namespace statistikliste {
enum Spalte {
    Id,
    Datum,
    Art,
    Belegnr,
    Gedruckt,
    Gemailt,
    Kunde,
    Adresse,
    Mahnstufe,
    Betrag,
    Netto,
    Rabatt,
    Abschlag,
    Erloes,
    Faellig,
    Spaltenzahl
};
}  // namespace statistikliste

std::vector<Listenspalte> Statistiklistenspalten();

// The "Mahnstufe" cell: empty at level 0, else the level, " [", the date of that level and "]".
QString Mahnstufentext(const ZavevozSatz& beleg);
// Whether a document of the open receivables is overdue today: a due date equal to the document date counts
// seven days later (payable at once), and a due date before today is overdue.
bool IstUeberfaellig(const ZavevozSatz& beleg, const QDate& heute);

class Statistikliste : public Listeninhalt {
  public:
    struct Summen {
        double betrag = 0, netto = 0, rabatt = 0, abschlag = 0, erloes = 0;
        QStringList ausgelassen;  // the words left out (KeineZahlHinweis), named in the totals row
    };
    // Elements 1..anzahl of GeladeneAuftraege, in array order; with offeneForderungen the overdue ones are
    // red and an element whose due date equals its document date gets its due date (in the array only) seven
    // days later, after its row took the stored date. `umfang`: a list that holds fewer documents than its
    // selection says in its totals row whose total it is (Summentext).
    Statistikliste(int anzahl, bool offeneForderungen, const QDate& heute, const Listenumfang& umfang = {});

    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return int(zeilen_.size()) + 1; }
    Listenzelle zelle(int zeile, int spalte) const override;
    const Summen& summen() const { return summen_; }

  private:
    struct Zeile {
        int element = 0;
        ZavevozSatz beleg;  // the fields shown, as loaded
        bool rot = false;
    };
    std::vector<Listenspalte> spalten_;
    std::vector<Zeile> zeilen_;
    Summen summen_;
    QString summentext_;
    QString grenzhinweis_;  // the notice of the cut list, in the tooltip of the totals row
};

// The words in the totals row of a cut list: "Summe der gezeigten 100 von 120 Belegen" ("" when not cut).
QString Summentext(const Listenumfang& umfang);
