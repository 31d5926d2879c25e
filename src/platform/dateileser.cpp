#include "platform/dateileser.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cstdlib>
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

// libjpeg's note of bytes between two segments ("Corrupt JPEG data: 2 extraneous bytes before marker 0xda",
// as some cameras write them): every pixel is there.
bool istSchaden(const QString& bericht) {
    return !bericht.contains(QLatin1String("extraneous bytes before marker"));
}

// The bytes of a file read forwards from any place, a window of them at a time.
class Bytefenster {
  public:
    explicit Bytefenster(QIODevice& d) : d_(d), groesse_(d.size()) {}
    qint64 groesse() const { return groesse_; }
    // The byte at `pos`; -1 beyond the file's end.
    int an(qint64 pos) {
        if (pos < 0 || pos >= groesse_) return -1;
        if (pos < anfang_ || pos >= anfang_ + fenster_.size()) {
            if (!d_.seek(pos)) return -1;
            fenster_ = d_.read(1 << 16);
            anfang_ = pos;
            if (fenster_.isEmpty()) return -1;
        }
        return quint8(fenster_.at(pos - anfang_));
    }
    qint64 le(qint64 pos, int bytes) {
        qint64 wert = 0;
        for (int i = bytes - 1; i >= 0; --i) {
            const int b = an(pos + i);
            if (b < 0) return -1;
            wert = (wert << 8) | b;
        }
        return wert;
    }

  private:
    QIODevice& d_;
    qint64 groesse_;
    QByteArray fenster_;
    qint64 anfang_ = 0;
};

// BMP: the pixel rows its header announces lie within the file.
bool bmpGanz(Bytefenster& b) {
    const qint64 daten = b.le(10, 4), kopf = b.le(14, 4);
    qint64 breite = 0, hoehe = 0, bits = 0, art = 0, bildgroesse = 0;
    if (kopf == 12) {
        breite = b.le(18, 2);
        hoehe = b.le(20, 2);
        bits = b.le(24, 2);
    } else if (kopf >= 40) {
        breite = qint32(quint32(b.le(18, 4)));
        hoehe = qint32(quint32(b.le(22, 4)));
        bits = b.le(28, 2);
        art = b.le(30, 4);
        bildgroesse = b.le(34, 4);
    } else {
        return true;  // a header the decoder judges itself
    }
    if (daten < 0 || bits < 0 || art < 0 || bildgroesse < 0) return false;
    const qint64 rest = b.groesse() - daten;
    if (rest < 0) return false;
    // Uncompressed rows (BI_RGB, BI_BITFIELDS, BI_ALPHABITFIELDS), each filled to four bytes; compressed ones
    // as large as the header says.
    if (art == 0 || art == 3 || art == 6) {
        const qint64 zeile = (std::abs(breite) * bits + 31) / 32 * 4;
        return zeile <= 0 || std::abs(hoehe) <= rest / zeile;
    }
    return bildgroesse <= rest;
}

// GIF: the blocks up to the end of the first picture's data (the one the decoder reads) lie within the file.
bool gifGanz(Bytefenster& b) {
    const auto farbtabelle = [](int schalter) {
        return (schalter & 0x80) ? qint64(3) << ((schalter & 7) + 1) : 0;
    };
    // Data blocks, each a length byte and its bytes, up to a length of 0; the place after them, -1 when cut.
    const auto bloecke = [&b](qint64 pos) -> qint64 {
        for (;;) {
            const int laenge = b.an(pos);
            if (laenge < 0) return -1;
            pos += 1 + laenge;
            if (laenge == 0) return pos;
        }
    };
    const int schalter = b.an(10);
    if (schalter < 0) return false;
    qint64 pos = 13 + farbtabelle(schalter);
    for (;;) {
        switch (b.an(pos)) {
            case 0x21:  // an extension: its label, then its blocks
                pos = bloecke(pos + 2);
                if (pos < 0) return false;
                break;
            case 0x2C: {  // the picture: its descriptor, colour table, code size and data blocks
                const int bild = b.an(pos + 9);
                if (bild < 0) return false;
                return bloecke(pos + 10 + farbtabelle(bild) + 1) >= 0;
            }
            case -1:
                return false;
            default:
                return true;  // no picture, or a block the decoder judges itself
        }
    }
}

// A BMP or GIF cut short is decoded without a word, the rest of its picture made up: "" when the file holds
// the whole picture its header announces (or is of another kind), else the reason.
QString abgeschnitten(QIODevice& d) {
    if (!d.isOpen() || d.isSequential()) return {};
    Bytefenster b(d);
    const int b0 = b.an(0), b1 = b.an(1), b2 = b.an(2);
    bool ganz = true;
    if (b0 == 'B' && b1 == 'M')
        ganz = bmpGanz(b);
    else if (b0 == 'G' && b1 == 'I' && b2 == 'F')
        ganz = gifGanz(b);
    return ganz ? QString() : QStringLiteral("die Datei endet vor dem Ende des Bildes");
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
    berichte.removeIf([](const QString& b) { return !istSchaden(b); });
    if (!bild.isNull() && berichte.isEmpty())
        if (const QString fehlt = abgeschnitten(datei_); !fehlt.isEmpty()) berichte << fehlt;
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
