// A box stores what it shows, on plain controls with keys sent where a keyboard sends them (the focused
// control): a value follows the control's own edit signal, however fast the keys overlap, and a key that
// types nothing changes nothing; the combo box's typed text reaches its window; typed dates go through the
// one date reader and the date box refuses an impossible one naming the box; a number box refuses what is
// outside its range naming the box and what it takes.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/datumseingabe.h"
#include "core/datumsfeld.h"
#include "core/eingaberegel.h"
#include "core/steuerelemente.h"
#include "core/zahlenfeld.h"
#include "support/fixture.h"
#include "support/tastatur.h"

namespace {

// A window with the box under test between two line edits, shown and active, the box focused.
class Eingaberegel : public ZavevozTest {
  protected:
    template <class T>
    T* baue(const QString& beschriftung = QStringLiteral("Feld")) {
        fenster_ = std::make_unique<QWidget>();
        fenster_->setWindowTitle(QStringLiteral("Probe"));
        auto* l = new QVBoxLayout(fenster_.get());
        vorher_ = new QLineEdit(fenster_.get());
        auto* label = new QLabel(beschriftung, fenster_.get());
        auto* box = new T(fenster_.get());
        label->setBuddy(box);
        danach_ = new QLineEdit(fenster_.get());
        l->addWidget(vorher_);
        l->addWidget(label);
        l->addWidget(box);
        l->addWidget(danach_);
        fenster_->show();
        tastatur::fokussiere(box);
        return box;
    }
    QLineEdit* danach() const { return danach_; }

  private:
    std::unique_ptr<QWidget> fenster_;
    QLineEdit* vorher_ = nullptr;
    QLineEdit* danach_ = nullptr;
};

}  // namespace

TEST(Datumsleser, JedeSchreibweiseEinesTages) {
    const QDate neujahr(2027, 1, 1);
    for (const char* t : {"1.1.27", "01.01.27", "1.1.2027", "01.01.2027", "2027-01-01", " 1.1.27 ", "1.1."})
        EXPECT_EQ(DeutschesDatum(QString::fromLatin1(t), 2027), neujahr) << t;
    EXPECT_EQ(DeutschesDatum(u"31.12.99", 2027), QDate(2099, 12, 31)) << "two-digit years are 2000-2099";
    EXPECT_EQ(DeutschesDatum(u"29.2.28", 2027), QDate(2028, 2, 29));
    for (const char* t : {"31.2.", "29.2.27", "31.4.2027", "0.1.27", "1.13.27", "1.1.2", "1.1.202", "1.1", "",
                          "abc", "1.1.27x", "2027-02-30", "1-1-2027", "01012027"})
        EXPECT_FALSE(DeutschesDatum(QString::fromLatin1(t), 2027)) << t;
    EXPECT_EQ(KeinGueltigesDatum(QStringLiteral("Datum"), QStringLiteral("31.2.")),
              "Im Feld „Datum“ steht kein gültiges Datum: „31.2.“. Ein Datum wird als Tag.Monat.Jahr "
              "eingegeben, zum Beispiel 01.01.2027.");
}

TEST(Zahlbereich, JederTextDesBereichs) {
    const Zahlbereich prozent = Prozentbereich();
    const Zahlbereich cent = Betragsbereich(0.01);
    struct Fall {
        const char* text;
        std::optional<double> prozent, cent;
    };
    const Fall faelle[] = {
        {"+5", 5, 5},
        {"--1", {}, {}},
        {" 12 ", 12, 12},
        {",5", 0.5, 0.5},
        {"5,", 5, 5},
        {"0,004", 0.004, {}},
        {"0", 0, {}},
        {"-0,5", {}, {}},
        {"150", {}, 150},
        {"1.000", {}, 1000},
        {"99999999", {}, 99999999},
        {"100", 100, 100},
        {"12,345", 12.345, {}},
        {"1e3", {}, {}},
        {"", {}, {}},
        {"- 1", {}, {}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ZahlImBereich(QString::fromLatin1(f.text), prozent), f.prozent) << f.text;
        EXPECT_EQ(ZahlImBereich(QString::fromLatin1(f.text), cent), f.cent) << f.text;
    }
    EXPECT_EQ(Bereichsmeldung(QStringLiteral("Rabatt"), QStringLiteral("150"), prozent),
              "Im Feld „Rabatt“ steht „150“. Das Feld nimmt Prozent von 0 bis 100.");
    EXPECT_EQ(Bereichsmeldung(QStringLiteral("Betrag"), QStringLiteral("0,004"), cent),
              "Im Feld „Betrag“ steht „0,004“. Das Feld nimmt Beträge von 0,01 bis 999.999.999,99 mit "
              "höchstens 2 Nachkommastellen.");
    EXPECT_EQ(Bereichsmeldung(QStringLiteral("Menge"), QStringLiteral("x"), Ganzzahlbereich(1, 32767)),
              "Im Feld „Menge“ steht keine gültige Zahl: „x“. Das Feld nimmt ganze Zahlen von 1 bis 32.767.");
}

