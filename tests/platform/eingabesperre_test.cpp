// The user's input made while the program waits belongs to the wait: a click, a key, a shortcut or the close
// box queued through the window system during a wait is dropped, also when the window system hands it on only
// after the wait; the next input after the event loop has passed once is the user's again. Every kind of
// pause is that wait.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <source_location>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "core/module1.h"
#include "platform/eingabesperre.h"
#include "platform/netz.h"
#include "support/fenstersystem.h"
#include "support/fiskaldienst.h"

namespace {

// A dialog with a button and a shortcut that count, and an Escape and close box that close it.
struct Fenster {
    Fenster() {
        dialog.resize(300, 200);
        knopf = new QPushButton(QStringLiteral("Buchen"), &dialog);
        knopf->setGeometry(20, 20, 120, 40);
        QObject::connect(knopf, &QPushButton::clicked, [this] { ++klicks; });
        auto* kurz = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), &dialog);
        QObject::connect(kurz, &QShortcut::activated, [this] { ++kuerzel; });
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
    }
    // A click on the button, Escape and the close box, queued as a hand gives them.
    void bedrangen() {
        fenstersystem::klicke(knopf);
        fenstersystem::taste(&dialog, Qt::Key_B, Qt::ControlModifier);
        fenstersystem::taste(&dialog, Qt::Key_Escape);
        fenstersystem::schliessfeld(&dialog);
    }
    QDialog dialog;
    QPushButton* knopf = nullptr;
    int klicks = 0;
    int kuerzel = 0;
};

// The observer of the waits for the length of a test.
struct Beobachtung {
    explicit Beobachtung(std::function<void(eingabesperre::Moment)> b) {
        eingabesperre::setzeBeobachter(std::move(b));
    }
    ~Beobachtung() { eingabesperre::setzeBeobachter({}); }
};

}  // namespace

// The hand works while the program waits (events processed meanwhile) and while it is busy without processing
// events: nothing reaches the window, the window's timer runs, and the first click after the loop has passed
// is taken.
TEST(Eingabesperre, WaehrendUndNachDemWartenGehtNichtsDurch) {
    for (const bool verarbeitet : {true, false}) {
        SCOPED_TRACE(verarbeitet ? "waiting" : "busy");
        Fenster f;
        int takte = 0;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] { ++takte; });
        takt.start(1);
        const int vorher = eingabesperre::verworfen();
        {
            const eingabesperre::Sperre sperre;
            EXPECT_TRUE(eingabesperre::wartet());
            f.bedrangen();
            if (verarbeitet) {
                fenstersystem::liefere();
                WarteOhneEingaben(0.1);
            }
            // Queued last, handed on only after the wait.
            f.bedrangen();
        }
        EXPECT_FALSE(eingabesperre::wartet());
        EXPECT_TRUE(eingabesperre::aktiv()) << "until the loop has passed";
        fenstersystem::liefere();
        QApplication::processEvents();
        EXPECT_FALSE(eingabesperre::aktiv());
        EXPECT_EQ(f.klicks, 0);
        EXPECT_EQ(f.kuerzel, 0);
        EXPECT_TRUE(f.dialog.isVisible()) << "neither Escape nor the close box closed it";
        EXPECT_GE(eingabesperre::verworfen() - vorher, 8);
        if (verarbeitet) {
            EXPECT_GT(takte, 0) << "the window's timer stood still";
        }

        fenstersystem::klicke(f.knopf);
        fenstersystem::taste(&f.dialog, Qt::Key_B, Qt::ControlModifier);
        fenstersystem::liefere();
        EXPECT_EQ(f.klicks, 1);
        EXPECT_EQ(f.kuerzel, 1);
        fenstersystem::schliessfeld(&f.dialog);
        fenstersystem::liefere();
        EXPECT_FALSE(f.dialog.isVisible());
    }
}

// Nested waits share one filter: it goes with the outermost; the observer sees the outermost only. What the
// program sends itself after the wait passes at once; during the wait it is dropped too.
TEST(Eingabesperre, VerschachtelteWartenUndEigeneEreignisse) {
    Fenster f;
    std::vector<eingabesperre::Moment> momente;
    const Beobachtung b([&](eingabesperre::Moment m) { momente.push_back(m); });
    auto sendeKlick = [&] {
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.knopf, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.knopf, &los);
    };
    {
        const eingabesperre::Sperre aussen;
        { const eingabesperre::Sperre innen; }
        QApplication::processEvents();
        EXPECT_TRUE(eingabesperre::wartet());
        f.bedrangen();
        fenstersystem::liefere();
        sendeKlick();
    }
    EXPECT_EQ(momente, (std::vector{eingabesperre::Moment::Beginn, eingabesperre::Moment::Ende}));
    EXPECT_EQ(f.klicks, 0);
    sendeKlick();
    EXPECT_EQ(f.klicks, 1) << "the program's own events after the wait";
    QApplication::processEvents();
    EXPECT_FALSE(eingabesperre::aktiv());
}

