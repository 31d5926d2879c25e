#pragma once
// Creating the data folder of a new company: empty except for the base files, or as a copy of the whole
// current data folder. Either way a failure leaves no half-made company behind: what was made is removed, and
// the current data folder is never changed.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// The base files of a new empty company, in the order they are copied from the data folder: "plz.mdb", the
// program file, "vorlage.txt", "rechnung.txt", "lieferschein.txt", "gutschrift.txt",
// "zavevozsbestätigung.txt", "angebot.txt".
QStringList Basisdateien();

// Whether a data folder lies on a network share given as a UNC path ("\\server\…").
bool IstNetzwerkpfad(const QString& ordner);

// Checks the folder of a new company before anything is made. "" when it can be used, else a German message.
// Refused: an empty or relative path; a file; a folder that exists and is not empty; a folder that cannot be
// written or whose parent folder is missing or cannot be written; for a copy (kopie) also the data folder
// itself or any folder inside it.
QString PruefeMandantenziel(const QString& ziel, const QString& datenpfad, bool kopie);

// Creates the folder `ziel` (its parent must exist; an empty existing folder is used as it is) and copies the
// base files from the data folder into it, calling vorJederDatei before each copy. A base file the data
// folder lacks is skipped, except the program file, which then comes from the running program. On failure
// everything made is removed again. "" on success, else a German message.
QString LegeLeerenMandantenAn(const QString& ziel, const QString& datenpfad,
                              const std::function<void()>& vorJederDatei = {});

// Copies every file and folder of `quelle` into `ziel` (created when missing; its parent must exist; an empty
// existing folder is used). Symbolic links are copied as links. On failure everything made is removed again
// and `quelle` stays untouched. "" on success, else a German message naming the file that failed. Touches no
// widget: run it on a worker thread (eingabesperre::imHintergrund, platform/eingabesperre.h).
QString KopiereDatenbestand(const QString& quelle, const QString& ziel);

// The four sizes of the size panel: the whole data folder and its subfolders "web", "pdf" and "scans" (found
// without regard to case). Safe on a worker thread.
struct Mandantengroessen {
    qint64 gesamt = 0;
    qint64 web = 0;
    qint64 pdf = 0;
    qint64 scans = 0;
};
Mandantengroessen ErmittleMandantengroessen(const QString& datenpfad);
