/*
 * Searches one text in the positions of all documents and in the goods-receipt journal and turns
 * the loaded rows into result-list rows. It also recovers the delivery-note number from a journal
 * row's cell and builds the file patterns of the scan list. Suche loads through the datastore into
 * the shared program state (Positionen, GeladeneBestellungen) and then reads those arrays from
 * element 1. Each load asks for one row more than is shown, so the loaded count alone tells
 * whether the list was cut.
 */
#include "stock/seriennummernsuche.h"

#include <algorithm>

#include "core/dateiwege.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "datastore/belegfilter.h"
#include "datastore/bestellungen.h"
#include "datastore/datenbankdateien.h"

namespace seriennummernsuche {

namespace {

QString datumstext(const DatumZeit& d) {
    return Datumstext(d);
}

}  // namespace

int HoechsteTreffer() {
    return listengrenze::Seriennummernsuche.zeilen;
}

// `gekuerzt` is reset first, so it is false unless one of the two loads really brought more than
// `grenze` rows.
std::vector<Trefferzeile> Suche(const QString& text, bool auftraege, bool lagerzugaenge, bool* gekuerzt) {
    auto& z = zustand();
    const int grenze = HoechsteTreffer();
    std::vector<Trefferzeile> zeilen;
    if (gekuerzt) *gekuerzt = false;
    // One row more than is shown tells whether the list is cut.
    if (auftraege) {
        if (IstDatenbankVorhanden(Dateien::Zavevoz)) {
            // The newest documents first; within a document its positions in their order.
            LadeZavevozsPositionen(QStringLiteral("0"),
                                   Belegfilter::fuerPositionen()
                                       .enthaelt({u"seriennummer", u"auftragsnummer", u"artikeltext"}, text)
                                       .sortiere(u"auftragsdatum", true)
                                       .sortiere(u"auftragsnummer")
                                       .sortiere(u"dbPosition")
                                       .begrenze(grenze + 1));
        } else {
            // Without a document database the position array and its count are cleared, so no rows
            // of an earlier load appear.
            z.Positionen.leeren();
            z.AnzahlPositionen = 0;
        }
        const auto& positionen = std::as_const(z.Positionen);
        // Example: with grenze 100 and 101 positions loaded, gekuerzt becomes true and only
        // elements 1..100 become rows.
        if (gekuerzt && z.AnzahlPositionen > grenze) *gekuerzt = true;
        for (int i = 1; i <= std::min(grenze, z.AnzahlPositionen); ++i) {
            const PositionSatz& p = positionen[i];
            // A position without an article number is skipped, so the "id" cells can have gaps;
            // they name the array element, not a row count.
            if (p.artikelnummer.isEmpty()) continue;
            zeilen.push_back({QString::number(i), QStringLiteral("Deduziz"), datumstext(p.auftragsdatum),
                              p.artikelnummer + u' ' + p.artikelbezeichnung, p.auftragsnummer,
                              p.menge.alsText(), p.seriennummer, QStringLiteral("-")});
        }
    }
    if (lagerzugaenge) {
        LadeBestellungen(Belegfilter::fuerBestellungen()
                             .enthaelt({u"seriennummer", u"bestellnummer", u"lieferscheinnummer"}, text)
                             .sortiere(u"bestelldatum", true)
                             .begrenze(grenze + 1));
        const auto& journal = std::as_const(z.GeladeneBestellungen);
        // The same cut test as for the positions: rows loaded beyond `grenze` only set the flag.
        if (gekuerzt && z.AnzahlBestellungen > grenze) *gekuerzt = true;
        for (int i = 1; i <= std::min(grenze, z.AnzahlBestellungen); ++i) {
            const BestellungSatz& b = journal[i];
            if (b.artikelnummer.isEmpty()) continue;
            // The "ZavevozsNr." cell is built as "bestellnummer [LS-Nr.: x]", which is the form
            // Lieferscheinnummer takes apart again.
            zeilen.push_back({QString::number(i), QStringLiteral("Bestellung"),
                              datumstext(b.lieferscheindatum), b.artikelnummer + u' ' + b.artikelbezeichnung,
                              b.bestellnummer + QStringLiteral(" [LS-Nr.: ") + b.lieferscheinnummer + u']',
                              b.menge.alsText(), b.seriennummer, b.lieferantenname});
        }
    }
    return zeilen;
}

QString Lieferscheinnummer(const QString& zavevozsNr) {
    // Example "BE1005 [LS-Nr.: 4711]": dropping the last character leaves "BE1005 [LS-Nr.: 4711";
    // the text after ".:" is " 4711", and without its leading blank it is "4711". With no ".:" the
    // shortened text comes back whole.
    QString n = zavevozsNr.left(zavevozsNr.size() - 1);
    const qsizetype stelle = n.indexOf(QStringLiteral(".:"));
    if (stelle < 0) return n;
    n = n.mid(stelle + 2);
    if (n.startsWith(u' ')) n.remove(0, 1);
    return n;
}

QString ScanmusterBeginnt(const QString& text) {
    // Example "AB" gives "AB*.bmp;AB*.jpg": two globs separated by ";".
    return text + QStringLiteral("*.bmp;") + text + QStringLiteral("*.jpg");
}

QString ScanmusterEnthaelt(const QString& text) {
    // Example "AB" gives "*AB*.bmp;*AB*.jpg".
    return u'*' + text + QStringLiteral("*.bmp;*") + text + QStringLiteral("*.jpg");
}

}  // namespace seriennummernsuche
