#pragma once
// The start procedure Main: single instance, active company, system password, data folder, fiscal start-up,
// database files and their keys, reachability and version of the data folder, working folders, global data,
// then the windows' openers are installed and the main window is shown (OeffneHauptform, core/fenster.h). The
// process ends when the main window closes (or at one of the early exits) through BeendeProzess
// (core/prozessende.h).

#include <QString>

#include <optional>

#include "core/module1.h"

// What Main takes from the platform: the one seam of the start for tests, which set these before calling
// Main. The main window is shown through its opener (OeffneHauptform, core/fenster.h).
struct Startumgebung {
    QString programmordner;               // "": the folder of the running program
    QString programmdatei;                // "": the running program file
    std::optional<QString> befehlszeile;  // nothing: the process's command line (systemdienste::befehlszeile)
    QString sperrordner;                  // folder of the single-instance lock; "": the user's runtime folder
};
Startumgebung& startumgebung();

// Programmdateiname, the program file's name on this platform, lies in core/module1.h.

// Settings of the database keys (section "Deduziz" of the active company); their defaults are the built-in
// keys.
inline const QString SchluesselDatenbankschluessel = QStringLiteral("Datenbankschluessel");
inline const QString SchluesselPlzSchluessel = QStringLiteral("PLZSchluessel");

// The start procedure. Never returns: it ends the process. The program installs its windows
// (InstalliereFenster) before it calls Main. From its second step on, a settings file that exists but cannot
// be read is told to the user once (einstellungen::setzeMeldeweg); a failure of a database file ends the
// start with a message naming the file, its folder and the cause.
[[noreturn]] void Main();
