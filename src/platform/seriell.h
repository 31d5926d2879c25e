#pragma once
// The workstation's serial ports (Qt SerialPort). A port is named by its number ("3": the third port) or by a
// device path typed in full: virtual ports and USB adapters on Linux carry no number. A port is held only
// while it is used: open, set the line, write, close.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

class QSerialPort;

namespace seriell {

// The device of port number n (1 = the first port): "COM3" on Windows; elsewhere the device pattern with %1 =
// n − 1 ("/dev/ttyS2" for 3). "" for n < 1.
QString Geraet(int nummer);
// The device pattern used outside Windows (default "/dev/ttyS%1"); tests point it at a folder of virtual
// ports. Returns the pattern it replaces.
QString setzeGeraetemuster(const QString& muster);

// A text that names a device by its path ("/dev/ttyUSB0", "\\.\COM12") rather than by a port number.
bool IstGeraetepfad(QStringView text);

enum class Paritaet { Keine, Gerade, Ungerade, Markierung, Leerzeichen };
enum class Stoppbits { Eins, EinsEinhalb, Zwei };

// Line settings in the text form "9600,N,8,1": baud, parity (N, E, O, M, S), data bits (5 to 8), stop bits
// (1, 1.5, 2).
struct Leitung {
    qint32 baud = 9600;
    Paritaet paritaet = Paritaet::Keine;
    int datenbits = 8;
    Stoppbits stoppbits = Stoppbits::Eins;
    friend bool operator==(const Leitung&, const Leitung&) = default;
};
// Nothing when the text is no such setting.
std::optional<Leitung> LeitungAusText(QStringView text);

// One serial port. Every step reports whether it worked and leaves the reason in fehlertext(); a step on a
// port that is not open fails. The destructor closes the port.
class Anschluss {
  public:
    Anschluss();
    ~Anschluss();
    Anschluss(const Anschluss&) = delete;
    Anschluss& operator=(const Anschluss&) = delete;

    // Opens the device for reading and writing, exclusively; no flow control.
    bool oeffne(const QString& geraet);
    bool offen() const;
    // Sets the line ("9600,N,8,1"); on an open port only.
    bool setzeLeitung(QStringView einstellung);
    // The line settings the device has now, as the operating system reports them; nothing when closed.
    std::optional<Leitung> geraeteleitung() const;
    // Writes the bytes and waits until they are handed to the device (at most wartezeitMs).
    bool schreibe(const QByteArray& bytes, int wartezeitMs = 1000);
    void schliesse();
    // Why the last step failed ("" after success).
    QString fehlertext() const { return fehler_; }

  private:
    QString geraet_;
    bool fehlgeschlagen(const QString& grund);
    std::unique_ptr<QSerialPort> port_;
    QString fehler_;
};

// Test seam: called after every write that reached the device, with the device, its line settings at that
// moment and the bytes (the port is closed again before a test could look). nullptr removes it.
using Schreibbeobachter = std::function<void(const QString& geraet, const std::optional<Leitung>& leitung,
                                             const QByteArray& bytes)>;
void setzeSchreibbeobachter(Schreibbeobachter beobachter);

}  // namespace seriell
