#include "overview/fenster_installieren.h"

#include "core/fenster.h"
#include "overview/firmenuebersicht.h"

void InstalliereUebersichtFenster() {
    ErstelleFirmenuebersicht().installiereFallsLeer(
        [](QWidget* eltern, const Hauptformdienste& dienste) -> Uebersichtsbereich* {
            return new Firmenuebersicht(eltern, dienste);
        });
}
