// The rules of core/eingabeabschluss on plain controls under the program's application object: a drop into a
// box gives it the focus; a button pressed leaves the box being edited first, and a box that refuses its text
// stops the button; a window with a Schliessregel asks before Escape, the close box or a close() drop a typed
// change, while its own accept() and reject() close without asking; the date box never falls back to an old
// date for a text it cannot read.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datumsfeld.h"
#include "core/eingabeabschluss.h"
#include "core/zahlenfeld.h"
#include "support/fixture.h"
#include "support/tastatur.h"

using dialoge::Antwort;

namespace {

// A window with a date box, a number box whose edits are stored at once, a text box, a button that takes the
// focus and a picture button that takes none.
class Testfenster : public QDialog {
  public:
    Testfenster() {
        setWindowTitle(QStringLiteral("Testfenster"));
        auto* l = new QVBoxLayout(this);
        datum = new Datumsfeld(this);
        datum->setObjectName(QStringLiteral("Datum"));
        datum->setAccessibleName(QStringLiteral("Stichtag"));
        datum->setDate(QDate(2026, 3, 10));
        zahl = new QLineEdit(QStringLiteral("8"), this);
        zahl->setObjectName(QStringLiteral("Zahl"));
        zahl->setAccessibleName(QStringLiteral("Zinssatz"));
        SetzeZahlbereich(zahl, Prozentbereich());
        connect(zahl, &QLineEdit::textEdited, this, [this] {
            if (const auto z = NimmZahlfeldEingabe(zahl, gespeichert)) gespeichert = zahl->text();
        });
        text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("Text"));
        knopf = new QPushButton(QStringLiteral("Übernehmen"), this);
        knopf->setObjectName(QStringLiteral("Knopf"));
        bild = new QToolButton(this);
        bild->setObjectName(QStringLiteral("Bild"));
        for (QWidget* w : std::initializer_list<QWidget*>{datum, zahl, text, knopf, bild}) l->addWidget(w);
        connect(knopf, &QPushButton::clicked, this, [this] { gesehen << datum->date(); });
        connect(bild, &QToolButton::clicked, this, [this] {
            gesehen << datum->date();
            fokusBeimKlick = QApplication::focusWidget();
        });
    }
    Datumsfeld* datum;
    QLineEdit* zahl;
    QLineEdit* text;
    QPushButton* knopf;
    QToolButton* bild;
    QString gespeichert = QStringLiteral("8");
    QList<QDate> gesehen;
    QWidget* fokusBeimKlick = nullptr;
};

class Eingabeabschluss : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        f = std::make_unique<Testfenster>();
        f->show();
        tastatur::aktiviere(f.get());
    }
    void TearDown() override {
        f.reset();
        ZavevozTest::TearDown();
    }
    void tippe(QWidget* box, const QString& text) {
        tastatur::fokussiere(box);
        tastatur::allesWaehlen();
        tastatur::tippe(text);
    }
    std::unique_ptr<Testfenster> f;
};

}  // namespace

TEST_F(Eingabeabschluss, AblegenGibtDemFeldDenFokus) {
    tastatur::fokussiere(f->text);
    ASSERT_TRUE(tastatur::lasseFallen(f->zahl, QStringLiteral("5"), QPoint(2, 5)));
    EXPECT_EQ(tastatur::fokus(), f->zahl);
    EXPECT_EQ(f->zahl->text(), "58");
    EXPECT_EQ(f->gespeichert, "58") << "a drop is an edit of the box";
}

