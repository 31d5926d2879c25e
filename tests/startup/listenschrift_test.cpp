/*
 * Tests the list font part of the options window and the rounding of the list font size. Each
 * fixture test loads the global data, shows the window's single instance and works it through its
 * controls by name. Command1 opens the font dialog, whose answer the scripted dialogs supply;
 * Command2 resets; Command3 closes the window. Results are read from Label4 and Label5, the sample
 * tree ListView1 and the settings store. Two tests change the settings file under the window, by a
 * lock held from a second thread or by replacing its bytes on disk, and check what is reported and
 * stored. A plain test checks the size rounding alone.
 */
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "datastore/globaldaten.h"
#include "platform/dateisperre.h"
#include "platform/eingabesperre.h"
#include "platform/einstellungen.h"
#include "startup/zavevoz_optionen.h"
#include "support/arbeitsplatz.h"
#include "support/fenstersystem.h"
#include "support/fixture.h"
#include "testhilfen.h"

namespace {

// Loads the global data after the shared setup, so the window opens on the stored list font;
// TearDown hides the window, so each test's show() opens it again.
class ListenschriftTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        LadeGlobaleDaten();
    }
    void TearDown() override {
        fenster()->hide();
        ZavevozTest::TearDown();
    }
    // One instance serves every test, which is why it is hidden rather than destroyed between
    // them.
    static Zavevoz_Optionen* fenster() { return Zavevoz_Optionen::instanz(); }
    template <class T>
    static T* control(const char* name) {
        // Searches the window's children by object name; a missing control is recorded as a
        // failure that names it.
        T* c = fenster()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QString label(const char* name) { return control<QLabel>(name)->text(); }
    static QTreeWidget* muster() { return control<QTreeWidget>("ListView1"); }
    static QString gespeichert(const QString& schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("<fehlt>"));
    }
    // Builds the font the scripted dialog hands back. Bold is set so that the checks can prove the
    // window takes only family and size: the sample afterwards is not bold.
    static QFont schrift(const QString& name, double punkte) {
        QFont f(name);
        f.setPointSizeF(punkte);
        f.setBold(true);  // style choices are not used
        return f;
    }
};

// Stored family and size come from the program state set before show(), and the labels show them
// as text.
TEST_F(ListenschriftTest, OeffnenZeigtDieGespeicherteSchriftUndDieMusterliste) {
    zustand().ListenSchriftart = "Verdana";
    zustand().ListenSchriftgroesse = 11;
    fenster()->show();
    EXPECT_EQ(fenster()->windowTitle(), "Ansicht und Optionen");
    EXPECT_EQ(label("Label4"), "Verdana");
    EXPECT_EQ(label("Label5"), "11");
    EXPECT_EQ(muster()->font(), fenster()->font()) << "the sample keeps the window's font until a change";
    // The sample list has five rows and a header, and its third row reads "3" and "Wert 3".
    ASSERT_EQ(muster()->topLevelItemCount(), 5);
    EXPECT_EQ(muster()->headerItem()->text(3), "Spalte 3");
    EXPECT_EQ(muster()->topLevelItem(2)->text(0), "3");
    EXPECT_EQ(muster()->topLevelItem(2)->text(2), "Wert 3");
    EXPECT_EQ(muster()->columnWidth(1), 127);  // 1900 twips
}

TEST_F(ListenschriftTest, GewaehlteSchriftWirdSofortGespeichert) {
    struct Fall {
        double punkte;
        QString angezeigt, gespeichert;
    };
    // The label shows the chosen size with a decimal comma, while the store keeps
    // Listenschriftgroesse's rounding, which sends halves to the even number: 10.5 gives "10",
    // 11.5 gives "12".
    for (const Fall& f : {Fall{10, "10", "10"}, Fall{10.5, "10,5", "10"}, Fall{11.5, "11,5", "12"}}) {
        fenster()->show();
        dlg().erwarteSchrift(schrift("Arial", f.punkte));
        control<QPushButton>("Command1")->click();
        EXPECT_EQ(label("Label4"), "Arial");
        EXPECT_EQ(label("Label5"), f.angezeigt);
        EXPECT_EQ(muster()->font().family(), "Arial");
        EXPECT_EQ(muster()->font().pointSizeF(), f.punkte);
        EXPECT_FALSE(muster()->font().bold());
        EXPECT_EQ(gespeichert("Font"), "Arial");
        EXPECT_EQ(gespeichert("FontSize"), f.gespeichert);
        // The next pass opens the window again on the size just stored.
        fenster()->reject();  // closed by the close box: the change stays
    }
    // The last case, 11.5 points, left the rounded 12 in memory, not the unrounded size.
    EXPECT_EQ(zustand().ListenSchriftgroesse, 12);
    // The dialog was preset with the list font.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Schrift).back().schrift.family(), "Arial");
}

