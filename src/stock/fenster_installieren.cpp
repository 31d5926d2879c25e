/*
 * Gives each of the seven stock-window entries, as returned by OeffneLagerzugang() and its
 * siblings, the action that opens that window.
 */
#include "stock/fenster_installieren.h"

#include "core/fenster.h"
#include "stock/zavevoz_artikeletiketten.h"
#include "stock/zavevoz_inventur.h"
#include "stock/zavevoz_lagerbestand.h"
#include "stock/zavevoz_lagerwert.h"
#include "stock/zavevoz_lagerzugang.h"
#include "stock/zavevoz_sn.h"
#include "stock/zavevoz_twain.h"

// The lambdas capture nothing and only defer the call: installing opens no window, and each window
// opens only when its entry runs.
void InstalliereLagerFenster() {
    OeffneLagerzugang().installiere([] { Zavevoz_Lagerzugang::Oeffne(); });
    OeffneLagerbestand().installiere([] { Zavevoz_Lagerbestand::ZeigeLagerbestand(); });
    OeffneLagerwert().installiere([] { Zavevoz_Lagerwert::ZeigeLagerwert(); });
    OeffneInventur().installiere([] { Zavevoz_Inventur::ZeigeInventur(); });
    OeffneArtikeletiketten().installiere([] { Zavevoz_Artikeletiketten::ZeigeArtikeletiketten(); });
    OeffneDokumentenscan().installiere([] { Zavevoz_Twain::Oeffne(); });
    OeffneSeriennummernsuche().installiere([] { Zavevoz_SN::Oeffne(); });
}
