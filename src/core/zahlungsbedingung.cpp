#include "core/zahlungsbedingung.h"

#include <utility>

#include "core/datensaetze.h"
#include "core/programmzustand.h"

std::optional<Skontobedingung> HeutigeSkontobedingung(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const auto& bedingungen = std::as_const(zustand().GeladeneZahlungsbedingungen);
    for (int k = 1; k < bedingungen.belegt(); ++k) {
        const ZahlungsbedingungSatz& b = bedingungen[k];
        if (b.text == text && b.skonto != 0) return Skontobedingung{b.skonto, b.skontotage, b.nettotage};
    }
    return std::nullopt;
}

void HalteZahlungsbedingungFest(ZavevozSatz& d) {
    const Skontobedingung b = HeutigeSkontobedingung(d.zahlungsbedingungen).value_or(Skontobedingung{});
    d.skonto = b.skonto;
    d.skontotage = b.skontotage;
    d.nettotage = b.nettotage;
}

std::optional<Skontobedingung> SkontobedingungDesBelegs(const ZavevozSatz& d) {
    if (d.zahlungsbedingungen.isEmpty()) return std::nullopt;
    // Not known (-1: stored before the terms were kept, or a word another program wrote): today's term.
    if (d.skonto < 0 || OhneZahlGelesen(d, &ZavevozSatz::skonto))
        return HeutigeSkontobedingung(d.zahlungsbedingungen);
    if (d.skonto == 0) return std::nullopt;
    return Skontobedingung{d.skonto, d.skontotage, d.nettotage};
}
