/*
 * Supplies the fiscal register's service as a configured command run through QProcess.
 * BefehlsRegisterdienst reads and checks the command line and either wraps it in a Befehlsdienst
 * or returns an error number and text. Stop runs the command once, and Status and Stoerung read
 * the ended process. Start only switches the phase, so one successful run reads as stopped before
 * Start and as running after. HoleRegisterdienst asks a replaceable source kept in a
 * function-local static.
 */
#include "register/registerdienst.h"

#include <QCoreApplication>
#include <QProcess>

#include <utility>

#include "core/einstellungsspeicher.h"
#include "core/programmzustand.h"
#include "platform/programmstart.h"
#include "platform/textschnitt.h"

namespace {

Registerdienstquelle& ersatz() {
    static Registerdienstquelle q;
    return q;
}

// Not available: the number of ERROR_CALL_NOT_IMPLEMENTED, as for the other services of that system.
constexpr qint32 nichtEingerichtet = 120;
constexpr qint32 nichtGefunden = 2;

// Status sequence: 4 before Stop; 3 while the command runs, or 2 after Start; 1 once it ends
// successfully, 4 after Start; 4 after any failed end.
class Befehlsdienst : public Registerdienst {
  public:
    Befehlsdienst(QString programm, QStringList argumente)
        : programm_(std::move(programm)), argumente_(std::move(argumente)) {}

    ~Befehlsdienst() override {
        if (prozess_ && prozess_->state() != QProcess::NotRunning) {
            // Let a restart that is still running finish on its own.
            QProcess* p = prozess_.release();
            // What it says from now on reaches no one: the reader of its output belongs to this object.
            QObject::disconnect(p, nullptr, nullptr, nullptr);
            p->setParent(QCoreApplication::instance());
            // Both signals are connected, because a process that fails to start emits
            // errorOccurred but not finished.
            QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
            QObject::connect(p, &QProcess::errorOccurred, p, &QObject::deleteLater);
        }
    }

    void Stop() override {
        // A process once made, running or ended, keeps Stop from running the command again, so
        // each object runs it at most once.
        if (prozess_) return;
        prozess_ = std::make_unique<QProcess>();
        prozess_->setProcessChannelMode(QProcess::MergedChannels);
        // Only the end of what it says is kept: the reason of a failure.
        QObject::connect(prozess_.get(), &QProcess::readyReadStandardOutput, prozess_.get(),
                         [this] { ausgabe_ = Utf8Ende(ausgabe_ + prozess_->readAllStandardOutput(), 2000); });
        prozess_->start(programm_, argumente_);
    }

    // Nothing runs here; the phase only turns a successful run into running and a pending state
    // into 2.
    void Start() override { startphase_ = true; }

    int Status() override {
        if (!prozess_) return DienstLaeuft;
        if (prozess_->state() != QProcess::NotRunning) return startphase_ ? 2 : 3;  // start / stop pending
        // UnknownError means no error was reported; a crash or a nonzero exit code counts as
        // failure.
        const bool erfolg = prozess_->error() == QProcess::UnknownError &&
                            prozess_->exitStatus() == QProcess::NormalExit && prozess_->exitCode() == 0;
        if (!erfolg) return DienstLaeuft;  // the restart failed: the service is as it was
        return startphase_ ? DienstLaeuft : DienstGestoppt;
    }

    QString Stoerung() override {
        if (!prozess_ || prozess_->state() != QProcess::NotRunning) return {};
        if (prozess_->error() == QProcess::FailedToStart)
            return QStringLiteral("Der Neustartbefehl \"%1\" konnte nicht gestartet werden (%2).")
                .arg(programm_, prozess_->errorString());
        // Output still buffered when the process ended is read here, as the reader may not have
        // received it.
        ausgabe_ = Utf8Ende(ausgabe_ + prozess_->readAllStandardOutput(), 2000);
        QString grund;
        if (prozess_->exitStatus() != QProcess::NormalExit)
            grund = QStringLiteral("Der Neustartbefehl \"%1\" wurde abgebrochen.").arg(programm_);
        else if (prozess_->exitCode() != 0)
            grund = QStringLiteral("Der Neustartbefehl \"%1\" endete mit dem Code %2.")
                        .arg(programm_)
                        .arg(prozess_->exitCode());
        else
            return {};
        // Only the last three nonempty lines are kept: output "a\nb\n\nc\nd" gives "b", "c" and
        // "d".
        QStringList zeilen = QString::fromLocal8Bit(ausgabe_).split(u'\n', Qt::SkipEmptyParts);
        while (zeilen.size() > 3) zeilen.removeFirst();
        if (!zeilen.isEmpty()) grund += QStringLiteral("\nAusgabe: ") + zeilen.join(u'\n').trimmed();
        return grund;
    }

  private:
    QByteArray ausgabe_;
    QString programm_;
    QStringList argumente_;
    std::unique_ptr<QProcess> prozess_;
    bool startphase_ = false;
};

}  // namespace

Registerdienstzugang BefehlsRegisterdienst() {
    Registerdienstzugang zugang;
    const QString befehl = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz,
                                           QStringLiteral("EFSTA_Neustartbefehl"), QString());
    const programmstart::Aufruf aufruf = programmstart::ZerlegeBefehlszeile(befehl);
    // An empty setting, or one that yields no program, gives no service but nichtEingerichtet and
    // its text.
    if (aufruf.programm.isEmpty()) {
        zugang.fehlernummer = nichtEingerichtet;
        zugang.fehlertext = QStringLiteral(
            "Der Neustart des EFSTA Registers ist auf diesem Computer nicht "
            "eingerichtet (Einstellung \"EFSTA_Neustartbefehl\").");
        return zugang;
    }
    // The one check of every program started: found, executable, not from the data folder.
    if (const QString grund = programmstart::startVerweigert(aufruf, zustand().Datenpfad); !grund.isEmpty()) {
        zugang.fehlernummer = nichtGefunden;
        zugang.fehlertext = grund;
        return zugang;
    }
    zugang.dienst = std::make_unique<Befehlsdienst>(aufruf.programm, aufruf.argumente);
    return zugang;
}

Registerdienstzugang HoleRegisterdienst() {
    // An empty std::function converts to false, so an empty source falls back to the configured
    // command.
    if (const Registerdienstquelle& q = ersatz()) return q();
    return BefehlsRegisterdienst();
}

Registerdienstquelle SetzeRegisterdienstquelle(Registerdienstquelle quelle) {
    return std::exchange(ersatz(), std::move(quelle));
}
