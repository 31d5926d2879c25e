/*
 * Reads and appends the cash book's entries. Every balance question goes through neuesterSaldo,
 * which fetches Saldo and Belegnummer of the entry with the highest Belegnummer; each caller then
 * decides how an empty book, a NULL Saldo or a Saldo that is no number is shown or refused. A
 * booking (BucheKassenbuchIn) reads that balance on the same connection it then writes through, so
 * the reading and the appending happen inside the caller's transaction. Kassenbuchbuchung holds
 * that transaction through an Aktion, and NeueKassenbuchBuchung wraps buche and bestaetige.
 * Amounts are rounded to the cent by Kassenbetrag before they are stored or summed.
 */
#include "register/kassenbuch.h"

#include <QDate>

#include <cmath>

#include "core/datumzeit.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"

namespace {

// The balance of the newest entry, read as every stored number is ("150,00" is 150), and its number;
// nothing for a book without entries.
struct NeuesterSaldo {
    satzzugriff::Zahlwert saldo;
    qint64 belegnummer = 0;
};
// The schema name is put into the statement text, not bound, so it must be the name of an attached
// database such as "main". ORDER BY Belegnummer DESC LIMIT 1 picks the newest entry by number, not
// by Belegdatum.
std::optional<NeuesterSaldo> neuesterSaldo(datenbank::Verbindung& v, QStringView schema = u"main") {
    datenbank::Abfrage a = v.bereite(
        QStringLiteral("SELECT Saldo, Belegnummer FROM %1.Kassenbuch ORDER BY Belegnummer DESC LIMIT 1")
            .arg(schema));
    // No row means a book without entries, which every caller treats as balance 0.
    if (!a.schritt()) return std::nullopt;
    return NeuesterSaldo{satzzugriff::LiesZahl(a, 0), a.ganz(1)};
}

// Names the faulty entry by its number in the error texts.
QString derBuchung(qint64 belegnummer) {
    return QStringLiteral("der letzten Buchung (Nr. %1) des Kassenbuchs").arg(belegnummer);
}

// The same for a booking: a balance that is no number, or none (NULL, written by another program), is never
// the base of the next one.
double saldoZumBuchen(datenbank::Verbindung& v, QStringView schema = u"main") {
    const std::optional<NeuesterSaldo> n = neuesterSaldo(v, schema);
    if (!n) return 0.0;
    const QString was = QStringLiteral("die Buchung wurde nicht eingetragen.");
    // NULL and a text that is no number get different messages; both stop the booking before
    // anything is written.
    if (n->saldo.null)
        throw satzzugriff::KeineZahlGespeichert(
            satzzugriff::KeinWertText(QStringLiteral("Saldo"), derBuchung(n->belegnummer), was));
    if (!n->saldo.zahl)
        throw satzzugriff::KeineZahlGespeichert(satzzugriff::KeineZahlText(
            QStringLiteral("Saldo"), n->saldo.text, derBuchung(n->belegnummer), was));
    return *n->saldo.zahl;
}

}  // namespace

std::optional<double> BekannterKassenbestand() {
    datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
    const std::optional<NeuesterSaldo> n = neuesterSaldo(v);
    if (!n) return 0.0;
    // A Saldo that is text but no number also yields nothing, because saldo.zahl is returned as it
    // is.
    if (n->saldo.null) return std::nullopt;
    return n->saldo.zahl;
}

void EntscheideAufKassenbestand(const std::function<void(std::optional<double> saldo)>& entscheide) {
    datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
    datenbank::Transaktion lesend(v, datenbank::Transaktion::Art::Lesend);
    const std::optional<NeuesterSaldo> n = neuesterSaldo(v);
    // Same mapping as BekannterKassenbestand. The read transaction is confirmed only after
    // entscheide returns.
    entscheide(!n ? std::optional<double>(0.0) : n->saldo.null ? std::nullopt : n->saldo.zahl);
    lesend.bestaetige();
}

QString KassenbestandText() {
    datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
    const std::optional<NeuesterSaldo> n = neuesterSaldo(v);
    if (!n) return FormatZahl(0.0, u"#,##0.00");
    if (n->saldo.null) return QStringLiteral("kein Saldo in Buchung %1").arg(n->belegnummer);
    if (!n->saldo.zahl)
        return QStringLiteral("„%1“ in Buchung %2 ist keine Zahl").arg(n->saldo.text).arg(n->belegnummer);
    return FormatZahl(*n->saldo.zahl, u"#,##0.00");
}

