/*
 * Hands each output opener, the two mail senders and ZeichneBondruck to its slot from
 * core/fenster.h. Each handover goes through that slot's installiereFallsLeer, once per call of
 * InstalliereAusgabeFenster.
 */
#include "output/fenster_installieren.h"

#include "core/fenster.h"
#include "output/belegmail.h"
#include "output/bondruck.h"
#include "output/mailversand.h"
#include "output/zavevoz_druckform.h"
#include "output/zavevoz_email_anhang.h"
#include "output/zavevoz_emaillogfile.h"
#include "output/zavevoz_formular.h"
#include "output/zavevoz_formulare.h"
#include "output/zavevozsdokument.h"

void InstalliereAusgabeFenster() {
    GibZavevozAus().installiereFallsLeer(&Zavevoz_Formulare::GibZavevozAus);
    OeffneFormular().installiereFallsLeer(&Zavevoz_Formular::ZeigeFormular);
    BondruckZeichner().installiereFallsLeer(&ZeichneBondruck);
    SendeBelegmail().installiereFallsLeer(&SendeDokumentmail);
    SendeTestmail().installiereFallsLeer(&SendeEmail);
    OeffneDruckform().installiereFallsLeer(&Zavevoz_Druckform::Zeige);
    OeffneEmaillog().installiereFallsLeer(&Zavevoz_Emaillogfile::Zeige);
    OeffneMaillink().installiereFallsLeer(&Zavevoz_Email_Anhang::Zeige);
}
