#pragma once
// Quantity tiers and the markup of the article's price grid.
//
// The three tier thresholds are stored in `infotext1` of the article: three whole numbers of six digits,
// zero-filled, without separators ("000005000010000020" = from 5, 10 and 20 pieces). A text that is not
// exactly that (other length, other characters, a threshold beyond 32767) counts as missing and is replaced
// by the default when it is read.

#include <QColor>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>

namespace staffel {

inline const QString StandardStaffelmengen = QStringLiteral("000005000010000020");
inline constexpr qint16 MindestStaffelmenge = 1;
inline constexpr qint16 HoechsteStaffelmenge = 32767;

// The thresholds of a tier text; a malformed text is first replaced by the default (in the variable).
std::array<qint16, 3> LiesStaffelmengen(QString& infotext1);
// A threshold as typed in its box: a number that rounds to a whole number from 1 to 32767.
std::optional<qint16> Staffelmenge(QStringView eingabe);
// The tier text of three typed thresholds; nothing when one of them is no valid threshold.
std::optional<QString> Staffelmengentext(QStringView t1, QStringView t2, QStringView t3);

// A price as a box holds it: German number text (thousands "." allowed); nothing when it is not a number.
std::optional<double> Preis(QStringView text);
// Gross of a net price and net of a gross price at the VAT rate in percent, formatted "#0.000".
QString Brutto(double netto, double steuersatz);
QString Netto(double brutto, double steuersatz);

// The markup line of purchase price ek and customer base price vk.
struct Aufschlag {
    QString text;         // Label14
    int balkenTwips = 0;  // width of the bar Shape3
    QColor farbe;         // red for a loss, light green otherwise
};
Aufschlag BerechneAufschlag(double ek, double vk);

}  // namespace staffel
