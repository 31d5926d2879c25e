#pragma once
// What a user sees of a window, checked by font metrics: texts that the control would cut off or elide, and
// controls that stick out of the control or window holding them; and, on the window as drawn, the contrast of
// its texts. Each function returns one line per fault ("" none), so that a test prints what is wrong.

#include <QSize>
#include <QStringList>

class QAbstractItemView;
class QColor;
class QWidget;
class Listenfeld;

// Every visible label, button, check box and option button of the window whose text does not fit the room its
// style gives it (a word-wrapped label: its height), and every visible control that lies outside the control
// holding it. Controls named in `ausgenommen` (objectName) are left out, with what they hold.
QStringList AbgeschnitteneSteuerelemente(const QWidget& fenster, const QStringList& ausgenommen = {});

// Every cell of the list's visible columns whose text (bold where the cell is bold) the list would elide.
QStringList AbgeschnitteneZellen(const Listenfeld& liste);

// The screen every window must fit: 1024×768 less the room of title bar and task bar.
inline constexpr QSize Bildschirmflaeche{1024, 720};

// The window's size and its smallest size (what its layout allows) beyond Bildschirmflaeche.
QStringList ZuGrossesFenster(const QWidget& fenster);

// Every two visible sibling controls of the window that overlap (painted backgrounds and Qt's own parts left
// out). Controls named in `ausgenommen` (objectName) are left out, with what they hold.
QStringList UeberlappendeSteuerelemente(const QWidget& fenster, const QStringList& ausgenommen = {});

// Every tab of a visible tab bar of the window whose caption the bar cuts, elides or leaves out of view.
QStringList AbgeschnitteneReiter(const QWidget& fenster);

// Whether a text is a number, an amount, a percentage, a date or time, or a code (document, article,
// customer number): text that must show whole, where a name may end in "…".
bool IstZahlOderKennung(const QString& text);

// Every cell of a list or table (the first `hoechstens` rows) whose text the view cuts or elides, when it is
// a number, amount, date or code (IstZahlOderKennung), or a name without a tooltip that holds the whole
// text; a date, time or amount inside a longer text that the view cuts through; a name of a list column that
// keeps room for its characters (Listenspalte::zeichen) cut shorter; every column header whose caption the
// header cuts; and every column of such values that reaches beyond the visible part of the view (a column
// of seldom read values, Listenspalte::selten, may lie there while the sideways scroll bar reaches it).
QStringList AbgeschnitteneListenzellen(const QAbstractItemView& liste, int hoechstens = 200);

// The column of the list with that caption, measured as the view draws it: every row (the first
// `hoechstens`) that shows fewer than `zeichen` characters of its name (or of the whole name, when shorter),
// every shortened name without a tool tip holding it whole, and the column itself where it does not lie
// wholly in the visible part of the view. One line per fault; a missing column is one.
QStringList ZuWenigVomNamen(const QAbstractItemView& liste, const QString& spalte, int zeichen,
                            int hoechstens = 200);

// Every two right-aligned numbers or amounts side by side in a row of a list (the first `hoechstens` rows)
// that stand closer than a digit's width: they read as one.
QStringList BeruehrendeZahlen(const QAbstractItemView& liste, int hoechstens = 200);

// Every visible text field, spin box and combo box of the window showing a number or code
// (IstZahlOderKennung) that does not fit it, and every text field (one the user is not in) showing only the
// end of a longer name.
QStringList AbgeschnitteneFeldwerte(const QWidget& fenster);

// The contrast ratio of two colours (1 to 21), as the accessibility guidelines measure it.
double Kontrastverhaeltnis(const QColor& a, const QColor& b);

// Every visible text of the window (captions of labels, buttons, check boxes, group boxes and tabs, the
// values of fields and boxes, list cells and column headers), disabled controls included, whose colour stands
// out from the background it is drawn on by less than 4.5:1 (3:1 for large text: 18 points, or 14 bold);
// measured on the window as it is drawn. Controls named in `ausgenommen` are left out, with what they hold.
QStringList ZuSchwacheKontraste(const QWidget& fenster, const QStringList& ausgenommen = {});

// Where the lines a caption is shown in (joined by "\n") break a word between two letters without a hyphen at
// the line's end ("Ausdehnungsgefä|ß"): one line each.
QStringList UngetrennteUmbrueche(const QString& text, const QString& gezeigt);

// All of the above for the window as it is shown now (every visible list of it too), one line per fault.
QStringList Sichtpruefung(const QWidget& fenster, const QStringList& ausgenommen = {});
