#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "core/fenster.h"
#include "core/listenfeld.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "mainwindow/listendienste.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/druck.h"
#include "register/belegprotokoll.h"
#include "register/fenster_installieren.h"
#include "register/fiskaldienste.h"
#include "register/frm_barbeleg.h"
#include "register/kassenbuch.h"
#include "register/tagesbericht.h"
#include "register/zavevoz_tagesbericht.h"
#include "registertest.h"
#include "support/belegreferenz.h"
#include "support/druckaufzeichnung.h"
#include "support/pdfwerkzeuge.h"

namespace {

Zahlungseingang zahlung(const QString& zahlart, double brutto, double netto) {
    Zahlungseingang b;
    b.zahlart = zahlart;
    b.bruttobetrag = brutto;
    b.nettobetrag = netto;
    return b;
}

class Tagesbericht : public RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        zustand().ListenSchriftart = "DejaVu Sans";
        zustand().ListenSchriftgroesse = 9;
    }
    void TearDown() override {
        Zavevoz_Tagesbericht::entlade();
        RegisterTest::TearDown();
    }

    // A stored document of the kind, paid on the day with the kind of payment.
    static void beleg(const QString& nummer, qint16 art, const QDate& bezahlt, const QString& zahlart,
                      double brutto, double netto) {
        Programmzustand& z = zustand();
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.art = art;
        b.auftragsdatum = DatumZeit::aus(QDate(2024, 1, 10), QTime(9, 0));
        if (bezahlt.isValid()) b.zahldatum = DatumZeit::aus(bezahlt, QTime(11, 30));
        b.zahlart = zahlart;
        b.bruttobetrag = brutto;
        b.nettobetrag = netto;
        z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = b;
        z.Positionen.leeren();
        SpeichereZavevoz(nummer);
    }
    Zavevoz_Tagesbericht* oeffne(const QDate& tag) {
        Zavevoz_Tagesbericht* f = Zavevoz_Tagesbericht::instanz();
        kind<QCalendarWidget>("MonthView1")->setSelectedDate(tag);
        f->ZeigeBericht();
        f->show();
        QApplication::processEvents();
        return f;
    }
    template <class T>
    static T* kind(const char* name) {
        T* w = Zavevoz_Tagesbericht::instanz()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A cash receipt of the document on the day, as the receipt log stores it.
    static void barbeleg(qint32 nummer, const QString& beleg, const QDate& tag, const QString& zahlart,
                         qint64 cent) {
        if (!IstDatenbankVorhanden(Dateien::Fiscal)) ErstelleFiscalDatenbank();
        datenbank::Verbindung f = OeffneDatenbank(Dateien::Fiscal);
        f.fuehreAus(
            u"INSERT INTO Kommunikation (barbelegnummer, auftragsnummer, datum, zahlart, betrag) "
            u"VALUES (?, ?, ?, ?, ?)",
            {qint64(nummer), beleg, tag.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T10:00:00"),
             zahlart, double(cent) / 100});
    }
    // The document's down payment as stored (typed in an earlier version, or its receipts).
    static void abschlag(const QString& beleg, qint64 cent) {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"UPDATE zavevoz SET abschlag = ? WHERE auftragsnummer = ?", {double(cent) / 100, beleg});
    }
    // The rows as shown: id | kind | count | gross | net, with a "*" after a bold total.
    static QStringList zeilen() {
        Listenfeld* l = kind<Listenfeld>("ListView1");
        QStringList r;
        for (int i = 0; i < l->zeilen(); ++i) {
            QStringList zellen;
            for (int s = 0; s < 5; ++s) zellen << l->text(i, s);
            r << zellen.join('|') + (l->inhalt()->zelle(i, 2).fett ? "*" : "");
        }
        return r;
    }

    const QDate maerz5{2024, 3, 5};
};

}  // namespace

