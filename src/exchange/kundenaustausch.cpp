/*
 * Moves customers between CSV files and the customer table, and brings in customers and documents
 * from a foreign program's exports. Every import first reads the file into the shared cell table
 * with LiesInZellen and then reads cells by column. ImportiereKunden maps columns through the
 * window's assignment array; the two foreign imports use fixed columns and first check a mark in
 * the header line. Writes happen in one Aktion that is confirmed only at the end. The foreign
 * imports collect every record before opening it, so a bad line or an empty file changes nothing.
 */
#include "exchange/kundenaustausch.h"

#include <QHash>

#include <vector>

#include "core/csvdatei.h"
#include "core/datumzeit.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "exchange/csvexport.h"
#include "exchange/importzellen.h"
#include "exchange/nummernvergabe.h"
#include "platform/deutschertext.h"
#include "platform/textschnitt.h"

// Index 0 is empty so that positions 1 to 14 match the field numbers used to index the assignment
// array.
const std::array<QString, 15>& Kundenimportfelder() {
    static const std::array<QString, 15> f = {
        QString(),
        QStringLiteral("Kundennummer"),
        QStringLiteral("Firma"),
        QStringLiteral("Vorname"),
        QStringLiteral("Nachname"),
        QStringLiteral("Zusatz"),
        QStringLiteral("Strasse"),
        QStringLiteral("Postleitzahl"),
        QStringLiteral("Ort"),
        QStringLiteral("Land"),
        QStringLiteral("Telefon"),
        QStringLiteral("Telefax"),
        QStringLiteral("Email"),
        QStringLiteral("UID"),
        QStringLiteral("IstLieferant (0/1)"),
    };
    return f;
}

bool HatLexwareKennung(const QString& kopfzeile, QStringView kennung) {
    // Skips the header's first character: for the mark "Kunde", it compares characters 1 to 5 of
    // the header. A shorter header yields a shorter view and never matches.
    return QStringView(kopfzeile).mid(1, kennung.size()) == kennung;
}

namespace {

// The text fields 2..13 of the mapping.
QString KundeSatz::*const Kundentextfelder[15] = {nullptr,
                                                  nullptr,
                                                  &KundeSatz::firma,
                                                  &KundeSatz::vorname,
                                                  &KundeSatz::nachname,
                                                  &KundeSatz::zusatz,
                                                  &KundeSatz::strasse,
                                                  &KundeSatz::postleitzahl,
                                                  &KundeSatz::ort,
                                                  &KundeSatz::land,
                                                  &KundeSatz::telefon,
                                                  &KundeSatz::telefax,
                                                  &KundeSatz::email,
                                                  &KundeSatz::uid,
                                                  nullptr};

// The time stamp of rows the import writes, as the customer save writes it.
void stempele(KundeSatz& k, const QString& jetzt) {
    // Creation and last change get the same text.
    k.anlagedatum = jetzt;
    k.letzteaenderung = jetzt;
}

}  // namespace

