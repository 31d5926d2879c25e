#include "overview/fenster_installieren.h"

#include "core/fenster.h"

void InstalliereUebersichtFenster() {}
