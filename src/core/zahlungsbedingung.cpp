#include "core/zahlungsbedingung.h"

#include <utility>

#include "core/datensaetze.h"
#include "core/programmzustand.h"

std::optional<Skontobedingung> HeutigeSkontobedingung(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const auto& bedingungen = std::as_const(zustand().GeladeneZahlungsbedingungen);
    for (int k = 1; k < bedingungen.belegt(); ++k) {
        const ZahlungsbedingungSatz& b = bedingungen[k];
        if (b.text != text) continue;
        // A cash discount that is a word is no term to issue or print.
        const double skonto = ZahlFuer(b.skonto, QStringLiteral("skonto"),
                                       QStringLiteral("der Zahlungsbedingung „%1“").arg(b.bezeichnung),
                                       QStringLiteral("die Skontobedingung wird nicht genommen."));
        if (skonto != 0) return Skontobedingung{skonto, b.skontotage, b.nettotage};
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
    const std::optional<double> skonto = d.skonto.zahl();
    if (!skonto || *skonto < 0) return HeutigeSkontobedingung(d.zahlungsbedingungen);
    if (*skonto == 0) return std::nullopt;
    return Skontobedingung{*skonto, d.skontotage, d.nettotage};
}
