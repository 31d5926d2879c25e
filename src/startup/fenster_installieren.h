#pragma once
// Installs the openers (core/fenster.h) of the start-up subsystem's windows: the company window, the program
// settings window and the list font window.

void InstalliereStartFenster();
