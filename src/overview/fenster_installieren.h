#pragma once
// Installs the openers (core/fenster.h) of the windows of this folder.

void InstalliereUebersichtFenster();
