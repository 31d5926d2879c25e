/*
 * Registers one handler with each opener declared in core/fenster.h for the master-data windows
 * and procedures, so callers reach these windows only through the openers. Each lambda forwards to
 * the static entry point of its form or namespace.
 */
#include "masterdata/fenster_installieren.h"

#include "core/fenster.h"
#include "masterdata/kundenumsaetze.h"
#include "masterdata/stueckliste.h"
#include "masterdata/zavevoz_artikelform.h"
#include "masterdata/zavevoz_artikels.h"
#include "masterdata/zavevoz_kundenform.h"
#include "masterdata/zavevoz_kundens.h"
#include "masterdata/zavevoz_warengruppen.h"

void InstalliereStammdatenFenster() {
    OeffneArtikelauswahl().installiere([] { Zavevoz_ArtikelS::ArtikelAuswahl(); });
    OeffneKundenauswahl().installiere([] { Zavevoz_KundenS::KundenAuswahl(); });
    OeffneArtikelform().installiere([] { Zavevoz_Artikelform::Oeffne(); });
    StueckListeEnCodieren().installiere([] { artikelform::StueckListeEnCodieren(); });
    OeffneWarengruppenform().installiere([] { Zavevoz_Warengruppen::Oeffne(); });
    OeffneKundenform().installiere([] { Zavevoz_Kundenform::Oeffne(); });
    // Only this opener takes an argument: the caller's progress callback goes on unchanged to the
    // turnover recompute.
    BerechneKundenUmsaetze().installiere([](const std::function<void(const QString&)>& fortschritt) {
        kundenumsatz::BerechneKundenUmsaetze(fortschritt);
    });
}
