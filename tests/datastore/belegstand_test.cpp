// A documents file made before the display mode and the payment terms were kept with each document: its first
// opening adds the columns, old rows (and rows a program that does not know them writes later) read as "not
// known" (-1), and the file still opens and takes rows in the stock SQLCipher shell.
#include "core/programmzustand.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/schema.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"

namespace belegstand {

class AlteBelegdatei : public ZavevozTest {
  protected:
    static Schalenergebnis schale(const QString& sql) {
        return FuehreSqlcipherAus(Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
                                  sql);
    }
};

}  // namespace belegstand

using belegstand::AlteBelegdatei;

TEST_F(AlteBelegdatei, ErhaeltDieSpalteDerAnzeigeartBeimErstenOeffnen) {
    // The tables as they were made before, written by the stock shell.
    Tabelle alt = *Katalogdatei(Dateien::Zavevoz).tabelle(u"zavevoz");
    for (const char* spalte : {"nettotage", "skontotage", "skonto", "bruttoanzeige"}) {
        ASSERT_EQ(alt.spalten.back().name, QLatin1String(spalte));
        alt.spalten.pop_back();
    }
    const Schalenergebnis erstellt = schale(
        ErstellungsSql(alt) + ErstellungsSql(*Katalogdatei(Dateien::Zavevoz).tabelle(u"artikel")) +
        QStringLiteral("INSERT INTO zavevoz (auftragsnummer, art, steuerbar, bruttobetrag, nettobetrag) "
                       "VALUES ('ALT-1', 1, 1, 3.63, 3.02);"));
    ASSERT_TRUE(erstellt.ok()) << erstellt.fehler.toStdString();

    LadeAuftraege(Belegfilter(), QStringLiteral("ALT-1"));
    ZavevozSatz b = std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    EXPECT_EQ(b.auftragsnummer, "ALT-1");
    EXPECT_EQ(b.bruttoanzeige, -1);
    EXPECT_EQ(ZahlVon(b.skonto), -1);

    // The program writes the columns; another that does not know them leaves the default.
    b.auftragsnummer = QStringLiteral("NEU-1");
    b.bruttoanzeige = 1;
    b.skonto = 2.5;
    b.skontotage = 10;
    b.nettotage = 30;
    zustand().GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = b;
    zustand().Positionen.leeren();
    SpeichereZavevoz(QStringLiteral("NEU-1"));
    ASSERT_TRUE(
        schale(QStringLiteral("INSERT INTO zavevoz (auftragsnummer, art) VALUES ('FREMD-1', 1);")).ok());
    const Schalenergebnis gelesen = schale(
        QStringLiteral("SELECT group_concat(auftragsnummer || '=' || bruttoanzeige || ',' || "
                       "printf('%g', skonto) || ',' || ifnull(skontotage, '') || ',' || ifnull(nettotage, "
                       "''), ';') FROM (SELECT * FROM zavevoz ORDER BY rowid);"));
    ASSERT_TRUE(gelesen.ok()) << gelesen.fehler.toStdString();
    EXPECT_EQ(gelesen.ausgabe.trimmed(), "ALT-1=-1,-1,,;NEU-1=1,2.5,10,30;FREMD-1=-1,-1,,");
}
