#pragma once
// Document numbering: the number ranges of the global settings file ("Zavevoz_Global.mdb", table
// `nummernkreise`). A number is always drawn against the file, in one write transaction, so that every
// workstation sharing the data folder draws from the same counter.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "core/satzliste.h"

namespace datenbank {
class Verbindung;
}

using Nummernkreisliste = Satzliste<NummernkreisSatz, 100>;

enum class Nummernziehung {
    Gezogen,     // the counter was raised
    Unbekannt,   // no range has that name; nothing changed
    Erschoepft,  // the counter is at the largest 32-bit value and cannot be raised; nothing changed
    KeineZahl,   // the counter is no whole number (a word, an empty text, NULL, "12,5"); nothing changed
};

struct GezogeneNummer {
    Nummernziehung ergebnis = Nummernziehung::Unbekannt;
    qint64 zeile = 0;     // the row of the range in the file
    qint32 naechste = 0;  // the raised counter, i.e. the new next free number
    QString prefix;       // of the range as stored in the file
    QString suffix;
    QString zaehler;  // the counter as stored, when it is no whole number (KeineZahl)
    // prefix & (naechste - 1) & suffix: the number of the document that drew it.
    QString belegnummer() const;
};

// Raises the counter of the range `name` (the first row of that name) in the global settings file of the data
// folder `datenpfad`. Touches nothing of the shared program state, so it may run on any thread; each call
// opens its own connection. Throws datenbank::Fehler when the file cannot be used.
GezogeneNummer ZieheBelegnummer(const QString& datenpfad, const QString& name);

// The same inside the caller's write transaction on a connection where the global settings file is open under
// the schema name given ("main" for the connection's own file); the shared state is not touched.
GezogeneNummer ZieheBelegnummer(datenbank::Verbindung& v, QStringView globaldatei, const QString& name);
// Once a drawn number is committed: the element of GeladeneNummernkreise read from the raised row follows the
// file.
void FolgeGezogenerNummer(const GezogeneNummer& g);
// The German reason why a number could not be drawn ("" for a drawn one); `zaehler`: the counter as stored,
// for KeineZahl.
QString Nummernfehler(const QString& name, Nummernziehung ergebnis, const QString& zaehler = {});
QString Nummernfehler(const QString& name, const GezogeneNummer& g);

// Raises the counter of the range `name` and returns the raised counter; 0 when no range has that name or its
// counter cannot be raised (then nothing changes). The element of GeladeneNummernkreise that was read from
// the raised row follows the file. The number text is not used.
qint32 HoleNaechsteBelegnummer(const QString& name, const QString& nummerntext = {});

// The number of a new document of the range `name`: draws it as above and forms prefix & number & suffix from
// the range as stored. Nothing when the range is unknown or exhausted; `fehler` then receives the German
// reason. A document must never be numbered without this number.
std::optional<QString> VergibBelegnummer(const QString& name, QString* fehler = nullptr);

// Replaces GeladeneNummernkreise by the table, in `type` order, from element 1, leaving out rows without a
// name.
void LadeNummernkreise();

// The ranges as read from the file, with the row and counter of each element.
struct GeleseneNummernkreise {
    Nummernkreisliste liste;
    std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1> herkunft{};
};
// The load of LadeNummernkreise on an open connection of the global settings file.
GeleseneNummernkreise LiesNummernkreise(datenbank::Verbindung& v);
// Makes ranges read from the file the copy in memory and remembers the row and counter of each element
// (GeladeneNummernkreisHerkunft), so that a later save can tell a counter the user edited; the ranges as read
// are the base of that save's prefix and suffix (GlobaldatenWieGeladen).
void UebernimmNummernkreise(GeleseneNummernkreise gelesen);

// Inside the caller's write transaction on the global settings file: replaces the table by the named elements
// of GeladeneNummernkreise, each under the row it was read from (so the first row of a name stays the one
// numbers are drawn from). A counter that was not edited since it was read keeps the file's value of its
// row, so a save never sets back a counter another workstation raised meanwhile. Returns the row and counter
// written for each element; UebernimmGeschriebeneNummernkreise makes them the copy once the transaction is
// committed.
std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1> SchreibeNummernkreise(
    datenbank::Verbindung& v);
// The same with the ranges given in place of GeladeneNummernkreise (element for element; the rows and
// counters as read are GeladeneNummernkreisHerkunft's).
std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1> SchreibeNummernkreise(
    datenbank::Verbindung& v, const Nummernkreisliste& kreise);
void UebernimmGeschriebeneNummernkreise(
    const std::array<NummernkreisHerkunft, Nummernkreisliste::obergrenze + 1>& geschrieben);

// A counter of GeladeneNummernkreise that was edited below the counter of its row in the file: numbers from
// there up to the file's counter have already been given.
struct GesenkterNummernkreis {
    int element = 0;
    QString bezeichnung;
    qint32 neu = 0;     // the counter in memory
    qint32 bisher = 0;  // the counter in the file (as read at the load when the file is gone)
};
// Every such range, in element order. Reads the file; a file that cannot be read counts as holding the
// counters of the last load.
std::vector<GesenkterNummernkreis> GesenkteNummernkreise();
