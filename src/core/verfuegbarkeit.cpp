#include "core/verfuegbarkeit.h"

#include "platform/dialoge.h"

void MeldeNichtVerfuegbar(const QString& bezeichnung) {
    dialoge::meldung(
        QStringLiteral("„%1“ ist in dieser Programmversion noch nicht verfügbar.").arg(bezeichnung),
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Nicht verfügbar"));
}
