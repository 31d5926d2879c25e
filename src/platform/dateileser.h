#pragma once
// The one road by which the program opens a file to read it. It opens only a regular file: a named pipe
// (FIFO), a device, a socket or a folder in the file's place is refused at once, without waiting for a writer
// that never comes, and so is a file that is gone; the reason names the file. The CSV reader and the import
// gate (core/csvdatei.h), pictures, templates, print documents, attachments and uploads read through it.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <optional>

namespace dateileser {

// Opens `pfad` into `datei` for reading. "" when it is open, else the German reason naming the file (the
// file is then closed).
QString oeffne(QFile& datei, const QString& pfad);
// The same for a path given by its own bytes as the file system holds them (a name that is no text in the
// system's encoding, as a Windows copy or an old archive leaves it: "M\xfcller.pdf"); `anzeige` names the
// file in the reason. On Windows the bytes are the path in UTF-8.
QString oeffne(QFile& datei, const QByteArray& pfadBytes, const QString& anzeige);

// The whole file. Nothing with the reason in `grund` when it cannot be opened or read whole, or holds more
// than `hoechstens` bytes (-1: any size).
std::optional<QByteArray> lies(const QString& pfad, QString* grund = nullptr, qint64 hoechstens = -1);

// Whether the path names a regular file that can be opened for reading (opened and closed again).
bool istLesbar(const QString& pfad);

// A picture file opened through `oeffne` for a QImageReader: the size from the header, a decode at a
// smaller size. Not copyable.
class Bildleser {
  public:
    explicit Bildleser(const QString& pfad);
    Bildleser(const Bildleser&) = delete;
    Bildleser& operator=(const Bildleser&) = delete;

    // "" when the file is open (whether it holds a picture the reader tells), else the reason.
    const QString& fehler() const { return fehler_; }
    QImageReader& leser() { return leser_; }
    // The picture as the reader decodes it (at the size set on it). A picture the decoder reports damaged
    // while it reads (a file cut short, corrupt data: what it gives is partly made up), and a BMP or GIF that
    // ends before the picture its header announces (their decoders make up the rest without a word), is no
    // picture: a null one, with the reason in `schaden`. Bytes between a JPEG's segments, which some cameras
    // write, damage nothing. A null one without a reason: the file holds no picture (the reader's
    // errorString() tells why).
    QImage lies(QString* schaden = nullptr);

  private:
    QFile datei_;
    QString fehler_;
    QImageReader leser_;
};

// The picture of a file, at most `hoechstens` large when given (decoded at that size, proportions kept,
// turned as its header says); a null picture with the reason in `grund` when it cannot be read or the decoder
// reports it damaged (Bildleser::lies).
QImage liesBild(const QString& pfad, QString* grund = nullptr, QSize hoechstens = {});

}  // namespace dateileser
