/*
 * Coordinates a parent test process and its child processes through files in a temporary signal
 * folder, whose path, data folder, settings folder and number reach each child through environment
 * variables. The parent's `starte` launches this same executable filtered to one test. Each child
 * creates `bereit.<n>` in `AmStart` and polls for `los`, which the parent writes once all are
 * ready. Children create `marke.<n>.<name>` and `treff.<name>.<n>` files; the parent polls for
 * marks, may kill a child, and collects exit codes and output with `ende`.
 */
#include "support/arbeitsplaetze.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <chrono>
#include <thread>

#include <csignal>

#include "core/programmzustand.h"
#include "platform/einstellungen.h"

namespace {

const char* const OrdnerVariable = "ZAVEVOZ_ARBEITSPLATZ_DATEN";
const char* const EinstellungsVariable = "ZAVEVOZ_ARBEITSPLATZ_EINSTELLUNGEN";
const char* const SignalVariable = "ZAVEVOZ_ARBEITSPLATZ_SIGNALE";
const char* const NummerVariable = "ZAVEVOZ_ARBEITSPLATZ_NUMMER";

// The count of workstations read from `los` in `AmStart`; it stays 0 until then, so `Treffpunkt`
// waits for nobody and returns true at once.
int& anzahlImKind() {
    static int n = 0;
    return n;
}

QString signalordner() {
    return qEnvironmentVariable(SignalVariable);
}

// An empty file whose existence is the signal; if it cannot be opened nothing is reported, and the
// waiting side then runs into its limit.
void legeAn(const QString& pfad) {
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) {
        f.flush();
        f.close();
    }
}

// Polls `bedingung` every few milliseconds; the limit is only a backstop for a dead child.
template <class B>
bool warte(B bedingung, int zeitlimitMs) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(zeitlimitMs);
    // The condition is checked before the clock, so false comes only after a failed check past the
    // deadline.
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() > ende) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

// One started child; `beendet` makes later `ende` calls return the stored `lauf` without reading
// the process again.
struct Arbeitsplaetze::Kind {
    QProcess prozess;
    QString test;
    bool beendet = false;
    Kindlauf lauf;
    // Whether the child has ended. No event loop runs while the parent waits, so the process's state is
    // asked of the system (a wait of no time), not only read.
    bool zuEnde() { return prozess.state() == QProcess::NotRunning || prozess.waitForFinished(0); }
};

Arbeitsplaetze::Arbeitsplaetze(const QString& datenordner, const QString& einstellungsordner)
    : datenordner_(datenordner), einstellungsordner_(einstellungsordner) {}

// Still-running children are killed here, before `signale_` is destroyed and its folder removed.
Arbeitsplaetze::~Arbeitsplaetze() {
    for (auto& k : kinder_) {
        if (k->prozess.state() != QProcess::NotRunning) {
            k->prozess.kill();
            k->prozess.waitForFinished(10000);
        }
    }
}

int Arbeitsplaetze::starte(const QString& test, const QMap<QString, QString>& umgebung) {
    // Numbers are indices into `kinder_` in start order, matching the `bereit.<n>` and `marke.<n>`
    // file names.
    const int nummer = int(kinder_.size());
    auto kind = std::make_unique<Kind>();
    kind->test = test;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The parent run's sharding, filter and output settings are dropped so they do not carry over
    // into the child; the filter argument below alone picks its test.
    for (const char* weg : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE",
                            "GTEST_OUTPUT", "GTEST_FILTER", "XML_OUTPUT_FILE"})
        env.remove(QString::fromLatin1(weg));
    env.insert(QString::fromLatin1(OrdnerVariable), datenordner_);
    if (!einstellungsordner_.isEmpty())
        env.insert(QString::fromLatin1(EinstellungsVariable), einstellungsordner_);
    env.insert(QString::fromLatin1(SignalVariable), signale_.path());
    env.insert(QString::fromLatin1(NummerVariable), QString::number(nummer));
    // Without a platform chosen by the caller, children run Qt offscreen and need no display.
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted last, so `umgebung` overrides every variable set above, the workstation ones
    // included.
    for (auto it = umgebung.cbegin(); it != umgebung.cend(); ++it) env.insert(it.key(), it.value());
    kind->prozess.setProcessEnvironment(env);
    // Standard output and errors come through one channel, read together in `ende`.
    kind->prozess.setProcessChannelMode(QProcess::MergedChannels);
    kind->prozess.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
    kinder_.push_back(std::move(kind));
    return nummer;
}

bool Arbeitsplaetze::los(int zeitlimitMs) {
    const bool alleDa = warte(
        [&] {
            for (int i = 0; i < anzahl(); ++i) {
                if (kinder_[size_t(i)]->zuEnde()) return true;
                if (!QFile::exists(signale_.filePath(QStringLiteral("bereit.%1").arg(i)))) return false;
            }
            return true;
        },
        zeitlimitMs);
    // If a child ended, `los` is not written and the others are not released.
    for (int i = 0; i < anzahl(); ++i)
        if (kinder_[size_t(i)]->prozess.state() == QProcess::NotRunning) return false;
    // The number of workstations, for their meeting points; the name appears only with its content.
    QFile f(signale_.filePath(QStringLiteral("los.neu")));
    // Even after a timed-out wait (`alleDa` false) `los` is still written, releasing those that
    // arrived.
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QByteArray::number(anzahl()));
        f.close();
    }
    QFile::rename(f.fileName(), signale_.filePath(QStringLiteral("los")));
    return alleDa;
}

