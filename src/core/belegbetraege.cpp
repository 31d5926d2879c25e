#include "core/belegbetraege.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/aufzaehlungen.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/wertgrenzen.h"

namespace {

// Amounts are summed in whole cents, so that a sum is exactly the sum of what is printed.
using Cent = qint64;

// No amount of a line, a discount or a tax is counted beyond a thousand times the amount bound (a document
// stored by another program): 2000 lines, their VAT and the discount then stay far inside 64 bits and no sum
// can wrap. A document beyond the bound itself is refused where it is typed (BetraegeInGrenzen).
constexpr double Kappung = 1e14;

Cent cent(double betrag) {
    if (!std::isfinite(betrag)) return 0;
    return std::llround(std::clamp(RundeKaufmaennisch(betrag, 2) * 100.0, -Kappung, Kappung));
}

// A value already in cents (a share, a tax) rounded to the whole cent, half away from zero.
Cent ganz(double centbetrag) {
    if (!std::isfinite(centbetrag)) return 0;
    return std::llround(
        std::clamp(RundeKaufmaennisch(centbetrag, 0), -8 * Kappung * 2000, 8 * Kappung * 2000));
}

double euro(Cent c) {
    return double(c) / 100.0;
}

qint64 satzSchluessel(double satz) {
    const double s = Steuersatz(satz) * 100.0;
    return std::isfinite(s) ? std::llround(std::clamp(s, -Kappung, Kappung)) : 0;
}

struct Gruppe {
    Satzbetraege a;
    qint64 schluessel = 0;
    Cent haupt = 0;
    Cent neben = 0;
    Cent hauptRabattiert = 0;
    Cent bruttoHaupt = 0;  // gross display: the sums of the gross line totals
    Cent bruttoNeben = 0;
};

// The VAT a gross amount holds at a rate, to the cent.
Cent steuerAusBrutto(Cent brutto, double satz) {
    return ganz(double(brutto) * satz / (100.0 + satz));
}

// The numbers a position's amounts are reckoned from; nothing when one of them is a word.
struct Positionszahlen {
    double menge = 0;
    double preis = 0;
    double steuer = 0;
};
std::optional<Positionszahlen> zahlen(const PositionSatz& p) {
    const std::optional<double> menge = p.menge.zahl(), preis = p.preis.zahl(), steuer = p.steuer.zahl();
    if (!menge || !preis || !steuer) return std::nullopt;
    return Positionszahlen{*menge, *preis, *steuer};
}

double rohbetrag(const PositionSatz& p, const Positionszahlen& z) {
    return p.art == Nebenleistung ? z.preis : z.preis * z.menge;
}

double bruttoroh(const PositionSatz& p, const Positionszahlen& z) {
    return rohbetrag(p, z) * (Steuersatz(z.steuer) + 100.0) / 100.0;
}

QString vonPosition(const PositionSatz& p) {
    return QStringLiteral("von Position %1").arg(p.dbPosition);
}

}  // namespace

double Steuersatz(double satz) {
    return RundeKaufmaennisch(satz, 2);
}

std::optional<double> Positionsbetrag(const PositionSatz& p) {
    const std::optional<Positionszahlen> z = zahlen(p);
    if (!z) return std::nullopt;
    return euro(cent(rohbetrag(p, *z)));
}

std::optional<double> Bruttopositionsbetrag(const PositionSatz& p) {
    const std::optional<Positionszahlen> z = zahlen(p);
    if (!z) return std::nullopt;
    return euro(cent(bruttoroh(p, *z)));
}

std::optional<KeineZahlStelle> KeineZahlDerPosition(const PositionSatz& p) {
    for (const auto& [name, feld] :
         {std::pair(u"menge", &PositionSatz::menge), std::pair(u"preis", &PositionSatz::preis),
          std::pair(u"steuer", &PositionSatz::steuer)})
        if (auto stelle = KeineZahlStelleVon(p.*feld, QString::fromUtf16(name), vonPosition(p)))
            return stelle;
    return std::nullopt;
}

