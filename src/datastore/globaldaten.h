#pragma once
// The global settings file "Zavevoz_Global.mdb" of the data folder (number ranges, secondary services,
// payment terms, the global row, text blocks, e-mail templates, article-import templates) and the program
// settings that are loaded with it.

#include <QString>

// Creates "Zavevoz_Global.mdb" with its seven tables filled with the default content (ErstelleStandarddaten,
// which also sets the copies in memory it names), built whole before anyone can open it. The one place that
// makes the file, so that no caller (the start, a new company's folder) leaves an empty one behind. True when
// this call made it; false when the file exists, or another workstation made it meanwhile (then memory takes
// that file's content). Throws datenbank::Fehler when the file cannot be made; a failure leaves no file.
bool ErstelleGlobalDatenbank();

// Creates and seeds a missing file, replaces the seven copies in memory by the file's content and reads the
// program settings, the mail account and the web-shop FTP account. When the file cannot be read the copies in
// memory stay as they were; the error (datenbank::Fehler) goes to the caller.
void LadeGlobaleDaten();

// The program settings that LadeGlobaleDaten reads (list font, VAT rates, currency, stock booking, quick
// links, user, the switches of documents and lists), the mail account and the web-shop FTP account; the
// tables stay as they are.
void LadeProgrammeinstellungen();

// Replaces the content of every table by the copies in memory, in one transaction, and writes the list font,
// the stock-booking settings and the quick-link keys. A missing file is created empty and receives what is in
// memory. A number-range counter whose copy in memory was not edited since it was read keeps the file's
// value, so a save never sets back a counter that another workstation raised meanwhile.
void SpeichereGlobaleDaten();
// What SpeichereGlobaleDaten stored before its settings: "Bereits gespeichert sind die Nummernkreise, …".
// A failure of the settings after the tables throws Abgleichkonflikt with this as what was stored already,
// or Teilgespeichert saying so.
QString GlobaleTabellenGespeichert();

// Writes the default content of a new file into the copies in memory (the elements it names; the others keep
// what they hold) and writes the settings that a save writes (list font, stock booking, the web buttons'
// icons and links); ErstelleGlobalDatenbank then stores the tables in the new file. Those settings are read
// first where they are stored: a company that has them (a new data folder, a lost file) keeps them, and only
// missing keys receive the defaults ("MS Sans Serif", size 8) and what memory holds.
void ErstelleStandarddaten();

// Reads "FTP_Server", "FTP_HostOrdner", "FTP_login" and "FTP_password" into FtpZugang (a missing key keeps
// the field).
void LadeFTPEinstellungen();
