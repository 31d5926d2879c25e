/*
 * Loads a customer's documents, sums the amounts of the kinds that count as turnover, and builds
 * two tables from them: the document list with a bold sum line, and the position list.
 * LadeHistorie fills a Historie that Belegliste and Positionsliste both read. LadePositionen
 * groups positions under Belegschluessel of their document number, and Positionsliste looks each
 * document up with that same key. Both lists number their rows as the element index plus one, so a
 * document has the same id in both tables.
 */
#include "masterdata/verkaufshistorie.h"

#include <tuple>

#include <QColor>

#include <utility>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "datastore/belegfilter.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenfilter.h"
#include "platform/deutschertext.h"

namespace verkaufshistorie {

namespace {

// Builds a cell with only its text set; every other field stays as a default-constructed
// Listenzelle has it.
Listenzelle t(const QString& text) {
    Listenzelle z;
    z.text = text;
    return z;
}

// Formats a computed sum with two decimals and a thousands group separator, the same mask as the
// stored amounts below.
QString geld(double wert) {
    return FormatZahl(wert, u"#,##0.00");
}
// A stored amount; a word another program stored as it stands.
QString geld(const GespeicherteZahl& wert) {
    return wert.alsText(u"#,##0.00");
}

// The kind names the history shows: purchase orders, repairs and unknown kinds stay empty.
QString artname(qint16 art) {
    return art >= Angebot && art <= Zavevozsbestaetigung ? Belegartname(art) : QString();
}

}  // namespace

// Reads through a callback that copies each record into h.belege, then sums only the kinds
// ZaehltZumUmsatz accepts (1 and 3); documents of other kinds appear in the lists but not in the
// sums.
Historie LadeHistorie(const QString& kundennummer) {
    Historie h;
    // Every document of the customer, read from the file: the shared array keeps what its owner loaded.
    LiesAuftraege(Belegfilter().gleich(u"kundennummer", kundennummer).ohneZeilenlimit(),
                  [&](const ZavevozSatz& b) { h.belege.push_back(b); });
    // Summed in whole cents: the net is the customer's turnover as the turnover recompute stores it.
    Centsumme brutto, netto, rabatt, abschlag, erloes;
    for (const ZavevozSatz& b : h.belege) {
        if (!ZaehltZumUmsatz(b.art)) continue;
        // A word is left out of its sum and named under the sums.
        const QString wessen = QStringLiteral("von Beleg ") + b.auftragsnummer;
        // Each tuple pairs a running sum, the document's stored amount and its column name, so one
        // loop handles all five amounts. If a net amount in document 4711 is stored as a word, it
        // is left out of the net sum and listed in ausgelassen, while that document's gross still
        // counts.
        for (const auto& [summe, wert, spalte] :
             {std::tuple(&brutto, &b.bruttobetrag, u"bruttobetrag"),
              std::tuple(&netto, &b.nettobetrag, u"nettobetrag"), std::tuple(&rabatt, &b.rabatt, u"rabatt"),
              std::tuple(&abschlag, &b.abschlag, u"abschlag"), std::tuple(&erloes, &b.erloes, u"erloes")})
            if (const std::optional<double> n = wert->zahl())
                summe->zaehle(*n);
            else
                h.summen.ausgelassen << KeineZahlHinweis(QString::fromUtf16(spalte), wert->wort(), wessen);
    }
    // Each cent sum goes back into the double Summen holds, which the list formats.
    h.summen.brutto = brutto.wert();
    h.summen.netto = netto.wert();
    h.summen.rabatt = rabatt.wert();
    h.summen.abschlag = abschlag.wert();
    h.summen.erloes = erloes.wert();
    return h;
}

// A width of 0 hides a column: the id column always, and the revenue column with ohneErloes.
std::shared_ptr<Tabelleninhalt> Belegliste(const Historie& h, bool grauGeschlossene, bool ohneErloes) {
    const Qt::Alignment rechts = Qt::AlignRight;
    auto inhalt = std::make_shared<Tabelleninhalt>(std::vector<Listenspalte>{
        {QStringLiteral("id"), 0, Qt::AlignLeft},
        {QStringLiteral("Datum"), 1100, Qt::AlignLeft},
        {QStringLiteral("Art"), 1100, Qt::AlignLeft},
        {QStringLiteral("Belegnr."), 1300, Qt::AlignLeft, true},
        {QStringLiteral("D"), 296, Qt::AlignHCenter},
        {QStringLiteral("E"), 296, Qt::AlignHCenter},
        {QStringLiteral("Zahldatum"), 1100, Qt::AlignLeft},
        // Wide enough for amounts in the millions (the sums bold); the document number takes the rest.
        {QStringLiteral("Betrag"), 1400, rechts},
        {QStringLiteral("Netto"), 1400, rechts},
        {QStringLiteral("Rabatt"), 1400, rechts},
        {QStringLiteral("Abschlag"), 1400, rechts},
        {QStringLiteral("Erlös"), ohneErloes ? 0 : 1400, rechts},
    });
    const QColor grau(0x80, 0x80, 0x80);
    // The id is i + 1, the numbering Positionsliste also uses, so rows of the two lists can be
    // matched.
    for (std::size_t i = 0; i < h.belege.size(); ++i) {
        const ZavevozSatz& b = h.belege[i];
        // Printed and mailed show "-" until the flag is set, and then the cell carries symbol 1 or
        // 2.
        Listenzelle gedruckt = t(QStringLiteral("-"));
        if (b.gedruckt.ja()) gedruckt.symbol = 1;
        Listenzelle gemailt = t(QStringLiteral("-"));
        if (b.geemailt.ja()) gemailt.symbol = 2;
        std::vector<Listenzelle> zeile{
            t(QString::number(i + 1)),
            t(Datumstext(b.auftragsdatum)),
            t(artname(b.art)),
            t(b.auftragsnummer),
            gedruckt,
            gemailt,
            t(Datumstext(b.zahldatum)),
            t(geld(b.bruttobetrag)),
            t(geld(b.nettobetrag)),
            t(geld(b.rabatt)),
            t(geld(b.abschlag)),
            t(ohneErloes ? QString() : geld(b.erloes)),
        };
        // Only with grauGeschlossene: every cell of a closed document's row turns grey, so the
        // colour covers the whole row.
        if (grauGeschlossene && IstAbgeschlossen(b.aktiv))
            for (Listenzelle& c : zeile) c.farbe = grau;
        inhalt->fuegeHinzu(std::move(zeile));
    }
    auto summe = [](double wert) {
        Listenzelle c = t(geld(wert));
        c.fett = true;
        return c;
    };
    Listenzelle erloes = summe(h.summen.erloes);
    erloes.farbe = QColor(0xff, 0, 0);
    // With ohneErloes the revenue cell becomes an empty cell, so neither the red colour nor the
    // sum shows.
    if (ohneErloes) erloes = Listenzelle{};
    // The note of amounts left out sits under "Belegnr." in red; its reading text lists all of
    // them joined by "; " and stays empty when nothing was left out.
    Listenzelle nichtGezaehlt = t(NichtGezaehltText(h.summen.ausgelassen));
    nichtGezaehlt.farbe = QColor(0xff, 0, 0);
    nichtGezaehlt.vorlesetext =
        h.summen.ausgelassen.isEmpty()
            ? QString()
            : QStringLiteral("Nicht gezählt: ") + h.summen.ausgelassen.join(QStringLiteral("; "));
    // Twelve cells match the twelve columns: an empty id, the label in the date column, the note
    // in the number column, then the five sums under their amount columns.
    inhalt->fuegeHinzu({t({}), t(QStringLiteral("Realumsatz")), t({}), nichtGezaehlt, t({}), t({}), t({}),
                        summe(h.summen.brutto), summe(h.summen.netto), summe(h.summen.rabatt),
                        summe(h.summen.abschlag), erloes});
    // A sum in the tens of millions stays whole too.
    inhalt->nimmMusterAus({7, 8, 9, 10, 11});
    return inhalt;
}

// Both the filling of Positionen and its lookup go through this one key; a change on one side only
// would leave documents without positions.
QString Belegschluessel(const QString& auftragsnummer) {
    return deutschertext::schluessel(auftragsnummer);
}

Positionen LadePositionen(const QString& kundennummer) {
    Positionen p;
    // Without the document database the map stays empty, and Positionsliste then shows each
    // document as a single row.
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) return p;
    Belegfilter f = Belegfilter::fuerPositionen();
    // Takes positions whose document number, case ignored, belongs to a document of the customer,
    // with the customer number as the condition's value. Sorting by dbPosition keeps each
    // document's vector in position order.
    f.bedingung(
         QStringLiteral("auftragsnummer COLLATE NOCASE IN (SELECT auftragsnummer FROM zavevoz WHERE ") +
             TextGleichSql(u"kundennummer", kundennummer) + u')',
         {kundennummer})
        .sortiere(u"dbPosition");
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    datenbank::Abfrage a = v.bereite(f.selectSql());
    f.binde(a);
    const satzzugriff::Satzleser<PositionSatz> leser(a);
    // Each row read is moved into the vector under its document's key, so positions whose numbers
    // differ only in case share one vector.
    while (a.schritt()) {
        PositionSatz s;
        leser.lies(a, s);
        p[Belegschluessel(s.auftragsnummer)].push_back(std::move(s));
    }
    return p;
}

