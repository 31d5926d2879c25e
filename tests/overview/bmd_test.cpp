// The export for the BMD accounting program: the rules of its columns and the window Zavevoz_BMD through its
// controls (booking lines, warnings painted red, customer lines, the list export and the files it writes).
#include <QAbstractItemModel>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QModelIndex>

#include "core/fenster.h"
#include "datastore/kunden.h"
#include "mainwindow/listenexport.h"
#include "overview/bmdexport.h"
#include "overview/zavevoz_bmd.h"
#include "platform/system.h"
#include "support/pythoncsv.h"
#include "support/sqlcipherschale.h"
#include "uebersichttest.h"

namespace {

class Bmd : public UebersichtTest {
  protected:
    // Runs Zavevoz_BMD::entlade ahead of the base class's teardown, so the window is dealt with
    // before the fixture it was built on is torn down.
    void TearDown() override {
        Zavevoz_BMD::entlade();
        UebersichtTest::TearDown();
    }
    // Dereferences instanz() with no null check, so every helper below assumes instanz() yields a
    // window.
    Zavevoz_BMD& fenster() { return *Zavevoz_BMD::instanz(); }
    // Looks up a child control of the window by object name and type. A missing control records a
    // failure naming it, and the pointer is returned as found.
    template <class T>
    T* f(const char* name) {
        T* w = fenster().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Collects the texts of row i across every model column, in column order, so a test can join
    // them with ';' and compare the result with one line of the exported file.
    QStringList zeile(int i) {
        QStringList r;
        Listenfeld* l = fenster().ListView1();
        for (int s = 0; s < l->model()->columnCount(); ++s) r << l->text(i, s);
        return r;
    }
    // Reads a cell's ForegroundRole. A cell with no colour set gives an invalid QColor, which is
    // how the tests tell an uncoloured cell from a red one.
    QColor farbe(int zeile, int spalte) {
        return fenster().ListView1()->model()->index(zeile, spalte).data(Qt::ForegroundRole).value<QColor>();
    }
    // Builds a document through beleg: a negative netto makes a Gutschrift, anything else a
    // Rechnung (netto 0 included). The defaults are customer "123", taxable, empty country and
    // empty template, which the rules below turn into account 100123 and counter account 4000.
    static ZavevozSatz buchung(const char* nummer, const QDate& tag, double netto, double brutto,
                               const char* kundennummer = "123", qint16 steuerbar = 1, const char* land = "",
                               const char* vorlage = "") {
        ZavevozSatz b = beleg(QString::fromLatin1(nummer), netto < 0 ? Gutschrift : Rechnung, tag, netto);
        b.bruttobetrag = brutto;
        b.kundennummer = QString::fromLatin1(kundennummer);
        b.steuerbar = steuerbar;
        b.land = QString::fromUtf8(land);
        b.druckvorlage = QString::fromUtf8(vorlage);
        return b;
    }
};

}  // namespace

// Table-driven checks of the free functions behind the columns, without the window.
TEST(BmdRegeln, KontoGegenkontoSteuercodeProzentLand) {
    struct Konto {
        const char* nummer;
        const char* konto;
        bool warnung;
    };
    // The cases show the account rule. Below six characters, "1" is put in front of the number
    // left-padded with '0' to five: "42" gives "100042", "12345" gives "112345". Six characters
    // stay as they are. Seven stay as they are but warn. Empty gives empty with no warning.
    // Letters are padded too: "AB" gives "1000AB".
    for (const Konto& k :
         {Konto{"7", "100007", false}, Konto{"42", "100042", false}, Konto{"123", "100123", false},
          Konto{"1234", "101234", false}, Konto{"12345", "112345", false}, Konto{"123456", "123456", false},
          Konto{"1234567", "1234567", true}, Konto{"", "", false}, Konto{"AB", "1000AB", false}}) {
        // A fresh QString per case, so a warning from an earlier case cannot carry over into this
        // comparison.
        QString w;
        EXPECT_EQ(BmdKonto(QString::fromLatin1(k.nummer), &w), k.konto) << k.nummer;
        EXPECT_EQ(w, k.warnung ? BmdWarnungKundennummer : QString()) << k.nummer;
    }

    struct Gegen {
        qint16 steuerbar;
        const char* land;
        const char* vorlage;
        const char* gkonto;
        const char* code;
        bool warnung;
    };
    for (const Gegen& g :
         {Gegen{1, "österreich", "", "4000", "1", false}, Gegen{1, "", "", "4000", "1", false},
          Gegen{1, "ÖSTERREICH", "", "4000", "1", false}, Gegen{1, "Deutschland", "", "4001", "1", false},
          Gegen{1, "Schweiz", "", "4002", "1", false},
          Gegen{1, "Österreich ", "", "4002", "1", false},  // a trailing blank: another country
          Gegen{1, "Deutschland", "IG-Lieferung", "4001", "1", false},
          Gegen{0, "", "IG-Lieferung Reverse", "4300", "7", false},
          Gegen{0, "", "Rechnung 4300", "4300", "7", false},
          Gegen{0, "", "Ausfuhrlieferung", "4200", "", false},
          Gegen{0, "", "Reverse Charge", "4301", "77", false},
          Gegen{0, "", "reverse charge", "4301", "77", false},
          Gegen{0, "", "Übergang der Steuerschuld", "4301", "77", false},
          Gegen{0, "", "Softwaredownload", "4301", "77", false},
          Gegen{0, "", "REVERSE CHARGE", "????", "", true}, Gegen{0, "", "", "????", "", true}}) {
        ZavevozSatz b;
        b.steuerbar = g.steuerbar;
        b.land = QString::fromUtf8(g.land);
        b.druckvorlage = QString::fromUtf8(g.vorlage);
        QString w;
        const QString gkonto = BmdGegenkonto(b, &w);
        EXPECT_EQ(gkonto, g.gkonto) << g.land << " / " << g.vorlage;
        EXPECT_EQ(BmdSteuercode(gkonto), g.code) << g.vorlage;
        EXPECT_EQ(w, g.warnung ? BmdWarnungGegenkonto : QString()) << g.vorlage;
    }

    struct Prozent {
        double netto, brutto;
        const char* text;
        bool warnung;
    };
    // The rate is brutto/netto as a rounded percent. 120.4 gives 20.4, so "20". 120.5 gives 20.5,
    // so "21". The signs cancel for credit notes, and a zero netto, zero brutto or equal amounts
    // give "0". Only rates other than 0 and 20 warn.
    for (const Prozent& p :
         {Prozent{100, 120, "20", false}, Prozent{-100, -120, "20", false}, Prozent{0, 120, "0", false},
          Prozent{100, 0, "0", false}, Prozent{100, 100, "0", false}, Prozent{100, 110, "10", true},
          Prozent{100, 120.4, "20", false}, Prozent{100, 120.5, "21", true}}) {
        QString w;
        EXPECT_EQ(BmdProzent(p.netto, p.brutto, &w), p.text) << p.netto << " " << p.brutto;
        EXPECT_EQ(w, p.warnung ? BmdWarnungMwst : QString()) << p.netto << " " << p.brutto;
    }

    struct Land {
        const char* land;
        const char* code;
    };
    // Known country names map to two-letter codes, some case-insensitively and some as misspelled
    // ("Luxenburg", "Großbritanien"), and an empty country counts as "AT". A name not in the
    // table, such as "Austria" or "Großbritannien", is passed through unchanged.
    for (const Land& l :
         {Land{"Deutschland", "DE"}, Land{"", "AT"}, Land{"österreich", "AT"}, Land{"Italy", "IT"},
          Land{"Luxenburg", "LU"}, Land{"Großbritanien", "GB"}, Land{"GROSSBRITANIEN", "GB"},
          Land{"Großbritannien", "Großbritannien"}, Land{"slovakei", "SK"}, Land{"Finland", "FI"},
          Land{"Austria", "Austria"}, Land{"Frankreich", "FR"}})
        EXPECT_EQ(BmdLaendercode(QString::fromUtf8(l.land)), QString::fromUtf8(l.code)) << l.land;
}

TEST_F(Bmd, BuchungszeilenEinesMonatsMitWarnungen) {
    // Five documents fall in January. The offer AN-1 on a January day, RE-5 and RE-6 belong in
    // other listings or none.
    speichere({
        buchung("RE-1", QDate(2017, 1, 5), 100, 120),
        buchung("GU-1", QDate(2017, 1, 6), -100, -120),
        buchung("RE-2", QDate(2017, 1, 7), 100, 110),  // the third line warns: it and all after it red
        buchung("RE-3", QDate(2017, 1, 8), 100, 120, "99"),
        buchung("RE-4", QDate(2017, 1, 9), 0, 0, "7", 0, "", "Ausfuhrlieferung"),
        buchung("RE-5", QDate(2017, 11, 3), 50, 60),
        buchung("RE-6", QDate(2017, 2, 3), 50, 60),
        beleg("AN-1", Angebot, QDate(2017, 1, 5), 100),
    });
    auto& z = zustand();
    // Set beforehand so the check after the click shows that listing the bookings resets the view
    // to KeineListe.
    z.AktuelleListenansicht = Zavevozsliste;
    // The box starts with the current month in the MM.YYYY form the listing expects.
    EXPECT_EQ(f<QLineEdit>("Text1")->text(), "03.2025") << "the current month";
    EXPECT_TRUE(f<QLabel>("lbl_achtung")->isHidden());

    // Lists the typed month: RE-1, GU-1, RE-2, RE-3 and RE-4, with the offer left out.
    f<QLineEdit>("Text1")->setText(QStringLiteral("01.2017"));
    f<QPushButton>("cmd_auftraganzeigen")->click();
    EXPECT_EQ(z.AktuelleListenansicht, KeineListe);
    Listenfeld* l = fenster().ListView1();
    ASSERT_EQ(l->zeilen(), 5);
    QStringList kopf;
    for (const Listenspalte& s : l->inhalt()->spalten()) kopf << s.beschriftung;
    EXPECT_EQ(kopf.join(u';'),
              "satzart;konto;gkonto;belegnr;belegdatum;buchsymbol;buchcode;prozent;steuercode;"
              "betrag;steuer;text");
    // betrag is the brutto amount with a decimal comma, and steuer is netto minus brutto: 100 -
    // 120 = -20,00, and for the credit note -100 - (-120) = 20,00. The last column joins the names
    // the beleg helper fills in.
    EXPECT_EQ(zeile(0).join(u';'),
              "0;100123;4000;RE-1;05.01.2017;RE;1;20;1;120,00;-20,00;Gasthof Post Huber Anna");
    EXPECT_EQ(zeile(1).join(u';'),
              "0;100123;4000;GU-1;06.01.2017;GU;1;20;1;-120,00;20,00;Gasthof Post Huber Anna");
    // RE-2 has 110 on 100, so 10 percent, which is the warning shown in the label below.
    EXPECT_EQ(zeile(2)[7], "10");
    // RE-4 belongs to customer "7" (100007), is tax-free with "Ausfuhrlieferung" (4200), and with
    // zero amounts gets rate "0" and an empty tax code.
    EXPECT_EQ(zeile(4).mid(1, 3), (QStringList{"100007", "4200", "RE-4"}));
    EXPECT_EQ(zeile(4)[7], "0");
    EXPECT_EQ(zeile(4)[8], "");
    EXPECT_EQ(f<QLabel>("lbl_achtung")->text(), "MWST ungleich 0 / 20");
    EXPECT_FALSE(f<QLabel>("lbl_achtung")->isHidden());
    // Column 0 is never coloured. Columns 5 and 11 turn red from the first warning line (RE-2) on
    // and stay red for every line after it, even for RE-3 and RE-4, which warn about nothing
    // themselves.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(farbe(i, 0).isValid(), false) << i;
        EXPECT_EQ(farbe(i, 5) == QColor(255, 0, 0), i >= 2) << i;
        EXPECT_EQ(farbe(i, 11) == QColor(255, 0, 0), i >= 2) << i;
    }

