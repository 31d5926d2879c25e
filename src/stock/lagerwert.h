#pragma once
// The stock value (Zavevoz_Lagerwert) without its window: every stock article grouped by product group with
// its value (stock × purchase price, exact before its one rounding to the cent, core/exaktebetraege.h), a
// subtotal per group and the value of all articles; the sums add the values the rows show.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "core/datensaetze.h"
#include "core/listenfeld.h"
#include "core/satzliste.h"
#include "datastore/artikel.h"
#include "datastore/warengruppen.h"
#include "stock/lagerbestand.h"

// The stock articles ordered by product-group code, then by name, in German order without regard to case as
// the database files sort text (rows that compare equal keep the table's order). Throws datenbank::Fehler.
std::vector<Lagerartikel> LadeLagerwertartikel();
// That order, applied to a list (sorting in memory is several times faster than the files' collation).
void SortiereNachGruppeUndName(std::vector<Lagerartikel>& artikel);

struct Lagerwertzeile {
    enum class Art : quint8 { Kopf, Artikel, Zwischensumme, Gesamt };
    Art art = Art::Kopf;
    int element = 0;  // Artikel: 1-based into the article list
    double wert = 0;  // Zwischensumme, Gesamt: the sum
    QString gruppe;   // Kopf: the product group's name ("" when no group has the code)
};

// The rows: a header for the first article's group (also when there is no article), the articles, a subtotal
// whenever the code changes (codes compare without regard to case) and after the last group when at least one
// article was listed, then the total. A group's name is the first of `gruppen` (every group) whose code
// equals the article's.
std::vector<Lagerwertzeile> BaueLagerwertliste(const std::vector<Lagerartikel>& artikel,
                                               const Warengruppenliste& gruppen);

// An article's value in cents: stock × purchase price, rounded once.
qint64 Lagerwertcent(const Lagerartikel& a);
// The value of all articles (the total row's sum).
double Lagerwertsumme(const std::vector<Lagerwertzeile>& zeilen);

// The list's content: "ID" (element number, 1 twip wide), "Artikelnummer", "Bezeichnung", "Bestand", "WG",
// "EK", "Lagerwert". In employee mode (mitEinkaufspreis false) the columns "EK" and "Lagerwert" and the rows
// of sums are left out, since every value shows the purchase price. twipsFuerFett, when given, tells how many
// twips a bold text needs in the list: "Artikelnummer" widens from 2000 twips (to at most 4000) so that its
// bold group names and "Lagerwert aller Artikel" show whole where the list has room. In a narrower list the
// name gives way first, then the number column down to its numbers and the total's caption (a longer group
// name ends in "…"), so that purchase price and value stay in view.
std::shared_ptr<Listeninhalt> Lagerwertinhalt(std::shared_ptr<const std::vector<Lagerartikel>> artikel,
                                              std::shared_ptr<const std::vector<Lagerwertzeile>> zeilen,
                                              bool mitEinkaufspreis,
                                              const std::function<int(const QString&)>& twipsFuerFett = {});
