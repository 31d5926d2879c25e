// The finance export: the dated folder with its eight files (bytes in Windows-1252 with CR LF, upper-case
// header, ";" and every line break taken out of values, Null empty, numbers and dates in German form), the
// data collection protocol with fiscal registration active, a second run on the same day, a cancelled
// choice, a missing and a damaged database file, and the progress of a long table.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTemporaryDir>
#include <map>

#include "core/fenster.h"
#include "core/windows1252.h"
#include "datastore/kunden.h"
#include "overview/finanzexport.h"
#include "platform/system.h"
#include "support/fenstersystem.h"
#include "support/pythoncsv.h"
#include "support/sqlcipherschale.h"
#include "support/testdaten.h"
#include "uebersichttest.h"

namespace {

class Oeffnungen : public systemdienste::Oeffner {
  public:
    explicit Oeffnungen(QStringList* liste) : liste_(liste) {}
    bool oeffne(const QString& pfad) override {
        *liste_ << pfad;
        return true;
    }

  private:
    QStringList* liste_;
};

class Finanzexport : public UebersichtTest {
  protected:
    void SetUp() override {
        UebersichtTest::SetUp();
        ASSERT_TRUE(ziel_.isValid());
        vorherOeffner_ = systemdienste::setzeOeffner(std::make_unique<Oeffnungen>(&geoeffnet_));
    }
    void TearDown() override {
        systemdienste::setzeOeffner(std::move(vorherOeffner_));
        UebersichtTest::TearDown();
    }
    QString exportordner() const { return QDir(ziel_.path()).filePath("Zavevoz_Finanzexport_15.03.2025"); }
    QByteArray lies(const QString& name) const {
        QFile f(QDir(exportordner()).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }
    // The first customer row of the customers file, by column name ("" where the column is missing).
    std::map<QString, QString> ersterKunde() const {
        const QStringList zeilen = AusWindows1252(lies("Zavevoz_Kunden.csv")).split(QStringLiteral("\r\n"));
        std::map<QString, QString> r;
        EXPECT_GE(zeilen.size(), 2);
        if (zeilen.size() < 2) return r;
        const QStringList kopf = zeilen[0].split(u';'), werte = zeilen[1].split(u';');
        EXPECT_EQ(kopf.size(), werte.size());
        for (qsizetype i = 0; i < kopf.size(); ++i) r[kopf[i]] = werte.value(i);
        return r;
    }
    static void kunden(const std::vector<KundeSatz>& liste) {
        auto& z = zustand();
        for (std::size_t i = 0; i < liste.size(); ++i) z.GeladeneKunden[int(i) + 1] = liste[i];
        z.AnzahlKunden = int(liste.size());
        SpeichereAlleKunden();
        z.GeladeneKunden.leeren();
    }
    void exportiere(const char* meldung = "Finanzexport abgeschlossen!") {
        dlg().erwarteOrdner(QDir::toNativeSeparators(ziel_.path()));
        dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromUtf8(meldung));
        FinanzCSVEport();
        ASSERT_TRUE(dlg().alleVerbraucht());
    }

    QTemporaryDir ziel_;
    QStringList geoeffnet_;

  private:
    std::unique_ptr<systemdienste::Oeffner> vorherOeffner_;
};

}  // namespace

TEST(Finanzexportzeilen, SemikolonUndZeilenumbruch) {
    // Every line break joins the text parts directly: CR LF, LF (as the editors store it) and CR alone.
    EXPECT_EQ(Finanzexportzeile({"a;b", "Zeile1\r\nZeile2", "x\ny\rz", "\n\r\r\n", ""}),
              "ab;Zeile1Zeile2;xyz;;");
    EXPECT_EQ(Finanzexportzeile({"x\r", "\ny"}), "x;y");
    EXPECT_EQ(Finanzexportordnername(QDate(2024, 3, 5)), "Zavevoz_Finanzexport_05.03.2024");
}

