// Payment, archive and dunning marks of the order editor: the payment buttons with the date dialog, the
// cash-receipt rule and the cash receipts taken from the editor (with the local fiscal service double), the
// cash-book entry of a cash payment, the status boxes, the small buttons and the reminder dates.
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QMouseEvent>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QToolButton>

#include <cmath>

#include <unistd.h>

#include "core/prozessende.h"
#include "core/steuerelemente.h"
#include "datastore/belege.h"
#include "datastore/belegvermerke.h"
#include "datastore/datenbankdateien.h"
#include "editortest.h"
#include "ordereditor/statusmarken.h"
#include "platform/system.h"
#include "register/belegprotokoll.h"
#include "register/efsta.h"
#include "register/fenster_installieren.h"
#include "register/frm_barbeleg.h"
#include "register/kassenbuch.h"
#include "register/zavevoz_kassenbuch.h"
#include "support/druckaufzeichnung.h"
#include "support/fiskaldienst.h"
#include "support/mitternacht.h"
#include "support/sqlcipherschale.h"

using dialoge::Antwort;

TEST(Statusmarken, HistorienzeilenUndMahndaten) {
    EXPECT_EQ(BezahltZeile("05.03.2026", "PayPal"), "bezahlt am 05.03.2026 per PayPal");
    EXPECT_EQ(BezahltZeile("05.03.2026", ""), "bezahlt am 05.03.2026");
    EXPECT_EQ(KomplettBezahltZeile("05.03.2026", "Barzahlung"),
              "als komplett bezahlt markiert am 05.03.2026 per Barzahlung");
    EXPECT_EQ(ArchiviertZeile("05.03.2026"), "archiviert am 05.03.2026");
    EXPECT_EQ(BezahltRueckgaengigZeile("05.03.2026"), "bezahlt rückgängig am 05.03.2026");
    EXPECT_EQ(MitHistorienzeile("a", "b"), "a\r\nb");
    EXPECT_EQ(
        BarbelegZeile(DatumZeit::aus(QDate(2026, 3, 5), QTime(9, 7, 3)), "Barzahlung", 1234.5, "17", ""),
        "05.03.2026 09:07:03 Barbeleg erstellen: Barzahlung 1.234,50 BelegNr.: 17");

    struct Fall {
        QString text;
        std::optional<QDate> datum;  // nothing: unreadable; an invalid date: empty (no date)
    };
    const std::vector<Fall> faelle = {
        {"", QDate()},
        {"  ", QDate()},
        {"00:00:00", QDate()},  // what a write leaves in an empty box
        {"05.03.2026", QDate(2026, 3, 5)},
        {"5.3.2026", QDate(2026, 3, 5)},
        {"31.02.2026", std::nullopt},
        // The one date reader's forms; a day without its year takes this year.
        {"5.3.26", QDate(2026, 3, 5)},
        {"05.03.26", QDate(2026, 3, 5)},
        {"2026-03-05", QDate(2026, 3, 5)},
        {"5.3.", QDate(QDate::currentDate().year(), 3, 5)},
        {"29.2.27", std::nullopt},
        {"morgen", std::nullopt},
        // A stored date as the box shows it, with its time of day.
        {"05.03.2026 10:15:00", QDate(2026, 3, 5)},
    };
    for (const Fall& f : faelle) {
        const std::optional<DatumZeit> d = LeseMahndatum(f.text);
        ASSERT_EQ(d.has_value(), f.datum.has_value()) << f.text.toStdString();
        if (!d) continue;
        if (f.datum->isValid()) {
            EXPECT_EQ(d->datum(), *f.datum) << f.text.toStdString();
        } else {
            EXPECT_TRUE(d->istNull()) << f.text.toStdString();
        }
    }

    const Kassenbuchbetraege ein = BarzahlungImKassenbuch(120);
    EXPECT_EQ(ein.zugang, 120);
    EXPECT_EQ(ein.abgang, 0);
    const Kassenbuchbetraege aus = BarzahlungImKassenbuch(-50);  // a credit note: kept negative in Abgang
    EXPECT_EQ(aus.zugang, 0);
    EXPECT_EQ(aus.abgang, -50);
    EXPECT_EQ(GespeichertesBrutto(Gutschrift, 50), -50);
    EXPECT_EQ(GespeichertesBrutto(Rechnung, 50), 50);
}

