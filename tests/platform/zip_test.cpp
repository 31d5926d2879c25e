#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "platform/zip.h"
#include "support/kindprozess.h"

namespace {

void schreibe(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    f.write(inhalt);
}

QByteArray zufall(int n) {
    QByteArray b(n, '\0');
    QRandomGenerator gen(4711);
    for (char& c : b) c = char(gen.bounded(256));
    return b;
}

// Reads one entry back with libzip directly.
QByteArray lies(const QString& archiv, const QString& name) {
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &code);
    if (!za) return {};
    QByteArray inhalt;
    if (zip_file_t* f = zip_fopen(za, name.toUtf8().constData(), 0)) {
        char puffer[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, puffer, sizeof puffer)) > 0) inhalt.append(puffer, qsizetype(n));
        zip_fclose(f);
    }
    zip_discard(za);
    return inhalt;
}

class Zip : public ::testing::Test {
  protected:
    void SetUp() override {
        ordner = tmp.filePath("Daten");
        schreibe(ordner + "/kunden.mdb", QByteArray(20000, 'k'));
        schreibe(ordner + "/.versteckt", "geheim");
        schreibe(ordner + "/pdf/Rechnung_Müller_0001.pdf", "%PDF-1.4");
        schreibe(ordner + "/scans/Scan.BMP", "BM");
        schreibe(ordner + "/scans/tief/notiz.txt", "Notiz");
        QDir().mkpath(ordner + "/Leer");
        archiv = tmp.filePath("sicherung.zip");
    }
    QTemporaryDir tmp;
    QString ordner;
    QString archiv;
};

}  // namespace

TEST_F(Zip, PacktAllesMitVerstecktenDateienUndUnterordnern) {
    std::vector<double> fortschritt;
    const ziparchiv::Ergebnis e =
        ziparchiv::packeOrdner(ordner, archiv, [&](double w) { fortschritt.push_back(w); });
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    QStringList namen = ziparchiv::eintraege(archiv);
    namen.sort();
    EXPECT_EQ(namen, QStringList({".versteckt", "Leer/", "kunden.mdb", "pdf/", "pdf/Rechnung_Müller_0001.pdf",
                                  "scans/", "scans/Scan.BMP", "scans/tief/", "scans/tief/notiz.txt"}));
    EXPECT_EQ(e.anzahl, 9);
    EXPECT_EQ(lies(archiv, ".versteckt"), QByteArray("geheim"));
    EXPECT_EQ(lies(archiv, "kunden.mdb"), QByteArray(20000, 'k'));
    ASSERT_FALSE(fortschritt.empty());
    EXPECT_DOUBLE_EQ(fortschritt.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(fortschritt.begin(), fortschritt.end()));
    EXPECT_GE(fortschritt.front(), 0.0);
    EXPECT_LT(QFileInfo(archiv).size(), 2000);  // compressed

    const ziparchiv::Ergebnis t = ziparchiv::pruefeArchiv(archiv);
    EXPECT_TRUE(t.ok) << t.fehler.toStdString();
    EXPECT_EQ(t.anzahl, 9);
}

TEST_F(Zip, ArchivImGepacktenOrdnerWirdNichtMitgepackt) {
    const QString innen = ordner + "/sicherung.zip";
    ASSERT_TRUE(ziparchiv::packeOrdner(ordner, innen).ok);
    const ziparchiv::Ergebnis e = ziparchiv::packeOrdner(ordner, innen);  // replaces the archive
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_FALSE(ziparchiv::eintraege(innen).contains("sicherung.zip"));
    EXPECT_TRUE(ziparchiv::pruefeArchiv(innen).ok);
}

TEST_F(Zip, FehlerNennenDenSchritt) {
    ziparchiv::Ergebnis e = ziparchiv::packeOrdner(tmp.filePath("gibtsnicht"), archiv);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains("nicht vorhanden")) << e.fehler.toStdString();

    e = ziparchiv::packeOrdner(ordner, tmp.filePath("fehlt/ordner/x.zip"));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains("x.zip")) << e.fehler.toStdString();
    EXPECT_FALSE(QFile::exists(tmp.filePath("fehlt/ordner/x.zip")));

    e = ziparchiv::pruefeArchiv(tmp.filePath("keins.zip"));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains("keins.zip")) << e.fehler.toStdString();
}