TEST_F(Eingaberegel, ZeilenfeldZaehltJedeTasteUndKeineOhneEingabe) {
    auto* box = baue<QLineEdit>();
    QStringList gemeldet;
    BeiEingabe(box, [&] { gemeldet << box->text(); });
    // Fast typing: each key pressed before the last is released, Tab pressed while the last is still down.
    tastatur::tippe(QStringLiteral("Werkzeuge"), true);
    EXPECT_EQ(box->text(), "Werkzeuge");
    ASSERT_FALSE(gemeldet.isEmpty());
    EXPECT_EQ(gemeldet.back(), "Werkzeuge") << "the last key counts";
    EXPECT_EQ(gemeldet.size(), 9);
    EXPECT_EQ(tastatur::fokus(), danach());

    // Keys that type nothing: Tab, Shift+Tab, arrows, Enter, Escape, modifiers alone.
    gemeldet.clear();
    tastatur::fokussiere(box);
    for (int t : {int(Qt::Key_Left), int(Qt::Key_End), int(Qt::Key_Return), int(Qt::Key_Escape),
                  int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_F5)})
        tastatur::taste(t);
    tastatur::taste(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    tastatur::fokussiere(box);
    tastatur::taste(Qt::Key_Tab);
    EXPECT_TRUE(gemeldet.isEmpty()) << gemeldet.join(u'|').toStdString();
    EXPECT_EQ(box->text(), "Werkzeuge");
    // A program's write is no edit.
    box->setText(QStringLiteral("anders"));
    EXPECT_TRUE(gemeldet.isEmpty());
}

TEST_F(Eingaberegel, GenannteTastenWirkenBeimDruckImFeld) {
    auto* box = baue<QLineEdit>();
    QList<int> tasten;
    BeiTaste(box, eingaberegel::EnterEscape, [&](int t) { tasten << t; });
    // The release of an Enter pressed elsewhere (in the message box it closed) does nothing.
    tastatur::lasseLos(Qt::Key_Return);
    tastatur::taste(Qt::Key_A, QStringLiteral("a"));
    tastatur::taste(Qt::Key_Return);
    QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, {}, true);
    QApplication::sendEvent(box, &wiederholt);
    tastatur::taste(Qt::Key_Escape);
    EXPECT_EQ(tasten, (QList<int>{Qt::Key_Return, Qt::Key_Escape}));
}

TEST_F(Eingaberegel, KombinationsfeldBekommtGetipptenTextUndEnterVonDerTastatur) {
    auto* box = baue<Kombinationsfeld>();
    box->addItems({QStringLiteral("0,00"), QStringLiteral("10,00"), QStringLiteral("20,00")});
    box->setzeText(QStringLiteral("20,00"));
    // The keyboard sends the keys to the box (the focused control), not to its text field.
    ASSERT_EQ(tastatur::fokus(), box);
    QStringList bearbeitet;
    QObject::connect(box, &Kombinationsfeld::bearbeitet, [&] { bearbeitet << box->text(); });
    int enter = 0;
    BeiTaste(box, eingaberegel::Enter, [&](int) { ++enter; });
    tastatur::allesWaehlen();
    tastatur::tippe(QStringLiteral("13"));
    EXPECT_EQ(box->text(), "13");
    EXPECT_EQ(bearbeitet, (QStringList{"1", "13"}));
    tastatur::taste(Qt::Key_Return);
    EXPECT_EQ(enter, 1);
    tastatur::taste(Qt::Key_Tab);
    EXPECT_EQ(box->text(), "13");
    EXPECT_EQ(bearbeitet.size(), 2) << "Enter and Tab type nothing";

    // A box that takes no typing: letters and arrows change nothing; F4 opens its list.
    box->setzeNurAuswahl(true);
    box->setzeText(QStringLiteral("10,00"));
    tastatur::fokussiere(box);
    for (int t : {int(Qt::Key_X), int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_Backspace)})
        tastatur::taste(t, t == Qt::Key_X ? QStringLiteral("x") : QString());
    EXPECT_EQ(box->text(), "10,00");
    EXPECT_EQ(bearbeitet.size(), 2);
    tastatur::taste(Qt::Key_F4);
    EXPECT_TRUE(box->view()->isVisible());
    box->hidePopup();
}

