/*
 * Defines the number ranges of the order editor's boxes and reads typed text through them. It
 * converts between a unit price and its discount against the list price, formats the discount and
 * price boxes, and works out the selected slot and the proposed position number from a
 * Positionsliste. The price-box functions build on each other: Preisfeldtext shows a net price,
 * PreisAusPreisfeld reads the shown text back to net, and AngezeigterPreis compares the two so a
 * kept price with more decimals than the box shows is not replaced by its rounded text.
 */
#include "ordereditor/positionsregeln.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/belegbetraege.h"
#include "core/exaktebetraege.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"

Zahlbereich Preisbereich() {
    return {-HoechsterBetrag, HoechsterBetrag, 4, QStringLiteral("Beträge")};
}

Zahlbereich Mengenbereich() {
    return {-HoechsteMenge, HoechsteMenge, 15, QStringLiteral("Mengen")};
}

Zahlbereich Rabattbereich() {
    // The lower bound is the most negative double, so any price above the list price is accepted
    // as a negative discount; only the upper bound of 100 limits the range.
    return {-std::numeric_limits<double>::max(), 100.0, 15, QStringLiteral("Prozent")};
}

Zahlbereich Steuerbereich() {
    return Steuersatzbereich();
}

Zahlbereich Positionsnummernbereich() {
    return {1, 32767, 0, QStringLiteral("Positionsnummern")};
}

Zahlbereich Kundenrabattbereich() {
    return Prozentbereich();
}

Zahlbereich Rabattbetragsbereich(double basis) {
    // The range built from the lower of 0 and basis gets the higher one as its upper bound, so a
    // net of 50 allows 0 to 50 and a net of -50 allows -50 to 0.
    Zahlbereich b = Betragsbereich(std::min(0.0, basis));
    b.bis = std::max(0.0, basis);
    return b;
}

std::optional<double> Eingabezahl(QStringView text) {
    const std::optional<double> z = DeutscheZahl(text);
    // A text that is no number, or that reads as infinite or NaN, gives nothing.
    if (!z || !std::isfinite(*z)) return std::nullopt;
    return *z == 0 ? 0.0 : *z;  // no "-0"
}

std::optional<double> Betragseingabe(QStringView text) {
    return ZahlImBereich(text, Preisbereich());
}

std::optional<double> Mengeneingabe(QStringView text) {
    return ZahlImBereich(text, Mengenbereich());
}

std::optional<double> Prozenteingabe(QStringView text) {
    return ZahlImBereich(text, Rabattbereich());
}

std::optional<double> Steuersatzeingabe(QStringView text) {
    const std::optional<double> z = ZahlImBereich(text, Steuerbereich());
    if (!z) return std::nullopt;
    return Steuersatz(*z);
}

std::optional<double> RabattFuerPreis(double preis, double vk) {
    // Equality is tested first, so two equal prices give 0 even when both are 0.
    if (preis == vk) return 0.0;
    if (vk == 0 || preis == 0) return std::nullopt;
    // Example: preis 80 against vk 100 gives (100 / 100 × 80 − 100) × −1 = 20 percent; preis 120
    // gives −20.
    return (100.0 / vk * preis - 100.0) * -1.0;
}

double PreisFuerRabatt(double listenpreis, double rabatt) {
    // Example: list price 100 with 20 percent gives 100 / 100 × 80 = 80; a negative discount
    // raises the price.
    return listenpreis / 100.0 * (100.0 - rabatt);
}

QString RabattText(double rabatt) {
    return FormatZahl(rabatt, u"#0.00");
}

QString PreisText(double preis) {
    return FormatZahl(preis, u"#,##0.0000");
}

QString Preisfeldtext(double preis, std::optional<double> bruttosatz) {
    return PreisText(bruttosatz ? Bruttoeinzelpreis(preis, *bruttosatz) : preis);
}

std::optional<double> PreisAusPreisfeld(QStringView preisfeld, std::optional<double> bruttosatz) {
    const auto gezeigt = Betragseingabe(preisfeld);
    // Without a number the result is nothing; without a rate the shown number is already the net
    // price.
    if (!gezeigt || !bruttosatz) return gezeigt;
    return NettopreisZumBruttopreis(*gezeigt, *bruttosatz);
}

