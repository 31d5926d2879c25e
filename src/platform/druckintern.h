#pragma once
// Internals shared by the print layer's files (druck.cpp, druckausgabe.cpp, druckvorschau.cpp).

#include <QFont>
#include <QRectF>
#include <QWidget>

#include "platform/druck.h"

class QPainter;

namespace druck::intern {

// Design resolution: every text is measured in units of 1/1440 inch.
inline constexpr double Aufloesung = 1440.0;
inline constexpr double EinheitenProCm = Aufloesung / 2.54;

// The font of a style at the design resolution (pixel size = points × 20), unhinted, without kerning.
QFont qtSchrift(const Schrift& schrift);

// Draws a page into the rectangle `ziel` (painter units) that stands for the whole page.
void zeichneSeite(QPainter& painter, const Seite& seite, const QRectF& ziel);

// Height written for a page: a page taller than 500 cm is cut to its used height plus 1 cm.
double ausgabehoehe(const Seite& seite);

// The PDF of a page list written by our own writer (druckpdf.cpp); false when a text needs a font it cannot
// embed, so that the caller lets QPdfWriter write it.
bool schreibeEigenesPdf(const Seitenliste& seiten, QByteArray& ergebnis);

// Interactive output of a snapshot, used by the preview and by Dokument: the printer dialog, then printing;
// the save dialog, then writing. Failures are shown; false when nothing was printed or written.
bool druckeMitDialog(const Seitenliste& seiten, Druckauftrag vorgabe, QWidget* eltern);
bool speichereMitDialog(const Seitenliste& seiten, const QString& vorschlag, int exporttyp, QWidget* eltern);
// Printing without dialog; the reason of a failure in `fehler`.
bool drucke(const Seitenliste& seiten, const Druckauftrag& auftrag, QString& fehler);

}  // namespace druck::intern
