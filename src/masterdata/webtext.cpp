/*
 * Applies bold, italic, underline, font, size and a plain-text reset to a rich-text box through
 * merged character formats. Qt applies a merged format to the selection or, without one, to the
 * typing format. Schalte asks GanzAusgezeichnet first, so toggling a partly marked selection marks
 * all of it rather than inverting each part.
 */
#include "masterdata/webtext.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "core/zahlen.h"
#include "platform/textdokument.h"

namespace webtext {

namespace {

bool hat(const QTextCharFormat& f, Auszeichnung a) {
    switch (a) {
        case Auszeichnung::Fett:
            // Any weight from Bold upward counts, so a heavier weight is bold too.
            return f.fontWeight() >= QFont::Bold;
        case Auszeichnung::Kursiv:
            return f.fontItalic();
        case Auszeichnung::Unterstrichen:
            return f.fontUnderline();
    }
    return false;
}

}  // namespace

bool GanzAusgezeichnet(const QTextCursor& cursor, Auszeichnung auszeichnung) {
    if (!cursor.hasSelection()) return hat(cursor.charFormat(), auszeichnung);
    const int von = cursor.selectionStart();
    const int bis = cursor.selectionEnd();
    // Walks the blocks from the one holding the selection start, and within each the fragments
    // that overlap von to bis. With von 5 and bis 10, a fragment at 0 of length 5 is skipped but
    // one at 8 is checked.
    for (QTextBlock b = cursor.document()->findBlock(von); b.isValid() && b.position() < bis; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment teil = it.fragment();
            if (teil.position() + teil.length() <= von || teil.position() >= bis) continue;
            if (!hat(teil.charFormat(), auszeichnung)) return false;
        }
    }
    return true;
}

void Schalte(htmltext::Reichtextfeld* feld, Auszeichnung auszeichnung) {
    const bool an = !GanzAusgezeichnet(feld->textCursor(), auszeichnung);
    // Only the changed property is set in f, so the merge keeps every other format of each
    // character.
    QTextCharFormat f;
    switch (auszeichnung) {
        case Auszeichnung::Fett:
            f.setFontWeight(an ? QFont::Bold : QFont::Normal);
            break;
        case Auszeichnung::Kursiv:
            f.setFontItalic(an);
            break;
        case Auszeichnung::Unterstrichen:
            f.setFontUnderline(an);
            break;
    }
    feld->mergeCurrentCharFormat(f);
}

void SetzeSchriftart(htmltext::Reichtextfeld* feld, const QString& name) {
    if (name.trimmed().isEmpty()) return;
    QTextCharFormat f;
    f.setFontFamilies({name.trimmed()});
    feld->mergeCurrentCharFormat(f);
}

void SetzeSchriftgroesse(htmltext::Reichtextfeld* feld, const QString& groesse) {
    const std::optional<double> punkte = DeutscheZahl(groesse);
    // The size must be above 0 and at most 1638 points; a text that is no number, "0" or "2000"
    // changes nothing, while "10,5" sets 10.5.
    if (!punkte || !(*punkte > 0) || *punkte > 1638) return;
    QTextCharFormat f;
    f.setFontPointSize(*punkte);
    feld->mergeCurrentCharFormat(f);
}

void LoescheFormatierung(htmltext::Reichtextfeld* feld) {
    const QString text = feld->toPlainText();
    // The new text would otherwise take the format at the cursor.
    feld->setCurrentCharFormat(QTextCharFormat());
    // setPlainText drops every format; selecting all then gives the whole text Verdana 9 and
    // leaves it selected.
    feld->setPlainText(text);
    feld->selectAll();
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Verdana")});
    f.setFontPointSize(9);
    QTextCursor alles = feld->textCursor();
    alles.setCharFormat(f);
    feld->setTextCursor(alles);
}

void FuegeAufzaehlungEin(htmltext::Reichtextfeld* feld) {
    QTextCursor c = feld->textCursor();
    // insertText puts the lines at the cursor and replaces a selection if there is one.
    c.insertText(QStringLiteral("Lieferumfang:\n * Item 1\n * Item 2"));
    feld->setTextCursor(c);
    feld->setFocus();
}

void UebernimmArtikeltext(htmltext::Reichtextfeld* feld, const QString& zusatztext) {
    if (zusatztext.isEmpty()) return;
    feld->setPlainText(zusatztext);
}

}  // namespace webtext