bool PositionInGrenzen(const PositionSatz& p) {
    const std::optional<Positionszahlen> z = zahlen(p);
    if (!z) return true;
    return BetragInGrenzen(rohbetrag(p, *z)) && BetragInGrenzen(bruttoroh(p, *z));
}

double Grenzpositionsbetrag(const PositionSatz& p) {
    const std::optional<Positionszahlen> z = zahlen(p);
    if (!z) return 0;
    const double roh = rohbetrag(p, *z);
    return BetragInGrenzen(roh) ? bruttoroh(p, *z) : roh;
}

bool BetraegeInGrenzen(const Belegbetraege& b) {
    for (const double betrag : {b.hauptNetto + b.nebenNetto, b.hauptNetto, b.nebenNetto, b.rabatt,
                                b.zwischensumme, b.netto, b.umsatzsteuer, b.brutto})
        if (!BetragInGrenzen(betrag)) return false;
    for (const Satzbetraege& s : b.saetze)
        for (const double betrag : {s.haupt, s.hauptRabattiert, s.neben, s.steuerHaupt, s.steuerNeben})
            if (!BetragInGrenzen(betrag)) return false;
    return true;
}

Belegbetraege BerechneBelegbetraege(const Satzliste<PositionSatz, 2000>& positionen,
                                    const std::array<double, 4>& mwstSaetze, double rabatt, bool steuerbar,
                                    bool bruttoanzeige) {
    const bool brutto = bruttoanzeige && steuerbar;
    Belegbetraege b;
    std::vector<Gruppe> gruppen;
    gruppen.reserve(6);
    for (int k = 1; k <= 3; ++k) {
        const double satz = mwstSaetze[std::size_t(k)];
        const qint64 schluessel = satzSchluessel(satz);
        const bool doppelt = std::any_of(gruppen.begin(), gruppen.end(),
                                         [&](const Gruppe& g) { return g.schluessel == schluessel; });
        if (doppelt) continue;
        Gruppe g;
        g.a.satz = Steuersatz(satz);
        g.a.konfiguriert = k;
        g.schluessel = schluessel;
        gruppen.push_back(g);
    }

    const int belegt = std::min(positionen.belegt() - 1, positionen.obergrenze);
    for (int i = 1; i <= belegt; ++i) {
        const PositionSatz& p = positionen[i];
        if (!IstGezaehltePosition(p)) continue;
        ++b.gelistet;
        const std::optional<Positionszahlen> z = zahlen(p);
        if (!z) {
            if (!b.keineZahl) b.keineZahl = KeineZahlDerPosition(p);
            continue;
        }
        const qint64 schluessel = satzSchluessel(z->steuer);
        auto g = std::find_if(gruppen.begin(), gruppen.end(),
                              [&](const Gruppe& x) { return x.schluessel == schluessel; });
        if (g == gruppen.end()) {
            Gruppe neu;
            neu.a.satz = Steuersatz(z->steuer);
            neu.schluessel = schluessel;
            gruppen.push_back(neu);
            g = gruppen.end() - 1;
        }
        (p.art == Nebenleistung ? g->neben : g->haupt) += cent(rohbetrag(p, *z));
        (p.art == Nebenleistung ? g->bruttoNeben : g->bruttoHaupt) += cent(bruttoroh(p, *z));
        if (const std::optional<double> ek = p.einkaufspreis.zahl())
            b.einkaufswert += *ek * z->menge;
        else if (!b.keinEinkauf)
            b.keinEinkauf =
                KeineZahlStelleVon(p.einkaufspreis, QStringLiteral("einkaufspreis"), vonPosition(p));
    }
    // The rates of their own after the configured ones, rising.
    std::stable_sort(gruppen.begin(), gruppen.end(), [](const Gruppe& x, const Gruppe& y) {
        if ((x.a.konfiguriert == 0) != (y.a.konfiguriert == 0)) return x.a.konfiguriert != 0;
        return x.a.konfiguriert == 0 && x.schluessel < y.schluessel;
    });

    // Gross display: the gross line totals are the amounts; each rate's net is its gross sum less the VAT
    // that sum holds.
    if (brutto)
        for (Gruppe& g : gruppen) {
            g.haupt = g.bruttoHaupt - steuerAusBrutto(g.bruttoHaupt, g.a.satz);
            g.neben = g.bruttoNeben - steuerAusBrutto(g.bruttoNeben, g.a.satz);
        }

    Cent haupt = 0, neben = 0;
    for (const Gruppe& g : gruppen) {
        haupt += g.haupt;
        neben += g.neben;
    }
    // Without main services there is nothing to take the discount off.
    const Cent r = haupt == 0 ? 0 : cent(rabatt);
    // Each rate's share of the discount to the cent; the rate with the largest net takes what rounding
    // leaves, so that the shares add up to the discount: of equal nets the lowest rate. So the split is the
    // document's own, whatever the order of the configured rates.
    Cent verteilt = 0;
    Gruppe* groesste = nullptr;
    for (Gruppe& g : gruppen) {
        Cent anteil = 0;
        if (r != 0 && g.haupt != 0) anteil = ganz(double(r) * double(g.haupt) / double(haupt));
        g.hauptRabattiert = g.haupt - anteil;
        verteilt += anteil;
        if (g.haupt == 0) continue;
        if (!groesste || std::llabs(g.haupt) > std::llabs(groesste->haupt) ||
            (std::llabs(g.haupt) == std::llabs(groesste->haupt) && g.schluessel < groesste->schluessel))
            groesste = &g;
    }
    if (groesste) groesste->hauptRabattiert -= r - verteilt;

    Cent steuer = 0;
    for (Gruppe& g : gruppen) {
        Satzbetraege& a = g.a;
        a.haupt = euro(g.haupt);
        a.hauptRabattiert = euro(g.hauptRabattiert);
        a.neben = euro(g.neben);
        if (brutto) {
            // The gross sum less the discount's share with its VAT, less the discounted net.
            const Cent bruttoRabatt = ganz(double(g.haupt - g.hauptRabattiert) * (100.0 + a.satz) / 100.0);
            const Cent sh = g.bruttoHaupt - bruttoRabatt - g.hauptRabattiert;
            const Cent sn = g.bruttoNeben - g.neben;
            a.steuerHaupt = euro(sh);
            a.steuerNeben = euro(sn);
            steuer += sh + sn;
        } else if (steuerbar) {
            const Cent sh = ganz(double(g.hauptRabattiert) * a.satz / 100.0);
            const Cent sn = ganz(double(g.neben) * a.satz / 100.0);
            a.steuerHaupt = euro(sh);
            a.steuerNeben = euro(sn);
            steuer += sh + sn;
        }
        if (a.konfiguriert > 0) {
            b.hauptJeSatz[std::size_t(a.konfiguriert)] = a.hauptRabattiert;
            b.nebenJeSatz[std::size_t(a.konfiguriert)] = a.neben;
        }
        b.saetze.push_back(a);
    }

    b.hauptNetto = euro(haupt);
    b.nebenNetto = euro(neben);
    b.rabatt = euro(r);
    b.rabattProzent = r == 0 ? 0 : 100.0 / double(haupt) * double(r);
    b.zwischensumme = euro(haupt - r);
    b.netto = euro(haupt - r + neben);
    b.umsatzsteuer = euro(steuer);
    b.brutto = euro(haupt - r + neben + steuer);
    return b;
}

