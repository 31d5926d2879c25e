/*
 * Registers the order editor's window openers and its stock-keeping and crematorium write-back
 * hooks, each only while no handler is installed yet, so a handler installed earlier is kept.
 */
#include "ordereditor/fenster_installieren.h"

#include "core/fenster.h"
#include "ordereditor/zavevoz_inserttextbausteine.h"
#include "ordereditor/zavevoz_zavevozform.h"

void InstalliereAuftragsFenster() {
    OeffneZavevozform().installiereFallsLeer([] { Zavevoz_Zavevozform::Zeige(); });
    MacheLagerFuehrung().installiereFallsLeer([] { Zavevoz_Zavevozform::MacheLagerFuehrung(); });
    SchreibeKrematoriumZurueck().installiereFallsLeer(
        [] { Zavevoz_Zavevozform::SchreibeKrematoriumZurueck(); });
    OeffneTextbausteinauswahl().installiereFallsLeer([] { Zavevoz_InsertTextBausteine::Zeige(); });
}