TEST(Tagesberichtsummen, JedeZahlartEineZeileAuchOhneZahlart) {
    const std::vector<Zahlungseingang> belege = {
        zahlung("", 10, 8),
        zahlung("", 5, 4),
        zahlung("Bar", 7, 6),
        zahlung("Barzahlung", 120, 100),
        zahlung("barzahlung", 1, 1),
        zahlung("Barzahlung", 60, 50),
        zahlung("Barzahlung", -30, -25),
    };
    const std::vector<Tagesberichtzeile> z = SummiereZahlungen(belege);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0].zahlart, "");
    EXPECT_EQ(z[0].anzahl, 2);
    EXPECT_DOUBLE_EQ(ZahlVon(z[0].bruttobetrag), 15);
    EXPECT_EQ(z[2].zahlart, "Barzahlung");
    EXPECT_EQ(z[2].anzahl, 3);
    EXPECT_DOUBLE_EQ(ZahlVon(z[2].bruttobetrag), 150);
    EXPECT_DOUBLE_EQ(ZahlVon(z[2].nettobetrag), 125);
    EXPECT_EQ(z[3].zahlart, "barzahlung") << "letter case counts";
    const Tagesberichtzeile s = Tagesberichtsumme(z);
    EXPECT_EQ(s.anzahl, 7);
    EXPECT_DOUBLE_EQ(ZahlVon(s.bruttobetrag), 173);
    EXPECT_EQ(Zahlartbezeichnung(""), "(ohne Zahlart)");
    EXPECT_EQ(Berichtszeitraum(QDate(2024, 3, 5), false), "05. März 2024");
    EXPECT_EQ(Berichtszeitraum(QDate(2024, 1, 5), true), "Jänner 2024");

    // More kinds than the old table held: none is left out.
    std::vector<Zahlungseingang> viele;
    for (int i = 0; i < 150; ++i) viele.push_back(zahlung(QString::number(i), 1, 1));
    EXPECT_EQ(SummiereZahlungen(viele).size(), 150u);
}

TEST_F(Tagesbericht, ZahlungenDesTagesNachZahlart) {
    beleg("RE-1", Rechnung, maerz5, "Barzahlung", 120, 100);
    beleg("RE-2", Rechnung, maerz5, "Barzahlung", 60, 50);
    beleg("GU-1", Gutschrift, maerz5, "Barzahlung", -30, -25);
    beleg("RE-3", Rechnung, maerz5, "EC-Karte", 1234.5, 1028.75);
    beleg("RE-4", Rechnung, maerz5, "", 20, 16.67);
    beleg("AN-1", Angebot, maerz5, "Barzahlung", 999, 999);       // not a payment
    beleg("LI-1", Lieferschein, maerz5, "Barzahlung", 999, 999);  // neither
    beleg("RE-5", Rechnung, QDate(2024, 3, 6), "Barzahlung", 999, 999);
    beleg("RE-6", Rechnung, QDate(2024, 3, 28), "PayPal", 40, 33.33);
    beleg("RE-7", Rechnung, QDate(), "Barzahlung", 999, 999);  // not paid

    Zavevoz_Tagesbericht* f = oeffne(maerz5);
    EXPECT_EQ(f->windowTitle(), "Tagesbericht");
    EXPECT_EQ(kind<QLabel>("Label1")->text(), "Tagesbericht 05. März 2024");
    EXPECT_EQ(kind<QLabel>("Label9")->text(), "Zahlungseingänge vom 05. März 2024");
    EXPECT_EQ(kind<QLabel>("Label2")->text(), "5 Aufträge");
    EXPECT_EQ(kind<QPushButton>("Command1")->text(), "Tagesbericht drucken");
    EXPECT_EQ(zeilen(),
              QStringList({"1|(ohne Zahlart)|1|20,00|16,67", "2|Barzahlung|3|150,00|125,00",
                           "3|EC-Karte|1|1.234,50|1.028,75", "100| | | | ", "101| |5|1.404,50|1.170,42*"}));
    EXPECT_EQ(kind<Listenfeld>("ListView1")->header()->sectionSize(0), 0) << "the key column is hidden";
    EXPECT_EQ(f->Drucktitel(), "Tagesbericht vom 05. März 2024");

    // The whole month.
    kind<QCheckBox>("Check_monat")->click();
    EXPECT_EQ(kind<QLabel>("Label1")->text(), "Monatsbericht März 2024");
    EXPECT_EQ(kind<QLabel>("Label9")->text(), "Zahlungseingänge vom März 2024");
    EXPECT_EQ(kind<QPushButton>("Command1")->text(), "Monatsbericht drucken");
    EXPECT_EQ(kind<QLabel>("Label2")->text(), "7 Aufträge");
    EXPECT_EQ(zeilen().size(), 6);
    EXPECT_EQ(zeilen()[3], "4|PayPal|1|40,00|33,33");
    EXPECT_EQ(f->Drucktitel(), "Monatsbericht vom März 2024");

    // A day without payments: the blank row and a total of nothing.
    kind<QCheckBox>("Check_monat")->click();
    kind<QCalendarWidget>("MonthView1")->setSelectedDate(QDate(2024, 3, 7));
    emit kind<QCalendarWidget>("MonthView1")->clicked(QDate(2024, 3, 7));
    EXPECT_EQ(zeilen(), QStringList({"100| | | | ", "101| |0|0,00|0,00*"}));
    EXPECT_EQ(kind<QLabel>("Label2")->text(), "0 Aufträge");
}

