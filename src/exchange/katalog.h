#pragma once
// KatalogModul: the article catalogue "Katalog.pdf" in the data folder, one framed block per article on A4
// pages of the print layer. The caller sets AktuelleKatalogart, calls StarteKatalog, sets
// KatalogArtikelnummer and calls ZeichneKatalogArtikelMitBildern for each article, then BeendeKatalog.
//
// Blocks (cm from the top-left corner, left margin KatalogRandLinks 1.0, right edge page width minus it):
// the detailed variants (DetailliertVK, DetailliertHaendler, DetailliertOhnePreise) draw 13 cm high with the
// name, the prices, the number line, the plain web text and the pictures bild2..bild4 beside it, two to a
// page; the simple ones (EinfachVK, EinfachHaendler) 5 cm high with bild2, five to a page. A block that would
// start below 26 cm goes to a new page, so a catalogue never ends with an empty page.

#include <QString>

namespace druck {
class Dokument;
}

namespace KatalogModul {

// Zavevoz_VPEForm.doc: the print document the catalogue is drawn on (kept until the next StarteKatalog).
druck::Dokument& Katalogdokument();

void StarteKatalog();
// The block of KatalogArtikelnummer in the variant AktuelleKatalogart (the simple variants through
// ZeichneKatalogArtikel). An article file that cannot be read is reported once; the catalogue is then not
// written.
void ZeichneKatalogArtikelMitBildern();
void ZeichneKatalogArtikel();
void KatalogSeitenumbruch();
// Writes Datenpfad + "Katalog.pdf"; true when the file was written. A failure is reported (the file of an
// earlier catalogue stays as it was).
bool BeendeKatalog();

// The texts of a block: price text ("€ 12,00"), price label and the number line.
QString KatalogPreistext(double preis);
QString KatalogNummernzeile(const QString& artikelnummer, const QString& hersteller,
                            const QString& lieferant);

}  // namespace KatalogModul
