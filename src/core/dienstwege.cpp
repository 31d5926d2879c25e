#include "core/dienstwege.h"

namespace dienstweg {
using W = austausch::Wiederholung;
// A registration repeated would be a second sale; the service has no number it knows a repeat by.
const austausch::Dienstweg Fiskalregistrierung{"Fiskalregistrierung", W::NurUngesendet};
const austausch::Dienstweg Fiskalprotokoll{"Fiskalprotokoll", W::GleicheKennung};
// A mail repeated would be a second copy in the customer's box.
const austausch::Dienstweg Belegmail{"Belegmail", W::NurUngesendet};
const austausch::Dienstweg Testmail{"Testmail", W::NurUngesendet};
// A file goes up under its temporary name and is renamed: both steps may be repeated.
const austausch::Dienstweg Shopdatei{"Shopdatei", W::GleicheKennung};
const austausch::Dienstweg Shopbilder{"Shopbilder", W::GleicheKennung};
const austausch::Dienstweg Artikelbilder{"Artikelbilder", W::GleicheKennung};
const austausch::Dienstweg FtpVerbindungstest{"FTP-Verbindungstest", W::GleicheKennung};
const austausch::Dienstweg Uidpruefung{"UID-Prüfung", W::GleicheKennung};
}  // namespace dienstweg

const std::vector<const austausch::Dienstweg*>& AlleDienstwege() {
    using namespace dienstweg;
    static const std::vector<const austausch::Dienstweg*> alle = {
        &Fiskalregistrierung, &Fiskalprotokoll, &Belegmail,          &Testmail,   &Shopdatei,
        &Shopbilder,          &Artikelbilder,   &FtpVerbindungstest, &Uidpruefung};
    return alle;
}
