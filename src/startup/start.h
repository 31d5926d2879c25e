#pragma once
// The start procedure Main: single instance, active company, system password, data folder, fiscal start-up,
// database files and their keys, reachability and version of the data folder, working folders, global data,
// then the windows' openers are installed and the main window is shown (OeffneHauptform, core/fenster.h). The
// process ends when the main window closes (or at one of the early exits) through BeendeProzess
// (core/prozessende.h).

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What Main takes from the platform; tests set these before calling Main.
struct Startumgebung {
    QString programmordner;                   // "": the folder of the running program
    QString programmdatei;                    // "": the running program file
    std::optional<QStringList> befehlszeile;  // nothing: the process's arguments behind the program name
    QString sperrordner;  // folder of the single-instance lock; "": the user's runtime folder
};
Startumgebung& startumgebung();

// The program file's name on this platform: "zavevoz" ("zavevoz.exe" on Windows).
QString Programmdateiname();

// Settings of the database keys (section "Deduziz" of the active company); their defaults are the built-in
// keys.
inline const QString SchluesselDatenbankschluessel = QStringLiteral("Datenbankschluessel");
inline const QString SchluesselPlzSchluessel = QStringLiteral("PLZSchluessel");

// The start procedure. Never returns: it ends the process.
[[noreturn]] void Main();
