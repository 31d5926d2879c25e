#pragma once
// Print layer: a document drawn in centimetres and points is recorded as a page list, then replayed to the
// preview window, to a printer, to a PDF file (text stays text) or saved as our own ".vpe" file, which loads
// back into the same page list.
//
// Needs a running QGuiApplication (text is measured with the system's fonts).
//
// The class Dokument stands in for the print kit's control ("doc") that the layouts of documents, receipts,
// labels, the catalogue and cash receipts draw on. Its members carry the kit's names, so a layout reads like
// its description:
//
//   doc.OpenDoc();                                  // new empty document, A4 portrait, default style
//   doc.FontName("Arial"); doc.FontSize(9); doc.TextBold(true);
//   doc.PrintBox(2.3, y, "1");                      // one line at a point
//   doc.TextAlignment(1);                           // 0 left, 1 right, 2 centred
//   doc.WriteBox(16.0, y, 19.4, druck::VFREE, "1.234,50 €");   // box; VFREE bottom grows to fit
//   y = doc.nBottom() + 0.25;                       // where that box ended
//   doc.PenSize(0.03); doc.VpeLine(2.0, y, 19.5, y); doc.PenSize(0);
//   doc.PageBreak();
//   doc.WriteDoc(pfad + "tmp.pdf");                 // ".pdf" or ".vpe" by the extension
//
// Units and coordinates
// - Positions and sizes in cm from the top-left corner of the page; font sizes in points; pen sizes in cm.
// - WriteBox(left, top, right, bottom, text): bottom = VFREE lets the box grow until its text fits; right =
//   VFREE makes the box as wide as its longest line. A negative right or bottom (other than VFREE) is a width
//   or height: WriteBox(2, 3, -5, -1, t) is the box 2..7 × 3..4 (the kit's convention; Barcode uses it).
// - nBottom(), nRight(), nTop(), nLeft(): edges of the object drawn last. For a fixed box that is its bottom
//   edge, for a growing box and for PrintBox the end of the wrapped text. They can be set by the layout
//   (BeginneSeite sets nBottom to 11.7).
//
// Text
// - Every text is broken into lines when it is recorded, with one fixed design resolution (1440 per inch)
//   and the font's own advances, without hinting or kerning. The page list keeps the lines with their
//   positions, so preview, printer and PDF show the same line breaks, and nBottom is known at once.
// - Lines break at blanks; a word longer than the box breaks between characters; CR LF, LF and CR start a new
//   line. A fixed box keeps its text inside: lines below its bottom are left out, a line cut by the bottom is
//   clipped. PrintBox wraps at the right margin (page width minus the right margin), when text reaches it.
// - Fonts are asked for by name ("Arial", "Verdana"); the system's font substitution decides what is drawn
//   (Liberation Sans for Arial on Debian, metric-compatible). A name that is not installed falls back in the
//   same way on every output.
//
// Style (applies to the objects drawn after it, kept until changed; OpenDoc resets it):
//   FontName "Arial", FontSize 10, TextBold/TextItalic/TextUnderline false, TextColor black, TextAlignment 0,
//   PenSize 0, PenColor black, AutoBreakMode 0. A text box (PrintBox or WriteBox) drawn while PenSize is
//   above 0 gets a frame of that width in PenColor. Lines drawn at pen size 0 are hairlines (0.01 cm).
// - Colours are QColor; OleFarbe() turns an OLE colour value (0x00BBGGRR, system colours 0x800000nn) into
//   one.
//
// Pages
// - OpenDoc starts with one A4 portrait page (21 × 29.7 cm). PageWidth()/PageHeight() change the current
//   page and the pages started after it. PageBreak() moves to the next page, appending one at the end.
//   CurrentPage(n) goes back to page n (1-based) to add to it (e.g. "Seite 1 von 3" after the last page).
// - AutoBreakMode: 2 = no automatic breaks (text may run past the bottom); any other value (default 0)
//   breaks a growing box (VFREE bottom, PrintBox) that runs past the bottom margin: the lines that fit stay,
//   the rest continues on the next page at the top margin. A layout that must draw page heads installs
//   Umbruchbehandlung: it is called on the full page, starts the next page itself (PageBreak, heads …) and
//   returns the y at which the text continues. OpenDoc removes it. What the handler draws never breaks a
//   page (it stays where it is put, also below the margin), and every page a text breaks to takes at least
//   one of its lines, so a text of any length ends after as many pages as it needs.
// - Margins (Seitenraender) count only for these automatic breaks and for PrintBox wrapping; 1 cm each.
//
// Pictures and barcodes
// - Picture(l, t, r, b, file) scales a picture file into the rectangle; a VFREE right or bottom keeps the
//   picture's proportions (both VFREE: its own size at its resolution). A file that is missing or is not a
//   picture draws nothing and returns false. Pictures are kept inside the page list (and ".vpe" files) at
//   the resolution they print at (Bildaufloesung), never larger; a file that is no regular file (a pipe, a
//   folder) is refused at once.
// - Barcode(l, t, r, b, typ, code, zusatz): the kit's type numbers (26 Code 128, 1 EAN-13, 2 EAN-8,
//   5 Codabar, 21/31 Code 93, 39 Code 11; see barcode.h), drawn as vectors filling the rectangle; a code
//   the type cannot hold draws nothing and returns false. QRCode(l, t, r, b, text) draws a square QR code
//   with its quiet zone centred in the rectangle (UTF-8, "€" included).
//
// Output
// - WriteDoc(file, way): ".pdf" → PDF, ".vpe" → the page list, through the one writer under the file way
//   (platform/dateischreiber.h); false when the file cannot be written whole (letzterFehler() is the writer's
//   message naming the file; an existing file is only replaced by a complete new one). The PDF comes from
//   our own writer: one text operator per line, fonts embedded as TrueType subsets with their Unicode map
//   (the text can be searched and copied), JPEG pictures kept as they are. A text whose font lacks a glyph
//   goes through Qt's PDF writer instead, which takes the glyph from another font. A page taller than 500 cm
//   (roll receipts) is written cropped to its used height plus 1 cm, as PDF viewers take no taller page.
// - Preview(): the preview window (pages, zoom, page navigation; print, save, open and close buttons as the
//   toolbar switches say) with Caption as its title and ScalePercent as its zoom (0: the whole page); inside
//   a host widget when ExternalWindow is false and setzeVorschau() gave one. The preview window belongs to
//   the modal window running at the call (QApplication::activeModalWidget()), so it takes clicks, keys and
//   closing while that window waits in exec(), and closes with it. It shows a snapshot: Refresh() shows what
//   was drawn since, ClosePreview() closes it.
// - PrintDoc(mitDialog): prints on Device (empty: the default printer) with DevCopies copies; with mitDialog
//   the printer dialog (through dialoge) comes first. SetupPrinter(file, modus) shows the printer dialog
//   "Druckereinrichtung" and keeps the whole choice (printer, copies, a PDF file printed into) in a set-up
//   file of our own: modus 1 (the kit's PRINTDLG_ONFAIL) asks only when the file is missing, names a printer
//   that does not exist or a PDF file in a folder that does not exist; result 0 = ready (Device and
//   DevCopies set; a chosen PDF file is printed into by the following PrintDoc of this document as long as
//   Device is left as it is), 1 = cancelled.
// - SaveFileDialog(): asks for a file (SaveFileName proposed, DocExportType 1 ".vpe" / 2 ".pdf") and writes
//   it; a failure is shown.
// - Printing goes through the replaceable Druckdienst (tests record the jobs or write them to a PDF file).
//
// ".vpe" file (little-endian QDataStream, Qt 6.4 format): the 8 bytes "ZVPEDOK1", the format version
// (quint16, 1), title, author (QString), the page count (quint32), and per page its width and height
// (double, cm) and its objects (quint32 count), each a type byte and its fields: 1 text (box, font name,
// size, bold, italic, underline, colour, frame width and colour, clipped, lines: text, x, baseline, width),
// 2 line (from, to, width, colour), 3 picture (box, file bytes, source path, frame width and colour),
// 4 barcode (box, colour, the vector drawing of barcode.h with floats). Nothing may follow the last page.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/barcode.h"
#include "platform/dateischreiber.h"

