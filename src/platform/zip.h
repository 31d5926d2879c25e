#pragma once
// Zip archives over libzip: pack a whole folder, test an archive by reading every entry, delete entries by
// name ending. Every operation says in German which step failed; a failure is never reported as success.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/dateischreiber.h"

namespace ziparchiv {

struct Ergebnis {
    bool ok = true;
    QString fehler;     // German: the step that failed, with the file or entry it concerns
    qint64 anzahl = 0;  // entries packed, tested or deleted
    // A packed folder: links that lead nowhere, each named in German with its target (what they stood for is
    // not in the archive), and links not followed: back into a folder they lie in, or to a folder packed
    // under another name (its content is in the archive once), each named with what it is.
    QStringList fehlend;
    QStringList nichtVerfolgt;
    bool abgebrochen = false;  // the caller stopped it (packeOrdner): nothing was written
    // The folder the archive is written into, met through a link: not packed, named as met.
    QStringList ausgelassen;
    explicit operator bool() const { return ok; }
};

// Progress from 0 to 1 while the archive is written.
using Fortschritt = std::function<void(double)>;

// Packs every file and subfolder of `ordner` (hidden and system files included) into `archiv`, replacing it.
// A link to a folder is followed (platform/ordnerlauf.h): its files are packed under the link's name; every
// folder is packed once; a link not followed or one that leads nowhere is named in the result (nichtVerfolgt,
// fehlend).
// Entry names are relative to the folder, "/"-separated, UTF-8; folders get entries of their own ("Sub/").
// The archive itself is left out when it lies inside the folder, and so is the folder it lies in where a link
// leads there (ausgelassen): older archives in it are never packed into the new one. An empty folder gives an
// empty archive.
// libzip writes the archive under a name of its own beside it and renames it when it is whole (every write
// checked); an empty archive goes through the one writer (platform/dateischreiber.h) under the file way
// `weg`. `ersatz`: entry names (as above) whose content is read from another file instead (a copy made of a
// file that is in use), or left out when the path given is empty; `auslassen`: entry names left out (files
// that come and go while the folder is packed). `abbrechen` (asked while the archive is written, on the
// packing thread) stops it: the archive is not written, an earlier one stays as it was, and the result says
// `abgebrochen`.
Ergebnis packeOrdner(const QString& ordner, const QString& archiv, const Fortschritt& fortschritt = {},
                     int stufe = 6, const Dateiweg& weg = dateiweg::Ziparchiv,
                     const QHash<QString, QString>& ersatz = {},
                     const std::function<bool(const QString& name)>& auslassen = {},
                     const std::function<bool()>& abbrechen = {});

// Opens the archive with a consistency check and reads every entry to its end (CRC checked).
Ergebnis pruefeArchiv(const QString& archiv);

// Deletes every file entry whose name ends in one of `endungen` (without regard to case, e.g. ".pdf") and
// rewrites the archive. `anzahl` is the number of deleted entries.
Ergebnis loescheEintraege(const QString& archiv, const QStringList& endungen,
                          const Dateiweg& weg = dateiweg::Ziparchiv);

// The entry names in archive order; empty when the archive cannot be opened.
QStringList eintraege(const QString& archiv);

}  // namespace ziparchiv
