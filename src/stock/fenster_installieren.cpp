#include "stock/fenster_installieren.h"

#include "core/fenster.h"
#include "stock/zavevoz_lagerzugang.h"

void InstalliereLagerFenster() {
    OeffneLagerzugang().installiere([] { Zavevoz_Lagerzugang::Oeffne(); });
}
