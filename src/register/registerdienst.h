#pragma once
// The operating-system service of the fiscal register, as the restart window uses it: stop, start and a
// status (1 stopped, 4 running, other values while it changes).
//
// On this platform the restart is a command configured per company in the setting "EFSTA_Neustartbefehl"
// (program and arguments, split like a command line with double quotes for arguments holding blanks; run
// directly, never through a shell). The command runs when the service is stopped; the service counts as
// stopped once the command has ended successfully and as running again right after; a command that failed
// leaves it running, and its exit code and last output are the reason. Without a command, or when its program
// is not found, the service is not available.

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

inline constexpr int DienstGestoppt = 1;
inline constexpr int DienstLaeuft = 4;

class Registerdienst {
  public:
    virtual ~Registerdienst() = default;
    virtual void Stop() = 0;
    virtual void Start() = 0;
    virtual int Status() = 0;
    // Why the last stop or start failed, in the service's own words ("" when it did not, or not yet).
    virtual QString Stoerung() { return {}; }
};

struct Registerdienstzugang {
    std::unique_ptr<Registerdienst> dienst;  // nullptr when not available
    qint32 fehlernummer = 0;
    QString fehlertext;
};

using Registerdienstquelle = std::function<Registerdienstzugang()>;

// The service of this computer through the active source (the configured command unless replaced).
Registerdienstzugang HoleRegisterdienst();
// Replaces the source (an empty one restores the configured command). Returns the previous one.
Registerdienstquelle SetzeRegisterdienstquelle(Registerdienstquelle quelle);

// The source that reads "EFSTA_Neustartbefehl".
Registerdienstzugang BefehlsRegisterdienst();
