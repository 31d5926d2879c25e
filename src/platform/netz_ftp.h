#pragma once
// FTP uploads over libcurl. One session changes into a folder and stores files there, each transfer on a
// connection of its own (so that no reply the server sent twice is read as the answer of a later command);
// while it waits, the caller's thread goes on processing events except user input (the one wait of
// netzintern.h).
//
// The credentials go to the transfer library apart from the address (never into a URL or a log); encryption
// (AUTH TLS) is used when the server offers it, with the certificate checked, and plain FTP otherwise. Every
// wait has a time limit: connecting, and each reply or movement of data afterwards. Folder and file names are
// sent as they are, never as command text: a name that would add a command or leave the folder is refused.

#include <QString>
#include <QStringList>

#include <memory>

#include "platform/austausch.h"

namespace netz {

struct FtpKonto {
    QString
        server;  // host name or address, optionally with ":port" (21 without); "ftp://" in front is allowed
    QString benutzer;
    QString kennwort;
};

struct FtpOptionen {
    int verbindungMs = 30000;  // connecting (the login included)
    int antwortMs = 30000;     // longest silence of the server afterwards: a reply or data must come
};

enum class FtpFehlerart {
    Keiner,
    UngueltigeAdresse,    // the server or folder name is not usable
    UngueltigerName,      // the file name is not usable (separators, control characters, "." or "..")
    Unerreichbar,         // host unknown, connection refused, or no connection within the time limit
    Abgelehnt,            // the server refused the login
    OrdnerFehlt,          // the server refused to change into the folder
    Verweigert,           // the server refused to store the file
    Unterbrochen,         // the server closed the connection
    Zeitueberschreitung,  // connected, but the server fell silent beyond the time limit
    AusserTakt,           // a reply that is no answer to the command sent (a reply sent twice, or stale)
    DateiFehlt,           // the local file cannot be read
    Sonstiges,
};

struct FtpErgebnis {
    FtpFehlerart fehler = FtpFehlerart::Keiner;
    QString fehlertext;    // German description with the server's last reply where it helps ("" when ok)
    int fehlernummer = 0;  // number of the failure of the transfer library (0 without one)
    // For a replacement: not sent (the server's file is as it was), unknown (the new file was whole on the
    // server under its temporary name and the answer to the rename was lost: the server's file is the old one
    // or the new one, whole either way) or answered (replaced, or refused by the server).
    austausch::Sendestand stand = austausch::Sendestand::NichtGesendet;
    // This program's copies left on the server beside the file (a temporary upload the line no longer let it
    // delete, an old file the server refused to delete), whatever the outcome; gewiss false: they may be
    // there (the folder could not be read). The next upload of this workstation into the folder removes them.
    QStringList zurueckgelassen;
    bool zurueckgelassenGewiss = false;

    bool ok() const { return fehler == FtpFehlerart::Keiner; }
    // The connection is gone or unusable (a further file would fail the same way).
    bool verbindungVerloren() const;
};

// "ftp://benutzer@server" (no password), for logs.
QString anzeigeadresse(const FtpKonto& konto);

// The copies left on the server, in German for a log or a message ("" when none).
QString ZurueckgelasseneKopien(const FtpErgebnis& e);

// The name part of this program's uploads, which no upload of another program has: this workstation's
// identifier and a random part made once per running program (its uploads never run at once).
QString Uploadkennung();
// The temporary name a file goes up under before it replaces `name`, for the upload of that identifier.
QString Zwischenname(const QString& name, const QString& kennung);

class FtpSitzung {
  public:
    explicit FtpSitzung(FtpKonto konto, FtpOptionen optionen = {});
    ~FtpSitzung();
    FtpSitzung(const FtpSitzung&) = delete;
    FtpSitzung& operator=(const FtpSitzung&) = delete;

    // Connects, logs in and changes into the folder: "a/b" lies below the login folder, "/a/b" is absolute,
    // "" is the login folder. Missing folders are not created.
    FtpErgebnis wechsleOrdner(const QString& ordner);
    // Replaces the file of that name in the folder of wechsleOrdner by the local file, whole or not at all:
    // the file goes up under a temporary name of this program's own beside it (Zwischenname with kennung()),
    // and only once the server confirmed it whole is it renamed over the old one, each reply taken only as
    // the answer to its own command: replaced is only what the rename's own "250" confirmed, and a rename
    // sent without its own answer leaves it unknown. A cut or refused upload leaves the old file as it was;
    // its temporary copy is deleted where the line still works, else named (zurueckgelassen). The first
    // upload of a session also deletes this workstation's copies an earlier upload left there (a killed
    // program, a lost line), except those the server's files may still need. Repeating it after any failure
    // is safe: the same temporary name, the same rename.
    FtpErgebnis ersetze(const QString& lokaleDatei, const QString& name);
    // The identifier of this session's uploads (Uploadkennung() unless set).
    void setzeKennung(const QString& kennung);
    QString kennung() const;
    // Ends the connection.
    void schliesse();

    // "ftp://benutzer@server" (no password), for logs.
    QString anzeigeadresse() const;

  private:
    struct Intern;
    std::unique_ptr<Intern> d_;
};

}  // namespace netz
