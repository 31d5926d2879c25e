// The article import window: template runs of supplier files, deleting foreign articles, the Lexware article
// import, the article CSV export, the template list and editor.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>

#include "austauschtest.h"
#include "core/listenfeld.h"
#include "core/zahlen.h"
#include "exchange/artikelaustausch.h"
#include "exchange/zavevoz_artikelimport.h"
#include "masterdata/artikelbilder.h"
#include "support/sqlcipherschale.h"

namespace {

using dialoge::Antwort;

// A supplier's list: 13 columns, the long web text last.
const QString Lieferantendatei = QStringLiteral(
    "Nr;Bezeichnung;Text;EK;VK;Gruppe;Bestellnr;Gewicht;EAN;MwSt;Einheit;Lager;Webtext\r\n"
    "S-100;Schraube M6;verzinkt;5.99;;Schrauben;H-1;0,05;9001234567890;20;Stk;100;Glanzverzinkt\r\n"
    "S-200;Schraubenzieher;;6;;Schraubenzieher;H-2;;;0;Stk;;\r\n"
    "S-300;Bohrer HSS;;1.234,50;99,90;Bohrer;H-3;1,5;;10;Stk;7;{\\rtf1\\ansi Bohrer {\\b extra} hart}\r\n"
    ";Ohne Nummer;;0;;;;;;;;;\r\n"
    "S-200;Doppelt;;abc;12.50;Bohrer;;;;x;;;\r\n");

class Artikelimport : public AustauschTest {
  protected:
    void SetUp() override {
        AustauschTest::SetUp();
        testdaten::setzeWarengruppen({{QStringLiteral("WERK"), QStringLiteral("Werkzeug"), 20}});
        LadeGlobaleDaten();
        testdaten::setzeWarengruppen({{QStringLiteral("WERK"), QStringLiteral("Werkzeug"), 20}});
    }
    void TearDown() override {
        Zavevoz_Artikelimport::entlade();
        AustauschTest::TearDown();
    }
    // Template pos with a name, a file and the assignments field -> column.
    static void vorlage(int pos, const QString& name, const QString& datei,
                        std::initializer_list<std::pair<int, int>> zuweisungen) {
        ImportvorlageSatz& v = zustand().GeladeneImportvorlagen[pos];
        v.bezeichnung = name;
        v.dateiname = datei;
        v.zuweisungen.fill(0);
        for (auto [feld, spalte] : zuweisungen) v.zuweisungen[std::size_t(feld)] = qint16(spalte);
    }
    // The supplier file above as template 3.
    QString lieferantenvorlage(int pos = 3, const QString& name = QStringLiteral("Schrauben Huber")) {
        const QString pfad = schreibeDatei("lieferant.csv", Lieferantendatei);
        vorlage(pos, name, pfad,
                {{1, 1},
                 {2, 2},
                 {3, 3},
                 {4, 4},
                 {5, 5},
                 {6, 6},
                 {7, 7},
                 {9, 8},
                 {10, 9},
                 {11, 10},
                 {12, 11},
                 {13, 13},
                 {14, 12}});
        return pfad;
    }
    static QStringList nummern(const std::vector<ArtikelSatz>& liste) {
        QStringList r;
        for (const ArtikelSatz& a : liste) r << a.artikelnummer;
        return r;
    }

