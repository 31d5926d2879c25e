#pragma once
// The database files of the active company's data folder: paths, keys, opening, creation of a missing file
// and the password step. Every operation opens its own connection through these functions.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

#include "datastore/schema.h"
#include "platform/datenbank.h"

// Datenpfad + the file's name as it lies on disk (any capitals of a catalogue name reach the one file).
QString Datenbankpfad(QStringView dateiname);
// The same in another data folder (a separator is added when the folder lacks one); reads no shared state.
QString Datenbankpfad(const QString& datenpfad, QStringView dateiname);

// A data folder that goes away (a share that dropped, a folder renamed) is told from a file never made: files
// and folders are created only while the data folder is reachable (IstDatenordnerErreichbar, core/module1.h:
// the start's own test), never in its place. The failure of a data folder that cannot be reached
// (Fehlerart::NichtVorhanden), naming the folder.
datenbank::Fehler DatenordnerNichtErreichbar();
// Throws DatenordnerNichtErreichbar() unless the data folder is reachable.
void PruefeDatenordner();
// While the data folder cannot be reached: shows DatenordnerNichtErreichbar() (with the title given) and
// answers true, so that a road that needs a file there stops with the one right cause.
bool MeldeUnerreichbarenDatenordner(const QString& titel);
// Makes a folder inside the data folder (with the folders between) while the data folder is reachable; throws
// DatenordnerNichtErreichbar() when it is not. False when the folder cannot be made.
bool ErstelleOrdnerImDatenordner(const QString& ordner);

// The data files of a company that lie in `ordner` (names of the catalogue, found without regard to case),
// `ausser` left out: a folder holding one of them is a company's data folder, whose files no export replaces.
QStringList MandantendateienIn(const QString& ordner, const QStringList& ausser = {});

// Whether the file lies in the data folder (a directory lookup; a folder of that name does not count). A file
// that is missing because the data folder cannot be reached is no file never made: then it throws
// DatenordnerNichtErreichbar(), so no road creates the file anew or takes the missing file for an empty one.
// The same holds for the documents, customers, articles and global settings files once this process has seen
// them: one gone while the program runs (moved away, renamed, deleted by another program) throws
// VermissteDatenbank() and is never made anew and empty. Files never seen are made on their first use.
bool IstDatenbankVorhanden(QStringView dateiname);
// The failure of a data file that this process has seen and that is gone now (Fehlerart::NichtVorhanden).
datenbank::Fehler VermissteDatenbank(QStringView dateiname);
// Forgets that the file was seen: it was deleted on purpose (the data reset) and is made anew on first use.
void VergissDatenbank(QStringView dateiname);
// Forgets every file seen (the program starts).
void VergissGeseheneDatenbanken();
// The key of a file of the catalogue ("" for a file without protection).
QString Datenbankschluessel(QStringView dateiname);

// Opens an existing file of the catalogue with its key. Throws datenbank::Fehler
// (DatenordnerNichtErreichbar() for a file missing because the data folder cannot be reached).
datenbank::Verbindung OeffneDatenbank(QStringView dateiname);
// Creates the file when it is missing (through its creator; only in a reachable data folder), then opens it.
// The global settings file is not created here: it is made with its default content by
// ErstelleGlobalDatenbank (datastore/globaldaten.h).
datenbank::Verbindung OeffneOderErstelleDatenbank(QStringView dateiname);

// Creates a file of the catalogue with every table and column of its schema, in order, keyed at once when the
// file is protected, and what `fuelle` writes into it (a new file's content) in the same transaction. The
// file is built whole under a name of this process's own and moved to its name only when complete, never over
// a file of that name: true when this call made it; false when the file exists or another workstation made it
// meanwhile (its copy dropped: the file there is the one to open, with that workstation's content). Throws
// when the data folder is not reachable, or the file was seen and is gone (VermissteDatenbank). A failure
// leaves no half-made file behind.
bool ErstelleDatenbank(QStringView dateiname, const std::function<void(datenbank::Verbindung&)>& fuelle = {});
// Removes what a process that ended (killed, a power cut) left of a file it was building, for every file of
// the catalogue (datenbank::RaeumeHalbeDateienAuf); nothing while the data folder cannot be reached.
void RaeumeHalbeDatenbankdateienAuf();

// The files of the catalogue in the data folder that cannot be read as databases (damaged, of another
// program, keyed otherwise), one message each naming file and cause; missing files and files that another
// workstation holds (busy, not damaged) are left out. Throws DatenordnerNichtErreichbar() when the data
// folder cannot be reached.
QStringList UnlesbareDatenbanken();
// The files of the catalogue in the data folder that read as databases, also those another workstation holds
// now, each with its key and a copy's path in `ordner` under its own name: what a backup copies as one state
// of all of them (datenbank::SichereDatenbanken, which waits for a held file). Throws
// DatenordnerNichtErreichbar() when the data folder cannot be reached.
std::vector<datenbank::Sicherungsdatei> Sicherungsdateien(const QString& ordner);

// The password step: keys a protected file that has no key yet. Errors are ignored (a missing, keyed or busy
// file stays as it is).
void GibDatenbankKennwort(QStringView dateiname);

// Shows a database failure to the user (German text naming the file) through the dialog layer.
void MeldeDatenbankfehler(const datenbank::Fehler& f);

// The creators of the files: true when the call made the file, false when it was there (ErstelleDatenbank).
bool ErstelleZavevozDatenbank();
bool ErstelleArtikelDatenbank();  // with the product groups held in memory in it
bool ErstelleKundenDatenbank();
bool ErstelleBestellungDatenbank();
bool ErstelleOnlineshopDatenbank();
bool ErstelleFiscalDatenbank();
bool ErstelleKassenbuchDatenbank();
bool ErstelleLagerbewegungenDatenbank();
bool ErstelleEmailLogDatenbank();
