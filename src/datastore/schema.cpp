/*
 * Builds the catalog of database files, their tables, columns and indexes, and the SQL that
 * creates or extends those tables. Small one-letter helpers each make a column of one type, the
 * table functions combine them into a Tabelle with its index columns, and baueKatalog groups the
 * tables by file. Dateikatalog builds that catalog once and keeps it in a static for the rest of
 * the run. Every lookup by name, whether of a file, a table or a column, ignores case. SqlTyp
 * turns a column type into its SQLite storage type, which ErstellungsSql, ErgaenzungsSql and
 * IndexSql use when they write their statements.
 */
#include "datastore/schema.h"

#include <stdexcept>

namespace {

// Each helper sets only the name and the type; every other member of Spalte keeps its default, so
// leerErlaubt stays as declared and vorgabe stays empty.
Spalte T(const char* n) {
    return {QString::fromUtf8(n), Spaltentyp::Text};
}
Spalte M(const char* n) {
    return {QString::fromUtf8(n), Spaltentyp::Memo};
}
// A memo holding rich text (Qt's HTML) or plain text: searched as the text it shows.
Spalte R(const char* n) {
    // Stored as a plain Memo; only the reichtext mark differs, and the SQL built here ignores it.
    Spalte s{QString::fromUtf8(n), Spaltentyp::Memo};
    s.reichtext = true;
    return s;
}
Spalte I(const char* n) {
    return {QString::fromUtf8(n), Spaltentyp::Integer};
}
Spalte L(const char* n) {
    return {QString::fromUtf8(n), Spaltentyp::Long};
}
Spalte D(const char* n) {
    return {QString::fromUtf8(n), Spaltentyp::Double};
}
Spalte DT(const char* n) {
    return {QString::fromUtf8(n), Spaltentyp::Datum};
}
Spalte JN(const char* n) {
    return {QString::fromUtf8(n), Spaltentyp::JaNein};
}
// A yes/no column stored as Integer.
Spalte S(const char* n) {
    // Stored as SQL INTEGER; satzzugriff writes a bool as -1 or 0 into such a column and a
    // Schalter as the raw number it holds.
    Spalte s{QString::fromUtf8(n), Spaltentyp::Integer};
    s.schalter = true;
    return s;
}
// Satzschreiber and GeaenderteSpalten skip AutoNummer columns, so the database assigns the value;
// SqlTyp makes it INTEGER PRIMARY KEY AUTOINCREMENT.
Spalte A(const char* n) {
    return {QString::fromUtf8(n), Spaltentyp::AutoNummer};
}

// No index list is given, so ErstellungsSql writes no CREATE INDEX for this table.
Tabelle warengruppen() {
    return {QStringLiteral("warengruppen"), {T("kuerzel"), T("bezeichnung"), D("mwst")}};
}

// The table is named "artikel", the same as the item table in positionen(); baueKatalog puts them
// in different files (Artikel and Zavevoz), so the two names never meet in one database.
Tabelle artikelstamm() {
    return {QStringLiteral("artikel"),
            {T("artikelnummer"),
             T("bezeichnung"),
             R("zusatztext"),
             T("herstellerbezeichnung"),
             D("vk"),
             D("vk1"),
             D("vk2"),
             D("vk3"),
             D("hek"),
             D("hek1"),
             D("hek2"),
             D("hek3"),
             D("ghek"),
             D("ghek1"),
             D("ghek2"),
             D("ghek3"),
             D("sek"),
             D("sek1"),
             D("sek2"),
             D("sek3"),
             D("ek"),
             T("warengruppe"),
             D("steuersatz"),
             T("einheit"),
             D("gewicht"),
             S("lagerartikel"),
             D("bestand"),
             D("mindestbestand"),
             D("webbestand"),
             R("webtext"),
             I("webwert"),
             T("bild1"),
             T("bild2"),
             T("bild3"),
             T("bild4"),
             S("aktiv"),
             S("web"),
             T("lieferant"),
             T("lieferantenname"),
             T("lieferantartikelnummer"),
             T("ean"),
             M("stueckliste"),
             L("lieferantbestellmenge"),
             I("lieferzeit"),
             T("infotext1"),
             T("infotext2"),
             D("infowert1"),
             D("infowert2"),
             T("letzteaenderung"),
             S("gesperrt"),
             T("sperrgrund"),
             S("keinrabatt"),
             I("garantiemonate")},
            {QStringLiteral("artikelnummer")}};
}

// Names such as "Freifeld1" and "IBAN" keep their case in the SQL, but Tabelle::spalte matches
// without regard to case, so a record field named "freifeld1" still finds the column.
Tabelle kunden() {
    return {QStringLiteral("kunden"),
            {T("kundennummer"),
             T("anrede"),
             T("vorname"),
             T("nachname"),
             T("firma"),
             T("matchcode"),
             T("ansprechpartner"),
             T("zusatz"),
             T("postleitzahl"),
             T("ort"),
             T("strasse"),
             T("land"),
             T("telefon"),
             T("telefon2"),
             T("telefax"),
             T("email"),
             T("internet"),
             T("Freifeld1"),
             T("Freifeld2"),
             T("Freifeld3"),
             T("Freifeld4"),
             T("Freifeld5"),
             T("Freifeld6"),
             T("Freifeld7"),
             T("Freifeld8"),
             T("kundennummer_UBL"),
             D("gesamtumsatz"),
             T("anlagedatum"),
             T("letzteaenderung"),
             S("istlieferant"),
             T("liefervorname"),
             T("liefernachname"),
             T("Lieferfirma"),
             T("Lieferansprechpartner"),
             T("lieferzusatz"),
             T("Lieferpostleitzahl"),
             T("lieferort"),
             T("lieferstrasse"),
             T("lieferland"),
             T("liefertelefon"),
             I("preisgruppe"),
             T("uid"),
             D("rabatt"),
             JN("steuerbareumsaetze"),
             T("zahlungsbedingungen"),
             I("skontotage"),
             I("zahlungsziel"),
             D("skonto"),
             D("kreditrahmen"),
             T("zahlart"),
             M("bemerkung"),
             T("Kontonummer"),
             T("Bankleitzahl"),
             T("Bank"),
             T("IBAN"),
             T("BIC"),
             S("Einzugsermaechtigung"),
             JN("derzeitinarbeit"),
             T("versandart"),
             S("lieferstopp"),
             S("gesperrt")},
            {QStringLiteral("kundennummer")}};
}

// The display mode a document was stored in, added after the first files were made: -1 for their rows.
Spalte bruttoanzeige() {
    // The DEFAULT goes into both ErstellungsSql and ErgaenzungsSql; when ALTER TABLE adds the
    // column to an existing file, SQLite fills every row already there with -1.
    Spalte s = I("bruttoanzeige");
    s.vorgabe = -1;
    return s;
}

// The cash discount of the term a document was issued with, added later: -1 (not kept) for older rows.
Spalte belegskonto() {
    // Same name as the customer's skonto column but a Double with DEFAULT -1; ErgaenzungsSql gives
    // "ALTER TABLE "zavevoz" ADD COLUMN "skonto" REAL DEFAULT -1".
    Spalte s = D("skonto");
    s.vorgabe = -1;
    return s;
}

// The documents live in table "zavevoz"; IndexSql gives auftragsnummer and kundennummer COLLATE
// NOCASE because they are Text, while auftragsdatum is a Datum column and gets no collation.
Tabelle belege() {
    return {
        QStringLiteral("zavevoz"),
        {T("auftragsnummer"),  I("art"),
         T("bearbeiter"),      DT("auftragsdatum"),
         DT("zahldatum"),      DT("faelligkeitsdatum"),
         DT("mahndatum1"),     DT("mahndatum2"),
         DT("mahndatum3"),     DT("lieferdatum"),
         DT("erstellt"),       DT("geaendert"),
         S("gedruckt"),        S("geemailt"),
         I("mahnstatus"),      T("druckvorlage"),
         D("bruttobetrag"),    D("nettobetrag"),
         D("erloes"),          D("abschlag"),
         D("rabatt"),          T("bestellreferenz"),
         M("header"),          M("footer"),
         T("freifeld1"),       T("freifeld2"),
         T("freifeld3"),       T("zahlungsbedingungen"),
         T("lieferart"),       T("zahlart"),
         T("kundennummer"),    T("vorname"),
         T("nachname"),        T("firma"),
         T("ansprechpartner"), T("zusatz"),
         T("postleitzahl"),    T("ort"),
         T("strasse"),         T("land"),
         T("liefervorname"),   T("liefernachname"),
         T("Lieferfirma"),     T("Lieferansprechpartner"),
         T("lieferzusatz"),    T("Lieferpostleitzahl"),
         T("lieferort"),       T("lieferstrasse"),
         T("lieferland"),      T("uid"),
         S("steuerbar"),       I("aktiv"),
         M("beleghistory"),    I("preisgruppe"),
         D("kundenrabatt"),    T("email"),
         bruttoanzeige(),      belegskonto(),
         I("skontotage"),      I("nettotage")},
        // The date serves the main list's newest-first row limit and its year; the customer number the
        // documents of one customer.
        {QStringLiteral("auftragsnummer"), QStringLiteral("auftragsdatum"), QStringLiteral("kundennummer")}};
}

// Shares auftragsnummer with the documents table, whose number each item row carries.
Tabelle positionen() {
    return {QStringLiteral("artikel"),
            {T("auftragsnummer"), I("dbPosition"), D("menge"), T("einheit"), D("preis"), D("normalpreis"),
             D("einkaufspreis"), D("steuer"), I("art"), T("artikelnummer"), T("artikelbezeichnung"),
             M("artikeltext"), T("seriennummer"), DT("lieferdatum"), DT("auftragsdatum"), S("aktiv"),
             I("auftragsart")},
            // The article number serves an article's movements.
            {QStringLiteral("auftragsnummer"), QStringLiteral("artikelnummer")}};
}

// Only artikelnummer is indexed; bestellnummer is not.
Tabelle bestellung() {
    return {QStringLiteral("bestellung"),
            {T("bestellnummer"), DT("bestelldatum"), D("menge"), D("ek"), T("artikelnummer"),
             T("artikelbezeichnung"), T("seriennummer"), T("bearbeiter"), T("lieferantennummer"),
             T("lieferantenname"), T("lieferscheinnummer"), DT("lieferscheindatum")},
            {QStringLiteral("artikelnummer")}};
}

// The import template takes its six fixed columns first, and the loop then appends zuweisungen1
// through zuweisungen20 as Integer columns: n=1 gives "zuweisungen1", n=20 gives "zuweisungen20",
// for 26 columns in all.
std::vector<Tabelle> globaltabellen() {
    Tabelle import{QStringLiteral("importvorlagen"),
                   {I("posit"), T("bezeichnung"), I("loeschen"), L("importanzahl"), DT("letzterimport"),
                    T("dateiname")}};
    for (int n = 1; n <= 20; ++n)
        import.spalten.push_back({QStringLiteral("zuweisungen%1").arg(n), Spaltentyp::Integer});
    return {
        {QStringLiteral("nebenleistungen"),
         {T("bezeichnung"), T("kuerzel"), D("preis"), D("steuer"), S("flag")}},
        {QStringLiteral("nummernkreise"),
         {T("bezeichnung"), T("prefix"), L("nummer"), T("suffix"), I("type")}},
        {QStringLiteral("zahlungsbedingungen"),
         {T("bezeichnung"), T("text"), D("skonto"), I("skontotage"), I("nettotage")}},
        {QStringLiteral("globaldaten"),
         {L("NummernkreisArtikel"), L("NummernkreisKunden"), T("auftragsheader"), T("auftragsfooter"),
          T("bearbeiter1"), T("bearbeiter2"), T("bearbeiter3"), T("bearbeiter4"), T("bearbeiter5"),
          T("bearbeiter6")}},
        {QStringLiteral("textbausteine"), {T("bezeichnung"), M("text")}},
        {QStringLiteral("emailvorlagen"), {T("bezeichnung"), R("text"), S("alsStandard")}},
        import,
    };
}

// The first column is an AutoNummer, so its value comes from the database and appended rows never
// bind it.
Tabelle kommunikation() {
    return {QStringLiteral("Kommunikation"),
            {A("barbelegnummer"), T("auftragsnummer"), DT("datum"), T("zahlart"), D("betrag"),
             M("belegzusatztext"), T("EFSTA_Register"), M("EFSTA_Sendstring"), T("EFSTA_Warning"),
             T("EFSTA_Result"), T("EFSTA_Link"), M("EFSTA_Code"), T("EFSTA_Label")}};
}

Tabelle kassenbuch() {
    // With leerErlaubt false, ErstellungsSql adds CHECK ("Belegdatum" <> '') to the CREATE TABLE,
    // so the database refuses a row whose Belegdatum is an empty text.
    Spalte belegdatum = T("Belegdatum");
    belegdatum.leerErlaubt = false;
    return {QStringLiteral("Kassenbuch"),
            {A("Belegnummer"), T("Zavevozsnummer"), belegdatum, D("Zugang"), D("Abgang"), D("Saldo"),
             M("Buchungstext"), M("Buchungstext_Zusatz"), T("Benutzer"), T("Reserve1")}};
}

Tabelle buchungen() {
    return {QStringLiteral("Buchungen"),
            {A("ID"), DT("Datum"), T("Art"), T("Artikelnummer"), T("Artikelbezeichnung"), D("Menge")}};
}

Tabelle email() {
    return {QStringLiteral("Email"),
            {T("kundennummer"), T("auftragsnummer"), DT("datum"), T("email"), T("cc"), T("bcc"), M("betreff"),
             M("anlagen"), R("inhalt"), I("ReserveInt"), T("ReserveTxt")}};
}

Tabelle plz() {
    return {QStringLiteral("plz"), {T("plz"), T("ort"), T("bundesland"), T("land")}};
}

// Files are added in a fixed order, and Dateikatalog hands out that same order; Katalogdatei
// returns the first file whose name matches.
std::vector<Datenbankdatei> baueKatalog() {
    std::vector<Datenbankdatei> k;
    k.push_back({Dateien::Artikel, {warengruppen(), artikelstamm()}});
    k.push_back({Dateien::Kunden, {kunden()}});
    k.push_back({Dateien::Global, globaltabellen()});
    k.push_back({Dateien::Bestellung, {bestellung()}});
    k.push_back({Dateien::Zavevoz, {belege(), positionen()}, Dateischutz::Belege});
    k.push_back({Dateien::Fiscal, {kommunikation()}, Dateischutz::Belege});
    k.push_back({Dateien::Kassenbuch, {kassenbuch()}, Dateischutz::Belege});
    k.push_back({Dateien::Lagerbewegungen, {buchungen()}});
    k.push_back({Dateien::EmailLog, {email()}});
    // Read by the web shop: no indexes.
    Tabelle shopArtikel = artikelstamm();
    shopArtikel.indexe.clear();
    k.push_back({Dateien::Onlineshop, {warengruppen(), shopArtikel}});
    k.push_back({Dateien::Plz, {plz()}, Dateischutz::Plz, false});
    return k;
}

}  // namespace