    Zavevoz_Artikelimport* oeffne() {
        f = Zavevoz_Artikelimport::instanz();
        f->Form_Load();
        f->show();
        QApplication::processEvents();
        return f;
    }
    QPushButton* knopf(const char* name) { return f->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QListWidget* liste(const char* name) { return f->findChild<QListWidget*>(QString::fromLatin1(name)); }
    QLineEdit* text(const char* name) { return f->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QTabWidget* reiter() { return f->findChild<QTabWidget*>("SSTab1"); }
    void waehleVorlage(int zeile) {
        Listenfeld* l = f->ListView1();
        l->setCurrentIndex(l->model()->index(zeile, 0));
        emit l->clicked(l->model()->index(zeile, 0));
    }

    Zavevoz_Artikelimport* f = nullptr;
};

}  // namespace

// An article "A" with picture 1 from the editor and an article "A_1" from a supplier's list: each names its
// own picture file, by the one naming of every picture (number, "_", slot, ".jpg").
TEST_F(Artikelimport, ImportierterUndBearbeiteterArtikelTeilenKeinBild) {
    ArtikelSatz eigen = einArtikel("A", "Eigener Hammer");
    eigen.bild1 = artikelbild::Bildname(QStringLiteral("A"), 1);
    testdaten::speichereArtikel({eigen});
    const QString pfad = schreibeDatei("bilder.csv", QStringLiteral("Nr;Bezeichnung\r\nA_1;Fremder Hammer\r\n"
                                                                    "12/34;Schraube\r\n"));
    vorlage(3, QStringLiteral("Bilder"), pfad, {{1, 1}, {2, 2}});
    ASSERT_EQ(ImportiereFremdartikel(3).ergebnis, Vorlagenlauf::Ergebnis::Importiert);
    QStringList bilder;
    for (const ArtikelSatz& a : artikel()) {
        EXPECT_EQ(a.bild1, artikelbild::Bildname(a.artikelnummer, 1)) << a.artikelnummer.toStdString();
        bilder << a.bild1;
    }
    EXPECT_EQ(bilder, (QStringList{"A_1.jpg", "A_1_1.jpg", "12~2F34_1.jpg"}));
}

TEST_F(Artikelimport, VorlagenlaufErsetztNurDieFremdartikelDerVorlage) {
    testdaten::speichereArtikel({einArtikel("4711", "Eigener Hammer"), einArtikel("S-100", "Eigene Schraube"),
                                 einArtikel("S-ALT", "Alter Fremdartikel", 3),
                                 einArtikel("T5", "Von Vorlage 5", 5)});
    lieferantenvorlage();
    const Vorlagenlauf e = ImportiereFremdartikel(3);
    ASSERT_EQ(e.ergebnis, Vorlagenlauf::Ergebnis::Importiert);
    EXPECT_EQ(e.anzahl, 5);

    const auto a = artikel();
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(nummern(a).mid(0, 3), (QStringList{"4711", "S-100", "T5"}))
        << "the old S-ALT of template 3 is gone";
    const ArtikelSatz& s100 = a[3];
    EXPECT_TRUE(s100.artikelnummer.startsWith(u"S-100") && s100.artikelnummer.size() > 5)
        << "taken: digits added";
    EXPECT_EQ(s100.bild1, s100.artikelnummer + "_1.jpg") << "named as the article editor names picture 1";
    EXPECT_EQ(s100.bezeichnung, "Schraube M6");
    EXPECT_EQ(s100.zusatztext, "verzinkt");
    EXPECT_DOUBLE_EQ(ZahlVon(s100.ek), 5.99);
    EXPECT_DOUBLE_EQ(ZahlVon(s100.vk), 24) << "5.99 x 4.0 = 23.96, whole units";
    for (double p : {ZahlVon(s100.vk1), ZahlVon(s100.vk2), ZahlVon(s100.vk3), ZahlVon(s100.ghek)})
        EXPECT_DOUBLE_EQ(p, 24);
    EXPECT_EQ(s100.warengruppe, "Schr");
    EXPECT_EQ(s100.lieferantartikelnummer, "H-1");
    EXPECT_DOUBLE_EQ(ZahlVon(s100.gewicht), 0.05);
    EXPECT_EQ(s100.ean, "9001234567890");
    EXPECT_DOUBLE_EQ(ZahlVon(s100.steuersatz), 20);
    EXPECT_EQ(s100.einheit, "Stk");
    EXPECT_EQ(s100.webtext, "Glanzverzinkt");
    EXPECT_DOUBLE_EQ(ZahlVon(s100.bestand), 100);
    EXPECT_EQ(s100.lieferant, "Schrauben Huber");
    EXPECT_DOUBLE_EQ(ZahlVon(s100.infowert2), 3);
    EXPECT_TRUE(s100.aktiv.ja());
    EXPECT_FALSE(s100.web.ja());
    EXPECT_DOUBLE_EQ(ZahlVon(s100.lieferantbestellmenge), 1);
    EXPECT_EQ(s100.lieferzeit, 3);
    EXPECT_FALSE(s100.letzteaenderung.istNull());

    const ArtikelSatz& s200 = a[4];
    EXPECT_EQ(s200.artikelnummer, "S-200");
    EXPECT_DOUBLE_EQ(ZahlVon(s200.vk), 18);
    EXPECT_DOUBLE_EQ(ZahlVon(s200.steuersatz), 20) << "VAT 0 gives 20";
    EXPECT_EQ(s200.warengruppe, "Schr");

    const ArtikelSatz& s300 = a[5];
    EXPECT_DOUBLE_EQ(ZahlVon(s300.ek), 1234.5) << "thousands point and decimal comma";
    EXPECT_DOUBLE_EQ(ZahlVon(s300.vk), 99.9);
    EXPECT_DOUBLE_EQ(ZahlVon(s300.vk1), 0) << "a sales price from the file leaves the tiers";
    EXPECT_DOUBLE_EQ(ZahlVon(s300.steuersatz), 10);
    EXPECT_TRUE(Qt::mightBeRichText(s300.webtext)) << "RTF comes in as rich text";
    EXPECT_FALSE(s300.webtext.contains(u"\\rtf"));
    QTextDocument d;
    d.setHtml(s300.webtext);
    EXPECT_EQ(d.toPlainText(), "Bohrer extra hart");

    const ArtikelSatz& ohne = a[6];
    EXPECT_FALSE(ohne.artikelnummer.isEmpty()) << "no number: random digits alone";
    EXPECT_DOUBLE_EQ(ZahlVon(ohne.ek), 0.0001);
    EXPECT_DOUBLE_EQ(ZahlVon(ohne.vk), 0);

    const ArtikelSatz& doppelt = a[7];
    EXPECT_TRUE(doppelt.artikelnummer.startsWith(u"S-200") && doppelt.artikelnummer != "S-200");
    EXPECT_DOUBLE_EQ(ZahlVon(doppelt.ek), 0) << "a price that is no number";
    EXPECT_DOUBLE_EQ(ZahlVon(doppelt.vk), 12.5);
    EXPECT_DOUBLE_EQ(ZahlVon(doppelt.steuersatz), 20);

    // "Schrauben" and "Schraubenzieher" share "Schr": one new group, named after the first.
    const auto g = gruppen();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[1], (WarengruppeSatz{"Schr", "FREMD Schrauben", 20}));
    EXPECT_EQ(g[2], (WarengruppeSatz{"Bohr", "FREMD Bohrer", 10}));
    EXPECT_EQ(std::as_const(zustand().GeladeneWarengruppen)[3].bezeichnung, "FREMD Bohrer");

    // The list of templates shows the run.
    EXPECT_EQ(zustand().GeladeneImportvorlagen[3].importanzahl, 5);
    zustand().GeladeneImportvorlagen[3] = ImportvorlageSatz{};
    LadeGlobaleDaten();
    EXPECT_EQ(zustand().GeladeneImportvorlagen[3].importanzahl, 5);
    EXPECT_FALSE(zustand().GeladeneImportvorlagen[3].letzterimport.istNull());

