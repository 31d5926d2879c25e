#pragma once
// Installs the openers (core/fenster.h) of document output and the receipt layout into its slot.

void InstalliereAusgabeFenster();
