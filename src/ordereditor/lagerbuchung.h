#pragma once
// Stock booking of the working document as plain functions: which documents book, which positions, and the
// movement of a booking or of the removal of a booked position. Every movement goes through
// BucheLagerbewegung of the data store.
//
// A document books when it is an invoice and WannLagerBuchung is BeiRechnung, a delivery note and
// WannLagerBuchung is BeiLieferschein, or a credit note and LagerBuchungBeiGutschrift is 1. A position is
// bookable while its menge is not 0 and its aktiv is 0, whatever its kind (secondary services and text lines
// give a movement without changing any stock); booking sets aktiv to 1, so a position is booked at most once.
// All 2000 slots are booked.

#include <QString>

#include <vector>

#include "ordereditor/belegsummen.h"

// One movement: the arguments of BucheLagerbewegung.
struct Lagerbewegung {
    QString artikelnummer;
    QString bezeichnung;
    double menge = 0;
    QString art;
    friend bool operator==(const Lagerbewegung&, const Lagerbewegung&) = default;
};

inline const QString BewegungVerkauf = QStringLiteral("Verkauf");
inline const QString BewegungGutschrift = QStringLiteral("Gutschrift");
inline const QString BewegungEntfernt = QStringLiteral("Artikelposition aus Rechnung entfernt");

// Whether a document of that kind books stock with the settings of the shared state.
bool BuchtLager(qint16 belegart);
// A position not booked yet (a quantity that is a word too: its booking refuses, naming it).
inline bool IstBuchbar(const PositionSatz& p) {
    return IstBelegt(p) && !p.aktiv.ja();
}
bool HatBuchbarePosition(const Positionsliste& positionen);

// The booking of a position: a credit note adds menge as "Gutschrift", any other kind takes it off as
// "Verkauf". A quantity stored as a word throws KeineZahlGespeichert naming it.
Lagerbewegung Buchung(const PositionSatz& p, qint16 belegart);
// The removal of a booked position: the opposite of its booking.
Lagerbewegung Rueckbuchung(const PositionSatz& p, qint16 belegart);

void Buche(const Lagerbewegung& b);
// Books every bookable position of slots 1..2000 in slot order, all movements in one transaction, and then
// marks them booked; a failure (datenbank::Fehler) books and marks none. Returns the number of movements.
int BuchePositionen(Positionsliste& positionen, qint16 belegart);
