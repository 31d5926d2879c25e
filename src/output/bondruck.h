#pragma once
// The roll receipt: `ZeichneBondruck` draws the working document (element 100000 of GeladeneAuftraege with
// its Positionen) on FormularDokument() as one endless page (6000 cm, cropped to what is used when written as
// PDF) in a single column from the left margin L = BondruckLinkerRand to the roll's right edge W =
// Bondruckbreite (an absolute x, not a width), and writes the workstation's working file. Labels are always
// German; the template elements come from BeginneSeite (every page, first page) and after the positions (last
// page); the document's footer closes the receipt. Installed into the slot BondruckZeichner() of the A4
// layout, which hands receipts over while BondruckAusgabe is 1; the flag is 0 again afterwards.
//
// A width outside 4 to 30 cm counts as 8 cm, a margin outside 0 up to the width as 0; a roll wider than the
// page widens the page.
//
// Beyond the plain layout: every position the document counts (of the 2,000 slots) is printed, with the
// document's own amounts as the A4 layout prints them (each rounded to the cent once, totals their sums, a
// secondary service's line total its price once, rates matched at two decimals, a rate that is none of the
// three MwStSaetze with VAT lines of its own); a credit note prints no cash discount; a description longer
// than its line pushes the row down; a raised price (above the list price) stays on the article-number line
// instead of overwriting the line total; the exemption text and the due date stay on the roll (from L); a
// document without a due date is due after the payment term's net days; a failure while drawing is shown and
// leaves no half-drawn receipt.

// True when the receipt was drawn (the working file then shows whether it was written).
bool ZeichneBondruck();
