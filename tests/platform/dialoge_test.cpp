/*
 * Tests the dialog layer from several sides: the Qt-backed boxes and inputs, the scripted answers
 * the test fixture installs, the colour swatch's activation, and the rule that limits repeated
 * messages within one user action. A real modal dialog blocks the test until it closes, so
 * beiDialog has to be armed before the call that opens it. It then acts on the dialog from a timer
 * that the dialog's own event loop fires. The scripted tests queue answers, let the code under
 * test use them up in order and then inspect the recorded calls.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/klartext.h"
#include "core/programmzustand.h"
#include "platform/dialoge.h"
#include "platform/einstellungen.h"
#include "platform/farbfeld.h"
#include "support/fixture.h"

using dialoge::Antwort;
using dialoge::Knoepfe;

namespace {

// Runs `tun` on the first visible top-level widget of type T once it shows up (the dialog's own event loop
// runs).
template <typename T>
void beiDialog(std::function<void(T*)> tun) {
    // The timer has no parent. It removes itself with deleteLater only after it has found a
    // visible dialog, so until then it keeps polling every 5 ms.
    auto* zeitgeber = new QTimer;
    zeitgeber->setInterval(5);
    // tun is captured by value because beiDialog returns long before the dialog appears. Only the
    // modal loop of the later dialog call dispatches these timeouts.
    QObject::connect(zeitgeber, &QTimer::timeout, [zeitgeber, tun] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) {
                // The timer is stopped before tun runs, so a tick during the dialog's closing
                // cannot run tun a second time.
                zeitgeber->stop();
                zeitgeber->deleteLater();
                tun(d);
                return;
            }
        }
    });
    zeitgeber->start();
}

// Matches buttons by their visible caption and returns nullptr when no button has that text.
QAbstractButton* knopf(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace

TEST(QtDialoge, MeldungMitDeutschenKnoepfen) {
    // Each case lists the captions expected for a button set. The last caption is clicked, so its
    // answer must equal the last entry of dialoge::antworten(k). For example, JaNein clicks "Nein"
    // and expects antworten(JaNein).back().
    const std::vector<std::pair<Knoepfe, QStringList>> faelle = {
        {Knoepfe::OK, {"OK"}},
        {Knoepfe::OKAbbrechen, {"OK", "Abbrechen"}},
        {Knoepfe::AbbrechenWiederholenIgnorieren, {"Abbruch", "Wiederholen", "Ignorieren"}},
        {Knoepfe::JaNeinAbbrechen, {"Ja", "Nein", "Abbrechen"}},
        {Knoepfe::JaNein, {"Ja", "Nein"}},
        {Knoepfe::WiederholenAbbrechen, {"Wiederholen", "Abbrechen"}},
    };
    for (const auto& [k, texte] : faelle) {
        QStringList gesehen;
        QString titel;
        beiDialog<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons()) gesehen << b->text();
            titel = box->windowTitle();
            knopf(box, texte.last())->click();
        });
        const Antwort a = dialoge::aktiv().meldung({"Text", k, dialoge::Symbol::Frage, "", 0});
        // Both lists are sorted, so the check does not depend on the order in which the box lays
        // out its buttons.
        gesehen.sort();
        QStringList erwartet = texte;
        erwartet.sort();
        EXPECT_EQ(gesehen, erwartet) << texte.join(",").toStdString();
        EXPECT_EQ(a, dialoge::antworten(k).back()) << texte.join(",").toStdString();
        // An empty title in the Meldung falls back to "Deduziz".
        EXPECT_EQ(titel, "Deduziz");
    }
}

TEST(QtDialoge, MeldungStandardknopfUndEscape) {
    QString standard;
    beiDialog<QMessageBox>([&](QMessageBox* box) {
        standard = box->defaultButton() ? box->defaultButton()->text() : QString();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->windowTitle(), "Eigener Titel");
        // For JaNeinAbbrechen a rejected box, which is what Escape does, must yield Abbrechen.
        box->reject();  // Escape
    });
    dialoge::Meldung m{"Löschen?", Knoepfe::JaNeinAbbrechen, dialoge::Symbol::Kritisch, "Eigener Titel", 1};
    EXPECT_EQ(dialoge::aktiv().meldung(m), Antwort::Abbrechen);
    EXPECT_EQ(standard, "Nein");
}

TEST(QtDialoge, EingabeVerborgenUndAbbrechen) {
    beiDialog<QInputDialog>([](QInputDialog* d) {
        EXPECT_EQ(d->textEchoMode(), QLineEdit::Password);
        EXPECT_EQ(d->labelText(), "Systempasswort:");
        EXPECT_EQ(d->textValue(), "");
        d->setTextValue("geheim");
        d->accept();
    });
    EXPECT_EQ(dialoge::eingabe("Systempasswort:", "", "", true), "geheim");

    beiDialog<QInputDialog>([](QInputDialog* d) {
        EXPECT_EQ(d->textEchoMode(), QLineEdit::Normal);
        EXPECT_EQ(d->textValue(), "Vorgabe");
        EXPECT_EQ(d->okButtonText(), "OK");
        EXPECT_EQ(d->cancelButtonText(), "Abbrechen");
        d->reject();
    });
    EXPECT_EQ(dialoge::eingabe("Name:", "", "Vorgabe"), std::nullopt);
}

// A typed or stored text in a message, an input's prompt, a label or a tool tip is shown as it is:
// "<s>12</s>" with its brackets, never struck through; "<b>" never bold; an unclosed "<" hides nothing after
// it.
TEST(Klartext, MeldungLabelUndTooltipZeigenDenTextWieErIst) {
    // The text mixes tags, an ampersand and a bare "<". Any rich-text reading would change what is
    // displayed.
    const QString text = QStringLiteral("Menge <s>12</s> für <b>Huber & Söhne</b> < 5");
    QString gezeigt;
    Qt::TextFormat format = Qt::AutoText;
    beiDialog<QMessageBox>([&](QMessageBox* box) {
        gezeigt = box->text();
        format = box->textFormat();
        box->accept();
    });
    dialoge::aktiv().meldung({text, Knoepfe::OK, dialoge::Symbol::Information, "", 0});
    EXPECT_EQ(gezeigt, text);
    EXPECT_EQ(format, Qt::PlainText);

    beiDialog<QInputDialog>([&](QInputDialog* d) {
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->text() == text) format = l->textFormat();
        d->reject();
    });
    // format is reset before the call, so the check below only passes if the prompt's label was
    // actually found and is plain text.
    format = Qt::AutoText;
    dialoge::eingabe(text, "", "");
    EXPECT_EQ(format, Qt::PlainText);

    // A label of any window: the rule of the application object, as the label is made ready to show.
    QWidget fenster;
    auto* name = new QLabel(text, &fenster);
    auto* reich = new QLabel(QStringLiteral("<b>Überschrift</b>"), &fenster);
    SetzeReichtext(reich);
    fenster.show();
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    // A size hint at least as wide as the raw text shows that nothing after the "<" was swallowed.
    EXPECT_GE(name->sizeHint().width(), name->fontMetrics().horizontalAdvance(text));
    EXPECT_EQ(reich->textFormat(), Qt::RichText);

    // A tool tip (a list cell's whole name, a key's caption).
    QToolTip::showText(QPoint(100, 100), text, &fenster);
    QLabel* tip = nullptr;
    // The tool tip is found as a visible top-level QLabel whose window type is ToolTip.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible() && l->windowType() == Qt::ToolTip)
            tip = l;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), text);
    EXPECT_EQ(tip->textFormat(), Qt::PlainText);
    // The tip must be wide enough for the bold fragment with its tags still in it.
    EXPECT_GE(tip->width(), tip->fontMetrics().horizontalAdvance(QStringLiteral("<b>Huber & Söhne</b>")));
    QToolTip::hideText();
}

using SkriptDialogeTest = ZavevozTest;

TEST_F(SkriptDialogeTest, BeantwortetDerReiheNachUndZeichnetAuf) {
    dlg().erwarteMeldung(Antwort::Ja, "speichern");
    dlg().erwarteEingabe(QString("1234"), "Passwort");
    dlg().erwarteOrdner("/tmp/x");
    dlg().erwarteSchrift(QFont("DejaVu Sans", 12));
    // Sets the printer list and default printer that drucker() and standardDrucker() report; these
    // queries are not among the recorded calls.
    dlg().setzeDrucker({"A", "B"}, "B");

    EXPECT_EQ(dialoge::meldung("Änderungen speichern?", Knoepfe::JaNein), Antwort::Ja);
    EXPECT_EQ(dialoge::eingabe("Passwort:", "Anmeldung", "", true), "1234");
    EXPECT_EQ(dialoge::aktiv().ordnerWaehlen("Ordner", "/start"), "/tmp/x");
    EXPECT_EQ(dialoge::aktiv().schriftWaehlen(QFont(), "")->pointSize(), 12);
    EXPECT_EQ(dialoge::aktiv().drucker(), (QStringList{"A", "B"}));
    EXPECT_EQ(dialoge::aktiv().standardDrucker(), "B");
    EXPECT_TRUE(dlg().alleVerbraucht());

    const auto& a = dlg().aufzeichnung();
    // Four entries are recorded: message, input, folder and font. The printer queries are not
    // recorded.
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].titel, "Deduziz");
    EXPECT_EQ(a[0].knoepfe, Knoepfe::JaNein);
    EXPECT_EQ(a[1].art, SkriptDialoge::Art::Eingabe);
    EXPECT_TRUE(a[1].verborgen);
    EXPECT_EQ(a[1].titel, "Anmeldung");
    EXPECT_EQ(a[2].ordner, "/start");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Schrift).size(), 1u);
}

TEST_F(SkriptDialogeTest, UnerwarteterDialogLaesstTestScheitern) {
    // With nothing queued, the message fails the test without aborting it, naming its text, and
    // returns Abbrechen, the cancel-like answer of its buttons.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dialoge::meldung("Wirklich löschen?", Knoepfe::JaNeinAbbrechen,
                                                       dialoge::Symbol::Frage, "Löschen"),
                                      Antwort::Abbrechen),
                            "Wirklich löschen?");

    dlg().erwarteEingabe(QString("x"));
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dialoge::meldung("Fehler", Knoepfe::JaNein), Antwort::Nein), "Meldung");
    EXPECT_EQ(dialoge::eingabe("Wert:"), "x");

    // A box in between does not use up the answer meant for a later one.
    dlg().erwarteMeldung(Antwort::OK, "gespeichert");
    EXPECT_NONFATAL_FAILURE(dialoge::meldung("Fehler beim Speichern", Knoepfe::OKAbbrechen), "gespeichert");
    EXPECT_EQ(dialoge::meldung("Beleg gespeichert.", Knoepfe::OKAbbrechen), Antwort::OK);

    dlg().erwarteMeldung(Antwort::Ja);
    // A queued Ja for an OK-only box fails with "kein Knopf" and returns OK. The queued answer is
    // still used up.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dialoge::meldung("Hinweis"), Antwort::OK), "kein Knopf");
    EXPECT_TRUE(dlg().alleVerbraucht()) << "a wrong answer is still used up";
    // An unscripted file-open dialog fails and returns an empty path.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dialoge::aktiv().dateiOeffnen({}), ""), "Datei öffnen");
    EXPECT_TRUE(dlg().alleVerbraucht());
}

TEST(SkriptDialogeFixture, UebrigeAntwortenLassenTestScheitern) {
    // Probe calls SetUp and TearDown itself, so the leftover-answer check that runs at teardown
    // can be caught by EXPECT_NONFATAL_FAILURE. TestBody is an empty override only so that Probe
    // can be instantiated.
    class Probe : public ZavevozTest {
      public:
        void TestBody() override {}
        void lauf() {
            SetUp();
            dlg().erwarteMeldung(Antwort::OK);
            TearDown();
        }
    };
    EXPECT_NONFATAL_FAILURE(Probe().lauf(), "Nicht verwendete Dialogantworten");
}

TEST(SkriptDialogeFixture, DatenordnerEndetMitTrennzeichen) {
    class Probe : public ZavevozTest {
      public:
        void TestBody() override {}
        void lauf() {
            SetUp();
            EXPECT_TRUE(zustand().Datenpfad.endsWith(QDir::separator()));
            EXPECT_EQ(datei("x.dat"), zustand().Datenpfad + "x.dat");
            EXPECT_TRUE(QDir(datenordner()).exists());
            const QString ordner = einstellungsordner();
            // During the test the settings root points at the fixture's folder. TearDown switches
            // it away again.
            EXPECT_EQ(einstellungen::wurzel(), ordner);
            TearDown();
            EXPECT_NE(einstellungen::wurzel(), ordner);
        }
    };
    Probe().lauf();
}

// The colour swatch is a button for everybody: mouse, Space, Enter and a screen reader's press.
TEST(Farbfeld, MausTastaturUndBildschirmleserLoesenAus) {
    QWidget fenster;
    auto* feld = new dialoge::Farbfeld(&fenster);
    feld->resize(28, 22);
    feld->setzeFarbe(QColor(0, 0, 255));
    EXPECT_EQ(feld->property("farbe").value<QColor>(), QColor(0, 0, 255));
    fenster.show();
    int klicks = 0;
    QObject::connect(feld, &QToolButton::clicked, [&] { ++klicks; });

    // The swatch is 28 by 22, so (14, 11) is its centre.
    const QPointF mitte(14, 11);
    // The press carries LeftButton among the held buttons and the release carries none. The pair
    // amounts to exactly one click.
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, feld->mapToGlobal(mitte), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, feld->mapToGlobal(mitte), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(feld, &druck);
    QApplication::sendEvent(feld, &los);
    EXPECT_EQ(klicks, 1);

    EXPECT_EQ(feld->focusPolicy(), Qt::StrongFocus);
    for (int taste : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Space sends " " and both Return and Enter send "\r". Each of the three keys adds one
        // click, so the count goes from 1 to 4.
        const QString text = taste == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        QKeyEvent runter(QEvent::KeyPress, taste, Qt::NoModifier, text);
        QKeyEvent hoch(QEvent::KeyRelease, taste, Qt::NoModifier, text);
        QApplication::sendEvent(feld, &runter);
        QApplication::sendEvent(feld, &hoch);
    }
    EXPECT_EQ(klicks, 4);

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(feld);
    ASSERT_TRUE(a && a->actionInterface());
    EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The accessible press arrives through the event loop rather than at once. The loop below
    // processes events for up to 60 s until the fifth click is counted.
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QElapsedTimer uhr;
    uhr.start();
    while (klicks < 5 && uhr.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(klicks, 5);
}

namespace {

// Counts what reaches the screen; while a message is up it can act as the user answering it.
class Zaehldialoge : public dialoge::Dialoge {
  public:
    QStringList gezeigt;
    std::function<void()> waehrendMeldung;
    Antwort meldung(const dialoge::Meldung& m) override {
        gezeigt << m.text;
        if (waehrendMeldung) waehrendMeldung();
        return dialoge::abbruchAntwort(m.knoepfe);
    }
    std::optional<QString> eingabe(const dialoge::Eingabe&) override { return std::nullopt; }
    QString dateiOeffnen(const dialoge::Dateiwahl&) override { return {}; }
    QString dateiSpeichern(const dialoge::Dateiwahl&) override { return {}; }
    QString ordnerWaehlen(const QString&, const QString&) override { return {}; }
    std::optional<QFont> schriftWaehlen(const QFont&, const QString&) override { return std::nullopt; }
    std::optional<QColor> farbeWaehlen(const QColor&, const QString&) override { return std::nullopt; }
    QStringList drucker() override { return {}; }
    QString standardDrucker() override { return {}; }
    std::optional<dialoge::Druckerwahl> druckerWaehlen(const dialoge::Druckerwahl&) override {
        return std::nullopt;
    }
};

void druecke(QWidget* w) {
    // Sends only a key press, with no release, to stand for a user's input.
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(w, &druck);
}

}  // namespace

// Runs `tun` as the event loop hands over an event, the way every action of the user runs.
void alsEreignis(const std::function<void()>& tun) {
    bool fertig = false;
    // A zero-delay single shot makes tun run from within event dispatch, as a user action would.
    // fertig is captured by reference, which is fine because the loop below waits until it is set.
    QTimer::singleShot(0, [&] {
        tun();
        fertig = true;
    });
    while (!fertig) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One cause, one message: within one action of the user a message with only "OK" is told once; questions are
// asked each time; the user's next press (not the one answering a message) begins a new action, as does the
// next event from the loop.
TEST(Vorgang, EineMeldungJeUrsacheUndAktion) {
    auto* z = new Zaehldialoge;
    // Ownership of z passes to the dialog layer. The scope guard reinstalls the previous dialogs
    // when the test ends, even if it fails early.
    auto vorher = dialoge::setzeDialoge(std::unique_ptr<dialoge::Dialoge>(z));
    const auto zurueck = qScopeGuard([&] { dialoge::setzeDialoge(std::move(vorher)); });
    const QString weg = QStringLiteral("Kein Zugriff auf den Datenordner /x möglich!");
    const QString kaputt = QStringLiteral("Die Datei \"Zavevoz_Kunden.mdb\" ist beschädigt.");
    auto melde = [&](const QString& text) {
        dialoge::meldung(text, Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Datenbankfehler"));
    };

    // Outside the event loop (the program starting, a test's own calls) all show.
    melde(weg);
    // Outside event dispatch there is no suppression, so both identical messages are counted.
    melde(weg);
    EXPECT_EQ(z->gezeigt.size(), 2);

    QLineEdit feld;
    z->gezeigt.clear();
    alsEreignis([&] {
        melde(weg);
        // Suppressed although its symbol and title differ from the first "weg" message. Only the
        // JaNein questions below repeat within this action.
        dialoge::meldung(weg, Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Formular laden"));
        melde(kaputt);
        dialoge::meldung(weg, Knoepfe::JaNein, dialoge::Symbol::Frage);
        dialoge::meldung(weg, Knoepfe::JaNein, dialoge::Symbol::Frage);
        melde(kaputt);
    });
    EXPECT_EQ(z->gezeigt, (QStringList{weg, kaputt, weg, weg}));

    z->gezeigt.clear();
    alsEreignis([&] {
        // The press that answers a message begins nothing; the next one does.
        z->waehrendMeldung = [&] { druecke(&feld); };
        melde(kaputt);
        z->waehrendMeldung = nullptr;
        melde(kaputt);
        melde(weg);
        druecke(&feld);
        melde(weg);
    });
    EXPECT_EQ(z->gezeigt, (QStringList{kaputt, weg, weg}));

    // The next event is an action of its own.
    alsEreignis([&] { melde(weg); });
    EXPECT_EQ(z->gezeigt.size(), 4);
}
