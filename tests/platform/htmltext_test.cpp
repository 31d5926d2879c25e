// The shown text of a rich text, against Qt's own reading of the same HTML (QTextDocument::toPlainText, the
// text the mail log shows) as the reference: same words in the same order, whatever the markup. And the
// bounds of its nesting, against what Qt's reader makes of the text bounded.
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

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

namespace {

// What Qt's own reader makes of a text (read, never laid out).
struct QtGelesen {
    int rahmentiefe = 0;  // tables within tables
    qreal rand = 0;       // the widest left margin of a paragraph (each quote adds its own)
    int listentiefe = 0;  // the deepest list
    QString text;
};

QtGelesen qtLiest(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    QtGelesen g;
    std::vector<std::pair<QTextFrame*, int>> offen{{d.rootFrame(), 0}};
    while (!offen.empty()) {
        const auto [rahmen, tiefe] = offen.back();
        offen.pop_back();
        g.rahmentiefe = std::max(g.rahmentiefe, tiefe);
        for (QTextFrame* kind : rahmen->childFrames()) offen.emplace_back(kind, tiefe + 1);
    }
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        g.rand = std::max(g.rand, b.blockFormat().leftMargin());
        if (b.textList()) g.listentiefe = std::max(g.listentiefe, b.textList()->format().indent());
    }
    g.text = d.toPlainText();
    return g;
}

}  // namespace

TEST(Htmltext, BegrenztWieQtVerschachtelt) {
    using htmltext::Hoechsttabellentiefe;
    using htmltext::Hoechsttiefe;
    // Texts as they are written, nested as deep as Qt's reader takes them within the bounds: Qt's own HTML of
    // nested tables and lists, paragraphs, list items, cells, rows and definitions that the next one closes,
    // a table that a "/" closes, tags inside comments, closes of nothing: they stay as they are.
    QTextDocument eigen;
    {
        QTextCursor c(&eigen);
        c.insertText(QStringLiteral("Lieferumfang"));
        c.insertList(QTextListFormat::ListDisc);
        c.insertText(QStringLiteral("Schraube"));
        for (int i = 0; i < Hoechsttabellentiefe; ++i) {
            QTextTable* t = c.insertTable(1, 2);
            t->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Zelle"));
            c = t->cellAt(0, 0).firstCursorPosition();
        }
        c.insertText(QStringLiteral("innen"));
    }
    const QString qtHtml = eigen.toHtml();
    ASSERT_EQ(qtLiest(qtHtml).rahmentiefe, Hoechsttabellentiefe);
    const QString tief = QStringLiteral("<table><tr><td>").repeated(Hoechsttabellentiefe) +
                         QStringLiteral("x") +
                         QStringLiteral("</td></tr></table>").repeated(Hoechsttabellentiefe);
    const QString bleiben[] = {
        qtHtml,
        tief,
        QStringLiteral("<p>x").repeated(5000),
        QStringLiteral("<ul>") + QStringLiteral("<li>x").repeated(5000) + QStringLiteral("</ul>"),
        QStringLiteral("<table><tr>") + QStringLiteral("<td>x").repeated(5000) + QStringLiteral("</table>"),
        QStringLiteral("<table>") + QStringLiteral("<tr><th>x<td>x").repeated(3000) +
            QStringLiteral("</table>"),
        QStringLiteral("<dl>") + QStringLiteral("<dt>x<dd>x").repeated(3000) + QStringLiteral("</dl>"),
        QStringLiteral("<table/><table border=1 /><br>x").repeated(3000),
        QStringLiteral("<!-- <table><tr><td> --><!doctype x>x").repeated(3000),
        QStringLiteral("<b>x</b></i></table></>x").repeated(3000),
        QStringLiteral("<table><tr><td>x</td></tr></table>").repeated(3000),
    };
    for (const QString& html : bleiben) {
        bool gekuerzt = true;
        EXPECT_EQ(htmltext::begrenzt(html, &gekuerzt), html) << html.left(120).toStdString();
        EXPECT_FALSE(gekuerzt) << html.left(120).toStdString();
    }

    // Nesting beyond the bounds, however it is written: what Qt reads of the text bounded stays within them,
    // and every word stays.
    struct Fall {
        const char* name;
        QString html;
        int woerter;  // how often "x" is in the text shown
    };
    const Fall faelle[] = {
        {"3.000 verschachtelte Tabellen",
         QStringLiteral("<table><tr><td>x").repeated(3000) +
             QStringLiteral("</td></tr></table>").repeated(3000),
         3000},
        {"3.000 Tabellen ohne Schluss", QStringLiteral("<table border=1><tr><td>x").repeated(3000), 3000},
        {"ein \"/\" in Anführungszeichen schließt nichts",
         QStringLiteral("<table a=\"/\"><tr><td>x").repeated(3000), 3000},
        // Qt gives the cell outside a row a table and row of its own, and the close to that table.
        {"Schlüsse, die Qt seinen eigenen Tabellen gibt",
         QStringLiteral("<table><caption><td>x</table>").repeated(3000), 3000},
        {"10.000 Zitate", QStringLiteral("<blockquote>x").repeated(10000), 10000},
        {"3.000 Listen", QStringLiteral("<ul><li>x").repeated(3000), 3000},
        {"Namen aus Entitäten", QStringLiteral("<t&#97;ble><tr><td>x</t&#97;ble>").repeated(100), 100},
    };
    for (const Fall& f : faelle) {
        bool gekuerzt = false;
        const QtGelesen g = qtLiest(htmltext::begrenzt(f.html, &gekuerzt));
        EXPECT_TRUE(gekuerzt) << f.name;
        EXPECT_LE(g.rahmentiefe, Hoechsttabellentiefe) << f.name;
        EXPECT_LE(g.rand, 40.0 * Hoechsttiefe) << f.name;
        EXPECT_LE(g.listentiefe, Hoechsttiefe) << f.name;
        EXPECT_EQ(g.text.count(u'x'), f.woerter) << f.name;
    }
    // Qt itself nests the tables whose closes it gives to the tables it adds (without the bound they would
    // overflow the stack as the nested ones do).
    EXPECT_GE(qtLiest(QStringLiteral("<table><caption><td>x</table>").repeated(20)).rahmentiefe, 20);
}
