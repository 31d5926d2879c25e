#include "register/fenster_installieren.h"

#include "core/fenster.h"
#include "register/frm_barbeleg.h"

void InstalliereKassenFenster() {
    OeffneBarbeleg().installiere([] { frm_Barbeleg::ZeigeBarbeleg(); });
}
