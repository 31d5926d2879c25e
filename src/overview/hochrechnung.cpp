/*
 * Builds the year forecast shown beside the previous year. It returns what the caller does with
 * the box (leave it, hide it or fill it), the texts, and both bar lengths. The longer of the two
 * bars is the full length.
 */
#include "overview/hochrechnung.h"

#include <algorithm>
#include <cmath>

#include "core/zahlen.h"

namespace {

// value × (5055 ÷ bezug), rounded half to even, within 1 .. 5055.
int balken(double wert, double bezug) {
    // The negated test also catches 0, negative values and NaN.
    if (!(bezug > 0)) return 1;
    // For a forecast of 20000 against 40000, 20000 × 5055 ÷ 40000 = 2527.5, which nearbyint rounds
    // to 2528 (even).
    const double b = std::nearbyint(wert * (double(HochrechnungBalkenTwips) / bezug));
    if (!std::isfinite(b)) return 1;
    return int(std::clamp(b, 1.0, double(HochrechnungBalkenTwips)));
}

}  // namespace

Hochrechnung BerechneHochrechnung(double summeJahr, double summeVorjahr, int statistikJahr,
                                  bool aktuellesJahr, const QDate& heute) {
    Hochrechnung h;
    if (summeVorjahr == 0) return h;
    if (!aktuellesJahr) {
        h.schritt = Hochrechnung::Schritt::Verbergen;
        return h;
    }
    h.schritt = Hochrechnung::Schritt::Fuellen;
    // On 1 February, daysTo is 31, so 31000 so far gives 31000 ÷ 31 × 365 = 365000. On 1 January
    // daysTo is 0, which is taken as 1.
    h.tage = int(std::max<qint64>(1, QDate(statistikJahr, 1, 1).daysTo(heute)));
    h.prognose = summeJahr / h.tage * 365;
    h.vorjahr = QString::number(statistikJahr - 1);
    // This year comes from today's date, not from statistikJahr.
    h.jahr = QString::number(heute.year());
    h.vorjahressumme = FormatZahl(summeVorjahr, u"#,##0.00");
    h.prognosetext = FormatZahl(h.prognose, u"#,##0.00");
    if (summeVorjahr > h.prognose) {
        h.balkenVorjahr = HochrechnungBalkenTwips;
        h.balkenPrognose = balken(h.prognose, summeVorjahr);
    } else {
        h.balkenPrognose = HochrechnungBalkenTwips;
        h.balkenVorjahr = balken(summeVorjahr, h.prognose);
    }
    return h;
}
