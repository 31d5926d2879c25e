#pragma once
// Installs the openers (core/fenster.h) of the main window's subsystem.

void InstalliereHauptfensterFenster();
