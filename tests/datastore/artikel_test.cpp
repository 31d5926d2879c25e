/*
 * These tests cover loading articles from the Artikel file into zustand().GeladeneArtikel and
 * saving them back. A list load fills elements 1 to AnzahlArtikel, and element 50000 serves as the
 * working element for single articles. The fixture creates the article database before each test,
 * and its helpers write and read rows through their own connections, so the checks compare program
 * state with the rows as stored. The cases cover load limits, loading in slices, extracts that
 * hold only the named columns and can be made whole but are never written back, replacing the
 * whole table or only the loaded rows, single-row changes, and files that are missing.
 */
#include "datastore/artikel.h"

#include <QDate>
#include <QFile>
#include <QThread>
#include <QTime>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"

namespace {

// With no name given the bezeichnung is "Artikel " plus the number, e.g. artikel("O'Brien") gets
// "Artikel O'Brien", which LadenInDasArbeitselement checks.
ArtikelSatz artikel(const QString& nummer, const QString& name = {}) {
    ArtikelSatz a;
    a.artikelnummer = nummer;
    a.bezeichnung = name.isEmpty() ? QStringLiteral("Artikel ") + nummer : name;
    return a;
}

class ArtikelTest : public ZavevozTest {
  protected:
    // Each test starts with the Artikel database created after the base setup.
    void SetUp() override {
        ZavevozTest::SetUp();
        ErstelleArtikelDatenbank();
    }
    // Rows are written straight into the table in vector order, so their rowid order follows the
    // vector, which the nummernInDatei checks rely on.
    void schreibe(const std::vector<ArtikelSatz>& saetze) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        satzzugriff::Satzschreiber<ArtikelSatz> s(v, ArtikelTabelle::tabelle());
        for (const ArtikelSatz& a : saetze) s.schreibe(a);
    }
    // n rows "A1".."An" with webwert = their number (rows in number order).
    void schreibeViele(int n) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        // A recursive CTE counts from 1 to the bound n in one statement, e.g. n = 3 inserts A1, A2
        // and A3 with webwert 1, 2 and 3.
        v.fuehreAus(
            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            u"INSERT INTO artikel (artikelnummer, bezeichnung, webwert) SELECT 'A' || i, 'x', i FROM n",
            {qint64(n)});
    }
    // This gives the file's rows in rowid order. Rows written anew get new rowids, which is why
    // the write-back checks see them moved to the end.
    QStringList nummernInDatei() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Abfrage a = v.bereite(u"SELECT artikelnummer FROM artikel ORDER BY rowid");
        QStringList r;
        while (a.schritt()) r << a.text(0);
        return r;
    }
    // The column is read as REAL, so integer and real columns compare alike. The column name is
    // pasted into the statement text, while the article number is bound.
    double wert(const QString& spalte, const QString& nummer) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        return std::get<double>(*v.einzelwert(
            QStringLiteral("SELECT CAST(%1 AS REAL) FROM artikel WHERE artikelnummer = ?").arg(spalte),
            {nummer}));
    }
    QStringList geladeneNummern() {
        QStringList r;
        const auto& g = std::as_const(zustand().GeladeneArtikel);
        // List elements start at 1; element 0 is not part of the loaded list.
        for (int i = 1; i <= zustand().AnzahlArtikel; ++i) r << g[i].artikelnummer;
        return r;
    }
    // Element 50000 is the working element that single-article loads fill.
    const ArtikelSatz& arbeit() { return std::as_const(zustand().GeladeneArtikel)[50000]; }
};

}  // namespace

TEST_F(ArtikelTest, LadelimitUndKapazitaet) {
    schreibeViele(5000);
    struct Fall {
        qint32 limit;
        qint32 treffer;  // rows with webwert <= treffer
        int anzahl;
        qint16 erreicht;
    };
    // With limit 1000, 999 hits load 999 with no flag, exactly 1000 hits already set the flag, and
    // 5000 hits stop at 1000. Limit 0 loads all 5000 with no flag.
    for (const Fall& f : {Fall{1000, 999, 999, 0}, Fall{1000, 1000, 1000, 1}, Fall{1000, 5000, 1000, 1},
                          Fall{0, 5000, 5000, 0}}) {
        zustand().ArtikelLadeLimit = f.limit;
        LadeArtikel(Artikelfilter().bedingung(QStringLiteral("webwert <= ?"), {qint64(f.treffer)}), 0);
        EXPECT_EQ(zustand().AnzahlArtikel, f.anzahl) << f.limit << "/" << f.treffer;
        EXPECT_EQ(zustand().ArtikelLadeLimitErreicht, f.erreicht) << f.limit << "/" << f.treffer;
    }
    // The filter's own limit acts the same way.
    zustand().ArtikelLadeLimit = 0;
    // A filter limit of 10 with no global limit loads 10 and sets the same flag.
    LadeArtikel(Artikelfilter().begrenze(10), 0);
    EXPECT_EQ(zustand().AnzahlArtikel, 10);
    EXPECT_EQ(zustand().ArtikelLadeLimitErreicht, 1);
}

