/*
 * Decides which positions of the working document book stock, and turns each one into a
 * Lagerbewegung with a signed quantity and a movement kind. BuchePositionen first builds every
 * movement and hands them together to BucheLagerbewegungen. It sets aktiv on the booked slots only
 * after that returns, so a throw leaves every position unbooked.
 */
#include "ordereditor/lagerbuchung.h"

#include "core/aufzaehlungen.h"
#include "core/programmzustand.h"
#include "datastore/lager.h"

bool BuchtLager(qint16 belegart) {
    return BuchtBelegLager(belegart);
}

bool HatBuchbarePosition(const Positionsliste& positionen) {
    // The scan stops one below belegt() and never passes obergrenze; for example, belegt() of 4
    // scans slots 1 to 3.
    const int belegt = std::min(positionen.belegt() - 1, Positionsliste::obergrenze);
    for (int i = 1; i <= belegt; ++i)
        if (IstBuchbar(positionen[i])) return true;
    return false;
}

namespace {

// The quantity a stock booking takes: a word refuses, naming the position.
double buchungsmenge(const PositionSatz& p) {
    return ZahlFuer(p.menge, QStringLiteral("menge"),
                    QStringLiteral("von Position %1 (Artikel %2)").arg(p.dbPosition).arg(p.artikelnummer),
                    QStringLiteral("der Lagerbestand wird nicht gebucht."));
}

}  // namespace

Lagerbewegung Buchung(const PositionSatz& p, qint16 belegart) {
    const double menge = buchungsmenge(p);
    // A quantity of 3 gives +3 "Gutschrift" on a credit note and −3 "Verkauf" on any other kind.
    if (belegart == Gutschrift) return {p.artikelnummer, p.artikelbezeichnung, menge, BewegungGutschrift};
    return {p.artikelnummer, p.artikelbezeichnung, menge * -1, BewegungVerkauf};
}

Lagerbewegung Rueckbuchung(const PositionSatz& p, qint16 belegart) {
    const double menge = buchungsmenge(p);
    // The sign is the reverse of Buchung: 3 on an invoice comes back as +3, and on a credit note
    // as −3, both as BewegungEntfernt.
    return {p.artikelnummer, p.artikelbezeichnung, belegart == Gutschrift ? menge * -1 : menge,
            BewegungEntfernt};
}

void Buche(const Lagerbewegung& b) {
    BucheLagerbewegung(b.artikelnummer, b.bezeichnung, b.menge, b.art);
}

int BuchePositionen(Positionsliste& positionen, qint16 belegart) {
    std::vector<Lagerbuchung> buchungen;
    std::vector<int> plaetze;
    const int belegt = std::min(positionen.belegt() - 1, Positionsliste::obergrenze);
    for (int i = 1; i <= belegt; ++i) {
        const PositionSatz& p = std::as_const(positionen)[i];
        if (!IstBuchbar(p)) continue;
        // Buchung can throw KeineZahlGespeichert here, before anything has reached the store.
        const Lagerbewegung b = Buchung(p, belegart);
        buchungen.push_back({b.artikelnummer, b.bezeichnung, b.menge, b.art});
        plaetze.push_back(i);
    }
    BucheLagerbewegungen(buchungen);  // all or none
    // The slots are marked only after the batch returns, so a failure leaves aktiv untouched on
    // every slot.
    for (int i : plaetze) positionen[i].aktiv = 1;
    return int(plaetze.size());
}
