#include <QDir>
#include <QFile>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"
#include "datastore/zeilenfilter.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"

using namespace datenbank;

namespace {

struct Erwartet {
    QString datei;
    bool (*ersteller)();
    QStringList tabellen;
    std::vector<int> spalten;
    QString ersteSpalte, letzteSpalte;  // of the last table
    bool geschuetzt;
};

QStringList tabellenVon(Verbindung& v) {
    QStringList r;
    Abfrage a = v.bereite(
        u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid");
    while (a.schritt()) r << a.text(0);
    return r;
}

QStringList spaltenVon(Verbindung& v, const QString& tabelle) {
    QStringList r;
    Abfrage a = v.bereite(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabelle));
    while (a.schritt()) r << a.text(u"name");
    return r;
}

class SchemaTest : public ZavevozTest {};

}  // namespace

TEST_F(SchemaTest, JederErstellerLegtGenauDasSchemaAn) {
    const std::vector<Erwartet> faelle = {
        {Dateien::Zavevoz,
         ErstelleZavevozDatenbank,
         {"zavevoz", "artikel"},
         {60, 17},
         "auftragsnummer",
         "auftragsart",
         true},
        {Dateien::Artikel,
         ErstelleArtikelDatenbank,
         {"warengruppen", "artikel"},
         {3, 53},
         "artikelnummer",
         "garantiemonate",
         false},
        {Dateien::Kunden, ErstelleKundenDatenbank, {"kunden"}, {61}, "kundennummer", "gesperrt", false},
        {Dateien::Bestellung,
         ErstelleBestellungDatenbank,
         {"bestellung"},
         {12},
         "bestellnummer",
         "lieferscheindatum",
         false},
        {Dateien::Onlineshop,
         ErstelleOnlineshopDatenbank,
         {"warengruppen", "artikel"},
         {3, 53},
         "artikelnummer",
         "garantiemonate",
         false},
        {Dateien::Global,
         [] { return ErstelleDatenbank(Dateien::Global); },
         {"nebenleistungen", "nummernkreise", "zahlungsbedingungen", "globaldaten", "textbausteine",
          "emailvorlagen", "importvorlagen"},
         {5, 5, 5, 10, 2, 3, 26},
         "posit",
         "zuweisungen20",
         false},
        {Dateien::Fiscal,
         ErstelleFiscalDatenbank,
         {"Kommunikation"},
         {13},
         "barbelegnummer",
         "EFSTA_Label",
         true},
        {Dateien::Kassenbuch,
         ErstelleKassenbuchDatenbank,
         {"Kassenbuch"},
         {10},
         "Belegnummer",
         "Reserve1",
         true},
        {Dateien::Lagerbewegungen,
         ErstelleLagerbewegungenDatenbank,
         {"Buchungen"},
         {6},
         "ID",
         "Menge",
         false},
        {Dateien::EmailLog, ErstelleEmailLogDatenbank, {"Email"}, {11}, "kundennummer", "ReserveTxt", false},
    };
    for (const Erwartet& e : faelle) {
        SCOPED_TRACE(e.datei.toStdString());
        ASSERT_FALSE(IstDatenbankVorhanden(e.datei));
        EXPECT_TRUE(e.ersteller());
        ASSERT_TRUE(QFile::exists(datei(e.datei)));
        EXPECT_EQ(QDir(datenordner()).entryList({"*.erstellen*"}, QDir::Files | QDir::Hidden), QStringList());
        Verbindung v = OeffneDatenbank(e.datei);
        EXPECT_EQ(v.verschluesselt(), e.geschuetzt);
        EXPECT_EQ(tabellenVon(v), e.tabellen);
        const Datenbankdatei& katalog = Katalogdatei(e.datei);
        for (int i = 0; i < e.tabellen.size(); ++i) {
            const QStringList spalten = spaltenVon(v, e.tabellen[i]);
            EXPECT_EQ(spalten.size(), e.spalten[std::size_t(i)]) << e.tabellen[i].toStdString();
            QStringList schema;
            for (const Spalte& s : katalog.tabellen[std::size_t(i)].spalten) schema << s.name;
            EXPECT_EQ(spalten, schema);
            if (i == e.tabellen.size() - 1) {
                EXPECT_EQ(spalten.first(), e.ersteSpalte);
                EXPECT_EQ(spalten.last(), e.letzteSpalte);
            }
        }
        EXPECT_EQ(std::get<qint64>(
                      *v.einzelwert(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(e.tabellen.last()))),
                  0);
        if (e.geschuetzt) {
            EXPECT_THROW(Verbindung(datei(e.datei)), Fehler);
        }
        // Never over an existing file: the file there is the one, with what it holds.
        v.fuehreAus(QStringLiteral("CREATE TABLE bleibt (x)"));
        EXPECT_FALSE(e.ersteller());
        EXPECT_TRUE(v.einzelwert(u"SELECT 1 FROM sqlite_master WHERE name = 'bleibt'").has_value());
        Verbindung neu = OeffneDatenbank(e.datei);
        EXPECT_TRUE(neu.einzelwert(u"SELECT 1 FROM sqlite_master WHERE name = 'bleibt'").has_value());
    }
}

