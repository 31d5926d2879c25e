// Faults of the data folder and of the settings at start: each ends with one message that names the user's
// file, its folder and the cause, and no file of the user changes.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <cerrno>
#include <ostream>

#include "datastore/datenbankdateien.h"
#include "startfixture.h"

namespace {

// Every file and folder below the folder, by relative path, with its content.
QMap<QString, QByteArray> abbild(const QString& ordner) {
    // Folders are keyed with a trailing '/' and empty content, so an empty folder is seen and
    // cannot match a file of the same name.
    QMap<QString, QByteArray> r;
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString name = QDir(ordner).relativeFilePath(pfad);
        QFile f(pfad);
        if (it.fileInfo().isDir())
            r.insert(name + u'/', {});
        else
            r.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unlesbar>"));
    }
    return r;
}

QByteArray inhaltVon(const QString& pfad) {
    QFile f(pfad);
    // A file that cannot be opened reads as empty, just like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void kuerze(const QString& pfad, qint64 laenge) {
    QFile f(pfad);
    // QFile::resize shortens the file, or extends it with zero bytes. A failure is recorded with
    // the path.
    ASSERT_TRUE(f.resize(laenge)) << pfad.toStdString();
}

// Bytes that no settings file holds: control characters among letters.
QByteArray muell() {
    QByteArray b;
    // 300 bytes whose values step by 7919 mod 256 = 239, that is, down by 17: 13, 252, 235 and so
    // on.
    for (int i = 0; i < 300; ++i) b.append(char((i * 7919 + 13) % 256));
    return b;
}

}  // namespace

// Declared first so that the function pointers in Startfall can take a StartfehlerTest.
class StartfehlerTest;

// One row of the parameter table. Both pointers are filled with captureless lambdas in faelle.
struct Startfall {
    const char* name;
    // Damages the data folder or the settings after a first good start; false: not possible here.
    bool (*vorbereiten)(StartfehlerTest& t);
    // The message the start shows.
    QString (*meldung)(const StartfehlerTest& t);
    // 0 means the start goes on to the main form despite the message.
    int ende;  // exit code of the start
};