TEST_F(Tagesbericht, SignierterDruckRegistriertGenauEinenNullbeleg) {
    InstalliereListendienste();
    InstalliereFiskaldienste();
    Druckaufzeichnung druck;
    dlg().setzeDrucker({"Laser"}, "Laser");
    Programmzustand& z = zustand();
    z.EFSTAAktiv = Wahr;
    z.EFSTAQRCode = Wahr;
    z.EFSTAFirmierung = "Tischlerei Huber";
    beleg("RE-1", Rechnung, maerz5, "Barzahlung", 120, 100);
    beleg("GU-1", Gutschrift, maerz5, "Barzahlung", -30, -25);

    Zavevoz_Tagesbericht* f = oeffne(maerz5);
    dialoge::Druckerwahl laser;
    laser.drucker = "Laser";
    dlg().erwarteDruckerwahl(std::nullopt);  // cancelled: nothing printed, nothing registered, still open
    kind<QPushButton>("Command1")->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(dienst().anfragen().empty());

    dienst().antworte(Fiskaldienst::signiert("NULLCODE", "https://beleg.example/null"));
    dlg().erwarteDruckerwahl(laser);
    kind<QPushButton>("Command1")->click();
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(dienst().anfragen().size(), 1u);
    const QString gesendet = QString::fromUtf8(dienst().anfragen()[0].inhalt);
    EXPECT_TRUE(gesendet.contains(
        "TN='Tagesbericht vom 05. März 2024' T='0.00'><TaxA><Tax TaxG='D' Prc='0' Net='0.00' TAmt='0.00' "
        "Amt='0.00'/></TaxA></ESR></Tra>"))
        << gesendet.toStdString();
    ASSERT_EQ(druck.auftraege().size(), 1u);
    QString fehler;
    const QString pdf = datei("tagesbericht.pdf");
    ASSERT_TRUE(druck::SchreibePdf(druck.auftraege()[0].seiten, pdf, fehler)) << fehler.toStdString();
    const QString text = PdfText(pdf);
    for (const char* erwartet : {"Tagesbericht vom 05. März 2024", "Barzahlung", "90,00", "75,00",
                                 "https://beleg.example/null | Kasse:1", "Tischlerei Huber"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_EQ(LiesBarcodes(PdfAlsPng(pdf, 1, 150)), QStringList{"QR-Code:NULLCODE"});

    // With the fiscal function off the report is printed without registration.
    z.EFSTAAktiv = Falsch;
    f = oeffne(maerz5);
    dlg().erwarteDruckerwahl(laser);
    kind<QPushButton>("Command1")->click();
    EXPECT_EQ(dienst().anfragen().size(), 1u);
    EXPECT_EQ(druck.auftraege().size(), 2u);

    // The opener shows today's report.
    InstalliereKassenFenster();
    Zavevoz_Tagesbericht::entlade();
    QString ueberschrift;
    Fensterbediener bediener(Zavevoz_Tagesbericht::instanz(), [&](int) {
        ueberschrift = kind<QLabel>("Label1")->text();
        kind<QPushButton>("Command2")->click();
    });
    OeffneTagesbericht()();
    EXPECT_EQ(ueberschrift, "Tagesbericht " + DatumLang(QDate::currentDate()));
    OeffneTagesbericht().installiere({});
    ListeDrucken().installiere({});
    ListeExportieren().installiere({});
    NullbelegRegistrieren().installiere({});
}

// The zero transaction gets an answer that carries no signature: the report prints no link and no code, but
// the note of the failed signature, as an unsigned cash receipt does.
TEST_F(Tagesbericht, AntwortOhneSignaturDrucktDenAusfall) {
    InstalliereListendienste();
    InstalliereFiskaldienste();
    Druckaufzeichnung druck;
    dlg().setzeDrucker({"Laser"}, "Laser");
    Programmzustand& z = zustand();
    z.EFSTAAktiv = Wahr;
    z.EFSTAQRCode = Wahr;
    z.EFSTAFirmierung = "Tischlerei Huber";
    beleg("RE-1", Rechnung, maerz5, "Barzahlung", 120, 100);
    Fiskaldienst::Antwort proxy = Fiskaldienst::mitInhalt(502, "<html><body>Bad Gateway</body></html>");
    proxy.inhaltstyp = "text/html";
    struct Fall {
        const char* name;
        std::function<void()> antworte;
        const char* meldung = nullptr;  // the refusal told with the service's words
    };
    const std::vector<Fall> faelle = {
        {"Status 500", [&] { dienst().antworte(Fiskaldienst::serverfehler()); },
         "(Status 500):\nInterner Fehler"},
        {"kein XML", [&] { dienst().antworte(Fiskaldienst::kaputt()); }},
        {"RC=ERR ohne Code",
         [&] { dienst().antworte(Fiskaldienst::mitInhalt(200, "<TraC><Result RC=\"ERR\"/><Fis/></TraC>")); }},
        {"Proxy 502", [&] { dienst().antworte(proxy); }, "(Status 502):\nBad Gateway"},
        {"beschaeftigt", [&] { dienst().antworte(Fiskaldienst::beschaeftigt(), 31); }},
    };
    dialoge::Druckerwahl laser;
    laser.drucker = "Laser";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.antworte();
        oeffne(maerz5);
        dlg().erwarteDruckerwahl(laser);
        if (f.meldung) dlg().erwarteMeldung(dialoge::Antwort::OK, QString::fromUtf8(f.meldung));
        kind<QPushButton>("Command1")->click();
        QString fehler;
        const QString pdf = datei("tagesbericht.pdf");
        ASSERT_FALSE(druck.auftraege().empty());
        ASSERT_TRUE(druck::SchreibePdf(druck.auftraege().back().seiten, pdf, fehler)) << fehler.toStdString();
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains("Sicherheitseinrichtung")) << text.toStdString();
        EXPECT_TRUE(text.contains("ausgefallen"));
        EXPECT_FALSE(text.contains("beleg.example")) << "no link of another transaction";
        EXPECT_TRUE(text.contains("| Kasse:1"));
        EXPECT_EQ(LiesBarcodes(PdfAlsPng(pdf, 1, 150)), QStringList{"QR-Code:keine Daten"});
    }
    NullbelegRegistrieren().installiere({});
}

