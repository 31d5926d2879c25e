#pragma once
// What a screen reader gets from the controls where Qt alone leaves a gap. On Linux Qt reports a combo box's
// current entry as its name and ignores both the name given and its label; a list view ignores its label;
// the text field and the list inside a combo box have no name of their own. The program's combo boxes say
// their name (`InstalliereZugaenglichkeit`), and the shared controls hand their name on to their inner parts.

#include <QString>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// The accessibility of combo boxes (name: the name given, else the label whose buddy the box is; value: the
// entry). Called once, right after the QApplication is made and before any window.
void InstalliereZugaenglichkeit();

// The name a user knows a control by: its accessible name, else the text of the label whose buddy it is
// (without the "&" of its shortcut); empty when it has neither.
QString Bedienelementname(const QWidget* w);

// Shows a pop-up menu at a place on the screen and returns the entry chosen (nullptr: none). Once shown, its
// first entry that can be chosen is current, as in a menu opened from the keyboard: Qt reports that entry's
// focus, and a screen reader announces the menu by its name and the entry. (On Linux the menu's own start
// event reaches no screen reader; a menu opened without a current entry is not announced at all.)
QAction* ZeigeMenueAngesagt(QMenu* menue, const QPoint& global);
