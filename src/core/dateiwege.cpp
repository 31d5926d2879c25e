/*
 * Defines the table entries the header declares. Each Dateiweg gets a name, a direction, a text
 * that only three exports fill and a purpose; AlleDateiwege hands them out in the header's order,
 * then the platform's own. Each Listengrenze gets a name, a row count, a hint and, on some, a
 * plural word, and Listengrenzentext turns an entry and the rows shown into the user's notice.
 */
#include "core/dateiwege.h"

#include "platform/einstellungen.h"

namespace dateiweg {
using R = Dateirichtung;
using Z = Dateizweck;
// Each entry is a namespace-scope constant whose address AlleDateiwege keeps, so an entry added
// here must also be added to that list, in the header's order, or it is missing from every walk
// over all entries.
const Dateiweg Listenexport{"Listenexport", R::Export, "", Z::Tabellenkalkulation};
const Dateiweg BmdExport{"BMD-Export", R::Export, "", Z::Fremdprogramm};
// The third text is filled on three exports only (this one, Artikelexport and Einstellungsexport),
// and each time it equals the name of an import entry below; every other entry leaves it empty.
const Dateiweg Kundenexport{"Kundenexport", R::Export, "Kundenimport", Z::Tabellenkalkulation};
const Dateiweg Artikelexport{"Artikelexport", R::Export, "Vorlagenimport", Z::Tabellenkalkulation};
const Dateiweg Finanzexport{"Finanzexport", R::Export, "", Z::Fremdprogramm};
const Dateiweg Kundenimport{"Kundenimport", R::Import, "", Z::Tabellenkalkulation};
const Dateiweg LexwareKunden{"Lexware-Kundenimport", R::Import, "", Z::Fremdprogramm};
const Dateiweg LexwareAuftraege{"Lexware-Auftragsimport", R::Import, "", Z::Fremdprogramm};
const Dateiweg Vorlagenimport{"Vorlagenimport", R::Import, "", Z::Tabellenkalkulation};
const Dateiweg LexwareArtikel{"Lexware-Artikelimport", R::Import, "", Z::Fremdprogramm};
const Dateiweg Zeilenumbrueche{"Zeilenumbruchreparatur", R::Export, "", Z::Fremdprogramm};
const Dateiweg DepExport{"DEP-Export", R::Export, "", Z::Fremdprogramm};
const Dateiweg NewsletterEntwurf{"Newsletter-Entwurf", R::Export, "", Z::Dokument};
const Dateiweg Mailentwurf{"Mailentwurf", R::Export, "", Z::Dokument};
const Dateiweg Einstellungsexport{"Einstellungsexport", R::Export, "Einstellungsimport", Z::Eigen};
const Dateiweg Einstellungsimport{"Einstellungsimport", R::Import, "", Z::Eigen};
const Dateiweg Datensicherung{"Datensicherung", R::Export, "", Z::Eigen};
const Dateiweg Belegdateikopie{"Zavevozsdaten exportieren", R::Export, "", Z::Datenbank};
const Dateiweg Shopdatei{"Shopdatei", R::Export, "", Z::Datenbank};
const Dateiweg Arbeitsdatei{"Arbeitsdatei", R::Export, "", Z::Dokument};
const Dateiweg Mailanhang{"Mailanhang", R::Export, "", Z::Dokument};
const Dateiweg Herausziehen{"Herausziehen", R::Export, "", Z::Dokument};
const Dateiweg Katalog{"Katalog", R::Export, "", Z::Dokument};
const Dateiweg Etikettenvorschau{"Etikettenvorschau", R::Export, "", Z::Dokument};
const Dateiweg Artikelbild{"Artikelbild", R::Export, "", Z::Dokument};
const Dateiweg Webbildsicherung{"Webbildsicherung", R::Export, "", Z::Dokument};
const Dateiweg Scanjpeg{"Scan als JPEG", R::Export, "", Z::Dokument};
const Dateiweg QrCodeBild{"QR-Code-Bild", R::Export, "", Z::Dokument};
const Dateiweg Formular{"Formular", R::Export, "", Z::Eigen};
const Dateiweg Formularvorlage{"Formularvorlage", R::Export, "", Z::Eigen};
const Dateiweg Formularkopie{"Formularkopie", R::Export, "", Z::Eigen};
const Dateiweg Ordnermarke{"Ordnermarke", R::Export, "", Z::Eigen};
const Dateiweg Mandantenanlage{"Mandantenanlage", R::Export, "", Z::Datenbank};
// The last four entries, each an import with the purpose Auswahl, are files the user picks for the
// program to use, per the header.
const Dateiweg Bildauswahl{"Bildauswahl", R::Import, "", Z::Auswahl};
const Dateiweg Formularbild{"Formularbild", R::Import, "", Z::Auswahl};
const Dateiweg Iconauswahl{"Iconauswahl", R::Import, "", Z::Auswahl};
const Dateiweg Anlagenauswahl{"Anlagenauswahl", R::Import, "", Z::Auswahl};
}  // namespace dateiweg

