#include "datastore/komprimierung.h"

#include <QFile>
#include <QFileInfo>

#include "platform/datenbank.h"
#include "support/fixture.h"

namespace {

class KomprimierungTest : public ZavevozTest {
  protected:
    void TearDown() override {
        SetzeKomprimierungsUmbenenner(nullptr);
        datenbank::setzeWartezeit(5000);
        ZavevozTest::TearDown();
    }
    // A file with 2000 rows of which 1900 are deleted again (much free space).
    QString legeAn(const QString& schluessel = {}, const QString& name = QStringLiteral("Test.mdb")) {
        const QString p = datei(name);
        datenbank::Verbindung v(p, schluessel, datenbank::Zugriff::Neu);
        v.fuehreAus(u"CREATE TABLE t (nr INTEGER, text TEXT)");
        v.fuehreAus(u"CREATE INDEX t_nr ON t (nr)");
        datenbank::Transaktion tr(v);
        datenbank::Abfrage a = v.bereite(u"INSERT INTO t VALUES (?, ?)");
        for (int i = 1; i <= 2000; ++i) {
            a.bindeAlle({qint64(i), QString(400, QChar(u'ä'))});
            a.ausfuehren();
        }
        v.fuehreAus(u"DELETE FROM t WHERE nr > 100");
        v.fuehreAus(u"PRAGMA user_version = 7");
        tr.bestaetige();
        return p;
    }
    static qint64 zeilen(const QString& p, const QString& schluessel = {}) {
        datenbank::Verbindung v(p, schluessel);
        return std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM t"));
    }
    void erwarteKeineReste(const QString& p) {
        EXPECT_FALSE(QFile::exists(p + QStringLiteral(".bak")));
        EXPECT_FALSE(QFile::exists(p + QStringLiteral(".tmp")));
    }
};

}  // namespace

TEST_F(KomprimierungTest, UnbenutzteDateiWirdErsetzt) {
    const QString p = legeAn();
    {
        QFile alt(p + QStringLiteral(".bak"));  // left from an earlier run
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    }
    const qint64 vorher = QFileInfo(p).size();
    EXPECT_TRUE(KomprimiereDatenbank(p, QString()));
    EXPECT_LT(QFileInfo(p).size(), vorher / 4);
    EXPECT_EQ(zeilen(p), 100);
    datenbank::Verbindung v(p);
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"PRAGMA user_version")), 7);
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM sqlite_master WHERE name = 't_nr'")), 1);
    erwarteKeineReste(p);
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(KomprimierungTest, SicherungEinerFrueherenKopieWirdEntfernt) {
    // A run that ended after the swap left its backup: the file in place holds the same data.
    const QString p = legeAn(QStringLiteral("geheim"));
    datenbank::KopiereDatenbank(p, QStringLiteral("geheim"), p + QStringLiteral(".bak"),
                                QStringLiteral("geheim"));
    EXPECT_TRUE(KomprimiereDatenbank(p, QStringLiteral("geheim")));
    EXPECT_EQ(zeilen(p, QStringLiteral("geheim")), 100);
    erwarteKeineReste(p);
}

TEST_F(KomprimierungTest, ZweiFehlschlaegeNacheinanderBehaltenDieSicherung) {
    const QString p = legeAn();
    const QString tmp = p + QStringLiteral(".tmp"), bak = p + QStringLiteral(".bak");
    // First run: neither the compacted copy nor the original can take the name; the message points to .bak.
    SetzeKomprimierungsUmbenenner([&](const QString& von, const QString& nach) {
        return von == tmp || von == bak ? false : QFile::rename(von, nach);
    });
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Die ursprüngliche Datei liegt unter ") + bak);
    EXPECT_FALSE(KomprimiereDatenbank(p, QString()));
    EXPECT_FALSE(QFile::exists(tmp)) << "our copy is removed after the failed swap";
    ASSERT_EQ(zeilen(bak), 100);

    // Meanwhile the program made the missing file anew, empty. The second run must not take the backup.
    SetzeKomprimierungsUmbenenner(nullptr);
    {
        datenbank::Verbindung neu(p, QString(), datenbank::Zugriff::Neu);
        neu.fuehreAus(u"CREATE TABLE t (nr INTEGER, text TEXT)");
    }
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Die Sicherung ") + bak);
    EXPECT_FALSE(KomprimiereDatenbank(p, QString()));
    EXPECT_EQ(zeilen(bak), 100);
    EXPECT_EQ(zeilen(p), 0);
    EXPECT_FALSE(QFile::exists(tmp));

    // The same failure twice when only the swap fails: the original is back both times, nothing is left.
    ASSERT_TRUE(QFile::remove(p) && QFile::rename(bak, p));
    SetzeKomprimierungsUmbenenner([&](const QString& von, const QString& nach) {
        return von == tmp ? false : QFile::rename(von, nach);
    });
    for (int lauf = 1; lauf <= 2; ++lauf) {
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             QStringLiteral("Komprimierung von ") + p + " fehlgeschlagen!");
        EXPECT_FALSE(KomprimiereDatenbank(p, QString())) << lauf;
        EXPECT_EQ(zeilen(p), 100) << lauf;
        erwarteKeineReste(p);
    }
}

