/*
 * Tests the stock value window: articles are stored in a fresh data folder, the window is loaded
 * with Form_Load, and its list "ListView1" is read back row by row as "number|value", with bold
 * cells marked. The tests cover group heads, subtotals and the total, layout at several fonts,
 * printing through a replaced ListeDrucken, employee mode, sort order against the database's,
 * stock or prices that are not numbers, and rounding to the cent. SetUp adds two product groups,
 * and TearDown unloads both windows the tests open before the base fixture tears down.
 */
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "core/aufzaehlungen.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "lagerlistenfixture.h"
#include "platform/deutschertext.h"
#include "stock/lagerbestand.h"
#include "stock/lagerwert.h"
#include "stock/zavevoz_inventur.h"
#include "stock/zavevoz_lagerwert.h"
#include "support/sichtpruefung.h"

namespace {

class Lagerwertfenster : public LagerlistenTest {
  protected:
    void SetUp() override {
        LagerlistenTest::SetUp();
        auto& g = zustand().GeladeneWarengruppen;
        // The expected rows rely on codes A and B being named Anschluss and Befestigung; some
        // tests add a third group under key 3.
        g[1] = {QStringLiteral("B"), QStringLiteral("Befestigung"), 20};
        g[2] = {QStringLiteral("A"), QStringLiteral("Anschluss"), 20};
    }
    void TearDown() override {
        Zavevoz_Lagerwert::entlade();
        Zavevoz_Inventur::entlade();
        LagerlistenTest::TearDown();
    }
    static ArtikelSatz artikel(const QString& nummer, const QString& gruppe, const QString& bezeichnung,
                               double bestand, double ek) {
        // A stock article with minimum stock 0 and no supplier; only the group code is set on top.
        ArtikelSatz a = lagerartikel(nummer, bezeichnung, bestand, 0, ek);
        a.warengruppe = gruppe;
        return a;
    }
    static Listenfeld* liste() {
        return Zavevoz_Lagerwert::instanz()->findChild<Listenfeld*>(QStringLiteral("ListView1"));
    }
    // Each row as "Artikelnummer|Lagerwert", bold cells marked with "*".
    static QStringList zeilen() {
        QStringList z;
        const Listeninhalt* inhalt = liste()->inhalt();
        // The value is the last column, and column 1 holds the article number, or the group name
        // in a head row. Deriving the index from the column count keeps this working when the
        // column count changes.
        const int wert = int(inhalt->spalten().size()) - 1;
        for (int i = 0; i < inhalt->zeilen(); ++i) {
            auto zelle = [&](int s) {
                const Listenzelle c = inhalt->zelle(i, s);
                // For example, a bold group head with an empty value cell reads "Anschluss*|".
                return c.fett ? c.text + u'*' : c.text;
            };
            z << zelle(1) + u'|' + zelle(wert);
        }
        return z;
    }
};

}  // namespace

TEST_F(Lagerwertfenster, GruppenMitZwischensummenUndGesamtwert) {
    speichere(artikel("A-2", "A", "Zange", 1, 5.5));
    speichere(artikel("A-1", "A", "Adapter", 2, 5));
    speichere(artikel("B-1", "b", "Beilagscheibe", 4, 0.5));  // the code in other letter case
    speichere(artikel("O-1", "", "Ohne Gruppe", -2, 3));
    speichere(artikel("Z-1", "ZZ", "Unbekannt", 1000, 1.2345));
    // F-1 (infowert2 4) and D-1 (not a stock article) are stored but appear in no expected row, so
    // both are left out.
    ArtikelSatz fremd = artikel("F-1", "A", "Fremd", 100, 100);
    fremd.infowert2 = 4;
    speichere(fremd);
    ArtikelSatz dienst = artikel("D-1", "A", "Dienst", 100, 100);
    dienst.lagerartikel = 0;
    speichere(dienst);

    auto* f = Zavevoz_Lagerwert::instanz();
    f->Form_Load();
    EXPECT_EQ(f->windowTitle(), "Lagerwerte (EK*Lagerstand)");
    // Articles without a code first; groups by code, then by name; a code no group has gets no name.
    EXPECT_EQ(zeilen(), QStringList({"*|", "O-1|-6,00", "|-6,00*", "Anschluss*|", "A-1|10,00", "A-2|5,50",
                                     "|15,50*", "Befestigung*|", "B-1|2,00", "|2,00*", "*|", "Z-1|1.234,50",
                                     "|1.234,50*", "Lagerwert aller Artikel*|1.246,00*"}));
    // The sum over the window's rows, (−2×3) + (2×5 + 1×5,5) + 4×0,5 + 1000×1,2345 = −6 + 15,50 +
    // 2 + 1.234,50 = 1.246, matches the last row; a negative stock counts against the total.
    EXPECT_NEAR(Lagerwertsumme(f->zeilen()), 1246.0, 1e-9);
    // Rows 0 to 3 are the empty-code head, O-1, its subtotal and the Anschluss head, so row 4 is
    // A-1. Its ID shows 2, and A-1 was the second article stored.
    const int a1 = 4;
    EXPECT_EQ(liste()->text(a1, QStringLiteral("ID")), "2");
    EXPECT_EQ(liste()->text(a1, QStringLiteral("Bezeichnung")), "Adapter");
    EXPECT_EQ(liste()->text(a1, QStringLiteral("Bestand")), "2");
    EXPECT_EQ(liste()->text(a1, QStringLiteral("WG")), "A");
    EXPECT_EQ(liste()->text(a1, QStringLiteral("EK")), "5,00");
    // Row 11 is Z-1: its price shows as 1,23, yet its value 1.234,50 was computed from the
    // unrounded 1,2345.
    EXPECT_EQ(liste()->text(11, QStringLiteral("EK")), "1,23");
}

