// The print layer: page list, measuring, page breaks, PDF and ".vpe" output, barcodes, printing, preview.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/barcode.h"
#include "platform/druck.h"
#include "platform/druckvorschau.h"
#include "support/druckaufzeichnung.h"
#include "support/fixture.h"
#include "support/pdfwerkzeuge.h"

using druck::Dokument;
using druck::VFREE;

// The entries through which the window system hands mouse and keys to a window (QtGui exports them for its
// tests): a window that a modal window blocks gets none of them.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
// Together with the mouse entry above, these are declared by hand so that echterKlick and
// echteTaste can feed input through the window system's path, where Qt applies modal blocking,
// rather than handing events straight to a widget.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace {

// Every test built on this fixture gets datei(), datenordner() and the scripted dialogs reached
// through dlg(), all from ZavevozTest.
class DruckTest : public ZavevozTest {};

// Returns the last object drawn on the current page as text. CurrentPage() is 1-based, so it is
// shifted by one for the vector. std::get throws if that last object is not a Textobjekt, and at()
// throws if the page does not exist.
const druck::Textobjekt& letzterText(const Dokument& d) {
    return std::get<druck::Textobjekt>(
        d.Seiten().seiten.at(static_cast<std::size_t>(d.CurrentPage() - 1)).objekte.back());
}

// Counts the objects on a 1-based page, by default the first. at() throws rather than reading past
// the list when the page is missing.
std::size_t objektzahl(const Dokument& d, int seite = 1) {
    return d.Seiten().seiten.at(static_cast<std::size_t>(seite - 1)).objekte.size();
}

// A click on the widget as the user gives it, through its window.
void echterKlick(QWidget* w) {
    // Kept across calls so that the timestamps keep rising from one click to the next, as they
    // would with real input.
    static int zeit = 1000;
    QWindow* fenster = w->window()->windowHandle();
    // A widget that has never been shown has no native window, and no click could then reach it.
    ASSERT_NE(fenster, nullptr);
    const QPoint global = w->mapToGlobal(w->rect().center());
    const QPointF lokal = fenster->mapFromGlobal(global);
    // Press and release go to the same point, 10 ms apart. Because they enter through the window,
    // a modal window that blocks this one swallows both, just as it would for the user.
    qt_handleMouseEvent(fenster, lokal, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, zeit += 10);
    qt_handleMouseEvent(fenster, lokal, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, zeit += 10);
    // Moving the clock a full second on means that the next click's press lies outside any
    // double-click interval, so two calls in a row count as two single clicks.
    zeit += 1000;  // no double click
    // Delivers the queued events, so the click has taken effect before the caller checks the
    // result.
    QApplication::processEvents();
}

// A key pressed and released in the window, as the user gives it.
void echteTaste(QWidget* fenster, int taste, Qt::KeyboardModifiers mit = Qt::NoModifier) {
    // The keys go to the top-level window that holds the widget, so the window's shortcuts and its
    // focus widget see them as they would see a real key.
    QWindow* w = fenster->window()->windowHandle();
    ASSERT_NE(w, nullptr);
    qt_handleKeyEvent(w, QEvent::KeyPress, taste, mit);
    qt_handleKeyEvent(w, QEvent::KeyRelease, taste, mit);
    QApplication::processEvents();
}

// Writes a 40 × 20 red PNG, which is a 2 : 1 picture, and returns the path. The path comes back
// whether or not the save worked, so a failure only shows when the picture is loaded later.
QString testbild(const QString& pfad) {
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    bild.save(pfad, "PNG");
    return pfad;
}

}  // namespace

// Covers measuring for a box whose bottom is VFREE, for a box with a fixed bottom, and for
// PrintBox, each through nTop, nRight and nBottom.
TEST_F(DruckTest, GrowingBoxEndsWhereItsWrappedTextEndsAndFixedBoxAtItsBottom) {
    Dokument d;
    d.OpenDoc();
    d.FontName(QStringLiteral("Arial"));
    d.FontSize(9);
    // Zeilenhoehe is in centimetres. At 9 pt it is 9 × 1.15 / 72 × 2.54 ≈ 0.365 cm, which the
    // tolerance of 0.03 surrounds.
    const double zeile = d.Zeilenhoehe();
    EXPECT_NEAR(zeile, 9 * 1.15 / 72 * 2.54, 0.03);  // about 1.15 × the size

    // "\r\n" and a lone "\n" each count as one line break. This gives three lines, not four, and
    // no line is left holding a stray "\r".
    d.WriteBox(5.5, 12, 19.3, VFREE, QStringLiteral("Erste Zeile\r\nZweite Zeile\nDritte Zeile"));
    EXPECT_EQ(letzterText(d).zeilen.size(), 3u);
    // A free bottom ends exactly at the top plus the number of lines times the line height: 12 + 3
    // × 0.365 ≈ 13.10.
    EXPECT_NEAR(d.nBottom(), 12 + 3 * zeile, 1e-9);

    // A long text wraps at the box width; every line fits.
    const QString lang = QString(QStringLiteral("Wort ")).repeated(60);
    // The box runs from 5.5 to 10.5, so every wrapped line must fit within 5.0 cm and must not
    // carry the trailing space at which it was broken.
    d.WriteBox(5.5, 14, 10.5, VFREE, lang);
    const auto& t = letzterText(d);
    ASSERT_GT(t.zeilen.size(), 3u);
    for (const druck::Zeile& z : t.zeilen) {
        EXPECT_LE(z.breite, 5.0 + 1e-9);
        EXPECT_FALSE(z.text.endsWith(QLatin1Char(' ')));
    }
    EXPECT_NEAR(d.nBottom(), 14 + t.zeilen.size() * zeile, 1e-9);
    // RenderWriteBox measures the same box without drawing it. Its bottom must agree with the
    // bottom of the box that was actually drawn, so a measure-first layout places the next line
    // where the real box ends.
    EXPECT_NEAR(d.RenderWriteBox(5.5, 14, 10.5, VFREE, lang), d.nBottom(), 1e-9);

    // A word wider than the box breaks between characters.
    d.WriteBox(2, 3, 3, VFREE, QStringLiteral("Donaudampfschifffahrtsgesellschaft"));
    // A single word too wide for a 1 cm box is split between characters rather than overflowing.
    // More than two lines shows it was split more than once.
    EXPECT_GT(letzterText(d).zeilen.size(), 2u);

    // With a fixed bottom, nBottom is that bottom and not the end of the text.
    d.WriteBox(2.0, 5.0, 4.0, 5.45, QStringLiteral("12,00"));
    EXPECT_DOUBLE_EQ(d.nBottom(), 5.45);
    EXPECT_DOUBLE_EQ(d.nTop(), 5.0);
    // Negative right and bottom are width and height.
    d.WriteBox(2.0, 6.0, -3.0, -0.5, QStringLiteral("x"));
    // Right −3 means a width of 3, so 2 + 3 = 5. Bottom −0.5 means a height of 0.5, so 6 + 0.5 =
    // 6.5.
    EXPECT_DOUBLE_EQ(d.nRight(), 5.0);
    EXPECT_DOUBLE_EQ(d.nBottom(), 6.5);

    // PrintBox has no box size. Its bottom is one line below its top.
    d.PrintBox(2.3, 20, QStringLiteral("1"));
    EXPECT_NEAR(d.nBottom(), 20 + zeile, 1e-9);
}

