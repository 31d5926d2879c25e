/*
 * Moves customers between the table `kunden` and the array GeladeneKunden, and writes single
 * customers, turnovers and phone numbers. LadeKunden fills the array in one of two ways: list rows
 * go into elements from 1 up to just below Programmzustand::Arbeitskunde, and a single customer
 * goes into that working element. SpeichereAlleKunden writes the array back. A single save runs
 * through speichereKunde inside one Aktion, and the turnover pass sums every customer's documents
 * in a single read. Customer numbers are matched through TextGleichSql or ErsteZeileSql with the
 * number bound, and in memory through deutschertext::schluessel.
 */
#include "datastore/kunden.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/belegbetraege.h"
#include "core/datensaetze.h"
#include "core/datumzeit.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/zahlen.h"
#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "platform/deutschertext.h"
#include "platform/dialoge.h"

namespace {

// The engine's own text, without the statement the database layer appends to it.
QString beschreibung(const datenbank::Fehler& f, const QString& sql) {
    // For example, when technisch is "X: SELECT …" and sql is "SELECT …", the tail ": SELECT …" is
    // cut off and "X" remains; if nothing remains, only the message is used.
    QString technisch = f.technisch();
    const QString anhang = QStringLiteral(": ") + sql;
    if (technisch.endsWith(anhang)) technisch.chop(anhang.size());
    return technisch.isEmpty() ? f.meldung() : f.meldung() + QStringLiteral(" (") + technisch + u')';
}

void meldeAusnahmefehler(const datenbank::Fehler& f, const QString& sql) {
    dialoge::meldung(QStringLiteral("Ausnahmefehler. Bitte starten Sie Tovik Deduziz neu!\n") +
                         beschreibung(f, sql) + QStringLiteral("\n\n") + sql + QStringLiteral("\n\n") +
                         QStringLiteral("Bitte übermitteln Sie dem Support einen Screenshot dieser "
                                        "Fehlermeldung!"),
                     dialoge::Knoepfe::OK);
}

}  // namespace

// The table is looked up on the first call only, and every later call returns the same reference.
const Tabelle& KundenTabelle::tabelle() {
    static const Tabelle& t = *Katalogdatei(Dateien::Kunden).tabelle(u"kunden");
    return t;
}

Listenumfang LadeKunden(const Kundenfilter& filter, const QString& kundennummer) {
    Programmzustand& z = zustand();
    // The file is created before it is opened, so a list on a fresh data folder loads empty
    // instead of failing.
    if (!IstDatenbankVorhanden(Dateien::Kunden)) ErstelleKundenDatenbank();
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);

    // An empty number means the list mode, and KundenFilterModus means filter rows into the
    // working element. Any other number is looked up directly and bound as parameter 1 of
    // TextGleichSql's condition.
    const bool liste = kundennummer.isEmpty();
    const bool nachNummer = !liste && kundennummer != KundenFilterModus;
    const QString sql = nachNummer ? QStringLiteral("SELECT * FROM kunden WHERE ") +
                                         TextGleichSql(u"kundennummer", kundennummer)
                                   : filter.selectSql();
    auto& kunden = z.GeladeneKunden;
    // The array is emptied before the query, so a query that fails leaves it empty and not stale.
    kunden.leeren();

    // The query is built inside the try block but read after it, hence the optional.
    std::optional<datenbank::Abfrage> a;
    bool zeile = false;
    try {
        a.emplace(v.bereite(sql));
        if (nachNummer)
            a->binde(1, kundennummer);
        else
            filter.binde(*a);
        // Preparing, binding and the first step are all caught here and reported. Later steps are
        // caught by the handler further down, which rethrows.
        zeile = a->schritt();
    } catch (const datenbank::Fehler& f) {
        z.AnzahlKunden = 0;
        meldeAusnahmefehler(f, sql);
        return {};
    }

    Listenumfang umfang;
    try {
        const satzzugriff::Satzleser<KundeSatz> leser(*a);
        if (liste) {
            // Elements 1..49999; the rows beyond are only counted: the working element is not the list's.
            constexpr int Platz = Programmzustand::Arbeitskunde - 1;
            int index = 0;
            // ++index comes before each read, so rows land in elements 1..Platz and element 0 is
            // never written. With 3 rows, elements 1–3 are filled and index ends at 3.
            for (; zeile && index < Platz; zeile = a->schritt()) leser.lies(*a, kunden[++index]);
            umfang.geladen = umfang.gefunden = index;
            // Rows past Platz are counted without being read, so gefunden can exceed geladen.
            for (; zeile; zeile = a->schritt()) ++umfang.gefunden;
            z.AnzahlKunden = index;
        } else {
            KundeSatz& ziel = kunden[Programmzustand::Arbeitskunde];
            for (; zeile; zeile = a->schritt()) {
                // Each row is reset before it is read, so that no field of an earlier row stays
                // behind; the last row is the one kept.
                ziel = KundeSatz{};
                leser.lies(*a, ziel);
            }
            z.AnzahlKunden = Programmzustand::Arbeitskunde - 1;
        }
    } catch (...) {
        kunden.leeren();
        z.AnzahlKunden = 0;
        throw;
    }
    return umfang;
}

