#include "startup/fenster_installieren.h"

#include "core/einstellungsgeltung.h"
#include "core/fenster.h"
#include "startup/einstellungsspiegel.h"
#include "startup/zavevoz_grundeinstellungen.h"
#include "startup/zavevoz_mandant.h"
#include "startup/zavevoz_optionen.h"
#include "startup/zavevoz_settings.h"

void InstalliereStartFenster() {
    OeffneGrundeinstellungen().installiere([] { Zavevoz_Grundeinstellungen::instanz()->exec(); });
    OeffneMandanten().installiere([] { Zavevoz_Mandant::instanz()->exec(); });
    OeffneProgrammeinstellungen().installiere([] { Zavevoz_Settings::instanz()->exec(); });
    OeffneListenschrift().installiere([] { Zavevoz_Optionen::instanz()->exec(); });
    // A setting a window stores is in force at once: memory takes the stored settings as a start does.
    SetzeEinstellungslader(LadeEinstellungsspiegel);
}
