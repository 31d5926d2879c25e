#include "startup/fensterinstallation.h"

#include "mainwindow/fenster_installieren.h"
#include "masterdata/fenster_installieren.h"
#include "startup/fenster_installieren.h"

void InstalliereFenster() {
    InstalliereStartFenster();
    InstalliereHauptfensterFenster();
    InstalliereStammdatenFenster();
}