TEST_F(Zip, UnlesbareDateiWirdGenannt) {
    const QString datei = ordner + "/pdf/Rechnung_Müller_0001.pdf";
    if (geteuid() != 0) {
        QFile::setPermissions(datei, QFileDevice::Permissions());
    } else {
        // root reads every file: a link to this process's memory fails at the first read instead.
        QFile::remove(datei);
        ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), datei));
    }
    const ziparchiv::Ergebnis e = ziparchiv::packeOrdner(ordner, archiv);
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains("pdf/Rechnung_Müller_0001.pdf")) << e.fehler.toStdString();
    EXPECT_FALSE(QFile::exists(archiv));
}

TEST_F(Zip, BeschaedigteDatenFallenBeimPruefenAuf) {
    QTemporaryDir quelle;
    schreibe(quelle.filePath("zufall.bin"), zufall(200000));  // incompressible: the middle is file data
    ASSERT_TRUE(ziparchiv::packeOrdner(quelle.path(), archiv).ok);
    ASSERT_TRUE(ziparchiv::pruefeArchiv(archiv).ok);
    QFile f(archiv);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 mitte = f.size() / 2;
    f.seek(mitte);
    char c = 0;
    f.getChar(&c);
    f.seek(mitte);
    f.putChar(char(c ^ 0x55));
    f.close();
    const ziparchiv::Ergebnis e = ziparchiv::pruefeArchiv(archiv);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains("zufall.bin")) << e.fehler.toStdString();
}

TEST_F(Zip, LoeschtEintraegeNachEndungOhneRuecksichtAufGross) {
    ASSERT_TRUE(ziparchiv::packeOrdner(ordner, archiv).ok);
    const ziparchiv::Ergebnis e = ziparchiv::loescheEintraege(archiv, {".pdf", ".bmp"});
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(e.anzahl, 2);
    const QStringList namen = ziparchiv::eintraege(archiv);
    EXPECT_FALSE(namen.contains("pdf/Rechnung_Müller_0001.pdf"));
    EXPECT_FALSE(namen.contains("scans/Scan.BMP"));
    EXPECT_TRUE(namen.contains("pdf/"));
    EXPECT_TRUE(namen.contains("scans/tief/notiz.txt"));
    EXPECT_TRUE(ziparchiv::pruefeArchiv(archiv).ok);

    const ziparchiv::Ergebnis nichts = ziparchiv::loescheEintraege(archiv, {".pdf"});
    EXPECT_TRUE(nichts.ok);
    EXPECT_EQ(nichts.anzahl, 0);
}

TEST_F(Zip, LeeresArchivBleibtEinArchiv) {
    QTemporaryDir leer;
    ziparchiv::Ergebnis e = ziparchiv::packeOrdner(leer.path(), archiv);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_TRUE(QFile::exists(archiv));
    EXPECT_TRUE(ziparchiv::pruefeArchiv(archiv).ok);

    // Deleting every entry leaves an empty archive, not a missing file.
    QTemporaryDir nurPdf;
    schreibe(nurPdf.filePath("a.pdf"), "x");
    ASSERT_TRUE(ziparchiv::packeOrdner(nurPdf.path(), archiv).ok);
    e = ziparchiv::loescheEintraege(archiv, {".pdf"});
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_TRUE(QFile::exists(archiv));
    EXPECT_TRUE(ziparchiv::eintraege(archiv).isEmpty());
    EXPECT_EQ(ziparchiv::pruefeArchiv(archiv).anzahl, 0);
}

namespace {

// The entries of an archive as Python's zipfile reads them (Debian's own /usr/bin/python3): each entry's
// name in the bytes the archive holds (UTF-8 when it is marked so, else as stored) with its content.
std::map<QByteArray, QByteArray> pythonEintraege(const QString& archiv) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile\n"
                            "z = zipfile.ZipFile(sys.argv[1])\n"
                            "for i in z.infolist():\n"
                            "    roh = i.filename.encode('utf-8' if i.flag_bits & 0x800 else 'cp437')\n"
                            "    print(roh.hex(), z.read(i).hex())\n"),
             archiv});
    p.waitForFinished(60000);
    std::map<QByteArray, QByteArray> r;
    for (const QByteArray& zeile : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> teile = zeile.split(' ');
        if (teile.size() == 2) r[QByteArray::fromHex(teile[0])] = QByteArray::fromHex(teile[1]);
    }
    return r;
}

// A file whose name holds bytes that are no UTF-8 (a Latin-1 "ü"), made by the system call itself.
void schreibeRoh(const QByteArray& pfad, const QByteArray& inhalt) {
    const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << pfad.toStdString();
    ASSERT_EQ(::write(fd, inhalt.constData(), size_t(inhalt.size())), inhalt.size());
    ::close(fd);
}

}  // namespace

