#include "output/fenster_installieren.h"

#include "core/fenster.h"
#include "output/bondruck.h"
#include "output/zavevoz_formular.h"
#include "output/zavevoz_formulare.h"
#include "output/zavevozsdokument.h"

void InstalliereAusgabeFenster() {
    GibZavevozAus().installiereFallsLeer(&Zavevoz_Formulare::GibZavevozAus);
    OeffneFormular().installiereFallsLeer(&Zavevoz_Formular::ZeigeFormular);
    BondruckZeichner().installiereFallsLeer(&ZeichneBondruck);
}