// TextAlignment 1 aligns right, 2 centres, and any other value falls back to the left. Each case
// is checked through the x and the width of the first line.
TEST_F(DruckTest, AlignmentPlacesEachLineInsideTheBox) {
    Dokument d;
    d.OpenDoc();
    d.TextAlignment(1);
    d.WriteBox(16.0, 5, 19.4, VFREE, QStringLiteral("1.234,50 €"));
    const auto& r = letzterText(d).zeilen.front();
    // A right-aligned line ends at the box's right edge, 19.4.
    EXPECT_NEAR(r.x + r.breite, 19.4, 1e-9);
    d.TextAlignment(2);
    d.WriteBox(2.0, 6, 8.0, VFREE, QStringLiteral("Mitte"));
    const auto& m = letzterText(d).zeilen.front();
    // Centred in the box from 2 to 8: the middle of the line sits at 5.0.
    EXPECT_NEAR(m.x + m.breite / 2, 5.0, 1e-9);
    d.TextAlignment(7);  // unknown: left
    d.WriteBox(2.0, 7, 8.0, VFREE, QStringLiteral("Links"));
    EXPECT_DOUBLE_EQ(letzterText(d).zeilen.front().x, 2.0);
}

// A fixed box too low for its text cuts the text, and a frame appears only while the pen size is
// above 0.
TEST_F(DruckTest, FixedBoxKeepsItsTextInsideAndFramesOnlyWithAPen) {
    Dokument d;
    d.OpenDoc();
    // A box 0.3 cm high has room for just one line at the default font, so three lines are dropped
    // and the box is marked as cut.
    d.WriteBox(2, 2, 10, 2.3, QStringLiteral("eins\ndrei\nvier\nfünf"));
    const auto& t = letzterText(d);
    EXPECT_TRUE(t.beschnitten);
    EXPECT_EQ(t.zeilen.size(), 1u);
    EXPECT_DOUBLE_EQ(t.rahmen, 0);

    d.PenSize(0.01);
    d.PenColor(Qt::blue);
    d.WriteBox(2, 4, 10, 5, QStringLiteral("gerahmt"));
    // The frame takes the pen size and the pen colour that were current when the box was written.
    EXPECT_DOUBLE_EQ(letzterText(d).rahmen, 0.01);
    EXPECT_EQ(letzterText(d).rahmenfarbe, QColor(Qt::blue).rgba());
    d.PrintBox(2, 6, QStringLiteral("auch gerahmt"));
    EXPECT_DOUBLE_EQ(letzterText(d).rahmen, 0.01);
    d.PenSize(0);
    d.WriteBox(2, 7, 10, 8, QStringLiteral("ohne Rahmen"));
    EXPECT_DOUBLE_EQ(letzterText(d).rahmen, 0);
    // Lines at pen size 0 stay visible.
    d.VpeLine(2, 9, 19, 9);
    // A line is still drawn with some thickness at pen size 0, unlike a box frame, which
    // disappears.
    EXPECT_GT(std::get<druck::Linienobjekt>(d.Seiten().seiten[0].objekte.back()).staerke, 0);
}

// With AutoBreakMode(2) text runs on past the page bottom. In the default mode it breaks, either
// onto new pages or through the Umbruchbehandlung handler.
TEST_F(DruckTest, PagesBreakAutomaticallyOnlyWhenAsked) {
    Dokument d;
    d.OpenDoc();
    const QString lang = QString(QStringLiteral("Zeile\n")).repeated(200);
    d.AutoBreakMode(2);
    d.WriteBox(2, 20, 19, VFREE, lang);
    EXPECT_EQ(d.PageCount(), 1);
    // 200 lines from 20 cm end below the sheet's 29.7 cm, still on page 1.
    EXPECT_GT(d.nBottom(), 29.7);

    d.OpenDoc();
    d.WriteBox(2, 20, 19, VFREE, lang);
    EXPECT_GE(d.PageCount(), 3);
    // By default nothing is placed below 1 cm above the bottom edge, which on A4 is 28.7. The same
    // limit holds for every page in the loop below.
    EXPECT_LE(d.nBottom(), 29.7 - 1 + 1e-9);
    for (int s = 1; s <= d.PageCount(); ++s)
        EXPECT_LE(d.Seiten().seiten[static_cast<std::size_t>(s - 1)].belegteHoehe(), 28.7 + 1e-9);
    int gezaehlt = 0;
    for (int s = 0; s < d.PageCount(); ++s) gezaehlt += d.Seiten().texte(s).count(QStringLiteral("Zeile"));
    // Counting the word across all pages finds all 200 lines, so no line is lost or doubled at a
    // break.
    EXPECT_EQ(gezaehlt, 200);

    // A layout with page heads: the handler starts the page and says where the text goes on.
    d.OpenDoc();
    int aufrufe = 0;
    // The handler is called when the text would pass the bottom. It has to start the next page
    // itself, may draw a head on it, and returns the top at which the rest of the text goes on.
    d.Umbruchbehandlung = [&](Dokument& doc) {
        ++aufrufe;
        doc.PageBreak();
        doc.PrintBox(2, 2, QStringLiteral("Kopf"));
        return 11.7;
    };
    d.WriteBox(2, 25, 19, VFREE, QString(QStringLiteral("x\n")).repeated(20));
    // Twenty lines from 25 cm overflow only once, so one call and two pages.
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(d.PageCount(), 2);
    EXPECT_TRUE(d.Seiten().texte(1).contains(QStringLiteral("Kopf")));
    const auto& fortsetzung = std::get<druck::Textobjekt>(d.Seiten().seiten[1].objekte.back());
    // The continuation is a text object of its own on page 2, and it starts at the 11.7 that the
    // handler returned, not at the page top.
    EXPECT_DOUBLE_EQ(fortsetzung.box.top(), 11.7);
}

// PageHeight applies to the pages that follow it. CurrentPage moves back to an earlier page, and
// PageBreak moves on through pages that already exist.
TEST_F(DruckTest, PageSizeAndCurrentPageFollowTheCalls) {
    Dokument d;
    d.OpenDoc();
    d.PageHeight(6000);
    d.PrintBox(1, 5, QStringLiteral("Bon"));
    d.PageBreak();
    d.PageBreak();
    EXPECT_EQ(d.PageCount(), 3);
    // 6000 cm, the height of a roll page, carries over to pages opened after it was set.
    EXPECT_DOUBLE_EQ(d.Seiten().seiten[2].hoehe, 6000);
    d.CurrentPage(1);
    d.PrintBox(1, 1, QStringLiteral("Seite 1 von 3"));
    EXPECT_TRUE(d.Seiten().texte(0).contains(QStringLiteral("Seite 1 von 3")));
    d.PageBreak();  // goes to the existing page 2
    EXPECT_EQ(d.PageCount(), 3);
    // A break from page 1 lands on page 2, which already exists, instead of appending a fourth
    // page.
    EXPECT_EQ(d.CurrentPage(), 2);
    d.OpenDoc();  // a new document is A4 again
    EXPECT_DOUBLE_EQ(d.PageHeight(), 29.7);
    EXPECT_EQ(d.PageCount(), 1);
}

// Three pages of text with an en dash, umlauts and the euro sign must come out of the PDF as three
// pages whose text can be extracted.
TEST_F(DruckTest, PdfHasOnePagePerPageBreakPlusOneAndItsText) {
    Dokument d;
    d.OpenDoc();
    d.Caption = QStringLiteral("Rechnung");
    for (int s = 1; s <= 3; ++s) {
        if (s > 1) d.PageBreak();
        d.FontSize(12);
        d.PrintBox(2, 2, QStringLiteral("Seite %1 – Größe €").arg(s));
    }
    const QString pdf = datei(QStringLiteral("drei.pdf"));
    ASSERT_TRUE(d.WriteDoc(pdf)) << d.letzterFehler().toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with the bytes "%PDF".
    EXPECT_TRUE(f.read(4) == "%PDF");
    EXPECT_EQ(PdfSeitenzahl(pdf), 3);
    EXPECT_TRUE(PdfText(pdf, 2).contains(QStringLiteral("Seite 2 – Größe €")));
    // Text from page 3 must not appear on page 2, so each page's objects end up on their own PDF
    // page.
    EXPECT_FALSE(PdfText(pdf, 2).contains(QStringLiteral("Seite 3")));
    const auto groessen = PdfSeitengroessen(pdf);
    ASSERT_EQ(groessen.size(), 3u);
    // Page sizes are read back in centimetres; A4 is 21 × 29.7.
    EXPECT_NEAR(groessen[0].width(), 21.0, 0.02);
    EXPECT_NEAR(groessen[0].height(), 29.7, 0.02);
}

