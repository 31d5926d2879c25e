#include "stock/fenster_installieren.h"

#include "core/fenster.h"
#include "stock/zavevoz_lagerzugang.h"
#include "stock/zavevoz_sn.h"
#include "stock/zavevoz_twain.h"

void InstalliereLagerFenster() {
    OeffneLagerzugang().installiere([] { Zavevoz_Lagerzugang::Oeffne(); });
    OeffneDokumentenscan().installiere([] { Zavevoz_Twain::Oeffne(); });
    OeffneSeriennummernsuche().installiere([] { Zavevoz_SN::Oeffne(); });
}
