#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include "platform/system.h"

namespace {

class MerkOeffner : public systemdienste::Oeffner {
  public:
    explicit MerkOeffner(QStringList* ziel) : ziel_(ziel) {}
    bool oeffne(const QString& p) override {
        *ziel_ << p;
        return true;
    }

  private:
    QStringList* ziel_;
};

// The stamp marker, assembled at run time so that this program's bytes do not hold it a second time.
QByteArray marke() {
    QByteArray m(1, '\x01');
    m += QByteArray("ZVZ");
    m += QByteArray(".Datei");
    m += QByteArray("version:");
    return m;
}

QString schreibe(const QTemporaryDir& dir, const QString& name, const QByteArray& inhalt) {
    const QString pfad = dir.filePath(name);
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    return pfad;
}

}  // namespace

TEST(Oeffner, ErsatzNimmtAufrufeEntgegenUndLaesstSichZuruecksetzen) {
    QStringList aufrufe;
    EXPECT_EQ(systemdienste::setzeOeffner(std::make_unique<MerkOeffner>(&aufrufe)), nullptr);
    EXPECT_TRUE(systemdienste::oeffne(QStringLiteral("https://example.at/")));
    EXPECT_TRUE(systemdienste::oeffne(QStringLiteral("/tmp/x.pdf")));
    EXPECT_EQ(aufrufe, QStringList({"https://example.at/", "/tmp/x.pdf"}));
    EXPECT_NE(systemdienste::setzeOeffner(nullptr), nullptr);
    EXPECT_FALSE(systemdienste::oeffne(QString()));  // the desktop opener refuses an empty text
}

TEST(EinzelInstanz, NurDerErsteErhaeltDieSperre) {
    QTemporaryDir dir;
    {
        systemdienste::EinzelInstanz erste(QStringLiteral("probe"), dir.path());
        EXPECT_TRUE(erste.erhalten());
        EXPECT_EQ(erste.sperrdatei(), dir.filePath("probe.lock"));
        systemdienste::EinzelInstanz zweite(QStringLiteral("probe"), dir.path());
        EXPECT_FALSE(zweite.erhalten());
    }
    systemdienste::EinzelInstanz danach(QStringLiteral("probe"), dir.path());
    EXPECT_TRUE(danach.erhalten());
}

TEST(EinzelInstanz, SperreEinesBeendetenProzessesGiltNicht) {
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.2")});
    ASSERT_TRUE(p.waitForStarted());
    const qint64 totePid = p.processId();
    ASSERT_TRUE(p.waitForFinished());
    // QLockFile's own format: pid, application name, host name.
    const QByteArray inhalt =
        QByteArray::number(totePid) + "\nzavevoz\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    schreibe(dir, "alt.lock", inhalt);
    systemdienste::EinzelInstanz neu(QStringLiteral("alt"), dir.path());
    EXPECT_TRUE(neu.erhalten());
}

TEST(EinzelInstanz, LiegtImLaufzeitordner) {
    systemdienste::EinzelInstanz i(QStringLiteral("zavevoz-test-laufzeit"));
    EXPECT_TRUE(i.erhalten());
    EXPECT_TRUE(i.sperrdatei().startsWith(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)))
        << i.sperrdatei().toStdString();
}

TEST(Arbeitsplatz, KennungIstStabilUndTaugtAlsDateiname) {
    const QString k = systemdienste::arbeitsplatzKennung();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(k).hasMatch()) << k.toStdString();
    EXPECT_EQ(systemdienste::arbeitsplatzKennung(), k);
    EXPECT_FALSE(systemdienste::computername().isEmpty());
    if (!QSysInfo::machineHostName().isEmpty()) {
        EXPECT_EQ(systemdienste::computername(), QSysInfo::machineHostName());
    }
}

TEST(Dateiversion, EigenesProgrammTraegtDieEinkompilierteVersion) {
    EXPECT_EQ(systemdienste::eigeneVersion(), QStringLiteral(ZAVEVOZ_VERSION_TEXT));
    EXPECT_EQ(systemdienste::dateiVersion(QCoreApplication::applicationFilePath()),
              QStringLiteral(ZAVEVOZ_VERSION_TEXT));
}

TEST(Dateiversion, StempelInBeliebigenBytes) {
    QTemporaryDir dir;
    const QByteArray m = marke();
    const QByteArray muell(5000, 'x');
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* erwartet;
    };
    const QByteArray grenze =
        QByteArray((1 << 20) - 7, 'y') + m + "6.0.81.69" + '\0';  // across two read blocks
    const Fall faelle[] = {
        {"text.txt", "Nur Text, keine Version.\n", ""},
        {"leer.bin", QByteArray(), ""},
        {"v.bin", muell + m + "6.0.81.69" + '\0' + muell, "6.0.81.69"},
        {"halb.bin", m + "1.2.3.65535" + '\0', "1.2.3.-1"},
        {"kaputt.bin", m + "1.2.x" + '\0' + muell + m + "7.1.0.3" + '\0', "7.1.0.3"},
        {"offen.bin", muell + m + "1.2.3.4", ""},  // no end byte
        {"grenze.bin", grenze, "6.0.81.69"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(systemdienste::dateiVersion(schreibe(dir, f.name, f.inhalt)),
                  QString::fromLatin1(f.erwartet))
            << f.name;
    EXPECT_EQ(systemdienste::dateiVersion(dir.filePath("fehlt.bin")), QString());
    EXPECT_EQ(systemdienste::dateiVersion(dir.path()), QString());
}

TEST(Befehlszeile, HinterDemProgrammnamenUnveraendert) {
    struct Fall {
        const char* zeile;
        const char* argumente;
    };
    for (const Fall& f :
         {Fall{"zavevoz.exe RE2024-17", "RE2024-17"},
          Fall{"\"C:\\Programme\\Tovik Deduziz\\zavevoz.exe\"   \"RE 2024\"  x ", "\"RE 2024\"  x "},
          Fall{"zavevoz.exe", ""}, Fall{"C:\\zavevoz.exe\tRE  7", "RE  7"}})
        EXPECT_EQ(systemdienste::argumenteDerBefehlszeile(QString::fromUtf8(f.zeile)),
                  QString::fromUtf8(f.argumente))
            << f.zeile;
}
