#pragma once
// What the data tools of the main window share: the main window they work on, the progress frames they show
// over it (Frame2 of the backup, Frame_Export of the finance export) and the busy state of a run.
//
// A progress frame is a window of its own that lies over the main window and is modal: while it shows, the
// main window takes no input (as a disabled window would) but stays readable, and so does the frame. Its run
// owns it: the frame is never deleted under the run. While the run waits, the window system's close request
// on the frame (its close box, Alt+F4) passes the wait and asks the run to stop; the frame stays until the
// run has ended and told what it did.

#include <QFrame>

#include <atomic>
#include <memory>

namespace eingabesperre {
class Durchlass;
}

// The main window Zavevoz_Hauptform when it exists, else the active window (or nullptr).
QWidget* Hauptfenster();

class Fortschrittsrahmen : public QFrame {
  public:
    // Lies over the window (nullptr: a window of its own).
    explicit Fortschrittsrahmen(QWidget* besitzer);
    ~Fortschrittsrahmen() override;
    // Shows the frame at a place of the owner's client area, in twips from its top left corner.
    void zeigeBei(int linksTwips, int obenTwips);
    // Shows the frame in the middle of the owner.
    void zeigeMittig();
    // The user asked the run to stop (the frame's close request).
    bool abbruchGewuenscht() const { return *abbruch_; }
    // The same for work on a worker thread, which may outlive nothing of the frame but this.
    std::shared_ptr<const std::atomic<bool>> abbruchsignal() const { return abbruch_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    // Told once when the user asks the run to stop (the frame shows that it stops).
    virtual void abbruchBeginnt() {}

  private:
    std::shared_ptr<std::atomic<bool>> abbruch_ = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<eingabesperre::Durchlass> schliessfeld_;
};

// The hourglass of a run, the arrow back when the object ends, on every way out.
class Sanduhrlauf {
  public:
    Sanduhrlauf() = default;
    ~Sanduhrlauf() { sanduhr(false); }
    Sanduhrlauf(const Sanduhrlauf&) = delete;
    Sanduhrlauf& operator=(const Sanduhrlauf&) = delete;
    // Hourglass (an) or arrow.
    void sanduhr(bool an);

  private:
    bool sanduhr_ = false;
};