// The wait's own cancel button takes its click; every other control of the window stays out of reach.
TEST(Eingabesperre, DerAbbruchknopfDesWartensNimmtSeinenKlick) {
    Fenster f;
    auto* abbrechen = new QPushButton(QStringLiteral("Upload abbrechen"), &f.dialog);
    abbrechen->setGeometry(160, 20, 120, 40);
    abbrechen->show();
    int abbrueche = 0;
    QObject::connect(abbrechen, &QPushButton::clicked, [&] { ++abbrueche; });
    {
        const eingabesperre::Durchlass durch(abbrechen);
        const eingabesperre::Sperre sperre;
        fenstersystem::klicke(abbrechen);
        fenstersystem::klicke(f.knopf);
        fenstersystem::liefere();
    }
    QApplication::processEvents();
    EXPECT_EQ(abbrueche, 1);
    EXPECT_EQ(f.klicks, 0);
}

// The wait of every transfer: a click queued when the request goes out and one queued when its answer came
// reach nothing, and the answer is the transfer's as before.
TEST(Eingabesperre, DieWarteDerUebertragungVerwirftKlicks) {
    Fenster f;
    Fiskaldienst dienst;
    Fiskaldienst::Antwort spaet = Fiskaldienst::signiert("C", "L");
    spaet.verzoegerungMs = 150;
    dienst.antworte(spaet);
    int warten = 0;
    const Beobachtung b([&](eingabesperre::Moment) {
        ++warten;
        f.bedrangen();
    });
    netz::Anfrageoptionen o;
    o.zeitlimitMs = 30000;
    const netz::Antwort a = netz::post(
        netz::httpAdresse(QStringLiteral("127.0.0.1"), dienst.portText(), QStringLiteral("/register")),
        "<Tra/>", "text/xml", o);
    fenstersystem::liefere();
    QApplication::processEvents();
    EXPECT_TRUE(a.ok()) << a.fehlertext.toStdString();
    EXPECT_GE(warten, 2);
    EXPECT_EQ(f.klicks, 0);
    EXPECT_EQ(f.kuerzel, 0);
    EXPECT_TRUE(f.dialog.isVisible());
}

// Every kind of pause is the one wait: a timed pause, a pass of a progress frame, work on a worker thread and
// a wait for a condition. A hand at work when each begins and ends reaches nothing, the window's timer runs,
// and the wait tells where it was begun.
TEST(Eingabesperre, JedeArtDerPauseIstDasEineWarten) {
    const std::pair<const char*, std::function<void()>> pausen[] = {
        {"pausiere", [] { eingabesperre::pausiere(0.05); }},
        {"WarteOhneEingaben", [] { WarteOhneEingaben(0.15); }},
        {"verarbeite", [] { eingabesperre::verarbeite(); }},
        {"imHintergrund",
         [] {
             const int ergebnis = eingabesperre::imHintergrund([] {
                 QThread::msleep(30);
                 return 42;
             });
             EXPECT_EQ(ergebnis, 42);
             EXPECT_THROW(eingabesperre::imHintergrund([] { throw std::runtime_error("kaputt"); }),
                          std::runtime_error)
                 << "the worker's failure reaches the caller";
         }},
        {"warteBis",
         [] {
             bool fertig = false;
             QTimer::singleShot(30, [&] { fertig = true; });
             eingabesperre::warteBis([&] { return fertig; });
             EXPECT_TRUE(fertig);
         }},
    };
    for (const auto& [name, pause] : pausen) {
        SCOPED_TRACE(name);
        Fenster f;
        int takte = 0;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] { ++takte; });
        takt.start(1);
        int beginn = 0;
        const Beobachtung b([&](eingabesperre::Moment m) {
            if (m == eingabesperre::Moment::Beginn) ++beginn;
            f.bedrangen();
        });
        std::vector<std::source_location> orte;
        eingabesperre::setzeOrtbeobachter([&](const std::source_location& o) { orte.push_back(o); });
        const auto ohne = qScopeGuard([] { eingabesperre::setzeOrtbeobachter({}); });
        pause();
        fenstersystem::liefere();
        QApplication::processEvents();
        EXPECT_GE(beginn, 1);
        EXPECT_FALSE(eingabesperre::aktiv());
        EXPECT_EQ(f.klicks, 0);
        EXPECT_EQ(f.kuerzel, 0);
        EXPECT_TRUE(f.dialog.isVisible()) << "neither Escape nor the close box closed it";
        if (std::string_view(name) != "verarbeite") {
            EXPECT_GT(takte, 0) << "the window's timer stood still";
        }
        ASSERT_FALSE(orte.empty());
        EXPECT_TRUE(
            QString::fromUtf8(orte.front().file_name()).endsWith(QStringLiteral("eingabesperre_test.cpp")))
            << orte.front().file_name() << " names the caller, not the wait";
    }
}

