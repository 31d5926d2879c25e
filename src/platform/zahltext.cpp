#include "platform/zahltext.h"

#include <QList>
#include <QString>

#include <charconv>
#include <cmath>
#include <string>

namespace zahltext {

namespace {

bool ziffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

std::optional<double> lies(const std::string& c) {
    double d = 0.0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), d);
    if (r.ec != std::errc() || r.ptr != c.data() + c.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

std::optional<double> Deutsch(QStringView text) {
    const QStringView t = text.trimmed();
    std::string c;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-') c += '-';
        ++i;
    }
    const qsizetype anfang = i;
    while (i < t.size() && (ziffer(t[i]) || t[i] == u'.' || t[i] == u',')) ++i;
    const QStringView zahl = t.sliced(anfang, i - anfang);
    const qsizetype komma = zahl.indexOf(u',');
    if (komma >= 0 && zahl.indexOf(u',', komma + 1) >= 0) return std::nullopt;
    QStringView ganz = komma < 0 ? zahl : zahl.first(komma);
    QStringView bruch = komma < 0 ? QStringView() : zahl.sliced(komma + 1);
    if (bruch.contains(u'.')) return std::nullopt;
    QString ganzeZiffern;
    if (ganz.contains(u'.')) {
        // "." between thousands: a first group of one to three digits that does not start with "0" ("0.125"
        // is 0,125), then groups of three.
        const QList<QStringView> gruppen = ganz.split(u'.');
        bool tausender = !gruppen[0].isEmpty() && gruppen[0].size() <= 3 && gruppen[0][0] != u'0';
        for (qsizetype g = 1; tausender && g < gruppen.size(); ++g) tausender = gruppen[g].size() == 3;
        if (tausender) {
            for (QStringView g : gruppen) ganzeZiffern += g;
        } else if (komma < 0 && gruppen.size() == 2) {
            // Any other single "." in a number without "," is its decimal point.
            ganzeZiffern = gruppen[0].toString();
            bruch = gruppen[1];
        } else {
            return std::nullopt;
        }
    } else {
        ganzeZiffern = ganz.toString();
    }
    if (ganzeZiffern.isEmpty() && bruch.isEmpty()) return std::nullopt;
    c += ganzeZiffern.isEmpty() ? std::string("0") : ganzeZiffern.toStdString();
    if (!bruch.isEmpty()) c += '.' + bruch.toString().toStdString();
    // Anything after the number (an exponent "1e3" included) makes it no typed number.
    if (i != t.size()) return std::nullopt;
    return lies(c);
}

}  // namespace zahltext
