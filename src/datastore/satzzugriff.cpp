#include "datastore/satzzugriff.h"

#include <sqlite3.h>

namespace satzzugriff {

std::pair<const char*, int> textbytes(const datenbank::Abfrage& a, int spalte) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(a.handle(), spalte));
    return {t, t ? sqlite3_column_bytes(a.handle(), spalte) : 0};
}

qint64 ganzzahl(const datenbank::Abfrage& a, int spalte) {
    if (sqlite3_column_type(a.handle(), spalte) == SQLITE_FLOAT) return rundeGanz(a.zahl(spalte));
    return a.ganz(spalte);
}

DatumZeit datumzeit(const datenbank::Abfrage& a, int spalte) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(a.handle(), spalte));
    if (!t) return {};
    const int n = sqlite3_column_bytes(a.handle(), spalte);
    bool ok = false;
    const DatumZeit d = DatumZeit::ausIso(t, n, &ok);
    if (ok) return d;
    return DatumZeit::ausDeutsch(QString::fromUtf8(t, n));
}

}  // namespace satzzugriff
