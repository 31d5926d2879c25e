/*
 * Formats the document's totals for the total boxes, finds the first total that lies beyond the
 * amount bound, and builds the editor's position list. Positionsinhalt copies the listed slots of
 * a Positionsliste, keeping each row's slot number, and then widens the column patterns to fit the
 * widest texts. Cells are formatted on demand from those copied rows, so the list does not depend
 * on the Positionsliste after construction. The discount cell uses PositionsrabattText, which
 * callers can also use on their own.
 */
#include "ordereditor/belegsummen.h"

#include "core/aufzaehlungen.h"
#include "core/exaktebetraege.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"

namespace {

// A position with this article number is a pure text line: it gets no quantity, price, discount or
// line total. "SPED" positions lose quantity, price and discount but keep their line total.
const QString Text = QStringLiteral("TEXT");
const QString Sped = QStringLiteral("SPED");

}  // namespace

Summentexte FormatiereSummen(const Editorsummen& s) {
    // Every amount box uses four decimals with a thousands separator; only the discount percentage
    // uses a pattern without grouping.
    const QStringView betrag = u"#,##0.0000";
    Summentexte t;
    t.gesamtbetrag = FormatZahl(s.zeilensumme, betrag);
    t.nettoHaupt = FormatZahl(s.hauptNetto, betrag);
    t.rabattProzent = FormatZahl(s.rabattProzent, u"#0.0000");
    t.zwischensumme = FormatZahl(s.zwischensumme, betrag);
    t.nettoNeben = FormatZahl(s.nebenNetto, betrag);
    t.umsatzsteuer = FormatZahl(s.umsatzsteuer, betrag);
    t.rechnungsbetrag = FormatZahl(s.brutto, betrag);
    return t;
}

std::optional<Summengrenze> UeberschritteneSumme(const Editorsummen& s) {
    // The order of this table decides which box is reported when several overflow: the invoice
    // total comes first, then the line totals, the net boxes, the subtotal and the VAT.
    const std::pair<const char*, double> felder[] = {{"Text32", s.brutto},     {"Text45", s.zeilensumme},
                                                     {"Text28", s.hauptNetto}, {"Text33", s.zwischensumme},
                                                     {"Text30", s.nebenNetto}, {"Text31", s.umsatzsteuer}};
    for (const auto& [feld, betrag] : felder)
        if (!BetragInGrenzen(betrag)) return Summengrenze{QString::fromLatin1(feld), betrag};
    // An amount of one rate beyond the bound while the totals are within it (credits against debits): it is
    // named as the document total's part.
    for (const Satzbetraege& r : s.saetze)
        for (const double betrag : {r.haupt, r.hauptRabattiert, r.neben, r.steuerHaupt, r.steuerNeben})
            if (!BetragInGrenzen(betrag)) return Summengrenze{QStringLiteral("Text32"), betrag};
    return std::nullopt;
}

QString PositionsrabattText(const PositionSatz& p) {
    // A price or list price that is a word: the word, no discount made up.
    const std::optional<double> preis = p.preis.zahl(), normalpreis = p.normalpreis.zahl();
    // Exactly one side is a number: the other side's word is returned. Both are words: the price's
    // word is returned.
    if (!preis || !normalpreis) return preis ? p.normalpreis.wort() : p.preis.wort();
    if (*preis == 0 || *normalpreis == 0) return QStringLiteral("0,00 %");
    // Example: list price 200 and price 150 give 100/200*150 = 75, then 75-100 = -25, negated to
    // 25, shown with three decimals and " %". A price above the list price gives a negative
    // discount.
    return FormatZahl((100.0 / *normalpreis * *preis - 100.0) * -1.0, u"#,##0.000") + QStringLiteral(" %");
}

