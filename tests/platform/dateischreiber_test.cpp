// The one writer: a file written whole replaces the old one in one step, keeps its rights (the user's own
// ones for drafts) and leaves nothing behind; a file the disk takes only in part — a file-size limit in a
// child process stands for the full disk — leaves the old file byte for byte, no temporary file, and a German
// message naming the file and the cause.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/dateischreiber.h"
#include "support/arbeitsplaetze.h"
#include "support/kindprozess.h"

namespace {

const Dateiweg Probeweg{"Probeweg", Dateirichtung::Export, "", Dateizweck::Eigen};

QByteArray lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void schreibeRoh(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The new file's bytes: more than one portion of the writer, none alike.
QByteArray neueBytes() {
    QByteArray b;
    for (int i = 0; b.size() < 600 * 1024; ++i) b += QByteArray::number(i) + ';';
    return b;
}

QStringList dateienIn(const QString& ordner) {
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

TEST(Dateischreiber, GanzeDateiErsetztDieAlteUndBehaeltIhreRechte) {
    QTemporaryDir tmp;
    const QString ziel = tmp.filePath(QStringLiteral("liste.csv"));
    EXPECT_EQ(dateischreiber::schreibe(Probeweg, ziel, "eins"), "");
    EXPECT_EQ(lies(ziel), "eins");
    ASSERT_TRUE(QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray neu = neueBytes();
    EXPECT_EQ(dateischreiber::schreibe(Probeweg, ziel, neu), "");
    EXPECT_EQ(lies(ziel), neu);
    EXPECT_TRUE(QFileInfo(ziel).permissions() & QFileDevice::ReadOther) << "the old file's rights";
    EXPECT_EQ(dateienIn(tmp.path()), QStringList{"liste.csv"}) << "no temporary file left";
    EXPECT_TRUE(BenutzteDateiwege().contains(QStringLiteral("Probeweg")));

    // A draft: the user's alone, also where it replaces a file open to all.
    const QString entwurf = tmp.filePath(QStringLiteral("a.eml"));
    schreibeRoh(entwurf, "alt");
    QFile::setPermissions(entwurf, QFileDevice::Permissions(0x7777));
    EXPECT_EQ(dateischreiber::schreibe(Probeweg, entwurf, "neu", dateischreiber::Rechte::NurBesitzer), "");
    EXPECT_EQ(QFileInfo(entwurf).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A copy, and a file another component wrote under a name of its own.
    const QString kopie = tmp.filePath(QStringLiteral("kopie.csv"));
    EXPECT_EQ(dateischreiber::kopiere(Probeweg, ziel, kopie), "");
    EXPECT_EQ(lies(kopie), neu);
    const QString zwischen = dateischreiber::zwischenname(kopie);
    EXPECT_EQ(QFileInfo(zwischen).absolutePath(), QFileInfo(kopie).absolutePath()) << "beside the target";
    schreibeRoh(zwischen, "fertig");
    EXPECT_EQ(dateischreiber::ersetze(Probeweg, zwischen, kopie), "");
    EXPECT_EQ(lies(kopie), "fertig");
    EXPECT_FALSE(QFileInfo::exists(zwischen));
}

TEST(Dateischreiber, WasNichtAngelegtWerdenKannNenntDieDatei) {
    QTemporaryDir tmp;
    const QString ziel = tmp.filePath(QStringLiteral("fehlt/liste.csv"));
    const QString fehler = dateischreiber::schreibe(Probeweg, ziel, "x");
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                                      .arg(QDir::toNativeSeparators(ziel))))
        << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("Der Ordner ist nicht vorhanden."))) << fehler.toStdString();
    EXPECT_TRUE(fehler.endsWith(QStringLiteral("Es wurde keine Datei angelegt.")));
    // A folder in the file's place.
    QDir().mkpath(tmp.filePath(QStringLiteral("ordner.csv")));
    EXPECT_FALSE(
        dateischreiber::schreibe(Probeweg, tmp.filePath(QStringLiteral("ordner.csv")), "x").isEmpty());
    // A source that cannot be read copies nothing.
    const QString kopie = tmp.filePath(QStringLiteral("kopie.csv"));
    EXPECT_TRUE(dateischreiber::kopiere(Probeweg, tmp.filePath(QStringLiteral("gibtsnicht")), kopie)
                    .contains(QStringLiteral("ist nicht vorhanden")));
    EXPECT_FALSE(QFileInfo::exists(kopie));
}

// What the child writes under the limit: bytes, a copy, a PDF from Qt's writer and a picture, each over an
// existing file. The parent checks the files from outside the limit.
TEST(DateischreiberKind, DISABLED_UnterDerGrenze) {
    const QString ordner = Kindwert("ZAVEVOZ_ORDNER");
    ASSERT_FALSE(ordner.isEmpty());
    const qint64 grenze = Kindwert("ZAVEVOZ_GRENZE").toLongLong();
    const QDir d(ordner);
    QStringList meldungen;
    {
        const Dateigroessengrenze limit(grenze);
        meldungen << dateischreiber::schreibe(Probeweg, d.filePath("bytes.csv"), neueBytes());
        meldungen << dateischreiber::kopiere(Probeweg, d.filePath("quelle.bin"), d.filePath("kopie.bin"));
        QImage bild(900, 700, QImage::Format_RGB32);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                bild.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
        dateischreiber::Ganzdatei pdf(Probeweg, d.filePath("qt.pdf"));
        if (pdf.oeffne()) {
            QPdfWriter schreiber(&pdf);
            QPainter p(&schreiber);
            for (int seite = 0; seite < 3; ++seite) {
                if (seite) schreiber.newPage();
                p.drawImage(QRect(0, 0, 4000, 3000), bild);
                for (int z = 0; z < 40; ++z)
                    p.drawText(100, 3200 + z * 150,
                               QStringLiteral("Seite %1 Zeile %2 äöü €").arg(seite).arg(z));
            }
            p.end();
            pdf.fertig();
        }
        meldungen << pdf.fehler();
        meldungen << dateischreiber::schreibeBild(Probeweg, d.filePath("bild.bmp"), bild);
    }
    for (const QString& m : meldungen) {
        EXPECT_FALSE(m.isEmpty());
        EXPECT_TRUE(m.contains(QStringLiteral("Die vorhandene Datei ist unverändert."))) << m.toStdString();
    }
    // The cause is the limit's: the disk took no more.
    EXPECT_TRUE(
        meldungen[0].contains(QStringLiteral("Die Datei wäre größer, als das System einer Datei erlaubt.")))
        << meldungen[0].toStdString();
}

TEST(Dateischreiber, EinKurzerSchreibvorgangLaesstDieAlteDateiByteFuerByte) {
    for (const qint64 grenze : {qint64(0), qint64(1), qint64(4096), qint64(16384), qint64(65536)}) {
        SCOPED_TRACE(grenze);
        QTemporaryDir tmp;
        const QDir d(tmp.path());
        QByteArray quelle(500 * 1024, 'q');
        schreibeRoh(d.filePath("quelle.bin"), quelle);
        const QStringList ziele{"bytes.csv", "kopie.bin", "qt.pdf", "bild.bmp"};
        for (const QString& z : ziele) schreibeRoh(d.filePath(z), "ALT " + z.toUtf8());
        const Kindlauf k = FuehreKindtestAus(QStringLiteral("DateischreiberKind.DISABLED_UnterDerGrenze"),
                                             {{QStringLiteral("ZAVEVOZ_ORDNER"), tmp.path()},
                                              {QStringLiteral("ZAVEVOZ_GRENZE"), QString::number(grenze)}});
        EXPECT_EQ(k.code, 0) << k.ausgabe.toStdString();
        for (const QString& z : ziele) EXPECT_EQ(lies(d.filePath(z)), "ALT " + z.toUtf8()) << z.toStdString();
        QStringList erwartet = ziele;
        erwartet << "quelle.bin";
        QStringList da = dateienIn(tmp.path());
        da.sort();
        erwartet.sort();
        EXPECT_EQ(da, erwartet) << "no temporary file left";
    }
}

// The child writes the file and stops just before the rename, as a writer killed in the middle of its write.
TEST(DateischreiberKind, DISABLED_HaeltVorDemUmbenennen) {
    if (!IstArbeitsplatz()) GTEST_SKIP();
    AmStart();
    dateischreiber::setzeVorDemUmbenennen([](const QString&) {
        SetzeMarke(QStringLiteral("mitten"));
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    dateischreiber::schreibe(Probeweg, Kindwert("ZAVEVOZ_DATEI"), "VOM KIND");
}

// The temporary files a killed writer left are removed by the next write of the file: those of a process of
// this computer that has ended, those of another computer or an older name after a day; never the file of a
// writer that is still writing, nor one of another computer that is new.
TEST(Dateischreiber, ResteEinesBeendetenSchreibersEntferntDerNaechsteNieDieEinesLaufenden) {
    QTemporaryDir tmp;
    const QString ziel = QDir(tmp.path()).filePath(QStringLiteral("zpk.formular"));
    schreibeRoh(ziel, "ALT");
    Arbeitsplaetze ap(tmp.path());
    ap.starte(QStringLiteral("DateischreiberKind.DISABLED_HaeltVorDemUmbenennen"),
              {{QStringLiteral("ZAVEVOZ_DATEI"), ziel}});
    ASSERT_TRUE(ap.los());
    ASSERT_TRUE(ap.warteAufMarke(0, QStringLiteral("mitten")));
    const QStringList desKindes = dateienIn(tmp.path()).filter(QStringLiteral(".neu"));
    ASSERT_EQ(desKindes.size(), 1);

    // Names of another computer and of an older version: one new, one a day and more old each.
    const QString eigen = QFileInfo(dateischreiber::zwischenname(ziel)).fileName();
    const QString marke = eigen.mid(QStringLiteral(".zpk.formular.").size()).chopped(4);
    const QString andererRechner =
        marke.section(u'-', 0, 0) == u"ffffffff" ? QStringLiteral("eeeeeeee") : QStringLiteral("ffffffff");
    const QString fremd =
        QStringLiteral(".zpk.formular.%1-%2.neu").arg(andererRechner, marke.section(u'-', 1));
    const QStringList alt = {fremd, QStringLiteral(".zpk.formular.0123456789abcdef.neu"),
                             QStringLiteral(".zpk.formular.0123456789abcdef.neu-journal")};
    const QStringList neu = {fremd + QStringLiteral("-journal"),
                             QStringLiteral(".zpk.formular.fedcba9876543210.neu")};
    for (const QString& n : alt + neu) schreibeRoh(QDir(tmp.path()).filePath(n), "REST");
    for (const QString& n : alt) {
        QFile f(QDir(tmp.path()).filePath(n));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    }

    // While the child lives its file stays.
    EXPECT_EQ(dateischreiber::schreibe(Probeweg, ziel, "ERSTER"), QString());
    EXPECT_TRUE(dateienIn(tmp.path()).contains(desKindes.first()));
    for (const QString& n : alt) EXPECT_FALSE(dateienIn(tmp.path()).contains(n)) << n.toStdString();
    ap.toete(0);
    EXPECT_EQ(dateischreiber::schreibe(Probeweg, ziel, "ZWEITER"), QString());
    EXPECT_EQ(lies(ziel), "ZWEITER");
    QStringList erwartet = neu;
    erwartet << QStringLiteral("zpk.formular");
    erwartet.sort();
    EXPECT_EQ(dateienIn(tmp.path()), erwartet);
}
