#pragma once
// The one rule for key releases, kept by every window: a release counts only in the control that received the
// key's press (not the Enter that closed a message box, not the Tab that brought the focus from the box
// before, not a key held while the focus moved), and a release that typed nothing (Tab, Shift+Tab, arrows, a
// modifier alone, a key that left the control's value as it was) changes no value. Keys that act rather than
// type (Enter, Escape) are handed over when the window names them, and then also only when their press was in
// the control.

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QEvent;
class QKeyEvent;
class QWidget;

namespace tastenregel {

// The keys that act without typing, as windows name them.
inline const std::vector<int> Enter = {Qt::Key_Return, Qt::Key_Enter};
inline const std::vector<int> EnterEscape = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};

// What a control shows as its value (text, chosen entry, state); the rule compares it before a press and at
// its release.
QString Wert(const QWidget* feld);

// Whether the key is a modifier alone (Shift, Ctrl, Alt, AltGr, Meta, Caps Lock).
bool IstUmschalttaste(int taste);

// The presses of one control, so that each release is judged by the press it belongs to.
class Tastenfolge {
  public:
    enum class Los {
        Fremd,        // no press of this key in this control (or an automatic repeat): it does not count
        OhneEingabe,  // its press was here, but it typed nothing
        Getippt,      // its press was here and changed the control's value
    };
    explicit Tastenfolge(std::function<QString()> wert) : wert_(std::move(wert)) {}
    // Takes a key press of the control.
    void gedrueckt(const QKeyEvent* e);
    // Judges a key release of the control.
    Los losgelassen(const QKeyEvent* e);
    // The control lost the focus: releases that follow belong to no press of it.
    void vergiss() { offen_.clear(); }

  private:
    std::function<QString()> wert_;
    std::map<int, QString> offen_;  // key pressed here -> the value before its press
};

}  // namespace tastenregel

// Hands the releases of a control that count to `handler` (with the key): those that typed (changed its
// value) and those of the keys named in `befehle` whose press the control got. With `befehleSchlucken` the
// presses of those keys go no further (Enter and Escape then neither close the window nor press its default
// button). The watcher is a child of the control; for an editable combo box it watches the box's text field.
void BeiTasteLos(QWidget* feld, std::function<void(int taste)> handler, const std::vector<int>& befehle = {},
                 bool befehleSchlucken = false);
