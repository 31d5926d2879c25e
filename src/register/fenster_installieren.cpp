/*
 * Connects each window opener of the cash register to the function that shows or runs it. It must
 * run before any opener is called, because the zero-receipt opener itself calls the cash-receipt
 * opener installed first.
 */
#include "register/fenster_installieren.h"

#include "core/fenster.h"
#include "core/programmzustand.h"
#include "platform/dialoge.h"
#include "register/barbeleg.h"
#include "register/datenerfassungsprotokoll.h"
#include "register/frm_barbeleg.h"
#include "register/geldlade.h"
#include "register/kassenbuch.h"
#include "register/zavevoz_belegnachdruck.h"
#include "register/zavevoz_efsta.h"
#include "register/zavevoz_kasse.h"
#include "register/zavevoz_kassenbuch.h"
#include "register/zavevoz_kassenbuchkonfigurieren.h"
#include "register/zavevoz_tagesbericht.h"

void InstalliereKassenFenster() {
    OeffneBarbeleg().installiere([] { frm_Barbeleg::ZeigeBarbeleg(); });
    // The cash-book booking passes an empty text for the extra parameter and always reports
    // success; errors can only leave as exceptions.
    KassenbuchEintragen().installiere([](datenbank::Verbindung& v, const QString& schema,
                                         const QString& nummer, double zugang, double abgang,
                                         const QString& text, const QString& benutzer) {
        BucheKassenbuchIn(v, schema, nummer, zugang, abgang, text, QString(), benutzer);
        return true;
    });
    OeffneKassenbuch().installiere([] { Zavevoz_Kassenbuch::ZeigeKassenbuch_Modal(); });
    OeffneKassenbuchKonfiguration().installiere(
        [] { Zavevoz_KassenbuchKonfigurieren::ZeigeKonfiguration(); });
    OeffneGeldlade().installiere(&GeldladeOeffnen);
    OeffneEFSTAKonfiguration().installiere([] { Zavevoz_EFSTA::ZeigeKonfiguration(); });
    OeffneBelegnachdruck().installiere([] { Zavevoz_Belegnachdruck::ZeigeBelegnachdruck(); });
    OeffneTagesbericht().installiere([] { Zavevoz_Tagesbericht::ZeigeTagesbericht(); });
    // Without an active fiscal function, the zero-receipt opener shows a message and does nothing
    // else.
    ErstelleNullbeleg().installiere([] {
        if (zustand().EFSTAAktiv == Falsch) {
            dialoge::meldung(
                QStringLiteral("Sie haben keine technische Sicherheitseinrichtung installiert!"));
            return;
        }
        barbeleg::BereiteNullbelegVor();
        // This goes through the installed opener, so the receipt is shown only after the
        // zero-receipt values are prepared.
        OeffneBarbeleg()();
    });
    DEPExportieren().installiere([](const QString& ordner) { return ExportiereDEP(ordner); });
    OeffneKasse().installiere([] { Zavevoz_Kasse::ZeigeKasse(); });
}
