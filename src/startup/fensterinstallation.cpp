#include "startup/fensterinstallation.h"

#include "startup/fenster_installieren.h"

void InstalliereFenster() {
    InstalliereStartFenster();
}
