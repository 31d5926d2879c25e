// The cases met by a new user, kept as they were met: an unclosed quote, a UTF-8 file from a spreadsheet, the
// customer and article exports with quotes, ";", line breaks and prices below a cent. Files are read back by
// Python's csv module (an independent reader), by the program's own imports, and the stored rows by the stock
// SQLCipher shell.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "austauschtest.h"
#include "core/windows1252.h"
#include "exchange/artikelaustausch.h"
#include "exchange/importdatei.h"
#include "exchange/kundenaustausch.h"
#include "support/sqlcipherschale.h"

namespace {

// The records of a file as Python's csv module reads them (";" between fields, nothing else set).
std::vector<QStringList> pythonCsv(const QString& pfad, const char* kodierung) {
    static const char* const skript =
        "import csv, json, sys\n"
        "with open(sys.argv[1], encoding=sys.argv[2], newline='') as f:\n"
        "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromLatin1(skript), pfad, QString::fromLatin1(kodierung)});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<QStringList> r;
    for (const QJsonValue& zeile : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList felder;
        for (const QJsonValue& f : zeile.toArray()) felder << f.toString();
        r.push_back(felder);
    }
    return r;
}

// The customers as the stock shell reads them: number, company and town.
QStringList kundenImShell() {
    const Schalenergebnis e =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Kunden), Datenbankschluessel(Dateien::Kunden),
                           "SELECT kundennummer || '|' || firma || '|' || ort FROM kunden ORDER BY rowid;");
    EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
    QStringList z = e.ausgabe.split(u'\n');
    z.removeAll(QString());
    return z;
}

class Dateifaelle : public AustauschTest {
  protected:
    // Number → 1, Firma → 2, Ort → 8 (the column of the file each takes).
    static std::array<qint16, 21> nummerFirmaOrt() {
        std::array<qint16, 21> z{};
        z[1] = 1;
        z[2] = 2;
        z[8] = 3;
        return z;
    }
};

}  // namespace

TEST_F(Dateifaelle, UngeschlossenesAnfuehrungszeichenVerschlucktKeineSaetze) {
    testdaten::speichereKunden({einKunde("9", QStringLiteral("Alt"))});
    // A quote closed inside its field, followed by more text: the field as a spreadsheet reads it.
    const QString pfad = schreibeBytes("kunden.csv",
                                       "Nr;Firma;Ort\r\n"
                                       "10001;\"Zum Hirschen\" Gasthof;Wien\r\n"
                                       "10002;Huber KG;Graz\r\n"
                                       "10003;\"Gasthof Krone\";Linz\r\n");
    const auto python = pythonCsv(pfad, "cp1252");
    ASSERT_EQ(python.size(), 4u) << "Python reads 3 records";
    ASSERT_EQ(ImportiereKunden(pfad, nummerFirmaOrt(), true), 3);
    EXPECT_EQ(kundenImShell(), (QStringList{"10001|Zum Hirschen Gasthof|Wien", "10002|Huber KG|Graz",
                                            "10003|Gasthof Krone|Linz"}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(python[std::size_t(i)][1], kundenImShell()[i - 1].section(u'|', 1, 1));

    // A quote that nothing closes on its line ends there, kept as it stands: no record after it is lost.
    const QString offen = schreibeBytes("offen.csv",
                                        "Nr;Firma;Ort\r\n"
                                        "10001;\"Zum Hirschen Gasthof;Wien\r\n"
                                        "10002;Huber KG;Graz\r\n"
                                        "10003;\"Gasthof Krone\";Linz\r\n");
    ASSERT_EQ(ImportiereKunden(offen, nummerFirmaOrt(), true), 3);
    EXPECT_EQ(kundenImShell(), (QStringList{"10001|\"Zum Hirschen Gasthof|Wien", "10002|Huber KG|Graz",
                                            "10003|Gasthof Krone|Linz"}));
    // The reader every import shares: three records after the header, the last one starting on line 4.
    Zeilenleser leser(offen);
    QStringList saetze;
    while (!leser.ende()) saetze << leser.zeile();
    EXPECT_EQ(saetze.size(), 4);
    EXPECT_EQ(leser.zeilennummer(), 4);
}

TEST_F(Dateifaelle, Utf8MitByteOrderMarkWirdAlsUtf8Gelesen) {
    testdaten::speichereKunden({einKunde("9", QStringLiteral("Alt"))});
    const QByteArray bom = "\xEF\xBB\xBF";
    const QString pfad = schreibeBytes("utf8.csv", bom + QStringLiteral("Kundennummer;Firma;Ort\r\n"
                                                                        "10001;Müller Öfen GmbH;Wien\r\n")
                                                             .toUtf8());
    const Dateianalyse a = AnalysiereImportdatei(pfad, 1, Zerlegeart::Kunde);
    EXPECT_EQ(a.namen, (QStringList{"Kundennummer", "Firma", "Ort"}));
    EXPECT_EQ(a.werte, (QStringList{"10001", QStringLiteral("Müller Öfen GmbH"), "Wien"}));
    ASSERT_EQ(ImportiereKunden(pfad, nummerFirmaOrt(), true), 1);
    EXPECT_EQ(kundenImShell(), QStringList{QStringLiteral("10001|Müller Öfen GmbH|Wien")});

    // UTF-8 without a byte-order mark (characters no Windows code page holds), and a Windows-1252 file.
    const QString ohne = schreibeBytes(
        "ohne.csv", QStringLiteral("Nr;Firma;Ort\n10002;Kovačič Őrs Bau — GmbH;Ljubljana\n").toUtf8());
    ASSERT_EQ(ImportiereKunden(ohne, nummerFirmaOrt(), true), 1);
    EXPECT_EQ(kundenImShell(), QStringList{QStringLiteral("10002|Kovačič Őrs Bau — GmbH|Ljubljana")});
    const QString ansi = schreibeBytes("ansi.csv",
                                       "Nr;Firma;Ort\r\n10003;M\xFCller \x80 Stra\xDF"
                                       "e;Wien\r\n");
    ASSERT_EQ(ImportiereKunden(ansi, nummerFirmaOrt(), true), 1);
    EXPECT_EQ(kundenImShell(), QStringList{QStringLiteral("10003|Müller € Straße|Wien")});
}

TEST_F(Dateifaelle, KundenexportZitiertUndVerdoppelt) {
    KundeSatz a = einKunde("10001", QStringLiteral("Gasthof \"Zur Post\" Inh. Huber"));
    a.ort = QStringLiteral("Wien");
    KundeSatz b = einKunde("10002", QStringLiteral("Müller; Söhne & Co KG"));
    b.zusatz = QStringLiteral("z. Hd. Frau Müller\r\nBuchhaltung");
    testdaten::speichereKunden({a, b});
    ASSERT_EQ(ExportiereKunden(datei("kunden.csv")), 2);
    const auto python = pythonCsv(datei("kunden.csv"), "cp1252");
    ASSERT_EQ(python.size(), 3u);
    EXPECT_EQ(python[1][1], QStringLiteral("Gasthof \"Zur Post\" Inh. Huber"));
    EXPECT_EQ(python[1][7], QStringLiteral("Wien"));
    EXPECT_EQ(python[2][1], QStringLiteral("Müller; Söhne & Co KG"));
    EXPECT_EQ(python[2][4], QStringLiteral("z. Hd. Frau Müller\r\nBuchhaltung"));

    // Back through the import: the same texts.
    std::array<qint16, 21> z{};
    for (int k = 1; k <= 13; ++k) z[std::size_t(k)] = qint16(k);
    ASSERT_EQ(ImportiereKunden(datei("kunden.csv"), z, true), 2);
    const auto k = kunden();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].firma, a.firma);
    EXPECT_EQ(k[1].firma, b.firma);
    EXPECT_EQ(k[1].zusatz, b.zusatz);
}

