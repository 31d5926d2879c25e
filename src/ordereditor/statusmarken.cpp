/*
 * Builds the history lines of the status tab's payment, archive and cash-receipt marks. It reads a
 * document's stored gross amount and cash receipts from the Zavevoz database and judges with them
 * whether the cash receipts cover the document. LeseGespeicherteBetraege feeds PruefeBarbelege,
 * whose verdict Barbelegmeldung turns into the refusal text. The gross amount compared beside the
 * stored one is the amount as the save would store it, as GespeichertesBrutto gives it, so a
 * credit note is compared negative against its negative stored row.
 */
#include "ordereditor/statusmarken.h"

#include <optional>

#include "core/aufzaehlungen.h"
#include "core/datumseingabe.h"
#include "core/datumzeit.h"
#include "core/module1.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "ordereditor/editorhilfen.h"

namespace {

// Every comparison of amounts goes through commercial rounding to two decimals, so amounts that
// differ only below the cent count as equal.
double aufCent(double betrag) {
    return RundeKaufmaennisch(betrag, 2);
}

}  // namespace

QString BezahltZeile(const QString& datum, const QString& zahlart) {
    QString zeile = QStringLiteral("bezahlt am ") + datum;
    if (!zahlart.isEmpty()) zeile += QStringLiteral(" per ") + zahlart;
    return zeile;
}

QString KomplettBezahltZeile(const QString& datum, const QString& zahlart) {
    // Unlike BezahltZeile, the " per " part is added even when zahlart is empty.
    return QStringLiteral("als komplett bezahlt markiert am ") + datum + QStringLiteral(" per ") + zahlart;
}

QString ArchiviertZeile(const QString& datum) {
    return QStringLiteral("archiviert am ") + datum;
}

QString BezahltRueckgaengigZeile(const QString& datum) {
    return QStringLiteral("bezahlt rückgängig am ") + datum;
}

QString BarbelegZeile(const DatumZeit& zeitpunkt, const QString& zahlart, double betrag,
                      const QString& barbelegnummer, const QString& bemerkung) {
    // The amount is formatted with thousands grouping and exactly two decimals.
    QString zeile = zeitpunkt.deutschLang() + QStringLiteral(" Barbeleg erstellen: ") + zahlart + u' ' +
                    FormatZahl(betrag, u"#,##0.00") + QStringLiteral(" BelegNr.: ") + barbelegnummer;
    if (!bemerkung.isEmpty()) zeile += QStringLiteral(" (") + bemerkung + u')';
    return zeile;
}

QString MitHistorienzeile(const QString& historie, const QString& zeile) {
    return historie + CrLf + zeile;
}

GespeicherteBetraege LeseGespeicherteBetraege(const QString& auftragsnummer) {
    GespeicherteBetraege g;
    // An empty number or a missing database file returns the defaults with vorhanden false, so
    // PruefeBarbelege answers NichtGespeichert without anything being opened.
    if (auftragsnummer.isEmpty() || !IstDatenbankVorhanden(Dateien::Zavevoz)) return g;
    // Read as every other road reads the document (a total written in fractions of a cent is its amount).
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    const std::optional<ZavevozSatz> b = LiesZavevoz(v, auftragsnummer);
    // No row for the number: the same unsaved answer.
    if (!b) return g;
    g.vorhanden = true;
    // A cash receipt takes the amounts: a word another program stored there is refused, naming it.
    const QString wessen = QStringLiteral("des Deduziz ") + auftragsnummer;
    const QString was = QStringLiteral("es wird kein Barbeleg ausgestellt und nichts archiviert.");
    g.brutto = ZahlFuer(b->bruttobetrag, QStringLiteral("bruttobetrag"), wessen, was);
    g.abschlag = ZahlFuer(b->abschlag, QStringLiteral("abschlag"), wessen, was);
    return g;
}

Barbelegpruefung PruefeBarbelege(const GespeicherteBetraege& gespeichert, double bruttoImFenster,
                                 bool nullVerweigern) {
    if (!gespeichert.vorhanden) return Barbelegpruefung::NichtGespeichert;
    // The changed amount is tested before zero and coverage, so an unsaved change is reported
    // first; a stored 100.00 against 100.004 in the window rounds equal and passes.
    if (aufCent(gespeichert.brutto) != aufCent(bruttoImFenster)) return Barbelegpruefung::BetragGeaendert;
    // Only with nullVerweigern, and on the unrounded stored gross, after the rounded comparison
    // has passed.
    if (nullVerweigern && gespeichert.brutto == 0) return Barbelegpruefung::OhneBetrag;
    // Only an exact match at the cent passes: gross 119.00 with receipts of 100.00 leaves 19 and
    // is Offen, and receipts beyond the gross are Offen too.
    if (aufCent(gespeichert.brutto) - aufCent(gespeichert.abschlag) != 0) return Barbelegpruefung::Offen;
    return Barbelegpruefung::Erlaubt;
}

QString Barbelegmeldung(Barbelegpruefung p) {
    const QString grund = QStringLiteral("Archivierung erst nach erfolgter Bar-Belegerteilung möglich!");
    switch (p) {
        case Barbelegpruefung::Erlaubt:
            return {};
        case Barbelegpruefung::NichtGespeichert:
            // The two cases a save can cure get the reason, a blank line and what to do;
            // OhneBetrag and Offen get the reason alone.
            return grund + CrLf + CrLf +
                   QStringLiteral(
                       "Speichern Sie den Deduziz zuerst: Barbelege gehören immer zu einem "
                       "gespeicherten Deduziz.");
        case Barbelegpruefung::BetragGeaendert:
            return grund + CrLf + CrLf +
                   QStringLiteral(
                       "Der Rechnungsbetrag wurde geändert. Speichern Sie den Deduziz zuerst, "
                       "damit der Barbeleg über den richtigen Betrag ausgestellt wird.");
        case Barbelegpruefung::OhneBetrag:
        case Barbelegpruefung::Offen:
            break;
    }
    return grund;
}

double GespeichertesBrutto(qint16 belegart, double brutto) {
    // Only a Gutschrift flips the sign; every other kind is stored as given.
    return belegart == Gutschrift ? brutto * -1 : brutto;
}

Kassenbuchbetraege BarzahlungImKassenbuch(double brutto) {
    // A positive gross goes into zugang; zero or a negative one goes into abgang with its sign
    // kept, so −50 gives zugang 0 and abgang −50.
    if (brutto > 0) return {brutto, 0};
    return {0, brutto};
}

QString BarzahlungBuchungstext(const QString& auftragsnummer) {
    return QStringLiteral("Ausgangsrechnung ") + auftragsnummer;
}

std::optional<DatumZeit> LeseMahndatum(const QString& text) {
    const QString t = text.trimmed();
    // A write puts the zero time into an empty box: still no date.
    if (t.isEmpty() || t == u"00:00:00") return DatumZeit();
    // Typed: the one date reader ("1.1.27", "01.01.2027", "2027-01-01"; a day without its year this year).
    if (const std::optional<QDate> d = DeutschesDatum(t, DatumZeit::heute().datum().year()))
        return DatumZeit::aus(*d);
    // A stored date as the box shows it, with its time of day ("01.03.2027 10:15:00").
    if (t.contains(u' ')) {
        bool ok = false;
        const DatumZeit d = DatumZeit::ausDeutsch(t, &ok);
        if (ok && DatumInGrenzen(d.datum())) return d;
    }
    return std::nullopt;
}
