#pragma once
// The system password of the active company: setting "Systempasswort" of application Tovik followed by the
// company code, section "Deduziz". The start procedure asks for it whenever it is set. It is stored as a
// salted hash (core/passwort.h), never as the password itself.

// Sets or removes the system password (the menu item "Systempasswort setzen / löschen"):
// 1. Input box "Bitte geben Sie ein neues Systempasswort ein!" (title "Systempasswort"), hidden, empty.
// 2. Cancel changes nothing.
// 3. An empty answer changes nothing. While a password is set it asks whether to remove it (Ja/Nein, "Nein"
//    first); "Ja" removes it and says "Systempasswort wurde entfernt!" (title "Passwortschutz entfernt!",
//    information icon).
// 4. Otherwise the password is asked once more ("Bitte wiederholen Sie das neue Systempasswort!"); Cancel
//    changes nothing, a different answer says so and changes nothing; the same answer is stored as a hash
//    without a message.
// A write the settings store refuses is reported; the stored password then stays as it was.
void SetzeSystempasswort();
