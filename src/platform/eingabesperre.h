#pragma once
// Input made while the program waits belongs to the wait. While a wait runs on the user-interface thread (an
// exchange with an outside service, a print, a device), the user's clicks, keys, wheel turns, touches,
// shortcuts and close-box clicks aimed at the application are dropped: never held back and delivered after
// the wait, when the window has turned its buttons on again. The windows keep painting and their timers run.
//
// The filter stays until the event loop has passed once after the last wait ended, so input the window system
// queued during the wait (and hands on only afterwards) is dropped too. In that pass only input of the window
// system is dropped (spontaneous events, and the shortcut check of keys); what the program sends itself then
// passes.

#include <functional>

class QWidget;

namespace eingabesperre {

// While one lives, user input is dropped (on the user-interface thread with an application; elsewhere it does
// nothing). Nested waits share one filter: it ends with the outermost.
class Sperre {
  public:
    Sperre();
    ~Sperre();
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

  private:
    bool aktiv_ = false;
};

// While one lives, a click on the control and its keys while it has the focus pass: the wait's own cancel
// button (an upload the user may stop between its files).
class Durchlass {
  public:
    explicit Durchlass(QWidget* steuerelement);
    ~Durchlass();
    Durchlass(const Durchlass&) = delete;
    Durchlass& operator=(const Durchlass&) = delete;

  private:
    QWidget* steuerelement_;
};

// Processes the pending events of a wait once: everything but the user's input, which is dropped.
void verarbeite();

// Input is being dropped: a wait runs, or the event loop has not passed since the last one ended.
bool aktiv();
// A wait runs.
bool wartet();

// Input events dropped since the process started.
int verworfen();

// Told on the user-interface thread when the outermost wait begins (the filter is on) and when it ends (the
// filter still on, before the pass that takes it away): for tests, which queue input there as a user's hand
// does.
enum class Moment { Beginn, Ende };
using Beobachter = std::function<void(Moment)>;
void setzeBeobachter(Beobachter beobachter);

}  // namespace eingabesperre