TEST_F(ArtikelTest, MehrZeilenAlsPlatzStoppenVorDemArbeitselement) {
    // One row more than the 50000 elements: the list stops at 49999, so the working element 50000
    // is never overwritten and stays empty, and the flag is set.
    schreibeViele(50001);
    LadeArtikel(Artikelfilter(), 0);
    EXPECT_EQ(zustand().AnzahlArtikel, 49999);
    EXPECT_EQ(zustand().ArtikelLadeLimitErreicht, 1);
    EXPECT_EQ(std::as_const(zustand().GeladeneArtikel)[49999].artikelnummer, "A49999");
    EXPECT_TRUE(arbeit().artikelnummer.isEmpty());
}

TEST_F(ArtikelTest, GrosseListenInScheibenWieInEinemStueck) {
    // 30,000 rows with gaps in the rowids; the search hits rows in every part of the table.
    schreibeViele(30000);
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        // Every seventh row and the block from 12001 to 14999 are removed, which leaves gaps in
        // the rowids. The names set next spread the matches over the whole table, and the
        // upper-case one also needs case-blind matching.
        v.fuehreAus(u"DELETE FROM artikel WHERE webwert % 7 = 0 OR (webwert > 12000 AND webwert < 15000)");
        v.fuehreAus(u"UPDATE artikel SET bezeichnung = 'Holzschraube' WHERE webwert % 3 = 0");
        v.fuehreAus(u"UPDATE artikel SET bezeichnung = 'HOLZSCHRAUBE groß' WHERE webwert % 11 = 0");
    }
    // The reference list comes from one plain statement in rowid order unless another order is
    // given.
    auto erwartet = [](const QString& bedingung, const QString& ordnung = QStringLiteral("rowid")) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Abfrage a = v.bereite(QStringLiteral("SELECT artikelnummer FROM artikel WHERE ") +
                                         bedingung + QStringLiteral(" ORDER BY ") + ordnung);
        QStringList r;
        while (a.schritt()) r << a.text(0);
        return r;
    };
    const QString schraube = QStringLiteral("(bezeichnung LIKE '%schraube%')");

    LadeArtikel(Artikelfilter().enthaelt({u"bezeichnung", u"artikelnummer"}, u"schraube"), 0);
    // More than one slice is used, yet the result equals the single statement row for row and in
    // the same order.
    EXPECT_GT(ArtikelLadescheiben(), 1);
    const QStringList alle = erwartet(schraube);
    ASSERT_GT(alle.size(), 8000);
    EXPECT_EQ(geladeneNummern(), alle);
    EXPECT_EQ(zustand().ArtikelLadeLimitErreicht, 0);
    // Element 1 holds whole records, not only the matched columns.
    EXPECT_EQ(std::as_const(zustand().GeladeneArtikel)[1].bezeichnung, "Holzschraube") << "whole records";

    // A limit that ends in the first slice: its first rows, the flag set.
    zustand().ArtikelLadeLimit = 1000;
    LadeArtikel(Artikelfilter().enthaelt({u"bezeichnung"}, u"schraube"), 0);
    EXPECT_EQ(geladeneNummern(), alle.mid(0, 1000));
    EXPECT_EQ(zustand().ArtikelLadeLimitErreicht, 1);
    zustand().ArtikelLadeLimit = 0;

    // Sorted: one statement, as before.
    LadeArtikel(Artikelfilter().enthaelt({u"bezeichnung"}, u"schraube").sortiere(u"artikelnummer"), 0);
    EXPECT_EQ(ArtikelLadescheiben(), 1);
    // The sorted load must match artikelnummer in the DE collation, with rowid as the tie-break.
    EXPECT_EQ(geladeneNummern(), erwartet(schraube, QStringLiteral("artikelnummer COLLATE DE, rowid")));
}

