// The turnover rankings of the company overview: the exchange procedure, the article ranking from stored
// positions, the customer ranking from stored documents, their lists and TOP-10 charts, through the panel.
#include <QDir>
#include <QPixmap>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>

#include "overview/umsatzrangliste.h"
#include "support/gespeichertezahl_ausgabe.h"
#include "uebersichttest.h"

namespace {

// The procedure as written: every pair, exchange when i's value is greater.
std::vector<int> wortgetreu(const std::vector<double>& werte) {
    std::vector<double> w = werte;
    std::vector<int> o(w.size());
    std::iota(o.begin(), o.end(), 0);
    for (std::size_t i = 0; i < w.size(); ++i)
        for (std::size_t j = 0; j < w.size(); ++j)
            if (w[i] > w[j]) {
                std::swap(w[i], w[j]);
                std::swap(o[i], o[j]);
            }
    return o;
}

class Rangliste : public UebersichtTest {
  protected:
    // A position of an invoice (art 1) or credit note (art 3) in 2024.
    static PositionSatz position(const QString& artikel, const QString& bezeichnung, double menge,
                                 double preis, qint16 art = Rechnung, const QDate& tag = QDate(2024, 5, 2)) {
        PositionSatz p;
        p.auftragsnummer = art == Rechnung ? QStringLiteral("RE-1") : QStringLiteral("GU-1");
        p.artikelnummer = artikel;
        p.artikelbezeichnung = bezeichnung;
        p.menge = menge;
        p.preis = preis;
        p.normalpreis = preis * 1.25;
        p.einkaufspreis = preis * 0.5;
        p.auftragsart = art;
        p.auftragsdatum = DatumZeit::aus(tag, QTime(8, 0));
        return p;
    }
    // The panel on the year 2024, then a ranking button.
    void rangliste(const char* knopfname) {
        panel().Command11_Click();
        zustand().StatistikJahr = 2024;
        knopf(knopfname)->click();
    }
};

}  // namespace

TEST(Tauschreihenfolge, GleichtDemVerfahrenAuchBeiGleichenWerten) {
    // The free entry (0) ranks before the negative turnover; equal values keep the procedure's order.
    EXPECT_EQ(Tauschreihenfolge({30, -5, 30, 10, 0}), (std::vector<int>{0, 2, 3, 4, 1}));
    EXPECT_EQ(Tauschreihenfolge({5, 5, 5, 7, 1, 5}), (std::vector<int>{3, 2, 1, 0, 5, 4}));
    EXPECT_TRUE(Tauschreihenfolge({}).empty());
    // Random lists of every small length and some longer ones, with few values (long runs of equal ones),
    // many values, and in ascending and descending order; -0 and 0 are one value, infinities take part.
    QRandomGenerator zufall(41);
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 13, 50, 200, 777, 2000}) {
        for (int runde = 0; runde < 20; ++runde) {
            std::vector<double> w(std::size_t(n), 0.0);
            const int werte = runde % 4 == 0 ? 3 : runde % 4 == 1 ? 9 : n;
            for (double& x : w) x = double(zufall.bounded(-werte / 2, werte / 2 + 3));
            if (runde % 5 == 3) std::sort(w.begin(), w.end());
            if (runde % 5 == 4) std::sort(w.rbegin(), w.rend());
            if (runde == 7 && n > 4) {
                w[1] = -0.0;
                w[2] = 0.0;
                w[3] = std::numeric_limits<double>::infinity();
                w[4] = -std::numeric_limits<double>::infinity();
            }
            ASSERT_EQ(Tauschreihenfolge(w), wortgetreu(w)) << "n=" << n << " runde=" << runde;
        }
    }
    // A value no comparison orders (NaN) stays where the procedure leaves it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> mitNan{3, nan, 5, 3, 1, nan, 4};
    EXPECT_EQ(Tauschreihenfolge(mitNan), wortgetreu(mitNan));
}

