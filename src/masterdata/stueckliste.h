#pragma once
// The bill of materials of a set article: the array Stuecklistenpositionen (slots 1..100, a slot is used
// while its menge is not 0) and its stored form, the text in `stueckliste` of the article: one record of 252
// characters per used slot, in slot order, without separators:
//
//   artikelnummer 50 | bezeichnung 150 | menge 9 | ek 9 | steuersatz 5 | einheit 20 | gewicht 9
//
// texts left-aligned and blank-filled, menge "000002,50" / "-00001,00", ek and gewicht "000012,90",
// steuersatz as a whole number "0.020". What a record cannot hold (a text beyond its width, a number with
// more decimals than its field keeps or outside its range) is refused where it would enter the array
// (Satzfehler): nothing is cut or rounded in silence. Should such a value reach Satz all the same, it is
// written as the nearest that fits, so every record keeps its 252 characters.

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "core/zahlenfeld.h"

namespace stueckliste {

inline constexpr int Satzlaenge = 252;
inline constexpr int Positionen = 100;

// One field of the record: a text of at most `breite` characters, or a number of `bereich` (its range and the
// decimals the record keeps).
struct Feld {
    QString name;  // as the article editor names the article's box ("Artikelnummer", "Gewicht" …)
    int breite = 0;
    std::optional<Zahlbereich> bereich;  // numbers only
};
// The seven fields in record order: Artikelnummer 50, Bezeichnung 150, Menge (-99.999,99 to 999.999,99),
// Einkaufspreis and Gewicht (0 to 999.999,99, two decimals each), Steuersatz (0 to 9.999, whole), Einheit 20.
const std::vector<Feld>& Felder();
// The range of a quantity the user types for a new component (0 to 999.999,99, two decimals).
Zahlbereich Mengenbereich();

// One record of 252 characters.
QString Satz(const StuecklistenpositionSatz& p);
// Why the position does not fit its record as it is, naming the field, what it holds and what the record
// takes; nothing when every field fits (a text no longer than its width, blanks after it aside; a number in
// its range with no more decimals than its field keeps).
std::optional<QString> Satzfehler(const StuecklistenpositionSatz& p);
// True when Satzfehler finds nothing.
bool PasstInSatz(const StuecklistenpositionSatz& p);

// The text of the used slots of the array (slots 1..100 that IstBelegt, in slot order).
QString Text();
// The text of the used records (IstBelegt), in their order: a record read from a stored text and unchanged
// as it is stored, any other as Satz writes it.
QString Text(const std::vector<StuecklistenpositionSatz>& positionen);
// The fields of a record that are no number as the user reads them: Menge „fünf“, Gewicht „x“.
QString KeineZahlText(const StuecklistenpositionSatz& p);
// The records of a text: a record is read while at least 201 characters remain (a record cut short gives what
// its characters hold); every record, also those beyond the 100 slots. Numbers are read as typed numbers are
// ("000002,50" and "000002.50" are 2,5; the rate "0.020" is 20); a field that is no number holds 0 and is
// named in the record's keineZahl; each record keeps its stored text (gespeichert), which Text writes back
// while the record is unchanged.
std::vector<StuecklistenpositionSatz> Lies(QStringView text);
// Empties the array and reads the first 100 records of the text (Lies) into slots 1, 2, …. Returns the number
// of records read; `rest` (when given) receives the text of the records beyond them, `weitere` their number.
int LiesText(QStringView text, QString* rest = nullptr, int* weitere = nullptr);
// The used slots of the array as records (slots 1..100 that IstBelegt, in slot order).
std::vector<StuecklistenpositionSatz> Benutzte();

// One row of the position list: slot, number, description, quantity and weight as shown.
struct Zeile {
    int pos = 0;
    QString artikel;
    QString bezeichnung;
    QString menge;    // "#,##0.00"
    QString gewicht;  // "#,##0.00"
};
// The rows of the used slots in slot order (number and description trimmed).
std::vector<Zeile> Zeilen();
// Sum of menge × gewicht over the used slots.
double Gewichtssumme();

}  // namespace stueckliste

// Procedures of the article editor Zavevoz_Artikelform over element 50000 of GeladeneArtikel.
namespace artikelform {

// stueckliste of element 50000 := the text of the array when the article is a set (Check4 ticked), else "";
// the records the last decode left beyond the 100 slots follow as they were.
void StueckListeCodieren(bool stuecklisteAngelegt);
// The text StueckListeCodieren writes for a set: the array, then the records beyond the slots.
QString StuecklistenText();
// Reads stueckliste of element 50000 into the array, which is emptied first. When the text held at least 201
// characters it is consumed: stueckliste is "" afterwards (the editor writes it again when it saves). A text
// of more records than the slots hold says so in a message; the others are kept for StueckListeCodieren.
void StueckListeEnCodieren();

}  // namespace artikelform
