#pragma once
// The sample document the template designer draws from.

#include "core/datumzeit.h"

// Empties GeladeneAuftraege and fills the working document (element 100000) with placeholder texts in angle
// brackets, sample amounts and `datum` in every date field; GewaehlteZavevozsnummer "<ZavevozsNr.>". The
// contact-person fields get their placeholders only `mitAnsprechpartnern`.
void SetzePlatzhalterbeleg(const DatumZeit& datum, bool mitAnsprechpartnern);
// Dates the sample document anew when it is the working document (a print of it shows one day, its dates
// standing for the day of the print); any other working document stays as it is.
void DatierePlatzhalterbeleg(const DatumZeit& datum);
