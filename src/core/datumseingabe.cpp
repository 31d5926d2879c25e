#include "core/datumseingabe.h"

#include <QRegularExpression>

#include "core/datumzeit.h"
#include "core/wertgrenzen.h"

namespace {

// The date the text writes, whatever its year (a fifth digit of the year included), or nothing.
std::optional<QDate> geschriebenesDatum(QStringView text, int jahr) {
    const QString t = text.trimmed().toString();
    static const QRegularExpression deutsch(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4}|\\d{5})?$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4,5})-(\\d{1,2})-(\\d{1,2})$"));
    int j = 0, m = 0, d = 0;
    if (const QRegularExpressionMatch treffer = deutsch.match(t); treffer.hasMatch()) {
        d = treffer.captured(1).toInt();
        m = treffer.captured(2).toInt();
        const QString y = treffer.captured(3);
        j = y.isEmpty() ? jahr : y.size() == 2 ? 2000 + y.toInt() : y.toInt();
    } else if (const QRegularExpressionMatch treffer = iso.match(t); treffer.hasMatch()) {
        j = treffer.captured(1).toInt();
        m = treffer.captured(2).toInt();
        d = treffer.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    if (j < 1 || !QDate::isValid(j, m, d)) return std::nullopt;
    return QDate(j, m, d);
}

}  // namespace

std::optional<QDate> DeutschesDatum(QStringView text, int jahr) {
    const std::optional<QDate> d = geschriebenesDatum(text, jahr);
    // The first date a record holds after the zero date (30.12.1899 is "no date") to the last one its four
    // digits of a year hold.
    if (!d || !DatumInGrenzen(*d)) return std::nullopt;
    return d;
}

QString KeinGueltigesDatum(const QString& feld, const QString& text) {
    // A date that exists but lies beyond the bound is named with what the box takes.
    if (geschriebenesDatum(text, DatumZeit::heute().datum().year()))
        return Datumsgrenzmeldung(feld, text.trimmed());
    return QStringLiteral(
               "Im Feld „%1“ steht kein gültiges Datum: „%2“. Ein Datum wird als Tag.Monat.Jahr eingegeben, "
               "zum Beispiel 01.01.2027.")
        .arg(feld, text);
}