TEST_F(Eingabeabschluss, EinKnopfNimmtDasFeldZuerst) {
    // Both kinds of button see the date typed, never the one before.
    for (QAbstractButton* k : std::initializer_list<QAbstractButton*>{f->knopf, f->bild}) {
        SCOPED_TRACE(k->objectName().toStdString());
        f->gesehen.clear();
        tippe(f->datum, QStringLiteral("1.2.27"));
        tastatur::klicke(k, k->rect().center());
        EXPECT_EQ(f->gesehen, QList<QDate>{QDate(2027, 2, 1)});
        EXPECT_EQ(f->datum->text(), "01.02.2027");
        f->datum->setDate(QDate(2026, 3, 10));
    }
    EXPECT_NE(f->fokusBeimKlick, f->datum) << "the box was left before the button acted";

    // A text that is no date: the box says so, shows its date again and keeps the focus; the button does not
    // act, its release neither.
    f->gesehen.clear();
    for (QAbstractButton* k : std::initializer_list<QAbstractButton*>{f->knopf, f->bild}) {
        tippe(f->datum, QStringLiteral("31.04.2026"));
        dlg().erwarteMeldung(Antwort::OK,
                             QStringLiteral("Im Feld „Stichtag“ steht kein gültiges Datum: „31.04.2026“."));
        tastatur::klicke(k, k->rect().center());
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        EXPECT_EQ(f->datum->text(), "10.03.2026");
        EXPECT_EQ(tastatur::fokus(), f->datum);
        EXPECT_FALSE(k->isDown());
    }
    EXPECT_TRUE(f->gesehen.isEmpty());
    // The same button works again at the next click.
    tastatur::klicke(f->bild, f->bild->rect().center());
    EXPECT_EQ(f->gesehen, QList<QDate>{QDate(2026, 3, 10)});
}

TEST_F(Eingabeabschluss, DatumsfeldFaelltNieAufDasAlteDatumZurueck) {
    f->datum->setText(QStringLiteral("31.04.202710.03.2026"));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Im Feld „Stichtag“ steht kein gültiges Datum"));
    EXPECT_EQ(f->datum->pruefe(), std::nullopt);
    EXPECT_EQ(f->datum->text(), "10.03.2026");
    f->datum->setText(QStringLiteral("2027-01-01"));
    EXPECT_EQ(f->datum->pruefe(), QDate(2027, 1, 1));
    EXPECT_EQ(f->datum->text(), "01.01.2027");
    // Alt+F4 is the window's: no calendar opens.
    tastatur::fokussiere(f->datum);
    tastatur::taste(Qt::Key_F4, {}, Qt::AltModifier);
    EXPECT_FALSE(f->datum->calendarWidget()->window()->isVisible());
    tastatur::taste(Qt::Key_F4);
    EXPECT_TRUE(f->datum->calendarWidget()->window()->isVisible()) << "F4 alone opens it";
    tastatur::taste(Qt::Key_Escape);
}

TEST_F(Eingabeabschluss, ZahlfeldZeigtBeimVerlassenWiederWasGespeichertIst) {
    // A box that stores each edit is watched from its first edit on: left with "-" it shows 8 again and says
    // why; a button pressed is such a leaving.
    tippe(f->zahl, QStringLiteral("-"));
    EXPECT_EQ(f->gespeichert, "8");
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Im Feld „Zinssatz“ steht keine gültige Zahl: „-“."));
    tastatur::klicke(f->knopf, f->knopf->rect().center());
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(f->zahl->text(), "8");
    EXPECT_TRUE(ZeigtGespeichertBeimVerlassen(f->zahl));
}