bool Arbeitsplaetze::warteAufMarke(int i, const QString& marke, int zeitlimitMs) {
    const QString pfad = signale_.filePath(QStringLiteral("marke.%1.%2").arg(i).arg(marke));
    Kind& k = *kinder_.at(size_t(i));
    // The result is whether the mark exists after the wait, so a mark set just before the child
    // ended still counts.
    warte([&] { return QFile::exists(pfad) || k.zuEnde(); }, zeitlimitMs);
    return QFile::exists(pfad);
}

// A child already ended is left alone; otherwise SIGKILL goes to its process id and the wait lasts
// up to a minute.
void Arbeitsplaetze::toete(int i) {
    Kind& k = *kinder_.at(size_t(i));
    if (k.prozess.state() != QProcess::NotRunning) {
        ::kill(pid_t(k.prozess.processId()), SIGKILL);
        k.prozess.waitForFinished(60000);
    }
}

Kindlauf Arbeitsplaetze::ende(int i, int zeitlimitMs) {
    Kind& k = *kinder_.at(size_t(i));
    if (k.beendet) return k.lauf;
    k.beendet = true;
    // Past the limit the child is killed and its output is returned with a note; `code` is not set
    // on this path.
    if (!k.prozess.waitForFinished(zeitlimitMs) && k.prozess.state() != QProcess::NotRunning) {
        k.prozess.kill();
        k.prozess.waitForFinished(10000);
        k.lauf.ausgabe =
            QString::fromLocal8Bit(k.prozess.readAll()) + QStringLiteral("\n(kein Ende innerhalb der Frist)");
        return k.lauf;
    }
    k.lauf.ausgabe = QString::fromLocal8Bit(k.prozess.readAll());
    // The exit code counts only for a normal exit; a crash or kill gives -1.
    k.lauf.code = k.prozess.exitStatus() == QProcess::NormalExit ? k.prozess.exitCode() : -1;
    // Google Test prints this line only for a passed test, so a child that exits 0 without it
    // (skipped, or no test matched) becomes -1.
    if (!k.lauf.ausgabe.contains(QStringLiteral("[       OK ] ") + k.test)) {
        if (k.lauf.code == 0) k.lauf.code = -1;
        k.lauf.ausgabe += QStringLiteral("\n(der Test ") + k.test + QStringLiteral(" lief nicht zu Ende)");
    }
    return k.lauf;
}

std::vector<Kindlauf> Arbeitsplaetze::alleEnden(int zeitlimitMs) {
    std::vector<Kindlauf> l;
    // Each child gets its own full limit in turn, so the whole wait can reach count × limit.
    for (int i = 0; i < anzahl(); ++i) l.push_back(ende(i, zeitlimitMs));
    return l;
}

bool IstArbeitsplatz() {
    return !qEnvironmentVariableIsEmpty(OrdnerVariable) && !signalordner().isEmpty();
}

void UebernimmArbeitsplatz() {
    QString daten = qEnvironmentVariable(OrdnerVariable);
    // The path is made to end in a separator: "/tmp/x" becomes "/tmp/x/".
    if (!daten.endsWith(QDir::separator()) && !daten.endsWith(u'/')) daten += QDir::separator();
    zustand().Datenpfad = daten;
    const QString einstellungen = qEnvironmentVariable(EinstellungsVariable);
    // Without a shared root the child keeps its own settings.
    if (!einstellungen.isEmpty()) einstellungen::setzeWurzel(einstellungen);
}

int ArbeitsplatzNummer() {
    // Unset or not a number gives 0.
    return qEnvironmentVariableIntValue(NummerVariable);
}

void AmStart() {
    const QString ordner = signalordner();
    if (ordner.isEmpty()) return;
    legeAn(ordner + QStringLiteral("/bereit.%1").arg(ArbeitsplatzNummer()));
    warte([&] { return QFile::exists(ordner + QStringLiteral("/los")); }, 600000);
    QFile los(ordner + QStringLiteral("/los"));
    // If `los` never appeared or cannot be read, the count stays 0.
    if (los.open(QIODevice::ReadOnly)) anzahlImKind() = los.readAll().toInt();
}

int ArbeitsplatzAnzahl() {
    return anzahlImKind();
}

bool Treffpunkt(const QString& name, int zeitlimitMs) {
    const QString ordner = signalordner();
    if (ordner.isEmpty()) return true;
    // Meeting files are never deleted, so a name reused within a run passes at once.
    legeAn(ordner + QStringLiteral("/treff.%1.%2").arg(name).arg(ArbeitsplatzNummer()));
    return warte(
        [&] {
            // Every number from 0 to the count is awaited, this child's own included.
            for (int i = 0; i < anzahlImKind(); ++i)
                if (!QFile::exists(ordner + QStringLiteral("/treff.%1.%2").arg(name).arg(i))) return false;
            return true;
        },
        zeitlimitMs);
}

void SetzeMarke(const QString& marke) {
    const QString ordner = signalordner();
    if (ordner.isEmpty()) return;
    // The mark name carries the child's number, matching the path `warteAufMarke` polls.
    legeAn(ordner + QStringLiteral("/marke.%1.%2").arg(ArbeitsplatzNummer()).arg(marke));
}