TEST_F(KomprimierungTest, DateiMitSchluesselBehaeltIhrenSchluessel) {
    const QString p = legeAn(QStringLiteral("geheim"));
    EXPECT_TRUE(KomprimiereDatenbank(p, QStringLiteral("geheim")));
    datenbank::Verbindung v(p, QStringLiteral("geheim"));
    EXPECT_TRUE(v.verschluesselt());
    EXPECT_EQ(zeilen(p, QStringLiteral("geheim")), 100);
    EXPECT_THROW(datenbank::Verbindung{p}, datenbank::Fehler);
    erwarteKeineReste(p);

    // A plain file compacted with a password stays plain.
    const QString q = legeAn(QString(), QStringLiteral("Offen.mdb"));
    EXPECT_TRUE(KomprimiereDatenbank(q, QStringLiteral("geheim")));
    EXPECT_FALSE(datenbank::Verbindung(q, QStringLiteral("geheim")).verschluesselt());
}

TEST_F(KomprimierungTest, FalschesOderFehlendesKennwortStelltDieDateiWiederHer) {
    const QString p = legeAn(QStringLiteral("geheim"));
    for (const QString& kennwort : {QString(), QStringLiteral("falsch")}) {
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             QStringLiteral("Komprimierung von ") + p + " fehlgeschlagen!");
        EXPECT_FALSE(KomprimiereDatenbank(p, kennwort));
        EXPECT_EQ(zeilen(p, QStringLiteral("geheim")), 100);
        erwarteKeineReste(p);
    }
    const auto meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].titel, "Komprimierung fehlgeschlagen");
    EXPECT_EQ(meldungen[0].symbol, dialoge::Symbol::Information);
}

TEST_F(KomprimierungTest, UebriggebliebeneTmpDateiLaesstDieKomprimierungScheitern) {
    const QString p = legeAn();
    {
        QFile rest(p + QStringLiteral(".tmp"));
        ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
        rest.write("alt");
    }
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         QStringLiteral("Komprimierung von ") + p + " fehlgeschlagen!\n\n");
    EXPECT_FALSE(KomprimiereDatenbank(p, QString()));
    EXPECT_EQ(zeilen(p), 100);
    EXPECT_FALSE(QFile::exists(p + QStringLiteral(".bak")));
    EXPECT_EQ(QFileInfo(p + QStringLiteral(".tmp")).size(), 3);  // not ours: it stays
}

TEST_F(KomprimierungTest, FehlendeOderBenutzteDateiGibtStillFalsch) {
    EXPECT_FALSE(KomprimiereDatenbank(datei(QStringLiteral("Fehlt.mdb")), QString()));

    const QString p = legeAn();
    datenbank::setzeWartezeit(100);
    datenbank::Verbindung anderer(p);
    datenbank::Transaktion schreibend(anderer);
    anderer.fuehreAus(u"INSERT INTO t VALUES (0, 'x')");
    EXPECT_FALSE(KomprimiereDatenbank(p, QString()));
    EXPECT_TRUE(QFile::exists(p));
    erwarteKeineReste(p);
    EXPECT_TRUE(dlg().aufzeichnung().empty());
}

TEST_F(KomprimierungTest, ScheiterndesEinsetzenDerKopieBehaeltDasOriginal) {
    const QString p = legeAn();
    const QString tmp = p + QStringLiteral(".tmp"), bak = p + QStringLiteral(".bak");
    SetzeKomprimierungsUmbenenner([&](const QString& von, const QString& nach) {
        return von == tmp ? false : QFile::rename(von, nach);
    });
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Komprimierung von ") + p + " fehlgeschlagen!");
    EXPECT_FALSE(KomprimiereDatenbank(p, QString()));
    EXPECT_EQ(zeilen(p), 100);
    erwarteKeineReste(p);

    // When the original cannot be moved back either, the backup stays and the message says where.
    SetzeKomprimierungsUmbenenner([&](const QString& von, const QString& nach) {
        return von == tmp || von == bak ? false : QFile::rename(von, nach);
    });
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("Die ursprüngliche Datei liegt unter ") + bak);
    EXPECT_FALSE(KomprimiereDatenbank(p, QString()));
    EXPECT_FALSE(QFile::exists(p));
    EXPECT_EQ(zeilen(bak), 100);
}