TEST_F(ListenschriftTest, AbbruchAendertNichts) {
    fenster()->show();
    const QFont vorher = muster()->font();
    // nullopt scripts a cancelled font dialog.
    dlg().erwarteSchrift(std::nullopt);
    control<QPushButton>("Command1")->click();
    EXPECT_EQ(muster()->font(), vorher);
    // Nothing set the list font in this test, so the label, the store and the dialog's preset all
    // show the default family held by the fixture's settings.
    EXPECT_EQ(label("Label4"), "MS Sans Serif");
    EXPECT_EQ(gespeichert("Font"), "MS Sans Serif");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Schrift).back().schrift.family(), "MS Sans Serif");
}

TEST_F(ListenschriftTest, ZuruecksetzenSpeichertDieVorgabe) {
    // A non-default font is stored first, so the reset has something to change.
    zustand().ListenSchriftart = "Courier New";
    zustand().ListenSchriftgroesse = 14;
    SpeichereGlobaleDaten();
    fenster()->show();
    // The reset writes the default family and size 8 to the store at once, before Command3 closes
    // the window.
    control<QPushButton>("Command2")->click();
    EXPECT_EQ(label("Label4"), "MS Sans Serif");
    EXPECT_EQ(label("Label5"), "8");
    EXPECT_EQ(muster()->font().family(), "MS Sans Serif");
    EXPECT_EQ(muster()->font().pointSize(), 8);
    EXPECT_EQ(gespeichert("Font"), "MS Sans Serif");
    EXPECT_EQ(gespeichert("FontSize"), "8");
    control<QPushButton>("Command3")->click();
    EXPECT_FALSE(fenster()->isVisible());
}

