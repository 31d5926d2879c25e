// A document mailed through the mail program is a draft with the customer's address and the document: it lies
// in a folder of this user's alone (0700), readable by this user only (0600); a folder of that name that
// another user made is not used. A second user of the computer has a draft folder of their own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "output/belegmail.h"
#include "output/mailtest.h"
#include "output/mailversand.h"

namespace {

int modus(const QString& pfad) {
    return int(QFileInfo(pfad).permissions() & QFileDevice::Permissions(0x7000 | 0x0070 | 0x0007));
}

class Mailentwurf : public MailTest {
  protected:
    void SetUp() override {
        MailTest::SetUp();
        // The session's runtime folder: this user's own.
        vorigesTemp_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", temp_.path().toLocal8Bit());
        mail_.arbeitsdatei = schreibe(QStringLiteral("PC1tmp.pdf"), QByteArray("%PDF-1.4\n%%EOF\n"));
        mail_.dateiname = QStringLiteral("Rechnung_RE1001.pdf");
        mail_.html = QStringLiteral("<p>Anbei die Rechnung.</p>");
        mail_.modus = EmailMapi;
        zustand().AusgehendeEmail.email = QStringLiteral("anna@kunde.at");
        zustand().AusgehendeEmail.betreff = QStringLiteral("Rechnung RE1001");
    }
    void TearDown() override {
        if (vorigesTemp_.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", vorigesTemp_);
        MailTest::TearDown();
    }
    QTemporaryDir temp_;
    QByteArray vorigesTemp_;
    Belegmail mail_;
};

}  // namespace

TEST_F(Mailentwurf, NurFuerDenBenutzer) {
    const QString ordner = Entwurfsordner();
    ASSERT_TRUE(ordner.startsWith(temp_.path()));
    ASSERT_EQ(SendeDokumentmail(mail_), Mailzustellung::Gesendet);
    const QString datei = QDir(ordner).filePath(QStringLiteral("Rechnung_RE1001.eml"));
    EXPECT_EQ(geoeffnet_, QStringList{datei});
    EXPECT_EQ(modus(ordner), 0x7000);
    EXPECT_EQ(modus(datei), 0x6000);

    if (::getuid() == 0) {
        ASSERT_EQ(::chown(ordner.toLocal8Bit().constData(), 65534, 65534), 0);
        ASSERT_TRUE(QFile::setPermissions(ordner, QFileDevice::Permissions(0x7777)));
        geoeffnet_.clear();
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("gehört nicht Ihnen"));
        EXPECT_EQ(SendeDokumentmail(mail_), Mailzustellung::NichtGesendet);
        EXPECT_TRUE(geoeffnet_.isEmpty());
        EXPECT_TRUE(dlg().alleVerbraucht());
    }
}

// Two users of one terminal server: the first user's draft folder (under the name all users once shared, or
// under the first user's own name in the shared temporary folder) never stands in the second user's way.
TEST_F(Mailentwurf, ZweiterBenutzerDesRechnersHatSeinenOrdner) {
    if (::getuid() != 0) GTEST_SKIP() << "another user's folder needs the rights to give it away";
    QTemporaryDir gemeinsam;
    const QByteArray vorher = qgetenv("TMPDIR");
    qputenv("TMPDIR", gemeinsam.path().toLocal8Bit());
    for (const char* name : {"Deduziz-Entwuerfe", "Deduziz-Entwuerfe-1001"}) {
        const QString fremd = gemeinsam.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QDir().mkdir(fremd));
        ASSERT_EQ(::chown(fremd.toLocal8Bit().constData(), 1001, 1001), 0);
        ASSERT_TRUE(QFile::setPermissions(fremd, QFileDevice::Permissions(0x7000)));
    }
    for (const bool mitLaufzeitordner : {true, false}) {
        SCOPED_TRACE(mitLaufzeitordner);
        if (!mitLaufzeitordner) qunsetenv("XDG_RUNTIME_DIR");
        geoeffnet_.clear();
        ASSERT_EQ(SendeDokumentmail(mail_), Mailzustellung::Gesendet);
        const QString ordner = Entwurfsordner();
        EXPECT_EQ(ordner, mitLaufzeitordner ? temp_.filePath("Deduziz-Entwuerfe")
                                            : gemeinsam.filePath("Deduziz-Entwuerfe-0"));
        EXPECT_EQ(geoeffnet_, QStringList{QDir(ordner).filePath(QStringLiteral("Rechnung_RE1001.eml"))});
        EXPECT_EQ(modus(ordner), 0x7000);
    }
    qputenv("TMPDIR", vorher);
    if (vorher.isNull()) qunsetenv("TMPDIR");
}
