/*
 * Hooks the list report printer and the CSV export into their openers.
 */
#include "mainwindow/listendienste.h"

#include "core/fenster.h"
#include "mainwindow/listenbericht.h"
#include "mainwindow/listenexport.h"

void InstalliereListendienste() {
    ListeDrucken().installiere(&DruckeListView);
    ListeExportieren().installiere(&ExportiereListViewCSV);
}
