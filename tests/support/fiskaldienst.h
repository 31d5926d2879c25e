#pragma once
// A local double of the fiscal register service for tests: an HTTP server on 127.0.0.1 at a free port, run in
// the test process (the client processes events while it waits). It records every request byte for byte and
// answers from a script; when the script is used up, it answers with the standard answer.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <vector>

class QTcpServer;
class QTcpSocket;

class Fiskaldienst : public QObject {
    Q_OBJECT
  public:
    struct Antwort {
        enum class Art {
            Normal,        // status line, headers, body
            Abbrechen,     // the connection is closed without any answer
            KeineAntwort,  // the connection stays open and nothing is answered
        };
        Art art = Art::Normal;
        int status = 200;
        QByteArray inhalt;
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
    ~Fiskaldienst() override;

    quint16 port() const;
    QString portText() const { return QString::number(port()); }

    // Queues an answer for the next requests.
    void antworte(const Antwort& antwort, int mal = 1);
    void setzeStandardantwort(const Antwort& antwort) { standard_ = antwort; }

    const std::vector<Anfrage>& anfragen() const { return anfragen_; }

    // Answers of the kinds the client must handle.
    static Antwort signiert(const QByteArray& code, const QByteArray& link, const QByteArray& rc = "OK");
    static Antwort ausgefallen();   // failed signature device
    static Antwort beschaeftigt();  // status 420
    static Antwort serverfehler();  // status 500 with a body
    static Antwort kaputt();        // body that is no XML
    static Antwort abbrechen();
    static Antwort keineAntwort();
    static Antwort mitInhalt(int status, const QByteArray& inhalt);

    // A port on 127.0.0.1 on which nothing listens.
    static quint16 geschlossenerPort();

  private:
    void neueVerbindung();
    void lies(QTcpSocket* s);

    QTcpServer* server_ = nullptr;
    std::deque<Antwort> skript_;
    Antwort standard_;
    std::vector<Anfrage> anfragen_;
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