TEST_F(Eingabeabschluss, SchliessenFragtNachUngespeichertenEingaben) {
    int gespeichert = 0;
    auto* regel = new Schliessregel(f.get(), [&] {
        ++gespeichert;
        f->accept();
        return true;
    });
    // Nothing typed: every way closes without a question.
    tastatur::taste(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).empty());

    const std::vector<std::pair<const char*, std::function<void()>>> wege = {
        {"Escape", [] { tastatur::taste(Qt::Key_Escape); }},
        {"Schließfeld", [this] { tastatur::schliessfeld(f.get()); }},
        {"Alt+F4", [this] { tastatur::altF4(f.get()); }},
        {"close()", [this] { f->close(); }}};
    for (const auto& [name, weg] : wege) {
        SCOPED_TRACE(name);
        f->show();
        tastatur::aktiviere(f.get());
        EXPECT_FALSE(regel->ungespeichert()) << "each showing starts from what is stored";
        tippe(f->text, QStringLiteral("neu"));  // not left
        EXPECT_TRUE(regel->ungespeichert());
        // "Abbrechen": the window stays, the box keeps its text and the focus.
        dlg().erwarteMeldung(Antwort::Abbrechen, QStringLiteral("noch nicht gespeichert"));
        weg();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(tastatur::fokus(), f->text);
        // "Nein": closed, nothing saved.
        dlg().erwarteMeldung(Antwort::Nein, QStringLiteral("noch nicht gespeichert"));
        weg();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->result(), QDialog::Rejected);
    }
    // "Ja": the window's save, which closes it.
    f->show();
    tastatur::aktiviere(f.get());
    tippe(f->text, QStringLiteral("neu"));
    dlg().erwarteMeldung(Antwort::Ja, QStringLiteral("noch nicht gespeichert"));
    tastatur::schliessfeld(f.get());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // Closed as any close: shown again, it becomes the active window.
    f->show();
    tastatur::aktiviere(f.get());
    EXPECT_EQ(QApplication::activeWindow(), f.get());
    // The window's own "Abbrechen" (reject) and save (accept) close without asking.
    for (const bool speichern : {false, true}) {
        if (!f->isVisible()) f->show();
        tippe(f->text, QStringLiteral("neu"));
        speichern ? f->accept() : f->reject();
        EXPECT_FALSE(f->isVisible());
    }
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

TEST_F(Eingabeabschluss, EinFeldDasAblehntHaeltDasSchliessenAuf) {
    new Schliessregel(f.get(), [] { return false; });
    tippe(f->datum, QStringLiteral("29.02.2027"));
    dlg().erwarteMeldung(Antwort::OK,
                         QStringLiteral("Im Feld „Stichtag“ steht kein gültiges Datum: „29.02.2027“."));
    tastatur::taste(Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->datum->text(), "10.03.2026");
    EXPECT_EQ(tastatur::fokus(), f->datum);
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
}

// A letter typed as its base letter and a combining mark (a dead key, macOS, a pasted PDF text) or dropped so
// is one composed letter in the box, and the window's edit signal hands on the composed text last.
TEST_F(Eingabeabschluss, ZerlegteBuchstabenKommenZusammengesetztInsFeld) {
    QStringList bearbeitet;
    QObject::connect(f->text, &QLineEdit::textEdited, f.get(), [&](const QString& t) { bearbeitet << t; });
    tippe(f->text, QStringLiteral("Mu\u0308ller"));
    EXPECT_EQ(f->text->text(), QStringLiteral("Müller"));
    EXPECT_EQ(f->text->cursorPosition(), 6);
    ASSERT_FALSE(bearbeitet.isEmpty());
    EXPECT_EQ(bearbeitet.last(), QStringLiteral("Müller"));
    // Typed on behind it, and a drop in the middle.
    tastatur::tippe(QStringLiteral("-MU\u0308"));
    EXPECT_EQ(f->text->text(), QStringLiteral("Müller-MÜ"));
    tastatur::fokussiere(f->zahl);
    ASSERT_TRUE(tastatur::lasseFallen(f->text, QStringLiteral("A\u030A"), QPoint(2, 5)));
    EXPECT_TRUE(f->text->text().contains(QStringLiteral("Å"))) << f->text->text().toStdString();
    EXPECT_EQ(bearbeitet.last(), f->text->text());
    // A text the program sets stays as it is, also when the box is entered and left: nothing was typed.
    f->text->setText(QStringLiteral("Mu\u0308ller"));
    const qsizetype vorher = bearbeitet.size();
    tastatur::fokussiere(f->text);
    tastatur::taste(Qt::Key_End);
    tastatur::taste(Qt::Key_Tab);
    EXPECT_EQ(f->text->text(), QStringLiteral("Mu\u0308ller"));
    EXPECT_EQ(bearbeitet.size(), vorher);
}
