// The register shows what it stores and prints: sale lines in gross display show the gross amounts of the
// receipt and sum to the total. The daily report counts what was taken on its day, part payments included,
// read from the receipts issued and the documents paid; its signed print shows it.
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>

#include "core/listenfeld.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "kassetest.h"
#include "mainwindow/listendienste.h"
#include "platform/druck.h"
#include "register/belegprotokoll.h"
#include "register/fenster_installieren.h"
#include "register/fiskaldienste.h"
#include "register/frm_barbeleg.h"
#include "register/zavevoz_tagesbericht.h"
#include "registertest.h"
#include "support/druckaufzeichnung.h"
#include "support/pdfwerkzeuge.h"
#include "support/sqlcipherschale.h"

namespace kassentag {

class Kassenzeilen : public KasseTest {
  protected:
    void SetUp() override {
        KasseTest::SetUp();
        schreibeArtikel(
            {artikel("C-1", "Zwirn", 1.01), artikel("C-2", "Nadel", 1.01), artikel("C-3", "Knopf", 1.01)});
    }
    // The sale's lines as the list shows them ("unit|line"), and the sum of the line cells in cents.
    std::pair<QStringList, qint64> zeilenbetraege() const {
        QStringList r;
        qint64 summe = 0;
        for (int i = 0; i < liste()->zeilen(); ++i) {
            r << liste()->text(i, 4) + u'|' + liste()->text(i, 5);
            summe += std::llround(liste()->text(i, 5).replace(u',', u'.').toDouble() * 100);
        }
        return {r, summe};
    }
};

class Tageskasse : public RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        Programmzustand& z = zustand();
        z.ListenSchriftart = "DejaVu Sans";
        z.ListenSchriftgroesse = 9;
        setze(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
        setze(QStringLiteral("Belegdrucker"), QStringLiteral("Bondrucker"));
        dlg().setzeDrucker({QStringLiteral("Bondrucker"), QStringLiteral("Laser")},
                           QStringLiteral("Bondrucker"));
        druck_ = std::make_unique<Druckaufzeichnung>();
        InstalliereKassenFenster();
    }
    void TearDown() override {
        frm_Barbeleg::entlade();
        Zavevoz_Tagesbericht::entlade();
        druck_.reset();
        RegisterTest::TearDown();
    }
    std::unique_ptr<Druckaufzeichnung> druck_;
    // An open invoice (credit note) of 100 net at 20 %, or with the payment marks given.
    static void beleg(const QString& nummer, double brutto, const DatumZeit& bezahlt = {},
                      const QString& zahlart = {}, double abschlag = 0) {
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.art = brutto < 0 ? Gutschrift : Rechnung;
        b.auftragsdatum = DatumZeit::aus(QDate(2024, 1, 10), QTime(9, 0));
        b.bruttobetrag = brutto;
        b.nettobetrag = brutto / 1.2;
        b.steuerbar = 1;
        b.zahldatum = bezahlt;
        b.aktiv = bezahlt.istNull() ? 0 : 1;
        b.zahlart = zahlart;
        b.abschlag = abschlag;
        Programmzustand& z = zustand();
        z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = b;
        z.Positionen.leeren();
        SpeichereZavevoz(nummer);
    }
    // A payment through the cash-receipt dialog: the amount typed, a part payment confirmed, the archive
    // question answered.
    void zahle(const QString& nummer, const QString& betrag, bool teil, dialoge::Antwort archivieren) {
        Programmzustand& z = zustand();
        z.GewaehlteZavevozsnummer = nummer;
        z.BarbelegZavevozsnummer = nummer;
        z.BarbelegZahlart = QStringLiteral("Barzahlung");
        z.BarbelegReferenz = QStringLiteral("Beleg ") + nummer;
        frm_Barbeleg* d = frm_Barbeleg::instanz();
        ASSERT_TRUE(d->Form_Load());
        d->show();
        d->findChild<QLineEdit*>(QStringLiteral("Textbox_betrag"))->setText(betrag);
        if (teil)
            dlg().erwarteMeldung(dialoge::Antwort::Ja, QStringLiteral("Teilsumme"));
        else
            dlg().erwarteMeldung(archivieren, QStringLiteral("vollständig bezahlt"));
        d->findChild<QPushButton*>(QStringLiteral("cmd_Barbelegerstellen"))->click();
        frm_Barbeleg::entlade();
    }
    // The report's rows for the day: kind | count | gross | net.
    static QStringList zeilen(const QDate& tag) {
        Zavevoz_Tagesbericht* f = Zavevoz_Tagesbericht::instanz();
        f->findChild<QCalendarWidget*>(QStringLiteral("MonthView1"))->setSelectedDate(tag);
        f->ZeigeBericht();
        Listenfeld* l = f->findChild<Listenfeld*>(QStringLiteral("ListView1"));
        QStringList r;
        for (int i = 0; i < l->zeilen(); ++i)
            r << QStringList{l->text(i, 1), l->text(i, 2), l->text(i, 3), l->text(i, 4)}.join(u'|');
        return r;
    }
};

}  // namespace kassentag

using kassentag::Kassenzeilen;
using kassentag::Tageskasse;