// Rows an outside tool wrote at the ends of the 64-bit rowids (1 and 9223372036854775807, the lowest one):
// every list load reads them all, in slices where the machine has the threads for them.
TEST_F(ArtikelTest, ZeilenAnDenEndenDesIdBereichsLaden) {
    struct Fall {
        QStringList zeilen;
        bool scheiben;  // a range wide enough for slices
    };
    // The last case has two rows only 8 apart, a range too narrow for slices.
    const Fall faelle[] = {
        {{"1", "9223372036854775807"}, true},
        {{"-9223372036854775808", "1"}, true},
        {{"-9223372036854775808", "-9223372036854775807", "9223372036854775807"}, true},
        {{"-9223372036854775808", "-9223372036854775800"}, false},
    };
    for (const auto& [zeilen, scheiben] : faelle) {
        QString sql = QStringLiteral("DELETE FROM artikel;");
        for (const QString& z : zeilen)
            sql += QStringLiteral(
                       "INSERT INTO artikel (rowid, artikelnummer, bezeichnung) VALUES (%1, 'N%1', "
                       "'Schraube');")
                       .arg(z);
        // The shell writes the rows with their explicit extreme rowids, outside the program's
        // connections.
        const Schalenergebnis e =
            FuehreSqlcipherAus(Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel), sql);
        ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
        QStringList erwartet;
        for (const QString& z : zeilen) erwartet << u'N' + z;
        LadeArtikel(Artikelfilter(), 0);
        EXPECT_EQ(geladeneNummern(), erwartet) << zeilen.join(u' ').toStdString();
        // Slices are expected only for the wide ranges and only when at least two threads are
        // available.
        EXPECT_EQ(ArtikelLadescheiben() > 1, scheiben && QThread::idealThreadCount() >= 2);
        LadeArtikel(Artikelfilter().enthaelt({u"bezeichnung"}, u"schraube"), 0);
        EXPECT_EQ(geladeneNummern(), erwartet);
        // The extract load reads the same rows in the same order and sets no limit flag.
        LadeArtikelauszug(Artikelfilter().enthaelt({u"bezeichnung"}, u"schraube"), {"artikelnummer"});
        EXPECT_EQ(geladeneNummern(), erwartet);
        EXPECT_EQ(zustand().ArtikelLadeLimitErreicht, 0);
    }
}

TEST_F(ArtikelTest, AuszugInScheibenWieDieGanzenSaetze) {
    // The rows, order and limits of the whole load; of each row only the columns named.
    schreibeViele(30000);
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        v.fuehreAus(u"DELETE FROM artikel WHERE webwert % 7 = 0 OR (webwert > 12000 AND webwert < 15000)");
        v.fuehreAus(
            u"UPDATE artikel SET bezeichnung = 'Holzschraube', lieferant = 'L' || webwert, "
            u"vk = webwert / 4.0, lagerartikel = 1, letzteaenderung = '2024-03-07T14:05:09' "
            u"WHERE webwert % 3 = 0");
    }
    const Artikelfilter filter = Artikelfilter().enthaelt({u"bezeichnung", u"artikelnummer"}, u"schraube");
    LadeArtikel(filter, 0);
    const QStringList alle = geladeneNummern();
    ASSERT_GT(alle.size(), 7000);

    // "Lieferant" in a different letter case is accepted as the column lieferant.
    LadeArtikelauszug(filter, {"artikelnummer", "Lieferant", "vk", "lagerartikel", "letzteaenderung"});
    EXPECT_GT(ArtikelLadescheiben(), 1);
    EXPECT_EQ(geladeneNummern(), alle);
    // This is the last loaded element. Its expected values follow from its number: A30000 matches,
    // since 30000 is a multiple of 3 and not of 7, so it gets lieferant "L30000" and vk 7500.
    const ArtikelSatz& a = std::as_const(zustand().GeladeneArtikel)[alle.size()];
    ArtikelSatz erwartet;
    erwartet.artikelnummer = alle.last();
    const int nummer = alle.last().mid(1).toInt();
    erwartet.lieferant = QStringLiteral("L%1").arg(nummer);
    erwartet.vk = nummer / 4.0;
    erwartet.lagerartikel = 1;
    erwartet.letzteaenderung = DatumZeit::aus(QDate(2024, 3, 7), QTime(14, 5, 9));
    EXPECT_EQ(a, erwartet) << "the columns named, every other field empty (bezeichnung, webwert)";
    // LadeArtikelGanz reads the whole row into that element, so bezeichnung and webwert are filled
    // in afterwards.
    ASSERT_TRUE(LadeArtikelGanz(int(alle.size())));
    EXPECT_EQ(a.bezeichnung, "Holzschraube") << "whole from the row of a slice";
    EXPECT_EQ(a.webwert, nummer);
    EXPECT_EQ(ZahlVon(a.vk), ZahlVon(erwartet.vk));

    zustand().ArtikelLadeLimit = 1000;
    LadeArtikelauszug(filter, {"artikelnummer"});
    EXPECT_EQ(geladeneNummern(), alle.mid(0, 1000));
    EXPECT_EQ(zustand().ArtikelLadeLimitErreicht, 1);
    zustand().ArtikelLadeLimit = 0;

    // Sorted: one statement.
    LadeArtikelauszug(Artikelfilter(filter).sortiere(u"vk", true), {"artikelnummer", "vk"});
    EXPECT_EQ(ArtikelLadescheiben(), 1);
    EXPECT_EQ(geladeneNummern().size(), alle.size());
    EXPECT_EQ(ZahlVon(std::as_const(zustand().GeladeneArtikel)[1].vk), 30000 / 4.0);
    EXPECT_TRUE(std::as_const(zustand().GeladeneArtikel)[1].bezeichnung.isEmpty());

    // An unknown column and an empty column list are both refused.
    EXPECT_THROW(LadeArtikelauszug(filter, {"artikelnummer", "umsatz"}), datenbank::Fehler);
    EXPECT_THROW(LadeArtikelauszug(filter, {}), datenbank::Fehler);
}

