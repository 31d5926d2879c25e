/*
 * Runs one test in a fresh copy of this test program and collects what it prints. It also provides
 * a scoped file-size limit for the current process.
 */
#include "support/kindprozess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

#include <sys/resource.h>

Kindlauf FuehreKindtestAus(const QString& test, const QMap<QString, QString>& umgebung, int zeitlimitMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables are removed so that the child neither runs only a shard of the filter nor
    // writes over the parent's report.
    for (const char* weg : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE",
                            "GTEST_OUTPUT", "GTEST_FILTER", "XML_OUTPUT_FILE"})
        env.remove(QString::fromLatin1(weg));
    for (auto it = umgebung.cbegin(); it != umgebung.cend(); ++it) env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Allowing disabled tests lets a test meant only for the child stay disabled in the parent.
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
    Kindlauf k;
    if (!p.waitForFinished(zeitlimitMs)) {
        p.kill();
        p.waitForFinished(5000);
        // code keeps its default of -1 on timeout.
        k.ausgabe = QString::fromLocal8Bit(p.readAll()) + QStringLiteral("\n(kein Ende innerhalb der Frist)");
        return k;
    }
    k.ausgabe = QString::fromLocal8Bit(p.readAll());
    // A crash counts as -1.
    k.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // A filter that finds no test ends well too: the test must have run.
    if (!k.ausgabe.contains(QStringLiteral("[       OK ] ") + test)) {
        // Exit code 0 without the OK line for the test also becomes -1.
        if (k.code == 0) k.code = -1;
        k.ausgabe += QStringLiteral("\n(der Test ") + test + QStringLiteral(" lief nicht zu Ende)");
    }
    return k;
}

QString Kindwert(const char* name) {
    return qEnvironmentVariable(name);
}

Dateigroessengrenze::Dateigroessengrenze(qint64 bytes) {
    // SIGXFSZ is ignored first, so a write past the limit fails with EFBIG instead of ending the
    // process. The old handler and the old soft limit are kept.
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    vorher_ = r.rlim_cur;
    r.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &r);
}

Dateigroessengrenze::~Dateigroessengrenze() {
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = rlim_t(vorher_);
    setrlimit(RLIMIT_FSIZE, &r);
    // A saved null handler is restored as SIG_DFL.
    std::signal(SIGXFSZ, signal_ ? signal_ : SIG_DFL);
}
