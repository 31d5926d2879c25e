#pragma once
// The customer list of the main window as plain functions: the selection the search box, the supplier filter
// and the sort box make, the columns, the rows (the customer number as each row's text) and the detail pane's
// columns for the selected customer's documents. The window reads its controls, calls these and shows the
// result.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

#include "core/aufzaehlungen.h"
#include "core/listenfeld.h"
#include "datastore/kunden.h"

// What the controls above the list say.
struct Kundenauswahl {
    QString suchtext;          // search box, as typed; searched from 3 characters on
    qint16 filter = Standard;  // Alternativ: suppliers only
    QString sortierung;        // text of the sort box
    qint16 absteigend = 0;     // 1: descending
};

// The entries of the sort box in the customer view (an empty one first).
QStringList Kundensortierung();
// The sort-box text for the caption of a clicked column ("PG" → "Preisgruppe"); "" for any other caption.
QString KundensortierfeldFuer(const QString& beschriftung);

// The customers the list shows: a search in 21 columns of the invoice and delivery address, the suppliers
// only, and the sort. A sort text that names no column sorts nothing.
Kundenfilter KundenfilterFuer(const Kundenauswahl& auswahl);

// The 14 columns "KdNr." … "Umsatz" for a list `listenbreite` twips wide; with the cost switch "Umsatz" is
// hidden and stays empty.
std::vector<Listenspalte> Kundenlistenspalten(int listenbreite, bool kostenAusblenden);

// The loaded customers (elements 1 … AnzahlKunden of GeladeneKunden) as list rows. The texts are taken when
// the list is built, so that a later load of one customer into the array leaves the list as it was.
class Kundenlisteninhalt : public Listeninhalt {
  public:
    Kundenlisteninhalt(int listenbreite, bool kostenAusblenden);

    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return int(zeilen_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override;

    struct Zeile {
        QString kundennummer, firma, zusatz, nachname, vorname, postleitzahl, ort, strasse, uid, telefon,
            email, zahlart;
        qint16 preisgruppe = 0;
        GespeicherteZahl umsatz;
    };
    static Zeile zeileAus(const KundeSatz& k);
    static Listenzelle zelle(const Zeile& k, int spalte, bool kostenAusblenden);

  private:
    std::vector<Listenspalte> spalten_;
    std::vector<Zeile> zeilen_;
    bool kostenAusblenden_;
};

// Every customer the filter selects, read from the file (however many), as the texts of the list's 14
// columns: what the list print and the CSV export take when the list is cut. Throws datenbank::Fehler.
std::vector<QStringList> Kundenlistenzeilen(const Kundenfilter& filter, bool kostenAusblenden);

// Columns of the detail pane in the customer view: the selected customer's documents; with the cost switch
// "Erlös" is hidden (its cells stay empty then).
std::vector<Listenspalte> Kundenbelegspalten(bool kostenAusblenden);