TEST_F(ArtikelTest, AuszugWirdGanzGeladenUndNichtZurueckgeschrieben) {
    ArtikelSatz a = artikel("A", "Schraube"), b = artikel("B", "Mutter"), c = artikel("C", "Scheibe");
    a.zusatztext = "Zusatz A", b.zusatztext = "Zusatz B", b.einheit = "Stk", b.vk = 2.5, b.web = 1;
    // These values have to come back unchanged through the whole reload of B below.
    b.infotext1 = "000010000020000030", b.stueckliste = "kodiert";
    schreibe({a, b, c});
    LadeArtikelauszug(Artikelfilter(), {"artikelnummer", "bezeichnung", "vk"});
    ASSERT_EQ(geladeneNummern(), QStringList({"A", "B", "C"}));
    EXPECT_TRUE(std::as_const(zustand().GeladeneArtikel)[2].zusatztext.isEmpty());

    // Written back, an extract would empty the columns it did not read.
    EXPECT_THROW(SpeichereGeladeneArtikel(), datenbank::Fehler);
    // B read back from the file equals b, so the refused save changed nothing.
    LadeArtikelNachNummer("B");
    EXPECT_EQ(arbeit(), b);

    LadeArtikelauszug(Artikelfilter(), {"artikelnummer", "bezeichnung", "vk"});
    EXPECT_TRUE(LadeArtikelGanz(2));
    EXPECT_EQ(std::as_const(zustand().GeladeneArtikel)[2], b);
    EXPECT_TRUE(LadeArtikelGanz(2)) << "whole already";
    EXPECT_TRUE(LadeArtikelGanz(50000)) << "no element of the list";
    EXPECT_TRUE(std::as_const(zustand().GeladeneArtikel)[1].zusatztext.isEmpty())
        << "the others stay extracts";

    // The row is gone, or holds another article now: the element stays as it was.
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        v.fuehreAus(u"DELETE FROM artikel WHERE artikelnummer = 'A'");
        v.fuehreAus(u"UPDATE artikel SET artikelnummer = 'C2' WHERE artikelnummer = 'C'");
    }
    // A is deleted and C renamed, so both loads report false. Element 3 keeps its extract values,
    // number "C" and an empty zusatztext.
    EXPECT_FALSE(LadeArtikelGanz(1));
    EXPECT_FALSE(LadeArtikelGanz(3));
    EXPECT_EQ(std::as_const(zustand().GeladeneArtikel)[3].artikelnummer, "C");
    EXPECT_TRUE(std::as_const(zustand().GeladeneArtikel)[3].zusatztext.isEmpty());

    // A whole load ends the extract: its articles are written back again.
    LadeArtikel(Artikelfilter(), 0);
    // With A deleted, the whole load puts B in element 1 and C2 in element 2.
    zustand().GeladeneArtikel[1].bezeichnung = "Mutter M6";
    SpeichereGeladeneArtikel();
    LadeArtikelNachNummer("B");
    b.bezeichnung = "Mutter M6";
    EXPECT_EQ(arbeit(), b);
}

