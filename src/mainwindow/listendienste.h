#pragma once
// Installs the openers of the list report and the list CSV export (core/fenster.h), called by the composition
// root.

void InstalliereListendienste();