    // A second run replaces the five, nothing else.
    lieferantenvorlage();
    ASSERT_EQ(ImportiereFremdartikel(3).anzahl, 5);
    EXPECT_EQ(artikel().size(), 8u);
}

TEST_F(Artikelimport, EinFehlerBeimSchreibenAendertNichts) {
    testdaten::speichereArtikel(
        {einArtikel("4711", "Eigener Hammer"), einArtikel("S-ALT", "Alter Fremdartikel", 3)});
    lieferantenvorlage();
    stoereSchreibenIn(Dateien::Artikel);
    EXPECT_THROW(ImportiereFremdartikel(3), datenbank::Fehler);
    datenbank::setzeDateistoerung({});
    EXPECT_EQ(nummern(artikel()), (QStringList{"4711", "S-ALT"}));
    EXPECT_EQ(gruppen().size(), 1u);
    EXPECT_TRUE(std::as_const(zustand().GeladeneWarengruppen)[2].bezeichnung.isEmpty());
    EXPECT_EQ(zustand().GeladeneImportvorlagen[3].importanzahl, 0);

    // A missing file changes nothing either.
    vorlage(3, QStringLiteral("Weg"), datei("weg.csv"), {{1, 1}});
    EXPECT_EQ(ImportiereFremdartikel(3).ergebnis, Vorlagenlauf::Ergebnis::DateiFehlt);
    EXPECT_EQ(artikel().size(), 2u);
}

TEST_F(Artikelimport, FremdartikelLoeschen) {
    testdaten::speichereArtikel(
        {einArtikel("E1", "Eigen"), einArtikel("V1", "Vorlage 1", 1, "Huber"),
         einArtikel("HAND", "Von Hand als Lieferantenartikel", 1, "Anderer Lieferant"),
         einArtikel("V3", "Vorlage 3", 3), einArtikel("V7", "Vorlage 7 ohne Namen", 7)});
    vorlage(1, QStringLiteral("Huber"), datei("h.csv"), {});
    vorlage(3, QStringLiteral("Gruber"), datei("g.csv"), {});
    LoescheFremdartikel(3);
    EXPECT_EQ(nummern(artikel()), (QStringList{"E1", "V1", "HAND", "V7"}));
    LoescheAlleFremdartikel();
    EXPECT_EQ(nummern(artikel()), (QStringList{"E1", "HAND", "V7"}))
        << "an article marked by hand stays; so does one of a template without name";
}

namespace {

// A Lexware article export line: 50 columns in double quotes.
QString lexwareArtikelzeile(std::initializer_list<std::pair<int, QString>> werte) {
    QStringList f;
    for (int s = 1; s <= 51; ++s) f << QString();
    f[50] = QStringLiteral("Ende");
    for (const auto& [spalte, wert] : werte) f[spalte - 1] = wert;
    QStringList q;
    for (const QString& t : f) q << u'"' + t + u'"';
    return q.join(u';') + QStringLiteral("\r\n");
}
const QString LexwareArtikelkopf = QStringLiteral("\"Artikelnummer\";\"Bezeichnung\"\r\n");

}  // namespace

TEST_F(Artikelimport, LexwareArtikelErsetzenAlleArtikel) {
    testdaten::speichereArtikel({einArtikel("E1", "Eigen"), einArtikel("F1", "Fremd", 2)});
    EXPECT_EQ(
        ImportiereLexwareArtikel(schreibeDatei("ohne.csv", QStringLiteral("Artikelnummer;B\r\n"))).ergebnis,
        Fremdimport::Ergebnis::FalscheDatei);
    EXPECT_EQ(artikel().size(), 2u) << "a refused file changes nothing";

    const QString pfad = schreibeDatei(
        "lexware.csv",
        LexwareArtikelkopf +
            lexwareArtikelzeile({{1, "A-1"},
                                 {2, "Äpfel"},
                                 {4, "1,5"},
                                 {8, "Obst und Gemüse"},
                                 {9, "10"},
                                 {13, "2,40"},
                                 {16, "1,80"},
                                 {27, "1,20"},
                                 {36, "12"},
                                 {38, "L-77"},
                                 {40, "2,5"},
                                 {42, "30"},
                                 {43, "99"},
                                 {47, "J"},
                                 {48, "knackig"},
                                 {49, "N"},
                                 {50, "-"}}) +
            lexwareArtikelzeile({{1, ""}, {2, "Ohne Nummer"}, {8, "Leer"}}) +
            lexwareArtikelzeile({{1, "A-2"},
                                 {2, "Birnen"},
                                 {8, "Obst und Gemüse"},
                                 {13, "abc"},
                                 {43, "5"},
                                 {49, "J"},
                                 {50, "Lieferstopp"}}) +
            lexwareArtikelzeile({{1, "A-1"}, {2, "Äpfel neu"}, {8, "Obst"}, {13, "2,60"}, {47, "N"}}));
    const Fremdimport e = ImportiereLexwareArtikel(pfad);
    ASSERT_EQ(e.ergebnis, Fremdimport::Ergebnis::Importiert);
    const auto a = artikel();
    ASSERT_EQ(nummern(a), (QStringList{"A-1", "A-2"})) << "own and foreign articles replaced";
    const ArtikelSatz& a1 = a[0];
    EXPECT_EQ(a1.bezeichnung, "Äpfel neu") << "the later line of the number";
    EXPECT_DOUBLE_EQ(ZahlVon(a1.vk), 2.6);
    EXPECT_DOUBLE_EQ(ZahlVon(a1.vk3), 2.6);
    EXPECT_DOUBLE_EQ(ZahlVon(a1.gewicht), 0) << "fields the later line leaves empty become 0";
    EXPECT_TRUE(a1.web.ja()) << "web stays set once a line set it";
    EXPECT_EQ(a1.warengruppe, "Obst");
    EXPECT_EQ(a1.bild1, "leer.gif");
    EXPECT_EQ(a1.bild4, "leer.gif");
    EXPECT_TRUE(a1.aktiv.ja());
    EXPECT_TRUE(a1.lagerartikel.ja());
    EXPECT_DOUBLE_EQ(ZahlVon(a1.infowert2), 0);

    // The first line, as the file had it: one with a number only once.
    ASSERT_EQ(ImportiereLexwareArtikel(
                  schreibeDatei("eins.csv", LexwareArtikelkopf + lexwareArtikelzeile({{1, "A-1"},
                                                                                      {2, "Äpfel"},
                                                                                      {4, "1,5"},
                                                                                      {8, "Obst und Gemüse"},
                                                                                      {9, "10"},
                                                                                      {13, "2,40"},
                                                                                      {16, "1,80"},
                                                                                      {27, "1,20"},
                                                                                      {36, "12"},
                                                                                      {38, "L-77"},
                                                                                      {40, "2,5"},
                                                                                      {42, "30"},
                                                                                      {43, "99"},
                                                                                      {47, "J"},
                                                                                      {48, "knackig"},
                                                                                      {49, "N"}})))
                  .ergebnis,
              Fremdimport::Ergebnis::Importiert);
    const ArtikelSatz b = artikel()[0];
    EXPECT_DOUBLE_EQ(ZahlVon(b.gewicht), 1.5);
    EXPECT_DOUBLE_EQ(ZahlVon(b.steuersatz), 10);
    EXPECT_DOUBLE_EQ(ZahlVon(b.vk1), 2.4);
    EXPECT_DOUBLE_EQ(ZahlVon(b.hek), 1.8);
    EXPECT_DOUBLE_EQ(ZahlVon(b.ghek), 0);
    EXPECT_DOUBLE_EQ(ZahlVon(b.ek), 1.2);
    EXPECT_DOUBLE_EQ(ZahlVon(b.lieferantbestellmenge), 12);
    EXPECT_EQ(b.lieferantartikelnummer, "L-77");
    EXPECT_EQ(b.lieferzeit, 2) << "a half goes to the even neighbour";
    EXPECT_DOUBLE_EQ(ZahlVon(b.bestand), 30);
    EXPECT_DOUBLE_EQ(ZahlVon(b.mindestbestand), 0) << "99 means none";
    EXPECT_DOUBLE_EQ(ZahlVon(b.webbestand), 99);
    EXPECT_EQ(b.zusatztext, "knackig");
    EXPECT_FALSE(b.gesperrt.ja());

    const auto g = gruppen();
    ASSERT_GE(g.size(), 2u);
    EXPECT_EQ(g[1], (WarengruppeSatz{"Obst", QStringLiteral("Obst und Gemüse"), 20}));
    EXPECT_EQ(g.size(), 3u) << "Werkzeug, Obst und the group of the line without number";
}

TEST_F(Artikelimport, ArtikelexportMitUndOhneFremdartikel) {
    ArtikelSatz a = einArtikel("B-1", QStringLiteral("Büro \"Stuhl\"; schwarz"));
    a.warengruppe = QStringLiteral("MOEB");
    a.ek = 49.5;
    a.vk = 99;
    a.bestand = 3;
    a.steuersatz = 20;
    a.einheit = QStringLiteral("Stk");
    a.garantiemonate = 24;
    a.gesperrt = 1;
    ArtikelSatz b = einArtikel("A-1", QStringLiteral("Ablage €"));
    b.warengruppe = QStringLiteral("BUER");
    b.vk = 0;
    ArtikelSatz fremd = einArtikel("F-1", QStringLiteral("Fremd"), 4);
    testdaten::speichereArtikel({a, fremd, b});
    oeffne();
    reiter()->setCurrentIndex(2);
    dlg().erwarteDateiSpeichern(datei("artikel.CSV"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("2 Artikel wurden erfolgreich exportiert!"));
    knopf("Command15")->click();
    const QString kopf = QStringLiteral(
        "\"Artikelnummer\";\"Artikelbezeichnung\";\"Artikeltext\";\"EK\";\"VK\";\"Bestand\";"
        "\"Warengruppe\";\"Steuer\";\"Gewicht\";\"Einheit\";\"Lieferant\";\"EAN\";\"GarantieMonate\";"
        "\"Gesperrt\";\"Herstellerbezeichnung\";\"Lieferantenartikelnummer\";\"Webtext\"\r\n");
    const QString zeileA = QStringLiteral("\"A-1\";\"Ablage €\"; ;;;;\"BUER\";;;;;;;;;; \r\n");
    // A quote is doubled and a ";" stays inside the quoted field.
    const QString zeileB = QStringLiteral(
        "\"B-1\";\"Büro \"\"Stuhl\"\"; schwarz\"; ;49,50;99,00;3,00;\"MOEB\";20,00;;\"Stk\";;;24,00;1,00;;; "
        "\r\n");
    EXPECT_EQ(lies(datei("artikel.CSV.csv")), NachWindows1252(kopf + zeileA + zeileB))
        << "own articles by group";
    EXPECT_EQ(geoeffnet_, QStringList{datei("artikel.CSV.csv")});

    f->findChild<QCheckBox*>("Check1")->setChecked(true);
    dlg().erwarteDateiSpeichern(datei("alle.txt"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("3 Artikel wurden erfolgreich exportiert!"));
    knopf("Command15")->click();
    const QString alle = AusWindows1252(lies(datei("alle.txt")));
    EXPECT_TRUE(alle.startsWith(kopf + QStringLiteral("\"B-1\""))) << "every article in table order";
    EXPECT_TRUE(alle.contains(u"\"F-1\""));

    // Cancelled: nothing written.
    dlg().erwarteDateiSpeichern(QString());
    knopf("Command15")->click();
}

// Characters Windows-1252 cannot hold go into the file as "?", and the export says which articles lost which.
TEST_F(Artikelimport, ArtikelexportNenntVerloreneZeichen) {
    ArtikelSatz a = einArtikel("K-1", QStringLiteral("Kabel 3×1,5 mm² ≤ 50 m"));
    a.herstellerbezeichnung = QStringLiteral("Kovačič d.o.o.");
    ArtikelSatz b = einArtikel("K-2", QStringLiteral("Kabel 3×2,5 mm² grau €"));
    testdaten::speichereArtikel({a, b});
    oeffne();
    reiter()->setCurrentIndex(2);
    dlg().erwarteDateiSpeichern(datei("artikel.csv"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("2 Artikel wurden erfolgreich exportiert!"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Windows-1252"));
    knopf("Command15")->click();
    const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].text,
              QStringLiteral(
                  "Zeichen, die der Zeichensatz der Datei (Windows-1252) nicht kennt, stehen in der "
                  "Datei als \"?\":\n\n"
                  "Artikel K-1, Artikelbezeichnung: ≤ (Kabel 3×1,5 mm² ≤ 50 m → Kabel 3×1,5 mm² ? 50 m)\n"
                  "Artikel K-1, Herstellerbezeichnung: č (Kovačič d.o.o. → Kova?i? d.o.o.)"));
    const auto saetze = CsvSaetze(lies(datei("artikel.csv")));
    ASSERT_EQ(saetze.size(), 3u);
    EXPECT_EQ(saetze[1].value(1), QStringLiteral("Kabel 3×1,5 mm² ? 50 m"));
    EXPECT_EQ(saetze[1].value(14), QStringLiteral("Kova?i? d.o.o."));
    EXPECT_EQ(saetze[2].value(1), QStringLiteral("Kabel 3×2,5 mm² grau €")) << "Windows-1252 holds it";
    EXPECT_EQ(saetze[2].size(), 17);
}

TEST_F(Artikelimport, VorlagenlisteEditorUndLauf) {
    testdaten::speichereArtikel({einArtikel("4711", "Eigener Hammer")});
    const QString pfad = lieferantenvorlage(2, QStringLiteral("Schrauben Huber"));
    zustand().GeladeneImportvorlagen[2].zuweisungen.fill(0);
    oeffne();
    Listenfeld* l = f->ListView1();
    ASSERT_EQ(l->zeilen(), 20);
    EXPECT_EQ(l->text(1, 1), "Schrauben Huber");
    for (const char* k :
         {"Command1", "Command5", "Command8", "Command9", "Command12", "Command14", "Command4"})
        EXPECT_FALSE(knopf(k)->isEnabled()) << k;

    // The editor tab needs a template.
    reiter()->setCurrentIndex(1);
    EXPECT_EQ(reiter()->currentIndex(), 0);
    waehleVorlage(1);
    EXPECT_EQ(zustand().GewaehlteImportvorlage, 2);
    for (const char* k : {"Command1", "Command5", "Command8", "Command9"})
        EXPECT_TRUE(knopf(k)->isEnabled()) << k;

    knopf("Command5")->click();
    ASSERT_EQ(reiter()->currentIndex(), 1);
    EXPECT_EQ(text("Text1")->text(), pfad);
    EXPECT_EQ(text("Text2")->text(), "Schrauben Huber");
    EXPECT_EQ(eintraege(liste("List1(0)")).size(), 13) << "the article splitter keeps the last field";
    EXPECT_EQ(liste("List1(1)")->item(12)->text(), "Glanzverzinkt");
    EXPECT_TRUE(knopf("Command12")->isEnabled());

    // Assigning: number, description and purchase price.
    for (auto [zeile, eintrag] : {std::pair{0, 0}, {1, 1}, {3, 3}}) {
        waehleImPopup(QStringLiteral("importmenue(%1)").arg(eintrag));
        klicke(liste("List1(0)"), zeile);
    }
    EXPECT_EQ(liste("List3(0)")->item(3)->text(), "---> Einkaufspreis");
    EXPECT_EQ(liste("List3(1)")->item(3)->text(), "5.99");
    EXPECT_EQ(f->dummy1()->findChild<QAction*>("importmenue(10)")->text(),
              "Steuer in % (z.B. 10, 20, 19, 7 ...)");

    // Saving needs a name.
    text("Text2")->clear();
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Ein Dateiname und eine Bezeichnung muss angegeben werden!"));
    knopf("Command12")->click();
    text("Text2")->setText(QStringLiteral("Huber Schrauben"));
    knopf("Command12")->click();
    EXPECT_EQ(reiter()->currentIndex(), 0);
    EXPECT_EQ(zustand().GewaehlteImportvorlage, 0);
    EXPECT_FALSE(knopf("Command1")->isEnabled());
    EXPECT_EQ(l->text(1, 1), "Huber Schrauben");
    zustand().GeladeneImportvorlagen[2] = ImportvorlageSatz{};
    LadeGlobaleDaten();
    EXPECT_EQ(zustand().GeladeneImportvorlagen[2].zuweisungen[4], 4) << "stored in the global file";

    // The run.
    waehleVorlage(1);
    knopf("Command1")->click();
    auto* label13 = f->findChild<QLabel*>("Label13");
    EXPECT_TRUE(label13->isVisible());
    EXPECT_EQ(label13->text(), "Importvorgang erfolgreich abgeschlossen!");
    EXPECT_EQ(l->text(1, 3), "5");
    EXPECT_FALSE(l->text(1, 4).isEmpty());
    EXPECT_EQ(artikel().size(), 6u);
    EXPECT_FALSE(f->findChild<QProgressBar*>("ProgressBar3")->isVisible());

    // Deleting the template's articles, then every foreign article.
    dlg().erwarteMeldung(Antwort::Nein,
                         QStringLiteral("Möchten Sie wirklich alle Fremdartikel des gewählten"));
    knopf("Command8")->click();
    EXPECT_EQ(artikel().size(), 6u);
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie wirklich alle Fremdartikel des gewählten"));
    knopf("Command8")->click();
    EXPECT_EQ(label13->text(), "Alle Fremdartikel des Lieferanten wurden gelöscht!");
    EXPECT_EQ(nummern(artikel()), QStringList{"4711"});
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie wirklich alle Fremdartikel löschen!"));
    knopf("Command7")->click();
    EXPECT_EQ(label13->text(), "Alle Fremdartikel wurden gelöscht!");

    // Deleting the template clears it but keeps its place.
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie die Importregel „Huber Schrauben“"));
    knopf("Command9")->click();
    EXPECT_EQ(l->text(1, 0), "2");
    EXPECT_EQ(l->text(1, 1), "");
    EXPECT_EQ(l->text(1, 3), "");
    zustand().GeladeneImportvorlagen[2].bezeichnung = QStringLiteral("x");
    LadeGlobaleDaten();
    const ImportvorlageSatz& v = zustand().GeladeneImportvorlagen[2];
    EXPECT_EQ(v.posit, 2);
    EXPECT_TRUE(v.bezeichnung.isEmpty() && v.dateiname.isEmpty());
    EXPECT_EQ(v.zuweisungen, (std::array<qint16, 21>{}));

    // "Schließen" on the editor tab returns to the list; on the list it closes.
    waehleVorlage(1);
    reiter()->setCurrentIndex(1);
    knopf("Command3")->click();
    EXPECT_EQ(reiter()->currentIndex(), 0);
    knopf("Command3")->click();
    EXPECT_FALSE(f->isVisible());
}

// An assignment deleted in the editor and left without "Vorlage speichern" (Schließen, another tab, Escape,
// the close box) goes back in memory: deleting another template, which saves the global data, stores the
// template as it was, and its next run uses it so.
TEST_F(Artikelimport, UngespeicherteZuweisungWirdNieGespeichert) {
    const QString pfad = lieferantenvorlage(3, QStringLiteral("Huber"));
    vorlage(3, QStringLiteral("Huber"), pfad, {{1, 1}, {2, 2}, {3, 3}});
    vorlage(5, QStringLiteral("Anderer"), pfad, {{1, 1}});
    SpeichereGlobaleDaten();
    auto gespeichert = [] {
        const Schalenergebnis e = FuehreSqlcipherAus(
            Datenbankpfad(Dateien::Global), Datenbankschluessel(Dateien::Global),
            "SELECT bezeichnung, zuweisungen1, zuweisungen2, zuweisungen3 FROM importvorlagen "
            "WHERE posit = 3;");
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    };
    ASSERT_EQ(gespeichert(), "Huber|1|2|3");
    const std::function<void()> wege[] = {[&] { knopf("Command3")->click(); },
                                          [&] { reiter()->setCurrentIndex(0); },
                                          [&] {
                                              QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                              QApplication::sendEvent(f, &esc);
                                          },
                                          [&] { f->close(); }};
    int weg = 0;
    for (const auto& verlasse : wege) {
        SCOPED_TRACE(weg++);
        if (!f || !f->isVisible()) oeffne();
        waehleVorlage(2);
        knopf("Command5")->click();
        ASSERT_EQ(reiter()->currentIndex(), 1);
        klicke(liste("List3(0)"), 1);  // "Artikelbezeichnung"
        dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie die Importzuweisung"));
        knopf("Command4")->click();
        EXPECT_EQ(zustand().GeladeneImportvorlagen[3].zuweisungen[2], 0) << "removed while editing";
        verlasse();
        EXPECT_EQ(std::as_const(zustand().GeladeneImportvorlagen)[3].zuweisungen[2], 2) << "put back";
        if (!f->isVisible()) oeffne();
        // "Importregel löschen" of template 5 saves the global data.
        waehleVorlage(4);
        dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("„Anderer“"));
        knopf("Command9")->click();
        EXPECT_EQ(gespeichert(), "Huber|1|2|3");
        vorlage(5, QStringLiteral("Anderer"), pfad, {{1, 1}});
    }
}

TEST_F(Artikelimport, LaufOhneDateiOeffnetDenEditor) {
    vorlage(4, QStringLiteral("Weg"), datei("weg.csv"), {{1, 1}});
    testdaten::speichereArtikel({einArtikel("W1", "Bleibt", 4)});
    oeffne();
    waehleVorlage(3);
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Vordefinierte Import-Datei nicht gefunden!"));
    knopf("Command1")->click();
    EXPECT_EQ(reiter()->currentIndex(), 1);
    EXPECT_FALSE(knopf("Command11")->isEnabled());
    EXPECT_FALSE(knopf("Command12")->isEnabled());
    EXPECT_EQ(nummern(artikel()), QStringList{"W1"}) << "nothing deleted";
}

TEST_F(Artikelimport, LexwareImportImFensterSchliesstEs) {
    testdaten::speichereArtikel({einArtikel("E1", "Eigen")});
    const QString pfad =
        schreibeDatei("lex.csv", LexwareArtikelkopf + lexwareArtikelzeile({{1, "L1"}, {2, "Neu"}}));
    oeffne();
    reiter()->setCurrentIndex(2);
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Alle vorhandenen Artikeldaten werden überschrieben."));
    dlg().erwarteDateiOeffnen(pfad);
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Importvorgang erfolgreich abgeschlossen"));
    knopf("Command2")->click();
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Import abgeschlossen ...");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(nummern(artikel()), QStringList{"L1"});
}

namespace {

// The foreign articles of a template as the article file holds them, read with a query of their own.
struct Gespeichert {
    QString nummer, bezeichnung, webtext, lieferant;
    double ek = 0, vk = 0, bestand = 0;
};
std::vector<Gespeichert> gespeicherteFremdartikel(int vorlage) {
    std::vector<Gespeichert> r;
    datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
    datenbank::Abfrage a = v.bereite(
        u"SELECT artikelnummer, bezeichnung, webtext, lieferant, ek, vk, bestand FROM artikel "
        u"WHERE infowert2 = ? ORDER BY rowid");
    a.binde(1, qint64(vorlage));
    while (a.schritt())
        r.push_back({a.text(0), a.text(1), a.text(2), a.text(3), a.zahl(4), a.zahl(5), a.zahl(6)});
    return r;
}

double alsZahl(const QString& t) {
    return DeutscheZahl(t).value_or(-1);
}

}  // namespace

TEST_F(Artikelimport, LaufSpeichertWasDerEditorZeigt) {
    // Four columns, the stock last: the editor shows it in column 4, the run stores it from there.
    const QString pfad = schreibeDatei(
        "vier.csv",
        QStringLiteral("Nr;Bezeichnung;EK;Bestand\r\nA-1;Hammer;12,50;170\r\nA-2;Zange;7,00;250\r\n"));
    vorlage(2, QStringLiteral("Werkzeug Maier"), pfad, {});
    oeffne();
    waehleVorlage(1);
    knopf("Command5")->click();
    ASSERT_EQ(reiter()->currentIndex(), 1);
    EXPECT_EQ(eintraege(liste("List1(0)")), (QStringList{"Nr", "Bezeichnung", "EK", "Bestand"}));
    for (auto [zeile, eintrag] : {std::pair{0, 0}, {1, 1}, {2, 3}, {3, 13}}) {
        waehleImPopup(QStringLiteral("importmenue(%1)").arg(eintrag));
        klicke(liste("List1(0)"), zeile);
    }
    EXPECT_EQ(liste("List3(0)")->item(13)->text(), "---> Lagerbestand");
    // What the editor shows for each sample line.
    std::vector<QStringList> gezeigt{eintraege(liste("List3(1)"))};
    knopf("Command6")->click();
    gezeigt.push_back(eintraege(liste("List3(1)")));
    EXPECT_EQ(gezeigt[0][13], "170");
    EXPECT_EQ(gezeigt[1][13], "250");
    knopf("Command12")->click();
    waehleVorlage(1);
    knopf("Command1")->click();
    EXPECT_EQ(f->findChild<QLabel*>("Label13")->text(), "Importvorgang erfolgreich abgeschlossen!");

    const auto a = gespeicherteFremdartikel(2);
    ASSERT_EQ(a.size(), 2u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].nummer, gezeigt[i][0]);
        EXPECT_EQ(a[i].bezeichnung, gezeigt[i][1]);
        EXPECT_DOUBLE_EQ(ZahlVon(a[i].ek), alsZahl(gezeigt[i][3]));
        EXPECT_DOUBLE_EQ(ZahlVon(a[i].bestand), alsZahl(gezeigt[i][13])) << a[i].nummer.toStdString();
    }
    EXPECT_DOUBLE_EQ(ZahlVon(a[0].bestand), 170);
    EXPECT_DOUBLE_EQ(ZahlVon(a[1].bestand), 250);
}

TEST_F(Artikelimport, KurzeLetzteFelderKommenAn) {
    // A last field of one or two characters (a stock of 5, a whole price of 7) is a field like any other: the
    // editor shows it and the run stores it. Read back from the article file with the stock shell.
    const QString pfad = schreibeDatei(
        "kurz.csv", QStringLiteral("Nr;Bezeichnung;EK;Bestand\r\nA-2;Zange;7,00;5\r\nA-3;Feile;7;\r\n"));
    vorlage(2, QStringLiteral("Werkzeug Maier"), pfad, {});
    oeffne();
    waehleVorlage(1);
    knopf("Command5")->click();
    ASSERT_EQ(reiter()->currentIndex(), 1);
    EXPECT_EQ(eintraege(liste("List1(1)")), (QStringList{"A-2", "Zange", "7,00", "5"}));
    for (auto [zeile, eintrag] : {std::pair{0, 0}, {1, 1}, {2, 3}, {3, 13}}) {
        waehleImPopup(QStringLiteral("importmenue(%1)").arg(eintrag));
        klicke(liste("List1(0)"), zeile);
    }
    std::vector<QStringList> gezeigt{eintraege(liste("List3(1)"))};
    knopf("Command6")->click();
    EXPECT_EQ(eintraege(liste("List1(1)")), (QStringList{"A-3", "Feile", "7", ""}));
    gezeigt.push_back(eintraege(liste("List3(1)")));
    EXPECT_EQ(gezeigt[0][3], "7,00");
    EXPECT_EQ(gezeigt[0][13], "5");
    EXPECT_EQ(gezeigt[1][3], "7");
    EXPECT_EQ(gezeigt[1][13], "");
    knopf("Command12")->click();
    waehleVorlage(1);
    knopf("Command1")->click();
    EXPECT_EQ(f->findChild<QLabel*>("Label13")->text(), "Importvorgang erfolgreich abgeschlossen!");

    // ek as read, vk by the markup key (7 x 3,0), the stock of the line (none for A-3).
    const Schalenergebnis e = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Artikel), Datenbankschluessel(Dateien::Artikel),
        "SELECT artikelnummer, printf('%g;%g;%g', ek, vk, bestand) FROM artikel WHERE infowert2 = 2 ORDER BY "
        "rowid;");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_EQ(e.ausgabe, "A-2|7;21;5\nA-3|7;21;0\n");
    // What the analysis shows agrees with what the run stored.
    const auto a = gespeicherteFremdartikel(2);
    ASSERT_EQ(a.size(), 2u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_DOUBLE_EQ(ZahlVon(a[i].ek), alsZahl(gezeigt[i][3])) << i;
        EXPECT_DOUBLE_EQ(ZahlVon(a[i].bestand), gezeigt[i][13].isEmpty() ? 0 : alsZahl(gezeigt[i][13])) << i;
    }
}

