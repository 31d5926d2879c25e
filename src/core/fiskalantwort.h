#pragma once
// What a reply of the fiscal service means for a receipt or a signed report.

#include <QString>

// The text a reply holds when the service could not sign because its signature device failed; a receipt
// that is not signed is stored and printed with it.
inline const QString SicherheitseinrichtungAusgefallen = QStringLiteral("Sicherheitseinrichtung ausgefallen");

// A reply counts as signed when it gave a link (a code alone gives the link "Beleg digital signiert") and
// does not report the failed signature device. An answer without code or link (an error page, a body that is
// no XML, RC="ERR", a busy service) is no signature.
inline bool IstSigniert(const QString& link, const QString& label) {
    return !link.isEmpty() && label != SicherheitseinrichtungAusgefallen;
}
