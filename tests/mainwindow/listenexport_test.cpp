// The list CSV export: Windows-1252, CR LF, quoting, no formulas, the save dialog; the form for another
// program's import (fields as they are, separators and line breaks replaced and named).
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "core/fenster.h"
#include "core/module1.h"
#include "mainwindow/listendienste.h"
#include "mainwindow/listenexport.h"
#include "platform/system.h"
#include "support/fixture.h"

namespace {

// Opener that records each path it is given instead of opening it, and always reports success.
class Aufzeichner final : public systemdienste::Oeffner {
  public:
    explicit Aufzeichner(QStringList& liste) : liste_(liste) {}
    bool oeffne(const QString& pfad) override {
        liste_ << pfad;
        return true;
    }

  private:
    // Refers to the fixture's list, which must outlive the opener.
    QStringList& liste_;
};

class ListenexportTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        // Every test of this fixture records openings in geoeffnet_.
        systemdienste::setzeOeffner(std::make_unique<Aufzeichner>(geoeffnet_));
    }
    void TearDown() override {
        // The recording opener is removed before the base fixture tears down.
        systemdienste::setzeOeffner(nullptr);
        ZavevozTest::TearDown();
    }
    static Listentabelle kunden() {
        Listentabelle l;
        l.spalten = {
            {QStringLiteral("id"), 1}, {QStringLiteral("Name"), 1000}, {QStringLiteral("Ort"), 1000}};
        // The name holds a ";", so the default form must quote that field.
        l.zeilen.push_back({QStringLiteral("17"), QStringLiteral("Müller; Sohn"), QStringLiteral("Wien")});
        return l;
    }
    QByteArray lies(const QString& pfad) {
        QFile f(pfad);
        // A failed open records a non-fatal failure, and readAll() then returns an empty array.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QStringList geoeffnet_;
};

}  // namespace

TEST_F(ListenexportTest, WritesCaptionsAndRowsInWindows1252WithCrLf) {
    const QString pfad = datei(QStringLiteral("KundenExport.csv"));
    // Passed in and out: it suggests the file name and afterwards holds the path chosen.
    QString name = QStringLiteral("c:\\KundenExport.csv");
    dlg().erwarteDateiSpeichern(pfad);
    ASSERT_TRUE(ExportiereListViewCSV(kunden(), name));
    EXPECT_EQ(name, pfad);
    // "ü" is written as the single byte 0xFC, the field with ";" is quoted, and every line ends
    // with CR LF.
    EXPECT_EQ(lies(pfad), QByteArray("id;Name;Ort\r\n17;\"M\xFCller; Sohn\";Wien\r\n"));
    EXPECT_EQ(geoeffnet_, QStringList{pfad});
    const auto aufruf = dlg().aufrufe(SkriptDialoge::Art::DateiSpeichern).front();
    // The dialog suggests only the file name of the given path and opens in the documents folder.
    EXPECT_EQ(aufruf.vorgabe, QStringLiteral("KundenExport.csv"));
    EXPECT_EQ(QDir(aufruf.ordner), QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));

    // An existing file is replaced; a name without extension gets ".csv".
    Listentabelle leer = kunden();
    leer.zeilen.clear();
    // A name chosen without extension gets ".csv", so the earlier file is replaced and now holds
    // the captions alone.
    dlg().erwarteDateiSpeichern(datei(QStringLiteral("KundenExport")));
    ASSERT_TRUE(ExportiereListViewCSV(leer, name));
    EXPECT_EQ(lies(pfad), QByteArray("id;Name;Ort\r\n"));
}

TEST_F(ListenexportTest, CancelWritesAndOpensNothing) {
    QString name = QStringLiteral("c:\\ZavevozExport.csv");
    // An empty path from the dialog means cancel: false, the name unchanged, nothing opened, and
    // no file besides the program's own.
    dlg().erwarteDateiSpeichern(QString());
    EXPECT_FALSE(ExportiereListViewCSV(kunden(), name));
    EXPECT_EQ(name, QStringLiteral("c:\\ZavevozExport.csv"));
    EXPECT_TRUE(geoeffnet_.isEmpty());
    EXPECT_EQ(QDir(datenordner()).entryList(QDir::Files), QStringList{Programmdateiname()});
}