TEST_F(Lagerwertfenster, AlleTexteSindGanzZuSehen) {
    // Font and size are fixed so the width measurements do not depend on the system's default
    // font.
    zustand().ListenSchriftart = "DejaVu Sans";
    zustand().ListenSchriftgroesse = 9;
    auto& g = zustand().GeladeneWarengruppen;
    g[3] = {QStringLiteral("EW"), QStringLiteral("Elektrowerkzeug"), 20};
    speichere(artikel("BOSCH-GSR18V-55", "EW", "Akku-Bohrschrauber 18 V, 2 Akkus", 12, 189.9));
    speichere(artikel("MAKITA-DHP485Z", "EW", "Akku-Schlagbohrschrauber 18 V ohne Akku", 1250, 899.99));
    speichere(artikel("A-1", "A", "Adapter", 2, 5));
    speichere(artikel("B-1", "B", "Beilagscheibe M8 verzinkt", 40000, 0.05));
    auto* f = Zavevoz_Lagerwert::instanz();
    f->Form_Load();
    f->show();
    QApplication::processEvents();
    // 12×189,9 + 1250×899,99 + 2×5 + 40000×0,05 = 2.278,80 + 1.124.987,50 + 10 + 2.000 =
    // 1.129.276,30. An ASSERT stops here before the layout checks when the data did not load as
    // expected.
    ASSERT_EQ(zeilen().back().toStdString(), "Lagerwert aller Artikel*|1.129.276,30*");
    // Each list of findings is joined into one string, so a failure prints every entry; an empty
    // string means there are none.
    EXPECT_EQ(AbgeschnitteneZellen(*liste()).join(u'\n').toStdString(), "");
    EXPECT_LE(liste()->header()->length(), liste()->viewport()->width()) << "no sideways scrolling";
    EXPECT_EQ(AbgeschnitteneSteuerelemente(*f).join(u'\n').toStdString(), "");

    // In employee mode as well.
    Zavevoz_Lagerwert::entlade();
    zustand().Mitarbeitermodus = Wahr;
    f = Zavevoz_Lagerwert::instanz();
    f->Form_Load();
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(AbgeschnitteneZellen(*liste()).join(u'\n').toStdString(), "");
    EXPECT_EQ(AbgeschnitteneSteuerelemente(*f).join(u'\n').toStdString(), "");
}

