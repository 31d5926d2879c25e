/*
 * Exercises loading and saving the product groups held in the program state's GeladeneWarengruppen
 * against the warengruppen table of the article database. The fixture helpers write a group into a
 * slot, read names back from slot 1, and count rows through a fresh connection. The tests cover a
 * missing file, gaps and high slots, nameless rows, a concurrent save from another workstation
 * meeting the article import, and rows written by a foreign shell.
 */
#include "datastore/warengruppen.h"

#include <QFile>
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "datastore/datenbankdateien.h"
#include "support/arbeitsplatz.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"

namespace {

class WarengruppenTest : public ZavevozTest {
  protected:
    void setze(int i, const char* kuerzel, const char* name, double mwst) {
        zustand().GeladeneWarengruppen[i] = {QString::fromUtf8(kuerzel), QString::fromUtf8(name), mwst};
    }
    // Reads from slot 1 and stops at the first empty name, so a gap ends the list; after a load
    // the groups sit packed from slot 1, which is what the checks rely on.
    QStringList namen() {
        QStringList r;
        const auto& g = std::as_const(zustand().GeladeneWarengruppen);
        for (int i = 1; i < g.belegt() && !g[i].bezeichnung.isEmpty(); ++i) r << g[i].bezeichnung;
        return r;
    }
    qint64 zeilen() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        return std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM warengruppen"));
    }
};

}  // namespace

// With no article file yet, loading creates it and yields no groups.
TEST_F(WarengruppenTest, FehlendeDateiBeimStartGibtLeereListe) {
    LadeWarengruppen();
    EXPECT_TRUE(IstDatenbankVorhanden(Dateien::Artikel));
    EXPECT_TRUE(namen().isEmpty());
}

TEST_F(WarengruppenTest, GespeichertMitLueckeUndSortiertGeladen) {
    setze(1, "Z", "Zubehör", 20);
    setze(3, "A", "anker", 10);
    setze(4, "B", "Bolzen", 20);
    setze(500, "L", "Letzte", 20);
    setze(551, "N", "Nach dem Fünfhundertsten", 20);  // beyond the original's 500: kept all the same
    SpeichereWarengruppen();                          // creates the file, which stores the groups once
    // A second save over the file the first one created must not add rows again: five groups give
    // five rows, not ten.
    SpeichereWarengruppen();
    EXPECT_EQ(zeilen(), 5);
    LadeWarengruppen();
    // Loading packs the groups from slot 1 and orders them by name ignoring case, so 'anker' comes
    // before 'Bolzen' and slot 1 then holds code A with rate 10; slot 6 stays empty.
    EXPECT_EQ(namen(), QStringList({"anker", "Bolzen", "Letzte", "Nach dem Fünfhundertsten", "Zubehör"}));
    EXPECT_EQ(zustand().GeladeneWarengruppen[1].kuerzel, "A");
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().GeladeneWarengruppen[1].mwst), 10);
    EXPECT_TRUE(zustand().GeladeneWarengruppen[6].kuerzel.isEmpty());
}

TEST_F(WarengruppenTest, NeueDateiErhaeltDieGruppenImSpeicher) {
    // Loading into a new file writes this in-memory group, giving one row.
    setze(1, "X", "Xylophone", 20);
    LadeWarengruppen();
    EXPECT_EQ(namen(), QStringList({"Xylophone"}));
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(WarengruppenTest, ZeileOhneNamenWirdUeberschrieben) {
    ErstelleArtikelDatenbank();
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        v.fuehreAus(u"INSERT INTO warengruppen VALUES ('L', '', 0), ('B', 'b', 10), ('C', 'c', 20)");
    }
    // The row 'L' has an empty name and is not loaded, and the load replaces the whole list, so
    // the group only in memory at slot 7 is gone.
    setze(7, "alt", "alt", 1);
    LadeWarengruppen();
    EXPECT_EQ(namen(), QStringList({"b", "c"}));
    EXPECT_TRUE(zustand().GeladeneWarengruppen[7].bezeichnung.isEmpty());
}

