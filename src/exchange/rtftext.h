#pragma once
// Texts in Rich Text Format met in import files. The program keeps web texts as rich text (HTML) and
// additional texts as plain text, never as RTF codes: such a text is converted once when it comes in.
// The reader knows paragraphs, line breaks, tabs, bold, italic, underline, strike-out, font size, text
// colour, paragraph alignment, Windows-1252 and Unicode characters; font, style and other tables, pictures
// and objects are skipped.

#include <QString>
#include <QStringView>

// True when the text is RTF ("{\rtf" after leading blanks).
bool IstRtfText(QStringView text);
// The text as rich text (HTML, as the article editor's web-text box writes it).
QString RtfAlsHtml(const QString& rtf);
// The text without formatting; paragraphs and line breaks become line breaks.
QString RtfAlsText(const QString& rtf);
