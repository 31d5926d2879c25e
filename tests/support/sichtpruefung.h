#pragma once
// What a user sees of a window, checked by font metrics instead of a screenshot: texts that the control would
// cut off or elide, and controls that stick out of the control or window holding them. Each function returns
// one line per fault ("" none), so that a test prints what is wrong.

#include <QStringList>

class QWidget;
class Listenfeld;

// Every visible label, button, check box and option button of the window whose text does not fit the room its
// style gives it (a word-wrapped label: its height), and every visible control that lies outside the control
// holding it. Controls named in `ausgenommen` (objectName) are left out, with what they hold.
QStringList AbgeschnitteneSteuerelemente(const QWidget& fenster, const QStringList& ausgenommen = {});

// Every cell of the list's visible columns whose text (bold where the cell is bold) the list would elide.
QStringList AbgeschnitteneZellen(const Listenfeld& liste);
