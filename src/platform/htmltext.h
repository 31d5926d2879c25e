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

// Rich text from outside reaches Qt's reader bounded (platform/textdokument.h is the road into a document):
// Qt reads nested elements in time that grows with the square of their depth (30,000 take half a minute),
// lays nested tables out in time that doubles with each level and recursively (about 3 KB of stack a level:
// some 2,800 levels overflow 8 MB, 330 a Windows main thread's 1 MB, with or without the sanitizers, whose
// frames are not Qt's). The bounds lie far below both.
constexpr int Hoechsttiefe = 200;        // elements open at once
constexpr int Hoechsttabellentiefe = 6;  // tables within tables (and other frames)

// The HTML with its nesting bounded as Qt's reader nests it (its implicit tables and rows, the closes a new
// paragraph, list item, row or cell makes, a tag a "/" closes): an element that would open deeper than
// Hoechsttiefe or a table deeper than Hoechsttabellentiefe is left out with its closing tag, its text stays
// (a cell of a table left out is set apart by a blank, a row by a line break); so is a tag whose name is
// written with an entity. Anything else stays as it was written. `gekuerzt` tells whether anything was left
// out.
QString begrenzt(const QString& html, bool* gekuerzt = nullptr);

}  // namespace htmltext
