#include "exchange/fenster_installieren.h"

#include "core/fenster.h"
#include "exchange/zavevoz_artikelimport.h"
#include "exchange/zavevoz_kundenimport.h"

void InstalliereAustauschFenster() {
    OeffneArtikelimport().installiere([] { Zavevoz_Artikelimport::Oeffne(); });
    OeffneKundenimport().installiere([] { Zavevoz_Kundenimport::Oeffne(); });
}