TEST_F(Dateifaelle, ArtikelexportMitGespeicherterGenauigkeit) {
    ArtikelSatz a = einArtikel("D-1", QStringLiteral("Dichtung 1/2\" \"Klingerit\"; 2 mm"));
    a.ek = 0.0345;
    a.vk = 0.125;
    a.gewicht = 0.012;
    a.bestand = 12.345;
    testdaten::speichereArtikel({a});
    ASSERT_EQ(ExportiereArtikel(datei("artikel.csv"), true), 1);
    const auto python = pythonCsv(datei("artikel.csv"), "cp1252");
    ASSERT_EQ(python.size(), 2u);
    EXPECT_EQ(python[1][1], a.bezeichnung);
    EXPECT_EQ(python[1][3], "0,0345");
    EXPECT_EQ(python[1][4], "0,125");
    EXPECT_EQ(python[1][5], "12,345");
    EXPECT_EQ(python[1][8], "0,012");

    // Back through a template import: the prices, the weight and the stock as stored.
    LadeGlobaleDaten();
    OeffneDatenbank(Dateien::Artikel).fuehreAus(u"DELETE FROM artikel");
    ImportvorlageSatz& v = zustand().GeladeneImportvorlagen[1];
    v.bezeichnung = QStringLiteral("Export");
    v.dateiname = datei("artikel.csv");
    v.zuweisungen.fill(0);
    for (auto [feld, spalte] : {std::pair{1, 1}, {2, 2}, {4, 4}, {5, 5}, {9, 9}, {14, 6}})
        v.zuweisungen[std::size_t(feld)] = qint16(spalte);
    ASSERT_EQ(ImportiereFremdartikel(1).anzahl, 1);
    const std::vector<ArtikelSatz> liste = artikel();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].bezeichnung, a.bezeichnung);
    EXPECT_DOUBLE_EQ(ZahlVon(liste[0].ek), 0.0345);
    EXPECT_DOUBLE_EQ(ZahlVon(liste[0].vk), 0.125);
    EXPECT_DOUBLE_EQ(ZahlVon(liste[0].gewicht), 0.012);
    EXPECT_DOUBLE_EQ(ZahlVon(liste[0].bestand), 12.345);
}