// A name that is no UTF-8, as a Windows copy or an old archive leaves it: the entry keeps the file's own
// bytes (not marked as UTF-8), beside a UTF-8 name that is marked; both are found by their ending.
TEST_F(Zip, NameAusFremdenBytesKommtMitSeinenBytesInsArchiv) {
    const QByteArray latin1 = QFile::encodeName(ordner) + "/pdf/Rechnung_M\xfcller.pdf";
    const QByteArray roh = QFile::encodeName(ordner) + "/scans/\xff\xfe.bmp";
    // Qt cannot name these files to remove them.
    const auto weg = qScopeGuard([&] {
        ::unlink(latin1.constData());
        ::unlink(roh.constData());
    });
    schreibeRoh(latin1, "%PDF-1.4 Latin-1");
    schreibeRoh(roh, "BM roh");
    const ziparchiv::Ergebnis e = ziparchiv::packeOrdner(ordner, archiv);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(e.anzahl, 11);
    const auto eintraege = pythonEintraege(archiv);
    ASSERT_EQ(eintraege.size(), 11u);
    EXPECT_EQ(eintraege.at("pdf/Rechnung_M\xfcller.pdf"), "%PDF-1.4 Latin-1");
    EXPECT_EQ(eintraege.at("scans/\xff\xfe.bmp"), "BM roh");
    EXPECT_EQ(eintraege.at("pdf/Rechnung_M\xc3\xbcller_0001.pdf"), "%PDF-1.4");
    EXPECT_TRUE(ziparchiv::pruefeArchiv(archiv).ok);

    const ziparchiv::Ergebnis geloescht = ziparchiv::loescheEintraege(archiv, {".pdf", ".bmp"});
    ASSERT_TRUE(geloescht.ok) << geloescht.fehler.toStdString();
    EXPECT_EQ(geloescht.anzahl, 4);
    EXPECT_EQ(pythonEintraege(archiv).count("pdf/Rechnung_M\xfcller.pdf"), 0u);
}

// A pipe, links that loop or lead nowhere beside the files: the pack ends, every file is in the archive
// and nothing else; on a full disk (a file-size limit in a child process) the pack fails and leaves no
// archive that could be taken for whole.
TEST_F(Zip, SonderdateienUndVollePlatte) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(ordner + "/rohr").constData(), 0644), 0);
    ASSERT_EQ(::symlink("..", QFile::encodeName(ordner + "/scans/schleife").constData()), 0);
    ASSERT_EQ(::symlink("selbst", QFile::encodeName(ordner + "/selbst").constData()), 0);
    ASSERT_EQ(::symlink("rohr", QFile::encodeName(ordner + "/zum_rohr").constData()), 0);
    schreibe(ordner + "/gross.bin", zufall(300 * 1024));
    const ziparchiv::Ergebnis e = ziparchiv::packeOrdner(ordner, archiv);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    const auto eintraege = pythonEintraege(archiv);
    for (const char* datei : {"kunden.mdb", ".versteckt", "pdf/Rechnung_M\xc3\xbcller_0001.pdf",
                              "scans/Scan.BMP", "scans/tief/notiz.txt", "gross.bin"})
        EXPECT_EQ(eintraege.count(datei), 1u) << datei;
    for (const auto& [name, inhalt] : eintraege)
        EXPECT_FALSE(name.startsWith("rohr") || name.startsWith("selbst") || name.startsWith("zum_rohr") ||
                     (name.startsWith("scans/schleife/") && name != "scans/schleife/"))
            << name.toStdString();
    EXPECT_EQ(eintraege.at("gross.bin"), zufall(300 * 1024));
    EXPECT_EQ(e.nichtVerfolgt.size(), 1) << e.nichtVerfolgt.join(u'|').toStdString();
    EXPECT_TRUE(e.nichtVerfolgt.value(0).startsWith("\"scans/schleife\" verweist auf \"..\""));
    EXPECT_EQ(e.fehlend.size(), 1) << e.fehlend.join(u'|').toStdString();
    EXPECT_TRUE(e.fehlend.value(0).startsWith("\"selbst\" verweist auf \"selbst\""));

    for (const char* grenze : {"1000", "100000"}) {
        SCOPED_TRACE(grenze);
        const Kindlauf k = FuehreKindtestAus(QStringLiteral("Zip.DISABLED_VollePlatteImKind"),
                                             {{QStringLiteral("ZIP_GRENZE"), QString::fromLatin1(grenze)}});
        EXPECT_EQ(k.code, 0) << k.ausgabe.toStdString();
    }
}