TEST_F(Rangliste, ArtikelumsaetzeMitListeUndGrafik) {
    testdaten::speichereBelege(
        {},
        {
            position("A-100", "Erste Bezeichnung", 2, 10),  // turnover 20 + 30 below
            position("A-100", "Spätere Bezeichnung", 3, 10, Rechnung, QDate(2024, 9, 1)),
            position("B-200", "Stornierter Artikel", 5, 40),  // 5 sold, 5 credited: quantity 0, turnover 40
            position("B-200", "Stornierter Artikel", 5, 32, Gutschrift),
            position("C-300", "Mehr gutgeschrieben", 1, 10),
            position("C-300", "Mehr gutgeschrieben", 2, 10, Gutschrift),  // turnover -10
            position("TEXT", "Ein Text", 1, 0),
            position("SPED", "Versand", 1, 9),
            position("", "ohne Nummer", 1, 4),
            position("D-400", "Voriges Jahr", 1, 500, Rechnung, QDate(2023, 12, 31)),
        });
    auto& z = zustand();
    rangliste("Command29");

    EXPECT_EQ(z.AktuelleStatistik, Artikelumsaetze);
    EXPECT_EQ(z.StatistikJahreZurueck, 2);
    EXPECT_EQ(c<Kombinationsfeld>("Combo4")->text(), "2");
    EXPECT_EQ(label("Label4"), "Artikelumsätze 2024");
    EXPECT_TRUE(c<QPushButton>("Command31")->isHidden());
    EXPECT_TRUE(c<QProgressBar>("ProgressBar1")->isHidden());
    EXPECT_TRUE(panel().isEnabled());

    // Ranked by turnover: A 50, B 40 (no row: quantity 0), the positions without number 4 (they come last
    // and add into the free entry), C -10 behind it.
    EXPECT_EQ(spalte("Rang"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(spalte("ArtikelNr."), (QStringList{"A-100", "", "C-300"}));
    EXPECT_EQ(spalte("Bezeichnung"), (QStringList{"Erste Bezeichnung", "", "Mehr gutgeschrieben"}));
    EXPECT_EQ(liste()->text(0, "Menge"), "5,00 ");
    EXPECT_EQ(liste()->text(0, "Gesamtumsatz"), "50,00");
    EXPECT_EQ(liste()->text(0, "Normalpreis"), "62,50");
    EXPECT_EQ(liste()->text(0, "Rabatte"), "12,50");
    EXPECT_EQ(liste()->text(0, "Erlös"), "25,00");
    EXPECT_EQ(liste()->text(2, "Menge"), "-1,00 ");
    EXPECT_EQ(liste()->text(2, "Gesamtumsatz"), "-10,00");

    // The chart: ten points from the first ten entries whatever their quantity.
    Diagramm* g = graph();
    EXPECT_TRUE(g->zeigtDaten());
    EXPECT_EQ(g->titel(), "TOP 10 - Artikelstatistik für 2024");
    EXPECT_EQ(g->punktanzahl(), 10);
    EXPECT_EQ(g->reihenname(1), "Erlöse");
    EXPECT_EQ(g->reihenname(2), "Umsätze");
    EXPECT_EQ(g->reihenstil(1), 9);
    EXPECT_EQ(g->reihenstil(2), 5);
    EXPECT_EQ(g->punktbeschriftung(1, 1), "Erste Bezeichnung");
    EXPECT_EQ(g->punktwert(1, 1), 25);
    EXPECT_EQ(g->punktwert(2, 1), 50);
    EXPECT_EQ(g->werttext(2, 1), "5");
    EXPECT_EQ(g->punktbeschriftung(1, 2), "Stornierter Artikel") << "quantity 0 still charted";
    EXPECT_EQ(g->punktwert(2, 2), 40);
    EXPECT_EQ(g->werttext(2, 2), "0");
    EXPECT_EQ(g->punktwert(2, 3), 4);
    EXPECT_EQ(g->punktbeschriftung(1, 3), "");
    EXPECT_EQ(g->punktbeschriftung(1, 4), "Mehr gutgeschrieben");
    EXPECT_EQ(g->punktwert(2, 4), -10);
    EXPECT_EQ(g->punktwert(2, 5), 0);
    EXPECT_EQ(g->punktbeschriftung(1, 5), "");
}

TEST_F(Rangliste, ArtikelohneGrafikLeeresJahrUndLangeBezeichnung) {
    // "Grafik nicht anzeigen": the list, no chart, the panel usable.
    testdaten::speichereBelege({}, {position("A-1", QString(50, u'x'), 1, 10)});
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ShowGraph"), QStringLiteral("1"));
    rangliste("Command29");
    EXPECT_TRUE(c<QCheckBox>("Check2")->isChecked());
    EXPECT_EQ(liste()->zeilen(), 1);
    EXPECT_FALSE(graph()->zeigtDaten());
    EXPECT_TRUE(panel().isEnabled());

    // With the chart: the caption holds 40 characters.
    c<QCheckBox>("Check2")->click();
    EXPECT_TRUE(graph()->zeigtDaten());
    EXPECT_EQ(graph()->punktbeschriftung(1, 1), QString(40, u'x'));

    // A caption whose 40th character is the first half of an emoji ends before the emoji, whole.
    testdaten::speichereBelege({}, {position("A-2", QString(39, u'y') + QStringLiteral("🍎 Apfel"), 1, 100)});
    knopf("Command29")->click();
    EXPECT_EQ(graph()->punktbeschriftung(1, 1), QString(39, u'y'));

    // A year without positions: no row, ten empty points.
    zustand().StatistikJahr = 2021;
    knopf("Command29")->click();
    EXPECT_EQ(liste()->zeilen(), 0);
    EXPECT_EQ(label("Label4"), "Artikelumsätze 2021");
    EXPECT_EQ(graph()->punktanzahl(), 10);
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(graph()->punktwert(2, p), 0);
}

TEST_F(Rangliste, ArtikelumsatzIstDieSummeDerGedrucktenZeilen) {
    // Three invoices and a credit note each of 3 × 0,335: every document prints the line 1,01 (1,005 to the
    // cent), so the turnover is 1,01 + 1,01 + 1,01 − 1,01 = 2,02, never the 2,01 of the raw products; the
    // list price value (3 × 0,41875 = 1,26 a line) and the purchase value (3 × 0,1675 = 0,50 a line) alike.
    PositionSatz p = position("M-1", "Meterware", 3, 0.335);
    std::vector<PositionSatz> zeilen;
    for (const char* nummer : {"RE-1", "RE-2", "RE-3"}) {
        p.auftragsnummer = QString::fromLatin1(nummer);
        zeilen.push_back(p);
    }
    zeilen.push_back(position("M-1", "Meterware", 3, 0.335, Gutschrift));
    testdaten::speichereBelege({}, zeilen);
    rangliste("Command29");
    EXPECT_EQ(liste()->text(0, "Menge"), "6,00 ");
    EXPECT_EQ(liste()->text(0, "Gesamtumsatz"), "2,02");
    EXPECT_EQ(liste()->text(0, "Normalpreis"), "2,52");
    EXPECT_EQ(liste()->text(0, "Rabatte"), "0,50");
    EXPECT_EQ(liste()->text(0, "Erlös"), "1,02");
}

TEST_F(Rangliste, KundenumsaetzeGefaltetUndGereiht) {
    auto kunde = [](const char* nr, const char* nummer, qint16 art, double netto, const char* firma,
                    const char* nachname = "", const char* zusatz = "", const char* vorname = "") {
        ZavevozSatz b = beleg(QString::fromLatin1(nr), art, QDate(2024, 4, 1), netto);
        b.kundennummer = QString::fromLatin1(nummer);
        b.firma = QString::fromUtf8(firma);
        b.nachname = QString::fromUtf8(nachname);
        b.zusatz = QString::fromUtf8(zusatz);
        b.vorname = QString::fromUtf8(vorname);
        return b;
    };
    ZavevozSatz erster = kunde("RE-1", "10001", Rechnung, 100, "Gasthof Post");
    erster.ort = QStringLiteral("Graz");
    ZavevozSatz spaeter = kunde("RE-2", "10001", Rechnung, 200, "Gasthof Post NEU");
    spaeter.ort = QStringLiteral("Wien");
    spaeter.auftragsdatum = DatumZeit::aus(QDate(2024, 6, 1));
    speichere({
        erster,
        spaeter,
        kunde("RE-3", "10001", Rechnung, 300, "Gasthof Post"),
        kunde("GU-1", "10001", Gutschrift, -50, "Gasthof Post"),
        kunde("RE-4", "10002", Rechnung, 80, "", "Berger"),
        kunde("RE-5", "10003", Rechnung, 70, "", "", "Zusatz KG"),
        kunde("RE-6", "10004", Rechnung, 60, "", "", "", "Anna"),
        kunde("GU-2", "10005", Gutschrift, -30, "Mehr Gutschrift"),
        kunde("RE-7", "", Rechnung, 5000, "Ohne Kundennummer"),
        kunde("RE-8", "10009", Rechnung, 999, "Anderes Jahr"),
        beleg("AN-1", Angebot, QDate(2024, 4, 1), 777),
    });
    {
        // Another year for 10009.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(
            u"UPDATE zavevoz SET auftragsdatum = '2023-04-01T09:00:00' WHERE auftragsnummer = 'RE-8'");
    }
    rangliste("Command30");
    auto& z = zustand();
    EXPECT_EQ(z.AktuelleStatistik, Kundenumsaetze);
    EXPECT_EQ(label("Label4"), "Kundenumsätze 2024");

    // One row per customer, the sums of all its documents, name and address of its first one.
    EXPECT_EQ(spalte("KdNr."), (QStringList{"10001", "10002", "10003", "10004", "10005"}));
    EXPECT_EQ(liste()->text(0, "Firma"), "Gasthof Post");
    EXPECT_EQ(liste()->text(0, "Adresse"), "8010 Graz, Annenstraße 5");
    EXPECT_EQ(liste()->text(0, "Nettoumsatz"), "550,00");
    EXPECT_EQ(liste()->text(0, "Erlös"), "220,00");
    EXPECT_EQ(liste()->text(4, "Nettoumsatz"), "-30,00") << "behind everybody with 0 or more";
    // The hidden first column holds the element's index; the document without customer number (5000,
    // ranked first) takes element 1 but no row.
    EXPECT_EQ(liste()->text(0, 0), "2");
    EXPECT_EQ(liste()->inhalt()->spalten()[0].breiteTwips, 0);

    Diagramm* g = graph();
    EXPECT_EQ(g->titel(), "TOP 10 - Kunden für 2024");
    EXPECT_EQ(g->punktbeschriftung(1, 1), "Gasthof Post");
    EXPECT_EQ(g->punktwert(2, 1), 550);
    EXPECT_EQ(g->punktwert(1, 1), 220);
    EXPECT_EQ(g->punktbeschriftung(1, 2), "Berger");
    EXPECT_EQ(g->punktbeschriftung(1, 3), "Zusatz KG");
    EXPECT_EQ(g->punktbeschriftung(1, 4), "Anna");
    EXPECT_EQ(g->punktbeschriftung(1, 5), "Mehr Gutschrift");
    EXPECT_EQ(g->punktbeschriftung(1, 6), "");
    EXPECT_EQ(g->punktwert(2, 6), 0);

    // A load of the array: the main window loads its list again.
    ASSERT_TRUE(z.LetzteZavevozsabfrage);
    EXPECT_TRUE(z.LetzteZavevozsabfrage->hatBedingungen());

    // The same year again gives the same list (each run loads afresh).
    const QStringList vorher = spalte("Nettoumsatz");
    knopf("Command30")->click();
    EXPECT_EQ(spalte("Nettoumsatz"), vorher);
    EXPECT_TRUE(panel().isEnabled());
}

// One customer per key, as the program compares customer numbers everywhere (case, and the composed and
// decomposed forms of a letter alike): "MÜ-1", "mü-1" and "MU" + combining diaeresis + "-1" are one
// customer, under the number of its first document; both foldings agree. Article numbers alike.
TEST_F(Rangliste, EinKundeUndEinArtikelJeSchluessel) {
    const QString zerlegt = QStringLiteral("MU\u0308-1");
    auto kunde = [](const char* nr, const QString& nummer, double netto) {
        ZavevozSatz b = beleg(QString::fromLatin1(nr), Rechnung, QDate(2024, 4, 1), netto);
        b.kundennummer = nummer;
        b.firma = QStringLiteral("Müller Bau");
        return b;
    };
    speichere({kunde("RE-1", QStringLiteral("MÜ-1"), 100), kunde("RE-2", QStringLiteral("mü-1"), 200),
               kunde("RE-3", zerlegt, 300), kunde("RE-4", QStringLiteral("MU-1"), 50)});
    rangliste("Command30");
    EXPECT_EQ(spalte("KdNr."), (QStringList{"MÜ-1", "MU-1"}));
    EXPECT_EQ(liste()->text(0, "Nettoumsatz"), "600,00");

    // The folding in the array agrees.
    auto& z = zustand();
    z.GeladeneAuftraege.leeren();
    const QString nummern[] = {QStringLiteral("MÜ-1"), QStringLiteral("mü-1"), zerlegt,
                               QStringLiteral("MU-1")};
    for (int i = 1; i <= 4; ++i) {
        z.GeladeneAuftraege[i].kundennummer = nummern[i - 1];
        z.GeladeneAuftraege[i].nettobetrag = 10.0 * i;
    }
    z.AnzahlAuftraege = 4;
    FalteKundenumsaetze();
    EXPECT_EQ(ZahlVon(z.GeladeneAuftraege[1].nettobetrag), 60.0);
    EXPECT_TRUE(z.GeladeneAuftraege[2].kundennummer.isEmpty());
    EXPECT_TRUE(z.GeladeneAuftraege[3].kundennummer.isEmpty());
    EXPECT_EQ(z.GeladeneAuftraege[4].kundennummer, QStringLiteral("MU-1"));

    std::vector<PositionSatz> zeilen = {position("ab-1", "Anker", 2, 5), position("AB-1", "Anker", 3, 5),
                                        position("AB-2", "Bolzen", 1, 7)};
    testdaten::speichereBelege({}, zeilen);
    const std::vector<Artikelumsatz> artikel = SummiereArtikelumsaetze(2024);
    ASSERT_EQ(artikel.size(), 3u) << "two articles and the free entry";
    double anker = 0;
    for (const Artikelumsatz& a : artikel)
        if (a.artikelbezeichnung == u"Anker") anker = a.menge;
    EXPECT_EQ(anker, 5.0);
}

// Another program's dates, German text or ISO: every document and position of the year counts by its day,
// none of another year; a customer's first document is his earliest by its day.
TEST_F(Rangliste, JedesDatumZaehltNachSeinemTag) {
    auto kunde = [](const char* nr, double netto, const char* firma) {
        ZavevozSatz b = beleg(QString::fromLatin1(nr), Rechnung, QDate(2024, 1, 1), netto);
        b.kundennummer = QStringLiteral("10001");
        b.firma = QString::fromUtf8(firma);
        return b;
    };
    PositionSatz p = position("A-1", "Artikel", 1, 10);
    std::vector<PositionSatz> positionen;
    for (const char* nummer : {"RE-1", "RE-2", "RE-3", "RE-4"}) {
        p.auftragsnummer = QString::fromLatin1(nummer);
        positionen.push_back(p);
    }
    testdaten::speichereBelege({kunde("RE-1", 100, "Später"), kunde("RE-2", 200, "Erster"),
                                kunde("RE-3", 300, "Iso"), kunde("RE-4", 400, "Voriges Jahr")},
                               positionen);
    testdaten::schreibeDatumstexte({u"zavevoz", u"artikel"}, u"auftragsdatum",
                                   {{"RE-1", "05.03.2024 09:00:00"},
                                    {"RE-2", "1.3.24"},
                                    {"RE-3", "2024-06-01T10:00:00"},
                                    {"RE-4", "31.12.2023 23:59"}});
    rangliste("Command30");
    EXPECT_EQ(spalte("KdNr."), (QStringList{"10001"}));
    EXPECT_EQ(liste()->text(0, "Nettoumsatz"), "600,00");
    EXPECT_EQ(liste()->text(0, "Firma"), "Erster");
    knopf("Command29")->click();
    EXPECT_EQ(spalte("ArtikelNr."), (QStringList{"A-1"}));
    EXPECT_EQ(liste()->text(0, "Menge"), "3,00 ");
}

// Pictures of the rankings, for looking at them (not a check):
//   build/test_overview --gtest_also_run_disabled_tests --gtest_filter='*Bilder*'
// writes rangliste_*.png into zavevoz_bilder/ of the temporary folder.
TEST_F(Rangliste, DISABLED_Bilder) {
    const QString ordner = QDir::tempPath() + QStringLiteral("/zavevoz_bilder/");
    QDir().mkpath(ordner);
    const char* artikel[] = {"Espressomaschine Barista Pro 2000 mit Milchaufschäumer",
                             "Kaffeebohnen 1 kg",
                             "Entkalker",
                             "Milchkännchen Edelstahl 600 ml",
                             "Reinigungstabletten 100 Stück",
                             "Siebträger doppelt",
                             "Tassenset Porzellan",
                             "Wasserfilter",
                             "Servicepaket Jahreswartung",
                             "Tamper 58 mm",
                             "Dichtungsset"};
    std::vector<PositionSatz> p;
    for (int i = 0; i < 11; ++i)
        p.push_back(position(QStringLiteral("ART-%1").arg(i, 3, 10, QLatin1Char('0')),
                             QString::fromUtf8(artikel[i]), 3 + (i * 7) % 11, 1900.0 / (i + 1)));
    testdaten::speichereBelege({}, p);
    panel().resize(1400, 760);
    panel().show();
    rangliste("Command29");
    QCoreApplication::processEvents();
    panel().grab().save(ordner + "rangliste_artikel.png");
    graph()->grab().save(ordner + "rangliste_artikel_grafik.png");

    std::vector<ZavevozSatz> belege;
    const char* firmen[] = {"Gasthof Post",
                            "Tischlerei Berger",
                            "Bäckerei Moser",
                            "Autohaus Gruber",
                            "Steiner & Partner OG",
                            "Hotel Alpenblick",
                            "",
                            "Café Central",
                            "Elektro Huber",
                            "Installateur Maier GmbH & Co KG",
                            "Weingut Schneider"};
    for (int i = 0; i < 11; ++i) {
        ZavevozSatz b =
            beleg(QStringLiteral("RE-%1").arg(i), Rechnung, QDate(2024, 2, 1 + i), 12000.0 / (i + 1));
        b.kundennummer = QString::number(10001 + i);
        b.firma = QString::fromUtf8(firmen[i]);
        b.nachname = QStringLiteral("Leitner");
        belege.push_back(b);
    }
    speichere(belege);
    knopf("Command30")->click();
    QCoreApplication::processEvents();
    panel().grab().save(ordner + "rangliste_kunden.png");
    panel().close();
}

TEST_F(Rangliste, MengeOderPreisOhneZahlWirdGenanntUndNichtGezaehlt) {
    // Another program's positions: a quantity "fünf", a price "zwölf", a quantity "2,5" as text. The text
    // that is a number counts as typed; the others count nowhere (never as 0) and are named after the
    // ranking.
    testdaten::speichereBelege({},
                               {position("A-100", "Artikel A", 2, 10), position("A-100", "Artikel A", 1, 10),
                                position("B-200", "Artikel B", 3, 7), position("C-300", "Artikel C", 1, 4)});
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
    v.fuehreAus(u"UPDATE artikel SET menge = 'fünf' WHERE artikelnummer = 'A-100' AND menge = 1");
    v.fuehreAus(u"UPDATE artikel SET preis = 'zwölf' WHERE artikelnummer = 'B-200'");
    v.fuehreAus(u"UPDATE artikel SET menge = '2,5' WHERE artikelnummer = 'C-300'");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Nicht gezählt, weil dort keine Zahl steht:\n„zwölf“ in „preis“ der "
                                        "Position B-200 von Beleg RE-1 ist keine Zahl\n„fünf“ in „menge“ der "
                                        "Position A-100 von Beleg RE-1 ist keine Zahl"));
    rangliste("Command29");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(spalte("ArtikelNr."), (QStringList{"A-100", "C-300"}));
    EXPECT_EQ(liste()->text(0, "Menge"), "2,00 ");
    EXPECT_EQ(liste()->text(0, "Gesamtumsatz"), "20,00");
    EXPECT_EQ(liste()->text(1, "Menge"), "2,50 ");
    EXPECT_EQ(liste()->text(1, "Gesamtumsatz"), "10,00");
}