TEST_F(Tagesbericht, SonderfunktionenErreichenDieKassenfenster) {
    // The main window's special-functions entries reach the windows through their openers.
    InstalliereKassenFenster();
    for (auto* o :
         {&OeffneTagesbericht(), &OeffneEFSTAKonfiguration(), &OeffneBelegnachdruck(), &ErstelleNullbeleg()})
        EXPECT_TRUE(o->installiert()) << o->fenstername();
    EXPECT_TRUE(DEPExportieren().installiert());
    QStringList aufrufe;
    OeffnerErsatz a(OeffneTagesbericht(), [&] { aufrufe << "Tagesbericht"; });
    OeffnerErsatz b(OeffneEFSTAKonfiguration(), [&] { aufrufe << "EFSTA"; });
    OeffnerErsatz c(OeffneBelegnachdruck(), [&] { aufrufe << "Belegnachdruck"; });
    OeffnerErsatz d(ErstelleNullbeleg(), [&] { aufrufe << "Nullbeleg"; });
    Zavevoz_Hauptform::setzeWarten([](double) {});
    {
        Zavevoz_Hauptform haupt;
        for (int eintrag : {5, 8, 9, 11}) haupt.menueeintrag("sonderfunktionsmenue", eintrag)->trigger();
    }
    Zavevoz_Hauptform::setzeWarten(nullptr);
    EXPECT_EQ(aufrufe, QStringList({"Tagesbericht", "EFSTA", "Belegnachdruck", "Nullbeleg"}));
}

