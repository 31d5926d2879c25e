#include "register/tagesbericht.h"

#include <algorithm>

#include "core/datumzeit.h"

std::vector<Tagesberichtzeile> SummiereZahlungen(const std::vector<ZavevozSatz>& belege) {
    std::vector<Tagesberichtzeile> zeilen;
    for (const ZavevozSatz& b : belege) {
        auto zeile = std::find_if(zeilen.begin(), zeilen.end(),
                                  [&](const Tagesberichtzeile& z) { return z.zahlart == b.zahlart; });
        if (zeile == zeilen.end()) {
            zeilen.push_back({b.zahlart});
            zeile = zeilen.end() - 1;
        }
        ++zeile->anzahl;
        zeile->bruttobetrag += b.bruttobetrag;
        zeile->nettobetrag += b.nettobetrag;
    }
    return zeilen;
}

Tagesberichtzeile Tagesberichtsumme(const std::vector<Tagesberichtzeile>& zeilen) {
    Tagesberichtzeile summe;
    for (const Tagesberichtzeile& z : zeilen) {
        summe.anzahl += z.anzahl;
        summe.bruttobetrag += z.bruttobetrag;
        summe.nettobetrag += z.nettobetrag;
    }
    return summe;
}

QString Zahlartbezeichnung(const QString& zahlart) {
    return zahlart.isEmpty() ? QStringLiteral("(ohne Zahlart)") : zahlart;
}

QString Berichtszeitraum(const QDate& tag, bool monat) {
    return monat ? MonatLang(tag) : DatumLang(tag);
}
