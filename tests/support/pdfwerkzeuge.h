#pragma once
// Reading what the print layer wrote, with the poppler and zbar tools: the text of a PDF (pdftotext), its
// page count and page sizes (pdfinfo), a page as PNG (pdftoppm) and the barcodes on a picture (zbarimg).

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// Text of the whole PDF, or of page `seite` (1-based) when given; pages end with a form feed.
QString PdfText(const QString& pdf, int seite = 0, bool layout = false);
// Number of pages; -1 when pdfinfo cannot read the file.
int PdfSeitenzahl(const QString& pdf);
// Page sizes in cm, page by page.
std::vector<QSizeF> PdfSeitengroessen(const QString& pdf);
// Renders page `seite` (1-based) at `dpi` into a PNG file next to the PDF, only the area `bereich` (cm from
// the top-left corner) when it is given; returns its path ("" on failure).
QString PdfAlsPng(const QString& pdf, int seite, int dpi = 200, const QRectF& bereich = {});
// Number of image objects in the PDF (pdfimages -list), transparency masks included.
int PdfBilder(const QString& pdf);
// One line per font (pdffonts): name, type, and "emb" when it is embedded.
QStringList PdfSchriften(const QString& pdf);
// The codes zbarimg finds on a picture, each as "TYPE:data" (e.g. "QR-Code:…", "CODE-128:…").
QStringList LiesBarcodes(const QString& bild);
