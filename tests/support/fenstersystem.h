#pragma once
// A user's hand as the window system delivers it: a click, a key or the close box is queued as the window
// system queues it and handed on when the event loop next passes, as spontaneous events to the window's
// handle, which gives a click to the control under the pointer (a disabled one takes none), a key to the
// control with the focus and a close request to the window. Queued while the program waits, it is what a real
// mouse and keyboard do meanwhile.

#include <QString>
#include <Qt>

#include <functional>

class QWidget;

namespace fenstersystem {

// A click (press, then release) of the mouse button at the centre of the control.
void klicke(QWidget* steuerelement, Qt::MouseButton knopf = Qt::LeftButton);
// A key pressed and released in the control's window.
void taste(QWidget* fenster, int taste, Qt::KeyboardModifiers umschalt = Qt::NoModifier,
           const QString& text = {});
// A click on the window's close box.
void schliessfeld(QWidget* fenster);

// Everything queued so far is handed on (the event loop passes until then).
void liefere();

// While one lives, `hand` runs when each wait begins and when it ends (platform/eingabesperre.h): what it
// queues comes while the program waits, and after it.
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