TEST_F(SchemaTest, JedeDateiTaugtFuerDieSqlcipherShell) {
    // A support technician or an outside program counts, sorts and writes every file with the stock shell.
    for (const Datenbankdatei& d : Dateikatalog()) {
        if (!d.wirdErstellt) continue;
        SCOPED_TRACE(d.name.toStdString());
        ErstelleDatenbank(d.name);
        QString sql;
        for (const Tabelle& t : d.tabellen) {
            QString text;  // the first text column
            for (const Spalte& s : t.spalten)
                if (text.isEmpty() && (s.typ == Spaltentyp::Text || s.typ == Spaltentyp::Memo)) text = s.name;
            ASSERT_FALSE(text.isEmpty()) << t.name.toStdString();
            sql += QStringLiteral(
                       "INSERT INTO \"%1\" (\"%2\") VALUES ('Zeile b'), ('zeile A');\n"
                       "SELECT count(*) FROM \"%1\";\n"
                       "SELECT \"%2\" FROM \"%1\" ORDER BY \"%2\" COLLATE NOCASE;\n")
                       .arg(t.name, text);
            for (const QString& schluessel : t.indexe)
                sql += QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = 'x';\n")
                           .arg(t.name, schluessel);
        }
        const Schalenergebnis e = FuehreSqlcipherAus(Datenbankpfad(d.name), Datenbankschluessel(d.name), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        EXPECT_TRUE(e.ausgabe.contains(QStringLiteral("2\nzeile A\nZeile b\n"))) << e.ausgabe.toStdString();
        // The program reads what the shell wrote.
        Verbindung v = OeffneDatenbank(d.name);
        for (const Tabelle& t : d.tabellen)
            EXPECT_EQ(
                std::get<qint64>(*v.einzelwert(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.name))), 2)
                << t.name.toStdString();
    }
}

TEST_F(SchemaTest, SpaltenregelnDerJournale) {
    ErstelleKassenbuchDatenbank();
    ErstelleLagerbewegungenDatenbank();
    {
        Verbindung v = OeffneDatenbank(Dateien::Kassenbuch);
        EXPECT_THROW(v.fuehreAus(u"INSERT INTO Kassenbuch (Belegdatum) VALUES ('')"), Fehler);
        for (int i = 0; i < 3; ++i)
            v.fuehreAus(u"INSERT INTO kassenbuch (belegdatum, buchungstext) VALUES ('01.03.2026', '')");
        Abfrage a =
            v.bereite(u"SELECT belegnummer, buchungstext, benutzer IS NULL FROM Kassenbuch ORDER BY 1");
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(a.schritt());
            EXPECT_EQ(a.ganz(0), n);
            EXPECT_FALSE(a.istNull(1));  // "" stays an empty text
            EXPECT_EQ(a.ganz(2), 1);     // a column nobody wrote holds no value
        }
    }
    Verbindung v = OeffneDatenbank(u"zavevoz_lagerbewegungen.MDB");
    v.fuehreAus(u"INSERT INTO buchungen (Art) VALUES ('x')");
    v.fuehreAus(u"INSERT INTO BUCHUNGEN (Art) VALUES ('y')");
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT max(id) FROM Buchungen")), 2);
}

TEST_F(SchemaTest, DateinamenInBeliebigerSchreibweise) {
    EXPECT_EQ(Datenbankpfad(u"Zavevoz_artikel.mdb"), datei("Zavevoz_Artikel.mdb"));
    EXPECT_EQ(Datenbankpfad(u"zavevoz_global.mdb"), datei("Zavevoz_Global.mdb"));
    EXPECT_EQ(Datenbankschluessel(u"zavevoz_zavevoz.mdb"), "480526049305");
    EXPECT_EQ(Datenbankschluessel(u"PLZ.mdb"), "9046");
    EXPECT_EQ(Datenbankschluessel(u"Zavevoz_Kunden.mdb"), "");
    zustand().Datenbankschluessel = QStringLiteral("anders");
    EXPECT_EQ(Datenbankschluessel(Dateien::Fiscal), "anders");
    QDir().mkpath(datei(Dateien::Kunden));  // a folder of that name is no file
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Kunden));
}

