// The lock of a shared file: a holder is waited for and, held beyond the wait, told in German naming the
// file; a lock of a process that was killed is taken over at once, an empty one left between making and
// writing it after a moment; a second lock of the same file in the same thread counts on; a lock that cannot
// be made at all stops nobody.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/dateisperre.h"
#include "platform/eingabesperre.h"
#include "support/arbeitsplaetze.h"
#include "support/kindprozess.h"

namespace {

// Waits (a generous limit) until `bedingung` holds.
template <class B>
bool warte(B bedingung) {
    for (int i = 0; i < 60000 && !bedingung(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bedingung();
}

struct Wartezeit {
    explicit Wartezeit(int ms) { dateisperre::setzeWartezeitMs(ms); }
    ~Wartezeit() { dateisperre::setzeWartezeitMs(0); }
};

}  // namespace

TEST(Dateisperre, GehalteneSperreWirdAbgewartetUndGemeldet) {
    QTemporaryDir tmp;
    const QString datei = QDir(tmp.path()).filePath(QStringLiteral("Rechnung.formular"));
    std::atomic<bool> gehalten{false}, freigeben{false};
    std::thread halter([&] {
        dateisperre::Sperre s(datei);
        EXPECT_TRUE(s.ok());
        gehalten = true;
        while (!freigeben) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ASSERT_TRUE(warte([&] { return gehalten.load(); }));
    EXPECT_TRUE(QFileInfo::exists(dateisperre::sperrdatei(datei)));
    {
        const Wartezeit kurz(150);
        const dateisperre::Sperre s(datei);
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.fehler().contains(QDir::toNativeSeparators(datei))) << s.fehler().toStdString();
        EXPECT_TRUE(s.fehler().contains(QStringLiteral("an einem anderen Arbeitsplatz")))
            << s.fehler().toStdString();
        EXPECT_TRUE(s.fehler().contains(QStringLiteral("Sie wurde nicht geändert")))
            << s.fehler().toStdString();
    }
    // Given back while another waits: the waiter takes it.
    std::thread freigabe([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        freigeben = true;
    });
    {
        const dateisperre::Sperre s(datei);
        EXPECT_TRUE(s.ok()) << s.fehler().toStdString();
        // The same thread locking the same file again does not wait for itself.
        const Wartezeit kurz(150);
        const dateisperre::Sperre innen(datei);
        EXPECT_TRUE(innen.ok());
    }
    freigabe.join();
    halter.join();
    EXPECT_FALSE(QFileInfo::exists(dateisperre::sperrdatei(datei)));
    // A folder that is not there: nothing to lock, the caller's write tells its own failure.
    EXPECT_TRUE(dateisperre::Sperre(QDir(tmp.path()).filePath(QStringLiteral("fehlt/x.ini"))).ok());
}

// The child takes the lock and stops there, as a process that is killed in the middle of its write.
TEST(DateisperreKind, DISABLED_HaeltDieSperre) {
    if (!IstArbeitsplatz()) GTEST_SKIP();
    AmStart();
    const dateisperre::Sperre s(Kindwert("ZAVEVOZ_DATEI"));
    ASSERT_TRUE(s.ok());
    SetzeMarke(QStringLiteral("gesperrt"));
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(Dateisperre, SperreEinesBeendetenProzessesWirdUebernommen) {
    QTemporaryDir tmp;
    const QString datei = QDir(tmp.path()).filePath(QStringLiteral("tovikzavevoz.ini"));
    Arbeitsplaetze ap(tmp.path());
    ap.starte(QStringLiteral("DateisperreKind.DISABLED_HaeltDieSperre"),
              {{QStringLiteral("ZAVEVOZ_DATEI"), datei}});
    ASSERT_TRUE(ap.los());
    ASSERT_TRUE(ap.warteAufMarke(0, QStringLiteral("gesperrt")));
    {
        const Wartezeit kurz(100);
        EXPECT_FALSE(dateisperre::Sperre(datei).ok()) << "held by a running process";
    }
    ap.toete(0);
    {
        const dateisperre::Sperre s(datei);
        EXPECT_TRUE(s.ok()) << s.fehler().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dateisperre::sperrdatei(datei)));

    // A lock file left empty (killed between making it and writing into it): taken over after a moment, never
    // while it is new.
    QFile leer(dateisperre::sperrdatei(datei));
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    {
        const Wartezeit kurz(100);
        EXPECT_FALSE(dateisperre::Sperre(datei).ok());
    }
    ASSERT_TRUE(leer.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        leer.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    leer.close();
    const dateisperre::Sperre s(datei);
    EXPECT_TRUE(s.ok()) << s.fehler().toStdString();
}

// On the user-interface thread a held lock is waited for in the program's one wait: timers run meanwhile. A
// handler they run that takes a lock this thread holds for a step not yet done is refused at once (it would
// write in the middle of that step); one taken by the step itself counts on.
TEST(Dateisperre, WartenAufDerOberflaecheIstDasEineWarten) {
    QTemporaryDir tmp;
    const QString eigene = QDir(tmp.path()).filePath(QStringLiteral("a.formular"));
    const QString fremde = QDir(tmp.path()).filePath(QStringLiteral("b.formular"));
    std::atomic<bool> gehalten{false}, freigeben{false};
    std::thread halter([&] {
        const dateisperre::Sperre s(fremde);
        gehalten = true;
        while (!freigeben) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ASSERT_TRUE(warte([&] { return gehalten.load(); }));

    const dateisperre::Sperre schritt(eigene);
    ASSERT_TRUE(schritt.ok());
    int takte = 0;
    QString imHandler;
    bool wartete = false;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        ++takte;
        wartete = wartete || eingabesperre::wartet();
        if (takte == 2) imHandler = dateisperre::Sperre(eigene).fehler();
    });
    takt.start(5);
    {
        const Wartezeit kurz(300);
        EXPECT_FALSE(dateisperre::Sperre(fremde).ok());
    }
    takt.stop();
    EXPECT_GE(takte, 2) << "the timer stood still during the wait";
    EXPECT_TRUE(wartete);
    EXPECT_TRUE(imHandler.contains(QStringLiteral("in diesem Programm gerade gespeichert")))
        << imHandler.toStdString();
    EXPECT_TRUE(dateisperre::Sperre(eigene).ok()) << "the step's own second lock";
    freigeben = true;
    halter.join();
}
