#pragma once
// The cash book store: "Zavevoz_Kassenbuch.mdb", table `Kassenbuch`, one entry per movement of cash with the
// balance after it. The balance is always the Saldo of the newest entry (highest Belegnummer); it is never
// recomputed from Zugang and Abgang. An entry is appended on the newest balance inside one writing
// transaction, so two workstations that book at the same moment never build on the same balance.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/datensaetze.h"
#include "datastore/aktion.h"
#include "platform/datenbank.h"

// The current balance: 0 for a book without entries, nothing for a newest balance that is no number or none
// (NULL, written by another program), which is never taken for 0. Creates a missing file (keyed at once).
// Throws datenbank::Fehler.
std::optional<double> BekannterKassenbestand();
// The balance as the cash book window shows it ("#,##0.00"); a balance that is no number, or none, named with
// its entry instead of a number.
QString KassenbestandText();
// A decision on the balance as stored now (BekannterKassenbestand): `entscheide` gets it while the book's
// read lock is held, so that no entry of another workstation is committed between the reading and what
// `entscheide` does on it (the switch written off); such an entry waits until it returns. Throws
// datenbank::Fehler.
void EntscheideAufKassenbestand(const std::function<void(std::optional<double> saldo)>& entscheide);

// Empties GeladeneKassenbuchEintraege and loads the entries whose Belegdatum contains the period
// ("dd.mm.yyyy" a day, "mm.yyyy" a month, "yyyy" a year) into elements 1.. in ascending Belegnummer; the
// element after the last one loaded keeps Belegnummer 0. Every entry of the period is loaded (the array grows
// with them); returns their number. Creates a missing file. Throws datenbank::Fehler.
int LadeKassenbuch(const QString& zeitraum);

// The cash book holds whole cents: an amount is stored, and changes the balance, as the cent it was billed
// as (commercial rounding: 78,515 → 78,52), so that every balance is the sum of the stored amounts.
double Kassenbetrag(double betrag);

// How an entry changes the balance: what it takes in, less what it pays out, each to the cent. The sign of
// Abgang does not count: a refund of the cash-receipt dialog or the order editor is stored as a negative
// Abgang and lowers the balance like a manual outgoing stored as a positive one. Every writer books through
// it, so every Saldo is the running sum of Zugang − |Abgang| over the entries.
double Saldoaenderung(double zugang, double abgang);

// The write lock of the cash book from construction until bestaetige(); without bestaetige() nothing of it
// is stored. Opens (creates) the file and begins the writing transaction; throws datenbank::Fehler, for a
// book that another workstation holds longer than the database wait with Fehlerart::Gesperrt.
class Kassenbuchbuchung {
  public:
    Kassenbuchbuchung();
    Kassenbuchbuchung(const Kassenbuchbuchung&) = delete;
    Kassenbuchbuchung& operator=(const Kassenbuchbuchung&) = delete;

    // The balance as this transaction sees it.
    double bestand();
    // Appends an entry dated today on the newest balance (bestand() + Saldoaenderung), the amounts to the
    // cent (Kassenbetrag), and returns it as stored, Belegnummer included. A newest balance that is no number
    // or none, and a balance the entry would take beyond the amount bound (core/wertgrenzen.h), throw
    // satzzugriff::KeineZahlGespeichert naming it; nothing is written.
    KassenbuchSatz buche(const QString& zavevozsnummer, double zugang, double abgang,
                         const QString& buchungstext, const QString& zusatz, const QString& benutzer,
                         const QString& reserve = {});
    void bestaetige();

  private:
    std::unique_ptr<::Aktion> aktion_;
};

// The same entry inside another action's transaction, with the cash book attached under `schema` ("main"
// when it is the connection's own file).
KassenbuchSatz BucheKassenbuchIn(datenbank::Verbindung& v, QStringView schema, const QString& zavevozsnummer,
                                 double zugang, double abgang, const QString& buchungstext,
                                 const QString& zusatz, const QString& benutzer, const QString& reserve = {});

// One entry in a transaction of its own (Kassenbuchbuchung: buche, bestaetige). Throws datenbank::Fehler.
KassenbuchSatz NeueKassenbuchBuchung(const QString& zavevozsnummer, double zugang, double abgang,
                                     const QString& buchungstext, const QString& zusatz,
                                     const QString& benutzer, const QString& reserve = {});