TEST_F(Artikelimport, FuenfzehnSpaltenBehaltenSpalte13) {
    // The sales price in column 13, two more columns behind it; one line ends in ";", one has 14 columns.
    const QString pfad = schreibeDatei(
        "fuenfzehn.csv",
        QStringLiteral("Nr;Bez;Text;EK;Alt;Gruppe;Best;Lief;Gew;EAN;MwSt;Einh;VK;Lager;Hinweis\r\n"
                       "B-1;Bohrmaschine;;12,50;;Werkzeug;H-9;;2,1;;20;Stk;49,90;8;Sonderposten\r\n"
                       "B-2;Akku;;20,00;;Werkzeug;;;;;20;Stk;;3;Restposten;\r\n"
                       "B-3;Bit;;1,00;;Werkzeug;;;;;20;Stk;9,90;120\r\n"));
    vorlage(4, QStringLiteral("Bohr AG"), pfad, {{1, 1}, {2, 2}, {4, 4}, {5, 13}, {13, 15}, {14, 14}});
    ASSERT_EQ(ImportiereFremdartikel(4).anzahl, 3);

    const auto a = gespeicherteFremdartikel(4);
    ASSERT_EQ(a.size(), 3u);
    // What the editor's analysis shows for each line.
    for (int i = 0; i < 3; ++i) {
        const Dateianalyse d = AnalysiereImportdatei(pfad, i + 1, Zerlegeart::Artikel);
        ASSERT_EQ(d.werte.size(), 15);
        EXPECT_EQ(a[std::size_t(i)].nummer, d.werte[0]);
        EXPECT_DOUBLE_EQ(ZahlVon(a[std::size_t(i)].bestand), alsZahl(d.werte[13])) << i;
        EXPECT_EQ(a[std::size_t(i)].webtext, d.werte[14]) << i;
    }
    EXPECT_DOUBLE_EQ(ZahlVon(a[0].vk), 49.9) << "column 13 keeps its price";
    EXPECT_EQ(a[0].webtext, "Sonderposten");
    EXPECT_DOUBLE_EQ(ZahlVon(a[0].bestand), 8);
    EXPECT_DOUBLE_EQ(ZahlVon(a[1].vk), 48) << "no price: 20,00 x 2.4";
    EXPECT_EQ(a[1].webtext, "Restposten");
    EXPECT_DOUBLE_EQ(ZahlVon(a[2].vk), 9.9);
    EXPECT_DOUBLE_EQ(ZahlVon(a[2].bestand), 120);
    EXPECT_EQ(a[2].webtext, "");
}