void LiesKunden(const Kundenfilter& filter, const std::function<void(const KundeSatz&)>& nimm) {
    // An empty column list reads whole rows with the filter's full statement and bindings.
    LiesKunden(filter, {}, nimm);
}

void LiesKunden(const Kundenfilter& filter, const QStringList& spalten,
                const std::function<void(const KundeSatz&)>& nimm) {
    if (!IstDatenbankVorhanden(Dateien::Kunden)) return;
    QStringList namen;
    // Every name is checked against the table before the file is opened. The quoted name comes
    // from the table's own Spalte, not from the caller's spelling.
    for (const QString& spalte : spalten) {
        const Spalte* s = KundenTabelle::tabelle().spalte(spalte);
        if (!s)
            throw datenbank::Fehler(
                datenbank::Fehlerart::Anweisung, Datenbankpfad(Dateien::Kunden),
                QStringLiteral("Die Tabelle \"kunden\" hat keine Spalte \"%1\".").arg(spalte));
        namen << u'"' + s->name + u'"';
    }
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
    datenbank::Abfrage a =
        v.bereite(namen.isEmpty() ? filter.selectSql()
                                  : QStringLiteral("SELECT %1 FROM kunden").arg(namen.join(u", ")) +
                                        filter.whereSql() + filter.orderSql());
    // Every row of the filter (no row limit, as LiesArtikel reads them).
    if (namen.isEmpty())
        filter.binde(a);
    else
        filter.bindeBedingungen(a);
    const satzzugriff::Satzleser<KundeSatz> leser(a);
    KundeSatz k;
    while (a.schritt()) {
        // The record is reset per row, so columns that were not selected stay empty and do not
        // keep the previous row's values. nimm gets a reference to this one reused record, so it
        // must copy whatever it keeps.
        k = KundeSatz{};
        leser.lies(a, k);
        nimm(k);
    }
}

void SpeichereAlleKunden() {
    Aktion aktion(QStringLiteral("SpeichereAlleKunden"), {{Dateien::Kunden, true}});
    datenbank::Verbindung& v = aktion.verbindung();
    const auto& kunden = std::as_const(zustand().GeladeneKunden);
    // One timestamp for the whole save: every row gets the same anlagedatum and letzteaenderung.
    const QString jetzt = DatumZeit::jetzt().deutschLang();
    satzzugriff::Satzschreiber<KundeSatz> schreiber(v, KundenTabelle::tabelle());
    auto schreibe = [&](const KundeSatz& k) {
        if (k.kundennummer.isEmpty()) return;
        KundeSatz zeile = k;
        zeile.anlagedatum = jetzt;
        zeile.letzteaenderung = jetzt;
        schreiber.schreibe(zeile);
    };
    // The bound stops below the working element, so it is written exactly once, by the next line.
    for (int i = 1; i < std::min(kunden.belegt(), Programmzustand::Arbeitskunde); ++i) schreibe(kunden[i]);
    schreibe(kunden[Programmzustand::Arbeitskunde]);
    // Confirmed only after every row is written.
    aktion.bestaetige();
}