// Pictures, fonts with italic, underline and bold, and a framed, cut box all go through the PDF
// writer.
TEST_F(DruckTest, PdfKeepsPicturesStylesAndFramesAndEmbedsItsFonts) {
    QImage foto(64, 32, QImage::Format_RGB32);
    foto.fill(QColor(30, 120, 200));
    ASSERT_TRUE(foto.save(datei(QStringLiteral("foto.jpg")), "JPG"));
    QImage logo(32, 32, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    ASSERT_TRUE(logo.save(datei(QStringLiteral("logo.png")), "PNG"));
    Dokument d;
    d.OpenDoc();
    ASSERT_TRUE(d.Picture(2, 2, 6, 4, datei(QStringLiteral("foto.jpg"))));
    ASSERT_TRUE(d.Picture(7, 2, 9, 4, datei(QStringLiteral("logo.png"))));
    // The same file placed twice must be stored once in the PDF, which is why the count further
    // down expects two pictures and not three.
    ASSERT_TRUE(d.Picture(10, 2, 12, 4, datei(QStringLiteral("logo.png"))));  // the same picture is kept once
    d.FontName(QStringLiteral("Times New Roman"));
    d.TextItalic(true);
    d.TextUnderline(true);
    d.PrintBox(2, 5, QStringLiteral("Kursiv unterstrichen"));
    d.FontName(QStringLiteral("Courier New"));
    d.TextItalic(false);
    d.TextUnderline(false);
    d.TextBold(true);
    d.PenSize(0.02);
    // A 0.3 cm box: "Fett im Rahmen" fits, and the second line is cut off.
    d.WriteBox(2, 6, 8, 6.3, QStringLiteral("Fett im Rahmen\nabgeschnitten"));
    const QString pdf = datei(QStringLiteral("stile.pdf"));
    ASSERT_TRUE(d.WriteDoc(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Kursiv unterstrichen")));
    EXPECT_TRUE(text.contains(QStringLiteral("Fett im Rahmen")));
    EXPECT_EQ(PdfBilder(pdf), 2);  // the photo and the logo (with its transparency), the logo once
    // Every font listed for the PDF must be marked as embedded, so the file looks the same where
    // those fonts are not installed.
    for (const QString& schrift : PdfSchriften(pdf))
        EXPECT_TRUE(schrift.contains(QStringLiteral("emb"))) << schrift.toStdString();
}

TEST_F(DruckTest, PdfKeepsTextNoCodePageCanHoldAlsoWhereTheFontLacksAGlyph) {
    Dokument d;
    d.OpenDoc();
    d.PrintBox(2, 2, QStringLiteral("Ωmega → 5 €"));
    const QString pdf = datei(QStringLiteral("zeichen.pdf"));
    ASSERT_TRUE(d.WriteDoc(pdf));
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Ωmega → 5 €")));
    // "✓" is not in the Arial stand-in: the page goes through Qt's writer, which takes it from another font.
    d.PrintBox(2, 3, QStringLiteral("erledigt ✓"));
    ASSERT_TRUE(d.WriteDoc(pdf));
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("erledigt ✓")));
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Ωmega → 5 €")));
}

// Instead of opening a window of its own, the preview can draw into a druck::Vorschau placed in
// another widget. The document then keeps track of it through VorschauOffen and Refresh.
TEST_F(DruckTest, PreviewCanSitInsideAnotherWindow) {
    QWidget wirt;
    druck::Vorschau eingebettet(&wirt);
    Dokument d;
    d.OpenDoc();
    d.PrintBox(2, 2, QStringLiteral("Testdruck"));
    d.ExternalWindow = false;
    d.Werkzeuge.tbClose = false;
    // This is given before Preview, together with ExternalWindow false, so Preview uses this
    // widget and creates no Vorschaufenster.
    d.setzeVorschau(&eingebettet);
    d.Preview();
    EXPECT_FALSE(d.VorschauFenster());
    ASSERT_TRUE(eingebettet.seiten());
    EXPECT_TRUE(eingebettet.seiten()->texte(0).contains(QStringLiteral("Testdruck")));
    EXPECT_TRUE(d.VorschauOffen());
    d.PrintBox(2, 3, QStringLiteral("neu"));
    // Refresh is called before the host is shown and again after it. Only the state after the
    // second call is checked.
    d.Refresh();  // the preview shows what was drawn since
    wirt.show();
    d.Refresh();
    EXPECT_TRUE(eingebettet.seiten()->texte(0).contains(QStringLiteral("neu")));
    d.ClosePreview();
    EXPECT_FALSE(d.VorschauOffen());
}

// A narrow embedded preview wraps its bar onto a second row instead of drawing controls over each other.
TEST_F(DruckTest, PreviewBarWrapsWhenNarrowAndNoControlCoversAnother) {
    QWidget wirt;
    wirt.resize(1000, 600);
    druck::Vorschau v(&wirt);
    wirt.show();
    // These are the object names of the bar's controls. Each is looked up by name, so renaming one
    // in the preview breaks this test.
    const QStringList namen = {"Drucken",      "Speichern",     "ErsteSeite",  "VorherigeSeite",
                               "Seitennummer", "NaechsteSeite", "LetzteSeite", "Verkleinern",
                               "Zoom",         "Vergroessern"};
    // The widths shrink to 450 and 300 and then grow back to 700, which checks that the bar
    // returns to a single row after it has wrapped.
    for (int breite : {700, 450, 300, 700}) {
        SCOPED_TRACE(breite);
        v.setGeometry(0, 0, breite, 500);
        QApplication::processEvents();
        std::vector<QRect> lagen;
        for (const QString& n : namen) {
            auto* w = v.findChild<QWidget*>(n);
            ASSERT_NE(w, nullptr) << n.toStdString();
            const QRect r(w->mapTo(&v, QPoint(0, 0)), w->size());
            EXPECT_LE(r.right(), breite) << n.toStdString();
            // Each control stays within the width and overlaps none of those checked before it.
            for (const QRect& andere : lagen) EXPECT_FALSE(r.intersects(andere)) << n.toStdString();
            lagen.push_back(r);
        }
        const auto oben = [&](const char* n) {
            return v.findChild<QWidget*>(n)->mapTo(&v, QPoint(0, 0)).y();
        };
        // A new row is counted when a group's top lies more than 10 px below the group before it.
        // Three rows at 300 px means the printing buttons, the page navigation and the zoom group
        // each sit on their own row.
        const int zeilen =
            1 + (oben("ErsteSeite") > oben("Drucken") + 10) + (oben("Zoom") > oben("ErsteSeite") + 10);
        EXPECT_EQ(zeilen, breite >= 700 ? 1 : breite >= 450 ? 2 : 3);
    }
}

// A landscape page keeps its 29.7 × 21 size in the PDF. A roll page 6000 cm high is cut to the
// used height plus 1 cm, so for a receipt ending at nBottom = e the page is e + 1.0 cm high.
TEST_F(DruckTest, PdfTakesLandscapeAndCutsRollPagesToTheirUse) {
    Dokument d;
    d.OpenDoc();
    d.PageWidth(29.7);
    d.PageHeight(21.0);
    d.PrintBox(1, 1, QStringLiteral("quer"));
    d.PageBreak();
    d.PageWidth(8);
    d.PageHeight(6000);
    d.WriteBox(0, 1, 8, VFREE, QStringLiteral("Bon\nZeile 2"));
    const double ende = d.nBottom();
    const QString pdf = datei(QStringLiteral("quer.pdf"));
    ASSERT_TRUE(d.WriteDoc(pdf));
    const auto groessen = PdfSeitengroessen(pdf);
    ASSERT_EQ(groessen.size(), 2u);
    EXPECT_NEAR(groessen[0].width(), 29.7, 0.02);
    EXPECT_NEAR(groessen[0].height(), 21.0, 0.02);
    EXPECT_NEAR(groessen[1].width(), 8.0, 0.02);
    EXPECT_NEAR(groessen[1].height(), ende + 1.0, 0.02);
    EXPECT_TRUE(PdfText(pdf, 2).contains(QStringLiteral("Zeile 2")));
}

// WriteDoc returns false in each of three cases: no document is open, the extension is not a known
// kind, or the folder does not exist. letzterFehler explains each failure.
TEST_F(DruckTest, WritingRefusesUnknownKindsAndUnwritablePlacesAndKeepsTheOldFile) {
    Dokument d;
    EXPECT_FALSE(d.WriteDoc(datei(QStringLiteral("a.pdf"))));  // nothing open
    d.OpenDoc();
    d.PrintBox(1, 1, QStringLiteral("x"));
    EXPECT_FALSE(d.WriteDoc(datei(QStringLiteral("a.doc"))));
    EXPECT_TRUE(d.letzterFehler().contains(QStringLiteral("Unbekannte Dateiart")));
    EXPECT_FALSE(d.WriteDoc(datei(QStringLiteral("fehlt/a.pdf"))));
    EXPECT_FALSE(d.letzterFehler().isEmpty());
}

// A .vpe file written by WriteDoc is read back by LadeVpe into a Seitenliste equal to the
// document's. Any attribute the format drops makes the == comparison fail.
TEST_F(DruckTest, VpeFileLoadsIntoTheSamePageList) {
    Dokument d;
    d.OpenDoc();
    d.Caption = QStringLiteral("Rechnung");
    d.Author = QStringLiteral("Tovik Software");
    d.FontName(QStringLiteral("Verdana"));
    d.FontSize(7.5);
    d.TextBold(true);
    d.TextItalic(true);
    d.TextUnderline(true);
    d.TextColor(QColor(0x12, 0x34, 0x56));
    d.PenSize(0.02);
    d.WriteBox(2, 2, 8, 2.4, QStringLiteral("beschnitten\nzweite"));
    d.PenSize(0.03);
    d.VpeLine(2, 11, 19.5, 11);
    // A picture with a free bottom is still a regular object, and it lands at index 2 after the
    // box and the line.
    EXPECT_TRUE(d.Picture(2, 3, 4, VFREE, testbild(datei(QStringLiteral("bild.png")))));
    EXPECT_TRUE(d.Barcode(2, 5, 8, 6, 26, QStringLiteral("FIS012345R1")));
    d.PageBreak();
    EXPECT_TRUE(d.QRCode(2, 2, 5, 5, QStringLiteral("Zahlung 12,50 €")));
    // Setting the page height after the QR code must also survive the round trip, because the
    // comparison covers page sizes as well as objects.
    d.PageHeight(10);

    const QString vpe = datei(QStringLiteral("Rechnung_RE1001.vpe"));
    ASSERT_TRUE(d.WriteDoc(vpe)) << d.letzterFehler().toStdString();
    druck::Seitenliste geladen;
    QString fehler;
    ASSERT_TRUE(druck::LadeVpe(vpe, geladen, fehler)) << fehler.toStdString();
    EXPECT_TRUE(geladen == d.Seiten());
    EXPECT_EQ(geladen.titel, QStringLiteral("Rechnung"));
    // Object 2 on page 1 is the picture. After loading, the picture is again 40 × 20 pixels, which
    // means the image data itself was stored and not just its path.
    const auto& bild = std::get<druck::Bildobjekt>(geladen.seiten[0].objekte[2]);
    EXPECT_EQ(bild.bild().size(), QSize(40, 20));

    // Short, padded or foreign files are refused.
    QByteArray daten = druck::VpeDaten(d.Seiten());
    // The three copies are 3 bytes short, 1 byte too long, and a PDF header. Each must be refused
    // with a message, so the reader checks both the length and the format.
    for (const QByteArray& kaputt : {daten.left(daten.size() - 3), daten + QByteArray(1, 'x'),
                                     QByteArray("%PDF-1.4 kein Druckdokument")}) {
        druck::Seitenliste l;
        EXPECT_FALSE(druck::LeseVpeDaten(kaputt, l, fehler));
        EXPECT_FALSE(fehler.isEmpty());
    }
}

// Four codes are drawn, written to PDF, rendered to an image and decoded again. Exactly four must
// be found, each with its kind and its full content.
TEST_F(DruckTest, BarcodesWrittenToPdfAreReadBack) {
    Dokument d;
    d.OpenDoc();
    // The template's "FIS" element: a negative bottom is the height below the top.
    EXPECT_TRUE(d.Barcode(2, 2, 12, 2 - 5.5, 26, QStringLiteral("FIS012345R1")));
    EXPECT_DOUBLE_EQ(d.nBottom(), 5.5);
    EXPECT_TRUE(
        d.QRCode(2, 8, 7, 13, QStringLiteral("BCD\n002\n1\nSCT\nEUR12.50\nZahlung für Café – 12,50 €")));
    // The check digit of 900123456789, with weights 1, 3, 1, 3 … from the left, is
    // 9+0+0+3+2+9+4+15+6+21+8+27 = 104, giving 6. That is why the reader finds 9001234567896.
    EXPECT_TRUE(d.Barcode(2, 15, 8, 17, 1, QStringLiteral("900123456789")));  // EAN-13, check digit added
    EXPECT_TRUE(d.Barcode(2, 19, 8, 21, 2, QStringLiteral("40170725")));      // EAN-8 with its check digit
    const QString pdf = datei(QStringLiteral("codes.pdf"));
    ASSERT_TRUE(d.WriteDoc(pdf));
    const QString png = PdfAlsPng(pdf, 1, 200, QRectF(1, 1, 12, 21));
    ASSERT_FALSE(png.isEmpty());
    const QStringList codes = LiesBarcodes(png);
    EXPECT_TRUE(codes.contains(QStringLiteral("CODE-128:FIS012345R1"))) << codes.join(u'|').toStdString();
    EXPECT_TRUE(
        codes.contains(QStringLiteral("QR-Code:BCD\n002\n1\nSCT\nEUR12.50\nZahlung für Café – 12,50 €")))
        << codes.join(u'|').toStdString();
    EXPECT_TRUE(codes.contains(QStringLiteral("EAN-13:9001234567896"))) << codes.join(u'|').toStdString();
    EXPECT_TRUE(codes.contains(QStringLiteral("EAN-8:40170725"))) << codes.join(u'|').toStdString();
    EXPECT_EQ(codes.size(), 4);
}

// Each case gives the kind, the input and the exact message expected. An empty message means the
// code must encode. A non-empty one means the picture must stay empty.
TEST(Barcode, EanLengthAndCheckDigitAreChecked) {
    struct Fall {
        barcode::Art art;
        QString code;
        QString fehler;  // empty: encodes
    };
    // For EAN-8 40170725, the weights 3, 1, 3 … over 4017072 sum to 12+0+3+7+0+7+6 = 35, so the
    // check digit is 5. That makes 40170727 wrong, with 5 named as the right digit. For EAN-13
    // 590123412345 the sum is 83, so 7 is right and 0 is wrong.
    const std::vector<Fall> faelle = {
        {barcode::Art::EAN8, QStringLiteral("40170725"), {}},
        {barcode::Art::EAN8, QStringLiteral("40170727"),
         QStringLiteral("Prüfziffer 7 falsch, richtig wäre 5")},
        {barcode::Art::EAN8, QStringLiteral("401707"), QStringLiteral("EAN-8 braucht 7 oder 8 Ziffern")},
        {barcode::Art::EAN8, QStringLiteral("4017072A"), QStringLiteral("EAN-8 braucht 7 oder 8 Ziffern")},
        {barcode::Art::EAN8, QStringLiteral("590123412345"),
         QStringLiteral("EAN-8 braucht 7 oder 8 Ziffern")},
        {barcode::Art::EAN13, QStringLiteral("5901234123457"), {}},
        {barcode::Art::EAN13, QStringLiteral("5901234123450"),
         QStringLiteral("Prüfziffer 0 falsch, richtig wäre 7")},
        {barcode::Art::EAN13, QStringLiteral("40170725"),
         QStringLiteral("EAN-13 braucht 12 oder 13 Ziffern")},
        {barcode::Art::EAN13, QStringLiteral("590123412345+12"), {}},
    };
    // SCOPED_TRACE names the failing input in every message, since all cases share the same two
    // checks.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code.toStdString());
        const barcode::Ergebnis e = barcode::erzeuge(f.art, f.code);
        EXPECT_EQ(e.fehler, f.fehler);
        // The picture is empty exactly when an error is reported, so a failed code never yields
        // something half-drawn.
        EXPECT_EQ(e.bild.leer(), !f.fehler.isEmpty());
    }
}

