/*
 * Brings outside text into Qt documents and text boxes along one road. Rich text is first bounded
 * with begrenzt and read into a Textdokument whose page size is zero, so Qt does not lay it out.
 * Rahmentiefe then measures how deep its frames nest, and past Hoechsttabellentiefe the plain text
 * takes its place. Textdokument answers every resource request with nothing and draws pictures
 * through Bildplatzhalter as outlined boxes. Reichtextfeld sends showing and pasting through the
 * same checks, so HTML a box reads has first been measured in a document that is not laid out.
 */
#include "platform/textdokument.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextImageFormat>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/htmltext.h"

namespace htmltext {

namespace {

// Reads HTML bounded into a document that is not laid out, and checks what Qt made of it.
Dokumenttext lies(QTextDocument& dokument, const QString& html) {
    Dokumenttext d;
    d.text = begrenzt(html, &d.gekuerzt);
    dokument.setHtml(d.text);
    d.rahmentiefe = Rahmentiefe(dokument);
    // A depth of 0 means only the root frame; up to Hoechsttabellentiefe the rich text is kept.
    d.reich = d.rahmentiefe <= Hoechsttabellentiefe;
    if (!d.reich) {
        // The plain text comes from the original html, not from the bounded text, and is flagged
        // gekuerzt; the depth goes back to 0 because a plain document has no frames.
        d.text = klartext(html);
        d.gekuerzt = true;
        d.rahmentiefe = 0;
        dokument.setPlainText(d.text);
    }
    return d;
}

// How deep the frame at the cursor lies.
int tiefeAm(const QTextCursor& cursor) {
    int tiefe = 0;
    // Counts parent links up to the root frame, which has none: a cursor in the root frame gives
    // 0, one in a top-level table gives 1.
    for (QTextFrame* f = cursor.currentFrame(); f && f->parentFrame(); f = f->parentFrame()) ++tiefe;
    return tiefe;
}

}  // namespace

Dokumenttext LesbaresHtml(const QString& html) {
    // A throwaway probe: its zero page size keeps Qt from laying it out, and its loadResource
    // keeps setHtml from reading any address.
    Textdokument probe;
    return lies(probe, html);
}

Dokumenttext Lesbar(const QString& text) {
    // Text Qt would not take for rich text comes back untouched: not rich, not bounded, depth 0.
    if (!Qt::mightBeRichText(text)) return {false, text, false, 0};
    return LesbaresHtml(text);
}

QString Gezeigt(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    Textdokument d;
    d.setzeHtml(text);
    return d.toPlainText();
}

int Rahmentiefe(const QTextDocument& dokument) {
    int tiefste = 0;
    // An explicit stack instead of recursion, so a document nested thousands of frames deep is
    // measured without deepening the call stack; each entry carries its depth below the root.
    std::vector<std::pair<QTextFrame*, int>> offen{{dokument.rootFrame(), 0}};
    while (!offen.empty()) {
        const auto [rahmen, tiefe] = offen.back();
        offen.pop_back();
        tiefste = std::max(tiefste, tiefe);
        for (QTextFrame* kind : rahmen->childFrames()) offen.emplace_back(kind, tiefe + 1);
    }
    return tiefste;
}

// ---------------------------------------------------------------- Bildplatzhalter

QSizeF Bildplatzhalter::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
    const QTextImageFormat bild = format.toImageFormat();
    const auto seite = [](bool gegeben, double wert) {
        // A side counts only when the format sets it, it is finite and it is at least 1; it is
        // then capped at Groesste, and otherwise it is Ohne. Example: a width of 5000 and no
        // height give 1000 by 16.
        return gegeben && std::isfinite(wert) && wert >= 1 ? std::min(wert, Groesste) : Ohne;
    };
    return {seite(bild.hasProperty(QTextFormat::ImageWidth), bild.width()),
            seite(bild.hasProperty(QTextFormat::ImageHeight), bild.height())};
}

void Bildplatzhalter::drawObject(QPainter* maler, const QRectF& rechteck, QTextDocument*, int,
                                 const QTextFormat&) {
    maler->save();
    maler->setPen(QPen(QColor(160, 160, 160), 0));
    maler->setBrush(Qt::NoBrush);
    // Inset by half a unit so the zero-width (cosmetic) pen draws inside the object's rectangle.
    maler->drawRect(rechteck.adjusted(0.5, 0.5, -0.5, -0.5));
    maler->restore();
}

// ---------------------------------------------------------------- Textdokument

Textdokument::Textdokument(QObject* eltern) : QTextDocument(eltern) {
    // Not laid out while it is read: a size of 0 leaves Qt's layout idle until a width is set.
    setPageSize(QSizeF(0, 0));
    // The placeholder is parented to this document, and it supplies image sizes from the format
    // alone.
    documentLayout()->registerHandler(QTextFormat::ImageObject, new Bildplatzhalter(this));
}

QVariant Textdokument::loadResource(int, const QUrl&) {
    // An empty value for every type and address: pictures, style sheets and backgrounds load
    // nothing.
    return {};
}

