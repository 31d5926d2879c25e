#include "startup/fensterinstallation.h"

void InstalliereFenster() {
}
