/*
 * Builds the two contents of the detail pane from the program state: one row per loaded position,
 * or one row per loaded document of a customer followed by a totals row. Each function fills a
 * fresh Tabelleninhalt with texts taken from the record arrays at the time of the call. Amounts
 * that hold a word instead of a number show the word. In the document rows such a word is also
 * left out of its sum and named in the totals row.
 */
#include "mainwindow/detailbereich.h"

#include <QColor>

#include <utility>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/exaktebetraege.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "mainwindow/kundenliste.h"
#include "mainwindow/listenhilfen.h"

std::vector<Listenspalte> Positionsdetailspalten() {
    const Qt::Alignment links = Qt::AlignLeft, rechts = Qt::AlignRight;
    // The name keeps room to tell positions apart, the amounts stay whole; the discount, seldom read here,
    // goes out of view to the right first.
    std::vector<Listenspalte> s = {
        {QStringLiteral("Pos."), 500, links},
        {QStringLiteral("ArtikelNr."), 1500, links},
        {QStringLiteral("Bezeichnung"), 4000, links, true, 1},
        {QStringLiteral("Menge"), 1600, rechts},
        {QStringLiteral("Einzelpreis"), 1000, rechts},
        {QStringLiteral("Rabatt"), 1000, rechts},
        {QStringLiteral("Gesamtpreis"), 1000, rechts},
    };
    s[2].zeichen = 24;
    s[5].selten = true;
    return s;
}

std::shared_ptr<Tabelleninhalt> Positionsdetails() {
    const auto& z = std::as_const(zustand());
    auto inhalt = std::make_shared<Tabelleninhalt>(Positionsdetailspalten());
    // Elements start at 1, and the loop stops at whichever comes first: the count or the array's
    // upper bound.
    for (int i = 1; i <= z.AnzahlPositionen && i <= z.Positionen.obergrenze; ++i) {
        const PositionSatz& p = z.Positionen[i];
        std::vector<Listenzelle> zeile(7);
        zeile[0].text = QString::number(p.dbPosition);
        zeile[1].text = p.artikelnummer;
        zeile[2].text = p.artikelbezeichnung;
        const auto betrag = [](double w) { return listenhilfe::Betragstext(w); };
        // Only article positions fill quantity, unit price and discount; for any other kind cells
        // 3 to 5 stay empty.
        if (p.art == Stammartikel) {
            zeile[3].text = p.menge.alsText();
            zeile[4].text = p.preis.zeige(betrag);
            // What the list line and the line that counts differ by, each exact before its one rounding.
            const GespeicherteZahl rabatt = Verrechnet(
                [](double normal, double preis, double menge) {
                    // Both prices are rounded to cents for the same quantity before they are
                    // subtracted. If the two line amounts come to 3000 and 2700 cents, the
                    // discount shows 3,00.
                    return double(ZeilenbetragInCent(normal, menge) - ZeilenbetragInCent(preis, menge)) / 100;
                },
                p.normalpreis, p.preis, p.menge);
            // A price above the normal price gives a negative difference, which is shown as 0,00.
            zeile[5].text = rabatt.zeige(
                [](double r) { return r >= 0 ? listenhilfe::Betragstext(r) : QStringLiteral("0,00"); });
        }
        // A secondary service its price once; a word in quantity, price or rate shows the word.
        zeile[6].text = Positionsbetrag(p) ? listenhilfe::Betragstext(*Positionsbetrag(p))
                                           : KeineZahlDerPosition(p).value_or(KeineZahlStelle{}).wert;
        inhalt->fuegeHinzu(std::move(zeile));
    }
    inhalt->nimmMusterAus({1, 3, 4, 5, 6});
    return inhalt;
}

std::shared_ptr<Tabelleninhalt> Kundenbelegdetails(bool grauAbgeschlossene, bool kostenAusblenden) {
    const auto& z = std::as_const(zustand());
    auto inhalt = std::make_shared<Tabelleninhalt>(Kundenbelegspalten(kostenAusblenden));
    // Slot s of summen, spalten and werte refers to the same amount; slot 4 is the revenue.
    double summen[5] = {};
    QStringList ausgelassen;
    static const char* const spalten[5] = {"bruttobetrag", "nettobetrag", "rabatt", "abschlag", "erloes"};
    // The bound is strict, so Arbeitsbeleg and every element after it never become rows.
    for (int i = 1; i <= z.AnzahlAuftraege && i < Programmzustand::Arbeitsbeleg; ++i) {
        const ZavevozSatz& b = z.GeladeneAuftraege[i];
        const GespeicherteZahl* werte[5] = {&b.bruttobetrag, &b.nettobetrag, &b.rabatt, &b.abschlag,
                                            &b.erloes};
        std::vector<Listenzelle> zeile(12);
        // The first cell is the element number in GeladeneAuftraege, not a stored id.
        zeile[0].text = QString::number(i);
        zeile[1].text = Datumstext(b.auftragsdatum);
        // Every kind is named, as in the document list.
        zeile[2].text = Belegartname(b.art);
        zeile[3].text = b.auftragsnummer;
        zeile[4] = Merkmalzelle(b.gedruckt.ja(), 1, QStringLiteral("gedruckt"));
        zeile[5] = Merkmalzelle(b.geemailt.ja(), 2, QStringLiteral("gemailt"));
        zeile[6].text = Datumstext(b.zahldatum);
        for (int s = 0; s < 5; ++s) {
            // A word is shown as stored and left out of the sum, named under it.
            if (const std::optional<double> n = werte[s]->zahl())
                summen[s] += *n;
            else
                ausgelassen << KeineZahlHinweis(QString::fromLatin1(spalten[s]), werte[s]->wort(),
                                                QStringLiteral("von Beleg ") + b.auftragsnummer);
            // The revenue is still added to the sum above before its cell is skipped, but its
            // total is not shown when hidden.
            if (s == 4 && kostenAusblenden) continue;
            zeile[std::size_t(7 + s)].text =
                werte[s]->zeige([](double w) { return listenhilfe::Betragstext(w); });
        }
        // The whole row, marks included, turns grey.
        if (grauAbgeschlossene && IstAbgeschlossen(b.aktiv))
            for (Listenzelle& c : zeile) c.farbe = listenhilfe::Grau;
        inhalt->fuegeHinzu(std::move(zeile));
    }
    // Only the amount cells 7 to 11 and, for left-out words, cell 3 are filled; the others stay
    // empty.
    std::vector<Listenzelle> summenzeile(12);
    for (int s = 0; s < 5; ++s) {
        if (s == 4 && kostenAusblenden) continue;
        Listenzelle& c = summenzeile[std::size_t(7 + s)];
        c.text = listenhilfe::Betragstext(summen[s]);
        c.fett = true;
        if (s == 4) c.farbe = listenhilfe::Rot;
    }
    if (!ausgelassen.isEmpty()) {
        // The number column carries the short note. The read-aloud text lists every left-out word
        // in full.
        Listenzelle& c = summenzeile[3];
        c.text = NichtGezaehltText(ausgelassen);
        c.vorlesetext = QStringLiteral("Nicht gezählt: ") + ausgelassen.join(QStringLiteral("; "));
        c.farbe = listenhilfe::Rot;
    }
    inhalt->fuegeHinzu(std::move(summenzeile));
    inhalt->nimmMusterAus({1, 3, 6, 7, 8, 9, 10, 11});
    return inhalt;
}
