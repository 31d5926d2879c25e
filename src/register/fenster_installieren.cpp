#include "register/fenster_installieren.h"

#include "core/fenster.h"
#include "register/frm_barbeleg.h"
#include "register/geldlade.h"
#include "register/kassenbuch.h"
#include "register/zavevoz_kassenbuch.h"
#include "register/zavevoz_kassenbuchkonfigurieren.h"
#include "register/zavevoz_kasse.h"

void InstalliereKassenFenster() {
    OeffneBarbeleg().installiere([] { frm_Barbeleg::ZeigeBarbeleg(); });
    KassenbuchEintragen().installiere([](const QString& nummer, double zugang, double abgang,
                                         const QString& text, const QString& benutzer) {
        NeueKassenbuchBuchung(nummer, zugang, abgang, text, QString(), benutzer);
        return true;
    });
    OeffneKassenbuch().installiere([] { Zavevoz_Kassenbuch::ZeigeKassenbuch_Modal(); });
    OeffneKassenbuchKonfiguration().installiere(
        [] { Zavevoz_KassenbuchKonfigurieren::ZeigeKonfiguration(); });
    OeffneGeldlade().installiere(&GeldladeOeffnen);
    OeffneKasse().installiere([] { Zavevoz_Kasse::ZeigeKasse(); });
}
