/*
 * Tests KomprimiereDatenbank, which compacts a database file where it lies and returns whether it
 * did. The fixture's legeAn builds a file whose rows are mostly deleted, so compaction has much to
 * reclaim. zeilen counts its rows through the stock shell rather than the program's own
 * connection. daneben lists every file whose name begins with the database's, to show that a run
 * leaves no file behind. The cases cover a plain file, a keyed one, a wrong password, files of
 * earlier runs, a missing or locked file, and another workstation reading and writing during the
 * run.
 */
#include "datastore/komprimierung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>

#include "platform/datenbank.h"
#include "support/fixture.h"
#include "support/sqlcipherschale.h"

namespace {

class KomprimierungTest : public ZavevozTest {
  protected:
    void TearDown() override {
        // Some tests lower the wait for a locked file; putting it back to 5000 here keeps a
        // lowered wait from reaching later tests.
        datenbank::setzeWartezeit(5000);
        ZavevozTest::TearDown();
    }
    // A file with `anzahl` rows of which all but 100 are deleted again (much free space).
    QString legeAn(const QString& schluessel = {}, const QString& name = QStringLiteral("Test.mdb"),
                   int anzahl = 2000) {
        const QString p = datei(name);
        datenbank::Verbindung v(p, schluessel, datenbank::Zugriff::Neu);
        v.fuehreAus(u"CREATE TABLE t (nr INTEGER, text TEXT)");
        // The index and the user_version of 7 are there so the tests can check that compaction
        // keeps them.
        v.fuehreAus(u"CREATE INDEX t_nr ON t (nr)");
        // One transaction for all inserts and the delete: the file is committed once, with its
        // free pages in it.
        datenbank::Transaktion tr(v);
        datenbank::Abfrage a = v.bereite(u"INSERT INTO t VALUES (?, ?)");
        for (int i = 1; i <= anzahl; ++i) {
            // Each row carries 400 copies of a non-ASCII character, so rows are large and deleting
            // all but 100 of 2000 frees most of the file.
            a.bindeAlle({qint64(i), QString(400, QChar(u'ä'))});
            a.ausfuehren();
        }
        v.fuehreAus(u"DELETE FROM t WHERE nr > 100");
        v.fuehreAus(u"PRAGMA user_version = 7");
        tr.bestaetige();
        return p;
    }
    // Rows read with the stock shell.
    static QString zeilen(const QString& p, const QString& schluessel = {}) {
        const Schalenergebnis r =
            FuehreSqlcipherAus(p, schluessel, QStringLiteral("SELECT count(*) FROM t;"));
        // On failure the error text is returned, so a comparison with "100" shows the reason.
        return r.ok() ? r.ausgabe.trimmed() : QStringLiteral("Fehler: ") + r.fehler;
    }
    // Nothing beside the file: no backup, no copy, no journal.
    QStringList daneben(const QString& p) const {
        // The pattern name plus "?*" needs at least one more character, so it matches names such
        // as Test.mdb.bak but not Test.mdb itself.
        return QDir(datenordner()).entryList({QFileInfo(p).fileName() + QStringLiteral("?*")}, QDir::Files);
    }
};

}  // namespace

TEST_F(KomprimierungTest, DateiWirdAnIhremPlatzKomprimiert) {
    const QString p = legeAn();
    const qint64 vorher = QFileInfo(p).size();
    EXPECT_TRUE(KomprimiereDatenbank(p, QString()));
    // Only 100 of 2000 rows remain, so the compacted file must be under a quarter of the old size.
    EXPECT_LT(QFileInfo(p).size(), vorher / 4);
    EXPECT_EQ(zeilen(p), "100");
    const Schalenergebnis r = FuehreSqlcipherAus(
        p, QString(),
        QStringLiteral("PRAGMA user_version; SELECT count(*) FROM sqlite_master WHERE name = 't_nr'; "
                       "PRAGMA integrity_check;"));
    // The three outputs, in order, are the user_version 7, one schema entry for index t_nr, and an
    // integrity check of "ok".
    EXPECT_EQ(r.ausgabe.split(u'\n', Qt::SkipEmptyParts), (QStringList{"7", "1", "ok"}));
    EXPECT_TRUE(daneben(p).isEmpty()) << daneben(p).join(u' ').toStdString();
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(KomprimierungTest, DateiMitSchluesselBehaeltIhrenSchluesselUndEineOffeneBleibtOffen) {
    const QString p = legeAn(QStringLiteral("geheim"));
    EXPECT_TRUE(KomprimiereDatenbank(p, QStringLiteral("geheim")));
    EXPECT_EQ(zeilen(p, QStringLiteral("geheim")), "100");
    EXPECT_TRUE(datenbank::Verbindung(p, QStringLiteral("geheim")).verschluesselt());
    // The key was kept: opening without it throws.
    EXPECT_THROW(datenbank::Verbindung{p}, datenbank::Fehler);

    const QString q = legeAn(QString(), QStringLiteral("Offen.mdb"));
    // A file that had no key stays without one, even when a key is passed.
    EXPECT_TRUE(KomprimiereDatenbank(q, QStringLiteral("geheim")));
    EXPECT_FALSE(datenbank::Verbindung(q, QStringLiteral("geheim")).verschluesselt());
    EXPECT_EQ(zeilen(q), "100");
}

TEST_F(KomprimierungTest, FalschesOderFehlendesKennwortLaesstDieDateiWieSieWar) {
    const QString p = legeAn(QStringLiteral("geheim"));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole file is read, so any changed byte fails the comparison below.
    const QByteArray vorher = f.readAll();
    f.close();
    // Both an empty and a wrong password must fail, report, and leave the bytes as they were.
    for (const QString& kennwort : {QString(), QStringLiteral("falsch")}) {
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             QStringLiteral("Komprimierung von ") + p + " fehlgeschlagen!");
        EXPECT_FALSE(KomprimiereDatenbank(p, kennwort));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), vorher);
        f.close();
        EXPECT_TRUE(daneben(p).isEmpty());
    }
    const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    // One message per failed attempt, two attempts.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].titel, "Komprimierung fehlgeschlagen");
}

