/*
 * Turns RTF text into a QTextDocument with a small character-by-character parser, then gives it
 * out as HTML or plain text. RtfLeser keeps the current formatting in an RtfZustand, pushes a copy
 * at each "{" and restores it at the matching "}". Control words are handled in steuerwort, and
 * visible characters are inserted through a cursor with the current format. Entries of the colour
 * table are collected into farben_, which \cf indexes. Control words that are not handled are
 * ignored, and destinations in Zieltabellen or marked with \* are parsed but produce no text.
 */
#include "exchange/rtftext.h"

#include <QColor>
#include <QFont>
#include <QSet>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

#include "core/windows1252.h"
#include "platform/textdokument.h"

namespace {

// The formatting and parser flags that an RTF group inherits and restores at its end.
struct RtfZustand {
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    // The font size in half points, as RTF gives it with \fs.
    int halbpunkte = 0;  // 0: the document's size
    int farbe = 0;       // index into the colour table; 0 = automatic
    int unicodeErsatz = 1;
    bool ueberspringen = false;  // a destination whose text is not shown
    bool farbtabelle = false;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
};

// Destinations whose content is no text of the document.
const QSet<QString>& Zieltabellen() {
    // The set is built once on first use.
    static const QSet<QString> s = {QStringLiteral("fonttbl"),
                                    QStringLiteral("stylesheet"),
                                    QStringLiteral("info"),
                                    QStringLiteral("pict"),
                                    QStringLiteral("object"),
                                    QStringLiteral("header"),
                                    QStringLiteral("headerl"),
                                    QStringLiteral("headerr"),
                                    QStringLiteral("headerf"),
                                    QStringLiteral("footer"),
                                    QStringLiteral("footerl"),
                                    QStringLiteral("footerr"),
                                    QStringLiteral("footerf"),
                                    QStringLiteral("footnote"),
                                    QStringLiteral("fldinst"),
                                    QStringLiteral("listtable"),
                                    QStringLiteral("listoverridetable"),
                                    QStringLiteral("rsidtbl"),
                                    QStringLiteral("generator"),
                                    QStringLiteral("themedata"),
                                    QStringLiteral("colorschememapping"),
                                    QStringLiteral("latentstyles"),
                                    QStringLiteral("datastore"),
                                    QStringLiteral("xmlnstbl"),
                                    QStringLiteral("filetbl"),
                                    QStringLiteral("revtbl"),
                                    QStringLiteral("pgdsctbl")};
    return s;
}

class RtfLeser {
  public:
    // The cursor starts at the beginning of the given document, and all text is inserted there.
    explicit RtfLeser(QTextDocument& dok) : cursor_(&dok) {}

