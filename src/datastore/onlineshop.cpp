/*
 * Builds the web-shop export database from articles and product groups and puts it in place of the
 * previous file. exportiere takes the file's lock and creates a fresh database under a temporary
 * name. fuelle then creates every table of the catalog entry and writes the listed article columns
 * and the shop's groups in one transaction. After the test hook runs, the target is replaced in
 * one rename. The two public entry points differ only in their article source: the loaded shared
 * array, or a filtered read of the article file.
 */
#include "datastore/onlineshop.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/dateiwege.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "datastore/warengruppen.h"
#include "platform/dateischreiber.h"
#include "platform/dateisperre.h"

namespace {

// A function-local static holds the hook; when it is empty, exportiere skips the call.
std::function<void()>& exportHaken() {
    static std::function<void()> h;
    return h;
}

// The article columns the shop receives; the others (prices of the tiers, purchase price, supplier, bill of
// materials …) stay empty.
const QStringList& artikelspalten() {
    static const QStringList s = {
        QStringLiteral("artikelnummer"),
        QStringLiteral("bezeichnung"),
        QStringLiteral("zusatztext"),
        QStringLiteral("herstellerbezeichnung"),
        QStringLiteral("vk"),
        QStringLiteral("hek"),
        QStringLiteral("ghek"),
        QStringLiteral("sek"),
        QStringLiteral("warengruppe"),
        QStringLiteral("steuersatz"),
        QStringLiteral("gewicht"),
        QStringLiteral("lagerartikel"),
        QStringLiteral("bestand"),
        QStringLiteral("mindestbestand"),
        QStringLiteral("webbestand"),
        QStringLiteral("webtext"),
        QStringLiteral("webwert"),
        QStringLiteral("bild1"),
        QStringLiteral("bild2"),
        QStringLiteral("bild3"),
        QStringLiteral("bild4"),
        QStringLiteral("aktiv"),
        QStringLiteral("web"),
        QStringLiteral("lieferantartikelnummer"),
        QStringLiteral("ean"),
        QStringLiteral("infotext2"),
        QStringLiteral("gesperrt"),
        QStringLiteral("garantiemonate"),
    };
    return s;
}

// A group goes to the shop only with a name that neither ends in "*" nor starts with "FREMD":
// "Schrauben*" stays out.
bool fuerShop(const WarengruppeSatz& g) {
    return !g.bezeichnung.isEmpty() && !g.bezeichnung.endsWith(u'*') && !g.bezeichnung.startsWith(u"FREMD");
}

// The articles of the export, one at a time.
using Artikelquelle = std::function<void(const std::function<void(ArtikelSatz&)>&)>;

void fuelle(datenbank::Verbindung& v, const Datenbankdatei& d, const Artikelquelle& quelle,
            const Warengruppenliste& warengruppen) {
    datenbank::Transaktion t(v);
    // Every table of the file's catalog entry is created first, including those not filled here,
    // so the file always has the full layout.
    for (const Tabelle& tab : d.tabellen) v.fuehreSkriptAus(ErstellungsSql(tab));

    // Only the listed columns are written. The callback receives each article as a modifiable row,
    // so empty picture names become "leer.gif" in the row written.
    satzzugriff::Satzschreiber<ArtikelSatz> artikel(v, *d.tabelle(u"artikel"), artikelspalten());
    quelle([&](ArtikelSatz& zeile) {
        if (zeile.artikelnummer.isEmpty()) return;
        for (QString* bild : {&zeile.bild1, &zeile.bild2, &zeile.bild3, &zeile.bild4})
            if (bild->isEmpty()) *bild = QStringLiteral("leer.gif");
        artikel.schreibe(zeile);
    });

    satzzugriff::Satzschreiber<WarengruppeSatz> gruppen(
        v, *d.tabelle(u"warengruppen"), {QStringLiteral("kuerzel"), QStringLiteral("bezeichnung")});
    for (int i = 1; i < warengruppen.belegt(); ++i)
        if (fuerShop(warengruppen[i])) gruppen.schreibe(warengruppen[i]);
    t.bestaetige();
}

void exportiere(const Artikelquelle& quelle, const Warengruppenliste& gruppen) {
    const Datenbankdatei& d = Katalogdatei(Dateien::Onlineshop);
    const QString ziel = Datenbankpfad(d.name);
    // One export at a time under the file's lock, built under a name of this process's own: another
    // workstation's export never removes or renames this one's file, and the file is always one whole export.
    const dateisperre::Sperre sperre(ziel);
    // A lock that cannot be taken ends the export as Gesperrt before anything is written.
    if (!sperre.ok()) throw datenbank::Fehler(datenbank::Fehlerart::Gesperrt, ziel, sperre.fehler());
    const QString neu = dateischreiber::zwischenname(ziel);
    try {
        {
            datenbank::Verbindung v(neu, QString(), datenbank::Zugriff::Neu);
            v.setzeVorgang(QStringLiteral("ExportiereOnlineshopDatenbank"));
            fuelle(v, d, quelle, gruppen);
        }
        if (exportHaken()) exportHaken()();
        // The whole file in the old one's place in one rename.
        if (const QString fehler = dateischreiber::ersetze(dateiweg::Shopdatei, neu, ziel); !fehler.isEmpty())
            throw datenbank::Fehler(
                datenbank::Fehlerart::Allgemein, ziel,
                QStringLiteral("Die Datei \"%1\" konnte nicht ersetzt werden.").arg(d.name), fehler);
    } catch (const datenbank::Fehler& f) {
        // The temporary file and its SQLite rollback journal ("-journal") are removed on every
        // failure, so only the previous export remains.
        QFile::remove(neu);
        QFile::remove(neu + QStringLiteral("-journal"));
        // Told of the file the user knows.
        throw f.datei() == neu ? f.fuer(ziel) : f;
    } catch (...) {
        QFile::remove(neu);
        QFile::remove(neu + QStringLiteral("-journal"));
        throw;
    }
}

}  // namespace

void onlineshopexport::setzeHaken(std::function<void()> h) {
    exportHaken() = std::move(h);
}

void ExportiereOnlineshopDatenbank() {
    exportiere(
        [](const std::function<void(ArtikelSatz&)>& schreibe) {
            const auto& geladen = std::as_const(zustand().GeladeneArtikel);
            // At most Arbeitsartikel - 1 elements are exported even when AnzahlArtikel is larger;
            // were Arbeitsartikel 3000 with 5000 articles loaded, only elements 1..2999 would be
            // written.
            const int anzahl = std::min(zustand().AnzahlArtikel, Programmzustand::Arbeitsartikel - 1);
            ArtikelSatz zeile;
            for (int i = 1; i <= anzahl; ++i) {
                // Each element is copied into zeile before writing, so the picture defaults set by
                // fuelle never change GeladeneArtikel.
                zeile = geladen[i];
                schreibe(zeile);
            }
        },
        zustand().GeladeneWarengruppen);
}

void ExportiereOnlineshopDatenbank(const Artikelfilter& filter,
                                   const std::function<void(ArtikelSatz&)>& wandle) {
    exportiere(
        [&](const std::function<void(ArtikelSatz&)>& schreibe) {
            LiesArtikel(filter, {}, [&](const ArtikelSatz& a) {
                ArtikelSatz zeile = a;
                // wandle works on the copy before the picture defaults are applied; an empty
                // function is skipped.
                if (wandle) wandle(zeile);
                schreibe(zeile);
            });
        },
        LiesWarengruppen());
}
