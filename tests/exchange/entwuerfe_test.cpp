// The newsletter's drafts hold every customer address: they lie in a folder of this user's alone (0700), each
// file readable by this user only (0600); a folder of that name that another user made (0777) is not used.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "exchange/newsletter.h"
#include "platform/system.h"
#include "support/fixture.h"

namespace {

class Merker : public systemdienste::Oeffner {
  public:
    explicit Merker(QStringList& ziel) : ziel_(ziel) {}
    bool oeffne(const QString& pfad) override {
        ziel_ << pfad;
        return true;
    }

  private:
    QStringList& ziel_;
};

// The rights of owner, group and others (the "user" flags say what this process may do, not the file's).
int modus(const QString& pfad) {
    return int(QFileInfo(pfad).permissions() & QFileDevice::Permissions(0x7000 | 0x0070 | 0x0007));
}

class Newsletterentwurf : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        systemdienste::setzeOeffner(std::make_unique<Merker>(geoeffnet_));
        // The session's runtime folder: this user's own.
        vorigesTemp_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", temp_.path().toLocal8Bit());
    }
    void TearDown() override {
        systemdienste::setzeOeffner(nullptr);
        if (vorigesTemp_.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", vorigesTemp_);
        ZavevozTest::TearDown();
    }
    QTemporaryDir temp_;
    QByteArray vorigesTemp_;
    QStringList geoeffnet_;
};

}  // namespace

TEST_F(Newsletterentwurf, OrdnerUndDateiGehoerenNurDemBenutzer) {
    const QString ordner = newsletter::Entwurfsordner();
    ASSERT_TRUE(ordner.startsWith(temp_.path()));
    EXPECT_EQ(
        newsletter::OeffneEntwurf(QStringLiteral("anna@kunde.at; ben@kunde.at; "), QStringLiteral("N1")), "");
    const QString datei = QDir(ordner).filePath(QStringLiteral("N1.eml"));
    EXPECT_EQ(geoeffnet_, QStringList{datei});
    EXPECT_EQ(modus(ordner), 0x7000);
    EXPECT_EQ(modus(datei), 0x6000);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray eml = f.readAll();
    const qsizetype bcc = eml.indexOf("Bcc: ");
    ASSERT_GE(bcc, 0) << eml.left(300).toStdString();
    EXPECT_TRUE(eml.mid(bcc, 60).contains("anna@kunde.at")) << eml.mid(bcc, 60).toStdString();
    EXPECT_TRUE(eml.mid(bcc, 60).contains("ben@kunde.at"));

    // A folder of that name left open to all by this user is closed; one of another user is refused.
    ASSERT_TRUE(QFile::setPermissions(ordner, QFileDevice::Permissions(0x7777)));
    EXPECT_EQ(newsletter::OeffneEntwurf(QStringLiteral("anna@kunde.at;"), QStringLiteral("N2")), "");
    EXPECT_EQ(modus(ordner), 0x7000);
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(ordner.toLocal8Bit().constData(), 65534, 65534), 0);
        ASSERT_TRUE(QFile::setPermissions(ordner, QFileDevice::Permissions(0x7777)));
        geoeffnet_.clear();
        const QString fehler =
            newsletter::OeffneEntwurf(QStringLiteral("anna@kunde.at;"), QStringLiteral("N3"));
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Der Entwurf wurde nicht geschrieben.\n")))
            << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("gehört nicht Ihnen")));
        EXPECT_FALSE(QFileInfo::exists(QDir(ordner).filePath(QStringLiteral("N3.eml"))));
        EXPECT_TRUE(geoeffnet_.isEmpty());
    }
}
