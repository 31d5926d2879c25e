#pragma once
// Rules of the web panel as plain functions: whether the web buttons open the embedded panel, which typed
// addresses the address box keeps, and how the progress bar follows the browser's progress events.

#include <QString>
#include <QStringList>

// The setting "Embedded": its leading number is 1 (missing, "0" or a text that is no number: no).
bool IstEingebettet(const QString& einstellung);

// Whether a typed address joins the address box's list: no entry (nor the empty text after the last one)
// agrees with it in the first 25 characters. An empty address is never added.
bool GehoertInAdressliste(const QString& adresse, const QStringList& eintraege);

// The progress bar's maximum and value after a progress event (p of m).
struct Fortschrittsstand {
    int maximum = 0;
    int wert = 0;
};
Fortschrittsstand NaechsterFortschritt(Fortschrittsstand stand, int p, int m);
