#pragma once
// Login passwords (system password, administrator password) are kept as salted PBKDF2 hashes:
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".

#include <QString>

// A new hash of the password with a fresh random salt.
QString PasswortHash(const QString& passwort);

// Whether the typed text matches the stored value. A stored value without the hash prefix is a password of an
// older version kept as plain text: it must be equal exactly (letter case counts). An empty stored value
// matches nothing.
bool PasswortPasst(const QString& eingabe, const QString& gespeichert);

// Whether the stored value is a hash made by PasswortHash.
bool IstPasswortHash(const QString& gespeichert);
