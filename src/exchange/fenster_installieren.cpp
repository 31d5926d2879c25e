/*
 * Connects the exchange code to the hooks declared in core/fenster.h. Through installiere, each of
 * the seven hook objects gets the function it runs: a lambda that opens the article import,
 * customer import, webshop or newsletter window, or a KatalogModul function for the catalogue.
 */
#include "exchange/fenster_installieren.h"

#include "core/fenster.h"
#include "exchange/zavevoz_artikelimport.h"
#include "exchange/zavevoz_kundenimport.h"

#include "exchange/katalog.h"
#include "exchange/zavevoz_newsletter.h"
#include "exchange/zavevoz_webshop.h"

void InstalliereAustauschFenster() {
    OeffneArtikelimport().installiere([] { Zavevoz_Artikelimport::Oeffne(); });
    OeffneKundenimport().installiere([] { Zavevoz_Kundenimport::Oeffne(); });
    OeffneWebshop().installiere([] { Zavevoz_Webshop::ZeigeWebshop(); });
    OeffneNewsletter().installiere([] { Zavevoz_Newsletter::ZeigeNewsletter(); });
    StarteKatalog().installiere(&KatalogModul::StarteKatalog);
    ZeichneKatalogArtikelMitBildern().installiere(&KatalogModul::ZeichneKatalogArtikelMitBildern);
    BeendeKatalog().installiere(&KatalogModul::BeendeKatalog);
}
