#pragma once
// The year forecast of the company overview (box Frame4, Hochrechnungsfunktion): the shown year's total so
// far, extrapolated over the days elapsed since 1 January, beside the previous year's total, each with a bar;
// the longer bar is 5055 twips.

#include <QDate>
#include <QString>

inline constexpr int HochrechnungBalkenTwips = 5055;

struct Hochrechnung {
    enum class Schritt {
        Nichts,     // the previous year has no total: the box keeps content and visibility
        Verbergen,  // a past year is shown: the box is hidden
        Fuellen,    // the box gets the figures below (its visibility stays)
    };
    Schritt schritt = Schritt::Nichts;
    int tage = 0;            // whole days from 1 January to today, at least 1
    double prognose = 0;     // total so far ÷ tage × 365
    QString vorjahr;         // Label14
    QString jahr;            // Label15: the current calendar year
    QString vorjahressumme;  // Label18
    QString prognosetext;    // Label19
    int balkenVorjahr = 0;   // Shape11, twips
    int balkenPrognose = 0;  // Shape12, twips
};

// summeJahr and summeVorjahr: Jahressummen 1 and 2 of the run; aktuellesJahr: whether the shown year is the
// current one. A bar is rounded half to even and at least 1 twip; where a total is negative or the forecast
// is not above 0, the bar it would be divided by is taken as the least one.
Hochrechnung BerechneHochrechnung(double summeJahr, double summeVorjahr, int statistikJahr,
                                  bool aktuellesJahr, const QDate& heute);
