#pragma once
// The composition root of the windows: installs the opener (core/fenster.h) of every window that is built.
// The program calls it once at start, before Main. Each subsystem with windows has one
// installer, declared in its folder's "fenster_installieren.h" and called from here.

void InstalliereFenster();
