#pragma once
// HTTP requests over libcurl. While the caller's thread waits it goes on processing events except user input:
// the windows stay painted, timers and sockets are served, but nothing the user clicks or types (closing a
// window included) runs inside the wait; it is handled once the request has ended.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace netz {

enum class Fehlerart {
    Keiner,
    UngueltigeAdresse,    // the address is not a valid http address
    Unerreichbar,         // host unknown, connection refused, or no connection within the time limit
    Unterbrochen,         // connected, but the connection was closed or reset without a complete answer
    Zeitueberschreitung,  // connected, but no complete answer within the time limit
    ZuGross,              // the answer exceeds the size limit
    Sonstiges,
};

struct Antwort {
    Fehlerart fehler = Fehlerart::Keiner;
    int status = 0;        // HTTP status code (0 without an answer)
    QByteArray inhalt;     // body of the answer
    QString fehlertext;    // German description of the failure ("" without one)
    int fehlernummer = 0;  // number of the failure of the transfer library (0 without one)

    bool ok() const { return fehler == Fehlerart::Keiner; }
};

struct Anfrageoptionen {
    int zeitlimitMs = 60000;                   // whole exchange, connection included
    qint64 hoechstgroesse = 16 * 1024 * 1024;  // largest answer body accepted
};

// POSTs the body with the content type. Redirects are not followed and no proxy is used. Statuses of every
// kind are answers (fehler Keiner); only failures of the transfer itself set fehler.
Antwort post(const QUrl& adresse, const QByteArray& inhalt, const QByteArray& inhaltstyp,
             const Anfrageoptionen& optionen = {});

// An http address from its parts, or an invalid QUrl when host or port are not valid (the port must be a
// whole number 1..65535 without signs or blanks).
QUrl httpAdresse(const QString& host, const QString& port, const QString& pfad);

}  // namespace netz
