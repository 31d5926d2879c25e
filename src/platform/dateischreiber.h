#pragma once
// The one writer of every file the program writes. A file is written whole or not at all: into a temporary
// file beside the target (same folder, so that the last step is a rename on one disk), every write and the
// flush checked for the full byte count, the data synced to the disk, then one rename over the target. A
// short write (a full disk, a file-size limit), a failed sync or rename, or a write that went wrong in
// between leaves the old file byte for byte and no temporary file behind, and the failure is a German message
// naming the file and the cause.
//
// Every file the program writes or reads for a purpose of its own is a file way (`Dateiweg`): the writer
// takes the way of its file, and the table of all ways is core/dateiwege.h. The ways of this layer's own
// windows (preview, printing into a file, scanning) are named here.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

enum class Dateirichtung { Export, Import };

// What a file is for: the rules its writer or reader follows.
enum class Dateizweck {
    Tabellenkalkulation,  // a ";" file the program opens in a spreadsheet: leading = + - @ guarded
    Fremdprogramm,        // a file for another program: its format, no field ever shifts, no guard
    Eigen,                // a file of the program's own (templates, print documents, settings, markers)
    Dokument,             // a PDF or a picture for people (print, mail, scans)
    Datenbank,            // a whole database file (copy, shop upload file, a new company)
    Auswahl,              // a file the user picks for the program to take its path (picture, attachment)
};

struct Dateiweg {
    const char* name;
    Dateirichtung richtung;
    // For an export: the import that reads the file back ("" when none does).
    const char* gegenstueck;
    Dateizweck zweck = Dateizweck::Eigen;
};

// The ways a writer or reader used since the process started (names), for tests.
QStringList BenutzteDateiwege();
void MerkeDateiweg(const Dateiweg& weg);

namespace dateiweg {
// The ways of the print layer and the scanner layer.
extern const Dateiweg DokumentSpeichern;     // "Dokument speichern" of the preview (PDF or ".vpe")
extern const Dateiweg DruckdokumentOeffnen;  // "Druckdokument öffnen" of the preview (".vpe")
extern const Dateiweg DruckInDatei;          // a print job into a PDF file (printer dialog "In Datei")
extern const Dateiweg Druckereinrichtung;    // the printer set-up file of a document kind
extern const Dateiweg Scanseite;             // a scanned page as bitmap in the scans folder
extern const Dateiweg Ziparchiv;             // a folder packed as zip archive ("ZippeOrdner")
}  // namespace dateiweg

namespace dateischreiber {

// Who may read a new file: as the system's defaults say, or its user only (drafts with customer data). A file
// that replaces another keeps that one's rights (narrowed to the user for `NurBesitzer`).
enum class Rechte { Ueblich, NurBesitzer };

// A file being written. Writes (QIODevice::write, or a QPdfWriter or QImageWriter on it) go into the
// temporary file; `fertig()` puts it in the target's place. Destroyed without `fertig()`, or after a failure,
// the temporary file goes and the target stays as it was.
class Ganzdatei final : public QIODevice {
  public:
    Ganzdatei(const Dateiweg& weg, const QString& ziel, Rechte rechte = Rechte::Ueblich);
    ~Ganzdatei() override;
    Ganzdatei(const Ganzdatei&) = delete;
    Ganzdatei& operator=(const Ganzdatei&) = delete;

    // Makes the temporary file; false with the message in fehler().
    bool oeffne();
    // Writes the rest, syncs and renames; false with the message in fehler() (the target unchanged).
    bool fertig();
    // Gives up: the temporary file goes, the target stays.
    void verwirf();
    // Marks the file as failed for a cause outside the bytes (a PDF engine that could not start, a read
    // that broke off): fertig() then refuses it with this cause.
    void scheitere(const QString& grund);

    bool gescheitert() const { return !fehler_.isEmpty(); }
    // The message of the failure: names the file and the cause and says that the old file stays.
    const QString& fehler() const { return fehler_; }
    const QString& ziel() const { return ziel_; }
    qint64 geschrieben() const { return geschrieben_; }

    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* daten, qint64 hoechstens) override;
    qint64 writeData(const char* daten, qint64 anzahl) override;

  private:
    bool leere();
    void setzeFehler(const QString& grund);

    const Dateiweg& weg_;
    QString ziel_;
    QString zwischen_;
    Rechte rechte_;
    std::unique_ptr<QFile> datei_;
    QByteArray puffer_;
    qint64 geschrieben_ = 0;
    QString fehler_;
    bool zielDa_ = false;
};

// Writes `daten` as the file `ziel`, whole or not at all. "" when written, else the message.
QString schreibe(const Dateiweg& weg, const QString& ziel, QByteArrayView daten,
                 Rechte rechte = Rechte::Ueblich);

// Writes a picture as the file `ziel` in `format` ("jpeg", "bmp", "png"; empty: by the file's extension) with
// `qualitaet` (-1: the format's default), whole or not at all. "" when written, else the message.
QString schreibeBild(const Dateiweg& weg, const QString& ziel, const QImage& bild,
                     const QByteArray& format = {}, int qualitaet = -1);

// Copies the file `quelle` to `ziel` through the writer (a failed read refuses the copy too). "" when
// written, else the message.
QString kopiere(const Dateiweg& weg, const QString& quelle, const QString& ziel,
                Rechte rechte = Rechte::Ueblich);

// Puts a file that another component wrote whole under a name of its own beside the target (a database
// copy) in the target's place in one rename. "" when done, else the message (the temporary file removed,
// the target unchanged).
QString ersetze(const Dateiweg& weg, const QString& zwischen, const QString& ziel);

// A name beside `ziel` for a temporary file of this process (the writer's own, or another component's for
// `ersetze`): "." + the target's name + "." + this computer and run, the process and a random number +
// ".neu". Two processes never share one, and none removes another's.
QString zwischenname(const QString& ziel);

// Removes the temporary files beside `ziel` (and a database's journal of one) that a writer killed in the
// middle left behind: those of a process of this computer that no longer runs, those of another computer or
// an earlier run after a day; never one a running process is writing. Every write of `ziel` through this
// writer does it first.
void raeumeReste(const QString& ziel);

// For tests: told the target just before the rename that puts a written file (or `ersetze`'s) in its place,
// so that a test can end the process there as a power cut would. Empty: nothing.
void setzeVorDemUmbenennen(std::function<void(const QString& ziel)> haken);

// Shows a writer's message as a critical message box through `dialoge` (nothing for "").
void melde(const QString& fehler, const QString& titel);

}  // namespace dateischreiber