namespace {

// A VAT line of a stored document's amounts: its amount and how far rounding moved it (cents).
struct Steuerzeile {
    double* betrag;
    double verschoben;
};

// The stored whole-cent totals of a document whose positions reckon to other amounts (another program
// rounded otherwise): those totals are its amounts. A net that differs is a discount (or surcharge) the other
// program reckoned otherwise: it is taken into the order discount line (without main services into the
// secondary services of the largest rate); a VAT sum that differs moves the VAT lines that rounding moved
// most in that direction by a cent each. So the printed lines still add up to the printed totals.
void passeAnGespeicherteBetraege(Belegbetraege& b, const ZavevozSatz& d, double nettobetrag,
                                 double bruttobetrag, double rabatt,
                                 const Satzliste<PositionSatz, 2000>& positionen,
                                 const std::array<double, 4>& mwstSaetze, bool brutto) {
    const double vorzeichen = d.art == Gutschrift ? -1.0 : 1.0;
    const Cent netto = cent(vorzeichen * nettobetrag);
    const Cent gesamt = cent(vorzeichen * bruttobetrag);
    if (netto == cent(b.netto) && gesamt == cent(b.brutto)) return;
    const Cent nettoDifferenz = netto - cent(b.netto);
    // Only what rounding can make: a cent per position and per VAT line. Totals further off are no amounts
    // its positions were issued with (a header not brought up to date): the positions' amounts stand.
    const Cent rundung = Cent(b.gelistet) + Cent(2 * b.saetze.size());
    if (std::llabs(nettoDifferenz) > rundung ||
        std::llabs(gesamt - netto - (cent(b.brutto) - cent(b.netto))) > rundung)
        return;
    if (nettoDifferenz != 0 && b.hauptNetto != 0) {
        b = BerechneBelegbetraege(positionen, mwstSaetze, euro(cent(rabatt) - nettoDifferenz),
                                  d.steuerbar.ja(), brutto);
    } else if (nettoDifferenz != 0) {
        Satzbetraege* groesste = nullptr;
        for (Satzbetraege& s : b.saetze)
            if (s.neben != 0 && (!groesste || std::abs(s.neben) > std::abs(groesste->neben))) groesste = &s;
        if (!groesste) return;
        groesste->neben = euro(cent(groesste->neben) + nettoDifferenz);
        if (groesste->konfiguriert > 0) b.nebenJeSatz[std::size_t(groesste->konfiguriert)] = groesste->neben;
        b.nebenNetto = euro(cent(b.nebenNetto) + nettoDifferenz);
        b.netto = euro(cent(b.netto) + nettoDifferenz);
        b.brutto = euro(cent(b.brutto) + nettoDifferenz);
    }
    Cent steuerDifferenz = gesamt - cent(b.brutto);
    if (steuerDifferenz == 0 || !d.steuerbar.ja()) return;
    std::vector<Steuerzeile> zeilen;
    for (Satzbetraege& s : b.saetze) {
        if (s.hauptRabattiert != 0)
            zeilen.push_back({&s.steuerHaupt, s.steuerHaupt * 100.0 - s.hauptRabattiert * s.satz});
        if (s.neben != 0) zeilen.push_back({&s.steuerNeben, s.steuerNeben * 100.0 - s.neben * s.satz});
    }
    if (zeilen.empty()) return;
    // Lower: first the lines rounded up most; higher: first those rounded down most.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Steuerzeile& x, const Steuerzeile& y) {
        return steuerDifferenz < 0 ? x.verschoben > y.verschoben : x.verschoben < y.verschoben;
    });
    const Cent schritt = steuerDifferenz < 0 ? -1 : 1;
    for (std::size_t i = 0; steuerDifferenz != 0; i = (i + 1) % zeilen.size()) {
        *zeilen[i].betrag = euro(cent(*zeilen[i].betrag) + schritt);
        steuerDifferenz -= schritt;
    }
    Cent steuer = 0;
    for (const Satzbetraege& s : b.saetze) steuer += cent(s.steuerHaupt) + cent(s.steuerNeben);
    b.umsatzsteuer = euro(steuer);
    b.brutto = euro(cent(b.netto) + steuer);
}

}  // namespace