TEST_F(Tagesbericht, JederWechselDesTagesZeigtSeineZeilenUndDerDruckTraegtDiesenTag) {
    InstalliereListendienste();
    InstalliereFiskaldienste();
    Druckaufzeichnung druck;
    dlg().setzeDrucker({"Laser"}, "Laser");
    Programmzustand& z = zustand();
    z.EFSTAAktiv = Wahr;
    z.EFSTAQRCode = Falsch;
    beleg("RE-1", Rechnung, maerz5, "Barzahlung", 120, 100);
    beleg("RE-2", Rechnung, QDate(2024, 3, 6), "EC-Karte", 45.5, 37.92);
    beleg("RE-3", Rechnung, QDate(2024, 4, 6), "PayPal", 10, 8.33);

    oeffne(maerz5);
    auto* kalender = kind<QCalendarWidget>("MonthView1");
    auto* tage = kalender->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_NE(tage, nullptr);
    // The day names show whole.
    const int rand = 2 * (tage->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tage) + 1);
    for (int s = 0; s < tage->model()->columnCount(); ++s) {
        const QModelIndex kopf = tage->model()->index(0, s);
        const QVariant schrift = kopf.data(Qt::FontRole);
        const QFontMetricsF fm(schrift.isValid() ? schrift.value<QFont>() : tage->font());
        EXPECT_LE(std::ceil(fm.horizontalAdvance(kopf.data().toString())) + rand,
                  tage->visualRect(kopf).width())
            << kopf.data().toString().toStdString();
    }
    tage->setFocus();

    // The arrow keys: each day shows its own rows.
    taste(tage, Qt::Key_Right);
    EXPECT_EQ(kalender->selectedDate(), QDate(2024, 3, 6));
    EXPECT_EQ(kind<QLabel>("Label1")->text(), "Tagesbericht 06. März 2024");
    EXPECT_EQ(kind<QLabel>("Label2")->text(), "1 Aufträge");
    EXPECT_EQ(zeilen(), QStringList({"1|EC-Karte|1|45,50|37,92", "100| | | | ", "101| |1|45,50|37,92*"}));
    taste(tage, Qt::Key_Left);
    EXPECT_EQ(zeilen()[0], "1|Barzahlung|1|120,00|100,00");
    taste(tage, Qt::Key_Right);

    // Printed and registered under the day of the rows shown, with those rows.
    dienst().antworte(Fiskaldienst::signiert("NULLCODE", "https://beleg.example/null"));
    dialoge::Druckerwahl laser;
    laser.drucker = "Laser";
    dlg().erwarteDruckerwahl(laser);
    kind<QPushButton>("Command1")->click();
    ASSERT_EQ(dienst().anfragen().size(), 1u);
    const QString gesendet = QString::fromUtf8(dienst().anfragen()[0].inhalt);
    EXPECT_TRUE(gesendet.contains("TN='Tagesbericht vom 06. März 2024'")) << gesendet.toStdString();
    ASSERT_EQ(druck.auftraege().size(), 1u);
    QString fehler;
    const QString pdf = datei("tagesbericht_6.pdf");
    ASSERT_TRUE(druck::SchreibePdf(druck.auftraege()[0].seiten, pdf, fehler)) << fehler.toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Tagesbericht vom 06. März 2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("EC-Karte")) << text.toStdString();
    EXPECT_TRUE(text.contains("45,50")) << text.toStdString();
    EXPECT_FALSE(text.contains("Barzahlung")) << text.toStdString();
    EXPECT_FALSE(text.contains("120,00")) << text.toStdString();

    // In the month view a key that leaves the month shows the next month.
    oeffne(QDate(2024, 3, 31));
    kind<QCheckBox>("Check_monat")->click();
    EXPECT_EQ(kind<QLabel>("Label2")->text(), "2 Aufträge");
    tage = kind<QCalendarWidget>("MonthView1")->findChild<QTableView*>("qt_calendar_calendarview");
    tage->setFocus();
    taste(tage, Qt::Key_Down);
    EXPECT_EQ(kind<QLabel>("Label1")->text(), "Monatsbericht April 2024");
    EXPECT_EQ(zeilen()[0], "1|PayPal|1|10,00|8,33");
    EXPECT_EQ(Zavevoz_Tagesbericht::instanz()->Drucktitel(), "Monatsbericht vom April 2024");
}

TEST_F(Tagesbericht, BarRechnungenZumCentWieBelegeUndKassenbuch) {
    // Two invoices of 78,515 (shown and billed as 78,52) paid in cash through the receipt dialog.
    InstalliereFiskaldienste();
    Druckaufzeichnung druck;
    dlg().setzeDrucker({"Bondrucker"}, "Bondrucker");
    setze("Belegdrucker", "Bondrucker");
    setze("KassenbuchAktiv", "1");
    Programmzustand& z = zustand();
    z.EFSTAAktiv = Wahr;
    z.EFSTAQRCode = Wahr;
    z.GlobalUser = "Anna";
    for (const QString nummer : {"RE-1", "RE-2"}) {
        beleg(nummer, Rechnung, QDate(), "", 78.515, 65.425);
        z.GewaehlteZavevozsnummer = nummer;
        z.BarbelegZavevozsnummer = nummer;
        z.BarbelegZahlart = "Barzahlung";
        z.BarbelegReferenz = "Rechnung " + nummer;
        frm_Barbeleg* d = frm_Barbeleg::instanz();
        ASSERT_TRUE(d->Form_Load());
        d->show();
        dlg().erwarteMeldung(dialoge::Antwort::Ja, "Diese Rechnung ist nun vollständig bezahlt.");
        d->findChild<QPushButton*>("cmd_Barbelegerstellen")->click();
        frm_Barbeleg::entlade();
    }
    // The receipts and the cash book as they were stored.
    const QString heute = QDate::currentDate().toString("dd.MM.yyyy");
    double belegsumme = 0;
    for (const KommunikationSatz& k : LadeBarbelege(heute)) belegsumme += ZahlVon(k.betrag);
    EXPECT_DOUBLE_EQ(belegsumme, 157.04);
    EXPECT_DOUBLE_EQ(BekannterKassenbestand().value(), 157.04);

    oeffne(QDate::currentDate());
    const QStringList r = zeilen();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0], "1|Barzahlung|2|157,04|130,86");
    EXPECT_EQ(r[2], "101| |2|157,04|130,86*");

    // The sums of single documents: each to the cent as billed.
    const std::vector<Tagesberichtzeile> s = SummiereZahlungen(
        {zahlung("Bar", 78.515, 65.425), zahlung("Bar", 78.515, 65.425), zahlung("Bar", -0.005, -0.004),
         zahlung("Bar", 0.1, 0.1), zahlung("Bar", 0.2, 0.2)});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(ZahlVon(s[0].bruttobetrag), 157.33);
    EXPECT_EQ(ZahlVon(s[0].nettobetrag), 131.16);
}