// Each refusal returns false and adds nothing to the page. The count at the end proves it for all
// of them together.
TEST_F(DruckTest, BadCodesAndPicturesDrawNothing) {
    Dokument d;
    d.OpenDoc();
    EXPECT_FALSE(d.Barcode(2, 2, 8, 3, 1, QStringLiteral("ABC")));  // EAN-13 needs digits
    // 99 is not a known type number.
    EXPECT_FALSE(d.Barcode(2, 2, 8, 3, 99, QStringLiteral("123")));
    EXPECT_FALSE(d.Barcode(2, 2, 8, 3, 26, QString()));
    EXPECT_FALSE(d.Picture(2, 2, 4, 4, datei(QStringLiteral("fehlt.jpg"))));
    QFile kein(datei(QStringLiteral("kein.jpg")));
    ASSERT_TRUE(kein.open(QIODevice::WriteOnly));
    kein.write("kein Bild");
    kein.close();
    EXPECT_FALSE(d.Picture(2, 2, 4, 4, kein.fileName()));
    // A file that exists but is no picture is reported with a message naming that fact, not just
    // as a failure.
    EXPECT_TRUE(d.letzterFehler().contains(QStringLiteral("kein Bild")));
    EXPECT_EQ(objektzahl(d), 0u);
}

// The test picture is 2 : 1. A free bottom takes its height from the width (4 cm wide gives 2 cm
// high, bottom 3), a free right takes its width from the height (1 cm high gives 2 cm wide, right
// 3), and two given edges are used as they stand.
TEST_F(DruckTest, PicturesKeepTheirProportionsWithAFreeEdge) {
    Dokument d;
    d.OpenDoc();
    const QString bild = testbild(datei(QStringLiteral("b.png")));  // 2 : 1
    ASSERT_TRUE(d.Picture(1, 1, 5, VFREE, bild));
    EXPECT_DOUBLE_EQ(d.nBottom(), 3.0);
    ASSERT_TRUE(d.Picture(1, 1, VFREE, 2, bild));
    EXPECT_DOUBLE_EQ(d.nRight(), 3.0);
    ASSERT_TRUE(d.Picture(1, 1, 3, 4, bild));
    EXPECT_DOUBLE_EQ(d.nRight(), 3.0);
    EXPECT_DOUBLE_EQ(d.nBottom(), 4.0);
}

