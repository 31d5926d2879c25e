#pragma once
// The text a rich text (Qt's HTML: mail bodies, an article's additional and web texts) shows: what a search
// looks through, so that "Müller & Söhne" and "Preis < 5" are found and "font-family" (a style) is not.
// Tags, comments and the content of head, style, script and title are left out; entities are read ("&amp;",
// "&lt;", "&auml;", "&#8364;", "&#x20AC;"); a no-break space is a space; a paragraph, line break, list item,
// table row or heading ends a line; a run of blanks that breaks a line of the markup is one blank, blanks
// within a line stay as typed (Qt keeps them: "white-space: pre-wrap"). A text that is no rich text
// (Qt::mightBeRichText) is its own text. Works on UTF-8 bytes, fast enough for a search through every row of
// a table.

#include <QString>

#include <string>
#include <string_view>

namespace htmltext {

// The shown text of UTF-8 bytes (a rich text's, or the bytes themselves).
std::string klartext(std::string_view utf8);
QString klartext(const QString& text);

// Whether the text is read as rich text (Qt::mightBeRichText on its first line).
bool istReichtext(std::string_view utf8);

}  // namespace htmltext
