#pragma once
// The settings export: the main company's settings (application TovikZavevoz without a company code, that is
// the section "Deduziz" and the company table "Mandanten") as a registry file in the format of the registry
// editor's export ("Windows Registry Editor Version 5.00", UTF-16 little-endian with byte-order mark, lines
// ended by CR LF). Secrets are left out: passwords (mail, FTP, system and administrator passwords) and the
// database keys never leave the settings store.
//
// The registry key is the one of the platform's per-user program settings:
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\TovikZavevoz.

#include <QByteArray>
#include <QString>

inline const QString RegistrySchluesselZavevoz =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\TovikZavevoz");

enum class Exportart {
    Vollstaendig,       // every key under its own name (backup)
    FuerAndereRechner,  // machine-specific key names renamed: "Anlage" → "REPLACED.anl.",
                        // "programmverzeichnis" → "REPLACED.prog.verz." (names only, values unchanged)
};

// Whether a settings key holds a secret that no export carries (matched without regard to case).
bool IstGeheimerSchluessel(const QString& schluessel);

// The export as text (lines joined by CR LF, without byte-order mark).
QString Einstellungsexporttext(Exportart art);

// The file's bytes: byte-order mark and the text in UTF-16 little-endian.
QByteArray Einstellungsexportdaten(Exportart art);

// Writes the export to the file, replacing it as a whole (a failed write leaves an earlier file as it was).
// Returns "" on success, else a German message that names the file and the cause.
QString ExportiereEinstellungen(const QString& datei, Exportart art);
