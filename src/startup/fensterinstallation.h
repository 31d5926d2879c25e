#pragma once
// The composition root of the windows: installs the opener (core/fenster.h) of every window that is built.
// The start procedure calls it once before it shows the main window. Each subsystem with windows has one
// installer, declared in its folder's "fenster_installieren.h" and called from here. An opener that is
// installed already (a test's replacement) is kept.

void InstalliereFenster();