Positionsinhalt::Positionsinhalt(const Positionsliste& positionen, bool brutto)
    : spalten_(Positionsspalten()), brutto_(brutto) {
    // Slot 0 is never read. The last slot read is belegt()-1, capped at obergrenze. On an empty
    // list, max(…,0) keeps the reservation at zero and the loop below does not run.
    const int belegt = std::min(positionen.belegt() - 1, Positionsliste::obergrenze);
    zeilen_.reserve(std::size_t(std::max(belegt, 0)));
    plaetze_.reserve(std::size_t(std::max(belegt, 0)));
    for (int i = 1; i <= belegt; ++i)
        if (IstGelistet(positionen[i])) {
            zeilen_.push_back(positionen[i]);
            // plaetze_ runs in step with zeilen_, so platz(row) finds the slot to edit or delete.
            plaetze_.push_back(i);
        }
    // Numbers, dates and amounts are never cut: their columns are as wide as their widest values.
    for (int z = 0; z < int(zeilen_.size()); ++z)
        for (int s : {0, 1, 3, 4, 5, 6, 7}) {
            const QString text = zelle(z, s).text;
            if (!text.isEmpty()) NimmMuster(spalten_[std::size_t(s)].muster, text);
        }
}

const std::vector<Listenspalte>& Positionsinhalt::spalten() const {
    return spalten_;
}

std::vector<Listenspalte> Positionsinhalt::Positionsspalten() {
    static const std::vector<Listenspalte> s = {
        {QStringLiteral("Pos."), 500},
        {QStringLiteral("ArtikelNr."), 1800, Qt::AlignLeft, true},
        {QStringLiteral("Bezeichnung"), 3000, Qt::AlignLeft, true},
        {QStringLiteral("Lieferdatum"), 1100},
        {QStringLiteral("Menge"), 1200, Qt::AlignRight, true},
        {QStringLiteral("Preis"), 1000, Qt::AlignRight, true},
        {QStringLiteral("Rabatt"), 1000, Qt::AlignRight, true},
        {QStringLiteral("Gesamt"), 1000, Qt::AlignRight, true},
    };
    // The design is copied so that each instance's widening in the constructor leaves the shared
    // static list unchanged.
    std::vector<Listenspalte> r = s;
    // Sets the character count of the Bezeichnung column, which the constructor never widens.
    r[2].zeichen = 24;
    return r;
}

Listenzelle Positionsinhalt::zelle(int zeile, int spalte) const {
    const PositionSatz& p = zeilen_[std::size_t(zeile)];
    const bool text = p.artikelnummer == Text;
    // SPED counts as a position without price in columns 4 to 6, but unlike TEXT it still gets a
    // line total in column 7.
    const bool ohnePreis = text || p.artikelnummer == Sped;
    Listenzelle z;
    switch (spalte) {
        case 0:
            z.text = QString::number(p.dbPosition);
            break;
        case 1:
            z.text = p.artikelnummer;
            break;
        case 2:
            z.text = p.artikelbezeichnung;
            break;
        case 3:
            // A delivery date that was never set shows as an empty cell, not as a date.
            z.text = p.lieferdatum.istNull() ? QString() : p.lieferdatum.deutschDatum();
            break;
        case 4:
            if (!ohnePreis) z.text = p.menge.alsText(u"#,##0.00") + u' ' + p.einheit;
            break;
        case 5:
            // A price or rate that is a word: the word, no gross price made up.
            if (!ohnePreis)
                z.text = (brutto_ ? Verrechnet([](double preis,
                                                  double steuer) { return Bruttoeinzelpreis(preis, steuer); },
                                               p.preis, p.steuer)
                                  : p.preis)
                             .alsText(u"#,##0.0000");
            break;
        case 6:
            if (!ohnePreis) z.text = PositionsrabattText(p);
            break;
        case 7:
            // A word in quantity, price or rate: its amount is not known; the word shows where it stands.
            if (!text)
                if (const std::optional<double> betrag =
                        brutto_ ? Bruttopositionsbetrag(p) : Positionsbetrag(p))
                    z.text = FormatZahl(*betrag, u"#,##0.00");
            break;
    }
    return z;
}
