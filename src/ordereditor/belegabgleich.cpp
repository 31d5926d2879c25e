#include "ordereditor/belegabgleich.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

#include "core/belegbetraege.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"

namespace {

// A position as compared: without the document's number, kind and date, which the save sets.
PositionSatz vergleichbar(PositionSatz p) {
    p.auftragsnummer.clear();
    p.auftragsart = 0;
    p.auftragsdatum = DatumZeit();
    return p;
}

// A total order over positions, so that two lists compare as multisets.
bool vor(const PositionSatz& a, const PositionSatz& b) {
    for (const Satzfeld<PositionSatz>& f : Satzfelder<PositionSatz>()) {
        const int c = std::visit(
            [&](auto zeiger) {
                const auto& x = a.*zeiger;
                const auto& y = b.*zeiger;
                using Feld = std::remove_cvref_t<decltype(x)>;
                if (x == y) return 0;
                if constexpr (std::is_same_v<Feld, DatumZeit>)
                    return x.tage() < y.tage() ? -1 : 1;
                else if constexpr (IstGespeicherterWert<Feld>)
                    return Feld::vergleiche(x, y);
                else
                    return x < y ? -1 : 1;
            },
            f.zeiger);
        if (c != 0) return c < 0;
    }
    return false;
}

std::vector<PositionSatz> geordnet(const std::vector<PositionSatz>& l) {
    std::vector<PositionSatz> r;
    r.reserve(l.size());
    for (const PositionSatz& p : l) r.push_back(vergleichbar(p));
    std::sort(r.begin(), r.end(), vor);
    return r;
}

// What the user reads for a column of the document.
QString angabe(const QString& spalte) {
    static const std::pair<const char*, const char*> namen[] = {
        {"art", "Belegart"},
        {"auftragsdatum", "Datum"},
        {"zahldatum", "Zahldatum"},
        {"faelligkeitsdatum", "Fälligkeit"},
        {"mahndatum1", "Mahndatum"},
        {"mahndatum2", "Mahndatum"},
        {"mahndatum3", "Mahndatum"},
        {"mahnstatus", "Mahnstufe"},
        {"lieferdatum", "Lieferdatum"},
        {"gedruckt", "gedruckt"},
        {"geemailt", "gemailt"},
        {"druckvorlage", "Steuerfreitext"},
        {"bruttobetrag", "Beträge"},
        {"nettobetrag", "Beträge"},
        {"erloes", "Beträge"},
        {"abschlag", "bezahlter Betrag"},
        {"rabatt", "Rabatt"},
        {"aktiv", "bezahlt/archiviert"},
        {"header", "Kopftext"},
        {"footer", "Fußtext"},
        {"beleghistory", "Historie"},
        {"bestellreferenz", "Bestellreferenz"},
        {"zahlungsbedingungen", "Zahlungsbedingungen"},
        {"skonto", "Zahlungsbedingungen"},
        {"skontotage", "Zahlungsbedingungen"},
        {"nettotage", "Zahlungsbedingungen"},
        {"kundenrabatt", "Kundenrabatt"},
    };
    for (const auto& [name, text] : namen)
        if (spalte == QLatin1String(name)) return QString::fromUtf8(text);
    return spalte.left(1).toUpper() + spalte.mid(1);
}

}  // namespace

std::vector<PositionSatz> GefuelltePositionen(const Positionsliste& positionen) {
    std::vector<PositionSatz> l;
    const int belegt = std::min(positionen.belegt() - 1, Positionsliste::obergrenze);
    for (int i = 1; i <= belegt; ++i)
        if (IstBelegt(positionen[i])) l.push_back(positionen[i]);
    return l;
}

bool GleichePositionen(const std::vector<PositionSatz>& a, const std::vector<PositionSatz>& b) {
    return a.size() == b.size() && geordnet(a) == geordnet(b);
}

