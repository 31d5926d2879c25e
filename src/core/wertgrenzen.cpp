/*
 * Implements the amount and date bounds and the German messages that state them, with amounts
 * formatted by FormatZahl and dates by Grenzdatumstext.
 */
#include "core/wertgrenzen.h"

#include <cmath>

#include "core/module1.h"
#include "core/zahlen.h"

bool BetragInGrenzen(double betrag) {
    // The bound is tested on the amount rounded to two places by RundeKaufmaennisch, not on the
    // raw double; NaN and infinities fail before that.
    return std::isfinite(betrag) && std::abs(RundeKaufmaennisch(betrag, 2)) <= HoechsterBetrag;
}

QString Betragsgrenzentext() {
    return QStringLiteral("Beträge von %1 bis %2")
        .arg(FormatZahl(-HoechsterBetrag, u"#,##0.00"), FormatZahl(HoechsterBetrag, u"#,##0.00"));
}

QString Betragsgrenzmeldung(const QString& feld, double betrag) {
    // An amount of 1e18 or more, or one that is not finite, is shown as "mehr als 999.999.999,99"
    // whatever its sign, instead of a long run of digits.
    const QString wert = std::isfinite(betrag) && std::abs(betrag) < 1e18
                             ? FormatZahl(RundeKaufmaennisch(betrag, 2), u"#,##0.00")
                             : QStringLiteral("mehr als %1").arg(FormatZahl(HoechsterBetrag, u"#,##0.00"));
    return QStringLiteral("Im Feld „%1“ ergäbe sich „%2“. Das Feld nimmt %3.")
        .arg(feld, wert, Betragsgrenzentext());
}

QDate FruehestesDatum() {
    return QDate(1900, 1, 1);
}

QDate SpaetestesDatum() {
    return QDate(9999, 12, 31);
}

bool DatumInGrenzen(const QDate& datum) {
    return datum.isValid() && datum >= FruehestesDatum() && datum <= SpaetestesDatum();
}

QString Datumsgrenzentext() {
    return QStringLiteral("Daten vom %1 bis %2")
        .arg(Grenzdatumstext(FruehestesDatum()), Grenzdatumstext(SpaetestesDatum()));
}

QString Grenzdatumstext(const QDate& datum) {
    // Each part is zero-padded to a minimum width only, so a year past 9999 keeps all its digits:
    // 30.01.10000.
    return QStringLiteral("%1.%2.%3")
        .arg(datum.day(), 2, 10, QLatin1Char('0'))
        .arg(datum.month(), 2, 10, QLatin1Char('0'))
        .arg(datum.year(), 4, 10, QLatin1Char('0'));
}

QString Datumsgrenzmeldung(const QString& feld, const QString& text) {
    return QStringLiteral("Im Feld „%1“ steht „%2“. Das Feld nimmt %3.").arg(feld, text, Datumsgrenzentext());
}

QString Datumsgrenzmeldung(const QString& feld, const QDate& datum) {
    return QStringLiteral("Im Feld „%1“ ergäbe sich der %2. Das Feld nimmt %3.")
        .arg(feld, Grenzdatumstext(datum), Datumsgrenzentext());
}