    // The year alone, by Enter in the box; a text with an apostrophe is searched for, not run.
    f<QLineEdit>("Text1")->setText(QStringLiteral("2017"));
    // Enter in the box lists just as the button does. The year alone takes its seven documents,
    // again without the offer.
    taste(f<QLineEdit>("Text1"), Qt::Key_Return);
    EXPECT_EQ(l->zeilen(), 7);
    // RE-2's warning is in that year, so the label stays visible.
    EXPECT_FALSE(f<QLabel>("lbl_achtung")->isHidden());
    // "1.2017" is January, as "01.2017" is: November's date text holds it, but not its month.
    f<QLineEdit>("Text1")->setText(QStringLiteral("1.2017"));
    f<QPushButton>("cmd_auftraganzeigen")->click();
    // A one-digit month gives the same five January lines, not the November document whose date
    // text also contains "1.2017".
    ASSERT_EQ(l->zeilen(), 5);
    EXPECT_EQ(zeile(4)[3], "RE-4");
    // Blanks around the period are ignored, so both spellings list only RE-5.
    for (const char* zeitraum : {"11.2017", " 11.2017 "}) {
        f<QLineEdit>("Text1")->setText(QString::fromLatin1(zeitraum));
        f<QPushButton>("cmd_auftraganzeigen")->click();
        ASSERT_EQ(l->zeilen(), 1) << zeitraum;
        EXPECT_EQ(zeile(0)[3], "RE-5");
    }
    f<QLineEdit>("Text1")->setText(QStringLiteral("2.2017"));
    f<QPushButton>("cmd_auftraganzeigen")->click();
    ASSERT_EQ(l->zeilen(), 1);
    EXPECT_EQ(zeile(0)[3], "RE-6");
    // The apostrophe text matches no document. The list is empty but keeps its twelve columns, and
    // with no line left to warn about, the label is hidden.
    f<QLineEdit>("Text1")->setText(QStringLiteral("2017' OR '1'='1"));
    f<QPushButton>("cmd_auftraganzeigen")->click();
    EXPECT_EQ(l->zeilen(), 0);
    EXPECT_EQ(l->inhalt()->spalten().size(), 12u);
    EXPECT_TRUE(f<QLabel>("lbl_achtung")->isHidden());