// At list font 12, or with a product group's name of 52 letters, the purchase price, the stock value and the
// total's caption stay whole in view; the article name gives way, a group name too long for the room ends in
// "…".
TEST_F(Lagerwertfenster, EinkaufspreisWertUndGesamtImBlick) {
    zustand().ListenSchriftart = "DejaVu Sans";
    auto& g = zustand().GeladeneWarengruppen;
    const QString langeGruppe = QStringLiteral("Elektrowerkzeuge, Akkugeräte und Zubehör für Gewerbe");
    ASSERT_EQ(langeGruppe.size(), 52);
    g[3] = {QStringLiteral("EW"), langeGruppe, 20};
    speichere(artikel("MAKITA-DHP485Z", "EW", "Akku-Schlagbohrschrauber 18 V ohne Akku", 1250, 899.99));
    speichere(artikel("BOSCH-GSR18V-55", "EW", "Akku-Bohrschrauber 18 V, 2 Akkus", 12, 189.9));
    speichere(artikel("B-1", "B", "Beilagscheibe M8 verzinkt", 40000, 0.05));
    // Two passes, at 9 and 12 points. Each pass unloads the window at its end, so the next pass
    // builds a new one at the new size.
    for (int punkte : {9, 12}) {
        zustand().ListenSchriftgroesse = qint16(punkte);
        auto* f = Zavevoz_Lagerwert::instanz();
        f->Form_Load();
        f->show();
        QApplication::processEvents();
        SCOPED_TRACE(punkte);
        EXPECT_LE(f->width(), 1024);
        EXPECT_LE(f->height(), 720);
        // The same articles as before without A-1: 1.129.276,30 − 10 = 1.129.266,30.
        ASSERT_EQ(zeilen().back().toStdString(), "Lagerwert aller Artikel*|1.129.266,30*");
        EXPECT_LE(liste()->header()->length(), liste()->viewport()->width());
        QStringList fehler;
        for (const QString& z : AbgeschnitteneZellen(*liste()))
            if (!z.contains(u"\"Bezeichnung\":") && !z.contains(langeGruppe)) fehler << z;
        EXPECT_EQ(fehler.join(u'\n').toStdString(), "");
        // Groups B and EW give rows B head, B-1, subtotal, then EW's head at row 3. Its cell still
        // holds the whole name, and the tooltip carries it too.
        ASSERT_EQ(liste()->text(3, 1), langeGruppe);
        EXPECT_EQ(liste()->model()->data(liste()->model()->index(3, 1), Qt::ToolTipRole).toString(),
                  langeGruppe);
        Zavevoz_Lagerwert::entlade();
    }
}

// A picture of the window at list font 12 with a long group name, for looking at the layout (not a check):
//   build/test_stock --gtest_also_run_disabled_tests --gtest_filter='*BildDesLagerwerts*'
// writes lagerwert.png into the temporary folder.
TEST_F(Lagerwertfenster, DISABLED_BildDesLagerwerts) {
    zustand().ListenSchriftart = "DejaVu Sans";
    zustand().ListenSchriftgroesse = 12;
    zustand().GeladeneWarengruppen[3] = {
        QStringLiteral("EW"), QStringLiteral("Elektrowerkzeuge, Akkugeräte und Zubehör für Gewerbe"), 20};
    speichere(artikel("MAKITA-DHP485Z", "EW", "Akku-Schlagbohrschrauber 18 V ohne Akku", 1250, 899.99));
    speichere(artikel("BOSCH-GSR18V-55", "EW", "Akku-Bohrschrauber 18 V, 2 Akkus", 12, 189.9));
    speichere(artikel("HILTI-TE30-A36", "EW", "Akku-Kombihammer 36 V inkl. Ladegerät", 4, 1249));
    speichere(artikel("B-1", "B", "Beilagscheibe M8 verzinkt", 40000, 0.05));
    speichere(artikel("B-2", "B", "Sechskantschraube M8 x 40 DIN 933 A2", 12500, 0.12));
    speichere(artikel("A-7", "A", "Anschlussklemme 5-polig", 800, 1.35));
    auto* f = Zavevoz_Lagerwert::instanz();
    f->Form_Load();
    f->show();
    QApplication::processEvents();
    // Nothing is checked except that grab() rendered the window and the PNG could be written.
    EXPECT_TRUE(f->grab().save(QDir::temp().filePath(QStringLiteral("lagerwert.png"))));
}

TEST_F(Lagerwertfenster, OhneLagerartikelNurLeererKopfUndNull) {
    auto* f = Zavevoz_Lagerwert::instanz();
    f->Form_Load();  // no article file yet
    // Even with no articles there is one head row and a total of 0,00.
    EXPECT_EQ(zeilen(), QStringList({"*|", "Lagerwert aller Artikel*|0,00*"}));
}