TEST_F(Artikelimport, UmbenannteVorlageBehaeltIhreArtikel) {
    testdaten::speichereArtikel(
        {einArtikel("E1", "Eigen"), einArtikel("HAND", "Von Hand", 1, QStringLiteral("Anderer Lieferant"))});
    const QString pfad =
        schreibeDatei("huber.csv", QStringLiteral("Nr;Bezeichnung;EK\r\nA-1;Hammer;5\r\nA-2;Zange;7\r\n"));
    vorlage(1, QStringLiteral("Huber"), pfad, {{1, 1}, {2, 2}, {4, 3}});
    oeffne();
    Listenfeld* l = f->ListView1();
    waehleVorlage(0);
    knopf("Command1")->click();

    // Renamed in the editor: the articles of the earlier run go with the name.
    waehleVorlage(0);
    knopf("Command5")->click();
    text("Text2")->setText(QStringLiteral("Huber GmbH"));
    knopf("Command12")->click();
    EXPECT_EQ(l->text(0, 1), "Huber GmbH");
    auto fremd = [] {
        QStringList r;
        for (const Gespeichert& g : gespeicherteFremdartikel(1)) r << g.nummer + u'/' + g.lieferant;
        return r;
    };
    EXPECT_EQ(fremd(), (QStringList{"HAND/Anderer Lieferant", "A-1/Huber GmbH", "A-2/Huber GmbH"}));

    for (int lauf = 0; lauf < 2; ++lauf) {
        waehleVorlage(0);
        knopf("Command1")->click();
        EXPECT_EQ(fremd(), (QStringList{"HAND/Anderer Lieferant", "A-1/Huber GmbH", "A-2/Huber GmbH"}))
            << "run " << lauf << ": no duplicates, no random digits";
        EXPECT_EQ(l->text(0, 3), "2");
    }

    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie wirklich alle Fremdartikel des gewählten"));
    knopf("Command8")->click();
    EXPECT_EQ(nummern(artikel()), (QStringList{"E1", "HAND"}));
    waehleVorlage(0);
    knopf("Command1")->click();
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Möchten Sie wirklich alle Fremdartikel löschen!"));
    knopf("Command7")->click();
    EXPECT_EQ(nummern(artikel()), (QStringList{"E1", "HAND"}));

    // A rename that cannot reach the article file or the global file keeps the old name for the template
    // and its articles, so the run still finds them.
    waehleVorlage(0);
    knopf("Command1")->click();
    waehleVorlage(0);
    knopf("Command5")->click();
    text("Text2")->setText(QStringLiteral("Huber KG"));
    for (const QString& datei : {Dateien::Artikel, Dateien::Global}) {
        stoereSchreibenIn(datei);
        dlg().erwarteMeldung(Antwort::OK);
        knopf("Command12")->click();
        datenbank::setzeDateistoerung({});
        EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Datenbankfehler");
        EXPECT_EQ(zustand().GeladeneImportvorlagen[1].bezeichnung, "Huber GmbH");
        EXPECT_EQ(fremd(), (QStringList{"HAND/Anderer Lieferant", "A-1/Huber GmbH", "A-2/Huber GmbH"}))
            << datei.toStdString();
    }
    knopf("Command3")->click();
    waehleVorlage(0);
    knopf("Command1")->click();
    EXPECT_EQ(fremd(), (QStringList{"HAND/Anderer Lieferant", "A-1/Huber GmbH", "A-2/Huber GmbH"}));
}

