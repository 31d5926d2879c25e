#pragma once
// The stock SQLCipher shell ("sqlcipher"), as a support technician or an outside program would use it on a
// database file: no function or collation of ours is known there.

#include <QString>

struct Schalenergebnis {
    int code = -1;    // exit code; -1 when the shell did not run
    QString ausgabe;  // standard output
    QString fehler;   // standard error
    bool ok() const { return code == 0 && fehler.isEmpty(); }
};

// Runs the statements on the file in the shell (stopping at the first error); with a key, the file is opened
// with the password as any SQLCipher tool does ("PRAGMA key", page size 4096).
Schalenergebnis FuehreSqlcipherAus(const QString& datei, const QString& schluessel, const QString& sql);
