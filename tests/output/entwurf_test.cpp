// A document mailed through the mail program is a draft with the customer's address and the document: it lies
// in a folder of this user's alone (0700), readable by this user only (0600); a folder of that name that
// another user made is not used.
#include <QDir>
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
        vorigesTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp_.path().toLocal8Bit());
        mail_.arbeitsdatei = schreibe(QStringLiteral("PC1tmp.pdf"), QByteArray("%PDF-1.4\n%%EOF\n"));
        mail_.dateiname = QStringLiteral("Rechnung_RE1001.pdf");
        mail_.html = QStringLiteral("<p>Anbei die Rechnung.</p>");
        mail_.modus = EmailMapi;
        zustand().AusgehendeEmail.email = QStringLiteral("anna@kunde.at");
        zustand().AusgehendeEmail.betreff = QStringLiteral("Rechnung RE1001");
    }
    void TearDown() override {
        if (vorigesTemp_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", vorigesTemp_);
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
