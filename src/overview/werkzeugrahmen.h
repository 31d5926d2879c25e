#pragma once
// What the data tools of the main window share: the main window they work on, the progress frames they show
// over it (Frame2 of the backup, Frame_Export of the finance export) and the busy state of a run.
//
// A progress frame is a window of its own that lies over the main window and is modal: while it shows, the
// main window takes no input (as a disabled window would) but stays readable, and so does the frame.

#include <QFrame>

// The main window Zavevoz_Hauptform when it exists, else the active window (or nullptr).
QWidget* Hauptfenster();

class Fortschrittsrahmen : public QFrame {
  public:
    // Owned by the window (nullptr: a window of its own).
    explicit Fortschrittsrahmen(QWidget* besitzer);
    // Shows the frame at a place of the owner's client area, in twips from its top left corner.
    void zeigeBei(int linksTwips, int obenTwips);
    // Shows the frame in the middle of the owner.
    void zeigeMittig();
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