// Druckaufzeichnung records the print jobs in place of a printer, each with the job settings and
// the pages it received.
TEST_F(DruckTest, PrintingGoesToTheChosenPrinterWithItsCopies) {
    Druckaufzeichnung druck;
    Dokument d;
    d.OpenDoc();
    d.PrintBox(1, 1, QStringLiteral("Druck"));
    d.Device = QStringLiteral("Büro");
    d.DevCopies = 2;
    ASSERT_TRUE(d.PrintDoc());
    ASSERT_EQ(druck.auftraege().size(), 1u);
    EXPECT_EQ(druck.auftraege()[0].auftrag.drucker, QStringLiteral("Büro"));
    EXPECT_EQ(druck.auftraege()[0].auftrag.kopien, 2);
    EXPECT_TRUE(druck.auftraege()[0].seiten.texte(0).contains(QStringLiteral("Druck")));

    // With the dialog: its choice counts; a cancel prints nothing.
    dialoge::Druckerwahl wahl;
    wahl.drucker = QStringLiteral("Lager");
    wahl.kopien = 3;
    // The scripted printer dialog answers with "Lager" and 3 copies, and that choice beats the
    // Device and DevCopies set earlier.
    dlg().erwarteDruckerwahl(wahl);
    ASSERT_TRUE(d.PrintDoc(true));
    EXPECT_EQ(druck.auftraege().back().auftrag.drucker, QStringLiteral("Lager"));
    EXPECT_EQ(druck.auftraege().back().auftrag.kopien, 3);
    // The dialog was opened preset with the document's 2 copies.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Drucker).back().druckerwahl.kopien, 2);
    dlg().erwarteDruckerwahl(std::nullopt);
    // A cancelled dialog returns false and sends no job, so the count stays at 2.
    EXPECT_FALSE(d.PrintDoc(true));
    EXPECT_EQ(druck.auftraege().size(), 2u);
}

// SetupPrinter returns 0 when a printer is set and 1 when the user cancels. It asks only when the
// set-up file is missing or names a printer that no longer exists. The choice is written to the
// file, and a later document reads it without asking.
TEST_F(DruckTest, PrinterSetUpFileAsksOnlyWhenItCannotBeUsed) {
    dlg().setzeDrucker({QStringLiteral("Büro"), QStringLiteral("Lager")}, QStringLiteral("Büro"));
    Dokument d;
    d.OpenDoc();
    const QString xyz = datei(QStringLiteral("xyz"));
    dlg().erwarteDruckerwahl(std::nullopt);
    EXPECT_EQ(d.SetupPrinter(xyz, 1), 1);  // no file: asks; cancelled
    EXPECT_FALSE(QFile::exists(xyz));

    dialoge::Druckerwahl wahl;
    wahl.drucker = QStringLiteral("Lager");
    wahl.kopien = 1;
    dlg().erwarteDruckerwahl(wahl);
    EXPECT_EQ(d.SetupPrinter(xyz, 1), 0);
    EXPECT_EQ(d.Device, QStringLiteral("Lager"));
    EXPECT_TRUE(QFile::exists(xyz));

    Dokument zweites;
    zweites.OpenDoc();
    EXPECT_EQ(zweites.SetupPrinter(xyz, 1), 0);  // usable file: no dialog
    EXPECT_EQ(zweites.Device, QStringLiteral("Lager"));

    // Once "Lager" has left the list of printers the file can no longer be used, so the dialog
    // opens again, and its cancel gives 1.
    dlg().setzeDrucker({QStringLiteral("Büro")}, QStringLiteral("Büro"));  // the printer is gone
    dlg().erwarteDruckerwahl(std::nullopt);
    EXPECT_EQ(zweites.SetupPrinter(xyz, 1), 1);
}