namespace druck {

// The kit's "free" coordinate: a growing bottom, or a right edge as wide as the text.
inline constexpr double VFREE = -2147483549.0;

enum class Ausrichtung : qint16 { Links = 0, Rechts = 1, Zentriert = 2 };

// OLE colour value → colour: 0x00BBGGRR, and the system colours 0x800000nn from the palette (0x0F = button
// face).
QColor OleFarbe(qint32 ole);

// --- The page list ---

struct Schrift {
    QString name = QStringLiteral("Arial");
    double groesse = 10;  // points
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    friend bool operator==(const Schrift&, const Schrift&) = default;
};

// One laid-out line: x of its left end and its baseline, in cm.
struct Zeile {
    QString text;
    double x = 0;
    double grundlinie = 0;
    double breite = 0;
    friend bool operator==(const Zeile&, const Zeile&) = default;
};

struct Textobjekt {
    QRectF box;  // cm
    Schrift schrift;
    QRgb farbe = 0xFF000000;
    std::vector<Zeile> zeilen;
    double rahmen = 0;  // frame width in cm, 0 = none
    QRgb rahmenfarbe = 0xFF000000;
    bool beschnitten = false;  // text clipped to the box
    friend bool operator==(const Textobjekt&, const Textobjekt&) = default;
};

struct Linienobjekt {
    QPointF von, bis;  // cm
    double staerke = 0.01;
    QRgb farbe = 0xFF000000;
    friend bool operator==(const Linienobjekt&, const Linienobjekt&) = default;
};

// Pictures are held at the resolution they print at: a picture larger than its box at this resolution is
// decoded at that size only (the file's header gives its size), so a page list of many photos holds what its
// pages show, not the photos.
constexpr double Bildaufloesung = 300;  // dots per inch

struct Bildobjekt {
    QRectF box;
    // The picture's bytes (JPEG or PNG) at the resolution it prints at: the file's own bytes when the file is
    // not larger; decoded when drawn.
    QByteArray daten;
    QString quelle;  // the path it came from
    double rahmen = 0;
    QRgb rahmenfarbe = 0xFF000000;
    // The picture decoded (each call decodes it afresh: the page list holds no decoded pictures).
    QImage bild() const;
    friend bool operator==(const Bildobjekt&, const Bildobjekt&) = default;
};

struct Strichcodeobjekt {
    QRectF box;
    QRgb farbe = 0xFF000000;
    barcode::Vektorbild bild;
    friend bool operator==(const Strichcodeobjekt&, const Strichcodeobjekt&) = default;
};

using Objekt = std::variant<Textobjekt, Linienobjekt, Bildobjekt, Strichcodeobjekt>;

struct Seite {
    double breite = 21.0;  // cm
    double hoehe = 29.7;
    std::vector<Objekt> objekte;
    // The lowest edge any object reaches (0 for an empty page).
    double belegteHoehe() const;
    friend bool operator==(const Seite&, const Seite&) = default;
};

struct Seitenliste {
    QString titel;
    QString autor;
    std::vector<Seite> seiten;
    // All texts of a page in drawing order, one line each (tests and searches).
    QStringList texte(int seitenindex) const;
    friend bool operator==(const Seitenliste&, const Seitenliste&) = default;
};

// --- Text measuring (the design resolution every output shares) ---

// Width of one line of text in cm (no wrapping).
double Textbreite(const Schrift& schrift, const QString& text);
// Distance from one baseline to the next, in cm.
double Zeilenhoehe(const Schrift& schrift);
// Breaks text into lines of at most `breite` cm (breite <= 0: only at line breaks). Lines start at x 0 and
// have their baselines from ascent on; returns them and sets `hoehe` to the height they take.
std::vector<Zeile> BrichText(const Schrift& schrift, const QString& text, double breite,
                             double* hoehe = nullptr);
// Where line `zeile` (0 = the first) of that breaking starts in the text; text.size() when it has fewer
// lines. The text from there on is what a box of `zeile` lines leaves over.
qsizetype TextAbZeile(const Schrift& schrift, const QString& text, double breite, int zeile);

// --- Output of a page list ---

struct Druckauftrag {
    QString drucker;  // empty: the default printer
    qint16 kopien = 1;
    QString ausgabedatei;  // not empty: a PDF file instead of a printer ("Print to file")
    QString dokumentname;  // name of the job
};

// The entry of the PDF printer in printer lists of our own (as the printer dialog offers it): printing there
// writes a PDF file the user names.
inline const QString& PdfDrucker() {
    static const QString name = QStringLiteral("In PDF-Datei drucken");
    return name;
}

// The program's own default printer (SetzeStandarddrucker of module1 sets it): printing with an empty Device
// goes there; empty: the system's default printer.
void setzeStandarddrucker(const QString& name);
QString standarddrucker();

// Prints page lists; replaceable (tests record the jobs).
class Druckdienst {
  public:
    virtual ~Druckdienst() = default;
    // True when the job went to the printer; otherwise `fehler` says why.
    virtual bool drucke(const Seitenliste& seiten, const Druckauftrag& auftrag, QString& fehler) = 0;
};
Druckdienst& druckdienst();
// Replaces the active printing; nullptr restores QPrinter. Returns the previous replacement.
std::unique_ptr<Druckdienst> setzeDruckdienst(std::unique_ptr<Druckdienst> neu);
// Prints through the active printing. The printer is a device the program waits for: a click or key meanwhile
// belongs to the print and is dropped (platform/eingabesperre.h).
bool Drucke(const Seitenliste& seiten, const Druckauftrag& auftrag, QString& fehler);

// PDF file of a page list through the one writer; false with the writer's message in `fehler` when it cannot
// be written whole. The file is replaced only when writing succeeded. A print job into a file (Druckauftrag's
// ausgabedatei) is written so too, under the way "Druck in Datei".
bool SchreibePdf(const Seitenliste& seiten, const QString& datei, QString& fehler,
                 const Dateiweg& weg = dateiweg::DokumentSpeichern);
// ".vpe" file (format above) of a page list, and back.
bool SchreibeVpe(const Seitenliste& seiten, const QString& datei, QString& fehler,
                 const Dateiweg& weg = dateiweg::DokumentSpeichern);
QByteArray VpeDaten(const Seitenliste& seiten);
bool LadeVpe(const QString& datei, Seitenliste& seiten, QString& fehler);
bool LeseVpeDaten(const QByteArray& daten, Seitenliste& seiten, QString& fehler);

class Vorschau;
class Vorschaufenster;

// Switches of the preview's toolbar. Mail, help and about have no button here.
struct Werkzeugleiste {
    bool tbPrint = true, tbSave = true, tbClose = true, tbOpen = false;
    bool tbMail = false, tbHelp = false, tbAbout = false;
    friend bool operator==(const Werkzeugleiste&, const Werkzeugleiste&) = default;
};

// Writes by the extension: ".pdf" or ".vpe" (letter case ignored); other extensions are refused.
bool SchreibeDatei(const Seitenliste& seiten, const QString& datei, QString& fehler,
                   const Dateiweg& weg = dateiweg::DokumentSpeichern);

// --- The recording document ---

class Dokument {
  public:
    Dokument();
    ~Dokument();
    Dokument(const Dokument&) = delete;
    Dokument& operator=(const Dokument&) = delete;

