/*
 * Turns the article editor's set actions into data and stock bookings. Typed answers become a
 * quantity or a number of sets, a component is read from the article table, and quantities are
 * stepped in the slot array Stuecklistenpositionen of zustand(). Buchungen builds the stock
 * movements from used records, taken either from that array or from a stored text decoded by
 * stueckliste::Lies. BucheGespeichertesSet rereads the set inside one Aktion, checks its stock,
 * stored list and components, books, and only then confirms; the low-stock warning reaches the
 * program state after the action is closed.
 */
#include "masterdata/stuecklistenaktionen.h"

#include <algorithm>
#include <cmath>

#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/lager.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenfilter.h"
#include "masterdata/stueckliste.h"

namespace stuecklistenaktion {

// Slot 0 is never used; 0 therefore means that no slot is free.
int ErsteFreiePosition() {
    const auto& p = std::as_const(zustand().Stuecklistenpositionen);
    for (int i = 1; i <= stueckliste::Positionen; ++i)
        if (!IstBelegt(p[i])) return i;
    return 0;
}

std::optional<double> MengeAusAntwort(const QString& antwort) {
    // Example: "2,5" gives 2.5 and "0" gives 1, while "-1" and "1,255" give nothing because
    // Mengenbereich holds neither.
    const std::optional<double> menge = ZahlImBereich(antwort, stueckliste::Mengenbereich());
    if (!menge) return std::nullopt;
    return *menge == 0 ? 1.0 : *menge;
}

std::optional<StuecklistenpositionSatz> LiesKomponente(const QString& artikelnummer) {
    if (!IstDatenbankVorhanden(Dateien::Artikel)) return std::nullopt;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    // The number is bound as parameter 1 of the condition TextGleichSql builds. When several rows
    // share the number, the lowest rowid wins.
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT bezeichnung, ek, steuersatz, einheit, gewicht FROM artikel WHERE ") +
                  TextGleichSql(u"artikelnummer", artikelnummer) + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    a.binde(1, artikelnummer);
    if (!a.schritt()) return std::nullopt;
    StuecklistenpositionSatz p;
    // The number is kept as passed, not as the row spells it. menge stays 0, so the caller must
    // set it before the slot counts as used.
    p.artikelnummer = artikelnummer;
    p.bezeichnung = a.text(0);
    // A value of the component that is no number is never taken into the set as 0.
    const QString wessen = QStringLiteral("von Artikel ") + artikelnummer;
    const QString was = QStringLiteral("er wurde nicht in die Stückliste übernommen.");
    p.ek = satzzugriff::ZahlFuerAktion(a, 1, QStringLiteral("ek"), wessen, was);
    p.steuersatz = satzzugriff::ZahlFuerAktion(a, 2, QStringLiteral("steuersatz"), wessen, was);
    p.einheit = a.text(3);
    p.gewicht = satzzugriff::ZahlFuerAktion(a, 4, QStringLiteral("gewicht"), wessen, was);
    return p;
}

bool AendereMenge(int slot, double schritt) {
    // Slots outside 1..100 are refused without touching the array.
    if (slot < 1 || slot > stueckliste::Positionen) return false;
    StuecklistenpositionSatz& p = zustand().Stuecklistenpositionen[slot];
    // A quantity that is no number is not stepped from 0: it stays as stored.
    if (p.menge == 0 || KeineZahlImFeld(p, u"Menge")) return IstBelegt(p);
    // Example with Mengenschritt 0.5: menge 1 stepped by -0.5 twice goes to 0.5, then 0, which
    // frees the slot. A free slot is never stepped.
    p.menge += schritt;
    // A quantity at or below 0 would book the component the wrong way: the slot becomes free.
    if (p.menge <= 1e-9) p.menge = 0;
    return p.menge != 0;
}

std::optional<int> SatzzahlAusAntwort(const QString& antwort) {
    if (antwort.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> zahl = DeutscheZahl(antwort);
    // The range is checked on the double before the int conversion, so a huge answer cannot
    // overflow it.
    if (!zahl || !std::isfinite(*zahl) || std::fabs(*zahl) > 32767.5) return std::nullopt;
    const int n = int(std::nearbyint(*zahl));  // halves to the even neighbour
    // Examples: "2,5" gives 2, "3,5" gives 4, and "0,4" gives 0 and is refused.
    if (n < 1 || n > 32767) return std::nullopt;
    return n;
}

double BestandFuerZerlegen(const QString& bestandText) {
    return ZahlAusText(bestandText);
}

QString MontageVorgabe(const QString& bestandText) {
    return ZahlAlsText(-DeutscheZahl(bestandText).value_or(0));
}

std::vector<Lagerbuchung> Buchungen(int saetze, bool montieren, const QString& setnummer,
                                    const QString& setbezeichnung) {
    // Books the editor's array as it is now, unsaved changes included. BucheGespeichertesSet
    // passes stored records to the overload below instead.
    return Buchungen(saetze, montieren, setnummer, setbezeichnung, stueckliste::Benutzte());
}

std::vector<Lagerbuchung> Buchungen(int saetze, bool montieren, const QString& setnummer,
                                    const QString& setbezeichnung,
                                    const std::vector<StuecklistenpositionSatz>& positionen) {
    const QString art = montieren ? ArtMontieren : ArtZerlegen;
    // Example: assembling 3 sets with a component of menge 2,5 gives -7.5 for the component and +3
    // for the set; dismantling gives +7.5 and -3.
    const double vorzeichen = montieren ? -1 : 1;
    std::vector<Lagerbuchung> r;
    // Decoded positions keep the blanks that fill their fields: the stock is booked under the number itself.
    // A quantity that is no number books nothing: the whole booking is refused, naming it.
    for (const StuecklistenpositionSatz& p : positionen) {
        // This test comes before the menge test because a quantity that is no number is held as 0
        // and would otherwise be skipped without notice.
        if (const std::optional<QString> menge = KeineZahlImFeld(p, u"Menge"))
            throw satzzugriff::KeineZahlGespeichert(
                satzzugriff::KeineZahlText(QStringLiteral("Menge"), menge->trimmed(),
                                           QStringLiteral("der Komponente %1 in der Stückliste von %2")
                                               .arg(p.artikelnummer.trimmed(), setnummer),
                                           QStringLiteral("es wurde nichts gebucht.")));
        // Records with menge 0 are free slots, which Lies also returns.
        if (p.menge != 0)
            r.push_back(
                {p.artikelnummer.trimmed(), p.bezeichnung.trimmed(), vorzeichen * saetze * p.menge, art});
    }
    r.push_back({setnummer, setbezeichnung, -vorzeichen * saetze, art});
    return r;
}

satzzugriff::Zahlwert BucheGespeichertesSet(const QString& setnummer, int saetze, bool montieren,
                                            bool nurAusBestand) {
    QString warnung;
    satzzugriff::Zahlwert bestand;
    {
        // Every throw below comes before bestaetige, so this action then confirms nothing.
        Aktion aktion(QStringLiteral("BucheGespeichertesSet"),
                      {{Dateien::Artikel}, {Dateien::Lagerbewegungen, true}});
        datenbank::Verbindung& v = aktion.verbindung();
        const QString erste =
            QStringLiteral("SELECT artikelnummer, bezeichnung, stueckliste, bestand FROM artikel WHERE ") +
            TextGleichSql(u"artikelnummer", setnummer) + QStringLiteral(" ORDER BY rowid LIMIT 1");
        QString nummer, bezeichnung, text;
        {
            datenbank::Abfrage a = v.bereite(erste);
            a.binde(1, setnummer);
            if (!a.schritt())
                throw Inzwischengeloescht(
                    QStringLiteral("Der Artikel %1 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.")
                        .arg(setnummer));
            // The set is booked under the stored number and name, not under the caller's text.
            nummer = a.text(0);
            bezeichnung = a.text(1);
            text = a.text(2);
            // Dismantled only from what is in stock now: another workstation may have sold the last set
            // since the editor showed its stock.
            if (nurAusBestand) {
                // A stock stored as a text that is no number refuses too, quoting that text.
                const satzzugriff::Zahlwert vorhanden = satzzugriff::LiesZahl(a, 3);
                if (!vorhanden.zahl || *vorhanden.zahl < saetze)
                    throw Inzwischengeaendert(
                        QStringLiteral("Der Bestand von %1 ist inzwischen %2: es ist kein Set zum Zerlegen "
                                       "vorhanden.")
                            .arg(setnummer, vorhanden.zahl ? ZahlAlsText(*vorhanden.zahl)
                                                           : QStringLiteral("„") + vorhanden.text +
                                                                 QStringLiteral("“ (keine Zahl)")));
            }
        }
        // Lies returns every record, including those beyond the 100 slots, so a stored set books
        // all of its components.
        const std::vector<StuecklistenpositionSatz> positionen = stueckliste::Lies(text);
        if (std::none_of(positionen.begin(), positionen.end(),
                         [](const StuecklistenpositionSatz& p) { return IstBelegt(p); }))
            throw Inzwischengeaendert(
                QStringLiteral("Der Artikel %1 hat keine gespeicherte Stückliste.").arg(setnummer));
        // A component the article file does not hold (its number cut or changed, the article deleted) would
        // be booked to no article: told before anything is booked.
        QStringList fehlend;
        for (const StuecklistenpositionSatz& p : positionen) {
            const QString komponente = p.artikelnummer.trimmed();
            // A component already found missing is not queried again, but a present one listed
            // twice is looked up each time.
            if (!IstBelegt(p) || fehlend.contains(komponente)) continue;
            datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT artikelnummer FROM artikel WHERE ") +
                                             TextGleichSql(u"artikelnummer", komponente));
            a.binde(1, komponente);
            if (!a.schritt()) fehlend << komponente;
        }
        if (!fehlend.isEmpty())
            throw Inzwischengeaendert(
                QStringLiteral("Die Stückliste von %1 nennt %2, die es als Artikel nicht gibt: %3.")
                    .arg(setnummer,
                         fehlend.size() == 1 ? QStringLiteral("eine Komponente")
                                             : QStringLiteral("%1 Komponenten").arg(fehlend.size()),
                         fehlend.join(QStringLiteral(", "))));
        // Buchungen is evaluated before BucheLagerbewegungenIn runs, so its throw for a quantity
        // that is no number comes before anything is written.
        warnung = BucheLagerbewegungenIn(v, u"main", aktion.schema(Dateien::Lagerbewegungen),
                                         Buchungen(saetze, montieren, nummer, bezeichnung, positionen));
        {
            // The stock is read on the same connection after the bookings, so the value includes
            // them. Without a row, the default Zahlwert is returned.
            datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT bestand FROM artikel WHERE ") +
                                             TextGleichSql(u"artikelnummer", setnummer) +
                                             QStringLiteral(" ORDER BY rowid LIMIT 1"));
            a.binde(1, setnummer);
            if (a.schritt()) bestand = satzzugriff::LiesZahl(a, 0);
        }
        aktion.bestaetige();
    }
    // This runs only when the action closed without a throw.
    if (!warnung.isEmpty()) zustand().Mindestbestandswarnung += warnung;
    return bestand;
}

}  // namespace stuecklistenaktion
