#pragma once
// Stock booking: the one way the program changes an article's stock, with a row of the movement journal for
// every call.

#include <QString>
#include <QStringView>

#include <vector>

// Adds menge to `bestand` of the first article of that number when it is a stock article (lagerartikel 1),
// appends its name and CR LF to Mindestbestandswarnung when BestandsWarnung is 1 and the new stock lies below
// mindestbestand, and appends a row to `Buchungen` in every case. The journal file is attached to the article
// connection, so the stock change and the journal row are stored together or not at all; the new stock is
// computed by the database, so bookings of several workstations at once are all kept.
// Neither file is created here; failures throw datenbank::Fehler and change nothing.
void BucheLagerbewegung(const QString& artikelnummer, const QString& bezeichnung, double menge,
                        const QString& art);

// One booking of BucheLagerbewegungen.
struct Lagerbuchung {
    QString artikelnummer;
    QString bezeichnung;
    double menge = 0;
    QString art;
};
// Several bookings as BucheLagerbewegung, in order, in one transaction: every stock change and journal row is
// stored, or (on a failure anywhere) none; the low-stock names are collected only when all are stored.
void BucheLagerbewegungen(const std::vector<Lagerbuchung>& buchungen);

namespace datenbank {
class Verbindung;
}
// The bookings of BucheLagerbewegungen inside the caller's write transaction on a connection where the
// article file and the journal are open under the schema names given ("main" for the connection's own file).
// Returns the low-stock names (each followed by CR LF) for the caller to add to Mindestbestandswarnung once
// the transaction is committed; the shared state is not touched.
QString BucheLagerbewegungenIn(datenbank::Verbindung& v, QStringView artikeldatei, QStringView journal,
                               const std::vector<Lagerbuchung>& buchungen);

class Aktion;

// Whether a document of that kind books stock with the settings of the shared state: an invoice while
// WannLagerBuchung is BeiRechnung, a delivery note while it is BeiLieferschein, a credit note while
// LagerBuchungBeiGutschrift is 1.
bool BuchtBelegLager(qint16 belegart);

// The final stock booking of a stored document (marked paid or archived), inside an action over the
// documents file, the article file and the journal: every position stored now under the number whose stock is
// not booked yet (menge not 0, aktiv 0) is booked ("Verkauf" takes its menge off, a credit note's
// "Gutschrift" adds it) and marked booked in the same commit. Positions booked meanwhile are not booked
// again; positions added, changed or removed meanwhile count as they are stored; no position is rewritten.
// Returns the number of positions booked and the low-stock names (each followed by CR LF).
struct Endbuchung {
    int positionen = 0;
    QString warnung;
};
Endbuchung BucheBelegpositionenIn(::Aktion& aktion, const QString& auftragsnummer, qint16 belegart);

// Whether the stored document has a position whose stock is not booked yet (for the message before the
// booking). Throws datenbank::Fehler.
bool HatUngebuchtePositionen(const QString& auftragsnummer);
