#include "stock/seriennummernsuche.h"

#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "datastore/belegfilter.h"
#include "datastore/bestellungen.h"
#include "datastore/datenbankdateien.h"

namespace seriennummernsuche {

namespace {

QString datumstext(const DatumZeit& d) {
    return d.istNull() ? QString() : d.deutschDatum();
}

}  // namespace

std::vector<Trefferzeile> Suche(const QString& text, bool auftraege, bool lagerzugaenge) {
    auto& z = zustand();
    std::vector<Trefferzeile> zeilen;
    if (auftraege) {
        if (IstDatenbankVorhanden(Dateien::Zavevoz)) {
            // Within a day the positions of a document stay together and in their order.
            LadeZavevozsPositionen(QStringLiteral("0"),
                                   Belegfilter::fuerPositionen()
                                       .enthaelt({u"seriennummer", u"auftragsnummer", u"artikeltext"}, text)
                                       .sortiere(u"auftragsdatum")
                                       .sortiere(u"auftragsnummer")
                                       .sortiere(u"dbPosition")
                                       .begrenze(HoechsteTreffer));
        } else {
            z.Positionen.leeren();
            z.AnzahlPositionen = 0;
        }
        const auto& positionen = std::as_const(z.Positionen);
        for (int i = 1; i <= HoechsteTreffer; ++i) {
            const PositionSatz& p = positionen[i];
            if (p.artikelnummer.isEmpty()) continue;
            zeilen.push_back({QString::number(i), QStringLiteral("Deduziz"), datumstext(p.auftragsdatum),
                              p.artikelnummer + u' ' + p.artikelbezeichnung, p.auftragsnummer,
                              ZahlAlsText(p.menge), p.seriennummer, QStringLiteral("-")});
        }
    }
    if (lagerzugaenge) {
        LadeBestellungen(Belegfilter::fuerBestellungen()
                             .enthaelt({u"seriennummer", u"bestellnummer", u"lieferscheinnummer"}, text)
                             .sortiere(u"bestelldatum")
                             .begrenze(HoechsteTreffer));
        const auto& journal = std::as_const(z.GeladeneBestellungen);
        for (int i = 1; i <= HoechsteTreffer; ++i) {
            const BestellungSatz& b = journal[i];
            if (b.artikelnummer.isEmpty()) continue;
            zeilen.push_back({QString::number(i), QStringLiteral("Bestellung"),
                              datumstext(b.lieferscheindatum), b.artikelnummer + u' ' + b.artikelbezeichnung,
                              b.bestellnummer + QStringLiteral(" [LS-Nr.: ") + b.lieferscheinnummer + u']',
                              ZahlAlsText(b.menge), b.seriennummer, b.lieferantenname});
        }
    }
    return zeilen;
}

QString Lieferscheinnummer(const QString& zavevozsNr) {
    QString n = zavevozsNr.left(zavevozsNr.size() - 1);
    const qsizetype stelle = n.indexOf(QStringLiteral(".:"));
    if (stelle < 0) return n;
    n = n.mid(stelle + 2);
    if (n.startsWith(u' ')) n.remove(0, 1);
    return n;
}

QString ScanmusterBeginnt(const QString& text) {
    return text + QStringLiteral("*.bmp;") + text + QStringLiteral("*.jpg");
}

QString ScanmusterEnthaelt(const QString& text) {
    return u'*' + text + QStringLiteral("*.bmp;*") + text + QStringLiteral("*.jpg");
}

}  // namespace seriennummernsuche