TEST_F(Artikelimport, VorlageNurDurchSichtbareAuswahlUndLoeschenFragt) {
    lieferantenvorlage(1, QStringLiteral("Schrauben Huber"));
    const ImportvorlageSatz vorher = zustand().GeladeneImportvorlagen[1];
    zustand().GewaehlteImportvorlage = 5;  // left from an earlier opening
    oeffne();
    Listenfeld* l = f->ListView1();
    EXPECT_EQ(zustand().GewaehlteImportvorlage, 0) << "the window opens with no template chosen";

    // Tabbing into the list marks row 1 as current, unselected: no template is chosen.
    QFocusEvent ein(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(l, &ein);
    ASSERT_TRUE(l->currentIndex().isValid());
    EXPECT_TRUE(l->gewaehlteZeilen().empty());
    EXPECT_EQ(zustand().GewaehlteImportvorlage, 0);
    for (const char* k : {"Command1", "Command5", "Command8", "Command9"})
        EXPECT_FALSE(knopf(k)->isEnabled()) << k;
    reiter()->setCurrentIndex(1);
    EXPECT_EQ(reiter()->currentIndex(), 0) << "the editor needs a chosen template";

    // An arrow key selects, and so chooses.
    QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(l, &runter);
    ASSERT_EQ(l->gewaehlteZeilen(), std::vector<int>{1});
    EXPECT_EQ(zustand().GewaehlteImportvorlage, 2);
    QKeyEvent hoch(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(l, &hoch);
    EXPECT_EQ(zustand().GewaehlteImportvorlage, 1);
    EXPECT_TRUE(knopf("Command9")->isEnabled());

    // "Importregel löschen" asks first, naming the template; "Nein" (the first choice) keeps it.
    dlg().erwarteMeldung(Antwort::Nein,
                         QStringLiteral("Möchten Sie die Importregel „Schrauben Huber“ (Position 1)"));
    knopf("Command9")->click();
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Importregel löschen");
    EXPECT_EQ(dlg().aufzeichnung().back().standardKnopf, 1);
    EXPECT_EQ(zustand().GeladeneImportvorlagen[1].bezeichnung, vorher.bezeichnung);
    EXPECT_EQ(zustand().GeladeneImportvorlagen[1].zuweisungen, vorher.zuweisungen);
    EXPECT_EQ(l->text(0, 1), "Schrauben Huber");

    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("„Schrauben Huber“"));
    knopf("Command9")->click();
    EXPECT_TRUE(zustand().GeladeneImportvorlagen[1].bezeichnung.isEmpty());
    EXPECT_EQ(l->text(0, 1), "");
    EXPECT_EQ(l->gewaehlteZeilen(), std::vector<int>{0}) << "the chosen row stays selected";
    LadeGlobaleDaten();
    EXPECT_TRUE(zustand().GeladeneImportvorlagen[1].dateiname.isEmpty()) << "stored";

    // An unnamed template is named by its place.
    waehleVorlage(6);
    dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("die Importregel an Position 7"));
    knopf("Command9")->click();
}