TEST_F(ArtikelTest, LeererFilterLaedtAllesUndLeertDasArbeitselement) {
    schreibe({artikel("B"), artikel("A"), artikel("C")});
    // These stale elements from before must be cleared by the next list load.
    zustand().GeladeneArtikel[50000] = artikel("alt");
    zustand().GeladeneArtikel[7] = artikel("alt");
    LadeArtikel(Artikelfilter(), 0);
    // With no sort the rows come back in file order, not sorted by number.
    EXPECT_EQ(geladeneNummern(), QStringList({"B", "A", "C"}));
    EXPECT_TRUE(arbeit().artikelnummer.isEmpty());
    EXPECT_TRUE(std::as_const(zustand().GeladeneArtikel)[7].artikelnummer.isEmpty());
}

TEST_F(ArtikelTest, LadenInDasArbeitselement) {
    ArtikelSatz a1 = artikel("X1", "Schraube"), a2 = artikel("X2", "Mutter"), a3 = artikel("X3", "Scheibe");
    a1.lieferant = a2.lieferant = a3.lieferant = "L";
    schreibe({a1, a2, a3, artikel("O'Brien")});

    LadeArtikel(Artikelfilter(), 0);
    // This loads into the working element: of the three rows of lieferant L, X3 ends up there. It
    // also sets AnzahlArtikel to 49999 and leaves element 1 empty, as the next checks show.
    LadeArtikel(Artikelfilter().gleich(u"lieferant", "L"), 50000);
    EXPECT_EQ(arbeit().artikelnummer, "X3");
    EXPECT_EQ(zustand().AnzahlArtikel, 49999);
    EXPECT_TRUE(std::as_const(zustand().GeladeneArtikel)[1].artikelnummer.isEmpty());

    // The apostrophe in the number is matched as written.
    LadeArtikelNachNummer("O'Brien");
    EXPECT_EQ(arbeit().bezeichnung, "Artikel O'Brien");
    // A number that is not found empties the working element and leaves AnzahlArtikel unchanged.
    LadeArtikelNachNummer("gibt es nicht");
    EXPECT_TRUE(arbeit().artikelnummer.isEmpty());
    EXPECT_EQ(zustand().AnzahlArtikel, 49999);
}

TEST_F(ArtikelTest, SuchtextWirdWoertlichUndOhneGrossKleinGesucht) {
    schreibe({artikel("1", "50%-Rabatt"), artikel("2", "500 g Mehl"), artikel("3", "MÜHLE_groß"),
              artikel("4", "Mühlestein")});
    auto suche = [&](const QString& text) {
        LadeArtikel(Artikelfilter()
                        .enthaelt({u"artikelnummer", u"bezeichnung", u"ean"}, text)
                        .sortiere(u"artikelnummer", true),
                    0);
        return geladeneNummern();
    };
    // "%" and "_" match only themselves and are not used as wildcards. "mühle" also finds
    // "MÜHLE_groß", so case is ignored beyond ASCII too. A lone apostrophe finds nothing, and
    // empty text finds every row.
    EXPECT_EQ(suche("50%"), QStringList({"1"}));
    EXPECT_EQ(suche("mühle_"), QStringList({"3"}));
    EXPECT_EQ(suche("mühle"), QStringList({"4", "3"}));
    EXPECT_EQ(suche("'"), QStringList());
    EXPECT_EQ(suche(""), QStringList({"4", "3", "2", "1"}));
}

TEST_F(ArtikelTest, FilterNimmtNurSpaltenDerTabelle) {
    // Column names are checked against the table, so injected text and an unknown column both
    // throw. A condition with two placeholders and one value is refused as well.
    EXPECT_THROW(Artikelfilter().gleich(u"bezeichnung; DROP TABLE artikel", 1), datenbank::Fehler);
    EXPECT_THROW(Artikelfilter().sortiere(u"Umsatz"), datenbank::Fehler);
    EXPECT_THROW(Artikelfilter().bedingung(QStringLiteral("web = ? AND gesperrt = ?"), {1}),
                 datenbank::Fehler);
}