TEST_F(SchemaTest, KennwortschrittFuerAltePlainDatei) {
    {
        // A document file as an earlier version left it: plain.
        Verbindung v(datei(Dateien::Zavevoz), QString(), Zugriff::Neu);
        for (const Tabelle& t : Katalogdatei(Dateien::Zavevoz).tabellen) v.fuehreSkriptAus(ErstellungsSql(t));
        v.fuehreAus(u"INSERT INTO zavevoz (auftragsnummer) VALUES ('RE1')");
    }
    EXPECT_FALSE(OeffneDatenbank(Dateien::Zavevoz).verschluesselt());
    GibDatenbankKennwort(Dateien::Zavevoz);
    Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    EXPECT_TRUE(v.verschluesselt());
    EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT auftragsnummer FROM zavevoz")), "RE1");
    GibDatenbankKennwort(Dateien::Fiscal);  // missing: nothing happens, nothing is reported
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Fiscal));
}

TEST_F(SchemaTest, SaetzeHinUndZurueck) {
    ErstelleDatenbank(Dateien::Artikel);
    ErstelleDatenbank(Dateien::Kunden);
    ArtikelSatz a;
    a.artikelnummer = QStringLiteral("A'1");
    a.bezeichnung = QStringLiteral("Schraube M3");
    a.vk = 1.25;
    a.lagerartikel = 1;
    a.lieferantbestellmenge = 12.5;  // stored in a whole-number column
    a.letzteaenderung = DatumZeit::aus(QDate(2026, 3, 7), QTime(14, 5, 9));
    a.garantiemonate = 24;
    {
        Verbindung v = OeffneDatenbank(Dateien::Artikel);
        satzzugriff::Satzschreiber<ArtikelSatz> s(v, *Katalogdatei(Dateien::Artikel).tabelle(u"artikel"));
        s.schreibe(a);
        EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT letzteaenderung FROM artikel")),
                  "07.03.2026 14:05:09");
        EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT lieferantbestellmenge FROM artikel")), 12);
    }
    Verbindung v = OeffneDatenbank(Dateien::Artikel);
    Abfrage q = v.bereite(QStringLiteral("SELECT * FROM artikel WHERE ") +
                          TextGleichSql(u"artikelnummer", QStringLiteral("a'1")));
    q.binde(1, QStringLiteral("a'1"));
    ASSERT_TRUE(q.schritt());
    ArtikelSatz b;
    satzzugriff::Satzleser<ArtikelSatz> leser(q);
    EXPECT_EQ(leser.felder(), 53);
    leser.lies(q, b);
    a.lieferantbestellmenge = 12;
    EXPECT_EQ(a, b);

    KundeSatz k;
    k.kundennummer = QStringLiteral("10000");
    k.steuerbareumsaetze = true;
    k.uid = QStringLiteral("ATU123");
    {
        Verbindung kv = OeffneDatenbank(Dateien::Kunden);
        satzzugriff::Satzschreiber<KundeSatz> s(kv, *Katalogdatei(Dateien::Kunden).tabelle(u"kunden"));
        s.schreibe(k);
        EXPECT_TRUE(std::holds_alternative<Null>(
            kv.einzelwert(u"SELECT kundennummer_UBL FROM kunden").value_or(Wert{Null{}})));
        EXPECT_EQ(std::get<qint64>(*kv.einzelwert(u"SELECT steuerbareumsaetze FROM kunden")), -1);
        k.uid = QStringLiteral("ATU999");
        satzzugriff::Satzschreiber<KundeSatz> aendern(kv, *Katalogdatei(Dateien::Kunden).tabelle(u"kunden"),
                                                      QStringLiteral("kundennummer"), {});
        aendern.aendere(k, QStringLiteral("10000"));
        Abfrage kq = kv.bereite(u"SELECT * FROM kunden");
        ASSERT_TRUE(kq.schritt());
        KundeSatz g;
        satzzugriff::Satzleser<KundeSatz>(kq).lies(kq, g);
        EXPECT_EQ(g, k);
        EXPECT_FALSE(kq.schritt());
    }
}

TEST_F(SchemaTest, FremdeDateiWirdDeutschGemeldetUndNichtVeraendert) {
    {
        QFile f(datei(Dateien::Kunden));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Dies ist keine Datenbank.\n");
    }
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Zavevoz_Kunden.mdb"));
    try {
        OeffneOderErstelleDatenbank(Dateien::Kunden);
        FAIL();
    } catch (const Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    ASSERT_EQ(dlg().aufzeichnung().size(), 1u);
    EXPECT_EQ(dlg().aufzeichnung()[0].symbol, dialoge::Symbol::Kritisch);
    QFile f(datei(Dateien::Kunden));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "Dies ist keine Datenbank.\n");
}
