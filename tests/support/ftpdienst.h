#pragma once
// A local FTP server for tests: Debian's pyftpdlib under /usr/bin/python3 (support/ftpdienst.py), a process
// of its own on 127.0.0.1 at a free port, with one user whose home is a temporary folder. Started by the
// constructor, stopped by its PID in the destructor (and ending by itself when the test process is gone).
// Besides the real server it stands in for servers that close every connection at once or never answer, and
// for one that fails while a given file is stored.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/fehlform.h"

class Ftpdienst {
  public:
    enum class Art {
        Normal,      // pyftpdlib with the user
        Schliessen,  // accepts a connection and closes it at once
        Stumm,       // accepts a connection and never answers
    };
    // The moment at which the line breaks while the file `stoerdatei` is stored (under its name or the
    // temporary name the program stores it under first).
    enum class Stoerung {
        Keine,
        Abbrechen,           // the connection is closed as the store begins, before the file's data
        Schweigen,           // the server stays silent as the store begins
        Mitten,              // both connections close after the first piece of the file's data arrived
        NachDaten,           // the whole file arrives, then the connection closes instead of confirming it
        NachUmbenennen,      // the stored file is renamed onto its name, then the connection closes instead
                             // of confirming the rename
        KeinUeberschreiben,  // the server refuses to rename onto a file that exists
        Ordner,              // the connection closes when the folder `stoerdatei` is changed into
    };
    struct Optionen {
        Art art = Art::Normal;
        QStringList ordner;  // folders made in the user's home before the start ("a/b")
        Stoerung stoerung = Stoerung::Keine;
        QString stoerdatei;
        int stoermal = 0;  // only the first n stores (renames) of the file are disturbed; 0: every one
    };

    Ftpdienst();
    explicit Ftpdienst(const Optionen& optionen);
    ~Ftpdienst();
    Ftpdienst(const Ftpdienst&) = delete;
    Ftpdienst& operator=(const Ftpdienst&) = delete;

    bool laeuft() const { return port_ != 0; }
    quint16 port() const { return port_; }
    // "127.0.0.1:<port>", as the server setting holds it.
    QString server() const;
    QString benutzer() const { return QStringLiteral("shop-user"); }
    QString kennwort() const { return QStringLiteral("G3h:eim@'x y"); }

    // The user's home folder.
    QString wurzel() const { return wurzel_.path(); }
    // Content of a file that arrived (path below the home); empty when it is missing.
    QByteArray datei(const QString& pfad) const;
    bool existiert(const QString& pfad) const;
    // Names of the files in a folder below the home, sorted.
    QStringList dateien(const QString& ordner) const;
    // The command lines the server received, in order (the password masked as "PASS ****").
    QStringList befehle() const;
    // Disturbs the next `mal` stores of the file from now on (0: every one), replacing the options' and an
    // earlier disturbance; Keine ends it.
    void stoere(Stoerung stoerung, const QString& datei = {}, int mal = 1);
    // Misbehaves at one step of the protocol the next `mal` times (0: every time), for any file, replacing
    // any disturbance: the reply to the command `schritt` ("BEGRUESSUNG" the greeting, "STOR+" the
    // preliminary reply of a store, "STOR" its final one); the disturbance of the options holds beside it.
    // stoere(Keine) ends it.
    void fehlform(Fehlform art, const QString& schritt, int mal = 1, int spaetMs = 0);
    // While set, the server refuses every DELE ("550 ... (Testgrund)"), beside any disturbance.
    void sperreLoeschen(bool gesperrt);

  private:
    QTemporaryDir wurzel_;
    QTemporaryDir arbeit_;
    QProcess prozess_;
    quint16 port_ = 0;
};
