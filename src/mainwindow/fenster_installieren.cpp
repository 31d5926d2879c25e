/*
 * Installs the main window's opener unless one is already set: show the window modally, then
 * delete it.
 */
#include "mainwindow/fenster_installieren.h"

#include "core/fenster.h"
#include "mainwindow/zavevoz_hauptform.h"

void InstalliereHauptfensterFenster() {
    OeffneHauptform().installiereFallsLeer([] {
        Zavevoz_Hauptform* fenster = Zavevoz_Hauptform::instanz();
        fenster->zeigeModal();
        delete fenster;
    });
}