TEST_F(Rangliste, KundenumsatzOhneZahlWirdGenanntUndNichtGezaehlt) {
    // A customer's second invoice with its net stored as "zweihundert" (another program): his turnover is
    // that of the other invoice alone, the word named after the ranking; a customer whose only invoice is
    // such keeps his row with 0,00 and is named too.
    ZavevozSatz a = beleg("RE-1", Rechnung, QDate(2024, 4, 1), 100);
    a.kundennummer = QStringLiteral("10001");
    ZavevozSatz b = beleg("RE-2", Rechnung, QDate(2024, 5, 1), 0);
    b.kundennummer = QStringLiteral("10001");
    b.nettobetrag = GespeicherteZahl::Wort(QStringLiteral("zweihundert"));
    ZavevozSatz c = beleg("RE-3", Rechnung, QDate(2024, 3, 1), 0);
    c.kundennummer = QStringLiteral("10002");
    c.nettobetrag = GespeicherteZahl::Wort(QStringLiteral("viel"));
    speichere({a, b, c});
    // The panel opens on the month sums of the nets, in the order of the dates: named there too.
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Nicht gezählt, weil dort keine Zahl steht:\n„viel“ in „nettobetrag“ von "
                       "Beleg RE-3 ist keine Zahl\n„zweihundert“ in „nettobetrag“ von Beleg RE-2 "
                       "ist keine Zahl"));
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Nicht gezählt, weil dort keine Zahl steht:\n„zweihundert“ in "
                       "„nettobetrag“ von Beleg RE-2 ist keine Zahl\n„viel“ in „nettobetrag“ "
                       "von Beleg RE-3 ist keine Zahl"));
    rangliste("Command30");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(spalte("KdNr."), (QStringList{"10001", "10002"}));
    EXPECT_EQ(spalte("Nettoumsatz"), (QStringList{"100,00", "0,00"}));
}

