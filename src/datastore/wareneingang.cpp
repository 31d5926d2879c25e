/*
 * Books a goods receipt for a purchase order in one write transaction, after first refusing it
 * when the order's stored journal rows include rows the caller's window did not know of.
 * zugaengeJetzt reads the stored rows, neueZeilen removes the known ones row for row, and
 * InzwischenZugebucht turns what is left into the message of Inzwischengeaendert.
 * BucheWareneingang then books stock, writes the journal rows and appends the order's history. It
 * hands the low-stock text to the program state only after the commit.
 */
#include "datastore/wareneingang.h"

#include <algorithm>

#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/aktion.h"
#include "datastore/belegfilter.h"
#include "datastore/belegvermerke.h"
#include "datastore/bestellungen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenfilter.h"

namespace {

// The journal rows of the order as stored now, in row order.
std::vector<BestellungSatz> zugaengeJetzt(datenbank::Verbindung& v, const QString& bestellnummer) {
    const Belegfilter abfrage = Belegfilter::fuerBestellungen().gleich(u"bestellnummer", bestellnummer);
    datenbank::Abfrage a = v.bereite(abfrage.selectSql());
    abfrage.binde(a);
    const satzzugriff::Satzleser<BestellungSatz> leser(a);
    std::vector<BestellungSatz> zeilen;
    while (a.schritt()) {
        BestellungSatz b;
        leser.lies(a, b);
        zeilen.push_back(std::move(b));
    }
    return zeilen;
}

// The rows stored now that the window did not know of (each known row stands for one stored row).
std::vector<BestellungSatz> neueZeilen(const std::vector<BestellungSatz>& jetzt,
                                       const std::vector<BestellungSatz>& bekannt) {
    // verbraucht marks each known row already matched, so duplicates count. Known {6x Kabel}
    // against stored {6x Kabel, 6x Kabel} leaves one 6x Kabel as new. A known row that is no
    // longer stored is ignored.
    std::vector<char> verbraucht(bekannt.size(), 0);
    std::vector<BestellungSatz> neu;
    for (const BestellungSatz& z : jetzt) {
        bool gefunden = false;
        for (std::size_t i = 0; i < bekannt.size() && !gefunden; ++i) {
            if (verbraucht[i] || !(bekannt[i] == z)) continue;
            verbraucht[i] = 1;
            gefunden = true;
        }
        if (!gefunden) neu.push_back(z);
    }
    return neu;
}

}  // namespace

QString InzwischenZugebucht(const QString& bestellnummer, const std::vector<BestellungSatz>& zeilen) {
    // One line per delivery note, in the order they were booked.
    std::vector<std::pair<QString, QStringList>> scheine;
    for (const BestellungSatz& z : zeilen) {
        // Groups by delivery note number in order of first appearance, so LS-1, LS-2, LS-1 gives
        // two lines, with the third row joining the first.
        auto it = std::find_if(scheine.begin(), scheine.end(),
                               [&](const auto& s) { return s.first == z.lieferscheinnummer; });
        if (it == scheine.end()) it = scheine.insert(scheine.end(), {z.lieferscheinnummer, {}});
        it->second << z.menge.alsText() + QStringLiteral("x ") + z.artikelbezeichnung;
    }
    QString text =
        QStringLiteral("Zur Bestellung %1 wurde inzwischen an einem anderen Arbeitsplatz zugebucht:")
            .arg(bestellnummer);
    for (const auto& [schein, artikel] : scheine)
        text += QStringLiteral("\r\n") +
                (schein.isEmpty() ? QStringLiteral("ohne Lieferscheinnummer")
                                  : QStringLiteral("Lieferschein ") + schein) +
                QStringLiteral(": ") + artikel.join(QStringLiteral(", "));
    return text;
}

void BucheWareneingang(const std::vector<Lagerbuchung>& buchungen, const QString& bestellnummer,
                       const QString& historie,
                       const std::optional<std::vector<BestellungSatz>>& bekannteZugaenge, bool archivieren) {
    // Declared outside the block, so it reaches the program state only after the Aktion's scope
    // has ended; a throw inside skips it.
    QString warnung;
    {
        // The write lock of all four files at once; a missing one is made on its first use.
        Aktion aktion(QStringLiteral("BucheWareneingang"), {{Dateien::Zavevoz, true},
                                                            {Dateien::Bestellung, true},
                                                            {Dateien::Artikel, true},
                                                            {Dateien::Lagerbewegungen, true}});
        datenbank::Verbindung& v = aktion.verbindung();
        // What the window shows as received before is what is stored now, or nothing is booked.
        if (bekannteZugaenge && !bestellnummer.isEmpty()) {
            // The check runs before anything is written in the transaction, so a refusal books
            // nothing.
            const std::vector<BestellungSatz> neu =
                neueZeilen(zugaengeJetzt(v, bestellnummer), *bekannteZugaenge);
            if (!neu.empty()) throw Inzwischengeaendert(InzwischenZugebucht(bestellnummer, neu));
        }
        warnung = BucheLagerbewegungenIn(v, aktion.schema(Dateien::Artikel),
                                         aktion.schema(Dateien::Lagerbewegungen), buchungen);
        SchreibeBestellungenIn(v);
        if (!bestellnummer.isEmpty()) {
            // A subquery giving the rowid of the first document with this number, with one
            // placeholder for bestellnummer. With no match it yields NULL and both statements
            // below touch no row.
            const QString zeile = ErsteZeileSql(u"zavevoz", u"auftragsnummer", bestellnummer);
            QString eintrag = QStringLiteral("\r\n") + historie;
            // Only an order whose aktiv reads 0 is marked; an archived one gets the history entry
            // alone.
            const bool offen =
                archivieren &&
                v.einzelwert(
                     QStringLiteral("SELECT 1 FROM zavevoz WHERE zahl(aktiv) = 0 AND rowid = ") + zeile,
                     {bestellnummer})
                    .has_value();
            if (offen) eintrag += ArchiviertAmZeile();
            // COALESCE keeps the entry when beleghistory is NULL, since NULL || text is NULL in
            // SQLite. Values bind in placeholder order: the entry, then the subquery's number.
            v.fuehreAus(
                QStringLiteral("UPDATE zavevoz SET ") + (offen ? QStringLiteral("aktiv = 1, ") : QString()) +
                    QStringLiteral("beleghistory = COALESCE(beleghistory, '') || ? WHERE rowid = ") + zeile,
                {eintrag, bestellnummer});
        }
        aktion.bestaetige();
    }
    if (!warnung.isEmpty()) zustand().Mindestbestandswarnung += warnung;
}