int LadeKassenbuch(const QString& zeitraum) {
    Programmzustand& z = zustand();
    datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
    // Emptied before the query, so entries of an earlier period never stay in the array.
    z.GeladeneKassenbuchEintraege.leeren();
    // The period is a value, never part of the statement; Belegdatum is text "dd.mm.yyyy", or an ISO date
    // another program wrote, read the one way (dedatum) so that it belongs to its day.
    datenbank::Abfrage a =
        v.bereite(u"SELECT * FROM Kassenbuch WHERE instr(dedatum(Belegdatum), ?) > 0 ORDER BY Belegnummer");
    a.binde(1, zeitraum);
    const satzzugriff::Satzleser<KassenbuchSatz> leser(a);
    int anzahl = 0;
    while (a.schritt()) leser.lies(a, z.GeladeneKassenbuchEintraege[++anzahl]);
    return anzahl;
}

double Kassenbetrag(double betrag) {
    const double c = RundeKaufmaennisch(betrag, 2);
    // For example, -0,001 rounds to -0, which compares equal to 0, so plain 0 is returned and no
    // negative zero is stored.
    return c == 0 ? 0 : c;  // no -0
}

double Saldoaenderung(double zugang, double abgang) {
    // For example, zugang 10 and abgang -5 or 5 both give 10 − 5 = 5.
    return Kassenbetrag(zugang) - std::abs(Kassenbetrag(abgang));
}

Kassenbuchbuchung::Kassenbuchbuchung()
    : aktion_(std::make_unique<Aktion>(QStringLiteral("NeueKassenbuchBuchung"),
                                       std::initializer_list<Aktion::Datei>{{Dateien::Kassenbuch, true}})) {}

double Kassenbuchbuchung::bestand() {
    return saldoZumBuchen(aktion_->verbindung());
}

KassenbuchSatz Kassenbuchbuchung::buche(const QString& zavevozsnummer, double zugang, double abgang,
                                        const QString& buchungstext, const QString& zusatz,
                                        const QString& benutzer, const QString& reserve) {
    // Books into "main", the Aktion's own cash book file.
    return BucheKassenbuchIn(aktion_->verbindung(), u"main", zavevozsnummer, zugang, abgang, buchungstext,
                             zusatz, benutzer, reserve);
}

void Kassenbuchbuchung::bestaetige() {
    aktion_->bestaetige();
}

KassenbuchSatz BucheKassenbuchIn(datenbank::Verbindung& v, QStringView schema, const QString& zavevozsnummer,
                                 double zugang, double abgang, const QString& buchungstext,
                                 const QString& zusatz, const QString& benutzer, const QString& reserve) {
    KassenbuchSatz s;
    s.Zavevozsnummer = zavevozsnummer;
    // The day of the action that writes it (a cash receipt's entry is of the receipt's day).
    s.Belegdatum = DatumZeit::heute().deutschDatum();
    s.Zugang = Kassenbetrag(zugang);
    s.Abgang = Kassenbetrag(abgang);
    // Read before anything is written, so a bad newest balance throws and leaves the book
    // unchanged.
    const double saldo = saldoZumBuchen(v, schema);
    // For example, balance 100,00, zugang 20,004 and abgang 5 give 20,00 − 5 = 15,00, so the new
    // balance is 115,00.
    const double neuerSaldo = Kassenbetrag(saldo + Saldoaenderung(zugang, abgang));
    s.Saldo = neuerSaldo;
    // The balance stays within what the amount boxes take; a booking that brings a balance beyond it nearer
    // is taken.
    if (!BetragInGrenzen(neuerSaldo) && std::abs(neuerSaldo) > std::abs(saldo))
        throw satzzugriff::KeineZahlGespeichert(Betragsgrenzmeldung(QStringLiteral("Saldo"), neuerSaldo) +
                                                QStringLiteral(" Die Buchung wurde nicht eingetragen."));
    s.Buchungstext = buchungstext;
    s.Buchungstext_Zusatz = zusatz;
    s.Benutzer = benutzer;
    s.Reserve1 = reserve;
    satzzugriff::Satzschreiber<KassenbuchSatz> schreiber(
        v, *Katalogdatei(Dateien::Kassenbuch).tabelle(u"Kassenbuch"));
    schreiber.schreibe(s);
    // The number is the row id SQLite gave the inserted row, cast to qint32.
    s.Belegnummer = qint32(v.letzteZeilennummer());
    return s;
}

KassenbuchSatz NeueKassenbuchBuchung(const QString& zavevozsnummer, double zugang, double abgang,
                                     const QString& buchungstext, const QString& zusatz,
                                     const QString& benutzer, const QString& reserve) {
    Kassenbuchbuchung b;
    KassenbuchSatz s = b.buche(zavevozsnummer, zugang, abgang, buchungstext, zusatz, benutzer, reserve);
    // If buche throws, b is destroyed without bestaetige and nothing is stored.
    b.bestaetige();
    return s;
}