QString HoleNaechsteKundennummer() {
    const qint32 beginn = zustand().NummernkreisKunden;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
    datenbank::Abfrage a = v.bereite(u"SELECT kundennummer FROM kunden");
    bool zeilen = false;
    std::optional<qint64> hoechste;
    // zeilen tells an empty table, which yields the start number, apart from a table with no
    // qualifying number, which yields "".
    while (a.schritt()) {
        zeilen = true;
        // Only a plain whole number counts ("10500", blanks around it): "10.500" or "1,5" is a name that
        // happens to hold digits, never 10500 or 1; more than 15 digits are beyond what the count holds.
        const QString text = a.text(0).trimmed();
        if (text.isEmpty() || text.size() > 15 ||
            !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        // At most 15 digits always fits qint64, so neither this conversion nor the +1 below can
        // overflow. For example, with beginn 10000 and rows "10500", "9999" and "abc", hoechste is
        // 10500 and the result is "10501".
        const qint64 nummer = text.toLongLong();
        if (nummer >= beginn && (!hoechste || nummer > *hoechste)) hoechste = nummer;
    }
    if (!zeilen) return QString::number(beginn);
    return hoechste ? QString::number(*hoechste + 1) : QString();
}

namespace {

// rowid of the first row of the number, when there is one (another program may write any rowid: 0 and
// negative ones too).
std::optional<qint64> ersteZeile(datenbank::Verbindung& v, const QString& nummer) {
    const std::optional<datenbank::Wert> w =
        v.einzelwert(QStringLiteral("SELECT ") + ErsteZeileSql(u"kunden", u"kundennummer", nummer), {nummer});
    // Only an integer result counts as a row; a NULL or a value of another kind gives nullopt.
    if (w && std::holds_alternative<qint64>(*w)) return std::get<qint64>(*w);
    return std::nullopt;
}

// Whether a row other than `ausser` (none: any row) holds the number.
bool andereZeileHat(datenbank::Verbindung& v, const QString& nummer, std::optional<qint64> ausser) {
    QString sql = QStringLiteral("SELECT 1 FROM kunden WHERE ") + TextGleichSql(u"kundennummer", nummer);
    // For example, ausser 7 appends " AND rowid <> 7", so the row being changed never counts
    // against its own number.
    if (ausser) sql += QStringLiteral(" AND rowid <> ") + QString::number(*ausser);
    return v.einzelwert(sql + QStringLiteral(" LIMIT 1"), {nummer}).has_value();
}

}  // namespace

namespace {

Kundenspeicherung speichereKunde(const KundeSatz& satz, const QString& schluessel, bool bestehend,
                                 const Kundenladestand* stand) {
    // The editor's turnover is its invoices' as stored at the save: the documents are read in its transaction
    // (the customer file attached to the documents file).
    const bool belege = stand && IstDatenbankVorhanden(Dateien::Zavevoz);
    std::vector<Aktion::Datei> dateien;
    if (belege) dateien.push_back({Dateien::Zavevoz});
    dateien.push_back({Dateien::Kunden, true});
    Aktion aktion(QStringLiteral("SpeichereKunde"), dateien);
    datenbank::Verbindung& v = aktion.verbindung();
    // The row is found by the number it was loaded under (schluessel), not by satz.kundennummer,
    // so a save that changes the number still hits its own row.
    const std::optional<qint64> zeile = bestehend ? ersteZeile(v, schluessel) : std::nullopt;
    if (bestehend && !zeile) return Kundenspeicherung::Geloescht;
    // For a new customer zeile is empty, so any row with that number refuses the save.
    if (!satz.kundennummer.isEmpty() && andereZeileHat(v, satz.kundennummer, zeile))
        return Kundenspeicherung::NummerVergeben;
    KundeSatz mitUmsatz = satz;
    // A net that is a word leaves the turnover as stored.
    const std::optional<double> umsatz = belege ? Kundenumsatz(v, satz.kundennummer) : std::nullopt;
    if (umsatz) mitUmsatz.gesamtumsatz = *umsatz;
    // An existing row is re-read inside the transaction, so the merge compares with what is stored
    // at this moment.
    if (zeile) {
        KundeSatz geschrieben = mitUmsatz;
        KundeSatz jetzt;
        satzzugriff::LiesZeile(v, KundenTabelle::tabelle(), *zeile, jetzt);
        // What the save sets of its own goes with a change of the user only: a save with nothing typed writes
        // nothing.
        QStringList begleitend;
        if (stand) {
            // These fields are handed to the merge as the save's own, so they are written only
            // alongside a change of the user.
            QStringList eigene = {QStringLiteral("letzteaenderung"), QStringLiteral("derzeitinarbeit")};
            if (umsatz) eigene << QStringLiteral("gesamtumsatz");
            const abgleich::Ergebnis<KundeSatz> e =
                abgleich::Satz(stand->gespeichert, stand->fenster, mitUmsatz, jetzt,
                               umsatz ? QStringList() : QStringList{QStringLiteral("gesamtumsatz")}, eigene);
            if (!e.konflikte.isEmpty()) {
                QStringList angaben;
                // Field names are capitalised for the message, e.g. "telefon" becomes "Telefon".
                // The throw leaves before the write and before bestaetige.
                for (const QString& s : e.konflikte) angaben << s.left(1).toUpper() + s.mid(1);
                throw Abgleichkonflikt(
                    QStringLiteral("Der Kunde %1 wurde").arg(stand->gespeichert.kundennummer), angaben);
            }
            geschrieben = e.satz;
            begleitend = eigene;
        }
        // Without stand, the whole row is written and begleitend stays empty.
        satzzugriff::AendereZeile(v, KundenTabelle::tabelle(), *zeile, jetzt, geschrieben, begleitend);
    } else {
        satzzugriff::Satzschreiber<KundeSatz> schreiber(v, KundenTabelle::tabelle());
        schreiber.schreibe(mitUmsatz);
    }
    aktion.bestaetige();
    return Kundenspeicherung::Gespeichert;
}

}  // namespace

Kundenspeicherung SpeichereKunde(const KundeSatz& satz, const QString& schluessel, bool bestehend) {
    return speichereKunde(satz, schluessel, bestehend, nullptr);
}

Kundenspeicherung SpeichereKunde(const KundeSatz& satz, const QString& schluessel, bool bestehend,
                                 const Kundenladestand& stand) {
    return speichereKunde(satz, schluessel, bestehend, &stand);
}

bool IstKundennummerVergeben(const QString& nummer, const QString& eigeneNummer) {
    if (!IstDatenbankVorhanden(Dateien::Kunden)) return false;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
    // When eigeneNummer is empty or no row holds it, eigene stays empty and every row counts.
    const std::optional<qint64> eigene = eigeneNummer.isEmpty() ? std::nullopt : ersteZeile(v, eigeneNummer);
    return andereZeileHat(v, nummer, eigene);
}

bool LoescheKunde(const QString& kundennummer) {
    if (!IstDatenbankVorhanden(Dateien::Kunden)) return false;
    Aktion aktion(QStringLiteral("LoescheKunde"), {{Dateien::Kunden}});
    datenbank::Verbindung& v = aktion.verbindung();
    // The subquery picks one rowid, so only the first row of a duplicated number is deleted.
    v.fuehreAus(QStringLiteral("DELETE FROM kunden WHERE rowid = ") +
                    ErsteZeileSql(u"kunden", u"kundennummer", kundennummer),
                {kundennummer});
    // The count is taken right after the DELETE, before anything else runs on the connection.
    const bool geloescht = v.geaenderteZeilen() > 0;
    aktion.bestaetige();
    return geloescht;
}

void SetzeKundenumsatz(const QString& kundennummer, double umsatz) {
    Aktion aktion(QStringLiteral("SetzeKundenumsatz"), {{Dateien::Kunden}});
    // "main" is the schema of the Aktion's own file here.
    SetzeKundenumsatz(aktion.verbindung(), u"main", kundennummer, umsatz);
    aktion.bestaetige();
}

std::size_t SetzeAlleKundenumsaetzeIn(
    Aktion& aktion, const std::function<void(std::size_t i, std::size_t n, const QString& name)>& fortschritt,
    QStringList* ausgelassen) {
    datenbank::Verbindung& v = aktion.verbindung();
    const QString kunden = aktion.tabelle(Dateien::Kunden, u"kunden");
    struct Kunde {
        qint64 zeile = 0;
        QString nummer;
        QString name;
    };
    std::vector<Kunde> liste;
    {
        datenbank::Abfrage a =
            v.bereite(QStringLiteral("SELECT rowid, kundennummer, vorname, nachname, firma FROM ") + kunden +
                      QStringLiteral(" WHERE NOT ja(istlieferant) ORDER BY rowid"));
        while (a.schritt())
            liste.push_back(
                {a.ganz(0), a.text(1), (a.text(2) + u' ' + a.text(3) + u' ' + a.text(4)).trimmed()});
    }
    if (liste.empty()) return 0;
    // One pass over the documents; customer numbers compare as the key column does.
    // Per customer the sum in whole cents, however many documents; nothing once a net is a word.
    QHash<QString, std::optional<Centsumme>> summen;
    summen.reserve(qsizetype(liste.size()));
    // Every customer starts at a zero sum. Numbers that differ only as the key ignores share one
    // entry.
    for (const Kunde& k : liste) summen.insert(deutschertext::schluessel(k.nummer), Centsumme());
    // Without the documents file every sum stays zero, and each customer's turnover is written as
    // 0.
    if (aktion.hat(Dateien::Zavevoz)) {
        datenbank::Abfrage a = v.bereite(
            QStringLiteral("SELECT kundennummer, ") + Belegbetragsspalten + QStringLiteral(" FROM ") +
            aktion.tabelle(Dateien::Zavevoz, u"zavevoz") + QStringLiteral(" WHERE zahl(art) IN (1, 3)"));
        Belegbetragsleser betraege(v, a);  // each amount as every output takes it
        QString letzte;
        std::optional<Centsumme>* summe = nullptr;
        while (a.schritt()) {
            const QString nummer = a.text(0);
            // The hash is consulted only when the number changes from the previous row. Numbers
            // not in the list (suppliers, unknown customers) leave summe null, and their rows are
            // skipped.
            if (!summe || nummer != letzte) {
                letzte = nummer;
                const auto it = summen.find(deutschertext::schluessel(nummer));
                summe = it == summen.end() ? nullptr : &it.value();
                if (!summe) continue;
            }
            // The amounts are read for every counted row, even when the customer's sum is already
            // dropped.
            const Belegbetragsleser::Betraege b = betraege.lies(a);
            if (!*summe) continue;
            if (const std::optional<double> netto = b.netto.zahl()) {
                (*summe)->zaehle(*netto);
            } else {
                *summe = std::nullopt;
                if (ausgelassen)
                    *ausgelassen << KeineZahlHinweis(QStringLiteral("nettobetrag"), b.netto.wort(),
                                                     QStringLiteral("von Beleg ") + b.auftragsnummer);
            }
        }
    }
    datenbank::Abfrage setze = v.bereite(QStringLiteral("UPDATE ") + kunden +
                                         QStringLiteral(" SET gesamtumsatz = ? WHERE rowid = ?"));
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Kunde& k = liste[i];
        // Progress is reported before each write, including for customers whose write is skipped.
        if (fortschritt) fortschritt(i + 1, liste.size(), k.name);
        const std::optional<Centsumme> summe = summen.value(deutschertext::schluessel(k.nummer));
        if (!summe) continue;
        setze.binde(1, summe->wert()).binde(2, k.zeile);
        setze.ausfuehren();
    }
    return liste.size();
}