TEST_F(ListenexportTest, TextsCannotRunAsFormulasWhileNumbersStayNumbers) {
    struct Fall {
        QString zelle, feld;
    };
    // Texts starting with "=", "+", "-", "@", a tab or a blank get a leading apostrophe; signed
    // numbers, also with "%" or "€", stay as they are. A quote is doubled and its field quoted; a
    // line break or ";" quotes the field, with the apostrophe inside.
    const Fall faelle[] = {
        {QStringLiteral("=SUMME(A1:A9)"), QStringLiteral("'=SUMME(A1:A9)")},
        {QStringLiteral("+43 1 234 56"), QStringLiteral("'+43 1 234 56")},
        {QStringLiteral("-"), QStringLiteral("'-")},
        {QStringLiteral("- 5 Stk"), QStringLiteral("'- 5 Stk")},
        {QStringLiteral(" =1+1"), QStringLiteral("' =1+1")},
        {QStringLiteral("\t@cmd"), QStringLiteral("'\t@cmd")},
        {QStringLiteral("+cmd|' /C calc'!A0"), QStringLiteral("'+cmd|' /C calc'!A0")},
        {QStringLiteral("+(0) 316 12 34"), QStringLiteral("'+(0) 316 12 34")},
        {QStringLiteral("-2+3+cmd|' /C calc'!A0"), QStringLiteral("'-2+3+cmd|' /C calc'!A0")},
        {QStringLiteral("@SUM(1)"), QStringLiteral("'@SUM(1)")},
        {QStringLiteral("-12,50"), QStringLiteral("-12,50")},
        {QStringLiteral("-1.234,50 €"), QStringLiteral("-1.234,50 €")},
        {QStringLiteral("+5"), QStringLiteral("+5")},
        {QStringLiteral("-10,00 %"), QStringLiteral("-10,00 %")},
        {QStringLiteral("Müller"), QStringLiteral("Müller")},
        {QStringLiteral("Zoll 24\""), QStringLiteral("\"Zoll 24\"\"\"")},
        {QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("\"Zeile 1\r\nZeile 2\"")},
        {QStringLiteral("=A1;B1"), QStringLiteral("\"'=A1;B1\"")},
    };
    for (const Fall& f : faelle) EXPECT_EQ(CsvFeld(f.zelle), f.feld) << f.zelle.toStdString();

    Listentabelle l;
    l.spalten = {{QStringLiteral("Betrag"), 1}};
    l.zeilen.push_back({QStringLiteral("Ω 5 €")});
    // "Ω" has no Windows-1252 byte and becomes "?"; "€" becomes 0x80.
    EXPECT_EQ(ListenCsvDaten(l), QByteArray("Betrag\r\n? 5 \x80\r\n"));
}

