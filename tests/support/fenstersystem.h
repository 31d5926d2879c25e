#pragma once
// A user's hand as the window system delivers it: a click, a key or the close box is queued as the window
// system queues it and handed on when the event loop next passes, as spontaneous events to the window's
// handle, which gives a click to the control under the pointer (a disabled one takes none), a key to the
// control with the focus and a close request to the window. Queued while the program waits, it is what a real
// mouse and keyboard do meanwhile.

#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>

class QWidget;

namespace fenstersystem {

// A click (press, then release) of the mouse button at the centre of the control.
void klicke(QWidget* steuerelement, Qt::MouseButton knopf = Qt::LeftButton);
// A left click at a place of the control (a menu's title in the menu bar).
void klickeBei(QWidget* steuerelement, const QPoint& ort);
// A key pressed and released in the control's window.
void taste(QWidget* fenster, int taste, Qt::KeyboardModifiers umschalt = Qt::NoModifier,
           const QString& text = {});
// A click on the window's close box.
void schliessfeld(QWidget* fenster);

// Everything queued so far is handed on (the event loop passes until then).
void liefere();

// While one lives, what this thread queues is a hand's input made while the program waits: each such event
// the window system hands on when no wait holds the user's input (platform/eingabesperre.h) is counted.
class AlsHand {
  public:
    AlsHand();
    ~AlsHand();
    AlsHand(const AlsHand&) = delete;
    AlsHand& operator=(const AlsHand&) = delete;
};
// A hand's events handed on outside every wait since the process started (input delivered after a wait).
int ausserhalbDesWartens();
// A hand's event is being handed on now (what runs now runs on its input).
bool liefertHand();

// While one lives, `hand` runs when each wait begins and when it ends (platform/eingabesperre.h): what it
// queues comes while the program waits, and after it (as a hand's input, AlsHand).
class ImWarten {
  public:
    explicit ImWarten(std::function<void()> hand);
    ~ImWarten();
    ImWarten(const ImWarten&) = delete;
    ImWarten& operator=(const ImWarten&) = delete;
    // The waits begun so far.
    int warten() const { return warten_; }

  private:
    int warten_ = 0;
};

}  // namespace fenstersystem
