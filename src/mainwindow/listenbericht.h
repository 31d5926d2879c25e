#pragma once
// The list report: any list as a paged table on A4 landscape, in millimetres, font "Verdana" — title (12 pt
// bold), an optional extra line, the date and "Seite n" on every page, then the column captions, a rule and
// the rows (7 pt). The first column (a key column) is not printed but its width counts when the columns are
// scaled to 280 mm; a cell is cut hard at its column's right edge. A list may mark columns right-aligned
// (amounts, ending 2 mm before the next column) and wrapping (codes, links: their texts continue on further
// lines of their row); in a list with wrapping columns the other columns are widened to their widest text,
// taking the room from the wrapping ones, so nothing is cut. A row that ends below 190 mm is still
// printed on its page; the next row starts a new page with the heads repeated (a row of several lines also
// where it would reach beyond 200 mm). Signed reports (the daily
// report) end with the fiscal signature of a zero receipt: its QR code (35 × 35 mm), the link with the
// register number and the company line, or the link alone.
//
// Other subsystems reach DruckeListView through the opener ListeDrucken() (core/fenster.h).

#include <QString>
#include <QStringList>

#include <vector>

#include "core/listentabelle.h"

namespace druck {
class Dokument;
}

// Prints the list on the printer the user picks in the printer dialog (a cancel ends quietly). signieren: a
// zero receipt is registered with the title as its text and its signature printed below the table, when the
// fiscal function is on. True when the report was printed; a printer failure is shown.
bool DruckeListView(const Listentabelle& liste, const QString& titel, bool signieren,
                    const QString& zusatztext);

// Records the report into `doc` (opened anew), registering the zero receipt when signed.
void ErstelleListenbericht(druck::Dokument& doc, const Listentabelle& liste, const QString& titel,
                           bool signieren, const QString& zusatztext);

// Widths in whole millimetres of columns 2..n: width × 280 / sum of all widths, rounded half to even.
std::vector<int> Spaltenbreiten(const std::vector<Tabellenspalte>& spalten);

// Prints one row at `y` (mm, moved to the next line): cell i at x0 + the widths before it, cut to its width;
// missing cells are empty, cells beyond the last width are left out.
void DruckeTabellenZeile(druck::Dokument& doc, double& y, int x0, const std::vector<int>& breiten,
                         const QStringList& zellen);

// The text cut (hard, no ellipsis) until it fits the width less 1 mm in the current font, without trailing
// blanks; line breaks become blanks.
QString FormatiereTabellenZelle(const druck::Dokument& doc, const QString& text, int breiteMm);

// The text in lines that each fit the width less 1 mm in the current font: broken after a blank, "_", "/",
// "&", "?", "=", ".", "-" or "," in the second half of a line where there is one, else between any two
// characters.
// Joined again (the blanks at the breaks put back), the lines give the whole text.
QStringList UmbrocheneTabellenZelle(const druck::Dokument& doc, const QString& text, int breiteMm);

// Like DruckeTabellenZeile, each cell as its column (spalten, one per width) asks: right-aligned, or wrapped
// onto further lines; y moves below the row's last line. Returns the number of lines.
int DruckeBerichtszeile(druck::Dokument& doc, double& y, int x0, const std::vector<int>& breiten,
                        const std::vector<Tabellenspalte>& spalten, const QStringList& zellen);
