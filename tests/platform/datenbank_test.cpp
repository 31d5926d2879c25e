/*
 * Tests the database layer against files in a temporary folder of its own for each test: opening
 * plain and keyed files, the German messages that name file, folder and cause, the German sorting
 * and LIKE rules, the date functions the connection registers, transactions, keying a plain file
 * in place, copying, reading ahead, and building a new file whole. The fixture makes small files
 * through Verbindung with Zugriff::Neu and closes them again before each test reopens them. File
 * faults are injected through setzeDateistoerung and removed after every test. The wait for a busy
 * file is shortened with setzeWartezeit only around the steps that need it.
 */
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "platform/datenbank.h"
#include "platform/deutschertext.h"
#include "platform/system.h"
#include "support/sqlcipherschale.h"

using namespace datenbank;

namespace {

// The temporary files left beside the file `pfad` (a copy, its journal).
QStringList zwischendateien(const QString& pfad) {
    // The pattern is "." + file name + ".*", so for "tx.mdb" it matches hidden files such as
    // ".tx.mdb.x" beside it; QDir::Hidden is needed because dot names are hidden on Unix. No match
    // gives an empty list.
    const QFileInfo info(pfad);
    return info.dir().entryList({u'.' + info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

// A file that cannot be read yields a marker text, not empty bytes, so a missing file never
// compares equal to a real but empty one.
QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<kein Inhalt>");
}

// Each test gets a fresh QTemporaryDir, removed with the fixture, so file names can repeat across
// tests.
class DatenbankTest : public ::testing::Test {
  protected:
    QTemporaryDir ordner;
    QString pfad(const char* name) const { return ordner.filePath(QString::fromLatin1(name)); }

    // A small file with a table t(name TEXT COLLATE DE, datum TEXT).
    QString erstelle(const char* name, const QString& schluessel = {}) {
        // Zugriff::Neu makes the file; the connection ends when the function returns, so the file
        // is closed before the test opens it again. With no key the file stays plain (see the test
        // of a plain file opened with a key).
        const QString p = pfad(name);
        Verbindung v(p, schluessel, Zugriff::Neu);
        v.fuehreSkriptAus(u"CREATE TABLE t (name TEXT COLLATE DE, datum TEXT);");
        return p;
    }
    // How messages name a file of the folder.
    QString angabe(const char* name) const {
        // Example: for "alt.mdb" in folder /tmp/x this gives "\"alt.mdb\" im Ordner \"/tmp/x/\"",
        // the folder in native separators with a trailing separator.
        return QStringLiteral("\"%1\" im Ordner \"%2\"")
            .arg(QString::fromLatin1(name), QDir::toNativeSeparators(ordner.path()) + QDir::separator());
    }
    // Removes any fault hook even when a test stopped early, so no later test writes under an
    // injected error.
    void TearDown() override { setzeDateistoerung({}); }
};

}  // namespace

// A keyed file must hide its rows and the SQLite header, refuse wrong keys without changing a
// byte, and open with the right key.
TEST_F(DatenbankTest, SchluesselSchuetztDieDatei) {
    const QString p = erstelle("geschuetzt.mdb", QStringLiteral("480526049305"));
    {
        Verbindung v(p, QStringLiteral("480526049305"));
        EXPECT_TRUE(v.verschluesselt());
        v.fuehreAus(u"INSERT INTO t VALUES (?, ?)", {QStringLiteral("geheim"), Null{}});
    }
    // Neither the inserted text nor the plain header may appear in the bytes on disk.
    EXPECT_FALSE(inhalt(p).contains("geheim"));
    EXPECT_FALSE(inhalt(p).startsWith("SQLite format 3"));
    const QByteArray vorher = inhalt(p);
    // The empty key tries the file as a plain one; both it and the other key must end in
    // KeineDatenbank with the file's name in the message.
    for (const QString& falsch : {QString(), QStringLiteral("9046")}) {
        try {
            Verbindung v(p, falsch);
            FAIL() << "geöffnet mit " << falsch.toStdString();
        } catch (const Fehler& f) {
            EXPECT_EQ(f.art(), Fehlerart::KeineDatenbank);
            EXPECT_TRUE(f.meldung().contains(u"geschuetzt.mdb"));
        }
    }
    // Failed opens must not write to the file, not even a header or journal.
    EXPECT_EQ(inhalt(p), vorher);
    Verbindung v(p, QStringLiteral("480526049305"));
    EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT name FROM t")), "geheim");
}

// Opening a file keyed elsewhere must cost one key derivation in all, however often it is opened
// with the same password.
TEST_F(DatenbankTest, SchluesselWirdEinmalAbgeleitetUndDieDateiBleibtEinePasswortdatei) {
    // A file keyed with the password by a stock SQLCipher tool opens with the raw key derived once.
    const QString fremd = pfad("werkzeug.mdb");
    const Schalenergebnis angelegt = FuehreSqlcipherAus(
        fremd, QStringLiteral("geheim"), QStringLiteral("CREATE TABLE t (x); INSERT INTO t VALUES (42);"));
    ASSERT_TRUE(angelegt.ok()) << angelegt.fehler.toStdString();
    // The counter is global, so only the difference over the loop is checked: five opens, one
    // derivation.
    const qint64 vorher = Schluesselableitungen();
    for (int i = 0; i < 5; ++i) {
        Verbindung v(fremd, QStringLiteral("geheim"));
        EXPECT_TRUE(v.verschluesselt());
        EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT x FROM t")), 42);
    }
    EXPECT_EQ(Schluesselableitungen() - vorher, 1);

    // The other way round: a file made here opens with the password in the tool, and each new file has a
    // salt of its own (its first 16 bytes).
    const QString eigen = erstelle("eigen.mdb", QStringLiteral("geheim"));
    const QString zweite = erstelle("zweite.mdb", QStringLiteral("geheim"));
    {
        Verbindung v(eigen, QStringLiteral("geheim"));
        v.fuehreAus(u"INSERT INTO t (name) VALUES ('Müller')");
    }
    const Schalenergebnis gelesen =
        FuehreSqlcipherAus(eigen, QStringLiteral("geheim"), QStringLiteral("SELECT name FROM t;"));
    EXPECT_TRUE(gelesen.ok()) << gelesen.fehler.toStdString();
    EXPECT_EQ(gelesen.ausgabe.trimmed(), "Müller");
    // Two files keyed with the same password must still differ in their first 16 bytes.
    EXPECT_NE(inhalt(eigen).left(16), inhalt(zweite).left(16));
    // The external tool must reject a wrong password, so the file is keyed, not merely unreadable
    // to this program.
    EXPECT_FALSE(
        FuehreSqlcipherAus(eigen, QStringLiteral("falsch"), QStringLiteral("SELECT count(*) FROM t;")).ok());
}

// A plain file opened with a key opens as plain; the key is not applied to it.
TEST_F(DatenbankTest, UngeschluesselteDateiOeffnetAuchMitSchluessel) {
    const QString p = erstelle("offen.mdb");
    Verbindung v(p, QStringLiteral("480526049305"));
    EXPECT_FALSE(v.verschluesselt());
}

// A file that is not SQLite, opened with or without a key, must fail as KeineDatenbank and keep
// its bytes.
TEST_F(DatenbankTest, FremdeOderFehlendeDateiGibtFehlerUndBleibtUnveraendert) {
    const QString p = pfad("fremd.mdb");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // QByteArrayLiteral keeps the embedded zero bytes, so each of the 200 repetitions has its
        // full length.
        f.write(QByteArrayLiteral("Standard Jet DB\0\0\0 kein SQLite").repeated(200));
    }
    const QByteArray vorher = inhalt(p);
    for (const QString& schluessel : {QString(), QStringLiteral("480526049305")}) {
        try {
            Verbindung v(p, schluessel);
            FAIL();
        } catch (const Fehler& f) {
            EXPECT_EQ(f.art(), Fehlerart::KeineDatenbank);
        }
    }
    EXPECT_EQ(inhalt(p), vorher);
    // A missing file without Zugriff::Neu is NichtVorhanden, and the failed open must not create
    // it.
    try {
        Verbindung v(pfad("fehlt.mdb"));
        FAIL();
    } catch (const Fehler& f) {
        EXPECT_EQ(f.art(), Fehlerart::NichtVorhanden);
    }
    EXPECT_FALSE(QFile::exists(pfad("fehlt.mdb")));
}

// Each kind of damage must give KeineDatenbank with its exact German cause after the file's name
// and folder, and reading must not alter the damaged bytes.
TEST_F(DatenbankTest, BeschaedigteDateiNenntDateiOrdnerUndBefund) {
    // A file of several pages with the table "tabelle".
    const auto mehrseitig = [this](const char* name, const QString& schluessel) {
        const QString p = pfad(name);
        Verbindung v(p, schluessel, Zugriff::Neu);
        v.fuehreSkriptAus(u"CREATE TABLE tabelle (x); CREATE TABLE u (y); CREATE TABLE w (z);");
        for (int i = 0; i < 20; ++i) v.fuehreAus(u"INSERT INTO tabelle VALUES (?)", {QString(500, u'x')});
        return p;
    };
    // The ASSERT inside the lambda only ends the lambda, not the test; a failed resize is still
    // recorded as a failure.
    const auto kuerze = [](const QString& p, qint64 laenge) { ASSERT_TRUE(QFile(p).resize(laenge)); };
    struct Fall {
        const char* name;
        std::function<void(const QString&)> beschaedige;  // made from a sound file of several pages
        QString schluessel;
        QString meldung;  // after the file's name and folder
    };
    const QString kennwort = QStringLiteral("480526049305");
    // The cut lengths decide the cause: 0 bytes is "leer", 1000 bytes "abgeschnitten", exactly
    // 4096 "unvollständig oder fehlerhaft", and a keyed file cut 100 bytes past 4096 again
    // "abgeschnitten".
    const Fall faelle[] = {
        {"leer.mdb",
         [&](const QString& p) { kuerze(p, 0); },
         {},
         " ist beschädigt: die Datei ist leer (0 Byte)."},
        {"kurz.mdb",
         [&](const QString& p) { kuerze(p, 1000); },
         {},
         " ist beschädigt: die Datei ist unvollständig (abgeschnitten)."},
        {"seite.mdb",
         [&](const QString& p) { kuerze(p, 4096); },
         {},
         " ist beschädigt: die Datei ist unvollständig oder fehlerhaft."},
        {"geschuetzt.mdb", [&](const QString& p) { kuerze(p, 4096 + 100); }, kennwort,
         " ist beschädigt: die Datei ist unvollständig (abgeschnitten)."},
        {"tabelle.mdb",
         [](const QString& p) { Verbindung(p).fuehreAus(u"DROP TABLE tabelle"); },
         {},
         " ist beschädigt oder keine Datenbank dieses Programms: die Tabelle \"tabelle\" fehlt."},
        {"ordner.mdb",
         [](const QString& p) {
             // The file is replaced by a folder of the same name, which must be reported as a
             // folder, not as damage.
             QFile::remove(p);
             QDir().mkdir(p);
         },
         {},
         " kann nicht geöffnet werden: an ihrer Stelle liegt ein Ordner, keine Datenbankdatei."},
    };
    for (const Fall& fall : faelle) {
        const QString p = mehrseitig(fall.name, fall.schluessel);
        fall.beschaedige(p);
        // The bytes are taken after the damage, so the later comparison shows that opening and
        // reading left the damaged file as it was.
        const QByteArray vorher = inhalt(p);
        try {
            Verbindung v(p, fall.schluessel);
            // Opening alone need not find the damage; the count forces a read of the table, and
            // either step must throw.
            v.einzelwert(u"SELECT count(*) FROM tabelle");
            ADD_FAILURE() << fall.name << " gelesen";
        } catch (const Fehler& f) {
            EXPECT_EQ(f.art(), Fehlerart::KeineDatenbank) << fall.name;
            EXPECT_EQ(f.meldung(), "Die Datenbank " + angabe(fall.name) + fall.meldung);
        }
        EXPECT_EQ(inhalt(p), vorher) << fall.name;
    }
}

// Injected errno values stand for a write-protected folder and a full disk; each must become its
// own Fehlerart and message, and nothing may be left behind.
TEST_F(DatenbankTest, AnlegenUndSchreibenNennenDieUrsache) {
    const QString alt = erstelle("alt.mdb");
    const QByteArray altVorher = inhalt(alt);
    const QStringList dateienVorher = QDir(ordner.path()).entryList(QDir::Files);
    // The hook returns the errno only for the chosen operation and 0 for all others; the path
    // argument is ignored, so every file is affected.
    const auto stoere = [](Dateivorgang art, int fehlernummer) {
        setzeDateistoerung(
            [=](Dateivorgang vorgang, const QString&) { return vorgang == art ? fehlernummer : 0; });
    };
    // Returns the thrown Fehler; if the step throws nothing, a failure is recorded and a
    // placeholder Allgemein error is returned so the following checks still run.
    const auto fehlerVon = [](const std::function<void()>& schritt) -> Fehler {
        try {
            schritt();
        } catch (const Fehler& f) {
            return f;
        }
        ADD_FAILURE() << "kein Fehler";
        return Fehler(Fehlerart::Allgemein, {}, {});
    };

    // A write-protected folder: nothing can be made in it, not even the journal of a change.
    stoere(Dateivorgang::Anlegen, EACCES);
    Fehler f = fehlerVon([&] { Verbindung(pfad("neu.mdb"), {}, Zugriff::Neu); });
    EXPECT_EQ(f.art(), Fehlerart::Schreibgeschuetzt);
    EXPECT_EQ(f.meldung(), "Die Datenbank " + angabe("neu.mdb") +
                               " kann nicht angelegt werden: der Ordner ist schreibgeschützt.");
    // The existing file opens, but the insert needs a journal beside it, which the protected
    // folder refuses; the message then starts with "In die Datenbank".
    f = fehlerVon([&] { Verbindung(alt).fuehreAus(u"INSERT INTO t VALUES ('a', '')"); });
    EXPECT_EQ(f.art(), Fehlerart::Schreibgeschuetzt);
    EXPECT_EQ(f.meldung(), "In die Datenbank " + angabe("alt.mdb") +
                               " kann nicht geschrieben werden: der Ordner ist schreibgeschützt.");
    // A copy fails when its target cannot be made, naming the target, not the source.
    f = fehlerVon([&] { KopiereDatenbank(alt, {}, pfad("kopie.mdb"), {}); });
    EXPECT_EQ(f.art(), Fehlerart::Schreibgeschuetzt);
    EXPECT_TRUE(f.meldung().contains(angabe("kopie.mdb")));

    // A full disk.
    stoere(Dateivorgang::Schreiben, ENOSPC);
    f = fehlerVon([&] { Verbindung(alt).fuehreAus(u"INSERT INTO t VALUES ('a', '')"); });
    EXPECT_EQ(f.art(), Fehlerart::Voll);
    EXPECT_EQ(f.meldung(), "Der Datenträger für die Datenbank " + angabe("alt.mdb") + " ist voll.");
    // Told of the file a temporary one stands for.
    EXPECT_EQ(f.fuer(pfad("echt.mdb")).meldung(),
              "Der Datenträger für die Datenbank " + angabe("echt.mdb") + " ist voll.");
    EXPECT_EQ(f.fuer(pfad("echt.mdb")).datei(), pfad("echt.mdb"));

    // None of the faulted steps may have changed alt.mdb or left a journal, copy or new file.
    EXPECT_EQ(inhalt(alt), altVorher);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), dateienVorher) << "nothing left behind";

    // A folder that is not there.
    setzeDateistoerung({});
    // With no fault, a missing folder is NichtVorhanden, not Schreibgeschuetzt.
    f = fehlerVon([&] { Verbindung(pfad("fehlt/neu.mdb"), {}, Zugriff::Neu); });
    EXPECT_EQ(f.art(), Fehlerart::NichtVorhanden);
    EXPECT_TRUE(f.meldung().endsWith(" kann nicht angelegt werden: der Ordner ist nicht vorhanden."))
        << f.what();

    // Without the fault, everything works again.
    Verbindung(alt).fuehreAus(u"INSERT INTO t VALUES ('a', '')");
    Verbindung(pfad("neu.mdb"), {}, Zugriff::Neu).fuehreSkriptAus(u"CREATE TABLE n (x);");
}

