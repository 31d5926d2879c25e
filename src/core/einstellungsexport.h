#pragma once
// The settings export: the main company's settings (application TovikZavevoz without a company code, that is
// the section "Deduziz" and the company table "Mandanten") as a registry file in the format of the registry
// editor's export ("Windows Registry Editor Version 5.00", UTF-16 little-endian with byte-order mark, lines
// ended by CR LF). Secrets are left out: passwords (mail, FTP, system and administrator passwords) and the
// database keys never leave the settings store.
//
// The import reads such a file back into the settings of another workstation, as the registry editor would
// import it: every value of the key and its sections is written under its name, the others stay as they
// are. The workstation keys (IstRechnerSchluessel: the attachments and the data path, renamed "REPLACED.…"
// or not), secrets and this workstation's company choice and company table (IstArbeitsplatzSchluessel) are
// not taken over. A file that is no text (the import gate of core/csvdatei.h) is refused.
//
// The registry key is the one of the platform's per-user program settings:
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\TovikZavevoz.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

inline const QString RegistrySchluesselZavevoz =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\TovikZavevoz");

enum class Exportart {
    Vollstaendig,       // every key under its own name (backup)
    FuerAndereRechner,  // machine-specific key names renamed: "Anlage" → "REPLACED.anl.",
                        // "programmverzeichnis" → "REPLACED.prog.verz." (names only, values unchanged)
};

// Whether a settings key holds a secret that no export carries (matched without regard to case).
bool IstGeheimerSchluessel(const QString& schluessel);

// Whether a key names something of this computer that the export for another computer renames ("Anlage…",
// the attachments; "programmverzeichnis", the data path; matched without regard to case): the import never
// takes it over, under its own name (a backup's export) or renamed.
bool IstRechnerSchluessel(const QString& schluessel);

// Whether a key of a section belongs to the workstation itself and is never imported from another one: its
// company choice and its company table, each row whole (section "Mandanten": "MandantKuerzelAktiv",
// "MandantBezeichnungAktiv", "MandantPfadAktiv", and "MandantKuerzel", "MandantBezeichnung", "MandantPfad"
// with 0 to 7; without regard to case).
bool IstArbeitsplatzSchluessel(const QString& abschnitt, const QString& schluessel);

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
    int ausgelassen = 0;  // values left out: secrets, renamed workstation keys, the company choice and
                          // folders, other registry keys, kinds of value other than text
    QString fehler;       // "" when the file was read and written; else a German message (nothing written)
};

// The values of a file in the registry editor's format (UTF-16 with byte-order mark as exported, or UTF-8 /
// Windows-1252 text as "REGEDIT4" files are): the values of the key of application TovikZavevoz and of its
// sections, by section ("" for the key itself). Text values ("…" and hex(1)/hex(2)) only. Nothing, with the
// reason in `fehler`, when the text is not such a file.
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