    // Fewer than four characters: the message, the list as it was.
    f<QLineEdit>("Text1")->setText(QStringLiteral("2017"));
    // Lists the year again. The message queued next belongs to the "17" click, which is the first
    // text under four characters.
    f<QPushButton>("cmd_auftraganzeigen")->click();
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Mindestens das Jahr (z.B. 2017) oder Monat und Jahr (z.B. 01.2017) angeben");
    f<QLineEdit>("Text1")->setText(QStringLiteral("17"));
    f<QPushButton>("cmd_auftraganzeigen")->click();
    // After the rejected "17" the list still holds the seven lines of the year listed just before.
    EXPECT_EQ(l->zeilen(), 7);
}

// The bookings of a month take every document of its days, whoever wrote the date ("05.03.2024 09:00:00" of
// another program, "1.3.24"), in the order of their days, each with its day.
TEST_F(Bmd, DatumAndererProgrammeImMonatSeinesTages) {
    // RE-2 to RE-5 are stored on another day and then get their date texts overwritten below, so
    // only those raw texts decide their month.
    speichere({buchung("RE-1", QDate(2024, 3, 20), 100, 120), buchung("RE-2", QDate(2024, 1, 1), 100, 120),
               buchung("RE-3", QDate(2024, 1, 1), 100, 120), buchung("RE-4", QDate(2024, 1, 1), 100, 120),
               buchung("RE-5", QDate(2024, 1, 1), 100, 120)});
    // Writes the texts straight into the auftragsdatum column of the zavevoz table, in forms the
    // program itself does not write: a time of day, a short year, one-digit day and month.
    testdaten::schreibeDatumstexte({u"zavevoz"}, u"auftragsdatum",
                                   {{"RE-2", "05.03.2024 09:00:00"},
                                    {"RE-3", "1.3.24"},
                                    {"RE-4", "31.03.2024 23:59"},
                                    {"RE-5", "01.04.2024"}});
    f<QLineEdit>("Text1")->setText(QStringLiteral("03.2024"));
    f<QPushButton>("cmd_auftraganzeigen")->click();
    Listenfeld* l = fenster().ListView1();
    // Four lines: RE-5's text falls in the next month, while a time late on the last day of the
    // month still counts.
    ASSERT_EQ(l->zeilen(), 4);
    // The lines are ordered by day, not by number or storage order, and each date is shown in the
    // full DD.MM.YYYY form whatever the stored text looked like.
    const QStringList erwartet = {"RE-3;01.03.2024", "RE-2;05.03.2024", "RE-1;20.03.2024", "RE-4;31.03.2024"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(zeile(i)[3] + u';' + zeile(i)[4], erwartet[i]);
}

TEST_F(Bmd, KundenzeilenUndExport) {
    // Every customer gets the same address and UID, so only number, names and country differ.
    auto kunde = [](const char* nummer, const char* nachname, const char* firma, const char* land) {
        KundeSatz k;
        k.kundennummer = QString::fromLatin1(nummer);
        k.nachname = QString::fromUtf8(nachname);
        k.firma = QString::fromUtf8(firma);
        k.strasse = QStringLiteral("Hauptplatz 1");
        k.postleitzahl = QStringLiteral("8010");
        k.ort = QStringLiteral("Graz");
        k.uid = QStringLiteral("ATU12345678");
        k.land = QString::fromUtf8(land);
        return k;
    };
    auto& z = zustand();
    // Padded names show whether the list trims them.
    z.GeladeneKunden[1] = kunde("42", "  Huber ", "Gasthof Post", "Österreich");
    // A seven-digit number, so the list warns. An empty last name with a firm, and "Austria",
    // which stays unmapped.
    z.GeladeneKunden[2] = kunde("1234567", "", "  Lieferant GmbH ", "Austria");
    z.GeladeneKunden[3] = kunde("7", "Berger", "", "deutschland");
    z.AnzahlKunden = 3;
    // The loaded array is emptied after saving, so the lines can only come from the stored
    // customers.
    SpeichereAlleKunden();
    z.GeladeneKunden.leeren();

    f<QPushButton>("cmd_kundenanzeigen")->click();
    Listenfeld* l = fenster().ListView1();
    ASSERT_EQ(l->zeilen(), 3);
    // Text order of the numbers.
    EXPECT_EQ(zeile(0).join(u';'), "1234567;Lieferant GmbH;Hauptplatz 1;8010;Graz;ATU12345678;Austria");
    // Customer 42 has both a firm and a last name, and the last name "Huber" is what shows.
    EXPECT_EQ(zeile(1).join(u';'), "100042;Huber;Hauptplatz 1;8010;Graz;ATU12345678;AT");
    // "deutschland" in lower case still maps to DE.
    EXPECT_EQ(zeile(2)[6], "DE");
    EXPECT_EQ(f<QLabel>("lbl_achtung")->text(), "Kundennummer zu lang");
    EXPECT_FALSE(f<QLabel>("lbl_achtung")->isHidden());
    EXPECT_FALSE(farbe(0, 1).isValid()) << "customer lines are never red";

    // Each export writes what its name says, whatever the list showed: "Aufträge exportieren" with the
    // customers shown writes the booking lines of the period typed, "Kunden exportieren" the customers.
    std::vector<std::pair<QString, Listentabelle>> exporte;
    // Replaces the list export with a recorder that keeps each table with its proposed file name
    // and reports success.
    OeffnerErsatz e(ListeExportieren(), [&](const Listentabelle& t, QString& name) {
        exporte.emplace_back(name, t);
        return true;
    });
    f<QLineEdit>("Text1")->setText(QStringLiteral("2024"));
    // The customers are on screen, yet this writes the booking lines of the typed year and
    // switches the list to their columns.
    f<QPushButton>("cmd_auftragexport")->click();
    EXPECT_EQ(l->model()->headerData(0, Qt::Horizontal).toString(), "satzart")
        << "the list shows what was written";
    f<QPushButton>("cmd_kundenexportieren")->click();
    ASSERT_EQ(exporte.size(), 2u);
    // Both file names carry the typed "2024".
    EXPECT_EQ(exporte[0].first, "c:\\AuftraegeTovikBMD_2024.csv");
    EXPECT_EQ(exporte[1].first, "c:\\KundenTovikBMD_2024.csv");
    EXPECT_EQ(exporte[0].second.spalten.size(), 12u);
    EXPECT_EQ(exporte[0].second.spalten[0].titel, "satzart");
    // This test stores no documents, so the booking export is only its header.
    EXPECT_TRUE(exporte[0].second.zeilen.empty()) << "no document of 2024";
    EXPECT_EQ(exporte[1].second.spalten.size(), 7u);
    EXPECT_EQ(exporte[1].second.spalten[0].titel, "Konto-Nr");
    // Row 1 is customer 42, in the same text order as the list.
    EXPECT_EQ(exporte[1].second.zeilen[1].join(u';'), "100042;Huber;Hauptplatz 1;8010;Graz;ATU12345678;AT");
    EXPECT_EQ(exporte[1].second.form, Csvform::Fremdprogramm) << "a file for the accounting program";

    fenster().show();
    // Command4 takes the shown window off the screen.
    f<QPushButton>("Command4")->click();
    EXPECT_FALSE(fenster().isVisible());
}

TEST_F(Bmd, ExportSchreibtDieDateiWieSieJetztIst) {
    // The list shows the customers; an export writes them as the file holds them at the export: the list as
    // shown while nothing was written since, the customer another workstation changed meanwhile as changed.
    KundeSatz k;
    // Only number and name are set, so the other columns show what empty fields become.
    k.kundennummer = QStringLiteral("42");
    k.nachname = QStringLiteral("Huber");
    zustand().GeladeneKunden[1] = k;
    zustand().AnzahlKunden = 1;
    SpeichereAlleKunden();
    speichere({buchung("RE-1", QDate(2024, 3, 5), 100, 120), buchung("RE-2", QDate(2025, 3, 5), 10, 12)});
    std::vector<Listentabelle> exporte;
    OeffnerErsatz e(ListeExportieren(), [&](const Listentabelle& t, QString&) {
        exporte.push_back(t);
        return true;
    });
    f<QPushButton>("cmd_kundenanzeigen")->click();
    f<QPushButton>("cmd_kundenexportieren")->click();
    ASSERT_EQ(exporte.size(), 1u);
    // The empty address fields stay empty, and an empty country is written as AT.
    EXPECT_EQ(exporte[0].zeilen.at(0).join(u';'), "100042;Huber;;;;;AT");
    // Changes the customer in the encrypted database directly, as another workstation would,
    // without the window knowing.
    const Schalenergebnis r = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Kunden), Datenbankschluessel(Dateien::Kunden),
        QStringLiteral("UPDATE kunden SET nachname = 'Berger' WHERE kundennummer = '42';"));
    ASSERT_TRUE(r.ok()) << r.fehler.toStdString();
    f<QPushButton>("cmd_kundenexportieren")->click();
    ASSERT_EQ(exporte.size(), 2u);
    EXPECT_EQ(exporte[1].zeilen.at(0).join(u';'), "100042;Berger;;;;;AT");
    // The export also refreshes the list with the rows it wrote.
    EXPECT_EQ(fenster().ListView1()->text(0, 1), "Berger") << "the list shows what was written";

    // The bookings: the period shown, then another period typed: the export writes the period typed.
    f<QLineEdit>("Text1")->setText(QStringLiteral("2024"));
    f<QPushButton>("cmd_auftraganzeigen")->click();
    f<QLineEdit>("Text1")->setText(QStringLiteral("2025"));
    f<QPushButton>("cmd_auftragexport")->click();
    ASSERT_EQ(exporte.size(), 3u);
    ASSERT_EQ(exporte[2].zeilen.size(), 1u);
    EXPECT_EQ(exporte[2].zeilen[0][3], "RE-2");
}