TEST_F(Finanzexport, AchtDateienInWindows1252MitCrLf) {
    KundeSatz k;
    k.kundennummer = QStringLiteral("10001");
    k.nachname = QStringLiteral("Müller €");
    k.bemerkung = QStringLiteral("Zeile eins\r\nZeile zwei; mit Semikolon\nund LF");
    k.gesamtumsatz = 1234.5;
    k.rabatt = 0;
    kunden({k});
    {
        // A row with Null in every other column.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kunden);
        v.fuehreAus(u"INSERT INTO kunden (kundennummer) VALUES ('10000')");
    }
    speichere(
        {beleg("RE-2", Rechnung, QDate(2025, 3, 1), 100.25), beleg("RE-1", Rechnung, QDate(2024, 3, 5), 50)});

    exportiere();
    EXPECT_EQ(dlg().aufzeichnung().front().titel, "Bitte wählen Sie ein Verzeichnis für den Finanzexport");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Finanzexport");
    EXPECT_EQ(geoeffnet_, QStringList{exportordner()});
    QStringList dateien = QDir(exportordner()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(dateien,
              (QStringList{"Zavevoz_AlleArtikeldaten.csv", "Zavevoz_Artikelumsätze.csv",
                           "Zavevoz_Bestellung.csv", "Zavevoz_Emaillog.csv", "Zavevoz_Fiscal.csv",
                           "Zavevoz_Kunden.csv", "Zavevoz_Lagerbewegungen.csv", "Zavevoz_Rechnungen.csv"}));

    // Customers, by number: the Null row first, empty fields; "€" is 0x80, "ü" 0xFC; the remark on one line.
    const QByteArray kundenCsv = lies("Zavevoz_Kunden.csv");
    const QList<QByteArray> zeilen = kundenCsv.split('\n');
    EXPECT_TRUE(kundenCsv.startsWith("KUNDENNUMMER;ANREDE;VORNAME;")) << kundenCsv.left(80).toStdString();
    EXPECT_TRUE(zeilen[0].endsWith('\r'));
    EXPECT_FALSE(zeilen[0].endsWith(";\r"));
    const QByteArray zeile1 = zeilen[1];
    EXPECT_TRUE(zeile1.startsWith("10000;;;;"));
    const QString text = AusWindows1252(kundenCsv);
    EXPECT_TRUE(zeilen[2].startsWith("10001;;;M\xfcller \x80;"));
    EXPECT_TRUE(text.contains(u"Zeile einsZeile zwei mit Semikolonund LF"));
    EXPECT_TRUE(text.contains(u";1234,5;"));
    EXPECT_EQ(kundenCsv.count("\r\n"), 3) << "header and two rows";

    // Documents, oldest first, dates with their time of day.
    const QString belege = AusWindows1252(lies("Zavevoz_Rechnungen.csv"));
    EXPECT_LT(belege.indexOf(u"RE-1"), belege.indexOf(u"RE-2"));
    EXPECT_TRUE(belege.contains(u"01.03.2025 09:00:00"));
    EXPECT_TRUE(belege.contains(u"100,25"));

    // Files never created: the header line alone.
    EXPECT_EQ(lies("Zavevoz_Bestellung.csv"),
              "BESTELLNUMMER;BESTELLDATUM;MENGE;EK;ARTIKELNUMMER;ARTIKELBEZEICHNUNG;SERIENNUMMER;BEARBEITER;"
              "LIEFERANTENNUMMER;LIEFERANTENNAME;LIEFERSCHEINNUMMER;LIEFERSCHEINDATUM\r\n");
    EXPECT_FALSE(QFileInfo::exists(QDir(exportordner()).filePath("DEP.txt")));

    // The same day again, with fiscal registration: the files replaced, DEP.txt written by the register.
    auto& z = zustand();
    z.EFSTAAktiv = Wahr;
    QStringList dep;
    OeffnerErsatz d(DEPExportieren(), [&](const QString& ordner) {
        dep << ordner;
        QFile f(QDir(ordner).filePath("DEP.txt"));
        return f.open(QIODevice::WriteOnly) && f.write("DEP") == 3;
    });
    kunden({k});
    exportiere();
    EXPECT_EQ(dep, QStringList{exportordner()});
    EXPECT_TRUE(QFileInfo::exists(QDir(exportordner()).filePath("DEP.txt")));
    EXPECT_EQ(lies("Zavevoz_Kunden.csv").count("\r\n"), 4);
}

// A firm that starts with a quote, or with = + - @, shifts no field for the adviser's program: Python's csv
// reads five customers of as many fields as the header, each value whole, and every invoice; numbers are
// written exactly as stored.
TEST_F(Finanzexport, KeinFeldVerrutschtWomitEinTextAuchBeginnt) {
    const QStringList firmen = {QStringLiteral("\"Zur Post"), QStringLiteral("=1+2"), QStringLiteral("+A1"),
                                QStringLiteral("-A1 \"x\""), QStringLiteral("@SUMME(1)")};
    std::vector<KundeSatz> liste;
    for (int i = 0; i < firmen.size(); ++i) {
        KundeSatz k;
        k.kundennummer = QStringLiteral("K%1").arg(i + 1);
        k.firma = firmen[i];
        k.ort = QStringLiteral("Wien");
        k.gesamtumsatz = 12345678901234.56;
        liste.push_back(k);
    }
    kunden(liste);
    ZavevozSatz re1 = beleg("RE-1", Rechnung, QDate(2025, 3, 1), 100);
    re1.firma = QStringLiteral("\"Zur Post");
    ZavevozSatz re2 = beleg("RE-2", Rechnung, QDate(2025, 3, 2), 12345678901234.56);
    re2.firma = QStringLiteral("Huber");
    speichere({re1, re2});
    exportiere();

    const auto kundenCsv = PythonCsv(QDir(exportordner()).filePath("Zavevoz_Kunden.csv"));
    ASSERT_EQ(kundenCsv.size(), 6u);
    const QStringList& kopf = kundenCsv[0];
    const qsizetype firma = kopf.indexOf(QStringLiteral("FIRMA")),
                    umsatz = kopf.indexOf(QStringLiteral("GESAMTUMSATZ"));
    ASSERT_GE(firma, 0);
    ASSERT_GE(umsatz, 0);
    for (int i = 0; i < firmen.size(); ++i) {
        SCOPED_TRACE(firmen[i].toStdString());
        ASSERT_EQ(kundenCsv[std::size_t(i) + 1].size(), kopf.size());
        EXPECT_EQ(kundenCsv[std::size_t(i) + 1][firma], firmen[i]);
        EXPECT_EQ(kundenCsv[std::size_t(i) + 1][umsatz], "12345678901234,56");
    }
    const auto rechnungen = PythonCsv(QDir(exportordner()).filePath("Zavevoz_Rechnungen.csv"));
    ASSERT_EQ(rechnungen.size(), 3u);
    const qsizetype nummer = rechnungen[0].indexOf(QStringLiteral("AUFTRAGSNUMMER"));
    const qsizetype firmaRe = rechnungen[0].indexOf(QStringLiteral("FIRMA"));
    const qsizetype netto = rechnungen[0].indexOf(QStringLiteral("NETTOBETRAG"));
    for (const QStringList& r : rechnungen) EXPECT_EQ(r.size(), rechnungen[0].size());
    EXPECT_EQ(rechnungen[1][nummer], "RE-1");
    EXPECT_EQ(rechnungen[1][firmaRe], "\"Zur Post");
    EXPECT_EQ(rechnungen[2][nummer], "RE-2");
    EXPECT_EQ(rechnungen[2][netto], "12345678901234,56");
}

// The files as an adviser's program reads them: a record ends at CR LF, at LF and at CR alone; each record's
// fields split at ";".
static std::vector<QList<QByteArray>> saetze(QByteArray bytes) {
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    QList<QByteArray> zeilen = bytes.split('\n');
    EXPECT_TRUE(zeilen.back().isEmpty()) << "the last record ends with its line break";
    zeilen.removeLast();
    std::vector<QList<QByteArray>> r;
    for (const QByteArray& z : zeilen) r.push_back(z.split(';'));
    return r;
}

TEST_F(Finanzexport, JederZeilenumbruchInJederDateiVerbunden) {
    // Line breaks as the editors store them (LF), as older data hold them (CR LF) and a lone CR, in the
    // customer and article remarks, a document's address and a position's text.
    KundeSatz k;
    k.kundennummer = QStringLiteral("10001");
    k.bemerkung = QStringLiteral("Zeile eins\nZeile zwei");
    k.ort = QStringLiteral("Graz\rAndritz");
    kunden({k});
    ArtikelSatz a;
    a.artikelnummer = QStringLiteral("A-1");
    a.zusatztext = QStringLiteral("Erste\nZweite\r\nDritte\rVierte");
    testdaten::speichereArtikel({a});
    ZavevozSatz b = beleg("RE-1", Rechnung, QDate(2025, 3, 1), 100);
    b.firma = QStringLiteral("Gasthof\nPost");
    PositionSatz p;
    p.auftragsnummer = QStringLiteral("RE-1");
    p.dbPosition = 1;
    p.artikeltext = QStringLiteral("Text\n\nmit Leerzeile");
    p.auftragsdatum = b.auftragsdatum;
    testdaten::speichereBelege({b}, {p});

    exportiere();
    struct Erwartet {
        const char* datei;
        const char* spalte;
        QByteArray wert;
    };
    for (const Erwartet& e :
         {Erwartet{"Zavevoz_Kunden.csv", "BEMERKUNG", "Zeile einsZeile zwei"},
          Erwartet{"Zavevoz_Kunden.csv", "ORT", "GrazAndritz"},
          Erwartet{"Zavevoz_AlleArtikeldaten.csv", "ZUSATZTEXT", "ErsteZweiteDritteVierte"},
          Erwartet{"Zavevoz_Rechnungen.csv", "FIRMA", "GasthofPost"},
          Erwartet{"Zavevoz_Artikelumsätze.csv", "ARTIKELTEXT", "Textmit Leerzeile"}}) {
        const std::vector<QList<QByteArray>> s = saetze(lies(QString::fromUtf8(e.datei)));
        ASSERT_EQ(s.size(), 2u) << e.datei << ": header and one record";
        EXPECT_EQ(s[1].size(), s[0].size()) << e.datei << ": every field in its column";
        const qsizetype spalte = s[0].indexOf(QByteArray(e.spalte));
        ASSERT_GE(spalte, 0) << e.spalte;
        EXPECT_EQ(s[1].value(spalte), e.wert) << e.datei;
    }
    // No file holds a line break but the records' own CR LF.
    for (const QString& name : QDir(exportordner()).entryList(QDir::Files)) {
        const QByteArray bytes = lies(name);
        EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n")) << name.toStdString();
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << name.toStdString();
    }
}

TEST_F(Finanzexport, AbbruchUndFehlerEinerTabelle) {
    // Cancelled: no folder, no message.
    dlg().erwarteOrdner(QString());
    FinanzCSVEport();
    EXPECT_TRUE(QDir(ziel_.path()).isEmpty());

    // A damaged file: the other tables are written, the closing message names the failure. The fiscal
    // registration without the register's export says so as well.
    QFile kaputt(datei(Dateien::Lagerbewegungen));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write(QByteArray(4096, 'x'));
    kaputt.close();
    zustand().EFSTAAktiv = Wahr;
    exportiere("Der Finanzexport wurde mit Fehlern abgeschlossen");
    const QString meldung = dlg().aufzeichnung().back().text;
    EXPECT_TRUE(meldung.contains(u"Zavevoz_Lagerbewegungen.mdb")) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(u"Datenerfassungsprotokolls (DEP)")) << meldung.toStdString();
    EXPECT_EQ(QDir(exportordner()).entryList(QDir::Files).size(), 7);
    EXPECT_FALSE(QFileInfo::exists(QDir(exportordner()).filePath("Zavevoz_Lagerbewegungen.csv")));
}

