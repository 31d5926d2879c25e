/*
 * Tests two register windows. The first is the failed-signature dialog: a Fensterbediener callback
 * checks and clicks its buttons and link each time the dialog is shown. The second is the restart
 * window frm_EFRNeustart, which stops and starts the register service and polls its status. The
 * restart tests either install a scripted service through SetzeRegisterdienstquelle or configure a
 * real command under EFSTA_Neustartbefehl. They then call exec and check Label4, the recorded
 * messages and the files the command leaves. Messages are queued with erwarteMeldung before exec
 * because the window shows them while it runs.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "core/einstellungsspeicher.h"
#include "platform/system.h"
#include "register/frm_efrneustart.h"
#include "register/registerdienst.h"
#include "register/zavevoz_sicherheitseinrichtungausgefallen.h"
#include "registertest.h"

using Signaturdialog = RegisterTest;

TEST_F(Signaturdialog, OhneStartsignaturNurWeiter) {
    auto* d = Zavevoz_Sicherheitseinrichtungausgefallen::instanz();
    zustand().EFSTAStartSignatur = Falsch;
    zustand().SignaturkarteErneutPruefen = Wahr;
    bool command1Sichtbar = true, label3Sichtbar = true;
    QRect weiter;
    QString titel;
    // The callback runs while the dialog is on screen and gets the number of that showing, so
    // visibility, geometry and title are captured there rather than after exec returns.
    auto bediener = std::make_unique<Fensterbediener>(d, [&](int) {
        command1Sichtbar = d->findChild<QPushButton*>("Command1")->isVisible();
        label3Sichtbar = d->findChild<QLabel*>("Label3")->isVisible();
        weiter = d->findChild<QPushButton*>("Command3")->geometry();
        titel = d->windowTitle();
        EXPECT_EQ(d->findChild<QPushButton*>("Command3")->text(), "weiter");
        EXPECT_EQ(d->findChild<QLabel*>("lbl_Webservice")->text(),
                  "http://127.0.0.1:" + dienst().portText() + "/config");
        // Clicking weiter ends exec, and it is the step that switches SignaturkarteErneutPruefen
        // from Wahr to Falsch.
        d->findChild<QPushButton*>("Command3")->click();
    });
    d->exec();
    EXPECT_EQ(bediener->anzeigen(), 1);
    EXPECT_FALSE(command1Sichtbar);
    EXPECT_FALSE(label3Sichtbar);
    EXPECT_EQ(weiter, QRect(560, 40, 105, 37));
    EXPECT_EQ(titel, " ") << "no reply parsed yet";
    EXPECT_EQ(zustand().SignaturkarteErneutPruefen, Falsch);
}

TEST_F(Signaturdialog, MitStartsignaturBeideKnoepfeUndLink) {
    auto* d = Zavevoz_Sicherheitseinrichtungausgefallen::instanz();
    zustand().EFSTAStartSignatur = Wahr;
    zustand().SignaturkarteErneutPruefen = Falsch;
    QStringList geoeffnet;
    // MerkOeffner collects every URL the dialog asks to open into geoeffnet; it is removed again
    // before geoeffnet is compared.
    systemdienste::setzeOeffner(std::make_unique<MerkOeffner>(geoeffnet));
    auto bediener = std::make_unique<Fensterbediener>(d, [&](int nr) {
        auto* c1 = d->findChild<QPushButton*>("Command1");
        auto* c3 = d->findChild<QPushButton*>("Command3");
        EXPECT_TRUE(c1->isVisible());
        EXPECT_EQ(c3->text(), "weiter ohne Signatur");
        EXPECT_EQ(c1->geometry(), QRect(336, 152, 321, 45));
        // On the first showing, a press and release on the link label opens the webservice URL,
        // then Command1 sets SignaturkarteErneutPruefen to Wahr; the second showing is rejected
        // and must leave that Wahr in place.
        if (nr == 1) {
            auto* link = d->findChild<QLabel*>("lbl_Webservice");
            QMouseEvent druecken(QEvent::MouseButtonPress, QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)),
                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent loslassen(QEvent::MouseButtonRelease, QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)),
                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(link, &druecken);
            QCoreApplication::sendEvent(link, &loslassen);
            c1->click();
        } else {
            d->reject();  // closed by other means: the value stays as the caller set it
        }
    });
    // Two calls to exec give two showings, numbered 1 and 2 in the callback.
    d->exec();
    EXPECT_EQ(zustand().SignaturkarteErneutPruefen, Wahr);
    d->exec();
    EXPECT_EQ(zustand().SignaturkarteErneutPruefen, Wahr);
    EXPECT_EQ(bediener->anzeigen(), 2);
    systemdienste::setzeOeffner(nullptr);
    EXPECT_EQ(geoeffnet, QStringList{"http://127.0.0.1:" + dienst().portText() + "/config"});
}

namespace {

// A service whose status follows a script: it stops after `stopNach` polls (never when negative) and runs
// again after `startNach` polls.
struct Skriptdienst : Registerdienst {
    int stopNach = 1, startNach = 1;
    // Polls since the last Stop or Start; Status increments it before comparing, so stopNach 1
    // reports stopped at the very first poll after Stop.
    int abfragen = 0;
    enum { Laeuft, Stoppt, Startet } phase = Laeuft;
    // Both pointers target the fixture's members; protokoll is written in Stop and Start,
    // stopLabel only at polls while stopping.
    QStringList* protokoll = nullptr;
    QString* stopLabel = nullptr;
    void Stop() override {
        phase = Stoppt;
        // Resetting the count makes stopNach count only polls made after the stop.
        abfragen = 0;
        *protokoll << "Stop " + frm_EFRNeustart::instanz()->Label4()->text();
    }
    void Start() override {
        phase = Startet;
        abfragen = 0;
        *protokoll << "Start " + frm_EFRNeustart::instanz()->Label4()->text();
    }
    int Status() override {
        ++abfragen;
        // Overwritten at each stop poll, so stopLabel ends with the label text of the last poll
        // before the window moves on.
        if (phase == Stoppt) *stopLabel = frm_EFRNeustart::instanz()->Label4()->text();
        if (phase == Stoppt) return stopNach >= 0 && abfragen >= stopNach ? DienstGestoppt : DienstLaeuft;
        // While starting, the service reports running from the startNach-th poll on.
        if (phase == Startet) return abfragen >= startNach ? DienstLaeuft : 2;
        return DienstLaeuft;
    }
};

}  // namespace

class Neustartfenster : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        // Short pauses keep each exec's polling quick; tests that need a slower poll raise
        // pausen().abfrage themselves.
        frm_EFRNeustart::pausen() = {0.003, 0.003, 0.003};
    }
    void TearDown() override {
        // Clearing the source and the pauses keeps a scripted service or a changed pause from
        // reaching later tests.
        SetzeRegisterdienstquelle({});
        frm_EFRNeustart::pausen() = {};
        ZavevozTest::TearDown();
    }
    void quelle(int stopNach, int startNach) {
        // Each call to the source builds a fresh Skriptdienst, so its phase and poll count start
        // anew; the lambda captures this and is cleared in TearDown.
        SetzeRegisterdienstquelle([this, stopNach, startNach] {
            auto d = std::make_unique<Skriptdienst>();
            d->stopNach = stopNach;
            d->startNach = startNach;
            d->protokoll = &protokoll;
            d->stopLabel = &stopLabel;
            return Registerdienstzugang{std::move(d), 0, {}};
        });
    }
    QStringList protokoll;
    QString stopLabel;
};

TEST_F(Neustartfenster, StopptUndStartetDenDienst) {
    quelle(1, 2);
    frm_EFRNeustart::instanz()->exec();
    // Trace for quelle(1, 2): the label holds one '#' when Stop is called and two at the single
    // stop poll; Start again sees one '#', and its two polls leave three.
    EXPECT_EQ(protokoll, (QStringList{"Stop Stoppe EFSTA Register #", "Start Starte EFSTA Register #"}));
    EXPECT_EQ(stopLabel, "Stoppe EFSTA Register ##");
    EXPECT_EQ(frm_EFRNeustart::instanz()->Label4()->text(), "Starte EFSTA Register ###");
    EXPECT_FALSE(frm_EFRNeustart::instanz()->isVisible());
    EXPECT_EQ(frm_EFRNeustart::instanz()->windowTitle(), "EFSTA Register wird vorbereitet");
}

TEST_F(Neustartfenster, DienstDerNichtStopptMeldetAutUnwirksam) {
    // stopNach -1 never reports stopped, so the window polls until it gives up; the k-th poll sees
    // k+1 '#', so 17 '#' means 16 stop polls.
    quelle(-1, 1);
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der EFR Dienst konnte nicht beendet werden.");
    frm_EFRNeustart::instanz()->exec();
    // After the OK on the failed stop, the last recorded message is the one titled AUT-Einstellung
    // unwirksam.
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "AUT-Einstellung unwirksam");
    EXPECT_EQ(stopLabel, "Stoppe EFSTA Register " + QString(17, '#'));
}

TEST_F(Neustartfenster, OhneDienstZeigtDasLabelDenFehler) {
    // No command configured: not available on this computer.
    frm_EFRNeustart::instanz()->exec();
    EXPECT_EQ(frm_EFRNeustart::instanz()->Label4()->text(),
              "Fehler: 120 Der Neustart des EFSTA Registers ist auf diesem Computer nicht eingerichtet "
              "(Einstellung \"EFSTA_Neustartbefehl\").");
    EXPECT_FALSE(frm_EFRNeustart::instanz()->isVisible());

    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "EFSTA_Neustartbefehl",
                        "gibt-es-nicht-efr2 restart");
    frm_EFRNeustart::instanz()->exec();
    EXPECT_EQ(frm_EFRNeustart::instanz()->Label4()->text(),
              "Fehler: 2 Das Programm \"gibt-es-nicht-efr2\" wurde nicht gefunden.");

    // A restart command from the data folder, which every workstation can write, is never run.
    const QString skript = datei("neustart.sh");
    {
        QFile f(skript);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Run, the script would create neustart.sh.lief beside itself; its absence at the end
        // shows the command was refused, not run.
        f.write("#!/bin/sh\ntouch \"$0.lief\"\n");
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    }
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "EFSTA_Neustartbefehl", skript + " restart");
    frm_EFRNeustart::instanz()->exec();
    EXPECT_TRUE(frm_EFRNeustart::instanz()->Label4()->text().contains("liegt im Datenordner"))
        << frm_EFRNeustart::instanz()->Label4()->text().toStdString();
    EXPECT_FALSE(QFile::exists(skript + ".lief"));
}

TEST_F(Neustartfenster, BefehlLaeuftOhneShell) {
    QTemporaryDir ordner;
    // A shell would split this name at the blank and ';' and expand $HOME; a single file with
    // exactly this name shows the quoted argument reached touch as written.
    const QString ziel = ordner.filePath("mit Blank $HOME;x");
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "EFSTA_Neustartbefehl", "touch \"" + ziel + "\"");
    // A longer poll pause gives touch time to end within the window's polls.
    frm_EFRNeustart::pausen().abfrage = 0.3;
    frm_EFRNeustart::instanz()->exec();
    EXPECT_TRUE(QFile::exists(ziel));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files).size(), 1);

    // A failing restart leaves the service running; the message gives the command's own reason.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "EFSTA_Neustartbefehl",
                        "sh -c \"echo Dienst EFR2 gesperrt; exit 3\"");
    // exit 3 makes the stop fail; the message must carry both the exit code and the line the
    // command printed.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der EFR Dienst konnte nicht beendet werden.");
    frm_EFRNeustart::instanz()->exec();
    const QString text = dlg().aufzeichnung().back().text;
    EXPECT_TRUE(text.contains("endete mit dem Code 3")) << text.toStdString();
    EXPECT_TRUE(text.contains("Dienst EFR2 gesperrt")) << text.toStdString();
}

// A restart that the window stopped waiting for and that speaks (and ends) only afterwards: its words and its
// end reach no window or service that is gone, and a second restart runs after it as its own.
TEST_F(Neustartfenster, NeustartDerNachDemFensterSprichtUndEndet) {
    // The command waits for the test's go, however long the window's polls take, then speaks and ends.
    QTemporaryDir ordner;
    // los releases the waiting command; ende appears only after it has printed both lines and is
    // about to end.
    const QString los = ordner.filePath("los"), ende = ordner.filePath("ende");
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "EFSTA_Neustartbefehl",
                        QStringLiteral("sh -c \"while [ ! -e %1 ]; do sleep 0.02; done; echo spaete Ausgabe; "
                                       "sleep 0.3; echo Ende; touch %2\"")
                            .arg(los, ende));
    frm_EFRNeustart::pausen().abfrage = 0.03;
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der Neustart des EFSTA Registers ist nicht abgeschlossen");
    frm_EFRNeustart::instanz()->exec();
    // The not-finished message must have been shown before exec returned, while the command was
    // still waiting for los.
    ASSERT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    // The command speaks and ends while the program goes on.
    QFile(los).open(QIODevice::WriteOnly);
    QElapsedTimer dauer;
    dauer.start();
    // Events are processed so the command's late output and end arrive after the window has
    // closed; 60 s bounds the wait.
    while (!QFile::exists(ende) && dauer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(QFile::exists(ende));
    // Its end (the process's finished signal) is delivered meanwhile, or the next restart finds it running.
    dauer.restart();
    while (dauer.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // true ends at once; a label starting with a single '#' after Starte shows the second restart
    // reached its start phase as a run of its own.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "EFSTA_Neustartbefehl", "true");
    frm_EFRNeustart::pausen().abfrage = 0.3;
    frm_EFRNeustart::instanz()->exec();
    EXPECT_EQ(frm_EFRNeustart::instanz()->Label4()->text().left(23), "Starte EFSTA Register #");
}

// A restart whose command is still running when the window stops waiting is told as not finished; the window
// closes after its polls, not when the command ends, and keeps running while it waits.
TEST_F(Neustartfenster, NeustartDerNochLaeuftWirdAlsNichtAbgeschlossenGemeldet) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, "EFSTA_Neustartbefehl", "sleep 30");
    frm_EFRNeustart::pausen().abfrage = 0.03;  // 16 polls of 10 ms per phase
    int takte = 0;
    QTimer uhr;
    // The timer can only tick if events are processed during exec, so at least one tick shows the
    // window does not block while it waits.
    QObject::connect(&uhr, &QTimer::timeout, [&] { ++takte; });
    uhr.start(20);
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Der Neustart des EFSTA Registers ist nicht abgeschlossen");
    QElapsedTimer dauer;
    dauer.start();
    frm_EFRNeustart::instanz()->exec();
    EXPECT_LT(dauer.elapsed(), 20000) << "the window waited for the command (30 s)";
    EXPECT_GE(takte, 1) << "the window keeps running while it waits";
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u) << "the stop still pending is no failure of its own";
    EXPECT_EQ(frm_EFRNeustart::instanz()->Label4()->text(),
              "Der Neustart des EFSTA Registers ist nicht abgeschlossen.");
}
