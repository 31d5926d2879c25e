/*
 * Tests the receipt-reprint window. Each test seeds rows into the Kommunikation table of the
 * fiscal database with beleg, opens the window's instance with oeffne, and drives its widgets by
 * object name. The period radio buttons and the calendar choose which rows the list shows, newest
 * first. The list buttons hand the rows to replaced print and CSV openers, and the copy button
 * either prints one receipt into a Druckaufzeichnung or leaves the window open with a message.
 * Printed list pages are written to a PDF and read back with pdftotext, and TearDown unloads the
 * instance so that each test gets a new window.
 */
#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "mainwindow/listendienste.h"
#include "platform/druck.h"
#include "register/belegprotokoll.h"
#include "register/fenster_installieren.h"
#include "register/zavevoz_belegnachdruck.h"
#include "registertest.h"
#include "support/druckaufzeichnung.h"
#include "support/pdfwerkzeuge.h"
#include "support/sichtpruefung.h"

using dialoge::Antwort;

namespace {

// The words of a PDF page as pdftotext places them (points from the top-left corner).
struct Wort {
    QString text;
    // xMin, xMax and yMin of the word's box; yMax is matched but not kept, because the column
    // checks need only the horizontal extent and the top edge.
    double links, rechts, oben;
};
// Runs pdftotext with -bbox on the single page `seite` (first and last page both set) and reads
// its stdout. Each <word> element it prints becomes one Wort, in the order pdftotext writes them.
std::vector<Wort> PdfWoerter(const QString& pdf, int seite) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"),
             QString::number(seite), pdf, QStringLiteral("-")});
    // The result of the wait is not checked: if pdftotext is missing or is still running after 30
    // s, whatever output has been read is parsed, and that may be an empty list.
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Static, so it is compiled once. The captures are 1 xMin, 2 yMin, 3 xMax, 4 the word's text.
    static const QRegularExpression wort(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::vector<Wort> r;
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The text is HTML-escaped in pdftotext's output (the additional text used below contains
        // "&"), so it is turned back into plain text. The captures go in Wort's field order: text,
        // links = 1, rechts = 3, oben = 2.
        r.push_back({QTextDocumentFragment::fromHtml(m.captured(4)).toPlainText(), m.captured(1).toDouble(),
                     m.captured(3).toDouble(), m.captured(2).toDouble()});
    }
    return r;
}

class Belegnachdruck : public RegisterTest {
  protected:
    // The base SetUp must run first, because dlg() and zustand() come from it. The fixed list font
    // and size keep the PDF layout checks the same from run to run, and the fiscal database is
    // created so that beleg has a table to insert into.
    void SetUp() override {
        RegisterTest::SetUp();
        dlg().setzeDrucker({"Bondrucker", "Laser"}, "Laser");
        Programmzustand& z = zustand();
        z.EFSTAAktiv = Wahr;
        z.EFSTAQRCode = Wahr;
        z.EFSTAFirmierung = "Tischlerei Huber";
        z.ListenSchriftart = "DejaVu Sans";
        z.ListenSchriftgroesse = 9;
        ErstelleFiscalDatenbank();
    }
    // Unloading before the base teardown means that the next test's instanz() builds a new window
    // rather than reusing this one's state.
    void TearDown() override {
        Zavevoz_Belegnachdruck::entlade();
        RegisterTest::TearDown();
    }

