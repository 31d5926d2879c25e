#pragma once
// Document numbering: the number ranges of the global settings file ("Zavevoz_Global.mdb", table
// `nummernkreise`). A number is always drawn against the file, in one write transaction, so that every
// workstation sharing the data folder draws from the same counter.

#include <QString>
#include <QtGlobal>

#include <optional>

#include "core/datensaetze.h"
#include "core/satzliste.h"

namespace datenbank {
class Verbindung;
}

using Nummernkreisliste = Satzliste<NummernkreisSatz, 100>;

enum class Nummernziehung {
    Gezogen,     // the counter was raised
    Unbekannt,   // no range has that name; nothing changed
    Erschoepft,  // the counter is at the largest 32-bit value and cannot be raised; nothing changed
};

struct GezogeneNummer {
    Nummernziehung ergebnis = Nummernziehung::Unbekannt;
    qint32 naechste = 0;  // the raised counter, i.e. the new next free number
    QString prefix;       // of the range as stored in the file
    QString suffix;
    // prefix & (naechste - 1) & suffix: the number of the document that drew it.
    QString belegnummer() const;
};

// Raises the counter of the range `name` (the first row of that name) in the global settings file of the data
// folder `datenpfad`. Touches nothing of the shared program state, so it may run on any thread; each call
// opens its own connection. Throws datenbank::Fehler when the file cannot be used.
GezogeneNummer ZieheBelegnummer(const QString& datenpfad, const QString& name);

// Raises the counter of the range `name` and returns the raised counter; 0 when no range has that name or its
// counter cannot be raised (then nothing changes). The copy in memory of that range follows the file. The
// number text is not used.
qint32 HoleNaechsteBelegnummer(const QString& name, const QString& nummerntext = {});

// The number of a new document of the range `name`: draws it as above and forms prefix & number & suffix from
// the range as stored. Nothing when the range is unknown or exhausted; `fehler` then receives the German
// reason. A document must never be numbered without this number.
std::optional<QString> VergibBelegnummer(const QString& name, QString* fehler = nullptr);

// Replaces GeladeneNummernkreise by the table, in `type` order, from element 1, leaving out rows without a
// name.
void LadeNummernkreise();

// The load of LadeNummernkreise on an open connection of the global settings file, into a new list.
Nummernkreisliste LiesNummernkreise(datenbank::Verbindung& v);
// Makes a list read from the file the copy in memory and remembers its counters as read
// (GeladeneNummernkreiszaehler), so that a later save can tell a counter the user edited.
void UebernimmNummernkreise(Nummernkreisliste liste);

// Key of a range name in GeladeneNummernkreiszaehler.
QString NummernkreisSchluessel(const QString& name);
