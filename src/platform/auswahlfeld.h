#pragma once
// Combo boxes whose list takes no typing (an editable box with a read-only text): a press anywhere on the box
// opens the list, which stays open when the button is released, as a press on the arrow does.

class QComboBox;

namespace dialoge {

// The box's own handling of its arrow takes every left press on its text (also a double click). Call once,
// after the box has its line edit.
void OeffneListeBeiKlick(QComboBox* box);

}  // namespace dialoge