Belegabgleich GleicheBelegAb(const Belegladestand& stand, const ZavevozSatz& eigen,
                             const std::vector<PositionSatz>& eigenePositionen, const ZavevozSatz& jetzt,
                             const std::vector<PositionSatz>& jetztPositionen) {
    Belegabgleich a;
    const bool hierGeaendert = !GleichePositionen(eigenePositionen, stand.fensterPositionen);
    const bool dortGeaendert = !GleichePositionen(jetztPositionen, stand.positionen);
    // The amounts are the sums of the positions the window holds (the document's one amount, the same for an
    // unchanged document as stored), unless the positions stay as another stored them; a header without
    // positions keeps what it stored, as every field. The customer's VAT number and tax status merge as every
    // field does: taken from the customer loaded at the opening they are no change of this editing (only a
    // customer taken over is).
    const bool ohnePositionen = eigenePositionen.empty() && stand.positionen.empty();
    // Amounts reckoned anew only for what the window changed (positions, discount, tax status): a document
    // whose amounts the window shows as loaded keeps them as stored (another program's total, one in
    // fractions of a cent), and a save with nothing typed writes nothing.
    const bool betraegeNeu = hierGeaendert || eigen.rabatt != stand.fenster.rabatt ||
                             eigen.steuerbar.ja() != stand.fenster.steuerbar.ja();
    QStringList eigene;
    if (!dortGeaendert && !ohnePositionen && betraegeNeu)
        eigene << QStringLiteral("bruttobetrag") << QStringLiteral("nettobetrag") << QStringLiteral("erloes");
    const abgleich::Ergebnis<ZavevozSatz> e = abgleich::Satz(stand.gespeichert, stand.fenster, eigen, jetzt,
                                                             {QStringLiteral("beleghistory")}, eigene);
    a.kopf = e.satz;
    for (const QString& k : e.konflikte)
        if (!a.konflikte.contains(angabe(k))) a.konflikte << angabe(k);
    const std::optional<QString> historie = abgleich::Historie(
        stand.gespeichert.beleghistory, stand.fenster.beleghistory, eigen.beleghistory, jetzt.beleghistory);
    if (historie)
        a.kopf.beleghistory = *historie;
    else
        a.konflikte << angabe(QStringLiteral("beleghistory"));

    // Amounts of the window's positions with a discount or tax status stored elsewhere meanwhile are computed
    // again from the values the row will hold, so that the stored total is the one of its own discount.
    if (!dortGeaendert && !ohnePositionen && betraegeNeu &&
        (a.kopf.rabatt != eigen.rabatt || a.kopf.steuerbar.ja() != eigen.steuerbar.ja())) {
        Positionsliste liste;
        int i = 0;
        for (const PositionSatz& p : eigenePositionen)
            if (i < Positionsliste::obergrenze) liste[++i] = p;
        UebernimmBelegbetraege(a.kopf, BetraegeDerPositionen(a.kopf, liste, zustand().MwStSaetze));
    }
    // The display mode merges as every field (a row stored before it was kept stays so while its amounts
    // stay); amounts stored anew carry the mode they were reckoned in.
    const auto aufDenCent = [](const GespeicherteZahl& z) {
        return Verrechnet([](double w) { return RundeKaufmaennisch(w, 2); }, z);
    };
    if (aufDenCent(a.kopf.bruttobetrag) != aufDenCent(jetzt.bruttobetrag) ||
        aufDenCent(a.kopf.nettobetrag) != aufDenCent(jetzt.nettobetrag))
        a.kopf.bruttoanzeige = eigen.bruttoanzeige;

    if (!hierGeaendert) {
        a.gespeichertePositionen = true;
        a.rueckbuchungen = !dortGeaendert;
    } else if (dortGeaendert) {
        // Both changed them: only the same change goes on, and what the other booked back is not booked
        // again.
        if (!GleichePositionen(eigenePositionen, jetztPositionen))
            a.konflikte.prepend(QStringLiteral("Positionen"));
        a.rueckbuchungen = false;
    }
    return a;
}

std::vector<int> EntsprechendePlaetze(const std::vector<PositionSatz>& geplant,
                                      const Positionsliste& positionen) {
    std::vector<int> plaetze;
    std::vector<char> vergeben(std::size_t(Positionsliste::obergrenze) + 1, 0);
    const int belegt = std::min(positionen.belegt() - 1, Positionsliste::obergrenze);
    for (const PositionSatz& p : geplant) {
        PositionSatz gesucht = vergleichbar(p);
        gesucht.aktiv = 0;
        for (int i = 1; i <= belegt; ++i) {
            const PositionSatz& q = positionen[i];
            if (vergeben[std::size_t(i)] || !IstBelegt(q) || q.aktiv.ja() || vergleichbar(q) != gesucht)
                continue;
            vergeben[std::size_t(i)] = 1;
            plaetze.push_back(i);
            break;
        }
    }
    return plaetze;
}
