#include "stock/fenster_installieren.h"

#include "core/fenster.h"

void InstalliereLagerFenster() {}
