#pragma once
// The one road by which a window places itself on the screen: by its frame (title bar and borders as the
// window system draws them), within the available area of a screen (without the task bars and docks).

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// The available area of the screen at `punkt` (screen coordinates), else of the screen the window is on,
// else of the primary screen; an empty rectangle when there is no screen.
QRect VerfuegbareFlaeche(const QWidget* fenster, std::optional<QPoint> punkt = std::nullopt);

// The available areas of every screen, the primary screen's first.
QList<QRect> VerfuegbareFlaechen();

// The window's size with its frame, as the window system will draw it (the window is created for it, not
// shown).
QSize Rahmengroesse(QWidget* fenster);

// Moves the window so that its frame's top-left corner is `ecke` (screen coordinates), as far as the frame
// then stays within the available area of the screen at `ecke`: pushed back inside from the right and bottom,
// and from the left and top (where a frame larger than the area begins).
void PlatziereFenster(QWidget* fenster, QPoint ecke);
