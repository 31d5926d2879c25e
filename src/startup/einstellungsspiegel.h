#pragma once
// The settings copies in memory as a start loads them from the store. The start reads them at its own steps;
// the windows that store settings have them read again when they close (core/einstellungsgeltung.h), so that
// a saved setting is in force at once.

// Every copy a start loads and the running program may change: the free-field captions, the program settings
// read with the global data (LadeProgrammeinstellungen), the employee mode, the price-group names and the
// active company's name. Not the data folder, the company code and the fiscal settings, which take a start;
// a mail password the user chose not to keep stays as memory holds it for this run.
void LadeEinstellungsspiegel();

// "Kundengruppe1" to "Kundengruppe4" over the default names: a name of blanks only keeps the default, a name
// with blanks around it is taken as stored.
void LadePreisgruppenNamen();

// The employee mode: on while an administrator password is stored ("pwd"), off while none is.
void LadeMitarbeitermodus();
