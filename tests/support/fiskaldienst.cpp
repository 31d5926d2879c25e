/*
 * Runs a small HTTP server on its own QThread under wurzel_, so the client is answered even while
 * the test thread is blocked. Each connection gathers bytes in a socket property until a request
 * and its body are complete. naechsteAntwort then records the request and picks its answer under
 * sperre_, the mutex it shares with the test thread's scripting calls. The answer goes out at
 * once, after a timer, or piece by piece through sendeStuecke, all on the service thread.
 */
#include "support/fiskaldienst.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Reason phrase for the status line: only 200, 420 and 500 have their own text, and any other
// status goes out as "Status".
QByteArray statustext(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 420:
            return "Busy";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

QByteArray Fiskaldienst::Anfrage::kopf(const QByteArray& name) const {
    for (const auto& [n, w] : kopfzeilen)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return w;
    return {};
}

Fiskaldienst::Fiskaldienst() {
    standard_ = signiert("STANDARDCODE", "https://beleg.example/standard");
    wurzel_ = new QObject;
    wurzel_->moveToThread(&faden_);
    faden_.start();
    // Blocks until the server listens in the service thread, so port_ is already set when the
    // constructor returns. Port 0 lets the system pick a free port.
    QMetaObject::invokeMethod(
        wurzel_,
        [this] {
            server_ = new QTcpServer(wurzel_);
            server_->listen(QHostAddress::LocalHost, 0);
            port_ = server_->serverPort();
            QObject::connect(server_, &QTcpServer::newConnection, wurzel_, [this] { neueVerbindung(); });
        },
        Qt::BlockingQueuedConnection);
}

Fiskaldienst::~Fiskaldienst() {
    // The server and its open connections end in their own thread.
    QMetaObject::invokeMethod(
        wurzel_,
        [this] {
            qDeleteAll(wurzel_->children());
            // Pushes wurzel_ to the application's thread, where the delete below destroys it after
            // quit and wait.
            wurzel_->moveToThread(QCoreApplication::instance()->thread());
        },
        Qt::BlockingQueuedConnection);
    faden_.quit();
    faden_.wait();
    delete wurzel_;
}

void Fiskaldienst::antworte(const Antwort& antwort, int mal) {
    std::lock_guard<std::mutex> l(sperre_);
    for (int i = 0; i < mal; ++i) skript_.push_back(antwort);
}

void Fiskaldienst::antworteAuf(const QByteArray& pfad, const Antwort& antwort, int mal) {
    std::lock_guard<std::mutex> l(sperre_);
    for (int i = 0; i < mal; ++i) pfadskript_[pfad].push_back(antwort);
}

void Fiskaldienst::setzeStandardantwort(const Antwort& antwort) {
    std::lock_guard<std::mutex> l(sperre_);
    standard_ = antwort;
}

std::vector<Fiskaldienst::Anfrage> Fiskaldienst::anfragen() const {
    std::lock_guard<std::mutex> l(sperre_);
    return anfragen_;
}

// Example: after antworteAuf("/sign", X) and antworte(Y), a request for "/sign?a=1" gets X, the
// next one for "/sign" gets Y, and a third falls to the built-in pages or standard_. Every request
// is recorded, including those answered by abort or silence.
Fiskaldienst::Antwort Fiskaldienst::naechsteAntwort(const Anfrage& a) {
    std::lock_guard<std::mutex> l(sperre_);
    anfragen_.push_back(a);
    const QByteArray pfad = pfadOhneAbfrage(a.pfad);
    if (auto eigenes = pfadskript_.find(pfad); eigenes != pfadskript_.end() && !eigenes->second.empty()) {
        Antwort antwort = eigenes->second.front();
        eigenes->second.pop_front();
        return antwort;
    }
    if (!skript_.empty()) {
        Antwort antwort = skript_.front();
        skript_.pop_front();
        return antwort;
    }
    if (pfad == "/control/export") return protokoll(R"({"Belege-Gruppe":[]})");
    if (pfad == "/config" || pfad == "/state" || pfad == "/control/encryptkey") {
        Antwort seite = mitInhalt(200, "<html><body><h1>EFR " + pfad + "</h1></body></html>");
        seite.inhaltstyp = "text/html; charset=utf-8";
        return seite;
    }
    return standard_;
}

// Adds to the pending count instead of replacing it, so two calls with 1 drop two connections.
void Fiskaldienst::trenneVorAnfrage(int mal) {
    std::lock_guard<std::mutex> l(sperre_);
    trennen_ += mal;
}

int Fiskaldienst::getrennteVerbindungen() const {
    std::lock_guard<std::mutex> l(sperre_);
    return getrennt_;
}

void Fiskaldienst::neueVerbindung() {
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        {
            std::lock_guard<std::mutex> l(sperre_);
            // A connection to drop is counted and aborted before any byte is read. The lock is
            // released before the socket is wired up.
            if (trennen_ > 0) {
                --trennen_;
                ++getrennt_;
                s->abort();
                s->deleteLater();
                continue;
            }
        }
        s->setParent(wurzel_);
        // Each socket keeps its own receive buffer as a dynamic property, so a partial request
        // survives between readyRead calls.
        s->setProperty("puffer", QByteArray());
        QObject::connect(s, &QTcpSocket::readyRead, wurzel_, [this, s] { lies(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // Reads at once, because bytes may have arrived before readyRead was connected.
        lies(s);
    }
}

void Fiskaldienst::lies(QTcpSocket* s) {
    QByteArray puffer = s->property("puffer").toByteArray() + s->readAll();
    s->setProperty("puffer", puffer);
    const qsizetype kopfende = puffer.indexOf("\r\n\r\n");
    if (kopfende < 0) return;
    Anfrage a;
    // Header lines are split on '\n' and trimmed, which also removes each '\r'. The request line
    // yields method and path as its first two space-separated words.
    const QList<QByteArray> zeilen = puffer.left(kopfende).split('\n');
    const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
    a.methode = erste.value(0);
    a.pfad = erste.value(1);
    qsizetype laenge = 0;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QByteArray z = zeilen[i].trimmed();
        const qsizetype p = z.indexOf(':');
        if (p < 0) continue;
        a.kopfzeilen.append({z.left(p).trimmed(), z.mid(p + 1).trimmed()});
        // A later Content-Length overrides an earlier one. Without one, the body length is 0.
        if (z.left(p).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
            laenge = z.mid(p + 1).trimmed().toLongLong();
    }
    // Example: a head ending at offset 100 with Content-Length 20 needs 124 bytes, counting the
    // four of the blank line. The body is then bytes 104 to 123.
    if (puffer.size() < kopfende + 4 + laenge) return;  // body incomplete
    a.inhalt = puffer.mid(kopfende + 4, laenge);
    a.roh = puffer.left(kopfende + 4 + laenge);
    s->setProperty("puffer", QByteArray());

    const Antwort antwort = naechsteAntwort(a);
    // The special kinds leave before any header is built: Abbrechen aborts with nothing sent,
    // KeineAntwort leaves the socket open, and Roh writes the body bare, then closes.
    switch (antwort.art) {
        case Antwort::Art::Abbrechen:
            s->abort();
            s->deleteLater();
            return;
        case Antwort::Art::KeineAntwort:
            return;  // stays open until the client gives up or the double ends
        case Antwort::Art::Roh:
            s->write(antwort.inhalt);
            s->disconnectFromHost();
            return;
        case Antwort::Art::Normal:
            break;
    }
    // Content-Length always states the full body, even when stillNach or abbrechenNach cut it
    // short, so the client sees a body that ends early.
    const QByteArray kopf = "HTTP/1.1 " + QByteArray::number(antwort.status) + ' ' +
                            statustext(antwort.status) + "\r\nContent-Type: " + antwort.inhaltstyp +
                            "\r\nContent-Length: " + QByteArray::number(antwort.inhalt.size()) +
                            "\r\nConnection: close\r\n\r\n";
    // The socket deletes itself later on disconnect. The guarded pointer lets a delayed send find
    // it gone and do nothing.
    const QPointer<QTcpSocket> verbindung(s);
    auto senden = [this, verbindung, kopf, antwort] {
        if (!verbindung) return;
        verbindung->write(kopf);
        if (antwort.stueckgroesse > 0 || antwort.stillNach >= 0 || antwort.abbrechenNach >= 0) {
            sendeStuecke(verbindung, antwort, 0);
            return;
        }
        verbindung->write(antwort.inhalt);
        verbindung->disconnectFromHost();
    };
    // The timer's context is wurzel_, so the delayed send also runs in the service thread.
    if (antwort.verzoegerungMs > 0)
        QTimer::singleShot(antwort.verzoegerungMs, wurzel_, senden);
    else
        senden();
}

void Fiskaldienst::sendeStuecke(const QPointer<QTcpSocket>& s, const Antwort& antwort, qint64 ab) {
    if (!s) return;
    // The end of what is sent is the smaller of stillNach and abbrechenNach, bounded by the body
    // size. Example: a 10-byte body with stillNach 6 writes 6 bytes and leaves the line open and
    // silent.
    qint64 ende = antwort.stillNach >= 0 ? std::min<qint64>(antwort.stillNach, antwort.inhalt.size())
                                         : antwort.inhalt.size();
    if (antwort.abbrechenNach >= 0) ende = std::min<qint64>(antwort.abbrechenNach, ende);
    // Without a piece size, the rest goes out as one piece. With 4 on a 10-byte body, the pieces
    // are 0–4, 4–8 and 8–10, each after stueckpauseMs.
    const qint64 stueck = antwort.stueckgroesse > 0 ? antwort.stueckgroesse : ende - ab;
    const qint64 bis = std::min(ende, ab + stueck);
    s->write(antwort.inhalt.constData() + ab, bis - ab);
    if (bis < ende) {
        QTimer::singleShot(antwort.stueckpauseMs, wurzel_,
                           [this, s, antwort, bis] { sendeStuecke(s, antwort, bis); });
        return;
    }
    // The line drops (abbrechenNach), silent from here on (stillNach) or complete.
    if (antwort.abbrechenNach >= 0 && ende < antwort.inhalt.size()) {
        s->disconnectFromHost();  // what was written goes out, then the line closes
        return;
    }
    if (ende == antwort.inhalt.size()) s->disconnectFromHost();
}

Fiskaldienst::Antwort Fiskaldienst::signiert(const QByteArray& code, const QByteArray& link,
                                             const QByteArray& rc) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TraC><Result RC=\"" + rc + "\"/><Fis>";
    if (!code.isEmpty()) xml += "<Code>" + code + "</Code>";
    if (!link.isEmpty()) xml += "<Link>" + link + "</Link>";
    xml += "</Fis></TraC>";
    return mitInhalt(200, xml);
}

Fiskaldienst::Antwort Fiskaldienst::ausgefallen() {
    return mitInhalt(
        200, "<TraC><Result RC=\"SIGN\"/><Fis/><Warning>Sicherheitseinrichtung ausgefallen</Warning></TraC>");
}

Fiskaldienst::Antwort Fiskaldienst::beschaeftigt() {
    return mitInhalt(420, "busy");
}

Fiskaldienst::Antwort Fiskaldienst::serverfehler() {
    return mitInhalt(500, "<TraC><Result RC=\"ERR\"/><Warning>Interner Fehler</Warning></TraC>");
}

Fiskaldienst::Antwort Fiskaldienst::kaputt() {
    return mitInhalt(200, "kein xml");
}

Fiskaldienst::Antwort Fiskaldienst::abbrechen() {
    Antwort a;
    a.art = Antwort::Art::Abbrechen;
    return a;
}

Fiskaldienst::Antwort Fiskaldienst::abbrechenMitten() {
    Antwort a = signiert("CODE-DER-HAELFTE", "https://beleg.example/haelfte");
    a.abbrechenNach = a.inhalt.size() / 2;
    return a;
}

Fiskaldienst::Antwort Fiskaldienst::keineAntwort() {
    Antwort a;
    a.art = Antwort::Art::KeineAntwort;
    return a;
}

Fiskaldienst::Antwort Fiskaldienst::keinHttp() {
    Antwort a;
    a.art = Antwort::Art::Roh;
    a.inhalt = "kein HTTP\r\n\r\n";
    return a;
}

Fiskaldienst::Antwort Fiskaldienst::mitInhalt(int status, const QByteArray& inhalt) {
    Antwort a;
    a.status = status;
    a.inhalt = inhalt;
    return a;
}

Fiskaldienst::Antwort Fiskaldienst::protokoll(const QByteArray& json) {
    Antwort a = mitInhalt(200, json);
    a.inhaltstyp = "application/json; charset=utf-8";
    return a;
}

Fiskaldienst::Antwort Fiskaldienst::protokollInStuecken(const QByteArray& json, int stueck, int pauseMs) {
    Antwort a = protokoll(json);
    a.stueckgroesse = stueck;
    a.stueckpauseMs = pauseMs;
    return a;
}

QByteArray Fiskaldienst::pfadOhneAbfrage(const QByteArray& pfad) {
    const qsizetype fragezeichen = pfad.indexOf('?');
    return fragezeichen < 0 ? pfad : pfad.left(fragezeichen);
}

quint16 Fiskaldienst::geschlossenerPort() {
    // A port that was free a moment ago may be any other test program's server by now. This one stays bound,
    // exclusively and without listening, for the whole test program: nobody else can take it, and every
    // connection to it is refused.
    static QTcpSocket* gehalten = [] {
        auto* s = new QTcpSocket;
        if (!s->bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress))
            ADD_FAILURE() << "kein Port für den geschlossenen Dienst: " << s->errorString().toStdString();
        return s;
    }();
    // The socket is created on the first call only and never deleted, so every call gives the same
    // port. After a failed bind, the test is marked failed and the port is still read from the
    // socket.
    return gehalten->localPort();
}

Fensterbediener::Fensterbediener(QWidget* fenster, std::function<void(int nr)> handlung)
    : fenster_(fenster), handlung_(std::move(handlung)) {
    // Polls visibility every 5 ms in this object's thread, whose timers keep firing inside a modal
    // window's own loop. The action runs only on a change from hidden to visible, so nr is 1 for
    // the first showing and 2 for the next.
    takt_.setInterval(5);
    connect(&takt_, &QTimer::timeout, this, [this] {
        if (!fenster_) return;
        const bool jetzt = fenster_->isVisible();
        if (jetzt && !sichtbar_) {
            sichtbar_ = true;
            ++anzeigen_;
            if (handlung_) handlung_(anzeigen_);
        } else if (!jetzt) {
            sichtbar_ = false;
        }
    });
    if (fenster) fenster->installEventFilter(this);
    takt_.start();
}

bool Fensterbediener::eventFilter(QObject* objekt, QEvent* ereignis) {
    // A window hidden and shown again between two ticks counts as a new showing.
    if (objekt == fenster_ && ereignis->type() == QEvent::Hide) sichtbar_ = false;
    // Never consumes the event: the filter only resets the flag, so the next tick treats a
    // hidden-then-shown window as a new showing.
    return false;
}
