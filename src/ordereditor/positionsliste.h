#pragma once
// The take-over of the entry area into the position slots of the working document ("Übernehmen"), as a plain
// function: the checks of the boxes in their order, the first free slot and what each position kind stores.
//
// A slot is free while its menge and its dbPosition are both 0; the take-over fills the first free one of
// 1..2000. A position the editor would neither list nor save (quantity 0, number 0) or that does not fit its
// column is refused with the message of its box; with every slot taken nothing is overwritten.

#include <QString>

#include "core/datumzeit.h"
#include "ordereditor/belegsummen.h"

// What the entry area holds when it is taken over: the boxes as typed and the values kept beside them.
struct Positionseintrag {
    qint16 positionsart = 0;  // Positionsart (list index of Combo5)
    QString steuer;           // Text36
    QString position;         // Text37
    QString menge;            // Text38
    QString preis;            // Text41 (only tested: the price is Positionspreis)
    QString rabatt;           // Text42
    QString einkaufspreis;    // Text48
    QString belegnummer;      // Text15
    QString artikelnummer;    // Text34
    QString bezeichnung;      // Text35
    QString text;             // RichTextBox4, lines ending with CR LF
    QString einheit;          // Text39
    QString seriennummer;     // Text47
    double positionspreis = 0;
    GespeicherteZahl listenpreis;  // vk of the working article (a word stays the word)
    DatumZeit lieferdatum;    // DTPicker2
    DatumZeit auftragsdatum;  // DTPicker1
    bool gebucht = false;     // Check8 "lagergebucht"
    qint16 belegart = 0;      // art of the working document
};

struct Positionsuebernahme {
    int platz = 0;   // the slot filled; 0 when refused
    QString fehler;  // the message when refused
    QString feld;    // the box refused ("Text42"); empty when no box is at fault
};

inline const QString AllePlaetzeBelegt = QStringLiteral(
    "Der Deduziz enthält bereits 2000 Positionen.\r\nWeitere Positionen können nicht "
    "übernommen werden.");

// The message of a position whose amount lies beyond the amount bound.
QString PositionsbetragZuGross(const PositionSatz& p);

// The first free slot of 1..2000; 0 when every slot is taken.
int ErsterFreierPlatz(const Positionsliste& positionen);
// Checks the entry (steuer, position, menge, preis, rabatt; the purchase price of an article) and fills the
// first free slot by the kind's rules. A position whose line total (net, or gross at its rate) lies beyond
// the amount bound (core/wertgrenzen.h) is refused naming the quantity box; the slot stays as it was.
Positionsuebernahme UebernimmPosition(Positionsliste& positionen, const Positionseintrag& e);
