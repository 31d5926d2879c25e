/*
 * Defines every opener declared in the header and keeps a directory of them that AlleOeffner hands
 * out. Each ZAVEVOZ_OEFFNER line makes an accessor that holds one Oeffner as a function-local
 * static, plus a static flag whose initializer adds that opener to the directory during dynamic
 * initialization, before main. Because dynamic initialization within one translation unit runs in
 * definition order, the directory lists the openers in the order of the lines below.
 */
#include "core/fenster.h"

#include <vector>

#include "core/verfuegbarkeit.h"

namespace {

// The vector is a function-local static, so it is built on the first call. That means it already
// exists when the first registration flag pushes into it.
std::vector<OeffnerEintrag>& oeffnerverzeichnis() {
    // Entries are only ever appended, never removed, so it grows once per opener line.
    static std::vector<OeffnerEintrag> verzeichnis;
    return verzeichnis;
}

// Enters an opener in the directory when the program starts (before main).
template <class O>
bool verzeichne(const char* name, O& (*oeffner)()) {
    // The window name is read once here, and it stays fixed because the Oeffner holds it from
    // construction. The two lambdas call the accessor again on every use, so they report the
    // installation state at the time the directory is walked, not at registration.
    oeffnerverzeichnis().push_back({name, oeffner().fenstername(),
                                    [oeffner] { return oeffner().installiert(); },
                                    [oeffner] { return IstVerfuegbar(oeffner()); }});
    // The result only initializes the static flag; the flag exists so that this call runs at
    // program start.
    return true;
}

}  // namespace

// Callers get read-only access, so the directory's content is fixed by the opener lines of this
// file.
const std::vector<OeffnerEintrag>& AlleOeffner() {
    return oeffnerverzeichnis();
}

// Each opener enters itself in the directory, so that no opener declared here can be left out of it.
#define ZAVEVOZ_OEFFNER(typ, name, fenster) \
    Oeffner<typ>& name() {                  \
        static Oeffner<typ> o(fenster);     \
        return o;                           \
    }                                       \
    [[maybe_unused]] static const bool name##Verzeichnet = verzeichne(#name, &name);

// Each line expands to the accessor and its registration flag: the accessor's first call, made by
// verzeichne, constructs the Oeffner with the window name. The name is the stringized accessor
// name, so the directory entry always matches the function.
ZAVEVOZ_OEFFNER(void(), OeffneHauptform, "Zavevoz_Hauptform")
ZAVEVOZ_OEFFNER(bool(const Listentabelle&, const QString&, bool, const QString&), ListeDrucken,
                "DruckeListView")
ZAVEVOZ_OEFFNER(bool(const Listentabelle&, QString&), ListeExportieren, "ExportiereListViewCSV")
ZAVEVOZ_OEFFNER(void(), OeffneZavevozform, "Zavevoz_Zavevozform")
ZAVEVOZ_OEFFNER(void(), MacheLagerFuehrung, "Zavevoz_Zavevozform.MacheLagerFuehrung")
ZAVEVOZ_OEFFNER(void(), OeffneTextbausteinauswahl, "Textbausteine")
ZAVEVOZ_OEFFNER(void(), SchreibeKrematoriumZurueck, "ZavevozsnummerZuKrematorium")
ZAVEVOZ_OEFFNER(void(NummernkreisSatz&, QString&, qint16&, qint16&), GibZavevozAus, "GibZavevozAus")
ZAVEVOZ_OEFFNER(void(), OeffneDruckform, "Zavevoz_Druckform")
ZAVEVOZ_OEFFNER(void(), OeffneFormular, "Zavevoz_Formular")
ZAVEVOZ_OEFFNER(void(), OeffneEmaillog, "Emaillog")
ZAVEVOZ_OEFFNER(void(), OeffneMaillink, "Maillink")
ZAVEVOZ_OEFFNER(bool(), SendeTestmail, "SendeEmail")
ZAVEVOZ_OEFFNER(void(), OeffneKundenform, "Zavevoz_Kundenform")
ZAVEVOZ_OEFFNER(void(), OeffneArtikelform, "Zavevoz_Artikelform")
ZAVEVOZ_OEFFNER(void(), OeffneWarengruppenform, "Zavevoz_Warengruppenform")
ZAVEVOZ_OEFFNER(void(), OeffneArtikelauswahl, "Artikelauswahl")
ZAVEVOZ_OEFFNER(void(), OeffneKundenauswahl, "Kundenauswahl")
ZAVEVOZ_OEFFNER(void(), StueckListeEnCodieren, "Zavevoz_Artikelform.StueckListeEnCodieren")
ZAVEVOZ_OEFFNER(void(const std::function<void(const QString&)>&), BerechneKundenUmsaetze,
                "BerechneKundenUmsaetze")