// A wait for a small dialog of its window: what is clicked and typed in the dialog passes (a box inside it
// holds the focus), everything else of the window is dropped.
TEST(Eingabesperre, WarteBisLaesstNurDenDialogDurch) {
    Fenster f;
    auto* dialog = new QWidget(&f.dialog);
    dialog->setGeometry(150, 70, 140, 120);
    auto* eingabe = new QLineEdit(dialog);
    eingabe->setGeometry(5, 5, 130, 30);
    auto* ok = new QPushButton(QStringLiteral("Ok"), dialog);
    ok->setGeometry(5, 60, 130, 40);
    dialog->show();
    bool bestaetigt = false;
    QObject::connect(ok, &QPushButton::clicked, [&] { bestaetigt = true; });
    eingabe->setFocus();
    const Beobachtung b([&](eingabesperre::Moment m) {
        if (m != eingabesperre::Moment::Beginn) return;
        fenstersystem::klicke(f.knopf);
        fenstersystem::taste(&f.dialog, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        fenstersystem::klicke(ok);
    });
    {
        const eingabesperre::Durchlass durch(dialog);
        eingabesperre::warteBis([&] { return bestaetigt; });
    }
    fenstersystem::liefere();
    QApplication::processEvents();
    EXPECT_TRUE(bestaetigt);
    EXPECT_EQ(eingabe->text(), QStringLiteral("a")) << "a key typed into the dialog's box";
    EXPECT_EQ(f.klicks, 0);
}

// Two pass-throughs of one cancel button (an upload inside an upload's wait): the inner one ending leaves
// the outer wait's cancel standing.
TEST(Eingabesperre, ZweiDurchlaesseEinesKnopfsEndenJederFuerSich) {
    Fenster f;
    auto* abbrechen = new QPushButton(QStringLiteral("Upload abbrechen"), &f.dialog);
    abbrechen->setGeometry(160, 20, 120, 40);
    abbrechen->show();
    int abbrueche = 0;
    QObject::connect(abbrechen, &QPushButton::clicked, [&] { ++abbrueche; });
    {
        const eingabesperre::Durchlass aussen(abbrechen);
        const eingabesperre::Sperre sperre;
        { const eingabesperre::Durchlass innen(abbrechen); }
        fenstersystem::klicke(abbrechen);
        fenstersystem::klicke(f.knopf);
        fenstersystem::liefere();
    }
    QApplication::processEvents();
    EXPECT_EQ(abbrueche, 1) << "the outer wait's cancel was dropped";
    EXPECT_EQ(f.klicks, 0);
}

// A handler the wait's pass runs (a call posted before the wait) opens a modal dialog: the dialog takes the
// user's clicks, the window the wait began with takes none; a wait inside the dialog drops the dialog's input
// too and is told as a wait of its own.
TEST(Eingabesperre, EinImWartenGeoeffneterDialogNimmtSeineEingaben) {
    Fenster f;
    int beginn = 0;
    std::function<void()> hand;
    const Beobachtung b([&](eingabesperre::Moment m) {
        if (m == eingabesperre::Moment::Beginn) ++beginn;
        if (hand) hand();
    });
    int jaKlicks = 0;
    bool beantwortet = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            QDialog frage(&f.dialog);
            frage.setModal(true);
            frage.resize(200, 100);
            auto* ja = new QPushButton(QStringLiteral("Ja"), &frage);
            ja->setGeometry(10, 10, 100, 40);
            QObject::connect(ja, &QPushButton::clicked, [&] {
                ++jaKlicks;
                frage.accept();
            });
            QTimer::singleShot(0, &frage, [&] {
                // A wait of the dialog: its own click belongs to it.
                hand = [&] { fenstersystem::klicke(ja); };
                eingabesperre::pausiere(0.05);
                hand = nullptr;
                QApplication::processEvents();
                fenstersystem::klicke(f.knopf);
                fenstersystem::klicke(ja);
            });
            beantwortet = frage.exec() == QDialog::Accepted;
        },
        Qt::QueuedConnection);
    eingabesperre::verarbeite();
    fenstersystem::liefere();
    QApplication::processEvents();
    EXPECT_TRUE(beantwortet);
    EXPECT_EQ(jaKlicks, 1) << "the click during the dialog's own wait passed";
    EXPECT_EQ(f.klicks, 0) << "the waiting window took a click";
    EXPECT_EQ(beginn, 2);
    EXPECT_FALSE(eingabesperre::aktiv());
}