Belegbetraege BetraegeDerPositionen(const ZavevozSatz& d, const Satzliste<PositionSatz, 2000>& positionen,
                                    const std::array<double, 4>& mwstSaetze) {
    const std::optional<double> rabatt = d.rabatt.zahl();
    Belegbetraege b = BerechneBelegbetraege(positionen, mwstSaetze, rabatt.value_or(0), d.steuerbar.ja(),
                                            d.steuerbar.ja() && Anzeigemodus(d, positionen, mwstSaetze) == 1);
    // A discount that is a word: no amount of the positions is the document's.
    if (!rabatt) b.keineZahl = KeineZahlStelleVon(d.rabatt, QStringLiteral("rabatt"), QString());
    return b;
}

Belegbetraege BetraegeDesBelegs(const ZavevozSatz& d, const Satzliste<PositionSatz, 2000>& positionen,
                                const std::array<double, 4>& mwstSaetze) {
    Belegbetraege b = BetraegeDerPositionen(d, positionen, mwstSaetze);
    const std::optional<double> nettobetrag = d.nettobetrag.zahl(), bruttobetrag = d.bruttobetrag.zahl();
    if (b.gelistet > 0 && !b.keineZahl) {
        if (nettobetrag && bruttobetrag && !HatBruchteilDesCents(*nettobetrag) &&
            !HatBruchteilDesCents(*bruttobetrag))
            passeAnGespeicherteBetraege(b, d, *nettobetrag, *bruttobetrag, d.rabatt.zahl().value_or(0),
                                        positionen, mwstSaetze,
                                        d.steuerbar.ja() && Anzeigemodus(d, positionen, mwstSaetze) == 1);
        return b;
    }
    // A header without positions (an import, another program), or positions that hold a word where their
    // amounts need a number: the stored amounts are the only record; none when they are words too.
    Belegbetraege gespeichert;
    gespeichert.keineZahl = b.keineZahl;
    gespeichert.keinEinkauf = b.keinEinkauf;
    if (!nettobetrag || !bruttobetrag) {
        if (!gespeichert.keineZahl)
            gespeichert.keineZahl = KeineZahlStelleVon(
                nettobetrag ? d.bruttobetrag : d.nettobetrag,
                nettobetrag ? QStringLiteral("bruttobetrag") : QStringLiteral("nettobetrag"), QString());
        return gespeichert;
    }
    b = std::move(gespeichert);
    const double vorzeichen = d.art == Gutschrift ? -1.0 : 1.0;
    const Cent netto = cent(vorzeichen * *nettobetrag);
    const Cent brutto = cent(vorzeichen * *bruttobetrag);
    b.hauptNetto = b.zwischensumme = b.netto = euro(netto);
    b.brutto = euro(brutto);
    b.umsatzsteuer = euro(brutto - netto);
    return b;
}

