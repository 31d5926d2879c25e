#include "output/fenster_installieren.h"

#include "core/fenster.h"
#include "output/zavevoz_formulare.h"

void InstalliereAusgabeFenster() {
    GibZavevozAus().installiereFallsLeer(&Zavevoz_Formulare::GibZavevozAus);
}
