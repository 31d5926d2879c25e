#pragma once
// The sample document the template designer draws from.

#include "core/datumzeit.h"

// Empties GeladeneAuftraege and fills the working document (element 100000) with placeholder texts in angle
// brackets, sample amounts and `datum` in every date field; GewaehlteZavevozsnummer "<ZavevozsNr.>". The
// contact-person fields get their placeholders only `mitAnsprechpartnern`.
void SetzePlatzhalterbeleg(const DatumZeit& datum, bool mitAnsprechpartnern);