Belegbetraege BetraegeDesArbeitsbelegs() {
    const Programmzustand& z = zustand();
    return BetraegeDesBelegs(z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg], z.Positionen, z.MwStSaetze);
}

bool IstBruttoanzeige(bool steuerbar) {
    return zustand().BruttoNetto == 1 && steuerbar;
}

qint16 Anzeigemodus(const ZavevozSatz& d, const Satzliste<PositionSatz, 2000>& positionen,
                    const std::array<double, 4>& mwstSaetze) {
    if ((d.bruttoanzeige == 0 || d.bruttoanzeige == 1) && !OhneZahlGelesen(d, &ZavevozSatz::bruttoanzeige))
        return d.bruttoanzeige;
    const qint16 einstellung = zustand().BruttoNetto == 1 ? 1 : 0;
    if (!d.steuerbar.ja()) return einstellung;
    // Totals or a discount that are words tell no mode.
    const std::optional<double> nettobetrag = d.nettobetrag.zahl(), bruttobetrag = d.bruttobetrag.zahl(),
                                rabatt = d.rabatt.zahl();
    if (!nettobetrag || !bruttobetrag || !rabatt) return einstellung;
    const double vorzeichen = d.art == Gutschrift ? -1.0 : 1.0;
    // The mode whose net and gross are both the stored ones: both modes can reckon the same gross total
    // while their nets differ by a cent (the VAT the gross lines hold rounds the other way), and then only
    // the net tells the mode the document was issued in. Failing that, the mode of the stored gross total
    // (another program rounded its net otherwise); net first.
    std::optional<qint16> nachBrutto;
    for (const qint16 modus : {qint16(0), qint16(1)}) {
        const Belegbetraege b = BerechneBelegbetraege(positionen, mwstSaetze, *rabatt, true, modus == 1);
        if (b.gelistet == 0 || b.keineZahl) return einstellung;
        if (cent(vorzeichen * b.brutto) != cent(*bruttobetrag)) continue;
        if (cent(vorzeichen * b.netto) == cent(*nettobetrag)) return modus;
        if (!nachBrutto) nachBrutto = modus;
    }
    return nachBrutto.value_or(einstellung);
}

