#include "datastore/plz.h"

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "support/fixture.h"

namespace {

class PlzTest : public ZavevozTest {
  protected:
    // A small postcode file keyed like the supplied one.
    void legePlzDateiAn(const QString& schluessel = QStringLiteral("9046")) {
        datenbank::Verbindung v(datei(Dateien::Plz), schluessel, datenbank::Zugriff::Neu);
        v.fuehreAus(u"CREATE TABLE plz (plz TEXT, ort TEXT, bundesland TEXT, land TEXT)");
        const char* zeilen[][4] = {
            {"1010", "Wien", "Wien", "AT"},           {"1100", "Wien", "Wien", "AT"},
            {"8010", "Graz", "Steiermark", "AT"},     {"5020", "Salzburg", "Salzburg", "AT"},
            {"4010", "Linz", "Oberösterreich", "AT"}, {"6100", "Seefeld in Tirol", "Tirol", "AT"},
            {"9999", "Ort_%", "Test", "AT"},          {"3100", "St. Pölten", "Niederösterreich", "AT"},
        };
        for (const auto& z : zeilen)
            v.fuehreAus(u"INSERT INTO plz VALUES (?, ?, ?, ?)", {z[0], z[1], z[2], z[3]});
        v.fuehreAus(u"INSERT INTO plz VALUES ('7000', NULL, NULL, NULL)");
    }
    QStringList treffer() {
        QStringList r;
        const auto& t = std::as_const(zustand().PlzTreffer);
        for (int i = 1; i <= zustand().AnzahlPlzTreffer; ++i) r << t[i].plz + u' ' + t[i].ort;
        return r;
    }
};

}  // namespace

TEST_F(PlzTest, SucheNachPostleitzahlOderOrt) {
    legePlzDateiAn();
    struct Fall {
        const char* plz;
        const char* ort;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"10",
         "",
         {"1010 Wien", "1100 Wien", "8010 Graz", "4010 Linz", "6100 Seefeld in Tirol", "3100 St. Pölten"}},
        {"1010", "graz", {"8010 Graz"}},  // with both terms only the town is searched
        {"", "PÖL", {"3100 St. Pölten"}},
        {"", "_", {"9999 Ort_%"}},
        {"%", "", {}},
        {"", "'", {}},
        {"", "xyz", {}},
    };
    for (const Fall& f : faelle) {
        SuchePLZ(QString::fromUtf8(f.plz), QString::fromUtf8(f.ort));
        EXPECT_EQ(treffer(), f.erwartet) << f.plz << "/" << f.ort;
        EXPECT_TRUE(std::as_const(zustand().PlzTreffer)[zustand().AnzahlPlzTreffer + 1].plz.isEmpty());
    }
    SuchePLZ("", "");
    EXPECT_EQ(zustand().AnzahlPlzTreffer, 9);
    const PlzSatz& ohneWerte = std::as_const(zustand().PlzTreffer)[9];
    EXPECT_EQ(ohneWerte, (PlzSatz{"7000", "", "", ""}));
    const PlzSatz& linz = std::as_const(zustand().PlzTreffer)[5];
    EXPECT_EQ(linz, (PlzSatz{"4010", "Linz", "Oberösterreich", "AT"}));
}

TEST_F(PlzTest, FehlendeDateiEndetDieSuche) {
    zustand().AnzahlPlzTreffer = 4;
    zustand().PlzTreffer[1] = PlzSatz{"1", "alt", "", ""};
    try {
        SuchePLZ("10", "");
        ADD_FAILURE() << "a missing plz.mdb must not look like a search without hits";
    } catch (const datenbank::Fehler& f) {
        EXPECT_EQ(f.art(), datenbank::Fehlerart::NichtVorhanden);
        EXPECT_TRUE(f.meldung().contains("plz.mdb"));
    }
    EXPECT_EQ(zustand().AnzahlPlzTreffer, 0);
    EXPECT_TRUE(std::as_const(zustand().PlzTreffer)[1].ort.isEmpty());
    EXPECT_FALSE(IstDatenbankVorhanden(Dateien::Plz));
}

TEST_F(PlzTest, SchluesselAusDerEinstellung) {
    legePlzDateiAn("anderer");
    EXPECT_THROW(SuchePLZ("", "Wien"), datenbank::Fehler);
    EXPECT_EQ(zustand().AnzahlPlzTreffer, 0);
    zustand().PlzSchluessel = "anderer";
    SuchePLZ("", "Wien");
    EXPECT_EQ(zustand().AnzahlPlzTreffer, 2);
}