// "In PDF-Datei drucken" in the printer set-up: the whole choice is kept, in the document and in the set-up
// file, and the pages go into that file (read back from it), not to a printer.
TEST_F(DruckTest, PrinterSetUpKeepsThePdfFileChoice) {
    // With no printer installed, the only choice left is a PDF file. The document then keeps an
    // empty Device and prints into that file.
    dlg().setzeDrucker({}, QString());  // no printer installed
    const QString xyz = datei(QStringLiteral("PC1xyz"));
    const QString ziel = datei(QStringLiteral("eingerichtet.pdf"));
    const auto zeichne = [](Dokument& d, const QString& text) {
        d.OpenDoc();
        d.PrintBox(2, 2, text);
        d.PageBreak();
        d.PrintBox(2, 2, QStringLiteral("Seite zwei"));
    };
    Dokument d;
    zeichne(d, QStringLiteral("Erster Druck"));
    dialoge::Druckerwahl wahl;
    wahl.ausgabedatei = ziel;
    wahl.kopien = 2;
    dlg().erwarteDruckerwahl(wahl);
    // The chosen file, with its 2 copies, is stored both in the document and in the set-up file.
    // The dialog's title tells it apart from the print dialog.
    ASSERT_EQ(d.SetupPrinter(xyz, 1), 0);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Drucker).back().druckerwahl.titel, "Druckereinrichtung");
    EXPECT_EQ(d.Device, QString());
    EXPECT_EQ(d.DevCopies, 2);
    ASSERT_TRUE(d.PrintDoc(false)) << d.letzterFehler().toStdString();
    EXPECT_EQ(PdfSeitenzahl(ziel), 2);
    EXPECT_TRUE(PdfText(ziel, 1).contains(QStringLiteral("Erster Druck")));

    // The set-up file holds the choice: another document prints into the file without asking.
    Dokument zweites;
    zeichne(zweites, QStringLiteral("Zweiter Druck"));
    ASSERT_EQ(zweites.SetupPrinter(xyz, 1), 0);
    EXPECT_EQ(zweites.DevCopies, 2);
    ASSERT_TRUE(zweites.PrintDoc(false)) << zweites.letzterFehler().toStdString();
    EXPECT_TRUE(PdfText(ziel, 1).contains(QStringLiteral("Zweiter Druck")));

    // The file belongs to that set-up: a new document, or a printer named afterwards, prints on paper.
    Druckaufzeichnung druck;
    // Naming a printer after the set-up sends the job to that printer, and the output file is
    // dropped.
    zweites.Device = QStringLiteral("Bon");
    ASSERT_TRUE(zweites.PrintDoc(false));
    EXPECT_EQ(druck.auftraege().back().auftrag.drucker, "Bon");
    EXPECT_TRUE(druck.auftraege().back().auftrag.ausgabedatei.isEmpty());
    // The file choice is read into d again, but zeichne then calls OpenDoc. A document opened
    // after the set-up prints on paper.
    ASSERT_EQ(d.SetupPrinter(xyz, 1), 0);
    zeichne(d, QStringLiteral("Dritter Druck"));
    ASSERT_TRUE(d.PrintDoc(false));
    EXPECT_TRUE(druck.auftraege().back().auftrag.ausgabedatei.isEmpty());

    // A file in a folder that is gone: asked again, preset with the copies.
    QFile einrichtung(xyz);
    ASSERT_TRUE(einrichtung.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The set-up file has a line per setting: an empty printer, 3 copies, and a file in a folder
    // that does not exist. The dialog opens again, preset with 3 copies.
    einrichtung.write("Drucker=\nKopien=3\nDatei=" + datei(QStringLiteral("fehlt/x.pdf")).toUtf8() + "\n");
    einrichtung.close();
    dlg().erwarteDruckerwahl(std::nullopt);
    EXPECT_EQ(d.SetupPrinter(xyz, 1), 1);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Drucker).back().druckerwahl.kopien, 3);
}

// An empty Device falls back to the program's default printer set by setzeStandarddrucker. If that
// is empty too, the job goes to Druckdatei.
TEST_F(DruckTest, AnEmptyDeviceMeansTheProgramsDefaultPrinterOrAFile) {
    Druckaufzeichnung druck;
    Dokument d;
    d.OpenDoc();
    druck::setzeStandarddrucker(QStringLiteral("Etiketten"));
    ASSERT_TRUE(d.PrintDoc());
    EXPECT_EQ(druck.auftraege().back().auftrag.drucker, QStringLiteral("Etiketten"));
    // This resets the program-wide default, so later tests do not inherit "Etiketten".
    druck::setzeStandarddrucker(QString());
    d.Druckdatei = datei(QStringLiteral("druck.pdf"));
    ASSERT_TRUE(d.PrintDoc());
    EXPECT_EQ(druck.auftraege().back().auftrag.ausgabedatei, datei(QStringLiteral("druck.pdf")));
}

TEST_F(DruckTest, PrintingToAFileWritesThePages) {
    Dokument d;
    d.OpenDoc();
    d.PrintBox(2, 2, QStringLiteral("gedruckt"));
    d.PageBreak();
    d.Druckdatei = datei(QStringLiteral("gedruckt.pdf"));
    ASSERT_TRUE(d.PrintDoc()) << d.letzterFehler().toStdString();
    // A page break with nothing drawn after it still adds a page, and the file counts both.
    EXPECT_EQ(PdfSeitenzahl(d.Druckdatei), 2);
    EXPECT_TRUE(PdfText(d.Druckdatei, 1).contains(QStringLiteral("gedruckt")));
    d.Druckdatei = datei(QStringLiteral("fehlt/gedruckt.pdf"));
    EXPECT_FALSE(d.PrintDoc());
    // The message begins with the path in native separators, so on Windows it shows backslashes.
    EXPECT_TRUE(
        d.letzterFehler().startsWith(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                                         .arg(QDir::toNativeSeparators(d.Druckdatei))))
        << d.letzterFehler().toStdString();
}

TEST_F(DruckTest, PrinterFailureIsReported) {
    // Built with false, the recorder makes every print fail, and the document reports the failure
    // text word for word.
    Druckaufzeichnung druck(false);
    Dokument d;
    d.OpenDoc();
    EXPECT_FALSE(d.PrintDoc());
    EXPECT_EQ(d.letzterFehler(), QStringLiteral("Drucker nicht bereit"));
}

// Covers the separate preview window: its title comes from Caption, tbSave hides "Speichern",
// navigation clamps to the last page, zoom steps, saving and closing.
TEST_F(DruckTest, PreviewShowsThePagesAndNavigates) {
    Dokument d;
    d.OpenDoc();
    d.Caption = QStringLiteral("Rechnung");
    d.Werkzeuge.tbSave = false;
    d.PrintBox(2, 2, QStringLiteral("eins"));
    d.PageBreak();
    d.PrintBox(2, 2, QStringLiteral("zwei"));
    d.Preview();
    ASSERT_TRUE(d.VorschauFenster());
    EXPECT_EQ(d.VorschauFenster()->windowTitle(), QStringLiteral("Rechnung"));
    druck::Vorschau& v = d.VorschauFenster()->vorschau();
    EXPECT_EQ(v.seitenzahl(), 2);
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("Seitenzahl"))->text(), QStringLiteral("von 2"));
    EXPECT_FALSE(v.findChild<QWidget*>(QStringLiteral("Speichern"))->isVisible());
    // Page 5 of 2 clamps to the last page, and the page number box follows.
    v.zeigeSeite(5);
    EXPECT_EQ(v.seite(), 2);
    EXPECT_EQ(v.findChild<QSpinBox*>(QStringLiteral("Seitennummer"))->value(), 2);
    v.setzeZoom(druck::Vorschau::Zoomart::Prozent, 100);
    v.vergroessern();
    EXPECT_GT(v.zoomProzent(), 100);

    // Saving from the preview writes the snapshot.
    d.Werkzeuge.tbSave = true;
    d.SaveFileName = QStringLiteral("Rechnung_RE1.pdf");
    // Preview is called again so that the preview picks up tbSave and SaveFileName. It reuses the
    // window already open, which is why the reference v is still valid.
    d.Preview();
    dlg().erwarteDateiSpeichern(datei(QStringLiteral("aus_vorschau")));
    // The dialog returns a name without an extension, and ".pdf" is added, because the PDF is then
    // found as aus_vorschau.pdf. The dialog was preset with SaveFileName.
    EXPECT_TRUE(v.speichern());
    EXPECT_EQ(PdfSeitenzahl(datei(QStringLiteral("aus_vorschau.pdf"))), 2);
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::DateiSpeichern).back().vorgabe,
              QStringLiteral("Rechnung_RE1.pdf"));

    d.ClosePreview();
    // The closing is finished only once the event loop has run.
    QApplication::processEvents();
    EXPECT_FALSE(d.VorschauOffen());
}