// An exclusive transaction on one connection must make a write on another fail as Gesperrt after
// the short wait, with the other workstation named.
TEST_F(DatenbankTest, GesperrteDateiMeldetGesperrt) {
    const QString p = erstelle("gesperrt.mdb");
    setzeWartezeit(50);
    Verbindung halter(p);
    // BEGIN EXCLUSIVE with a pending insert keeps the write lock until ROLLBACK.
    halter.fuehreAus(u"BEGIN EXCLUSIVE");
    halter.fuehreAus(u"INSERT INTO t VALUES ('a', '')");
    try {
        Verbindung v(p);
        v.fuehreAus(u"INSERT INTO t VALUES ('b', '')");
        FAIL();
    } catch (const Fehler& f) {
        EXPECT_EQ(f.art(), Fehlerart::Gesperrt);
        EXPECT_TRUE(f.meldung().contains(u"anderen Arbeitsplatz"));
    }
    // ROLLBACK gives the lock back and drops the held row.
    halter.fuehreAus(u"ROLLBACK");
    setzeWartezeit(5000);
}

// Values are only bound, never pasted into SQL: the apostrophe and the SQL text are stored as they
// are.
TEST_F(DatenbankTest, WerteNurGebundenApostrophUndLeererText) {
    const QString p = erstelle("werte.mdb");
    Verbindung v(p);
    v.fuehreAus(u"INSERT INTO t VALUES (?, ?)", {QStringLiteral("O'Brien; DROP TABLE t; --"), QString()});
    Abfrage a = v.bereite(u"SELECT name, datum, typeof(datum) FROM t WHERE name = ?");
    // The lower-case value finds the row because the column is COLLATE DE, which ignores case in
    // equality.
    a.binde(1, QStringLiteral("o'brien; drop table t; --"));
    ASSERT_TRUE(a.schritt());
    // Column lookup by name ignores case ("NAME", "Datum"); an unknown name gives -1.
    EXPECT_EQ(a.text(u"NAME"), "O'Brien; DROP TABLE t; --");
    EXPECT_EQ(a.text(2), "text");  // "" is stored as an empty text, not NULL
    EXPECT_EQ(a.spalte(u"Datum"), 1);
    EXPECT_EQ(a.spalte(u"fehlt"), -1);
}