    // Document
    void OpenDoc();  // new page list, default style and page; keeps Caption, Author, Device … and the toolbar
    void CloseDoc();  // discards the page list and closes the preview
    bool IsOpen() const { return offen_; }
    void PageBreak();
    int PageCount() const { return static_cast<int>(liste_.seiten.size()); }
    int CurrentPage() const { return seite_ + 1; }
    void CurrentPage(int seite);  // 1..PageCount
    double PageWidth() const { return seitenbreite_; }
    void PageWidth(double cm);
    double PageHeight() const { return seitenhoehe_; }
    void PageHeight(double cm);
    struct Raender {
        double links = 1, oben = 1, rechts = 1, unten = 1;  // cm from the page edges
    };
    const Raender& Seitenraender() const { return raender_; }
    void Seitenraender(const Raender& r) { raender_ = r; }
    int AutoBreakMode() const { return autoBreakMode_; }
    void AutoBreakMode(int modus) { autoBreakMode_ = modus; }
    // Called when a growing text reaches the bottom margin (AutoBreakMode not 2); see above.
    std::function<double(Dokument&)> Umbruchbehandlung;

    // Style
    const QString& FontName() const { return schrift_.name; }
    void FontName(const QString& name);
    double FontSize() const { return schrift_.groesse; }
    void FontSize(double punkte);  // clamped to 1..1000
    bool TextBold() const { return schrift_.fett; }
    void TextBold(bool an) { schrift_.fett = an; }
    bool TextItalic() const { return schrift_.kursiv; }
    void TextItalic(bool an) { schrift_.kursiv = an; }
    bool TextUnderline() const { return schrift_.unterstrichen; }
    void TextUnderline(bool an) { schrift_.unterstrichen = an; }
    QColor TextColor() const { return textfarbe_; }
    void TextColor(const QColor& farbe) { textfarbe_ = farbe; }
    int TextAlignment() const { return static_cast<int>(ausrichtung_); }
    void TextAlignment(int ausrichtung);  // 0 left, 1 right, 2 centred; other values: left
    double PenSize() const { return stift_; }
    void PenSize(double cm) { stift_ = cm < 0 ? 0 : cm; }
    QColor PenColor() const { return stiftfarbe_; }
    void PenColor(const QColor& farbe) { stiftfarbe_ = farbe; }
    const Schrift& AktuelleSchrift() const { return schrift_; }

