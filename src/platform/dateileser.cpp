#include "platform/dateileser.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <mutex>
#include <utility>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace dateileser {

namespace {

QString anzeige(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

#ifndef Q_OS_WIN
QString keineDatei(const QString& pfad, mode_t art) {
    QString was;
    if (S_ISDIR(art))
        was = QStringLiteral("ist ein Ordner");
    else if (S_ISFIFO(art))
        was = QStringLiteral("ist eine benannte Pipe (FIFO)");
    else if (S_ISCHR(art) || S_ISBLK(art))
        was = QStringLiteral("ist ein Gerät");
    else if (S_ISSOCK(art))
        was = QStringLiteral("ist ein Socket");
    else
        was = QStringLiteral("ist keine gewöhnliche Datei");
    return QStringLiteral("\"%1\" %2, keine Datei, und wird nicht gelesen.").arg(anzeige(pfad), was);
}

QString oeffneFehler(const QString& pfad, int nummer) {
    if (nummer == ENOENT || nummer == ENOTDIR)
        return QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(anzeige(pfad));
    if (nummer == EACCES || nummer == EPERM)
        return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: Der Zugriff wird verweigert.")
            .arg(anzeige(pfad));
    return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
        .arg(anzeige(pfad), QString::fromLocal8Bit(std::strerror(nummer)));
}
#endif

}  // namespace

QString oeffne(QFile& datei, const QString& pfad) {
    if (pfad.isEmpty()) {
        if (datei.isOpen()) datei.close();
        return QStringLiteral("Es ist keine Datei angegeben.");
    }
#ifdef Q_OS_WIN
    return oeffne(datei, pfad.toUtf8(), pfad);
#else
    return oeffne(datei, QFile::encodeName(pfad), pfad);
#endif
}

QString oeffne(QFile& datei, const QByteArray& pfadBytes, const QString& pfad) {
    if (datei.isOpen()) datei.close();
    if (pfadBytes.isEmpty()) return QStringLiteral("Es ist keine Datei angegeben.");
#ifdef Q_OS_WIN
    const QString name = QString::fromUtf8(pfadBytes);
    const QFileInfo info(name);
    if (!info.exists()) return QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(anzeige(pfad));
    if (!info.isFile())
        return QStringLiteral("\"%1\" ist ein Ordner, keine Datei, und wird nicht gelesen.")
            .arg(anzeige(pfad));
    datei.setFileName(name);
    if (!datei.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
            .arg(anzeige(pfad), datei.errorString());
    return {};
#else
    // Opened without waiting (a pipe would wait for a writer), then looked at: only a regular file is read.
    int fd = -1;
    do {
        fd = ::open(pfadBytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return oeffneFehler(pfad, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int nummer = errno;
        ::close(fd);
        return oeffneFehler(pfad, nummer);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return keineDatei(pfad, st.st_mode);
    }
    const int flaggen = ::fcntl(fd, F_GETFL);
    if (flaggen >= 0) ::fcntl(fd, F_SETFL, flaggen & ~O_NONBLOCK);
    datei.setFileName(pfad);
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
            .arg(anzeige(pfad), datei.errorString());
    }
    return {};
#endif
}

std::optional<QByteArray> lies(const QString& pfad, QString* grund, qint64 hoechstens) {
    QFile datei;
    QString fehler = oeffne(datei, pfad);
    QByteArray daten;
    if (fehler.isEmpty()) {
        if (hoechstens >= 0 && datei.size() > hoechstens) {
            fehler = QStringLiteral("Die Datei \"%1\" ist zu groß (%2 Bytes, höchstens %3).")
                         .arg(anzeige(pfad))
                         .arg(datei.size())
                         .arg(hoechstens);
        } else {
            daten = datei.readAll();
            if (datei.error() != QFileDevice::NoError || daten.size() != datei.size())
                fehler = QStringLiteral("Die Datei \"%1\" konnte nicht ganz gelesen werden: %2")
                             .arg(anzeige(pfad), datei.errorString());
        }
    }
    if (!fehler.isEmpty()) {
        if (grund) *grund = fehler;
        return std::nullopt;
    }
    return daten;
}

bool istLesbar(const QString& pfad) {
    QFile datei;
    return oeffne(datei, pfad).isEmpty();
}

Bildleser::Bildleser(const QString& pfad) {
    fehler_ = oeffne(datei_, pfad);
    if (fehler_.isEmpty()) leser_.setDevice(&datei_);
}

namespace {

// The reports of the picture decoders (Qt's "qt.gui.imageio…" categories: libjpeg's "Premature end of JPEG
// file", "Corrupt JPEG data …") while this thread reads a picture; nullptr while it reads none.
thread_local QStringList* bildberichte = nullptr;
QtMessageHandler vorigeAusgabe = nullptr;
QLoggingCategory::CategoryFilter vorigerFilter = nullptr;

bool istBildbericht(const char* kategorie) {
    return kategorie && QByteArrayView(kategorie).startsWith("qt.gui.imageio");
}

void nimmBildbericht(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (bildberichte && art != QtDebugMsg && art != QtInfoMsg && istBildbericht(ort.category)) {
        bildberichte->append(text);
        return;
    }
    if (vorigeAusgabe) vorigeAusgabe(art, ort, text);
}

// The decoders' warnings reach the reader whatever the logging rules say.
void bildberichteAn(QLoggingCategory* kategorie) {
    if (vorigerFilter) vorigerFilter(kategorie);
    if (istBildbericht(kategorie->categoryName())) kategorie->setEnabled(QtWarningMsg, true);
}

}  // namespace

QImage Bildleser::lies(QString* schaden) {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        vorigeAusgabe = qInstallMessageHandler(nimmBildbericht);
        vorigerFilter = QLoggingCategory::installFilter(bildberichteAn);
    });
    QStringList berichte;
    QStringList* vorher = std::exchange(bildberichte, &berichte);
    QImage bild = leser_.read();
    bildberichte = vorher;
    if (!berichte.isEmpty() && !bild.isNull()) {
        if (schaden) *schaden = berichte.join(QStringLiteral("; "));
        return {};
    }
    return bild;
}

QImage liesBild(const QString& pfad, QString* grund, QSize hoechstens) {
    Bildleser b(pfad);
    if (!b.fehler().isEmpty()) {
        if (grund) *grund = b.fehler();
        return {};
    }
    QImageReader& leser = b.leser();
    leser.setAutoTransform(true);
    if (hoechstens.isValid() && !hoechstens.isEmpty()) {
        QSize groesse = leser.size();
        const bool gedreht = leser.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        if (gedreht) groesse.transpose();
        if (groesse.isValid() &&
            (groesse.width() > hoechstens.width() || groesse.height() > hoechstens.height())) {
            QSize ziel = groesse.scaled(hoechstens, Qt::KeepAspectRatio);
            ziel = ziel.expandedTo(QSize(1, 1));
            leser.setScaledSize(gedreht ? ziel.transposed() : ziel);
        }
    }
    QString schaden;
    const QImage bild = b.lies(&schaden);
    if (bild.isNull() && grund)
        *grund = QStringLiteral("Die Datei \"%1\" ist kein lesbares Bild (%2).")
                     .arg(anzeige(pfad), schaden.isEmpty() ? leser.errorString() : schaden);
    return bild;
}

}  // namespace dateileser
