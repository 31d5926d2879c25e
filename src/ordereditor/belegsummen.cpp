#include "ordereditor/belegsummen.h"

#include <cmath>

#include "core/aufzaehlungen.h"
#include "core/zahlen.h"

namespace {

// Rates are equal when they agree at two decimals ("20,00" and 20).
qint64 satzSchluessel(double satz) {
    return std::llround(satz * 100.0);
}

struct Satzgruppe {
    double satz = 0;
    qint64 schluessel = 0;
    int konfiguriert = 0;  // 1..3: the element of MwStSaetze; 0: a rate of its own
    double haupt = 0;
    double neben = 0;
};

const QString Text = QStringLiteral("TEXT");
const QString Sped = QStringLiteral("SPED");

}  // namespace

Editorsummen BerechneBelegsummen(const Positionsliste& positionen, const std::array<double, 4>& mwstSaetze,
                                 double rabatt, bool steuerbar) {
    Editorsummen s;
    std::vector<Satzgruppe> gruppen;
    gruppen.reserve(6);
    for (int k = 1; k <= 3; ++k) {
        const qint64 schluessel = satzSchluessel(mwstSaetze[std::size_t(k)]);
        bool doppelt = false;
        for (const Satzgruppe& g : gruppen) doppelt = doppelt || g.schluessel == schluessel;
        if (!doppelt) gruppen.push_back({mwstSaetze[std::size_t(k)], schluessel, k, 0, 0});
    }

    const int belegt = std::min(positionen.belegt() - 1, Positionsliste::obergrenze);
    for (int i = 1; i <= belegt; ++i) {
        const PositionSatz& p = positionen[i];
        if (!IstGelistet(p)) continue;
        ++s.gelistet;
        const qint64 schluessel = satzSchluessel(p.steuer);
        Satzgruppe* gruppe = nullptr;
        for (Satzgruppe& g : gruppen)
            if (g.schluessel == schluessel) {
                gruppe = &g;
                break;
            }
        if (!gruppe) {
            gruppen.push_back({p.steuer, schluessel, 0, 0, 0});
            gruppe = &gruppen.back();
        }
        const double betrag = p.preis * p.menge;
        if (p.art == Nebenleistung)
            gruppe->neben += p.preis;
        else
            gruppe->haupt += betrag;
        s.einkaufswert += p.einkaufspreis * p.menge;
        if (p.art == Stammartikel)
            s.artikel += betrag;
        else
            s.sonstige += betrag;
    }

    for (const Satzgruppe& g : gruppen) {
        s.hauptNetto += g.haupt;
        s.nebenNetto += g.neben;
    }
    // Without main services there is nothing to take the discount off.
    s.rabatt = s.hauptNetto == 0 ? 0 : rabatt;
    s.rabattProzent = s.rabatt == 0 ? 0 : 100.0 / s.hauptNetto * s.rabatt;
    s.zwischensumme = s.hauptNetto - s.rabatt;
    for (Satzgruppe& g : gruppen)
        if (s.rabatt != 0 && g.haupt != 0) g.haupt = g.haupt / 100.0 * (100.0 - s.rabattProzent);

    if (steuerbar) {
        for (const Satzgruppe& g : gruppen) {
            s.brutto += (g.satz + 100.0) * g.haupt / 100.0 + (g.satz + 100.0) * g.neben / 100.0;
            s.umsatzsteuer += g.satz * (g.haupt + g.neben) / 100.0;
        }
    } else {
        s.brutto = s.hauptNetto + s.nebenNetto - s.rabatt;
    }
    for (const Satzgruppe& g : gruppen)
        if (g.konfiguriert > 0) {
            s.hauptJeSatz[std::size_t(g.konfiguriert)] = g.haupt;
            s.nebenJeSatz[std::size_t(g.konfiguriert)] = g.neben;
        }
    return s;
}

Summentexte FormatiereSummen(const Editorsummen& s) {
    const QStringView betrag = u"#,##0.0000";
    Summentexte t;
    t.gesamtbetrag = FormatZahl(s.artikel + s.sonstige, betrag);
    t.nettoHaupt = FormatZahl(s.hauptNetto, betrag);
    t.rabattProzent = FormatZahl(s.rabattProzent, u"#0.0000");
    t.zwischensumme = FormatZahl(s.zwischensumme, betrag);
    t.nettoNeben = FormatZahl(s.nebenNetto, betrag);
    t.umsatzsteuer = FormatZahl(s.umsatzsteuer, betrag);
    t.rechnungsbetrag = FormatZahl(s.brutto, betrag);
    return t;
}

QString PositionsrabattText(const PositionSatz& p) {
    if (p.preis == 0 || p.normalpreis == 0) return QStringLiteral("0,00 %");
    return FormatZahl((100.0 / p.normalpreis * p.preis - 100.0) * -1.0, u"#,##0.000") + QStringLiteral(" %");
}

Positionsinhalt::Positionsinhalt(const Positionsliste& positionen) {
    const int belegt = std::min(positionen.belegt() - 1, Positionsliste::obergrenze);
    zeilen_.reserve(std::size_t(std::max(belegt, 0)));
    plaetze_.reserve(std::size_t(std::max(belegt, 0)));
    for (int i = 1; i <= belegt; ++i)
        if (IstGelistet(positionen[i])) {
            zeilen_.push_back(positionen[i]);
            plaetze_.push_back(i);
        }
}

const std::vector<Listenspalte>& Positionsinhalt::spalten() const {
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
    return s;
}

Listenzelle Positionsinhalt::zelle(int zeile, int spalte) const {
    const PositionSatz& p = zeilen_[std::size_t(zeile)];
    const bool text = p.artikelnummer == Text;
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
            z.text = p.lieferdatum.istNull() ? QString() : p.lieferdatum.deutschDatum();
            break;
        case 4:
            if (!ohnePreis) z.text = FormatZahl(p.menge, u"#,##0.00") + u' ' + p.einheit;
            break;
        case 5:
            if (!ohnePreis) z.text = FormatZahl(p.preis, u"#,##0.0000");
            break;
        case 6:
            if (!ohnePreis) z.text = PositionsrabattText(p);
            break;
        case 7:
            if (!text) z.text = FormatZahl(p.preis * p.menge, u"#,##0.00");
            break;
    }
    return z;
}
