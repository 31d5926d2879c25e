#pragma once
// The lock of a file that several workstations share (templates, the settings file, the shop file, a scanned
// page): a lock file beside it ("." + its name + ".sperre", QLockFile) that every workstation takes before it
// reads, merges and writes the file, so that the three are one step and nothing another wrote in between is
// lost. A lock held by another is waited for (Wartezeit, 10 seconds); on the user-interface thread that is
// the program's one wait (platform/eingabesperre.h: the windows repaint, the user's input is dropped). A
// longer one is told in German naming the file and the computer that holds it, and the caller writes nothing.
// A lock left by a process that no longer runs (killed, crashed) is taken over at once on the same computer;
// one of another computer after a while without its holder (its native lock gone). The lock is this
// process's: a second lock of the same file in the same thread while the first is held counts on (no wait for
// itself), but for one taken by a handler that a wait ran in the middle of the first one's step: that one is
// refused at once.
//
// A lock that cannot be made at all (a folder that is missing or write-protected) does not stop the caller:
// its write then fails as the writer tells it, naming the file.

#include <QString>

#include <memory>

class QLockFile;

namespace dateisperre {

// The lock file of `datei`.
QString sperrdatei(const QString& datei);

class Sperre {
  public:
    // Takes the lock of `datei`, waiting up to wartezeitMs().
    explicit Sperre(const QString& datei);
    ~Sperre();
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

    // False when another holds the lock beyond the wait; the message is in fehler().
    bool ok() const { return fehler_.isEmpty(); }
    // "Die Datei "…" wird gerade an einem anderen Arbeitsplatz gespeichert …"
    const QString& fehler() const { return fehler_; }
    // Gives the lock back before the end of the object's life.
    void gibFrei();

  private:
    QString datei_;
    std::unique_ptr<QLockFile> sperre_;
    bool gezaehlt_ = false;
    QString fehler_;
};

// How long a lock held by another is waited for; a test sets it shorter (0: the default again).
int wartezeitMs();
void setzeWartezeitMs(int ms);

}  // namespace dateisperre