namespace {

// An opener that reports success and opens nothing, so a real CSV export can finish without
// starting a program on the written file.
class KeinOeffnen : public systemdienste::Oeffner {
  public:
    bool oeffne(const QString&) override { return true; }
};

// The file's bytes (as std::string, so that a difference is printed readably).
std::string bmdDatei(const QString& pfad) {
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll().toStdString();
}

}  // namespace

// The files as the accounting program reads them: every text as it stands, no apostrophe before "@", "=",
// "+" or "-", no quotes; a ";" inside a text a ",", a line break a blank, and the user told so.
TEST_F(Bmd, DateienFuerDieBuchhaltungByteFuerByte) {
    // Here the real ExportiereListViewCSV writes the file.
    OeffnerErsatz csv(ListeExportieren(), &ExportiereListViewCSV);
    // setzeOeffner hands back the previous opener. Zurueck puts it back in its destructor, so it
    // is restored even when an ASSERT leaves the test early.
    auto vorher = systemdienste::setzeOeffner(std::make_unique<KeinOeffnen>());
    struct Zurueck {
        std::unique_ptr<systemdienste::Oeffner>& o;
        ~Zurueck() { systemdienste::setzeOeffner(std::move(o)); }
    } zurueck{vorher};

    auto kunde = [](const char* nummer, const char* nachname, const char* firma, const char* strasse) {
        KundeSatz k;
        k.kundennummer = QString::fromLatin1(nummer);
        k.nachname = QString::fromUtf8(nachname);
        k.firma = QString::fromUtf8(firma);
        k.strasse = QString::fromUtf8(strasse);
        k.postleitzahl = QStringLiteral("8010");
        k.ort = QStringLiteral("Graz");
        k.uid = QStringLiteral("ATU12345678");
        k.land = QStringLiteral("Österreich");
        return k;
    };
    auto& z = zustand();
    // Names starting with "@", "=", "+" and "-", a ";", quotes, and line breaks as \n, \r\n and a
    // lone \r.
    z.GeladeneKunden[1] = kunde("1", "", "@home Systems GmbH", "Hauptplatz 1");
    z.GeladeneKunden[2] = kunde("2", "=WENN(1;2)", "", "Hauptplatz 1");
    z.GeladeneKunden[3] = kunde("3", "+Plus Markt", "", "-Gasse 5");
    z.GeladeneKunden[4] = kunde("4", "-Minus KG", "", "Hauptplatz 1");
    z.GeladeneKunden[5] = kunde("5", "Müller; Söhne", "", "Zoll \"24\"");
    z.GeladeneKunden[6] = kunde("6", "Zeile eins\nZeile zwei", "", "Hauptplatz 1\r\nStiege 2\rTür 3");
    z.AnzahlKunden = 6;
    SpeichereAlleKunden();
    z.GeladeneKunden.leeren();

    const QString kundenDatei = datei(QStringLiteral("KundenTovikBMD.csv"));
    f<QPushButton>("cmd_kundenanzeigen")->click();
    // The expectations are queued in the order the dialogs come: the save dialog first, then the
    // note.
    dlg().erwarteDateiSpeichern(kundenDatei);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Damit keine Spalte verrutscht"));
    f<QPushButton>("cmd_kundenexportieren")->click();
    EXPECT_TRUE(dlg().alleVerbraucht());
    // Single-byte text with CRLF line ends and no quoting. Leading "@ = + -" and the quotes stay
    // as typed. A ";" becomes ",", and each kind of line break becomes one blank.
    EXPECT_EQ(bmdDatei(kundenDatei),
              std::string("Konto-Nr;Nachname;Stra\xdf"
                          "e;Plz;Ort;UST-Id-Nummer;Land-Nr\r\n"
                          "100001;@home Systems GmbH;Hauptplatz 1;8010;Graz;ATU12345678;AT\r\n"
                          "100002;=WENN(1,2);Hauptplatz 1;8010;Graz;ATU12345678;AT\r\n"
                          "100003;+Plus Markt;-Gasse 5;8010;Graz;ATU12345678;AT\r\n"
                          "100004;-Minus KG;Hauptplatz 1;8010;Graz;ATU12345678;AT\r\n"
                          "100005;M\xfcller, S\xf6hne;Zoll \"24\";8010;Graz;ATU12345678;AT\r\n"
                          "100006;Zeile eins Zeile zwei;Hauptplatz 1 Stiege 2 T\xfcr 3;8010;Graz;"
                          "ATU12345678;AT\r\n"));
    // The note is the last dialog recorded.
    const QString hinweis = dlg().aufzeichnung().back().text;
    // Only fields whose text was changed are listed, numbered from 1 and named by their column
    // header. Entries 1, 3 and 4 are missing because their leading characters were kept.
    EXPECT_EQ(hinweis,
              "Damit keine Spalte verrutscht, wurden in der Datei \";\" durch \",\" und Zeilenumbrüche durch "
              "Leerzeichen ersetzt:\n\n"
              "Eintrag 2, Spalte \"Nachname\": =WENN(1,2)\n"
              "Eintrag 5, Spalte \"Nachname\": Müller, Söhne\n"
              "Eintrag 6, Spalte \"Nachname\": Zeile eins Zeile zwei\n"
              "Eintrag 6, Spalte \"Straße\": Hauptplatz 1 Stiege 2 Tür 3");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "CSV-Export");

    // Booking lines: the "text" column (firm, last and first name) with the same characters.
    auto text = [](ZavevozSatz b, const char* firma, const char* nachname, const char* vorname) {
        b.firma = QString::fromUtf8(firma);
        b.nachname = QString::fromUtf8(nachname);
        b.vorname = QString::fromUtf8(vorname);
        return b;
    };
    // The text column joins firm, last and first name with single blanks and skips empty parts, so
    // RE-1 holds the firm alone with no trailing blank.
    speichere({text(buchung("RE-1", QDate(2017, 1, 5), 100, 120), "@home Systems GmbH", "", ""),
               text(buchung("RE-2", QDate(2017, 1, 6), 100, 120), "=WENN(1;2)", "Huber", "Anna"),
               text(buchung("GU-1", QDate(2017, 1, 7), -100, -120), "-Rabatt & Co", "+Bonus", ""),
               text(buchung("RE-3", QDate(2017, 1, 8), 100, 120), "Müller; Söhne\nGmbH", "", "")});
    const QString buchungsDatei = datei(QStringLiteral("AuftraegeTovikBMD.csv"));
    f<QLineEdit>("Text1")->setText(QStringLiteral("01.2017"));
    f<QPushButton>("cmd_auftraganzeigen")->click();
    dlg().erwarteDateiSpeichern(buchungsDatei);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Damit keine Spalte verrutscht"));
    f<QPushButton>("cmd_auftragexport")->click();
    ASSERT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(
        bmdDatei(buchungsDatei),
        std::string("satzart;konto;gkonto;belegnr;belegdatum;buchsymbol;buchcode;prozent;steuercode;betrag;"
                    "steuer;text\r\n"
                    "0;100123;4000;RE-1;05.01.2017;RE;1;20;1;120,00;-20,00;@home Systems GmbH\r\n"
                    "0;100123;4000;RE-2;06.01.2017;RE;1;20;1;120,00;-20,00;=WENN(1,2) Huber Anna\r\n"
                    "0;100123;4000;GU-1;07.01.2017;GU;1;20;1;-120,00;20,00;-Rabatt & Co +Bonus\r\n"
                    "0;100123;4000;RE-3;08.01.2017;RE;1;20;1;120,00;-20,00;M\xfcller, S\xf6hne GmbH\r\n"));
    // GU-1's leading "-" and "+" change nothing, so only entries 2 and 4 are named.
    EXPECT_TRUE(dlg().aufzeichnung().back().text.endsWith(
        "Eintrag 2, Spalte \"text\": =WENN(1,2) Huber Anna\nEintrag 4, Spalte \"text\": Müller, Söhne GmbH"));

    // A list without such characters is written without a word.
    f<QLineEdit>("Text1")->setText(QStringLiteral("2016"));
    // No document in that year: the file is the header alone, and no message is queued or shown.
    f<QPushButton>("cmd_auftraganzeigen")->click();
    dlg().erwarteDateiSpeichern(buchungsDatei);
    f<QPushButton>("cmd_auftragexport")->click();
    ASSERT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(bmdDatei(buchungsDatei),
              "satzart;konto;gkonto;belegnr;belegdatum;buchsymbol;buchcode;prozent;steuercode;betrag;steuer;"
              "text\r\n");
}

