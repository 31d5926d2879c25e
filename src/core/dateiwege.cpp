#include "core/dateiwege.h"

namespace dateiweg {
const Dateiweg Listenexport{"Listenexport", Dateirichtung::Export, ""};
const Dateiweg BmdExport{"BMD-Export", Dateirichtung::Export, ""};
const Dateiweg Kundenexport{"Kundenexport", Dateirichtung::Export, "Kundenimport"};
const Dateiweg Artikelexport{"Artikelexport", Dateirichtung::Export, "Vorlagenimport"};
const Dateiweg Finanzexport{"Finanzexport", Dateirichtung::Export, ""};
const Dateiweg Kundenimport{"Kundenimport", Dateirichtung::Import, ""};
const Dateiweg LexwareKunden{"Lexware-Kundenimport", Dateirichtung::Import, ""};
const Dateiweg LexwareAuftraege{"Lexware-Auftragsimport", Dateirichtung::Import, ""};
const Dateiweg Vorlagenimport{"Vorlagenimport", Dateirichtung::Import, ""};
const Dateiweg LexwareArtikel{"Lexware-Artikelimport", Dateirichtung::Import, ""};
const Dateiweg DepExport{"DEP-Export", Dateirichtung::Export, ""};
const Dateiweg NewsletterEntwurf{"Newsletter-Entwurf", Dateirichtung::Export, ""};
const Dateiweg Mailentwurf{"Mailentwurf", Dateirichtung::Export, ""};
const Dateiweg Einstellungsexport{"Einstellungsexport", Dateirichtung::Export, "Einstellungsimport"};
const Dateiweg Einstellungsimport{"Einstellungsimport", Dateirichtung::Import, ""};
const Dateiweg Datensicherung{"Datensicherung", Dateirichtung::Export, ""};
}  // namespace dateiweg

const std::vector<const Dateiweg*>& AlleDateiwege() {
    using namespace dateiweg;
    static const std::vector<const Dateiweg*> alle = {
        &Listenexport,   &BmdExport,          &Kundenexport,       &Artikelexport,
        &Finanzexport,   &Kundenimport,       &LexwareKunden,      &LexwareAuftraege,
        &Vorlagenimport, &LexwareArtikel,     &DepExport,          &NewsletterEntwurf,
        &Mailentwurf,    &Einstellungsexport, &Einstellungsimport, &Datensicherung};
    return alle;
}

namespace {
QStringList& benutzt() {
    static QStringList namen;
    return namen;
}
}  // namespace

const QStringList& BenutzteDateiwege() {
    return benutzt();
}

void MerkeDateiweg(const Dateiweg& weg) {
    const QString name = QString::fromUtf8(weg.name);
    if (!benutzt().contains(name)) benutzt() << name;
}

namespace listengrenze {
const Listengrenze Seriennummernsuche{
    "Seriennummernsuche", 200,
    "Geben Sie einen längeren Suchbegriff ein oder suchen Sie nur in Aufträgen oder nur in Lagerzugängen."};
const Listengrenze Emaillog{"Emaillog", 50, "Grenzen Sie Ihre Suche mit längeren Suchparametern ein."};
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
const Listengrenze Statistikliste{
    "Statistikliste", 100,
    "Gezeigt werden die mit dem größten Erlös; die Summe unten gilt nur ihnen, die Grafik allen.", "Belege"};
}  // namespace listengrenze

const std::vector<const Listengrenze*>& AlleListengrenzen() {
    static const std::vector<const Listengrenze*> alle = {
        &listengrenze::Seriennummernsuche, &listengrenze::Emaillog,    &listengrenze::Beleguebersicht,
        &listengrenze::Artikelliste,       &listengrenze::Kundenliste, &listengrenze::Kundenauswahl,
        &listengrenze::Artikelauswahl,     &listengrenze::Belegliste,  &listengrenze::Statistikliste};
    return alle;
}

QString Listengrenzentext(const Listengrenze& grenze, int gezeigt) {
    return QStringLiteral("Es passen mehr als %1 Einträge; gezeigt werden die %1 neuesten.\n%2")
        .arg(gezeigt)
        .arg(QString::fromUtf8(grenze.hinweis));
}
