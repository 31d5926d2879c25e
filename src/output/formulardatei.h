#pragma once
// Template files: the 101 elements of a document template (`GeladeneFormularelemente`) in their fixed byte
// layout, little-endian, texts in Windows-1252:
//   offset 0: signed 32-bit upper bound (written 100, ignored when read), then elements 0..100, each
//   reserve1 (4), art (2), x, y, x1, y1, breite, hoehe (4 each, IEEE single), inhalt, schriftart,
//   schriftgroesse (each an unsigned 16-bit byte count and the bytes), schriftstil (2), farbe (4), seiten
//   (2), reserve2 (2), aktiv (2), ausrichtung (2).
// An empty template is 4 + 101 × 50 = 5054 bytes; bytes after element 100 are ignored. Template files are
// data folder + name + ".formular"; the stock templates "vorlage.txt", "rechnung.txt", "angebot.txt",
// "zavevozsbestätigung.txt" (or the older "auftragsbestätigung.txt"), "lieferschein.txt" and "gutschrift.txt"
// in the data folder have the same layout.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "core/datensaetze.h"
#include "core/programmzustand.h"

using Formularelemente = std::array<FormularelementSatz, 101>;

// The most bytes one text of an element takes in the file (its count is unsigned 16-bit); a character is one
// byte in Windows-1252.
inline constexpr qsizetype FormularTextBytes = 0xFFFF;
// Whether one text fits the file (at most FormularTextBytes in Windows-1252).
bool PasstInFormular(const QString& text);
// The texts of elements the file cannot hold, "Element 3: „Inhalt“ hat 65.539 Zeichen"; empty when all fit.
QStringList FormularTextfehler(const Formularelemente& elemente);

// The file bytes of a template. A text beyond FormularTextBytes throws std::length_error (never cut).
QByteArray FormularDaten(const Formularelemente& elemente);
// The elements of file bytes; nothing when the bytes hold no whole template (too short, a text running past
// the end); `grund` then says which. Bytes after element 100 are not read.
std::optional<Formularelemente> LeseFormularDaten(const QByteArray& daten, QString* grund = nullptr);

// Data folder + template name + ".formular", the name as a file name (core/dateinamen.h: a name with
// characters no file name holds, or of dots only, is escaped, so that it stays in the folder and no other
// template's name gives the same file).
QString Formularpfad(const QString& formularname);

// Writes all elements of GeladeneFormularelemente to the file, replacing it only when the whole file was
// written; a failure is shown (a data folder that cannot be reached as such). True when written. A text the
// file cannot hold (FormularTextfehler) is named and nothing is written.
// Texts Windows-1252 cannot hold are written as "?" and named in a message after the save.
bool SpeichereFormular(const QString& pfad);
// The save of a template the designer loaded (FormularStand: the file read, the elements as read and as the
// window writes them unchanged): only the fields the user changed are written, onto the file as it is now, so
// that an element another workstation saved meanwhile stays as it saved it. A field the user left takes the
// file's value (the window's own correction of it where the file still holds what was read); a field the user
// changed takes the user's value, unless the file changed it too, to another value: then nothing is written
// and Abgleichkonflikt names the elements and fields. A template not loaded from `pfad` (a name typed), or a
// file missing or damaged now, is written whole. Memory then holds what was written. True when written.
bool SpeichereFormularAenderungen(const QString& pfad, const FormularStand& stand);

// The merge of that save, element by element and field by field; `konflikte` names what was changed here and
// in the file to other values ("Element 1: Inhalt, Schriftgröße").
struct Formularabgleich {
    Formularelemente elemente;
    QStringList konflikte;
};
Formularabgleich FuehreFormularZusammen(const Formularelemente& geladen, const Formularelemente& unveraendert,
                                        const Formularelemente& eigen, const Formularelemente& jetzt);

// The elements whose texts lose characters in the file: "Element 3: č (Kovačič)".
QStringList FormularZeichenverluste(const Formularelemente& elemente);

// Loads the file into GeladeneFormularelemente. A missing file asks whether to start from the stock template
// ("Ja": the stock file that fits the name is copied, else the template in memory is saved under the name) or
// empty ("Nein"); either way the new file is written and loaded. A file that cannot be read or is damaged is
// reported and left as it is; the elements are then empty, so the document is drawn without template. A file
// missing because the data folder cannot be reached is told as that, once, and nothing is asked or written.
// True when a template was loaded.
bool LadeFormular(const QString& pfad);

// The stock file (name only) a new template at `pfad` starts from, by the words in the path: "Rechnung",
// "Angebot", "Zavevozsbestätigung", "Lieferschein", "Gutschrift" (letter case ignored; the later word wins),
// else "vorlage.txt".
QString Vorlagendateiname(const QString& pfad);

// The program's own stock template, written as "vorlage.txt" into a data folder that has none: address block,
// kind, number, date, customer number, clerk, page number and header text of the working document.
Formularelemente Standardformular();