// Lets googletest print a case by its name in failure output.
inline void PrintTo(const Startfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class StartfehlerTest : public StartTest, public ::testing::WithParamInterface<Startfall> {
  public:
    QString datenbank(const char* name) const { return datei(QString::fromLatin1(name)); }
    // Closes the quote opened after the file name and appends the quoted folder, for example:
    // Zavevoz_Global.mdb" im Ordner "/t/daten/".
    QString ordnerangabe() const { return "\" im Ordner \"" + datenordner() + '"'; }
    QString einstellungsdatei() const {
        // Native separators, since the message shows the path in that form.
        return QDir::toNativeSeparators(einstellungen::dateipfad(AnwendungZavevoz));
    }

    // Write-protects the data folder for real (owner read and enter only); false when writing still works,
    // as it does for the superuser.
    bool schuetzeOrdner() {
        // Set before the change so that TearDown gives write access back in every case.
        geschuetzt_ = true;
        QFile::setPermissions(datenordner(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(datei("probe"));
        // Failing to create a file proves the protection works.
        if (!probe.open(QIODevice::WriteOnly)) return true;
        probe.close();
        // Writing still works, so the probe is removed to leave the folder as it was.
        probe.remove();
        return false;
    }

    // A fault of the file system for every file of the data folder.
    void stoere(datenbank::Dateivorgang art, int fehlernummer) {
        const QString ordner = datenordner();
        // The hook returns the error number for the chosen operation on any path under the data
        // folder, and 0 for everything else.
        datenbank::setzeDateistoerung([=](datenbank::Dateivorgang vorgang, const QString& pfad) {
            return vorgang == art && QDir::toNativeSeparators(pfad).startsWith(ordner) ? fehlernummer : 0;
        });
    }

  protected:
    void TearDown() override {
        if (geschuetzt_)
            QFile::setPermissions(datenordner(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        StartTest::TearDown();
    }

  private:
    bool geschuetzt_ = false;
};

namespace {

const Startfall faelle[] = {
    {"SchreibgeschuetzterOrdner",
     [](StartfehlerTest& t) {
         // Removed so that the start has to create it again, and that creation fails with EACCES.
         QFile::remove(t.datenbank("Zavevoz_Lagerbewegungen.mdb"));
         t.stoere(datenbank::Dateivorgang::Anlegen, EACCES);
         return true;
     },
     [](const StartfehlerTest& t) {
         return "Die Datenbank \"Zavevoz_Lagerbewegungen.mdb" + t.ordnerangabe() +
                " kann nicht angelegt werden: der Ordner ist schreibgeschützt.";
     },
     1},
    {"SchreibgeschuetzterOrdnerDesSystems",
     [](StartfehlerTest& t) {
         QFile::remove(t.datenbank("Zavevoz_Lagerbewegungen.mdb"));
         // Uses the real permission change. A false result skips the case.
         return t.schuetzeOrdner();
     },
     [](const StartfehlerTest& t) {
         return "Die Datenbank \"Zavevoz_Lagerbewegungen.mdb" + t.ordnerangabe() +
                " kann nicht angelegt werden: der Ordner ist schreibgeschützt.";
     },
     1},
    {"VollerDatentraeger",
     [](StartfehlerTest& t) {
         // Removed so that the start writes a new one, and every write fails with ENOSPC.
         QFile::remove(t.datenbank("Zavevoz_Global.mdb"));
         t.stoere(datenbank::Dateivorgang::Schreiben, ENOSPC);
         return true;
     },
     [](const StartfehlerTest& t) {
         return "Der Datenträger für die Datenbank \"Zavevoz_Global.mdb" + t.ordnerangabe() + " ist voll.";
     },
     1},
    {"LeereGlobaldatei",
     [](StartfehlerTest& t) {
         kuerze(t.datenbank("Zavevoz_Global.mdb"), 0);
         return true;
     },
     [](const StartfehlerTest& t) {
         return "Die Datenbank \"Zavevoz_Global.mdb" + t.ordnerangabe() +
                " ist beschädigt: die Datei ist leer (0 Byte).";
     },
     1},
    {"AbgeschnitteneGlobaldatei",
     [](StartfehlerTest& t) {
         // 1000 bytes gives the "abgeschnitten" message, while exactly 4096 in the next case gives
         // "unvollständig oder fehlerhaft".
         kuerze(t.datenbank("Zavevoz_Global.mdb"), 1000);
         return true;
     },
     [](const StartfehlerTest& t) {
         return "Die Datenbank \"Zavevoz_Global.mdb" + t.ordnerangabe() +
                " ist beschädigt: die Datei ist unvollständig (abgeschnitten).";
     },
     1},
    {"GlobaldateiNachDerErstenSeiteAbgeschnitten",
     [](StartfehlerTest& t) {
         kuerze(t.datenbank("Zavevoz_Global.mdb"), 4096);
         return true;
     },
     [](const StartfehlerTest& t) {
         return "Die Datenbank \"Zavevoz_Global.mdb" + t.ordnerangabe() +
                " ist beschädigt: die Datei ist unvollständig oder fehlerhaft.";
     },
     1},
    {"GlobaldateiOhneTabelle",
     [](StartfehlerTest& t) {
         // The file stays a valid database but lacks one table the program needs.
         datenbank::Verbindung v(t.datenbank("Zavevoz_Global.mdb"));
         v.fuehreAus(u"DROP TABLE textbausteine");
         return true;
     },
     [](const StartfehlerTest& t) {
         return "Die Datenbank \"Zavevoz_Global.mdb" + t.ordnerangabe() +
                " ist beschädigt oder keine Datenbank dieses Programms: die Tabelle \"textbausteine\" fehlt.";
     },
     1},
    {"OrdnerStattGlobaldatei",
     [](StartfehlerTest& t) {
         QFile::remove(t.datenbank("Zavevoz_Global.mdb"));
         // A folder under the database's name, where the file should be.
         QDir().mkdir(t.datenbank("Zavevoz_Global.mdb"));
         return true;
     },
     [](const StartfehlerTest& t) {
         return "Die Datenbank \"Zavevoz_Global.mdb" + t.ordnerangabe() +
                " kann nicht geöffnet werden: an ihrer Stelle liegt ein Ordner, keine Datenbankdatei.";
     },
     1},
    {"UnlesbareEinstellungen",
     [](StartfehlerTest&) {
         // The only case with exit code 0: unreadable settings are set aside and the start goes
         // on.
         schreibeDatei(einstellungen::dateipfad(AnwendungZavevoz), muell());
         return true;
     },
     [](const StartfehlerTest& t) {
         return "Die Einstellungsdatei \"" + t.einstellungsdatei() +
                "\" kann nicht gelesen werden: die Datei ist beschädigt, sie enthält keinen lesbaren Text.\n"
                "Eine Kopie der Datei wurde als \"" +
                t.einstellungsdatei() +
                ".defekt\" aufbewahrt.\n\nDie Einstellungen dieser Datei werden nicht verwendet: das "
                "Programm "
                "arbeitet weiter, als wären sie nicht vorhanden.";
     },
     0},
};

}  // namespace

TEST_P(StartfehlerTest, MeldungNenntDateiOrdnerUndUrsacheUndKeineDateiAendertSich) {
    const Startfall& fall = GetParam();
    // A data folder apart from the program, made complete by a first start.
    setze("programmverzeichnis", datenordner());
    // The program file in the data folder makes that folder reachable for the start.
    schreibeDatei(datei(Programmdateiname()), "zavevoz");
    // The first start must complete quietly, so the damage made next is the only fault.
    ASSERT_EQ(starte(), 0);
    ASSERT_TRUE(QFileInfo(datenbank("Zavevoz_Lagerbewegungen.mdb")).isFile());
    ASSERT_TRUE(dlg().aufzeichnung().empty());
    // Kept to check that a failing start leaves the settings as they were.
    const QByteArray einstellungenVorher = inhaltVon(einstellungen::dateipfad(AnwendungZavevoz));

    // Only the real write protection can decline, when running as superuser.
    if (!fall.vorbereiten(*this))
        GTEST_SKIP() << "Der Ordner lässt sich hier nicht schreibschützen (Superuser).";
    // Taken after the damage, so the comparison checks only what the failing start itself did.
    const auto vorher = abbild(datenordner());
    // The damaged content expected later in the .defekt copy.
    const QByteArray einstellungenGestoert = inhaltVon(einstellungen::dateipfad(AnwendungZavevoz));
    const QString erwartet = fall.meldung(*this);
    dlg().erwarteMeldung(dialoge::Antwort::OK, erwartet);
    hauptformGezeigt_ = false;

    EXPECT_EQ(starte(), fall.ende);
    // Cleared right after the start so the checks and teardown use the real file system.
    datenbank::setzeDateistoerung({});
    ASSERT_EQ(dlg().aufzeichnung().size(), 1u);
    EXPECT_EQ(dlg().aufzeichnung().front().text, erwartet);
    EXPECT_EQ(abbild(datenordner()), vorher) << "no file of the data folder changed, none came or went";
    EXPECT_EQ(hauptformGezeigt_, fall.ende == 0);

    if (fall.ende != 0) {
        EXPECT_EQ(dlg().aufzeichnung().front().symbol, dialoge::Symbol::Kritisch);
        EXPECT_EQ(inhaltVon(einstellungen::dateipfad(AnwendungZavevoz)), einstellungenVorher);
        return;
    }
    // The settings: their content is kept beside them, the start went on as without them, the program folder
    // became the data folder, and the next start is quiet.
    EXPECT_EQ(inhaltVon(einstellungen::dateipfad(AnwendungZavevoz) + ".defekt"), einstellungenGestoert);
    EXPECT_EQ(zustandBeiHauptform_->Datenpfad, programmordner());
    EXPECT_EQ(lies("programmverzeichnis"), programmordner());
    // The settings were rewritten during the start before, so this start adds no dialog and the
    // count stays 1.
    EXPECT_EQ(starte(), 0);
    EXPECT_EQ(dlg().aufzeichnung().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Startfehler, StartfehlerTest, ::testing::ValuesIn(faelle),
                         [](const ::testing::TestParamInfo<Startfall>& info) {
                             // Each instance is named after its case.
                             return std::string(info.param.name);
                         });