// A year of more documents than the array holds is folded while it is read: the same customers in the same
// order, each the record of his first document with the sums of all of his, the same notes, as the whole
// load folded in the array, whichever documents fall beyond the array (a customer's earliest document read
// last, spellings of one number, one day's documents told by their numbers); beyond the array's customers
// those of the greatest turnover stay.
TEST_F(Rangliste, FaltenBeimLesenGleichtDemFaltenImFeld) {
    auto kunde = [](const char* nr, const QString& nummer, const QDate& tag, double netto, const char* firma,
                    qint16 art = Rechnung) {
        ZavevozSatz b = beleg(QString::fromLatin1(nr), art, tag, netto);
        b.kundennummer = nummer;
        b.firma = QString::fromUtf8(firma);
        return b;
    };
    const QString mue = QStringLiteral("MÜ-1");
    ZavevozSatz wortZuerst = kunde("RE-5", QStringLiteral("10002"), QDate(2024, 6, 1), 0, "Wort zuerst");
    wortZuerst.nettobetrag = GespeicherteZahl::Wort(QStringLiteral("viel"));
    ZavevozSatz wortSpaeter = kunde("RE-15", QStringLiteral("10004"), QDate(2024, 9, 1), 0, "Wort später");
    wortSpaeter.erloes = GespeicherteZahl::Wort(QStringLiteral("zwanzig"));
    ZavevozSatz anderesJahr = kunde("RE-16", QStringLiteral("10004"), QDate(2023, 9, 1), 900, "Voriges Jahr");
    speichere({
        kunde("RE-20", mue, QDate(2024, 5, 2), 100, "Müller A"),
        kunde("RE-3", QStringLiteral("10001"), QDate(2024, 4, 1), 50, "Post"),
        kunde("re-10", QStringLiteral("mü-1"), QDate(2024, 3, 1), 200, "Müller B"),
        kunde("RE-9", mue, QDate(2024, 3, 1), 300, "Müller C"),
        kunde("RE-7", QString(), QDate(2024, 2, 1), 5000, "Ohne Nummer"),
        kunde("GU-1", QStringLiteral("10001"), QDate(2024, 2, 1), -80, "Post früh", Gutschrift),
        wortZuerst,
        kunde("RE-6", QStringLiteral("10002"), QDate(2024, 7, 1), 30, "Später"),
        kunde("RE-13", QStringLiteral("AB-9"), QDate(2024, 1, 15), 60, "Anker zwei"),
        kunde("RE-12", QStringLiteral("ab-9"), QDate(2024, 1, 15), 40, "Anker eins"),
        kunde("RE-14", QStringLiteral("10004"), QDate(2024, 8, 1), 10, "Vier"),
        wortSpaeter,
        anderesJahr,
        beleg("AN-1", Angebot, QDate(2024, 4, 1), 777),
        kunde("RE-0", QStringLiteral("MU\u0308-1"), QDate(2024, 1, 2), 7, "Müller früh"),
    });
    auto& z = zustand();
    QStringList erwarteteHinweise;
    ASSERT_FALSE(LadeKundenumsatzbelege(2024, 1000, {}, &erwarteteHinweise));
    ASSERT_EQ(z.AnzahlAuftraege, 13);
    FalteKundenumsaetze({}, &erwarteteHinweise);
    std::vector<ZavevozSatz> kunden;
    for (int i = 1; i <= z.AnzahlAuftraege; ++i)
        if (!z.GeladeneAuftraege[i].kundennummer.isEmpty()) kunden.push_back(z.GeladeneAuftraege[i]);
    ASSERT_EQ(kunden.size(), 5u);
    EXPECT_EQ(kunden[0].firma, "Post früh");
    EXPECT_EQ(kunden[3].firma, "Anker eins");
    EXPECT_EQ(kunden[4].firma, "Müller früh");
    EXPECT_EQ(ZahlVon(kunden[4].nettobetrag), 607.0);
    EXPECT_EQ(erwarteteHinweise.size(), 2);

    for (int platz = 12; platz >= 1; --platz) {
        SCOPED_TRACE(platz);
        QStringList hinweise;
        int schritte = 0;
        ASSERT_TRUE(LadeKundenumsatzbelege(
            2024, platz, [&] { ++schritte; }, &hinweise));
        std::vector<ZavevozSatz> erwartet = kunden;
        if (erwartet.size() > std::size_t(platz)) {
            std::stable_sort(erwartet.begin(), erwartet.end(),
                             [](const ZavevozSatz& a, const ZavevozSatz& b) {
                                 return gefaltet(a.nettobetrag) > gefaltet(b.nettobetrag);
                             });
            erwartet.resize(std::size_t(platz));
        }
        ASSERT_EQ(z.AnzahlAuftraege, int(erwartet.size()));
        for (std::size_t k = 0; k < erwartet.size(); ++k)
            EXPECT_TRUE(std::as_const(z.GeladeneAuftraege)[int(k) + 1] == erwartet[k])
                << k << ": " << z.GeladeneAuftraege[int(k) + 1].firma.toStdString();
        EXPECT_EQ(std::as_const(z.GeladeneAuftraege).belegt(), int(erwartet.size()) + 1);
        EXPECT_EQ(hinweise, erwarteteHinweise);
        EXPECT_EQ(schritte, 7);
    }
}
