#pragma once
// The settings export: the main company's settings (application TovikZavevoz without a company code, that is
// the section "Deduziz" and the company table "Mandanten") as a registry file in the format of the registry
// editor's export ("Windows Registry Editor Version 5.00", UTF-16 little-endian with byte-order mark, lines
// ended by CR LF). Secrets are left out: passwords (mail, FTP, system and administrator passwords), access
// codes and the database keys never leave the settings store.
//
// Every key the program reads is marked in one table (Schluesselzugehoerigkeiten) as the firm's, shared by
// every computer, or as this computer's (its command lines, devices, ports and printers, the fiscal register,
// its folders and window places, its company table), or as a secret. The import takes over only the firm's
// keys; this computer's keys, secrets and keys the table does not name stay as they are. The export for
// another computer holds the firm's keys, and the attachments and the data path under other names
// ("REPLACED.…", so that the registry editor of another computer does not take them over either); the
// backup's export holds every key but the secrets under its own name. A file that is no text (the import
// gate of core/csvdatei.h) is refused.
//
// The registry key is the one of the platform's per-user program settings:
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\TovikZavevoz.

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <vector>

inline const QString RegistrySchluesselZavevoz =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\TovikZavevoz");

enum class Exportart {
    Vollstaendig,       // every key but the secrets under its own name (backup)
    FuerAndereRechner,  // the firm's keys; of this computer's only the attachments and the data path,
                        // renamed: "Anlage" → "REPLACED.anl.", "programmverzeichnis" → "REPLACED.prog.verz."
};

// Whose a setting is.
enum class Zugehoerigkeit {
    Geteilt,  // the firm's: exported and imported
    Rechner,  // this computer's: never imported, exported only by the backup (and the renamed ones)
    Geheim,   // a secret: never exported, never imported
};

struct Schluesselzugehoerigkeit {
    const char* anwendung;  // without the company code
    const char* abschnitt;
    const char* name;  // "#" at the end: followed by a number (an index)
    Zugehoerigkeit art;
};

// The table: every settings key the program reads, marked.
std::span<const Schluesselzugehoerigkeit> Schluesselzugehoerigkeiten();

// The mark of a key (names without regard to case); nothing when the table does not name it. A secret by its
// name (IstGeheimerSchluessel) is one whatever the table says.
std::optional<Zugehoerigkeit> ZugehoerigkeitDesSchluessels(const QString& anwendung, const QString& abschnitt,
                                                           const QString& schluessel);

// Whether a settings key holds a secret that no export carries (matched without regard to case): the table's
// secrets, and every name with a password or an access code in it.
bool IstGeheimerSchluessel(const QString& schluessel);

// The export as text (lines joined by CR LF, without byte-order mark).
QString Einstellungsexporttext(Exportart art);

// The file's bytes: byte-order mark and the text in UTF-16 little-endian.
QByteArray Einstellungsexportdaten(Exportart art);

// Writes the export to the file through the one writer (platform/dateischreiber.h), replacing it as a whole
// (a failed write leaves an earlier file byte for byte). Returns "" on success, else a German message that
// names the file and the cause.
QString ExportiereEinstellungen(const QString& datei, Exportart art);

// What an import took over.
struct Einstellungsimport {
    int uebernommen = 0;  // values written
    int ausgelassen = 0;  // values left out: this computer's keys (renamed or not), secrets, keys the
                          // program does not know, other registry keys, kinds of value other than text
    QString fehler;       // "" when the file was read and written; else a German message (nothing written)
};

// The values of a file in the registry editor's format (UTF-16 with byte-order mark as exported, or UTF-8 /
// Windows-1252 text as "REGEDIT4" files are): the values of the key of application TovikZavevoz and of its
// sections, by section ("" for the key itself), that the firm shares (Zugehoerigkeit::Geteilt). Text values
// ("…" and hex(1)/hex(2)) only. Nothing, with the reason in `fehler`, when the text is not such a file.
struct Registrywert {
    QString abschnitt;
    QString schluessel;
    QString wert;
};
std::optional<std::vector<Registrywert>> LeseRegistrydatei(const QByteArray& daten, int* ausgelassen,
                                                           QString* fehler);

// Reads the file and writes its values into the main company's settings (application TovikZavevoz without a
// company code), one section at a time; a file that cannot be read writes nothing.
Einstellungsimport ImportiereEinstellungen(const QString& datei);
