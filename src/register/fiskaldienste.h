#pragma once
// Installs the openers of the fiscal client's services (core/fenster.h), called by the composition root.

void InstalliereFiskaldienste();