TEST_F(Kassenzeilen, ZeilenZeigenWasDerBelegDrucktUndErgebenDieSumme) {
    struct Fall {
        qint16 brutto;
        const char* zeile;
        const char* netto;
        const char* mwst;
        const char* summe;
    };
    for (const Fall& fall :
         {Fall{0, "1,01|1,01", "3,03", "0,61", "3,64"}, Fall{1, "1,21|1,21", "3,02", "0,61", "3,63"}}) {
        SCOPED_TRACE(fall.summe);
        zustand().BruttoNetto = fall.brutto;
        oeffne();
        for (const char* nummer : {"C-1", "C-2", "C-3"}) verkaufe(QString::fromLatin1(nummer));
        const auto [zeilen, summe] = zeilenbetraege();
        EXPECT_EQ(zeilen, QStringList({fall.zeile, fall.zeile, fall.zeile}));
        EXPECT_EQ(text("Text4")->text(), fall.netto);
        EXPECT_EQ(text("Text5")->text(), fall.mwst);
        EXPECT_EQ(text("Text3")->text(), fall.summe);
        if (fall.brutto == 1) {
            EXPECT_EQ(summe, 363) << "the lines sum to the total";
        }
        const QString nummer = nummernvorschau();
        klicke("Command13");
        // The invoice keeps the display mode it was summed in.
        const Schalenergebnis e = FuehreSqlcipherAus(
            Datenbankpfad(Dateien::Zavevoz), Datenbankschluessel(Dateien::Zavevoz),
            QStringLiteral(
                "SELECT printf('%.2f;%d', bruttobetrag, bruttoanzeige) FROM zavevoz WHERE auftragsnummer "
                "= '%1';")
                .arg(nummer));
        ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
        EXPECT_EQ(e.ausgabe.trimmed(),
                  QString::fromLatin1(fall.summe).replace(u',', u'.') + u';' + QString::number(fall.brutto));
        Zavevoz_Kasse::entlade();
    }
}

TEST_F(Tageskasse, ZaehltWasAmTagGenommenWurde) {
    // RE-501 paid 50,00 in part, RE-502 paid in full and not archived: the cash taken is 170,00.
    beleg(QStringLiteral("RE-501"), 120);
    beleg(QStringLiteral("RE-502"), 120);
    zahle(QStringLiteral("RE-501"), QStringLiteral("50,00"), true, dialoge::Antwort::Nein);
    zahle(QStringLiteral("RE-502"), QStringLiteral("120,00"), false, dialoge::Antwort::Nein);
    const QDate heute = QDate::currentDate();
    EXPECT_EQ(zeilen(heute), QStringList({"Barzahlung|2|170,00|141,67", " | | | ", " |2|170,00|141,67"}));

    // Paid without a receipt (by bank transfer, today): its amount on the day it was paid. A part paid by an
    // earlier receipt counts on that earlier day, the rest on its last day; a refund lowers the sums.
    const DatumZeit jetzt = DatumZeit::jetzt();
    beleg(QStringLiteral("RE-503"), 120, jetzt, QStringLiteral("Banküberweisung"));
    beleg(QStringLiteral("RE-504"), 120, jetzt, QStringLiteral("Banküberweisung"), 70);
    beleg(QStringLiteral("GU-505"), -60);
    zahle(QStringLiteral("GU-505"), QStringLiteral("-60,00"), false, dialoge::Antwort::Nein);
    const Schalenergebnis frueher = FuehreSqlcipherAus(
        Datenbankpfad(Dateien::Fiscal), Datenbankschluessel(Dateien::Fiscal),
        QStringLiteral("INSERT INTO Kommunikation (auftragsnummer, datum, zahlart, betrag) VALUES ('RE-504', "
                       "'%1T10:00:00', 'Barzahlung', 70);")
            .arg(heute.addDays(-3).toString(Qt::ISODate)));
    ASSERT_TRUE(frueher.ok()) << frueher.fehler.toStdString();
    EXPECT_EQ(zeilen(heute), QStringList({"Banküberweisung|2|170,00|141,67", "Barzahlung|3|110,00|91,67",
                                          " | | | ", " |5|280,00|233,34"}));
    EXPECT_EQ(zeilen(heute.addDays(-3)),
              QStringList({"Barzahlung|1|70,00|58,33", " | | | ", " |1|70,00|58,33"}));
    EXPECT_EQ(Zavevoz_Tagesbericht::instanz()->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              "1 Aufträge");

    // The signed print shows the day's sums.
    InstalliereListendienste();
    InstalliereFiskaldienste();
    zustand().EFSTAAktiv = Wahr;
    const std::size_t vorher = druck_->auftraege().size();
    dienst().antworte(Fiskaldienst::signiert("NULLCODE", "https://beleg.example/null"));
    zeilen(heute);
    dialoge::Druckerwahl laser;
    laser.drucker = "Laser";
    dlg().erwarteDruckerwahl(laser);
    Zavevoz_Tagesbericht::instanz()->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_EQ(druck_->auftraege().size(), vorher + 1);
    QString fehler;
    const QString pdf = datei("tagesbericht.pdf");
    ASSERT_TRUE(druck::SchreibePdf(druck_->auftraege().back().seiten, pdf, fehler)) << fehler.toStdString();
    const QString text = PdfText(pdf);
    for (const char* erwartet : {"Banküberweisung", "170,00", "Barzahlung", "110,00", "280,00", "233,34",
                                 "https://beleg.example/null"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
}