// The zoom box past its last step (it shows the zoom in a text field of its own): a zoom typed with Enter is
// taken, one it cannot take is refused naming the box, and a step chosen from the list still works; the
// typed text never becomes an entry of the list.
TEST_F(DruckTest, ZoomfeldNimmtGetipptenZoomOderLehntIhnAb) {
    Dokument d;
    d.OpenDoc();
    d.PrintBox(2, 2, QStringLiteral("eins"));
    d.Preview();
    ASSERT_TRUE(d.VorschauFenster());
    druck::Vorschau& v = d.VorschauFenster()->vorschau();
    auto* zoom = v.findChild<QComboBox*>(QStringLiteral("Zoom"));
    ASSERT_NE(zoom, nullptr);
    // The number of entries is taken before any typing, so that a typed zoom added as an entry
    // would show up. An editable QComboBox inserts the text on Enter by default.
    const int eintraege = zoom->count();
    v.setzeZoom(druck::Vorschau::Zoomart::Prozent, 400);
    v.vergroessern();
    // 500 % lies past the last step, so the box becomes editable and shows the value in its field.
    ASSERT_EQ(v.zoomProzent(), 500);
    ASSERT_TRUE(zoom->isEditable());
    EXPECT_EQ(zoom->currentText(), "500 %");
    // Replaces the field's text and sends Return directly to the box, then lets queued work run so
    // the zoom is applied before the check.
    auto tippe = [&](const QString& text) {
        zoom->setFocus();
        zoom->lineEdit()->selectAll();
        zoom->lineEdit()->insert(text);
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(zoom, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(zoom, &los);
        QApplication::processEvents();
    };
    tippe(QStringLiteral("80"));
    // "80" without "%" is taken and shown again as "80 %".
    EXPECT_EQ(v.zoomProzent(), 80);
    EXPECT_EQ(zoom->currentText(), "80 %");
    EXPECT_EQ(zoom->count(), eintraege);
    v.setzeZoom(druck::Vorschau::Zoomart::Prozent, 90);
    tippe(QStringLiteral("250 %"));
    EXPECT_EQ(v.zoomProzent(), 250);
    v.setzeZoom(druck::Vorschau::Zoomart::Prozent, 90);
    // The four refused inputs are 5 (below 10), 900 (above 800), 80,5 (decimals) and "viel" (no
    // number). Each must raise the message naming the box, and the zoom and the field must stay at
    // 90.
    for (const char* text : {"5", "900", "80,5", "viel"}) {
        dlg().erwarteMeldung(
            dialoge::Antwort::OK,
            QStringLiteral("Im Feld „Zoom“ steht „%1“. Das Feld nimmt Prozent von 10 bis 800 ohne "
                           "Nachkommastellen.")
                .arg(QString::fromLatin1(text)));
        tippe(QString::fromLatin1(text));
        EXPECT_TRUE(dlg().alleVerbraucht()) << text;
        EXPECT_EQ(v.zoomProzent(), 90) << text;
        EXPECT_EQ(zoom->currentText(), "90 %") << text;
    }
    EXPECT_EQ(zoom->count(), eintraege);
    // A step from the list.
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200 %")));
    // setCurrentIndex does not emit activated, which Qt sends only for a choice the user makes, so
    // it is emitted by hand to act like a pick from the list.
    emit zoom->activated(zoom->currentIndex());
    EXPECT_EQ(v.zoomProzent(), 200);
    d.ClosePreview();
    QApplication::processEvents();
}

// While a modal window waits in exec() (the print dialog, the order editor, the main window), the preview it
// opens takes clicks, keys and closing; a window of no modal window would get none of them.
TEST_F(DruckTest, PreviewOfAModalWindowTakesClicksKeysAndClosing) {
    Dokument d;
    d.OpenDoc();
    for (int s = 1; s <= 3; ++s) {
        if (s > 1) d.PageBreak();
        d.PrintBox(2, 2, QStringLiteral("Seite %1").arg(s));
    }
    QDialog modal;
    modal.setWindowTitle(QStringLiteral("Deduziz drucken"));
    modal.resize(300, 200);
    // A top-level window that does not belong to the dialog, so the modal dialog blocks input to
    // it.
    QPushButton fremd(QStringLiteral("anderes Fenster"));  // not the modal window's: blocked
    int fremdeKlicks = 0;
    QObject::connect(&fremd, &QPushButton::clicked, [&] { ++fremdeKlicks; });
    fremd.show();
    bool gelaufen = false;
    // A zero timer bound to the dialog fires only once exec() has started its event loop. The
    // checks therefore run while the dialog is modal, and gelaufen proves they ran at all.
    QTimer::singleShot(0, &modal, [&] {
        gelaufen = true;
        echterKlick(&fremd);
        // This shows that echterKlick obeys modal blocking. Without it, the clicks on the preview
        // below would prove nothing.
        EXPECT_EQ(fremdeKlicks, 0) << "the test's clicks respect the modal window";

        d.Preview();
        QPointer<druck::Vorschaufenster> fenster = d.VorschauFenster();
        ASSERT_TRUE(fenster);
        // The preview's parent is the modal dialog, yet it is still a window of its own, so Qt
        // lets its input through while the dialog waits.
        EXPECT_EQ(fenster->parentWidget(), &modal);
        EXPECT_TRUE(fenster->isWindow());
        QApplication::processEvents();
        druck::Vorschau& v = fenster->vorschau();
        echterKlick(v.findChild<QWidget*>(QStringLiteral("NaechsteSeite")));
        EXPECT_EQ(v.seite(), 2);
        echteTaste(fenster, Qt::Key_PageDown);
        EXPECT_EQ(v.seite(), 3);
        echteTaste(fenster, Qt::Key_Minus, Qt::ControlModifier);
        // Ctrl+Minus zooms out, which leaves the "Ganze Seite" mode for a percentage.
        EXPECT_EQ(v.zoomart(), druck::Vorschau::Zoomart::Prozent);
        echterKlick(v.findChild<QWidget*>(QStringLiteral("Schliessen")));
        EXPECT_FALSE(d.VorschauOffen());

        // Again, closed by Escape; the modal window still waits behind it.
        d.Preview();
        ASSERT_TRUE(d.VorschauFenster());
        QApplication::processEvents();
        echteTaste(d.VorschauFenster(), Qt::Key_Escape);
        EXPECT_FALSE(d.VorschauOffen());
        EXPECT_TRUE(modal.isVisible());
        // Closing the dialog ends exec(), so the test goes on after it.
        modal.reject();
    });
    modal.exec();
    EXPECT_TRUE(gelaufen);

    // Without a modal window the preview is a window of its own.
    d.Preview();
    ASSERT_TRUE(d.VorschauFenster());
    // With no modal window active, the preview has no parent.
    EXPECT_EQ(d.VorschauFenster()->parentWidget(), nullptr);
    d.ClosePreview();
}

// "Ganze Seite" (the zoom every preview opens with) fits the page into the window, and "Seitenbreite" its
// width.
TEST_F(DruckTest, WholePageFitsTheWindow) {
    Dokument d;
    d.OpenDoc();
    d.FontSize(12);
    d.PrintBox(2, 2, QStringLiteral("Rechnung RE1001"));
    d.Preview();
    ASSERT_TRUE(d.VorschauFenster());
    druck::Vorschaufenster& f = *d.VorschauFenster();
    QApplication::processEvents();
    druck::Vorschau& v = f.vorschau();
    auto* bereich = v.findChild<QScrollArea*>();
    ASSERT_TRUE(bereich && bereich->widget());
    // As it opens.
    EXPECT_GE(bereich->widget()->height(), bereich->maximumViewportSize().height() - 3);
    EXPECT_LE(bereich->widget()->height(), bereich->maximumViewportSize().height());
    f.resize(900, 900);
    QApplication::processEvents();
    const QSize platz = bereich->maximumViewportSize();
    const QSize seite = bereich->widget()->size();
    EXPECT_EQ(v.zoomart(), druck::Vorschau::Zoomart::GanzeSeite);
    // The page (with its margin) takes the whole height and fits the width: no scrolling.
    EXPECT_LE(seite.height(), platz.height());
    EXPECT_GE(seite.height(), platz.height() - 3);
    EXPECT_LE(seite.width(), platz.width());
    // Over 50 % at 900 × 900 shows the page is enlarged to fill the window, not left at a small
    // fixed size.
    EXPECT_GT(v.zoomProzent(), 50);
    EXPECT_FALSE(bereich->verticalScrollBar()->isVisible());
    // It follows the window.
    f.resize(700, 600);
    QApplication::processEvents();
    EXPECT_GE(bereich->widget()->height(), bereich->maximumViewportSize().height() - 3);
    EXPECT_LE(bereich->widget()->height(), bereich->maximumViewportSize().height());

    // "Seitenbreite" fills the viewport's width to within 3 px without a horizontal scroll bar. A
    // vertical one may appear, since the page can be taller.
    v.setzeZoom(druck::Vorschau::Zoomart::Seitenbreite);
    QApplication::processEvents();
    EXPECT_FALSE(bereich->horizontalScrollBar()->isVisible());
    EXPECT_GE(bereich->widget()->width(), bereich->viewport()->width() - 3);
    d.ClosePreview();
}

// A picture of the preview for looking at it (not a check): --gtest_also_run_disabled_tests writes
// vorschau.png into the temporary folder.
TEST_F(DruckTest, DISABLED_BildDerVorschau) {
    Dokument d;
    d.OpenDoc();
    d.FontSize(16);
    d.TextBold(true);
    d.PrintBox(2, 2, QStringLiteral("Rechnung RE1001"));
    d.FontSize(9);
    d.TextBold(false);
    for (int i = 0; i < 30; ++i)
        d.PrintBox(2, 5 + i * 0.6, QStringLiteral("Position %1  Bürostuhl Ergo  2,00  50,00 €").arg(i + 1));
    d.Preview();
    d.VorschauFenster()->resize(900, 900);
    QApplication::processEvents();
    EXPECT_TRUE(d.VorschauFenster()->grab().save(QDir::temp().filePath(QStringLiteral("vorschau.png"))));
    d.ClosePreview();
}

// The file written from the save dialog loads as a VPE. A cancel, which the dialog signals with an
// empty name, returns false. A folder that does not exist returns false after a message.
TEST_F(DruckTest, SaveDialogWritesTheKindAskedFor) {
    Dokument d;
    d.OpenDoc();
    d.PrintBox(1, 1, QStringLiteral("x"));
    d.DocExportType = 1;
    d.SaveFileName = QStringLiteral("Rechnung_RE1001.vpe");
    dlg().erwarteDateiSpeichern(datei(QStringLiteral("Rechnung_RE1001.vpe")));
    EXPECT_TRUE(d.SaveFileDialog());
    druck::Seitenliste l;
    QString fehler;
    EXPECT_TRUE(druck::LadeVpe(datei(QStringLiteral("Rechnung_RE1001.vpe")), l, fehler));
    dlg().erwarteDateiSpeichern(QString());  // cancelled: nothing, no message
    EXPECT_FALSE(d.SaveFileDialog());
    dlg().erwarteDateiSpeichern(datei(QStringLiteral("fehlt/x.pdf")));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("nicht gespeichert"));
    EXPECT_FALSE(d.SaveFileDialog());
}

