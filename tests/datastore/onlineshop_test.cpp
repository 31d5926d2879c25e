#include "datastore/onlineshop.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

#include "core/datensaetze.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "support/fixture.h"

namespace {

class OnlineshopTest : public ZavevozTest {
  protected:
    void TearDown() override {
        onlineshopexport::setzeHaken({});
        ZavevozTest::TearDown();
    }

    static ArtikelSatz artikel(const QString& nummer) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = QStringLiteral("Bohrer ") + nummer;
        a.zusatztext = QStringLiteral("<b>HSS</b>");
        a.herstellerbezeichnung = QStringLiteral("H-1");
        a.vk = 19.9;
        a.vk1 = 18;
        a.hek = 15;
        a.ghek = 14;
        a.sek = 13;
        a.ek = 7.5;
        a.warengruppe = QStringLiteral("WZ");
        a.steuersatz = 20;
        a.einheit = QStringLiteral("Stk");
        a.gewicht = 0.25;
        a.lagerartikel = 1;
        a.bestand = 12;
        a.mindestbestand = 2;
        a.webbestand = 10;
        a.webtext = QStringLiteral("Für Metall");
        a.webwert = 3;
        a.aktiv = 1;
        a.web = 1;
        a.lieferant = QStringLiteral("L1");
        a.lieferantartikelnummer = QStringLiteral("LA-9");
        a.ean = QStringLiteral("9001234567890");
        a.stueckliste = QStringLiteral("A;B");
        a.infotext2 = QStringLiteral("Info");
        a.garantiemonate = 24;
        return a;
    }

    static void setzeArtikel(const std::vector<ArtikelSatz>& liste) {
        zustand().GeladeneArtikel.leeren();
        for (std::size_t i = 0; i < liste.size(); ++i) zustand().GeladeneArtikel[int(i) + 1] = liste[i];
        zustand().AnzahlArtikel = int(liste.size());
    }

    static void setzeGruppe(int i, const char* kuerzel, const char* name) {
        zustand().GeladeneWarengruppen[i] = {QString::fromUtf8(kuerzel), QString::fromUtf8(name), 20};
    }

    static QStringList spalte(const QString& sql) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Onlineshop);
        datenbank::Abfrage a = v.bereite(sql);
        QStringList r;
        while (a.schritt()) r << (a.istNull(0) ? QStringLiteral("NULL") : a.text(0));
        return r;
    }
};

TEST_F(OnlineshopTest, ArtikelUndGruppenWerdenExportiert) {
    ArtikelSatz a = artikel(QStringLiteral("B-1"));
    a.bild1 = QStringLiteral("bohrer.jpg");
    ArtikelSatz b = artikel(QStringLiteral("B-2"));
    b.bild3 = QStringLiteral("seite.png");
    setzeArtikel({a, ArtikelSatz{}, b, artikel(QStringLiteral("nicht geladen"))});
    zustand().AnzahlArtikel = 3;
    setzeGruppe(1, "WZ", "Werkzeug");
    setzeGruppe(2, "VS", "Versteckt*");
    setzeGruppe(3, "F1", "FREMD Importe");
    setzeGruppe(4, "F2", "fremdware");
    setzeGruppe(6, "AS", "Mit * innen");  // after a gap: the walk goes on
    setzeGruppe(7, "FR", "FREM");
    setzeGruppe(551, "G551", "Jenseits von 500");  // every group of memory
    ExportiereOnlineshopDatenbank();

    EXPECT_EQ(spalte(QStringLiteral("SELECT artikelnummer FROM artikel ORDER BY rowid")),
              QStringList({"B-1", "B-2"}));
    EXPECT_EQ(
        spalte(QStringLiteral("SELECT bild1 || '|' || bild2 || '|' || bild3 || '|' || bild4 FROM artikel "
                              "ORDER BY rowid")),
        QStringList({"bohrer.jpg|leer.gif|leer.gif|leer.gif", "leer.gif|leer.gif|seite.png|leer.gif"}));
    EXPECT_EQ(spalte(QStringLiteral("SELECT bezeichnung FROM warengruppen ORDER BY rowid")),
              QStringList({"Werkzeug", "fremdware", "Mit * innen", "FREM", "Jenseits von 500"}));
    EXPECT_EQ(spalte(QStringLiteral("SELECT count(*) FROM warengruppen WHERE mwst IS NULL")),
              QStringList({"5"}));
    // The articles in memory are not changed.
    EXPECT_TRUE(std::as_const(zustand().GeladeneArtikel)[1].bild2.isEmpty());

    // Written columns carry the values; the other 25 stay NULL.
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Onlineshop);
    datenbank::Abfrage zeile = v.bereite(u"SELECT * FROM artikel WHERE artikelnummer = 'B-1'");
    ASSERT_TRUE(zeile.schritt());
    int nullen = 0;
    for (int i = 0; i < zeile.spaltenanzahl(); ++i) nullen += zeile.istNull(i) ? 1 : 0;
    EXPECT_EQ(nullen, 25);
    for (const char* leer : {"vk1", "ek", "einheit", "lieferant", "stueckliste", "letzteaenderung"})
        EXPECT_TRUE(zeile.istNull(QString::fromLatin1(leer))) << leer;
    EXPECT_EQ(zeile.text(u"webtext"), "Für Metall");
    EXPECT_EQ(zeile.zahl(u"vk"), 19.9);
    EXPECT_EQ(zeile.zahl(u"gewicht"), 0.25);
    EXPECT_EQ(zeile.ganz(u"garantiemonate"), 24);
    EXPECT_EQ(zeile.text(u"ean"), "9001234567890");
}

TEST_F(OnlineshopTest, NeuerExportErsetztDenAlten) {
    setzeArtikel({artikel(QStringLiteral("ALT"))});
    setzeGruppe(1, "A", "Alte Gruppe");
    ExportiereOnlineshopDatenbank();  // no file before
    setzeArtikel({});
    zustand().GeladeneWarengruppen.leeren();
    setzeGruppe(1, "N", "Neue Gruppe");
    ExportiereOnlineshopDatenbank();
    EXPECT_EQ(spalte(QStringLiteral("SELECT count(*) FROM artikel")), QStringList({"0"}));
    EXPECT_EQ(spalte(QStringLiteral("SELECT bezeichnung FROM warengruppen")), QStringList({"Neue Gruppe"}));
    EXPECT_EQ(QDir(datenordner()).entryList(QDir::Files),
              QStringList({"onlineshop.mdb", Programmdateiname()}));
}

TEST_F(OnlineshopTest, FehlerBehaeltDieVorigeDatei) {
    setzeArtikel({artikel(QStringLiteral("A-1")), artikel(QStringLiteral("A-2"))});
    setzeGruppe(1, "A", "Gruppe");
    ExportiereOnlineshopDatenbank();

    setzeArtikel({artikel(QStringLiteral("NEU"))});
    onlineshopexport::setzeHaken([] { throw std::runtime_error("Platte voll"); });
    EXPECT_THROW(ExportiereOnlineshopDatenbank(), std::runtime_error);
    EXPECT_EQ(spalte(QStringLiteral("SELECT artikelnummer FROM artikel ORDER BY rowid")),
              QStringList({"A-1", "A-2"}));
    EXPECT_EQ(spalte(QStringLiteral("SELECT bezeichnung FROM warengruppen")), QStringList({"Gruppe"}));
    EXPECT_EQ(QDir(datenordner()).entryList(QDir::Files),
              QStringList({"onlineshop.mdb", Programmdateiname()}));
}

}  // namespace
