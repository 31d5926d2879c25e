#pragma once
// The one road of a text into Qt's text documents and text boxes. A rich text may have come from outside (an
// article's additional or web text an import filled, another program's row, a template file, a mail body): it
// is shown without reading any resource it names and with its nesting bounded. Qt's own text document reads a
// picture's or style sheet's address as a local file (a network path on Windows): "/dev/zero" reads until
// memory runs out, a named pipe blocks for ever; 3,000 nested tables overflow the stack. Here every address
// resolves to nothing (a picture is an outlined place), the HTML is bounded before Qt reads it
// (htmltext::begrenzt), and a document whose frames would still nest deeper shows its plain text.
//
// Every text document of the program is a Textdokument, every QTextEdit a Reichtextfeld (the sweep
// tests/programm/reichtext_rundgang_test.cpp finds any other road from the code).

#include <QString>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextObjectInterface>

class QMimeData;

namespace htmltext {

// A text as it goes into a document.
struct Dokumenttext {
    bool reich = false;  // `text` is HTML for Qt's reader; otherwise it is plain text
    QString text;
    bool gekuerzt = false;  // the rich text was bounded, or is shown as its plain text
    int rahmentiefe = 0;    // how deep its frames (tables) nest
};

// A text as it is shown: rich text (Qt::mightBeRichText) bounded, any other text as it stands.
Dokumenttext Lesbar(const QString& text);
// An HTML text bounded (also one that Qt::mightBeRichText would not take for rich text).
Dokumenttext LesbaresHtml(const QString& html);

// The text a document shows of a text: a rich text's plain text (bounded, reading nothing), any other text as
// it stands.
QString Gezeigt(const QString& text);

// How deep the frames (tables within tables) of a document nest; 0 without any.
int Rahmentiefe(const QTextDocument& dokument);

// A picture of a document: its place outlined (the size the text gives it, each side at most Groesste, or a
// small square), nothing loaded.
class Bildplatzhalter : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
  public:
    static constexpr double Groesste = 1000;
    static constexpr double Ohne = 16;
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* dokument, int position, const QTextFormat& format) override;
    void drawObject(QPainter* maler, const QRectF& rechteck, QTextDocument* dokument, int position,
                    const QTextFormat& format) override;
};

// A text document that reads no resource: every picture, style sheet or background a text names resolves to
// nothing, pictures show as their outlined place. Until it is given a width (a text box gives it its own) it
// is not laid out, so that a conversion reads a text without laying it out.
class Textdokument : public QTextDocument {
    Q_OBJECT
  public:
    explicit Textdokument(QObject* eltern = nullptr);
    // The text (see Lesbar), as its plain text where it would nest too deep.
    void setzeText(const QString& text);
    // An HTML text (see LesbaresHtml).
    void setzeHtml(const QString& html);
    // Whether the last text set was read as rich text, and whether it was bounded or shown as its plain text.
    bool reich() const { return reich_; }
    bool gekuerzt() const { return gekuerzt_; }
    // A copy of the content (Qt's clone would make a document that reads resources).
    Textdokument* kopie(QObject* eltern = nullptr) const;

  protected:
    QVariant loadResource(int typ, const QUrl& name) override;

  private:
    void setze(const Dokumenttext& text);
    bool reich_ = false;
    bool gekuerzt_ = false;
};

// A text box of the program (Qt's QTextEdit) over a Textdokument. A text is shown through zeigeText (rich
// text bounded, any other as it stands) or zeigeHtml, a line is added as plain text; what is pasted or
// dropped goes the same road (rich text bounded where the box takes rich text and the frames stay within the
// bound, else its plain text; Markdown as the text it is). Qt's roads that read rich text in its own way or
// swap the document are closed.
class Reichtextfeld : public QTextEdit {
    Q_OBJECT
  public:
    explicit Reichtextfeld(QWidget* eltern = nullptr);
    void zeigeText(const QString& text);
    void zeigeHtml(const QString& html);
    // A paragraph of plain text at the end.
    void haengeZeileAn(const QString& zeile);
    Textdokument* textdokument() const;

  protected:
    void insertFromMimeData(const QMimeData* quelle) override;

  private:
    void zeige(const Dokumenttext& text);
    using QTextEdit::append;
    using QTextEdit::insertHtml;
    using QTextEdit::setDocument;
    using QTextEdit::setHtml;
    using QTextEdit::setMarkdown;
    using QTextEdit::setText;
};

}  // namespace htmltext