// The settings file held at another workstation while the font is saved: the wait for it is the one wait
// (the window's timer runs and it repaints, the buttons clicked meanwhile do nothing), and the message after
// it says what was stored (the tables) and what was not (the font), never that nothing was saved.
TEST_F(ListenschriftTest, GesperrteEinstellungsdateiIstDasEineWartenUndWirdWahrGemeldet) {
    fenster()->show();
    const QString datei = einstellungen::dateipfad(AnwendungZavevoz + zustand().MandantKuerzel);
    // gehalten tells that the lock is taken and freigeben ends the holder; the main thread spins
    // until gehalten, so the click surely finds the file locked.
    std::atomic<bool> gehalten{false}, freigeben{false};
    std::thread halter([&] {
        const dateisperre::Sperre s(datei);
        gehalten = true;
        while (!freigeben) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!gehalten) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Bounds the lock wait to 400 ms, so the save gives up and reports while the thread still
    // holds the file; it is set back to 0 before the lock is released.
    dateisperre::setzeWartezeitMs(400);

    // Repaints and timer ticks during the wait; a click on "Zurücksetzen" and "Speichern" as the wait begins.
    struct Zaehler : QObject {
        int bilder = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && eingabesperre::wartet()) ++bilder;
            return false;
        }
    } zaehler;
    label("Label4");
    control<QLabel>("Label4")->installEventFilter(&zaehler);
    int takte = 0;
    QTimer takt;
    // Ticks counted only during the wait show the event loop kept running through it.
    QObject::connect(&takt, &QTimer::timeout, [&] { takte += eingabesperre::wartet() ? 1 : 0; });
    takt.start(5);
    int warten = 0;
    // Runs at each moment of a wait; at Beginn alone it counts the wait, queues a repaint and
    // clicks Command2 and Command3, which the wait must swallow.
    eingabesperre::setzeBeobachter([&](eingabesperre::Moment m) {
        if (m != eingabesperre::Moment::Beginn) return;
        ++warten;
        control<QLabel>("Label4")->update();
        fenstersystem::klicke(control<QPushButton>("Command2"));
        fenstersystem::klicke(control<QPushButton>("Command3"));
    });
    dlg().erwarteSchrift(schrift("Arial", 10));
    // The OK message containing "noch gesperrt" is the report given after the wait runs out.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "noch gesperrt");
    control<QPushButton>("Command1")->click();
    // Lets queued events arrive before the checks, so a click that had only been postponed would
    // show up in them.
    fenstersystem::liefere();
    // Observer and wait time are reset before the lock is freed, so no later test sees them; join
    // then ends the holder thread.
    eingabesperre::setzeBeobachter({});
    dateisperre::setzeWartezeitMs(0);
    takt.stop();
    freigeben = true;
    halter.join();

    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    // Exactly one wait began: the save waited once for the file, not once per key.
    EXPECT_EQ(warten, 1);
    EXPECT_GT(takte, 0) << "the timer stood still during the wait";
    EXPECT_GT(zaehler.bilder, 0) << "the window did not repaint during the wait";
    EXPECT_TRUE(fenster()->isVisible()) << "\"Speichern\" clicked during the wait closed the window";
    EXPECT_EQ(label("Label4"), "Arial") << "\"Zurücksetzen\" clicked during the wait ran";
    // The last recorded message is the report that followed the wait.
    const QString text = dlg().aufzeichnung().back().text;
    EXPECT_FALSE(text.contains(QStringLiteral("nichts gespeichert"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Listenschrift")) &&
                text.contains(QStringLiteral("nicht gespeichert")))
        << text.toStdString();
    // The stored tables are named with the text of GlobaleTabellenGespeichert, quoted from it.
    EXPECT_TRUE(text.contains(GlobaleTabellenGespeichert())) << text.toStdString();
    EXPECT_EQ(gespeichert("Font"), "MS Sans Serif") << "the font is not stored";
}

// A conflict in the settings file after the tables were stored: told as a conflict of those settings, with
// what was stored; "Ja" loads the stored state.
TEST_F(ListenschriftTest, KonfliktDerEinstellungenNachDenTabellenNenntDasGespeicherte) {
    fenster()->show();
    // Another workstation's write: the file's bytes replaced from outside this process.
    {
        // The new text goes into a side file, which then replaces the settings file by remove and
        // rename, so the store meets bytes it did not write itself.
        const QString datei = einstellungen::dateipfad(AnwendungZavevoz + zustand().MandantKuerzel);
        QFile f(datei);
        QString text = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        f.close();
        static const QRegularExpression zeile(QStringLiteral("^Font=.*$"),
                                              QRegularExpression::MultilineOption);
        // The Font line is replaced where one exists; otherwise a [Deduziz] section holding it is
        // appended.
        if (text.contains(zeile))
            text.replace(zeile, QStringLiteral("Font=Verdana"));
        else
            text += QStringLiteral("\n[Deduziz]\nFont=Verdana\n");
        QFile fremd(datei + QStringLiteral(".fremd"));
        ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
        fremd.write(text.toUtf8());
        fremd.close();
        ASSERT_TRUE(QFile::remove(datei) && QFile::rename(fremd.fileName(), datei));
    }
    dlg().erwarteSchrift(schrift("Arial", 10));
    // "Ja" to the conflict question loads the stored state, so the window then shows the font
    // written from outside instead of the one chosen.
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "inzwischen an einem anderen Arbeitsplatz");
    control<QPushButton>("Command1")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    const QString text = dlg().aufzeichnung().back().text;
    EXPECT_FALSE(text.contains(QStringLiteral("nichts gespeichert"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("wurden diese Angaben nicht gespeichert")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(GlobaleTabellenGespeichert())) << text.toStdString();
    EXPECT_EQ(gespeichert("Font"), "Verdana");
    EXPECT_EQ(label("Label4"), "Verdana") << "the stored state loaded";
}

// Halves go to the even number (10.5→10, 11.5→12), other values to the nearest (10.4→10, 10.6→11),
// and 0.2 gives 1, not 0.
TEST(Listenschriftgroesse, HalbeZurGeradenZahl) {
    struct Fall {
        double punkte;
        qint16 groesse;
    };
    for (const Fall& f :
         {Fall{8, 8}, Fall{10.5, 10}, Fall{11.5, 12}, Fall{10.4, 10}, Fall{10.6, 11}, Fall{0.2, 1}})
        EXPECT_EQ(Listenschriftgroesse(f.punkte), f.groesse) << f.punkte;
}

}  // namespace

// The font is saved onto the settings as stored now: a quick link another workstation saved since this one
// loaded them stays (the save of the global data writes the keys changed here, not all from memory).
TEST_F(ListenschriftTest, ZuruecksetzenLaesstDieSchnelllinksVonAnderswo) {
    // A non-default font is stored, so the reset has keys to change.
    zustand().ListenSchriftart = "Courier New";
    zustand().ListenSchriftgroesse = 14;
    SpeichereGlobaleDaten();
    // Inside AndererArbeitsplatz the global data is loaded, link and icon 2 are set and then
    // saved; this window's memory never held them.
    AndererArbeitsplatz([] {
        LadeGlobaleDaten();
        zustand().IndividuelleLinks[2] = QStringLiteral("https://lieferant.example.at");
        zustand().IndividuelleIcons[2] = QStringLiteral("/srv/icons/lieferant.png");
        SpeichereGlobaleDaten();
    });
    fenster()->show();
    control<QPushButton>("Command2")->click();
    EXPECT_EQ(gespeichert("Font"), "MS Sans Serif");
    EXPECT_EQ(gespeichert("FontSize"), "8");
    // The reset wrote only Font and FontSize, so link 2 and icon 2 come back as the other stored
    // them.
    EXPECT_EQ(gespeichert("IndividuelleLinks2"), "https://lieferant.example.at");
    EXPECT_EQ(gespeichert("IndividuelleIcons2"), "/srv/icons/lieferant.png");
}
