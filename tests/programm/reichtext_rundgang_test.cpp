// The sweep of the roads of rich text: every rich-text box of the program gets its document from one place
// (platform/textdokument.h: a Textdokument reads no resource a text names, and a text reaches Qt's reader
// only bounded, htmltext::begrenzt). It reads src/ for every road by which Qt reads a text as rich text or
// reads a resource of one (setHtml, insertHtml, fromHtml, Markdown, Qt::mightBeRichText, loadResource,
// resource providers, rich or automatic text formats, a QTextEdit, QTextBrowser or text document made or
// handled as its Qt type, a copy or print of a document, the chart's texts): outside the one place each must
// be named in `Reichtextwege` with why it reads no resource and nests no deeper than the bounds. A line the
// table does not name fails it. The walk's side of it (every text box shown is a Reichtextfeld over a
// Textdokument) is in klartext_rundgang_test.cpp.
#include <QRegularExpression>

#include "quelltext.h"
#include "support/fixture.h"
#include "testnamen.h"

namespace {

struct Reichtextweg {
    const char* ort;     // below src/
    const char* muster;  // what the line holds
    const char* beweis;  // why it reads no resource and stays within the bounds, and its test
};

const Reichtextweg Reichtextwege[] = {
    // Labels show plain text, by the application object's rule; a label marked as the program's own markup is
    // named by the walk.
    {"core/klartext.cpp", "label->setTextFormat(Qt::RichText)",
     "labels the program marks as its own markup (none so far; "
     "Rundgang.JedesLabelZeigtKlartextUndJedesTextfeldLiestNichts names them)"},
    // The embedded browser's sealed view: Chromium reads the page, every request is blocked.
    {"platform/browser.cpp", "ansicht_->setHtml(html, QUrl(QStringLiteral(\"about:blank\")))",
     "(the sealed view of the VAT check page: its profile's interceptor blocks every request, no script, no "
     "picture; Chromium's own reader, not Qt's text document)"},
    // The chart shows its texts as rich text: each is escaped.
    {"overview/diagramm.cpp", "c->setTitle(", "Grafik.FuenfJahreUndZweiJahre (escaped)"},
    {"overview/diagramm.cpp", "linie->setName(r.name.toHtmlEscaped())", "Grafik.ModusUndAnzeige (escaped)"},
    {"overview/diagramm.cpp", "new QBarSet(r.name.toHtmlEscaped())",
     "Grafik.FuenfJahreUndZweiJahre (escaped)"},
    {"overview/diagramm.cpp", "kategorieachse->append(kategorien)",
     "Grafik.FuenfJahreUndZweiJahre (each caption escaped by umbrochen)"},
    {"overview/diagramm.cpp", "wertachse->setLabelFormat(", "(a number format of the program's own)"},
    {"overview/diagramm.cpp", "linie->append(", "(numbers)"},
    {"overview/diagramm.cpp", "satz->append(", "(numbers)"},
    {"overview/diagramm.cpp", "balken->append(", "(a bar set)"},
};

// A road of rich text, or of a resource of one.
const QRegularExpression& reichtextmuster() {
    static const QRegularExpression r(QStringLiteral(
        R"(\b(setHtml|insertHtml|appendHtml|fromHtml|setMarkdown|fromMarkdown|insertMarkdown|toMarkdown)\s*\()"
        R"(|\bmightBeRichText\b|\bloadResource\b|ResourceProvider\b|\baddResource\s*\(|\bregisterHandler\s*\()"
        R"(|\bQt::(RichText|AutoText|MarkdownText)\b|\b(QTextBrowser|QStaticText|QGraphicsTextItem)\b)"
        R"(|\bQTextDocumentWriter\b|\bQTextDocumentFragment\b|\bWhatsThis\b|\bsetDocument(Layout)?\s*\()"
        R"(|(?<![&\w])(?<!class )QTextEdit\b(?!::[A-Z])|(?<![\w:])(?<!class )QTextDocument\b(?!\s*[&*])(?!::[A-Z]))"
        R"(|\bclone\s*\(|(->|\.)print\s*\(|\bdrawContents\s*\()"));
    return r;
}

// The texts of a Qt Charts chart (shown as rich text), in the files that use one.
const QRegularExpression& diagrammmuster() {
    static const QRegularExpression r(QStringLiteral(
        R"(\b(setTitle|setName|setLabel|setLabelFormat|setCategories|append)\s*\(|\bQBarSet\s*\()"));
    return r;
}

bool istEinOrt(const QString& ort) {
    return ort.startsWith(QLatin1String("platform/htmltext.")) ||
           ort.startsWith(QLatin1String("platform/textdokument."));
}

}  // namespace

TEST(Reichtextwege, JederWegAusserhalbDesEinenOrtesIstBenannt) {
    std::vector<programmtest::Quellstelle> gefunden;
    const QRegularExpression einbindung(QStringLiteral(R"(^\s*#\s*include\b)"));
    const QRegularExpression charts(
        QStringLiteral(R"(#\s*include\s*<Q(Chart|ChartView|BarSet|BarSeries|LineSeries|BarCategoryAxis)>)"));
    for (const auto& [ort, zeilen] : programmtest::Quellzeilen()) {
        if (istEinOrt(ort)) continue;
        const bool diagramm = zeilen.join(u'\n').contains(charts);
        for (const QString& z : zeilen) {
            if (einbindung.match(z).hasMatch()) continue;
            if (reichtextmuster().match(z).hasMatch() || (diagramm && diagrammmuster().match(z).hasMatch()))
                gefunden.push_back({ort, z.trimmed()});
        }
    }
    const QStringList fehler = programmtest::PruefeStellentabelle(gefunden, Reichtextwege);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    QString beweise;
    for (const Reichtextweg& w : Reichtextwege) beweise += QString::fromUtf8(w.beweis) + u' ';
    EXPECT_EQ(programmtest::UnbekannteTests(beweise), QStringList{});
}
