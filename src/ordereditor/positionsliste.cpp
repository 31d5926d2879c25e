/*
 * Validates the entry boxes of a position and writes the position into the first free slot of a
 * Positionsliste. UebernimmPosition checks tax, position number, quantity, price, discount and
 * purchase price in that order. Each failed check returns slot 0 with a message and the name of
 * the box to mark. It then takes a slot from ErsterFreierPlatz and builds the position on a copy
 * of that slot. The position is stored only if PositionInGrenzen accepts its amount;
 * PositionsbetragZuGross words that refusal.
 */
#include "ordereditor/positionsliste.h"

#include <cmath>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/module1.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "ordereditor/positionsregeln.h"

namespace {

// "Pos." as the 16-bit position number, a whole number 1..32767.
std::optional<qint16> positionsnummer(const QString& text) {
    // ZahlImBereich yields nothing for a text outside 1..32767, so the narrowing cast cannot wrap.
    const auto z = ZahlImBereich(text, Positionsnummernbereich());
    if (!z) return std::nullopt;
    return qint16(*z);
}

}  // namespace

int ErsterFreierPlatz(const Positionsliste& positionen) {
    for (int i = 1; i <= Positionsliste::obergrenze; ++i) {
        // From belegt() on, slots are unused; below it, a slot is free only when it is empty and
        // has no dbPosition. With slots 1 and 2 filled and belegt() 3, this returns 3.
        if (i >= positionen.belegt()) return i;
        if (!IstBelegt(positionen[i]) && positionen[i].dbPosition == 0) return i;
    }
    // 0 means all obergrenze slots are taken; the caller reads it as no slot.
    return 0;
}

Positionsuebernahme UebernimmPosition(Positionsliste& positionen, const Positionseintrag& e) {
    const auto steuer = Steuersatzeingabe(e.steuer);
    if (!steuer) return {0, QStringLiteral("steuer falsch"), QStringLiteral("Text36")};
    const auto pos = positionsnummer(e.position);
    if (!pos) return {0, QStringLiteral("position falsch"), QStringLiteral("Text37")};
    const auto menge = Mengeneingabe(e.menge);
    if (!menge) return {0, QStringLiteral("menge falsch"), QStringLiteral("Text38")};
    // A quantity of 0 refuses without naming a box to mark.
    if (*menge == 0) return {0, QStringLiteral("menge falsch"), QString()};
    if (!Betragseingabe(e.preis)) return {0, QStringLiteral("preis falsch"), QStringLiteral("Text41")};
    if (!Prozenteingabe(e.rabatt)) return {0, QStringLiteral("rabatt falsch"), QStringLiteral("Text42")};
    const qint16 art = e.positionsart;
    // The purchase price is read only for a Stammartikel with a non-empty box; other kinds and an
    // empty box take 0.
    std::optional<double> einkaufspreis = 0.0;
    if (art == Stammartikel && !e.einkaufspreis.trimmed().isEmpty())
        einkaufspreis = Betragseingabe(e.einkaufspreis);
    if (!einkaufspreis) return {0, QStringLiteral("einkaufspreis falsch"), QStringLiteral("Text48")};

    const int i = ErsterFreierPlatz(positionen);
    if (i == 0) return {0, AllePlaetzeBelegt, QString()};
    // The slot is filled only with a position whose amount the amount boxes take.
    PositionSatz p = std::as_const(positionen)[i];
    p.auftragsnummer = e.belegnummer;
    p.dbPosition = *pos;
    p.artikelbezeichnung = e.bezeichnung;
    p.artikeltext = e.text;
    p.lieferdatum = e.lieferdatum;
    p.auftragsdatum = e.auftragsdatum;
    p.art = art;
    switch (art) {
        case Nebenleistung:
            p.menge = 1;
            p.einheit.clear();
            p.preis = e.positionspreis;
            p.einkaufspreis = p.normalpreis;
            p.steuer = *steuer;
            p.artikelnummer = QStringLiteral("SPED");
            break;
        case Textposition:
            p.menge = 1;
            p.einheit.clear();
            p.preis = 0;
            p.einkaufspreis = 0;
            p.steuer = 0;
            p.artikelnummer = QStringLiteral("TEXT");
            break;
        default:
            // Any kind other than the two special ones is stored as Stammartikel.
            p.art = Stammartikel;
            p.menge = *menge;
            p.einheit = e.einheit;
            p.preis = e.positionspreis;
            p.normalpreis = e.listenpreis;
            p.einkaufspreis = *einkaufspreis;
            p.steuer = *steuer;
            p.artikelnummer = e.artikelnummer;
            p.seriennummer = e.seriennummer;
            p.aktiv = e.gebucht ? 1 : 0;
            p.auftragsart = e.belegart;
            break;
    }
    if (!PositionInGrenzen(p)) return {0, PositionsbetragZuGross(p), QStringLiteral("Text38")};
    positionen[i] = p;
    return {i, QString(), QString()};
}

QString PositionsbetragZuGross(const PositionSatz& p) {
    const double betrag = Grenzpositionsbetrag(p);
    // An amount that is not finite, or whose absolute value reaches 1e18, is shown as "mehr als"
    // the limit instead of a formatted figure.
    const QString wert = std::isfinite(betrag) && std::abs(betrag) < 1e18
                             ? FormatZahl(RundeKaufmaennisch(betrag, 2), u"#,##0.00")
                             : QStringLiteral("mehr als ") + FormatZahl(HoechsterBetrag, u"#,##0.00");
    return QStringLiteral(
               "Im Feld „Menge“ ergäbe sich der Positionsbetrag „%1“ (Menge × Preis/Einheit). "
               "Eine Position nimmt %2.")
        .arg(wert, Betragsgrenzentext());
}
