#pragma once
// A pair of virtual serial ports for tests: socat joins two pseudo terminals and names them by links in a
// temporary folder. Started by the constructor, stopped by the destructor (by its process); socat also ends
// by itself after half an hour without traffic (a test that died leaves none behind for long; a long walk
// that uses the pair only late still finds it). What the program writes to one end is read at the other.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

#include "platform/seriell.h"

class QProcess;
class QTemporaryDir;

class SeriellesPaar {
  public:
    // The two ends are the links "<folder>/<nameA>" and "<folder>/<nameB>".
    explicit SeriellesPaar(const QString& nameA = QStringLiteral("ttyA"),
                           const QString& nameB = QStringLiteral("ttyB"));
    ~SeriellesPaar();
    SeriellesPaar(const SeriellesPaar&) = delete;
    SeriellesPaar& operator=(const SeriellesPaar&) = delete;

    // False (with fehler()) when socat did not start or made no links.
    bool laeuft() const { return laeuft_; }
    const QString& fehler() const { return fehler_; }
    QString ordner() const;
    QString a() const { return a_; }
    QString b() const { return b_; }

    // The bytes that arrived at end B so far, waiting up to wartezeitMs for the first and a little for more.
    QByteArray liesB(int wartezeitMs = 1000);
    // The line settings of end A now (what a user of that end left there); nothing when unreadable.
    std::optional<seriell::Leitung> leitungA() const;
    // Sets speed and stop bits of end A (stty), so that a test sees whether the program sets its own. A
    // pseudo terminal keeps 8 data bits without parity, whatever is set.
    bool setzeLeitungA(int baud, int stoppbits);

  private:
    std::unique_ptr<QTemporaryDir> ordner_;
    std::unique_ptr<QProcess> prozess_;
    QString a_, b_;
    int leserB_ = -1;  // end B, open for reading from the start
    bool laeuft_ = false;
    QString fehler_;
};
