#include "exchange/fenster_installieren.h"

#include "core/fenster.h"
#include "exchange/katalog.h"
#include "exchange/zavevoz_newsletter.h"
#include "exchange/zavevoz_webshop.h"

void InstalliereAustauschFenster() {
    OeffneWebshop().installiere([] { Zavevoz_Webshop::ZeigeWebshop(); });
    OeffneNewsletter().installiere([] { Zavevoz_Newsletter::ZeigeNewsletter(); });
    StarteKatalog().installiere(&KatalogModul::StarteKatalog);
    ZeichneKatalogArtikelMitBildern().installiere(&KatalogModul::ZeichneKatalogArtikelMitBildern);
    BeendeKatalog().installiere(&KatalogModul::BeendeKatalog);
}
