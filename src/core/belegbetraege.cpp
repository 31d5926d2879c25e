#include "core/belegbetraege.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/aufzaehlungen.h"
#include "core/exaktebetraege.h"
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

double euro(Cent c) {
    return double(c) / 100.0;
}

// a × b / c rounded half away from zero, exactly: the product is kept in 128 bits (two halves), so a share of
// a discount, a VAT or a percentage is rounded once from whole cents, never from a product a double cannot
// hold. c is not 0 (else 0); a quotient beyond any amount of a document is capped.
Cent teileGerundet(Cent a, Cent b, Cent c) {
    if (a == 0 || b == 0 || c == 0) return 0;
    const bool negativ = ((a < 0) != (b < 0)) != (c < 0);
    const auto betrag = [](Cent x) { return x < 0 ? quint64(0) - quint64(x) : quint64(x); };
    const quint64 x = betrag(a), y = betrag(b), n = betrag(c);
    // The product in two 64-bit halves from four 32-bit partial products.
    const quint64 xl = x & 0xFFFFFFFFu, xh = x >> 32, yl = y & 0xFFFFFFFFu, yh = y >> 32;
    const quint64 ll = xl * yl, lh = xl * yh, hl = xh * yl, hh = xh * yh;
    const quint64 mitte = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    const quint64 unten = (mitte << 32) | (ll & 0xFFFFFFFFu);
    const quint64 oben = hh + (lh >> 32) + (hl >> 32) + (mitte >> 32);
    // Long division, one bit at a time; the remainder stays below n < 2^63.
    quint64 quotient = 0, rest = 0;
    bool zuGross = false;
    for (int i = 127; i >= 0; --i) {
        const quint64 bit = i >= 64 ? (oben >> (i - 64)) & 1u : (unten >> i) & 1u;
        rest = (rest << 1) | bit;
        const bool eins = rest >= n;
        if (eins) rest -= n;
        if (i >= 63 && eins) zuGross = true;
        if (i < 64) quotient = (quotient << 1) | (eins ? 1u : 0u);
    }
    if (rest >= n - rest) ++quotient;  // half a unit or more: away from zero
    // As far as any sum of a document reaches (2000 lines of the cap, their VAT and the discount), so that
    // adding the results never wraps.
    constexpr quint64 grenze = quint64(8 * Kappung * 2000);
    if (zuGross || quotient > grenze) quotient = grenze;
    return negativ ? -Cent(quotient) : Cent(quotient);
}

// A decimal number as the whole number z and the power of ten s with number = z / 10^s (s 0..16): the
// shortest decimal that reads back as the double, so a percentage typed as 15,5 is 155 / 10, exactly.
std::pair<Cent, Cent> alsDezimalbruch(double zahl) {
    if (!std::isfinite(zahl) || zahl == 0) return {0, 1};
    char puffer[64];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, std::fabs(zahl), std::chars_format::scientific);
    if (fehler != std::errc()) return {0, 1};
    const std::string text(puffer, ende);  // "d.ddde+XX"
    const std::size_t e = text.find('e');
    std::string ziffern = text.substr(0, e);
    ziffern.erase(std::remove(ziffern.begin(), ziffern.end(), '.'), ziffern.end());
    int stellen = int(ziffern.size()) - 1 - std::atoi(text.c_str() + e + 1);
    // More than 16 decimals: the digits beyond are rounded away (no amount reaches them).
    while (stellen > 16 && !ziffern.empty()) {
        const bool auf = ziffern.back() >= '5';
        ziffern.pop_back();
        --stellen;
        if (auf) {
            std::size_t i = ziffern.size();
            while (i > 0 && ziffern[i - 1] == '9') ziffern[--i] = '0';
            if (i == 0)
                ziffern.insert(ziffern.begin(), '1');
            else
                ++ziffern[i - 1];
        }
    }
    if (ziffern.empty() || ziffern.size() > 18) return {0, 1};
    Cent z = std::stoll(ziffern);
    for (; stellen < 0; ++stellen) {
        if (z > std::numeric_limits<Cent>::max() / 10) return {0, 1};
        z *= 10;
    }
    Cent nenner = 1;
    for (int i = 0; i < stellen; ++i) nenner *= 10;
    return {zahl < 0 ? -z : z, nenner};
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