// Worked counts: "%müller%" matches MÜLLER and Müllerstraße but not Muller (2); "= müller" only
// MÜLLER (1); "%ärzte%" both spellings (2); "ö_o" Öko (1).
TEST_F(DatenbankTest, LikeUndGleichheitOhneRuecksichtAufGrossschreibung) {
    const QString p = erstelle("text.mdb");
    Verbindung v(p);
    for (const char* n : {"MÜLLER", "Müllerstraße", "Muller", "ÄRZTEHAUS", "ärztehaus", "50%_Rabatt", "Öko"})
        v.fuehreAus(u"INSERT INTO t (name) VALUES (?)", {QString::fromUtf8(n)});
    auto anzahl = [&](QStringView sql, const QString& w) {
        return std::get<qint64>(*v.einzelwert(sql, {w}));
    };
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM t WHERE name LIKE ?", QStringLiteral("%müller%")), 2);
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM t WHERE name = ?", QStringLiteral("müller")), 1);
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM t WHERE name LIKE ?", QStringLiteral("%ärzte%")), 2);
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM t WHERE name LIKE ?", QStringLiteral("ö_o")), 1);
    // User text with wildcards matches literally once escaped.
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM t WHERE name LIKE ? ESCAPE '\\'",
                     u'%' + deutschertext::maskiereLike(u"50%_") + u'%'),
              1);
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM t WHERE name LIKE ? ESCAPE '\\'",
                     u'%' + deutschertext::maskiereLike(u"0%R") + u'%'),
              0);
}

