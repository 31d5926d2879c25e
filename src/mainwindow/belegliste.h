#pragma once
// The document list of the main window as plain functions: the selection the filter controls make, the rows
// with their texts and colours by document state, the totals rows and the texts of the status bar. The window
// reads its controls, calls these and shows the result.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

#include "core/aufzaehlungen.h"
#include "core/datensaetze.h"
#include "core/listenfeld.h"
#include "core/listenumfang.h"
#include "datastore/belegfilter.h"

// What the controls above the list say.
struct Belegauswahl {
    QString suchtext;                       // search box, as typed
    qint16 filter = Standard;               // Standard: open documents only; Alternativ: all
    std::optional<qint16> belegart;         // kind chosen in the kind box; nothing: "Alle Aufträge"
    QString jahr = QStringLiteral("alle");  // text of the year box
    qint16 altBelegeZeigen = 0;             // 0: numbers holding "ALT" are left out
    QString sortierung;                     // text of the sort box (already translated)
    qint16 absteigend = 0;                  // 1: descending
};

// The column a caption of the list or an entry of the sort box stands for ("Datum" → "Zavevozsdatum",
// "Kunde" → "Firma" …); any other text comes back unchanged.
QString SortierfeldFuer(const QString& text);

// The documents the list shows, as the loader's filter: a search of more than two characters in 21 columns,
// open documents, kind, year, no "ALT" numbers, and the sort. A year that is no day, month or year is
// searched as text in the document date; a sort text that names no column sorts nothing.
Belegfilter BelegfilterFuer(const Belegauswahl& auswahl);

// The columns "id" … "Erlös"; with the cost switch "Adresse" is wider and "Erlös" hidden.
std::vector<Listenspalte> Beleglistenspalten(bool kostenAusblenden);

// Cell `spalte` (0 = "id" … 13 = "Erlös") of the row of a document, the element `element` of
// GeladeneAuftraege. alleAuftraege: the filter "Alle Aufträge" is on (closed documents turn grey).
Listenzelle Belegzelle(const ZavevozSatz& beleg, int element, int spalte, bool kostenAusblenden,
                       bool alleAuftraege);

// Sums of invoices and credit notes, and of purchase orders (net less revenue).
struct Belegsummen {
    double betrag = 0, netto = 0, rabatt = 0, abschlag = 0, erloes = 0;
    double einkauf = 0;
    QStringList ausgelassen;  // the words left out (KeineZahlHinweis), named in the totals row
};

// The list content over elements 1 … anzahl of GeladeneAuftraege: the document rows, then the totals rows.
// Cells are read from the loaded documents when shown, so a list of 100,000 documents costs no copies; the
// window rebuilds the list whenever the loaded documents change under it (each activation).
class Belegliste : public Listeninhalt {
  public:
    Belegliste(int anzahl, bool kostenAusblenden, bool alleAuftraege);

    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override;
    Listenzelle zelle(int zeile, int spalte) const override;

    int belege() const { return anzahl_; }
    const Belegsummen& summen() const { return summen_; }

    // The document's amounts added to the sums; the totals rows after the documents (1 or 2) and their cells.
    static void zaehle(Belegsummen& summen, const ZavevozSatz& beleg);
    static int summenzeilen(const Belegsummen& summen, bool kostenAusblenden);
    static Listenzelle summenzelle(const Belegsummen& summen, int summenzeile, int spalte,
                                   bool kostenAusblenden);

  private:
    int anzahl_;
    std::vector<Listenspalte> spalten_;
    Belegsummen summen_;
    bool kostenAusblenden_;
    bool alleAuftraege_;
};

// Every document the filter selects, read from the file (however many, no row limit), as the texts of the
// list's columns, then the totals rows: what the list print and the CSV export take when the list is cut. The
// "id" of a row is its place in this list. Throws datenbank::Fehler.
std::vector<QStringList> Beleglistenzeilen(const Belegfilter& filter, bool kostenAusblenden,
                                           bool alleAuftraege);

// Status after a build: panel 3 (text and width in twips), hint line, red search box, panel 4.
struct Beleglistenstatus {
    QString panel3;
    int panel3Breite = 2500;
    QString hinweis;
    bool suchfeldRot = false;
    QString panel4;
};
// A list cut at the capacity of the documents (`umfang` gekuerzt) says so in the hint line, with the red box.
Beleglistenstatus BeleglistenstatusFuer(int anzahl, int maxlist, double sekunden,
                                        const Listenumfang& umfang = {});

// Fill level of a record array: "1,5% Auslastung".
QString AuslastungText(int anzahl, int kapazitaet);
