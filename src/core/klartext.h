#pragma once
// A text the program shows is shown as it is. Qt reads a label's text as markup when it looks like markup
// (Qt::AutoText): a customer named "<b>Huber</b>", a typed "<s>12</s>" or a stored text with "<br>" would be
// shown bold, struck through or broken, and an unclosed "<" hides the rest. So every label of the program —
// the captions and values of the windows, the texts of message and input boxes, the tool tips — shows plain
// text: the application object sets it on each label as it is made ready to show (InstalliereKlartext). A
// label meant to show markup says so (SetzeReichtext); the walk's sweep names every label it meets that does.

class QLabel;

// Installs the rule on the application object (once, right after it is made).
void InstalliereKlartext();
// A label whose own text is markup the program wrote (never a name or typed text in it).
void SetzeReichtext(QLabel* label);
// Whether the label was marked so.
bool IstReichtext(const QLabel* label);
