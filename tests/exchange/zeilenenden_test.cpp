// Every import reads files whose lines end in CR LF, CR or LF alike (a line break inside a quoted field stays
// in the field); a line that yields no field is no record, and a file without a record deletes nothing. The
// tables are read back with the stock SQLCipher shell.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "austauschtest.h"
#include "datastore/belege.h"
#include "exchange/artikelaustausch.h"
#include "exchange/kundenaustausch.h"
#include "exchange/zavevoz_kundenimport.h"
#include "support/sqlcipherschale.h"

namespace {

using dialoge::Antwort;

// The three line ends, with a name for failure messages.
struct Zeilenende {
    const char* name;
    QString zeichen;
};
const Zeilenende Enden[] = {
    {"CR LF", QStringLiteral("\r\n")}, {"CR", QStringLiteral("\r")}, {"LF", QStringLiteral("\n")}};

// The lines joined by the line end, with one after the last and the empty lines an editor leaves at the end.
QString mitEnden(const QStringList& zeilen, const QString& ende) {
    return zeilen.join(ende) + ende + ende + ende;
}

// Fields in double quotes, as Lexware Deduziz writes them.
QString inAnfuehrung(const QStringList& felder) {
    QStringList q;
    for (const QString& f : felder) q << u'"' + f + u'"';
    return q.join(u';');
}

// A Lexware customer line: number, name, an additional text (column 7) and the town (column 11).
QString lexwareKunde(const QString& nummer, const QString& name, const QString& zusatz = {}) {
    QStringList f(34);
    f[0] = nummer;
    f[2] = name;
    f[6] = zusatz;
    f[10] = QStringLiteral("Wien");
    f[33] = QStringLiteral("Ende");
    return inAnfuehrung(f);
}

// A Lexware article line: number, description, the group (column 8), the price (13), the additional text
// (48).
QString lexwareArtikel(const QString& nummer, const QString& name, const QString& zusatz = {}) {
    QStringList f(51);
    f[0] = nummer;
    f[1] = name;
    f[7] = QStringLiteral("WERK");
    f[12] = QStringLiteral("9,90");
    f[47] = zusatz;
    f[50] = QStringLiteral("Ende");
    return inAnfuehrung(f);
}

class Zeilenenden : public AustauschTest {
  protected:
    // Empties a table of the data folder.
    static void leere(const QString& datei, QStringView tabelle) {
        if (!IstDatenbankVorhanden(datei)) return;
        datenbank::Verbindung v = OeffneDatenbank(datei);
        v.fuehreAus(QStringLiteral("DELETE FROM ") + tabelle.toString());
    }
    // The shell's answer to a query on a file of the data folder.
    static QString schale(const QString& datei, const QString& sql) {
        const Schalenergebnis e = FuehreSqlcipherAus(Datenbankpfad(datei), Datenbankschluessel(datei), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe;
    }
};

}  // namespace

TEST_F(Zeilenenden, KundenMitZuordnung) {
    std::array<qint16, 21> z{};
    z[1] = 1;  // Kundennummer
    z[2] = 2;  // Firma
    z[8] = 3;  // Ort
    for (const Zeilenende& e : Enden) {
        SCOPED_TRACE(e.name);
        testdaten::speichereKunden({einKunde("K0", "Alt")});
        const QString pfad = schreibeDatei(
            "kunden.csv",
            mitEnden({"Nr;Firma;Ort;Ende", "K1;Huber;Wien;x", ";;;", "K2;Maier;Graz;x"}, e.zeichen));
        ASSERT_EQ(ImportiereKunden(pfad, z, true), 2);
        EXPECT_EQ(schale(Dateien::Kunden, "SELECT kundennummer, firma, ort FROM kunden ORDER BY rowid;"),
                  "K1|Huber|Wien\nK2|Maier|Graz\n")
            << "a line that yields no field is no customer";

        // Only a header: nothing is deleted, nothing imported.
        const QString kopf = schreibeDatei("kopf.csv", mitEnden({"Nr;Firma;Ort;Ende"}, e.zeichen));
        EXPECT_EQ(ImportiereKunden(kopf, z, true), 0);
        EXPECT_EQ(schale(Dateien::Kunden, "SELECT count(*) FROM kunden;"), "2\n");
    }
}

TEST_F(Zeilenenden, KundenimportImFensterOhneDatensatzEndetNicht) {
    testdaten::speichereKunden({einKunde("K0", "Alt")});
    // A file whose lines end in LF: its header only.
    const QString pfad = schreibeDatei("kopf.csv", QStringLiteral("Nr;Firma;Ort;Ende\n\n"));
    zustand().GeladeneImportvorlagen[0].zuweisungen[1] = 1;
    Zavevoz_Kundenimport* f = Zavevoz_Kundenimport::instanz();
    f->Form_Load();
    f->findChild<QLineEdit*>("Text1")->setText(pfad);
    f->findChild<QCheckBox*>("Check1")->setChecked(true);
    auto* start = f->findChild<QPushButton*>("Command2");
    start->setEnabled(true);
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("Alle vorhandenen Kunden werden überschrieben."));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("keine Datensätze"));
    EXPECT_FALSE(endetProgramm([&] { start->click(); })) << "nothing changed: no new start";
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Import");
    EXPECT_TRUE(dlg().aufzeichnung().back().text.contains(u"nichts gelöscht"));
    EXPECT_EQ(schale(Dateien::Kunden, "SELECT kundennummer FROM kunden;"), "K0\n");
    Zavevoz_Kundenimport::entlade();
}