// A customer or a document whose name starts with a quote shifts no field of the files for the accounting
// program: Python's csv reads every record with its seven (twelve) fields, the name whole.
TEST_F(Bmd, AnfuehrungszeichenAmAnfangVerschiebtKeinFeld) {
    OeffnerErsatz csv(ListeExportieren(), &ExportiereListViewCSV);
    auto vorher = systemdienste::setzeOeffner(std::make_unique<KeinOeffnen>());
    struct Zurueck {
        std::unique_ptr<systemdienste::Oeffner>& o;
        ~Zurueck() { systemdienste::setzeOeffner(std::move(o)); }
    } zurueck{vorher};
    // A leading quote, blanks before a quoted word, and a formula, between plain names.
    const QStringList namen = {QStringLiteral("\"Zur Post"), QStringLiteral("Huber"),
                               QStringLiteral("  \"Krone\" Wirt"), QStringLiteral("=1+2"),
                               QStringLiteral("Maier")};
    auto& z = zustand();
    for (int i = 0; i < namen.size(); ++i) {
        KundeSatz k;
        k.kundennummer = QString::number(i + 1);
        k.nachname = namen[i];
        k.ort = QStringLiteral("Graz");
        k.land = QStringLiteral("Österreich");
        z.GeladeneKunden[i + 1] = k;
    }
    z.AnzahlKunden = int(namen.size());
    SpeichereAlleKunden();
    z.GeladeneKunden.leeren();

    const QString kundenDatei = datei(QStringLiteral("KundenTovikBMD.csv"));
    f<QPushButton>("cmd_kundenanzeigen")->click();
    dlg().erwarteDateiSpeichern(kundenDatei);
    f<QPushButton>("cmd_kundenexportieren")->click();
    // alleVerbraucht fails if a note came that was not queued, so passing shows the leading quotes
    // changed no text.
    ASSERT_TRUE(dlg().alleVerbraucht()) << "quoting a leading quote changes no text: nothing to tell";
    // Parsed with Python's csv: one header row plus one record per customer.
    const auto kunden = PythonCsv(kundenDatei);
    ASSERT_EQ(kunden.size(), 6u);
    for (int i = 0; i < namen.size(); ++i) {
        ASSERT_EQ(kunden[std::size_t(i) + 1].size(), 7) << namen[i].toStdString();
        // Compared with the trimmed name, because the list trims names.
        EXPECT_EQ(kunden[std::size_t(i) + 1][1], namen[i].trimmed()) << "the name as the list shows it";
    }

    auto firma = [](ZavevozSatz b, const QString& name) {
        b.firma = name;
        return b;
    };
    speichere({firma(buchung("RE-1", QDate(2017, 1, 5), 100, 120), QStringLiteral("\"Zur Post")),
               firma(buchung("RE-2", QDate(2017, 1, 6), 100, 120), QStringLiteral("Huber"))});
    const QString buchungsDatei = datei(QStringLiteral("AuftraegeTovikBMD.csv"));
    f<QLineEdit>("Text1")->setText(QStringLiteral("01.2017"));
    f<QPushButton>("cmd_auftraganzeigen")->click();
    dlg().erwarteDateiSpeichern(buchungsDatei);
    f<QPushButton>("cmd_auftragexport")->click();
    ASSERT_TRUE(dlg().alleVerbraucht());
    const auto buchungen = PythonCsv(buchungsDatei);
    ASSERT_EQ(buchungen.size(), 3u);
    for (const QStringList& b : buchungen) EXPECT_EQ(b.size(), 12);
    EXPECT_EQ(buchungen[1][3], "RE-1");
    // The firm starts the text column whole, followed by a blank and the names beleg fills in.
    EXPECT_TRUE(buchungen[1][11].startsWith(QStringLiteral("\"Zur Post "))) << buchungen[1][11].toStdString();
    EXPECT_EQ(buchungen[2][3], "RE-2");
}