    void lies(QStringView rtf) {
        // Each "{" pushes the state and each "}" pops it, so formatting and skip flags end with
        // their group; an unmatched "}" is ignored.
        std::vector<RtfZustand> stapel;
        RtfZustand z;
        // This counter is not part of the group state, so it carries across a "}".
        int auszulassen = 0;  // characters still to skip after \uN
        qsizetype i = 0;
        const qsizetype n = rtf.size();
        auto text = [&](QChar c) {
            if (auszulassen > 0) {
                --auszulassen;
                return;
            }
            if (z.farbtabelle) {
                if (c == u';') {
                    // An entry is stored even when no colour word preceded its ";", so an empty
                    // first entry stays invalid and means automatic colour.
                    farben_.push_back(farbe_);
                    farbe_ = QColor();
                }
                return;
            }
            if (z.ueberspringen) return;
            schreibe(z, QString(c));
        };
        while (i < n) {
            const QChar c = rtf[i];
            if (c == u'{') {
                stapel.push_back(z);
                ++i;
            } else if (c == u'}') {
                if (!stapel.empty()) {
                    z = stapel.back();
                    stapel.pop_back();
                }
                ++i;
            } else if (c == u'\r' || c == u'\n') {
                ++i;
            } else if (c != u'\\') {
                text(c);
                ++i;
            } else if (i + 1 >= n) {
                ++i;
            } else {
                const QChar s = rtf[i + 1];
                if (!s.isLetter()) {
                    i += 2;
                    if (s == u'\'') {
                        const bool ok = i + 2 <= n;
                        // \'hh decodes two hex characters as one Windows-1252 byte; unreadable hex
                        // gives 0. With fewer than two characters left, nothing is written.
                        const int byte = ok ? rtf.mid(i, 2).toInt(nullptr, 16) : 0;
                        i += ok ? 2 : 0;
                        if (ok) text(AusWindows1252(QByteArray(1, char(byte))).at(0));
                    } else if (s == u'*') {
                        // \* marks the group as a destination whose text is skipped until the
                        // group ends.
                        z.ueberspringen = true;
                    } else if (s == u'~') {
                        text(QChar(0x00A0));
                    } else if (s == u'_') {
                        text(u'-');
                    } else if (s == u'\r' || s == u'\n') {
                        if (!z.ueberspringen) absatz(z);
                    } else if (s == u'\\' || s == u'{' || s == u'}') {
                        text(s);
                    }
                    // Other control symbols are consumed and ignored.
                    continue;
                }
                qsizetype j = i + 1;
                while (j < n && rtf[j].isLetter()) ++j;
                const QString wort = rtf.mid(i + 1, j - i - 1).toString();
                bool hatWert = false;
                int wert = 0;
                const qsizetype zahlbeginn = j;
                // An optional signed number follows the letters, and a single space after it is
                // the delimiter and is consumed.
                if (j < n && (rtf[j] == u'-' || rtf[j].isDigit())) {
                    ++j;
                    while (j < n && rtf[j].isDigit()) ++j;
                    wert = rtf.mid(zahlbeginn, j - zahlbeginn).toInt(&hatWert);
                }
                if (j < n && rtf[j] == u' ') ++j;
                i = j;
                steuerwort(z, wort, hatWert, wert, auszulassen, text);
            }
        }
        fertig();
    }

  private:
    template <class Text>
    void steuerwort(RtfZustand& z, const QString& wort, bool hatWert, int wert, int& auszulassen,
                    Text& text) {
        // A word without a value, or with a non-zero value, switches on; "\b" turns bold on and
        // "\b0" turns it off.
        const bool an = !hatWert || wert != 0;
        if (Zieltabellen().contains(wort)) {
            // Skipping lasts until the group's "}" restores the previous state.
            z.ueberspringen = true;
        } else if (wort == u"colortbl") {
            z.farbtabelle = true;
            farbe_ = QColor();
        } else if (z.farbtabelle) {
            // The value is clamped to 0..255. A colour that is still invalid starts as black, so
            // "\red255;" gives (255, 0, 0).
            const int v = qBound(0, wert, 255);
            if (!farbe_.isValid()) farbe_ = QColor(0, 0, 0);
            if (wort == u"red") farbe_.setRed(v);
            if (wort == u"green") farbe_.setGreen(v);
            if (wort == u"blue") farbe_.setBlue(v);
        } else if (wort == u"par") {
            if (!z.ueberspringen) absatz(z);
        } else if (wort == u"line") {
            // \line becomes U+2028, a line break within the paragraph.
            text(QChar(0x2028));
        } else if (wort == u"tab") {
            text(u'\t');
        } else if (wort == u"u" && hatWert) {
            text(QChar(char16_t(wert < 0 ? wert + 65536 : wert)));
            // The following fallback characters are skipped, since the Unicode character stands
            // for them.
            auszulassen = z.unicodeErsatz;
        } else if (wort == u"uc") {
            z.unicodeErsatz = qMax(0, wert);
        } else if (wort == u"b") {
            z.fett = an;
        } else if (wort == u"i") {
            z.kursiv = an;
        } else if (wort == u"ul") {
            z.unterstrichen = an;
        } else if (wort == u"ulnone") {
            z.unterstrichen = false;
        } else if (wort == u"strike") {
            z.durchgestrichen = an;
        } else if (wort == u"fs") {
            z.halbpunkte = qMax(0, wert);
        } else if (wort == u"cf") {
            z.farbe = qMax(0, wert);
        } else if (wort == u"plain") {
            const RtfZustand frisch;
            z.fett = frisch.fett;
            z.kursiv = frisch.kursiv;
            z.unterstrichen = frisch.unterstrichen;
            z.durchgestrichen = frisch.durchgestrichen;
            z.halbpunkte = frisch.halbpunkte;
            z.farbe = frisch.farbe;
        } else if (wort == u"pard") {
            z.ausrichtung = Qt::AlignLeft;
        } else if (wort == u"qc") {
            z.ausrichtung = Qt::AlignHCenter;
        } else if (wort == u"qr") {
            z.ausrichtung = Qt::AlignRight;
        } else if (wort == u"qj") {
            z.ausrichtung = Qt::AlignJustify;
        } else if (wort == u"ql") {
            z.ausrichtung = Qt::AlignLeft;
        } else if (wort == u"emdash") {
            text(QChar(0x2014));
        } else if (wort == u"endash") {
            text(QChar(0x2013));
        } else if (wort == u"bullet") {
            text(QChar(0x2022));
        } else if (wort == u"lquote") {
            text(QChar(0x2018));
        } else if (wort == u"rquote") {
            text(QChar(0x2019));
        } else if (wort == u"ldblquote") {
            text(QChar(0x201C));
        } else if (wort == u"rdblquote") {
            text(QChar(0x201D));
        }
    }

