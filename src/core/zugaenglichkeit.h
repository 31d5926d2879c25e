#pragma once
// What a screen reader gets from the controls where Qt alone leaves a gap. On Linux Qt reports a combo box's
// current entry as its name and ignores both the name given and its label, and (Qt 6.4) carries no value
// text and no selection to the accessibility bus, so that a screen reader says the label of a box that takes
// no typing but not its entry; a list view ignores its label; the text field and the list inside a combo box
// have no name of their own. The program's combo boxes say their name and their entry
// (`InstalliereZugaenglichkeit`), and the shared controls hand their name on to their inner parts.

#include <QColor>
#include <QString>

#include <initializer_list>

class QAccessibleEvent;
class QCalendarWidget;
class QPalette;
class QAction;
class QMenu;
class QPoint;
class QWidget;

// The accessibility of combo boxes: name: the name given, else the label whose buddy the box is (which also
// comes as the "labelled by" relation); value: the entry; a box whose text cannot be typed also carries its
// entry as its text (selected as a whole) and reports a new entry as inserted text. Called once, right after
// the QApplication is made and before any window.
void InstalliereZugaenglichkeit();

// Where the accessibility events of the program's own making go: QAccessible::updateAccessibility, which
// hands nothing on while no screen reader listens (headless). Returns the one before.
using Zugaenglichkeitsmeldung = void (*)(QAccessibleEvent*);
Zugaenglichkeitsmeldung SetzeZugaenglichkeitsmeldung(Zugaenglichkeitsmeldung meldung);

// The name a user knows a control by: its accessible name, else the text of the label whose buddy it is
// (without the "&" of its shortcut); empty when it has neither.
QString Bedienelementname(const QWidget* w);

// Shows a pop-up menu at a place on the screen and returns the entry chosen (nullptr: none). Once shown, its
// first entry that can be chosen is current, as in a menu opened from the keyboard: Qt reports that entry's
// focus, and a screen reader announces the menu by its name and the entry. (On Linux the menu's own start
// event reaches no screen reader; a menu opened without a current entry is not announced at all.)
QAction* ZeigeMenueAngesagt(QMenu* menue, const QPoint& global);

// The palette with every text readable against its background at 4.5:1: disabled text (a greyed field still
// shows its value), the hint in an empty field and a selected row's text. Applied to the application once,
// right after it is made.
QPalette LesbarePalette(QPalette palette);

// The colour darkened (on a light background; lightened on a dark one), keeping its hue, until it stands out
// from each background by 4.5:1 (with a margin for the lighter edges of small letters): a cell's own colour
// (grey, red, yellow-green) stays what it says and is readable. A colour that stands out already stays as it
// is.
QColor LesbareFarbe(const QColor& farbe, std::initializer_list<QColor> gruende);

// Saturdays and Sundays of a calendar in a red that is readable on white (Qt's own red has 4:1).
void LesbaresWochenende(QCalendarWidget* kalender);
// Every calendar of the program: the month and day names of an Austrian system ("Jänner" … "Dezember")
// whatever language the system runs in, weeks from Monday, the weekend readable.
void DeutscherKalender(QCalendarWidget* kalender);

// A field locked to protect its value (the key of the record being edited): while disabled it shows its value
// in the full text colour, as a read-only field does, on the disabled field's background.
void ZeigeGesperrtLesbar(QWidget* feld);
