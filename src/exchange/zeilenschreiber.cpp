/*
 * Binds one value to a numbered parameter of a prepared SQLite statement, turning any result other
 * than SQLITE_OK into the connection's thrown error, and resets a statement for its next row.
 */
#include "exchange/zeilenschreiber.h"

#include <sqlite3.h>

namespace zeilenschreiber {

void bindeText(datenbank::Verbindung& v, sqlite3_stmt* st, int nr, QByteArrayView utf8) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller may reuse its buffer.
    const int rc = sqlite3_bind_text(st, nr, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) v.wirf(rc);
}

void bindeLeer(datenbank::Verbindung& v, sqlite3_stmt* st, int nr) {
    const int rc = sqlite3_bind_text(st, nr, "", 0, SQLITE_STATIC);
    if (rc != SQLITE_OK) v.wirf(rc);
}

void bindeGanz(datenbank::Verbindung& v, sqlite3_stmt* st, int nr, qint64 wert) {
    const int rc = sqlite3_bind_int64(st, nr, wert);
    if (rc != SQLITE_OK) v.wirf(rc);
}

void bindeZahl(datenbank::Verbindung& v, sqlite3_stmt* st, int nr, double wert) {
    const int rc = sqlite3_bind_double(st, nr, wert);
    if (rc != SQLITE_OK) v.wirf(rc);
}

void setzeZurueck(sqlite3_stmt* st) {
    sqlite3_reset(st);
}

}  // namespace zeilenschreiber
