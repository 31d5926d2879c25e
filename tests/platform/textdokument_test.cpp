// The one road of a text into a document and a text box: no resource a text names is read (a picture, a style
// sheet, a background at a named pipe, "/dev/zero"), whether the text is shown, laid out, painted, copied,
// pasted, dropped or shown as a tool tip; nesting stays within the bounds in a box that is shown and painted.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

#include "platform/htmltext.h"
#include "platform/textdokument.h"
#include "support/rohrwache.h"

namespace {

using htmltext::Reichtextfeld;
using htmltext::Textdokument;

// Texts that name a resource at %1 in each way Qt's reader takes one.
const char* const Quellen[] = {
    "<p>Bild <img src=\"%1\"> Ende</p>",
    "<p><img src=\"file://%1\" width=\"20\"></p>",
    "<p style=\"background-image: url(%1)\">Hintergrund</p>",
    "<table background=\"%1\"><tr><td>Zelle</td></tr></table>",
    "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body>Stil</body></html>",
    "<style>@import url(%1);</style><p>Import</p>",
    "<body background=\"%1\">Seite</body>",
};

void zeichne(QTextDocument& d) {
    d.setTextWidth(300);
    QImage bild(320, 240, QImage::Format_ARGB32);
    QPainter maler(&bild);
    d.drawContents(&maler);
}

// Every road of a text into a document or box, with the text.
void jederWeg(const QString& text) {
    Textdokument d;
    d.setzeText(text);
    zeichne(d);
    (void)d.toHtml();
    std::unique_ptr<Textdokument> kopie(d.kopie());
    zeichne(*kopie);

    QWidget fenster;
    fenster.resize(400, 300);
    auto* feld = new Reichtextfeld(&fenster);
    feld->resize(380, 280);
    fenster.show();
    feld->zeigeText(text);
    (void)fenster.grab();
    feld->clear();
    // Pasted as HTML, dropped, and as Markdown into a box that takes no rich text.
    auto* mime = new QMimeData;
    mime->setHtml(text);
    QApplication::clipboard()->setMimeData(mime);
    feld->paste();
    EXPECT_FALSE(feld->toPlainText().isEmpty()) << "pasted";
    (void)fenster.grab();
    feld->setAcceptRichText(false);
    auto* markdown = new QMimeData;
    markdown->setData(QStringLiteral("text/markdown"), QStringLiteral("![Bild](%1)").arg(text).toUtf8());
    QApplication::clipboard()->setMimeData(markdown);
    feld->paste();
    (void)fenster.grab();
    // As a tool tip.
    QToolTip::showText(QPoint(50, 50), text, &fenster);
    QApplication::processEvents();
    QToolTip::hideText();
}

}  // namespace

TEST(Textdokument, KeinTextLiestWasErNennt) {
    QTemporaryDir ordner;
    {
        const Rohrwache rohr(ordner.path());
        ASSERT_TRUE(rohr.angelegt());
        for (const char* quelle : Quellen) {
            jederWeg(QString::fromLatin1(quelle).arg(rohr.pfad()));
            ASSERT_FALSE(rohr.gelesen()) << quelle << ": the pipe was opened";
        }
        // The address stays in the text (a save keeps the picture), it is only not read.
        Textdokument d;
        d.setzeText(QString::fromLatin1(Quellen[0]).arg(rohr.pfad()));
        EXPECT_TRUE(d.toHtml().contains(rohr.pfad()));
    }
    // Qt's own document does read it: the watch sees a reader (and lets it go on).
    {
        const Rohrwache rohr(ordner.path(), QStringLiteral("qt"));
        QTextDocument qt;
        qt.setHtml(QString::fromLatin1(Quellen[0]).arg(rohr.pfad()));
        zeichne(qt);
        EXPECT_TRUE(rohr.gelesen());
    }
    // No road opened the pipe, so none opens "/dev/zero" (which would read until memory runs out).
    for (const char* quelle : Quellen) jederWeg(QString::fromLatin1(quelle).arg(QStringLiteral("/dev/zero")));

    // A picture shows as its place: the size the text gives it, at most 1000 a side, or a small square.
    struct Fall {
        const char* html;
        QSizeF groesse;
    };
    for (const Fall& f : {Fall{"<img src=\"/dev/zero\" width=\"40\" height=\"30\">", {40, 30}},
                          Fall{"<img src=\"/dev/zero\">", {16, 16}},
                          Fall{"<img src=\"/dev/zero\" width=\"100000000\" height=\"-5\">", {1000, 16}}}) {
        Textdokument d;
        d.setzeText(QString::fromLatin1(f.html));
        QTextCursor c(&d);
        c.movePosition(QTextCursor::NextCharacter);
        const QTextFormat bild = c.charFormat();
        ASSERT_TRUE(bild.isImageFormat()) << f.html;
        EXPECT_EQ(d.documentLayout()->handlerForObject(QTextFormat::ImageObject)->intrinsicSize(&d, 0, bild),
                  f.groesse)
            << f.html;
    }
}

