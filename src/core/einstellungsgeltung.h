#pragma once
// A setting a window stores is in force at once, for every reader. A window that stores settings tells it
// here when it closes, whichever way it is left (GiltBeimSchliessen ties it once): memory then holds every
// settings copy as a start loads it from the store (the loader the start-up installs,
// SetzeEinstellungslader), and the readers that show a setting (the main window's switches, fonts, links,
// title and company menu) follow through the signal `gelten`. Readers that read the store when they are used
// need nothing. A setting that cannot be in force in the running program (the data folder) is told by its
// window as one that applies from the next start.

#include <QObject>

#include <functional>

class QDialog;

class Einstellungsgeltung : public QObject {
    Q_OBJECT
  public:
    static Einstellungsgeltung* instanz();

  signals:
    // Memory holds the stored settings: readers that show one show it again.
    void gelten();

  private:
    using QObject::QObject;
};

// The loader of every settings copy in memory, as the start reads it (installed by the start-up; none: the
// copies stay as they are).
void SetzeEinstellungslader(std::function<void()> lader);

// The stored settings are in force now: memory takes them (a store that cannot be read is told, the copies
// stay), then every reader that shows one follows.
void EinstellungenGelten();

// The window stores settings: each time it is closed (saved, cancelled, by Escape or its close box), after
// what it puts back on a cancel, its stored settings are in force (EinstellungenGelten).
void GiltBeimSchliessen(QDialog* fenster);
