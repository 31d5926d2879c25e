#pragma once
// Starting the running program once more (the company switch): the new process is the same program file, with
// no arguments, and it waits for the single-instance lock (system.h) that the running process still holds
// until it ends, instead of ending at once as a second instance.

#include <QString>

#include <functional>

namespace neustart {

// Environment variable given to the new process: while it is set, the single-instance lock is waited for.
inline constexpr char Umgebungsvariable[] = "ZAVEVOZ_NEUSTART";
// How long the new process waits for the lock.
inline constexpr int SperrwarteMs = 20000;

// Starts the program again. True when the new process is running; on failure `fehler` says why.
using Starter = std::function<bool(QString& fehler)>;

// The active starter (the program file of this process unless replaced).
bool starteNeu(QString& fehler);
// Replaces the starter (an empty one restores the real start). Returns the previous replacement.
Starter setzeStarter(Starter neu);

}  // namespace neustart
