/*
 * Three rules of the web panel as plain functions: whether the setting turns on the embedded
 * panel, whether a typed address is new to the address list, and how the progress bar advances.
 */
#include "mainwindow/webbereich.h"

#include "core/zahlen.h"
#include "platform/textschnitt.h"

bool IstEingebettet(const QString& einstellung) {
    return ZahlAusText(einstellung) == 1;
}

bool GehoertInAdressliste(const QString& adresse, const QStringList& eintraege) {
    const QString anfang = SchneideText(adresse, 25);
    if (anfang.isEmpty()) return false;
    for (const QString& e : eintraege)
        if (SchneideText(e, 25) == anfang) return false;
    return true;
}

Fortschrittsstand NaechsterFortschritt(Fortschrittsstand s, int p, int m) {
    if (m >= 1) s.maximum = m;
    if (p > m) s.maximum = p;
    if (p > 0) s.wert = p;
    // A finished event (p equal to m) sets the value to 1 after the steps above; for p = 0, m = 0
    // the maximum stays as it was and the value becomes 1.
    if (p == m) s.wert = 1;
    return s;
}
