#pragma once
// The A4 business document: `ZeichneZavevozsdokument` draws the working document (element 100000 of
// GeladeneAuftraege with its Positionen) on FormularDokument() and writes the workstation's working file.
// Pages start with `BeginneSeite` (subtotal and page break, fold marks, column headings, template elements);
// the positions table runs from 11.7 cm and breaks after 22 cm; the closing block holds the totals per VAT
// rate, discounts, the tax-exemption text, "GESAMTBETRAG", payment terms, delivery method and footer.
// Receipts (BondruckAusgabe 1, or NurBondruck 1) go to the receipt layout.
//
// Beyond the plain layout: every position the document counts (IstGezaehltePosition, of the 2,000 slots) is
// drawn; the amounts are the document's own (BetraegeDesArbeitsbelegs: each printed amount rounded to the
// cent once, the totals their sums, the same the editor stored), so a secondary service's line total is its
// price once, a VAT rate is matched at two decimals and a rate that is none of the three MwStSaetze gets VAT
// lines of its own; a credit note prints no cash discount; long texts and footers continue on the next page;
// the closing block starts a new page when it would run past the page bottom; a description longer than its
// line pushes the row down.

#include <QString>

#include <vector>

#include "core/fenster.h"

// The workstation's working file: data folder + ArbeitsplatzKennung + "tmp.pdf".
QString Arbeitsdatei();

// File name of a produced document: kind name + "_" + number + extension (".pdf", ".vpe"), as a file name
// (core/dateinamen.h: characters no file name holds are escaped, so that "RE/1" and "RE_1" never share the
// copy in the "pdf" folder).
QString Belegdateiname(const QString& bezeichnung, const QString& nummer, const QString& endung);

// The receipt layout (ZeichneBondruck), installed by the module that builds it: draws the working document as
// a roll receipt on FormularDokument(), writes the working file and sets BondruckAusgabe back to 0; true when
// it drew. While nothing is installed it draws nothing and answers false.
Oeffner<bool()>& BondruckZeichner();

// Draws the working document (A4, or the receipt layout) and writes the working file (whether that worked is
// seen from the file). False when nothing could be drawn: the reason was shown.
bool ZeichneZavevozsdokument();

// The distance from the top of a receipt ("AbstandOben") in cm as its designer box takes it, 0 to 1000; 3
// when it is missing or empty, and when it is no such distance, told.
double BondruckAbstandOben();

// Starts a page: A4 — on later pages the subtotal ("Zwischensumme netto/brutto") or "Fortsetzung auf der
// nächsten Seite" and the page break — then fold marks, column headings at 11.1 cm, template elements, and
// the table style (Arial 9, left, black); SchreibpositionY = nBottom = 11.7. Receipt layout: template
// elements and SchreibpositionY = setting "AbstandOben" (empty: 3 cm).
void BeginneSeite();

// Net sums of the last drawing per VAT rate that is none of MwStSaetze (rate, main services, secondary
// services), in rising order of the rate; the main-service sums after the order discount.
struct WeitererSteuersatz {
    double satz = 0;
    double haupt = 0;
    double neben = 0;
};
const std::vector<WeitererSteuersatz>& WeitereSteuersaetze();