// The window system's close request on the progress frame while the customers' rows are written: the run
// stops there; the files written before are whole, the customers' file keeps its earlier content, the folder
// is not opened, and the closing message names what was written and what not.
TEST_F(Finanzexport, SchliessenDesRahmensBrichtNachDerLetztenGanzenDateiAb) {
    std::vector<KundeSatz> liste(450);
    for (int i = 0; i < 450; ++i) liste[std::size_t(i)].kundennummer = QString::number(100000 + i);
    kunden(liste);
    QDir().mkpath(exportordner());
    {
        QFile alt(QDir(exportordner()).filePath("Zavevoz_Kunden.csv"));
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    QPointer<Finanzexportrahmen> rahmen;
    const fenstersystem::ImWarten hand([&] {
        Finanzexportrahmen* r = LaufenderFinanzexport();
        if (!r || rahmen || r->findChild<QLabel*>("lbl_exportzaehler")->text() != "200") return;
        rahmen = r;
        fenstersystem::schliessfeld(r);
        fenstersystem::taste(r, Qt::Key_Escape);
        fenstersystem::klicke(r);
    });
    dlg().erwarteOrdner(QDir::toNativeSeparators(ziel_.path()));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der Finanzexport wurde abgebrochen.");
    FinanzCSVEport();
    ASSERT_TRUE(dlg().alleVerbraucht());
    ASSERT_TRUE(rahmen) << "the frame was deleted under the run";
    EXPECT_TRUE(rahmen->isHidden());
    const QString meldung = dlg().aufzeichnung().back().text;
    const qsizetype geschrieben = meldung.indexOf(u"Geschrieben:"),
                    nicht = meldung.indexOf(u"Nicht geschrieben:");
    ASSERT_GE(geschrieben, 0) << meldung.toStdString();
    ASSERT_GT(nicht, geschrieben) << meldung.toStdString();
    for (const Finanzexporttabelle& t : Finanzexporttabellen()) {
        const bool ganz = t.ziel != u"Zavevoz_Kunden" && t.ziel != u"Zavevoz_Lagerbewegungen";
        const qsizetype bei = meldung.indexOf(t.ziel + QStringLiteral(".csv"));
        ASSERT_GE(bei, 0) << t.ziel.toStdString();
        EXPECT_EQ(bei < nicht, ganz) << t.ziel.toStdString();
        if (ganz) {
            EXPECT_TRUE(lies(t.ziel + QStringLiteral(".csv")).endsWith("\r\n")) << t.ziel.toStdString();
        }
    }
    EXPECT_EQ(lies("Zavevoz_Kunden.csv"), QByteArray("alt"));
    EXPECT_FALSE(QFileInfo::exists(QDir(exportordner()).filePath("Zavevoz_Lagerbewegungen.csv")));
    EXPECT_EQ(QDir(exportordner()).entryList(QDir::Files | QDir::Hidden).size(), 7) << "no file left half";
    EXPECT_TRUE(geoeffnet_.isEmpty()) << "an export that is not whole is not opened";
}

TEST_F(Finanzexport, LangeTabelleInBloecken) {
    std::vector<KundeSatz> liste(1234);
    for (int i = 0; i < 1234; ++i) liste[std::size_t(i)].kundennummer = QString::number(100000 + i);
    kunden(liste);
    std::vector<qint64> anzahl, zaehler;
    Exportmelder m;
    m.anzahl = [&](qint64 n) { anzahl.push_back(n); };
    m.zaehler = [&](qint64 n) { zaehler.push_back(n); };
    QDir().mkpath(exportordner());
    const QString ziel = QDir(exportordner()).filePath("Kunden");
    EXPECT_EQ(ExportXLS(Finanzexporttabellen()[6], ziel, m), "");
    EXPECT_EQ(anzahl, std::vector<qint64>{1234});
    ASSERT_EQ(zaehler.size(), 12u);
    EXPECT_EQ(zaehler.back(), 1200);
    QFile f(ziel + ".csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 1235);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

// A picture of the progress frame, for looking at it (not a check):
//   build/test_overview --gtest_also_run_disabled_tests --gtest_filter='*Bilder*'
TEST_F(Finanzexport, DISABLED_Bilder) {
    Finanzexportrahmen rahmen(nullptr);
    rahmen.beginne(QStringLiteral("Finanzexport wird gestartet ..."));
    rahmen.fuegeHinzu(QStringLiteral("Zielordner für den Datenexport auswählen ..."));
    rahmen.fuegeHinzu(QStringLiteral("Erstelle Zielordner für Sicherung ..."));
    rahmen.fuegeHinzu(
        QStringLiteral("Exportiere /home/kasse/Export/Zavevoz_Finanzexport_15.03.2025/"
                       "Zavevoz_Artikelumsätze.csv ..."));
    rahmen.fuegeHinzu(
        QStringLiteral("Exportiere /home/kasse/Export/Zavevoz_Finanzexport_15.03.2025/"
                       "Zavevoz_Rechnungen.csv ..."));
    rahmen.setzeAnzahl(12345);
    rahmen.setzeZaehler(8200);
    rahmen.show();
    QCoreApplication::processEvents();
    const QString ordner = QDir::tempPath() + QStringLiteral("/zavevoz_bilder/");
    QDir().mkpath(ordner);
    rahmen.grab().save(ordner + "finanzexport.png");
}

// Characters Windows-1252 cannot hold are written as "?" and named in the closing message: the file, the
// record, the column and the characters.
TEST_F(Finanzexport, ZeichenOhneWindows1252WerdenGenannt) {
    KundeSatz k;
    k.kundennummer = QStringLiteral("10001");
    k.firma = QStringLiteral("Kovačič Őrs Bau — GmbH");
    kunden({k});
    exportiere(
        "Finanzexport abgeschlossen!\n\nZeichen, die der Zeichensatz der Datei (Windows-1252) nicht "
        "kennt, stehen in der Datei als \"?\":\n\nZavevoz_Kunden.csv, Datensatz 1, FIRMA: č Ő (Kovačič "
        "Őrs Bau — GmbH → Kova?i? ?rs Bau — GmbH)");
    EXPECT_TRUE(AusWindows1252(lies("Zavevoz_Kunden.csv")).contains(u"10001;;;;Kova?i? ?rs Bau — GmbH;"));
}

TEST_F(Finanzexport, WortStattZahlWieGespeichertUndGenannt) {
    // Another program's values: a discount "unbekannt", a price group "siehe Beleg", cash-discount days
    // "2,5", yes/no columns 'ja' and 0.5, flags stored as numbers 'ja' and 0.5. Numbers are written as
    // stored, a word as the word (never "0", and named in the closing message), a yes/no column yes when it
    // is not 0.
    KundeSatz k;
    k.kundennummer = QStringLiteral("10001");
    kunden({k});
    const Schalenergebnis e = FuehreSqlcipherAus(
        datei(Dateien::Kunden), Datenbankschluessel(Dateien::Kunden),
        "UPDATE kunden SET rabatt = 'unbekannt', preisgruppe = 'siehe Beleg', skontotage = '2,5', "
        "steuerbareumsaetze = 'ja', derzeitinarbeit = 0.5, gesperrt = 'ja', lieferstopp = 0.5;");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    exportiere("Finanzexport abgeschlossen!");
    const QString meldung = dlg().aufzeichnung().back().text;
    EXPECT_TRUE(meldung.contains(
        QStringLiteral("„unbekannt“ in „rabatt“ von Datensatz 1 in Zavevoz_Kunden.csv ist keine Zahl")))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("„siehe Beleg“ in „preisgruppe“"))) << meldung.toStdString();
    const std::map<QString, QString> kunde = ersterKunde();
    const auto wert = [&](const char* spalte) {
        const auto it = kunde.find(QString::fromLatin1(spalte));
        return it == kunde.end() ? QString() : it->second;
    };
    EXPECT_EQ(wert("RABATT"), "unbekannt");
    EXPECT_EQ(wert("PREISGRUPPE"), "siehe Beleg");
    EXPECT_EQ(wert("SKONTOTAGE"), "2,5");
    EXPECT_EQ(wert("STEUERBAREUMSAETZE"), "Wahr");
    EXPECT_EQ(wert("DERZEITINARBEIT"), "Wahr");
    EXPECT_EQ(wert("GESPERRT"), "ja");
    EXPECT_EQ(wert("LIEFERSTOPP"), "0,5");
    EXPECT_FALSE(meldung.contains(QStringLiteral("gesperrt"))) << "a flag's word is its yes";
}

// Numbers beyond the bound of their field (infinity, 40 digits in an amount, 70000 in a 16-bit field) are
// written as stored and named, never as an empty price or a wrapped number; the bound itself is a number.
TEST_F(Finanzexport, JenseitsDerGrenzeWieGespeichertUndGenannt) {
    KundeSatz k;
    k.kundennummer = QStringLiteral("10001");
    kunden({k});
    const Schalenergebnis e = FuehreSqlcipherAus(
        datei(Dateien::Kunden), Datenbankschluessel(Dateien::Kunden),
        "UPDATE kunden SET rabatt = 9e999, skonto = -9e999, kreditrahmen = 1000000000, "
        "gesamtumsatz = 999999999.99, preisgruppe = 70000, skontotage = -32769, zahlungsziel = 32767;");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    exportiere("Finanzexport abgeschlossen!");
    const QString meldung = dlg().aufzeichnung().back().text;
    for (const char* genannt : {"„Inf“ in „rabatt“", "„-Inf“ in „skonto“", "„1000000000.0“ in „kreditrahmen“",
                                "„70000“ in „preisgruppe“", "„-32769“ in „skontotage“"})
        EXPECT_TRUE(meldung.contains(QString::fromUtf8(genannt))) << genannt << "\n" << meldung.toStdString();
    EXPECT_FALSE(meldung.contains(QStringLiteral("zahlungsziel"))) << meldung.toStdString();
    const std::map<QString, QString> kunde = ersterKunde();
    const auto wert = [&](const char* spalte) {
        const auto it = kunde.find(QString::fromLatin1(spalte));
        return it == kunde.end() ? QString() : it->second;
    };
    EXPECT_EQ(wert("RABATT"), "Inf");
    EXPECT_EQ(wert("SKONTO"), "-Inf");
    EXPECT_EQ(wert("KREDITRAHMEN"), "1000000000");
    EXPECT_EQ(wert("GESAMTUMSATZ"), "999999999,99");
    EXPECT_EQ(wert("PREISGRUPPE"), "70000");
    EXPECT_EQ(wert("SKONTOTAGE"), "-32769");
    EXPECT_EQ(wert("ZAHLUNGSZIEL"), "32767");
}

// The documents and their positions are exported in the order of their days, whoever wrote the date.
TEST_F(Finanzexport, BelegeNachDemTagJederSchreibweise) {
    PositionSatz p;
    p.artikelnummer = QStringLiteral("A-1");
    p.menge = 1;
    std::vector<PositionSatz> positionen;
    for (const char* nummer : {"RE-1", "RE-2", "RE-3"}) {
        p.auftragsnummer = QString::fromLatin1(nummer);
        positionen.push_back(p);
    }
    testdaten::speichereBelege(
        {beleg("RE-1", Rechnung, QDate(2024, 3, 4), 10), beleg("RE-2", Rechnung, QDate(2024, 3, 4), 10),
         beleg("RE-3", Rechnung, QDate(2024, 3, 4), 10)},
        positionen);
    const Schalenergebnis e = FuehreSqlcipherAus(
        datei(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
        "UPDATE zavevoz SET auftragsdatum = '06.03.2024 10:00:00' WHERE auftragsnummer = 'RE-1'; "
        "UPDATE zavevoz SET auftragsdatum = '2024-03-05T08:00:00' WHERE auftragsnummer = 'RE-3'; "
        "UPDATE artikel SET auftragsdatum = '6.3.24' WHERE auftragsnummer = 'RE-1'; "
        "UPDATE artikel SET auftragsdatum = '2024-03-05T08:00:00' WHERE auftragsnummer = 'RE-3';");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    exportiere();
    for (const char* name : {"Zavevoz_Rechnungen.csv", "Zavevoz_Artikelumsätze.csv"}) {
        SCOPED_TRACE(name);
        const QStringList zeilen =
            AusWindows1252(lies(QString::fromUtf8(name))).split(QStringLiteral("\r\n"));
        ASSERT_GE(zeilen.size(), 4);
        const qsizetype spalte = zeilen[0].split(u';').indexOf(QStringLiteral("AUFTRAGSNUMMER"));
        QStringList nummern;
        for (int i = 1; i <= 3; ++i) nummern << zeilen[i].split(u';').value(spalte);
        EXPECT_EQ(nummern, (QStringList{"RE-2", "RE-3", "RE-1"}));
        // Every date in the one form, "6.3.24" too.
        const qsizetype datum = zeilen[0].split(u';').indexOf(QStringLiteral("AUFTRAGSDATUM"));
        const bool positionen = QString::fromUtf8(name).contains(u"Artikel");
        EXPECT_EQ(zeilen[3].split(u';').value(datum), positionen ? "06.03.2024" : "06.03.2024 10:00:00");
        EXPECT_EQ(zeilen[2].split(u';').value(datum), "05.03.2024 08:00:00");
    }
}
