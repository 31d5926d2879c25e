/*
 * Runs each subsystem's window installer in one fixed sequence and ends with the fallback for
 * windows that none of them installed, so that fallback runs after every opener the earlier calls
 * set.
 */
#include "fensterinstallation.h"

#include "core/verfuegbarkeit.h"
#include "exchange/fenster_installieren.h"
#include "mainwindow/fenster_installieren.h"
#include "mainwindow/listendienste.h"
#include "masterdata/fenster_installieren.h"
#include "ordereditor/fenster_installieren.h"
#include "output/fenster_installieren.h"
#include "overview/fenster_installieren.h"
#include "register/fenster_installieren.h"
#include "register/fiskaldienste.h"
#include "startup/fenster_installieren.h"
#include "stock/fenster_installieren.h"

void InstalliereFenster() {
    InstalliereStartFenster();
    InstalliereHauptfensterFenster();
    InstalliereAuftragsFenster();
    InstalliereListendienste();
    InstalliereStammdatenFenster();
    InstalliereFiskaldienste();
    InstalliereKassenFenster();
    InstalliereAusgabeFenster();
    InstalliereLagerFenster();
    InstalliereUebersichtFenster();
    InstalliereAustauschFenster();
    // Last: every window no subsystem installed says "nicht verfügbar" where it is opened.
    InstalliereNichtVerfuegbareFenster();
}
