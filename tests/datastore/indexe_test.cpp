// The indexes the lists rely on: the query plan of each list statement names its index (so that a schema
// change cannot lose one in silence), and a data folder made before an index was declared gets it when the
// file is opened.
#include <QFile>

#include <functional>

#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/schema.h"
#include "datastore/zeilenfilter.h"
#include "platform/datenbank.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"

namespace {

using datenbank::Verbindung;

// The steps of the engine's plan for a statement (its values unbound: the plan does not depend on them).
QStringList plan(Verbindung& v, const QString& sql) {
    datenbank::Abfrage a = v.bereite(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList schritte;
    while (a.schritt()) schritte << a.text(u"detail");
    return schritte;
}

// Every step that reads the table goes through the index; sorting happens at most `sortierungen` times.
void pruefePlan(const QStringList& schritte, const QString& tabelle, const QString& index, int sortierungen) {
    const QString text = schritte.join(QStringLiteral(" | "));
    bool ueberIndex = false;
    for (const QString& s : schritte) {
        const bool liest = s.startsWith(QStringLiteral("SCAN TABLE ") + tabelle) ||
                           s.startsWith(QStringLiteral("SEARCH TABLE ") + tabelle);
        if (!liest) continue;
        EXPECT_TRUE(s.contains(QStringLiteral(" USING INDEX ") + index) ||
                    s.contains(QStringLiteral(" USING COVERING INDEX ") + index))
            << text.toStdString();
        ueberIndex = true;
    }
    EXPECT_TRUE(ueberIndex) << text.toStdString();
    EXPECT_LE(text.count(QStringLiteral("TEMP B-TREE")), sortierungen) << text.toStdString();
}

class IndexeTest : public ZavevozTest {};

TEST_F(IndexeTest, DieListenLesenUeberIhreIndexe) {
    ErstelleZavevozDatenbank();
    ErstelleBestellungDatenbank();
    ErstelleKundenDatenbank();
    ErstelleArtikelDatenbank();
    Verbindung belege = OeffneDatenbank(Dateien::Zavevoz);

    // The main list with "maxlist": open documents without "ALT" numbers, the newest first, then the few rows
    // in ascending order. The rows written in ISO text come through the date index in its order; the few
    // written otherwise through the index ranges no ISO text lies in, sorted by their day.
    const QString datumsindex = QStringLiteral("ix_zavevoz_auftragsdatum");
    {
        Belegfilter f;
        f.gleich(u"aktiv", 0).enthaeltNicht(u"auftragsnummer", u"ALT").sortiere(u"Zavevozsdatum");
        const Beleglistenanweisung a = BeleglistenAnweisung(f, 500, QStringLiteral("Zavevozsdatum"));
        EXPECT_EQ(a.auswahl.limit(), 500);
        EXPECT_TRUE(a.danach.has_value());
        const QStringList sql = a.auswahl.folgeSql();
        ASSERT_EQ(sql.size(), 2);
        SCOPED_TRACE(sql.join(u'\n').toStdString());
        pruefePlan(plan(belege, sql[0]), QStringLiteral("zavevoz"), datumsindex, 0);
        pruefePlan(plan(belege, sql[1]), QStringLiteral("zavevoz"), datumsindex, 1);
    }
    // A year of documents: read through the index in the table's order and sorted in memory; a year of more
    // documents than the list holds is read in the filter's order, the index serving both statements.
    {
        Belegfilter f;
        f.gleich(u"aktiv", 0).imZeitraum(u"auftragsdatum", u"2025").sortiere(u"Zavevozsdatum");
        const Beleglistenanweisung a = BeleglistenAnweisung(f, 0, QStringLiteral("Zavevozsdatum"));
        EXPECT_TRUE(a.imSpeicherSortieren);
        pruefePlan(plan(belege, a.auswahl.selectSql()), QStringLiteral("zavevoz"), datumsindex, 0);
        const QStringList sql = f.folgeSql();
        ASSERT_EQ(sql.size(), 2);
        SCOPED_TRACE(sql.join(u'\n').toStdString());
        pruefePlan(plan(belege, sql[0]), QStringLiteral("zavevoz"), datumsindex, 0);
        pruefePlan(plan(belege, sql[1]), QStringLiteral("zavevoz"), datumsindex, 1);
    }
    // Every document by date (more than the list holds).
    {
        Belegfilter f;
        f.sortiere(u"Zavevozsdatum");
        const QStringList sql = f.folgeSql();
        ASSERT_EQ(sql.size(), 2);
        pruefePlan(plan(belege, sql[0]), QStringLiteral("zavevoz"), datumsindex, 0);
        pruefePlan(plan(belege, sql[1]), QStringLiteral("zavevoz"), datumsindex, 1);
    }
    // The documents of one customer (the detail pane of the customer list; never cut by "maxlist").
    {
        Belegfilter f;
        f.gleich(u"kundennummer", QStringLiteral("10001"));
        const Beleglistenanweisung a = BeleglistenAnweisung(f, 0, QStringLiteral("Zavevozsdatum"));
        pruefePlan(plan(belege, a.auswahl.selectSql()), QStringLiteral("zavevoz"),
                   QStringLiteral("ix_zavevoz_kundennummer"), 0);
    }

    struct Fall {
        const char* was;
        QString datei, tabelle, index, sql;
        int sortierungen;
    };
    const Fall faelle[] = {
        {"one document", Dateien::Zavevoz, QStringLiteral("zavevoz"),
         QStringLiteral("ix_zavevoz_auftragsnummer"),
         QStringLiteral("SELECT * FROM zavevoz WHERE ") +
             TextGleichSql(u"auftragsnummer", QStringLiteral("RE-1")) +
             QStringLiteral(" ORDER BY rowid LIMIT 1"),
         0},
        {"its positions", Dateien::Zavevoz, QStringLiteral("artikel"),
         QStringLiteral("ix_artikel_auftragsnummer"),
         QStringLiteral("SELECT * FROM artikel WHERE ") +
             TextGleichSql(u"auftragsnummer", QStringLiteral("RE-1")) +
             QStringLiteral(" ORDER BY dbPosition"),
         1},
        {"an article's sales", Dateien::Zavevoz, QStringLiteral("artikel"),
         QStringLiteral("ix_artikel_artikelnummer"),
         Belegfilter::fuerPositionen()
             .gleich(u"artikelnummer", QStringLiteral("WP-1"))
             .sortiere(u"auftragsdatum")
             .absteigend()
             .selectSql(),
         1},
        {"an article's purchases", Dateien::Bestellung, QStringLiteral("bestellung"),
         QStringLiteral("ix_bestellung_artikelnummer"),
         Belegfilter::fuerBestellungen()
             .gleich(u"artikelnummer", QStringLiteral("WP-1"))
             .sortiere(u"lieferscheindatum")
             .absteigend()
             .selectSql(),
         1},
        {"one customer", Dateien::Kunden, QStringLiteral("kunden"), QStringLiteral("ix_kunden_kundennummer"),
         Kundenfilter().gleich(u"kundennummer", QStringLiteral("10001")).selectSql(), 0},
        {"one article", Dateien::Artikel, QStringLiteral("artikel"),
         QStringLiteral("ix_artikel_artikelnummer"),
         Artikelfilter().gleich(u"artikelnummer", QStringLiteral("WP-1")).selectSql(), 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Verbindung v = OeffneDatenbank(f.datei);
        pruefePlan(plan(v, f.sql), f.tabelle, f.index, f.sortierungen);
    }
}

TEST_F(IndexeTest, AelterDateienBekommenDieIndexeBeimOeffnen) {
    // A documents file as an older version made it: the date indexed without regard to case (no use to the
    // list's order), no index of the customer number; one document in it.
    const QString pfad = datei(Dateien::Zavevoz);
    {
        Verbindung neu(pfad, zustand().Datenbankschluessel, datenbank::Zugriff::Neu);
        for (const Tabelle& t : Katalogdatei(Dateien::Zavevoz).tabellen) {
            Tabelle alt = t;
            alt.indexe.clear();
            neu.fuehreSkriptAus(ErstellungsSql(alt));
        }
        neu.fuehreSkriptAus(
            u"CREATE INDEX \"ix_zavevoz_auftragsnummer\" ON \"zavevoz\" (\"auftragsnummer\" COLLATE NOCASE);"
            u"CREATE INDEX \"ix_zavevoz_auftragsdatum\" ON \"zavevoz\" (\"auftragsdatum\" COLLATE NOCASE);"
            u"INSERT INTO zavevoz (auftragsnummer, kundennummer, auftragsdatum) "
            u"VALUES ('RE-1', '10001', '2026-03-01T10:00:00');");
    }

    zustand().AktuelleListenansicht = Zavevozsliste;
    Belegfilter f;
    f.gleich(u"kundennummer", QStringLiteral("10001"));
    LadeAuftraege(f, QString());
    EXPECT_EQ(zustand().AnzahlAuftraege, 1);

    Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    auto definition = [&](const char* name) {
        const auto sql =
            v.einzelwert(u"SELECT sql FROM sqlite_master WHERE name = ?", {QString::fromLatin1(name)});
        return sql ? std::get<QString>(*sql) : QString();
    };
    const Tabelle& belege = *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz");
    const Tabelle& positionen = *Katalogdatei(Dateien::Zavevoz).tabelle(u"artikel");
    EXPECT_EQ(definition("ix_zavevoz_auftragsdatum"), IndexSql(belege, QStringLiteral("auftragsdatum")));
    EXPECT_FALSE(definition("ix_zavevoz_auftragsdatum").contains(u"NOCASE"));
    EXPECT_EQ(definition("ix_zavevoz_kundennummer"), IndexSql(belege, QStringLiteral("kundennummer")));
    EXPECT_EQ(definition("ix_artikel_artikelnummer"), IndexSql(positionen, QStringLiteral("artikelnummer")));
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM zavevoz")), 1) << "the rows stay";

    // The stock shell still reads, sorts and writes the file.
    const Schalenergebnis e = FuehreSqlcipherAus(
        pfad, zustand().Datenbankschluessel,
        QStringLiteral(
            "INSERT INTO zavevoz (auftragsnummer, auftragsdatum) VALUES ('RE-2', "
            "'2026-03-02T10:00:00');\nSELECT auftragsnummer FROM zavevoz ORDER BY auftragsdatum DESC;\n"));
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_TRUE(e.ausgabe.contains(QStringLiteral("RE-2\nRE-1\n"))) << e.ausgabe.toStdString();
}

TEST_F(IndexeTest, EineGesperrteDateiOeffnetOhneIndexe) {
    // Another workstation writes while this one opens an older file first: the file opens all the same.
    const QString pfad = datei(Dateien::Kunden);
    {
        Verbindung neu(pfad, QString(), datenbank::Zugriff::Neu);
        Tabelle alt = KundenTabelle::tabelle();
        alt.indexe.clear();
        neu.fuehreSkriptAus(ErstellungsSql(alt));
    }
    datenbank::setzeWartezeit(50);
    Verbindung andere(pfad);
    datenbank::Transaktion schreibt(andere);
    {
        Verbindung v = OeffneDatenbank(Dateien::Kunden);
        EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM kunden")), 0);
    }
    datenbank::setzeWartezeit(5000);
}

}  // namespace
