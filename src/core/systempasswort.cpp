#include "core/systempasswort.h"

#include <QString>

#include <exception>
#include <optional>

#include "core/einstellungsspeicher.h"
#include "core/passwort.h"
#include "platform/dialoge.h"

namespace {

const QString titel = QStringLiteral("Systempasswort");

bool schreibe(const QString& wert) {
    try {
        SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, QStringLiteral("Systempasswort"), wert);
        return true;
    } catch (const std::exception& e) {
        dialoge::meldung(
            QString::fromUtf8(e.what()) + QStringLiteral("\n\nDas Systempasswort wurde nicht geändert."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, titel);
        return false;
    }
}

}  // namespace

void SetzeSystempasswort() {
    const std::optional<QString> neu =
        dialoge::eingabe(QStringLiteral("Bitte geben Sie ein neues Systempasswort ein!"), titel, {}, true);
    if (!neu) return;
    if (neu->isEmpty()) {
        if (schreibe(QString()))
            dialoge::meldung(QStringLiteral("Systempasswort wurde entfernt!"), dialoge::Knoepfe::OK,
                             dialoge::Symbol::Information, QStringLiteral("Passwortschutz entfernt!"));
        return;
    }
    const std::optional<QString> wiederholt =
        dialoge::eingabe(QStringLiteral("Bitte wiederholen Sie das neue Systempasswort!"), titel, {}, true);
    if (!wiederholt) return;
    if (*wiederholt != *neu) {
        dialoge::meldung(QStringLiteral("Die beiden Eingaben stimmen nicht überein.\n"
                                        "Das Systempasswort wurde nicht geändert."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, titel);
        return;
    }
    schreibe(PasswortHash(*neu));
}
