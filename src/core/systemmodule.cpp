/*
 * Implements the system services declared in the header: an exception type that carries a number,
 * zipping a folder with messages to the user, saving JPEG files, and special folder paths.
 * Failures reach the caller in three ways: a boolean after a message (ZippeOrdner), a Systemfehler
 * (SpeichereBildAlsJPG), or an empty string (HoleSpezialOrdner).
 */
#include "core/systemmodule.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

#include "platform/dateischreiber.h"
#include "platform/dialoge.h"
#include "platform/zip.h"

// Members are initialised in declaration order, so text_ is built from the moved-in beschreibung_
// and not from the moved-from parameter. Keeping the UTF-8 bytes as a member lets what() return a
// pointer that stays valid as long as the exception exists.
Systemfehler::Systemfehler(qint32 nummer, QString beschreibung)
    : nummer_(nummer), beschreibung_(std::move(beschreibung)), text_(beschreibung_.toUtf8()) {}

bool RegistriereDll(const QString& pfad, bool registrieren, qint32 zeitlimitMs) {
    Q_UNUSED(pfad);
    Q_UNUSED(registrieren);
    Q_UNUSED(zeitlimitMs);
    return false;
}

QString ZipFehlermeldung() {
    return QStringLiteral("Beim Erstellen des Zip-Files ist ein Fehler aufgetreten!") + u'\n' +
           QStringLiteral("(Zugriffsrechte und volle bzw. vorhandene Datenträger kontrollieren)");
}

bool ZippeOrdner(const QString& ordner, const QString& archiv,
                 const std::function<void(double)>& fortschritt) {
    // Compression level 6. The result converts to true on success, and `fehlend` lists references
    // that could not be followed.
    const ziparchiv::Ergebnis e = ziparchiv::packeOrdner(ordner, archiv, fortschritt, 6, dateiweg::Ziparchiv);
    // Missing references only produce a warning: the archive was still written, and the function
    // reports success.
    if (e && !e.fehlend.isEmpty())
        dialoge::meldung(QStringLiteral("Das Zip-Archiv ist nicht vollständig: diese Verweise führen ins "
                                        "Leere:\n") +
                             e.fehlend.join(u'\n'),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf);
    if (e) return true;
    dialoge::meldung(ZipFehlermeldung() + QStringLiteral("\n\n") + e.fehler, dialoge::Knoepfe::OK,
                     dialoge::Symbol::Kritisch);
    return false;
}

void SpeichereBildAlsJPG(const QImage& bild, const QString& dateiname, quint8 qualitaet,
                         const Dateiweg& weg) {
    int status = 0;
    QString fehler;
    if (bild.isNull()) {
        // A null image is checked first, so it gives status 2 even when no JPEG writer exists.
        status = 2;  // no picture: invalid parameter
    } else if (!QImageWriter::supportedImageFormats().contains(QByteArrayLiteral("jpeg"))) {
        status = 13;
    } else {
        fehler = dateischreiber::schreibeBild(weg, dateiname, bild, QByteArrayLiteral("jpeg"),
                                              std::min<int>(qualitaet, 100));
        if (!fehler.isEmpty()) status = 7;  // the file could not be created or written
    }
    // For example, a failed write throws number 5 with the text ending in "7", a newline, and the
    // writer's message.
    if (status != 0)
        throw Systemfehler(5, QStringLiteral("Speicherung des Bildes fehlgeschlagen. GDI+ Error:") +
                                  QString::number(status) + (fehler.isEmpty() ? QString() : u'\n' + fehler));
}

QString HoleSpezialOrdner(qint32 nummer) {
    std::optional<QStandardPaths::StandardLocation> ort;
    switch (nummer) {
        // Several numbers map to the same location. Any number not listed returns an empty string.
        case 0x00:  // desktop
        case 0x10:  // desktop folder
            ort = QStandardPaths::DesktopLocation;
            break;
        case 0x02:  // programs
            ort = QStandardPaths::ApplicationsLocation;
            break;
        case 0x05:  // documents
        case 0x0c:
            ort = QStandardPaths::DocumentsLocation;
            break;
        case 0x0d:  // music
            ort = QStandardPaths::MusicLocation;
            break;
        case 0x0e:  // videos
            ort = QStandardPaths::MoviesLocation;
            break;
        case 0x14:  // fonts
            ort = QStandardPaths::FontsLocation;
            break;
        case 0x1a:  // application data
        case 0x1c:  // local application data
            ort = QStandardPaths::GenericDataLocation;
            break;
        case 0x20:  // internet cache
            ort = QStandardPaths::GenericCacheLocation;
            break;
        case 0x27:  // pictures
            ort = QStandardPaths::PicturesLocation;
            break;
        case 0x28:  // user profile
            ort = QStandardPaths::HomeLocation;
            break;
        default:
            return {};
    }
    QString pfad = QDir::toNativeSeparators(QStandardPaths::writableLocation(*ort));
    while (pfad.size() > 1 && pfad.endsWith(QDir::separator())) pfad.chop(1);
    return pfad;
}