// A linear search that returns the first column matching without regard to case, or nullptr when
// none matches; the pointer stays valid only while this Tabelle and its spalten are unchanged.
const Spalte* Tabelle::spalte(QStringView n) const {
    for (const Spalte& s : spalten)
        if (s.name.compare(n, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

const Tabelle* Datenbankdatei::tabelle(QStringView n) const {
    for (const Tabelle& t : tabellen)
        if (t.name.compare(n, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// The function-local static is built on the first call, and C++ guarantees that build runs once
// even when threads call at the same time; the reference stays valid for the whole run.
const std::vector<Datenbankdatei>& Dateikatalog() {
    static const std::vector<Datenbankdatei> k = baueKatalog();
    return k;
}

// An unknown name is an error here rather than an empty result: it throws std::out_of_range
// carrying the name.
const Datenbankdatei& Katalogdatei(QStringView name) {
    for (const Datenbankdatei& d : Dateikatalog())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) return d;
    throw std::out_of_range("Unbekannte Datenbankdatei: " + name.toString().toStdString());
}

// Dates are stored as TEXT, holding ISO or German text according to bindeFeld, and yes/no as
// INTEGER; the empty string after the switch is what a value outside the listed enumerators gives.
QString SqlTyp(Spaltentyp typ) {
    switch (typ) {
        case Spaltentyp::Text:
        case Spaltentyp::Memo:
        case Spaltentyp::Datum:
            return QStringLiteral("TEXT");
        case Spaltentyp::Integer:
        case Spaltentyp::Long:
        case Spaltentyp::JaNein:
            return QStringLiteral("INTEGER");
        case Spaltentyp::Double:
            return QStringLiteral("REAL");
        case Spaltentyp::AutoNummer:
            return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    return {};
}

// Example: table "zavevoz" and column "auftragsdatum" give ix_zavevoz_auftragsdatum, so each table
// and column pair has its own name.
QString Indexname(const Tabelle& t, const QString& spalte) {
    return QStringLiteral("ix_%1_%2").arg(t.name, spalte);
}

// Text and Memo columns are indexed COLLATE NOCASE; a column not found in the table gets no
// collation, since s is then null.
QString IndexSql(const Tabelle& t, const QString& spalte) {
    const Spalte* s = t.spalte(spalte);
    const bool text = s && (s->typ == Spaltentyp::Text || s->typ == Spaltentyp::Memo);
    return QStringLiteral("CREATE INDEX \"%1\" ON \"%2\" (\"%3\"%4)")
        .arg(Indexname(t, spalte), t.name, spalte, text ? QStringLiteral(" COLLATE NOCASE") : QString());
}

// Adds one column to an existing table, with its DEFAULT when vorgabe is set, so rows already
// stored read that value instead of NULL.
QString ErgaenzungsSql(const Tabelle& t, const Spalte& s) {
    QString sql =
        QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" %3").arg(t.name, s.name, SqlTyp(s.typ));
    if (s.vorgabe) sql += QStringLiteral(" DEFAULT %1").arg(*s.vorgabe);
    return sql;
}

// Returns one string holding the CREATE TABLE and then one CREATE INDEX for each name in indexe,
// separated by semicolons; whoever runs it must be able to execute several statements.
QString ErstellungsSql(const Tabelle& t) {
    QString sql = QStringLiteral("CREATE TABLE \"%1\" (").arg(t.name);
    bool erste = true;
    for (const Spalte& s : t.spalten) {
        // Writes a comma before every column except the first, so the list has neither a leading
        // nor a trailing separator.
        if (!erste) sql += QStringLiteral(", ");
        erste = false;
        sql += u'"' + s.name + QStringLiteral("\" ") + SqlTyp(s.typ);
        if (s.vorgabe) sql += QStringLiteral(" DEFAULT %1").arg(*s.vorgabe);
        const bool text = s.typ == Spaltentyp::Text || s.typ == Spaltentyp::Memo;
        // The CHECK applies only to Text and Memo columns that do not allow an empty value;
        // numeric and date columns never get one.
        if (text && !s.leerErlaubt) sql += QStringLiteral(" CHECK (\"%1\" <> '')").arg(s.name);
    }
    sql += QStringLiteral(");");
    for (const QString& spalte : t.indexe) sql += u' ' + IndexSql(t, spalte) + u';';
    return sql;
}
