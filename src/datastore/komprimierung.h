#pragma once
// Compaction of one database file in place, under SQLite's own lock (VACUUM): the file is never renamed,
// removed or replaced, so a workstation that opens it meanwhile waits for the compaction and then finds it
// whole, never a missing or new empty file. The file keeps its key (or stays plain) and its contents; a
// failure or a program ended in the middle leaves it as it was (the rollback journal).

#include <QString>

// Compacts the file `pfad` with its database password ("" for a file without one; a plain file stays plain).
// True when the file was compacted. A file that is missing, or held by another workstation longer than the
// database wait, gives false without a message; any other failure says so in the message
// "Komprimierung von <pfad> fehlgeschlagen!" and leaves the file as it was. Files an earlier compaction left
// beside it (".bak", ".tmp") are not touched.
bool KomprimiereDatenbank(const QString& pfad, const QString& kennwort);
