#include "exchange/fenster_installieren.h"

#include "core/fenster.h"

void InstalliereAustauschFenster() {}