double AngezeigterPreis(QStringView preisfeld, double gemerkt, std::optional<double> bruttosatz) {
    const auto gezeigt = Betragseingabe(preisfeld);
    if (!gezeigt) return gemerkt;
    // The text the kept price would produce is read back and compared with the box's number. While
    // they match the kept price stays: a kept 1.23456 shows at four decimals as 1.2346, reads back
    // equal, and is not cut to 1.2346.
    if (Betragseingabe(Preisfeldtext(gemerkt, bruttosatz)) == gezeigt) return gemerkt;
    // Only a changed box is converted; value_or is just the fallback when reading fails.
    return PreisAusPreisfeld(preisfeld, bruttosatz).value_or(gemerkt);
}

QColor Farbe(Rabattfarbe art) {
    switch (art) {
        case Rabattfarbe::Rabatt:
            return QColor(0xFF, 0x80, 0x80);
        case Rabattfarbe::KeinRabatt:
            return QColor(0x80, 0x80, 0xFF);
        case Rabattfarbe::Normal:
            break;
    }
    return QColor(Qt::white);
}

int MarkierterPlatz(const Positionsliste& positionen, int platz, qint16 positionsnummer,
                    const QString& artikelnummer) {
    // A nonzero row slot is only checked, never searched: a slot out of range or no longer
    // matching gives 0 without falling back to the search.
    if (platz != 0) {
        if (platz < 1 || platz > Positionsliste::obergrenze) return 0;
        const PositionSatz& p = positionen[platz];
        return p.dbPosition == positionsnummer && p.artikelnummer == artikelnummer ? platz : 0;
    }
    return MarkierterPlatz(positionen, positionsnummer, artikelnummer);
}

int MarkierterPlatz(const Positionsliste& positionen, qint16 positionsnummer, const QString& artikelnummer) {
    // Slots 1 through belegt() − 1 are scanned, never beyond obergrenze; the first match in slot
    // order wins.
    const int belegt = std::min(positionen.belegt() - 1, Positionsliste::obergrenze);
    for (int i = 1; i <= belegt; ++i)
        if (positionen[i].dbPosition == positionsnummer && positionen[i].artikelnummer == artikelnummer)
            return i;
    return 0;
}

int VorgeschlagenePositionsnummer(const Positionsliste& positionen) {
    int p = 1;
    const int belegt = std::min(positionen.belegt() - 1, Positionsliste::obergrenze);
    for (int i = 1; i <= belegt; ++i)
        if (positionen[i].dbPosition >= p) p = positionen[i].dbPosition + 1;
    const int hoechste = int(Positionsnummernbereich().bis);
    if (p <= hoechste) return p;
    // Beyond the last number "Pos." takes: the lowest one not in use (2000 slots leave many).
    std::vector<bool> vergeben(std::size_t(hoechste) + 1, false);
    for (int i = 1; i <= belegt; ++i)
        if (positionen[i].dbPosition >= 1) vergeben[std::size_t(positionen[i].dbPosition)] = true;
    for (int n = 1; n <= hoechste; ++n)
        if (!vergeben[std::size_t(n)]) return n;
    return hoechste;
}

bool PositionsnummerFehlt(QStringView text) {
    return ZahlAusText(text) == 0;
}

QString PositionsnummerBeimVerlassen(const QString& text) {
    // Only the exact text "0" is changed; "00" or " 0" stay as typed.
    return text == u"0" ? QStringLiteral("1") : text;
}

QString SeriennummernNachEnter(const QString& text) {
    return text + QStringLiteral(", ");
}

QString SeriennummernBeimVerlassen(const QString& text) {
    // One trailing separator is removed: two Enters in a row leave "A, B, , ", which becomes "A,
    // B, ".
    return text.endsWith(u", ") ? text.chopped(2) : text;
}

QString AbschlagBereinigt(const QString& text) {
    // An empty box stays empty and a number is kept exactly as typed, not reformatted; any other
    // text empties the box.
    if (text.isEmpty() || Eingabezahl(text)) return text;
    return QString();
}