TEST_F(KomprimierungTest, DateienFruehererLaeufeDanebenBleibenUnberuehrt) {
    // A backup of an older run may hold the only copy of some data: it is no file of this run.
    const QString p = legeAn();
    // A backup and a leftover ".tmp" from earlier runs sit beside the file; their sizes must not
    // change.
    datenbank::KopiereDatenbank(p, QString(), p + QStringLiteral(".bak"), QString());
    {
        QFile rest(p + QStringLiteral(".tmp"));
        ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
        rest.write("alt");
    }
    const qint64 sicherung = QFileInfo(p + QStringLiteral(".bak")).size();
    EXPECT_TRUE(KomprimiereDatenbank(p, QString()));
    EXPECT_EQ(zeilen(p), "100");
    EXPECT_EQ(QFileInfo(p + QStringLiteral(".bak")).size(), sicherung);
    // "alt" is 3 bytes; the leftover was neither replaced nor removed.
    EXPECT_EQ(QFileInfo(p + QStringLiteral(".tmp")).size(), 3);
}

TEST_F(KomprimierungTest, FehlendeOderBenutzteDateiGibtStillFalsch) {
    EXPECT_FALSE(KomprimiereDatenbank(datei(QStringLiteral("Fehlt.mdb")), QString()));
    // A missing file is not created by the attempt.
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Fehlt.mdb"))));

    const QString p = legeAn();
    // The other connection holds an open write transaction; the short wait makes compaction give
    // up quickly on the lock.
    datenbank::setzeWartezeit(100);
    datenbank::Verbindung anderer(p);
    datenbank::Transaktion schreibend(anderer);
    anderer.fuehreAus(u"INSERT INTO t VALUES (0, 'x')");
    EXPECT_FALSE(KomprimiereDatenbank(p, QString()));
    EXPECT_TRUE(QFile::exists(p));
    // This failure shows no message, unlike a wrong password.
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(KomprimierungTest, EinArbeitsplatzDerWaehrenddessenLiestUndSchreibtFindetDieDateiGanz) {
    // The other workstation loads its list and saves a row while the compaction runs: the file is there the
    // whole time, every read finds the 100 rows, and the row saved is kept whenever it came.
    const QString p = legeAn(QStringLiteral("geheim"), QStringLiteral("Belege.mdb"), 20000);
    std::atomic<bool> laeuft{true};
    std::atomic<int> fehlte{0}, falscheZeilen{0}, gelesen{0};
    // The observer keeps opening the file until told to stop, counting a missing file, a count
    // other than 100, or any database error.
    std::thread beobachter([&] {
        while (laeuft) {
            if (!QFileInfo::exists(p)) ++fehlte;
            try {
                datenbank::Verbindung v(p, QStringLiteral("geheim"));
                const auto n = v.einzelwert(u"SELECT count(*) FROM t WHERE nr <= 100");
                if (!n || std::get<qint64>(*n) != 100) ++falscheZeilen;
                ++gelesen;
            } catch (const datenbank::Fehler&) {
                ++falscheZeilen;
            }
        }
    });
    std::thread schreiber([&] {
        datenbank::Verbindung v(p, QStringLiteral("geheim"));
        // The row has nr 5000, outside the observer's nr <= 100, so it does not change the 100
        // counted but brings the total to 101.
        v.fuehreAus(u"INSERT INTO t VALUES (5000, 'vom anderen Arbeitsplatz')");
    });
    const bool komprimiert = KomprimiereDatenbank(p, QStringLiteral("geheim"));
    // The writer is joined first, so its row is written before the observer is stopped and the
    // final count is taken.
    schreiber.join();
    laeuft = false;
    beobachter.join();
    EXPECT_TRUE(komprimiert);
    EXPECT_EQ(fehlte, 0);
    EXPECT_EQ(falscheZeilen, 0);
    // Without at least one read, zero failures would prove nothing.
    EXPECT_GT(gelesen, 0);
    EXPECT_EQ(zeilen(p, QStringLiteral("geheim")), "101");
    EXPECT_TRUE(daneben(p).isEmpty());
}
