// The customer and article CSV exports keep one record per customer or article when a text holds line breaks
// (the field is quoted and keeps them): read back by Python's csv module and by the program's own imports,
// every record lands whole with its fields in place.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "austauschtest.h"
#include "exchange/artikelaustausch.h"
#include "exchange/csvexport.h"
#include "exchange/kundenaustausch.h"
#include "platform/dialoge.h"

namespace {

using dialoge::Antwort;

// Fixture for the export tests; its alsCsv helper reads an exported file back through an outside
// CSV reader, so the check does not rest on the program's own splitter.
class Exportzeilen : public AustauschTest {
  protected:
    // The file as Python's csv module reads it (";" between fields, blanks around them dropped).
    static std::vector<QStringList> alsCsv(const QString& pfad) {
        // The file is opened as cp1252 with newline='' so that CR, LF and CR LF inside a quoted
        // field stay in that field instead of ending the record; the rows go out as one JSON array
        // of arrays of strings.
        static const char* const skript =
            "import csv, json, sys\n"
            "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
            "    zeilen = [[z.strip() for z in r] for r in csv.reader(f, delimiter=';', "
            "skipinitialspace=True)]\n"
            "print(json.dumps(zeilen))\n";
        QProcess p;
        // Python gets the script with -c and the export's path as its one argument, which becomes
        // sys.argv[1].
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QString::fromLatin1(skript), pfad});
        EXPECT_TRUE(p.waitForFinished(30000));
        // A failing script shows its stderr here, for example a record that csv could not parse.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        std::vector<QStringList> r;
        // Output that is not JSON gives an empty array, so the result is empty and the row-count
        // asserts in the tests fail.
        for (const QJsonValue& zeile : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
            QStringList felder;
            for (const QJsonValue& f : zeile.toArray()) felder << f.toString();
            r.push_back(felder);
        }
        return r;
    }
};

}  // namespace

// Each kind of line break (CR LF, LF, CR, and several in a row) is kept as it stands inside the
// quotes; only quoting separates it from a record end.
TEST(Importkern, ZeilenumbruchImTextfeldBleibtImFeld) {
    EXPECT_EQ(GeneriereDatensatzTXT(QStringLiteral("Zange\r\nrot")), "\"Zange\r\nrot\"");
    EXPECT_EQ(GeneriereDatensatzTXT(QStringLiteral("a\nb\rc\r\n\r\nd")), "\"a\nb\rc\r\n\r\nd\"");
    EXPECT_EQ(GeneriereDatensatzTXT(QStringLiteral("\r\n")), "\"\r\n\"");
}

TEST_F(Exportzeilen, KundenMitZeilenumbruechen) {
    KundeSatz a = einKunde("10001", QStringLiteral("Huber Bau\r\nGmbH"));
    a.strasse = QStringLiteral("Hauptstraße 1\nHof 2");
    a.ort = QStringLiteral("Wien");
    a.email = QStringLiteral("office@huber.at");
    KundeSatz b = einKunde("10002", QStringLiteral("Maier\rund Söhne"));
    b.zusatz = QStringLiteral("z. H.\r\nFrau Maier");
    b.ort = QStringLiteral("Graz");
    testdaten::speichereKunden({a, b});
    ASSERT_EQ(ExportiereKunden(datei("kunden.csv")), 2);

    const std::vector<QStringList> csv = alsCsv(datei("kunden.csv"));
    // One header row and two customers: the three line breaks inside fields add no rows.
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv[0], KundenexportKopf());
    // Every row, header included, has all 14 columns; a break splitting a record would show up
    // here as a short row.
    for (const QStringList& z : csv) EXPECT_EQ(z.size(), 14) << z.join(u'|').toStdString();
    EXPECT_EQ(csv[1].mid(0, 8),
              QStringList({"10001", "Huber Bau\r\nGmbH", "", "", "", "Hauptstraße 1\nHof 2", "", "Wien"}));
    EXPECT_EQ(csv[1][11], "office@huber.at");
    EXPECT_EQ(csv[2].mid(0, 8),
              QStringList({"10002", "Maier\rund Söhne", "", "", "z. H.\r\nFrau Maier", "", "", "Graz"}));

    // The program's own import: two customers, each field in its place.
    std::array<qint16, 21> zuweisungen{};
    // Fields 1 to 13 read from columns 1 to 13 of the same number; index 0 and 14 to 20 stay 0
    // from the value-initialised array.
    for (int k = 1; k <= 13; ++k) zuweisungen[std::size_t(k)] = qint16(k);
    ASSERT_EQ(ImportiereKunden(datei("kunden.csv"), zuweisungen, true), 2);
    const std::vector<KundeSatz> k = kunden();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].kundennummer, "10001");
    EXPECT_EQ(k[0].firma, "Huber Bau\r\nGmbH");
    EXPECT_EQ(k[0].strasse, "Hauptstraße 1\nHof 2");
    EXPECT_EQ(k[0].ort, "Wien");
    EXPECT_EQ(k[0].email, "office@huber.at");
    EXPECT_EQ(k[1].kundennummer, "10002");
    EXPECT_EQ(k[1].firma, "Maier\rund Söhne");
    EXPECT_EQ(k[1].zusatz, "z. H.\r\nFrau Maier");
    EXPECT_EQ(k[1].ort, "Graz");
}

