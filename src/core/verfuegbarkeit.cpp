#include "core/verfuegbarkeit.h"

#include "core/fenster.h"
#include "platform/dialoge.h"

void MeldeNichtVerfuegbar(const QString& bezeichnung) {
    dialoge::meldung(
        QStringLiteral("„%1“ ist in dieser Programmversion noch nicht verfügbar.").arg(bezeichnung),
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Nicht verfügbar"));
}

namespace {

template <class O>
void ersatz(O& oeffner, const char* bezeichnung) {
    using R = typename O::Funktion::result_type;
    oeffner.installiereFallsLeer(NichtVerfuegbaresFenster<R>{QString::fromUtf8(bezeichnung)});
}

}  // namespace

void InstalliereNichtVerfuegbareFenster() {
    // The windows; operations that other windows call while they work (output, catalogue drawing, fiscal
    // registration …) keep doing nothing until their subsystem installs them.
    ersatz(OeffneArtikeletiketten(), "Artikeletiketten");
    ersatz(OeffneLagerbestand(), "Lagerstandsliste / Bestellvorschlag");
    ersatz(OeffneLagerzugang(), "Lagerzugang buchen");
    ersatz(OeffneSeriennummernsuche(), "Seriennummern- und Lieferscheinsuche");
    ersatz(OeffneLagerwert(), "Lagerwerte");
    ersatz(OeffneInventur(), "Inventuranleitung");
    ersatz(OeffneKasse(), "Schnellbeleg");
    ersatz(OeffneKassenbuch(), "Kassenbuch");
    ersatz(OeffneKassenbuchKonfiguration(), "Kassenbuch konfigurieren");
    ersatz(OeffneGeldlade(), "Kassenlade öffnen");
    ersatz(OeffneWebshop(), "Webshop Admin");
    ersatz(FuehreDatensicherungDurch(), "Datensicherung");
    ersatz(OeffneBarbeleg(), "Barbeleg");
    ersatz(OeffneEmaillog(), "Email Logfile");
    ersatz(OeffneMaillink(), "Email");
    ersatz(OeffneDruckform(), "Drucken / Email");
    ersatz(OeffneFormular(), "Formulardesigner");
    ersatz(OeffneZavevozform(), "Deduziz");
    ersatz(OeffneKundenform(), "Kunde");
    ersatz(OeffneArtikelform(), "Artikel");
    ersatz(OeffneWarengruppenform(), "Warengruppen");
    ersatz(OeffneGrundeinstellungen(), "Grundeinstellungen");
    ersatz(OeffneMandanten(), "Mandanten konfigurieren");
    ersatz(OeffneProgrammeinstellungen(), "Netzwerksetup und Performance Einstellungen");
    ersatz(OeffneListenschrift(), "Schriftart und Schriftgröße für Listen");
}
