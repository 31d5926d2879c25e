/*
 * Keeps the receipt log, the table Kommunikation in the fiscal database. A receipt is inserted
 * first, on its own or inside a caller's open transaction; the fiscal reply is written onto it
 * later by its number. The log is read back as a single receipt, as the receipts of a period, or
 * as numbers and amounts only. Satzfelder maps column names to KommunikationSatz members so that
 * Satzleser can fill records from any selected column set.
 */
#include "register/belegprotokoll.h"

#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenfilter.h"
#include "register/efsta.h"

// The member name is stringised, so every column must be named exactly as its member.
#define FELD(name) \
    { #name, &S::name }

template <>
const std::vector<Satzfeld<KommunikationSatz>>& Satzfelder<KommunikationSatz>() {
    using S = KommunikationSatz;
    static const std::vector<Satzfeld<S>> felder{
        FELD(barbelegnummer), FELD(auftragsnummer),  FELD(datum),          FELD(zahlart),
        FELD(betrag),         FELD(belegzusatztext), FELD(EFSTA_Register), FELD(EFSTA_Sendstring),
        FELD(EFSTA_Warning),  FELD(EFSTA_Result),    FELD(EFSTA_Link),     FELD(EFSTA_Code),
        FELD(EFSTA_Label),
    };
    return felder;
}

#undef FELD

// Writes through the caller's connection and does not commit, so the insert joins the caller's
// transaction and is undone with it.
qint32 NeuerBarbeleg(datenbank::Verbindung& v, QStringView schema, const KommunikationSatz& b) {
    // The reply columns stay without value until the reply, unless the receipt is stored as one of a failed
    // signature device first.
    auto oderNull = [](const QString& t) { return t.isEmpty() ? datenbank::Wert(datenbank::Null{}) : t; };
    // The number and the other reply columns are not inserted; the number comes from the
    // database's row id.
    v.fuehreAus(QStringLiteral("INSERT INTO %1.Kommunikation (auftragsnummer, datum, zahlart, betrag, "
                               "belegzusatztext, EFSTA_Register, EFSTA_Label) VALUES (?, ?, ?, ?, ?, ?, ?)")
                    .arg(schema),
                {b.auftragsnummer, b.datum.iso(), b.zahlart, b.betrag.zahl().value(), b.belegzusatztext,
                 oderNull(b.EFSTA_Register), oderNull(b.EFSTA_Label)});
    // The row id is narrowed to qint32.
    return qint32(v.letzteZeilennummer());
}

qint32 NeuerBarbeleg(const QString& auftragsnummer, const QString& zahlart, double betrag,
                     const QString& belegzusatztext) {
    Aktion a(QStringLiteral("NeuerBarbeleg"), {{Dateien::Fiscal, true}});
    KommunikationSatz b;
    b.auftragsnummer = auftragsnummer;
    b.datum = DatumZeit::jetzt();
    b.zahlart = zahlart;
    b.betrag = betrag;
    b.belegzusatztext = belegzusatztext;
    // No register or label is set, so both columns are stored as NULL.
    const qint32 nummer = NeuerBarbeleg(a.verbindung(), u"main", b);
    // The number is returned only after the commit has succeeded.
    a.bestaetige();
    return nummer;
}

void SpeichereFiskalAntwort(qint32 barbelegnummer) {
    const Programmzustand& z = zustand();
    Aktion a(QStringLiteral("SpeichereFiskalAntwort"), {{Dateien::Fiscal}});
    datenbank::Verbindung& v = a.verbindung();
    // All reply values are taken from the shared state, so it must hold this receipt's reply. A
    // label stored earlier, such as the failed-device one, is overwritten.
    v.fuehreAus(
        u"UPDATE Kommunikation SET EFSTA_Register = ?, EFSTA_Sendstring = ?, EFSTA_Warning = ?, "
        u"EFSTA_Result = ?, EFSTA_Link = ?, EFSTA_Code = ?, EFSTA_Label = ? WHERE barbelegnummer = ?",
        {z.BarbelegRegister, z.BarbelegSendestring, z.BarbelegWarning, z.BarbelegResult, z.BarbelegLink,
         z.BarbelegCode, z.BarbelegLabel, qint64(barbelegnummer)});
    // When no row was changed, the throw comes before the commit, so nothing is stored and the
    // message names the number and the file.
    if (v.geaenderteZeilen() == 0)
        throw datenbank::Fehler(
            datenbank::Fehlerart::Allgemein, v.pfad(),
            QStringLiteral(
                "Der Barbeleg Nr. %1 ist im Belegprotokoll \"%2\" nicht vorhanden; die Antwort des "
                "EFSTA Registers wurde nicht gespeichert.")
                .arg(barbelegnummer)
                .arg(Dateien::Fiscal));
    a.bestaetige();
}

std::optional<KommunikationSatz> LeseBarbeleg(qint32 barbelegnummer) {
    // A missing database gives the same result as a missing number; the database is not created.
    if (!IstDatenbankVorhanden(Dateien::Fiscal)) return std::nullopt;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
    datenbank::Abfrage a = v.bereite(u"SELECT * FROM Kommunikation WHERE barbelegnummer = ?");
    a.binde(1, qint64(barbelegnummer));
    if (!a.schritt()) return std::nullopt;
    KommunikationSatz s;
    // The reader is built on the query's columns, so SELECT * fills every mapped member.
    satzzugriff::Satzleser<KommunikationSatz>(a).lies(a, s);
    return s;
}

std::vector<KommunikationSatz> LadeBarbelege(const QString& zeitraum) {
    std::vector<KommunikationSatz> belege;
    if (!IstDatenbankVorhanden(Dateien::Fiscal)) return belege;
    Zeilenfilter filter(Dateien::Fiscal, u"Kommunikation");
    // An empty period loads every receipt.
    if (!zeitraum.isEmpty()) filter.imZeitraum(u"datum", zeitraum);
    filter.sortiere(u"barbelegnummer", true);
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
    datenbank::Abfrage a = v.bereite(filter.selectSql());
    filter.binde(a);
    // The column mapping is built once for all rows.
    const satzzugriff::Satzleser<KommunikationSatz> leser(a);
    while (a.schritt()) leser.lies(a, belege.emplace_back());
    return belege;
}

std::vector<KommunikationSatz> LadeBarbelegbetraege() {
    std::vector<KommunikationSatz> belege;
    if (!IstDatenbankVorhanden(Dateien::Fiscal)) return belege;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
    datenbank::Abfrage a = v.bereite(
        u"SELECT barbelegnummer, auftragsnummer, betrag FROM Kommunikation ORDER BY barbelegnummer");
    const satzzugriff::Satzleser<KommunikationSatz> leser(a);
    while (a.schritt()) leser.lies(a, belege.emplace_back());
    return belege;
}

bool IstSignierterBarbeleg(const KommunikationSatz& s) {
    // Whether a receipt counts as signed depends only on the stored link and label.
    return IstSigniert(s.EFSTA_Link, s.EFSTA_Label);
}
