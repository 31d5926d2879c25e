// The shown text of a rich text, against Qt's own reading of the same HTML (QTextDocument::toPlainText, the
// text the mail log shows) as the reference: same words in the same order, whatever the markup.
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include "platform/htmltext.h"

namespace {

QString einfach(QString t) {
    t.replace(QChar::Nbsp, u' ');
    return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

QString referenz(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

}  // namespace

TEST(Htmltext, WieQtDenTextZeigt) {
    // Documents as the program's rich-text boxes write them, and hand-written mail HTML.
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Sehr geehrte Frau Müller & Söhne,"));
    c.insertBlock();
    c.insertText(QStringLiteral("der Preis liegt < 5 € > 3 € – \"netto\" 'fix'"), fett);
    c.insertBlock();
    c.insertList(QTextListFormat::ListDisc);
    c.insertText(QStringLiteral("Punkt eins"));
    c.insertBlock();
    c.insertText(QStringLiteral("Punkt\u00A0zwei"));
    c.insertBlock();
    QTextTable* t = c.insertTable(2, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Artikel"));
    t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Menge"));
    t->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("Dübel 8 mm"));
    t->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("120"));
    const QString qtHtml = d.toHtml();
    ASSERT_TRUE(qtHtml.contains(QStringLiteral("font-family"))) << "Qt writes its styles into the markup";

    const QString faelle[] = {
        qtHtml,
        QStringLiteral("<html><head><title>Rechnung</title><style>p { color: red; }</style></head>"
                       "<body><p>Gr&uuml;&szlig;e &amp; Dank,<br>Ihr Team &ndash; &#8364; 5 &#x20AC; 6</p>"
                       "<!-- intern --><div>Zeile&nbsp;&nbsp;zwei</div></body></html>"),
        QStringLiteral("<p>A &lt;b&gt; bleibt Text, &unbekannt; auch</p>"),
        QStringLiteral(
            "<p style=\"font-family:'Arial'\">Preis <span style=\"color:#ff0000\">&lt; 5</span></p>"),
    };
    for (const QString& html : faelle) {
        ASSERT_TRUE(htmltext::istReichtext(html.toStdString())) << html.toStdString();
        EXPECT_EQ(einfach(htmltext::klartext(html)), einfach(referenz(html))) << html.toStdString();
    }
    EXPECT_FALSE(htmltext::klartext(qtHtml).contains(QStringLiteral("font-family")));
    EXPECT_TRUE(htmltext::klartext(qtHtml).contains(QStringLiteral("Müller & Söhne")));
    EXPECT_TRUE(htmltext::klartext(qtHtml).contains(QStringLiteral("< 5 €")));

    // A plain text is its own text, also with a "<" in it.
    for (const QString& text :
         {QStringLiteral("Preis < 5 & mehr"), QStringLiteral("font-family: Arial"), QString()}) {
        EXPECT_FALSE(htmltext::istReichtext(text.toStdString()));
        EXPECT_EQ(htmltext::klartext(text), text);
    }
}