// The article import adds its groups to the table as stored now: groups stored meanwhile stay, and a group
// added elsewhere under a code the import adds too keeps its stored row. The product-group window's save is
// refused instead (nothing written).
TEST_F(WarengruppenTest, ImportFuegtGruppenZumGespeichertenHinzu) {
    setze(1, "WZ", "Werkzeug", 20);
    SpeichereWarengruppen();
    LadeWarengruppen();
    AndererArbeitsplatz([this] {
        LadeWarengruppen();
        setze(2, "BOHR", "Bohrer", 10);
        setze(3, "GART", "Garten", 20);
        SpeichereWarengruppen();
    });
    Warengruppenliste gruppen = zustand().GeladeneWarengruppen;
    gruppen[2] = {QStringLiteral("BOHR"), QStringLiteral("FREMD Bohrer"), 20};
    gruppen[3] = {QStringLiteral("SCHR"), QStringLiteral("FREMD Schrauben"), 20};
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    {
        datenbank::Transaktion t(v);
        // With the last argument true the write meets the groups stored meanwhile and throws
        // Abgleichkonflikt; nothing is confirmed, and WZ, BOHR and GART stay as the three rows.
        EXPECT_THROW(SchreibeWarengruppen(v, u"main", gruppen, true), Abgleichkonflikt);
    }
    EXPECT_EQ(zeilen(), 3);
    {
        datenbank::Transaktion t(v);
        // With the last argument false only codes not yet stored are added: SCHR is written, while
        // BOHR keeps its stored name 'Bohrer'.
        SchreibeWarengruppen(v, u"main", gruppen, false);
        t.bestaetige();
    }
    UebernimmWarengruppen(gruppen);
    const Schalenergebnis e = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Artikel), QString(),
        "SELECT group_concat(kuerzel || '=' || bezeichnung, ' ') FROM (SELECT * FROM warengruppen ORDER BY "
        "kuerzel);");
    EXPECT_EQ(e.ausgabe.trimmed(), "BOHR=Bohrer GART=Garten SCHR=FREMD Schrauben WZ=Werkzeug");
}

// Groups another program wrote with the stock shell: a rate stored as text is read as a typed number, a
// save with nothing changed leaves the file byte for byte, and a changed group writes only its own row.
TEST_F(WarengruppenTest, FremdeZeilenUnveraendertNichtGeschrieben) {
    ErstelleArtikelDatenbank();
    const auto schale = [](const char* sql) {
        const Schalenergebnis e =
            FuehreSqlcipherAus(Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    };
    // The column turns '13' into the real 13.0 on insert, while '10,5' stays text.
    schale(
        "INSERT INTO warengruppen VALUES ('A', 'Alpha', '10,5'), ('B', 'Beta', 20.0), ('C', 'Gamma', "
        "'13');");
    const auto inhalt = [] {
        QFile f(Datenbankpfad(Dateien::Artikel));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray vorher = inhalt();
    LadeWarengruppen();
    // Loading reads the comma in '10,5' as a decimal separator, giving 10.5.
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().GeladeneWarengruppen[1].mwst), 10.5);
    EXPECT_DOUBLE_EQ(ZahlVon(zustand().GeladeneWarengruppen[3].mwst), 13);
    SpeichereWarengruppen();
    EXPECT_TRUE(inhalt() == vorher) << "an unchanged save wrote to the file";

    zustand().GeladeneWarengruppen[2].bezeichnung = QStringLiteral("Beta neu");
    SpeichereWarengruppen();
    // Only row 2 was rewritten: row 1 still holds the text '10,5', so unchanged rows keep their
    // stored values and types.
    EXPECT_EQ(
        schale("SELECT rowid, kuerzel, bezeichnung, mwst, typeof(mwst) FROM warengruppen ORDER BY rowid;"),
        QStringLiteral("1|A|Alpha|10,5|text\n2|B|Beta neu|20.0|real\n3|C|Gamma|13.0|real"));
}