TEST_F(Zeilenenden, LexwareKunden) {
    const QString kopf = inAnfuehrung({"Kundennummer", "Anrede", "Name"});
    for (const Zeilenende& e : Enden) {
        SCOPED_TRACE(e.name);
        testdaten::speichereKunden({einKunde("K0", "Alt")});
        // A text of two lines in a quoted field stays in its field: the columns after it stay in place.
        const QString zweiZeilen = QStringLiteral("Hof 1") + e.zeichen + QStringLiteral("Tor 2");
        const QString pfad = schreibeDatei(
            "lexware.csv",
            mitEnden({kopf, lexwareKunde("10001", "Bauer", zweiZeilen), lexwareKunde("10002", "Huber")},
                     e.zeichen));
        const Fremdimport r = ImportiereLexwareKunden(pfad);
        ASSERT_EQ(r.ergebnis, Fremdimport::Ergebnis::Importiert);
        EXPECT_EQ(r.anzahl, 2);
        EXPECT_EQ(
            schale(Dateien::Kunden,
                   "SELECT kundennummer, nachname, replace(replace(zusatz, char(13), '<CR>'), char(10), "
                   "'<LF>'), ort FROM kunden ORDER BY rowid;"),
            QStringLiteral("10001|Bauer|Hof 1%1Tor 2|Wien\n10002|Huber||Wien\n")
                .arg(QString(e.zeichen)
                         .replace(u'\r', QStringLiteral("<CR>"))
                         .replace(u'\n', QStringLiteral("<LF>"))));

        // Only a header, or lines without a number: the customers stay.
        for (const QStringList& zeilen : {QStringList{kopf}, QStringList{kopf, lexwareKunde("", "Ohne")}}) {
            const Fremdimport leer =
                ImportiereLexwareKunden(schreibeDatei("leer.csv", mitEnden(zeilen, e.zeichen)));
            EXPECT_EQ(leer.ergebnis, Fremdimport::Ergebnis::KeineDaten);
            EXPECT_EQ(schale(Dateien::Kunden, "SELECT count(*) FROM kunden;"), "2\n");
        }
    }
}

TEST_F(Zeilenenden, LexwareBelege) {
    const QString kopf = inAnfuehrung({"Belegdatum", "Belegnummer", "Art und Name", "Betrag", "Währung"});
    for (const Zeilenende& e : Enden) {
        SCOPED_TRACE(e.name);
        const QString pfad = schreibeDatei(
            "belege.csv",
            mitEnden({kopf, inAnfuehrung({"05.03.2024", "1001", "RG 12345678Huber GmbH", "100", "EUR"}),
                      inAnfuehrung({"06.03.2024", "1002", "GS 12345678Maier", "40,50", "EUR"})},
                     e.zeichen));
        const Fremdimport r = ImportiereLexwareAuftraege(pfad);
        ASSERT_EQ(r.ergebnis, Fremdimport::Ergebnis::Importiert);
        EXPECT_EQ(
            schale(Dateien::Zavevoz,
                   "SELECT auftragsnummer, firma, printf('%g', nettobetrag) FROM zavevoz ORDER BY rowid;"),
            "ALT-1001|Huber GmbH|100\nALT-1002|Maier|-40.5\n");

        // No invoice or credit note in the file: the documents stay.
        const QString ohne = schreibeDatei(
            "ohne.csv",
            mitEnden({kopf, inAnfuehrung({"07.03.2024", "1003", "USt. 20%", "20", "EUR"})}, e.zeichen));
        EXPECT_EQ(ImportiereLexwareAuftraege(ohne).ergebnis, Fremdimport::Ergebnis::KeineDaten);
        EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT count(*) FROM zavevoz;"), "2\n");
    }
}

