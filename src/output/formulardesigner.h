#pragma once
// The rules of the template designer (Zavevoz_Formular) without its window: the lists it offers, the cells of
// its element list, how the edit boxes become element fields ("2,5" → 2.5), the receipt settings (paper
// width, left margin, top distance) with their defaults and limits, and copying one template file over
// another.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

#include "core/datensaetze.h"
#include "core/zahlenfeld.h"

// --- Lists ---

// The 28 template names of the template box, in their order.
const QStringList& Formularnamen();
// The document variables of the variable list (55), with an empty row after the complete invoice address 1,
// the complete delivery address and the print date.
const QStringList& Variablenliste();
// The sizes of the size list: "6" to "18", then "20" … "72".
const QStringList& Schriftgroessen();
// Items of the kind, alignment and page lists; the place of an item is the field's value.
const QStringList& Elementarten();       // "Text", "Bild", "Variable", "Linie"
const QStringList& Ausrichtungstexte();  // "links", "rechts", "zentriert"
const QStringList& Seitenregeltexte();   // "Auf jeder Seite", "Auf der ersten Seite", "Auf der letzten Seite"
// The value of an item (exact text); nothing for any other text.
std::optional<qint16> Listenwert(const QStringList& liste, const QString& text);

// --- Cells of the element list ---

// "Tex", "Pic", "Var", "Lin"; "" for any other kind.
QString Artkuerzel(qint16 art);
// "li", "re", "ze"; "" for any other value.
QString Ausrichtungskuerzel(qint16 ausrichtung);
// x, y, x1 and y1, each with "." as decimal point and a blank before it when it is not negative: " 2.5 4 0
// 0".
QString Positionsspalte(const FormularelementSatz& e);
// The font name, a blank and the number of the size text: "Arial 9" ("10,5" counts 10).
QString Schriftspalte(const FormularelementSatz& e);
// What the listing does to the template in memory: an empty size of a text or variable element (1 to 100)
// becomes "9".
void SetzeLeereSchriftgroessen(std::array<FormularelementSatz, 101>& elemente);
// Notes the template in memory as loaded from `pfad` (FormularWieGeladen): the base of the designer's save,
// with the listing's corrections as what the window writes unchanged.
void MerkeFormularstand(const QString& pfad);

// --- Edit boxes ---

// What the position and size boxes of an element take: -6000 to 6000 cm (no page is larger); the font size
// 1 to 1000 points.
Zahlbereich Koordinatenbereich();
Zahlbereich Schriftgroessenbereich();

// A coordinate or size of the element in its box: decimal comma, zero as "0" (single precision: 2.3 stays
// "2,3").
QString Feldzahl(float wert);
// The number of a position or size box on "Speichern", read by the one reader of typed numbers (DeutscheZahl:
// "2,5" and "2.5" alike, "1.000" 1000): empty or a number beyond ±6000 cm (no page is larger) give 0; a text
// that is no number gives nothing.
std::optional<float> Positionszahl(const QString& text);
// The size text to store from the size box, read as Positionszahl and written with a decimal comma ("10,5"
// and "10.5" "10,5"): an empty box, 0, a negative size or one above 1000 points store "9"; a text that is
// no number gives nothing.
std::optional<QString> Schriftgroessentext(const QString& box);
// Font style from the marks: 3 both, 1 bold, 2 italic, 0 none.
qint16 Schriftstilwert(bool fett, bool kursiv);

// A template name that can be a file in the data folder and a settings key: not empty, no \ / : * ? " < > |,
// no control characters, not dots and blanks only.
bool IstGueltigerFormularname(const QString& name);

// --- Receipt settings ---

enum class Bondruckfeld { Breite, Links, Oben };

// The setting key of a box: "Bondruckbreite", "BondruckLinkerRand", "AbstandOben".
QString Bondruckschluessel(Bondruckfeld feld);

// A receipt box as it is left (or loaded): the text it keeps and the number that counts.
struct Bondruckwert {
    QString text;                // what the box shows (and what is stored)
    std::optional<double> zahl;  // nothing: not a number, the value is not taken
    QString hinweis;             // not empty: why the text was replaced (or not taken)
};
// What a receipt box takes: the width 4 to 30 cm, the left margin 0 to 30 cm (at most the width), the top
// distance 0 to 1000 cm.
Zahlbereich Bondruckbereich(Bondruckfeld feld);
// The value a receipt uses while a box's setting is empty: "8" (width), "1" (left margin), "3" (top).
QString Bondruckstandard(Bondruckfeld feld);
// The rules of a box: an empty box shows the value a receipt then uses (Bondruckstandard); a text that is
// not a number (German form, "7,5") is not taken; a width outside 4 to 30 cm becomes "8", a left margin
// outside 0 up to the width `breite` becomes "0", a top distance outside 0 to 1000 cm becomes "0".
Bondruckwert PruefeBondruckfeld(Bondruckfeld feld, const QString& text, double breite);

// The designer's load of the receipt settings: the switches "SchnellbelegBondruck" and "NurBondruck" and the
// three boxes read from the settings by the rules above, as the start's load reads them (a text that is not a
// number keeps the shared value, and the box shows the value in use); sets SchnellbelegBondruck, NurBondruck,
// Bondruckbreite and BondruckLinkerRand and returns the box texts. Nothing is written.
struct Bondruckeinstellungen {
    qint16 schnellbeleg = 0;
    qint16 nurBondruck = 0;
    QString breite, links, oben;
};
Bondruckeinstellungen LeseBondruckeinstellungen();

// --- Copying templates ---

// Copies the template file `quelle` over `ziel` (names; data folder + name + ".formular"). Only a source that
// exists and is a readable template is copied, and the target is replaced only by the whole copy; otherwise
// `fehler` says why and nothing changes.
bool KopiereFormular(const QString& quelle, const QString& ziel, QString& fehler);