// A link to a folder elsewhere is followed: its files are packed under the link's name, byte for byte. A link
// inside it back to that folder, or one to a folder that holds the packed folder, is not followed again and
// is named; one that leads nowhere is named as missing.
TEST_F(Zip, OrdnerverweisWirdVerfolgtSchleifeUndLeereGenannt) {
    QTemporaryDir woanders;
    schreibe(woanders.filePath("Rechnung_RE-1.pdf"), "%PDF-1.4 woanders");
    schreibe(woanders.filePath("tief/notiz.txt"), "Notiz");
    ASSERT_EQ(::symlink(QFile::encodeName(woanders.path()).constData(),
                        QFile::encodeName(woanders.filePath("tief/rueck")).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(woanders.path()).constData(),
                        QFile::encodeName(ordner + "/PDF").constData()),
              0);
    ASSERT_EQ(::symlink("..", QFile::encodeName(ordner + "/oben").constData()), 0);
    ASSERT_EQ(::symlink("/gibt/es/nicht", QFile::encodeName(ordner + "/Archiv").constData()), 0);
    const ziparchiv::Ergebnis e = ziparchiv::packeOrdner(ordner, archiv);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    const auto eintraege = pythonEintraege(archiv);
    EXPECT_EQ(eintraege.at("PDF/Rechnung_RE-1.pdf"), "%PDF-1.4 woanders");
    EXPECT_EQ(eintraege.at("PDF/tief/notiz.txt"), "Notiz");
    for (const auto& [name, inhalt] : eintraege)
        EXPECT_FALSE(name.startsWith("PDF/tief/rueck/") || name.startsWith("oben/") ||
                     name.startsWith("Archiv"))
            << name.toStdString();
    EXPECT_EQ(e.nichtVerfolgt.size(), 2) << e.nichtVerfolgt.join(u'|').toStdString();
    EXPECT_TRUE(e.nichtVerfolgt.join(u'|').contains("\"PDF/tief/rueck\""));
    EXPECT_TRUE(e.nichtVerfolgt.join(u'|').contains("\"oben\""));
    EXPECT_EQ(e.fehlend, QStringList{"\"Archiv\" verweist auf \"/gibt/es/nicht\", das nicht erreichbar ist"});
}

TEST_F(Zip, DISABLED_VollePlatteImKind) {
    schreibe(ordner + "/gross.bin", zufall(300 * 1024));
    schreibe(archiv, "die alte Sicherung");
    ziparchiv::Ergebnis e;
    {
        const Dateigroessengrenze g(Kindwert("ZIP_GRENZE").toLongLong());
        e = ziparchiv::packeOrdner(ordner, archiv);
    }
    EXPECT_FALSE(e.ok) << "a full disk is no whole archive";
    EXPECT_FALSE(e.fehler.isEmpty());
    // What is left under the archive's name is the old one or a whole archive, never a cut one.
    QFile f(archiv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray jetzt = f.readAll();
    if (jetzt != "die alte Sicherung") {
        EXPECT_TRUE(ziparchiv::pruefeArchiv(archiv).ok);
    }
}

// A pack the caller stops, before the archive is written or while it is written: nothing is written, the
// earlier archive stays byte for byte and no temporary file is left beside it.
TEST_F(Zip, AbgebrochenesPackenLaesstDasAlteArchiv) {
    schreibe(ordner + "/gross.bin", zufall(4 << 20));
    schreibe(archiv, "altes Archiv");
    for (const int nach : {0, 1}) {
        SCOPED_TRACE(nach);
        int fragen = 0;
        bool geschrieben = false;
        const ziparchiv::Ergebnis e = ziparchiv::packeOrdner(
            ordner, archiv, [&](double w) { geschrieben = geschrieben || w > 0; }, 6, dateiweg::Ziparchiv, {},
            {}, [&] { return fragen++ >= nach && (nach == 0 || geschrieben); });
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.abgebrochen);
        EXPECT_GE(fragen, 1);
        QFile f(archiv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("altes Archiv"));
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sicherung.zip"});
    }
    const ziparchiv::Ergebnis ganz =
        ziparchiv::packeOrdner(ordner, archiv, {}, 6, dateiweg::Ziparchiv, {}, {}, [] { return false; });
    EXPECT_TRUE(ganz.ok) << ganz.fehler.toStdString();
    EXPECT_FALSE(ganz.abgebrochen);
    EXPECT_TRUE(ziparchiv::pruefeArchiv(archiv).ok);
}