// Returns nullopt after reporting an unreadable file, 0 when no line holds a record, and otherwise
// the number of records written. Each customer number goes through a Nummernvergabe that has been
// given every number left in the table before any number is assigned.
std::optional<int> ImportiereKunden(const QString& pfad, const std::array<qint16, 21>& zuweisungen,
                                    bool vorherLoeschen, const Zeilenmeldung& meldung) {
    const std::optional<int> zeilen =
        LiesInZellen(pfad, Zerlegeart::Kunde, dateiweg::Kundenimport, nullptr, meldung);
    if (!zeilen) {
        MeldeUnlesbareImportdatei(pfad);
        return std::nullopt;
    }
    const Importzellen& feld = Feld();
    // A text as it was before a spreadsheet's guard (the customer export's own files come back as they left).
    auto zelle = [&](int k, int zeile) {
        // An unassigned field has column 0, which is never written, so it reads as an empty text.
        return csv::OhneFormelschutz(feld.text(zuweisungen[std::size_t(k)], zeile));
    };
    int saetze = 0;
    // Counting first lets an empty file return before the Aktion opens, so vorherLoeschen then
    // deletes nothing.
    for (int i = 1; i <= *zeilen; ++i)
        if (!feld.leer(i)) ++saetze;
    // No record: the table stays as it is.
    if (saetze == 0) return 0;

    Aktion aktion(QStringLiteral("ImportiereKunden"), {{Dateien::Kunden, true}});
    datenbank::Verbindung& v = aktion.verbindung();
    // The delete runs before the numbers are read, so after it no old number is handed to the
    // Nummernvergabe.
    if (vorherLoeschen) v.fuehreAus(u"DELETE FROM kunden");
    Nummernvergabe nummern;
    {
        datenbank::Abfrage a = v.bereite(u"SELECT kundennummer FROM kunden");
        while (a.schritt()) nummern.belege(a.text(0));
    }
    satzzugriff::Satzschreiber<KundeSatz> schreiber(v, KundenTabelle::tabelle());
    const QString jetzt = DatumZeit::jetzt().deutschLang();
    for (int i = 1; i <= *zeilen; ++i) {
        // The same leer test as in the count, so the return value equals the number of rows
        // written.
        if (feld.leer(i)) continue;
        KundeSatz k;
        k.kundennummer = nummern.vergib(zelle(1, i));
        for (int j = 2; j <= 13; ++j) k.*Kundentextfelder[j] = zelle(j, i);
        const QString lieferant = zelle(14, i);
        const std::optional<double> wert = DeutscheZahl(lieferant);
        // IstLieferant becomes 1 only for a number that is still above 0 after Gerundet16. "1"
        // sets it; "0", an empty cell or a text that DeutscheZahl cannot read leaves the default.
        if (!lieferant.isEmpty() && wert && Gerundet16(*wert) > 0) k.istlieferant = 1;
        // A new customer is liable to VAT, as in the customer editor.
        k.steuerbareumsaetze = true;
        stempele(k, jetzt);
        schreiber.schreibe(k);
        if (meldung) meldung();
    }
    aktion.bestaetige();
    // The Nummernvergabe's Zufallstext goes to the program state after the commit.
    zustand().Zufallstext = nummern.zufallstext();
    return saetze;
}

namespace {

// One line of a Lexware customer export (split into row r).
KundeSatz lexwareKunde(int r) {
    // Fixed columns of the foreign export: 1 to 16 hold numbers, names and addresses, 31 the
    // discount, 32 the UID and 33 the VAT mark; columns 17 to 30 are not read. Only the exact
    // bytes "N" in column 33 make the customer not liable to VAT; an empty or unwritten cell keeps
    // the customer liable.
    const Importzellen& f = Feld();
    auto t = [&](int spalte) { return f.text(spalte, r); };
    KundeSatz k;
    k.kundennummer = t(1);
    k.anrede = t(2);
    k.nachname = t(3);
    k.vorname = t(4);
    k.firma = t(5);
    k.matchcode = t(6);
    k.zusatz = t(7);
    k.ansprechpartner = t(8);
    k.strasse = t(9);
    k.postleitzahl = t(10);
    k.ort = t(11);
    k.land = t(12);
    k.telefon = t(13);
    k.telefon2 = t(14);
    k.telefax = t(15);
    k.email = t(16);
    // A discount that is no number counts 0.
    k.rabatt = DeutscheZahl(t(31)).value_or(0);
    k.uid = t(32);
    k.steuerbareumsaetze = f.roh(33, r) != "N";
    return k;
}

}  // namespace

