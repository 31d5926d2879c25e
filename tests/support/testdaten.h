#pragma once
// Rows written into the data files (or set in memory) before a test, as the program itself would have left
// them.

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

#include "core/datensaetze.h"

namespace testdaten {

// Documents and their positions into the documents file (made when missing), in one transaction.
void speichereBelege(const std::vector<ZavevozSatz>& belege,
                     const std::vector<PositionSatz>& positionen = {});
// Dates as another program stored them: the text (NULL for nullptr) of the column `spalte` in the rows of the
// documents file's tables (zavevoz, its positions artikel) whose document number is the first of a pair.
void schreibeDatumstexte(std::initializer_list<const char16_t*> tabellen, const char16_t* spalte,
                         std::initializer_list<std::pair<const char*, const char*>> texte);
// Customers into the customers file (made when missing), in one transaction.
void speichereKunden(const std::vector<KundeSatz>& kunden);
// Articles into the articles file (made when missing), in one transaction.
void speichereArtikel(const std::vector<ArtikelSatz>& artikel);

// Product groups in memory as start-up loads them, numbered from 1; the earlier ones are gone.
void setzeWarengruppen(const std::vector<WarengruppeSatz>& gruppen);
// The same from (code, name) pairs, 20 % VAT each.
void fuelleWarengruppen(const std::vector<std::pair<QString, QString>>& gruppen);

}  // namespace testdaten