    // Each character is inserted separately with a format built from the state.
    void schreibe(const RtfZustand& z, const QString& t) {
        QTextCharFormat f;
        f.setFontWeight(z.fett ? QFont::Bold : QFont::Normal);
        f.setFontItalic(z.kursiv);
        f.setFontUnderline(z.unterstrichen);
        f.setFontStrikeOut(z.durchgestrichen);
        // Half points are halved, so \fs24 gives 12 pt; 0 keeps the document's size.
        if (z.halbpunkte > 0) f.setFontPointSize(z.halbpunkte / 2.0);
        // Index 0, an index past the table, or an invalid entry leaves the default colour.
        if (z.farbe > 0 && z.farbe < int(farben_.size()) && farben_[std::size_t(z.farbe)].isValid())
            f.setForeground(farben_[std::size_t(z.farbe)]);
        QTextBlockFormat b = cursor_.blockFormat();
        // The alignment is applied to the current block when text arrives, so an alignment word
        // set after \par still reaches this paragraph.
        if (b.alignment() != z.ausrichtung) {
            b.setAlignment(z.ausrichtung);
            cursor_.setBlockFormat(b);
        }
        cursor_.insertText(t, f);
    }

    // The new block takes the alignment that is in force at the paragraph mark.
    void absatz(const RtfZustand& z) {
        QTextBlockFormat b;
        b.setAlignment(z.ausrichtung);
        cursor_.insertBlock(b);
    }

    // A final paragraph mark leaves no empty paragraph behind.
    void fertig() {
        QTextDocument* dok = cursor_.document();
        // Each pass deletes the break before an empty last block, and the loop stops at a single
        // block.
        while (dok->blockCount() > 1 && dok->lastBlock().text().isEmpty()) {
            QTextCursor c(dok->lastBlock());
            c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
    }

    QTextCursor cursor_;
    std::vector<QColor> farben_;
    QColor farbe_;
};

void lese(const QString& rtf, QTextDocument& dok) {
    RtfLeser leser(dok);
    leser.lies(rtf);
}

}  // namespace

// Leading whitespace is allowed before "{\rtf".
bool IstRtfText(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    return text.mid(i).startsWith(u"{\\rtf");
}

QString RtfAlsHtml(const QString& rtf) {
    htmltext::Textdokument dok;
    lese(rtf, dok);
    return dok.toHtml();
}

QString RtfAlsText(const QString& rtf) {
    htmltext::Textdokument dok;
    lese(rtf, dok);
    return dok.toPlainText();
}
