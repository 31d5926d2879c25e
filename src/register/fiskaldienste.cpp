/*
 * Connects the zero-receipt registration opener to RegistriereNullbeleg.
 */
#include "register/fiskaldienste.h"

#include "core/fenster.h"
#include "register/efsta.h"

void InstalliereFiskaldienste() {
    NullbelegRegistrieren().installiere([](const QString& tn) { return RegistriereNullbeleg(tn); });
}