TEST_F(Tagesbericht, BetragOhneZahlWirdGenanntUndNichtGezaehlt) {
    // A cash receipt another program stored with the amount "zwölf", an invoice whose net is "siehe Beleg",
    // and one paid today whose receipt of an earlier day holds "elf" (what is left of it is not known):
    // none is left out in silence nor counted as 0: each has a row of its own below the total with what is
    // stored, and the sums hold the others. A down payment stored as a word counts nothing: the payments do.
    beleg("RE-1", Rechnung, maerz5, "Barzahlung", 120, 100);
    beleg("RE-8", Rechnung, maerz5, "Barzahlung", 60, 50);
    beleg("RE-10", Rechnung, maerz5, "Barzahlung", 24, 20);
    beleg("RE-11", Rechnung, maerz5, "Barzahlung", 12, 10);
    ErstelleFiscalDatenbank();
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"UPDATE zavevoz SET nettobetrag = 'siehe Beleg' WHERE auftragsnummer = 'RE-8'");
        v.fuehreAus(u"UPDATE zavevoz SET abschlag = 'siehe Beleg' WHERE auftragsnummer = 'RE-11'");
        datenbank::Verbindung f = OeffneDatenbank(Dateien::Fiscal);
        f.fuehreAus(
            u"INSERT INTO Kommunikation (barbelegnummer, auftragsnummer, datum, zahlart, betrag) VALUES (7, "
            u"'RE-9', '2024-03-05 10:15:00.250', 'Barzahlung', 'zwölf')");
        f.fuehreAus(
            u"INSERT INTO Kommunikation (barbelegnummer, auftragsnummer, datum, zahlart, betrag) VALUES (8, "
            u"'RE-10', '2024-03-01 10:15:00', 'Barzahlung', 'elf')");
    }
    oeffne(maerz5);
    EXPECT_EQ(zeilen(), QStringList({"1|Barzahlung|2|132,00|110,00", "100| | | | ", "101| |2|132,00|110,00*",
                                     "102|Barbeleg 7: keine Zahl| |zwölf| ",
                                     "102|Beleg RE-8: keine Zahl| |siehe Beleg| ",
                                     "102|Barbeleg 8: keine Zahl| |elf| "}));
    EXPECT_EQ(kind<QLabel>("Label2")->text(), "2 Aufträge");
}

// A receipt whose amount another program stored as infinity or beyond the amount bound is no number: named
// below the total as stored, never summed (no llround of infinity).
TEST_F(Tagesbericht, BetragJenseitsDerGrenzeWirdGenanntUndNichtGezaehlt) {
    beleg("RE-1", Rechnung, maerz5, "Barzahlung", 120, 100);
    ErstelleFiscalDatenbank();
    {
        datenbank::Verbindung f = OeffneDatenbank(Dateien::Fiscal);
        f.fuehreAus(
            u"INSERT INTO Kommunikation (barbelegnummer, auftragsnummer, datum, zahlart, betrag) VALUES (7, "
            u"'RE-9', '2024-03-05 10:15:00', 'Barzahlung', 9e999)");
        f.fuehreAus(
            u"INSERT INTO Kommunikation (barbelegnummer, auftragsnummer, datum, zahlart, betrag) VALUES (8, "
            u"'RE-9', '2024-03-05 10:16:00', 'Barzahlung', -1000000000)");
    }
    oeffne(maerz5);
    EXPECT_EQ(zeilen(), QStringList({"1|Barzahlung|1|120,00|100,00", "100| | | | ", "101| |1|120,00|100,00*",
                                     "102|Barbeleg 8: keine Zahl| |-1000000000.0| ",
                                     "102|Barbeleg 7: keine Zahl| |Inf| "}));
}