// A character Windows-1252 has no byte for ("Č" of "Žiga Čeh") is written as "?": the note names that field
// too, with the text the file holds. "Ž" has a byte (0x8E) and stays.
TEST_F(Bmd, ZeichenOhneWindows1252StehenImHinweis) {
    OeffnerErsatz csv(ListeExportieren(), &ExportiereListViewCSV);
    auto vorher = systemdienste::setzeOeffner(std::make_unique<KeinOeffnen>());
    struct Zurueck {
        std::unique_ptr<systemdienste::Oeffner>& o;
        ~Zurueck() { systemdienste::setzeOeffner(std::move(o)); }
    } zurueck{vorher};

    auto kunde = [](const char* nummer, const char* nachname) {
        KundeSatz k;
        k.kundennummer = QString::fromLatin1(nummer);
        k.nachname = QString::fromUtf8(nachname);
        k.strasse = QStringLiteral("Trubarjeva 5");
        k.postleitzahl = QStringLiteral("1000");
        k.ort = QStringLiteral("Ljubljana");
        k.land = QStringLiteral("Slowenien");
        return k;
    };
    auto& z = zustand();
    // "Ž" has a byte in Windows-1252 and "Č" does not.
    z.GeladeneKunden[1] = kunde("1", "Žiga Čeh");
    z.GeladeneKunden[2] = kunde("2", "Müller");
    z.GeladeneKunden[3] = kunde("3", "Ćosić; Partner");  // both: a ";" and characters without a byte
    z.AnzahlKunden = 3;
    SpeichereAlleKunden();
    z.GeladeneKunden.leeren();

    const QString kundenDatei = datei(QStringLiteral("KundenTovikBMD.csv"));
    f<QPushButton>("cmd_kundenanzeigen")->click();
    dlg().erwarteDateiSpeichern(kundenDatei);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Windows-1252"));
    f<QPushButton>("cmd_kundenexportieren")->click();
    ASSERT_TRUE(dlg().alleVerbraucht());
    // Each character with no byte becomes one "?". Slowenien maps to SI, and the UID is empty.
    EXPECT_EQ(bmdDatei(kundenDatei),
              std::string("Konto-Nr;Nachname;Stra\xdf"
                          "e;Plz;Ort;UST-Id-Nummer;Land-Nr\r\n"
                          "100001;\x8eiga ?eh;Trubarjeva 5;1000;Ljubljana;;SI\r\n"
                          "100002;M\xfcller;Trubarjeva 5;1000;Ljubljana;;SI\r\n"
                          "100003;?osi?, Partner;Trubarjeva 5;1000;Ljubljana;;SI\r\n"));
    // When both kinds of change occur, the note names both. Each listed field shows the file's
    // text followed by its missing characters in parentheses, each once: "Ćosić" gives "(Ć ć)".
    // Müller changed nothing and is left out.
    EXPECT_EQ(
        dlg().aufzeichnung().back().text,
        "Damit keine Spalte verrutscht, wurden in der Datei \";\" durch \",\" und Zeilenumbrüche durch "
        "Leerzeichen ersetzt; Zeichen, die der Zeichensatz der Datei (Windows-1252) nicht kennt, stehen "
        "dort als \"?\":\n\n"
        "Eintrag 1, Spalte \"Nachname\": Žiga ?eh (Č)\n"
        "Eintrag 3, Spalte \"Nachname\": ?osi?, Partner (Ć ć)");

    // A booking line with the name alone: the note speaks of the characters only.
    ZavevozSatz b = buchung("RE-1", QDate(2017, 1, 5), 100, 120);
    // Only the firm is set, so the text column holds just that name, with no ";" or line break.
    b.firma = QStringLiteral("Žiga Čeh");
    b.nachname.clear();
    b.vorname.clear();
    speichere({b});
    const QString buchungsDatei = datei(QStringLiteral("AuftraegeTovikBMD.csv"));
    f<QLineEdit>("Text1")->setText(QStringLiteral("01.2017"));
    f<QPushButton>("cmd_auftraganzeigen")->click();
    dlg().erwarteDateiSpeichern(buchungsDatei);
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Windows-1252"));
    f<QPushButton>("cmd_auftragexport")->click();
    ASSERT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(bmdDatei(buchungsDatei),
              std::string("satzart;konto;gkonto;belegnr;belegdatum;buchsymbol;buchcode;prozent;steuercode;"
                          "betrag;steuer;text\r\n"
                          "0;100123;4000;RE-1;05.01.2017;RE;1;20;1;120,00;-20,00;\x8eiga ?eh\r\n"));
    // With only unmapped characters, the note drops the part about ";" and line breaks.
    EXPECT_EQ(dlg().aufzeichnung().back().text,
              "Zeichen, die der Zeichensatz der Datei (Windows-1252) nicht kennt, stehen in der Datei als "
              "\"?\":\n\nEintrag 1, Spalte \"text\": Žiga ?eh (Č)");
}

