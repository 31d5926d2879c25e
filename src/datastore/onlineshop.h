#pragma once
// The web-shop export file "onlineshop.mdb": what the shop shows, built from the loaded articles and the
// product groups.

#include <functional>

struct ArtikelSatz;
class Artikelfilter;

// Builds the file anew: one `artikel` row (28 columns; empty picture names as "leer.gif") for each of the
// elements 1..AnzahlArtikel of GeladeneArtikel with an article number, and one `warengruppen` row (kuerzel,
// bezeichnung) for each group of GeladeneWarengruppen that has a name not ending in "*" and not beginning
// with "FREMD". The new file is written under a temporary name and then replaces the old one, so a failure
// keeps the previous complete file. Throws datenbank::Fehler.
void ExportiereOnlineshopDatenbank();
// The same with the `artikel` rows of every article the filter selects and the groups, both read from the
// article file however many there are (no shared array, no limit), each article passed through `wandle` (the
// web text to publish) first.
void ExportiereOnlineshopDatenbank(const Artikelfilter& filter,
                                   const std::function<void(ArtikelSatz&)>& wandle);

namespace onlineshopexport {
// Called when the new file is complete, before it replaces the old one (for tests); an exception thrown
// there ends the export and keeps the old file.
void setzeHaken(std::function<void()> haken);
}  // namespace onlineshopexport
