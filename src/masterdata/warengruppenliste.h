#pragma once
// The product groups as the product-group editor keeps them: every element of GeladeneWarengruppen, an
// element without a code (kuerzel) being free. The editor changes the array directly; the save writes the
// named groups back.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace warengruppen {

// What a group's boxes take: the code at most 4 characters (the article editor's group box takes it back from
// its first four), the name 254.
inline constexpr int Kuerzellaenge = 4;
inline constexpr int Namenslaenge = 254;

struct Zeile {
    int id = 0;  // element number
    QString kuerzel;
    QString bezeichnung;
    QString mwst;  // the rate as plain number text ("20", "7,5")
};

// One row per element with a code, in element order, then the row of the first free element (id only).
std::vector<Zeile> Zeilen();
// The first element without a code; the one after the last when every element carries one.
int ErsteFreie();

// The code typed for element i conflicts with another group's code: some other element's code (not empty
// after trimming) contains the typed text, upper and lower case alike. One-sided: a typed code that contains
// a shorter code is no conflict.
bool IstKonflikt(int i, const QString& kuerzel);

// The rate typed into the rate box (German notation); nothing for a text that is no number.
std::optional<double> MwstAusText(const QString& text);

// Frees element i (empty code and name, rate 0).
void Loesche(int i);
// Trims code and name of every element.
void Trimme();
// The codes of the groups that have a code but no name: the save would drop them.
QStringList OhneBezeichnung();

}  // namespace warengruppen
