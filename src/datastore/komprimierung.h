#pragma once
// Compaction of one database file in place: the file is moved to ".bak", a compacted copy is written to
// ".tmp", checked, and moved into place; the backup is deleted only when the compacted copy lies under the
// file's name. The file keeps its key (or stays plain).

#include <QString>

#include <functional>

// Compacts the file `pfad` (not open anywhere) with its database password ("" for a file without one).
// True when the file was compacted. A file that is missing or in use gives false without a message; a failed
// compaction puts the original back (or, when even that fails, leaves it as ".bak") and says so in the
// message "Komprimierung von <pfad> fehlgeschlagen!".
bool KomprimiereDatenbank(const QString& pfad, const QString& kennwort);

// The file move used by the compaction (QFile::rename unless replaced; nullptr restores it). For tests.
using Dateiumbenenner = std::function<bool(const QString& von, const QString& nach)>;
void SetzeKomprimierungsUmbenenner(Dateiumbenenner umbenenner);