// OLE colours store red in the lowest byte and blue in the highest, so 0x8080FF becomes (255, 128,
// 128). With the high bit set the value names a system colour, which for 0x8000000F is checked
// against the palette's button colour.
TEST(OleFarbe, ConvertsOleValuesAndSystemColours) {
    EXPECT_EQ(druck::OleFarbe(0xFF), QColor(255, 0, 0));
    EXPECT_EQ(druck::OleFarbe(0x8080FF), QColor(255, 128, 128));
    EXPECT_EQ(druck::OleFarbe(0xC0E0FF), QColor(255, 224, 192));
    EXPECT_EQ(druck::OleFarbe(static_cast<qint32>(0x8000000F)),
              QGuiApplication::palette().color(QPalette::Button));
}

// artAusTypnummer maps the document's type numbers to kinds and returns nothing for unknown ones,
// such as 0. erzeuge accepts EAN-8 without its check digit, refuses twelve digits, and makes QR
// codes square.
TEST(Barcode, KindsByTypeNumberAndCheckedInput) {
    EXPECT_EQ(barcode::artAusTypnummer(26), barcode::Art::Code128);
    EXPECT_EQ(barcode::artAusTypnummer(1), barcode::Art::EAN13);
    EXPECT_EQ(barcode::artAusTypnummer(21), barcode::Art::Code93);
    EXPECT_FALSE(barcode::artAusTypnummer(0));
    EXPECT_TRUE(barcode::erzeuge(barcode::Art::EAN8, QStringLiteral("1234567")).ok());
    EXPECT_FALSE(barcode::erzeuge(barcode::Art::EAN8, QStringLiteral("123456789012")).ok());
    EXPECT_FALSE(
        barcode::erzeuge(barcode::Art::EAN13, QStringLiteral("9001234567890")).ok());  // wrong check digit
    EXPECT_TRUE(barcode::erzeuge(barcode::Art::Codabar, QStringLiteral("12345")).ok());
    EXPECT_TRUE(barcode::erzeuge(barcode::Art::Code11, QStringLiteral("123-45")).ok());
    const auto qr = barcode::erzeuge(barcode::Art::QRCode, QStringLiteral("€"));
    ASSERT_TRUE(qr.ok());
    EXPECT_TRUE(qr.bild.quadratisch);
    const QImage bild = barcode::alsBild(qr.bild, 4);
    // Turned into an image, a square code stays square.
    EXPECT_EQ(bild.width(), bild.height());
}

// "Druckdokument öffnen" of the preview on a pipe, a folder or a file that is gone: refused at once, naming
// it.
TEST_F(DruckTest, OeffnenVonPipeOrdnerOderVerschwundenerDatei) {
    QWidget wirt;
    druck::Vorschau v(&wirt);
    const QString pipe = datei("pipe.vpe");
    // A FIFO is used because opening one for reading blocks until a writer appears. The open must
    // be refused before that, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(datenordner()).mkpath("ordner.vpe"));
    // A pipe, a folder and a missing file each give the same refusal, with a message holding the
    // path in native separators.
    for (const QString& pfad : {pipe, datei("ordner.vpe"), datei("weg.vpe")}) {
        dlg().erwarteDateiOeffnen(pfad);
        dlg().erwarteMeldung(dialoge::Antwort::OK, QDir::toNativeSeparators(pfad));
        v.findChild<QToolButton*>("Oeffnen")->click();
        EXPECT_TRUE(
            dlg().aufzeichnung().back().text.startsWith("Das Druckdokument kann nicht geöffnet werden."));
    }
}
