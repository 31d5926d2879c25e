#pragma once
// What a text box takes, named once where the box is built: a box whose text goes into a field of a fixed
// width (a record's field, a text of a file format) shows every character it is given, typed, pasted or
// loaded (its own maximum length, which Qt enforces by cutting in silence, is lifted), and a text longer than
// the field is refused with a message naming the box and what it takes: never cut, never stored.

#include <QString>

#include <optional>

class QWidget;

// Names the width of a box (a line edit, or an editable combo box) and lifts its own maximum length.
void SetzeTextlaenge(QWidget* feld, int zeichen);
// Lifts the box's own maximum length (a line edit, or an editable combo box) for a box of no width: a stored
// text of any length (a settings file edited by hand) is shown whole and saved whole, never cut at 32767.
void OhneLaengengrenze(QWidget* feld);
// The rule of every line edit of the program (an editable combo box's and a dialog's too): from the moment it
// is made it holds a text of any length, so that a stored text set before the window shows is never cut at
// Qt's usual 32767 either; a box whose text goes into a field of a width names it (SetzeTextlaenge). The
// application object installs it (once, right after it is made).
void InstalliereOhneLaengengrenze();
// The width named for the box; nothing for a box that has none.
std::optional<int> TextlaengeVon(const QWidget* feld);
// Whether the box's text fits the width named for it (a box without one: always).
bool PasstInTextfeld(const QWidget* feld);
// Im Feld „Kürzel“ stehen 5 Zeichen. Das Feld nimmt höchstens 4 Zeichen.
QString Laengenmeldung(const QString& feld, const QString& text, int zeichen);
// The message of the box for a text it refuses (titled with the window's title).
void MeldeTextfeld(QWidget* feld, const QString& text);
// A box that stores each edit at once: true when its text fits; otherwise the message names the box and it
// shows `gespeichert` again (without an edit signal), false.
bool NimmTextfeldEingabe(QWidget* feld, const QString& gespeichert);
