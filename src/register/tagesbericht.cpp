#include "register/tagesbericht.h"

#include <algorithm>
#include <cmath>

#include "core/datumzeit.h"
#include "core/module1.h"

namespace {

// An amount in whole cents, rounded as it was billed.
qint64 cent(double betrag) {
    return std::llround(RundeKaufmaennisch(betrag, 2) * 100);
}

double euro(qint64 cent) {
    return double(cent) / 100;
}

}  // namespace

std::vector<Tagesberichtzeile> SummiereZahlungen(const std::vector<ZavevozSatz>& belege) {
    struct Summe {
        QString zahlart;
        int anzahl = 0;
        qint64 brutto = 0, netto = 0;
    };
    std::vector<Summe> summen;
    for (const ZavevozSatz& b : belege) {
        auto s = std::find_if(summen.begin(), summen.end(),
                              [&](const Summe& x) { return x.zahlart == b.zahlart; });
        if (s == summen.end()) {
            summen.push_back({b.zahlart});
            s = summen.end() - 1;
        }
        ++s->anzahl;
        s->brutto += cent(b.bruttobetrag);
        s->netto += cent(b.nettobetrag);
    }
    std::vector<Tagesberichtzeile> zeilen;
    zeilen.reserve(summen.size());
    for (const Summe& s : summen) zeilen.push_back({s.zahlart, s.anzahl, euro(s.brutto), euro(s.netto)});
    return zeilen;
}

Tagesberichtzeile Tagesberichtsumme(const std::vector<Tagesberichtzeile>& zeilen) {
    Tagesberichtzeile summe;
    qint64 brutto = 0, netto = 0;
    for (const Tagesberichtzeile& z : zeilen) {
        summe.anzahl += z.anzahl;
        brutto += cent(z.bruttobetrag);
        netto += cent(z.nettobetrag);
    }
    summe.bruttobetrag = euro(brutto);
    summe.nettobetrag = euro(netto);
    return summe;
}

QString Zahlartbezeichnung(const QString& zahlart) {
    return zahlart.isEmpty() ? QStringLiteral("(ohne Zahlart)") : zahlart;
}

QString Berichtszeitraum(const QDate& tag, bool monat) {
    return monat ? MonatLang(tag) : DatumLang(tag);
}