// The VAT of a net amount at a rate (its key: the rate in hundredths of a percent), to the cent.
Cent steuerAufNetto(Cent netto, qint64 schluessel) {
    return teileGerundet(netto, schluessel, 10000);
}

// The VAT a gross amount holds at a rate, to the cent.
Cent steuerAusBrutto(Cent brutto, qint64 schluessel) {
    return 10000 + schluessel == 0 ? 0 : teileGerundet(brutto, schluessel, 10000 + schluessel);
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

// The line total in cents, exact before its one rounding (core/exaktebetraege.h); a secondary service its
// price once.
Cent zeilencent(const PositionSatz& p, const Positionszahlen& z) {
    return ZeilenbetragInCent(z.preis, p.art == Nebenleistung ? 1.0 : z.menge);
}
// The gross line total: the gross unit price × the quantity, in cents.
Cent bruttozeilencent(const PositionSatz& p, const Positionszahlen& z) {
    return BruttozeilenbetragInCent(z.preis, p.art == Nebenleistung ? 1.0 : z.menge, z.steuer);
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
    return euro(zeilencent(p, *z));
}

std::optional<double> Bruttopositionsbetrag(const PositionSatz& p) {
    const std::optional<Positionszahlen> z = zahlen(p);
    if (!z) return std::nullopt;
    return euro(bruttozeilencent(p, *z));
}

std::optional<KeineZahlStelle> KeineZahlDerPosition(const PositionSatz& p) {
    for (const auto& [name, feld] :
         {std::pair(u"menge", &PositionSatz::menge), std::pair(u"preis", &PositionSatz::preis),
          std::pair(u"steuer", &PositionSatz::steuer)})
        if (auto stelle = KeineZahlStelleVon(p.*feld, QString::fromUtf16(name), vonPosition(p)))
            return stelle;
    return std::nullopt;
}

std::optional<double> Einkaufsbetrag(const PositionSatz& p) {
    const std::optional<double> einkaufspreis = p.einkaufspreis.zahl(), menge = p.menge.zahl();
    if (!einkaufspreis || !menge) return std::nullopt;
    return euro(ZeilenbetragInCent(*einkaufspreis, *menge));
}

double AufDenCent(double betrag) {
    return euro(cent(betrag));
}

double Prozentbetrag(double betrag, double prozent) {
    const auto [zaehler, nenner] = alsDezimalbruch(prozent);
    return euro(teileGerundet(cent(betrag), zaehler, nenner * 100));
}

void Centsumme::zaehle(double betrag) {
    cent_ += cent(betrag);
}

double Centsumme::wert() const {
    return euro(cent_);
}

bool PositionInGrenzen(const PositionSatz& p) {
    const std::optional<Positionszahlen> z = zahlen(p);
    if (!z) return true;
    return BetragInGrenzen(euro(zeilencent(p, *z))) && BetragInGrenzen(euro(bruttozeilencent(p, *z)));
}

double Grenzpositionsbetrag(const PositionSatz& p) {
    const std::optional<Positionszahlen> z = zahlen(p);
    if (!z) return 0;
    const bool netto = !BetragInGrenzen(euro(zeilencent(p, *z)));
    const Cent c = netto ? zeilencent(p, *z) : bruttozeilencent(p, *z);
    // Beyond what a line is counted with: the unrounded product tells how far.
    if (std::llabs(c) >= HoechsteCentzahl) return netto ? rohbetrag(p, *z) : bruttoroh(p, *z);
    return euro(c);
}

bool BetraegeInGrenzen(const Belegbetraege& b) {
    for (const double betrag : {b.zeilensumme, b.hauptNetto + b.nebenNetto, b.hauptNetto, b.nebenNetto,
                                b.rabatt, b.zwischensumme, b.netto, b.umsatzsteuer, b.brutto})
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

    Cent einkauf = 0;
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
        (p.art == Nebenleistung ? g->neben : g->haupt) += zeilencent(p, *z);
        (p.art == Nebenleistung ? g->bruttoNeben : g->bruttoHaupt) += bruttozeilencent(p, *z);
        if (const std::optional<double> ek = Einkaufsbetrag(p))
            einkauf += cent(*ek);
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
            g.haupt = g.bruttoHaupt - steuerAusBrutto(g.bruttoHaupt, g.schluessel);
            g.neben = g.bruttoNeben - steuerAusBrutto(g.bruttoNeben, g.schluessel);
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
        if (r != 0 && g.haupt != 0) anteil = teileGerundet(r, g.haupt, haupt);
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
            // The VAT the gross lines hold, less the part of it that goes with the discount's share of the
            // net: a discount of the whole net takes all of it, so nothing is left of a rate taken off whole.
            const Cent steuerDerZeilen = g.bruttoHaupt - g.haupt;
            const Cent sh =
                g.haupt == 0
                    ? steuerDerZeilen
                    : steuerDerZeilen - teileGerundet(steuerDerZeilen, g.haupt - g.hauptRabattiert, g.haupt);
            const Cent sn = g.bruttoNeben - g.neben;
            a.steuerHaupt = euro(sh);
            a.steuerNeben = euro(sn);
            steuer += sh + sn;
        } else if (steuerbar) {
            const Cent sh = steuerAufNetto(g.hauptRabattiert, g.schluessel);
            const Cent sn = steuerAufNetto(g.neben, g.schluessel);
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
    Cent zeilen = 0;
    for (const Gruppe& g : gruppen) zeilen += brutto ? g.bruttoHaupt + g.bruttoNeben : g.haupt + g.neben;
    b.zeilensumme = euro(zeilen);
    b.einkaufswert = euro(einkauf);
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
    b.hauptNetto = b.zwischensumme = b.netto = b.zeilensumme = euro(netto);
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
    // (another program rounded its net otherwise). Where both modes reckon the stored totals (a cent that
    // moved between main and secondary services), the stored revenue tells the main services' net (with the
    // purchase lines each to the cent, or summed whole as earlier versions did); failing that, the setting,
    // as for a row without totals.
    const std::optional<double> erloesbetrag = d.erloes.zahl();
    double einkaufRoh = 0;
    const int belegt = std::min(positionen.belegt() - 1, positionen.obergrenze);
    for (int i = 1; i <= belegt; ++i) {
        const PositionSatz& p = positionen[i];
        if (!IstGezaehltePosition(p)) continue;
        const std::optional<double> einkaufspreis = p.einkaufspreis.zahl(), menge = p.menge.zahl();
        if (einkaufspreis && menge) einkaufRoh += *einkaufspreis * *menge;
    }
    bool beide[2] = {false, false}, brutto[2] = {false, false}, erloes[2] = {false, false};
    for (const qint16 modus : {qint16(0), qint16(1)}) {
        const Belegbetraege b = BerechneBelegbetraege(positionen, mwstSaetze, *rabatt, true, modus == 1);
        if (b.gelistet == 0 || b.keineZahl) return einstellung;
        if (cent(vorzeichen * b.brutto) != cent(*bruttobetrag)) continue;
        brutto[modus] = true;
        beide[modus] = cent(vorzeichen * b.netto) == cent(*nettobetrag);
        erloes[modus] = beide[modus] && erloesbetrag && !b.keinEinkauf &&
                        (cent(vorzeichen * (b.zwischensumme - b.einkaufswert)) == cent(*erloesbetrag) ||
                         cent(vorzeichen * (b.zwischensumme - einkaufRoh)) == cent(*erloesbetrag));
    }
    for (const bool* passt : {beide, erloes, brutto})
        if (passt[0] != passt[1]) return passt[0] ? 0 : 1;
    return einstellung;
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
    return euro(
        teileGerundet(cent(zahlungsbetrag(d, d.nettobetrag, QStringLiteral("nettobetrag"))), offen, brutto));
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
