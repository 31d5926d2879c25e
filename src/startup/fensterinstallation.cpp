#include "startup/fensterinstallation.h"

#include "masterdata/fenster_installieren.h"

void InstalliereFenster() {
    InstalliereStammdatenFenster();
}