ZAVEVOZ_OEFFNER(void(), OeffneBarbeleg, "frm_Barbeleg")
ZAVEVOZ_OEFFNER(bool(datenbank::Verbindung&, const QString&, const QString&, double, double, const QString&,
                     const QString&),
                KassenbuchEintragen, "BucheKassenbuchIn")
ZAVEVOZ_OEFFNER(void(), OeffneArtikeletiketten, "Zavevoz_Artikeletiketten")
ZAVEVOZ_OEFFNER(void(), OeffneLagerbestand, "Zavevoz_Lagerbestand")
ZAVEVOZ_OEFFNER(void(), OeffneLagerzugang, "Zavevoz_Lagerzugang")
ZAVEVOZ_OEFFNER(void(), OeffneSeriennummernsuche, "Zavevoz_SN")
ZAVEVOZ_OEFFNER(void(), OeffneLagerwert, "Zavevoz_Lagerwert")
ZAVEVOZ_OEFFNER(void(), OeffneInventur, "Zavevoz_Inventur")
ZAVEVOZ_OEFFNER(void(), OeffneDokumentenscan, "Zavevoz_Twain")
ZAVEVOZ_OEFFNER(void(), FuehreDatensicherungDurch, "Datensicherung")
ZAVEVOZ_OEFFNER(Uebersichtsbereich*(QWidget*, const Hauptformdienste&), ErstelleFirmenuebersicht, "Frame1")
ZAVEVOZ_OEFFNER(void(), OeffneKasse, "Zavevoz_Kasse")
ZAVEVOZ_OEFFNER(void(), OeffneKassenbuch, "Zavevoz_Kassenbuch")
ZAVEVOZ_OEFFNER(void(), OeffneKassenbuchKonfiguration, "Zavevoz_KassenbuchKonfigurieren")
ZAVEVOZ_OEFFNER(void(), OeffneWebshop, "Zavevoz_Webshop")
ZAVEVOZ_OEFFNER(void(), OeffneArtikelimport, "Zavevoz_Artikelimport")
ZAVEVOZ_OEFFNER(void(), OeffneKundenimport, "Zavevoz_Kundenimport")
ZAVEVOZ_OEFFNER(void(), StarteKatalog, "StarteKatalog")
ZAVEVOZ_OEFFNER(void(), ZeichneKatalogArtikelMitBildern, "ZeichneKatalogArtikelMitBildern")
ZAVEVOZ_OEFFNER(bool(), BeendeKatalog, "BeendeKatalog")
ZAVEVOZ_OEFFNER(void(), OeffneNewsletter, "Zavevoz_Newsletter")
ZAVEVOZ_OEFFNER(bool(const QString&), NullbelegRegistrieren, "RegistriereNullbeleg")
ZAVEVOZ_OEFFNER(void(), OeffneEFSTAKonfiguration, "Zavevoz_EFSTA")
ZAVEVOZ_OEFFNER(void(), OeffneBelegnachdruck, "Zavevoz_Belegnachdruck")
ZAVEVOZ_OEFFNER(void(), OeffneTagesbericht, "Zavevoz_Tagesbericht")
ZAVEVOZ_OEFFNER(void(), ErstelleNullbeleg, "Fiscal Nullbeleg / Monatsbeleg / Jahresbeleg")
ZAVEVOZ_OEFFNER(bool(const QString&), DEPExportieren, "ExportiereDEP")
ZAVEVOZ_OEFFNER(void(), OeffneGeldlade, "OeffneGeldlade")
ZAVEVOZ_OEFFNER(void(), OeffneGrundeinstellungen, "Grundeinstellungen")
ZAVEVOZ_OEFFNER(void(), OeffneMandanten, "Mandanten")
ZAVEVOZ_OEFFNER(void(), OeffneProgrammeinstellungen, "Programmeinstellungen")
ZAVEVOZ_OEFFNER(void(), OeffneListenschrift, "Listenschrift")
ZAVEVOZ_OEFFNER(void(), ExportiereZavevozsdaten, "Zavevozsdaten exportieren")
ZAVEVOZ_OEFFNER(void(), FuehreFinanzexportDurch, "FinanzCSVEport")
ZAVEVOZ_OEFFNER(void(), OeffneBMD, "Zavevoz_BMD")
ZAVEVOZ_OEFFNER(void(const std::function<void(const QString&)>&), BereinigeTelefonnummern,
                "Telefonnummern Bereinigung")