TEST_F(ArtikelTest, AlleFelderUeberstehenSpeichernUndLaden) {
    ArtikelSatz a = artikel("R-1", "Rundreise");
    // The CR LF line break has to come back unchanged.
    a.zusatztext = "Zeile 1\r\nZeile 2";
    a.vk = 1.5, a.vk1 = 2, a.vk2 = 3, a.vk3 = 4, a.hek = 5, a.hek1 = 6, a.hek2 = 7, a.hek3 = 8;
    a.ghek = 9, a.ghek1 = 10, a.ghek2 = 11, a.ghek3 = 12, a.sek = 13, a.sek1 = 14, a.sek2 = 15, a.sek3 = 16;
    a.ek = 0.75, a.warengruppe = "WG", a.steuersatz = 20, a.einheit = "Stk", a.gewicht = 0.25;
    a.lagerartikel = 1, a.bestand = -3, a.mindestbestand = 2, a.webbestand = 1, a.webtext = "<b>web</b>";
    a.webwert = 999, a.bild1 = "1.jpg", a.bild2 = "2.jpg", a.bild3 = "3.jpg", a.bild4 = "4.jpg";
    a.aktiv = 1, a.web = 1, a.lieferant = "L1", a.lieferantenname = "Lieferant",
    a.lieferantartikelnummer = "LA";
    a.ean = "9001234567890", a.stueckliste = QString(252, u'x'), a.lieferantbestellmenge = 12;
    a.lieferzeit = 14, a.infotext1 = "000010000020000030", a.infotext2 = "info", a.infowert1 = 1;
    a.infowert2 = 3, a.letzteaenderung = DatumZeit::aus(QDate(2024, 3, 7), QTime(14, 5, 9));
    a.gesperrt = 1, a.sperrgrund = "Grund", a.herstellerbezeichnung = "HB", a.keinrabatt = 1;
    a.garantiemonate = 24;
    ArtikelSatz b = artikel("W-1");
    b.lieferantbestellmenge = 2.5;  // a whole-number column: half to even

    // Element 1 is a list element and element 50000 the working element. The save writes both, R-1
    // first.
    zustand().GeladeneArtikel[1] = a;
    zustand().GeladeneArtikel[50000] = b;
    SpeichereAlleArtikel();
    EXPECT_EQ(nummernInDatei(), QStringList({"R-1", "W-1"}));

    LadeArtikel(Artikelfilter(), 0);
    EXPECT_EQ(std::as_const(zustand().GeladeneArtikel)[1], a);
    // The 2.5 stored in the whole-number column comes back as 2.
    b.lieferantbestellmenge = 2;
    EXPECT_EQ(std::as_const(zustand().GeladeneArtikel)[2], b);
}

TEST_F(ArtikelTest, GanzeTabelleWirdDurchDasFeldErsetzt) {
    // Whatever the last load was: the array is the table afterwards (the imports empty and refill it).
    schreibe({artikel("A"), artikel("B"), artikel("C"), artikel("X")});
    LadeArtikel(Artikelfilter().einerVon(u"artikelnummer", {"A", "B", "C"}), 0);
    // Element 2 is emptied and dropped. Element 3 is renamed, element 4 is added past the loaded
    // count, and X, which was never loaded, is removed with the rest of the old table.
    zustand().GeladeneArtikel[2] = ArtikelSatz{};
    zustand().GeladeneArtikel[3].artikelnummer = "C2";  // renamed
    zustand().GeladeneArtikel[4] = artikel("D");
    SpeichereAlleArtikel();
    EXPECT_EQ(nummernInDatei(), QStringList({"A", "C2", "D"}));

    // Emptied and refilled after a filtered load: nothing of the old table stays.
    LadeArtikel(Artikelfilter().gleich(u"artikelnummer", "A"), 0);
    zustand().GeladeneArtikel.leeren();
    zustand().GeladeneArtikel[1] = artikel("N1");
    zustand().GeladeneArtikel[2] = artikel("N2");
    SpeichereAlleArtikel();
    EXPECT_EQ(nummernInDatei(), QStringList({"N1", "N2"}));

    zustand().GeladeneArtikel.leeren();
    // An emptied array empties the table.
    SpeichereAlleArtikel();
    EXPECT_TRUE(nummernInDatei().isEmpty());
}

