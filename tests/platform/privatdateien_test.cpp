// Files with customer data outside the data folder (drafts in the shared temporary folder) are the user's
// alone: the folder 0700 and this user's own, the files 0600; a folder of another user or a link is refused.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "platform/dateischreiber.h"
#include "platform/system.h"
#include "support/fixture.h"

namespace {

// The rights of a path as the system keeps them (owner, group, others).
int modus(const QString& pfad) {
    const QFileDevice::Permissions p = QFileInfo(pfad).permissions();
    int m = 0;
    if (p & QFileDevice::ReadOwner) m |= 0400;
    if (p & QFileDevice::WriteOwner) m |= 0200;
    if (p & QFileDevice::ExeOwner) m |= 0100;
    if (p & QFileDevice::ReadGroup) m |= 040;
    if (p & QFileDevice::WriteGroup) m |= 020;
    if (p & QFileDevice::ExeGroup) m |= 010;
    if (p & QFileDevice::ReadOther) m |= 04;
    if (p & QFileDevice::WriteOther) m |= 02;
    if (p & QFileDevice::ExeOther) m |= 01;
    return m;
}

const Dateiweg Entwurf{"Entwurf", Dateirichtung::Export, "", Dateizweck::Dokument};

}  // namespace

TEST(PrivateDateien, OrdnerNurFuerDenBenutzerUndDateienNurFuerIhn) {
    QTemporaryDir tmp;
    const QString ordner = QDir(tmp.path()).filePath(QStringLiteral("Deduziz-Newsletter"));

    // Made new: 0700; a file in it 0600, also one that replaces a file or a link of its name.
    EXPECT_EQ(systemdienste::privaterOrdner(ordner), "");
    EXPECT_EQ(modus(ordner), 0700);
    const QString datei = QDir(ordner).filePath(QStringLiteral("a.eml"));
    EXPECT_EQ(systemdienste::schreibePrivateDatei(Entwurf, datei, "Bcc: a@b.at\r\n"), "");
    EXPECT_EQ(modus(datei), 0600);
    QFile(datei).setPermissions(QFileDevice::Permissions(0x7777));
    EXPECT_EQ(systemdienste::schreibePrivateDatei(Entwurf, datei, "zwei"), "");
    EXPECT_EQ(modus(datei), 0600);
    const QString fremd = QDir(tmp.path()).filePath(QStringLiteral("fremd.txt"));
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("fremd");
    f.close();
    QFile::remove(datei);
    ASSERT_TRUE(QFile::link(fremd, datei));
    EXPECT_EQ(systemdienste::schreibePrivateDatei(Entwurf, datei, "drei"), "");
    EXPECT_FALSE(QFileInfo(datei).isSymLink());
    QFile gelesen(fremd);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    EXPECT_EQ(gelesen.readAll(), "fremd") << "the link's target stays as it was";

    // This user's own folder left open to all (0777): taken, and closed to 0700.
    ASSERT_TRUE(QFile::setPermissions(ordner, QFileDevice::Permissions(0x7777)));
    EXPECT_EQ(systemdienste::privaterOrdner(ordner), "");
    EXPECT_EQ(modus(ordner), 0700);

    // A folder of that name that is a link, or that belongs to another user: refused, its rights kept.
    const QString verknuepft = QDir(tmp.path()).filePath(QStringLiteral("verknuepft"));
    ASSERT_TRUE(QFile::link(ordner, verknuepft));
    EXPECT_TRUE(systemdienste::privaterOrdner(verknuepft).contains(QStringLiteral("gehört nicht Ihnen")));
    if (::getuid() == 0) {
        const QString anderer = QDir(tmp.path()).filePath(QStringLiteral("anderer"));
        ASSERT_TRUE(QDir().mkdir(anderer));
        ASSERT_EQ(::chown(anderer.toLocal8Bit().constData(), 65534, 65534), 0);
        ASSERT_TRUE(QFile::setPermissions(anderer, QFileDevice::Permissions(0x7777)));
        EXPECT_TRUE(systemdienste::privaterOrdner(anderer).contains(QStringLiteral("gehört nicht Ihnen")));
        EXPECT_EQ(modus(anderer), 0777);
    }
}