// likeeiner(muster, escape, a, b, …) answers per row what (a LIKE muster ESCAPE escape OR b LIKE …) answers,
// NULL included (NOT of it selects the same rows), for texts, numbers and NULL.
TEST_F(DatenbankTest, LikeEinerWieOderDerLikes) {
    // likeeiner is compared with the OR of plain LIKEs over every combination of texts, numbers,
    // NULL and the empty text.
    Verbindung v(erstelle("einer.mdb"));
    v.fuehreAus(u"CREATE TABLE w (a, b, c)");
    const std::vector<Wert> werte = {Null{},
                                     QStringLiteral("Müller"),
                                     QStringLiteral("STRASSE 5"),
                                     QStringLiteral("50%_Rabatt"),
                                     qint64(4711),
                                     47.5,
                                     QString()};
    // 7 values for a, 7 for b and 3 for c give 147 rows.
    for (const Wert& a : werte)
        for (const Wert& b : werte)
            for (const Wert& c : {werte[0], werte[2], werte[4]})
                v.fuehreAus(u"INSERT INTO w VALUES (?, ?, ?)", {a, b, c});
    for (const char* m : {"%müller%", "%5%", "%50\\%\\_%", "47%", "%", "%x%", "_üller"}) {
        const QString muster = QString::fromUtf8(m);
        // IS NOT treats two NULLs as equal, so a row counts as deviating only where the results
        // truly differ, NULL included.
        const auto abweichend = v.einzelwert(
            u"SELECT count(*) FROM w WHERE likeeiner(?1, '\\', a, b, c) IS NOT "
            u"(a LIKE ?1 ESCAPE '\\' OR b LIKE ?1 ESCAPE '\\' OR c LIKE ?1 ESCAPE '\\')",
            {muster});
        EXPECT_EQ(std::get<qint64>(*abweichend), 0) << m;
    }
    // Müller in a gives 1*7*3 = 21 rows, in b another 21, in both 3; 21 + 21 - 3 = 39 = 2*7*3 - 3.
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM w WHERE likeeiner(?, '\\', a, b, c)",
                                             {QStringLiteral("%müller%")})),
              2 * 7 * 3 - 3);  // every row with Müller in a or b
    // An escape of two characters must be an error, not silently accepted.
    EXPECT_THROW(v.einzelwert(u"SELECT likeeiner('%x%', 'ab', a) FROM w"), Fehler)
        << "escape of two characters";
}