TEST(Statusmarken, BarbelegregelVergleichtAufDenCent) {
    using P = Barbelegpruefung;
    struct Fall {
        GespeicherteBetraege g;
        double imFenster;
        bool nullVerweigern;
        P ergebnis;
    };
    const std::vector<Fall> faelle = {
        {{true, 119.995, 120}, 119.995, true, P::Erlaubt},  // both 120,00 at two decimals
        {{true, 119.995, 119.99}, 119.995, true, P::Offen},
        {{true, 120, 0}, 120, true, P::Offen},
        {{true, -50, -50}, -50, true, P::Erlaubt},  // a credit note refunded in full
        {{true, 0, 0}, 0, true, P::OhneBetrag},     // cash, card, credit card
        {{true, 0, 0}, 0, false, P::Erlaubt},       // "Rechnung wurde bezahlt"
        {{false, 0, 0}, 0, false, P::NichtGespeichert},
        {{true, 100, 100}, 120, false, P::BetragGeaendert},
        {{true, 100, 100}, 100.004, false, P::Erlaubt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PruefeBarbelege(f.g, f.imFenster, f.nullVerweigern), f.ergebnis)
            << f.g.brutto << " " << f.g.abschlag << " " << f.imFenster;
    EXPECT_EQ(Barbelegmeldung(P::Offen), "Archivierung erst nach erfolgter Bar-Belegerteilung möglich!");
    EXPECT_TRUE(Barbelegmeldung(P::NichtGespeichert).startsWith("Archivierung erst nach"));
    EXPECT_TRUE(Barbelegmeldung(P::NichtGespeichert).contains("Speichern Sie den Deduziz zuerst"));
    EXPECT_EQ(Barbelegmeldung(P::Erlaubt), "");
}

namespace {

class Zahlungstest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        speichereKunden({kunde(QStringLiteral("10001"), true)});
        vorigeZeiten_ = efstaZeiten();
        efstaZeiten().wartenZwischenVersuchen = 0.003;
        efstaZeiten().antwortZeitlimitMs = 30000;  // only a dead service misses it
        vorigesEnde_ = SetzeProzessende([](int code) { throw Prozessende{code}; });
        dienst_ = std::make_unique<Fiskaldienst>();
        druck_ = std::make_unique<Druckaufzeichnung>();
        auto& z = zustand();
        z.EFSTAHost = QStringLiteral("127.0.0.1");
        z.EFSTAPort = dienst_->portText();
        z.EFSTAKassennummer = QStringLiteral("1");
        dlg().setzeDrucker({QStringLiteral("Bondrucker")}, QStringLiteral("Bondrucker"));
        einstellung(QStringLiteral("Belegdrucker"), QStringLiteral("Bondrucker"));
        InstalliereKassenFenster();
    }
    void TearDown() override {
        Zavevoz_Zavevozform::entlade();
        frm_Barbeleg::entlade();
        OeffneBarbeleg().installiere({});
        KassenbuchEintragen().installiere({});
        druck_.reset();
        dienst_.reset();
        SetzeProzessende(vorigesEnde_);
        efstaZeiten() = vorigeZeiten_;
        EditorTest::TearDown();
    }

    static void einstellung(const QString& schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    }
    Fiskaldienst& dienst() { return *dienst_; }

    // A stored document of one position 1 x `preis` at 20 % (invoice: gross 1,2 x preis; a credit note is
    // stored negative) with the receipts `abschlag`, opened for editing.
    static void stelleBereit(const QString& nummer, qint16 art, double preis, double abschlag = 0,
                             qint16 aktiv = 0) {
        ZavevozSatz b = beleg(nummer, art);
        const double brutto = preis * 1.2;
        b.bruttobetrag = art == Gutschrift ? -brutto : brutto;
        b.nettobetrag = art == Gutschrift ? -preis : preis;
        b.abschlag = abschlag;
        b.aktiv = aktiv;
        std::vector<PositionSatz> p;
        if (preis != 0) p.push_back(position(nummer, 1, QStringLiteral("A1"), 1, preis, 20));
        speichere({b}, p);
        zustand().GewaehlteZavevozsnummer = nummer;
        zustand().DatensatzBearbeiten = 1;
    }

    // The editor on its status tab; `speichern` counts the clicks of "Speichern".
    Zavevoz_Zavevozform& oeffneInfo() {
        Zavevoz_Zavevozform& f = lade();
        f.waehleReiter(Zavevoz_Zavevozform::Info);
        QObject::connect(f.el<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, &f,
                         [this] { ++speichern; });
        return f;
    }
    // Without a customer number the next save stops on its first check ("Kundennummer fehlt").
    void saveStopptEinmal(Zavevoz_Zavevozform& f) {
        f.text("Text8")->clear();
        dlg().erwarteMeldung(Antwort::OK, "Aufträge ohne Kundennummer sind nicht möglich!");
    }
    // The stock marks of the stored positions, in slot order.
    static std::vector<qint16> gebuchtePositionen(const QString& nummer) {
        auto& z = zustand();
        const Positionsliste vorher = z.Positionen;
        LadeZavevozsPositionen(nummer);
        std::vector<qint16> r;
        for (int i = 1; i <= Positionsliste::obergrenze; ++i)
            if (!std::as_const(z.Positionen)[i].artikelnummer.isEmpty())
                r.push_back(z.Positionen[i].aktiv.roh());
        z.Positionen = vorher;
        return r;
    }

    // Answers the next date dialog: picks the date and confirms ("Ok"), or cancels when there is none.
    std::unique_ptr<Fensterbediener> datumsdialog(Zavevoz_Zavevozform& f, std::optional<QDate> datum,
                                                  std::function<void()> waehrenddessen = {}) {
        return std::make_unique<Fensterbediener>(
            f.element(QStringLiteral("Frame5")), [&f, datum, waehrenddessen](int) {
                if (waehrenddessen) {
                    waehrenddessen();
                    return;
                }
                if (datum) {
                    f.el<QCalendarWidget>(QStringLiteral("MonthView1"))->setSelectedDate(*datum);
                    f.el<QPushButton>(QStringLiteral("Command41"))->click();
                } else {
                    f.el<QPushButton>(QStringLiteral("Command40"))->click();
                }
            });
    }
    // Clicks a button of the cash-receipt dialog when it shows.
    static std::unique_ptr<Fensterbediener> barbelegdialog(std::function<void(frm_Barbeleg*)> handlung) {
        return std::make_unique<Fensterbediener>(frm_Barbeleg::instanz(),
                                                 [handlung](int) { handlung(frm_Barbeleg::instanz()); });
    }
    static void klicke(frm_Barbeleg* d, const char* knopf) {
        d->findChild<QPushButton*>(QString::fromLatin1(knopf))->click();
    }
    static void klicke(Zavevoz_Zavevozform& f, const char* knopf) {
        f.el<QAbstractButton>(QString::fromLatin1(knopf))->click();
    }

    static QString heute() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }
    static QString letzteZeile(Zavevoz_Zavevozform& f) {
        return Zavevoz_Zavevozform::feldtext(f.textbox(QStringLiteral("RichTextBox2")))
            .split(QStringLiteral("\r\n"))
            .last();
    }
    static QString historie(Zavevoz_Zavevozform& f) {
        return Zavevoz_Zavevozform::feldtext(f.textbox(QStringLiteral("RichTextBox2")));
    }
    static bool bezahlt(Zavevoz_Zavevozform& f) { return f.check(QStringLiteral("Check1"))->isChecked(); }

    // Cash-book entries as "Zavevozsnummer|Zugang|Abgang|Saldo|Buchungstext|Benutzer".
    static QStringList kassenbuch() {
        if (!IstDatenbankVorhanden(Dateien::Kassenbuch)) return {};
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Kassenbuch);
        datenbank::Abfrage a = v.bereite(
            u"SELECT Zavevozsnummer, Zugang, Abgang, Saldo, Buchungstext, Benutzer FROM Kassenbuch "
            u"ORDER BY Belegnummer");
        QStringList r;
        while (a.schritt())
            r << QStringList{a.text(0),
                             QString::number(a.zahl(1)),
                             QString::number(a.zahl(2)),
                             QString::number(a.zahl(3)),
                             a.text(4),
                             a.text(5)}
                     .join(u'|');
        return r;
    }
    static qint64 barbelege() {
        if (!IstDatenbankVorhanden(Dateien::Fiscal)) return 0;
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Fiscal);
        return std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM Kommunikation"));
    }
    static ZavevozSatz gespeichert(const QString& nummer) {
        auto& z = zustand();
        const ZavevozSatz arbeit = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        LadeAuftraege(Belegfilter(), nummer);
        const ZavevozSatz b = z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg];
        z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = arbeit;
        return b;
    }

    int speichern = 0;

  private:
    EFSTAZeiten vorigeZeiten_;
    Prozessendebehandler vorigesEnde_;
    std::unique_ptr<Fiskaldienst> dienst_;
    std::unique_ptr<Druckaufzeichnung> druck_;
};

}  // namespace

// ------------------------------------------------------------------------------------------ payment buttons

