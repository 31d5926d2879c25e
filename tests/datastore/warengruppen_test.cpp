#include "datastore/warengruppen.h"
#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "support/fixture.h"

namespace {

class WarengruppenTest : public ZavevozTest {
  protected:
    void setze(int i, const char* kuerzel, const char* name, double mwst) {
        zustand().GeladeneWarengruppen[i] = {QString::fromUtf8(kuerzel), QString::fromUtf8(name), mwst};
    }
    QStringList namen() {
        QStringList r;
        const auto& g = std::as_const(zustand().GeladeneWarengruppen);
        for (int i = 1; i <= 501 && !g[i].bezeichnung.isEmpty(); ++i) r << g[i].bezeichnung;
        return r;
    }
    qint64 zeilen() {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        return std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM warengruppen"));
    }
};

}  // namespace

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
    setze(501, "N", "Nie gespeichert", 20);
    SpeichereWarengruppen();  // creates the file, which stores the groups once
    SpeichereWarengruppen();
    EXPECT_EQ(zeilen(), 4);
    LadeWarengruppen();
    EXPECT_EQ(namen(), QStringList({"anker", "Bolzen", "Letzte", "Zubehör"}));
    EXPECT_EQ(zustand().GeladeneWarengruppen[1].kuerzel, "A");
    EXPECT_DOUBLE_EQ(zustand().GeladeneWarengruppen[1].mwst, 10);
    EXPECT_TRUE(zustand().GeladeneWarengruppen[5].kuerzel.isEmpty());
}

TEST_F(WarengruppenTest, NeueDateiErhaeltDieGruppenImSpeicher) {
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
    setze(7, "alt", "alt", 1);
    LadeWarengruppen();
    EXPECT_EQ(namen(), QStringList({"b", "c"}));
    EXPECT_TRUE(zustand().GeladeneWarengruppen[7].bezeichnung.isEmpty());
}
