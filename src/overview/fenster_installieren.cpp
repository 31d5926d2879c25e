/*
 * Hands each opener from core/fenster.h a lambda that leads into this folder's code: the company
 * overview's area, the data backup, the data copy without passwords, the finance export, the BMD
 * window and the cleaning of phone numbers.
 */
#include "overview/fenster_installieren.h"

#include "core/fenster.h"
#include "overview/datensicherung.h"
#include "overview/datenwerkzeuge.h"
#include "overview/finanzexport.h"
#include "overview/firmenuebersicht.h"
#include "overview/zavevoz_bmd.h"

void InstalliereUebersichtFenster() {
    // A new overview is built for the given parent and services and returned as its base area
    // type.
    ErstelleFirmenuebersicht().installiereFallsLeer(
        [](QWidget* eltern, const Hauptformdienste& dienste) -> Uebersichtsbereich* {
            return new Firmenuebersicht(eltern, dienste);
        });
    FuehreDatensicherungDurch().installiereFallsLeer([] { Datensicherung(); });
    ExportiereZavevozsdaten().installiereFallsLeer([] { KopiereZavevozsdatenOhnePasswort(); });
    FuehreFinanzexportDurch().installiereFallsLeer([] { FinanzCSVEport(); });
    OeffneBMD().installiereFallsLeer([] { Zavevoz_BMD::Oeffne(); });
    // The progress callback is passed through unchanged, so the caller's display gets each
    // progress text.
    BereinigeTelefonnummern().installiereFallsLeer(
        [](const std::function<void(const QString&)>& fortschritt) {
            BereinigeAlleTelefonnummern(fortschritt);
        });
}
