#include "register/fenster_installieren.h"

#include "core/fenster.h"
#include "register/frm_barbeleg.h"
#include "register/kassenbuch.h"

void InstalliereKassenFenster() {
    OeffneBarbeleg().installiere([] { frm_Barbeleg::ZeigeBarbeleg(); });
    KassenbuchEintragen().installiere([](const QString& nummer, double zugang, double abgang,
                                         const QString& text, const QString& benutzer) {
        NeueKassenbuchBuchung(nummer, zugang, abgang, text, QString(), benutzer);
        return true;
    });
}