    // A receipt of the log as the cash-receipt dialog leaves it.
    static void beleg(int nummer, const QString& isoDatum, const QString& auftrag, const QString& zahlart,
                      double betrag, const QString& zusatz = {}, const QString& link = {},
                      const QString& code = {}, const QString& label = {}) {
        // One row with the given receipt number, the date as ISO text, and the optional texts as
        // passed, empty by default.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
        v.fuehreAus(
            u"INSERT INTO Kommunikation (barbelegnummer, auftragsnummer, datum, zahlart, betrag, "
            u"belegzusatztext, EFSTA_Link, EFSTA_Code, EFSTA_Label) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {qint64(nummer), auftrag, isoDatum, zahlart, betrag, zusatz, link, code, label});
    }
    // Form_Load fills the controls and the list before the window is shown; processing events lets
    // the show and layout settle before the test reads widgets.
    Zavevoz_Belegnachdruck* oeffne() {
        Zavevoz_Belegnachdruck* f = Zavevoz_Belegnachdruck::instanz();
        f->Form_Load();
        f->show();
        QApplication::processEvents();
        return f;
    }
    template <class T>
    static T* kind(const char* name) {
        // A missing widget is reported as a failure that carries its name, and null is returned to
        // the caller.
        T* w = Zavevoz_Belegnachdruck::instanz()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static Listenfeld* liste() { return kind<Listenfeld>("ListView1"); }
    // Column s of every row, in the order the list shows them.
    static QStringList spalte(int s) {
        QStringList r;
        for (int i = 0; i < liste()->zeilen(); ++i) r << liste()->text(i, s);
        return r;
    }
    // "Liste drucken" on the printer "Laser"; the printed pages written to a PDF at `pdf`.
    void druckeListeAlsPdf(Druckaufzeichnung& druck, QString& pdf) {
        // The queued answer picks "Laser" in the printer choice. Because ASSERT in a void helper
        // only leaves the helper, the callers wrap it in ASSERT_NO_FATAL_FAILURE.
        dialoge::Druckerwahl laser;
        laser.drucker = "Laser";
        dlg().erwarteDruckerwahl(laser);
        kind<QPushButton>("Command1")->click();
        ASSERT_EQ(druck.auftraege().size(), 1u);
        QString fehler;
        pdf = datei("barbelege.pdf");
        ASSERT_TRUE(druck::SchreibePdf(druck.auftraege()[0].seiten, pdf, fehler)) << fehler.toStdString();
    }
    // The day is set before the option is clicked, so the list that the click builds is for that
    // day. The titles checked below show Option1 as day, 2 as month, 3 as year and 4 as all
    // receipts.
    static void zeitraum(int option, const QDate& tag) {
        kind<QCalendarWidget>("MonthView1")->setSelectedDate(tag);
        kind<QRadioButton>(QStringLiteral("Option%1").arg(option).toLatin1().constData())->click();
    }
};

}  // namespace

TEST_F(Belegnachdruck, ListetDenZeitraumNeuesteZuerst) {
    // Receipts 6 and 7 carry today's date, so they are what the default period, today, shows.
    const QString heute = QDate::currentDate().toString("yyyy-MM-dd");
    beleg(1, "2024-02-29T18:00:00", "RE-1", "Barzahlung", 10);
    beleg(2, "2024-03-01T08:00:00", "RE-2", "EC-Karte", 1234.5, "Anzahlung", "https://l/2", "CODE2");
    beleg(3, "2024-03-05T09:30:00", "-", "-", 0);
    beleg(4, "2024-03-05T17:45:10", "RE-4", "Barzahlung", -50, {}, {}, {},
          "Sicherheitseinrichtung ausgefallen");
    beleg(5, "2025-01-02T10:00:00", "RE-5", "PayPal", 7);
    beleg(6, heute + "T07:00:00", "RE-6", "Barzahlung", 3);
    beleg(7, heute + "T08:00:00", "RE-7", "Barzahlung", 4);

    Zavevoz_Belegnachdruck* f = oeffne();
    EXPECT_EQ(f->windowTitle(), "Zahlungsbeleg nachdrucken");
    EXPECT_TRUE(kind<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(kind<QLineEdit>("txt_Belegnummer")->text(), "1");
    EXPECT_EQ(spalte(0), QStringList({"7", "6"})) << "today's receipts, newest first";
    QStringList koepfe;
    for (int i = 0; i < liste()->model()->columnCount(); ++i)
        koepfe << liste()->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(koepfe, QStringList({"Belegnr.", "Zavevozsnr.", "Datum", "Zahlart", "Betrag", "Zusatz", "Link",
                                   "Code", "Label", "Warning", "Result"}));

    // On 5 March 2024 there are receipts 3 and 4; the month adds receipt 2 (1 March), the year
    // adds receipt 1 (29 February), and "all" shows all 7.
    const QDate maerz5(2024, 3, 5);
    zeitraum(1, maerz5);
    EXPECT_EQ(spalte(0), QStringList({"4", "3"}));
    EXPECT_EQ(f->listentitel(), "Barbelege vom Tag 05.03.2024");
    zeitraum(2, maerz5);
    EXPECT_EQ(spalte(0), QStringList({"4", "3", "2"}));
    EXPECT_EQ(f->listentitel(), "Barbelege vom Monat 3. 2024");
    // Row 2 of the month list is receipt 2, and 1234.5 is shown with a dot for thousands and a
    // comma for decimals.
    EXPECT_EQ(liste()->text(2, "Datum"), "01.03.2024 08:00:00");
    EXPECT_EQ(liste()->text(2, "Betrag"), "1.234,50");
    EXPECT_EQ(liste()->text(2, "Zusatz"), "Anzahlung");
    EXPECT_EQ(liste()->text(2, "Code"), "CODE2");
    EXPECT_EQ(liste()->text(0, "Label"), "Sicherheitseinrichtung ausgefallen");
    EXPECT_EQ(liste()->text(0, "Betrag"), "-50,00");
    EXPECT_EQ(liste()->text(1, "Link"), "") << "no stored value";
    zeitraum(3, maerz5);
    EXPECT_EQ(spalte(0), QStringList({"4", "3", "2", "1"}));
    EXPECT_EQ(f->listentitel(), "Barbelege vom Jahr 2024");
    zeitraum(4, maerz5);
    EXPECT_EQ(spalte(0).size(), 7);
    EXPECT_EQ(f->listentitel(), "Alle Barbelege ohne Zeiteingrenzung");

    // A click on a row takes its number.
    liste()->waehleZeile(3);
    EXPECT_EQ(kind<QLineEdit>("txt_Belegnummer")->text(), "4");

    // The list report and the CSV export get the rows; the report an empty key column before them.
    Listentabelle gedruckt, exportiert;
    QString titel, vorschlag;
    bool signiert = true;
    OeffnerErsatz drucken(ListeDrucken(),
                          [&](const Listentabelle& t, const QString& ti, bool s, const QString&) {
                              gedruckt = t;
                              titel = ti;
                              signiert = s;
                              return true;
                          });
    OeffnerErsatz csv(ListeExportieren(), [&](const Listentabelle& t, QString& name) {
        exportiert = t;
        vorschlag = name;
        return true;
    });
    // Back to the month of March 2024, so both openers get the three rows 4, 3 and 2.
    zeitraum(2, maerz5);
    kind<QPushButton>("Command1")->click();
    kind<QPushButton>("Command2")->click();
    EXPECT_EQ(titel, "Barbelege vom Monat 3. 2024");
    EXPECT_FALSE(signiert) << "a list of receipts is not registered";
    ASSERT_EQ(gedruckt.zeilen.size(), 3u);
    // The printed table starts with an empty column of width 0, so row 0 reads "", "4", "RE-4".
    EXPECT_EQ(gedruckt.zeilen[0].mid(0, 3), QStringList({"", "4", "RE-4"}));
    EXPECT_EQ(gedruckt.spalten[0].breite, 0);
    EXPECT_EQ(vorschlag, "BarbelegeExport.csv");
    ASSERT_EQ(exportiert.zeilen.size(), 3u);
    EXPECT_EQ(exportiert.spalten[0].titel, "Belegnr.");
    EXPECT_EQ(exportiert.zeilen[2][0], "2");
}

TEST_F(Belegnachdruck, KopieTraegtDieGespeichertenWerteUndDenKopievermerk) {
    Druckaufzeichnung druck;
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "Belegdrucker", "Laser");
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "AnzahlBarBelegkopien", "3");
    beleg(17, "2017-03-01T14:05:09", "RE-9", "Barzahlung", 1234.5, "Anzahlung", "https://beleg.example/17",
          "CODE17");
    Zavevoz_Belegnachdruck* f = oeffne();
    // The printer box starts from the saved setting.
    EXPECT_EQ(kind<Kombinationsfeld>("Combobox_druckername")->text(), "Laser");
    EXPECT_FALSE(kind<QCheckBox>("checkbox_a4")->isChecked());