qint16 AnzeigemodusDesArbeitsbelegs() {
    const Programmzustand& z = zustand();
    return Anzeigemodus(z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg], z.Positionen, z.MwStSaetze);
}

bool ZeigtArbeitsbelegBrutto() {
    const ZavevozSatz& d = zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    return d.steuerbar.ja() && AnzeigemodusDesArbeitsbelegs() == 1;
}

bool HatBruchteilDesCents(double betrag) {
    return std::abs(betrag * 100 - std::round(betrag * 100)) > 0.000001;
}

namespace {

// A total a payment is reckoned from: a word refuses naming it.
double zahlungsbetrag(const ZavevozSatz& d, const GespeicherteZahl& z, const QString& spalte) {
    return ZahlFuer(
        z, spalte, QStringLiteral("von Beleg ") + d.auftragsnummer,
        QStringLiteral("der offene Betrag wird nicht gerechnet (kein Zahlungscode, keine Zinsen)."));
}

}  // namespace

double OffenerBetrag(const ZavevozSatz& d) {
    return euro(cent(zahlungsbetrag(d, d.bruttobetrag, QStringLiteral("bruttobetrag"))) -
                cent(zahlungsbetrag(d, d.abschlag, QStringLiteral("abschlag"))));
}

double OffenerNettobetrag(const ZavevozSatz& d) {
    const Cent brutto = cent(zahlungsbetrag(d, d.bruttobetrag, QStringLiteral("bruttobetrag")));
    const Cent offen = brutto - cent(zahlungsbetrag(d, d.abschlag, QStringLiteral("abschlag")));
    if (brutto == 0) return euro(offen);
    return euro(ganz(double(cent(zahlungsbetrag(d, d.nettobetrag, QStringLiteral("nettobetrag")))) *
                     double(offen) / double(brutto)));
}

void SetzeBetraegeDesArbeitsbelegs() {
    ZavevozSatz& d = zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
    // The mode is settled before the amounts change what an old row's mode is told from.
    d.bruttoanzeige = AnzeigemodusDesArbeitsbelegs();
    const Belegbetraege b = BetraegeDesArbeitsbelegs();
    if (b.gelistet > 0) {
        UebernimmBelegbetraege(d, b);
        return;
    }
    // Stored totals stay as stored: to the cent, a word as the word.
    if (const std::optional<double> n = d.nettobetrag.zahl()) d.nettobetrag = RundeKaufmaennisch(*n, 2);
    if (const std::optional<double> n = d.bruttobetrag.zahl()) d.bruttobetrag = RundeKaufmaennisch(*n, 2);
}

void UebernimmBelegbetraege(ZavevozSatz& d, const Belegbetraege& b) {
    const double vorzeichen = d.art == Gutschrift ? -1.0 : 1.0;
    d.nettobetrag = vorzeichen * b.netto;
    d.bruttobetrag = vorzeichen * b.brutto;
    if (!b.keinEinkauf) d.erloes = vorzeichen * (b.zwischensumme - b.einkaufswert);
}
