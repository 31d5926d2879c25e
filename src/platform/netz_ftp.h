#pragma once
// FTP uploads over libcurl. One session logs in once, changes into a folder and stores files there; while it
// waits, the caller's thread goes on processing events except user input (as the HTTP requests of netz.h).
//
// The credentials go to the transfer library apart from the address (never into a URL or a log); encryption
// (AUTH TLS) is used when the server offers it, with the certificate checked, and plain FTP otherwise. Every
// wait has a time limit: connecting, and each reply or movement of data afterwards. Folder and file names are
// sent as they are, never as command text: a name that would add a command or leave the folder is refused.

#include <QString>

#include <memory>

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
    DateiFehlt,           // the local file cannot be read
    Sonstiges,
};

struct FtpErgebnis {
    FtpFehlerart fehler = FtpFehlerart::Keiner;
    QString fehlertext;    // German description with the server's last reply where it helps ("" when ok)
    int fehlernummer = 0;  // number of the failure of the transfer library (0 without one)

    bool ok() const { return fehler == FtpFehlerart::Keiner; }
    // The connection is gone or unusable (a further file would fail the same way).
    bool verbindungVerloren() const;
};

// "ftp://benutzer@server" (no password), for logs.
QString anzeigeadresse(const FtpKonto& konto);

class FtpSitzung {
  public:
    explicit FtpSitzung(FtpKonto konto, FtpOptionen optionen = {});
    ~FtpSitzung();
    FtpSitzung(const FtpSitzung&) = delete;
    FtpSitzung& operator=(const FtpSitzung&) = delete;

    // Connects, logs in and changes into the folder: "a/b" lies below the login folder, "/a/b" is absolute,
    // "" is the login folder. Missing folders are not created.
    FtpErgebnis wechsleOrdner(const QString& ordner);
    // Stores the local file under the name in the folder of wechsleOrdner (replacing a file of that name);
    // connects again when the connection was lost.
    FtpErgebnis ladeHoch(const QString& lokaleDatei, const QString& name);
    // Ends the connection.
    void schliesse();

    // "ftp://benutzer@server" (no password), for logs.
    QString anzeigeadresse() const;

  private:
    struct Intern;
    std::unique_ptr<Intern> d_;
};

}  // namespace netz