std::shared_ptr<Tabelleninhalt> Positionsliste(const Historie& h, const Positionen& p) {
    auto inhalt = std::make_shared<Tabelleninhalt>(std::vector<Listenspalte>{
        {QStringLiteral("id"), 0, Qt::AlignLeft},
        {QStringLiteral("Datum"), 1100, Qt::AlignLeft},
        {QStringLiteral("Beleg."), 1200, Qt::AlignLeft},
        {QStringLiteral("Pos."), 500, Qt::AlignHCenter},
        {QStringLiteral("Artikelnr."), 1500, Qt::AlignLeft},
        {QStringLiteral("Artikelbezeichnung"), 3000, Qt::AlignLeft, true},
        {QStringLiteral("Menge"), 800, Qt::AlignHCenter},
        {QStringLiteral("Preis"), 900, Qt::AlignRight},
        {QStringLiteral("Seriennummer(n)"), 2000, Qt::AlignLeft, true},
    });
    // A static empty vector gives documents without positions a reference to bind to, without a
    // copy.
    static const std::vector<PositionSatz> keine;
    for (std::size_t i = 0; i < h.belege.size(); ++i) {
        const ZavevozSatz& b = h.belege[i];
        const QString id = QString::number(i + 1);
        const auto gefunden = p.find(Belegschluessel(b.auftragsnummer));
        const std::vector<PositionSatz>& positionen = gefunden == p.end() ? keine : gefunden->second;
        const bool mitPreis = b.art == Angebot || b.art == Rechnung || b.art == Gutschrift;
        // A document without positions still gets one row of id, date and number, so every
        // document appears.
        if (positionen.empty()) {
            inhalt->fuegeHinzu({t(id), t(Datumstext(b.auftragsdatum)), t(b.auftragsnummer)});
            continue;
        }
        for (std::size_t j = 0; j < positionen.size(); ++j) {
            const PositionSatz& s = positionen[j];
            // Only a document's first position row repeats date and number. A document with id 5
            // and three positions gives one row with date and number, then two rows with id 5 and
            // position data only.
            const bool erste = j == 0;
            inhalt->fuegeHinzu({t(id), t(erste ? Datumstext(b.auftragsdatum) : QString()),
                                t(erste ? b.auftragsnummer : QString()), t(QString::number(s.dbPosition)),
                                t(s.artikelnummer), t(s.artikelbezeichnung), t(s.menge.alsText()),
                                t(mitPreis ? s.preis.alsText(u"#0.00") : QString()), t(s.seriennummer)});
        }
    }
    return inhalt;
}

}  // namespace verkaufshistorie