// German order: case is ignored, an umlaut sorts right after its plain letter (Muller before
// Müller) and ß sorts like ss (Strasse, Straße, then Strauß).
TEST(DeutscherText, SortierungUndGleichheit) {
    QStringList namen = {QStringLiteral("Zahnarzt"), QStringLiteral("Öko"),       QStringLiteral("MEYER"),
                         QStringLiteral("Bäckerei"), QStringLiteral("ÄRZTEHAUS"), QStringLiteral("Müller"),
                         QStringLiteral("Apotheke"), QStringLiteral("Muller"),    QStringLiteral("Strasse"),
                         QStringLiteral("Straße"),   QStringLiteral("Strauß")};
    std::sort(namen.begin(), namen.end(),
              [](const QString& a, const QString& b) { return deutschertext::vergleiche(a, b) < 0; });
    EXPECT_EQ(
        namen.join(u','),
        QStringLiteral("Apotheke,ÄRZTEHAUS,Bäckerei,MEYER,Muller,Müller,Öko,Strasse,Straße,Strauß,Zahnarzt"));
    // Case alone makes no difference, but an umlaut does.
    EXPECT_EQ(deutschertext::vergleiche(u"ÄRZTEHAUS", u"ärztehaus"), 0);
    EXPECT_NE(deutschertext::vergleiche(u"Muller", u"Müller"), 0);
    struct Fall {
        const char16_t* muster;
        const char16_t* text;
        bool passt;
    } faelle[] = {{u"%", u"", true},      {u"_", u"", false},         {u"a%", u"ABC", true},
                  {u"%c", u"abc", true},  {u"%b%", u"abc", true},     {u"a_c", u"ÄbC", false},
                  {u"ä_c", u"ÄbC", true}, {u"%x%y", u"axbxcy", true}, {u"%x%y", u"axbxcyz", false},
                  {u"%%%", u"q", true},   {u"ß", u"SS", false}};
    for (const Fall& f : faelle)
        EXPECT_EQ(deutschertext::like(f.muster, f.text), f.passt)
            << QString::fromUtf16(f.muster).toStdString() << " " << QString::fromUtf16(f.text).toStdString();
}

// Datumsbereich turns a German day, month or year into half-open text bounds compared against ISO
// texts.
TEST_F(DatenbankTest, DatumsauswahlAlsBereichUndAlsText) {
    const QString p = erstelle("datum.mdb");
    Verbindung v(p);
    for (const char* d : {"2026-02-28T23:59:59", "2026-03-01T00:00:00", "2026-03-15T12:30:00",
                          "2026-03-31T23:59:59", "2026-04-01T00:00:00", "2025-03-10T08:00:00"})
        v.fuehreAus(u"INSERT INTO t (datum) VALUES (?)", {QString::fromLatin1(d)});
    auto zaehle = [&](const char* auswahl) {
        const auto b = Datumsbereich(QString::fromLatin1(auswahl));
        EXPECT_TRUE(b.has_value()) << auswahl;
        return std::get<qint64>(
            *v.einzelwert(u"SELECT count(*) FROM t WHERE datum >= ? AND datum < ?", {b->first, b->second}));
    };
    // March 2026 holds 03-01, 03-15 and 03-31T23:59:59 (3); 31.03.2026 only the last of them (1);
    // the year 2026 all but the 2025 row (5).
    EXPECT_EQ(zaehle("03.2026"), 3);
    EXPECT_EQ(zaehle("31.03.2026"), 1);
    EXPECT_EQ(zaehle("2026"), 5);
    // Month 13 and text that is no date give no range.
    EXPECT_FALSE(Datumsbereich(u"13.2026").has_value());
    EXPECT_FALSE(Datumsbereich(u"abc").has_value());
    // The German text of a date column, as free-text searches see it.
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM t WHERE dedatum(datum) LIKE ?",
                                             {QStringLiteral("%03.2026%")})),
              3);
    // Midnight is shown as the day alone; any other time keeps its time of day.
    EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT dedatum('2026-03-01T00:00:00')")), "01.03.2026");
    EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT dedatum('2026-03-15T12:30:00')")),
              "15.03.2026 12:30:00");
}

