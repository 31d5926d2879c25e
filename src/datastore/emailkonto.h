#pragma once
// The mail account of the active company: sixteen settings (application TovikZavevoz + company, section
// "Deduziz", keys named like the fields of EmailkontoSatz) <-> Emailkonto.

// Fills Emailkonto from the settings; a missing key gives empty text or 0 (nothing of another company or of a
// cancelled edit stays in memory).
void LadeEmailKonto();

// Writes the keys of Emailkonto changed since LadeEmailKonto (all sixteen when it never ran), in one write,
// onto the settings as they are stored now; the numbers as " 0", " 2", "-1". A password whose "Kennwort
// speichern" is off is written empty.
void SpeichereEmailKonto();
