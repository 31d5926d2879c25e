#pragma once
// The one rule of what a box stores, kept by every window: a value changes when the user's edit changes what
// the box shows, told by the control's own edit signal (text edited, entry chosen or typed, date changed,
// check toggled), or it is read from the box when the window saves. Key presses and releases carry no value:
// a key that changes nothing in a box (Tab, arrows, Enter, Escape, a modifier) changes no value, and every
// typed character counts however fast the keys overlap. Keys that act rather than type (Enter, Escape, the
// F-keys, the menu key) reach a window only where it names them, as the press of that key in the box.

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace eingaberegel {

// The keys that act without typing, as windows name them.
inline const std::vector<int> Enter = {Qt::Key_Return, Qt::Key_Enter};
inline const std::vector<int> EnterEscape = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};

// What a control shows as its value (text, chosen entry, date, check mark, current row).
QString Wert(const QWidget* feld);

}  // namespace eingaberegel

// Calls `handler` after each edit of the user that changed what the control shows: a line edit's text edited,
// an editable combo box's text edited or an entry chosen, another combo box's entry chosen, a date box's
// date changed by the user, a check box or option toggled by the user, a text box's text changed while it
// has the focus, a spin box's value changed while it has the focus. Writes of the program call nothing.
void BeiEingabe(QWidget* feld, std::function<void()> handler);

// Calls `handler` with the key when one of `tasten` is pressed in the control (for an editable combo box: in
// the box, which the keyboard gives its keys to; its text field passes these keys up to it). A key held down
// counts once. With `schlucken` the press goes no further (Enter and Escape then neither close the window nor
// press its default button). Every other key goes its way untouched.
void BeiTaste(QWidget* feld, const std::vector<int>& tasten, std::function<void(int taste)> handler,
              bool schlucken = false);
