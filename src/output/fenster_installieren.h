#pragma once
// Installs the openers (core/fenster.h) of document output.

void InstalliereAusgabeFenster();
