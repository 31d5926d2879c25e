#pragma once
// Quantity tiers and the markup of the article's price grid. The tier text itself and its reading are in
// core/staffelmengen.h (the order editor reads it too).

#include <QColor>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>

#include "core/staffelmengen.h"

namespace staffel {

// A threshold as typed in its box: a whole number from 1 to 32767 (a fraction is none).
std::optional<qint16> Staffelmenge(QStringView eingabe);
// The tier text of three typed thresholds; nothing when one of them is no valid threshold.
std::optional<QString> Staffelmengentext(QStringView t1, QStringView t2, QStringView t3);

// A price as a box holds it: German number text (thousands "." allowed); nothing when it is not a number.
std::optional<double> Preis(QStringView text);
// Gross of a net price and net of a gross price at the VAT rate in percent, formatted "#0.000".
QString Brutto(double netto, double steuersatz);
QString Netto(double brutto, double steuersatz);
// The net of a gross price with all its digits: the one whose gross unit price, as the documents reckon it
// (Bruttoeinzelpreis), is the gross typed, so it reproduces the gross at any quantity; 0 at a rate of -100 %.
double Nettowert(double brutto, double steuersatz);

// The markup line of purchase price ek and customer base price vk.
struct Aufschlag {
    QString text;         // Label14
    int balkenTwips = 0;  // width of the bar Shape3
    QColor farbe;         // red for a loss, light green otherwise
};
Aufschlag BerechneAufschlag(double ek, double vk);

}  // namespace staffel
