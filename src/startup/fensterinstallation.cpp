#include "startup/fensterinstallation.h"

#include "mainwindow/fenster_installieren.h"

void InstalliereFenster() {
    InstalliereHauptfensterFenster();
}
