#pragma once
// The article list of the main window as plain functions: the product-group side list, the selection the
// search box, the chosen product group, the stock filter, the foreign-article switch and the sort box make,
// the columns by the cost switch and the settings, and the rows: article rows carry their element number in
// GeladeneArtikel, product-group header rows (only while sorted by "Warengruppe") carry "0".

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

#include "core/aufzaehlungen.h"
#include "core/listenfeld.h"
#include "datastore/artikel.h"

struct WarengruppeSatz;
struct Artikellistenform;

// What the controls beside and above the list say.
struct Artikelauswahl {
    QString suchtext;                 // search box, as typed; searched from 3 characters on
    QString warengruppe;              // entry chosen in the side list; "" for "Alle Artikel" or none
    qint16 filter = Standard;         // Alternativ: stock not 0
    bool fremdartikelZeigen = false;  // Check1 "Lieferantenartikel auch zeigen"
    QString sortierung;               // text of the sort box
    qint16 absteigend = 0;            // 1: descending
};

// The entries of the sort box in the article view.
QStringList Artikelsortierung();
// The sort-box text for the caption of a clicked column ("I" → "Webwert", "brutto VK" → "VK"); "" for a
// caption that leaves the sort box as it is ("id", the margins, "").
QString ArtikelsortierfeldFuer(const QString& beschriftung);

// The side list's entry of a product group: its name, 60 blanks and its code (out of sight at the end).
QString Warengruppeneintrag(const WarengruppeSatz& gruppe);
// The code an entry stands for: its last 4 characters without blanks at either end.
QString WarengruppeAusEintrag(const QString& eintrag);
// "Alle Artikel", then the entries of the loaded product groups in their order (empty ones skipped); groups
// whose name begins with "FREMD" only when foreign groups are shown.
QStringList Warengruppeneintraege(bool fremdeZeigen);

// The articles the list shows. A sort text that names no column sorts nothing.
Artikelfilter ArtikelfilterFuer(const Artikelauswahl& auswahl);

// How the columns look.
struct Artikellistenform {
    int listenbreite = 0;           // width of the list, twips
    bool kostenAusblenden = false;  // Check4: "EK" and the margins hidden and empty
    bool spanneZeigen = false;      // ShowSpanne = 1: the two margin columns
    bool bruttoZeigen = false;      // BruttoArtikelPreisZeigen <> 0: "brutto VK" instead of "HEK"
    bool zulaufZeigen = false;      // ShowZulauf = 1: the minimum stock beside the stock
    QString sortierung;             // text of the sort box ("Webwert" widens "I", "Warengruppe" groups)
};
// Reads the three settings mirrors of the shared state into a form.
Artikellistenform ArtikellistenformAusZustand(int listenbreite, bool kostenAusblenden,
                                              const QString& sortierung);

std::vector<Listenspalte> Artikellistenspalten(const Artikellistenform& form);

// Elements 1 … AnzahlArtikel of GeladeneArtikel as list rows, cells read when shown.
class Artikellisteninhalt : public Listeninhalt {
  public:
    explicit Artikellisteninhalt(const Artikellistenform& form);

    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return int(zeilen_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override;

    // Rows that head a product group.
    int kopfzeilen() const { return int(zeilen_.size()) - artikel_; }

    // The cell of an article's row; `element` is its row's text.
    static Listenzelle artikelzelle(const ArtikelSatz& a, int element, int spalte,
                                    const Artikellistenform& form);
    // The name of a product group by its code, for the header rows ("" when no loaded group has the code).
    static QString gruppenname(const QString& kuerzel);

  private:
    struct Zeile {
        int element = 0;  // the article's element number
        int kopf = -1;    // a header row: index into kopfnamen_
    };

    Artikellistenform form_;
    std::vector<Listenspalte> spalten_;
    std::vector<Zeile> zeilen_;
    std::vector<QString> kopfnamen_;
    int artikel_ = 0;
};

// Every article the filter selects, read from the file (however many, no row limit), as the texts of the
// list's columns, with the product-group header rows while sorted by "Warengruppe": what the list print and
// the CSV export take when the list is cut. The "id" of a row is its place among the articles. Throws
// datenbank::Fehler.
std::vector<QStringList> Artikellistenzeilen(const Artikelfilter& filter, const Artikellistenform& form);
