/*
 * Installs the list services, then the fiscal services.
 */
#include "startup/fensterinstallation.h"

#include "mainwindow/listendienste.h"
#include "register/fiskaldienste.h"

void InstalliereFenster() {
    InstalliereListendienste();
    InstalliereFiskaldienste();
}
