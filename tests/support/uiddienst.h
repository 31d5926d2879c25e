#pragma once
// A local stand-in for the EU VAT-number check page: Python's http.server under /usr/bin/python3
// (support/uiddienst.py), a process of its own on 127.0.0.1 at a free port, answering with canned pages by
// the number asked for (valid, invalid, service busy, malformed, silent; see the script). Started by the
// constructor, stopped by its PID in the destructor (and ending by itself when the test process is gone).

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/fehlform.h"

class Uiddienst {
  public:
    Uiddienst();
    ~Uiddienst();
    Uiddienst(const Uiddienst&) = delete;
    Uiddienst& operator=(const Uiddienst&) = delete;

    bool laeuft() const { return port_ != 0; }
    // The start page "http://127.0.0.1:<port>/taxation_customs/vies", as the setting holds it.
    QString startseite() const;
    // The request lines (path and query) received, in order.
    QStringList anfragen() const;

    // Where the line of the next `mal` connections drops (0: of every one); Keine ends it.
    enum class Stoerung {
        Keine,
        VorAnfrage,   // closed before the request is read
        NachAnfrage,  // the request read, closed before any answer
        Mitten,       // the head and half the page sent, then closed
    };
    void stoere(Stoerung stoerung, int mal = 1);
    // The next `mal` answers (0: every one) misbehave at a step: "ANTWORT" (the whole answer) or "KOPF" (the
    // page after its head). stoere(Keine) ends it.
    void fehlform(Fehlform art, const QString& schritt, int mal = 1, int spaetMs = 0);

  private:
    void schreibeSteuerzeile(const QString& zeile);

    QTemporaryDir arbeit_;
    QProcess prozess_;
    quint16 port_ = 0;
};