TEST_F(Lagerwertfenster, DruckTraegtTitelUndAlleZeilen) {
    speichere(artikel("A-1", "A", "Adapter", 2, 5));
    Listentabelle gedruckt;
    QString titel;
    // The replacement keeps the table and title it is handed and reports success, so the test can
    // inspect them without any printing.
    OeffnerErsatz ersatz(ListeDrucken(), [&](const Listentabelle& l, const QString& t, bool, const QString&) {
        gedruckt = l;
        titel = t;
        return true;
    });
    auto* f = Zavevoz_Lagerwert::instanz();
    f->Form_Load();
    f->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    // The print title differs from the window title checked above ("EK * Lagerbestand" against
    // "EK*Lagerstand").
    EXPECT_EQ(titel, "Lagerwerte (EK * Lagerbestand)");
    // Four printed rows: the group head, the article, the subtotal and the total. An article row
    // has seven cells: ID, number, name, stock, group, price and value.
    ASSERT_EQ(gedruckt.zeilen.size(), 4u);
    EXPECT_EQ(gedruckt.zeilen[0].at(1), "Anschluss");
    EXPECT_EQ(gedruckt.zeilen[1], QStringList({"1", "A-1", "Adapter", "2", "A", "5,00", "10,00"}));
    EXPECT_EQ(gedruckt.zeilen[2].at(6), "10,00");
    EXPECT_EQ(gedruckt.zeilen[3].at(1), "Lagerwert aller Artikel");
}

TEST_F(Lagerwertfenster, MitarbeitermodusZeigtWederEinkaufspreisNochWerte) {
    zustand().Mitarbeitermodus = Wahr;
    speichere(artikel("A-1", "A", "Adapter", 2, 5));
    Listentabelle gedruckt;
    OeffnerErsatz ersatz(ListeDrucken(), [&](const Listentabelle& l, const QString&, bool, const QString&) {
        gedruckt = l;
        return true;
    });
    auto* f = Zavevoz_Lagerwert::instanz();
    f->Form_Load();
    f->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    // Employee mode prints five columns and no subtotal or total rows. No cell may hold a comma,
    // so no price or value with decimals appears.
    ASSERT_EQ(gedruckt.spalten.size(), 5u);
    EXPECT_EQ(gedruckt.zeilen.size(), 2u);  // the head and the article
    for (const QStringList& z : gedruckt.zeilen)
        for (const QString& zelle : z) EXPECT_FALSE(zelle.contains(u',')) << zelle.toStdString();
    EXPECT_FALSE(f->findChild<QLabel*>(QStringLiteral("LabelHinweis"))->text().isEmpty());
}