// A payment date another program wrote ("05.03.2024 16:00:00", "5.3.24") counts on its day, as one this
// program wrote does; one of the next day does not.
TEST_F(Tagesbericht, ZahldatumJederSchreibweiseZaehltAnSeinemTag) {
    beleg("RE-1", Rechnung, maerz5, "Barzahlung", 120, 100);
    beleg("RE-2", Rechnung, maerz5, "Barzahlung", 60, 50);
    beleg("RE-3", Rechnung, maerz5, "Barzahlung", 12, 10);
    beleg("RE-4", Rechnung, maerz5, "Barzahlung", 999, 999);
    {
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Zavevoz);
        v.fuehreAus(u"UPDATE zavevoz SET zahldatum = '05.03.2024 16:00:00' WHERE auftragsnummer = 'RE-2'");
        v.fuehreAus(u"UPDATE zavevoz SET zahldatum = '5.3.24' WHERE auftragsnummer = 'RE-3'");
        v.fuehreAus(u"UPDATE zavevoz SET zahldatum = '06.03.2024 00:00:00' WHERE auftragsnummer = 'RE-4'");
    }
    oeffne(maerz5);
    EXPECT_EQ(zeilen(),
              QStringList({"1|Barzahlung|3|192,00|160,00", "100| | | | ", "101| |3|192,00|160,00*"}));
    EXPECT_EQ(kind<QLabel>("Label2")->text(), "3 Aufträge");
}

// What was paid counts by the payments stored, whatever filled the down payment: two invoices paid by
// transfer, one whose down payment was typed as 50,00, one whose was typed as the whole 60,00.
TEST_F(Tagesbericht, BezahltZaehltWasGezahltWurdeNichtDenAbschlag) {
    beleg("RE-1", Rechnung, maerz5, "Banküberweisung", 120, 100);
    beleg("RE-2", Rechnung, maerz5, "Banküberweisung", 60, 50);
    abschlag("RE-1", 5000);
    abschlag("RE-2", 6000);
    oeffne(maerz5);
    EXPECT_EQ(zeilen(),
              QStringList({"1|Banküberweisung|2|180,00|150,00", "100| | | | ", "101| |2|180,00|150,00*"}));
    EXPECT_EQ(kind<QLabel>("Label2")->text(), "2 Aufträge");
}

// One document of 100,00 (83,33 net) paid in parts: the nets of its payments add up to its net, each the
// share of all paid up to it less the share before it; a rest paid by transfer takes what is left.
TEST_F(Tagesbericht, TeileEinesBelegsErgebenSeinenNetto) {
    struct Fall {
        const char* nummer;
        std::vector<qint64> barbelege;  // cents, one a day from 1 March
        qint64 rest;                    // paid by transfer the day after, cents
    };
    const Fall faelle[] = {
        {"RE-21", {5000, 5000}, 0},
        {"RE-22", {3333, 3333, 3333, 1}, 0},
        {"RE-23", {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, 0},
        {"RE-24", {3000}, 7000},
        {"RE-25", {}, 10000},
    };
    qint32 nr = 1;
    for (const Fall& f : faelle) {
        const QDate ende(2024, 3, int(f.barbelege.size()) + 1);
        beleg(f.nummer, Rechnung, f.rest != 0 ? ende : ende.addDays(-1),
              f.rest != 0 ? "Banküberweisung" : "Barzahlung", 100, 83.33);
        qint64 summe = 0;
        for (std::size_t i = 0; i < f.barbelege.size(); ++i) {
            barbeleg(nr++, f.nummer, QDate(2024, 3, int(i) + 1), "Barzahlung", f.barbelege[i]);
            summe += f.barbelege[i];
        }
        abschlag(f.nummer, summe);
    }
    // Each day as the reference reckons it.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nummer);
        std::vector<qint64> zahlungen = f.barbelege;
        if (f.rest != 0) zahlungen.push_back(f.rest);
        const std::vector<qint64> netto = belegreferenz::nettoanteile(zahlungen, 10000, 8333);
        qint64 summe = 0;
        for (const qint64 n : netto) summe += n;
        EXPECT_EQ(summe, 8333);
    }
    oeffne(QDate(2024, 3, 2));
    // 2 March: the second 50,00 of RE-21 (41,66 after 41,67), 33,33 of RE-22 (27,78 after 27,77), 10,00 of
    // RE-23 (8,34 after 8,33), the rest 70,00 of RE-24 (58,33 after 25,00).
    EXPECT_EQ(zeilen(), QStringList({"1|Banküberweisung|1|70,00|58,33", "2|Barzahlung|3|93,33|77,78",
                                     "100| | | | ", "101| |4|163,33|136,11*"}));
    kind<QCheckBox>("Check_monat")->click();
    EXPECT_EQ(zeilen(), QStringList({"1|Banküberweisung|2|170,00|141,66", "2|Barzahlung|17|330,00|274,99",
                                     "100| | | | ", "101| |19|500,00|416,65*"}));
}

