#pragma once
// Input made while the program waits belongs to the wait. Every pause of the program is this one wait: an
// exchange with an outside service, a print, a device, a timed pause (`pausiere`), work on a worker thread
// (`imHintergrund`), a progress frame's pass of the event loop (`verarbeite`) and a wait for an answer inside
// a window (`warteBis`). While it runs on the user-interface thread, the user's clicks, keys, wheel turns,
// touches, shortcuts and close-box clicks aimed at the application are dropped: never held back and delivered
// after the wait, when the window has turned its buttons on again. The windows keep painting and their timers
// run. Nothing else of the program runs the event loop in between its own handlers.
//
// The filter stays until the event loop has passed once after the last wait ended, so input the window system
// queued during the wait (and hands on only afterwards) is dropped too. In that pass only input of the window
// system is dropped (spontaneous events, and the shortcut check of keys); what the program sends itself then
// passes.

#include <exception>
#include <functional>
#include <optional>
#include <source_location>
#include <type_traits>
#include <utility>

class QWidget;

namespace eingabesperre {

// While one lives, user input is dropped (on the user-interface thread with an application; elsewhere it does
// nothing). Nested waits share one filter: it ends with the outermost. A window the program opens during a
// wait to ask the user (a modal dialog, a popup that a handler run by the wait's pass shows) takes the user's
// input: the wait drops what is aimed at the windows it began with, and a wait begun inside such a window is
// a wait of its own for that window. `ort` is where the wait was begun.
class Sperre {
  public:
    explicit Sperre(std::source_location ort = std::source_location::current());
    ~Sperre();
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

  private:
    unsigned long long ebene_ = 0;
};

// While one lives, a click on the control (or inside it) and its keys while the focus is in it pass: the
// wait's own cancel button (an upload the user may stop between its files), a progress frame whose close
// request asks its run to stop, the small dialog a window waits on. Each pass-through ends on its own: one
// of the same control made inside another's wait leaves the outer one standing.
class Durchlass {
  public:
    explicit Durchlass(QWidget* steuerelement);
    ~Durchlass();
    Durchlass(const Durchlass&) = delete;
    Durchlass& operator=(const Durchlass&) = delete;

  private:
    unsigned long long nummer_;
};

// Processes the pending events of a wait once: everything but the user's input, which is dropped.
void verarbeite(std::source_location ort = std::source_location::current());

// A timed pause of `sekunden` (monotonic clock): pending events are processed, the user's input is dropped.
// 0 or less returns at once without processing events.
void pausiere(double sekunden, std::source_location ort = std::source_location::current());

// Waits until `fertig` holds, processing events as they come; the user's input is dropped but for the
// controls a Durchlass names (what the waiting window asks for).
void warteBis(const std::function<bool()>& fertig,
              std::source_location ort = std::source_location::current());

// Input is being dropped: a wait runs, or the event loop has not passed since the last one ended.
bool aktiv();
// A wait runs.
bool wartet();
// The waits running on the user-interface thread now, nested ones counted (0 elsewhere).
int tiefe();

// Input events dropped since the process started.
int verworfen();

// Told on the user-interface thread when the outermost wait begins (the filter is on) and when it ends (the
// filter still on, before the pass that takes it away), and so for a wait of its own inside a window opened
// during a wait: for tests, which queue input there as a user's hand does.
enum class Moment { Beginn, Ende };
using Beobachter = std::function<void(Moment)>;
void setzeBeobachter(Beobachter beobachter);

// Told on the user-interface thread where each wait begins, the nested ones too (tests name every pause of
// the program by it).
using Ortbeobachter = std::function<void(const std::source_location&)>;
void setzeOrtbeobachter(Ortbeobachter beobachter);

namespace intern {
// Runs `arbeit` on a worker thread while this thread waits in the one wait (elsewhere: runs it here).
void imFaden(const std::function<void()>& arbeit, const std::source_location& ort);
}  // namespace intern

// Runs f() on a worker thread and returns its result; this thread waits in the one wait meanwhile (windows
// repaint, the user's input is dropped). An exception thrown by f reaches the caller. f must not touch
// widgets or the shared program state.
template <class F>
auto imHintergrund(F&& f, std::source_location ort = std::source_location::current())
    -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    std::exception_ptr fehler;
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> ergebnis{};
    intern::imFaden(
        [&] {
            try {
                if constexpr (std::is_void_v<R>) {
                    f();
                    ergebnis = true;
                } else {
                    ergebnis.emplace(f());
                }
            } catch (...) {
                fehler = std::current_exception();
            }
        },
        ort);
    if (fehler) std::rethrow_exception(fehler);
    if constexpr (!std::is_void_v<R>) return std::move(*ergebnis);
}

}  // namespace eingabesperre
