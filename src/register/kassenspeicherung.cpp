/*
 * Saves a quick sale of the cash module as an invoice. SpeichereVerkauf checks Sperrgrund and
 * draws a free number from the "Rechnung" counter. It then marks the lines, books stock when
 * asked, fills the working document through FuelleBeleg and writes it, all under one Aktion that
 * locks the files involved and commits once. The shared working document and Positionen are
 * changed along the way, so they are copied first and put back on any exception. The drawn numbers
 * and the position values are taken over only after the commit.
 */
#include "register/kassenspeicherung.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlungsbedingung.h"
#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/lager.h"
#include "datastore/nummernkreise.h"
#include "platform/datenbank.h"

namespace kasse {

namespace {

const QString Rechnungskreis = QStringLiteral("Rechnung");

// How often a drawn number that another document carries is drawn again before the save gives up.
constexpr int Ziehungen = 1000;

}  // namespace

QString Zahlarttext(Zahlung z) {
    switch (z) {
        case Zahlung::Bar:
            return QStringLiteral("Bar");
        case Zahlung::ECKarte:
            return QStringLiteral("EC-Karte");
        case Zahlung::Kreditkarte:
            return QStringLiteral("Kreditkarte");
        // Unbezahlt falls through and gets an empty text.
        case Zahlung::Unbezahlt:
            break;
    }
    return {};
}

bool BuchtLager(qint16 belegart) {
    const Programmzustand& z = zustand();
    // WannLagerBuchung 1 books stock with the invoice and 2 with the delivery note. Gutschrift has
    // its own switch, and any other document type books nothing.
    return (belegart == Rechnung && z.WannLagerBuchung == 1) ||
           (belegart == Lieferschein && z.WannLagerBuchung == 2) ||
           (belegart == Gutschrift && z.LagerBuchungBeiGutschrift == 1);
}

bool HatUnbuchteZeilen() {
    const auto& positionen = std::as_const(zustand().Positionen);
    for (int i = 1; i <= Zeilen; ++i)
        if (IstBelegt(positionen[i]) && !positionen[i].aktiv.ja()) return true;
    return false;
}

QString Sperrgrund() {
    auto an = [](const QString& schluessel) {
        // Only the exact text "1" counts as switched on; a missing setting reads as the empty
        // default.
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString()) == u"1";
    };
    // The document-issue duty is checked first, so its text wins when both settings are on. An
    // empty result means the sale may be saved.
    if (zustand().Belegerteilungspflicht != Falsch || an(QStringLiteral("Belegerteilungspflicht")))
        return QStringLiteral(
            "Schnellbeleg ist bei Belegerteilungspflicht nicht verfügbar: ein Verkauf im "
            "Kassenmodul erhielte keinen Barbeleg. Kassieren Sie Rechnungen mit \"Barbeleg "
            "erstellen\".");
    if (an(QStringLiteral("KassenbuchAktiv")))
        return QStringLiteral(
            "Schnellbeleg ist bei aktiviertem Kassenbuch nicht verfügbar: ein Verkauf im "
            "Kassenmodul käme nicht ins Kassenbuch.");
    return {};
}

void FuelleBeleg(const Verkauf& v, const QString& nummer, const Summen& summen) {
    Programmzustand& z = zustand();
    ZavevozSatz b;
    b.art = Rechnung;
    b.auftragsnummer = nummer;
    b.kundennummer = v.kundennummer;
    if (v.kundennummer.isEmpty()) {
        b.nachname = QStringLiteral("Barverkauf");
    } else {
        // The address comes from the customer held in the Arbeitskunde slot of GeladeneKunden, not
        // from the database.
        const KundeSatz& k = std::as_const(z.GeladeneKunden)[Programmzustand::Arbeitskunde];
        b.firma = k.firma;
        b.nachname = k.nachname;
        b.vorname = k.vorname;
        b.zusatz = k.zusatz;
        b.strasse = k.strasse;
        b.postleitzahl = k.postleitzahl;
        b.ort = k.ort;
        b.land = k.land;
    }
    b.bearbeiter = v.benutzer;
    const DatumZeit jetzt = DatumZeit::jetzt();
    b.auftragsdatum = jetzt;
    b.lieferdatum = jetzt;
    b.faelligkeitsdatum = jetzt;
    b.zahlungsbedingungen = QStringLiteral("Sofort bei Rechnungserhalt");
    HalteZahlungsbedingungFest(b);
    b.steuerbar = 1;
    // The display mode the sale was summed in (BerechneSummen), kept with the invoice.
    b.bruttoanzeige = IstBruttoanzeige(true) ? 1 : 0;
    // An unpaid sale stays open without a payment date.
    if (v.zahlung != Zahlung::Unbezahlt) {
        b.aktiv = Abgeschlossen;
        b.zahldatum = jetzt;
    }
    b.zahlart = Zahlarttext(v.zahlung);
    b.beleghistory = QStringLiteral("Schnellbeleg / Kassenmodul");
    b.nettobetrag = summen.netto;
    b.bruttobetrag = summen.brutto;
    // The revenue is net minus the purchase total of the sums.
    b.erloes = summen.netto - summen.einkauf;
    z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = std::move(b);
}

