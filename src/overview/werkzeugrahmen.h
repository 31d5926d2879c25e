#pragma once
// What the data tools of the main window share: the main window they work on, the progress frames they show
// over it (Frame2 of the backup, Frame_Export of the finance export) and the busy state of a run.
//
// A progress frame is a window of its own that lies over the main window: the main window is disabled while a
// run works (it takes no input), the frame stays readable.

#include <QFrame>
#include <QPointer>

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

// The busy state of a run: the hourglass and, while gesperrt(), the main window disabled; everything is
// restored when the object ends, on every way out.
class Werkzeuglauf {
  public:
    explicit Werkzeuglauf(QWidget* fenster);
    ~Werkzeuglauf();
    Werkzeuglauf(const Werkzeuglauf&) = delete;
    Werkzeuglauf& operator=(const Werkzeuglauf&) = delete;

    void sperre(bool an);
    // Hourglass (an) or arrow.
    void sanduhr(bool an);

  private:
    QPointer<QWidget> fenster_;
    bool warGesperrt_ = false;
    bool gesperrt_ = false;
    bool sanduhr_ = false;
};