    // Objects
    void PrintBox(double x, double y, const QString& text);
    void WriteBox(double links, double oben, double rechts, double unten, const QString& text);
    void VpeLine(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2) { VpeLine(x1, y1, x2, y2); }
    bool Picture(double links, double oben, double rechts, double unten, const QString& datei);
    bool Picture(double links, double oben, double rechts, double unten, const QImage& bild);
    bool Barcode(double links, double oben, double rechts, double unten, int typ, const QString& code,
                 const QString& zusatz = {});
    bool QRCode(double links, double oben, double rechts, double unten, const QString& text,
                barcode::Zeichensatz zeichensatz = barcode::Zeichensatz::Utf8);

    // Edges of the object drawn last (cm).
    double nBottom() const { return nBottom_; }
    void nBottom(double y) { nBottom_ = y; }
    double nTop() const { return nTop_; }
    double nLeft() const { return nLeft_; }
    double nRight() const { return nRight_; }

    // Measuring with the current font, without drawing.
    double TextBreite(const QString& text) const;  // one line, cm
    double Zeilenhoehe() const;                    // baseline to baseline, cm
    // The bottom edge WriteBox would reach (VFREE: where its text would end).
    double RenderWriteBox(double links, double oben, double rechts, double unten, const QString& text) const;

    // Control properties (kept by OpenDoc)
    QString Caption;        // title of the preview window
    QString Author;         // author entry of written files
    QString SaveFileName;   // name proposed when saving
    int DocExportType = 2;  // 1 ".vpe", 2 ".pdf"
    QString Device;         // printer name; empty: the program's default printer (standarddrucker())
    qint16 DevCopies = 1;
    QString Druckdatei;             // not empty: PrintDoc prints into this PDF file instead (print to file)
    bool PictureEmbedInDoc = true;  // pictures are always kept inside the page list
    bool ExternalWindow = true;     // false: the preview shows in the host given by setzeVorschau()
    int ScalePercent = 0;           // zoom the preview opens with; 0: the whole page
    Werkzeugleiste Werkzeuge;

