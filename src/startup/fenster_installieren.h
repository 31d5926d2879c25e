#pragma once
// Installs the openers (core/fenster.h) of the start-up subsystem's windows: the company window, the program
// settings window and the list font window; and the loader of the settings copies in memory
// (core/einstellungsgeltung.h), so that a setting a window stores is in force at once.

void InstalliereStartFenster();
