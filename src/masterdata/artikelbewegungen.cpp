/*
 * Builds an article's purchase history and movement list for the article editor. LadeBewegungen
 * reads goods receipts and document positions from the database files into vectors of its own,
 * newest first. The list builders turn such vectors, or the shared purchase array through
 * GeladeneEinkaeufe, into table contents. DurchschnittEinkauf averages the same rows the purchase
 * history shows.
 */
#include "masterdata/artikelbewegungen.h"

#include <algorithm>
#include <utility>

#include "core/aufzaehlungen.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "datastore/belegfilter.h"
#include "datastore/bestellungen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"

namespace artikelbewegung {

namespace {

// How many purchase lines the history shows.
constexpr int EinkaufsZeilen = 10;

// Every row of the selection, read straight from its file (no shared array and no capacity between): a list
// of an article's movements shows them all. A file that does not exist has none.
template <class Satz>
std::vector<Satz> alleZeilen(const QString& datei, const Belegfilter& auswahl) {
    std::vector<Satz> r;
    // A missing file gives an empty list without opening a connection.
    if (!IstDatenbankVorhanden(datei)) return r;
    datenbank::Verbindung v = OeffneDatenbank(datei);
    datenbank::Abfrage a = v.bereite(auswahl.selectSql());
    // The filter's parameters are bound to the statement its own SQL prepared.
    auswahl.binde(a);
    // The reader is set up once from the query, then fills a fresh record for each row stepped.
    const satzzugriff::Satzleser<Satz> leser(a);
    while (a.schritt()) {
        Satz satz;
        leser.lies(a, satz);
        r.push_back(std::move(satz));
    }
    return r;
}

// A plain cell holding only text.
Listenzelle t(const QString& text) {
    Listenzelle z;
    z.text = text;
    return z;
}

Listenzelle fett(const QString& text) {
    Listenzelle z = t(text);
    z.fett = true;
    return z;
}

// An amount to the cent; a word another program stored as it stands.
QString geld(const GespeicherteZahl& wert) {
    return wert.alsText(u"#,##0.00");
}

}  // namespace

Bewegungen LadeBewegungen(const QString& artikelnummer, bool mitBelegen) {
    Bewegungen b;
    b.mitBelegen = mitBelegen;
    // Goods receipts of exactly this article number, newest delivery note first.
    b.zugaenge = alleZeilen<BestellungSatz>(Dateien::Bestellung, Belegfilter::fuerBestellungen()
                                                                     .gleich(u"artikelnummer", artikelnummer)
                                                                     .sortiere(u"lieferscheindatum")
                                                                     .absteigend());
    // Without mitBelegen the positions are not read at all and stay empty.
    if (mitBelegen)
        b.positionen = alleZeilen<PositionSatz>(Dateien::Zavevoz, Belegfilter::fuerPositionen()
                                                                      .gleich(u"artikelnummer", artikelnummer)
                                                                      .sortiere(u"auftragsdatum")
                                                                      .absteigend());
    return b;
}

std::shared_ptr<Tabelleninhalt> Einkaufsliste(const std::vector<BestellungSatz>& zeilen) {
    auto inhalt = std::make_shared<Tabelleninhalt>(std::vector<Listenspalte>{
        {QStringLiteral("Datum"), 1300, Qt::AlignLeft},
        {QStringLiteral("Menge"), 1200, Qt::AlignHCenter},
        {QStringLiteral("EK/Stück"), 1300, Qt::AlignRight},
    });
    for (const BestellungSatz& b : zeilen) {
        // Rows without an article number are skipped, which DurchschnittEinkauf matches.
        if (b.artikelnummer.isEmpty()) continue;
        inhalt->fuegeHinzu({t(Datumstext(b.lieferscheindatum)), t(b.menge.alsText()), t(geld(b.ek))});
    }
    return inhalt;
}

std::vector<BestellungSatz> GeladeneEinkaeufe() {
    const Programmzustand& z = zustand();
    std::vector<BestellungSatz> zeilen;
    // Copies the first lines from index 1, the shared array's first element, at most
    // EinkaufsZeilen of them.
    for (int i = 1; i <= std::min(z.AnzahlBestellungen, EinkaufsZeilen); ++i)
        zeilen.push_back(z.GeladeneBestellungen[i]);
    return zeilen;
}

std::vector<BestellungSatz> ErsteEinkaeufe(const std::vector<BestellungSatz>& zugaenge) {
    // The first ten entries, or all of them when there are fewer.
    return {zugaenge.begin(), zugaenge.begin() + std::min<std::ptrdiff_t>(EinkaufsZeilen, zugaenge.size())};
}

std::shared_ptr<Tabelleninhalt> Bewegungsliste(const Bewegungen& b) {
    auto inhalt = std::make_shared<Tabelleninhalt>(std::vector<Listenspalte>{
        {QStringLiteral("id"), 0, Qt::AlignLeft},
        {QStringLiteral("Datum"), 1200, Qt::AlignLeft},
        {QStringLiteral("Beleg"), 1800, Qt::AlignLeft, true},
        {QStringLiteral("Einkaufspreis"), 1200, Qt::AlignHCenter},
        {QStringLiteral("bestellt (EVK)"), 1200, Qt::AlignHCenter},
        {QStringLiteral("Menge"), 1100, Qt::AlignHCenter},
        {QStringLiteral("Seriennummer"), 2300, Qt::AlignLeft, true},
        {QStringLiteral("Art"), 1800, Qt::AlignLeft},
    });
    // Heading rows fill only the first three columns.
    inhalt->fuegeHinzu({t({}), fett(QStringLiteral("1)")), fett(QStringLiteral("Lagerzugänge"))});
    for (std::size_t i = 0; i < b.zugaenge.size(); ++i) {
        const BestellungSatz& z = b.zugaenge[i];
        if (z.artikelnummer.isEmpty()) continue;
        // The id is the index in the vector plus one, so skipped rows leave gaps in the numbering.
        inhalt->fuegeHinzu({t(QString::number(i + 1)), t(Datumstext(z.lieferscheindatum)),
                            t((z.bestellnummer + u' ' + z.lieferscheinnummer).trimmed()), t(geld(z.ek)),
                            t(z.bestellt.alsText()), t(z.menge.alsText()), t(z.seriennummer),
                            t(QStringLiteral("Lagerzugang"))});
    }
    // Separator row, followed by the documents' heading, which appears even without mitBelegen.
    inhalt->fuegeHinzu({t({}), t({}), t(QStringLiteral(" "))});
    inhalt->fuegeHinzu({t({}), fett(QStringLiteral("2)")), fett(QStringLiteral("Aufträge"))});
    if (!b.mitBelegen) return inhalt;
    for (std::size_t i = 0; i < b.positionen.size(); ++i) {
        const PositionSatz& p = b.positionen[i];
        if (p.artikelnummer.isEmpty()) continue;
        std::vector<Listenzelle> zeile{t(QString::number(i + 1)), t(Datumstext(p.auftragsdatum)),
                                       t(p.auftragsnummer), t(geld(p.einkaufspreis)),
                                       t(u'(' + geld(p.preis) + u')')};
        const QString art = Belegartname(p.auftragsart);
        // When Belegartname gives no name, the row ends after the price cells, without quantity,
        // serial number or kind.
        if (!art.isEmpty()) {
            zeile.push_back(t(p.menge.alsText()));
            zeile.push_back(t(p.seriennummer));
            zeile.push_back(t(art));
        }
        inhalt->fuegeHinzu(std::move(zeile));
    }
    return inhalt;
}

// Rows without an article number count neither in the sum nor in the count. A price that is no
// number is only reported when ausgelassen is given.
std::optional<double> DurchschnittEinkauf(const std::vector<BestellungSatz>& zeilen,
                                          QStringList* ausgelassen) {
    double summe = 0;
    int anzahl = 0;
    for (const BestellungSatz& b : zeilen) {
        if (b.artikelnummer.isEmpty()) continue;  // not shown
        const std::optional<double> ek = b.ek.zahl();
        if (!ek) {
            if (ausgelassen)
                *ausgelassen << KeineZahlHinweis(
                    QStringLiteral("ek"), b.ek.wort(),
                    QStringLiteral("des Lagerzugangs %1")
                        .arg((b.bestellnummer + u' ' + b.lieferscheinnummer).trimmed()));
            continue;
        }
        summe += *ek;
        ++anzahl;
    }
    // No usable price gives nothing rather than a division by zero.
    if (anzahl == 0) return std::nullopt;
    return summe / anzahl;
}

}  // namespace artikelbewegung