TEST_F(Eingaberegel, DatumsfeldLiestJedeSchreibweiseUndZeigtWasEsSpeichert) {
    auto* box = baue<Datumsfeld>(QStringLiteral("Datum"));
    QList<QDate> bearbeitet;
    QObject::connect(box, &Datumsfeld::datumBearbeitet, [&](const QDate& d) { bearbeitet << d; });
    const QStringList formen = {"01.01.2027", "1.1.27", "01.01.27", "1.1.2027", "2027-01-01", "1.1.2027"};
    for (const QString& form : formen) {
        SCOPED_TRACE(form.toStdString());
        box->setDateTime(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        bearbeitet.clear();
        tastatur::fokussiere(box);
        // The day clicked (the cursor in its part), the whole date typed over it, then Tab.
        box->setCursorPosition(1);
        tastatur::allesWaehlen();
        tastatur::tippe(form, true);
        EXPECT_EQ(box->date(), QDate(2027, 1, 1));
        EXPECT_EQ(box->text(), "01.01.2027") << "the box shows what it will store";
        EXPECT_EQ(box->dateTime().time(), QTime(10, 30)) << "a record's time of day stays";
        EXPECT_EQ(bearbeitet, QList<QDate>{QDate(2027, 1, 1)});
    }
    // While typing the box already reads what it shows.
    tastatur::fokussiere(box);
    tastatur::allesWaehlen();
    tastatur::tippe(QStringLiteral("3.2.27"));
    EXPECT_EQ(box->date(), QDate(2027, 2, 3));
    tastatur::taste(Qt::Key_Return);
    EXPECT_EQ(box->text(), "03.02.2027");

    // An impossible date: the box is named, it shows its date again and nothing changes.
    bearbeitet.clear();
    for (const char* falsch : {"31.2.", "29.2.27", "1.13.2027", "morgen"}) {
        tastatur::fokussiere(box);
        tastatur::allesWaehlen();
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             KeinGueltigesDatum(QStringLiteral("Datum"), QString::fromLatin1(falsch)));
        tastatur::tippe(QString::fromLatin1(falsch), true);
        EXPECT_TRUE(dlg().alleVerbraucht()) << falsch;
        EXPECT_EQ(box->text(), "03.02.2027") << falsch;
        EXPECT_EQ(box->date(), QDate(2027, 2, 3)) << falsch;
    }
    EXPECT_TRUE(bearbeitet.isEmpty());
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Probe");

    // Picking in the calendar works as before; Up and Down step a day.
    tastatur::fokussiere(box);
    tastatur::taste(Qt::Key_F4);
    ASSERT_TRUE(box->calendarWidget()->isVisible());
    emit box->calendarWidget()->clicked(QDate(2027, 3, 9));
    EXPECT_EQ(box->text(), "09.03.2027");
    EXPECT_FALSE(box->calendarWidget()->isVisible());
    tastatur::fokussiere(box);
    ASSERT_EQ(tastatur::fokus(), box);
    tastatur::taste(Qt::Key_Up);
    EXPECT_EQ(box->date(), QDate(2027, 3, 10));
    EXPECT_EQ(bearbeitet, (QList<QDate>{QDate(2027, 3, 9), QDate(2027, 3, 10)}));
    // A program's write is no edit.
    box->setDate(QDate(2030, 1, 1));
    EXPECT_EQ(bearbeitet.size(), 2);
}

TEST_F(Eingaberegel, ZahlenfeldLehntAbWasSeinBereichNichtNimmt) {
    auto* box = baue<QLineEdit>(QStringLiteral("Rabatt"));
    SetzeZahlbereich(box, Prozentbereich());
    for (const char* gut : {"12,5", " 7 ", "+5", "100", "0"}) {
        box->setText(QString::fromLatin1(gut));
        EXPECT_TRUE(LiesZahlfeld(box)) << gut;
    }
    EXPECT_TRUE(dlg().aufzeichnung().empty());
    for (const char* schlecht : {"150", "-0,5", "1.000", "--1", "abc"}) {
        box->setText(QString::fromLatin1(schlecht));
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Im Feld „Rabatt“ steht"));
        EXPECT_FALSE(LiesZahlfeld(box)) << schlecht;
        EXPECT_TRUE(dlg().alleVerbraucht()) << schlecht;
        EXPECT_TRUE(dlg().aufzeichnung().back().text.endsWith(
            QStringLiteral("Das Feld nimmt Prozent von 0 bis 100.")));
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Probe");
    }
}
