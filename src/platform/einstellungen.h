#pragma once
// The per-user settings store: applications, sections and keys holding texts.
//
// One settings file per application in the folder wurzel(); the file name is the case-folded application name
// (characters other than ASCII letters, digits, "-" and "_" percent-encoded) followed by ".ini". It is a text
// of lines, as a person writes it in a text editor: "[Abschnitt]" opens a section, "Schluessel=Wert" is a
// value, lines beginning with ";" or "#" are comments. A value is the text after the first "=", blanks around
// it removed, whatever it holds ("MWST2=13,00", "IGTEXT=Art. 6; innergemeinschaftlich", "Pfad=C:\Daten\");
// a text in double quotes is taken from its quotes, with \\, \", \n, \r, \t and \xHHHH read as the character
// they stand for. The writer writes a value as it is, and in quotes only a text that would not read back so
// (blanks at its ends, a line break or other control character, a half of a character pair, quotes around
// it). Keys before the first section, or in "[General]", belong to no section.
//
// The file is read whoever wrote it (platform/textzeilen.h): a byte-order mark, UTF-16 with or without one,
// Windows-1252 bytes, CR LF or CR line ends. A key given twice counts with its last line. Application,
// section and key names are matched without regard to case; a key's name may also be percent-encoded
// ("W%E4hrung"), as earlier versions wrote names other than ASCII letters and digits. The section "zavevoz"
// is the section "Deduziz".
//
// A write changes only the lines of the keys it writes whose value differs (the last line of a key, a new one
// after the section's last value, a new section at the end): comments, blank lines, unknown keys and the
// spelling of every other line stay byte for byte, the file keeps its byte-order mark and line ends, and a
// new line is written in the file's code page where the text fits it (else in UTF-8). Every write replaces
// the file whole through the one writer (platform/dateischreiber.h), so a reader never sees half a file and a
// write the disk cuts short (a full disk, a file-size limit) keeps the old file byte for byte and is refused
// naming the cause. The files are readable only by their user (0600 from their first byte, folder 0700).
// Repeated reads are served from the file as last read; a file changed by another process is read again when
// its size or modification time differs. A write holds the file's lock (platform/dateisperre.h) from its read
// to its rename and starts from the file's bytes as they are at that moment, so that what another process
// (another login of the same user) wrote meanwhile stays; a lock held beyond the wait refuses the write.
//
// A file that exists but cannot be read (not text, a section line without its "]", access refused) reads as
// if it held no settings. A copy of it is kept beside it ("<file>.defekt") and the reporting hook is told
// once; the first write then replaces the file by a new one with only what was written. Without a copy
// nothing overwrites it: the write is refused. A missing file is no failure.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <utility>

#include "platform/dateischreiber.h"

namespace dateiweg {
extern const Dateiweg Einstellungsdatei;  // a settings file of the store
}  // namespace dateiweg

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
// the store refuses the write or cannot hold the name.
void schreibe(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
              const QString& wert);

// Key and value of a group write.
using Eintrag = std::pair<QString, QString>;
// Writes several values of one section with one write of the file: all of them or, when the store refuses,
// none. Throws like schreibe().
void schreibe(const QString& anwendung, const QString& abschnitt, const QList<Eintrag>& werte);

// A value of a group write over several sections.
struct Abschnittseintrag {
    QString abschnitt;
    QString schluessel;
    QString wert;
};
// Writes values of several sections with one write of the file: all of them or none, as above.
void schreibe(const QString& anwendung, const QList<Abschnittseintrag>& werte);

// A key as a merging write finds it under the file's lock.
struct Schluesselstand {
    std::optional<QString> jetzt;    // its value in the file now (nothing: missing)
    bool bekannt = false;            // this process read or wrote it before
    std::optional<QString> zuletzt;  // what it read or wrote last (nothing: missing then)
};
using Stand = std::function<Schluesselstand(const QString& abschnitt, const QString& schluessel)>;
// Told before the write, under the lock, with the file as it is at that moment; it throws to write nothing (a
// key another workstation changed to another value meanwhile).
using Abgleich = std::function<void(const Stand& stand)>;
// The group write of a merge: as above, `pruefe` told first.
void schreibe(const QString& anwendung, const QList<Abschnittseintrag>& werte, const Abgleich& pruefe);

// Removes the key, every line of it (nothing happens when it is missing). Throws std::runtime_error when the
// store refuses.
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

// The sections of the application (those holding a value) and the keys of one section, in their stored
// spelling, in alphabetical order without regard to case.
QStringList abschnitte(const QString& anwendung);
QStringList schluessel(const QString& anwendung, const QString& abschnitt);

// The rule of a value: the value that the text after a line's "=" holds (blanks at its ends removed, a text
// in quotes taken from them), and the text the writer puts after the "=" for a value, which reads back as it.
QString wertAusText(QStringView text);
QString textFuerWert(const QString& wert);

// The name of the section the store reads under `abschnitt` ("zavevoz" is "Deduziz"; any other as it is): a
// reader of settings from elsewhere (an import) takes a section by the names the store takes it by.
QString abschnittDesSpeichers(const QString& abschnitt);

}  // namespace einstellungen