TEST_F(Lagerwertfenster, InventuranleitungNenntDieVierSchritte) {
    // The guide text is read from the first QTextEdit of the inventory window; TearDown unloads
    // that window as well.
    const QString text = Zavevoz_Inventur::instanz()->findChild<QTextEdit*>()->toPlainText();
    for (const char* schritt :
         {"Anleitung zur Durchführung einer Inventur", "1. Artikel auswählen",
          "2. Nicht benötigte Spalten ausblenden", "3. Inventurliste drucken und Inventur durchführen",
          "4. Lagerstände korrigieren",
          "Um Inventurdifferenzen zu korrigieren, haben Sie drei Möglichkeiten:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(schritt))) << schritt;
}

TEST_F(Lagerwertfenster, OrdnungWieDieSortierungDerDatenbank) {
    // Thirty names with umlauts, ß, case and spelling variants, an empty name, digits and
    // punctuation, crossed with seven codes that include empty, case variants and an umlaut.
    const char* namen[] = {"Äpfel",  "apfel",  "Apfel 2", "Straße", "Strasse", "strasse", "Zange", "zange",
                           "Öl",     "Ol",     "ol",      "Müller", "Muller",  "Mueller", "ß",     "",
                           "a",      "A",      "Ab",      "äb",     "Éclair",  "eclair",  "10 mm", "9 mm",
                           "x-Wert", "x Wert", "xWert",   "Ärger",  "Arger",   "ärger"};
    const char* codes[] = {"", "b", "B", "A", "Ä", "ZZ", "a"};
    std::vector<ArtikelSatz> alle;
    // 7 × 30 = 210 articles, numbered N1 to N210 in order, since each takes the list's size before
    // it is pushed.
    for (const char* code : codes)
        for (const char* name : namen)
            alle.push_back(artikel(QStringLiteral("N%1").arg(alle.size() + 1), QString::fromUtf8(code),
                                   QString::fromUtf8(name), 1, 1));
    testdaten::speichereArtikel(alle);
    Artikelfilter sql;
    // The expected order is the database's own sort by group then name, over the same selection
    // the window uses: infowert2 0 and lagerartikel 1.
    sql.gleich(u"infowert2", 0).gleich(u"lagerartikel", 1).sortiere(u"warengruppe").sortiere(u"bezeichnung");
    const std::vector<Lagerartikel> erwartet = LadeLagerartikel(sql);
    const std::vector<Lagerartikel> sortiert = LadeLagerwertartikel();
    ASSERT_EQ(sortiert.size(), erwartet.size());
    for (std::size_t i = 0; i < sortiert.size(); ++i) {
        // Entries are compared with deutschertext::vergleiche rather than for equality, so entries
        // that the comparison treats as equal may stand in either order.
        EXPECT_EQ(deutschertext::vergleiche(sortiert[i].warengruppe, erwartet[i].warengruppe), 0) << i;
        EXPECT_EQ(deutschertext::vergleiche(sortiert[i].bezeichnung, erwartet[i].bezeichnung), 0)
            << i << ' ' << sortiert[i].bezeichnung.toStdString() << " / "
            << erwartet[i].bezeichnung.toStdString();
    }
}

TEST_F(Lagerwertfenster, BestandOderEinkaufspreisOhneZahlWirdGezeigtUndNichtGezaehlt) {
    // Another program stored the stock "viele" and a purchase price "siehe Beleg": the rows show what is
    // stored, no value; the sums hold the others. The stock list shows them too, without a proposal.
    speichere(artikel("A-1", "A", "Adapter", 2, 5));
    speichere(artikel("A-2", "A", "Zange", 1, 5.5));
    speichere(artikel("A-3", "A", "Kabel", 3, 2));
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    // The texts are written straight into the columns, past SpeichereArtikel, as another program
    // might have stored them.
    v.fuehreAus(u"UPDATE artikel SET bestand = 'viele' WHERE artikelnummer = 'A-2'");
    v.fuehreAus(u"UPDATE artikel SET ek = 'siehe Beleg' WHERE artikelnummer = 'A-3'");
    auto* f = Zavevoz_Lagerwert::instanz();
    f->Form_Load();
    // A-1, A-3 and A-2 follow the name order Adapter, Kabel, Zange. The subtotal and total hold
    // only A-1's 2×5 = 10,00.
    EXPECT_EQ(zeilen(), QStringList({"Anschluss*|", "A-1|10,00", "A-3|", "A-2|", "|10,00*",
                                     "Lagerwert aller Artikel*|10,00*"}));
    EXPECT_EQ(liste()->text(2, QStringLiteral("EK")), "siehe Beleg");
    EXPECT_EQ(liste()->text(3, QStringLiteral("Bestand")), "viele");

    const std::vector<Lagerartikel> l = LadeLagerartikel(Artikelfilter());
    ASSERT_EQ(l.size(), 3u);
    const auto inhalt = Lagerbestandsinhalt(std::make_shared<const std::vector<Lagerartikel>>(l), true);
    const auto zelle = [&](int zeile, int spalte) { return inhalt->zelle(zeile, spalte).text; };
    // Every row is searched, because the order of the stock list is not checked here; column 3 is
    // the stock, column 5 the proposal and column 6 the price.
    for (int z = 0; z < 3; ++z) {
        if (zelle(z, 1) == u"A-2") {
            EXPECT_EQ(zelle(z, 3), "viele");
            EXPECT_EQ(zelle(z, 5), "") << "no proposal";
        }
        if (zelle(z, 1) == u"A-3") {
            EXPECT_EQ(zelle(z, 6), "siehe Beleg");
        }
    }
}

// A row's value is stock × purchase price exact before its one rounding (437.175,427 × 1.940,8548 is
// 848.494.025,9349996, which a product of doubles made ,94), and the sums add what the rows show: two rows of
// 0,125 (each 0,13) give 0,26.
TEST_F(Lagerwertfenster, ZeilenAufDenCentUndSummenAusDenZeilen) {
    speichere(artikel("A-1", "A", "Achtel", 1, 0.125));
    speichere(artikel("A-2", "A", "Achtel zwei", 0.5, 0.25));
    speichere(artikel("B-1", "B", "Feinwaage", 437175.427, 1940.8548));
    auto* f = Zavevoz_Lagerwert::instanz();
    f->Form_Load();
    // 1×0,125 and 0,5×0,25 each give 0,125, shown as 0,13. Their subtotal is 0,26, and the total
    // is 848.494.025,93 + 0,26 = 848.494.026,19.
    EXPECT_EQ(zeilen(), QStringList({"Anschluss*|", "A-1|0,13", "A-2|0,13", "|0,26*", "Befestigung*|",
                                     "B-1|848.494.025,93", "|848.494.025,93*",
                                     "Lagerwert aller Artikel*|848.494.026,19*"}));
    EXPECT_DOUBLE_EQ(Lagerwertsumme(f->zeilen()), 848494026.19);
}