// Random documents paid in parts by cash receipts on several days, some finished by a transfer or a payment
// service, invoices and credit notes at every rate, their down payments holding what an earlier version
// typed: every day's report and the month's hold, per kind, the payments and net shares the reference
// reckons.
TEST_F(Tagesbericht, TeilzahlungenUndGetippteAbschlaegeWieDieReferenz) {
    std::mt19937 zufall(11811);
    const auto wuerfel = [&](int von, int bis) {
        return std::uniform_int_distribution<int>(von, bis)(zufall);
    };
    const int saetze[] = {0, 10, 13, 20};
    const char* const bar[] = {"Barzahlung", "Bankomat"};
    const char* const ueberwiesen[] = {"PayPal", "Überweisung"};
    struct Summe {
        int anzahl = 0;
        qint64 brutto = 0, netto = 0;
    };
    std::map<int, std::map<QString, Summe>> tage;  // day of March (0: the month) → kind → sums
    const auto zaehle = [&](int tag, const QString& art, qint64 brutto, qint64 netto) {
        for (const int t : {tag, 0}) {
            Summe& s = tage[t][art];
            ++s.anzahl;
            s.brutto += brutto;
            s.netto += netto;
        }
    };
    qint32 nr = 1;
    for (int d = 0; d < 40; ++d) {
        const QString nummer = QStringLiteral("RE-%1").arg(100 + d);
        const bool gutschrift = d % 6 == 5;
        const qint64 vorzeichen = gutschrift ? -1 : 1;
        const qint64 netto = wuerfel(1, 2'000'000);
        const qint64 brutto = netto + belegreferenz::geteilt(netto, saetze[wuerfel(0, 3)], 100);
        // Parts by receipts on rising days, then perhaps the rest by transfer; or the receipts take it all.
        std::vector<std::pair<int, qint64>> barbelege;
        int tag = wuerfel(1, 10);
        qint64 offen = brutto;
        for (int i = wuerfel(0, 3); i > 0 && offen > 1; --i) {
            const qint64 teil = wuerfel(1, int(std::min<qint64>(offen - 1, 1'000'000)));
            barbelege.push_back({tag, teil});
            offen -= teil;
            tag += wuerfel(0, 4);
        }
        const int schluss = wuerfel(0, 3);  // 0 open, 1 by the last receipt, 2 and 3 by transfer
        if (schluss == 1) {
            barbelege.push_back({tag, offen});
            offen = 0;
        }
        const QString zahlart = QString::fromUtf8(schluss >= 2 ? ueberwiesen[schluss - 2] : bar[d % 2]);
        beleg(nummer, gutschrift ? Gutschrift : Rechnung, schluss == 0 ? QDate() : QDate(2024, 3, tag),
              zahlart, double(vorzeichen * brutto) / 100, double(vorzeichen * netto) / 100);
        std::vector<qint64> zahlungen;
        qint64 genommen = 0;
        for (const auto& [t, teil] : barbelege) {
            barbeleg(nr++, nummer, QDate(2024, 3, t), QString::fromUtf8(bar[d % 2]), vorzeichen * teil);
            zahlungen.push_back(vorzeichen * teil);
            genommen += teil;
        }
        if (schluss >= 2 && offen != 0) zahlungen.push_back(vorzeichen * offen);
        // What an earlier version typed as its down payment, beside the receipts.
        abschlag(nummer, vorzeichen * (genommen + (d % 3 == 0 ? wuerfel(0, int(offen)) : 0)));
        const std::vector<qint64> anteile =
            belegreferenz::nettoanteile(zahlungen, vorzeichen * brutto, vorzeichen * netto);
        for (std::size_t i = 0; i < zahlungen.size(); ++i) {
            const bool rest = i == barbelege.size();
            zaehle(rest ? tag : barbelege[i].first, rest ? zahlart : QString::fromUtf8(bar[d % 2]),
                   zahlungen[i], anteile[i]);
        }
    }
    const auto euro = [](qint64 c) { return FormatZahl(double(c) / 100, u"#,##0.00"); };
    oeffne(QDate(2024, 3, 1));
    for (int tag = 0; tag <= 31; ++tag) {
        SCOPED_TRACE(tag);
        if (tag == 0)
            kind<QCheckBox>("Check_monat")->click();
        else
            kind<QCalendarWidget>("MonthView1")->setSelectedDate(QDate(2024, 3, tag));
        QStringList erwartet;
        Summe gesamt;
        int id = 0;
        for (const auto& [art, s] : tage[tag]) {
            erwartet << QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(++id)
                            .arg(art)
                            .arg(s.anzahl)
                            .arg(euro(s.brutto), euro(s.netto));
            gesamt.anzahl += s.anzahl;
            gesamt.brutto += s.brutto;
            gesamt.netto += s.netto;
        }
        erwartet << "100| | | | "
                 << QStringLiteral("101| |%1|%2|%3*")
                        .arg(gesamt.anzahl)
                        .arg(euro(gesamt.brutto), euro(gesamt.netto));
        EXPECT_EQ(zeilen(), erwartet);
        if (tag == 0) kind<QCheckBox>("Check_monat")->click();
    }
}