void SetzeKundenumsatz(datenbank::Verbindung& v, QStringView kundendatei, const QString& kundennummer,
                       double umsatz) {
    const QString tabelle = kundendatei.toString() + QStringLiteral(".kunden");
    // A turnover as stored (read as every stored number is) is not written again.
    datenbank::Abfrage a =
        v.bereite(QStringLiteral("SELECT rowid, gesamtumsatz FROM %1 WHERE ").arg(tabelle) +
                  TextGleichSql(u"kundennummer", kundennummer) + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    a.binde(1, kundennummer);
    // No row, or a stored value equal to umsatz, writes nothing. A stored word reads as nullopt,
    // never equals, and is overwritten.
    if (!a.schritt() || a.zahlwert(1) == std::optional<double>(umsatz)) return;
    const qint64 zeile = a.ganz(0);
    v.fuehreAus(QStringLiteral("UPDATE %1 SET gesamtumsatz = ? WHERE rowid = ?").arg(tabelle),
                {umsatz, zeile});
}

void SetzeKundenTelefon(const QString& kundennummer, const QString& telefon, const QString& telefon2,
                        const QString& telefax) {
    Aktion aktion(QStringLiteral("SetzeKundenTelefon"), {{Dateien::Kunden}});
    // The number is bound as the fourth parameter, the one the rowid subquery uses; the three
    // phone fields take the first three.
    aktion.verbindung().fuehreAus(
        QStringLiteral("UPDATE kunden SET telefon = ?, telefon2 = ?, telefax = ? WHERE rowid = ") +
            ErsteZeileSql(u"kunden", u"kundennummer", kundennummer),
        {telefon, telefon2, telefax, kundennummer});
    aktion.bestaetige();
}
