#pragma once
// The web shop's data on its server: the web texts as HTML or plain text, the upload of "onlineshop.mdb" into
// the host folder's "database" folder (five attempts), the upload of the product pictures of the web folder
// into its "produktfotos" folder (stoppable between two pictures) and the clean-up of pictures no article
// names. The runs report through an Ablauf, so the window only shows what they say.
//
// FTP goes through platform/netz_ftp: the password travels apart from the address, names never become command
// text, every wait has a time limit. An upload counts only when the server confirmed the stored file.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "core/datensaetze.h"
#include "platform/netz_ftp.h"

namespace webshop {

// --- Account and folders ---

// Server, login and password are set (the host folder may be empty).
bool IstVollstaendig(const FtpZugangSatz& zugang);
// FTP_HostOrdner + "/database" and FTP_HostOrdner + "/produktfotos" ("/database" for an empty host folder).
QString Datenbankordner(const FtpZugangSatz& zugang);
QString Bilderordner(const FtpZugangSatz& zugang);
netz::FtpKonto Konto(const FtpZugangSatz& zugang);

// Time limits of the FTP waits (tests shorten them).
netz::FtpOptionen& FtpZeiten();
// The pause before another attempt of the database upload, as the argument of Warte (30: ten seconds).
double& Wiederholpause();

// --- Web texts ---

// The web text (HTML of the article editor, or plain text) as the HTML the shop receives, before the clean-up
// steps: <BODY bgcolor="#FFFFFF" color="#000000"><p>…</p></BODY>, paragraphs joined by <br> and a line break,
// bold, italic, underline, font face, size and colour as <b>, <i>, <u>, <font>, links as <a href="…">.
QString WebtextAlsHtml(const QString& webtext);
// The clean-up of converted HTML: the body tag, "</BODY>", "<p>", "</p>", line feeds and carriage returns
// removed, "a href=" opened in a new window, the face "MS Sans Serif" dropped, blanks at both ends trimmed.
QString BereinigeHtml(const QString& html);
// The text without its formatting (paragraphs as line breaks); not trimmed.
QString WebtextAlsText(const QString& webtext);
// The web text of an article as the shop publishes it, in place: cleaned HTML, or trimmed plain text.
void WandleWebtext(ArtikelSatz& artikel, bool alsHtml);
// The web texts of GeladeneArtikel 1..AnzahlArtikel, in place.
void WandleWebtexte(bool alsHtml);

// --- Runs ---

// What a run shows on its way; every member may be empty.
struct Ablauf {
    std::function<void()> leereProtokoll;
    std::function<void(const QString& text)> haengeAn;     // text at the end of the log
    std::function<void(const QString& text)> stelleVoran;  // text at the top of the log
    std::function<void(int wert, int maximum)> fortschritt;
    std::function<void(const QString& text)> zaehler;  // the picture counter
    std::function<void()> ereignisse;                  // pending window events run
};

struct Datenbankupload {
    netz::FtpErgebnis verbindung;  // not ok: no connection or folder (no further attempt was made)
    netz::FtpErgebnis upload;      // the last attempt's upload
    int versuche = 0;
    bool ok() const { return verbindung.ok() && upload.ok(); }
};

// Sends the data folder's "onlineshop.mdb" into the database folder: at most five attempts, each on a new
// connection, a pause of Wiederholpause() between two. Each attempt replaces the server's file whole (a
// temporary name of this upload's own, then the rename, netz::FtpSitzung::ersetze); an attempt succeeds only
// when the server confirmed the rename, and a failed one says in the log what the server's file is
// (unchanged, or possibly not replaced and whole as the old or the new one) and the server's reason. A
// connection, login or folder that fails ends the run at once.
Datenbankupload LadeDatenbankHoch(const FtpZugangSatz& zugang, const Ablauf& ablauf);

// What a failed replacement left on the server, for the log and messages: the file unchanged, or the file
// `name` possibly not replaced and whole as the old or the new one ("" when it was replaced).
QString Serverstand(const netz::FtpErgebnis& e, const QString& name);

// The "*.jpg" files of the web folder (letter case ignored), sorted by name.
QStringList Bilddateien();
// The files of the web folder among `dateien` last changed today, the day of one reading of the clock.
QStringList VonHeute(const QStringList& dateien);

struct Bildfehler {
    QString name;
    netz::FtpErgebnis ergebnis;
};
struct Bilderupload {
    netz::FtpErgebnis verbindung;    // not ok: no connection or folder, nothing was sent
    int gesendet = 0;                // pictures the server confirmed
    std::vector<Bildfehler> fehler;  // pictures the server did not take
    netz::FtpErgebnis unterbrochen;  // not ok: the connection was lost and the walk ended early
    bool abgebrochen = false;        // the user stopped the walk
};

// Sends the pictures (all, or only those changed today) into the pictures folder, each replacing the
// server's picture whole, newest log lines at the top. BilderUploadAbbrechen is looked at before each picture
// and is 0 again at the end.
Bilderupload LadeBilderHoch(const FtpZugangSatz& zugang, const QStringList& dateien, bool nurHeute,
                            const Ablauf& ablauf);

// --- Picture clean-up ---

struct Bildbestand {
    QStringList verwendet;  // files of the web folder some article names (bild1..bild4, letter case ignored)
    QStringList verwaist;   // the others
};
// Every plain file of the web folder except "x.dat" (exact name), against the articles loaded in
// GeladeneArtikel 1..AnzahlArtikel.
Bildbestand PruefeBilder();
// Copies the file into the picture backup folder (replacing a file of that name), then deletes it from the
// web folder; nothing is deleted when the copy failed. "" on success, else the reason.
QString VerschiebeInSicherung(const QString& name);
// The web folder and the picture backup folder, ending in the separator.
QString Webordner();
QString Sicherungsordner();

}  // namespace webshop