TEST_F(ArtikelTest, ZurueckschreibenErsetztNurDieGeladenenArtikel) {
    ArtikelSatz a = artikel("A"), b = artikel("B"), c = artikel("C");
    a.web = 1, c.web = 1;
    schreibe({a, b, c, artikel("D")});

    // Filtered: the loaded rows are replaced, a renamed one under its new number only.
    LadeArtikel(Artikelfilter().gleich(u"web", 1), 0);
    ASSERT_EQ(geladeneNummern(), QStringList({"A", "C"}));
    zustand().GeladeneArtikel[1].bezeichnung = "geändert";
    zustand().GeladeneArtikel[2].artikelnummer = "C-neu";
    zustand().GeladeneArtikel[3] = artikel("E");
    SpeichereGeladeneArtikel();
    // B and D were not loaded and keep their rows. A, C-neu and E are written anew at the end, and
    // the old C is gone.
    EXPECT_EQ(nummernInDatei(), QStringList({"B", "D", "A", "C-neu", "E"}));
    LadeArtikelNachNummer("A");
    EXPECT_EQ(arbeit().bezeichnung, "geändert");

    // Limited: the rows that were not loaded stay (the loaded ones are written anew, at the end).
    zustand().ArtikelLadeLimit = 2;
    LadeArtikel(Artikelfilter(), 0);
    zustand().ArtikelLadeLimit = 0;
    SpeichereGeladeneArtikel();
    // The rows past the limit, B and D, stay in place, while A, C-neu and E move behind them.
    EXPECT_EQ(nummernInDatei(), QStringList({"A", "C-neu", "E", "B", "D"}));

    // One article into the working element, renamed onto a number in another letter case.
    LadeArtikelNachNummer("D");
    zustand().GeladeneArtikel[50000].vk = 9;
    zustand().GeladeneArtikel[50000].artikelnummer = "d";
    SpeichereGeladeneArtikel();
    // The rename to "d" replaces the row of D instead of adding another, and the new vk is stored.
    EXPECT_EQ(nummernInDatei(), QStringList({"A", "C-neu", "E", "B", "d"}));
    EXPECT_DOUBLE_EQ(wert("vk", "d"), 9);
}

TEST_F(ArtikelTest, FehlschlagBeimSpeichernLaesstDieAlteTabelle) {
    schreibe({artikel("A"), artikel("B")});
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        // The trigger aborts any insert of BOOM, so each save below fails partway through its
        // writes.
        v.fuehreAus(
            u"CREATE TRIGGER stopp BEFORE INSERT ON artikel WHEN NEW.artikelnummer = 'BOOM' "
            u"BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END");
    }
    LadeArtikel(Artikelfilter(), 0);
    zustand().GeladeneArtikel[1].bezeichnung = "neu";
    zustand().GeladeneArtikel[3] = artikel("BOOM");
    EXPECT_THROW(SpeichereAlleArtikel(), datenbank::Fehler);
    // The failed full save leaves both old rows, and A keeps its old name, so none of its writes
    // stayed.
    EXPECT_EQ(nummernInDatei(), QStringList({"A", "B"}));
    EXPECT_THROW(SpeichereGeladeneArtikel(), datenbank::Fehler);
    EXPECT_EQ(nummernInDatei(), QStringList({"A", "B"}));
    LadeArtikelNachNummer("A");
    EXPECT_EQ(arbeit().bezeichnung, "Artikel A");
}

TEST_F(ArtikelTest, SpeichernOhneDateiLegtSieAn) {
    // A file gone while the program runs is reported and never made anew and empty; one never there is made.
    QFile::remove(datei(Dateien::Artikel));
    zustand().GeladeneArtikel[50000] = artikel("N");
    // The file this process had seen is now gone, so the save throws and does not make it anew.
    EXPECT_THROW(SpeichereAlleArtikel(), datenbank::Fehler);
    EXPECT_FALSE(QFile::exists(datei(Dateien::Artikel)));
    // After VergissDatenbank the file counts as never there, and the save creates it.
    VergissDatenbank(Dateien::Artikel);
    SpeichereAlleArtikel();
    EXPECT_EQ(nummernInDatei(), QStringList({"N"}));
}

TEST_F(ArtikelTest, EinzelneZeilenAendern) {
    ArtikelSatz m0 = artikel("M0"), m1 = artikel("M1"), m2 = artikel("O'M2");
    m1.infowert1 = 1, m2.infowert1 = 2;
    ArtikelSatz f3 = artikel("F3"), f3b = artikel("F3b"), f4 = artikel("F4"), doppelt = artikel("F3");
    f3.infowert2 = 3, f3b.infowert2 = 3, f4.infowert2 = 4, doppelt.infowert2 = 4;
    schreibe({m0, m1, m2, f3, f3b, f4, doppelt});

    // Each call flips infowert1 of that row: M0 goes from 0 to 1, M1 from 1 to 0, and O'M2 from 2
    // to 1. A missing number changes nothing.
    WechsleArtikelmarkierung("M0");
    WechsleArtikelmarkierung("M1");
    WechsleArtikelmarkierung("O'M2");
    WechsleArtikelmarkierung("fehlt");
    EXPECT_DOUBLE_EQ(wert("infowert1", "M0"), 1);
    EXPECT_DOUBLE_EQ(wert("infowert1", "M1"), 0);
    EXPECT_DOUBLE_EQ(wert("infowert1", "O'M2"), 1);

    // Only the lower rowid of the two F3 rows is set to 0; the second keeps its 4.
    UebernehmeFremdartikel("F3");  // the first of the two rows "F3" only
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        EXPECT_EQ(std::get<QString>(*v.einzelwert(
                      u"SELECT group_concat(infowert2) FROM "
                      u"(SELECT infowert2 FROM artikel WHERE artikelnummer = 'F3' ORDER BY rowid)")),
                  "0.0,4.0");
    }

    // Only F3b is removed, the one row whose infowert2 is still 3; the first F3 was set to 0
    // above.
    LoescheArtikelDerImportvorlage(3);
    EXPECT_EQ(nummernInDatei(), QStringList({"M0", "M1", "O'M2", "F3", "F4", "F3"}));

    // Of the two F3 rows the first is removed and the second stays. A missing number returns
    // false.
    EXPECT_TRUE(LoescheArtikel("F3"));
    EXPECT_TRUE(LoescheArtikel("O'M2"));
    EXPECT_FALSE(LoescheArtikel("fehlt"));
    EXPECT_EQ(nummernInDatei(), QStringList({"M0", "M1", "F4", "F3"}));
}