// The header line comes back in kopf, and a file without the customer mark is FalscheDatei before
// any row is read. Rows without a customer number are skipped. Only when at least one customer
// remains is the whole table deleted and replaced, with the file's numbers kept as they are.
Fremdimport ImportiereLexwareKunden(const QString& pfad, const Zeilenmeldung& meldung) {
    Fremdimport e;
    QString kopf;
    const std::optional<int> zeilen =
        LiesInZellen(pfad, Zerlegeart::Kunde, dateiweg::LexwareKunden, &kopf, meldung);
    if (!zeilen) {
        e.ergebnis = Fremdimport::Ergebnis::Unlesbar;
        return e;
    }
    if (!HatLexwareKennung(kopf, u"Kunde")) {
        e.ergebnis = Fremdimport::Ergebnis::FalscheDatei;
        return e;
    }
    // Every customer first: a file without one changes nothing.
    std::vector<KundeSatz> kunden;
    const QString jetzt = DatumZeit::jetzt().deutschLang();
    for (int r = 1; r <= *zeilen; ++r) {
        if (meldung) meldung();
        KundeSatz k = lexwareKunde(r);
        if (k.kundennummer.isEmpty()) continue;
        stempele(k, jetzt);
        kunden.push_back(std::move(k));
    }
    if (kunden.empty()) {
        e.ergebnis = Fremdimport::Ergebnis::KeineDaten;
        return e;
    }
    Aktion aktion(QStringLiteral("ImportiereLexwareKunden"), {{Dateien::Kunden, true}});
    datenbank::Verbindung& v = aktion.verbindung();
    v.fuehreAus(u"DELETE FROM kunden");
    satzzugriff::Satzschreiber<KundeSatz> schreiber(v, KundenTabelle::tabelle());
    for (const KundeSatz& k : kunden) schreiber.schreibe(k);
    aktion.bestaetige();
    e.anzahl = int(kunden.size());
    return e;
}

