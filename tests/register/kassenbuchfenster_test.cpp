/*
 * Tests the cash-book window, its configuration window, and the free rules behind them: period
 * captions, paging by calendar, reading an amount, the whole-cent check and the switch lock. The
 * rule tests call those functions directly. The fixture tests seed the cash-book database with
 * kasseneintrag or the SQLCipher shell and open the singleton window on a fixed "today". They
 * drive it through child widgets found by object name, then check list cells, labels, stored rows
 * and the message boxes scripted on dlg(). Each fixture's TearDown unloads its window. Some tests
 * also start a second process, through the disabled BuchtAnderswo test, to book as another
 * workstation.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include "core/datumsfeld.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "platform/druck.h"
#include "register/barbelegdruck.h"
#include "register/fenster_installieren.h"
#include "register/kassenbuch.h"
#include "register/kassenbuchansicht.h"
#include "register/zavevoz_kassenbuch.h"
#include "register/zavevoz_kassenbuchkonfigurieren.h"
#include "support/arbeitsplaetze.h"
#include "support/fiskaldienst.h"
#include "support/fixture.h"
#include "support/sichtpruefung.h"
#include "support/sqlcipherschale.h"
#include "support/tastatur.h"
#include "support/zahleneingaben.h"

using dialoge::Antwort;

namespace {

// An entry as another writer left it, with its own date and balance.
void kasseneintrag(const QString& datum, double zugang, double abgang, double saldo, const QString& text,
                   const QString& beleg = {}) {
    // The balance is written as given, not computed from Zugang and Abgang. A row with Zugang 0,
    // Abgang 0 and Saldo 120 therefore sets up a balance of 120 on its own.
    datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
    // The six values bind in order to the six placeholders, so beleg lands in Zavevozsnummer and
    // defaults to an empty string. Benutzer is fixed to 'Anna', unlike the 'Berta' that bookings
    // made through the window carry.
    v.fuehreAus(
        u"INSERT INTO Kassenbuch (Zavevozsnummer, Belegdatum, Zugang, Abgang, Saldo, Buchungstext, "
        u"Buchungstext_Zusatz, Benutzer, Reserve1) VALUES (?, ?, ?, ?, ?, ?, '', 'Anna', '')",
        {beleg, datum, zugang, abgang, saldo, text});
}

std::vector<KassenbuchSatz> alleEintraege() {
    // LadeKassenbuch with an empty string fills zustand().GeladeneKassenbuchEintraege. The loop
    // reads that list from index 1 and stops at the first entry whose Belegnummer is 0, so it
    // relies on a zero entry after the last one loaded.
    LadeKassenbuch(QString());
    std::vector<KassenbuchSatz> e;
    const auto& liste = zustand().GeladeneKassenbuchEintraege;
    for (int i = 1; liste[i].Belegnummer != 0; ++i) e.push_back(liste[i]);
    return e;
}

// Fixture for the cash-book window: it sets the user and unloads the singleton after each test,
// and its helpers find children of the current instance by object name.
class Kassenbuchfenster : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        // Bookings saved through the window store this name in Benutzer, which
        // EingangUndAusgangBauenAufDemBestand checks.
        zustand().GlobalUser = QStringLiteral("Berta");
    }
    void TearDown() override {
        // Unloads the singleton window before the base teardown, so the next instanz() call in
        // another test does not meet this test's window.
        Zavevoz_Kassenbuch::entlade();
        ZavevozTest::TearDown();
    }
    // The window as it opens on that day.
    Zavevoz_Kassenbuch* oeffne(const QDate& heute) {
        // The date source is set before Form_Load, so the load already places DTPicker1 and the
        // period on the given day rather than the real date.
        auto* f = Zavevoz_Kassenbuch::instanz();
        f->setzeHeute([heute] { return heute; });
        f->Form_Load();
        f->show();
        return f;
    }
    template <class T>
    static T* kind(const char* name) {
        // A missing name is reported with that name through EXPECT_NE, which does not stop the
        // test, and the null pointer is still returned to the caller.
        T* w = Zavevoz_Kassenbuch::instanz()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QString zeitraum() { return kind<QLabel>("lbl_Zeitraum")->text(); }
    static Listenfeld* liste() { return kind<Listenfeld>("Listview1"); }
    static void klicke(const char* name) { kind<QAbstractButton>(name)->click(); }
    // Types reason, note and amount into the entry frame and saves.
    static void trageEin(const QString& grund, const QString& summe, const QString& zusatz = {}) {
        // Fills reason, note and amount, then clicks save. Any message the save raises must be
        // expected on dlg() before the call.
        auto* combo = kind<Kombinationsfeld>("Combo_Grund");
        combo->setEditText(grund);
        kind<QLineEdit>("txt_Zusatzinfos")->setText(zusatz);
        auto* betrag = kind<QLineEdit>("txt_summe");
        betrag->setText(summe);
        klicke("btn_speichern");
    }
};

}  // namespace

// Each view gives a caption and a period string for the same date, with Austrian month names such
// as "Jänner". The print title names the view. FirmierungEinzeilig joins lines split by CRLF or LF
// with ", ".
TEST(Kassenbuchregeln, ZeitraumJeAnsicht) {
    const QDate d(2024, 3, 5);
    struct Fall {
        Kassenbuchansicht ansicht;
        QDate datum;
        const char* beschriftung;
        const char* zeitraum;
    };
    const Fall faelle[] = {
        {Kassenbuchansicht::Tag, d, "05. März 2024", "05.03.2024"},
        {Kassenbuchansicht::Monat, d, "März 2024", "03.2024"},
        {Kassenbuchansicht::Jahr, d, "2024", "2024"},
        {Kassenbuchansicht::Monat, QDate(2025, 1, 31), "Jänner 2025", "01.2025"},
    };
    for (const Fall& f : faelle) {
        const Kassenbuchzeitraum z = KassenbuchZeitraum(f.ansicht, f.datum);
        EXPECT_EQ(z.beschriftung, QString::fromUtf8(f.beschriftung));
        EXPECT_EQ(z.zeitraum, QString::fromLatin1(f.zeitraum));
    }
    EXPECT_EQ(KassenbuchDrucktitel(Kassenbuchansicht::Jahr, "2024"), "Kassenbuch Jahresansicht für 2024");
    EXPECT_EQ(KassenbuchDrucktitel(Kassenbuchansicht::Tag, "x"), "Kassenbuch Tagesansicht für x");
    EXPECT_EQ(KassenbuchDrucktitel(Kassenbuchansicht::Monat, "x"), "Kassenbuch Monatsansicht für x");
    EXPECT_EQ(FirmierungEinzeilig("Muster GmbH\r\nHauptstraße 1\n1010 Wien"),
              "Muster GmbH, Hauptstraße 1, 1010 Wien");
}

// Paging keeps the day and clamps it to the target month. From 31.03.2024, one month back gives
// 29.02.2024 (a leap year), not a date spilling into March. One year forward from 29.02.2024 gives
// 28.02.2025.
TEST(Kassenbuchregeln, BlaetternNachKalender) {
    struct Fall {
        Kassenbuchansicht ansicht;
        QDate von;
        int schritte;
        QDate nach;
    };
    using A = Kassenbuchansicht;
    const Fall faelle[] = {
        {A::Monat, QDate(2024, 3, 1), -1, QDate(2024, 2, 1)},     // February is not skipped
        {A::Monat, QDate(2024, 3, 31), -1, QDate(2024, 2, 29)},   // nor is March shown again
        {A::Monat, QDate(2025, 1, 15), -1, QDate(2024, 12, 15)},  // across the year's end
        {A::Monat, QDate(2024, 12, 31), 1, QDate(2025, 1, 31)},
        {A::Tag, QDate(2025, 1, 1), -1, QDate(2024, 12, 31)},
        {A::Jahr, QDate(2024, 2, 29), 1, QDate(2025, 2, 28)},
        {A::Jahr, QDate(2024, 6, 1), -1, QDate(2023, 6, 1)},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KassenbuchBlaettern(f.ansicht, f.von, f.schritte), f.nach)
            << f.von.toString().toStdString();
}

// KassenbetragAusText takes the text by reference and may rewrite it. "12.50" comes back shown as
// "12,50" and "0.125" as "0,125", while "1.000" is read as a thousand and left as it is.
// Surrounding spaces are accepted and kept. An exponent, a second separator of the same kind or
// trailing letters give no value.
TEST(Kassenbuchregeln, BetragAusDemFeld) {
    struct Fall {
        const char* eingabe;
        const char* angezeigt;
        std::optional<double> betrag;
    };
    const Fall faelle[] = {
        {"12.50", "12,50", 12.5},
        {"12", "12", 12},
        {" 7,5 ", " 7,5 ", 7.5},
        {"-5", "-5", -5},
        {"0", "0", 0},
        {"abc", "abc", std::nullopt},
        {"12a", "12a", std::nullopt},
        {"1,2,3", "1,2,3", std::nullopt},
        {"12.5.0", "12.5.0", std::nullopt},
        {"1.234,50", "1.234,50", 1234.5},
        {"1.000", "1.000", 1000},
        {"0.125", "0,125", 0.125},
        {"1e3", "1e3", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Fall& f : faelle) {
        QString text = QString::fromLatin1(f.eingabe);
        EXPECT_EQ(KassenbetragAusText(text), f.betrag) << f.eingabe;
        EXPECT_EQ(text, QString::fromLatin1(f.angezeigt));
    }
}

// Whole cents hold for zero, negatives and amounts in the millions. Any remainder below a cent
// fails, down to 1e-7.
TEST(Kassenbuchregeln, NurGanzeCent) {
    for (double b : {0.0, 0.01, 0.07, 19.99, 12.56, -5.0, 1234567.89}) EXPECT_TRUE(IstCentbetrag(b)) << b;
    for (double b : {0.005, 12.555, -0.001, 1e-7, 1234567.891}) EXPECT_FALSE(IstCentbetrag(b)) << b;
}

// The switch locks for any balance at least one cent away from zero. A balance of ±0.004 counts as
// zero and leaves it free.
TEST(Kassenbuchregeln, SchalterGesperrtBisAufDenCent) {
    for (double saldo : {120.0, 0.5, -0.5, 0.01, -0.01})
        EXPECT_TRUE(KassenbuchSchalterGesperrt(saldo)) << saldo;
    for (double saldo : {0.0, 0.004, -0.004}) EXPECT_FALSE(KassenbuchSchalterGesperrt(saldo)) << saldo;
}

// The newest entry (02.04, balance 280) sets the balance label although the March view lists only
// the three March rows. Ids start at 1 on the 28.02 entry, so the 01.03 row is "000002", padded to
// six digits.
TEST_F(Kassenbuchfenster, OeffnetImMonatMitDemNeuestenBestand) {
    kasseneintrag("28.02.2024", 100, 0, 100, "Bareinlage");
    kasseneintrag("01.03.2024", 1234.5, 0, 1334.5, "Ausgangsrechnung 17", "RE-17");
    kasseneintrag("15.03.2024", 0, 34.5, 1300, "Barentnahmen");
    // A negative Abgang is stored as written and later shown as "-20,00" in the Abgang column.
    kasseneintrag("31.03.2024", 0, -20, 1280, "BarbelegNr.: 4", "GS-2");
    kasseneintrag("02.04.2024", 0, 1000, 280, "Kassa > Bank");  // newest entry, another month
    oeffne(QDate(2024, 3, 15));

    EXPECT_EQ(zeitraum(), "März 2024");
    EXPECT_TRUE(kind<QRadioButton>("Option2")->isChecked());
    EXPECT_EQ(kind<Datumsfeld>("DTPicker1")->date(), QDate(2024, 3, 15));
    EXPECT_EQ(kind<QLabel>("Label6")->text(), "280,00");

    Listenfeld* l = liste();
    ASSERT_EQ(l->zeilen(), 3);
    const QStringList spalten = {"Id",          "BelegNr.", "Belegdatum", "Buchungstext", "Zusatztext",
                                 "ZavevozsNr.", "Zugang",   "Abgang",     "Saldo"};
    for (int s = 0; s < spalten.size(); ++s)
        EXPECT_EQ(l->inhalt()->spalten()[std::size_t(s)].beschriftung, spalten[s]);
    // The Id column exists in the model but is hidden; it still occupies column 0, so the visible
    // cells start at index 1.
    EXPECT_TRUE(l->isColumnHidden(0));
    const QStringList erste = {"000002",   "000002", "01.03.2024", "Ausgangsrechnung 17", "", "RE-17",
                               "1.234,50", "0,00",   "1.334,50"};
    for (int s = 0; s < erste.size(); ++s) EXPECT_EQ(l->text(0, s), erste[s]) << s;
    EXPECT_EQ(l->text(2, "Abgang"), "-20,00");
    EXPECT_EQ(l->text(2, "BelegNr."), "000004");

    // The income direction is set up.
    EXPECT_TRUE(kind<QPushButton>("btn_eingang")->font().bold());
    EXPECT_FALSE(kind<QPushButton>("btn_ausgang")->font().bold());
    EXPECT_EQ(kind<QLabel>("Label8")->text(), "Kasseneingang");
    EXPECT_EQ(kind<QLabel>("Label2")->text(), "Art des Einganges:");
    EXPECT_EQ(kind<QPushButton>("btn_speichern")->text(), "Kasseneingang speichern");
    auto* combo = kind<Kombinationsfeld>("Combo_Grund");
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(2), "Ausgangsrechnung ");
    EXPECT_EQ(combo->text(), "");
    EXPECT_EQ(kind<QLineEdit>("txt_summe")->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(kind<QLabel>("Label2")->buddy(), combo);

    // A month of entries, some in the millions and a balance of minus millions: every amount and text shows
    // whole, and every control lies within the window.
    for (int tag = 1; tag <= 28; ++tag) {
        const bool gross = tag % 7 == 0;
        kasseneintrag(QStringLiteral("%1.03.2024").arg(tag, 2, 10, QLatin1Char('0')),
                      gross ? 1234567.89 : tag * 3.5, gross ? 2345678.9 : 0,
                      tag == 28 ? -12345678.9 : 9876543.21 + tag,
                      tag % 3 ? "Bareinlage" : "Ausgangsrechnung 2024-0" + QString::number(tag),
                      tag % 3 ? QString() : "RE-2024-0" + QString::number(tag));
    }
    // The rows were written straight to the database, so the window must reload before the list
    // shows them.
    Zavevoz_Kassenbuch::instanz()->ZeigeKassenbuch();
    EXPECT_EQ(l->zeilen(), 31);
    // Row 9 is day 7: the three older March rows take rows 0 to 2 and the new ones follow in the
    // order they were inserted. The 31.03 row therefore sits before day 1, so the list is ordered
    // by entry number here, not by date.
    EXPECT_EQ(l->text(30, "Saldo"), "-12.345.678,90");
    EXPECT_EQ(l->text(9, "Zugang"), "1.234.567,89");
    EXPECT_EQ(kind<QLabel>("Label6")->text(), "-12.345.678,90");
    // A 50 ms event loop lets the pending layout of rows and scroll bar run before widths are
    // measured.
    QEventLoop schleife;
    QTimer::singleShot(50, &schleife, &QEventLoop::quit);
    schleife.exec();  // the list lays out its rows and scroll bar
    // No clipped cell, a header no wider than the viewport and no clipped control together mean
    // every value shows whole without sideways scrolling.
    EXPECT_EQ(AbgeschnitteneZellen(*l), QStringList());
    EXPECT_LE(l->header()->length(), l->viewport()->width()) << "all columns in view, no sideways scrolling";
    EXPECT_EQ(AbgeschnitteneSteuerelemente(*Zavevoz_Kassenbuch::instanz()), QStringList());
}

// The balance builds on the newest stored balance: 50 plus 12.50 gives 62.50, then minus 70 gives
// -7.50. After each save, amount, reason and note are cleared while the direction stays.
TEST_F(Kassenbuchfenster, EingangUndAusgangBauenAufDemBestand) {
    kasseneintrag("01.01.2024", 50, 0, 50, "Bareinlage");
    oeffne(QDate::currentDate());

    trageEin("Privateinlage", "12.50", "Wechselgeld");
    std::vector<KassenbuchSatz> e = alleEintraege();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(ZahlVon(e[1].Zugang), 12.5);
    EXPECT_EQ(ZahlVon(e[1].Abgang), 0);
    EXPECT_EQ(ZahlVon(e[1].Saldo), 62.5);
    EXPECT_EQ(e[1].Buchungstext, "Privateinlage");
    EXPECT_EQ(e[1].Buchungstext_Zusatz, "Wechselgeld");
    EXPECT_EQ(e[1].Benutzer, "Berta");
    EXPECT_EQ(e[1].Zavevozsnummer, "");
    // Bookings carry today's date as dd.MM.yyyy. The 01.01.2024 seed lies in another month, so the
    // list shows only the new row.
    EXPECT_EQ(e[1].Belegdatum, QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(kind<QLabel>("Label6")->text(), "62,50");
    EXPECT_EQ(kind<QLineEdit>("txt_summe")->text(), "");
    EXPECT_EQ(kind<Kombinationsfeld>("Combo_Grund")->text(), "");
    EXPECT_EQ(kind<QLineEdit>("txt_Zusatzinfos")->text(), "");
    EXPECT_TRUE(kind<QPushButton>("btn_eingang")->font().bold()) << "the direction stays";
    EXPECT_EQ(liste()->zeilen(), 1) << "this month's entry";

    klicke("btn_ausgang");
    EXPECT_TRUE(kind<QPushButton>("btn_ausgang")->font().bold());
    EXPECT_FALSE(kind<QPushButton>("btn_eingang")->font().bold());
    EXPECT_EQ(kind<QLabel>("Label8")->text(), "Kassenausgang");
    EXPECT_EQ(kind<QLabel>("Label2")->text(), "Art des Ausganges:");
    EXPECT_EQ(kind<QPushButton>("btn_speichern")->text(), "Kassenausgang speichern");
    EXPECT_EQ(kind<Kombinationsfeld>("Combo_Grund")->itemText(0), "Barentnahmen");
    // Switching to outgoing changes the captions, the first reason offered and the amount box's
    // colour from green to red.
    EXPECT_EQ(kind<QLineEdit>("txt_summe")->palette().color(QPalette::Base), QColor(255, 0, 0));

    // The outgoing direction's bold captions fit their buttons and labels.
    EXPECT_EQ(AbgeschnitteneSteuerelemente(*Zavevoz_Kassenbuch::instanz()), QStringList());
    trageEin("Kassa > Bank", "70");
    e = alleEintraege();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(ZahlVon(e[2].Zugang), 0);
    EXPECT_EQ(ZahlVon(e[2].Abgang), 70);
    EXPECT_EQ(ZahlVon(e[2].Saldo), -7.5) << "a negative balance is allowed";
    EXPECT_EQ(kind<QLabel>("Label6")->text(), "-7,50");
    // BekannterKassenbestand agrees with the label, so a negative balance is kept as the known
    // balance too.
    EXPECT_EQ(BekannterKassenbestand(), -7.5);
}

// Each bad entry raises its own message and stores nothing. Reason, note and amount stay for
// correction, except that a dot in an amount read as a decimal is shown back as a comma ("0.125"
// becomes "0,125").
TEST_F(Kassenbuchfenster, FalscheEingabenSpeichernNichts) {
    oeffne(QDate(2024, 3, 15));
    struct Fall {
        const char* grund;
        const char* summe;
        const char* meldung;
        const char* danach;  // the amount box after the check
    };
    const Fall faelle[] = {
        {"", "5", "Wichtige Daten fehlen!", "5"},
        {"Bareinlage", "", "Wichtige Daten fehlen!", ""},
        {"Bareinlage", "abc", "Die Summe ist nicht numerisch!", "abc"},
        {"Bareinlage", "1,2,3", "Die Summe ist nicht numerisch!", "1,2,3"},
        {"Bareinlage", "12.5.0", "Die Summe ist nicht numerisch!", "12.5.0"},
        {"Bareinlage", "1e3", "Die Summe ist nicht numerisch!", "1e3"},
        {"Bareinlage", "0,005", "Die Summe darf höchstens zwei Nachkommastellen haben!", "0,005"},
        {"Bareinlage", "0.125", "Die Summe darf höchstens zwei Nachkommastellen haben!", "0,125"},
        {"Bareinlage", "12,555", "Die Summe darf höchstens zwei Nachkommastellen haben!", "12,555"},
        // The direction is the button's, never the sign's.
        {"Bareinlage", "-5", "Die Summe darf nicht negativ sein!", "-5"},
        {"Bareinlage", "-0.005", "Die Summe darf nicht negativ sein!", "-0,005"},
    };
    for (const Fall& f : faelle) {
        dlg().erwarteMeldung(Antwort::OK, QString::fromUtf8(f.meldung));
        trageEin(QString::fromUtf8(f.grund), QString::fromLatin1(f.summe), "Notiz");
        EXPECT_EQ(kind<QLineEdit>("txt_summe")->text(), QString::fromLatin1(f.danach));
        EXPECT_EQ(kind<Kombinationsfeld>("Combo_Grund")->text(), QString::fromUtf8(f.grund))
            << "kept for correction";
        EXPECT_EQ(kind<QLineEdit>("txt_Zusatzinfos")->text(), "Notiz");
    }
    // An outgoing typed as a negative amount is refused as well.
    klicke("btn_ausgang");
    dlg().erwarteMeldung(Antwort::OK, "Die Summe darf nicht negativ sein!");
    trageEin("Barentnahmen", "-5", "Notiz");
    EXPECT_EQ(kind<QLineEdit>("txt_summe")->text(), "-5");
    // Every message recorded in this test carries the title "unvollständig" and the critical
    // symbol. alleVerbraucht confirms that each expected message was actually shown.
    for (const auto& m : dlg().aufrufe(SkriptDialoge::Art::Meldung)) {
        EXPECT_EQ(m.titel, "unvollständig");
        EXPECT_EQ(m.symbol, dialoge::Symbol::Kritisch);
    }
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_TRUE(alleEintraege().empty());
}

// Fractions of a cent are refused in comma or dot form. The accepted bookings then sum exactly:
// 0.01 + 0.01 + 0.010 + 12.56 = 12.59, minus 1.50 outgoing gives 11.09.
TEST_F(Kassenbuchfenster, BetraegeSindCentsUndDerBestandIhreSumme) {
    oeffne(QDate::currentDate());
    // Fractions of a cent are refused: nothing is stored, the balance stays the sum of nothing.
    for (const char* summe : {"0,005", "0.005", "0,005", "12,555"}) {
        dlg().erwarteMeldung(Antwort::OK, "Die Summe darf höchstens zwei Nachkommastellen haben!");
        trageEin("Bareinlage", QString::fromLatin1(summe));
    }
    EXPECT_TRUE(alleEintraege().empty());
    EXPECT_EQ(kind<QLabel>("Label6")->text(), "0,00");

    for (const char* summe : {"0,01", "0,01", "0,010", "12,56"})
        trageEin("Bareinlage", QString::fromLatin1(summe));
    klicke("btn_ausgang");
    trageEin("Barentnahmen", "1,50");
    const std::vector<KassenbuchSatz> e = alleEintraege();
    ASSERT_EQ(e.size(), 5u);
    double summe = 0;
    // The running sum and each stored balance are compared at two decimals, so double rounding
    // below a cent does not count. Only a drift of a whole cent would fail the check.
    for (const KassenbuchSatz& s : e) {
        summe += ZahlVon(s.Zugang) - ZahlVon(s.Abgang);
        EXPECT_EQ(FormatZahl(ZahlVon(s.Saldo), u"0.00"), FormatZahl(summe, u"0.00"));
    }
    EXPECT_EQ(ZahlVon(e.back().Saldo), 11.09);
    EXPECT_EQ(kind<QLabel>("Label6")->text(), "11,09");
    EXPECT_EQ(liste()->text(4, "Saldo"), "11,09");
}

// Opens on 01.03.2024 in the month view with no March rows. Command3 steps back and Command4 steps
// forward in the current view; Option1 to Option3 pick the day, month and year view. Command2
// resets to the day view on today's date.
TEST_F(Kassenbuchfenster, BlaetternUndReset) {
    kasseneintrag("10.02.2024", 10, 0, 10, "Februar");
    kasseneintrag("10.12.2023", 5, 0, 15, "Dezember");
    oeffne(QDate(2024, 3, 1));
    EXPECT_EQ(liste()->zeilen(), 0);

    klicke("Command3");
    EXPECT_EQ(kind<Datumsfeld>("DTPicker1")->date(), QDate(2024, 2, 1));
    EXPECT_EQ(zeitraum(), "Februar 2024");
    ASSERT_EQ(liste()->zeilen(), 1);
    EXPECT_EQ(liste()->text(0, "Buchungstext"), "Februar");

    klicke("Command3");
    klicke("Command3");
    EXPECT_EQ(zeitraum(), "Dezember 2023");
    EXPECT_EQ(liste()->zeilen(), 1);
    klicke("Command4");
    EXPECT_EQ(zeitraum(), "Jänner 2024");

    // The year view from January 2024 shows the February row. One year back gives 2023, and the
    // day view then shows 01.01.2023 because paging kept day 1 throughout.
    klicke("Option3");
    EXPECT_EQ(zeitraum(), "2024");
    EXPECT_EQ(liste()->zeilen(), 1);
    klicke("Command3");
    EXPECT_EQ(zeitraum(), "2023");

    klicke("Option1");
    EXPECT_EQ(zeitraum(), "01. Jänner 2023");
    klicke("Command3");
    EXPECT_EQ(zeitraum(), "31. Dezember 2022");

    // A date picked alone refreshes nothing; the next refresh follows it.
    tastatur::waehleImKalender(kind<Datumsfeld>("DTPicker1"), QDate(2024, 2, 10));
    EXPECT_EQ(zeitraum(), "31. Dezember 2022");
    klicke("Option1");
    EXPECT_EQ(zeitraum(), "10. Februar 2024");
    EXPECT_EQ(liste()->zeilen(), 1);

    klicke("Command2");
    EXPECT_TRUE(kind<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(kind<Datumsfeld>("DTPicker1")->date(), QDate(2024, 3, 1));
    EXPECT_EQ(zeitraum(), "01. März 2024");
}

// Each refused step names the field "Datum" and the date it would have produced. The view and the
// picker stay on the last valid period.
TEST_F(Kassenbuchfenster, BlaetternBisZurDatumsgrenze) {
    // The last year, month and day a date box takes: a step beyond 31.12.9999 (or before 01.01.1900) is
    // refused naming the box, the view stays.
    oeffne(QDate(9999, 12, 31));
    const QString bis = QStringLiteral("Das Feld nimmt Daten vom 01.01.1900 bis 31.12.9999.");
    klicke("Option1");
    EXPECT_EQ(zeitraum(), "31. Dezember 9999");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Datum“ ergäbe sich der 01.01.10000. ") + bis);
    klicke("Command4");
    EXPECT_EQ(zeitraum(), "31. Dezember 9999");
    klicke("Option3");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Datum“ ergäbe sich der 31.12.10000. ") + bis);
    klicke("Command4");
    EXPECT_EQ(zeitraum(), "9999");
    EXPECT_EQ(kind<Datumsfeld>("DTPicker1")->date(), QDate(9999, 12, 31));
    // Setting the picker to 31.01.1900 and stepping back one month would give 31.12.1899, one day
    // before the field's lowest date.
    kind<Datumsfeld>("DTPicker1")->setDate(QDate(1900, 1, 31));
    klicke("Option2");
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Im Feld „Datum“ ergäbe sich der 31.12.1899. ") + bis);
    klicke("Command3");
    EXPECT_EQ(zeitraum(), "Jänner 1900");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

// Replaces ListeDrucken with a recorder for the test's scope, so printing collects the table,
// title, signed flag and extra line instead of printing.
TEST_F(Kassenbuchfenster, DruckDerAnsicht) {
    kasseneintrag("05.03.2024", 10, 0, 10, "Bareinlage");
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "EFSTA_Firmierung", "Muster GmbH\r\n1010 Wien");
    // The stored company text and the one held in zustand() differ, so the printed line shows
    // which one the print reads.
    zustand().EFSTAFirmierung = "alt";
    struct Druck {
        Listentabelle tabelle;
        QString titel;
        bool signiert = true;
        QString zusatz;
    };
    std::vector<Druck> drucke;
    OeffnerErsatz<Oeffner<bool(const Listentabelle&, const QString&, bool, const QString&)>> ersatz(
        ListeDrucken(),
        [&](const Listentabelle& t, const QString& titel, bool signiert, const QString& zusatz) {
            drucke.push_back({t, titel, signiert, zusatz});
            return true;
        });
    oeffne(QDate(2024, 3, 15));
    klicke("Option3");
    klicke("Command13");
    ASSERT_EQ(drucke.size(), 1u);
    EXPECT_EQ(drucke[0].titel, "Kassenbuch Jahresansicht für 2024");
    // The view print goes out unsigned, with the company text joined to one line.
    EXPECT_FALSE(drucke[0].signiert);
    EXPECT_EQ(drucke[0].zusatz, "Muster GmbH, 1010 Wien");
    EXPECT_EQ(zustand().EFSTAFirmierung, "Muster GmbH\r\n1010 Wien") << "read again before printing";
    ASSERT_EQ(drucke[0].tabelle.spalten.size(), 9u);
    // The hidden Id column is passed on with width 0, keeping all nine columns and their indexes;
    // column 3 is the booking text.
    EXPECT_EQ(drucke[0].tabelle.spalten[0].breite, 0) << "the hidden Id";
    ASSERT_EQ(drucke[0].tabelle.zeilen.size(), 1u);
    EXPECT_EQ(drucke[0].tabelle.zeilen[0][3], "Bareinlage");

    klicke("Option2");
    klicke("Command13");
    EXPECT_EQ(drucke.back().titel, "Kassenbuch Monatsansicht für März 2024");
}

// InstalliereKassenFenster installs the openers. Each Fensterbediener callback must run during the
// open call, since gezeigt is checked after it; the callback clicks close so the modal open
// returns.
TEST_F(Kassenbuchfenster, OeffnerZeigenDieFensterModal) {
    InstalliereKassenFenster();
    EXPECT_TRUE(OeffneGeldlade().installiert());
    bool gezeigt = false;
    {
        Fensterbediener bediener(Zavevoz_Kassenbuch::instanz(), [&](int) {
            gezeigt = true;
            EXPECT_TRUE(Zavevoz_Kassenbuch::instanz()->isModal());
            // The window opens modal with focus on the reason box.
            EXPECT_EQ(Zavevoz_Kassenbuch::instanz()->focusWidget(), kind<Kombinationsfeld>("Combo_Grund"));
            klicke("cmd_schliessen");
        });
        OeffneKassenbuch()();
    }
    EXPECT_TRUE(gezeigt);

    gezeigt = false;
    {
        Fensterbediener bediener(Zavevoz_KassenbuchKonfigurieren::instanz(), [&](int) {
            gezeigt = true;
            Zavevoz_KassenbuchKonfigurieren::instanz()->findChild<QPushButton*>("cmd_schliessen")->click();
        });
        OeffneKassenbuchKonfiguration()();
    }
    EXPECT_TRUE(gezeigt);
    // The three openers are set back to empty so later tests cannot reach these windows through
    // them.
    OeffneKassenbuch().installiere({});
    OeffneKassenbuchKonfiguration().installiere({});
    OeffneGeldlade().installiere({});
}

// ---------------------------------------------------------------- configuration

namespace {

// Fixture for the configuration window, reading and writing settings in the AbschnittDeduziz
// section directly.
class Kassenbuchkonfiguration : public ZavevozTest {
  protected:
    void TearDown() override {
        Zavevoz_KassenbuchKonfigurieren::entlade();
        ZavevozTest::TearDown();
    }
    static void setze(const QString& schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    }
    static QString lies(const QString& schluessel) {
        // A missing key reads as "fehlt", which sets an absent setting apart from an empty one.
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("fehlt"));
    }
    static Zavevoz_KassenbuchKonfigurieren* oeffne() {
        auto* f = Zavevoz_KassenbuchKonfigurieren::instanz();
        f->Form_Load();
        f->show();
        return f;
    }
    template <class T>
    static T* kind(const char* name) {
        T* w = Zavevoz_KassenbuchKonfigurieren::instanz()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QCheckBox* schalter() { return kind<QCheckBox>("check_kassenbuchaktivieren"); }
    // The notice that a nonzero balance keeps the function from being switched off. Tests with the
    // function on expect it once for each opening.
    void erwarteHinweis() {
        dlg().erwarteMeldung(Antwort::OK,
                             QStringLiteral("Solange ein Saldo ungleich Null im Kassenbuch existiert, "
                                            "lässt sich diese Funktion nicht mehr deaktivieren!"));
    }
};

}  // namespace

// With the function off, even a balance of 120 leaves the switch free, keeps both frames disabled
// and shows no message.
TEST_F(Kassenbuchkonfiguration, AusgeschaltetBleibtFrei) {
    kasseneintrag("01.03.2024", 120, 0, 120, "Bareinlage");
    oeffne();
    EXPECT_FALSE(schalter()->isChecked());
    EXPECT_TRUE(schalter()->isEnabled());
    EXPECT_FALSE(kind<QGroupBox>("Frame1")->isEnabled());
    EXPECT_FALSE(kind<QGroupBox>("Frame2")->isEnabled());
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(Kassenbuchkonfiguration, EingeschaltetGesperrtSolangeEinSaldoBleibt) {
    struct Fall {
        double saldo;
        bool gesperrt;
    };
    for (const Fall& f : {Fall{120, true}, Fall{0.5, true}, Fall{-0.5, true}, Fall{0, false}}) {
        QFile::remove(datei("Zavevoz_Kassenbuch.mdb"));
        kasseneintrag("01.03.2024", 0, 0, f.saldo, "x");
        setze("KassenbuchAktiv", "1");
        erwarteHinweis();
        oeffne();
        const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung);
        ASSERT_FALSE(meldungen.empty());
        EXPECT_EQ(meldungen.back().titel, "Wichtiger Hinweis");
        EXPECT_EQ(meldungen.back().symbol, dialoge::Symbol::Information);
        EXPECT_TRUE(meldungen.back().text.startsWith("Zur Information:\n\n"));
        EXPECT_TRUE(schalter()->isChecked());
        EXPECT_EQ(schalter()->isEnabled(), !f.gesperrt) << f.saldo;
        EXPECT_TRUE(kind<QGroupBox>("Frame1")->isEnabled());
        EXPECT_TRUE(kind<QGroupBox>("Frame2")->isEnabled());
        EXPECT_EQ(lies("KassenbuchAktiv"), "1");
        // Unloading between cases makes the next oeffne build a new window that reads the new
        // file.
        Zavevoz_KassenbuchKonfigurieren::entlade();
    }
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), 4u) << "the notice once per opening";
}

// A newest balance another program left without a number (NULL, a word) is no balance of 0: the switch stays
// locked, as for any balance it cannot tell is 0.
TEST_F(Kassenbuchkonfiguration, GesperrtSolangeDerSaldoKeineZahlIst) {
    // Each string is an SQL literal spliced into the INSERT: NULL, a word, an empty string and the
    // text '0,00'. Only the last frees the switch, so a zero written with a comma counts as zero.
    for (const char* saldo : {"NULL", "'viel'", "''", "'0,00'"}) {
        QFile::remove(datei("Zavevoz_Kassenbuch.mdb"));
        kasseneintrag("01.03.2024", 120, 0, 120, "Bareinlage");
        const Schalenergebnis e = FuehreSqlcipherAus(
            datei("Zavevoz_Kassenbuch.mdb"), Datenbankschluessel(Dateien::Kassenbuch),
            QStringLiteral("INSERT INTO Kassenbuch (Belegdatum, Zugang, Abgang, Saldo, Buchungstext) "
                           "VALUES ('02.03.2024', 0, 0, %1, 'fremd');")
                .arg(QString::fromLatin1(saldo)));
        ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
        setze("KassenbuchAktiv", "1");
        erwarteHinweis();
        oeffne();
        EXPECT_TRUE(schalter()->isChecked());
        EXPECT_EQ(schalter()->isEnabled(), QByteArray(saldo) == "'0,00'") << saldo;
        Zavevoz_KassenbuchKonfigurieren::entlade();
    }
}

// Each click writes the setting at once. Turning on shows the notice and enables the frames;
// turning off writes "0" and disables both frames.
TEST_F(Kassenbuchkonfiguration, SchalterSchreibtBeimKlick) {
    oeffne();
    erwarteHinweis();
    schalter()->click();
    EXPECT_EQ(lies("KassenbuchAktiv"), "1");
    EXPECT_TRUE(kind<QGroupBox>("Frame1")->isEnabled());
    schalter()->click();
    EXPECT_EQ(lies("KassenbuchAktiv"), "0");
    EXPECT_FALSE(kind<QGroupBox>("Frame1")->isEnabled());
    EXPECT_FALSE(kind<QGroupBox>("Frame2")->isEnabled());
}

// Another workstation (a process of its own on the data folder) books into the cash book: "KASSENBUCH_ZUGANG"
// in, "KASSENBUCH_ABGANG" out.
TEST_F(Kassenbuchkonfiguration, DISABLED_BuchtAnderswo) {
    if (!IstArbeitsplatz()) GTEST_SKIP() << "only as a workstation of a test of this file";
    UebernimmArbeitsplatz();
    AmStart();
    NeueKassenbuchBuchung(QString(), qEnvironmentVariableIntValue("KASSENBUCH_ZUGANG"),
                          qEnvironmentVariableIntValue("KASSENBUCH_ABGANG"), QStringLiteral("Einlage"),
                          QString(), QStringLiteral("Berta"));
}

// The window opened on a balance of 0 offers the switch; another workstation books 120,00 meanwhile:
// unticking is decided on the balance as stored now, refused and told, the switch stays on. Booked back to 0
// elsewhere, the untick writes "0".
TEST_F(Kassenbuchkonfiguration, AbschaltenEntscheidetAufDemSaldoVonJetzt) {
    const auto bucheAnderswo = [this](const char* zugang, const char* abgang) {
        Arbeitsplaetze ap(datenordner());
        ap.starte(QStringLiteral("Kassenbuchkonfiguration.DISABLED_BuchtAnderswo"),
                  {{QStringLiteral("KASSENBUCH_ZUGANG"), QString::fromLatin1(zugang)},
                   {QStringLiteral("KASSENBUCH_ABGANG"), QString::fromLatin1(abgang)}});
        // ende(0) is the first started workstation; its output is printed if it did not exit with
        // code 0.
        ASSERT_TRUE(ap.los());
        EXPECT_EQ(ap.ende(0).code, 0) << ap.ende(0).ausgabe.toStdString();
    };
    setze("KassenbuchAktiv", "1");
    erwarteHinweis();
    oeffne();
    ASSERT_TRUE(schalter()->isEnabled()) << "a balance of 0 lets the switch go off";
    bucheAnderswo("120", "0");
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Das Kassenbuch kann nicht deaktiviert werden: sein Saldo "
                                        "ist jetzt 120,00."));
    schalter()->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(lies("KassenbuchAktiv"), "1");
    EXPECT_TRUE(schalter()->isChecked());
    EXPECT_FALSE(schalter()->isEnabled());
    EXPECT_TRUE(kind<QGroupBox>("Frame1")->isEnabled());

    // Reopened on 120, the switch is locked at opening and stays locked after the book returns to
    // 0 elsewhere. Only a new opening frees it, and that untick writes "0".
    Zavevoz_KassenbuchKonfigurieren::entlade();
    erwarteHinweis();
    oeffne();
    bucheAnderswo("0", "120");
    EXPECT_FALSE(schalter()->isEnabled()) << "decided at the opening on 120,00";
    Zavevoz_KassenbuchKonfigurieren::entlade();
    erwarteHinweis();
    oeffne();
    ASSERT_TRUE(schalter()->isEnabled());
    schalter()->click();
    EXPECT_EQ(lies("KassenbuchAktiv"), "0");
    EXPECT_FALSE(kind<QGroupBox>("Frame1")->isEnabled());
}

// With the receipt duty on, Option2 is checked and a click on Option1 does not take. After the
// duty is set to "0", a click on Option2 leaves Option1 checked, so the duty is read again at each
// click and decides the choice.
TEST_F(Kassenbuchkonfiguration, BelegregelFolgtDerBelegerteilungspflicht) {
    setze("KassenbuchAktiv", "1");
    setze("Belegerteilungspflicht", "1");
    setze("EFSTA_Firmierung", "Muster Handels GmbH\r\nHauptstraße 12\r\n1010 Wien\r\nUID ATU12345678");
    erwarteHinweis();
    oeffne();
    // Lets pending layout run so the sizes measured below are final.
    QCoreApplication::processEvents();
    // Every caption shows whole; the two long rules wrap within their buttons; the four company lines show
    // without scrolling.
    EXPECT_EQ(
        AbgeschnitteneSteuerelemente(*Zavevoz_KassenbuchKonfigurieren::instanz(), {"Option1", "Option2"}),
        QStringList());
    // The wrapped text must fit the width left after the indicator and its spacing, and the height
    // of the button. Each button must also lie wholly within its parent.
    for (const char* name : {"Option1", "Option2"}) {
        auto* o = kind<QRadioButton>(name);
        QStyleOptionButton opt;
        opt.initFrom(o);
        const int vorText = o->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt, o) +
                            o->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt, o);
        const QRect umbrochen = QFontMetrics(o->font()).boundingRect(
            QRect(0, 0, o->width() - vorText, 10000), Qt::AlignLeft | Qt::TextWordWrap, o->text());
        EXPECT_LE(umbrochen.height(), o->height()) << name;
        EXPECT_LE(umbrochen.width(), o->width() - vorText) << name;
        EXPECT_TRUE(o->parentWidget()->rect().contains(o->geometry())) << name;
    }
    auto* firmierung = kind<QPlainTextEdit>("txt_firmierung");
    EXPECT_EQ(firmierung->blockCount(), 4);
    EXPECT_EQ(firmierung->verticalScrollBar()->maximum(), 0) << "all lines in view";
    EXPECT_TRUE(kind<QRadioButton>("Option2")->isChecked());
    kind<QRadioButton>("Option1")->click();
    EXPECT_TRUE(kind<QRadioButton>("Option2")->isChecked());
    EXPECT_FALSE(kind<QRadioButton>("Option1")->isChecked());

    setze("Belegerteilungspflicht", "0");
    kind<QRadioButton>("Option2")->click();
    EXPECT_TRUE(kind<QRadioButton>("Option1")->isChecked()) << "read again at each click";
    EXPECT_EQ(lies("Belegerteilungspflicht"), "0");
}

// The editor shows the stored CRLF lines as LF lines and stores them back as CRLF. Closing the
// window with changed text asks, and "Nein" keeps both the setting and zustand() as they were.
TEST_F(Kassenbuchkonfiguration, FirmierungNurMitSchliessen) {
    setze("EFSTA_Firmierung", "Alt GmbH\r\nWien");
    oeffne();
    auto* text = kind<QPlainTextEdit>("txt_firmierung");
    EXPECT_EQ(text->toPlainText(), "Alt GmbH\nWien");
    EXPECT_EQ(zustand().EFSTAFirmierung, "Alt GmbH\r\nWien");
    text->setPlainText("Neu GmbH\nGraz");
    // The close box with the text changed asks; "Nein" drops the text.
    dlg().erwarteMeldung(Antwort::Nein, "noch nicht gespeichert");
    Zavevoz_KassenbuchKonfigurieren::instanz()->close();
    EXPECT_FALSE(Zavevoz_KassenbuchKonfigurieren::instanz()->isVisible());
    EXPECT_EQ(lies("EFSTA_Firmierung"), "Alt GmbH\r\nWien");
    EXPECT_EQ(zustand().EFSTAFirmierung, "Alt GmbH\r\nWien");

    oeffne();
    kind<QPlainTextEdit>("txt_firmierung")->setPlainText("Neu GmbH\nGraz");
    kind<QPushButton>("cmd_schliessen")->click();
    EXPECT_EQ(lies("EFSTA_Firmierung"), "Neu GmbH\r\nGraz");
    // Saving updates zustand() as well as the setting, so a receipt drawn in the same run already
    // prints the new company text.
    EXPECT_EQ(zustand().EFSTAFirmierung, "Neu GmbH\r\nGraz") << "in force at once, not from the next start";
    EXPECT_FALSE(Zavevoz_KassenbuchKonfigurieren::instanz()->isVisible());
    // The next cash receipt of the run prints it.
    druck::Dokument beleg;
    Barbelegdaten d;
    d.datum = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
    d.barbelegnummer = 1;
    d.betrag = 10;
    ZeichneBarbeleg(beleg, d);
    const QString gedruckt = beleg.Seiten().texte(0).join(u' ');
    EXPECT_TRUE(gedruckt.contains("Neu GmbH")) << gedruckt.toStdString();
    EXPECT_FALSE(gedruckt.contains("Alt GmbH")) << gedruckt.toStdString();
}

// "Schließen" with the company text as the window showed it keeps the text another workstation stored while
// the window was open (from this window of its own or the fiscal configuration).
TEST_F(Kassenbuchkonfiguration, SchliessenLaesstDieFirmierungVonAnderswo) {
    setze("EFSTA_Firmierung", "Alt GmbH\r\nWien");
    oeffne();
    setze("EFSTA_Firmierung", "Neu GmbH\r\nGraz");
    kind<QPushButton>("cmd_schliessen")->click();
    EXPECT_FALSE(Zavevoz_KassenbuchKonfigurieren::instanz()->isVisible());
    EXPECT_EQ(lies("EFSTA_Firmierung"), "Neu GmbH\r\nGraz");
    // A text typed here is stored over it.
    oeffne();
    setze("EFSTA_Firmierung", "Anders GmbH");
    kind<QPlainTextEdit>("txt_firmierung")->setPlainText("Meine GmbH\nLinz");
    kind<QPushButton>("cmd_schliessen")->click();
    EXPECT_EQ(lies("EFSTA_Firmierung"), "Meine GmbH\r\nLinz");
}

// For each typed input, the expected message follows from its parsed value. No value means not
// numeric; a value off whole cents by more than 1e-9 after times 100 means too many decimals; a
// negative value means negative. Only accepted values are collected, and the shell's two-decimal
// read-back in Belegnummer order must equal them.
TEST_F(Kassenbuchfenster, SummeLiestJedenTextWieJedesZahlenfeld) {
    // The amount box reads as every box of a typed amount (tests/support/zahleneingaben.h); it stores whole
    // cents only. The stored rows are read back with the stock SQLCipher shell.
    oeffne(QDate(2024, 3, 15));
    QStringList erwartet;
    for (const Zahleneingabe& e : Zahleneingaben()) {
        SCOPED_TRACE(e.text);
        const bool cent = e.zahl && std::abs(*e.zahl * 100 - std::round(*e.zahl * 100)) < 1e-9;
        if (!e.zahl)
            dlg().erwarteMeldung(Antwort::OK, "Die Summe ist nicht numerisch!");
        else if (!cent)
            dlg().erwarteMeldung(Antwort::OK, "Die Summe darf höchstens zwei Nachkommastellen haben!");
        else if (*e.zahl < 0)
            dlg().erwarteMeldung(Antwort::OK, "Die Summe darf nicht negativ sein!");
        trageEin("Bareinlage", QString::fromUtf8(e.text));
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        if (cent && *e.zahl >= 0) erwartet << QString::number(*e.zahl, 'f', 2);
    }
    const Schalenergebnis r =
        FuehreSqlcipherAus(Datenbankpfad(Dateien::Kassenbuch), Datenbankschluessel(Dateien::Kassenbuch),
                           "SELECT printf('%.2f', Zugang) FROM Kassenbuch ORDER BY Belegnummer;");
    ASSERT_TRUE(r.ok()) << r.fehler.toStdString();
    EXPECT_EQ(r.ausgabe.trimmed().split(u'\n'), erwartet);
}

// The newest entry's balance being NULL or a word leaves the displayed balance empty rather than
// 0. The label and the refusal name entry 2, and the row count staying 2 shows the refused booking
// wrote nothing.
TEST_F(Kassenbuchfenster, SaldoOhneWertOderWortWirdGenanntUndNichtFortgeschrieben) {
    // After 100, another program's newest entry without a balance (NULL): the window names it instead of a
    // balance; a booking of 10 is refused naming the entry and writes nothing; the typed values stay. Then a
    // word in its place: the list shows the word, never 0,00.
    kasseneintrag("01.03.2024", 100, 0, 100, "Bareinlage");
    // Runs SQL against the cash-book file with the stock shell and returns its trimmed output; a
    // failed run is reported but its output is still returned.
    const auto schale = [&](const char* sql) {
        const Schalenergebnis e = FuehreSqlcipherAus(datei("Zavevoz_Kassenbuch.mdb"),
                                                     Datenbankschluessel(Dateien::Kassenbuch), sql);
        EXPECT_TRUE(e.ok()) << e.fehler.toStdString();
        return e.ausgabe.trimmed();
    };
    schale(
        "INSERT INTO Kassenbuch (Belegdatum, Zugang, Abgang, Saldo, Buchungstext) "
        "VALUES ('02.03.2024', 5, 0, NULL, 'fremd');");
    EXPECT_EQ(oeffne(QDate(2024, 3, 15))->angezeigterBestand(), std::nullopt) << "never taken for 0";
    EXPECT_EQ(kind<QLabel>("Label6")->text(), "kein Saldo in Buchung 2");
    dlg().erwarteMeldung(
        Antwort::OK,
        QStringLiteral("In „Saldo“ der letzten Buchung (Nr. 2) des Kassenbuchs steht kein Wert"));
    trageEin("Bareinlage", "10", "Notiz");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(kind<QLineEdit>("txt_summe")->text(), "10") << "kept for another try";
    EXPECT_EQ(schale("SELECT count(*) FROM Kassenbuch;"), "2");

    // With a word as balance the list shows that word in the Saldo cell, while the other cells of
    // the row still format as numbers.
    schale("UPDATE Kassenbuch SET Saldo = 'viel' WHERE Belegnummer = 2;");
    EXPECT_EQ(oeffne(QDate(2024, 3, 15))->angezeigterBestand(), std::nullopt);
    EXPECT_EQ(kind<QLabel>("Label6")->text(), "„viel“ in Buchung 2 ist keine Zahl");
    ASSERT_EQ(liste()->zeilen(), 2);
    EXPECT_EQ(liste()->text(1, "Saldo"), "viel");
    EXPECT_EQ(liste()->text(1, "Zugang"), "5,00");
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Der Wert „viel“ in „Saldo“ der letzten Buchung (Nr. 2)"));
    trageEin("Bareinlage", "10", "Notiz");
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(schale("SELECT count(*) FROM Kassenbuch;"), "2");
}
