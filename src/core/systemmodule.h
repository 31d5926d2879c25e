#pragma once
// System services of the start-up and the data tools: component registration (nothing is loaded here),
// zipping a folder, saving a picture as JPEG, the paths of the shell's special folders.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <exception>
#include <functional>

#include "core/dateiwege.h"

class QImage;

// A run-time error with a number and a description, raised to the caller.
class Systemfehler : public std::exception {
  public:
    Systemfehler(qint32 nummer, QString beschreibung);
    qint32 nummer() const { return nummer_; }
    const QString& beschreibung() const { return beschreibung_; }
    const char* what() const noexcept override { return text_.constData(); }

  private:
    qint32 nummer_;
    QString beschreibung_;
    QByteArray text_;
};

// Component libraries are never loaded from the data folder: always False, nothing is loaded or run.
bool RegistriereDll(const QString& pfad, bool registrieren, qint32 zeitlimitMs);

// Packs the folder with all subfolders (hidden files included, compression 6) into the archive. A failure is
// shown to the user (critical icon, no title) with the step that failed; the result tells the caller.
// `fortschritt` receives 0..1 while the archive is written.
bool ZippeOrdner(const QString& ordner, const QString& archiv,
                 const std::function<void(double)>& fortschritt = {});

// The message shown by ZippeOrdner, before the failed step.
QString ZipFehlermeldung();

// Saves the picture as a JPEG file with the quality 0..100 through the one writer (the file way `weg`), whole
// or not at all. Throws Systemfehler number 5, "Speicherung des Bildes fehlgeschlagen. GDI+ Error:" followed
// by a status number, on failure (2 no picture, 7 the file could not be written — then the writer's message
// naming the file on a line of its own —, 13 no JPEG writer).
void SpeichereBildAlsJPG(const QImage& bild, const QString& dateiname, quint8 qualitaet, const Dateiweg& weg);

// The path of a shell special folder by its number (0 desktop, 5 documents, 0x27 pictures, ...), without
// final separator; "" for an unknown number or a folder without path.
QString HoleSpezialOrdner(qint32 nummer);