// A picture of the window with booking lines, for looking at it (not a check):
//   build/test_overview --gtest_also_run_disabled_tests --gtest_filter='*Bilder*'
TEST_F(Bmd, DISABLED_Bilder) {
    std::vector<ZavevozSatz> belege;
    const char* firmen[] = {"Gasthof Post",    "Tischlerei Berger",    "Bäckerei Moser",
                            "Autohaus Gruber", "Steiner & Partner OG", "Hotel Alpenblick"};
    // Fourteen documents on consecutive days with netto 120 + i*37.5 (i = 13 gives 607.5). Brutto
    // is 1.2 times netto, except i = 5 at 1.1, which warns and turns that line and every later one
    // red. Numbers are zero-padded to three digits, and the five-digit customer numbers cycle
    // through six values.
    for (int i = 0; i < 14; ++i) {
        const double netto = 120.0 + i * 37.5;
        ZavevozSatz b =
            buchung(QStringLiteral("RE-2025%1").arg(i + 1, 3, 10, QLatin1Char('0')).toLatin1().constData(),
                    QDate(2025, 3, 1 + i), netto, netto * (i == 5 ? 1.1 : 1.2),
                    QString::number(10001 + i % 6).toLatin1().constData());
        b.firma = QString::fromUtf8(firmen[i % 6]);
        belege.push_back(b);
    }
    speichere(belege);
    fenster().show();
    // Lists the box's starting period, which the earlier test shows to be the current month; these
    // documents lie in that month.
    f<QPushButton>("cmd_auftraganzeigen")->click();
    // Lets pending events run so the list is painted before grab() takes the picture.
    QCoreApplication::processEvents();
    // The picture goes to a folder under the system temp path, created if missing.
    const QString ordner = QDir::tempPath() + QStringLiteral("/zavevoz_bilder/");
    QDir().mkpath(ordner);
    fenster().grab().save(ordner + "bmd.png");
    fenster().close();
}