TEST_F(ArtikelTest, LoeschenOhneDateiLegtKeineAn) {
    QFile::remove(datei(Dateien::Artikel));
    // A file that went missing while the program runs makes both the delete and the marking throw,
    // and neither makes a new file.
    EXPECT_THROW(LoescheArtikel("A"), datenbank::Fehler) << "a file gone meanwhile is reported";
    EXPECT_THROW(WechsleArtikelmarkierung("A"), datenbank::Fehler);
    EXPECT_FALSE(QFile::exists(datei(Dateien::Artikel)));
    VergissDatenbank(Dateien::Artikel);
    // Once the file is forgotten, a delete returns false and still makes no file.
    EXPECT_FALSE(LoescheArtikel("A"));
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Artikel));
}

// Rows another program wrote with rowid 0 and a negative rowid are rows like any: a number they hold is
// taken, an edit of theirs changes them, and an extract of them is loaded whole and never written back.
TEST_F(ArtikelTest, ZeilenMitRowidNullUndNegativ) {
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        v.fuehreAus(u"INSERT INTO artikel (rowid, artikelnummer, bezeichnung) VALUES (0, 'A0', 'Null')");
        v.fuehreAus(u"INSERT INTO artikel (rowid, artikelnummer, bezeichnung) VALUES (-5, 'A5', 'Minus')");
    }
    // A0 at rowid 0 already holds the number, so a new article with it is refused.
    EXPECT_FALSE(SpeichereArtikel(artikel("A0", "Doppelt"), false)) << "the number is taken";
    // Renaming A5 onto A0 is refused for the same reason.
    EXPECT_FALSE(SpeichereBearbeitetenArtikel(artikel("A5", "Doppelt"), "A0"));
    EXPECT_TRUE(SpeichereBearbeitetenArtikel(artikel("A5", "Minus neu"), "A5"));
    Artikelladestand stand{artikel("A0", "Null"), artikel("A0", "Null")};
    // Given a load state, the edit of the rowid 0 row still updates that row.
    EXPECT_TRUE(SpeichereBearbeitetenArtikel(artikel("A0", "Null neu"), "A0", stand)) << "not deleted";
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        datenbank::Abfrage a =
            v.bereite(u"SELECT rowid, artikelnummer, bezeichnung FROM artikel ORDER BY rowid");
        QStringList zeilen;
        while (a.schritt()) zeilen << QStringLiteral("%1|%2|%3").arg(a.ganz(0)).arg(a.text(1), a.text(2));
        // Both rows keep their rowids -5 and 0 and carry the new names.
        EXPECT_EQ(zeilen, QStringList({"-5|A5|Minus neu", "0|A0|Null neu"}));
    }

    LadeArtikelauszug(Artikelfilter(), {"artikelnummer"});
    QStringList geladen = geladeneNummern();
    geladen.sort();
    ASSERT_EQ(geladen, QStringList({"A0", "A5"}));
    EXPECT_THROW(SpeichereGeladeneArtikel(), datenbank::Fehler) << "an extract is never written back";
    for (int i = 1; i <= 2; ++i) {
        // Each extract element is made whole from its row, including the rows at rowid 0 and -5.
        ASSERT_TRUE(LadeArtikelGanz(i));
        EXPECT_TRUE(std::as_const(zustand().GeladeneArtikel)[i].bezeichnung.endsWith(u" neu")) << i;
    }
}
