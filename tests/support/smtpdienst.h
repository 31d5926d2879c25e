#pragma once
// A local SMTP server for tests: Debian's aiosmtpd (tests/support/smtpdienst.py) under /usr/bin/python3, on
// 127.0.0.1 at a free port, started by the constructor and stopped by the destructor (by its process). Plain,
// plain with STARTTLS offered, STARTTLS required or SSL from the start, with a throw-away certificate made
// with openssl once per test program; with or without a login. Every accepted message is read back as the
// server's email parser saw it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "support/fehlform.h"

class QProcess;
class QTemporaryDir;

class Smtpdienst {
  public:
    enum class Art {
        Klartext,         // no TLS at all
        StarttlsAngebot,  // STARTTLS offered, not required
        Starttls,         // STARTTLS required before anything else
        Ssl,              // TLS from the start (SMTPS)
        Stumm,            // accepts connections and never answers
    };
    struct Optionen {
        Art art = Art::Klartext;
        // With a user, the server requires a login with this user and password.
        QString benutzer;
        QString kennwort;
        int ablehnenDaten = 0;              // the first n messages are refused after DATA (554)
        QString ablehnenEmpfaenger;         // recipients containing this text are refused (550)
        bool abbruchBeiEmpfaenger = false;  // the connection is closed at the first RCPT
    };

    struct Anhang {
        QString name;
        QString typ;
        qint64 groesse = 0;
        QByteArray sha256;  // hex
    };
    struct Nachricht {
        QString absender;                                       // envelope
        QStringList empfaenger;                                 // envelope (To, Cc and Bcc)
        bool tls = false;                                       // received over TLS
        QString angemeldet;                                     // user of the login ("" without)
        QString von, an, cc, bcc, antwortAn, betreff, entwurf;  // headers as decoded ("" when missing)
        bool hatBcc = false;                                    // a Bcc header exists
        QStringList kopfnamen;                                  // every header name, in order
        QString text, html;                                     // bodies ("" when missing)
        std::vector<Anhang> anhaenge;
        QByteArray roh;  // the bytes received
    };

    explicit Smtpdienst(const Optionen& optionen);
    explicit Smtpdienst(Art art);
    Smtpdienst() : Smtpdienst(Art::Klartext) {}
    ~Smtpdienst();
    Smtpdienst(const Smtpdienst&) = delete;
    Smtpdienst& operator=(const Smtpdienst&) = delete;

    // False (with fehler()) when the server could not be started.
    bool laeuft() const { return port_ != 0; }
    const QString& fehler() const { return fehler_; }
    quint16 port() const { return port_; }
    QString portText() const { return QString::number(port_); }

    // The messages received so far, in order.
    std::vector<Nachricht> nachrichten() const;
    // The logins tried so far: "<mechanism> <user> <ok|abgelehnt>".
    QStringList anmeldungen() const;

    // Where the line of the next `mal` messages drops (0: of every one); Keine ends it.
    enum class Stoerung {
        Keine,
        VorNachricht,   // closed at MAIL, before the message
        Mitten,         // the server asked for the message, read its first bytes and closed: not taken
        NachNachricht,  // the whole message taken (the server holds it), closed instead of answering its end
        SchweigenNachNachricht,  // the whole message taken, no answer to its end: silent
    };
    void stoere(Stoerung stoerung, int mal = 1);
    // Misbehaves at one step the next `mal` times (0: every time), replacing any disturbance: "BEGRUESSUNG",
    // the reply to "EHLO", "MAIL", "RCPT", "DATA" (the 354) or "ENDE" (the reply to the message's end).
    // stoere(Keine) ends it.
    void fehlform(Fehlform art, const QString& schritt, int mal = 1, int spaetMs = 0);

    // PEM file of the throw-away certificate (CN localhost, 127.0.0.1); the client must trust it.
    static QString zertifikat();

  private:
    void schreibeSteuerzeile(const QString& zeile);

    std::unique_ptr<QTemporaryDir> ordner_;
    std::unique_ptr<QProcess> prozess_;
    quint16 port_ = 0;
    QString fehler_;
};