    // Numbers that are none do nothing, and nothing is stored.
    for (const char* keine : {"0", "", "abc", "-3", "1,5"}) {
        kind<QLineEdit>("txt_Belegnummer")->setText(keine);
        kind<Kombinationsfeld>("Combobox_druckername")->setzeText("Bondrucker");
        kind<QPushButton>("cmd_Barbelegerstellen")->click();
        EXPECT_TRUE(f->isVisible()) << keine;
    }
    EXPECT_EQ(gespeichert("Belegdrucker"), "Laser");
    // A number not in the log: the printer is kept, nothing printed, the window stays.
    kind<QLineEdit>("txt_Belegnummer")->setText(" 99 ");
    kind<QPushButton>("cmd_Barbelegerstellen")->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(gespeichert("Belegdrucker"), "Bondrucker");
    EXPECT_TRUE(druck.auftraege().empty());

    kind<QLineEdit>("txt_Belegnummer")->setText("17");
    kind<QCheckBox>("checkbox_a4")->setChecked(true);
    // The printer box still holds Bondrucker from the loop, which is where the job goes.
    kind<QPushButton>("cmd_Barbelegerstellen")->click();
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(druck.auftraege().size(), 1u);
    EXPECT_EQ(druck.auftraege()[0].auftrag.drucker, "Bondrucker");
    EXPECT_EQ(druck.auftraege()[0].auftrag.kopien, 1) << "a copy is printed once";
    // All texts of the first page, joined with blanks, so that each expected piece can be found
    // anywhere in it.
    const QString text = druck.auftraege()[0].seiten.texte(0).join(' ');
    for (const char* erwartet :
         {"ZAHLUNGSBELEG 17", "01. März 2017 14:05:09", "€ 1.234,50", "RE-9", "Barzahlung",
          "Referenz: BELEGKOPIE", "Anzahlung", "https://beleg.example/17", "BELEGKOPIE"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    // The footer: the stored link, the copy mark on the line below.
    EXPECT_EQ(druck.auftraege()[0].seiten.texte(0).mid(druck.auftraege()[0].seiten.texte(0).size() - 2),
              QStringList({"https://beleg.example/17", "BELEGKOPIE"}));
    // The A4 checkbox is saved as "1".
    EXPECT_EQ(gespeichert("BelegdruckerIstA4"), "1");
    // A reprint sends nothing to the fiscal service and leaves the fields of a new receipt in the
    // program state empty.
    EXPECT_TRUE(dienst().anfragen().empty()) << "nothing is registered";
    const Programmzustand& z = zustand();
    EXPECT_EQ(z.BarbelegBetrag, 0);
    EXPECT_EQ(z.BarbelegLabel, "");
    EXPECT_EQ(z.BarbelegZavevozsnummer, "");
}

TEST_F(Belegnachdruck, NichtGedruckteKopieLaesstDasFensterOffen) {
    // With no saved printer, the copy button asks for one.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "Belegdrucker", "");
    beleg(1, "2024-03-05T09:30:00", "RE-1", "Barzahlung", 5);
    Zavevoz_Belegnachdruck* f = oeffne();
    {
        Druckaufzeichnung druck;
        dlg().erwarteDruckerwahl(std::nullopt);  // the printer choice cancelled
        kind<QPushButton>("cmd_Barbelegerstellen")->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(druck.auftraege().empty());
    }
    // Constructed with false, the recording makes jobs fail, with the reason "Drucker nicht
    // bereit" that the expected message carries.
    Druckaufzeichnung kaputt(false);
    kind<Kombinationsfeld>("Combobox_druckername")->setzeText("Laser");
    dlg().erwarteMeldung(Antwort::OK,
                         "Die Belegkopie Nr. 1 konnte nicht gedruckt werden:\nDrucker nicht bereit");
    kind<QPushButton>("cmd_Barbelegerstellen")->click();
    EXPECT_TRUE(f->isVisible());

    // The opener shows it modally; "schließen / abbrechen" closes it.
    InstalliereKassenFenster();
    // Unloaded, so that the opener builds a new instance, which Fensterbediener operates by
    // clicking Command3 when it is shown.
    Zavevoz_Belegnachdruck::entlade();
    Fensterbediener bediener(Zavevoz_Belegnachdruck::instanz(), [](int) {
        Zavevoz_Belegnachdruck::instanz()->findChild<QPushButton*>("Command3")->click();
    });
    OeffneBelegnachdruck()();
    EXPECT_EQ(bediener.anzeigen(), 1);
    // Leaves the opener holding an empty callable after this test.
    OeffneBelegnachdruck().installiere({});
}

TEST_F(Belegnachdruck, JederWechselDesTagesZeigtSeineBelegeUndDerDruckDiesenTag) {
    beleg(1, "2024-03-05T09:30:00", "RE-1", "Barzahlung", 10);
    beleg(2, "2024-03-06T10:00:00", "RE-2", "EC-Karte", 20);
    beleg(3, "2024-03-07T10:00:00", "RE-3", "PayPal", 30);
    Zavevoz_Belegnachdruck* f = oeffne();
    zeitraum(1, QDate(2024, 3, 5));
    EXPECT_EQ(spalte(0), QStringList({"1"}));
    auto* kalender = kind<QCalendarWidget>("MonthView1");
    // The day grid inside QCalendarWidget, found by its Qt object name; the keys must go to it for
    // keyboard date entry to work.
    auto* tage = kalender->findChild<QWidget*>("qt_calendar_calendarview");
    ASSERT_NE(tage, nullptr);
    tage->setFocus();

    taste(tage, Qt::Key_Right);
    EXPECT_EQ(kalender->selectedDate(), QDate(2024, 3, 6));
    EXPECT_EQ(spalte(0), QStringList({"2"}));
    EXPECT_EQ(f->listentitel(), "Barbelege vom Tag 06.03.2024");

    // A typed day.
    taste(tage, Qt::Key_0, "0");
    taste(tage, Qt::Key_7, "7");
    taste(tage, Qt::Key_Return);
    EXPECT_EQ(kalender->selectedDate(), QDate(2024, 3, 7));
    EXPECT_EQ(spalte(0), QStringList({"3"}));

    // Typed without Enter: the calendar takes the date after its pause.
    taste(tage, Qt::Key_0, "0");
    taste(tage, Qt::Key_6, "6");
    // Without Enter, the calendar takes the typed day only after a pause, so events are pumped for
    // up to 20 s until it does.
    QDeadlineTimer grenze(20000);
    while (kalender->selectedDate() != QDate(2024, 3, 6) && !grenze.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(spalte(0), QStringList({"2"}));
    // Right moves from 6 to 7 March, and the list follows.
    taste(tage, Qt::Key_Right);
    EXPECT_EQ(spalte(0), QStringList({"3"}));

    Listentabelle gedruckt;
    QString titel;
    OeffnerErsatz drucken(ListeDrucken(),
                          [&](const Listentabelle& t, const QString& ti, bool, const QString&) {
                              gedruckt = t;
                              titel = ti;
                              return true;
                          });
    // The print gets the day that is selected now, 7 March, with only receipt 3.
    kind<QPushButton>("Command1")->click();
    EXPECT_EQ(titel, "Barbelege vom Tag 07.03.2024");
    ASSERT_EQ(gedruckt.zeilen.size(), 1u);
    EXPECT_EQ(gedruckt.zeilen[0][1], "3");
}

TEST_F(Belegnachdruck, GedruckteListeZeigtJedeSpaltenueberschriftGanz) {
    InstalliereListendienste();
    Druckaufzeichnung druck;
    {
        // Inserted directly because beleg does not set EFSTA_Warning and EFSTA_Result. For
        // example, i = 4 gives hour "12", Barzahlung (4 % 3 is not 0), an amount of 12.5 × 16 =
        // 200, the failure label, "SIGN" and "E"; i = 3, 6, 9 and 12 are EC-Karte.
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
        for (int i = 1; i <= 12; ++i)
            v.fuehreAus(
                u"INSERT INTO Kommunikation (barbelegnummer, auftragsnummer, datum, zahlart, betrag, "
                u"belegzusatztext, EFSTA_Link, EFSTA_Code, EFSTA_Label, EFSTA_Warning, EFSTA_Result) "
                u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {qint64(i), QStringLiteral("RE-2024-%1").arg(100 + i),
                 QStringLiteral("2024-03-05T%1:15:30").arg(8 + i, 2, 10, QLatin1Char('0')),
                 i % 3 ? QStringLiteral("Barzahlung") : QStringLiteral("EC-Karte"), 12.5 * i * i,
                 QStringLiteral("Rechnung RE-2024-%1 Müller GmbH").arg(100 + i),
                 QStringLiteral("https://rksv.example/beleg/%1").arg(i),
                 QStringLiteral("_R1-AT1_1_%1_2024-03-05T10:15:30_0,00_12,50_0,00").arg(i),
                 i == 4 ? QStringLiteral("Sicherheitseinrichtung ausgefallen") : QString(),
                 i == 4 ? QStringLiteral("SIGN") : QString(), i == 4 ? QStringLiteral("E") : QString("OK")});
    }
    oeffne();
    zeitraum(1, QDate(2024, 3, 5));
    QString pdf;
    ASSERT_NO_FATAL_FAILURE(druckeListeAlsPdf(druck, pdf));
    const QStringList zeilen = PdfText(pdf, 1, true).split('\n');
    const auto kopf =
        std::find_if(zeilen.begin(), zeilen.end(), [](const QString& z) { return z.contains("Belegnr."); });
    ASSERT_NE(kopf, zeilen.end()) << PdfText(pdf, 1, true).toStdString();
    // All eleven captions must stand on the one header line, each whole, in order.
    const QStringList titel = kopf->simplified().split(' ');
    EXPECT_EQ(titel, QStringList({"Belegnr.", "Zavevozsnr.", "Datum", "Zahlart", "Betrag", "Zusatz", "Link",
                                  "Code", "Label", "Warning", "Result"}))
        << PdfText(pdf, 1, true).toStdString();
    EXPECT_EQ(zeilen.filter(QRegularExpression("^\\s*t\\s*$")).size(), 0)
        << PdfText(pdf, 1, true).toStdString();
    // The long label is printed once and whole on one line.
    EXPECT_EQ(zeilen.filter("Sicherheitseinrichtung ausgefallen").size(), 1) << "the failure label whole";
}

// The printed list: additional text, link and the fiscal signature code print whole, wrapped onto further
// lines of their row; amounts stand right-aligned under "Betrag". Read back from the PDF's words by
// pdftotext.
TEST_F(Belegnachdruck, GedruckteListeZeigtCodesGanzUndBetraegeRechtsbuendig) {
    InstalliereListendienste();
    Druckaufzeichnung druck;
    const QString code = QStringLiteral(
        "_R1-AT1_KASSE-01_2024-00123_2024-03-05T10:15:30_0,00_1234567,89_0,00_0,00_0,00_"
        "U2FsdGVkX19pQ3VtbWVyY2lhbA_4F2A9C1B7E3D_eyJhbGciOiJFUzI1NiJ9");
    const QString link = QStringLiteral(
        "https://rksv.example.at/beleg?kasse=KASSE-01&nummer=2024-00123&pruefung=4F2A9C1B7E3D");
    const QString zusatz =
        QStringLiteral("Anzahlung Rechnung RE2024000123 Tischlerei Obermüller & Partner GmbH");
    // A seven-digit, a small, a negative and a five-digit amount, to check the right alignment.
    const double betraege[] = {1'234'567.89, 12.5, -350, 48'990};
    // Four rows of the same day at 10:15 to 13:15, each with the same long additional text, link
    // and code.
    for (int i = 0; i < 4; ++i)
        beleg(i + 1, QStringLiteral("2024-03-05T1%1:15:30").arg(i),
              QStringLiteral("RE20240001%1").arg(23 + i),
              i % 2 ? QStringLiteral("Barzahlung") : QStringLiteral("Bankomatkarte"), betraege[i], zusatz,
              link, code, QStringLiteral("Signatur OK"));
    oeffne();
    zeitraum(1, QDate(2024, 3, 5));
    QString pdf;
    ASSERT_NO_FATAL_FAILURE(druckeListeAlsPdf(druck, pdf));
    const std::vector<Wort> woerter = PdfWoerter(pdf, 1);
    // The first word equal to the caption; a missing caption adds a failure and yields a Wort of
    // zeros.
    auto kopf = [&](const char* titel) {
        for (const Wort& w : woerter)
            if (w.text == QString::fromUtf8(titel)) return w;
        ADD_FAILURE() << titel << " fehlt";
        return Wort{};
    };
    // The words of a column from its caption to the next one's, top to bottom, joined without blanks.
    auto spalte = [&](const char* titel, const char* naechster) {
        const Wort k = kopf(titel), n = kopf(naechster);
        QString text;
        for (const Wort& w : woerter)
            if (w.oben > k.oben + 1 && w.links >= k.links - 0.5 && w.links < n.links - 0.5) text += w.text;
        return text;
    };
    for (auto [titel, naechster, wert] :
         {std::tuple{"Zusatz", "Link", zusatz}, std::tuple{"Link", "Code", link},
          std::tuple{"Code", "Label", code}}) {
        // pdftotext splits words at blanks, and the column's words are joined without them, so the
        // expected text drops its blanks too. It is repeated four times because all four rows
        // carry the same value.
        QString erwartet = QString(wert).remove(u' ').repeated(4);
        EXPECT_EQ(spalte(titel, naechster).toStdString(), erwartet.toStdString()) << titel;
    }
    // The amounts end where their caption ends.
    const Wort betrag = kopf("Betrag");
    int gefunden = 0;
    for (const Wort& w : woerter)
        for (const double b : betraege)
            if (w.text == FormatZahl(b, u"#,##0.00")) {
                ++gefunden;
                EXPECT_NEAR(w.rechts, betrag.rechts, 0.6) << w.text.toStdString();
            }
    EXPECT_EQ(gefunden, 4);
    // Only when ZAVEVOZ_BILDER names a folder is a picture of the page saved there.
    const QString bilder = qEnvironmentVariable("ZAVEVOZ_BILDER");
    if (!bilder.isEmpty()) QFile::copy(PdfAlsPng(pdf, 1, 110), bilder + QStringLiteral("/barbelege.png"));
}

// On a 1024×768 screen the window fits (title and task bar leave 720 px); its captions show whole, and in the
// list the receipt and order numbers, dates and amounts.
TEST_F(Belegnachdruck, PasstAufDenBildschirmUndZeigtAllesGanz) {
    // Amounts 1234567.89 / i, from seven digits down to about 205761.31 for i = 6.
    for (int i = 1; i <= 6; ++i)
        beleg(i, QStringLiteral("2024-03-05T1%1:15:30").arg(i), QStringLiteral("RE20240001%1").arg(20 + i),
              QStringLiteral("Bankomatkarte"), 1'234'567.89 / i,
              QStringLiteral("Anzahlung Rechnung Tischlerei Obermüller & Partner GmbH"),
              QStringLiteral("https://rksv.example.at/beleg/%1").arg(i),
              QStringLiteral("_R1-AT1_KASSE-01_2024-%1_2024-03-05T10:15:30_0,00").arg(i),
              QStringLiteral("OK"));
    Zavevoz_Belegnachdruck* f = oeffne();
    zeitraum(1, QDate(2024, 3, 5));
    QApplication::processEvents();
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 720);
    EXPECT_LE(f->minimumSizeHint().width(), 1024);
    EXPECT_LE(f->minimumSizeHint().height(), 720);
    EXPECT_EQ(AbgeschnitteneSteuerelemente(*f).join(u'\n').toStdString(), "");
    QStringList fehler;
    // Each cut-off cell is reported as a text containing `"caption":`. Only the receipt and order
    // numbers, the date and the amount must be whole; the long text columns may be cut off.
    for (const QString& z : AbgeschnitteneZellen(*liste()))
        for (const char* spalte : {"Belegnr.", "Zavevozsnr.", "Datum", "Betrag"})
            if (z.contains(QStringLiteral("\"%1\":").arg(QString::fromUtf8(spalte)))) fehler << z;
    EXPECT_EQ(fehler.join(u'\n').toStdString(), "");
    const QString bilder = qEnvironmentVariable("ZAVEVOZ_BILDER");
    if (!bilder.isEmpty()) f->grab().save(bilder + QStringLiteral("/belegnachdruck.png"));
}

TEST_F(Belegnachdruck, BetragAlsWortWirdGelistetUndNichtKopiert) {
    // A receipt whose amount another program stored as "zwölf": the list shows the word, a copy is refused
    // naming it (never "€ 0,00"), nothing printed, the window stays.
    Druckaufzeichnung druck;
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "Belegdrucker", "Laser");
    beleg(5, "2024-03-05T09:30:00", "RE-5", "Barzahlung", 12);
    // Overwrites the amount of every row with a word.
    OeffneDatenbank(Dateien::Fiscal).fuehreAus(u"UPDATE Kommunikation SET betrag = 'zwölf'");
    Zavevoz_Belegnachdruck* f = oeffne();
    zeitraum(1, QDate(2024, 3, 5));
    ASSERT_EQ(spalte(0), QStringList{"5"});
    // Column 4 is "Betrag", and the list shows the stored word as it is.
    EXPECT_EQ(liste()->text(0, 4), "zwölf");
    kind<QLineEdit>("txt_Belegnummer")->setText("5");
    dlg().erwarteMeldung(Antwort::OK,
                         "Der Wert „zwölf“ in „betrag“ von Barbeleg 5 ist keine Zahl; die "
                         "Belegkopie wird nicht gedruckt.");
    kind<QPushButton>("cmd_Barbelegerstellen")->click();
    // The refusal message was shown, and it was the only message.
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_TRUE(druck.auftraege().empty());
    EXPECT_TRUE(f->isVisible());
}