void Textdokument::setze(const Dokumenttext& text) {
    reich_ = text.reich;
    gekuerzt_ = text.gekuerzt;
    if (text.reich)
        setHtml(text.text);
    else
        setPlainText(text.text);
}

void Textdokument::setzeText(const QString& text) {
    if (!Qt::mightBeRichText(text)) {
        reich_ = gekuerzt_ = false;
        setPlainText(text);
    } else {
        setzeHtml(text);
    }
}

void Textdokument::setzeHtml(const QString& html) {
    // A document that is not laid out reads the text itself; one that is (a box's) only what was checked.
    if (pageSize().isNull()) {
        // With no page size this document is itself the probe, so the HTML is parsed only once.
        const Dokumenttext d = lies(*this, html);
        reich_ = d.reich;
        gekuerzt_ = d.gekuerzt;
    } else {
        // A laid-out document is loaded only after a separate probe has checked the text, so a
        // text nested too deep is laid out here only as plain text.
        setze(LesbaresHtml(html));
    }
}

Textdokument* Textdokument::kopie(QObject* eltern) const {
    auto* d = new Textdokument(eltern);
    d->setDefaultFont(defaultFont());
    d->setDefaultTextOption(defaultTextOption());
    d->setDocumentMargin(documentMargin());
    d->setIndentWidth(indentWidth());
    d->setUseDesignMetrics(useDesignMetrics());
    d->setMetaInformation(DocumentTitle, metaInformation(DocumentTitle));
    d->setMetaInformation(DocumentUrl, metaInformation(DocumentUrl));
    // The content goes in as a fragment while the new document still has page size 0, so it is not
    // laid out during insertion; the page size is copied last.
    QTextCursor(d).insertFragment(QTextDocumentFragment(this));
    d->rootFrame()->setFrameFormat(rootFrame()->frameFormat());
    d->setPageSize(pageSize());
    return d;
}

// ---------------------------------------------------------------- Reichtextfeld

Reichtextfeld::Reichtextfeld(QWidget* eltern) : QTextEdit(eltern) {
    // The box swaps in a Textdokument before any text arrives, with the widget's font as the
    // document's default.
    auto* dokument = new Textdokument(this);
    dokument->setDefaultFont(font());
    QTextEdit::setDocument(dokument);
}

Textdokument* Reichtextfeld::textdokument() const {
    // The cast relies on the constructor's document staying in place; setDocument is private in
    // this class.
    return static_cast<Textdokument*>(document());
}

void Reichtextfeld::zeige(const Dokumenttext& text) {
    if (text.reich)
        QTextEdit::setHtml(text.text);
    else
        setPlainText(text.text);
}

void Reichtextfeld::zeigeText(const QString& text) {
    zeige(Lesbar(text));
}

void Reichtextfeld::zeigeHtml(const QString& html) {
    zeige(LesbaresHtml(html));
}

void Reichtextfeld::haengeZeileAn(const QString& zeile) {
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    // A new block is added only after existing text, so the first line does not open with an empty
    // paragraph.
    if (!document()->isEmpty()) c.insertBlock();
    c.insertText(zeile);
    ensureCursorVisible();
}

void Reichtextfeld::insertFromMimeData(const QMimeData* quelle) {
    // Nothing is pasted into a read-only box or from missing data.
    if (!quelle || !(textInteractionFlags() & Qt::TextEditable)) return;
    QString html;
    if (acceptRichText()) {
        // Qt's own rich-text format is prefixed with the qrichtext meta tag and then read as HTML
        // like any other.
        if (quelle->hasFormat(QStringLiteral("application/x-qrichtext")))
            html = QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") +
                   QString::fromUtf8(quelle->data(QStringLiteral("application/x-qrichtext")));
        else if (quelle->hasHtml())
            html = quelle->html();
    }
    QTextCursor c = textCursor();
    if (!html.isEmpty()) {
        // Measured in a probe first. It goes in as a fragment only when it is rich and the depth
        // at the cursor plus its own frame depth stays within the bound. Example: with a bound of
        // 3, a paste of depth 2 into a cell at depth 2 goes in as plain text.
        const Dokumenttext d = LesbaresHtml(html);
        // The frames pasted add to the depth of the place they go to.
        if (d.reich && tiefeAm(c) + d.rahmentiefe <= Hoechsttabellentiefe)
            c.insertFragment(QTextDocumentFragment::fromHtml(d.text, document()));
        else
            c.insertText(d.reich ? klartext(html) : d.text);
    } else if (quelle->hasText()) {
        // Plain text is used when no HTML was taken, either because the box refuses rich text or
        // because none was offered.
        c.insertText(quelle->text());
    } else if (quelle->hasFormat(QStringLiteral("text/markdown"))) {
        // Markdown goes in as its raw text, unrendered.
        c.insertText(QString::fromUtf8(quelle->data(QStringLiteral("text/markdown"))));
    }
    // The cursor is set back after insertion, so the caret stands after the pasted text.
    setTextCursor(c);
    ensureCursorVisible();
}

}  // namespace htmltext