    // Output
    bool WriteDoc(const QString& datei, const Dateiweg& weg = dateiweg::DokumentSpeichern);
    void Preview();
    void Refresh();
    void ClosePreview();
    bool VorschauOffen() const;
    bool PrintDoc(bool mitDialog = false);
    int SetupPrinter(const QString& einrichtungsdatei, int modus = 1);
    bool SaveFileDialog();
    const QString& letzterFehler() const { return fehler_; }

    // The embedded preview (ExternalWindow false); nullptr: none.
    void setzeVorschau(Vorschau* eingebettet);
    Vorschaufenster* VorschauFenster() const;

    // The recorded page list (title and author as set now).
    const Seitenliste& Seiten() const;

  private:
    Seite& seite();
    void sichereSeite();
    void merkeKante(const QRectF& r);
    // Records laid-out lines that grow downwards from `oben`, with the automatic break.
    void fliesse(double links, double breite, double oben, std::vector<Zeile> zeilen);
    Textobjekt textobjekt(const QRectF& box) const;

    mutable Seitenliste liste_;
    bool offen_ = false;
    bool imUmbruch_ = false;  // Umbruchbehandlung runs
    int seite_ = 0;
    double seitenbreite_ = 21.0;
    double seitenhoehe_ = 29.7;
    Raender raender_;
    int autoBreakMode_ = 0;
    Schrift schrift_;
    QColor textfarbe_ = Qt::black;
    Ausrichtung ausrichtung_ = Ausrichtung::Links;
    double stift_ = 0;
    QColor stiftfarbe_ = Qt::black;
    double nBottom_ = 0, nTop_ = 0, nLeft_ = 0, nRight_ = 0;
    QString fehler_;
    QString eingerichteteDatei_;  // PDF file of the last SetupPrinter choice (until the next document)
    QString eingerichtetFuer_;    // the Device that choice came with
    QPointer<Vorschau> eingebettet_;
    QPointer<Vorschaufenster> fenster_;
};

}  // namespace druck