Gespeichert SpeichereVerkauf(const Verkauf& auftrag) {
    if (const QString grund = Sperrgrund(); !grund.isEmpty()) throw Speicherfehler(grund);
    Programmzustand& z = zustand();
    // What the save changes in memory, for a failure to put back.
    const ZavevozSatz belegVorher = std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    std::vector<PositionSatz> zeilenVorher;
    zeilenVorher.reserve(Zeilen);
    for (int i = 1; i <= Zeilen; ++i) zeilenVorher.push_back(std::as_const(z.Positionen)[i]);

    Gespeichert ergebnis;
    std::vector<GezogeneNummer> gezogen;
    try {
        // The write lock of every file at once; the article file and the journal are made on their first use.
        std::vector<Aktion::Datei> dateien{{Dateien::Zavevoz, true}, {Dateien::Global}};
        if (auftrag.lagerBuchen) {
            dateien.push_back({Dateien::Artikel, true});
            dateien.push_back({Dateien::Lagerbewegungen, true});
        }
        // A sale to a customer changes his turnover: written in the same commit.
        const bool umsatz = !auftrag.kundennummer.isEmpty() && IstDatenbankVorhanden(Dateien::Kunden);
        if (umsatz) dateien.push_back({Dateien::Kunden});
        Aktion aktion(QStringLiteral("SpeichereVerkauf"), dateien);
        datenbank::Verbindung& v = aktion.verbindung();
        const QString globalschema = aktion.schema(Dateien::Global);

        // Draws until a number is free. Every drawn number is kept in gezogen, taken or not, and
        // the loop gives up after Ziehungen (1000) draws.
        for (int versuch = 0; ergebnis.nummer.isEmpty(); ++versuch) {
            if (versuch == Ziehungen)
                throw Speicherfehler(QStringLiteral("Die nächsten %1 Nummern des Nummernkreises \"%2\" sind "
                                                    "bereits vergeben. Prüfen Sie den Zähler in den "
                                                    "Grundeinstellungen.")
                                         .arg(Ziehungen)
                                         .arg(Rechnungskreis));
            const GezogeneNummer g = ZieheBelegnummer(v, globalschema, Rechnungskreis);
            if (g.ergebnis != Nummernziehung::Gezogen) throw Speicherfehler(Nummernfehler(Rechnungskreis, g));
            gezogen.push_back(g);
            if (!IstBelegVorhanden(v, g.belegnummer())) ergebnis.nummer = g.belegnummer();
        }

        // Every line, filled or empty, is marked as belonging to an invoice.
        for (int i = 1; i <= Zeilen; ++i) z.Positionen[i].auftragsart = Rechnung;
        if (auftrag.lagerBuchen) {
            std::vector<Lagerbuchung> buchungen;
            std::vector<int> plaetze;
            for (int i = 1; i <= Zeilen; ++i) {
                const PositionSatz& p = std::as_const(z.Positionen)[i];
                // Empty lines and lines already booked take no stock.
                if (!IstBelegt(p) || p.aktiv.ja()) continue;
                // A quantity that is a word books nothing: the sale is refused, naming it.
                const double menge =
                    ZahlFuer(p.menge, QStringLiteral("menge"), QStringLiteral("von Zeile %1").arg(i),
                             QStringLiteral("der Verkauf wurde nicht gespeichert."));
                buchungen.push_back(
                    {p.artikelnummer, p.artikelbezeichnung, -menge, QStringLiteral("Verkauf")});
                plaetze.push_back(i);
            }
            if (!buchungen.empty())
                ergebnis.mindestbestand = BucheLagerbewegungenIn(
                    v, aktion.schema(Dateien::Artikel), aktion.schema(Dateien::Lagerbewegungen), buchungen);
            // Lines are marked as booked only after BucheLagerbewegungenIn has returned; the catch
            // block puts the old marks back.
            for (int i : plaetze) z.Positionen[i].aktiv = 1;
        }

        FuelleBeleg(auftrag, ergebnis.nummer, BerechneSummen());
        // The position values it returns are applied to memory only after the commit.
        const Positionswerte werte = SchreibeZavevoz(v, ergebnis.nummer);
        // A net another program stored as a word leaves the customer's turnover as stored.
        if (umsatz)
            if (const std::optional<double> kundenumsatz = Kundenumsatz(v, auftrag.kundennummer))
                SetzeKundenumsatz(v, aktion.schema(Dateien::Kunden), auftrag.kundennummer, *kundenumsatz);
        aktion.bestaetige();
        // Runs for each drawn number, taken or free, and only once the commit has succeeded.
        for (const GezogeneNummer& g : gezogen) FolgeGezogenerNummer(g);
        UebernimmPositionswerte(werte);
    } catch (...) {
        // aktion has already gone out of scope without bestaetige. Memory is restored and the
        // exception passes on.
        z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = belegVorher;
        for (int i = 1; i <= Zeilen; ++i) z.Positionen[i] = zeilenVorher[std::size_t(i - 1)];
        throw;
    }
    return ergebnis;
}

}  // namespace kasse