TEST_F(DatenbankTest, DatenAndererProgrammeMitBruchteilZoneUndLeerzeichen) {
    // Dates as other programs write them fall into their day and read as the record reader reads them: a
    // blank for "T", a fraction of a second (dropped), a zone (local time), a day alone.
    const QString p = erstelle("fremddatum.mdb");
    Verbindung v(p);
    // The expected local text of 09:30 UTC that day, since a zone suffix is read as local time.
    const QString zone = QDateTime(QDate(2026, 3, 4), QTime(9, 30), QTimeZone::utc())
                             .toLocalTime()
                             .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    for (const char* d : {"2026-03-03 14:05:00.123", "2026-03-04T09:30:00Z", "2026-03-31", "2026-03-31 23:59",
                          "2026-04-01 00:00:00.000", "2026-02-28 23:59:59.999"})
        v.fuehreAus(u"INSERT INTO t (datum) VALUES (?)", {QString::fromLatin1(d)});
    const auto zaehle = [&](const char* auswahl, const char16_t* ausdruck) {
        const auto b = Datumsbereich(QString::fromLatin1(auswahl));
        EXPECT_TRUE(b.has_value()) << auswahl;
        return std::get<qint64>(
            *v.einzelwert(QStringLiteral("SELECT count(*) FROM t WHERE %1 >= ? AND %1 < ?")
                              .arg(QString::fromUtf16(ausdruck)),
                          {b->first, b->second}));
    };
    // The raw column and isodatum(datum) must give the same counts, so the bounds hold for the
    // blank, fraction, zone and day-alone forms alike.
    for (const char16_t* ausdruck : {u"datum", u"isodatum(datum)"}) {
        // March holds the rows of 03-03, 03-04 and the two of 03-31 (4); 2026-04-01 00:00:00.000
        // falls into 1 April; the February row falls into none.
        EXPECT_EQ(zaehle("03.2026", ausdruck), 4) << QString::fromUtf16(ausdruck).toStdString();
        EXPECT_EQ(zaehle("03.03.2026", ausdruck), 1);
        EXPECT_EQ(zaehle("31.03.2026", ausdruck), 2);
        EXPECT_EQ(zaehle("01.04.2026", ausdruck), 1);
    }
    const auto text = [&](const char* sql) {
        return std::get<QString>(*v.einzelwert(QString::fromLatin1(sql)));
    };
    // isodatum drops the fraction, fills a day alone with midnight and reads German text with its
    // seconds set to 00.
    EXPECT_EQ(text("SELECT isodatum('2026-03-03 14:05:00.123')"), "2026-03-03T14:05:00");
    EXPECT_EQ(text("SELECT isodatum('2026-03-04T09:30:00Z')"), zone);
    EXPECT_EQ(text("SELECT isodatum('2026-03-31')"), "2026-03-31T00:00:00");
    EXPECT_EQ(text("SELECT isodatum('31.03.2026 23:59')"), "2026-03-31T23:59:00");
    EXPECT_EQ(text("SELECT dedatum('2026-03-03 14:05:00.123')"), "03.03.2026 14:05:00");
    EXPECT_EQ(text("SELECT dedatum('2026-03-04T09:30:00Z')"),
              QDateTime::fromString(zone, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    // Text that is no date comes back from dedatum unchanged.
    EXPECT_EQ(text("SELECT dedatum('kein Datum')"), "kein Datum");
    // 30 February is no date, so isodatum yields no value.
    EXPECT_FALSE(v.einzelwert(u"SELECT isodatum('2026-02-30T10:00:00')").has_value()) << "no date";
}

TEST_F(DatenbankTest, DeutscheDatenAndererProgrammeNachIhremTag) {
    // German text as other programs store dates: read as its day by isodatum(), shown by dedatum(), selected
    // by imzeitraum() (ISO bounds, a day alone standing for its midnight); what is no date is none.
    const QString p = erstelle("deutschdatum.mdb");
    Verbindung v(p);
    struct Fall {
        const char* gespeichert;
        const char* iso;      // nullptr: no date
        const char* deutsch;  // dedatum()
    };
    const Fall faelle[] = {
        {"05.03.2024 09:00:00", "2024-03-05T09:00:00", "05.03.2024 09:00:00"},
        {"5.3.2024 9:00", "2024-03-05T09:00:00", "05.03.2024 09:00:00"},
        {" 05.03.2024 ", "2024-03-05T00:00:00", "05.03.2024"},
        {"1.3.26", "2026-03-01T00:00:00", "01.03.2026"},
        {"31.12.99 23:59:59", "2099-12-31T23:59:59", "31.12.2099 23:59:59"},
        {"2024-03-05T09:00:00", "2024-03-05T09:00:00", "05.03.2024 09:00:00"},
        {"31.02.2024", nullptr, "31.02.2024"},
        {"1.3.202", nullptr, "1.3.202"},
        {"5.3.2024 25:00", nullptr, "5.3.2024 25:00"},
        {"5.3.2024T09:00", nullptr, "5.3.2024T09:00"},
        {"", nullptr, ""},
    };
    // Each stored text is checked for its ISO day, its German form and whether imzeitraum puts it
    // in March 2024.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        const QString t = QString::fromUtf8(f.gespeichert);
        const std::optional<Wert> iso = v.einzelwert(u"SELECT isodatum(?)", {t});
        // A missing ISO result is compared as an empty text, matching the cases with nullptr.
        EXPECT_EQ(iso ? std::get<QString>(*iso) : QString(), QString::fromUtf8(f.iso ? f.iso : ""));
        EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT dedatum(?)", {t})), QString::fromUtf8(f.deutsch));
        // In March 2024 (from the day alone, and from a time of day on).
        const bool maerz = f.iso && QByteArray(f.iso).startsWith("2024-03");
        // The bounds are days alone, standing for their midnights, so every date of March 2024,
        // with or without a time, counts as 1.
        EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT imzeitraum(?, '2024-03-01', '2024-04-01')", {t})),
                  maerz ? 1 : 0);
    }
    const auto drin = [&](const Wert& w, const char* von, const char* bis) {
        return std::get<qint64>(*v.einzelwert(u"SELECT imzeitraum(?, ?, ?)",
                                              {w, QString::fromLatin1(von), QString::fromLatin1(bis)}));
    };
    // The range is half-open: 09:00:00 lies in [09:00:00, 09:00:01) but not in [09:00:01, next
    // day).
    EXPECT_EQ(drin(QStringLiteral("05.03.2024 09:00:00"), "2024-03-05T09:00:00", "2024-03-05T09:00:01"), 1);
    EXPECT_EQ(drin(QStringLiteral("05.03.2024 09:00:00"), "2024-03-05T09:00:01", "2024-03-06"), 0);
    // 23:59:59.9 still lies before the next day's midnight.
    EXPECT_EQ(drin(QStringLiteral("2024-03-05T23:59:59.9"), "2024-03-05", "2024-03-06"), 1);
    EXPECT_EQ(drin(Null{}, "0001-01-01", "9999-12-31"), 0);
    // A number is not read as a date, so it is never in a range.
    EXPECT_EQ(drin(qint64(45356), "0001-01-01", "9999-12-31"), 0) << "a number is no stored date";
}

// The third insert names three values for two columns and throws Anweisung, so bestaetige is never
// reached and the transaction's end undoes the delete and the insert of 'neu'.
TEST_F(DatenbankTest, TransaktionOhneBestaetigungLaesstAllesWieVorher) {
    const QString p = erstelle("tx.mdb");
    Verbindung v(p);
    v.fuehreAus(u"INSERT INTO t (name) VALUES ('alt')");
    try {
        Transaktion t(v);
        v.fuehreAus(u"DELETE FROM t");
        v.fuehreAus(u"INSERT INTO t (name) VALUES ('neu')");
        v.fuehreAus(u"INSERT INTO t VALUES (1, 2, 3)");
        t.bestaetige();
    } catch (const Fehler& f) {
        EXPECT_EQ(f.art(), Fehlerart::Anweisung);
    }
    EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT group_concat(name) FROM t")), "alt");
}

