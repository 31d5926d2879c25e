/*
 * Lets the user set or remove the password asked for at start-up. The new value is typed twice and
 * stored only as a hash. schreibe is the single place that writes the setting, both for removal
 * (an empty value) and for a new hash. If the settings store throws, schreibe reports the error
 * and returns false, and the caller then shows no success message.
 */
#include "core/systempasswort.h"

#include <QString>

#include <exception>
#include <optional>

#include "core/einstellungsspeicher.h"
#include "core/passwort.h"
#include "platform/dialoge.h"

namespace {

const QString titel = QStringLiteral("Systempasswort");

// Returns whether the write succeeded. The exception text is shown with a note that nothing
// changed, so callers only need to stop.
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
    // nullopt means the dialog was cancelled; nothing is asked or written.
    if (!neu) return;
    if (neu->isEmpty()) {
        // An empty entry changes nothing; removing a password set is a question of its own ("Nein" first).
        const QString gespeichert =
            LeseEinstellung(AnwendungTovik, AbschnittDeduziz, QStringLiteral("Systempasswort"), QString());
        // With no stored password there is nothing to remove, so the empty answer ends silently.
        if (gespeichert.isEmpty()) return;
        dialoge::Meldung frage;
        frage.text = QStringLiteral(
            "Es wurde kein neues Passwort eingegeben.\r\nMöchten Sie das Systempasswort entfernen? Das "
            "Programm "
            "startet dann ohne Passwortabfrage.");
        frage.knoepfe = dialoge::Knoepfe::JaNein;
        frage.symbol = dialoge::Symbol::Frage;
        frage.titel = titel;
        // Index 1 of the Ja/Nein pair, so pressing Enter does not remove the password.
        frage.standardKnopf = 1;
        if (dialoge::aktiv().meldung(frage) != dialoge::Antwort::Ja) return;
        // Writing the empty string removes the protection. The confirmation appears only if the
        // write went through.
        if (schreibe(QString()))
            dialoge::meldung(QStringLiteral("Systempasswort wurde entfernt!"), dialoge::Knoepfe::OK,
                             dialoge::Symbol::Information, QStringLiteral("Passwortschutz entfernt!"));
        return;
    }
    const std::optional<QString> wiederholt =
        dialoge::eingabe(QStringLiteral("Bitte wiederholen Sie das neue Systempasswort!"), titel, {}, true);
    if (!wiederholt) return;
    // Comparison is exact, including case and spaces.
    if (*wiederholt != *neu) {
        dialoge::meldung(QStringLiteral("Die beiden Eingaben stimmen nicht überein.\n"
                                        "Das Systempasswort wurde nicht geändert."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, titel);
        return;
    }
    // Only the salted hash from PasswortHash reaches the settings store.
    if (!schreibe(PasswortHash(*neu))) return;
    // The password is asked for when the program starts: the running one goes on as it is.
    dialoge::meldung(
        QStringLiteral("Das Systempasswort wurde gespeichert.\nEs wird ab dem nächsten Start des "
                       "Programms abgefragt."),
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, titel);
}
