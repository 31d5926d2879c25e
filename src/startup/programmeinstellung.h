#pragma once
// Reading one program setting ("TovikZavevoz" + company, section "Deduziz"), shared by the start-up sources.

#include <QString>

#include "core/einstellungsspeicher.h"

namespace startup {

// The stored text, or vorgabe when the key is missing.
inline QString liesEinstellung(const QString& schluessel, const QString& vorgabe = {}) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, vorgabe);
}

}  // namespace startup
