/*
 * Opens the cash drawer by sending a fixed pulse on the serial port that the stored setting names.
 * GeldladenGeraet turns the setting into a device. GeldladeOeffnen opens that device, pulses it
 * and closes it. Only a port that fails to open is reported.
 */
#include "register/geldlade.h"

#include "core/einstellungsspeicher.h"
#include "core/zahlen.h"
#include "platform/dialoge.h"
#include "platform/seriell.h"

namespace {

QString geldladenEinstellung() {
    // With nothing stored the default "0" applies, which means no drawer.
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenLadenComPort"),
                           QStringLiteral("0"));
}

}  // namespace

std::optional<QString> GeldladenGeraet(const QString& einstellung) {
    const QString text = einstellung.trimmed();
    if (seriell::IstGeraetepfad(text)) return text;
    const double nummer = ZahlAusText(text);
    // Written as a negation so that a NaN also gives no drawer.
    if (!(nummer >= 1)) return std::nullopt;
    return seriell::Geraet(Gerundet16(nummer));  // "" beyond the 16-bit port numbers
}

bool GeldladeEingerichtet() {
    const QString e = geldladenEinstellung();
    // Compares the text untrimmed: " 0" counts as set here, yet GeldladenGeraet trims it to "0"
    // and opens nothing.
    return !e.isEmpty() && e != u"0";
}

void GeldladeOeffnen() {
    const QString einstellung = geldladenEinstellung();
    const std::optional<QString> geraet = GeldladenGeraet(einstellung);
    // No drawer is configured: the function returns silently, and no port is touched.
    if (!geraet) return;

    seriell::Anschluss port;
    port.oeffne(*geraet);
    if (!port.offen()) {
        dialoge::meldung(
            QStringLiteral("COM Einstellungen für Geldladen-COM Port überprüfen. Kein Öffnen der "
                           "Geldlade über COM-Port ") +
                einstellung + QStringLiteral(" möglich!"),
            dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Hinweis"));
        return;
    }
    // The drawer cannot answer: a failed step changes nothing the user could act on.
    port.setzeLeitung(GeldladenLeitung);
    port.schreibe(GeldladenImpuls);
    port.schliesse();
}