TEST_F(Exportzeilen, ArtikelMitZeilenumbruechen) {
    ArtikelSatz a = einArtikel("Z-1", QStringLiteral("Zange\r\nrot"));
    a.ek = 4.5;
    a.einheit = QStringLiteral("Stk");
    a.ean = QStringLiteral("9001234567890");
    a.herstellerbezeichnung = QStringLiteral("Knipex\n180 mm");
    ArtikelSatz b = einArtikel("Z-2", QStringLiteral("Zange blau"));
    b.ek = 5;
    b.einheit = QStringLiteral("Stk");
    testdaten::speichereArtikel({a, b});
    ASSERT_EQ(ExportiereArtikel(datei("artikel.csv"), true), 2);

    const std::vector<QStringList> csv = alsCsv(datei("artikel.csv"));
    ASSERT_EQ(csv.size(), 3u);
    // Python drops the quotes around the header names, so they are removed from the expected
    // header before comparing.
    EXPECT_EQ(csv[0], ArtikelexportKopf().replaceInStrings(QStringLiteral("\""), QString()));
    for (const QStringList& z : csv) EXPECT_EQ(z.size(), 17) << z.join(u'|').toStdString();
    EXPECT_EQ(csv[1].mid(0, 5), QStringList({"Z-1", "Zange\r\nrot", "", "4,50", "10,00"}));
    EXPECT_EQ(csv[1][9], "Stk");
    EXPECT_EQ(csv[1][11], "9001234567890");
    EXPECT_EQ(csv[1][14], "Knipex\n180 mm");
    EXPECT_EQ(csv[2].mid(0, 4), QStringList({"Z-2", "Zange blau", "", "5,00"}));

    // The program's own import through a template: two articles, each field in its place.
    LadeGlobaleDaten();
    // The stored articles are deleted first, so the two read back below come only from the import.
    OeffneDatenbank(Dateien::Artikel).fuehreAus(u"DELETE FROM artikel");
    // Template 1 is filled here and then used by ImportiereFremdartikel(1).
    ImportvorlageSatz& v = zustand().GeladeneImportvorlagen[1];
    v.bezeichnung = QStringLiteral("Export");
    v.dateiname = datei("artikel.csv");
    v.zuweisungen.fill(0);
    // Pairs are field and column, for example field 7 from column 15, which is csv index 14
    // holding "Knipex\n180 mm", and field 12 from column 10, index 9, holding "Stk".
    for (auto [feld, spalte] : {std::pair{1, 1}, {2, 2}, {4, 4}, {7, 15}, {10, 12}, {12, 10}})
        v.zuweisungen[std::size_t(feld)] = qint16(spalte);
    ASSERT_EQ(ImportiereFremdartikel(1).anzahl, 2);
    const std::vector<ArtikelSatz> liste = artikel();
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].artikelnummer, "Z-1");
    EXPECT_EQ(liste[0].bezeichnung, "Zange\r\nrot");
    EXPECT_EQ(ZahlVon(liste[0].ek), 4.5);
    EXPECT_EQ(liste[0].lieferantartikelnummer, "Knipex\n180 mm");  // taken from column 15
    // Compared after trimming, so padding that the import may add to EAN, unit, number and name
    // does not fail the check.
    EXPECT_EQ(liste[0].ean.trimmed(), "9001234567890");
    EXPECT_EQ(liste[0].einheit.trimmed(), "Stk");
    EXPECT_EQ(liste[1].artikelnummer.trimmed(), "Z-2");
    EXPECT_EQ(liste[1].bezeichnung.trimmed(), "Zange blau");
    EXPECT_EQ(ZahlVon(liste[1].ek), 5);
}

TEST_F(Exportzeilen, ArtikelpreisAlsWortWirdAlsTextGeschriebenUndGenannt) {
    // A price another program stored as "auf Anfrage": the export writes the word (never an empty price) and
    // names it afterwards.
    ArtikelSatz a = einArtikel("Z-1", QStringLiteral("Zange"));
    // The sale price holds a word, not a number; the export writes that word in column 5 instead
    // of leaving the field empty.
    a.vk = GespeicherteZahl::Wort(QStringLiteral("auf Anfrage"));
    a.ek = 4.5;
    testdaten::speichereArtikel({a});
    Zeichenverluste verluste;
    // Passing &verluste makes the export collect every value that is not a number, here one entry
    // for vk of Z-1.
    ASSERT_EQ(ExportiereArtikel(datei("artikel.csv"), true, {}, &verluste), 1);
    const std::vector<QStringList> csv = alsCsv(datei("artikel.csv"));
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_EQ(csv[1].mid(0, 5), QStringList({"Z-1", "Zange", "", "4,50", "auf Anfrage"}));
    EXPECT_EQ(verluste.keineZahl, QStringList{"„auf Anfrage“ in „vk“ von Artikel Z-1 ist keine Zahl"});
    // MeldeZeichenverluste must show exactly this text once; alleVerbraucht then shows that no
    // expected dialog was left unshown.
    dlg().erwarteMeldung(Antwort::OK,
                         "Als Text geschrieben, weil dort keine Zahl steht:\n„auf Anfrage“ in „vk“ "
                         "von Artikel Z-1 ist keine Zahl");
    MeldeZeichenverluste(verluste);
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}