TEST_F(Artikelimport, ProduktgruppeEndetAufEinemGanzenZeichen) {
    // The group code is the first four characters of the file's group: a group whose fourth character is
    // the first half of an emoji keeps three, in a supplier's template and in the Lexware layout alike.
    // UTF-8, as a file with characters beyond Windows-1252 comes.
    const QString pfad = schreibeBytes(
        "gruppe.csv",
        QStringLiteral("Nr;Bezeichnung;Text;EK;VK;Gruppe\r\nG-1;Birne;;1;2;Obs🍎t\r\n").toUtf8());
    vorlage(3, QStringLiteral("Obsthandel"), pfad, {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 6}});
    ASSERT_EQ(ImportiereFremdartikel(3).anzahl, 1);
    std::vector<ArtikelSatz> a = artikel();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].warengruppe, "Obs");
    const QString lexware = schreibeBytes(
        "lexware.csv",
        (LexwareArtikelkopf + lexwareArtikelzeile({{1, "A-9"}, {2, "Apfel"}, {8, "Obs🍎t"}})).toUtf8());
    ASSERT_EQ(ImportiereLexwareArtikel(lexware).ergebnis, Fremdimport::Ergebnis::Importiert);
    a = artikel();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.back().artikelnummer, "A-9");
    EXPECT_EQ(a.back().warengruppe, "Obs");
}
