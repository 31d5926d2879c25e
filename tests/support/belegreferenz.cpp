/*
 * Reckons a document's totals in whole numbers: `geteilt` does every rounded division on an exact
 * 128-bit product, and `referenz` sums net and gross line totals per VAT rate. It then derives
 * nets from gross sums in gross display, spreads the discount over the rates and forms the VAT
 * lines. `prozentVon` and `nettoanteile` reuse `geteilt`; `text` renders a `Zeilen` for failure
 * messages.
 */
#include "support/belegreferenz.h"

#include <cstdlib>

namespace belegreferenz {

qint64 geteilt(qint64 a, qint64 b, qint64 nenner) {
    // Products of two amounts (a discount times a net) are kept whole in 128 bits.
    __int128 z = __int128(a) * b;
    __int128 n = nenner;
    // The sign moves into the numerator so the half test compares against a positive divisor.
    if (n < 0) {
        z = -z;
        n = -n;
    }
    const __int128 q = z / n;
    const __int128 r = z % n;
    // Division truncates toward zero and `r` takes the sign of `z`; 5/2 gives q 2, r 1, and 2·1 ≥
    // 2 gives 3; −5/2 gives −3.
    if (2 * (r < 0 ? -r : r) >= n) return qint64(q + (z < 0 ? -1 : 1));
    return qint64(q);
}

Zeilen referenz(const std::vector<Eingabe>& eingaben, qint64 rabatt, bool steuerbar, bool bruttoanzeige) {
    struct Satz {
        qint64 haupt = 0, neben = 0, bruttoHaupt = 0, bruttoNeben = 0, anteil = 0;
    };
    std::map<int, Satz> saetze;  // rising rates
    Zeilen z;
    const bool brutto = bruttoanzeige && steuerbar;
    for (const Eingabe& e : eingaben) {
        // A quantity of 1000 is 1, so a secondary service counts its price once.
        const qint64 menge = e.neben ? 1000 : e.menge;
        Satz& s = saetze[e.satz];
        // A gross price typed: the gross line is that price × quantity, the net one the exact net price's.
        const qint64 netto = e.brutto ? geteilt(e.preis * 100, menge, (100 + e.satz) * 100'000)
                                      : geteilt(e.preis, menge, 100'000);
        // Net price 100000 (10 €), quantity 1000, rate 20: 100000·120·1000 / 10'000'000 = 1200
        // cents.
        const qint64 bruttozeile = e.brutto ? geteilt(e.preis, menge, 100'000)
                                            : geteilt(e.preis * (100 + e.satz), menge, 10'000'000);
        (e.neben ? s.neben : s.haupt) += netto;
        (e.neben ? s.bruttoNeben : s.bruttoHaupt) += bruttozeile;
        z.zeilen += brutto ? bruttozeile : netto;
        z.einkauf += geteilt(e.einkauf, e.menge, 100'000);
    }
    if (brutto)
        for (auto& [satz, s] : saetze) {
            // Gross 1200 at 20 %: 1200 − round(1200·20/120) = 1000.
            s.haupt = s.bruttoHaupt - geteilt(s.bruttoHaupt, satz, 100 + satz);
            s.neben = s.bruttoNeben - geteilt(s.bruttoNeben, satz, 100 + satz);
        }
    for (const auto& [satz, s] : saetze) {
        z.haupt += s.haupt;
        z.neben += s.neben;
    }
    // No main-service net leaves nothing to take the discount off.
    z.rabatt = z.haupt == 0 ? 0 : rabatt;
    qint64 verteilt = 0;
    Satz* groesste = nullptr;
    for (auto& [satz, s] : saetze) {
        if (s.haupt == 0) continue;
        s.anteil = geteilt(z.rabatt, s.haupt, z.haupt);
        verteilt += s.anteil;
        // The map runs by rising rate and the test is strict, so among equal nets the lowest rate
        // stays largest.
        if (!groesste || std::llabs(s.haupt) > std::llabs(groesste->haupt)) groesste = &s;
    }
    // The rounding remainder goes to the largest net so the shares add up to the discount: 100
    // over nets 1, 1, 1 gives 33 each, and the first gets 34.
    if (groesste) groesste->anteil += z.rabatt - verteilt;
    z.netto = z.haupt - z.rabatt + z.neben;
    z.brutto = z.netto;
    if (!steuerbar) return z;
    for (const auto& [satz, s] : saetze) {
        const qint64 basis = s.haupt - s.anteil;
        const qint64 zeilensteuer = s.bruttoHaupt - s.haupt;
        const qint64 steuerHaupt = !brutto        ? geteilt(basis, satz, 100)
                                   : s.haupt == 0 ? zeilensteuer
                                                  : zeilensteuer - geteilt(zeilensteuer, s.anteil, s.haupt);
        const qint64 steuerNeben = brutto ? s.bruttoNeben - s.neben : geteilt(s.neben, satz, 100);
        // Only rates with a nonzero base get a VAT line.
        if (basis != 0) z.steuer[{false, satz}] = {basis, steuerHaupt};
        if (s.neben != 0) z.steuer[{true, satz}] = {s.neben, steuerNeben};
        z.brutto += steuerHaupt + steuerNeben;
    }
    return z;
}

qint64 prozentVon(qint64 cent, qint64 zaehler, qint64 nenner) {
    return geteilt(cent, zaehler, nenner * 100);
}

std::vector<qint64> nettoanteile(const std::vector<qint64>& zahlungen, qint64 brutto, qint64 netto) {
    std::vector<qint64> anteile;
    qint64 bezahlt = 0, bisher = 0;
    for (const qint64 z : zahlungen) {
        bezahlt += z;
        // Gross 1200, net 1000, payments 600 and 600: cumulative shares 500 and 1000 give parts
        // 500 and 500.
        const qint64 bis = brutto == 0 ? bezahlt : geteilt(netto, bezahlt, brutto);
        anteile.push_back(bis - bisher);
        bisher = bis;
    }
    return anteile;
}

std::string text(const Zeilen& z) {
    std::string t = "haupt " + std::to_string(z.haupt) + " rabatt " + std::to_string(z.rabatt) + " neben " +
                    std::to_string(z.neben) + " netto " + std::to_string(z.netto) + " brutto " +
                    std::to_string(z.brutto);
    // Each VAT line reads " H20:base/vat" for a main service, " N…" for a secondary one.
    for (const auto& [k, w] : z.steuer)
        t += std::string(std::get<0>(k) ? " N" : " H") + std::to_string(std::get<1>(k)) + ":" +
             std::to_string(w.first) + "/" + std::to_string(w.second);
    return t;
}

}  // namespace belegreferenz