TEST(Textdokument, VerschachtelungBleibtImGezeigtenFeldInDenGrenzen) {
    const QString tabellen = QStringLiteral("<table border=1><tr><td>x").repeated(3000) +
                             QStringLiteral("</td></tr></table>").repeated(3000);
    QWidget fenster;
    fenster.resize(500, 400);
    auto* feld = new Reichtextfeld(&fenster);
    feld->resize(480, 380);
    fenster.show();
    feld->zeigeText(tabellen);
    (void)fenster.grab();
    EXPECT_LE(htmltext::Rahmentiefe(*feld->document()), htmltext::Hoechsttabellentiefe);
    EXPECT_EQ(feld->toPlainText().count(u'x'), 3000);
    EXPECT_NE(dynamic_cast<htmltext::Bildplatzhalter*>(
                  feld->document()->documentLayout()->handlerForObject(QTextFormat::ImageObject)),
              nullptr)
        << "the box keeps the document that reads nothing";

    // Tables pasted add to the depth where they go: into the innermost cell as their text, at the top as
    // tables.
    const QString sechs = QStringLiteral("<table><tr><td>y").repeated(htmltext::Hoechsttabellentiefe) +
                          QStringLiteral("</td></tr></table>").repeated(htmltext::Hoechsttabellentiefe);
    feld->zeigeText(sechs);
    auto* mime = new QMimeData;
    mime->setHtml(sechs);
    QApplication::clipboard()->setMimeData(mime);
    QTextCursor innen = feld->document()->find(QStringLiteral("y"), QTextCursor(feld->document()),
                                               QTextDocument::FindFlags());
    for (int i = 1; i < htmltext::Hoechsttabellentiefe; ++i)
        innen = feld->document()->find(QStringLiteral("y"), innen);
    ASSERT_FALSE(innen.isNull());
    innen.clearSelection();
    feld->setTextCursor(innen);
    feld->paste();
    EXPECT_EQ(htmltext::Rahmentiefe(*feld->document()), htmltext::Hoechsttabellentiefe);
    EXPECT_EQ(feld->toPlainText().count(u'y'), 2 * htmltext::Hoechsttabellentiefe);
    feld->zeigeText(QStringLiteral("oben"));
    mime = new QMimeData;
    mime->setHtml(sechs);
    QApplication::clipboard()->setMimeData(mime);
    feld->moveCursor(QTextCursor::End);
    feld->paste();
    EXPECT_EQ(htmltext::Rahmentiefe(*feld->document()), htmltext::Hoechsttabellentiefe);
    (void)fenster.grab();

    // A conversion reads the text without laying it out.
    Textdokument d;
    d.setzeText(tabellen);
    EXPECT_TRUE(d.gekuerzt());
    EXPECT_EQ(d.toPlainText().count(u'x'), 3000);
}