TEST_F(ListenexportTest, ForAnotherProgramFieldsStayAsTheyAreAndNeverShiftAColumn) {
    struct Fall {
        QString zelle, feld;
    };
    // No apostrophe and no quoting; ";" becomes "," and any line break (CR LF, LF or CR) becomes
    // one space, so "\n;\r\n" gives " , ".
    const Fall faelle[] = {
        {QStringLiteral("=SUMME(A1:A9)"), QStringLiteral("=SUMME(A1:A9)")},
        {QStringLiteral("@home"), QStringLiteral("@home")},
        {QStringLiteral("+cmd|' /C calc'!A0"), QStringLiteral("+cmd|' /C calc'!A0")},
        {QStringLiteral("-Minus KG"), QStringLiteral("-Minus KG")},
        {QStringLiteral("Zoll 24\""), QStringLiteral("Zoll 24\"")},
        {QStringLiteral("=A1;B1"), QStringLiteral("=A1,B1")},
        {QStringLiteral("a\r\nb\nc\rd"), QStringLiteral("a b c d")},
        {QStringLiteral("\n;\r\n"), QStringLiteral(" , ")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(CsvFeld(f.zelle, Csvform::Fremdprogramm), f.feld) << f.zelle.toStdString();

    Listentabelle l = kunden();
    l.form = Csvform::Fremdprogramm;
    l.zeilen.push_back({QStringLiteral("18"), QStringLiteral("=1+1"), QStringLiteral("Graz\nAndritz")});
    // A short row is filled with empty fields: "19;;".
    l.zeilen.push_back({QStringLiteral("19")});  // a short row: empty fields
    const QString pfad = datei(QStringLiteral("Buchhaltung.csv"));
    QString name = QStringLiteral("c:\\Buchhaltung.csv");
    dlg().erwarteDateiSpeichern(pfad);
    // A note starting with this text must come before the file is opened.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Damit keine Spalte verrutscht"));
    ASSERT_TRUE(ExportiereListViewCSV(l, name));
    ASSERT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(lies(pfad),
              QByteArray("id;Name;Ort\r\n17;M\xFCller, Sohn;Wien\r\n18;=1+1;Graz Andritz\r\n19;;\r\n"));
    // The note names each changed field by entry number, counted from 1, and column caption, with
    // its text as written.
    EXPECT_EQ(dlg().aufzeichnung().back().text,
              "Damit keine Spalte verrutscht, wurden in der Datei \";\" durch \",\" und Zeilenumbrüche durch "
              "Leerzeichen ersetzt:\n\nEintrag 1, Spalte \"Name\": Müller, Sohn\nEintrag 2, Spalte \"Ort\": "
              "Graz Andritz");
    EXPECT_EQ(geoeffnet_, QStringList{pfad}) << "opened after the note";

    // Many changed fields: the first ten named, the rest counted.
    Listentabelle viele;
    viele.form = Csvform::Fremdprogramm;
    viele.spalten = {{QStringLiteral("Text"), 1}};
    for (int i = 0; i < 13; ++i) viele.zeilen.push_back({QStringLiteral("a;b")});
    Csvaenderungen geaendert;
    // All 13 fields are changed; the separator flag is set, while the character flag stays false
    // for these cells.
    EXPECT_EQ(ListenCsvDaten(viele, &geaendert).count("a,b\r\n"), 13);
    EXPECT_EQ(geaendert.felder.size(), 13);
    EXPECT_TRUE(geaendert.trenner);
    EXPECT_FALSE(geaendert.zeichen);
    dlg().erwarteDateiSpeichern(pfad);
    // Only ten fields are named; the remaining 13 − 10 = 3 are counted.
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("… und 3 weitere"));
    ASSERT_TRUE(ExportiereListViewCSV(viele, name));
    ASSERT_TRUE(dlg().alleVerbraucht());
}

TEST_F(ListenexportTest, AFileThatCannotBeWrittenIsReported) {
    QString name = QStringLiteral("Liste.csv");
    // The folder "fehlt" does not exist, so writing fails; the message shows the path with native
    // separators and nothing is opened.
    dlg().erwarteDateiSpeichern(datei(QStringLiteral("fehlt/Liste.csv")));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                             .arg(QDir::toNativeSeparators(datei(QStringLiteral("fehlt/Liste.csv")))));
    EXPECT_FALSE(ExportiereListViewCSV(kunden(), name));
    EXPECT_TRUE(geoeffnet_.isEmpty());
}

TEST_F(ListenexportTest, OtherWindowsReachTheExportThroughItsOpener) {
    InstalliereListendienste();
    // After installation both services report themselves installed, and the export call updates
    // the name to the chosen path.
    EXPECT_TRUE(ListeExportieren().installiert());
    EXPECT_TRUE(ListeDrucken().installiert());
    QString name = QStringLiteral("c:\\LagerListeBestellVorschlag.csv");
    dlg().erwarteDateiSpeichern(datei(QStringLiteral("lager.csv")));
    EXPECT_TRUE(ListeExportieren()(kunden(), name));
    EXPECT_EQ(name, datei(QStringLiteral("lager.csv")));
}

// Every list export names the entries and characters Windows-1252 cannot hold (written as "?").
TEST_F(ListenexportTest, ZeichenOhneWindows1252WerdenGenannt) {
    Listentabelle l = kunden();
    // "č" and "Ő" have no Windows-1252 byte, the em dash has one (0x97); "ü" in the first row can
    // be written, so only entry 2 is named.
    l.zeilen.push_back(
        {QStringLiteral("18"), QStringLiteral("Kovačič Őrs Bau — GmbH"), QStringLiteral("Graz")});
    const QString pfad = datei(QStringLiteral("KundenExport.csv"));
    QString name = QStringLiteral("KundenExport.csv");
    dlg().erwarteDateiSpeichern(pfad);
    // The note gives the text as written and then the unwritable characters in parentheses.
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Zeichen, die der Zeichensatz der Datei (Windows-1252) nicht kennt, stehen "
                       "in der Datei als \"?\":\n\nEintrag 2, Spalte \"Name\": Kova?i? ?rs Bau — "
                       "GmbH (č Ő)"));
    ASSERT_TRUE(ExportiereListViewCSV(l, name));
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(lies(pfad), QByteArray("id;Name;Ort\r\n17;\"M\xFC"
                                     "ller; Sohn\";Wien\r\n18;Kova?i? ?rs Bau \x97 GmbH;Graz\r\n"));
}
