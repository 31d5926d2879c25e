#pragma once
// A local double of the fiscal register service for tests: an HTTP server on 127.0.0.1 at a free port, run on
// a thread of its own in the test process. It records every request byte for byte and answers from a script:
// first the answers queued for the request's path, then the general ones; when both are used up, the export
// "/control/export" gives an empty protocol, the pages "/config", "/state" and "/control/encryptkey" a small
// HTML page, and every other path the standard answer.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <deque>
#include <map>
#include <mutex>
#include <vector>

class QTcpServer;
class QTcpSocket;

class Fiskaldienst {
  public:
    struct Antwort {
        enum class Art {
            Normal,        // status line, headers, body
            Abbrechen,     // the connection is closed without any answer
            KeineAntwort,  // the connection stays open and nothing is answered
            Roh,           // the body is sent as it is, without status line or headers
        };
        Art art = Art::Normal;
        int status = 200;
        QByteArray inhalt;
        int verzoegerungMs = 0;  // the answer leaves this much later
        QByteArray inhaltstyp = "text/xml; charset=utf-8";
        // Normal answers in pieces: the head at once, then the body in pieces of this many bytes with the
        // pause between them (0: the body at once).
        int stueckgroesse = 0;
        int stueckpauseMs = 0;
        // A service that stops in the middle: after this many bytes of the body nothing more is sent and the
        // connection stays open (-1: the whole body).
        qint64 stillNach = -1;
        // A line that drops in the middle of the answer: after this many bytes of the body the connection is
        // closed (-1: the whole body).
        qint64 abbrechenNach = -1;
    };

    struct Anfrage {
        QByteArray roh;  // the whole request as received
        QByteArray methode;
        QByteArray pfad;
        QList<QPair<QByteArray, QByteArray>> kopfzeilen;
        QByteArray inhalt;
        // The value of a header (name without regard to case); empty when missing.
        QByteArray kopf(const QByteArray& name) const;
    };

    Fiskaldienst();
    ~Fiskaldienst();
    Fiskaldienst(const Fiskaldienst&) = delete;
    Fiskaldienst& operator=(const Fiskaldienst&) = delete;

    quint16 port() const { return port_; }
    QString portText() const { return QString::number(port()); }

    // Queues an answer for the next requests.
    void antworte(const Antwort& antwort, int mal = 1);
    // The next `mal` connections are closed as soon as they are taken, before any request is read (a line
    // that drops before the request).
    void trenneVorAnfrage(int mal = 1);
    // Connections closed so far before their request was read.
    int getrennteVerbindungen() const;
    // Queues an answer for the next requests of the path (without its query, e.g. "/control/export").
    void antworteAuf(const QByteArray& pfad, const Antwort& antwort, int mal = 1);
    void setzeStandardantwort(const Antwort& antwort);

    // The requests received so far (a request is recorded before it is answered).
    std::vector<Anfrage> anfragen() const;

    // Answers of the kinds the client must handle.
    static Antwort signiert(const QByteArray& code, const QByteArray& link, const QByteArray& rc = "OK");
    static Antwort ausgefallen();   // failed signature device
    static Antwort beschaeftigt();  // status 420
    static Antwort serverfehler();  // status 500 with a body
    static Antwort kaputt();        // body that is no XML
    static Antwort abbrechen();     // the whole request read, then the line drops before the answer
    // The whole request read, the head and half the body of a signed answer sent, then the line drops.
    static Antwort abbrechenMitten();
    static Antwort keineAntwort();
    static Antwort keinHttp();  // bytes that are no HTTP answer
    static Antwort mitInhalt(int status, const QByteArray& inhalt);
    // The data collection protocol as the export sends it (status 200, JSON).
    static Antwort protokoll(const QByteArray& json);
    // The same in pieces of `stueck` bytes with a pause of `pauseMs` between them.
    static Antwort protokollInStuecken(const QByteArray& json, int stueck, int pauseMs);
    // The path of a request without its query.
    static QByteArray pfadOhneAbfrage(const QByteArray& pfad);

    // A port on 127.0.0.1 on which nothing listens.
    static quint16 geschlossenerPort();

  private:
    // Lives in the service's own thread: the client under test needs no event processing to be answered.
    void neueVerbindung();
    void lies(QTcpSocket* s);
    // Sends the body from `ab` in pieces (service thread).
    void sendeStuecke(const QPointer<QTcpSocket>& s, const Antwort& antwort, qint64 ab);
    Antwort naechsteAntwort(const Anfrage& a);

    QThread faden_;
    QObject* wurzel_ = nullptr;  // parent of the server and its connections, in faden_
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable std::mutex sperre_;
    std::deque<Antwort> skript_;
    std::map<QByteArray, std::deque<Antwort>> pfadskript_;
    Antwort standard_;
    std::vector<Anfrage> anfragen_;
    int trennen_ = 0;
    int getrennt_ = 0;
};

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on a modal window from inside its event loop: calls the action once each time the window has become
// visible (nr counts the showings from 1).
class Fensterbediener : public QObject {
  public:
    Fensterbediener(QWidget* fenster, std::function<void(int nr)> handlung);
    int anzeigen() const { return anzeigen_; }

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    QPointer<QWidget> fenster_;
    std::function<void(int)> handlung_;
    QTimer takt_;
    bool sichtbar_ = false;
    int anzeigen_ = 0;
};