TEST_F(Zeilenenden, VorlagenlaufUndLexwareArtikel) {
    testdaten::setzeWarengruppen({{QStringLiteral("WERK"), QStringLiteral("Werkzeug"), 20}});
    LadeGlobaleDaten();
    for (const Zeilenende& e : Enden) {
        SCOPED_TRACE(e.name);
        leere(Dateien::Artikel, u"artikel");
        testdaten::speichereArtikel({einArtikel("E1", "Eigen"), einArtikel("F1", "Alt", 3, "Huber")});
        ImportvorlageSatz& v = zustand().GeladeneImportvorlagen[3];
        v.bezeichnung = QStringLiteral("Huber");
        v.zuweisungen.fill(0);
        v.zuweisungen[1] = 1;
        v.zuweisungen[2] = 2;
        v.zuweisungen[4] = 3;
        v.dateiname = schreibeDatei(
            "huber.csv", mitEnden({"Nr;Bezeichnung;EK", "H-1;Zange;7,00", ";;", "H-2;Feile;3"}, e.zeichen));
        const Vorlagenlauf lauf = ImportiereFremdartikel(3);
        ASSERT_EQ(lauf.ergebnis, Vorlagenlauf::Ergebnis::Importiert);
        EXPECT_EQ(lauf.anzahl, 2);
        EXPECT_EQ(
            schale(Dateien::Artikel,
                   "SELECT artikelnummer, bezeichnung, printf('%g', ek) FROM artikel WHERE infowert2 = 3 "
                   "ORDER BY rowid;"),
            "H-1|Zange|7\nH-2|Feile|3\n")
            << "the earlier article is replaced; no empty article for the empty lines";

        // Only a header: the template's articles stay.
        v.dateiname = schreibeDatei("kopf.csv", mitEnden({"Nr;Bezeichnung;EK"}, e.zeichen));
        EXPECT_EQ(ImportiereFremdartikel(3).ergebnis, Vorlagenlauf::Ergebnis::KeineDaten);
        EXPECT_EQ(schale(Dateien::Artikel, "SELECT artikelnummer FROM artikel ORDER BY rowid;"),
                  "E1\nH-1\nH-2\n");
        EXPECT_EQ(zustand().GeladeneImportvorlagen[3].importanzahl, 2)
            << "the last import is the one recorded";

        // The Lexware article export: all articles replaced; a text of two lines stays in its field.
        const QString kopf = inAnfuehrung({"Artikelnummer", "Bezeichnung"});
        const QString zweiZeilen = QStringLiteral("rostfrei") + e.zeichen + QStringLiteral("gehärtet");
        const Fremdimport r = ImportiereLexwareArtikel(schreibeDatei(
            "lexware.csv",
            mitEnden({kopf, lexwareArtikel("L-1", "Hammer", zweiZeilen), lexwareArtikel("L-2", "Meißel")},
                     e.zeichen)));
        ASSERT_EQ(r.ergebnis, Fremdimport::Ergebnis::Importiert);
        EXPECT_EQ(schale(Dateien::Artikel,
                         "SELECT artikelnummer, bezeichnung, printf('%g', vk), length(zusatztext) FROM "
                         "artikel ORDER BY "
                         "rowid;"),
                  QStringLiteral("L-1|Hammer|9.9|%1\nL-2|Meißel|9.9|0\n").arg(16 + e.zeichen.size()));
        EXPECT_EQ(ImportiereLexwareArtikel(schreibeDatei("leer.csv", mitEnden({kopf}, e.zeichen))).ergebnis,
                  Fremdimport::Ergebnis::KeineDaten);
        EXPECT_EQ(schale(Dateien::Artikel, "SELECT count(*) FROM artikel;"), "2\n");
    }
}
