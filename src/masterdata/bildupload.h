#pragma once
// The upload of an article's pictures to the web-shop server: the files of the filled slots, from the web
// folder into the server folder FTP_HostOrdner + "/produktfotos", over one FTP session. The log names the
// account without its password; every file's outcome is examined.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "core/datensaetze.h"
#include "platform/netz_ftp.h"

namespace bildupload {

// Server, login and password are set (the folder may be empty).
bool IstVollstaendig(const FtpZugangSatz& zugang);
// The server folder of the pictures: FTP_HostOrdner + "/produktfotos".
QString Zielordner(const FtpZugangSatz& zugang);
// The first lines of the transfer log: "ftp://" + login + "@" + server (no password), "cd " + folder.
QStringList Protokollkopf(const FtpZugangSatz& zugang);
// The log line of one file: "PUT " + local file + " " + name.
QString PutZeile(const QString& name);
// What a failed upload left on the server, in brackets: the picture unchanged, or the picture `name` possibly
// not replaced and whole as the old or the new one ("" when it was replaced).
QString Serverstand(const netz::FtpErgebnis& e, const QString& name);

// Time limits of the transfers (tests shorten them).
netz::FtpOptionen& Optionen();

struct Datei {
    QString name;
    netz::FtpErgebnis ergebnis;
};

struct Ergebnis {
    netz::FtpErgebnis verbindung;  // connecting, login and the change into the folder
    std::vector<Datei> dateien;    // one entry per name, in order (not tried after a lost connection)
    // Connected, and every file arrived.
    bool ok() const;
    // "name: reason" of each file that did not arrive, one per line; a file never sent is told as not sent.
    QString fehlgeschlagene() const;
    // The copies left on the server (netz::ZurueckgelasseneKopien), one line each; "" when none.
    QString kopien() const;
};

struct Rueckmeldungen {
    std::function<void()> verbunden;
    std::function<void(const QString& name)> starte;
    std::function<void(const Datei& datei)> fertig;
};

// Connects, changes into the folder and uploads the named files of the web folder (names as the picture name
// boxes hold them), each replacing the server's file whole (netz::FtpSitzung::ersetze). After a lost
// connection the remaining files are reported as not uploaded.
Ergebnis LadeHoch(const FtpZugangSatz& zugang, const QStringList& namen,
                  const Rueckmeldungen& rueckmeldungen = {});

}  // namespace bildupload