// Keying a plain file must keep its rows, its collation and user_version, and a second keying must
// change nothing.
TEST_F(DatenbankTest, KennwortschrittVerschluesseltEineOffeneDateiEinmal) {
    const QString p = erstelle("spaeter.mdb");
    {
        Verbindung v(p);
        v.fuehreAus(u"INSERT INTO t VALUES ('Müller', '2026-01-01T00:00:00')");
        v.fuehreAus(u"PRAGMA user_version = 7");
    }
    // The first call keys the file; from then on opening it without the key fails.
    EXPECT_TRUE(VerschluessleDatei(p, QStringLiteral("480526049305")));
    EXPECT_THROW(Verbindung(p, QString()), Fehler);
    {
        Verbindung v(p, QStringLiteral("480526049305"));
        EXPECT_TRUE(v.verschluesselt());
        // 'MÜLLER' still finds 'Müller', so the keyed file keeps COLLATE DE.
        EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT name FROM t WHERE name = 'MÜLLER'")), "Müller");
        EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"PRAGMA user_version")), 7);
    }
    const QByteArray vorher = inhalt(p);
    // A file already keyed returns false and keeps its bytes.
    EXPECT_FALSE(VerschluessleDatei(p, QStringLiteral("480526049305")));
    EXPECT_EQ(inhalt(p), vorher);
    // A missing file returns false instead of throwing.
    EXPECT_FALSE(VerschluessleDatei(pfad("fehlt.mdb"), QStringLiteral("1")));
    EXPECT_EQ(zwischendateien(p), QStringList());
}

// The step under a busy writer is accepted either as false or as Gesperrt; either way the file
// must stay plain with no copy left.
TEST_F(DatenbankTest, KennwortschrittBeiBelegterDateiLaesstSieUnveraendert) {
    // Another workstation writes: the step fails (it is repeated at the next start) and leaves the file
    // plain and whole, with no copy behind.
    const QString p = erstelle("belegt.mdb");
    setzeWartezeit(50);
    Verbindung schreiber(p);
    schreiber.fuehreAus(u"BEGIN EXCLUSIVE");
    schreiber.fuehreAus(u"INSERT INTO t (name) VALUES ('offen')");
    bool verschluesselt = true;
    try {
        verschluesselt = VerschluessleDatei(p, QStringLiteral("480526049305"));
    } catch (const Fehler& f) {
        verschluesselt = false;
        EXPECT_EQ(f.art(), Fehlerart::Gesperrt);
    }
    EXPECT_FALSE(verschluesselt);
    // Once the writer commits, its row is the only one, so the failed step lost nothing.
    schreiber.fuehreAus(u"COMMIT");
    setzeWartezeit(5000);
    EXPECT_EQ(zwischendateien(p), QStringList());
    EXPECT_TRUE(inhalt(p).startsWith("SQLite format 3"));
    EXPECT_EQ(std::get<qint64>(*Verbindung(p).einzelwert(u"SELECT count(*) FROM t")), 1);
}

// The step takes the file's exclusive lock: a workstation reading in a transaction keeps the file plain and
// the step names it as in use; a connection kept open without one finds the keyed file swapped in and can
// never commit into the replaced one.
TEST_F(DatenbankTest, KennwortschrittNimmtDieSperreDerDatei) {
    // The step needs the exclusive lock: a reader's open transaction stops it, while an idle open
    // connection cannot write into the file that was replaced.
    const QString p = erstelle("geteilt.mdb");
    {
        Verbindung v(p);
        v.fuehreAus(u"INSERT INTO t (name) VALUES ('alt')");
    }
    setzeWartezeit(50);
    {
        Verbindung leser(p);
        // BEGIN and a read make this connection hold a shared lock until COMMIT.
        leser.fuehreAus(u"BEGIN");
        leser.einzelwert(u"SELECT count(*) FROM t");
        try {
            VerschluessleDatei(p, QStringLiteral("480526049305"));
            ADD_FAILURE() << "keyed under a reader";
        } catch (const Fehler& f) {
            EXPECT_EQ(f.art(), Fehlerart::Gesperrt);
            EXPECT_TRUE(f.meldung().contains(u"an einem anderen Arbeitsplatz benutzt"))
                << f.meldung().toStdString();
        }
        leser.fuehreAus(u"COMMIT");
    }
    EXPECT_TRUE(inhalt(p).startsWith("SQLite format 3"));
    EXPECT_EQ(zwischendateien(p), QStringList());

    // An open connection without a transaction holds no lock, so the step goes ahead beneath it.
    Verbindung offen(p);
    offen.einzelwert(u"SELECT count(*) FROM t");
    ASSERT_TRUE(VerschluessleDatei(p, QStringLiteral("480526049305")));
    // Its later write must throw; the row 'verloren' is never found in the keyed file.
    EXPECT_THROW(offen.fuehreAus(u"INSERT INTO t (name) VALUES ('verloren')"), Fehler);
    setzeWartezeit(5000);
    Verbindung v(p, QStringLiteral("480526049305"));
    EXPECT_TRUE(v.verschluesselt());
    EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT group_concat(name) FROM t")), "alt");
    EXPECT_EQ(zwischendateien(p), QStringList());
    // Also no leftover named "geteilt.mdb.*" without a leading dot.
    EXPECT_EQ(
        QDir(QFileInfo(p).path()).entryList({QStringLiteral("geteilt.mdb.*")}, QDir::Files | QDir::Hidden),
        QStringList());
}

// Copying with an empty target key gives a plain copy; a second copy onto the existing target
// throws, so a copy never overwrites a file.
TEST_F(DatenbankTest, KopieOhneSchluessel) {
    const QString p = erstelle("quelle.mdb", QStringLiteral("k"));
    {
        Verbindung v(p, QStringLiteral("k"));
        v.fuehreAus(u"INSERT INTO t (name) VALUES ('x')");
    }
    KopiereDatenbank(p, QStringLiteral("k"), pfad("kopie.mdb"), QString());
    Verbindung v(pfad("kopie.mdb"));
    EXPECT_FALSE(v.verschluesselt());
    EXPECT_EQ(std::get<QString>(*v.einzelwert(u"SELECT name FROM t")), "x");
    EXPECT_THROW(KopiereDatenbank(p, QStringLiteral("k"), pfad("kopie.mdb"), QString()), Fehler);
}

