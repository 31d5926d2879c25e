#pragma once
// The per-user settings store: applications, sections and keys holding texts.
//
// One INI file per application in the folder wurzel(); the file name is the case-folded application name
// (characters other than ASCII letters, digits, "-" and "_" percent-encoded) followed by ".ini". Application,
// section and key names are matched without regard to case: an existing section or key is found in any
// spelling and written back under the spelling already stored; a new one keeps the writer's spelling. The
// section "zavevoz" is the section "Deduziz".
//
// Key names should stay ASCII: QSettings stores other characters percent-encoded in the file ("Währung"
// becomes "W%E4hrung"); they still read back correctly. Section and key names must not contain "/" or "\".
//
// Every write is synced to disk at once and replaces the file whole (a temporary file renamed over it), so a
// reader never sees half a file. The new file is read back before the old one goes: a write the disk cut
// short (a full disk) puts the old file back byte for byte and is refused like any other. The files are
// readable only by their user (0600 from their first byte, folder 0700). Repeated reads are served from a
// cached QSettings object per file; a file changed by another process is read again when its size or
// modification time differs.
//
// A file that exists but cannot be read (not text, a format error, access refused) reads as if it held no
// settings. A copy of it is kept beside it ("<file>.defekt") and the reporting hook is told once; the first
// write then replaces the file by a new one with only what was written. Without a copy nothing overwrites it:
// the write is refused. A missing file is no failure.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace einstellungen {

// Folder of the settings files; default: the generic config location followed by "/Tovik".
// Changing it drops every cached file.
void setzeWurzel(const QString& ordner);
QString wurzel();

// Full path of the file that holds the application's settings.
QString dateipfad(const QString& anwendung);

// The stored text, or nothing when application, section or key is missing ("" when the value is empty).
std::optional<QString> lies(const QString& anwendung, const QString& abschnitt, const QString& schluessel);

// Writes the value, creating file, section and key as needed. Throws std::runtime_error (German message) when
// the store refuses the write.
void schreibe(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
              const QString& wert);

// Key and value of a group write.
using Eintrag = std::pair<QString, QString>;
// Writes several values of one section with one write of the file: all of them or, when the store refuses,
// none (the values in memory are taken back as well). Throws like schreibe().
void schreibe(const QString& anwendung, const QString& abschnitt, const QList<Eintrag>& werte);

// A value of a group write over several sections.
struct Abschnittseintrag {
    QString abschnitt;
    QString schluessel;
    QString wert;
};
// Writes values of several sections with one write of the file: all of them or none, as above.
void schreibe(const QString& anwendung, const QList<Abschnittseintrag>& werte);

// Removes the key (nothing happens when it is missing). Throws std::runtime_error when the store refuses.
void entferne(const QString& anwendung, const QString& abschnitt, const QString& schluessel);

// A settings file that exists but cannot be read.
struct UnlesbareDatei {
    QString datei;  // the file (native separators)
    QString kopie;  // the copy kept beside it; "" when none could be made
    QString grund;  // German: why it cannot be read
    // The German message for the user: the file, the cause, the copy, and that its settings count as missing.
    QString meldung() const;
};
// Told once when such a file is found; a copy beside it that equals the file (left by an earlier report)
// keeps it quiet. Default: nothing is told.
using Meldeweg = std::function<void(const UnlesbareDatei&)>;
void setzeMeldeweg(Meldeweg weg);

// The sections of the application and the keys of one section, in their stored spelling.
QStringList abschnitte(const QString& anwendung);
QStringList schluessel(const QString& anwendung, const QString& abschnitt);

}  // namespace einstellungen