// Only rows whose column 3 begins with RG or GS become documents; the first invalid date or amount
// ends the whole import before any write.
Fremdimport ImportiereLexwareAuftraege(const QString& pfad, const Zeilenmeldung& meldung) {
    Fremdimport e;
    QString kopf;
    const std::optional<int> zeilen =
        LiesInZellen(pfad, Zerlegeart::Kunde, dateiweg::LexwareAuftraege, &kopf, meldung,
                     [](QByteArrayView z) { return z.contains("USt."); });
    if (!zeilen) {
        e.ergebnis = Fremdimport::Ergebnis::Unlesbar;
        return e;
    }
    if (!HatLexwareKennung(kopf, u"Beleg")) {
        e.ergebnis = Fremdimport::Ergebnis::FalscheDatei;
        return e;
    }
    // Every document first: a line that cannot be read changes nothing.
    const Importzellen& f = Feld();
    std::vector<ZavevozSatz> belege;
    QHash<QString, std::size_t> stelle;
    for (int r = 1; r <= *zeilen; ++r) {
        if (meldung) meldung();
        const QByteArrayView zelle3 = f.roh(3, r);
        // first() takes at most what the cell holds, so an empty or one-character cell gives no
        // match instead of a view past its end.
        const QByteArrayView art = zelle3.first(std::min<qsizetype>(2, zelle3.size()));
        if (art != "RG" && art != "GS") continue;
        auto fehler = [&](const QString& was, const QString& zelle) {
            e.ergebnis = Fremdimport::Ergebnis::FehlerhafteZeile;
            e.meldung = QStringLiteral(
                            "%1 \"%2\" in Zeile %3 der Datei ist nicht lesbar.\r\nEs wurde nichts "
                            "importiert.")
                            .arg(was, zelle)
                            .arg(r + 1);
            return e;
        };
        bool ok = false;
        const QString datumstext = f.text(1, r);
        const DatumZeit datum = DatumZeit::ausDeutsch(QStringView(datumstext).trimmed(), &ok);
        if (!ok) return fehler(QStringLiteral("Das Datum"), datumstext);
        const QString betragstext = f.text(4, r);
        const std::optional<double> betrag = DeutscheZahl(betragstext);
        if (!betrag) return fehler(QStringLiteral("Der Betrag"), betragstext);
        ZavevozSatz b;
        b.auftragsdatum = datum;
        b.auftragsnummer = QStringLiteral("ALT-") + f.text(2, r);
        b.firma = TextAb(f.text(3, r), 11);
        b.art = art == "RG" ? 1 : 3;
        // An amount is stored to the cent: the one every output and payment of the document takes.
        const double cent = RundeKaufmaennisch(*betrag, 2);
        // A GS amount of 12.346 is stored as -12.35 and an RG amount as +12.35; net and gross get
        // the same value.
        b.nettobetrag = art == "GS" ? -cent : cent;
        b.bruttobetrag = b.nettobetrag;
        b.erloes = 0;
        b.aktiv = 2;
        // Documents are keyed by the key that deutschertext::schluessel derives from the number. A
        // later row with the same key replaces the earlier document where it stands, so two rows
        // for number 4711 give one document with the second row's data.
        const QString schluessel = deutschertext::schluessel(b.auftragsnummer);
        const auto it = stelle.constFind(schluessel);
        if (it == stelle.cend()) {
            stelle.insert(schluessel, belege.size());
            belege.push_back(std::move(b));
        } else {
            belege[it.value()] = std::move(b);
        }
    }
    if (belege.empty()) {
        e.ergebnis = Fremdimport::Ergebnis::KeineDaten;
        return e;
    }
    // The documents replace every document; the customers' turnover follows them in the same commit.
    std::vector<Aktion::Datei> dateien{{Dateien::Zavevoz, true}};
    // Customers join the Aktion only when their file exists; their turnover is then recomputed
    // from the new documents in the same commit.
    if (IstDatenbankVorhanden(Dateien::Kunden)) dateien.push_back({Dateien::Kunden});
    Aktion aktion(QStringLiteral("ImportiereLexwareAuftraege"), dateien);
    datenbank::Verbindung& v = aktion.verbindung();
    // Both tables of the main database are emptied before the documents are written.
    v.fuehreAus(u"DELETE FROM main.zavevoz");
    v.fuehreAus(u"DELETE FROM main.artikel");
    {
        satzzugriff::Satzschreiber<ZavevozSatz> schreiber(
            v, *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz"));
        for (const ZavevozSatz& b : belege) schreiber.schreibe(b);
    }
    if (aktion.hat(Dateien::Kunden)) SetzeAlleKundenumsaetzeIn(aktion);
    aktion.bestaetige();
    e.anzahl = int(belege.size());
    return e;
}

// Thirteen text columns, then IstLieferant, in the same order as the import field list, so an
// exported file can be read back with the columns assigned in order. KundenexportFelder must keep
// the same order.
QStringList KundenexportKopf() {
    return {QStringLiteral("Kundennummer"), QStringLiteral("Firma"),       QStringLiteral("Vorname"),
            QStringLiteral("Nachname"),     QStringLiteral("Zusatz"),      QStringLiteral("Strasse"),
            QStringLiteral("Postleitzahl"), QStringLiteral("Ort"),         QStringLiteral("Land"),
            QStringLiteral("Telefon"),      QStringLiteral("Telefax"),     QStringLiteral("Email"),
            QStringLiteral("UID"),          QStringLiteral("IstLieferant")};
}

// Texts go through GeneriereDatensatzTXT; the flag goes through GeneriereDatensatzZahl from its
// raw value.
QStringList KundenexportFelder(const KundeSatz& k) {
    QStringList f;
    for (const QString* t : {&k.kundennummer, &k.firma, &k.vorname, &k.nachname, &k.zusatz, &k.strasse,
                             &k.postleitzahl, &k.ort, &k.land, &k.telefon, &k.telefax, &k.email, &k.uid})
        f << GeneriereDatensatzTXT(*t);
    f << GeneriereDatensatzZahl(k.istlieferant.roh());
    return f;
}

// Rows are collected in the csv::Schreiber, and the file is written only at the end. Returns
// nullopt after a reported write failure, and otherwise the number of customers the default
// Kundenfilter selected. verluste receives the writer's losses.
std::optional<int> ExportiereKunden(const QString& pfad, const Zeilenmeldung& meldung,
                                    Zeichenverluste* verluste) {
    csv::Schreiber datei(dateiweg::Kundenexport);
    const QStringList kopf = KundenexportKopf();
    datei.spalten(kopf);
    datei.zeile(kopf);
    int anzahl = 0;
    {
        // The block closes the connection before the file is written.
        datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kunden);
        const Kundenfilter filter;
        datenbank::Abfrage a = v.bereite(filter.selectSql());
        filter.binde(a);
        const satzzugriff::Satzleser<KundeSatz> leser(a);
        while (a.schritt()) {
            KundeSatz k;
            leser.lies(a, k);
            // Each row goes to the writer with the label "Kunde " plus its number.
            datei.zeile(KundenexportFelder(k), QStringLiteral("Kunde ") + k.kundennummer);
            ++anzahl;
            if (meldung) meldung();
        }
    }
    QString grund;
    if (!datei.schreibe(pfad, &grund)) {
        MeldeExportfehler(grund);
        return std::nullopt;
    }
    if (verluste) verluste->zeilen = datei.verluste();
    return anzahl;
}
