/*
 * Reads and checks the typed tier thresholds and prices of an article's price grid, converts
 * between net and gross prices, and computes the markup line with its bar width and colour.
 */
#include "masterdata/staffelpreise.h"

#include <algorithm>
#include <cmath>

#include "core/exaktebetraege.h"
#include "core/module1.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"

namespace staffel {

std::optional<qint16> Staffelmenge(QStringView eingabe) {
    // Whole pieces: "2,5" is no tier quantity, never rounded to another.
    const auto zahl = ZahlImBereich(eingabe, Ganzzahlbereich(MindestStaffelmenge, HoechsteStaffelmenge));
    if (!zahl) return std::nullopt;
    return qint16(*zahl);
}

std::optional<QString> Staffelmengentext(QStringView t1, QStringView t2, QStringView t3) {
    QString text;
    for (QStringView t : {t1, t2, t3}) {
        const auto m = Staffelmenge(t);
        if (!m) return std::nullopt;
        // Each threshold takes six digits, so 5 gives "000005" and 32767 gives "032767", and three
        // thresholds always make an 18-character text.
        text += FormatZahl(*m, u"00000#");
    }
    return text;
}

std::optional<double> Preis(QStringView text) {
    const auto zahl = DeutscheZahl(text);
    if (!zahl || !std::isfinite(*zahl)) return std::nullopt;
    return zahl;
}

QString Brutto(double netto, double steuersatz) {
    return FormatZahl(Bruttoeinzelpreis(netto, steuersatz, 3), u"#0.000");
}

double Nettowert(double brutto, double steuersatz) {
    // Converted once, as the price boxes of the documents convert a gross price: the documents' gross unit
    // price of the net stored is the gross typed.
    return NettopreisZumBruttopreis(brutto, steuersatz).value_or(0.0);
}

QString Netto(double brutto, double steuersatz) {
    return FormatZahl(Nettowert(brutto, steuersatz), u"#0.000");
}

Aufschlag BerechneAufschlag(double ek, double vk) {
    static const QColor gruen(128, 255, 128);
    static const QColor rot(255, 0, 0);
    // A zero, negative or NaN price on either side gives the hint with a bar of width 0.
    if (!(ek > 0 && vk > 0)) return {QStringLiteral("Bitte EK und VK eingeben!"), 0, gruen};
    // With ek 80 and vk 100: 100 × 1.25 = 125, rounded 125, minus 100 gives a 25 % markup and a
    // green bar of lround(501.25) = 501 twips. With ek 100 and vk 80, the markup is -20 and the
    // bar is red at 401 twips. Since vk > 0 keeps a loss above -100 %, the red bar stays below
    // 2005 twips, while a gain bar is capped at 300 % (6015 twips).
    const double m = RundeKaufmaennisch(vk * (100 / ek), 0) - 100;
    const QString differenz = FormatZahl(vk - ek, u"#0.000");
    if (m < 0)
        return {QStringLiteral("Aufschlag: ") + ZahlAlsText(m) + QStringLiteral(" %    -    Verlust: ") +
                    differenz,
                int(std::lround(-m * 20.05)), rot};
    return {QStringLiteral("Aufschlag: ") + ZahlAlsText(m) + QStringLiteral(" %    -    Erlös: ") + differenz,
            int(std::lround(std::min(m, 300.0) * 20.05)), gruen};
}

}  // namespace staffel
