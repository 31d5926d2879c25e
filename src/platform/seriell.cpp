/*
 * Maps port numbers to device names, parses line-setting text such as "9600,N,8,1" into a Leitung,
 * and wraps one QSerialPort in Anschluss. A caller opens a device, applies a line text, writes and
 * closes. Each of those steps except closing clears fehler_ first and, on failure, stores a reason
 * through fehlgeschlagen and returns false. The device pattern and the write observer are
 * function-local statics shared by the whole process. After each completed write, the observer,
 * when set, receives the device, the line read back from the port and the bytes.
 */
#include "platform/seriell.h"

#include <QSerialPort>
#include <QStringList>

#include <utility>

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace seriell {

namespace {

// A function-local static, so setzeGeraetemuster can swap it at run time; %1 takes a zero-based
// index.
QString& geraetemuster() {
    static QString muster = QStringLiteral("/dev/ttyS%1");
    return muster;
}

Schreibbeobachter& beobachter() {
    static Schreibbeobachter b;
    return b;
}

// Keine breaks out to the shared NoParity return, which also covers any value outside the listed
// enumerators.
QSerialPort::Parity alsQt(Paritaet p) {
    switch (p) {
        case Paritaet::Gerade:
            return QSerialPort::EvenParity;
        case Paritaet::Ungerade:
            return QSerialPort::OddParity;
        case Paritaet::Markierung:
            return QSerialPort::MarkParity;
        case Paritaet::Leerzeichen:
            return QSerialPort::SpaceParity;
        case Paritaet::Keine:
            break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits alsQt(Stoppbits s) {
    switch (s) {
        case Stoppbits::EinsEinhalb:
            return QSerialPort::OneAndHalfStop;
        case Stoppbits::Zwei:
            return QSerialPort::TwoStop;
        case Stoppbits::Eins:
            break;
    }
    return QSerialPort::OneStop;
}

}  // namespace

QString Geraet(int nummer) {
    // A number below 1 gives an empty name, which oeffne then rejects as no port given.
    if (nummer < 1) return {};
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(nummer);
#else
    // Port 3 becomes index 2, so the default pattern yields "/dev/ttyS2".
    return geraetemuster().arg(nummer - 1);
#endif
}

QString setzeGeraetemuster(const QString& muster) {
    // std::exchange stores the new pattern and returns the old one, so a test can put it back
    // afterwards.
    return std::exchange(geraetemuster(), muster);
}

bool IstGeraetepfad(QStringView text) {
    return text.contains(u'/') || text.contains(u'\\');
}

std::optional<Leitung> LeitungAusText(QStringView text) {
    // Example: " 9600, e ,7,1.5" gives four parts; each is trimmed and the parity letter is
    // upper-cased, giving 9600 baud, even parity, 7 data bits and 1.5 stop bits. Three or five
    // parts fail.
    const QList<QStringView> teile = text.split(u',');
    if (teile.size() != 4) return std::nullopt;
    Leitung l;
    bool ok = false;
    l.baud = teile[0].trimmed().toInt(&ok);
    if (!ok || l.baud <= 0) return std::nullopt;

    const QStringView paritaet = teile[1].trimmed();
    if (paritaet.size() != 1) return std::nullopt;
    switch (paritaet.front().toUpper().unicode()) {
        case 'N':
            l.paritaet = Paritaet::Keine;
            break;
        case 'E':
            l.paritaet = Paritaet::Gerade;
            break;
        case 'O':
            l.paritaet = Paritaet::Ungerade;
            break;
        case 'M':
            l.paritaet = Paritaet::Markierung;
            break;
        case 'S':
            l.paritaet = Paritaet::Leerzeichen;
            break;
        default:
            return std::nullopt;
    }

    l.datenbits = teile[2].trimmed().toInt(&ok);
    if (!ok || l.datenbits < 5 || l.datenbits > 8) return std::nullopt;

    const QStringView stopp = teile[3].trimmed();
    // Stop bits are compared as exact text, so "1.0" or "2.0" is rejected.
    if (stopp == u"1")
        l.stoppbits = Stoppbits::Eins;
    else if (stopp == u"1.5")
        l.stoppbits = Stoppbits::EinsEinhalb;
    else if (stopp == u"2")
        l.stoppbits = Stoppbits::Zwei;
    else
        return std::nullopt;
    return l;
}

Anschluss::Anschluss() : port_(std::make_unique<QSerialPort>()) {}

Anschluss::~Anschluss() {
    schliesse();
}

bool Anschluss::fehlgeschlagen(const QString& grund) {
    fehler_ = grund;
    return false;
}

bool Anschluss::oeffne(const QString& geraet) {
    // Closing first lets one Anschluss be reopened on another device; geraet_ is the name the
    // write observer later receives.
    schliesse();
    fehler_.clear();
    if (geraet.isEmpty()) return fehlgeschlagen(QStringLiteral("Kein Anschluss angegeben"));
    geraet_ = geraet;
    port_->setPortName(geraet);
    if (!port_->open(QIODevice::ReadWrite)) return fehlgeschlagen(port_->errorString());
    port_->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

bool Anschluss::offen() const {
    return port_->isOpen();
}

bool Anschluss::setzeLeitung(QStringView einstellung) {
    fehler_.clear();
    const std::optional<Leitung> l = LeitungAusText(einstellung);
    // The text is checked before the port, so a bad text is reported even on a closed port.
    if (!l) return fehlgeschlagen(QStringLiteral("Ungültige Leitungseinstellung: ") + einstellung.toString());
    if (!offen()) return fehlgeschlagen(QStringLiteral("Der Anschluss ist nicht geöffnet"));
    // The && chain stops at the first setting the port refuses; settings applied before it stay in
    // effect, and that error lands in fehler_.
    const bool ok = port_->setBaudRate(l->baud) &&
                    port_->setDataBits(static_cast<QSerialPort::DataBits>(l->datenbits)) &&
                    port_->setParity(alsQt(l->paritaet)) && port_->setStopBits(alsQt(l->stoppbits));
    return ok ? true : fehlgeschlagen(port_->errorString());
}

void setzeSchreibbeobachter(Schreibbeobachter b) {
    beobachter() = std::move(b);
}

std::optional<Leitung> Anschluss::geraeteleitung() const {
    if (!offen()) return std::nullopt;
#ifdef Q_OS_UNIX
    // On Unix the settings come from tcgetattr on the port's handle rather than from QSerialPort's
    // getters.
    termios t{};
    if (::tcgetattr(port_->handle(), &t) != 0) return std::nullopt;
    Leitung l;
    struct Geschwindigkeit {
        speed_t code;
        qint32 baud;
    };
    static constexpr Geschwindigkeit geschwindigkeiten[] = {
        {B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
        {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    // Baud stays 0 when the output speed is none of the eight listed codes.
    l.baud = 0;
    for (const Geschwindigkeit& g : geschwindigkeiten)
        if (g.code == ::cfgetospeed(&t)) l.baud = g.baud;
    // Only none, odd and even are read here; mark and space are never reported on Unix.
    l.paritaet = !(t.c_cflag & PARENB)  ? Paritaet::Keine
                 : (t.c_cflag & PARODD) ? Paritaet::Ungerade
                                        : Paritaet::Gerade;
    switch (t.c_cflag & CSIZE) {
        case CS5:
            l.datenbits = 5;
            break;
        case CS6:
            l.datenbits = 6;
            break;
        case CS7:
            l.datenbits = 7;
            break;
        // Covers CS8 and any other size value.
        default:
            l.datenbits = 8;
            break;
    }
    // 1.5 stop bits are never reported on Unix; without CSTOPB the result is one.
    l.stoppbits = (t.c_cflag & CSTOPB) ? Stoppbits::Zwei : Stoppbits::Eins;
    return l;
#else
    Leitung l;
    l.baud = port_->baudRate();
    l.datenbits = int(port_->dataBits());
    switch (port_->parity()) {
        case QSerialPort::EvenParity:
            l.paritaet = Paritaet::Gerade;
            break;
        case QSerialPort::OddParity:
            l.paritaet = Paritaet::Ungerade;
            break;
        case QSerialPort::MarkParity:
            l.paritaet = Paritaet::Markierung;
            break;
        case QSerialPort::SpaceParity:
            l.paritaet = Paritaet::Leerzeichen;
            break;
        default:
            l.paritaet = Paritaet::Keine;
            break;
    }
    l.stoppbits = port_->stopBits() == QSerialPort::TwoStop          ? Stoppbits::Zwei
                  : port_->stopBits() == QSerialPort::OneAndHalfStop ? Stoppbits::EinsEinhalb
                                                                     : Stoppbits::Eins;
    return l;
#endif
}

bool Anschluss::schreibe(const QByteArray& bytes, int wartezeitMs) {
    fehler_.clear();
    if (!offen()) return fehlgeschlagen(QStringLiteral("Der Anschluss ist nicht geöffnet"));
    if (port_->write(bytes) != bytes.size()) return fehlgeschlagen(port_->errorString());
    // Waits until QSerialPort's buffer is empty; each wait may take up to wartezeitMs, so the
    // total can exceed it.
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(wartezeitMs)) return fehlgeschlagen(port_->errorString());
    }
    // Runs only after every byte was handed on; the line passed is nullopt if the port is no
    // longer open.
    if (beobachter()) beobachter()(geraet_, geraeteleitung(), bytes);
    return true;
}

void Anschluss::schliesse() {
    // The isOpen check lets the destructor and oeffne call this on a port that never opened.
    if (port_->isOpen()) port_->close();
}

}  // namespace seriell