// A connection that reads ahead in blocks reads what a page-wise one reads, also after another connection
// has changed rows all over the file between its reads (blocks are only kept while it holds the file).
TEST_F(DatenbankTest, VorauslesendeVerbindungSiehtJedeBestaetigteAenderung) {
    // The same checks run for a plain and for a keyed file.
    for (const QString& schluessel : {QString(), QStringLiteral("480526049305")}) {
        SCOPED_TRACE(schluessel.isEmpty() ? "ohne Schlüssel" : "mit Schlüssel");
        const QString p = erstelle(schluessel.isEmpty() ? "offen.mdb" : "geschuetzt.mdb", schluessel);
        Verbindung schreiber(p, schluessel);
        {
            Transaktion t(schreiber);
            // 3000 rows in one transaction make a file of many pages.
            for (int i = 1; i <= 3000; ++i)
                schreiber.fuehreAus(u"INSERT INTO t VALUES (?, ?)",
                                    {QStringLiteral("Artikel %1 ").arg(i).repeated(8), QString::number(i)});
            t.bestaetige();
        }
        // Count, total length, rowid-weighted length and the concatenated prefixes change if any
        // row anywhere differs.
        const QString abfrage = QStringLiteral(
            "SELECT count(*), sum(length(name)), sum(rowid * length(name)), "
            "group_concat(substr(name, 1, 12), '|') FROM t");
        auto stand = [&](Verbindung& v) {
            Abfrage a = v.bereite(abfrage);
            EXPECT_TRUE(a.schritt());
            return QStringList{a.text(0), a.text(1), a.text(2), a.text(3)};
        };
        // Opened after the rows are written, so its first read must already see all 3000.
        Verbindung vorauslesend(p, schluessel, Zugriff::Bestehend, Lesen::Vorauslesend);
        const QStringList erst = stand(vorauslesend);
        EXPECT_EQ(erst, stand(schreiber));
        EXPECT_EQ(erst.at(0), u"3000");

        // Rows with rowid divisible by 7 change, the 272 divisible by 11 go and one is added,
        // leaving 3000 - 272 + 1 = 2729 rows.
        schreiber.fuehreAus(u"UPDATE t SET name = 'geändert ' || rowid WHERE rowid % 7 = 0");
        schreiber.fuehreAus(u"DELETE FROM t WHERE rowid % 11 = 0");
        schreiber.fuehreAus(u"INSERT INTO t VALUES ('neu am Ende', NULL)");
        const QStringList danach = stand(vorauslesend);
        EXPECT_NE(danach, erst);
        EXPECT_EQ(danach, stand(schreiber));

        // Its own writes too.
        vorauslesend.fuehreAus(u"UPDATE t SET name = 'vom Leser' WHERE rowid % 5 = 0");
        EXPECT_EQ(stand(vorauslesend), stand(schreiber));
    }
}

// A new file built whole under a name of its own: a failure of its content leaves nothing; a file of that
// name is never replaced. What ended processes left half built beside it is removed, what a running process
// or another computer builds stays until it has not changed for a day.
TEST_F(DatenbankTest, NeueDateiGanzOderGarNichtUndNieUeberEineVorhandene) {
    const QString ziel = pfad("neu.mdb");
    const auto tabelle = [](Verbindung& v) { v.fuehreSkriptAus(u"CREATE TABLE t (x);"); };
    // A build whose content fails throws and leaves no file at all in the folder, hidden ones
    // included.
    EXPECT_THROW(BaueDatenbank(ziel, {},
                               [&](Verbindung& v) {
                                   tabelle(v);
                                   v.fuehreAus(u"INSERT INTO tabelle_fehlt VALUES (1)");
                               }),
                 Fehler);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // True for a build that succeeds, here keyed; false for a second build, since a file of that
    // name is never replaced.
    EXPECT_TRUE(BaueDatenbank(ziel, QStringLiteral("480526049305"), [&](Verbindung& v) {
        tabelle(v);
        v.fuehreAus(u"INSERT INTO t VALUES (1)");
    }));
    EXPECT_FALSE(BaueDatenbank(ziel, {}, tabelle));
    Verbindung v(ziel, QStringLiteral("480526049305"));
    EXPECT_TRUE(v.verschluesselt());
    EXPECT_EQ(std::get<qint64>(*v.einzelwert(u"SELECT count(*) FROM t")), 1);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"neu.mdb"}));

    struct Rest {
        QString name;
        bool alt;  // unchanged for more than a day
        bool bleibt;
    };
    // Leftover names are "<target>.<workstation>.<process>.<n>.erstellen", plus "-journal" for
    // their journal.
    const QString wir = systemdienste::arbeitsplatzKennung();
    const QString eigener = QString::number(QCoreApplication::applicationPid());
    // A process number no process has: above the system's limit.
    const QString beendet = QStringLiteral("4194305");
    // Expected: ended process of this computer removed even when new; this process's file stays;
    // another computer's stays while new and goes when old; a name without marks stays while new,
    // its old journal goes; another target's file is not touched.
    const std::vector<Rest> reste = {
        {"neu.mdb." + wir + "." + beendet + ".1.erstellen", false, false},
        {"neu.mdb." + wir + "." + beendet + ".1.erstellen-journal", false, false},
        {"neu.mdb." + wir + "." + eigener + ".7.erstellen", false, true},
        {"neu.mdb.0123456789abcdef." + beendet + ".1.erstellen", false, true},
        {"neu.mdb.0123456789abcdef." + beendet + ".2.erstellen", true, false},
        {"neu.mdb.erstellen", false, true},
        {"neu.mdb.erstellen-journal", true, false},
        {"andere.mdb." + wir + "." + beendet + ".1.erstellen", false, true},
    };
    for (const Rest& r : reste) {
        QFile f(ordner.filePath(r.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("halb");
        // Flushing first writes the bytes now, so closing the file afterwards does not move the
        // modification time set next.
        f.flush();
        if (r.alt) f.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    }
    // Only the leftovers of neu.mdb are judged; the check then runs name by name.
    RaeumeHalbeDateienAuf(ziel);
    for (const Rest& r : reste)
        EXPECT_EQ(QFile::exists(ordner.filePath(r.name)), r.bleibt) << r.name.toStdString();
}
