/*
 * Looks a customer up into the working customer slot of the shared state, and reads net days from
 * the payment terms already loaded there. SucheKunde first loads by customer number with
 * KundenFilterModus and checks the working customer element. Failing that, and without exakt, it
 * runs a contains search over many fields, limited to two rows, and lets AnzahlKunden decide the
 * outcome. Nettotage only reads GeladeneZahlungsbedingungen, so those must be loaded before it is
 * called.
 */
#include "ordereditor/kundenuebernahme.h"

#include "core/programmzustand.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"

namespace {

// True when the working customer element holds a customer number after a load.
bool kundeGeladen() {
    return !std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde].kundennummer.isEmpty();
}

}  // namespace

Kundensuche SucheKunde(const QString& text, bool exakt) {
    auto& z = zustand();
    LadeKunden(Kundenfilter().gleich(u"kundennummer", text), KundenFilterModus);
    if (kundeGeladen()) return Kundensuche::Gefunden;
    if (exakt) return Kundensuche::Keiner;

    // Two rows tell one hit from several.
    LadeKunden(Kundenfilter()
                   .enthaelt({u"firma", u"nachname", u"vorname", u"postleitzahl", u"ort", u"zusatz",
                              u"telefon", u"email", u"kundennummer", u"strasse"},
                             text)
                   .begrenze(2),
               QString());
    // With one hit the result sits in element 1 and is copied into the working customer; two hits,
    // the limit, only tell Mehrere.
    const int treffer = z.AnzahlKunden;
    if (treffer == 1) {
        z.GeladeneKunden[Programmzustand::Arbeitskunde] = std::as_const(z.GeladeneKunden)[1];
        return Kundensuche::Gefunden;
    }
    // Keiner and Mehrere both clear the working customer, so no earlier customer is left there.
    z.GeladeneKunden[Programmzustand::Arbeitskunde] = KundeSatz{};
    return treffer == 0 ? Kundensuche::Keiner : Kundensuche::Mehrere;
}

std::optional<int> Nettotage(const QString& zahlungsbedingung) {
    const auto& bedingungen = std::as_const(zustand().GeladeneZahlungsbedingungen);
    // The element after the last stored one is free: an empty text finds it (0 days) when no other is free.
    for (int i = 1; i <= bedingungen.belegt(); ++i)
        if (bedingungen[i].text == zahlungsbedingung)
            return satzzugriff::ZahlFuerAktion(
                bedingungen[i], &ZahlungsbedingungSatz::nettotage,
                QStringLiteral("der Zahlungsbedingung „%1“").arg(bedingungen[i].bezeichnung),
                QStringLiteral("das Fälligkeitsdatum wurde nicht berechnet."));
    return std::nullopt;
}
