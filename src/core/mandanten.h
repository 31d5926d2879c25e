#pragma once
// The companies ("Mandanten"): up to eight, each with a code, a name and a data folder of its own. The table
// lives in section "Mandanten" of the plain application TovikZavevoz ("MandantKuerzel0".."MandantPfad7") and
// in GeladeneMandanten (elements 0 to 7). Company 0 is the main company: its code is always empty.
//
// Switching the company never changes the data of the running process: the program is started again and the
// running process ends; the new process finds the active company in the settings ("MandantKuerzelAktiv").

#include <QString>

struct MandantSatz;

inline constexpr int AnzahlMandanten = 8;  // elements 0 to 7

// The file whose presence in a company's folder makes the company exist.
inline const QString MandantenKennungsdatei = QStringLiteral("Zavevoz_Global.mdb");

// The folder with a final separator ("/" or the platform's one); "" stays "".
QString OrdnerMitTrenner(const QString& ordner);

// Whether a company exists: its folder (joined with a separator) holds the global settings file.
bool IstMandantVorhanden(const QString& pfad);

// Whether the company's folder is the data folder of this process (final separators aside).
bool IstAktiverMandant(const MandantSatz& mandant);

// Loads companies 0 to 7 into GeladeneMandanten. A missing key keeps the element's value; an empty code
// becomes "M" & i (company 0: always empty), an empty name "Mandant" & i, an empty folder the main company's
// data folder without its final separator followed by the code and a separator (company 0: that folder
// itself). The main company's data folder is the data folder in its own process; in another company's
// process it is the main company's "programmverzeichnis" (else the data folder without the company's code at
// its end), so that every process shows the folders as they are on disk.
void LadeMandanten();

// Writes all eight companies ("MandantKuerzel" & i, "MandantBezeichnung" & i, "MandantPfad" & i) in one
// write, all or nothing; a folder that is not empty is stored with its final separator. The running company's
// new name is also the active company's ("MandantBezeichnungAktiv"). Throws std::runtime_error when the
// settings store refuses the write.
void SpeichereMandanten();
// The same for the one company (a save in the companies window): its name and folder where they differ from
// `geladen` (the company as the window loaded it), the other companies' keys only where the store lacks them,
// so that what another workstation stored meanwhile stays.
void SpeichereMandant(int index, const MandantSatz& geladen);

// The switch to company `index` (0 to 7): starts the program again (platform/neustart.h) and only when it
// runs, writes "MandantKuerzelAktiv", "MandantBezeichnungAktiv", "MandantPfadAktiv" and, when the company
// has none yet, its "Programmverzeichnis" (nothing else: the company table stays as it was saved), then ends
// this process (core/prozessende.h).
// Returns only when the switch failed: a message has told the user, and the active company is unchanged.
// GeladeneMandanten is loaded first when it is still empty (a caller that never showed the list).
void AktiviereMandant(int index);