const std::vector<const Dateiweg*>& AlleDateiwege() {
    using namespace dateiweg;
    // Built on the first call and storing only addresses, so it does not rely on the entries
    // having been constructed before it. The 37 entries of this file come first, in their order
    // above, then the platform's seven.
    static const std::vector<const Dateiweg*> alle = {&Listenexport,
                                                      &BmdExport,
                                                      &Kundenexport,
                                                      &Artikelexport,
                                                      &Finanzexport,
                                                      &Kundenimport,
                                                      &LexwareKunden,
                                                      &LexwareAuftraege,
                                                      &Vorlagenimport,
                                                      &LexwareArtikel,
                                                      &Zeilenumbrueche,
                                                      &DepExport,
                                                      &NewsletterEntwurf,
                                                      &Mailentwurf,
                                                      &Einstellungsexport,
                                                      &Einstellungsimport,
                                                      &Datensicherung,
                                                      &Belegdateikopie,
                                                      &Shopdatei,
                                                      &Arbeitsdatei,
                                                      &Mailanhang,
                                                      &Herausziehen,
                                                      &Katalog,
                                                      &Etikettenvorschau,
                                                      &Artikelbild,
                                                      &Webbildsicherung,
                                                      &Scanjpeg,
                                                      &QrCodeBild,
                                                      &Formular,
                                                      &Formularvorlage,
                                                      &Formularkopie,
                                                      &Ordnermarke,
                                                      &Mandantenanlage,
                                                      &Bildauswahl,
                                                      &Formularbild,
                                                      &Iconauswahl,
                                                      &Anlagenauswahl,
                                                      &DokumentSpeichern,
                                                      &DruckdokumentOeffnen,
                                                      &DruckInDatei,
                                                      &Druckereinrichtung,
                                                      &Scanseite,
                                                      &Ziparchiv,
                                                      &Einstellungsdatei};
    return alle;
}

namespace listengrenze {
// Fields in order: name, most rows shown, hint for narrowing the list and, where given, the word
// for what the list holds; an entry without it gets "Einträge".
const Listengrenze Seriennummernsuche{
    "Seriennummernsuche", 200,
    "Geben Sie einen längeren Suchbegriff ein oder suchen Sie nur in Aufträgen oder nur in Lagerzugängen."};
const Listengrenze Emaillog{"Emaillog", 50, "Grenzen Sie Ihre Suche mit längeren Suchparametern ein."};
// A row count of 0: the header names the setting "maxlist" as this list's limit, and the hint
// sends the user to the basic settings where it is set.
const Listengrenze Beleguebersicht{
    "Beleguebersicht", 0,
    "Die Anzahl legen Sie in den Grundeinstellungen fest (\"Maximale Zavevozsanzahl in der Übersicht\")."};
const Listengrenze Artikelliste{"Artikelliste", 49999, "Grenzen Sie die Liste mit der Suche ein.", "Artikel"};
const Listengrenze Kundenliste{
    "Kundenliste", 49999, "Grenzen Sie die Liste mit der Suche (ab 3 Zeichen) oder \"Nur Lieferanten\" ein.",
    "Kunden"};
const Listengrenze Kundenauswahl{"Kundenauswahl", 49999, "Geben Sie einen Suchbegriff (ab 3 Zeichen) ein.",
                                 "Kunden"};
const Listengrenze Artikelauswahl{
    "Artikelauswahl", 49999, "Geben Sie einen Suchbegriff ein oder wählen Sie eine Warengruppe.", "Artikel"};
const Listengrenze Belegliste{"Belegliste", 99999, "Grenzen Sie die Auswahl ein (Suche, Art, Jahr).",
                              "Aufträge"};
// This hint explains the cut instead of asking to narrow it: the 100 rows of greatest revenue are
// shown, and the sum covers only them.
const Listengrenze Statistikliste{
    "Statistikliste", 100,
    "Gezeigt werden die mit dem größten Erlös; die Summe unten gilt nur ihnen, die Grafik allen.", "Belege"};
}  // namespace listengrenze

const std::vector<const Listengrenze*>& AlleListengrenzen() {
    // Same order as the declarations in the header; like AlleDateiwege it keeps addresses only,
    // and an entry added above must be added here as well.
    static const std::vector<const Listengrenze*> alle = {
        &listengrenze::Seriennummernsuche, &listengrenze::Emaillog,    &listengrenze::Beleguebersicht,
        &listengrenze::Artikelliste,       &listengrenze::Kundenliste, &listengrenze::Kundenauswahl,
        &listengrenze::Artikelauswahl,     &listengrenze::Belegliste,  &listengrenze::Statistikliste};
    return alle;
}

QString Listengrenzentext(const Listengrenze& grenze, int gezeigt) {
    // QString::arg fills every %1 in its first call, so both places show gezeigt; the hint goes in
    // last, so a "%" in it is never taken as a marker. Emaillog with 50 gives "Es passen mehr als
    // 50 Einträge; gezeigt werden die 50 neuesten." and, on the next line, its hint. The hints are
    // UTF-8 literals, hence fromUtf8.
    return QStringLiteral("Es passen mehr als %1 Einträge; gezeigt werden die %1 neuesten.\n%2")
        .arg(gezeigt)
        .arg(QString::fromUtf8(grenze.hinweis));
}