TEST_F(Zahlungstest, PayPalMitGewaehltemDatumUndHeutigerHistorienzeile) {
    stelleBereit(QStringLiteral("RE-1"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    const QDate vorDreiTagen = QDate::currentDate().addDays(-3);
    bool gesperrt = false;
    auto dialog = datumsdialog(f, {}, [&] {
        // While the dialog waits, saving, cancelling and the other payment buttons are locked.
        gesperrt = !f.element("Command1")->isEnabled() && !f.element("Command3")->isEnabled() &&
                   !f.element("Command27")->isEnabled() && !f.element("Check1")->isEnabled();
        EXPECT_EQ(f.text("Text50")->text(), "PayPal");
        EXPECT_EQ(f.el<QCalendarWidget>("MonthView1")->selectedDate(), QDate::currentDate());
        f.el<QCalendarWidget>("MonthView1")->setSelectedDate(vorDreiTagen);
        klicke(f, "Command41");
    });
    klicke(f, "Command26");
    EXPECT_TRUE(gesperrt);
    EXPECT_FALSE(f.element("Frame5")->isVisible());
    EXPECT_TRUE(f.element("Command1")->isEnabled());
    EXPECT_TRUE(f.element("Command27")->isEnabled());
    EXPECT_EQ(speichern, 1);
    EXPECT_FALSE(f.isVisible()) << "saved and closed";
    // Stored paid on the picked date; the history line carries today.
    const ZavevozSatz b = gespeichert("RE-1");
    EXPECT_EQ(b.aktiv, 1);
    EXPECT_EQ(b.zahldatum.datum(), vorDreiTagen);
    EXPECT_EQ(b.zahlart, "PayPal");
    EXPECT_TRUE(b.beleghistory.endsWith("\r\nbezahlt am " + heute() + " per PayPal"))
        << b.beleghistory.toStdString();
    EXPECT_TRUE(b.beleghistory.startsWith("Deduziz erstellt am 03.03.2025"));
}

TEST_F(Zahlungstest, AbgebrochenerOderUnterbrochenerDatumsdialogAendertNichts) {
    stelleBereit(QStringLiteral("RE-1"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    const QString vorher = historie(f);
    {
        auto dialog = datumsdialog(f, std::nullopt);
        klicke(f, "Command27");
    }
    // Any other action of the editor ends a waiting dialog as cancelled: here a switch of the tab.
    {
        auto dialog = datumsdialog(f, {}, [&] { f.waehleReiter(Zavevoz_Zavevozform::Gesamtbetrag); });
        klicke(f, "Command28");
    }
    EXPECT_FALSE(bezahlt(f));
    EXPECT_FALSE(f.datum("DTPicker4")->isVisible());
    EXPECT_EQ(f.combo("Combo6")->text(), "Banküberweisung");
    EXPECT_EQ(historie(f), vorher);
    EXPECT_EQ(speichern, 0);
    EXPECT_EQ(zustand().DatumsdialogAntwort, 1);
    EXPECT_TRUE(f.element("Command1")->isEnabled());
}

TEST_F(Zahlungstest, EineGetippteZahlartWirdUebernommen) {
    stelleBereit(QStringLiteral("RE-1"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    auto dialog = datumsdialog(f, {}, [&] {
        f.text("Text50")->setText("Amazon Payment");
        // A double click on a day confirms as "Ok" does.
        emit f.el<QCalendarWidget>("MonthView1")->activated(QDate::currentDate());
    });
    klicke(f, "Command32");
    EXPECT_EQ(f.combo("Combo6")->text(), "Amazon Payment");
    EXPECT_EQ(letzteZeile(f), "bezahlt am " + heute() + " per Amazon Payment");
}

TEST_F(Zahlungstest, ArchivierenUndEinfachBezahlt) {
    // An offer is archived: its payment kind is emptied, the picked date becomes the paid date.
    stelleBereit(QStringLiteral("AN-1"), Angebot, 100);
    {
        Zavevoz_Zavevozform& f = oeffneInfo();
        EXPECT_EQ(f.el<QPushButton>("Command30")->text(), "Deduziz archivieren");
        EXPECT_TRUE(f.element("Command30")->isEnabled());
        EXPECT_FALSE(f.element("Command26")->isEnabled());
        auto dialog = datumsdialog(f, QDate(2026, 3, 5));
        klicke(f, "Command30");
        EXPECT_EQ(letzteZeile(f), "archiviert am " + heute());
        EXPECT_EQ(f.combo("Combo6")->text(), "");
        EXPECT_EQ(f.datum("DTPicker4")->date(), QDate(2026, 3, 5));
        EXPECT_TRUE(bezahlt(f));
        Zavevoz_Zavevozform::entlade();
    }
    // An invoice "simply paid" keeps the payment kind of the document.
    stelleBereit(QStringLiteral("RE-2"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    EXPECT_EQ(f.el<QPushButton>("Command30")->text(), "Rechnung wurde bezahlt");
    auto dialog = datumsdialog(f, QDate::currentDate());
    klicke(f, "Command30");
    EXPECT_EQ(letzteZeile(f), "bezahlt am " + heute() + " per Banküberweisung");
    EXPECT_EQ(speichern, 2);
}

TEST_F(Zahlungstest, KartenzahlungOhneBelegpflichtTrotzFrueherAbgebrochenemBarbeleg) {
    zustand().BarbelegAbgebrochen = Wahr;  // a cash-receipt dialog cancelled earlier, for any document
    stelleBereit(QStringLiteral("RE-1"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    auto dialog = datumsdialog(f, QDate::currentDate());
    klicke(f, "Command31");
    EXPECT_EQ(letzteZeile(f), "bezahlt am " + heute() + " per EC-Karte");
    EXPECT_EQ(barbelege(), 0);
}

// ------------------------------------------------------------------------------------------ cash book

TEST_F(Zahlungstest, BarzahlungKommtNachDemSpeichernEinmalInsKassenbuch) {
    einstellung(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
    NeueKassenbuchBuchung(QString(), 200, 0, QStringLiteral("Anfangsbestand"), QString(),
                          QStringLiteral("Anna"));
    // A credit note of -60,00: paid out, Abgang stays negative, the balance drops by 60.
    stelleBereit(QStringLiteral("GU-1"), Gutschrift, 50);
    {
        Zavevoz_Zavevozform& f = oeffneInfo();
        // Cancelled: no entry.
        {
            auto dialog = datumsdialog(f, std::nullopt);
            klicke(f, "Command29");
        }
        EXPECT_EQ(kassenbuch().size(), 1);
        // A save that does not go through (a check stopped it): no entry either.
        saveStopptEinmal(f);
        {
            auto dialog = datumsdialog(f, QDate::currentDate());
            klicke(f, "Command29");
        }
        EXPECT_EQ(speichern, 1);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(kassenbuch().size(), 1);
        EXPECT_EQ(letzteZeile(f), "als komplett bezahlt markiert am " + heute() + " per Barzahlung");
        EXPECT_EQ(gespeichert("GU-1").aktiv, 0);
        f.text("Text8")->setText("10001");
        auto dialog = datumsdialog(f, QDate::currentDate());
        klicke(f, "Command29");
        EXPECT_FALSE(f.isVisible());
    }
    ASSERT_EQ(kassenbuch().size(), 2);
    EXPECT_EQ(kassenbuch()[1], "GU-1|0|-60|140|Ausgangsrechnung GU-1|Flandrik");
    const ZavevozSatz gu = gespeichert("GU-1");
    EXPECT_EQ(gu.aktiv, 1);
    EXPECT_EQ(gu.zahlart, "Barzahlung");
    EXPECT_EQ(ZahlVon(gu.bruttobetrag), -60);

    // With the cash book off, or a gross amount of 0, nothing is booked.
    Zavevoz_Zavevozform::entlade();
    einstellung(QStringLiteral("KassenbuchAktiv"), QStringLiteral("0"));
    stelleBereit(QStringLiteral("RE-2"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    auto dialog = datumsdialog(f, QDate::currentDate());
    klicke(f, "Command29");
    EXPECT_EQ(gespeichert("RE-2").aktiv, 1);
    EXPECT_EQ(kassenbuch().size(), 2);
}

// A day at the till: the cash book window's income and outgoing, a credit note refunded in cash from the
// editor and one refunded with a cash receipt. Refunds are stored with a negative Abgang, outgoings with a
// positive one; both lower the balance, so every stored Saldo, read with the stock shell, is the running sum
// of Zugang - |Abgang|.
TEST_F(Zahlungstest, GemischterKassentagErgibtDieLaufendeSumme) {
    einstellung(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
    Zavevoz_Kassenbuch* kassenbuch = Zavevoz_Kassenbuch::instanz();
    const auto ende = qScopeGuard([] { Zavevoz_Kassenbuch::entlade(); });
    kassenbuch->Form_Load();
    kassenbuch->show();
    auto trageEin = [kassenbuch](const char* richtung, const QString& grund, const QString& summe) {
        kassenbuch->findChild<QAbstractButton*>(QString::fromLatin1(richtung))->click();
        kassenbuch->findChild<Kombinationsfeld*>(QStringLiteral("Combo_Grund"))->setEditText(grund);
        kassenbuch->findChild<QLineEdit*>(QStringLiteral("txt_summe"))->setText(summe);
        kassenbuch->findChild<QAbstractButton*>(QStringLiteral("btn_speichern"))->click();
    };
    trageEin("btn_eingang", QStringLiteral("Bareinlage"), QStringLiteral("200"));
    // An outgoing typed with a minus would be stored like a refund: refused, the direction is the button's.
    dlg().erwarteMeldung(Antwort::OK, "Die Summe darf nicht negativ sein!");
    trageEin("btn_ausgang", QStringLiteral("Barentnahmen"), QStringLiteral("-5"));
    trageEin("btn_ausgang", QStringLiteral("Barentnahmen"), QStringLiteral("30"));

    // The editor's cash payment of a credit note of -60,00 (no receipt duty).
    stelleBereit(QStringLiteral("GU-1"), Gutschrift, 50);
    {
        Zavevoz_Zavevozform& f = oeffneInfo();
        auto dialog = datumsdialog(f, QDate::currentDate());
        klicke(f, "Command29");
        EXPECT_FALSE(f.isVisible());
    }
    Zavevoz_Zavevozform::entlade();

    // A credit note of -24,00 paid out with a cash receipt.
    auto& z = zustand();
    z.Belegerteilungspflicht = Wahr;
    z.EFSTAAktiv = Wahr;
    stelleBereit(QStringLiteral("GU-2"), Gutschrift, 20);
    {
        Zavevoz_Zavevozform& f = oeffneInfo();
        dlg().erwarteMeldung(Antwort::Ja, "vollständig bezahlt");
        auto dialog = barbelegdialog([](frm_Barbeleg* d) { klicke(d, "cmd_Barbelegerstellen"); });
        klicke(f, "Command29");
        EXPECT_EQ(dialog->anzeigen(), 1);
    }
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();

    // The window books on the balance the refunds left.
    kassenbuch->ZeigeKassenbuch();
    EXPECT_EQ(kassenbuch->angezeigterBestand(), 86);
    trageEin("btn_ausgang", QStringLiteral("Kassa > Bank"), QStringLiteral("6"));

    const Schalenergebnis e = FuehreSqlcipherAus(
        datei(QStringLiteral("Zavevoz_Kassenbuch.mdb")), Datenbankschluessel(Dateien::Kassenbuch),
        "SELECT printf('%.2f;%.2f;%.2f;%s', Zugang, Abgang, Saldo, Buchungstext) FROM Kassenbuch ORDER BY "
        "Belegnummer;");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    const QStringList zeilen = e.ausgabe.trimmed().split(u'\n');
    EXPECT_EQ(zeilen.join(u'\n').toStdString(),
              "200.00;0.00;200.00;Bareinlage\n"
              "0.00;30.00;170.00;Barentnahmen\n"
              "0.00;-60.00;110.00;Ausgangsrechnung GU-1\n"
              "0.00;-24.00;86.00;BarbelegNr.: 1\n"
              "0.00;6.00;80.00;Kassa > Bank");
    qint64 summe = 0;
    for (const QString& zeile : zeilen) {
        const QStringList w = zeile.split(u';');
        ASSERT_EQ(w.size(), 4) << zeile.toStdString();
        auto cent = [](const QString& t) { return qint64(std::llround(t.toDouble() * 100)); };
        summe += cent(w[0]) - std::abs(cent(w[1]));
        EXPECT_EQ(cent(w[2]), summe) << zeile.toStdString();
    }
}

// The cash book held by another workstation: the paid mark and the cash-book entry are one commit, so the
// save stores neither and says so; once the cash book is free, the next save stores both.
TEST_F(Zahlungstest, GesperrtesKassenbuchSpeichertWederZahlungNochEintrag) {
    einstellung(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
    NeueKassenbuchBuchung(QString(), 10, 0, QStringLiteral("Anfangsbestand"), QString(),
                          QStringLiteral("Anna"));
    stelleBereit(QStringLiteral("RE-1"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    datenbank::setzeWartezeit(50);
    {
        datenbank::Verbindung anderer = OeffneDatenbank(Dateien::Kassenbuch);
        datenbank::Transaktion sperre(anderer);
        dlg().erwarteMeldung(Antwort::OK, "anderen Arbeitsplatz");
        auto dialog = datumsdialog(f, QDate::currentDate());
        klicke(f, "Command29");
    }
    datenbank::setzeWartezeit(5000);
    const auto& m = dlg().aufzeichnung().back();
    EXPECT_EQ(m.titel, "Deduziz nicht gespeichert");
    EXPECT_TRUE(
        m.text.endsWith("Der Deduziz wurde nicht gespeichert. Deduziz, Kassenbuch und Kundenumsatz sind "
                        "unverändert."))
        << m.text.toStdString();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(gespeichert("RE-1").aktiv, 0);
    EXPECT_EQ(kassenbuch().size(), 1);

    klicke(f, "Command1");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(gespeichert("RE-1").aktiv, 1);
    ASSERT_EQ(kassenbuch().size(), 2);
    EXPECT_EQ(kassenbuch()[1], "RE-1|120|0|130|Ausgangsrechnung RE-1|Flandrik");
}

// ------------------------------------------------------------------------------------------ cash receipts

TEST_F(Zahlungstest, BarzahlungMitBelegpflichtRegistriertEinenBelegBuchtEinmalUndArchiviert) {
    auto& z = zustand();
    z.Belegerteilungspflicht = Wahr;
    z.EFSTAAktiv = Wahr;
    z.WannLagerBuchung = BeiRechnung;
    einstellung(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
    stelleBereit(QStringLiteral("RE-100"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    dlg().erwarteMeldung(Antwort::Ja, "Diese Rechnung ist nun vollständig bezahlt");
    // The archived invoice's stock is booked with the receipt, in its commit.
    dlg().erwarteMeldung(Antwort::OK, "Die endgültige Lagerbuchung wird nun durchgeführt!");
    QString betrag;
    auto dialog = barbelegdialog([&](frm_Barbeleg* d) {
        betrag = d->findChild<QLineEdit*>("Textbox_betrag")->text();
        klicke(d, "cmd_Barbelegerstellen");
    });
    klicke(f, "Command29");

    EXPECT_EQ(dialog->anzeigen(), 1);
    EXPECT_EQ(betrag, "120,00");
    // One receipt, registered and signed.
    ASSERT_EQ(barbelege(), 1);
    const KommunikationSatz s = *LeseBarbeleg(1);
    EXPECT_EQ(s.auftragsnummer, "RE-100");
    EXPECT_EQ(ZahlVon(s.betrag), 120);
    EXPECT_EQ(s.zahlart, "Barzahlung");
    EXPECT_TRUE(IstSignierterBarbeleg(s));
    EXPECT_EQ(dienst().anfragen().size(), 1u);
    // One cash-book entry, the receipt's.
    EXPECT_EQ(kassenbuch(), QStringList{"RE-100|120|0|120|BarbelegNr.: 1|Tessmoor"});
    // The document is stored paid in cash today (archived), with the receipt and its history line; the editor
    // closed.
    EXPECT_EQ(speichern, 1);
    EXPECT_FALSE(f.isVisible());
    const ZavevozSatz b = gespeichert("RE-100");
    EXPECT_EQ(b.aktiv, 1);
    EXPECT_EQ(b.zahldatum.datum(), QDate::currentDate());
    EXPECT_EQ(b.zahlart, "Barzahlung");
    EXPECT_EQ(ZahlVon(b.abschlag), 120);
    EXPECT_EQ(ZahlVon(b.bruttobetrag), 120);
    // The receipt's line as the receipt stored it, once; the editor's paid line appended after it.
    const QStringList zeilen = b.beleghistory.split("\r\n");
    ASSERT_GE(zeilen.size(), 3);
    EXPECT_TRUE(b.beleghistory.contains(" Barbeleg erstellen: Barzahlung 120,00 BelegNr.: 1"));
    EXPECT_EQ(zeilen.last(), "als komplett bezahlt markiert am " + heute() + " per Barzahlung");
    EXPECT_EQ(b.beleghistory.count("Barbeleg erstellen"), 1);
    // Its positions are the editor's own, booked once (by the receipt; the save books nothing again).
    EXPECT_EQ(z.Positionen[1].artikelnummer, "A1");
    EXPECT_EQ(gebuchtePositionen("RE-100"), std::vector<qint16>{1});
    EXPECT_EQ(journal(), QStringList{"Verkauf|A1|-1"});
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Lagerbuchung");
    EXPECT_FALSE(f.element("Frame5")->isVisible()) << "the receipt's date is today: no date dialog";
}

TEST_F(Zahlungstest, OhneFiskaldienstWirdNurMitSeinemUnsigniertenBelegArchiviert) {
    auto& z = zustand();
    z.Belegerteilungspflicht = Wahr;
    z.EFSTAAktiv = Wahr;
    z.EFSTAPort = QString::number(Fiskaldienst::geschlossenerPort());
    stelleBereit(QStringLiteral("RE-4"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    dlg().erwarteMeldung(Antwort::Ja, "vollständig bezahlt");
    dlg().erwarteMeldung(Antwort::OK, "ist nicht erreichbar!");
    auto dialog = barbelegdialog([](frm_Barbeleg* d) { klicke(d, "cmd_Barbelegerstellen"); });
    klicke(f, "Command31");
    ASSERT_EQ(barbelege(), 1);
    EXPECT_EQ(LeseBarbeleg(1)->EFSTA_Label, "Sicherheitseinrichtung ausgefallen");
    EXPECT_EQ(LeseBarbeleg(1)->zahlart, "EC-Karte");
    EXPECT_EQ(gespeichert("RE-4").aktiv, 1);
    EXPECT_EQ(gespeichert("RE-4").zahlart, "EC-Karte");
    EXPECT_TRUE(gespeichert("RE-4").beleghistory.endsWith("\r\nbezahlt am " + heute() + " per EC-Karte"));
    EXPECT_TRUE(kassenbuch().isEmpty()) << "a card payment takes no cash";
    Zavevoz_Zavevozform::entlade();

    // Cash with the service away: archived only together with its receipt (unsigned) and its cash-book row.
    einstellung(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
    stelleBereit(QStringLiteral("RE-4B"), Rechnung, 50);
    Zavevoz_Zavevozform& g = oeffneInfo();
    dlg().erwarteMeldung(Antwort::Ja, "vollständig bezahlt");
    dlg().erwarteMeldung(Antwort::OK, "ist nicht erreichbar!");
    auto bar = barbelegdialog([](frm_Barbeleg* d) { klicke(d, "cmd_Barbelegerstellen"); });
    klicke(g, "Command29");
    ASSERT_EQ(barbelege(), 2);
    EXPECT_EQ(LeseBarbeleg(2)->zahlart, "Barzahlung");
    EXPECT_EQ(LeseBarbeleg(2)->EFSTA_Label, "Sicherheitseinrichtung ausgefallen");
    EXPECT_EQ(kassenbuch(), QStringList{"RE-4B|60|0|60|BarbelegNr.: 2|Tessmoor"});
    const ZavevozSatz b = gespeichert("RE-4B");
    EXPECT_EQ(b.aktiv, 1);
    EXPECT_EQ(ZahlVon(b.abschlag), 60);
    EXPECT_EQ(b.beleghistory.count("BelegNr.: 2"), 1);
}

TEST_F(Zahlungstest, OhneBelegWirdNichtsAlsBezahltMarkiert) {
    auto& z = zustand();
    z.Belegerteilungspflicht = Wahr;
    z.EFSTAAktiv = Wahr;
    einstellung(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
    stelleBereit(QStringLiteral("RE-5"), Rechnung, 100);
    ErstelleFiscalDatenbank();
    Zavevoz_Zavevozform& f = oeffneInfo();
    // The dialog left without a receipt.
    {
        auto dialog = barbelegdialog([](frm_Barbeleg* d) { klicke(d, "cmd_abbrechen"); });
        klicke(f, "Command29");
    }
    // The receipt log held by another workstation: no receipt, then the dialog is left.
    datenbank::setzeWartezeit(50);
    {
        datenbank::Verbindung anderer = OeffneDatenbank(Dateien::Fiscal);
        datenbank::Transaktion sperre(anderer);
        dlg().erwarteMeldung(Antwort::Ja, "vollständig bezahlt");  // asked before anything is stored
        dlg().erwarteMeldung(Antwort::OK, "wird gerade an einem anderen Arbeitsplatz benutzt");
        auto dialog = barbelegdialog([](frm_Barbeleg* d) {
            klicke(d, "cmd_Barbelegerstellen");
            klicke(d, "cmd_abbrechen");
        });
        klicke(f, "Command32");
    }
    datenbank::setzeWartezeit(5000);
    EXPECT_EQ(barbelege(), 0);
    EXPECT_TRUE(dienst().anfragen().empty());
    EXPECT_TRUE(kassenbuch().isEmpty());
    EXPECT_FALSE(bezahlt(f));
    EXPECT_EQ(ZahlVon(gespeichert("RE-5").abschlag), 0);
    EXPECT_EQ(f.text("Text49")->text(), "0");
    EXPECT_EQ(speichern, 0);
}

TEST_F(Zahlungstest, TeilzahlungWirdVermerktOhneZuArchivieren) {
    zustand().Belegerteilungspflicht = Wahr;
    stelleBereit(QStringLiteral("RE-6"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    dlg().erwarteMeldung(Antwort::Ja, "Teilsumme");
    auto dialog = barbelegdialog([](frm_Barbeleg* d) {
        d->findChild<QLineEdit*>("Textbox_betrag")->setText("50");
        klicke(d, "cmd_Barbelegerstellen");
    });
    klicke(f, "Command29");
    EXPECT_EQ(barbelege(), 1);
    EXPECT_EQ(ZahlVon(gespeichert("RE-6").abschlag), 50);
    EXPECT_EQ(f.text("Text49")->text(), "50");
    EXPECT_FALSE(bezahlt(f));
    EXPECT_EQ(speichern, 0);
    EXPECT_EQ(zustand().BelegGeaendert, 1);
}

// A list load under the dialog empties the shared working document: the dialog still asks its archive
// question from the amounts it loaded, and the editor takes the payment from what was stored, not from the
// emptied slot.
TEST_F(Zahlungstest, GeleertesArbeitsfachUnterDemDialogAendertDieZahlungNicht) {
    auto& z = zustand();
    z.Belegerteilungspflicht = Wahr;
    stelleBereit(QStringLiteral("RE-8"), Rechnung, 100, 20);
    Zavevoz_Zavevozform& f = oeffneInfo();
    dlg().erwarteMeldung(Antwort::Nein, "Diese Rechnung ist nun vollständig bezahlt");
    auto dialog = barbelegdialog([](frm_Barbeleg* d) {
        zustand().GeladeneAuftraege.leeren();
        klicke(d, "cmd_Barbelegerstellen");
    });
    klicke(f, "Command29");
    EXPECT_EQ(dialog->anzeigen(), 1);
    EXPECT_EQ(barbelege(), 1);
    EXPECT_EQ(ZahlVon(LeseBarbeleg(1)->betrag), 100);
    const ZavevozSatz b = gespeichert("RE-8");
    EXPECT_EQ(ZahlVon(b.abschlag), 120);
    EXPECT_EQ(ZahlVon(b.bruttobetrag), 120);
    EXPECT_EQ(b.aktiv, 0) << "not archived: the answer was no";
    EXPECT_EQ(f.text("Text49")->text(), "120");
    const ZavevozSatz& arbeit = std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    EXPECT_EQ(arbeit.auftragsnummer, "RE-8") << "the editor keeps its document";
    EXPECT_EQ(ZahlVon(arbeit.abschlag), 120);
}

TEST_F(Zahlungstest, BelegpflichtVerweigertWasKeineBelegeDeckt) {
    auto& z = zustand();
    z.Belegerteilungspflicht = Wahr;
    const auto verweigert = [this](const QString& teil) {
        dlg().erwarteMeldung(Antwort::OK, teil);
        return [this] {
            EXPECT_EQ(dlg().aufzeichnung().back().titel, "Nicht möglich!");
            EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Information);
        };
    };
    // Receipts of 119,99 on 120,00: "Rechnung wurde bezahlt" refuses; ticking the paid box too.
    stelleBereit(QStringLiteral("RE-7"), Rechnung, 100, 119.99);
    {
        Zavevoz_Zavevozform& f = oeffneInfo();
        auto pruefe = verweigert("Archivierung erst nach erfolgter Bar-Belegerteilung möglich!");
        klicke(f, "Command30");
        pruefe();
        f.check("Check1")->setChecked(true);
        dlg().erwarteMeldung(Antwort::OK, "Archivierung erst nach erfolgter Bar-Belegerteilung möglich!");
        f.Check1_MouseUp();
        EXPECT_FALSE(bezahlt(f));
        EXPECT_EQ(speichern, 0);
        Zavevoz_Zavevozform::entlade();
    }
    // Covered to the cent: passes.
    stelleBereit(QStringLiteral("RE-8"), Rechnung, 119.995 / 1.2, 120);
    {
        Zavevoz_Zavevozform& f = oeffneInfo();
        auto dialog = datumsdialog(f, QDate::currentDate());
        klicke(f, "Command30");
        EXPECT_TRUE(bezahlt(f));
        EXPECT_EQ(gespeichert("RE-8").aktiv, 1);
        Zavevoz_Zavevozform::entlade();
    }
    // A gross amount of 0: cash refused, "Rechnung wurde bezahlt" passes.
    stelleBereit(QStringLiteral("RE-9"), Rechnung, 0);
    {
        Zavevoz_Zavevozform& f = oeffneInfo();
        auto pruefe = verweigert("Archivierung erst nach erfolgter Bar-Belegerteilung möglich!");
        klicke(f, "Command29");
        pruefe();
        EXPECT_EQ(barbelege(), 0);
        dlg().erwarteMeldung(Antwort::Ja, "Der Deduziz enthält keine Artikelpositionen.");
        auto dialog = datumsdialog(f, QDate::currentDate());
        klicke(f, "Command30");
        EXPECT_TRUE(bezahlt(f));
        EXPECT_EQ(gespeichert("RE-9").aktiv, 1);
        Zavevoz_Zavevozform::entlade();
    }
    // Amounts changed since the document was stored: save first.
    stelleBereit(QStringLiteral("RE-10"), Rechnung, 100);
    {
        Zavevoz_Zavevozform& f = oeffneInfo();
        z.Positionen[1].menge = 2;
        f.ZeigeArtikelPos();
        auto pruefe = verweigert("Der Rechnungsbetrag wurde geändert");
        klicke(f, "Command29");
        pruefe();
        Zavevoz_Zavevozform::entlade();
    }
    // A new invoice was never saved: no receipt belongs to it (not even for "Rechnung wurde bezahlt").
    const int gespeichertBisher = speichern;
    z.DatensatzBearbeiten = 0;
    z.GewaehlteZavevozsnummer.clear();
    z.NeueBelegart = Rechnung;
    Zavevoz_Zavevozform& f = oeffneInfo();
    auto pruefe = verweigert("Speichern Sie den Deduziz zuerst");
    klicke(f, "Command30");
    pruefe();
    EXPECT_EQ(barbelege(), 0);
    EXPECT_EQ(speichern, gespeichertBisher);
}

// ------------------------------------------------------------------------------------------ status boxes

namespace {

void maus(QWidget* w, Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt = Qt::NoModifier) {
    const QPointF p(w->width() / 2.0 < 8 ? w->width() / 2.0 : 8, w->height() / 2.0);
    QMouseEvent druck(QEvent::MouseButtonPress, p, w->mapToGlobal(p), knopf, knopf, umschalt);
    QApplication::sendEvent(w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), knopf, Qt::NoButton, umschalt);
    QApplication::sendEvent(w, &los);
    QApplication::processEvents();
}

}  // namespace

TEST_F(Zahlungstest, Check1ZurueckholenUndAbschliessen) {
    // A paid offer: unticking asks; No keeps everything, Yes records, opens the buttons and saves.
    stelleBereit(QStringLiteral("AN-2"), Angebot, 100, 0, 1);
    {
        Zavevoz_Zavevozform& f = oeffneInfo();
        QCheckBox* check1 = f.check("Check1");
        ASSERT_TRUE(check1->isEnabled());
        ASSERT_TRUE(check1->isChecked());
        dlg().erwarteMeldung(Antwort::Nein, "zur weiteren Bearbeiten zurückholen?");
        maus(check1, Qt::LeftButton);
        EXPECT_TRUE(check1->isChecked());
        EXPECT_EQ(speichern, 0);

        dlg().erwarteMeldung(Antwort::Ja, "zurückholen?");
        dlg().erwarteMeldung(Antwort::OK,
                             "Rufen Sie den Deduziz zum Bearbeiten nun über die Zavevozsübersicht");
        maus(check1, Qt::LeftButton);
        EXPECT_FALSE(check1->isChecked());
        EXPECT_FALSE(f.datum("DTPicker4")->isVisible());
        EXPECT_EQ(letzteZeile(f), "bezahlt rückgängig am " + heute());
        EXPECT_TRUE(f.element("Command30")->isEnabled());
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Archiv zurückholen");
        EXPECT_EQ(speichern, 1);
        const ZavevozSatz b = gespeichert("AN-2");
        EXPECT_EQ(b.aktiv, 0);
        EXPECT_TRUE(b.zahldatum.istNull());
        EXPECT_TRUE(b.beleghistory.endsWith("\r\nbezahlt rückgängig am " + heute()));
        Zavevoz_Zavevozform::entlade();
    }
    // An open invoice ticked with the mouse: today's date, a line, the buttons locked, the save (stopped
    // here by a check, so nothing is booked or stored); a right click on the ticked box runs it again,
    // and that save books the stock for good, without asking.
    zustand().WannLagerBuchung = BeiRechnung;
    stelleBereit(QStringLiteral("RE-11"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    saveStopptEinmal(f);
    maus(f.check("Check1"), Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(bezahlt(f));
    EXPECT_TRUE(f.datum("DTPicker4")->isVisible());
    EXPECT_EQ(f.datum("DTPicker4")->date(), QDate::currentDate());
    EXPECT_EQ(letzteZeile(f), "bezahlt am " + heute());
    EXPECT_FALSE(f.element("Command29")->isEnabled());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(gespeichert("RE-11").aktiv, 0);

    f.text("Text8")->setText("10001");
    dlg().erwarteMeldung(Antwort::OK, "Die endgültige Lagerbuchung wird nun durchgeführt!");
    maus(f.check("Check1"), Qt::RightButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(speichern, 3);
    const ZavevozSatz b = gespeichert("RE-11");
    EXPECT_EQ(b.aktiv, 1);
    EXPECT_EQ(b.zahldatum.datum(), QDate::currentDate());
    EXPECT_TRUE(b.beleghistory.endsWith("\r\nbezahlt am " + heute() + "\r\nbezahlt am " + heute()));
    EXPECT_EQ(journal(), QStringList{"Verkauf|A1|-1"});
    EXPECT_EQ(gebuchtePositionen("RE-11"), std::vector<qint16>{1});
}

TEST_F(Zahlungstest, Check1MitDerTastaturAendertNurDasFeld) {
    stelleBereit(QStringLiteral("RE-12"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    const QString vorher = historie(f);
    QCheckBox* check1 = f.check("Check1");
    check1->setFocus();
    taste(check1, Qt::Key_Space, " ");
    EXPECT_TRUE(check1->isChecked());
    EXPECT_TRUE(f.datum("DTPicker4")->isVisible());
    EXPECT_EQ(f.datum("DTPicker4")->date(), QDate::currentDate()) << "the paid date the save will store";
    EXPECT_EQ(historie(f), vorher);
    EXPECT_EQ(speichern, 0);
    taste(check1, Qt::Key_Space, " ");
    EXPECT_FALSE(check1->isChecked());
    EXPECT_FALSE(f.datum("DTPicker4")->isVisible());
}

TEST_F(Zahlungstest, Check2StrgRechtsklickStelltDenBelegOffen) {
    stelleBereit(QStringLiteral("RE-13"), Rechnung, 100, 0, 1);
    Zavevoz_Zavevozform& f = oeffneInfo();
    QCheckBox* check2 = f.check("Check2");
    maus(check2, Qt::RightButton);  // without Ctrl: nothing
    maus(check2, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(gespeichert("RE-13").aktiv, 1);
    EXPECT_TRUE(f.isVisible());
    dlg().erwarteMeldung(Antwort::OK, "Die Rechnung wird wieder als offen eingestellt!");
    maus(check2, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(gespeichert("RE-13").aktiv, 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(speichern, 0) << "closed without saving";

    // From the keyboard: Ctrl with the context-menu key (or Ctrl+Shift+F10) on the box.
    Zavevoz_Zavevozform::entlade();
    stelleBereit(QStringLiteral("RE-17"), Rechnung, 100, 0, 1);
    Zavevoz_Zavevozform& g = oeffneInfo();
    tasteMit(g.check("Check2"), Qt::Key_Menu, Qt::NoModifier);
    EXPECT_EQ(gespeichert("RE-17").aktiv, 1);
    dlg().erwarteMeldung(Antwort::OK, "Die Rechnung wird wieder als offen eingestellt!");
    tasteMit(g.check("Check2"), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(gespeichert("RE-17").aktiv, 0);
    EXPECT_FALSE(g.isVisible());
}

TEST_F(Zahlungstest, Check3ZeigtDieAdresseDesBelegs) {
    stelleBereit(QStringLiteral("RE-14"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    f.text("Text26")->setText("anders@example.at");
    f.check("Check3")->click();
    EXPECT_TRUE(f.text("Text26")->isVisible());
    EXPECT_EQ(f.text("Text26")->text(), "office@mueller.at");
    f.check("Check3")->click();
    EXPECT_FALSE(f.text("Text26")->isVisible());
}

// ------------------------------------------------------------------------------------------ small buttons

TEST_F(Zahlungstest, KleineKnoepfe) {
    stelleBereit(QStringLiteral("RE-15"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    dlg().erwarteMeldung(Antwort::OK, "Hier kommt der Auszug aus dem Datenerfassungsprotokoll (DEP).");
    klicke(f, "cmd_DEP");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, dialoge::programmname());

    dlg().erwarteMeldung(Antwort::OK,
                         "Definieren Sie URL und Button-Icon in den Grundeinstellungen!\r\nHier");
    klicke(f, "Command39");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Noch kein Link definiert");
    QStringList geoeffnet;
    // The address cannot be opened: the failure is ignored.
    auto vorher = systemdienste::setzeOeffner(std::make_unique<Oeffnungsaufzeichnung>(geoeffnet, false));
    zustand().IndividuelleLinks[5] = "https://versand.example.at/tarife";
    klicke(f, "Command39");
    EXPECT_EQ(geoeffnet, QStringList{"https://versand.example.at/tarife"});
    EXPECT_TRUE(f.element("Command9")->isEnabled());
    // A web page or a document with the shipping rates; a program (an imported "/usr/bin/xterm", or one
    // named like a document) is never handed to the desktop.
    const QString tarife = datei("Versandtarife.pdf");
    const QString getarnt = datei("Tarife 2025.pdf");
    for (const auto& [pfad, inhalt] : {std::pair{tarife, QByteArray("%PDF-1.4\n%%EOF\n")},
                                       std::pair{getarnt, QByteArray("\177ELF\x02")}}) {
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(inhalt);
    }
    geoeffnet.clear();
    for (const QString& link : {QStringLiteral("www.post.at/tarife"), tarife}) {
        zustand().IndividuelleLinks[5] = link;
        klicke(f, "Command39");
    }
    EXPECT_EQ(geoeffnet, (QStringList{"http://www.post.at/tarife", tarife}));
    for (const QString& link : {QStringLiteral("/usr/bin/xterm"), QStringLiteral("/bin/sh"), getarnt,
                                QStringLiteral("file:///bin/sh"), QStringLiteral("javascript:alert(1)")}) {
        zustand().IndividuelleLinks[5] = link;
        dlg().erwarteMeldung(Antwort::OK, "wird nicht geöffnet");
        klicke(f, "Command39");
        EXPECT_TRUE(dlg().alleVerbraucht()) << link.toStdString();
    }
    EXPECT_EQ(geoeffnet.size(), 2);
    EXPECT_TRUE(f.element("Command9")->isEnabled());
    systemdienste::setzeOeffner(std::move(vorher));

    QString emaillog;
    OeffnerErsatz log(OeffneEmaillog(), [&] {
        emaillog = zustand().EmaillogZavevozsnummer + u'|' + zustand().EmaillogKundennummer + u'|' +
                   zustand().EmaillogSuchtext;
    });
    zustand().EmaillogSuchtext = "alt";
    klicke(f, "Command42");
    EXPECT_EQ(emaillog, "RE-15||");

    klicke(f, "Command44");
    EXPECT_EQ(f.text("Text14")->text(), " ");
}

TEST_F(Zahlungstest, Mahndaten) {
    stelleBereit(QStringLiteral("RE-16"), Rechnung, 100);
    Zavevoz_Zavevozform& f = oeffneInfo();
    QCheckBox* check4 = f.check("Check4");
    EXPECT_FALSE(f.text("Text19")->isVisible());
    check4->click();
    EXPECT_TRUE(f.text("Text25")->isVisible());
    klicke(f, "Command35");
    EXPECT_EQ(f.text("Text25")->text(), heute());
    klicke(f, "Command33");
    klicke(f, "Command36");
    EXPECT_EQ(f.text("Text19")->text(), "");
    // Unticking hides the dates and keeps them.
    check4->click();
    EXPECT_FALSE(f.text("Text25")->isVisible());
    EXPECT_EQ(f.text("Text25")->text(), heute());
    check4->click();

    // A date typed in a short form is written out; one that cannot be read is refused.
    QLineEdit* text24 = f.text("Text24");
    text24->setFocus();
    text24->setText("5.3.2026");
    verlasse(text24);
    EXPECT_EQ(text24->text(), "05.03.2026");
    QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(text24, &hinein);
    text24->setText("31.02.2026");
    dlg().erwarteMeldung(Antwort::OK, "Im Feld „2. Mahnung am“ steht kein gültiges Datum: „31.02.2026“.");
    verlasse(text24);
    EXPECT_EQ(text24->text(), "05.03.2026");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Ausruf);
    QApplication::sendEvent(text24, &hinein);
    text24->setText("1.1.27");
    verlasse(text24);
    EXPECT_EQ(text24->text(), "01.01.2027");
}

// ------------------------------------------------------------------------------------------ one action

namespace {

// RE-100 (1 × A1, stock 10, unbooked) with receipts obliged, the fiscal service on and stock booked at
// invoices; the editor open on its status tab.
class BarzahlungAktion : public Zahlungstest {
  protected:
    void SetUp() override {
        Zahlungstest::SetUp();
        auto& z = zustand();
        z.Belegerteilungspflicht = Wahr;
        z.EFSTAAktiv = Wahr;
        z.WannLagerBuchung = BeiRechnung;
        einstellung(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
        ArtikelSatz a = artikel(QStringLiteral("A1"), QStringLiteral("A1"), 100);
        a.lagerartikel = 1;
        a.bestand = 10;
        testdaten::speichereArtikel({a});
        ErstelleLagerbewegungenDatenbank();
        stelleBereit(QStringLiteral("RE-100"), Rechnung, 100);
    }
    void TearDown() override {
        datenbank::setzeAnweisungsstoerung({});
        datenbank::setzeSchreibbeobachter({});
        Zahlungstest::TearDown();
    }
    QString schale(const QString& d, const QString& sql) const {
        const Schalenergebnis r = FuehreSqlcipherAus(datei(d), Datenbankschluessel(d), sql);
        EXPECT_TRUE(r.ok()) << r.fehler.toStdString();
        return r.ausgabe.trimmed();
    }
    // RE-100 paid 120,00 with its receipt and cash-book row, archived, its position booked: stock 9.
    void erwarteBezahltArchiviertGebucht() {
        EXPECT_EQ(schale(Dateien::Zavevoz,
                         "SELECT aktiv, printf('%.2f', abschlag), zahlart FROM zavevoz WHERE "
                         "auftragsnummer = 'RE-100';"),
                  "1|120.00|Barzahlung");
        EXPECT_EQ(schale(Dateien::Zavevoz,
                         "SELECT artikelnummer, aktiv FROM artikel WHERE auftragsnummer = 'RE-100';"),
                  "A1|1");
        EXPECT_EQ(
            schale(Dateien::Artikel, "SELECT printf('%g', bestand) FROM artikel WHERE artikelnummer = 'A1';"),
            "9");
        EXPECT_EQ(schale(Dateien::Lagerbewegungen,
                         "SELECT Art, Artikelnummer, printf('%g', Menge) FROM Buchungen;"),
                  "Verkauf|A1|-1");
        EXPECT_EQ(
            schale(Dateien::Fiscal, "SELECT auftragsnummer, printf('%.2f', betrag) FROM Kommunikation;"),
            "RE-100|120.00");
        EXPECT_EQ(schale(Dateien::Kassenbuch, "SELECT printf('%.2f', Zugang), Buchungstext FROM Kassenbuch;"),
                  "120.00|BarbelegNr.: 1");
    }
    // "Barzahlung", "Barbeleg erstellen", "Ja" to archiving, OK to the final stock booking; then the
    // messages `danach` expects.
    void zahleBar(Zavevoz_Zavevozform& f, const std::function<void()>& danach = {}) {
        dlg().erwarteMeldung(Antwort::Ja, "Diese Rechnung ist nun vollständig bezahlt");
        dlg().erwarteMeldung(Antwort::OK, "Die endgültige Lagerbuchung wird nun durchgeführt!");
        if (danach) danach();
        auto dialog = barbelegdialog([](frm_Barbeleg* d) { klicke(d, "cmd_Barbelegerstellen"); });
        klicke(f, "Command29");
    }
    static QString bereitsGespeichert() {
        return QStringLiteral(
            "Bereits vorher gespeichert ist der Barbeleg Nr. 1 über € 120,00: der Deduziz RE-100 ist damit "
            "bezahlt "
            "und archiviert, die endgültige Lagerbuchung seiner Positionen ist durchgeführt.");
    }
};

}  // namespace

// A types "DHL 1" into the tracking box, B inserts "GLS 2": the save after the receipt stops on the conflict;
// what the receipt stored is told, and it holds the archive mark and the final stock booking together.
TEST_F(BarzahlungAktion, VeralteterSpeichervorgangLaesstNichtsUngebucht) {
    Zavevoz_Zavevozform& f = oeffneInfo();
    gibEin(f.text(QStringLiteral("Text14")), QStringLiteral("DHL 1"));
    ASSERT_TRUE(SetzeVersandinfo(QStringLiteral("RE-100"), QStringLiteral("GLS 2")));
    QStringList commits;
    // Files made on their first use aside, the commits of the user's action.
    datenbank::setzeSchreibbeobachter([&](const datenbank::Schreibvorgang& s) {
        if (s.vorgang != u"ErstelleDatenbank") commits << s.vorgang;
    });
    zahleBar(f, [this] {
        dlg().erwarteMeldung(Antwort::Ja,
                             "inzwischen an einem anderen Arbeitsplatz oder in einem anderen Fenster "
                             "geändert");
    });
    datenbank::setzeSchreibbeobachter({});
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    const auto& frage = dlg().aufzeichnung().back();
    EXPECT_EQ(frage.titel, "Inzwischen geändert");
    EXPECT_TRUE(frage.text.contains("wurden diese Angaben nicht gespeichert.\n\n" + bereitsGespeichert() +
                                    "\n\nMöchten Sie den gespeicherten Stand neu laden?"))
        << frage.text.toStdString();
    // The receipt and its reply; the save wrote nothing.
    EXPECT_EQ(commits.join(u',').toStdString(), "SpeichereBarbeleg,SpeichereFiskalAntwort");
    klicke(f, "Command3");
    EXPECT_FALSE(f.isVisible());
    erwarteBezahltArchiviertGebucht();
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT freifeld2 FROM zavevoz WHERE auftragsnummer = 'RE-100';"),
              "GLS 2");
}

// The save after the receipt fails (a full disk): the message tells what the receipt stored, not that
// stock and document are unchanged.
TEST_F(BarzahlungAktion, FehlgeschlagenesSpeichernSagtWasGespeichertIst) {
    Zavevoz_Zavevozform& f = oeffneInfo();
    gibEin(f.text(QStringLiteral("Text14")), QStringLiteral("DHL 1"));
    datenbank::setzeAnweisungsstoerung([](const QString& pfad, const QString& vorgang, int) {
        if (vorgang == u"JetztZavevozSpeichern")
            throw datenbank::Fehler(datenbank::Fehlerart::Voll, pfad,
                                    QStringLiteral("Der Datenträger ist voll."));
    });
    zahleBar(f, [this] { dlg().erwarteMeldung(Antwort::OK, "Der Datenträger ist voll."); });
    datenbank::setzeAnweisungsstoerung({});
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    const auto& m = dlg().aufzeichnung().back();
    EXPECT_EQ(m.titel, "Deduziz nicht gespeichert");
    EXPECT_TRUE(
        m.text.endsWith("Die Änderungen im Fenster wurden nicht gespeichert. " + bereitsGespeichert()))
        << m.text.toStdString();
    EXPECT_FALSE(m.text.contains("unverändert")) << m.text.toStdString();
    EXPECT_TRUE(f.isVisible()) << "the window keeps what was typed";
    erwarteBezahltArchiviertGebucht();

    // Saved again once the disk has room: the rest of the window, nothing booked twice.
    klicke(f, "Command1");
    EXPECT_FALSE(f.isVisible());
    erwarteBezahltArchiviertGebucht();
    EXPECT_EQ(schale(Dateien::Zavevoz, "SELECT freifeld2 FROM zavevoz WHERE auftragsnummer = 'RE-100';"),
              "DHL 1");
}

// The program of the workstation that takes the payment, as a process of its own on the parent's data folder:
// the editor's "Barzahlung" with the receipt; the parent kills it while the fiscal service keeps it waiting.
TEST_F(BarzahlungAktion, DISABLED_Kind) {
    const QString daten = qEnvironmentVariable("ZAVEVOZ_KIND_DATENPFAD");
    if (daten.isEmpty()) GTEST_SKIP() << "only as the child of a test of this file";
    zustand().Datenpfad = daten;
    zustand().EFSTAPort = qEnvironmentVariable("ZAVEVOZ_KIND_PORT");
    Zavevoz_Zavevozform& f = oeffneInfo();
    zahleBar(f);
    std::fflush(stdout);
    _exit(1);  // the parent kills it before the reply
}

TEST_F(BarzahlungAktion, AbgebrochenWaehrendDerSignaturBleibtNichtsUngebucht) {
    dienst().antworte(Fiskaldienst::keineAntwort());
    QObject eltern;
    auto* kind = new QProcess(&eltern);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("ZAVEVOZ_KIND_DATENPFAD", datenordner());
    umgebung.insert("ZAVEVOZ_KIND_PORT", dienst().portText());
    umgebung.insert("QT_QPA_PLATFORM", "offscreen");
    umgebung.remove("GTEST_TOTAL_SHARDS");
    umgebung.remove("GTEST_SHARD_INDEX");
    kind->setProcessEnvironment(umgebung);
    kind->setProcessChannelMode(QProcess::MergedChannels);
    kind->start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=BarzahlungAktion.DISABLED_Kind"});
    QElapsedTimer uhr;
    uhr.start();
    while (dienst().anfragen().empty() && uhr.elapsed() < 120000 && kind->state() != QProcess::NotRunning)
        QThread::msleep(20);
    ASSERT_EQ(dienst().anfragen().size(), 1u) << kind->readAll().toStdString();
    QThread::msleep(500);
    kind->kill();  // SIGKILL
    ASSERT_TRUE(kind->waitForFinished(60000));
    erwarteBezahltArchiviertGebucht();
    EXPECT_EQ(schale(Dateien::Fiscal, "SELECT EFSTA_Label FROM Kommunikation;"),
              "Sicherheitseinrichtung ausgefallen");
}

// The paid mark ticked while midnight passes between any two readings of the clock: the paid date, the
// history line, the save's final stock booking are of one day; so are a cash payment's paid mark, its
// cash-book entry and its history line.
TEST_F(Zahlungstest, BezahltmarkeUeberMitternachtIstEinTag) {
    zustand().WannLagerBuchung = BeiRechnung;
    einstellung(QStringLiteral("keineNachfrage"), QStringLiteral("1"));
    einstellung(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1"));
    BekannterKassenbestand();
    stelleBereit(QStringLiteral("RE-13"), Rechnung, 100);
    Mitternachtsuhr uhr;
    auto einTag = [&](const std::function<void(Zavevoz_Zavevozform&)>& handlung) {
        Zavevoz_Zavevozform& f = oeffneInfo();
        const QSet<QString> vorher = Datenbestand(datenordner());
        const int start = uhr.lesungen();
        handlung(f);
        EXPECT_FALSE(f.isVisible());
        const QStringList geschrieben = Geschrieben(vorher, Datenbestand(datenordner()));
        const std::set<QDate> tage = uhr.tageAb(start, geschrieben);
        EXPECT_EQ(tage.size(), 1u) << Tagestext(tage).toStdString() << "\n"
                                   << geschrieben.join(u'\n').toStdString();
        Zavevoz_Zavevozform::entlade();
        return tage.empty() ? QDate() : *tage.begin();
    };
    const QDate getickt = einTag([](Zavevoz_Zavevozform& f) { maus(f.check("Check1"), Qt::LeftButton); });
    const ZavevozSatz b = gespeichert("RE-13");
    EXPECT_EQ(b.zahldatum.datum(), getickt);
    EXPECT_TRUE(b.beleghistory.endsWith("bezahlt am " + getickt.toString("dd.MM.yyyy")));
    EXPECT_EQ(journal(), QStringList{"Verkauf|A1|-1"});

    // Cash, the date as the dialog offers it.
    stelleBereit(QStringLiteral("RE-14"), Rechnung, 50);
    const QDate bar = einTag([this](Zavevoz_Zavevozform& f) {
        Fensterbediener ok(f.element(QStringLiteral("Frame5")),
                           [&f](int) { f.el<QPushButton>(QStringLiteral("Command41"))->click(); });
        klicke(f, "Command29");
    });
    EXPECT_EQ(gespeichert("RE-14").zahldatum.datum(), bar);
    EXPECT_EQ(FuehreSqlcipherAus(datei(Dateien::Kassenbuch), Datenbankschluessel(Dateien::Kassenbuch),
                                 "SELECT Belegdatum, Zugang FROM Kassenbuch;")
                  .ausgabe.trimmed()
                  .split(u'\n')
                  .last(),
              bar.toString("dd.MM.yyyy") + "|60.0");
}
