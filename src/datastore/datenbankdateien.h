#pragma once
// The database files of the active company's data folder: paths, keys, opening, creation of a missing file
// and the password step. Every operation opens its own connection through these functions.

#include <QString>
#include <QStringView>

#include "datastore/schema.h"
#include "platform/datenbank.h"

// Datenpfad + the file's name as it lies on disk (any capitals of a catalogue name reach the one file).
QString Datenbankpfad(QStringView dateiname);
// The same in another data folder (a separator is added when the folder lacks one); reads no shared state.
QString Datenbankpfad(const QString& datenpfad, QStringView dateiname);
// Whether the file lies in the data folder (a directory lookup; a folder of that name does not count).
bool IstDatenbankVorhanden(QStringView dateiname);
// The key of a file of the catalogue ("" for a file without protection).
QString Datenbankschluessel(QStringView dateiname);

// Opens an existing file of the catalogue with its key. Throws datenbank::Fehler.
datenbank::Verbindung OeffneDatenbank(QStringView dateiname);
// Creates the file when it is missing (through its creator), then opens it. The global settings file is not
// created here: it is made with its default content by ErstelleGlobalDatenbank (datastore/globaldaten.h).
datenbank::Verbindung OeffneOderErstelleDatenbank(QStringView dateiname);

// Creates a file of the catalogue with every table and column of its schema, in order, keyed at once when the
// file is protected; throws when the file exists. A failure leaves no half-made file behind. Tables only: the
// creators below add what a new file holds besides.
void ErstelleDatenbank(QStringView dateiname);

// The password step: keys a protected file that has no key yet. Errors are ignored (a missing, keyed or busy
// file stays as it is).
void GibDatenbankKennwort(QStringView dateiname);

// Shows a database failure to the user (German text naming the file) through the dialog layer.
void MeldeDatenbankfehler(const datenbank::Fehler& f);

// The creators of the files.
void ErstelleZavevozDatenbank();
void ErstelleArtikelDatenbank();  // then stores the product groups held in memory
void ErstelleKundenDatenbank();
void ErstelleBestellungDatenbank();
void ErstelleOnlineshopDatenbank();
void ErstelleFiscalDatenbank();
void ErstelleKassenbuchDatenbank();
void ErstelleLagerbewegungenDatenbank();
void ErstelleEmailLogDatenbank();
